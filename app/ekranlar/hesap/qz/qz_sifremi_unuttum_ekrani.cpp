/*
 * Asks for a password-reset link for one address. gonder checks the address and starts gonderIc,
 * which on success gives way to the next page and otherwise stores a message and a code. guncelle
 * turns that code into the colour of the message and the extra button offered with it. onayYeniden
 * shares the busy flag and the message line, but stays on this page whatever the answer.
 */
#include "ekranlar/hesap/qz/qz_sifremi_unuttum_ekrani.h"

#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "ekranlar/hesap/qz/qz_gorunum.h"
#include "ekranlar/hesap/qz/qz_rotalari.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/dugme.h"
#include "widgets/tn_girdi.h"

// The input is made once and filled with the address handed in, so a rebuild by kur does not bring
// that address back over what the user typed since.
QzSifremiUnuttumEkrani::QzSifremiUnuttumEkrani(Baglam& b, const QString& eposta, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("qzSifremiUnuttumEkrani"));
    eposta_ = kalici(qz_gorunum::girdiYap("eposta"));
    eposta_->setText(eposta);
    eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                 Qt::ImhNoPredictiveText);
    connect(eposta_, &QLineEdit::returnPressed, this, &QzSifremiUnuttumEkrani::gonder);
}

void QzSifremiUnuttumEkrani::kur(QWidget* sayfa) {
    QVBoxLayout* form = qz_gorunum::cerceveKur(
        *b_.qzHesap, sayfa, b_.qzHesap->tr(QStringLiteral("Şifremi unuttum")),
        b_.qzHesap->tr(QStringLiteral(
            "Hesabınızın e-posta adresini yazın; yeni şifre belirlemeniz için bir bağlantı gönderelim.")),
        tema::glif::anahtar);
    // The card owns the layout and becomes the parent of the widgets below.
    QWidget* kart = form->parentWidget();

    const qz_gorunum::FormBasi bas = qz_gorunum::formBasiKur(*b_.qzHesap, form, kart);
    uyari_ = bas.uyari;
    onayDugmesi_ = bas.onayYeniden;
    connect(onayDugmesi_, &QPushButton::clicked, this, [this] {
        // The busy test is made here because onayYeniden has none of its own.
        if (!mesgul_) gorev::baslat(onayYeniden());
    });

    yeniHesap_ = qz_gorunum::cizgiliDugme(b_.qzHesap->tr(QStringLiteral("Yeni hesap oluştur")),
                                          tema::glif::kisiEkle, kart);
    yeniHesap_->setObjectName(QStringLiteral("yeniHesap"));
    // Passes no result, so this page's opener gets an empty one and the address typed here is not
    // carried to the registration page.
    connect(yeniHesap_, &QPushButton::clicked, this,
            [this] { qz_rotalari::yerineAc(b_, this, qz_rotalari::epostaKayit); });
    form->addWidget(yeniHesap_);

    alan_ = new QzAlan(eposta_, b_.qzHesap->tr(QStringLiteral("E-posta")), tema::glif::et, kart);
    form->addWidget(alan_);

    gonder_ = new QzGradDugme(b_.qzHesap->tr(QStringLiteral("Sıfırlama bağlantısı gönder")),
                              tema::glif::gonder, kart);
    gonder_->setObjectName(QStringLiteral("gonderDugmesi"));
    connect(gonder_, &QPushButton::clicked, this, &QzSifremiUnuttumEkrani::gonder);
    form->addWidget(gonder_);

    auto* don = qz_gorunum::metinDugmesi(b_.qzHesap->tr(QStringLiteral("Giriş ekranına dön")), kart);
    don->setObjectName(QStringLiteral("girisEkraninaDon"));
    connect(don, &QPushButton::clicked, this, [this] { Gezgin::kapat(this); });
    form->addWidget(don, 0, Qt::AlignHCenter);
}

// Needs the widgets of kur; everything shown follows from the fields, so it can be run after any
// change.
void QzSifremiUnuttumEkrani::guncelle() {
    uyari_->setVisible(mesaj_.has_value());
    if (mesaj_) {
        // onayYeniden sets this code itself after a successful resend; it alone turns the line
        // green, and other codes or none leave it red.
        if (kod_ == u"bilgi")
            uyari_->ata(*mesaj_, tema::renk::qzYesil, tema::glif::okunmusPosta);
        else
            uyari_->ata(*mesaj_, tema::renk::qzKirmizi, tema::glif::hata);
    }
    onayDugmesi_->setVisible(kod_ == u"onay_bekliyor");
    onayDugmesi_->setEnabled(!mesgul_);
    yeniHesap_->setVisible(kod_ == u"bulunamadi");
    alan_->hataAta(epostaHatasi_);
    gonder_->mesgulAta(mesgul_);
}

// Reached by Return in the field and by the button. When the check passes, guncelle is not called
// here, since gonderIc calls it on starting and so clears an old field error.
void QzSifremiUnuttumEkrani::gonder() {
    if (mesgul_) return;
    eposta_->clearFocus();
    epostaHatasi_ = qz_gorunum::epostaDenetle(*b_.qzHesap, eposta_->text());
    if (epostaHatasi_) {
        guncelle();
        eposta_->setFocus();
        return;
    }
    gorev::baslat(gonderIc());
}

// The message and code of the last try are cleared before the request, so an old answer is not
// shown beside the spinner.
QCoro::Task<void> QzSifremiUnuttumEkrani::gonderIc() {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) guncelle();
    });
    mesaj_.reset();
    kod_.reset();
    guncelle();
    // Read before the wait: the next page must name the address the link was asked for, not a
    // later edit of the field.
    const QString adres = qz_gorunum::epostaGidecek(eposta_->text());
    const Kayit alanlar = qz_gorunum::epostaAlanlari(adres);
    const Kayit yanit = co_await b_.qzHesap->istek(QStringLiteral("sifre_sifirla"), alanlar, this);
    // The screen may have gone during the wait, so this comes before any use of its members.
    if (!self) co_return;
    if (yanit.bayrak("ok")) {
        EpostaKontrolIstegi istek;
        istek.eposta = adres;
        istek.tur = QzKontrolTuru::Sifre;
        istek.gitti = true;
        // Closes this page with the address as its result; nothing of the screen is used
        // afterwards.
        qz_rotalari::yerineAc(b_, this, qz_rotalari::epostaKontrol, istek, QVariant(adres));
        co_return;
    }
    mesaj_ = b_.qzHesap->mesaj(yanit);
    kod_ = qz_gorunum::kodu(yanit);
}

// Unlike the resend on the registration screen, success does not open another page: the answer is
// shown here as a notice.
QCoro::Task<void> QzSifremiUnuttumEkrani::onayYeniden() {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) guncelle();
    });
    // Not checked: whatever the field holds goes, and the service says what it makes of it.
    const Kayit alanlar = qz_gorunum::epostaAlanlari(eposta_->text());
    const Kayit yanit = co_await b_.qzHesap->istek(QStringLiteral("aktivasyon_yeniden"), alanlar, this);
    if (!self) co_return;
    mesaj_ = b_.qzHesap->mesaj(yanit);
    // Replacing the code on success also hides the resend button, which shows only for
    // "onay_bekliyor". After a failure the service's code stands, so the button stays if the
    // address still waits.
    kod_ = yanit.bayrak("ok") ? std::optional<QString>(QStringLiteral("bilgi")) : qz_gorunum::kodu(yanit);
}
