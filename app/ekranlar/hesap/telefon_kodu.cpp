/*
 * Builds the widgets and takes the decisions that surround a phone-code request, leaving the
 * request itself to the calling screen. sayfaKur lays out both stages at once and hands back the
 * pointers the screen fills, connects and toggles. After a request, success goes to kodGitti and
 * failure to kodHatasi, which may put a question through kalvixYokSor and tells the caller by its
 * return value whether to ask again. The channel strings serve as dialog results and return values
 * alike, so they are compared and never shown.
 */
#include "ekranlar/hesap/telefon_kodu.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "ekranlar/hesap/kalvix.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace telefon_kodu {

// Returned without a parent, so the receiver has to take it over; the labels and buttons belong to
// `kutu` and go with it.
QWidget* kalvixYokIcerigi(const QString& mesaj) {
    auto* kutu = new QWidget;
    kutu->setObjectName(QStringLiteral("kalvixYok"));
    auto* duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Kalvix ile doğrula")), tema::Rol::KartBasligi, kutu);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    baslik->setWordWrap(true);
    auto* metin = new Yazi(mesaj, tema::Rol::Govde, kutu);  // the service's words, as sent
    metin->setObjectName(QStringLiteral("diyalogMetni"));
    metin->setWordWrap(true);
    duzen->addWidget(baslik);
    duzen->addWidget(metin);

    auto* sms = new Dugme(dil::ce(QStringLiteral("SMS ile kod gönder")), DugmeTuru::Metin, kutu);
    sms->setObjectName(QStringLiteral("smsIle"));
    auto* indir = new Dugme(dil::ce(QStringLiteral("Kalvix'i indir")), DugmeTuru::Dolu, kutu);
    indir->setObjectName(QStringLiteral("kalvixIndir"));
    indir->setDefault(true);
    // Each button hands itself and its answer to Gezgin::kapat; kalvixYokSor compares the dialog's
    // result with these same two constants.
    QObject::connect(sms, &QPushButton::clicked, kutu, [sms] { Gezgin::kapat(sms, kSms); });
    QObject::connect(indir, &QPushButton::clicked, kutu, [indir] { Gezgin::kapat(indir, kIndir); });
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    satir->addWidget(sms);
    satir->addWidget(indir);
    duzen->addSpacing(tema::aralik::kucuk);
    duzen->addLayout(satir);
    return kutu;
}

QCoro::Task<QString> kalvixYokSor(Baglam& b, QString mesaj) {
    // Without a presenter nobody can be asked, which counts as a dismissal.
    if (!b.sunum) co_return QString();
    const QVariant secim = co_await b.sunum->diyalog(kalvixYokIcerigi(mesaj));
    const QString s = secim.toString();
    // An invalid QVariant becomes an empty string, and any unknown answer is folded into the same
    // "", so callers have just two values to test for.
    co_return s == kSms || s == kIndir ? s : QString();
}

// Every channel other than kKalvix takes the SMS branch. `maske` is used only there; the messenger
// branch ignores it, since its box gets the number through maskeAta.
void kodGitti(Baglam& b, const QString& kanal, const QString& maske) {
    if (kanal == kKalvix)
        kalvix::kalvixUygulamaAc(b);
    else
        geri_bildirim::mesaj(
            b, dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), maske}}));
}

QCoro::Task<QString> kodHatasi(Baglam& b, QWidget* soran, std::exception_ptr hata) {
    // The widget can be destroyed while the dialog is open; this pointer then turns null, and it
    // is tested again after the wait.
    QPointer<QWidget> acik(soran);
    // co_await is not allowed inside a catch handler, so the handler only copies the message out
    // and the question follows below. Being optional, it also tells an empty service message,
    // which still leads to the question, from a different failure.
    std::optional<QString> kalvixYok;
    try {
        std::rethrow_exception(hata);
    } catch (const ApiHata& e) {
        if (e.kod == u"kalvix_kayitsiz") kalvixYok = e.mesaj;
    } catch (...) {
    }
    if (!acik) co_return QString();
    if (!kalvixYok) {
        geri_bildirim::hataGoster(b, soran, hata);
        co_return QString();
    }
    const QString secim = co_await kalvixYokSor(b, *kalvixYok);
    if (!acik) co_return QString();
    // The store is opened here and the caller gets "", so kIndir never reaches it: "indir" gives
    // "", "sms" gives "sms", a dismissal gives "".
    if (secim == kIndir) kalvix::kalvixIndir(b);
    co_return secim == kSms ? secim : QString();
}

namespace {
constexpr int kKolonGenisligi = 480;

QVBoxLayout* dikey(QWidget* w, int aralik = tema::aralik::olagan) {
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    return d;
}
}  // namespace

// All widgets end up under `sayfa`; the returned struct only points at them. Neither stage is
// hidden and no request button is connected here: the screen has to do both.
KodSayfasi sayfaKur(Baglam& b, QWidget* sayfa, const QString& baslik) {
    KodSayfasi k;
    auto* duzen = dikey(sayfa, 0);
    auto* bar = new UstBar(baslik, true, sayfa);
    duzen->addWidget(bar);
    // The first tool button found in the bar, or null if it has none; sekmeSirasi skips nulls, so
    // it can be passed on unchecked.
    k.geri = bar->findChild<QToolButton*>();

    auto* kaydirma = new OrtaSutunSayfasi(kKolonGenisligi, sayfa);
    kaydirma->setObjectName(QStringLiteral("kodKaydirma"));
    kaydirma->duzen()->setContentsMargins(tema::aralik::ferah, tema::aralik::genis, tema::aralik::ferah,
                                          tema::aralik::iri);
    duzen->addWidget(kaydirma, 1);
    QWidget* kolon = kaydirma->sutun();
    QVBoxLayout* d = kaydirma->sutunDuzeni();
    // Left empty for the caller; being added first, whatever goes in later still stands above both
    // stages.
    k.bas = new QVBoxLayout;
    k.bas->setSpacing(tema::aralik::olagan);
    d->addLayout(k.bas);

    k.birinci = new QWidget(kolon);
    k.birinci->setObjectName(QStringLiteral("birinciAsama"));
    k.birinciDuzen = dikey(k.birinci);
    k.sms = new Dugme(dil::ce(QStringLiteral("SMS ile kod gönder")), DugmeTuru::Dolu, k.birinci);
    k.sms->setObjectName(QStringLiteral("smsGonder"));
    // The buttons are already in the layout when the caller gets it, so a field meant to stand
    // above them has to be inserted at index 0, not appended.
    k.birinciDuzen->addWidget(k.sms);
    k.kalvix = new Dugme(dil::ce(QStringLiteral("Kalvix ile doğrula")), DugmeTuru::Cizgili, k.birinci);
    k.kalvix->setObjectName(QStringLiteral("kalvixDogrula"));
    k.kalvix->setIcon(tema::ikon(tema::glif::sohbet, tema::renk::yesil));
    k.birinciDuzen->addWidget(k.kalvix);
    d->addWidget(k.birinci);

    k.ikinci = new QWidget(kolon);
    k.ikinci->setObjectName(QStringLiteral("ikinciAsama"));
    k.ikinciDuzen = dikey(k.ikinci);
    k.kalvixKutusu = new KalvixKutusu(b, k.ikinci);
    // In this stage the order is the other way round: what the caller appends lands below the box.
    k.ikinciDuzen->addWidget(k.kalvixKutusu);
    d->addWidget(k.ikinci);

    auto* not_ = new Yazi(dil::ce(QStringLiteral("Numaranız yalnız hesap güvenliği ve telefonla giriş için "
                                                 "kullanılır; aile üyelerine gösterilmez.")),
                          tema::Rol::Dipnot, kolon);
    not_->setObjectName(QStringLiteral("numaraNotu"));
    not_->renkAta(tema::renk::gri);
    not_->setAlignment(Qt::AlignHCenter);
    not_->setWordWrap(true);
    d->addSpacing(tema::aralik::dar);
    d->addWidget(not_);
    // Takes up the spare height, so a short page stays at the top instead of spreading out.
    d->addStretch(1);
    return k;
}

QString kodEtiketi(const QString& kanal) {
    return kanal == kKalvix ? dil::ce(QStringLiteral("Kalvix ile gelen kod"))
                            : dil::ce(QStringLiteral("SMS ile gelen kod"));
}

// setTabOrder links two widgets at a time, so `onceki` moves on only past real ones: {A, null, C}
// makes the single link A to C.
void sekmeSirasi(const QList<QWidget*>& sira) {
    QWidget* onceki = nullptr;
    for (QWidget* w : sira) {
        if (!w) continue;
        if (onceki) QWidget::setTabOrder(onceki, w);
        onceki = w;
    }
}

}  // namespace telefon_kodu

// The text stays empty until maskeAta is called, so that has to happen before the box is shown.
KalvixKutusu::KalvixKutusu(Baglam& b, QWidget* ebeveyn) : QFrame(ebeveyn) {
    setObjectName(QStringLiteral("kalvixKutusu"));
    tema::turAta(this, tema::Tur::OlumluKutu);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::pay::satir);
    duzen->setSpacing(tema::aralik::orta);
    metin_ = new Yazi(QString(), tema::Rol::Govde, this);
    metin_->setObjectName(QStringLiteral("kalvixMetni"));
    metin_->setWordWrap(true);
    duzen->addWidget(metin_);
    auto* ac = new Dugme(dil::ce(QStringLiteral("Kalvix'i aç")), DugmeTuru::Cizgili, this);
    ac->setObjectName(QStringLiteral("kalvixAc"));
    ac->setIcon(tema::ikon(tema::glif::sohbet, tema::renk::yesil));
    // The session outlives every screen that shows this box.
    connect(ac, &QPushButton::clicked, this, [&b] { kalvix::kalvixUygulamaAc(b); });
    duzen->addWidget(ac, 0, Qt::AlignLeading);
}

void KalvixKutusu::maskeAta(const QString& maske) {
    metin_->setText(dil::ce(QStringLiteral("Kod Kalvix'teki Tarnelo sohbetine gönderildi: {tel}"),
                            {{QStringLiteral("tel"), maske}}));
}
