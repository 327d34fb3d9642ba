#include "core/cerceve/gorunum_ayar.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace gorunum_ayar {
namespace {

double gOlcek = 1.0;

// Properties kept on a widget whose font we scale: its unscaled font and the font we gave it,
// so a font set later by code is taken as the new unscaled one.
constexpr char kTaban[] = "tn_taban_yazi";
constexpr char kVerilen[] = "tn_verilen_yazi";
constexpr char kSinir[] = "tn_olcek_siniri";

struct Hal {
    QFont taban;   // the unscaled font the widget's children inherit
    double olcek;  // the scale in force for them
};

bool kendiTabani(const QWidget* w, QFont* taban) {
    const QVariant verilen = w->property(kVerilen);
    if (verilen.isValid() && verilen.value<QFont>() == w->font()) {
        *taban = w->property(kTaban).value<QFont>();
        return true;
    }
    // A font set by code without a size inherits its size, and with it the scale.
    if (w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved)) {
        *taban = w->font();
        return true;
    }
    return false;
}

Hal kendiHali(const QWidget* w, const Hal& ebeveyn, bool* acik) {
    Hal hal = ebeveyn;
    *acik = kendiTabani(w, &hal.taban);
    if (const QVariant sinir = w->property(kSinir); sinir.isValid())
        hal.olcek = std::min(hal.olcek, sinir.toDouble());
    return hal;
}

Hal ebeveynHali(const QWidget* w) {
    const QWidget* ebeveyn = w->isWindow() ? nullptr : w->parentWidget();
    if (!ebeveyn) return {QApplication::font(w), gOlcek};
    bool acik = false;
    return kendiHali(ebeveyn, ebeveynHali(ebeveyn), &acik);
}

QFont olcekli(QFont yazi, double olcek) {
    if (yazi.pointSizeF() > 0)
        yazi.setPointSizeF(yazi.pointSizeF() * olcek);
    else if (yazi.pixelSize() > 0)
        yazi.setPixelSize(std::max(1, int(std::lround(yazi.pixelSize() * olcek))));
    return yazi;
}

void uygula(QWidget* w, const Hal& ebeveyn) {
    bool acik = false;
    const Hal hal = kendiHali(w, ebeveyn, &acik);
    // A window anchors the scale; so does an exempt widget whose scale differs from its parent's.
    const bool baglanti = w->isWindow() ? (acik || hal.olcek != 1.0) : (acik || hal.olcek != ebeveyn.olcek);
    if (baglanti) {
        const QFont yeni = olcekli(hal.taban, hal.olcek);
        w->setProperty(kTaban, hal.taban);
        if (w->font() != yeni) w->setFont(yeni);
        w->setProperty(kVerilen, w->font());
    }
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c))
            uygula(cw, cw->isWindow() ? Hal{QApplication::font(cw), gOlcek} : hal);
}

// Widgets an update adds to a screen already on show (a row, a chip, an empty state) follow
// the live scale on their own, before they are first shown: no updater has to remember it.
class YeniGelenler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Polish && nesne->isWidgetType()) {
            auto* w = static_cast<QWidget*>(nesne);
            if (!w->isWindow() && w->parentWidget()) uygula(w, ebeveynHali(w));
        }
        return false;
    }
};

void yeniGelenleriIzle() {
    static QPointer<YeniGelenler> izleyici;
    if (izleyici || !qApp) return;
    izleyici = new YeniGelenler(qApp);
    qApp->installEventFilter(izleyici);
}

}  // namespace

void yonAyarla(Qt::LayoutDirection yon) { QApplication::setLayoutDirection(yon); }

void yaziOlcekAyarla(double olcek) {
    if (!(olcek > 0)) return;
    gOlcek = olcek;
    yeniGelenleriIzle();
    for (auto* w : QApplication::topLevelWidgets()) uygula(w, {QApplication::font(w), gOlcek});
}

double yaziOlcek() { return gOlcek; }

void olcekSiniri(QWidget* w, double enFazla) {
    yeniGelenleriIzle();
    w->setProperty(kSinir, enFazla);
    olcekUygula(w);
}

void olcekUygula(QWidget* kok) {
    if (kok) uygula(kok, ebeveynHali(kok));
}

}  // namespace gorunum_ayar
