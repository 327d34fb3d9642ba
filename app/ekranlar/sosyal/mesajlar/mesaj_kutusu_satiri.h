#pragma once
// One inbox row, painted: the round avatar, the name over the last message, and at the end the
// message's age over the unread badge or "Görüldü". The member picker paints its rows with the
// same delegate, smaller and with the name alone.

#include <QStyledItemDelegate>

class MesajKutusuSatiri : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `yaricap`: the avatar's radius; `ayrac`: thin dividers between the rows.
    MesajKutusuSatiri(qreal yaricap, bool ayrac, QObject* ebeveyn = nullptr);

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;

private:
    qreal yaricap_;
    bool ayrac_;
};
