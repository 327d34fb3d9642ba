/*
 * Confirms that a link was mailed and lets the user ask for it again, at most one request at a
 * time and with a pause after each success. The constructor starts the countdown when the mail
 * went, kur() builds the widgets, and guncelle() fills them from the result and busy state. Each
 * tick lowers kalan_ and refreshes only the resend row, while a click runs yeniden(), which stores
 * the reply and restarts the countdown on success. The badge drives its own animation and shares
 * no state with the screen.
 */
#include "ekranlar/hesap/qz/qz_eposta_kontrol_ekrani.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "ekranlar/hesap/qz/qz_gorunum.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

namespace {
constexpr int kRozet = 84;
// Travel of the badge in pixels; sizeHint() and paintEvent() both reserve it, so a change here
// needs no other edit.
constexpr qreal kSallanma = 6;
constexpr int kYarimTurMs = 1600;
}  // namespace

GeriSayimSaati::GeriSayimSaati(QObject* ebeveyn) : QObject(ebeveyn), zamanlayici_(new QTimer(this)) {
    // One signal forwards the other, so the screen listens to tik alone and a subclass can emit it
    // without a timer running.
    connect(zamanlayici_, &QTimer::timeout, this, &GeriSayimSaati::tik);
}

void GeriSayimSaati::baslat(std::chrono::milliseconds aralik) { zamanlayici_->start(aralik); }
void GeriSayimSaati::durdur() { zamanlayici_->stop(); }
bool GeriSayimSaati::calisiyor() const { return zamanlayici_->isActive(); }

QzSallananRozet::QzSallananRozet(char32_t glif, QWidget* ebeveyn)
    : QWidget(ebeveyn), glif_(glif), a_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("qzRozet"));
    // Up for 1.6 s, down for 1.6 s, for as long as the page lives (the animation is its child).
    a_->setDuration(2 * kYarimTurMs);
    a_->setStartValue(0.0);
    // The value goes 0, -6, 0, and equal ends let the endless loop restart without a jump. The
    // easing spans the whole loop and is at one half after 1.6 s, which puts the top exactly
    // midway.
    a_->setKeyValueAt(0.5, -kSallanma);
    a_->setEndValue(0.0);
    a_->setEasingCurve(QEasingCurve::InOutSine);
    a_->setLoopCount(-1);
    connect(a_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        kayma_ = v.toReal();
        update();
    });
    a_->start();
}

QSize QzSallananRozet::sizeHint() const { return {kRozet, kRozet + int(kSallanma)}; }

void QzSallananRozet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The top edge is 6 + kayma_, so it moves between 6 and 0. With the hinted height of 84 + 6 =
    // 90 the circle stays inside the widget at both ends.
    const QRectF daire((width() - kRozet) / 2.0, kSallanma + kayma_, kRozet, kRozet);
    QLinearGradient g(daire.topLeft(), daire.bottomRight());
    g.setColorAt(0, tema::renk::qzMor);
    g.setColorAt(0.55, tema::renk::pembe);
    g.setColorAt(1, tema::renk::qzTuruncu);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(daire);
    const int simge = 40;
    const QRectF yer(daire.center().x() - simge / 2.0, daire.center().y() - simge / 2.0, simge, simge);
    p.drawPixmap(yer.toRect(), tema::ikonResmi(glif_, simge, tema::renk::beyaz, devicePixelRatioF()));
}

QzEpostaKontrolEkrani::QzEpostaKontrolEkrani(Baglam& b, EpostaKontrolIstegi istek, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), istek_(std::move(istek)) {
    setObjectName(QStringLiteral("qzEpostaKontrolEkrani"));
    // The maker must return a real object, as the next line connects to it; it is handed the
    // screen as the owner to use.
    saat_ = saatYapici ? saatYapici(this) : new GeriSayimSaati(this);
    connect(saat_, &GeriSayimSaati::tik, this, &QzEpostaKontrolEkrani::saniyeGecti);
    // The first resend a minute after the link went; at once when it could not go.
    if (istek_.gitti) sayacBaslat();
}

// Builds the widgets and sets the texts that depend only on the kind of request. What changes
// later, the visibility of the alerts and the resend label, is left to guncelle().
void QzEpostaKontrolEkrani::kur(QWidget* sayfa) {
    QVBoxLayout* sutun = qz_gorunum::zeminKur(*b_.qzHesap, sayfa, false);
    QVBoxLayout* kart = qz_gorunum::kartKur(sutun, sutun->parentWidget());
    // The layout's parent widget is the card itself, which becomes the parent of everything placed
    // in it.
    QWidget* k = kart->parentWidget();
    const bool kayit = istek_.tur == QzKontrolTuru::Kayit;

    kart->addWidget(new QzSallananRozet(kayit ? tema::glif::okunmamisPosta : tema::glif::okunmusPosta, k), 0,
                    Qt::AlignHCenter);

    auto* baslik = new Yazi(kayit ? b_.qzHesap->tr(QStringLiteral("E-postanızı kontrol edin"))
                                  : b_.qzHesap->tr(QStringLiteral("Bağlantı gönderildi")),
                            tema::Rol::SayfaBasligi, k);
    baslik->setObjectName(QStringLiteral("qzBaslik"));
    baslik->renkAta(tema::renk::metin);
    baslik->setAlignment(Qt::AlignHCenter);
    baslik->setWordWrap(true);
    kart->addWidget(baslik);

    const QString govde =
        kayit ? b_.qzHesap->tr(
                    QStringLiteral(
                        "Hesabınız oluşturuldu! {0} adresine bir onay bağlantısı gönderdik. Bağlantıya "
                        "tıklayarak hesabınızı onaylayın, sonra giriş yapın."),
                    {istek_.eposta})
              : b_.qzHesap->tr(
                    QStringLiteral(
                        "{0} adresine şifre sıfırlama bağlantısı gönderdik. Bağlantıya tıklayıp yeni "
                        "şifrenizi belirleyin, sonra giriş yapın."),
                    {istek_.eposta});
    auto* metin = new Yazi(govde, tema::Rol::Govde, k);
    metin->setObjectName(QStringLiteral("qzMetin"));
    metin->setAlignment(Qt::AlignHCenter);
    metin->setWordWrap(true);
    kart->addWidget(metin);

    gitmediUyarisi_ = new QzUyari(k);
    gitmediUyarisi_->setObjectName(QStringLiteral("gitmediUyarisi"));
    gitmediUyarisi_->ata(b_.qzHesap->tr(QStringLiteral(
                             "Onay e-postası şu an gönderilemedi. Aşağıdan yeniden göndermeyi deneyin.")),
                         tema::renk::qzKirmizi, tema::glif::hata);
    kart->addWidget(gitmediUyarisi_);

    auto* ipucu = new QzUyari(k);
    ipucu->setObjectName(QStringLiteral("ipucu"));
    ipucu->ata(b_.qzHesap->tr(QStringLiteral(
                   "E-posta birkaç dakika içinde gelmezse gereksiz (spam) klasörünüzü de kontrol edin.")),
               tema::renk::qzTuruncuKoyu, tema::glif::ampul);
    kart->addWidget(ipucu);

    mesajUyarisi_ = new QzUyari(k);
    mesajUyarisi_->setObjectName(QStringLiteral("uyari"));
    kart->addWidget(mesajUyarisi_);

    auto* giris =
        new QzGradDugme(b_.qzHesap->tr(QStringLiteral("Giriş ekranına git")), tema::glif::girisYap, k);
    giris->setObjectName(QStringLiteral("girisEkraninaGit"));
    connect(giris, &QPushButton::clicked, this, [this] { Gezgin::kapat(this, QVariant(istek_.eposta)); });
    kart->addWidget(giris);

    // The spinner stands where the button's icon was while the resend runs.
    auto* satir = new QHBoxLayout;
    satir->setSpacing(0);
    satir->addStretch(1);
    halka_ = new DonenHalka(16, tema::renk::qzMor, k);
    satir->addWidget(halka_, 0, Qt::AlignVCenter);
    yeniden_ = qz_gorunum::metinDugmesi(QString(), k);
    yeniden_->setObjectName(QStringLiteral("yenidenGonder"));
    connect(yeniden_, &QPushButton::clicked, this, [this] {
        // The same condition that enables the button is tested again here, so a second resend
        // cannot start beside a running one.
        if (!mesgul_ && kalan_ == 0) gorev::baslat(yeniden());
    });
    satir->addWidget(yeniden_);
    satir->addStretch(1);
    kart->addLayout(satir);
}

void QzEpostaKontrolEkrani::guncelle() {
    // This warning needs mesaj_ to be empty and the next alert needs it set, so the two are not
    // shown together.
    gitmediUyarisi_->setVisible(!istek_.gitti && !mesaj_);
    mesajUyarisi_->setVisible(mesaj_.has_value());
    if (mesaj_) {
        if (basarisiz_)
            mesajUyarisi_->ata(*mesaj_, tema::renk::qzKirmizi, tema::glif::hata);
        else
            mesajUyarisi_->ata(*mesaj_, tema::renk::qzYesil, tema::glif::tamam);
    }
    dugmeGuncelle();
}

void QzEpostaKontrolEkrani::dugmeGuncelle() {
    // The constructor may start the countdown before kur() has made the button and the ring, when
    // both pointers are still null.
    if (!kuruldu()) return;
    QString etiket;
    // With kalan_ at 42 the number replaces {0} and the label counts the seconds left; at 0 it
    // names the action for the kind of mail.
    if (kalan_ >= 1)
        etiket = b_.qzHesap->tr(QStringLiteral("Yeniden gönder ({0} sn)"), {kalan_});
    else if (istek_.tur == QzKontrolTuru::Kayit)
        etiket = b_.qzHesap->tr(QStringLiteral("Onay e-postasını yeniden gönder"));
    else
        etiket = b_.qzHesap->tr(QStringLiteral("Bağlantıyı yeniden gönder"));
    yeniden_->setText(etiket);
    yeniden_->setIcon(mesgul_ ? QIcon() : tema::ikon(tema::glif::yenile, tema::renk::qzMor));
    halka_->setVisible(mesgul_);
    yeniden_->setEnabled(!mesgul_ && kalan_ == 0);
}

// Asks for the mail again and keeps the reply for guncelle(). The message is stored after the
// await without a direct refresh, so showing it depends on the callback given to MesgulTutucu.
QCoro::Task<void> QzEpostaKontrolEkrani::yeniden() {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) guncelle();
    });
    // The old result goes before the request starts, so that it is not taken for the outcome of
    // the new one.
    mesaj_.reset();
    guncelle();
    const Kayit alanlar = qz_gorunum::epostaAlanlari(istek_.eposta);
    const QString eylem = istek_.tur == QzKontrolTuru::Kayit ? QStringLiteral("aktivasyon_yeniden")
                                                             : QStringLiteral("sifre_sifirla");
    const Kayit yanit = co_await b_.qzHesap->istek(eylem, alanlar, this);
    // The screen may have closed during the await; no member may be touched before this test.
    if (!self) co_return;
    mesaj_ = b_.qzHesap->mesaj(yanit);
    basarisiz_ = !yanit.bayrak("ok");
    // A failure leaves kalan_ at 0, where the click found it, so the user can try again without
    // waiting.
    if (!basarisiz_) sayacBaslat();
}

// Sets the full count before the clock starts and refreshes at once, so the button shows 60
// without waiting for the first tick.
void QzEpostaKontrolEkrani::sayacBaslat() {
    kalan_ = kBekleme;
    saat_->durdur();
    saat_->baslat(std::chrono::seconds(1));
    dugmeGuncelle();
}

void QzEpostaKontrolEkrani::saniyeGecti() {
    // Sixty ticks take 60 to 0, and the last one stops the clock and enables the button. The floor
    // matters for a stray tick: a count of -1 would fail the == 0 tests and keep the button
    // disabled.
    kalan_ = std::max(0, kalan_ - 1);
    if (kalan_ == 0) saat_->durdur();
    dugmeGuncelle();
}
