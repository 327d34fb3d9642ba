#pragma once
// The bottom navigation bar: one checkable button per tab, the icon over its label, the selected
// one in copper on a pale green marker, the rest grey. Its text never grows above 1.0 with the
// text scale, so the labels keep fitting side by side. Every screen with tabs uses this one.
//
// Keyboard: Tab reaches the items one by one, the arrow keys move between them (wrapping, in the
// reading direction), Enter or Space picks the focused one, Ctrl+1 … Ctrl+9 pick an item from
// anywhere in the window (its tooltip shows the keys). Assistive tools see a page-tab list of
// page tabs, the selected one marked selected; a tab's action picks it, as a click does.

#include <QFrame>
#include <QList>
#include <initializer_list>

class QToolButton;
class SayiRozeti;

class AltSekmeCubugu : public QFrame {
    Q_OBJECT
public:
    struct Oge {
        QString ad;      // the button's object name
        char32_t ikon;   // icon glyph (tema::glif)
        QString etiket;  // shown under the icon and read out as its accessible name
    };

    explicit AltSekmeCubugu(std::initializer_list<Oge> ogeler, QWidget* ebeveyn = nullptr);

    int sayi() const { return int(dugmeler_.size()); }
    int secili() const { return secili_; }
    QToolButton* dugme(int sira) const;
    // The font the item's label is drawn in at its present width: smaller than the bar's own where
    // the label would not fit whole (it is never cut).
    QFont etiketYazisi(int sira) const;

    // Marks `sira` as the selected item (the others as not), without signalling.
    void seciliAyarla(int sira);
    // For a language change.
    void etiketAta(int sira, const QString& etiket);
    // The count badge over the item's icon, hidden while 0. The badge is made on the first call.
    void rozetAta(int sira, qint64 sayi);

Q_SIGNALS:
    // The user picked `sira` (also when it already was the selected one); the bar has already
    // marked it selected.
    void secildi(int sira);

protected:
    bool eventFilter(QObject* o, QEvent* olay) override;

private:
    void sec(int sira);
    void odakTasi(int sira, int adim);

    QList<QToolButton*> dugmeler_;
    QList<SayiRozeti*> rozetler_;
    int secili_ = -1;
};
