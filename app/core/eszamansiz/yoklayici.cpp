/*
 * Runs a refresh coroutine on a repeating timer while it is wanted and its widget may be
 * refreshed. Starting, showing or hiding the widget and a change of application state all lead to
 * gozden, which decides whether the timer runs or pauses. Each timeout leads to yokla, which
 * launches one refresh through gorev::baslat.
 */
#include "core/eszamansiz/yoklayici.h"

#include <QEvent>
#include <QGuiApplication>

#include "core/eszamansiz/gorev.h"

Yoklayici::Yoklayici(QWidget* sahip, std::chrono::milliseconds aralik, std::function<QCoro::Task<void>()> is,
                     Secenek secenek)
    : QObject(sahip), sahip_(sahip), is_(std::move(is)), secenek_(secenek) {
    zaman_.setInterval(testAraligi > 0 ? std::chrono::milliseconds(testAraligi) : aralik);
    connect(&zaman_, &QTimer::timeout, this, &Yoklayici::yokla);
    if (sahip_) sahip_->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { gozden(); });
}

void Yoklayici::baslat() {
    istendi_ = true;
    // With no pause remembered, the first refresh comes one interval after the start, not at once.
    duraklamis_ = false;
    gozden();
}

void Yoklayici::durdur() {
    istendi_ = false;
    zaman_.stop();
}

void Yoklayici::aralikAyarla(std::chrono::milliseconds aralik) {
    zaman_.setInterval(aralik);
    if (zaman_.isActive()) zaman_.start();
}

bool Yoklayici::durmali() const {
    if (!sahip_) return true;
    if (secenek_.gizlikenDur && !sahip_->isVisible()) return true;
    if (secenek_.pasifkenDur && QGuiApplication::applicationState() != Qt::ApplicationActive) return true;
    return false;
}

void Yoklayici::gozden() {
    if (!istendi_) return;
    if (durmali()) {
        // Only a running timer counts as paused: a poller started while hidden begins counting
        // once shown, with no immediate refresh.
        if (zaman_.isActive()) {
            zaman_.stop();
            duraklamis_ = true;
        }
        return;
    }
    if (zaman_.isActive()) return;
    // Coming back from a pause: what it shows may be stale, so refresh now.
    if (duraklamis_) {
        duraklamis_ = false;
        yokla();
    }
    zaman_.start();
}

bool Yoklayici::eventFilter(QObject* nesne, QEvent* olay) {
    // The filter sees the event before the widget does, so the check is queued until the widget
    // has handled it.
    if (nesne == sahip_ && (olay->type() == QEvent::Show || olay->type() == QEvent::Hide))
        QMetaObject::invokeMethod(
            this, [this] { gozden(); }, Qt::QueuedConnection);
    return false;
}

void Yoklayici::yokla() {
    if ((suruyor_ && !secenek_.cakisabilir) || !is_) return;
    suruyor_ = true;
    ++sayi_;
    // gorev::baslat keeps the lambda, captures and all, until it ends.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
    gorev::baslat([self = QPointer<Yoklayici>(this), is = is_]() -> QCoro::Task<void> {
        // The poller may be deleted during the wait, so self is tested before the flag is cleared;
        // rethrowing leaves the error to gorev::baslat.
        try {
            co_await is();
        } catch (...) {
            if (self) self->suruyor_ = false;
            throw;
        }
        if (self) self->suruyor_ = false;
    });
}
