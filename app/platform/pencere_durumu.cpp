/*
 * Turns Qt's application state changes into a resume signal, sent when the application becomes
 * active after having been active and left.
 */
#include "platform/pencere_durumu.h"

#include <QGuiApplication>

PencereDurumu::PencereDurumu(QObject* ebeveyn) : UygulamaDurumu(ebeveyn) {
    if (auto* uygulama = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // If it is already active here, the first departure counts; otherwise departures are
        // ignored until one activation.
        etkindi_ = uygulama->applicationState() == Qt::ApplicationActive;
        connect(uygulama, &QGuiApplication::applicationStateChanged, this, &PencereDurumu::durumDegisti);
    }
}

void PencereDurumu::durumDegisti(Qt::ApplicationState durum) {
    if (durum == Qt::ApplicationActive) {
        // The first activation at start is no return.
        const bool dondu = etkindi_ && ayrildi_;
        etkindi_ = true;
        ayrildi_ = false;
        if (dondu) Q_EMIT devamEtti();
    } else if (etkindi_) {
        ayrildi_ = true;
    }
}
