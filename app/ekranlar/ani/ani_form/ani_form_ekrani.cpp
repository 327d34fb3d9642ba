/*
 * Shows the form that writes a new memory or edits an existing one, and sends the result to the
 * session's writer. The chosen values live in members, loaded once by baslangicDegerleri(); kur()
 * builds the widgets, the Guncelle methods copy members into them, and handlers write the user's
 * choices back before redrawing. The plain text fields are the exception: they are made in the
 * constructor and hold their own text until govde() reads it. Picking people, loading members,
 * uploading and saving are coroutines, and each checks a guard after waiting, because the form may
 * have closed in between. Saving is refused while an upload is unfinished, so an attached file has
 * its id before govde() lists it.
 */
#include "ekranlar/ani/ani_form/ani_form_ekrani.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/yukleme_kuyrugu.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/uluslar.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/ani_form/ani_formu.h"
#include "ekranlar/ani/ani_form/ani_kisi_secici.h"
#include "ekranlar/hesap/sikayet.h"
#include "platform/platform.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/dugme_halkasi.h"
#include "widgets/etiketli.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace ani_form_ekrani {

namespace {

constexpr int kBaslikSiniri = 160;
constexpr int kMetinSiniri = 10000;
constexpr int kDilSiniri = 10;
constexpr int kMetinSatiri = 5;
constexpr int kKesinlikGenisligi = 118;  // the precision choice beside the date
constexpr int kUlkeHarfi = 10;           // what the country choice is laid out for; longer names are cut
constexpr int kKucukResim = 52;          // an attached item's picture, an upload's icon box
constexpr qreal kResimKosesi = 8;
// Progress arrives as a fraction and the bar takes whole numbers, so a share of 0.25 is shown as
// 250 of these steps.
constexpr int kIlerlemeAdimi = 1000;  // the upload bar's steps
constexpr int kIlerlemeBoyu = 6;
// The key of the chip that opens the picker. People's chips use their id in digits as the key, so
// the two kinds can't collide in the same list.
const QString kSec = QStringLiteral("sec");

// Selects the entry whose data equals the value, or the first entry when none does, so a box never
// ends up blank because of an unlisted value. Setting the index from code doesn't emit
// QComboBox::activated, so the handlers that store the user's choice stay quiet and the member
// being shown isn't rewritten.
void seciliYap(QComboBox* kutu, const QVariant& deger) {
    if (!kutu) return;
    const int i = kutu->findData(deger);
    kutu->setCurrentIndex(i < 0 ? 0 : i);
}

QComboBox* secici(const char* ad, const QString& baslik, QWidget* ebeveyn) {
    auto* kutu = new QComboBox(ebeveyn);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setAccessibleName(baslik);
    return kutu;
}

// Any source other than "galeri" gets the sound and PDF list. The extension 3gp stands in both
// lists because that container can hold a video or only a sound recording.
QList<DosyaFiltresi> filtreler(const QString& kaynak) {
    if (kaynak == u"galeri")
        return {
            {dil::ce(QStringLiteral("Fotoğraflar ve videolar")),
             {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
              QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("heic"), QStringLiteral("heif"),
              QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("webm"),
              QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("3gp")}}};
    return {{dil::ce(QStringLiteral("Ses kayıtları ve PDF")),
             {QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("aac"), QStringLiteral("wav"),
              QStringLiteral("ogg"), QStringLiteral("amr"), QStringLiteral("3gp"), QStringLiteral("pdf")}}};
}

// An upload's row: the cloud in its box, the file's name, and under it the bar or, after a
// failure, the error in red with a button that takes the row away.
class YuklemeSatiri : public QWidget {
public:
    // Builds the bar, the error text and the remove button together. Which of them shows is
    // decided each time the row is filled, so one widget can go from running to failed without
    // being rebuilt.
    explicit YuklemeSatiri(QWidget* ebeveyn) : QWidget(ebeveyn) {
        auto* d = new QHBoxLayout(this);
        d->setContentsMargins(0, tema::aralik::dar, 0, tema::aralik::dar);
        d->setSpacing(tema::aralik::rahat);
        auto* kutu = new QLabel(this);
        kutu->setFixedSize(kKucukResim, kKucukResim);
        kutu->setAlignment(Qt::AlignCenter);
        kutu->setPixmap(tema::ikonResmi(tema::glif::bulutYukle, ListeSatiri::kSimge, tema::renk::yesil,
                                        devicePixelRatioF()));
        tema::turAta(kutu, tema::Tur::ResimYeri);
        d->addWidget(kutu);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(tema::aralik::dar);
        ad = new Yazi(QString(), tema::Rol::Vurgu, this);
        ad->setObjectName(QStringLiteral("ad"));
        ad->kisaltAta();
        metinler->addWidget(ad);
        cubuk = new QProgressBar(this);
        cubuk->setObjectName(QStringLiteral("ilerleme"));
        cubuk->setTextVisible(false);
        cubuk->setFixedHeight(kIlerlemeBoyu);
        metinler->addWidget(cubuk);
        hata = new Yazi(QString(), tema::Rol::Aciklama, this);
        hata->setObjectName(QStringLiteral("hata"));
        hata->renkAta(tema::renk::kirmizi);
        hata->setWordWrap(true);
        metinler->addWidget(hata);
        d->addLayout(metinler, 1);
        kaldir = new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Kaldır")), this);
        kaldir->setObjectName(QStringLiteral("kaldir"));
        d->addWidget(kaldir);
    }
    Yazi* ad;
    QProgressBar* cubuk;
    Yazi* hata;
    IkonDugme* kaldir;
};

}  // namespace

}  // namespace ani_form_ekrani

using namespace ani_form_ekrani;

// The visibility choice is open for a new memory, and for an existing one only if its "yetki"
// record grants "gorunurluk". That test reads istek_ and not the parameter, which has already been
// moved from, so istek_ must stay declared before gorSecilebilir_: members are initialised in the
// order of their declaration. Without b.durum there is neither tree data nor a tree id.
AniFormEkrani::AniFormEkrani(Baglam& b, ani_rotalari::AniFormIstegi istek, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      istek_(std::move(istek)),
      veri_(b.durum ? b.durum->veri() : nullptr),
      agacId_(b.durum ? b.durum->agacId() : std::nullopt),
      gorSecilebilir_(!istek_.ani || (*istek_.ani)["yetki"].bayrak("gorunurluk")),
      baslik_(kalici(new TnGirdi(QString()))),
      tarih_(kalici(new TnGirdi(QString()))),
      yer_(kalici(new TnGirdi(QString()))),
      metin_(kalici(new SatirliAlan(kMetinSatiri, kMetinSiniri))),
      kaynakDil_(kalici(new TnGirdi(QString()))) {
    setObjectName(QStringLiteral("aniFormEkrani"));
    barAta([this](QWidget* e) {
        return new UstBar(
            duzenleme() ? dil::ce(QStringLiteral("Anıyı düzenle")) : dil::ce(QStringLiteral("Yeni anı")),
            true, e);
    });
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setMaxLength(kBaslikSiniri);
    tarih_->setObjectName(QStringLiteral("tarih"));
    // This only suggests a keyboard with digits at hand. Dots and other characters can still be
    // typed, which a date such as 10.04.2024 needs.
    tarih_->setInputMethodHints(Qt::ImhPreferNumbers);
    yer_->setObjectName(QStringLiteral("yer"));
    metin_->setObjectName(QStringLiteral("metin"));
    kaynakDil_->setObjectName(QStringLiteral("kaynak_dil"));
    kaynakDil_->setMaxLength(kDilSiniri);
    baslangicDegerleri();
    // A memory already limited to chosen people needs the member list without a press on its chip.
    // The widgets don't exist yet at this point; the load leaves its result in uyeler_ or
    // uyeHatasi_, and gorunurlukGuncelle() reads those whenever it runs.
    if (gorunurluk_ == u"kisiler") gorev::baslat(uyeleriYukle());
}

AniFormEkrani::~AniFormEkrani() = default;

// A new memory starts with just the people and media the request brings. For an existing one the
// record fills the fields, and the two lists are treated differently: its media are added after
// the request's, while its tagged people replace the request's.
void AniFormEkrani::baslangicDegerleri() {
    kisiler_ = istek_.kisiler;
    medyalar_ = istek_.medyalar;
    if (!istek_.ani) return;
    const Kayit& a = *istek_.ani;
    baslik_->setText(a.alan("baslik"));
    yer_->setText(a.alan("yer"));
    metin_->setPlainText(a.alan("metin"));
    tarih_->setText(yardimci::tarihGirdi(a.alan("tarih"), a.alan("tarih_hassasiyet")));
    hassasiyet_ = ani_formu::hassasiyetOku(a.alan("tarih_hassasiyet"));
    kaynakUlke_ = ani_formu::ulkeOku(a.alan("kaynak_ulke"));
    kaynakDil_->setText(a.alan("kaynak_dil"));
    for (const Kayit& m : a["medya"].ogeler()) medyalar_.append(m);
    // The record decides who is tagged. If the request names 5 and 7 and the memory is tagged with
    // 9, the form starts with 9 alone.
    kisiler_.clear();
    for (const Kayit& e : a["etiketler"].ogeler()) kisiler_.append(e.kimlik("kisi_id"));
    QString g = a.alan("gorunurluk");
    if (g.isEmpty()) g = QStringLiteral("aile");
    const yardimci::Etiketler secenekler = sikayet::gorunurlukEtiket();
    // Only a key that has a chip is kept. With any other value no chip in the group would be
    // checked, and the form would show no choice while still holding one.
    const bool bilinen = std::any_of(secenekler.cbegin(), secenekler.cend(),
                                     [&g](const std::pair<QString, QString>& s) { return s.first == g; });
    gorunurluk_ = bilinen ? g : QStringLiteral("aile");
    kolId_ = ani_formu::tamsayiOku(a["gorunurluk_kol_id"]);
    // A branch the tree no longer has is no choice: saving then asks for one.
    if (kolId_) {
        // Without tree data this list is empty, so none_of() is true and the branch is dropped
        // just like one that has disappeared.
        const std::vector<Kayit> kollar = veri_ ? veri_->kollar() : std::vector<Kayit>();
        if (std::none_of(kollar.cbegin(), kollar.cend(),
                         [this](const Kayit& k) { return ani_formu::tamsayiOku(k["id"]) == kolId_; }))
            kolId_.reset();
    }
    izinliler_ = ani_formu::izinlileriOku(a["izinliler"]);
}

// Collects the request body from the members and text fields without changing either. Texts are
// trimmed here, so what the user typed stays as it is on screen. Media and people go out in the
// order of their lists, and a missing tree id goes out as 0.
Kayit AniFormEkrani::govde() const {
    Kayit g = Kayit::nesne();
    g.ata("agac_id", agacId_.value_or(0));
    g.ata("baslik", baslik_->text().trimmed());
    g.ata("tarih", tarih_->text().trimmed());
    g.ata("tarih_hassasiyet", hassasiyet_);
    g.ata("yer", yer_->text().trimmed());
    g.ata("metin", metin_->toPlainText().trimmed());
    Kayit medyaIds = Kayit::liste();
    for (const Kayit& m : medyalar_) medyaIds.ekle(m["id"]);
    g.ata("medya_ids", medyaIds);
    Kayit kisiIds = Kayit::liste();
    for (const qint64 id : kisiler_) kisiIds.ekle(id);
    g.ata("kisi_ids", kisiIds);
    g.ata("kaynak_ulke", kaynakUlke_);
    g.ata("kaynak_dil", kaynakDil_->text().trimmed());
    // The three visibility values are sent together or not at all; an edit without the right to
    // choose leaves them out. Values that don't belong to the current choice are blanked in the
    // body only. With kolId_ 3 and izinliler_ 4 and 9, "kisiler" sends branch 0 and both ids,
    // while "kol" sends branch 3 and an empty list. The members keep their values, so switching
    // back restores the earlier choice.
    if (gorSecilebilir_) {
        g.ata("gorunurluk", gorunurluk_);
        g.ata("gorunurluk_kol_id", gorunurluk_ == u"kol" ? kolId_.value_or(0) : qint64(0));
        Kayit izinli = Kayit::liste();
        if (gorunurluk_ == u"kisiler")
            for (const qint64 id : izinliler_) izinli.ekle(id);
        g.ata("izinliler", izinli);
    }
    // The event link is sent only when a memory is created, and the memory's own id only when one
    // is edited, so a body never carries both.
    if (!duzenleme() && istek_.etkinlikId) g.ata("etkinlik_id", *istek_.etkinlikId);
    if (duzenleme() && istek_.ani) g.ata("ani_id", (*istek_.ani)["id"]);
    return g;
}

// Places the fields made in the constructor and creates everything else. Nothing here reads the
// chosen values into the new widgets; guncelle() does that. A widget added here that shows a
// member therefore needs its line there as well.
void AniFormEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("aniFormSayfasi"));
    dis->addWidget(kaydirma, 1);
    QWidget* ic = kaydirma->icerik();
    auto* d = kaydirma->duzen();
    d->setContentsMargins(tema::aralik::ferah, tema::aralik::genis, tema::aralik::ferah, tema::aralik::iri);
    d->setSpacing(tema::aralik::olagan);

    baslik_->etiketAta(dil::ce(QStringLiteral("Başlık *")));
    baslik_->ipucuAta(dil::ce(QStringLiteral("Örn. Bayram buluşması")));
    d->addWidget(baslik_);

    // The date as typed, with its precision beside it.
    auto* tarihSatiri = new QWidget(ic);
    auto* td = new QHBoxLayout(tarihSatiri);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(tema::aralik::kucuk);
    tarih_->etiketAta(dil::ce(QStringLiteral("Tarih")));
    tarih_->ipucuAta(dil::ce(QStringLiteral("10.04.2024 veya 1975")));
    td->addWidget(tarih_, 1);
    const QString kesinlik = dil::ce(QStringLiteral("Kesinlik"));
    hassasiyetSecici_ = secici("tarih_hassasiyet", kesinlik, tarihSatiri);
    hassasiyetSecici_->addItem(dil::ce(QStringLiteral("Kesin")), QStringLiteral("tam"));
    hassasiyetSecici_->addItem(dil::ce(QStringLiteral("Yaklaşık")), QStringLiteral("yaklasik"));
    hassasiyetSecici_->addItem(dil::ce(QStringLiteral("Öncesi")), QStringLiteral("once"));
    hassasiyetSecici_->addItem(dil::ce(QStringLiteral("Sonrası")), QStringLiteral("sonra"));
    // This listens to activated and not to currentIndexChanged, because guncelle() also moves the
    // index and only a choice by the user should be written to hassasiyet_.
    connect(hassasiyetSecici_, &QComboBox::activated, this,
            [this] { hassasiyet_ = hassasiyetSecici_->currentData().toString(); });
    auto* kesinlikSutunu = etiketli::sutun(kesinlik, hassasiyetSecici_, tarihSatiri);
    kesinlikSutunu->setFixedWidth(kKesinlikGenisligi);
    td->addWidget(kesinlikSutunu, 0, Qt::AlignBottom);
    d->addWidget(tarihSatiri);

    yer_->etiketAta(dil::ce(QStringLiteral("Yer")));
    yer_->ipucuAta(dil::ce(QStringLiteral("Örn. Şanlıurfa - Siverek")));
    d->addWidget(yer_);

    const QString hikaye = dil::ce(QStringLiteral("Hikâye"));
    metin_->setAccessibleName(hikaye);
    metin_->setPlaceholderText(dil::ce(QStringLiteral("Ne oldu, kimler vardı, neden önemli?")));
    d->addWidget(etiketli::sutun(hikaye, metin_, ic));
    Yazi* sayac = karakter_sayaci::yap(metin_, kMetinSiniri, ic);
    sayac->setObjectName(QStringLiteral("metinSayaci"));
    d->addWidget(sayac);

    d->addWidget(kisilerBolumu(ic));

    // The source document's country and language, three to two.
    auto* kaynakSatiri = new QWidget(ic);
    auto* kd = new QHBoxLayout(kaynakSatiri);
    kd->setContentsMargins(0, 0, 0, 0);
    kd->setSpacing(tema::aralik::kucuk);
    const QString ulke = dil::ce(QStringLiteral("Belgenin geldiği ülke"));
    ulkeSecici_ = secici("kaynak_ulke", ulke, kaynakSatiri);
    // By default a combo box asks for the width of its longest entry, and one long country name
    // would squeeze the language field beside it. This policy takes the width from the minimum
    // length instead.
    ulkeSecici_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ulkeSecici_->setMinimumContentsLength(kUlkeHarfi);
    // The popup gets its own view so that long names end in dots there too. Uniform sizes let the
    // list measure one row and reuse the result, and setView() hands the view over to the box.
    auto* ulkeler = new QListView(ulkeSecici_);
    ulkeler->setTextElideMode(Qt::ElideRight);
    ulkeler->setUniformItemSizes(true);
    ulkeSecici_->setView(ulkeler);
    // The entry for no country has to stay first, since seciliYap() falls back to index 0 when the
    // stored code isn't in the list.
    ulkeSecici_->addItem(dil::ce(QStringLiteral("Belirtilmemiş")), QString());
    const QList<const uluslar::Ulke*> ulkeSirasi = ani_formu::ulkeSirasi();
    for (const uluslar::Ulke* u : ulkeSirasi) ulkeSecici_->addItem(u->ad, u->iso);
    connect(ulkeSecici_, &QComboBox::activated, this,
            [this] { kaynakUlke_ = ulkeSecici_->currentData().toString(); });
    kd->addWidget(etiketli::sutun(ulke, ulkeSecici_, kaynakSatiri), 3, Qt::AlignBottom);
    kaynakDil_->etiketAta(dil::ce(QStringLiteral("Belgenin dili")));
    kaynakDil_->ipucuAta(dil::ce(QStringLiteral("örn. ar")));
    kd->addWidget(kaynakDil_, 2, Qt::AlignBottom);
    d->addWidget(kaynakSatiri);

    // The visibility section is built only if the user may choose. These pointers are cleared
    // first because a null gorunurlukCipleri_ is how gorunurlukGuncelle() knows there is nothing
    // to fill; past that test it uses the others unchecked. All of them must therefore be set in
    // gorunurlukBolumu() or stay null together.
    gorunurlukCipleri_ = nullptr;
    kolSatiri_ = uyeBolumu_ = nullptr;
    kolSecici_ = nullptr;
    uyeHalkasi_ = nullptr;
    uyeYok_ = ozelNotu_ = uyeHataMetni_ = nullptr;
    uyeHataKutusu_ = nullptr;
    uyeListesi_ = nullptr;
    if (gorSecilebilir_) d->addWidget(gorunurlukBolumu(ic));

    d->addWidget(dosyalarBolumu(ic));

    kaydetDugmesi_ =
        new Dugme(duzenleme() ? dil::ce(QStringLiteral("Kaydet")) : dil::ce(QStringLiteral("Anıyı ekle")),
                  DugmeTuru::Dolu, ic);
    kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
    // The ring sits inside the button and takes the place of its icon during a save;
    // mesgulGuncelle() swaps the two.
    halka_ = dugme_halkasi::ekle(kaydetDugmesi_, IkonDugme::kIkon - tema::aralik::dar, tema::renk::beyaz);
    connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydet()); });
    d->addWidget(kaydetDugmesi_);
    d->addStretch();
}

QWidget* AniFormEkrani::kisilerBolumu(QWidget* ebeveyn) {
    auto* bolum = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(bolum);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::az);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Bu anıda kimler var?")), tema::Rol::Kalin, bolum));
    // One chip per tagged person the tree knows, then the chip that opens the picker.
    kisiCipleri_ = new SatirListesi(tema::aralik::kucuk, tema::aralik::kucuk, bolum);
    kisiCipleri_->setObjectName(QStringLiteral("kisiCipleri"));
    kisiCipleri_->anahtarAta([](const Kayit& k) -> QString { return k.alan("anahtar"); });
    kisiCipleri_->kur(
        [this](QWidget* e) {
            auto* c = new Dugme(QString(), DugmeTuru::Cip, e);
            connect(c, &QPushButton::clicked, this, [this, c] {
                // The record is looked up at the press and not captured when the chip is made,
                // because the chip is created before it is filled. The picker's chip has to be
                // told apart first, as its record holds no person's id.
                const Kayit k = kisiCipleri_->kayit(c);
                if (k.alan("anahtar") == kSec) {
                    gorev::baslat(kisiSec());
                    return;
                }
                kisiler_.removeAll(k.kimlik("id"));
                kisilerGuncelle();
            });
            return c;
        },
        [](Dugme* c, const Kayit& k) {
            // Name, icon and tooltip are set for both kinds of chip on each fill, so nothing
            // remains from whatever the widget showed before.
            const bool sec = k.alan("anahtar") == kSec;
            c->setObjectName(sec ? QStringLiteral("kisiSec")
                                 : QStringLiteral("kisiCipi_") + k.alan("anahtar"));
            c->setText(k.alan("ad"));
            c->setIcon(tema::ikon(sec ? tema::glif::kisiEkle : tema::glif::kapat));
            c->setAccessibleName(k.alan("ad"));
            kisayol::ipucuAta(c, sec ? QString() : dil::ce(QStringLiteral("Kaldır")));
        });
    d->addWidget(kisiCipleri_);
    d->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Hesabı olan kişiler etiketi onayladığında görünür olur.")),
                      tema::Rol::Dipnot, bolum));
    return bolum;
}

// Builds the parts for all the choices at once: the chips, the branch box, the member area and the
// note for a private memory. None is shown or hidden here; gorunurlukGuncelle() does that, so
// changing the choice needs no rebuilding.
QWidget* AniFormEkrani::gorunurlukBolumu(QWidget* ebeveyn) {
    auto* bolum = new QWidget(ebeveyn);
    bolum->setObjectName(QStringLiteral("gorunurlukBolumu"));
    auto* d = new QVBoxLayout(bolum);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Kimler görebilir?")), tema::Rol::Kalin, bolum));

    auto* cipler = new QWidget(bolum);
    auto* cd = new SarmaDuzeni(cipler, tema::aralik::kucuk, tema::aralik::kucuk);
    cd->setContentsMargins(0, 0, 0, 0);
    gorunurlukCipleri_ = new QButtonGroup(cipler);
    gorunurlukCipleri_->setExclusive(true);
    const yardimci::Etiketler secenekler = sikayet::gorunurlukEtiket();
    for (const auto& [anahtar, etiket] : secenekler) {
        auto* c = new Dugme(etiket, DugmeTuru::Cip, cipler);
        c->setObjectName(QStringLiteral("gorunurluk_") + anahtar);
        // The key is kept on the button so that gorunurlukGuncelle() can walk through the group
        // and match each chip against gorunurluk_ without a second table.
        c->setProperty("anahtar", anahtar);
        c->setCheckable(true);
        gorunurlukCipleri_->addButton(c);
        // The key is copied into the lambda because secenekler, which it refers to, ends with this
        // method while the button lives on.
        connect(c, &QPushButton::clicked, this, [this, anahtar = anahtar] { gorunurlukSec(anahtar); });
        cd->addWidget(c);
    }
    d->addWidget(cipler);

    const QString kol = dil::ce(QStringLiteral("Aile kolu"));
    kolSecici_ = secici("kolSecici", kol, bolum);
    // The data 0 stands for no branch. Choosing this entry empties kolId_, and kaydet() then
    // refuses a memory limited to a branch. The same 0 is what gorunurlukGuncelle() looks up when
    // kolId_ is empty, which brings the box back to this entry.
    kolSecici_->addItem(dil::ce(QStringLiteral("Seçiniz")), qint64(0));
    if (veri_)
        for (const Kayit& k : veri_->kollar())
            kolSecici_->addItem(k.alan("ad"), ani_formu::tamsayiOku(k["id"]).value_or(0));
    connect(kolSecici_, &QComboBox::activated, this, [this] {
        const qint64 id = kolSecici_->currentData().toLongLong();
        kolId_ = id != 0 ? std::optional<qint64>(id) : std::nullopt;
    });
    kolSatiri_ = etiketli::sutun(kol, kolSecici_, bolum);
    d->addWidget(kolSatiri_);

    // This area holds the ring, the note for an empty tree, the error with its retry, and the
    // list. They reflect the state of uyeler_ and uyeHatasi_, and gorunurlukGuncelle() picks what
    // shows.
    uyeBolumu_ = new QWidget(bolum);
    uyeBolumu_->setObjectName(QStringLiteral("uyeBolumu"));
    auto* ud = new QVBoxLayout(uyeBolumu_);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(tema::aralik::dar);
    uyeHalkasi_ = new DonenHalka(IkonDugme::kIkon, tema::renk::yesil, uyeBolumu_);
    uyeHalkasi_->setObjectName(QStringLiteral("uyeHalkasi"));
    ud->addWidget(uyeHalkasi_, 0, Qt::AlignHCenter);
    uyeYok_ = Yazi::ikincil(dil::ce(QStringLiteral("Ağaçta sizden başka üye yok.")), tema::Rol::GovdeKucuk,
                            uyeBolumu_);
    uyeYok_->setObjectName(QStringLiteral("uyeYok"));
    ud->addWidget(uyeYok_);
    // A failed load is said as such, with its retry, never as a tree without other members.
    uyeHataKutusu_ = new QWidget(uyeBolumu_);
    uyeHataKutusu_->setObjectName(QStringLiteral("uyeHatasi"));
    auto* uh = new QHBoxLayout(uyeHataKutusu_);
    uh->setContentsMargins(0, 0, 0, 0);
    uyeHataMetni_ = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, uyeHataKutusu_);
    uyeHataMetni_->setObjectName(QStringLiteral("uyeHataMetni"));
    uyeHataMetni_->renkAta(tema::renk::kirmizi);
    uh->addWidget(uyeHataMetni_, 1);
    auto* tekrar = new Dugme(dil::ce(QStringLiteral("Tekrar dene")), DugmeTuru::Metin, uyeHataKutusu_);
    tekrar->setObjectName(QStringLiteral("uyeleriYenidenYukle"));
    connect(tekrar, &QPushButton::clicked, this, [this] { gorev::baslat(uyeleriYukle()); });
    uh->addWidget(tekrar);
    ud->addWidget(uyeHataKutusu_);
    uyeListesi_ = new SatirListesi(uyeBolumu_);
    uyeListesi_->setObjectName(QStringLiteral("uyeListesi"));
    // The account id is the key. uyeleriYukle() has already dropped members without one, so the
    // fallback 0 doesn't become a key shared by several rows.
    uyeListesi_->anahtarAta([](const Kayit& u) -> QString {
        return QString::number(ani_formu::tamsayiOku(u["kullanici_id"]).value_or(0));
    });
    uyeListesi_->kur(
        [this](QWidget* e) {
            auto* a = new Anahtar(QString(), QString(), e);
            // Connected to clicked and not toggled: filling the row calls setChecked(), which
            // emits toggled but not clicked, so drawing the list can't alter izinliler_. The
            // contains() test keeps an id from being listed twice.
            connect(a, &QAbstractButton::clicked, this, [this, a] {
                const qint64 id = ani_formu::tamsayiOku(uyeListesi_->kayit(a)["kullanici_id"]).value_or(0);
                if (a->isChecked()) {
                    if (!izinliler_.contains(id)) izinliler_.append(id);
                } else {
                    izinliler_.removeAll(id);
                }
            });
            return a;
        },
        [this](Anahtar* a, const Kayit& u) {
            const qint64 id = ani_formu::tamsayiOku(u["kullanici_id"]).value_or(0);
            a->setObjectName(QStringLiteral("uye_") + QString::number(id));
            a->baslik()->setText(u.alan("ad"));
            a->setAccessibleName(u.alan("ad"));
            a->setChecked(izinliler_.contains(id));
        });
    ud->addWidget(uyeListesi_);
    d->addWidget(uyeBolumu_);

    ozelNotu_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Bu anıyı yalnız siz görürsünüz.")), tema::Rol::Dipnot, bolum);
    ozelNotu_->setObjectName(QStringLiteral("ozelNotu"));
    d->addWidget(ozelNotu_);
    return bolum;
}

QWidget* AniFormEkrani::dosyalarBolumu(QWidget* ebeveyn) {
    auto* bolum = new QWidget(ebeveyn);
    bolum->setObjectName(QStringLiteral("dosyalarBolumu"));
    auto* d = new QVBoxLayout(bolum);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Dosyalar")), tema::Rol::Kalin, bolum));

    auto* dugmeler = new QWidget(bolum);
    auto* dd = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
    dd->setContentsMargins(0, 0, 0, 0);
    auto* galeri = new Dugme(dil::ce(QStringLiteral("Galeri")), DugmeTuru::Cizgili, dugmeler);
    galeri->setObjectName(QStringLiteral("galeri"));
    galeri->setIcon(tema::ikon(tema::glif::fotograflar));
    connect(galeri, &QPushButton::clicked, this, [this] { gorev::baslat(sec(QStringLiteral("galeri"))); });
    dd->addWidget(galeri);
    auto* dosya = new Dugme(dil::ce(QStringLiteral("Ses / PDF")), DugmeTuru::Cizgili, dugmeler);
    dosya->setObjectName(QStringLiteral("sesPdf"));
    dosya->setIcon(tema::ikon(tema::glif::mikrofon));
    connect(dosya, &QPushButton::clicked, this, [this] { gorev::baslat(sec(QStringLiteral("dosya"))); });
    dd->addWidget(dosya);
    d->addWidget(dugmeler);

    // The attached items, keyed by their id.
    ekliler_ = new SatirListesi(bolum);
    ekliler_->setObjectName(QStringLiteral("ekliler"));
    ekliler_->kur(
        [this](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            s->sikAta();
            auto* kaldir = new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Kaldır")), s);
            kaldir->setObjectName(QStringLiteral("kaldir"));
            connect(kaldir, &QToolButton::clicked, this, [this, s] {
                const Kayit k = ekliler_->kayit(s);
                // Takes the item out of the form's list only. A later save then leaves its id out
                // of "medya_ids"; no request is made here.
                medyalar_.removeIf([&k](const Kayit& m) { return m["id"] == k["id"]; });
                dosyalarGuncelle();
            });
            s->sondaAta(kaldir);
            return s;
        },
        [this](ListeSatiri* s, const Kayit& m) {
            // The picture is made at the first fill because MedyaKucuk wants the record when it is
            // constructed. Later fills find it in place and set only the texts, so the refreshes
            // during an upload don't create it again.
            if (!s->onde()) {
                auto* resim = new MedyaKucuk(b_.gorseller, m);
                resim->setFixedSize(kKucukResim, kKucukResim);
                resim->koseAta(kResimKosesi);
                s->ondeAta(resim);
            }
            const QString tur = m.alan("tur");
            const QString ad = m.alan("ad");
            s->baslik()->kisaltAta();
            // An item without a name shows its type as the title. The second line normally holds
            // the type too, but gives way to the notice when the record is marked as already in
            // the archive.
            s->baslikAta(ad.isEmpty() ? tur : ad);
            s->altBaslikAta(m.bayrak("yinelenen") ? dil::ce(QStringLiteral("zaten arşivde")) : tur);
        });
    d->addWidget(ekliler_);

    // A row per picked file while it waits, runs, or failed.
    yuklemeSatirlari_ = new SatirListesi(bolum);
    yuklemeSatirlari_->setObjectName(QStringLiteral("yuklemeler"));
    yuklemeSatirlari_->kur(
        [this](QWidget* e) {
            auto* s = new YuklemeSatiri(e);
            connect(s->kaldir, &QToolButton::clicked, this, [this, s] {
                const int no = int(yuklemeSatirlari_->kayit(s).kimlik("id"));
                // The error is tested along with the number, so only a failed upload can be taken
                // away. One still waiting or running keeps its row, which yukle() looks for at the
                // end and kaydet() counts as unfinished.
                std::erase_if(yuklemeler_, [no](const Yukleme& y) { return y.no == no && y.hata; });
                dosyalarGuncelle();
            });
            return s;
        },
        [](YuklemeSatiri* s, const Kayit& y) {
            s->ad->setText(y.alan("ad"));
            s->setAccessibleName(y.alan("ad"));
            const bool hata = y.icerir("hata");
            const double ilerleme = y["ilerleme"].sayi().value_or(0);
            // Without a value only while nothing has been reported.
            s->cubuk->setRange(0, ilerleme == 0 ? 0 : kIlerlemeAdimi);
            // A range of 0 to 0 makes Qt draw a moving busy bar, which has no value to set. Once a
            // share is reported it is scaled and rounded: 0.4567 becomes 456.7 and is shown as
            // 457.
            if (ilerleme != 0) s->cubuk->setValue(int(std::lround(ilerleme * kIlerlemeAdimi)));
            s->cubuk->setVisible(!hata);
            s->hata->setText(y.alan("hata"));
            s->hata->setVisible(hata);
            s->kaldir->setVisible(hata);
        });
    d->addWidget(yuklemeSatirlari_);

    // These limits are text for the user. The form doesn't measure the picked files; it queues
    // them as they are, and a failure comes back to the row through yukle().
    auto* not_ =
        Yazi::paragraf(dil::ce(QStringLiteral("Foto 30 MB · ses 100 MB · PDF 50 MB · video 100 MB")) + u' ' +
                           dil::ce(QStringLiteral("(büyük pakette 500 MB)")) + u'\n' +
                           dil::ce(QStringLiteral("Fotoğraflardaki konum bilgisi silinir.")),
                       tema::Rol::Dipnot, bolum);
    not_->setObjectName(QStringLiteral("boyutNotu"));
    not_->renkAta(tema::renk::gri);
    d->addWidget(not_);
    return bolum;
}

// Rebuilds the whole chip list from kisiler_, so callers change that list first and then call
// this. With 12 and 40 tagged and 40 unknown to the tree, the chips are 12 and the picker's, while
// govde() still sends both ids.
void AniFormEkrani::kisilerGuncelle() {
    if (!kuruldu()) return;
    std::vector<Kayit> cipler;
    for (const qint64 id : kisiler_) {
        const Kayit kisi = veri_ ? veri_->kisiById(id) : Kayit();
        if (kisi.yok()) continue;  // stays tagged and is sent, without a chip
        Kayit c = Kayit::nesne();
        c.ata("anahtar", QString::number(id));
        c.ata("id", id);
        c.ata("ad", yardimci::adSoyad(*b_.bicim, kisi));
        cipler.push_back(c);
    }
    Kayit sec = Kayit::nesne();
    sec.ata("anahtar", kSec);
    sec.ata("ad", dil::ce(QStringLiteral("Kişi seç")));
    cipler.push_back(sec);
    kisiCipleri_->doldur(cipler);
}

// Brings the visibility section in line with gorunurluk_, kolId_, izinliler_ and the state of the
// member load. It changes none of them, so it can be called after any change, including before the
// widgets exist, when it simply returns.
void AniFormEkrani::gorunurlukGuncelle() {
    if (!kuruldu() || !gorunurlukCipleri_) return;
    const bool kolVar = veri_ && !veri_->kollar().empty();
    const QList<QAbstractButton*> cipler = gorunurlukCipleri_->buttons();
    for (QAbstractButton* c : cipler) {
        const QString anahtar = c->property("anahtar").toString();
        const bool secili = anahtar == gorunurluk_;
        c->setChecked(secili);
        // The family chip is the only one without a lock. The lock is redrawn on each pass because
        // its colour depends on the selection: white on the chosen chip, green on the rest.
        if (anahtar != u"aile")
            c->setIcon(tema::ikon(tema::glif::kilit, secili ? tema::renk::beyaz : tema::renk::yesil));
        // A tree without branches offers no such choice. The chip still shows when it is the
        // current value, as otherwise the group would have its checked button hidden.
        if (anahtar == u"kol") c->setVisible(kolVar || gorunurluk_ == u"kol");
    }
    kolSatiri_->setVisible(gorunurluk_ == u"kol");
    seciliYap(kolSecici_, kolId_.value_or(0));
    uyeBolumu_->setVisible(gorunurluk_ == u"kisiler");
    // The ring shows while there is neither a list nor an error, the error box only while there is
    // an error and no list, and the note once a list has arrived empty. Setting uyeler_ therefore
    // ends both the ring and the error, and clearing uyeHatasi_ for a retry brings the ring back.
    uyeHalkasi_->setVisible(!uyeler_ && !uyeHatasi_);
    uyeHataKutusu_->setVisible(!uyeler_ && uyeHatasi_);
    if (uyeHatasi_) uyeHataMetni_->setText(*uyeHatasi_);
    uyeYok_->setVisible(uyeler_ && uyeler_->empty());
    uyeListesi_->doldur(uyeler_.value_or(std::vector<Kayit>()));
    ozelNotu_->setVisible(gorunurluk_ == u"ozel");
}

void AniFormEkrani::dosyalarGuncelle() {
    if (!kuruldu()) return;
    ekliler_->doldur(std::vector<Kayit>(medyalar_.cbegin(), medyalar_.cend()));
    std::vector<Kayit> satirlar;
    for (const Yukleme& y : yuklemeler_) {
        Kayit k = Kayit::nesne();
        k.ata("id", y.no);
        k.ata("ad", y.ad);
        k.ata("ilerleme", y.ilerleme);
        // The key is added only after a failure. The row tests for the key itself and not for its
        // text, so an error with no words still turns the bar into the error line.
        if (y.hata) k.ata("hata", *y.hata);
        satirlar.push_back(k);
    }
    yuklemeSatirlari_->doldur(satirlar);
}

// The tick is removed while the ring turns, so the two don't share the button, and disabling it
// stops a second press during the save.
void AniFormEkrani::mesgulGuncelle() {
    if (!kuruldu()) return;
    kaydetDugmesi_->setEnabled(!mesgul_);
    kaydetDugmesi_->setIcon(mesgul_ ? QIcon() : tema::ikon(tema::glif::onayIsareti, tema::renk::beyaz));
    halka_->setVisible(mesgul_);
}

void AniFormEkrani::guncelle() {
    if (!kuruldu()) return;
    seciliYap(hassasiyetSecici_, hassasiyet_);
    seciliYap(ulkeSecici_, kaynakUlke_);
    kisilerGuncelle();
    gorunurlukGuncelle();
    dosyalarGuncelle();
    mesgulGuncelle();
}

// The load is requested on each press of the chosen people chip, which is harmless: uyeleriYukle()
// returns at once if the list is there or on its way. After a failure the same press acts as a
// retry.
void AniFormEkrani::gorunurlukSec(const QString& anahtar) {
    gorunurluk_ = anahtar;
    if (anahtar == u"kisiler") gorev::baslat(uyeleriYukle());
    gorunurlukGuncelle();
}

QCoro::Task<void> AniFormEkrani::kisiSec() {
    // The guard is taken before the wait, while the form surely exists. If the form is gone when
    // the picker answers, no member may be touched. Otherwise the answer replaces kisiler_ as a
    // whole and isn't merged into it.
    auto self = Bekci(this);
    const QList<qint64> secilen = co_await ani_kisi_secici::sec(b_, kisiler_);
    if (!self) co_return;
    kisiler_ = secilen;
    kisilerGuncelle();
}

QCoro::Task<void> AniFormEkrani::uyeleriYukle() {
    // A list that is loaded or loading isn't asked for again, so the constructor, the chip and the
    // retry button can all call this freely. These early returns don't emit uyelerBitti.
    if (uyeler_ || uyelerYukleniyor_ || !b_.api) co_return;
    auto self = Bekci(this);
    uyelerYukleniyor_ = true;
    // The old error must go before the redraw, or a retry would keep showing it instead of the
    // ring.
    uyeHatasi_.reset();
    gorunurlukGuncelle();
    try {
        const Sorgu sorgu{{QStringLiteral("agac_id"), agacId_.value_or(0)}};
        const Kayit cevap = co_await b_.api->get(QStringLiteral("uyeler"), sorgu, this);
        if (!self) co_return;
        std::vector<Kayit> uyeler;
        // The user's own row is dropped, and so are members without an account id, who couldn't be
        // named in "izinliler". An answer with only the user in it thus gives an empty list, which
        // shows the note about no other members.
        for (const Kayit& u : cevap["uyeler"].ogeler())
            if (!u.bayrak("ben") && ani_formu::tamsayiOku(u["kullanici_id"])) uyeler.push_back(u.kopya());
        uyeler_ = std::move(uyeler);
    } catch (const std::exception& e) {
        // The exception may arrive after the form has closed, so the error is stored and shown
        // only if it still exists. uyeler_ stays unset on this path, which is what lets a retry
        // pass the test at the start.
        if (self) {
            uyeHatasi_ = geri_bildirim::hataMetni(std::current_exception());
            geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (!self) co_return;
    // Reached after success and failure alike. The flag is lowered before the signal, so a
    // listener may start another load straight away.
    uyelerYukleniyor_ = false;
    gorunurlukGuncelle();
    Q_EMIT uyelerBitti();
}

// The source is taken by value because a coroutine keeps its parameters across a wait only if it
// owns them; the callers pass temporaries. Without a file picker, or with nothing picked, the form
// stays as it was.
QCoro::Task<void> AniFormEkrani::sec(QString kaynak) {
    DosyaSecici* secici = b_.platform.dosyaSecici;
    if (!secici) co_return;
    auto self = Bekci(this);
    const QStringList yollar = co_await secici->dosyalarSec(filtreler(kaynak));
    if (!self || yollar.isEmpty()) co_return;
    dosyaEkle(yollar);
}

void AniFormEkrani::dosyaEkle(const QStringList& yollar) {
    // The tree is read once for the whole pick.
    const qint64 agacId = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    QList<int> nolar;
    for (const QString& yol : yollar) {
        Yukleme y;
        // Each upload gets a number that isn't reused within the form, because positions shift
        // when finished rows are erased. If the last number was 3, two picked files become 4 and
        // 5, and 5 still finds its row after 4 is gone.
        y.no = ++sonYukleme_;
        y.ad = QFileInfo(yol).fileName();
        yuklemeler_.push_back(y);
        nolar.append(y.no);
    }
    // All rows are added and drawn before the first upload starts. Every upload thus has its row
    // when it reports progress or fails, and kaydet() sees the whole pick as unfinished.
    dosyalarGuncelle();
    // Queued in picking order, behind whatever the session uploads already.
    for (int i = 0; i < yollar.size(); ++i) gorev::baslat(yukle(agacId, yollar[i], nolar[i]));
}

QCoro::Task<void> AniFormEkrani::yukle(qint64 agacId, QString yol, int no) {
    auto self = Bekci(this);
    // The progress callback is handed to the queue and can be called while this coroutine waits,
    // so it carries its own guarded pointer, which turns null when the form is destroyed.
    const QPointer<AniFormEkrani> form(this);
    std::optional<Kayit> medya;
    QString hata = dil::ce(QStringLiteral("Yüklenemedi"));
    try {
        // Throwing sends a missing queue down the same path as a failed upload. The row then ends
        // with an error and can be removed; left without one, it would count as unfinished and
        // block saving.
        if (!b_.yuklemeler) throw IptalEdildi();
        // The progress callback is a plain lambda over a guarded pointer, not a coroutine.
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
        QCoro::Task<Kayit> is = b_.yuklemeler->ekle(agacId, yol, [form, no](double pay) {
            if (!form) return;
            for (Yukleme& y : form->yuklemeler_)
                if (y.no == no) y.ilerleme = pay;
            form->dosyalarGuncelle();
        });
        // The task can't be copied, so it is moved into the wait. The result is held outside the
        // try block, and whether it is set is how the code below tells success from failure.
        medya = co_await std::move(is);
    } catch (const ApiHata& h) {
        hata = h.mesaj;
    } catch (...) {
        // A failure of the client's own (an unreadable file, the session's end) shows the
        // general text.
    }
    if (!self) co_return;
    // The row is searched for only now, by number. Other uploads may have added or erased rows
    // during the wait, which would leave an earlier iterator or reference invalid.
    const auto satir =
        std::find_if(yuklemeler_.begin(), yuklemeler_.end(), [no](const Yukleme& y) { return y.no == no; });
    if (satir == yuklemeler_.end()) co_return;
    if (medya) {
        yuklemeler_.erase(satir);
        const Kayit& m = *medya;
        // An item already attached isn't listed twice when the same id comes back for another
        // file. The upload's row has been removed either way, and the existing entry stands for
        // both.
        if (std::none_of(medyalar_.cbegin(), medyalar_.cend(),
                         [&m](const Kayit& e) { return e["id"] == m["id"]; }))
            medyalar_.append(m);
    } else {
        // The row stays with its error until the user removes it. It no longer holds up a save,
        // since kaydet() waits only for uploads without an error.
        satir->hata = hata;
    }
    dosyalarGuncelle();
    Q_EMIT dosyaBitti();
}

// Checks the form in order and stops at the first problem, then sends one body and waits for the
// answer. A refusal or a failed save leaves the fields as they were, so the user can correct them
// and press again.
QCoro::Task<void> AniFormEkrani::kaydet() {
    if (mesgul_ || !b_.api) co_return;
    auto self = Bekci(this);
    // Every refusal goes through here, so each shows its text and also emits kayitBitti. It uses
    // the form without a guard, which holds only because all its calls come before the first wait.
    const auto reddet = [this](const QString& metin) {
        geri_bildirim::mesaj(b_, metin, true);
        Q_EMIT kayitBitti();
    };
    if (baslik_->text().trimmed().isEmpty()) {
        reddet(dil::ce(QStringLiteral("Anıya bir başlık verin.")));
        co_return;
    }
    // Waiting and running uploads both count, as neither has an item id yet. Failed ones are
    // passed over: their files simply aren't in "medya_ids", so with one failed and two attached,
    // the two are saved.
    if (std::any_of(yuklemeler_.cbegin(), yuklemeler_.cend(), [](const Yukleme& y) { return !y.hata; })) {
        reddet(dil::ce(QStringLiteral("Dosyalar yükleniyor, bitince tekrar deneyin.")));
        co_return;
    }
    // The branch and people checks apply only if the user may set the visibility. Otherwise the
    // section isn't on screen to be corrected, and govde() leaves those values out anyway.
    if (gorSecilebilir_ && gorunurluk_ == u"kol" && !kolId_) {
        reddet(dil::ce(QStringLiteral("Bir aile kolu seçin.")));
        co_return;
    }
    if (gorSecilebilir_ && gorunurluk_ == u"kisiler" && izinliler_.isEmpty()) {
        reddet(dil::ce(QStringLiteral("Anıyı görebilecek en az bir kişi seçin.")));
        co_return;
    }
    {
        // The block limits the busy state to the request. Its holder is destroyed before
        // kayitBitti is emitted below, so a listener isn't called while the holder still exists.
        MesgulTutucu mesgul(this, mesgul_, [this] { mesgulGuncelle(); });
        const bool yeni = !duzenleme();
        // The body is built before the wait, so text typed while the request runs isn't part of
        // what is saved.
        const Kayit g = govde();
        const QString eylem = yeni ? QStringLiteral("ani_ekle") : QStringLiteral("ani_guncelle");
        bool kaydedildi = false;
        try {
            // The session's: a memory saved is saved, even if the form closes meanwhile.
            co_await oturum_isleri::yaz(b_, eylem, g);
            kaydedildi = true;
        } catch (const std::exception& e) {
            // The error is shown only on a form that is still open. The wait itself doesn't depend
            // on that, which is why the guard is tested here and once more after the block.
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
        if (!self) co_return;
        if (kaydedildi) {
            geri_bildirim::mesaj(b_, yeni ? dil::ce(QStringLiteral("Anı eklendi."))
                                          : dil::ce(QStringLiteral("Anı güncellendi.")));
            // Success closes the form and returns from here, so kayitBitti is heard only after a
            // refusal or a failed save, when the form remains open.
            Gezgin::kapat(this, true);
            co_return;
        }
    }
    Q_EMIT kayitBitti();
}
