/*
 * Lets a user look for a tree that already holds them and ask to join it, or make a new one from a
 * form or a GEDCOM file. adaylariYukle and ara fill adaylar_, which feeds the cards and makes
 * olustur ask before it goes on. Making a tree is a write followed by a reload: olusturuldu_ stops
 * a second write, and yeniAgac_ keeps the id until the reload counts as done, so yenidenYukle can
 * repeat just that part. The member coroutines hold a Bekci, since the screen may close during an
 * await.
 */
#include "ekranlar/agac/yeni_agac_ekrani.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/oturum_kapat.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/diyalog_govdesi.h"
#include "ekranlar/agac/gedcom.h"
#include "widgets/bolum.h"
#include "widgets/capraz_kart.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace yeni_agac_ekrani {

namespace {

// Measured in QString's UTF-16 units, so a character outside the basic plane, such as an emoji,
// counts as two.
constexpr int kNotEnUzun = 300;
// Values of a candidate's "durum". katilmaIste also writes this one itself after a successful
// request, so the card changes without another read.
const QString kBekliyor = QStringLiteral("bekliyor");
// Like kBekliyor it replaces the join row with a status line, here in red.
const QString kReddedildi = QStringLiteral("reddedildi");

// A button of long words that may grow narrower than its words: at a large text scale in a
// narrow window the page keeps to the window's width rather than running off its side.
Dugme* esnek(Dugme* d) {
    // An explicit minimum above 0 takes precedence over the minimum the layout derives from the
    // text; 0 would count as unset and bring the full text width back.
    d->setMinimumWidth(1);
    // The whole text stays readable as a hint when the button is too narrow for it.
    kisayol::ipucuAta(d, d->text());
    return d;
}

// Keeps a text box two lines high in whatever font it has (the text scale changes it after the
// box is made).
class IkiSatir : public QObject {
public:
    // The box is the parent, so the filter dies with it and kutu_ cannot outlive its target. That
    // is why the caller need not keep the pointer.
    explicit IkiSatir(QPlainTextEdit* kutu) : QObject(kutu), kutu_(kutu) {
        kutu->installEventFilter(this);
        uydur();
    }
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        const auto tur = olay->type();
        // A change of font, the style's polish and the first show can each change the line height
        // after construction, so the height is worked out again at each.
        if (nesne == kutu_ && (tur == QEvent::FontChange || tur == QEvent::Polish || tur == QEvent::Show))
            uydur();
        // The box must still handle its own events, so none is swallowed.
        return false;
    }

private:
    void uydur() {
        // Two text lines plus the document margin and the frame, each counted at top and bottom.
        // With a line of 18, a margin of 4 and a frame of 1 that is 36 + 8 + 2 = 46 pixels.
        const int satir = kutu_->fontMetrics().lineSpacing();
        kutu_->setFixedHeight(2 * satir + 2 * int(kutu_->document()->documentMargin()) +
                              2 * kutu_->frameWidth());
    }
    QPlainTextEdit* kutu_;
};

QFrame* kart(QWidget* ebeveyn) {
    auto* k = new QFrame(ebeveyn);
    tema::turAta(k, tema::Tur::Kart);
    return k;
}

// A titled section of the page (named `ad`), its content's layout handed back in `duzen`.
Bolum* bolum(const char* ad, const QString& baslik, QVBoxLayout*& duzen, QWidget* ebeveyn) {
    // The content widget is made first because its layout has to exist when the function returns:
    // callers add their widgets through `duzen`, not through the section.
    auto* icerik = new QWidget;
    duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(tema::aralik::orta);
    auto* b = new Bolum(baslik, icerik, nullptr, ebeveyn);
    b->setObjectName(QLatin1String(ad));
    return b;
}

// The join request's dialog: the note travels as the result, none when dismissed.
QWidget* katilmaIcerigi() {
    // Made without a parent and handed to the dialog by katilmaIste. The two buttons answer with
    // different types, and that is how the caller tells them apart.
    auto* icerik = new QWidget;
    QVBoxLayout* d = diyalog_govdesi::kur(
        icerik, QStringLiteral("katilmaIstegi"), dil::ce(QStringLiteral("Ağaca katılma isteği")),
        dil::ce(
            QStringLiteral("İsteğiniz bu ağacı oluşturan kişiye ve yöneticilerine uygulama üzerinden gider. "
                           "Kabul ederlerse ağaca katılır ve bu profile bağlanırsınız.")));
    const QString etiket = dil::ce(QStringLiteral("Kısa not (isteğe bağlı)"));
    d->addWidget(new Yazi(etiket, tema::Rol::Etiket, icerik));
    auto* not_ = new QPlainTextEdit(icerik);
    not_->setObjectName(QStringLiteral("katilmaNotu"));
    not_->setAccessibleName(etiket);
    not_->setPlaceholderText(dil::ce(QStringLiteral("Örn. Annem Ayşe, babam Mehmet Yılmaz.")));
    // Tab would otherwise be typed into the note, and a keyboard user could not reach the buttons
    // with it.
    not_->setTabChangesFocus(true);
    new IkiSatir(not_);
    // At most 300 characters: what is typed or pasted beyond is cut.
    QObject::connect(not_, &QPlainTextEdit::textChanged, not_, [not_] {
        // setPlainText emits textChanged again, so this runs a second time. A paste that makes 320
        // characters is cut to 300, and the nested call returns at once because 300 is within the
        // limit.
        const QString metin = not_->toPlainText();
        if (metin.size() <= kNotEnUzun) return;
        not_->setPlainText(metin.left(kNotEnUzun));
        // setPlainText puts the cursor at the start; without this the next typed letter would land
        // before the note.
        not_->moveCursor(QTextCursor::End);
    });
    d->addWidget(not_);
    // Giving up answers a bool, sending answers a string even when the note is empty, so an empty
    // note still counts as a request.
    diyalog_govdesi::dugmeSirasi(
        d, {diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik,
                                   [] { return QVariant(false); }),
            diyalog_govdesi::dugme("gonder", dil::ce(QStringLiteral("İsteği gönder")), DugmeTuru::Dolu,
                                   icerik, [not_] { return QVariant(not_->toPlainText()); })});
    return icerik;
}

// "Ağacı oluştur" with candidates on the screen: the filled button is the one that stops.
QWidget* yineDeIcerigi() {
    // Both buttons answer a bool and true means go on; yineDeOlustur takes any other answer as a
    // no.
    auto* icerik = new QWidget;
    QVBoxLayout* d = diyalog_govdesi::kur(
        icerik, QStringLiteral("yineDeOlustur"), dil::ce(QStringLiteral("Bir aile ağacınız olabilir")),
        dil::ce(QStringLiteral(
            "Adınızla başka bir aile ağacında kayıt var. Önce onu kontrol edin: sizseniz yeni "
            "ağaç açmak yerine o ağacı oluşturan kişiden ağacı sizinle paylaşmasını isteyin.")));
    auto* kontrol = diyalog_govdesi::dugme("onceKontrol", dil::ce(QStringLiteral("Önce kontrol et")),
                                           DugmeTuru::Dolu, icerik, [] { return QVariant(false); });
    // Goes with its filled look: the answer that makes no tree is the default one.
    kontrol->setDefault(true);
    diyalog_govdesi::dugmeSirasi(
        d,
        {diyalog_govdesi::dugme("yineDe", dil::ce(QStringLiteral("Yine de yeni ağaç oluştur")),
                                DugmeTuru::Metin, icerik, [] { return QVariant(true); }),
         kontrol},
        true);
    return icerik;
}

}  // namespace

}  // namespace yeni_agac_ekrani

using namespace yeni_agac_ekrani;

// The four text fields are made here through kalici and not in kur, so what was typed survives a
// rebuild; kur gives them their labels each time. The other widgets belong to a single build.
YeniAgacEkrani::YeniAgacEkrani(Baglam& b, bool ilk, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      ilk_(ilk),
      agacAdi_(kalici(new TnGirdi(QString()))),
      aciklama_(kalici(new TnGirdi(QString()))),
      aramaAdi_(kalici(new TnGirdi(QString()))),
      yil_(kalici(new TnGirdi(QString()))) {
    setObjectName(QStringLiteral("yeniAgacEkrani"));
    agacAdi_->setObjectName(QStringLiteral("agacAdi"));
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aramaAdi_->setObjectName(QStringLiteral("aramaAdi"));
    yil_->setObjectName(QStringLiteral("dogumYili"));
    yil_->setMaxLength(4);
    yil_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input hint affects just on-screen keyboards, so the validator does the real restricting.
    // It accepts 0 to 4 digits and not exactly 4, because QLineEdit withholds returnPressed while
    // the text is not acceptable: with an empty year, Enter must still search.
    yil_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), yil_));
    connect(aramaAdi_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(ara()); });
    connect(yil_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(ara()); });
    // Starts before the page is built. adaylariAta copes with either order: it stores the
    // candidates, and draws them if there is a page.
    gorev::baslat(adaylariYukle());
}

// Lays out the page from top to bottom and connects it; what depends on the state is set by
// guncelle. The kept fields are placed into the new layouts, and their texts are made again in the
// current language.
void YeniAgacEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    // The first-tree form has no bar; its welcome and its sign-out button take that place.
    if (!ilk_) dis->addWidget(new UstBar(dil::ce(QStringLiteral("Yeni aile ağacı")), true, sayfa));

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("yeniAgacSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    d->setContentsMargins(tema::aralik::rahat, tema::aralik::genis, tema::aralik::rahat, tema::aralik::iri);
    d->setSpacing(tema::aralik::genis);

    // 1. The first-tree form's welcome.
    if (ilk_) {
        d->addSpacing(tema::aralik::olagan);
        d->addWidget(new TnLogo(80, tema::renk::yesil, ic), 0, Qt::AlignHCenter);
        auto* baslik = Yazi::paragraf(dil::ce(QStringLiteral("Ailenizin hikâyesini başlatın")),
                                      tema::Rol::SayfaBasligi, ic);
        baslik->setObjectName(QStringLiteral("ilkBaslik"));
        baslik->setAlignment(Qt::AlignCenter);
        d->addWidget(baslik);
        auto* giris =
            Yazi::ikincil(dil::ce(QStringLiteral(
                              "Bir aile ağacı oluşturun; siz ilk kişi olarak eklenirsiniz. Sonra anne, baba, "
                              "eş ve çocuklarınızı ekleyip akrabalarınızı davet edebilirsiniz.")),
                          tema::Rol::Govde, ic);
        giris->setAlignment(Qt::AlignCenter);
        d->addWidget(giris);
    }

    // 2. The search.
    QVBoxLayout* ad = nullptr;
    auto* arama = bolum("aramaBolumu", dil::ce(QStringLiteral("Ailenizin ağacı zaten var mı?")), ad, ic);
    ad->addWidget(Yazi::ikincil(
        dil::ce(
            QStringLiteral("Adınızı ve soyadınızı yazın: bu adla başka bir aile ağacında kaydınız varsa "
                           "gösterelim. Sizseniz ağacı kuran kişiye katılma isteği gönderebilirsiniz; aynı "
                           "aile için ikinci ağaç açmanıza gerek kalmaz.")),
        tema::Rol::GovdeKucuk, arama));
    auto* alanlar = new QHBoxLayout;
    alanlar->setSpacing(tema::aralik::orta);
    aramaAdi_->etiketAta(dil::ce(QStringLiteral("Ad Soyad")));
    aramaAdi_->setAccessibleName(aramaAdi_->etiket());
    yil_->etiketAta(dil::ce(QStringLiteral("Doğum yılı")));
    yil_->setAccessibleName(yil_->etiket());
    alanlar->addWidget(aramaAdi_, 3);
    alanlar->addWidget(yil_, 2);
    ad->addLayout(alanlar);
    araDugmesi_ = esnek(new Dugme(dil::ce(QStringLiteral("Ağacımı bul")), DugmeTuru::Cizgili, arama));
    araDugmesi_->setObjectName(QStringLiteral("agacimiBul"));
    // A layout on the button itself places the ring over its left side, so the button's text need
    // not change while a search runs.
    auto* halkaDuzeni = new QHBoxLayout(araDugmesi_);
    halkaDuzeni->setContentsMargins(tema::aralik::rahat, 0, 0, 0);
    halka_ = new DonenHalka(18, tema::renk::yesil, araDugmesi_);
    halkaDuzeni->addWidget(halka_, 0, Qt::AlignLeading | Qt::AlignVCenter);
    halkaDuzeni->addStretch();
    connect(araDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(ara()); });
    ad->addWidget(araDugmesi_);
    // Always built, and shown by aramaGuncelle only when a search has ended without candidates.
    bulunamadi_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Bu adla kayıtlı bir aile ağacı bulunamadı. Aşağıdan yeni "
                                             "ağacınızı oluşturabilirsiniz.")),
                      tema::Rol::GovdeKucuk, arama);
    bulunamadi_->setObjectName(QStringLiteral("bulunamadi"));
    ad->addWidget(bulunamadi_);
    d->addWidget(arama);

    // 3. The candidates.
    QVBoxLayout* aday = nullptr;
    adayBolumu_ = bolum("adayBolumu", dil::ce(QStringLiteral("Bir aile ağacınız olabilir")), aday, ic);
    aday->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral(
            "Adınızla başka bir aile ağacında kayıt var. İsterseniz önce kontrol edin: sizseniz "
            "ağacı oluşturan kişiden ağacı sizinle paylaşmasını isteyin; aynı aile için ikinci "
            "bir ağaç açmanıza gerek kalmaz.")),
        tema::Rol::GovdeKucuk, adayBolumu_));
    kartlar_ = new SatirListesi(adayBolumu_);
    kartlar_->setObjectName(QStringLiteral("adayKartlari"));
    kartlar_->aralikAta(tema::aralik::orta);
    // "aday" identifies a candidate across refills of the list; katilmaIste uses the same key to
    // find the record again.
    kartlar_->anahtarAta([](const Kayit& a) { return a["aday"].metin(); });
    // The first function makes an empty card, the second writes a record into it. Anything that
    // depends on the record therefore belongs in kartiDoldur.
    kartlar_->kur([this](QWidget* e) { return kartYap(e); },
                  [this](CaprazKart* k, const Kayit& a) { kartiDoldur(k, a); });
    aday->addWidget(kartlar_);
    d->addWidget(adayBolumu_);

    // 4. The new tree.
    auto* form = kart(ic);
    form->setObjectName(QStringLiteral("agacFormu"));
    auto* fd = new QVBoxLayout(form);
    fd->setContentsMargins(tema::pay::kart);
    fd->setSpacing(tema::aralik::orta);
    agacAdi_->etiketAta(dil::ce(QStringLiteral("Ağaç adı")));
    agacAdi_->setAccessibleName(agacAdi_->etiket());
    // The field is kept across builds; its hint is made again in the build's language.
    agacAdi_->ipucuAta(dil::ce(QStringLiteral("Örn. Örnekoğlu Ailesi")));
    fd->addWidget(agacAdi_);
    aciklama_->etiketAta(dil::ce(QStringLiteral("Kısa açıklama (isteğe bağlı)")));
    aciklama_->setAccessibleName(aciklama_->etiket());
    fd->addWidget(aciklama_);
    fd->addWidget(new Yazi(dil::ce(QStringLiteral("Siz")), tema::Rol::Etiket, form));
    auto* secim = new QHBoxLayout;
    secim->setSpacing(tema::aralik::kucuk);
    // Owned by the form, so each build starts with a group of its own that holds just its own
    // chips.
    cinsiyetler_ = new QButtonGroup(form);
    cinsiyetler_->setExclusive(true);
    const std::pair<QString, QString> secenekler[] = {
        {QStringLiteral("K"), dil::ce(QStringLiteral("Kadın"))},
        {QStringLiteral("E"), dil::ce(QStringLiteral("Erkek"))},
        {QStringLiteral("B"), dil::ce(QStringLiteral("Belirtmem"))}};
    for (const auto& [kod, etiket] : secenekler) {
        auto* c = esnek(new Dugme(etiket, DugmeTuru::Cip, form));
        c->setObjectName(QStringLiteral("cinsiyet_") + kod);
        c->setCheckable(true);
        // Restores the choice from cinsiyet_ before the handler is connected, so that building the
        // page does not write to the state.
        c->setChecked(kod == cinsiyet_);
        cinsiyetler_->addButton(c);
        // In an exclusive group a change toggles two chips, one off and one on. Only the one
        // switched on is stored; the other would put the old code back.
        connect(c, &QPushButton::toggled, this, [this, kod = kod](bool acik) {
            if (acik) cinsiyet_ = kod;
        });
        secim->addWidget(c);
    }
    secim->addStretch();
    fd->addLayout(secim);
    fd->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Akrabalık adları (amca/hala, gelin/damat) için kullanılır.")),
                      tema::Rol::Dipnot, form));
    olustur_ = new Dugme(dil::ce(QStringLiteral("Ağacı oluştur")), DugmeTuru::Dolu, form);
    olustur_->setObjectName(QStringLiteral("agaciOlustur"));
    // The lambda's olustur() is the coroutine, while olustur_ is the button; the coroutine turns
    // away a second start by itself.
    connect(olustur_, &QPushButton::clicked, this, [this] { gorev::baslat(olustur()); });
    fd->addWidget(olustur_);
    // The tree was made but the reload after it failed: the way to try that again.
    yuklemeHatasiKutusu_ = new QWidget(form);
    yuklemeHatasiKutusu_->setObjectName(QStringLiteral("yuklemeHatasi"));
    auto* yh = new QHBoxLayout(yuklemeHatasiKutusu_);
    yh->setContentsMargins(0, 0, 0, 0);
    // Left empty here: formGuncelle fills in the state's own error text when the box is shown.
    yuklemeHatasiMetni_ = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, yuklemeHatasiKutusu_);
    yuklemeHatasiMetni_->renkAta(tema::renk::kirmizi);
    yh->addWidget(yuklemeHatasiMetni_, 1);
    auto* tekrar = new Dugme(dil::ce(QStringLiteral("Tekrar dene")), DugmeTuru::Metin, yuklemeHatasiKutusu_);
    tekrar->setObjectName(QStringLiteral("tekrarDene"));
    // Calls yenidenYukle and not olustur, as the tree is already made and a second write would
    // make another one.
    connect(tekrar, &QPushButton::clicked, this, [this] { gorev::baslat(yenidenYukle()); });
    yh->addWidget(tekrar);
    fd->addWidget(yuklemeHatasiKutusu_);
    d->addWidget(form);

    // 5. Or a GEDCOM file.
    auto* ayrac = new QHBoxLayout;
    // Two lines share the width equally, and the words are added after the first pass so that they
    // stand between them.
    for (int i = 0; i < 2; ++i) {
        auto* cizgi = new QFrame(ic);
        tema::turAta(cizgi, tema::Tur::Ayrac);
        ayrac->addWidget(cizgi, 1, Qt::AlignVCenter);
        if (i == 0) ayrac->addWidget(new Yazi(dil::ce(QStringLiteral("ya da")), tema::Rol::Govde, ic));
    }
    d->addLayout(ayrac);
    gedcom_ =
        esnek(new Dugme(dil::ce(QStringLiteral("GEDCOM dosyasından içe aktar")), DugmeTuru::Cizgili, ic));
    gedcom_->setObjectName(QStringLiteral("gedcomAktar"));
    gedcom_->setIcon(tema::ikon(tema::glif::yukle));
    // Uses the tree name typed above if there is one; gedcomAktar reads the field when it starts.
    connect(gedcom_, &QPushButton::clicked, this, [this] { gorev::baslat(gedcomAktar()); });
    d->addWidget(gedcom_);
    d->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral(
            "Başka bir soy ağacı programından aldığınız .ged dosyasıyla yeni bir ağaç oluşturulur "
            "(en fazla 20 MB). Yukarıdaki ağaç adı boşsa dosya adı kullanılır.")),
        tema::Rol::Dipnot, ic));
    d->addStretch();

    // 6. The first-tree form stands in for the whole shell: a user signed in with the wrong
    // account must still find the way out.
    if (ilk_) {
        auto* cikis = new Dugme(dil::ce(QStringLiteral("Çıkış yap")), DugmeTuru::Metin, ic);
        cikis->setObjectName(QStringLiteral("cikisYap"));
        connect(cikis, &QPushButton::clicked, this,
                [this] { gorev::baslat(oturum_kapat::cikisYap(b_, this)); });
        d->addWidget(cikis, 0, Qt::AlignHCenter);
    }
}

// Called for a page that has been built; each part also has its own guard, since the coroutines
// call the same methods while no page may exist.
void YeniAgacEkrani::guncelle() {
    kartlariKur();
    aramaGuncelle();
    formGuncelle();
}

// Shows the search's state: the button rests and the ring takes over from its icon while araniyor_
// is set.
void YeniAgacEkrani::aramaGuncelle() {
    if (!kuruldu()) return;
    araDugmesi_->setEnabled(!araniyor_);
    araDugmesi_->setIcon(araniyor_ ? QIcon() : tema::ikon(tema::glif::ara));
    halka_->setVisible(araniyor_);
    // arandi_ is set by ara alone. An opening read that finds nobody therefore does not claim that
    // a search found nothing.
    bulunamadi_->setVisible(arandi_ && adaylar_.empty());
}

// Also serves as the callback of the busy holders in olustur, yenidenYukle and gedcomAktar.
void YeniAgacEkrani::formGuncelle() {
    if (!kuruldu()) return;
    // olusturuldu_ stays set after the work ends, so the button remains disabled when the tree
    // exists but its reload failed. The import depends on the busy flag alone.
    olustur_->setEnabled(!mesgul_ && !olusturuldu_);
    gedcom_->setEnabled(!mesgul_);
    // The object names end in the code, so "cinsiyet_K" matches "K". No code may be the ending of
    // another, or two chips would match.
    for (auto* c : cinsiyetler_->buttons()) c->setChecked(c->objectName().endsWith(cinsiyet_));
    yuklemeHatasiKutusu_->setVisible(yuklemeHatasi_);
    if (yuklemeHatasi_) yuklemeHatasiMetni_->setText(b_.durum->hata().value_or(QString()));
}

void YeniAgacEkrani::adaylariAta(std::vector<Kayit> adaylar) {
    // Stored before the check, so candidates that arrive without a page are shown by the next
    // build.
    adaylar_ = std::move(adaylar);
    if (!kuruldu()) return;
    sayfa_->koruyarak([this] { kartlariKur(); });
    // The "not found" text depends on whether adaylar_ is empty, so it is set again after each new
    // list.
    aramaGuncelle();
}

// Draws the cards from adaylar_ and gonderilen_ and hides the whole section, heading included,
// when there are none. Call it after changing either of them.
void YeniAgacEkrani::kartlariKur() {
    if (!kuruldu()) return;
    kartlar_->doldur(adaylar_);
    adayBolumu_->setVisible(!adaylar_.empty());
}

// Makes both the status text and the join row; kartiDoldur shows one of them. It finds them by
// object name, so these names must match there.
CaprazKart* YeniAgacEkrani::kartYap(QWidget* ebeveyn) {
    // What the card tells about the person, then the candidate's status or its join row.
    auto* sonda = new QWidget;
    auto* d = new QVBoxLayout(sonda);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::az);
    auto* durum = Yazi::paragraf(QString(), tema::Rol::Vurgu, sonda);
    durum->setObjectName(QStringLiteral("adayDurumu"));
    d->addWidget(durum);
    // A pressable row rather than a button: its words wrap at any width and text scale.
    auto* katil = new ListeSatiri(dil::ce(QStringLiteral("Bu benim — ağaca katılmak istiyorum")), {}, sonda);
    katil->setObjectName(QStringLiteral("katil"));
    katil->ondeSimgeAta(tema::glif::kisiEkle, tema::renk::yesil);
    katil->baslik()->rolAta(tema::Rol::Vurgu);
    katil->baslik()->renkAta(tema::renk::yesil);
    tema::turAta(katil, tema::Tur::Kart);
    d->addWidget(katil);
    auto* k = new CaprazKart(sonda, ebeveyn);
    k->setObjectName(QStringLiteral("adayKarti"));
    // Asks the list for the card's record at the time of the tap, as the card may have been filled
    // with another candidate since it was made.
    connect(katil, &Dokunulur::tiklandi, this,
            [this, k] { gorev::baslat(katilmaIste(kartlar_->kayit(k)["aday"].metin())); });
    return k;
}

// Sets visibility, colour and enabled state on each fill, whatever they were before, so nothing of
// an earlier record is left on the card.
void YeniAgacEkrani::kartiDoldur(CaprazKart* k, const Kayit& a) {
    k->doldur(a);
    k->setAccessibleName(k->baslik()->text());
    const QString durum = a.alan("durum");
    // Any other status, an empty one included, leaves the way to join open.
    const bool istekVar = durum == kBekliyor || durum == kReddedildi;
    auto* durumYazisi = k->sonda()->findChild<Yazi*>(QStringLiteral("adayDurumu"));
    auto* katil = k->sonda()->findChild<ListeSatiri*>(QStringLiteral("katil"));
    durumYazisi->setVisible(istekVar);
    if (durum == kBekliyor)
        durumYazisi->setText(dil::ce(QStringLiteral("Katılma isteği gönderildi; yanıt bekleniyor.")));
    else if (durum == kReddedildi)
        durumYazisi->setText(dil::ce(QStringLiteral("Ağacın yöneticisi isteğinizi kabul etmedi.")));
    durumYazisi->renkAta(durum == kReddedildi ? tema::renk::kirmizi : tema::renk::yesil);
    katil->setVisible(!istekVar);
    // Disabled while this candidate's own request is under way; the other cards stay usable.
    katil->setEnabled(!gonderilen_.contains(a["aday"].metin()));
}

// Reads the candidates the service offers without any search terms, and takes the account's name
// as a first value for the search field.
QCoro::Task<void> YeniAgacEkrani::adaylariYukle() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString eylem = QStringLiteral("katilma_adaylar");
    const Sorgu bos;
    try {
        const Kayit cevap = co_await b_.api->get(eylem, bos, this);
        if (!self) co_return;
        adaylariAta(cevap["adaylar"].ogeler());
        // Fills the field just when it is empty, since the user may have begun to type while the
        // read was running.
        if (aramaAdi_->text().isEmpty()) aramaAdi_->setText(cevap.alan("hesap_adi"));
    } catch (...) {
        // The opening read fails silently: the screen works without it.
    }
    if (self) Q_EMIT islemBitti();
}

// Searches by name and optional year. A failed search leaves the earlier candidates and arandi_ as
// they were.
QCoro::Task<void> YeniAgacEkrani::ara() {
    if (araniyor_ || !b_.api) co_return;
    const QString ad = aramaAdi_->text().trimmed();
    // The trim comes first, so "Ayşe " becomes "Ayşe" and is turned away, while "Ayşe Yılmaz" goes
    // on. The test asks for a blank between words, not for a certain number of them.
    if (!ad.contains(u' ')) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Adınızı ve soyadınızı birlikte yazın.")), true);
        Q_EMIT islemBitti();
        co_return;
    }
    auto self = Bekci(this);
    {
        // The block ends the holder's life before islemBitti is emitted below, so whoever hears
        // the signal finds the search over.
        MesgulTutucu mesgul(this, araniyor_, [this] { aramaGuncelle(); });
        const QString eylem = QStringLiteral("katilma_adaylar");
        const Sorgu sorgu{{QStringLiteral("ad_soyad"), ad}, {QStringLiteral("yil"), yil_->text().trimmed()}};
        try {
            const Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
            if (!self) co_return;
            // Set before adaylariAta, which reads it through aramaGuncelle; the other way round,
            // an empty result would not show its message.
            arandi_ = true;
            adaylariAta(cevap["adaylar"].ogeler());
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (self) Q_EMIT islemBitti();
}

// Takes the key by value: a coroutine keeps its own copy of it, while the record it came from may
// be replaced during the awaits.
QCoro::Task<void> YeniAgacEkrani::katilmaIste(QString aday) {
    // A candidate with a request under way is skipped, so the service is not asked twice at once
    // for the same one.
    if (!b_.api || !b_.sunum || gonderilen_.contains(aday)) co_return;
    auto self = Bekci(this);
    const QVariant cevap = co_await b_.sunum->diyalog(katilmaIcerigi());
    if (!self) co_return;
    // The result is a string only when the send button was used; giving up or closing the dialog
    // ends here, before anything is marked as sent.
    if (cevap.typeId() != QMetaType::QString) {
        Q_EMIT islemBitti();
        co_return;
    }
    // Marked after the dialog and before the request, then drawn at once, so the row is disabled
    // for as long as the answer takes.
    gonderilen_.insert(aday);
    kartlariKur();
    Kayit govde = Kayit::nesne();
    govde.ata("aday", aday);
    govde.ata("not", cevap.toString().trimmed());
    const QString eylem = QStringLiteral("katilma_iste");
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // A search may have replaced adaylar_ while the request ran, so the candidate is looked up
        // by its key. If it is no longer there, nothing is changed.
        for (Kayit& a : adaylar_)
            if (a["aday"].metin() == aday) a.ata("durum", kBekliyor);
        geri_bildirim::mesaj(
            b_,
            dil::ce(QStringLiteral("Katılma isteğiniz gönderildi. Kabul edilince bildirim alacaksınız.")));
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    // Removed after success and failure alike. After success the new "durum" hides the join row;
    // after a failure the row becomes usable again for another try.
    gonderilen_.remove(aday);
    kartlariKur();
    Q_EMIT islemBitti();
}

// True without asking when there are no candidates; otherwise the user has to confirm explicitly.
QCoro::Task<bool> YeniAgacEkrani::yineDeOlustur() {
    if (adaylar_.empty()) co_return true;
    auto self = Bekci(this);
    const QVariant cevap = co_await b_.sunum->diyalog(yineDeIcerigi());
    // Three things must hold: the screen is still there, a button answered, and it answered true.
    // A closed dialog counts as a no.
    co_return self&& cevap.typeId() == QMetaType::Bool&& cevap.toBool();
}

namespace {

// The reload owed after a new tree: the state read anew, then the new tree selected, and only
// then the note that it was made. False when the state could not be read (its error is the
// state's); a failed selection throws.
QCoro::Task<bool> yeniAgaciYukle(Baglam& b, QPointer<Durum> durum, qint64 id) {
    if (!durum) co_return false;
    // Has to come before agacSec, so that the selection works on a state that has been read after
    // the new tree was made.
    co_await durum->hepsiniYukle();
    // The session may have ended meanwhile.
    if (!durum || durum->hata()) co_return false;
    co_await durum->agacSec(id);
    // The second await can outlive the state as well, so the pointer is checked again before
    // success is told.
    if (!durum) co_return false;
    geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Ağaç oluşturuldu. Şimdi ailenizi ekleyin.")));
    co_return true;
}

// The session's part of making a tree: the write, then the reload owed after it, whether or
// not the screen is still open. `yazildi` hears the write's answer first. Without the new
// tree's id the state is still read again: the tree may have been made.
QCoro::Task<bool> agacYap(Baglam& b, QPointer<Api> api, QPointer<Durum> durum, const QObject* sahip,
                          Kayit govde, std::function<void(const Kayit&)> yazildi) {
    // Throws when the write fails; yazildi is then not called and no reload is tried, so the
    // screen's form stays open for another attempt.
    const Kayit cevap = co_await api->post(QStringLiteral("agac_olustur"), std::move(govde), sahip);
    // Comes before the check of durum, so the screen learns that the tree exists even if the
    // session's state has gone.
    yazildi(cevap);
    if (!durum) co_return false;
    const std::optional<qint64> id = cevap["agac_id"].tamsayi();
    // An id of 0 or below is treated like a missing one.
    if (id && *id > 0) co_return co_await yeniAgaciYukle(b, durum, *id);
    co_await durum->hepsiniYukle();
    co_return false;
}

}  // namespace

// Runs in order: check the name, ask if there are candidates, write, reload, settle the screen.
// Each early way out after the name check emits islemBitti, as long as the screen still exists.
QCoro::Task<void> YeniAgacEkrani::olustur() {
    if (mesgul_ || olusturuldu_ || !b_.api || !b_.sunum) co_return;
    auto self = Bekci(this);
    // Read before the question is asked, so the tree gets the name that was on the screen when the
    // button was pressed.
    const QString ad = agacAdi_->text().trimmed();
    if (ad.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ağaca bir ad verin.")), true);
        Q_EMIT islemBitti();
        co_return;
    }
    const bool devam = co_await yineDeOlustur();
    if (!self) co_return;
    // The flags are tested a second time because another action, such as the import, may have
    // started while the dialog was open.
    if (!devam || mesgul_ || olusturuldu_) {
        Q_EMIT islemBitti();
        co_return;
    }
    bool yuklendi = false;
    {
        MesgulTutucu mesgul(this, mesgul_, [this] { formGuncelle(); });
        Kayit govde = Kayit::nesne();
        govde.ata("ad", ad);
        govde.ata("aciklama", aciklama_->text().trimmed());
        govde.ata("cinsiyet", cinsiyet_);
        try {
            // The session's work: the tree is made and the shell reloaded onto it even if the
            // screen closes meanwhile. What it is handed is made before the await: a temporary
            // inside an awaited expression is not safe with this compiler.
            Baglam* b = &b_;
            // Called from agacYap, possibly after the screen has closed; the captured self turns
            // that case into nothing to do. Here `this` must not be used before that check.
            const std::function<void(const Kayit&)> yazildi = [self, b](const Kayit& c) {
                if (!self) return;
                // The tree exists from here on, whatever the reload after it does.
                self->olusturuldu_ = true;
                // Without a usable id yeniAgac_ stays 0, so no retry is offered, but olusturuldu_
                // is already set and keeps the form from writing again.
                const std::optional<qint64> id = c["agac_id"].tamsayi();
                if (!id || *id <= 0) {
                    geri_bildirim::hataGoster(
                        *b, self.get(),
                        ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu."))));
                    return;
                }
                self->yeniAgac_ = *id;
            };
            // The state and the service are passed as guarded pointers, and the body is moved in,
            // so the task does not lean on this screen's members.
            QCoro::Task<bool> is =
                agacYap(b_, b_.api, b_.durum, oturum_isleri::sahibi(b_), std::move(govde), yazildi);
            yuklendi = co_await oturum_isleri::calistir(b_, std::move(is));
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
            // A failed selection of the tree that was made counts as its reload done.
            yuklendi = self && yeniAgac_ != 0 && !b_.durum->hata();
        }
    }
    if (!self) co_return;
    // Either the write failed, and the form can be sent again, or the answer had no usable id, and
    // the button stays disabled. In neither case is there a reload to settle.
    if (yeniAgac_ == 0) {
        formGuncelle();
        Q_EMIT islemBitti();
        co_return;
    }
    yuklendiBitir(yuklendi);
}

// Repeats the reload and the selection for the tree in yeniAgac_, without writing anything to the
// service. With no such tree it does nothing.
QCoro::Task<void> YeniAgacEkrani::yenidenYukle() {
    if (yeniAgac_ == 0 || mesgul_) co_return;
    auto self = Bekci(this);
    bool oldu = false;
    {
        MesgulTutucu mesgul(this, mesgul_, [this] { formGuncelle(); });
        try {
            const QPointer<Durum> durum(b_.durum);
            oldu = co_await yeniAgaciYukle(b_, durum, yeniAgac_);
            if (!self) co_return;
        } catch (const std::exception& e) {
            if (!self) co_return;
            geri_bildirim::hataGoster(b_, this, e);
            // An exception here means the selection failed after the state had been read. The
            // error has been shown, and the screen goes on as after a success.
            oldu = true;
        }
    }
    yuklendiBitir(oldu);
}

// Common end of olustur and yenidenYukle. With `oldu` false the error box appears and yeniAgac_
// keeps the id for the next try; with true the id is dropped, which also ends the retries.
void YeniAgacEkrani::yuklendiBitir(bool oldu) {
    yuklemeHatasi_ = !oldu;
    if (oldu) yeniAgac_ = 0;
    formGuncelle();
    // Emitted before the screen is closed, so its listeners are told while it is still in place.
    Q_EMIT islemBitti();
    // The first-tree form is left open here, because it stands in for the shell and is not a page
    // laid over it.
    if (oldu && !ilk_) Gezgin::kapat(this);
}

// Hands the typed name to the import and closes the screen if that gives a tree id. Without one
// the screen stays as it is.
QCoro::Task<void> YeniAgacEkrani::gedcomAktar() {
    if (mesgul_) co_return;
    auto self = Bekci(this);
    // Declared outside the block so that it outlives the busy holder, which ends before the signal
    // is emitted.
    std::optional<qint64> id;
    {
        MesgulTutucu mesgul(this, mesgul_, [this] { formGuncelle(); });
        id = co_await gedcom::gedcomIceAktar(b_, this, agacAdi_->text());
        // The import awaits too, so the screen may be gone; the members used below need this check
        // first.
        if (!self) co_return;
    }
    Q_EMIT islemBitti();
    if (id && !ilk_) Gezgin::kapat(this);
}
