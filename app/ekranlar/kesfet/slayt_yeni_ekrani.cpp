/*
 * A form for a slide video: photos are picked in a grid, captioned in the order picked, optionally
 * joined by a voice recording, and sent by gonder. secim_ holds candidate rows in that order and
 * yazilar_ the captions by row; both refer to the list now in adaylar_, so uygula clears them when
 * a new list arrives. A tap runs through sec, which changes secim_, and then secimGuncelle, which
 * passes it on to the grid, the count, the caption rows and the sharing switch. Widgets are made
 * in kur and filled by guncelle, which waits for the first answer.
 */
#include "ekranlar/kesfet/slayt_yeni_ekrani.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kesfet/slayt_izgarasi.h"
#include "platform/platform.h"
#include "widgets/ag_gorsel.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// A caption row's thumbnail.
constexpr int kKucukResim = 48;

Yazi* bolumBasligi(const QString& metin, QWidget* ebeveyn) {
    return Yazi::paragraf(metin, tema::Rol::KartBasligi, ebeveyn);
}

}  // namespace

// The model and the two title fields are made here and not in kur, because uygula writes to them
// and an answer may come before the page is built.
SlaytYeniEkrani::SlaytYeniEkrani(Baglam& b, std::optional<qint64> kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      kisi_(kisiId),
      adaylar_(new SlaytAdaylari(b.gorseller, this)),
      baslik_(kalici(new TnGirdi(QString()))),
      altBaslik_(kalici(new TnGirdi(QString()))) {
    setObjectName(QStringLiteral("slaytYeniEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Yeni slayt videosu")), true, e); });
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setMaxLength(kBaslikSiniri);
    altBaslik_->setObjectName(QStringLiteral("altBaslik"));
    altBaslik_->setMaxLength(kAltBaslikSiniri);
    // The user leaves a failed load with the back button.
    yukle(
        b_, [this] { return oku(); }, [this](const Kayit& c) { uygula(c); },
        YuklemeAyari().agaca().tekrarsiz());
}

QCoro::Task<Kayit> SlaytYeniEkrani::oku() {
    // With no tree selected agac_id goes out as 0, the same value alanlar sends.
    Sorgu s{{QStringLiteral("agac_id"), b_.durum ? b_.durum->agacId().value_or(0) : 0}};
    // kisi_ is read anew at each load; that is how butunAgac widens the next one.
    if (kisi_) s.append({QStringLiteral("kisi_id"), *kisi_});
    return b_.api->get(QStringLiteral("slayt_adaylar"), std::move(s), this);
}

void SlaytYeniEkrani::uygula(const Kayit& cevap) {
    // Suggests the person's name as the title, but only into an empty field, so a later load does
    // not overwrite what was typed. It needs the tree's data and the formatter, and without them
    // the field stays empty.
    if (kisi_ && b_.durum && b_.bicim && baslik_->text().isEmpty()) {
        const std::shared_ptr<const AgacVeri> veri = b_.durum->veri();
        const Kayit kisi = veri ? veri->kisiById(*kisi_) : Kayit();
        if (!kisi.yok()) baslik_->setText(yardimci::adSoyad(*b_.bicim, kisi));
    }
    // The same row number means another photo in the new list, so neither the selection nor the
    // captions may survive it.
    secim_.clear();
    yazilar_.clear();
    // Part of each caption row's key in secimGuncelle, so that a row made for the old list is not
    // taken for a new candidate with the same number.
    ++nesil_;
    adaylar_->doldur(cevap["fotograflar"].ogeler());
    // Until this is set guncelle draws nothing; the still empty model would otherwise look like a
    // tree with too few photos.
    yuklendi_ = true;
    if (kuruldu()) guncelle();
}

// Tells whether the video may be shared with the whole tree: one chosen photo without the "aile"
// flag is enough to say no. For an empty selection all_of is true, so the switch can be used
// before the first photo is chosen.
bool SlaytYeniEkrani::uygun() const {
    const std::vector<Kayit>& adaylar = adaylar_->adaylar();
    return std::all_of(secim_.begin(), secim_.end(),
                       [&adaylar](int sira) { return adaylar[size_t(sira)].bayrak("aile"); });
}

// Toggles a candidate. A photo taken out moves the later ones up: with [4, 7, 2], a tap on row 7
// leaves [4, 2], and row 2 goes from third to second place.
void SlaytYeniEkrani::sec(int sira) {
    const std::vector<Kayit>& adaylar = adaylar_->adaylar();
    if (sira < 0 || sira >= int(adaylar.size())) return;
    if (secim_.contains(sira)) {
        secim_.removeOne(sira);
    } else if (secim_.size() >= kEnCok) {
        // The number is written out in the text, so it has to change together with kEnCok. A tap
        // on a photo already chosen does not get here and still removes it at the limit.
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("En çok 30 fotoğraf.")));
        return;
    } else {
        secim_.append(sira);
        // The candidate's own caption is taken over at the first choice only. Removing a photo
        // leaves its entry, so an edited or deliberately emptied caption is back when the photo is
        // chosen again.
        if (!yazilar_.contains(sira)) yazilar_.insert(sira, adaylar[size_t(sira)].alan("yazi"));
    }
    // Never set back by itself: the user shares again on purpose.
    if (!uygun()) paylas_ = false;
    // Comes last, since it copies both secim_ and paylas_ into the widgets.
    secimGuncelle();
}

// A one-way step: nothing sets kisi_ again, and a second tap returns at once. The reload asks for
// the whole tree, its answer drops the selection made so far, and the video is then sent without a
// kisi_id.
void SlaytYeniEkrani::butunAgac() {
    if (!kisi_) return;
    kisi_.reset();
    yukleniyorGoster();
    yenidenYukle();
}

// Builds both the card for too few photos and the form; guncelle shows one of the two, depending
// on how many candidates came.
void SlaytYeniEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    // Too few photos: a card in the discover look, and the whole tree's photos for a person.
    auto* kart = new QFrame(ic);
    kart->setObjectName(QStringLiteral("azFotoKarti"));
    tema::turAta(kart, tema::Tur::KesfetKart);
    auto* kd = new QVBoxLayout(kart);
    kd->setContentsMargins(tema::pay::kart);
    kd->setSpacing(tema::aralik::olagan);
    kartMetni_ = Yazi::paragraf(QString(), tema::Rol::Govde, kart);
    kartMetni_->setObjectName(QStringLiteral("azFotoMetni"));
    kd->addWidget(kartMetni_);
    auto* kartDugmesi =
        new Dugme(dil::ce(QStringLiteral("Bütün ağacın fotoğraflarından seç")), DugmeTuru::Cizgili, kart);
    kartDugmesi->setObjectName(QStringLiteral("butunAgacKart"));
    kartDugmesi->kisaltAta();
    connect(kartDugmesi, &QPushButton::clicked, this, &SlaytYeniEkrani::butunAgac);
    kd->addWidget(kartDugmesi, 0, Qt::AlignLeading);
    kartDugmesi_ = kartDugmesi;
    sutun->addWidget(kart);
    kart_ = kart;

    auto* form = new QWidget(ic);
    form->setObjectName(QStringLiteral("slaytFormu"));
    auto* fd = new QVBoxLayout(form);
    fd->setContentsMargins(0, 0, 0, 0);
    fd->setSpacing(tema::aralik::olagan);
    const QString baslikEtiketi = dil::ce(QStringLiteral("Başlık"));
    baslik_->etiketAta(baslikEtiketi);
    baslik_->setAccessibleName(baslikEtiketi);
    fd->addWidget(baslik_);
    fd->addWidget(karakter_sayaci::yap(baslik_, form));
    const QString altEtiket =
        dil::ce(QStringLiteral("Alt başlık (isteğe bağlı, ör. \"1950 – 2025 · Siverek\")"));
    altBaslik_->etiketAta(altEtiket);
    altBaslik_->setAccessibleName(altEtiket);
    fd->addWidget(altBaslik_);
    fd->addWidget(karakter_sayaci::yap(altBaslik_, form));

    auto* secBasligi = new QHBoxLayout;
    secBasligi->setSpacing(tema::aralik::kucuk);
    // The heading takes the row; the count stands at its trailing end.
    secBasligi->addWidget(
        new RenkliBaslik(dil::ce(QStringLiteral("1. Fotoğrafları seçin")), tema::Rol::RenkliKart, form), 1);
    secilen_ = Yazi::ikincil(QString(), tema::Rol::GovdeKucuk, form);
    secilen_->setObjectName(QStringLiteral("secilenSayisi"));
    secBasligi->addWidget(secilen_);
    fd->addLayout(secBasligi);
    auto* butun =
        new Dugme(dil::ce(QStringLiteral("Bütün ağacın fotoğraflarını göster")), DugmeTuru::Metin, form);
    butun->setObjectName(QStringLiteral("butunAgac"));
    butun->kisaltAta();
    connect(butun, &QPushButton::clicked, this, &SlaytYeniEkrani::butunAgac);
    fd->addWidget(butun, 0, Qt::AlignLeading);
    butunDugmesi_ = butun;
    izgara_ = new SlaytIzgarasi(form);
    izgara_->setObjectName(QStringLiteral("adaylar"));
    izgara_->setAccessibleName(dil::ce(QStringLiteral("Fotoğraflar")));
    izgara_->setModel(adaylar_);
    // The grid keeps no selection of its own. The row number tapped is the candidate's place in
    // adaylar_, which is what secim_ stores.
    connect(izgara_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { sec(i.row()); });
    fd->addWidget(izgara_);

    // The captions, one row per chosen photo in the order chosen.
    auto* yazilar = new QWidget(form);
    yazilar->setObjectName(QStringLiteral("yazilar"));
    auto* yd = new QVBoxLayout(yazilar);
    yd->setContentsMargins(0, 0, 0, 0);
    yd->setSpacing(tema::aralik::kucuk);
    yd->addWidget(bolumBasligi(dil::ce(QStringLiteral("2. Fotoğrafların altına yazılar")), yazilar));
    yaziListesi_ = new SatirListesi(yazilar);
    yaziListesi_->setObjectName(QStringLiteral("yaziListesi"));
    yaziListesi_->aralikAta(tema::aralik::kucuk);
    // Ties a row to its photo rather than to its position, so that the caption field stays with
    // the photo when an earlier one is removed and the numbers shift.
    yaziListesi_->anahtarAta([](const Kayit& k) -> QString { return k.alan("anahtar"); });
    const QString ipucu = dil::ce(QStringLiteral("Bu fotoğrafın altına yazılacak söz"));
    yaziListesi_->kur(
        [this, ipucu](QWidget* e) {
            auto* satir = new QWidget(e);
            satir->setObjectName(QStringLiteral("yaziSatiri"));
            auto* d = new QHBoxLayout(satir);
            d->setContentsMargins(0, 0, 0, 0);
            d->setSpacing(tema::aralik::kucuk);
            auto* no = new Yazi(QString(), tema::Rol::Vurgu, satir);
            no->setObjectName(QStringLiteral("sira"));
            d->addWidget(no);
            auto* alan = new QLineEdit(satir);
            alan->setObjectName(QStringLiteral("yazi"));
            alan->setMaxLength(kYaziSiniri);
            alan->setPlaceholderText(ipucu);
            alan->setAccessibleName(ipucu);
            d->addWidget(alan, 1);
            // textEdited comes from the user's typing and not from setText, so filling a row below
            // does not write back into yazilar_.
            connect(alan, &QLineEdit::textEdited, this, [this, satir](const QString& metin) {
                // The record is looked up through the row at the time of typing, because its
                // number changes with the selection. A row without a record is ignored.
                const Kayit k = yaziListesi_->kayit(satir);
                if (!k.yok()) yazilar_.insert(int(k.kimlik("aday")), metin);
            });
            return satir;
        },
        [this](QWidget* s, const Kayit& k) {
            const int aday = int(k.kimlik("aday"));
            s->findChild<Yazi*>(QStringLiteral("sira"))->setText(QString::number(k.kimlik("sira")));
            // A row stands for one candidate of one list, so its thumbnail is made once.
            if (!s->findChild<AgGorsel*>()) {
                auto* kucuk = new AgGorsel(b_.gorseller, adaylar_->adaylar()[size_t(aday)].alan("url"),
                                           Qt::KeepAspectRatioByExpanding, kKucukResim, kKucukResim, s);
                // Position 1 puts the picture between the number and the text field, which the row
                // was built with.
                qobject_cast<QBoxLayout*>(s->layout())->insertWidget(1, kucuk);
            }
            auto* alan = s->findChild<QLineEdit*>(QStringLiteral("yazi"));
            const QString yazi = yazilar_.value(aday);
            // setText moves the cursor to the end and clears the undo history, so a field that
            // already shows the right text is left alone.
            if (alan->text() != yazi) alan->setText(yazi);
        });
    yd->addWidget(yaziListesi_);
    fd->addWidget(yazilar);
    yazilarBolumu_ = yazilar;

    fd->addWidget(bolumBasligi(dil::ce(QStringLiteral("3. Anlatım (isteğe bağlı)")), form));
    fd->addWidget(Yazi::paragraf(
        dil::ce(
            QStringLiteral("Kendi sesinizle anlatın: video süresi sesinize göre ayarlanır. Müzik eklenmez.")),
        tema::Rol::GovdeKucuk, form));
    auto* sesDugmesi = new Dugme(dil::ce(QStringLiteral("Ses dosyası seç")), DugmeTuru::Cizgili, form);
    sesDugmesi->setObjectName(QStringLiteral("sesSec"));
    sesDugmesi->kisaltAta();
    sesDugmesi->setIcon(tema::ikon(tema::glif::sesDosyasi));
    connect(sesDugmesi, &QPushButton::clicked, this, [this] { gorev::baslat(sesSec()); });
    fd->addWidget(sesDugmesi, 0, Qt::AlignLeading);
    auto* sesSatiri = new QWidget(form);
    sesSatiri->setObjectName(QStringLiteral("sesSatiri"));
    auto* sd = new QHBoxLayout(sesSatiri);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(tema::aralik::kucuk);
    sesAdi_ = new Yazi(QString(), tema::Rol::Govde, sesSatiri);
    sesAdi_->setObjectName(QStringLiteral("sesAdi"));
    sd->addWidget(sesAdi_, 1);
    auto* sesKaldir =
        new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Ses dosyasını kaldır")), sesSatiri);
    sesKaldir->setObjectName(QStringLiteral("sesKaldir"));
    connect(sesKaldir, &QToolButton::clicked, this, [this] {
        ses_.reset();
        sesGuncelle();
    });
    sd->addWidget(sesKaldir);
    fd->addWidget(sesSatiri);
    sesSatiri_ = sesSatiri;

    paylasim_ =
        new Anahtar(dil::ce(QStringLiteral("Hazır olunca ağaçtaki herkesle paylaş")), QString(), form);
    paylasim_->setObjectName(QStringLiteral("paylasim"));
    // Its words wrap at a large text scale rather than widen the page.
    QSizePolicy kural(QSizePolicy::Preferred, QSizePolicy::Minimum);
    kural.setHeightForWidth(true);
    paylasim_->setSizePolicy(kural);
    // The signal also fires when secimGuncelle sets the switch; the value then equals paylas_ or
    // is refused here. A choice is stored only while the chosen photos may be shared.
    connect(paylasim_, &QAbstractButton::toggled, this, [this](bool acik) {
        if (uygun()) paylas_ = acik;
    });
    fd->addWidget(paylasim_);
    uyari_ =
        Yazi::paragraf(dil::ce(QStringLiteral("Seçilen fotoğraflardan bazıları ağacın tamamına açık değil; "
                                              "video yalnız size görünür.")),
                       tema::Rol::Dipnot, form);
    uyari_->setObjectName(QStringLiteral("paylasimUyarisi"));
    uyari_->renkAta(tema::renk::gri);
    fd->addWidget(uyari_);

    gonder_ = new Dugme(dil::ce(QStringLiteral("Videoyu hazırla")), DugmeTuru::Dolu, form);
    gonder_->setObjectName(QStringLiteral("gonder"));
    gonder_->setIcon(tema::ikon(tema::glif::film, tema::renk::beyaz));
    connect(gonder_, &QPushButton::clicked, this, [this] { gorev::baslat(gonder()); });
    fd->addWidget(gonder_);
    sutun->addWidget(form);
    form_ = form;
    sutun->addStretch(1);
}

void SlaytYeniEkrani::guncelle() {
    if (!kart_ || !yuklendi_) return;
    // Counts the candidates loaded, not those chosen: with fewer than kEnAz no video can be made
    // from this list, so the card takes the form's place.
    const bool az = adaylar_->rowCount() < kEnAz;
    kart_->setVisible(az);
    form_->setVisible(!az);
    kartMetni_->setText(
        kisi_ ? dil::ce(QStringLiteral("Bu kişiyle ilgili en az 2 fotoğraf gerekiyor (profil fotoğrafı ya da "
                                       "kişinin etiketlendiği anılardaki fotoğraflar)."))
              : dil::ce(QStringLiteral(
                    "Video için ağaçta en az 2 fotoğraf olmalı. Anılar bölümüne fotoğraf ekleyin.")));
    // Both buttons offer the whole tree's photos, which makes sense only while the list is limited
    // to a person.
    kartDugmesi_->setVisible(kisi_.has_value());
    butunDugmesi_->setVisible(kisi_.has_value());
    // A redraw during a running request must not make the button usable again.
    gonder_->setEnabled(!mesgul_);
    secimGuncelle();
    sesGuncelle();
}

// Brings everything that depends on the selection in line with secim_ and paylas_. Code that
// changes either of them has to call this afterwards, since the widgets do not follow by
// themselves.
void SlaytYeniEkrani::secimGuncelle() {
    // Done before the check for widgets, as the model exists from the constructor on and has to
    // match secim_ even when the page is not built.
    adaylar_->secimAta(secim_);
    if (!kart_) return;
    const int n = int(secim_.size());
    secilen_->setVisible(n > 0);
    secilen_->setText(dil::ce(QStringLiteral("{n} seçildi"), {{QStringLiteral("n"), QString::number(n)}}));
    yazilarBolumu_->setVisible(n > 0);
    std::vector<Kayit> satirlar;
    satirlar.reserve(size_t(n));
    // In list number 2 the selection [4, 7] gives the keys "2:4" and "2:7" with places 1 and 2.
    // Once row 4 is removed, "2:7" keeps its key and gets place 1.
    for (int i = 0; i < n; ++i) {
        Kayit k = Kayit::nesne();
        k.ata("anahtar", QStringLiteral("%1:%2").arg(nesil_).arg(secim_[i]));
        k.ata("aday", secim_[i]);
        k.ata("sira", i + 1);
        satirlar.push_back(std::move(k));
    }
    yaziListesi_->doldur(satirlar);
    const bool acik = uygun();
    paylasim_->setEnabled(acik);
    paylasim_->setChecked(paylas_);
    uyari_->setVisible(!acik);
}

void SlaytYeniEkrani::sesGuncelle() {
    if (!sesSatiri_) return;
    sesSatiri_->setVisible(ses_.has_value());
    // Shows the file's name without its folders: "/a/b/ses.m4a" appears as "✓ ses.m4a". The full
    // path stays in ses_ for gonder.
    sesAdi_->setText(ses_ ? QStringLiteral("✓ ") + QFileInfo(*ses_).fileName() : QString());
}

// Ends at once where the platform offers no file picker. Leaving the picker without a choice keeps
// a recording picked earlier; a new choice replaces it.
QCoro::Task<void> SlaytYeniEkrani::sesSec() {
    DosyaSecici* secici = b_.platform.dosyaSecici;
    if (!secici) co_return;
    auto self = Bekci(this);
    QList<DosyaFiltresi> filtreler{{dil::ce(QStringLiteral("Ses dosyası")), medya::sesUzantilari()}};
    const std::optional<QString> secilen = co_await secici->dosyaSec(std::move(filtreler));
    if (!self || !secilen) co_return;
    ses_ = *secilen;
    sesGuncelle();
}

// Collects the form as flat pairs of name and text, so that gonder can send the same fields with
// or without a file. The list of slides does not fit such a pair and is therefore serialised into
// one text field.
FormAlanlari SlaytYeniEkrani::alanlar() const {
    const qint64 agac = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    FormAlanlari f{{QStringLiteral("agac_id"), QString::number(agac)},
                   {QStringLiteral("baslik"), baslik_->text().trimmed()},
                   {QStringLiteral("alt_baslik"), altBaslik_->text().trimmed()}};
    if (kisi_) f.append({QStringLiteral("kisi_id"), QString::number(*kisi_)});
    // paylas_ can be relied on here: sec clears it as soon as a photo that may not be shared is
    // chosen, and the switch refuses to set it while one is.
    f.append({QStringLiteral("paylasim"), paylas_ ? QStringLiteral("aile") : QStringLiteral("ozel")});
    Kayit slaytlar = Kayit::liste();
    const std::vector<Kayit>& adaylar = adaylar_->adaylar();
    // Follows secim_ and not the candidates' own order, so the slides go out in the order the user
    // chose them.
    for (const int sira : secim_) {
        const Kayit& aday = adaylar[size_t(sira)];
        Kayit slayt = Kayit::nesne();
        // As the candidate carried them: an id sent as a number goes back as one.
        slayt.ata("tur", aday["tur"]);
        slayt.ata("id", aday["id"]);
        // Trimmed here and not while typing, where it would swallow the space between two words.
        slayt.ata("yazi", yazilar_.value(sira).trimmed());
        slaytlar.ekle(slayt);
    }
    f.append({QStringLiteral("slaytlar"), QString::fromUtf8(slaytlar.yaz())});
    return f;
}

// Checks the form, locks it and sends it. A refused form returns before mesgul_ is set, so the
// button stays usable; while a request runs, mesgul_ turns a second start away.
QCoro::Task<void> SlaytYeniEkrani::gonder() {
    if (mesgul_ || !b_.api) co_return;
    if (baslik_->text().trimmed().isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Videoya bir başlık yazın.")), true);
        co_return;
    }
    // The message below spells out the number, so it has to change together with kEnAz.
    if (secim_.size() < kEnAz) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("En az 2 fotoğraf seçin.")), true);
        co_return;
    }
    // Not cleared after a success: the form closes with the request on its way.
    mesgul_ = true;
    gonder_->setEnabled(false);
    // Taken before the first wait, so edits made while the request runs do not alter what is sent.
    const FormAlanlari f = alanlar();
    const QString eylem = QStringLiteral("slayt_olustur");
    // Stands outside the try block because the catch block needs the guard too.
    auto self = Bekci(this);
    try {
        Kayit cevap;
        if (ses_) {
            const QString alan = QStringLiteral("ses");
            // A copy, since the user can remove the recording and so empty ses_ while the upload
            // is under way.
            const QString yol = *ses_;
            cevap = co_await oturum_isleri::dosyaYaz(b_, eylem, alan, yol, f);
        } else {
            Kayit govde = Kayit::nesne();
            // The record carries the same names and texts as the upload with a file, the slides
            // still as one serialised text.
            for (const auto& [ad, deger] : f) govde.ata(ad.toStdString(), deger);
            cevap = co_await oturum_isleri::yaz(b_, eylem, govde);
        }
        if (!self) co_return;
        const QString mesaj = cevap.alan("mesaj");
        // The service's own words come first; the fixed text steps in when it sent none.
        geri_bildirim::mesaj(b_, mesaj.isEmpty() ? dil::ce(QStringLiteral("Video hazırlanıyor.")) : mesaj);
        Gezgin::kapat(this);
    } catch (const std::exception& e) {
        if (!self) co_return;
        // Unlocks the form after a failure. Titles, selection, captions and recording are
        // untouched, so the user can simply send again.
        mesgul_ = false;
        if (gonder_) gonder_->setEnabled(true);
        geri_bildirim::hataGoster(b_, this, e);
    }
}
