#pragma once
// "The application resumed": the application becomes active again after it was not.

#include "platform/platform.h"

class PencereDurumu : public UygulamaDurumu {
    Q_OBJECT
public:
    // Follows the running QGuiApplication's state.
    explicit PencereDurumu(QObject* ebeveyn = nullptr);

public Q_SLOTS:
    void durumDegisti(Qt::ApplicationState durum);

private:
    bool etkindi_ = false;  // has been active at least once
    bool ayrildi_ = false;  // left the active state since
};
