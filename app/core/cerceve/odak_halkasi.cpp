/*
 * An event filter on the application and its focusChanged signal keep two things current: whether
 * the keyboard is in use, and which widget has the focus. Each change leads to guncelle, which
 * hides the ring or places it around that widget, making a new one when the window differs. The
 * ring paints through ciz(), which other views can call too, with klavyede() telling them when.
 */
#include "core/cerceve/odak_halkasi.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVariant>

#include "core/cerceve/tema.h"

namespace odak_halkasi {
namespace {

// Set by the first key press that is not a bare modifier, cleared by the next mouse press. It
// starts false, so a focus given at start-up shows no ring.
bool klavye = false;

bool degistiriciMi(int tus) {
    return tus == Qt::Key_Shift || tus == Qt::Key_Control || tus == Qt::Key_Alt || tus == Qt::Key_Meta ||
           tus == Qt::Key_AltGr;
}

// Controls whose focused look is their own: the text fields' border and caret, item views.
bool kendiGosterir(const QWidget* w) {
    if (w->property(kendiCizer).toBool()) return true;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QAbstractItemView*>(w))
        return true;
    // A list box that cannot be edited has no caret to show and gets the ring.
    if (auto* k = qobject_cast<const QComboBox*>(w)) return k->isEditable();
    return false;
}

// The corner of the control as the theme draws it.
qreal yaricapi(const QWidget* w) {
    const QString tur = w->property(tema::turOzelligi).toString();
    // Half the height makes the ends full half circles: a chip 32 high gets radius 16.
    if (tur == tema::turAdi(tema::Tur::Cip)) return w->height() / 2.0;
    if (tur == tema::turAdi(tema::Tur::Kart)) return tema::olcu::kartYaricap;
    if (tur == tema::turAdi(tema::Tur::Yuzen) || tur == tema::turAdi(tema::Tur::YuzenYesil)) return 16;
    if (!tur.isEmpty()) return tema::olcu::dugmeYaricap;
    return tema::olcu::alanYaricap;
}

// The ring, a see-through child of the focused control's window laid over it.
class Halka : public QWidget {
public:
    explicit Halka(QWidget* pencere) : QWidget(pencere) {
        setObjectName(QStringLiteral("odakHalkasi"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void yerlestir(QWidget* hedef) {
        // Room for the gap and the whole stroke: 2 + 2 = 4 on each side, so a control of 100 by 30
        // needs a ring widget of 108 by 38.
        const int pay = int(std::ceil(kalinlik + aralik));
        QWidget* pencere = parentWidget();
        const QRect alan(hedef->mapTo(pencere, QPoint()), hedef->size());
        // Never over what a scroll view hides: clipped by every viewport the control is in.
        QRect kirp = alan.adjusted(-pay, -pay, pay, pay);
        for (QWidget* u = hedef->parentWidget(); u && u != pencere; u = u->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(u->parentWidget()) &&
                static_cast<QAbstractScrollArea*>(u->parentWidget())->viewport() == u)
                kirp &= QRect(u->mapTo(pencere, QPoint()), u->size());
        if (kirp.isEmpty()) {
            hide();
            return;
        }
        setGeometry(kirp);
        // The control's rectangle in the ring's own coordinates, which may start below zero. If
        // the control begins at x 10 and the viewport at 20, it starts at -10, and the ring is cut
        // off there instead of squeezed.
        kontrol_ = alan.translated(-kirp.topLeft());
        yaricap_ = yaricapi(hedef);
        // Siblings made after the ring would otherwise lie over it.
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        ciz(p, kontrol_, yaricap_);
    }

private:
    QRectF kontrol_;
    qreal yaricap_ = 0;
};

class Izleyici : public QObject {
public:
    explicit Izleyici(QApplication& u) : QObject(&u) {
        u.installEventFilter(this);
        connect(&u, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) { hedefAta(yeni); });
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        switch (olay->type()) {
            case QEvent::KeyPress:
                // A modifier alone (Ctrl held for a zoom with the wheel) moves no focus.
                if (!klavye && !degistiriciMi(static_cast<QKeyEvent*>(olay)->key())) {
                    // Set before hedefAta, because guncelle reads it. The key arrives before it
                    // moves the focus, so the ring first appears on the current widget and follows
                    // through focusChanged.
                    klavye = true;
                    hedefAta(QApplication::focusWidget());
                }
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (klavye) {
                    klavye = false;
                    if (halka_) halka_->hide();
                    // A widget that draws its own focus must repaint to drop its mark, as hiding
                    // the ring does not touch it.
                    if (auto* w = QApplication::focusWidget()) w->update();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                // A moved or hidden ancestor changes the control's place in the window too. The
                // ring is not in this chain, so placing it does not trigger another round.
                if (hedef_ && zincirde(nesne)) guncelle();
                break;
            default:
                break;
        }
        // The filter only watches; returning true would withhold the event from its receiver.
        return false;
    }

private:
    bool zincirde(QObject* nesne) const {
        for (QWidget* w = hedef_; w; w = w->parentWidget())
            if (w == nesne) return true;
        return false;
    }

    void hedefAta(QWidget* yeni) {
        hedef_ = yeni;
        // The style draws its own focus frame (dark on a filled button, a grey square on an
        // icon button) once the window knows the keyboard moved the focus; the ring stands
        // for it instead.
        if (yeni) yeni->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        guncelle();
    }

    void guncelle() {
        QWidget* h = hedef_;
        const bool goster = h && klavye && h->isVisible() && !h->isWindow() && !kendiGosterir(h);
        if (!goster) {
            if (halka_) halka_->hide();
            return;
        }
        // A child widget cannot be drawn outside its window, so focus in another window needs a
        // new ring. The QPointer turns null if the old window took its ring with it.
        if (!halka_ || halka_->parentWidget() != h->window()) {
            delete halka_.data();
            halka_ = new Halka(h->window());
        }
        halka_->yerlestir(h);
    }

    QPointer<QWidget> hedef_;
    QPointer<Halka> halka_;
};

}  // namespace

void kur(QApplication& uygulama) {
    // The watcher is a child of the application, so the pointer clears itself when that is
    // destroyed; until then further calls do nothing.
    static QPointer<QObject> izleyici;
    if (!izleyici) izleyici = new Izleyici(uygulama);
}

bool klavyede() { return klavye; }

void ciz(QPainter& p, const QRectF& alan, qreal yaricap) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(tema::renk::yesil, kalinlik));
    // The pen is centred on its path: 2 + 2 / 2 = 3 outside the control, so the stroke covers 2 to
    // 4. The corner radius grows by the same 3 to stay parallel, up to half the shorter side.
    const qreal d = aralik + kalinlik / 2;
    const QRectF r = alan.adjusted(-d, -d, d, d);
    const qreal y = std::min(yaricap + d, std::min(r.width(), r.height()) / 2);
    p.drawRoundedRect(r, y, y);
    p.restore();
}

}  // namespace odak_halkasi
