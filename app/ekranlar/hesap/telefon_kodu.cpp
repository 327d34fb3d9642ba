#include "ekranlar/hesap/telefon_kodu.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "ekranlar/hesap/kalvix.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

namespace telefon_kodu {

QWidget* kalvixYokIcerigi(const QString& mesaj) {
    auto* kutu = new QWidget;
    kutu->setObjectName(QStringLiteral("kalvixYok"));
    auto* duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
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
    QObject::connect(sms, &QPushButton::clicked, kutu, [sms] { Gezgin::kapat(sms, kSms); });
    QObject::connect(indir, &QPushButton::clicked, kutu, [indir] { Gezgin::kapat(indir, kIndir); });
    auto* satir = new QHBoxLayout;
    satir->addStretch(1);
    satir->addWidget(sms);
    satir->addWidget(indir);
    duzen->addSpacing(8);
    duzen->addLayout(satir);
    return kutu;
}

QCoro::Task<QString> kalvixYokSor(Baglam& b, QString mesaj) {
    if (!b.sunum) co_return QString();
    const QVariant secim = co_await b.sunum->diyalog(kalvixYokIcerigi(mesaj));
    const QString s = secim.toString();
    co_return s == kSms || s == kIndir ? s : QString();
}

QString kodEtiketi(const QString& kanal) {
    return kanal == kKalvix ? dil::ce(QStringLiteral("Kalvix ile gelen kod"))
                            : dil::ce(QStringLiteral("SMS ile gelen kod"));
}

void sekmeSirasi(const QList<QWidget*>& sira) {
    QWidget* onceki = nullptr;
    for (QWidget* w : sira) {
        if (!w) continue;
        if (onceki) QWidget::setTabOrder(onceki, w);
        onceki = w;
    }
}

QString numaraNotu() {
    return dil::ce(
        QStringLiteral("Numaranız yalnız hesap güvenliği ve telefonla giriş için kullanılır; aile "
                       "üyelerine gösterilmez."));
}

}  // namespace telefon_kodu

KalvixKutusu::KalvixKutusu(Baglam& b, QWidget* ebeveyn) : QFrame(ebeveyn) {
    setObjectName(QStringLiteral("kalvixKutusu"));
    tema::turAta(this, tema::Tur::OlumluKutu);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(14, 12, 14, 12);
    duzen->setSpacing(10);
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
