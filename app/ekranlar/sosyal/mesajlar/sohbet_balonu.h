#pragma once
// One chat row, painted: the day's chip when the row opens a new day, the bubble (own messages
// at the end side on the dark green gradient, the other side's at the start on white, withdrawn
// ones outlined with the grey italic note), a status quote above the text, the time of day
// under it, and "Görüldü" under the last own message the other side has read.

#include <QFont>
#include <QRectF>
#include <QStyledItemDelegate>

class Bicim;

class SohbetBalonu : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Day chips are written in the user's date format from `bicim` (none: as the day's key).
    explicit SohbetBalonu(const Bicim* bicim, QObject* ebeveyn = nullptr);

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    // The height a row will about need, from its texts' lengths, without shaping them: what a
    // long list holds for the rows not yet in view.
    QSize tahminiBoyut(const QStyleOptionViewItem& secenek, const QModelIndex& i) const;

    // The bubble of the row in `secenek.rect`, mirrored for its direction (what a right click
    // must hit).
    QRectF balonAlani(const QStyleOptionViewItem& secenek, const QModelIndex& i) const;

    // The share of the row's width a bubble may take.
    static constexpr qreal kEnFazlaGenislik = 0.78;

private:
    struct YaziOlcusu {
        QFont yazi;
        qreal yukseklik = 0;  // of one line
        qreal ortalama = 0;   // a character's average width
    };
    struct Yazilar {
        double olcek = -1;
        YaziOlcusu metin, silindi, alinti, saat, cip;
    };
    struct Yerlesim;
    const Yazilar& yazilar() const;
    QString gunMetni(const QModelIndex& i) const;
    Yerlesim yerlestir(const QStyleOptionViewItem& secenek, const QModelIndex& i, bool tahmini = false) const;

    const Bicim* bicim_;
    mutable Yazilar yazilar_;
};
