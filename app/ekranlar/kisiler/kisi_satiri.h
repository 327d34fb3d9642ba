#pragma once
// One row of the people list, painted: the person's picture, name and subtitle, the life
// badge and a chevron, with a divider under every row but the last. Painted rather than made
// of widgets so a list of any length costs only the rows on screen.

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QStyledItemDelegate>

class QPainter;

namespace kisi_satiri {

// The shared badge look, painted: a pill of `metin` from `sol`, its size given by rozetBoyutu.
// (The picture is avatar::ciz, with the photo the model holds.)
QSizeF rozetBoyutu(const QString& metin);
void rozetCiz(QPainter& p, const QRectF& alan, const QString& metin, const QColor& zemin, const QColor& renk);

// Sizes, in logical pixels before the text scale.
inline constexpr qreal kYukseklik = 72;
inline constexpr qreal kAyracGirinti = 72;
inline constexpr qreal kAvatarBoyut = 22;  // half the picture's side
inline constexpr qreal kKenarBosluk = 16;

}  // namespace kisi_satiri

class KisiSatiri : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
};
