/*
 * Shows one photo or document with its text reading and lets the user write, judge or request
 * readings. One answer from the service, kept in cevap_, drives the page: uygula stores it, and
 * guncelle derives texts, visibility and rights from it. User actions run through calistir, which
 * lets one run at a time and asks for a reload after success, so the page changes by being read
 * again rather than patched locally. AI jobs take a separate path with their own state, is_,
 * tarih_ and takip_, and meet the first path only when a finished reading asks for a reload. State
 * may arrive before kur has made the widgets, so the update methods test a widget pointer first.
 */
#include "ekranlar/ani/okuma/okuma_ekrani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/yz/yz.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/karanlik_kutu.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

const QString kOsmanlica = QStringLiteral("osmanlica");

// Reads one flag from the answer's "yetki" record. The screen uses these flags only to show or
// hide controls; they are not sent back with a request.
bool yetki(const Kayit& cevap, std::string_view ad) { return cevap["yetki"].bayrak(ad); }

// The script drop-down over `yazi_turleri`: the code as the value, the label as the text.
void turleriDoldur(QComboBox* secim, const Kayit& turler) {
    // Clearing and filling a combo box moves its current index, and the blocker keeps those
    // changes from reaching listeners. The old selection is lost, so a caller has to set the index
    // again afterwards.
    const QSignalBlocker sus(secim);
    secim->clear();
    for (const auto& alan : turler.alanlar()) secim->addItem(alan.deger.metin(), alan.anahtar);
}

// Returns an empty box. The choices come from the service's answer, so turleriDoldur has to fill
// it before a code can be selected.
QComboBox* yaziSecimiYap(QWidget* ebeveyn, const char* ad) {
    auto* secim = new QComboBox(ebeveyn);
    secim->setObjectName(QString::fromLatin1(ad));
    secim->setAccessibleName(dil::ce(QStringLiteral("Yazı")));
    return secim;
}

// A selectable text shown as the service sent it.
Yazi* secilebilir(QWidget* ebeveyn) {
    auto* y = Yazi::paragraf({}, tema::Rol::Govde, ebeveyn);
    y->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return y;
}

// A suggestion's card with direct pointers to the parts that are refilled or switched. The parts
// are children of the card, so Qt deletes them with it. There is no Q_OBJECT here, which is why
// mesgulGuncelle gets back to this type by static_cast.
struct OneriKarti : QFrame {
    Yazi* baslik;
    Yazi* metin;
    QWidget* kararlar;
    Dugme* kabul;
    Dugme* red;
};

}  // namespace

// Hands the base class the bar and the load callbacks; the page's widgets are made later in kur.
// Here `medya` supplies the id, the type that foto tests and the image path.
OkumaEkrani::OkumaEkrani(Baglam& b, Kayit medya, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), medya_(std::move(medya)) {
    setObjectName(QStringLiteral("okumaEkrani"));
    barAta([](QWidget* e) {
        return new UstBar(QStringLiteral("📜 ") + dil::ce(QStringLiteral("Belgeyi oku")), true, e);
    });
    alan_->setObjectName(QStringLiteral("okumaAlani"));
    yukle(
        b_, [this] { return oku(); }, [this](const Kayit& c) { uygula(c); },
        YuklemeAyari().tekrarsiz().eskisiKalsin().agaca());
    // Photos take up their open jobs once the screen stands.
    if (foto())
        QTimer::singleShot(0, this, [this] { gorev::baslat(yzYukle()); });
    else
        islerOkundu_ = true;
}

// Defined here because takip_ is a unique_ptr to a type the header only declares; deleting it
// needs the full type from yz_takip.h.
OkumaEkrani::~OkumaEkrani() = default;

// Decides at three places whether the AI part exists: the opening read of jobs, the image view and
// the AI card. Any other type, or none, counts as a document.
bool OkumaEkrani::foto() const { return medya_.alan("tur") == u"foto"; }

// The common start of the request bodies that concern this item; callers add their own fields. The
// tree id falls back to 0 when there is no state or no tree is chosen.
Kayit OkumaEkrani::govde() const {
    Kayit g = Kayit::nesne();
    g.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : qint64(0));
    g.ata("medya_id", medya_.kimlik("id"));
    return g;
}

// Names the item by the same two ids as govde, but as a query, because this is a GET. Its result
// goes to uygula.
QCoro::Task<Kayit> OkumaEkrani::oku() {
    Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum ? b_.durum->agacId().value_or(0) : qint64(0)},
                {QStringLiteral("medya_id"), medya_.kimlik("id")}};
    co_return co_await b_.api->get(QStringLiteral("transkripsiyon_getir"), std::move(sorgu), this);
}

// Takes in a loaded answer without losing typing. Say the last load gave "abc" and the user made
// it "abcd": a reload bringing "xyz" leaves "abcd" in the field, yet yuklenenMetin_ becomes "xyz".
// The next reload compares "abcd" with "xyz" and again keeps the edit. With the field untouched,
// text and both script choices follow the answer.
void OkumaEkrani::uygula(const Kayit& cevap) {
    cevap_ = cevap;
    const Kayit guncel = cevap_["guncel"];
    const bool var = guncel.nesneMi();
    // Without a current reading the loaded text is empty and the script falls back to kOsmanlica,
    // so an untouched field is cleared when a reading has gone.
    const QString metin = var ? guncel.alan("metin") : QString();
    if (alanYenilensin_ || alan_->toPlainText() == yuklenenMetin_) {
        alan_->setPlainText(metin);
        yazi_ = yzYazi_ = var ? guncel.alan("yazi") : kOsmanlica;
    }
    // The forced fill serves one load only. Left set, it would make later reloads overwrite
    // unsaved edits.
    alanYenilensin_ = false;
    yuklenenMetin_ = metin;
    // kaydet_ is null until kur has run. Before that only the state is stored, as guncelle would
    // use widgets that do not exist yet.
    if (kaydet_) guncelle();
}

// Looks the code up in the answer's map. An unknown code is shown as it is, so the heading over a
// reading still names its script.
QString OkumaEkrani::yaziEtiketi(const QString& kod) const {
    const Kayit etiket = cevap_["yazi_turleri"][kod.toStdString()];
    return etiket.yok() ? kod : etiket.metin();
}

// Makes the widgets once, top to bottom, and wires the buttons. Parts that depend on the answer
// are left blank here and filled or hidden by guncelle, so a new part needs its share in both
// methods.
void OkumaEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* d = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    if (foto()) {
        auto* kutu = new KaranlikKutu(b_.gorseller, medya_.alan("buyuk"), kResimYuksekligi, ic);
        YakinlastirmaGorunumu* resim = kutu->gorunum();
        resim->setObjectName(QStringLiteral("okumaResmi"));
        resim->setAccessibleName(dil::ce(QStringLiteral("Belgeyi oku")));
        resim->enFazlaAta(kEnFazlaYakinlik);
        d->addWidget(kutu);
    }

    d->addWidget(Yazi::ikincil(
        dil::ce(
            QStringLiteral("Okumayı aileniz, izin verdiğiniz gönüllüler ya da kendi sunucumuzdaki yapay zekâ "
                           "önerir; hiçbir öneri onayınız olmadan kaydedilmez.")),
        tema::Rol::Dipnot, ic));

    // This note and the card below it stand for the same place: guncelle shows exactly one of
    // them, depending on whether there is a current reading.
    auto* yok =
        Yazi::ikincil(dil::ce(QStringLiteral("Bu belgenin henüz okuması yok.")), tema::Rol::Govde, ic);
    yok->setObjectName(QStringLiteral("okumaYok"));
    okumaYok_ = yok;
    d->addWidget(yok);
    guncelKart_ = new QFrame(ic);
    guncelKart_->setObjectName(QStringLiteral("guncelOkuma"));
    tema::turAta(guncelKart_, tema::Tur::Kart);
    auto* gk = new QVBoxLayout(guncelKart_);
    gk->setContentsMargins(tema::pay::kart);
    gk->setSpacing(tema::aralik::az);
    guncelBaslik_ = new Yazi({}, tema::Rol::EtiketKucuk, guncelKart_);
    guncelBaslik_->setObjectName(QStringLiteral("guncelBaslik"));
    guncelBaslik_->renkAta(tema::renk::gri);
    gk->addWidget(guncelBaslik_);
    guncelMetin_ = secilebilir(guncelKart_);
    guncelMetin_->setObjectName(QStringLiteral("guncelMetin"));
    gk->addWidget(guncelMetin_);
    d->addWidget(guncelKart_);

    oneriler_ = new SatirListesi(ic);
    oneriler_->setObjectName(QStringLiteral("oneriler"));
    oneriler_->aralikAta(tema::aralik::kucuk);
    // The list takes two functions: the first makes an empty card and wires its buttons, the
    // second writes a suggestion into it. What depends on the record belongs in the second.
    oneriler_->kur(
        [this](QWidget* e) {
            auto* k = new OneriKarti;
            k->setParent(e);
            tema::turAta(k, tema::Tur::UyariIstem);
            auto* kd = new QVBoxLayout(k);
            kd->setContentsMargins(tema::pay::kart);
            kd->setSpacing(tema::aralik::az);
            k->baslik = new Yazi({}, tema::Rol::EtiketKucuk, k);
            k->baslik->renkAta(tema::renk::amber);
            kd->addWidget(k->baslik);
            k->metin = secilebilir(k);
            kd->addWidget(k->metin);
            k->kararlar = new QWidget(k);
            auto* kr = new QHBoxLayout(k->kararlar);
            kr->setContentsMargins(0, 0, 0, 0);
            kr->setSpacing(tema::aralik::kucuk);
            k->kabul = new Dugme(dil::ce(QStringLiteral("Kabul et")), DugmeTuru::Dolu, k->kararlar);
            k->kabul->setObjectName(QStringLiteral("kabulEt"));
            k->red = new Dugme(dil::ce(QStringLiteral("Reddet")), DugmeTuru::Cizgili, k->kararlar);
            k->red->setObjectName(QStringLiteral("reddet"));
            kr->addWidget(k->kabul);
            kr->addWidget(k->red);
            kr->addStretch();
            kd->addWidget(k->kararlar);
            // Both buttons share one handler that differs only in the word sent as "karar". It is
            // turned into a QString here so that the lambda holds its own copy.
            for (const auto& [d, k_] : {std::pair{k->kabul, "kabul"}, std::pair{k->red, "red"}}) {
                Dugme* dugme = d;
                const QString karar = QString::fromLatin1(k_);
                // The suggestion's id is asked of the list at the moment of the click, so it
                // belongs to the record the card holds then and not to one remembered when the
                // card was made.
                connect(dugme, &QPushButton::clicked, this, [this, k, karar] {
                    Kayit g = Kayit::nesne();
                    g.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : qint64(0));
                    g.ata("id", oneriler_->kayit(k).kimlik("id"));
                    g.ata("karar", karar);
                    // The empty success text means no message is shown; the reloaded list is the
                    // user's confirmation.
                    gorev::baslat(calistir(
                        [this, g] { return b_.api->post(QStringLiteral("transkripsiyon_karar"), g, this); },
                        {}));
                });
            }
            return k;
        },
        [this](OneriKarti* k, const Kayit& o) {
            k->baslik->setText(dil::ce(QStringLiteral("Okuma önerileri")) + QStringLiteral(" · ") +
                               o.alan("yazan"));
            k->metin->setText(o.alan("metin"));
            k->kararlar->setVisible(yetki(cevap_, "karar"));
            // A card filled while an action runs must start disabled. mesgulGuncelle covers later
            // changes of the flag, this covers cards filled in between.
            k->kabul->setEnabled(!mesgul_);
            k->red->setEnabled(!mesgul_);
        });
    d->addWidget(oneriler_);

    form_ = new QWidget(ic);
    form_->setObjectName(QStringLiteral("okumaFormu"));
    auto* fd = new QVBoxLayout(form_);
    fd->setContentsMargins(0, 0, 0, 0);
    fd->setSpacing(tema::aralik::az);
    fd->addWidget(new Yazi(dil::ce(QStringLiteral("Yazı")), tema::Rol::Dipnot, form_));
    yaziSecimi_ = yaziSecimiYap(form_, "yaziSecimi");
    // QComboBox emits activated only when the user picks an entry, not when code sets the index,
    // so refilling the box in guncelle leaves yazi_ as it was.
    connect(yaziSecimi_, &QComboBox::activated, this,
            [this](int i) { yazi_ = yaziSecimi_->itemData(i).toString(); });
    fd->addWidget(yaziSecimi_);
    alanEtiketi_ = new Yazi({}, tema::Rol::Dipnot, form_);
    fd->addWidget(alanEtiketi_);
    // The field is created with the screen and not with the page, so uygula can fill it before kur
    // runs. Here it only gets its place in the form.
    alan_->setParent(form_);
    fd->addWidget(alan_);
    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, form_);
    kaydet_->setObjectName(QStringLiteral("okumaKaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] {
        Kayit g = govde();
        // As typed: the spaces at its ends and an empty text are the user's to send.
        g.ata("metin", alan_->toPlainText());
        g.ata("yazi", yazi_);
        // On success the flag is raised before calistir asks for the reload, so that load puts the
        // stored text and script in the field even if they differ from what was loaded before.
        // After a failure it stays down and the edit is kept.
        gorev::baslat(
            calistir([this, g] { return b_.api->post(QStringLiteral("transkripsiyon_kaydet"), g, this); },
                     dil::ce(QStringLiteral("Okuma kaydedildi.")), [this] { alanYenilensin_ = true; }));
    });
    fd->addWidget(kaydet_, 0, Qt::AlignLeading);
    d->addWidget(form_);

    // For a document this block is skipped and its pointers stay null; yzGuncelle relies on that
    // through yzDurum_.
    if (foto()) {
        auto* kart = new QFrame(ic);
        kart->setObjectName(QStringLiteral("yzKarti"));
        tema::turAta(kart, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(tema::pay::kart);
        kd->setSpacing(tema::aralik::kucuk);
        kd->addWidget(new Yazi(QStringLiteral("✨ ") + dil::ce(QStringLiteral("Yapay zekâ yardımı")),
                               tema::Rol::Vurgu, kart));
        kd->addWidget(
            Yazi::ikincil(dil::ce(QStringLiteral("Görüntü yalnız kendi sunucumuzda işlenir, dışarıya "
                                                 "gönderilmez. Sonuç bir öneridir; hata yapabilir.")),
                          tema::Rol::Dipnot, kart));
        yzYaziSatiri_ = new QWidget(kart);
        auto* ys = new QVBoxLayout(yzYaziSatiri_);
        ys->setContentsMargins(0, 0, 0, 0);
        ys->setSpacing(tema::aralik::az);
        ys->addWidget(new Yazi(dil::ce(QStringLiteral("Yazı")), tema::Rol::Dipnot, yzYaziSatiri_));
        yzYaziSecimi_ = yaziSecimiYap(yzYaziSatiri_, "yzYaziSecimi");
        // The AI's script is a choice of its own: changing it leaves yazi_, which is saved with
        // the user's text, alone. A load that refills the field sets both to the same code.
        connect(yzYaziSecimi_, &QComboBox::activated, this,
                [this](int i) { yzYazi_ = yzYaziSecimi_->itemData(i).toString(); });
        ys->addWidget(yzYaziSecimi_);
        kd->addWidget(yzYaziSatiri_);
        auto* dugmeler = new SarmaDuzeni(nullptr, tema::aralik::kucuk, tema::aralik::kucuk);
        yzOkut_ = new Dugme(dil::ce(QStringLiteral("Yapay zekâya okut")), DugmeTuru::Dolu, kart);
        yzOkut_->setObjectName(QStringLiteral("yzOkut"));
        yzOkut_->setIcon(tema::ikon(tema::glif::isilti, tema::renk::beyaz));
        // Goes to yzIste rather than calistir: starting a job does not make the screen busy, so
        // the user can save or judge suggestions while the AI works.
        connect(yzOkut_, &QPushButton::clicked, this, [this] {
            Kayit ek = Kayit::nesne();
            ek.ata("yazi", yzYazi_);
            gorev::baslat(yzIste(QStringLiteral("yz_okuma_iste"), ek));
        });
        dugmeler->addWidget(yzOkut_);
        yzTarih_ = new Dugme(QStringLiteral("📅 ") + dil::ce(QStringLiteral("Ne zaman çekilmiş?")),
                             DugmeTuru::Cizgili, kart);
        yzTarih_->setObjectName(QStringLiteral("yzTarih"));
        connect(yzTarih_, &QPushButton::clicked, this,
                [this] { gorev::baslat(yzIste(QStringLiteral("yz_tarih_iste"), Kayit::nesne())); });
        dugmeler->addWidget(yzTarih_);
        kd->addLayout(dugmeler);
        yzDurum_ = Yazi::paragraf({}, tema::Rol::GovdeKucuk, kart);
        yzDurum_->setObjectName(QStringLiteral("yzDurum"));
        kd->addWidget(yzDurum_);
        // Made with an empty record just to take its place in the card. yzGuncelle hides it until
        // tarih_ holds a result and fills it then.
        tarihKarti_ = yz::yzTarihKarti(Kayit::nesne(), kart);
        kd->addWidget(tarihKarti_);
        d->addWidget(kart);
    }

    auto* ayrac = new QFrame(ic);
    ayrac->setFrameShape(QFrame::HLine);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    d->addWidget(ayrac);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Okuyamıyor musunuz?")), tema::Rol::Kalin, ic));
    auto* yardim = new SarmaDuzeni(nullptr, tema::aralik::kucuk, tema::aralik::kucuk);
    aileden_ = new Dugme(dil::ce(QStringLiteral("Ailemden yardım iste")), DugmeTuru::Cizgili, ic);
    aileden_->setObjectName(QStringLiteral("ailedenYardim"));
    // Posts a ready-made question tied to this item. It carries no right of its own, so the button
    // is not hidden by guncelle, only disabled while an action runs.
    connect(aileden_, &QPushButton::clicked, this, [this] {
        Kayit g = govde();
        // Sent in the user's language: the family reads it among their questions.
        g.ata("metin",
              dil::ce(QStringLiteral("Bu belgeyi okumamıza yardım eder misiniz? Okuyabildiğiniz kadarını "
                                     "yazmanız yeter.")));
        gorev::baslat(
            calistir([this, g] { return b_.api->post(QStringLiteral("soru_ekle"), g, this); },
                     dil::ce(QStringLiteral("Soru aileye gönderildi (\"Aile büyüklerine sor\")."))));
    });
    yardim->addWidget(aileden_);
    gonullu_ =
        new Dugme(dil::ce(QStringLiteral("Gönüllü okuyuculardan yardım iste")), DugmeTuru::Cizgili, ic);
    gonullu_->setObjectName(QStringLiteral("gonulluYardim"));
    // Opens the consent dialog first; nothing is posted unless that closes with a choice.
    connect(gonullu_, &QPushButton::clicked, this, [this] { gorev::baslat(gonulluIste()); });
    yardim->addWidget(gonullu_);
    acikIstek_ =
        new Yazi(dil::ce(QStringLiteral("Gönüllü okuyucularda açık istek var")), tema::Rol::Etiket, ic);
    acikIstek_->setObjectName(QStringLiteral("acikIstek"));
    tema::turAta(acikIstek_, tema::Tur::Cip);
    yardim->addWidget(acikIstek_);
    istekKapat_ = new Dugme(dil::ce(QStringLiteral("İsteği kapat")), DugmeTuru::Metin, ic);
    istekKapat_->setObjectName(QStringLiteral("istekKapat"));
    // The open request's id is read from cevap_ at the click. The button is visible only while
    // "istek" is an object, so there is a request to name.
    connect(istekKapat_, &QPushButton::clicked, this, [this] {
        Kayit g = Kayit::nesne();
        g.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : qint64(0));
        g.ata("istek_id", cevap_["istek"].kimlik("id"));
        gorev::baslat(
            calistir([this, g] { return b_.api->post(QStringLiteral("okuma_istek_kapat"), g, this); }, {}));
    });
    yardim->addWidget(istekKapat_);
    d->addLayout(yardim);

    gecmisDugmesi_ = new Dugme({}, DugmeTuru::Metin, ic);
    gecmisDugmesi_->setObjectName(QStringLiteral("oncekiSurumler"));
    // Being checkable, the button keeps the open or closed state of the history itself; no
    // separate flag is needed, and a reload does not fold the list.
    gecmisDugmesi_->setCheckable(true);
    d->addWidget(gecmisDugmesi_, 0, Qt::AlignLeading);
    gecmis_ = new SatirListesi(ic);
    gecmis_->setObjectName(QStringLiteral("gecmis"));
    gecmis_->aralikAta(tema::aralik::kucuk);
    // Earlier versions carry no id: their place in the list keys them.
    gecmis_->anahtarAta([](const Kayit& k) { return k.alan("_sira"); });
    // A row is a plain QWidget without members for its labels, so the filler finds them by object
    // name. The names set here and those looked up below must stay the same.
    gecmis_->kur(
        [](QWidget* e) {
            auto* satir = new QWidget(e);
            auto* sd = new QVBoxLayout(satir);
            sd->setContentsMargins(0, 0, 0, 0);
            sd->setSpacing(tema::aralik::kil);
            auto* metin = Yazi::paragraf({}, tema::Rol::GovdeKucuk, satir);
            metin->setObjectName(QStringLiteral("surumMetni"));
            sd->addWidget(metin);
            auto* yazan = Yazi::ikincil({}, tema::Rol::Dipnot, satir);
            yazan->setObjectName(QStringLiteral("surumYazani"));
            sd->addWidget(yazan);
            return satir;
        },
        [](QWidget* satir, const Kayit& k) {
            satir->findChild<Yazi*>(QStringLiteral("surumMetni"))->setText(k.alan("metin"));
            satir->findChild<Yazi*>(QStringLiteral("surumYazani"))->setText(k.alan("yazan"));
        });
    connect(gecmisDugmesi_, &QPushButton::toggled, gecmis_, &QWidget::setVisible);
    // toggled fires only when the checked state changes, so the connection above does not hide the
    // list at the start; this line does.
    gecmis_->setVisible(false);
    d->addWidget(gecmis_);
    d->addStretch();
}

// Used for both script boxes on every update. The fill drops the selection, and the index is then
// found again from the code the screen keeps, which makes yazi_ and yzYazi_ the source and the
// boxes only their display.
void OkumaEkrani::yaziSecimiGuncelle(QComboBox* secim, const QString& kod) {
    turleriDoldur(secim, cevap_["yazi_turleri"]);
    // A code the map lacks shows an empty choice, and is still what is sent.
    secim->setCurrentIndex(secim->findData(kod));
}

// Brings the whole page in line with cevap_. It leaves the text in alan_ alone, since uygula alone
// decides whether that may be replaced, and it can be run again without harm to an edit.
void OkumaEkrani::guncelle() {
    const Kayit guncel = cevap_["guncel"];
    const bool var = guncel.nesneMi();
    okumaYok_->setVisible(!var);
    guncelKart_->setVisible(var);
    if (var) {
        // With the code "osmanlica" and no label for it in the answer, the heading starts with
        // "osmanlica · " and ends with the writer's name.
        guncelBaslik_->setText(yaziEtiketi(guncel.alan("yazi")) + QStringLiteral(" · ") +
                               guncel.alan("yazan"));
        guncelMetin_->setText(guncel.alan("metin"));
    }
    // The card filler reads cevap_ for the rights and mesgul_ for the buttons, so both must be
    // current before this call; uygula stores the answer first.
    oneriler_->doldur(cevap_["oneriler"].ogeler());

    // Without the right to write, the form is hidden but not removed, and the text in it stays.
    form_->setVisible(yetki(cevap_, "yaz"));
    yaziSecimiGuncelle(yaziSecimi_, yazi_);
    alanEtiketi_->setText(var ? dil::ce(QStringLiteral("Okumayı düzelt"))
                              : dil::ce(QStringLiteral("Okumayı yazın")));
    alan_->setAccessibleName(alanEtiketi_->text());

    const bool istekAcik = cevap_["istek"].nesneMi();
    // Asking volunteers needs three things: no request open already, an item the service marks as
    // suitable, and the right to decide. The chip and the close button replace it while a request
    // is open.
    gonullu_->setVisible(!istekAcik && cevap_.bayrak("topluluk_uygun") && yetki(cevap_, "karar"));
    acikIstek_->setVisible(istekAcik);
    istekKapat_->setVisible(istekAcik);

    std::vector<Kayit> surumler;
    int sira = 0;
    for (const Kayit& s : cevap_["gecmis"].ogeler()) {
        // The index is added to a copy so that the record in cevap_ stays as the service sent it.
        // Three versions get "0", "1" and "2", which the list then uses as keys.
        Kayit k = s.kopya();
        k.ata("_sira", QString::number(sira++));
        surumler.push_back(k);
    }
    gecmisDugmesi_->setVisible(!surumler.empty());
    gecmisDugmesi_->setText(dil::ce(QStringLiteral("Önceki sürümler ({n})"),
                                    {{QStringLiteral("n"), QString::number(surumler.size())}}));
    gecmis_->doldur(surumler);
    // These two come last because they switch widgets and cards that the steps above have just
    // filled.
    mesgulGuncelle();
    yzGuncelle();
}

// Runs when the busy flag changes and at the end of guncelle. The two AI buttons are left out on
// purpose of their own rule in yzGuncelle, which goes by the job and not by mesgul_.
void OkumaEkrani::mesgulGuncelle() {
    if (!kaydet_) return;
    for (Dugme* d : {kaydet_, aileden_, gonullu_, istekKapat_}) d->setEnabled(!mesgul_);
    for (int i = 0; i < oneriler_->sayi(); ++i) {
        // The cast holds because the factory given to oneriler_ in kur makes nothing but
        // OneriKarti.
        auto* k = static_cast<OneriKarti*>(oneriler_->satir(i));
        k->kabul->setEnabled(!mesgul_);
        k->red->setEnabled(!mesgul_);
    }
}

// Shows the AI state: the right to write, the followed job and the last date result. It is called
// from guncelle and whenever the job's record changes; for a document it returns at once.
void OkumaEkrani::yzGuncelle() {
    if (!yzDurum_) return;
    const bool yaz = yetki(cevap_, "yaz");
    yzYaziSatiri_->setVisible(yaz);
    yaziSecimiGuncelle(yzYaziSecimi_, yzYazi_);
    yzOkut_->setVisible(yaz);
    // One running job disables both AI buttons, since is_ and takip_ have room for one job only.
    const bool calisiyor = yz::yzCalisiyor(is_);
    yzOkut_->setEnabled(!calisiyor);
    yzTarih_->setEnabled(!calisiyor);
    const QString durum = yz::yzDurumMetni(is_);
    yzDurum_->setText(durum);
    yzDurum_->setVisible(!durum.isEmpty());
    yzDurum_->renkAta(yz::yzHatali(is_) ? tema::renk::kirmizi : tema::renk::metin);
    // The date card depends on tarih_ and not on the running job, so an earlier estimate stays
    // visible while another job works or after it fails.
    tarihKarti_->setVisible(tarih_.nesneMi());
    if (tarih_.nesneMi()) tarihKarti_->doldur(tarih_);
}

// Runs one posted action from start to end: busy flag, request, message, reload, isBitti. The
// arguments are taken by value because a coroutine keeps them in its frame, where they outlast the
// suspension; references to a caller's temporaries would not.
QCoro::Task<void> OkumaEkrani::calistir(std::function<QCoro::Task<Kayit>()> eylem, QString basari,
                                        std::function<void()> basarida) {
    // A second action started while one runs is dropped here without a message or isBitti; it does
    // not queue.
    if (mesgul_ || !b_.api) co_return;
    // The screen can be closed while the request is under way, so the guard is tested after the
    // await before any member is used.
    auto self = Bekci(this);
    bool oldu = false;
    {
        // The holder lives only inside this block, so the busy state is over before the reload is
        // asked for and before isBitti tells listeners that the action has ended.
        MesgulTutucu mesgul(this, mesgul_, [this] { mesgulGuncelle(); });
        try {
            auto is = eylem();
            co_await std::move(is);
            if (!self) co_return;
            if (!basari.isEmpty()) geri_bildirim::mesaj(b_, basari);
            oldu = true;
        } catch (...) {
            if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        }
    }
    if (!self) co_return;
    if (oldu) {
        // The callback has to come before the reload, because what it sets, such as
        // alanYenilensin_, is read when that load arrives.
        if (basarida) basarida();
        yenidenYukle();
    }
    // Emitted after failure as well as success. The reload is only asked for above and not
    // awaited, so a listener must not expect cevap_ to be new yet.
    Q_EMIT isBitti();
}

// Shows the dialog, turns its result into a request body and leaves the rest to calistir, which
// brings the busy flag, the message and the reload.
QCoro::Task<void> OkumaEkrani::gonulluIste() {
    if (!b_.sunum) co_return;
    auto self = Bekci(this);
    auto* icerik = new GonulluIcerigi(cevap_["yazi_turleri"]);
    const QVariant sonuc = co_await b_.sunum->diyalog(icerik);
    // Only a map means the user agreed. Cancelling gives no map, and the method then ends without
    // a request and without isBitti.
    if (!self || sonuc.typeId() != QMetaType::QVariantMap) co_return;
    const QVariantMap secim = sonuc.toMap();
    Kayit g = govde();
    g.ata("yazi", secim.value(QStringLiteral("yazi")).toString());
    // The dialog hands over the note as typed; the spaces at its ends are removed here.
    g.ata("not", secim.value(QStringLiteral("not")).toString().trimmed());
    // A constant is enough, because the dialog's request button works only while the consent box
    // is ticked.
    g.ata("onay", "1");
    // Made apart from the await: g++ 12 frees a co_await expression's temporaries too early.
    auto is = calistir([this, g] { return b_.api->post(QStringLiteral("okuma_yardim_iste"), g, this); },
                       dil::ce(QStringLiteral("Gönüllü okuyuculara açıldı.")));
    co_await std::move(is);
}

// Starts an AI job and follows it. `ek` carries what only this kind of job needs, such as the
// script, and its fields are set after those of govde, on the same record.
QCoro::Task<void> OkumaEkrani::yzIste(QString eylem, Kayit ek) {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    try {
        Kayit g = govde();
        for (const auto& alan : ek.alanlar()) g.ata(alan.anahtar.toStdString(), alan.deger);
        auto istek = b_.api->post(eylem, g, this);
        const Kayit cevap = co_await std::move(istek);
        if (!self) co_return;
        const qint64 id = yz::isKimligi(cevap);
        // The kind is derived from the endpoint: "yz_tarih_iste" starts a "tarih" job, any other
        // name an "okuma" one. yzIzle later tells results apart by these same two words.
        const QString tur = eylem == u"yz_tarih_iste" ? QStringLiteral("tarih") : QStringLiteral("okuma");
        yzIzle(id, yz::baslangicKaydi(cevap, tur));
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    if (self) Q_EMIT isBitti();
}

// Makes one job the followed one. The old tracker goes first, so it cannot write an earlier job's
// state over the new one, and the starting record is shown before the first report comes.
void OkumaEkrani::yzIzle(qint64 id, const Kayit& is) {
    takip_.reset();
    is_ = is;
    yzGuncelle();
    const qint64 agac = b_.durum ? b_.durum->agacId().value_or(0) : qint64(0);
    // The callback may use `this` because the screen owns the tracker. Each report replaces is_
    // and refreshes only the AI card.
    takip_ = std::make_unique<YzTakip>(b_, this, agac, id, [this](const Kayit& k) {
        is_ = k;
        const bool hazir = k.alan("durum") == u"hazir";
        const QString tur = k.alan("tur");
        // A date estimate comes inside the job's own record and is kept from here. It is replaced
        // only by a finished job with a real result, so a failed one leaves the earlier estimate.
        if (hazir && tur == u"tarih" && k["sonuc"].nesneMi()) tarih_ = k["sonuc"];
        yzGuncelle();
        if (hazir && tur == u"okuma") {
            // The AI's reading arrives among the suggestions.
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Yapay zekâ önerisi hazır.")));
            // Safe for typed text in the form, as uygula replaces the field only when it is
            // unedited.
            yenidenYukle();
        }
    });
}

// Picks up jobs from an earlier visit to this item, so that a finished estimate is shown and a
// running job is followed again after the screen was closed.
QCoro::Task<void> OkumaEkrani::yzYukle() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    try {
        Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum ? b_.durum->agacId().value_or(0) : qint64(0)},
                    {QStringLiteral("hedef_id"), medya_.kimlik("id")}};
        auto okuma = b_.api->get(QStringLiteral("yz_islerim"), std::move(sorgu), this);
        const Kayit cevap = co_await std::move(okuma);
        if (!self) co_return;
        const yz::Devralim d = yz::okumaDevral(cevap["isler"]);
        // Where several finished jobs are handed back, the first one's result is shown. It is set
        // before the branches below, since both of them end up redrawing the card.
        if (!d.hazirlar.empty()) tarih_ = d.hazirlar.front()["sonuc"];
        if (!d.izlenecek.yok())
            yzIzle(d.izlenecek.kimlik("id"), d.izlenecek);
        else
            yzGuncelle();
    } catch (...) {
        // The screen then works as if it had no jobs.
    }
    if (!self) co_return;
    // Also set after a failed read: it says the opening read is over, not that it worked.
    islerOkundu_ = true;
    Q_EMIT isBitti();
}

// Builds the dialog's content. It sends nothing itself: the choice goes back through Gezgin::kapat
// to gonulluIste, which is waiting for it.
GonulluIcerigi::GonulluIcerigi(const Kayit& yaziTurleri, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("gonulluIstegi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::esit(tema::aralik::ferah));
    d->setSpacing(tema::aralik::olagan);
    d->addWidget(
        new Yazi(dil::ce(QStringLiteral("Gönüllü okuyuculardan yardım")), tema::Rol::KartBasligi, this));
    d->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Belgenin görüntüsü, okuma gönüllüsü olmayı seçmiş Tarnelo kullanıcılarına gösterilir. "
            "Ağacın adı, kişilerin adları ve sizin bilginiz gösterilmez. İsteği istediğiniz an "
            "kapatabilirsiniz.")),
        tema::Rol::GovdeKucuk, this));
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Yazı")), tema::Rol::Dipnot, this));
    yazi_ = yaziSecimiYap(this, "gonulluYazi");
    // Must come before the index is set below, as findData can only find entries already in the
    // box.
    turleriDoldur(yazi_, yaziTurleri);
    // From "osmanlica", not from the current reading's script, even where the list lacks it.
    yazi_->setCurrentIndex(yazi_->findData(yaziKodu_));
    connect(yazi_, &QComboBox::activated, this, [this](int i) { yaziKodu_ = yazi_->itemData(i).toString(); });
    d->addWidget(yazi_);
    const QString notEtiketi = dil::ce(QStringLiteral("Not (isteğe bağlı, kişi adı yazmayın)"));
    d->addWidget(new Yazi(notEtiketi, tema::Rol::Dipnot, this));
    notAlani_ = new SatirliAlan(3, kEnFazlaNot, this);
    notAlani_->setObjectName(QStringLiteral("gonulluNot"));
    notAlani_->setAccessibleName(notEtiketi);
    d->addWidget(notAlani_);
    onay_ = new QCheckBox(dil::ce(QStringLiteral("Belgenin gönüllülere gösterilmesini onaylıyorum")), this);
    onay_->setObjectName(QStringLiteral("gonulluOnay"));
    d->addWidget(onay_);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(tema::aralik::kucuk);
    dugmeler->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Cizgili, this);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Closing without a value is what gonulluIste takes as a refusal.
    connect(vazgec, &QPushButton::clicked, this, [this] { Gezgin::kapat(this); });
    dugmeler->addWidget(vazgec);
    iste_ = new Dugme(dil::ce(QStringLiteral("Yardım iste")), DugmeTuru::Dolu, this);
    iste_->setObjectName(QStringLiteral("yardimIste"));
    // The button starts off to match the unticked box, since toggled does not fire for the initial
    // state. Removing the tick turns it off again.
    iste_->setEnabled(false);
    connect(onay_, &QCheckBox::toggled, iste_, &QWidget::setEnabled);
    connect(iste_, &QPushButton::clicked, this, [this] {
        // The keys "yazi" and "not" are the ones gonulluIste reads; a renamed key would arrive
        // there as an empty string without an error.
        const QVariantMap secim{{QStringLiteral("yazi"), yaziKodu_},
                                {QStringLiteral("not"), notAlani_->toPlainText()}};
        Gezgin::kapat(this, secim);
    });
    dugmeler->addWidget(iste_);
    d->addLayout(dugmeler);
}
