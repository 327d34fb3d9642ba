#pragma once
// The floating action button: the page's one main action, floating over its content at the
// trailing bottom corner of its parent (right in left-to-right, left in right-to-left). With
// words it grows sideways beside its icon. Leave room below the last entry of a list so it
// never covers it (kAltPay).

#include <QToolButton>

class YuzenDugme : public QToolButton {
    Q_OBJECT
public:
    // `ipucu` is its tooltip and accessible name; `yazi` (optional) is shown beside the icon.
    YuzenDugme(char32_t glif, const QString& ipucu, QWidget* ebeveyn, const QString& yazi = {});

    void metinleriAta(const QString& ipucu, const QString& yazi = {});
    // Where it stands for its parent's size and direction; it moves there by itself whenever
    // the parent is resized or turns direction.
    QPoint yer() const;

    static constexpr int kKenar = 56;
    static constexpr int kPay = 16;                    // from the parent's edges
    static constexpr int kAltPay = kKenar + 2 * kPay;  // room a list keeps below its last row

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    bool event(QEvent* olay) override;

private:
    void yerlestir();
    void izle();
    QWidget* izlenen_ = nullptr;
};
