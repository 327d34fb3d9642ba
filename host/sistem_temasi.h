#pragma once
// The desktop's light/dark choice, read from the settings portal and followed while running.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <optional>

class QDBusPendingCallWatcher;

class SistemTemasi : public QObject {
    Q_OBJECT

public:
    enum class Tema { Acik, Koyu };

    static inline const QString portalServisi = QStringLiteral("org.freedesktop.portal.Desktop");

    // Tests point it at a portal of their own; the program uses the session bus's portal.
    explicit SistemTemasi(QObject* ebeveyn = nullptr);
    SistemTemasi(QDBusConnection baglanti, QString servis, QObject* ebeveyn = nullptr);

    // Asks the portal once; `okundu` follows when it answers. An absent portal, key or a value
    // of another type sends nothing.
    void oku();

    // The portal's value 1 means dark; every other number means light.
    static std::optional<Tema> cozumle(const QVariant& deger);

Q_SIGNALS:
    void okundu(SistemTemasi::Tema tema);

private Q_SLOTS:
    void ayarDegisti(const QDBusMessage& sinyal);

private:
    void iste(const QString& yontem);
    void cevapGeldi(QDBusPendingCallWatcher* izleyici, const QString& yontem);

    QDBusConnection baglanti_;
    QString servis_;
};
