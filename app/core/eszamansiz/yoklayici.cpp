#include "core/eszamansiz/yoklayici.h"

#include <QEvent>
#include <QGuiApplication>

#include "core/eszamansiz/gorev.h"

Yoklayici::Yoklayici(QWidget* sahip, std::chrono::milliseconds aralik, std::function<QCoro::Task<void>()> is,
                     Secenek secenek)
    : QObject(sahip), _sahip(sahip), _is(std::move(is)), _secenek(secenek) {
    _zaman.setInterval(testAraligi > 0 ? std::chrono::milliseconds(testAraligi) : aralik);
    connect(&_zaman, &QTimer::timeout, this, &Yoklayici::_yokla);
    if (_sahip) _sahip->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] { _gozden(); });
}

void Yoklayici::baslat() {
    _istendi = true;
    _duraklamis = false;
    _gozden();
}

void Yoklayici::durdur() {
    _istendi = false;
    _zaman.stop();
}

void Yoklayici::aralikAyarla(std::chrono::milliseconds aralik) {
    _zaman.setInterval(aralik);
    if (_zaman.isActive()) _zaman.start();
}

bool Yoklayici::_durmali() const {
    if (!_sahip) return true;
    if (_secenek.gizlikenDur && !_sahip->isVisible()) return true;
    if (_secenek.pasifkenDur && QGuiApplication::applicationState() != Qt::ApplicationActive) return true;
    return false;
}

void Yoklayici::_gozden() {
    if (!_istendi) return;
    if (_durmali()) {
        if (_zaman.isActive()) {
            _zaman.stop();
            _duraklamis = true;
        }
        return;
    }
    if (_zaman.isActive()) return;
    // Coming back from a pause: what it shows may be stale, so refresh now.
    if (_duraklamis) {
        _duraklamis = false;
        _yokla();
    }
    _zaman.start();
}

bool Yoklayici::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == _sahip && (olay->type() == QEvent::Show || olay->type() == QEvent::Hide))
        QMetaObject::invokeMethod(
            this, [this] { _gozden(); }, Qt::QueuedConnection);
    return false;
}

void Yoklayici::_yokla() {
    if (_suruyor || !_is) return;
    _suruyor = true;
    ++_sayi;
    gorev::baslat([self = QPointer<Yoklayici>(this), is = _is]() -> QCoro::Task<void> {
        try {
            co_await is();
        } catch (...) {
            if (self) self->_suruyor = false;
            throw;
        }
        if (self) self->_suruyor = false;
    });
}
