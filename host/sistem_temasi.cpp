#include "sistem_temasi.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMetaType>

namespace {

const QString yol = QStringLiteral("/org/freedesktop/portal/desktop");
const QString arayuz = QStringLiteral("org.freedesktop.portal.Settings");
const QString alanAdi = QStringLiteral("org.freedesktop.appearance");
const QString anahtarAdi = QStringLiteral("color-scheme");

}  // namespace

SistemTemasi::SistemTemasi(QObject* ebeveyn)
    : SistemTemasi(QDBusConnection::sessionBus(), portalServisi, ebeveyn) {}

SistemTemasi::SistemTemasi(QDBusConnection baglanti, QString servis, QObject* ebeveyn)
    : QObject(ebeveyn), baglanti_(std::move(baglanti)), servis_(std::move(servis)) {
    if (!baglanti_.isConnected()) return;
    // The whole message, not typed arguments: QtDBus matches a slot's argument types against
    // its own type table, which is not yet filled this early in the run.
    baglanti_.connect(servis_, yol, arayuz, QStringLiteral("SettingChanged"), this,
                      SLOT(ayarDegisti(QDBusMessage)));
}

void SistemTemasi::oku() {
    if (!baglanti_.isConnected()) return;
    iste(QStringLiteral("ReadOne"));
}

void SistemTemasi::iste(const QString& yontem) {
    QDBusMessage mesaj = QDBusMessage::createMethodCall(servis_, yol, arayuz, yontem);
    mesaj << alanAdi << anahtarAdi;
    // Asynchronous, so a slow or hung portal never holds up the window.
    auto* izleyici = new QDBusPendingCallWatcher(baglanti_.asyncCall(mesaj, 2000), this);
    connect(izleyici, &QDBusPendingCallWatcher::finished, this,
            [this, yontem](QDBusPendingCallWatcher* w) { cevapGeldi(w, yontem); });
}

void SistemTemasi::cevapGeldi(QDBusPendingCallWatcher* izleyici, const QString& yontem) {
    izleyici->deleteLater();
    const QDBusMessage cevap = izleyici->reply();
    if (cevap.type() != QDBusMessage::ReplyMessage) {
        // Portals before version 2 only know Read.
        if (yontem == QLatin1String("ReadOne")) iste(QStringLiteral("Read"));
        return;
    }
    if (cevap.arguments().isEmpty()) return;
    if (const auto tema = cozumle(cevap.arguments().constFirst())) Q_EMIT okundu(*tema);
}

void SistemTemasi::ayarDegisti(const QDBusMessage& sinyal) {
    const QList<QVariant> a = sinyal.arguments();
    if (a.size() != 3 || a[0].toString() != alanAdi || a[1].toString() != anahtarAdi) return;
    if (const auto tema = cozumle(a[2])) Q_EMIT okundu(*tema);
}

std::optional<SistemTemasi::Tema> SistemTemasi::cozumle(const QVariant& deger) {
    // Read wraps the value in one more variant than ReadOne does.
    QVariant v = deger;
    while (v.metaType() == QMetaType::fromType<QDBusVariant>()) v = v.value<QDBusVariant>().variant();
    switch (v.metaType().id()) {
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return v.toLongLong() == 1 ? Tema::Koyu : Tema::Acik;
        default:
            return std::nullopt;
    }
}
