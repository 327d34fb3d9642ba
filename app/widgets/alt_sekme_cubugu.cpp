#include "widgets/alt_sekme_cubugu.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "widgets/erisim.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/yazi.h"

namespace {

constexpr QSize kIsaret(56, 28);  // the marker behind the selected icon
constexpr int kIkon = 24;
constexpr int kUst = 4;  // above the marker
constexpr int kAra = 4;  // between the marker and the label
constexpr int kAlt = 4;  // below the label
constexpr int kYan = 4;  // either side of the widest of marker and label

// Ctrl+1, Ctrl+2, …: the keys of the first nine items.
QKeySequence tuslar(int sira) {
    return sira >= 0 && sira < 9 ? QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + sira)) : QKeySequence();
}

// Paints itself so that the selected look (marker, copper, bold label) needs no font change on
// the button: its font stays what the text scale sees.
class SekmeDugmesi : public QToolButton {
    Q_OBJECT
public:
    SekmeDugmesi(char32_t ikon, QWidget* ebeveyn) : QToolButton(ebeveyn), ikon_(ikon) {
        setCheckable(true);
        setAutoRaise(true);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(tema::stil(tema::Rol::Sekme).yazi);
    }

    QSize sizeHint() const override {
        const QFontMetrics fm(kalin());
        return {std::max(kIsaret.width(), fm.horizontalAdvance(text())) + 2 * kYan,
                kUst + kIsaret.height() + kAra + fm.height() + kAlt};
    }
    QSize minimumSizeHint() const override { return {kIsaret.width() + 2 * kYan, sizeHint().height()}; }

    // The label's font as drawn at the present width: a label too long for its item is drawn
    // smaller, whole, rather than cut.
    QFont etiketYazisi() const { return Yazi::sigan(agirligiyla(), text(), width() - kYan); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool secili = isChecked();
        const QRect isaret(QPoint((width() - kIsaret.width()) / 2, kUst), kIsaret);
        const qreal yaricap = kIsaret.height() / 2.0;
        if (secili || isDown() || underMouse()) {
            p.setOpacity(secili ? 1.0 : 0.5);
            p.setPen(Qt::NoPen);
            p.setBrush(tema::renk::acikYesil);
            p.drawRoundedRect(QRectF(isaret), yaricap, yaricap);
            p.setOpacity(1.0);
        }
        const QColor renk = secili ? tema::renk::bakir : tema::renk::gri;
        QRect ikonAlani(0, 0, kIkon, kIkon);
        ikonAlani.moveCenter(isaret.center());
        // The filled form marks the chosen tab, the outlined one the others.
        p.drawPixmap(ikonAlani, secili ? tema::ikonResmi(ikon_, kIkon, renk, devicePixelRatioF())
                                       : tema::cizgiResmi(ikon_, kIkon, renk, devicePixelRatioF()));

        p.setFont(etiketYazisi());
        p.setPen(renk);
        // The line of the label at its full size; a smaller one stands in the middle of it.
        const QRect metinAlani(kYan / 2, isaret.bottom() + 1 + kAra, width() - kYan,
                               QFontMetrics(agirligiyla()).height());
        p.drawText(metinAlani, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, text());
        // The keyboard focus is the theme's one ring around the button (odak_halkasi).
    }

private:
    // The label's font in the weight of its state (bold when selected), at the bar's size.
    QFont agirligiyla() const {
        QFont f = font();
        f.setWeight(isChecked() ? QFont::Bold : QFont::Medium);
        return f;
    }
    // The selected label's font: the size hint makes room for it so nothing moves on selection.
    QFont kalin() const {
        QFont f = font();
        f.setWeight(QFont::Bold);
        return f;
    }

    char32_t ikon_;
};

// Assistive tools see a page-tab list of page tabs: each reports whether it is the selected one
// (never "checked": the check is only how the button paints), and its action switches to it.
class SekmeErisimi : public DugmeErisimi {
public:
    explicit SekmeErisimi(QAbstractButton* d) : DugmeErisimi(d, QAccessible::PageTab) {}
    QAccessible::State state() const override {
        QAccessible::State s = DugmeErisimi::state();
        s.checkable = false;
        s.checked = false;
        s.selectable = true;
        s.selected = dugme()->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        QStringList adlar = DugmeErisimi::actionNames();
        adlar.replaceInStrings(toggleAction(), pressAction());
        return adlar;
    }
};

QAccessibleInterface* sekmeFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("SekmeDugmesi") && nesne && nesne->isWidgetType())
        return new SekmeErisimi(static_cast<QAbstractButton*>(nesne));
    if (sinif == QLatin1String("AltSekmeCubugu") && nesne && nesne->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(nesne), QAccessible::PageTabList);
    return nullptr;
}

}  // namespace

AltSekmeCubugu::AltSekmeCubugu(std::initializer_list<Oge> ogeler, QWidget* ebeveyn) : QFrame(ebeveyn) {
    static const bool erisimKurulu = (QAccessible::installFactory(sekmeFabrikasi), true);
    Q_UNUSED(erisimKurulu);
    setObjectName(QStringLiteral("sekmeCubugu"));
    tema::turAta(this, tema::Tur::AltBar);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(tema::aralik::kucuk, tema::aralik::dar, tema::aralik::kucuk, tema::aralik::dar);
    duzen->setSpacing(0);
    for (const Oge& o : ogeler) {
        const int sira = int(dugmeler_.size());
        auto* d = new SekmeDugmesi(o.ikon, this);
        d->setObjectName(o.ad);
        d->installEventFilter(this);
        connect(d, &QToolButton::clicked, this, [this, sira] { sec(sira); });
        if (const QKeySequence t = tuslar(sira); !t.isEmpty())
            kisayol::ekle(d, t, [d] {
                if (d->isEnabled()) d->click();
            });
        duzen->addWidget(d);
        dugmeler_.append(d);
        rozetler_.append(nullptr);
        etiketAta(sira, o.etiket);
    }
    seciliAyarla(0);
    // The labels stay side by side at the largest text scale.
    gorunum_ayar::olcekSiniri(this, 1.0);
}

QFont AltSekmeCubugu::etiketYazisi(int sira) const {
    auto* d = qobject_cast<SekmeDugmesi*>(dugme(sira));
    return d ? d->etiketYazisi() : QFont();
}

QToolButton* AltSekmeCubugu::dugme(int sira) const {
    return sira >= 0 && sira < dugmeler_.size() ? dugmeler_[sira] : nullptr;
}

void AltSekmeCubugu::seciliAyarla(int sira) {
    if (sira < 0 || sira >= dugmeler_.size()) return;
    secili_ = sira;
    QAccessible::State secim;
    secim.selected = true;
    for (int i = 0; i < dugmeler_.size(); ++i) {
        if (dugmeler_[i]->isChecked() == (i == sira)) continue;
        dugmeler_[i]->setChecked(i == sira);
        erisim::durumDegisti(dugmeler_[i], secim);
    }
}

void AltSekmeCubugu::etiketAta(int sira, const QString& etiket) {
    QToolButton* d = dugme(sira);
    if (!d || d->text() == etiket) return;
    d->setText(etiket);
    d->setAccessibleName(etiket);
    kisayol::ipucuAta(d, etiket, tuslar(sira));
    d->updateGeometry();
}

void AltSekmeCubugu::rozetAta(int sira, qint64 sayi) {
    QToolButton* d = dugme(sira);
    if (!d) return;
    SayiRozeti*& rozet = rozetler_[sira];
    if (!rozet) rozet = new SayiRozeti(d, SayiRozeti::Yer::Simge);
    rozet->sayiAta(sayi);
}

void AltSekmeCubugu::sec(int sira) {
    // The click has toggled the button; a tap on the selected one must not leave it unchecked.
    seciliAyarla(sira);
    Q_EMIT secildi(sira);
}

void AltSekmeCubugu::odakTasi(int sira, int adim) {
    const int n = int(dugmeler_.size());
    for (int k = 1; k < n; ++k) {
        QToolButton* d = dugmeler_[((sira + adim * k) % n + n) % n];
        if (d->isEnabled() && d->isVisible()) {
            d->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool AltSekmeCubugu::eventFilter(QObject* o, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress) return QFrame::eventFilter(o, olay);
    const int sira = dugmeler_.indexOf(qobject_cast<QToolButton*>(o));
    auto* tus = static_cast<QKeyEvent*>(olay);
    if (sira < 0 || (tus->modifiers() & ~Qt::KeypadModifier)) return QFrame::eventFilter(o, olay);
    const bool ters = layoutDirection() == Qt::RightToLeft;
    switch (tus->key()) {
        case Qt::Key_Left:
            odakTasi(sira, ters ? 1 : -1);
            return true;
        case Qt::Key_Right:
            odakTasi(sira, ters ? -1 : 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Space is the button's own key; Enter picks alike.
            if (!tus->isAutoRepeat()) dugmeler_[sira]->click();
            return true;
        default:
            return QFrame::eventFilter(o, olay);
    }
}

#include "alt_sekme_cubugu.moc"
