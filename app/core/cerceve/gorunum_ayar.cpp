#include "core/cerceve/gorunum_ayar.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "core/cerceve/tema.h"

namespace gorunum_ayar {
namespace {

double gOlcek = 1.0;

// Properties kept on every widget we give a font: its unscaled font, the font we gave it, and
// whether that base came from its parent rather than from code.
//
// Every widget gets its size from here, explicitly: under a style sheet Qt hands a widget made,
// moved or polished after its parent was polished the application's font, not its parent's,
// so an inherited size cannot be trusted to arrive by itself.
constexpr char kTaban[] = "tn_taban_yazi";
constexpr char kVerilen[] = "tn_verilen_yazi";
constexpr char kMiras[] = "tn_miras_yazi";
constexpr char kSinir[] = "tn_olcek_siniri";

struct Hal {
    QFont taban;   // the unscaled font the widget's children inherit
    double olcek;  // the scale in force for them
};

// The scales given so far, limits included: a size that is one of these times a widget's base
// is a size we gave it (the style sheet may hand back a copy it kept from an earlier polish).
QList<double>& verilenOlcekler() {
    static QList<double> olcekler{1.0};
    return olcekler;
}

qreal boyu(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75; }

bool bizimBoyumuz(const QFont& yazi, const QFont& taban) {
    for (double o : verilenOlcekler())
        if (std::abs(boyu(yazi) - boyu(taban) * o) < 0.01) return true;
    return false;
}

// Whether `w` draws in a font of its own (set by code or a style-sheet size), and which.
bool kendiTabani(const QWidget* w, QFont* taban) {
    const QVariant verilen = w->property(kVerilen);
    if (verilen.isValid()) {
        const QFont once = w->property(kTaban).value<QFont>();
        // Still ours, or ours restyled by the sheet (a weight) or handed back by it from an earlier
        // polish: the base stays, in whatever else the widget has now.
        if (verilen.value<QFont>() == w->font() || bizimBoyumuz(w->font(), once)) {
            if (w->property(kMiras).toBool()) return false;
            *taban = tema::boyuyla(w->font(), once);
            return true;
        }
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

Hal pencereHali(const QWidget* w) { return {QApplication::font(w), gOlcek}; }

Hal ebeveynHali(const QWidget* w) {
    const QWidget* ebeveyn = w->isWindow() ? nullptr : w->parentWidget();
    if (!ebeveyn) return pencereHali(w);
    bool acik = false;
    return kendiHali(ebeveyn, ebeveynHali(ebeveyn), &acik);
}

// Gives `w` alone the font it is due under `ebeveyn`.
Hal tekUygula(QWidget* w, const Hal& ebeveyn) {
    bool acik = false;
    const Hal hal = kendiHali(w, ebeveyn, &acik);
    QFont taban = hal.taban;
    if (!acik) {
        // Inherited: the parent's base, with the weight and slant the style sheet gave this kind.
        const QFont& simdi = w->font();
        if (simdi.resolveMask() & QFont::WeightResolved) taban.setWeight(simdi.weight());
        if (simdi.resolveMask() & QFont::StyleResolved) taban.setStyle(simdi.style());
    }
    const QFont yeni = tema::olcekli(taban, hal.olcek);
    if (w->font() != yeni || !(w->font().resolveMask() & QFont::SizeResolved)) w->setFont(yeni);
    w->setProperty(kTaban, taban);
    w->setProperty(kMiras, !acik);
    w->setProperty(kVerilen, w->font());
    return hal;
}

void uygula(QWidget* w, const Hal& ebeveyn) {
    const Hal hal = tekUygula(w, ebeveyn);
    for (QObject* c : w->children())
        if (auto* cw = qobject_cast<QWidget*>(c)) uygula(cw, cw->isWindow() ? pencereHali(cw) : hal);
}

// Widgets an update adds to a screen already on show (a row, a chip, an empty state), windows
// opened later and widgets the style sheet polishes follow the live scale on their own: no
// updater has to remember it. A widget is taken once its polish is over (the sheet sets fonts
// while polishing), which its parent hears as ChildPolished; a window on its own Polish.
class YeniGelenler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::ChildPolished) {
            QObject* cocuk = static_cast<QChildEvent*>(olay)->child();
            if (cocuk && cocuk->isWidgetType()) {
                auto* w = static_cast<QWidget*>(cocuk);
                if (!w->isWindow()) tekUygula(w, ebeveynHali(w));
            }
        } else if (olay->type() == QEvent::Polish && nesne->isWidgetType()) {
            auto* w = static_cast<QWidget*>(nesne);
            if (w->isWindow()) tekUygula(w, pencereHali(w));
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
    if (!verilenOlcekler().contains(olcek)) verilenOlcekler().append(olcek);
    yeniGelenleriIzle();
    for (auto* w : QApplication::topLevelWidgets()) uygula(w, pencereHali(w));
}

double yaziOlcek() { return gOlcek; }

void olcekSiniri(QWidget* w, double enFazla) {
    yeniGelenleriIzle();
    if (!verilenOlcekler().contains(enFazla)) verilenOlcekler().append(enFazla);
    w->setProperty(kSinir, enFazla);
    olcekUygula(w);
}

void olcekUygula(QWidget* kok) {
    if (kok) uygula(kok, ebeveynHali(kok));
}

}  // namespace gorunum_ayar
