/*
 * Verifies a mobile number in two stages: a code is requested over SMS or a second channel, then
 * typed in and checked. kodGiden_ carries the flow: while it is empty the first stage shows, and
 * once kodIste() has stored a number there, the second stage opens and dogrula() checks the code
 * against that number. Both coroutines share mesgul_, which keeps the buttons disabled while
 * either is at work. A successful check updates the user's phone record and closes the page.
 */
#include "ekranlar/hesap/telefon_dogrula_ekrani.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "widgets/dugme.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

using telefon_kodu::kKalvix;
using telefon_kodu::kSms;

namespace telefon_dogrula_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::telefonDogrula,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new TelefonDogrulaEkrani(b)); });
}

}  // namespace telefon_dogrula_ekrani

// The two input fields are made here and kept through kalici(), while kur() makes everything else.
// What was typed therefore survives a rebuild of the page, just as the stage does, which rests on
// members alone.
TelefonDogrulaEkrani::TelefonDogrulaEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kanal_(kSms) {
    setObjectName(QStringLiteral("telefonDogrulaEkrani"));
    // Made once: the number stays in the field for the screen's whole life.
    telefonAlani_ = kalici(new TelefonGirdi(
        *b_.sunum, telefon_, [this](const QString& numara) { telefon_ = numara; },
        [this] { gorev::baslat(kodIste(kSms)); }, telefon_girdi::Baslangic{dil::kodu(b_.dil)}));
    telefonAlani_->setObjectName(QStringLiteral("telefonAlani"));
    kod_ = kalici(new TnGirdi(QString()));
    kod_->setObjectName(QStringLiteral("kod"));
    kod_->setMinimumHeight(52);
    kod_->setInputMethodHints(Qt::ImhDigitsOnly);
    // Connected here because kod_ is made once; in kur() each build would add another connection,
    // and one press of Enter would then start several checks.
    connect(kod_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(dogrula()); });
    if (b_.durum)
        connect(b_.durum, &Durum::kullaniciDegisti, this, [this] {
            // The user may change before the page is built, when tanitim_ does not exist yet.
            if (kuruldu()) tanitimGuncelle();
        });
}

// Takes the common layout of the code pages from sayfaKur() and puts this screen's widgets into
// it. The intro text is left empty and both stages are left as they come: guncelle() has to follow
// to set them.
void TelefonDogrulaEkrani::kur(QWidget* sayfa) {
    const telefon_kodu::KodSayfasi k =
        telefon_kodu::sayfaKur(b_, sayfa, dil::ce(QStringLiteral("Cep telefonu doğrulama")));
    QWidget* kolon = k.birinci->parentWidget();
    auto* simge = new Simge(tema::glif::telefonKilit, 56, tema::renk::yesil, kolon);
    simge->setObjectName(QStringLiteral("telefonSimgesi"));
    k.bas->addWidget(simge, 0, Qt::AlignHCenter);
    tanitim_ = new Yazi(QString(), tema::Rol::Govde, kolon);
    tanitim_->setObjectName(QStringLiteral("tanitim"));
    tanitim_->setAlignment(Qt::AlignHCenter);
    tanitim_->setWordWrap(true);
    k.bas->addWidget(tanitim_);
    // The field is older than this build, so its texts are set again here; the widgets made in
    // this method get theirs as they are created.
    telefonAlani_->metinleriKur();
    k.bas->addWidget(telefonAlani_);

    birinciAsama_ = k.birinci;
    smsDugmesi_ = k.sms;
    connect(smsDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kSms)); });
    kalvixDugmesi_ = k.kalvix;
    connect(kalvixDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kKalvix)); });

    ikinciAsama_ = k.ikinci;
    kalvixKutusu_ = k.kalvixKutusu;
    // Adding the lasting field to the new layout also moves it under the new page's widgets.
    k.ikinciDuzen->addWidget(kod_);
    dogrulaDugmesi_ = new Dugme(dil::ce(QStringLiteral("Doğrula")), DugmeTuru::Dolu, ikinciAsama_);
    dogrulaDugmesi_->setObjectName(QStringLiteral("dogrula"));
    connect(dogrulaDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(dogrula()); });
    k.ikinciDuzen->addWidget(dogrulaDugmesi_);
    yenidenDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Kodu yeniden gönder")), DugmeTuru::Metin, ikinciAsama_);
    yenidenDugmesi_->setObjectName(QStringLiteral("yenidenGonder"));
    // Resending uses the channel of the last successful send, read at the click. The number comes
    // from the field again, so one edited since then gets the new code.
    connect(yenidenDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kanal_)); });
    k.ikinciDuzen->addWidget(yenidenDugmesi_, 0, Qt::AlignHCenter);

    // Qt's default tab order follows creation, and the lasting fields are older than the buttons
    // around them, so the order on the page has to be set by hand. The list runs from top to
    // bottom over both stages.
    telefon_kodu::sekmeSirasi({k.geri, telefonAlani_->findChild<QWidget*>(QStringLiteral("ulkeButonu")),
                               telefonAlani_->findChild<QWidget*>(QStringLiteral("numaraAlani")), smsDugmesi_,
                               kalvixDugmesi_, kalvixKutusu_->findChild<QWidget*>(QStringLiteral("kalvixAc")),
                               kod_, dogrulaDugmesi_, yenidenDugmesi_});
}

void TelefonDogrulaEkrani::guncelle() {
    tanitimGuncelle();
    asamaGuncelle();
}

void TelefonDogrulaEkrani::tanitimGuncelle() {
    const Kayit telefon = b_.durum ? b_.durum->kullanici()["telefon"] : Kayit();
    // A record without its masked form still names the number, which beats a blank.
    QString numara = telefon.alan("maske");
    // The first value that is not empty wins, in the order maske, numara, telefon: with an empty
    // maske, numara "123" and telefon "456", the text names "123".
    for (const char* anahtar : {"numara", "telefon"})
        if (numara.isEmpty()) numara = telefon.alan(anahtar);
    tanitim_->setText(
        telefon["onayli"].dogru()
            ? dil::ce(QStringLiteral("Telefonunuz doğrulandı: {tel}"), {{QStringLiteral("tel"), numara}}) +
                  u' ' + dil::ce(QStringLiteral("İsterseniz farklı bir numarayı doğrulayabilirsiniz."))
            : dil::ce(QStringLiteral(
                  "E-posta ile giriş yaptınız. Değişiklik yapabilmek için cep telefonunuzu SMS ya "
                  "da Kalvix ile doğrulayın. Tüm ülkelerin numaraları desteklenir.")));
}

// Derives what is visible from kodGiden_, kanal_, maske_ and mesgul_, and so must run after a
// change to any of them. With a code sent over kSms the second stage shows without the extra box;
// over kKalvix the box shows too.
void TelefonDogrulaEkrani::asamaGuncelle() {
    const bool gonderildi = kodGiden_.has_value();
    birinciAsama_->setVisible(!gonderildi);
    ikinciAsama_->setVisible(gonderildi);
    kalvixKutusu_->setVisible(gonderildi && kanal_ == kKalvix);
    kalvixKutusu_->maskeAta(maske_);
    kod_->etiketAta(telefon_kodu::kodEtiketi(kanal_));
    for (QPushButton* d : {smsDugmesi_, kalvixDugmesi_, dogrulaDugmesi_, yenidenDugmesi_})
        d->setEnabled(!mesgul_);
}

// `kanal` is taken by value because callers pass kanal_ itself and the coroutine needs its own
// copy across the waits. A failed send leaves kodGiden_, kanal_ and maske_ alone, so a code sent
// earlier can still be entered.
QCoro::Task<void> TelefonDogrulaEkrani::kodIste(QString kanal) {
    if (telefon_.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
        co_return;
    }
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) asamaGuncelle();
    });
    // The number the code goes to is the one sent now, whatever the field holds later.
    const QString numara = telefon_;
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", numara);
    // A request for SMS carries no channel field at all.
    if (kanal == kKalvix) govde.ata("kanal", kKalvix);
    const QString eylem = QStringLiteral("telefon_dogrula_kod");
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        kodGiden_ = numara;
        kanal_ = kanal;
        maske_ = cevap.alan("maske");
        // The second stage is made visible before its field is given the focus.
        asamaGuncelle();
        kod_->setFocus();
        telefon_kodu::kodGitti(b_, kanal, maske_);
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the exception is stored and dealt
        // with below.
        hata = std::current_exception();
    }
    if (!self) co_return;
    QString secim;
    if (hata) secim = co_await telefon_kodu::kodHatasi(b_, this, hata);
    // The error handling may end with the user choosing SMS, which starts the whole request anew
    // with the number then in the field. `self` is tested once more because that choice was waited
    // for.
    if (secim == kSms && self) co_await kodIste(kSms);
}

// Returns silently when no code was sent or the field is blank, since Enter in the field leads
// here as well as the button.
QCoro::Task<void> TelefonDogrulaEkrani::dogrula() {
    if (!kodGiden_) co_return;
    const QString kod = kod_->text().trimmed();
    if (kod.isEmpty()) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) asamaGuncelle();
    });
    Kayit govde = Kayit::nesne();
    // The number the code was sent to, not the field's present text, which may have been edited
    // since.
    govde.ata("telefon", *kodGiden_);
    govde.ata("kod", kod);
    const QString eylem = QStringLiteral("telefon_dogrula");
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        const Kayit telefon = cevap["telefon"];
        // Without the new phone record the user's would be left as it was: not a success.
        if (!telefon.nesneMi()) throw std::runtime_error("telefon");
        // The new record is put in place before the refresh, so the user's state has it while
        // yenile() is still awaited.
        b_.durum->telefonGuncelle(telefon.kopya());
        co_await b_.durum->yenile();
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("Telefonunuz doğrulandı. Artık değişiklik yapabilirsiniz.")));
        Gezgin::kapat(this, true);
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    // A failure keeps kodGiden_, so the second stage stays open for another try.
    geri_bildirim::hataGoster(b_, this, hata);
}
