/*
 * Creates an account in two stages on one page: name and phone number first, then the code sent to
 * that number, with an optional e-mail and password. kodGiden_ decides the stage: while it holds a
 * number the second one shows, and asamaGuncelle() brings the widgets in line with it. kodIste()
 * fills it and kayitOl() sends it with the code; both are coroutines that share the busy flag
 * mesgul_ and make sure the page still exists before touching it after a wait. The route's handler
 * outlives the page and follows the account request through the shared surec_.
 */
#include "ekranlar/hesap/kayit_ekrani.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/soz.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"
#include "widgets/yazi.h"

using telefon_kodu::kKalvix;
using telefon_kodu::kSms;

namespace kayit_ekrani {

namespace {

constexpr int kAdSiniri = 50;

// The label stays empty here: kur() and asamaGuncelle() set it, so the words are looked up again
// whenever those run.
TnGirdi* girdi(const char* ad) {
    auto* g = new TnGirdi(QString());
    g->setObjectName(QLatin1String(ad));
    g->setMinimumHeight(52);
    return g;
}

}  // namespace

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::kayit, [](Baglam& b, QWidget*, Yok) -> QCoro::Task<bool> {
        auto* ekran = new KayitEkrani(b);
        // Taken while the page surely exists; the shared pointer keeps the account request's
        // future within reach after the page has gone.
        const auto surec = ekran->surec();
        // The context may be gone by the time the page is (the window closing takes both).
        const QPointer<Api> api(b.api);
        if (co_await rota::sayfa<bool>(b, ekran)) co_return true;
        // Closed another way: an account request still on its way may yet store the session,
        // and one that did means the user is signed in.
        co_await soz::bekle(surec->hesap);
        // A page closed with false because the number already has an account ends here too: the
        // stored token decides, not the page's answer. With the Api gone the result is false.
        co_return api && api->tokenVar();
    });
}

}  // namespace kayit_ekrani

using kayit_ekrani::girdi;

// The text fields are made once here, while kur() only labels and places them, so what was typed
// does not depend on a single build of the page.
KayitEkrani::KayitEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), surec_(std::make_shared<Surec>()), kanal_(kSms) {
    setObjectName(QStringLiteral("kayitEkrani"));

    ad_ = kalici(girdi("adSoyad"));
    ad_->setMaxLength(kayit_ekrani::kAdSiniri);

    kod_ = kalici(girdi("kod"));
    kod_->setInputMethodHints(Qt::ImhDigitsOnly);

    eposta_ = kalici(girdi("eposta"));
    eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    sifre_ = kalici(girdi("sifre"));
    sifre_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Added without icon or words; gozGuncelle() supplies both from sifreGizli_, at each
    // guncelle() and after each press.
    goz_ = sifre_->addAction(QIcon(), QLineEdit::TrailingPosition);
    goz_->setObjectName(QStringLiteral("sifreGoz"));
    connect(goz_, &QAction::triggered, this, [this] {
        sifreGizli_ = !sifreGizli_;
        gozGuncelle();
    });
}

void KayitEkrani::kur(QWidget* sayfa) {
    const telefon_kodu::KodSayfasi k =
        telefon_kodu::sayfaKur(b_, sayfa, dil::ce(QStringLiteral("Hesap oluştur")));
    geri_ = k.geri;
    QVBoxLayout* d = k.bas;
    QWidget* kolon = k.birinci->parentWidget();

    d->addWidget(new TnLogo(56, tema::renk::yesil, kolon), 0, Qt::AlignHCenter);
    auto* tanitim = new Yazi(dil::ce(QStringLiteral("Birkaç bilgiyle hesabınız hemen açılır. Hesabınız ortak "
                                                    "Dorvandi hesabıdır; diğer Dorvandi uygulamalarında da "
                                                    "kullanabilirsiniz.")),
                             tema::Rol::Govde, kolon);
    tanitim->setAlignment(Qt::AlignHCenter);
    tanitim->setWordWrap(true);
    tanitim->setObjectName(QStringLiteral("tanitim"));
    d->addWidget(tanitim);
    ad_->etiketAta(dil::ce(QStringLiteral("Adınız ve soyadınız")));
    d->addWidget(ad_);

    // Before a code was sent: the phone field above the request buttons.
    birinci_ = k.birinci;
    // An empty slot at the top of the first stage. telefonGirdisiYerlestir() fills it, because the
    // phone field comes and goes with the stage.
    telefonYeri_ = new QVBoxLayout;
    telefonYeri_->setContentsMargins(0, 0, 0, 0);
    k.birinciDuzen->insertLayout(0, telefonYeri_);
    smsDugmesi_ = k.sms;
    connect(smsDugmesi_, &QPushButton::clicked, this, [this] { baslat(kodIste(kSms)); });
    kalvixDugmesi_ = k.kalvix;
    connect(kalvixDugmesi_, &QPushButton::clicked, this, [this] { baslat(kodIste(kKalvix)); });

    // Once a code was sent.
    ikinciAsama_ = k.ikinci;
    kalvixKutusu_ = k.kalvixKutusu;
    auto* id = k.ikinciDuzen;
    id->addWidget(kod_);

    anahtar_ =
        new Anahtar(dil::ce(QStringLiteral("E-posta ve şifre de ekle (isteğe bağlı)")),
                    dil::ce(QStringLiteral("Web'de e-postayla da giriş yapabilmek için.")), ikinciAsama_);
    anahtar_->setObjectName(QStringLiteral("epostaEkle"));
    // Set before the signal is connected: otherwise restoring a switched-on state would run
    // asamaGuncelle() now, before the e-mail box and the buttons below it have been built.
    anahtar_->setChecked(epostaEkle_);
    connect(anahtar_, &Anahtar::toggled, this, [this](bool acik) {
        epostaEkle_ = acik;
        asamaGuncelle();
    });
    id->addWidget(anahtar_);

    epostaKutusu_ = new QWidget(ikinciAsama_);
    epostaKutusu_->setObjectName(QStringLiteral("epostaKutusu"));
    auto* ed = new QVBoxLayout(epostaKutusu_);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(tema::aralik::kucuk);
    eposta_->etiketAta(dil::ce(QStringLiteral("E-posta")));
    ed->addWidget(eposta_);
    sifre_->etiketAta(dil::ce(QStringLiteral("Şifre")));
    ed->addWidget(sifre_);
    auto* sifreNotu =
        new Yazi(dil::ce(QStringLiteral("En az 12 karakter.")), tema::Rol::Dipnot, epostaKutusu_);
    sifreNotu->setObjectName(QStringLiteral("sifreNotu"));
    sifreNotu->renkAta(tema::renk::gri);
    ed->addWidget(sifreNotu);
    id->addWidget(epostaKutusu_);

    olustur_ = new Dugme(dil::ce(QStringLiteral("Hesabı oluştur")), DugmeTuru::Dolu, ikinciAsama_);
    olustur_->setObjectName(QStringLiteral("hesabiOlustur"));
    connect(olustur_, &QPushButton::clicked, this, [this] { baslat(kayitOl()); });
    id->addWidget(olustur_);
    degistir_ = new Dugme(dil::ce(QStringLiteral("Numarayı değiştir")), DugmeTuru::Metin, ikinciAsama_);
    degistir_->setObjectName(QStringLiteral("numarayiDegistir"));
    connect(degistir_, &QPushButton::clicked, this, [this] {
        // Forgetting the number is what leads back to the first stage. asamaGuncelle() has to run
        // before the search, since the phone field does not exist while a code is out and is only
        // created there.
        kodGiden_.reset();
        asamaGuncelle();
        if (telefonAlani_)
            if (auto* numara = telefonAlani_->findChild<QLineEdit*>(QStringLiteral("numaraAlani")))
                numara->setFocus();
    });
    id->addWidget(degistir_, 0, Qt::AlignHCenter);
}

void KayitEkrani::guncelle() {
    asamaGuncelle();
    gozGuncelle();
}

// Keeps the phone field in step with the stage: removed while kodGiden_ holds a number, otherwise
// created if missing and put in its slot.
void KayitEkrani::telefonGirdisiYerlestir() {
    if (kodGiden_) {
        // Not shown now: the next time it is shown, it is a new, empty field.
        if (telefonAlani_) {
            telefonAlani_->hide();
            // Unparenting takes the field out of the layout and the page at once, while
            // deleteLater() leaves the object alive until the event loop gets back to it, in case
            // one of its own handlers is still running.
            telefonAlani_->setParent(nullptr);
            telefonAlani_->deleteLater();
            telefonAlani_ = nullptr;
        }
        return;
    }
    if (telefonAlani_) {
        telefonAlani_->metinleriKur();
    } else {
        // A fresh field starts empty, and clears the number held from the last one with it.
        telefonAlani_ = kalici(new TelefonGirdi(
            *b_.sunum, telefon_, [this](const QString& numara) { telefon_ = numara; }, {},
            telefon_girdi::Baslangic{dil::kodu(b_.dil)}));
        telefonAlani_->setObjectName(QStringLiteral("telefonAlani"));
    }
    // After a new kur() the slot is a new, empty layout while the field is the old one, so it is
    // added again; within the same build it is already there and is not added twice.
    if (telefonYeri_->indexOf(telefonAlani_) < 0) telefonYeri_->addWidget(telefonAlani_);
    telefonAlani_->show();
}

// Safe to repeat: everything is worked out from kodGiden_, kanal_, maske_ and epostaEkle_, so call
// it after changing one of them. The phone field goes first because the tab order at the end looks
// up its children.
void KayitEkrani::asamaGuncelle() {
    telefonGirdisiYerlestir();
    const bool gonderildi = kodGiden_.has_value();
    ad_->setReadOnly(gonderildi);
    birinci_->setVisible(!gonderildi);
    ikinciAsama_->setVisible(gonderildi);
    kalvixKutusu_->setVisible(gonderildi && kanal_ == kKalvix);
    kalvixKutusu_->maskeAta(maske_);
    kod_->etiketAta(telefon_kodu::kodEtiketi(kanal_));
    // The box sits inside the second stage, so in the first one it stays out of sight even with
    // the switch on.
    epostaKutusu_->setVisible(epostaEkle_);
    dugmelerGuncelle();
    // Set again each time because a recreated phone field brings new child widgets. In the second
    // stage there is no such field and its two places are null.
    telefon_kodu::sekmeSirasi(
        {geri_, ad_,
         telefonAlani_ ? telefonAlani_->findChild<QWidget*>(QStringLiteral("ulkeButonu")) : nullptr,
         telefonAlani_ ? telefonAlani_->findChild<QWidget*>(QStringLiteral("numaraAlani")) : nullptr,
         smsDugmesi_, kalvixDugmesi_, kalvixKutusu_->findChild<QWidget*>(QStringLiteral("kalvixAc")), kod_,
         anahtar_, eposta_, sifre_, olustur_, degistir_});
}

// One flag covers both requests, so while a code is being asked for the account cannot be
// requested by button, nor the other way round.
void KayitEkrani::dugmelerGuncelle() {
    for (QPushButton* d : {smsDugmesi_, kalvixDugmesi_, olustur_, degistir_}) d->setEnabled(!mesgul_);
}

// Icon and words tell what a press will do, not the present state: a hidden password offers to
// show it.
void KayitEkrani::gozGuncelle() {
    sifre_->setEchoMode(sifreGizli_ ? QLineEdit::Password : QLineEdit::Normal);
    goz_->setIcon(tema::ikon(sifreGizli_ ? tema::glif::goz : tema::glif::gizle, tema::renk::gri));
    // Its words name it for assistive tools.
    goz_->setText(sifreGizli_ ? dil::ce(QStringLiteral("Şifreyi göster"))
                              : dil::ce(QStringLiteral("Şifreyi gizle")));
}

void KayitEkrani::baslat(QCoro::Task<void> is) { gorev::baslat(std::move(is)); }

QCoro::Task<void> KayitEkrani::kodIste(QString kanal) {
    // Measured after trimming: " A " counts as 1 and is refused, "Al" counts as 2 and passes.
    if (ad_->text().trimmed().size() < 2) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Adınızı ve soyadınızı yazın.")), true);
        co_return;
    }
    if (telefon_.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
        co_return;
    }
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) dugmelerGuncelle();
    });
    // The number the code goes to is the one sent now, whatever the field holds later.
    const QString numara = telefon_;
    // Errors are carried out of the handlers in these two, because C++ does not allow co_await
    // inside a catch block and kodHatasi() below has to be awaited.
    std::optional<QString> hesapVar;
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->kayitKodIste(numara, kanal);
        if (!self) co_return;
        // Set only once the service has accepted the request, so a failure leaves the first stage
        // as it was. The stage is switched before the focus moves, as the code field is hidden
        // until then.
        kodGiden_ = numara;
        kanal_ = kanal;
        maske_ = cevap.alan("maske");
        asamaGuncelle();
        kod_->setFocus();
        telefon_kodu::kodGitti(b_, kanal, maske_);
    } catch (const ApiHata& e) {
        if (e.kod == u"hesap_var")
            hesapVar = e.mesaj;
        else
            hata = std::current_exception();
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (hesapVar) {
        // The window's message bar, so it stays in sight over the sign-in screen.
        geri_bildirim::mesaj(b_, *hesapVar, true);
        Gezgin::kapat(this, false);
        co_return;
    }
    QString secim;
    if (hata) secim = co_await telefon_kodu::kodHatasi(b_, this, hata);
    // The error dialog may answer with SMS as the way on. If a messenger request fails and SMS is
    // chosen, the second call runs all the checks again, reads telefon_ afresh and, on success,
    // sets kanal_ to kSms, which keeps the messenger box hidden. The page may have closed during
    // the dialog, hence the test of `self`.
    if (secim == kSms && self) co_await kodIste(kSms);  // busy stays on until this one has ended
}

// Without a sent code or with an empty code field it returns quietly. All values are copied out
// before the wait, so later edits do not reach the request.
QCoro::Task<void> KayitEkrani::kayitOl() {
    if (!kodGiden_) co_return;
    const QString kod = kod_->text().trimmed();
    if (kod.isEmpty()) co_return;
    // With the switch off neither is sent, whatever the fields hold.
    const QString eposta = epostaEkle_ ? eposta_->text().trimmed() : QString();
    // Not trimmed, unlike the other fields: spaces at either end are part of a password.
    const QString sifre = epostaEkle_ ? sifre_->text() : QString();
    const QString ad = ad_->text().trimmed();
    const QString numara = *kodGiden_;

    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) dugmelerGuncelle();
    });
    // Ends the request for whoever waits on it, however it ends: a promise gone unkept ends
    // its future.
    QPromise<void> hesap;
    // Started before its future is handed out, so that whoever waits sees a request under way.
    // Each attempt puts a new future in surec_, replacing that of the one before.
    hesap.start();
    surec_->hesap = hesap.future();
    std::exception_ptr hata;
    try {
        const bool aktivasyon = co_await b_.api->kayitOl(ad, eposta, kod, sifre, numara);
        // The page was closed meanwhile, so there is nothing to close or announce here. Returning
        // destroys the promise, which wakes the route's handler to look for the token.
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, aktivasyon
                    ? dil::ce(QStringLiteral("Hesabınız açıldı. E-postayla girişi etkinleştirmek için gelen "
                                             "kutunuzdaki bağlantıyı açın."))
                    : dil::ce(QStringLiteral("Hesabınız açıldı. Hoş geldiniz!")));
        Gezgin::kapat(this, true);
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    // On failure kodGiden_ and the fields are left alone, so the page stays in the second stage
    // and the user can correct the code and press again.
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
}
