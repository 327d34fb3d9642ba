#pragma once
// The notifications as a model keyed by their id, and the delegate that paints a row: the icon,
// the title (bold while unread), up to three lines under it, a light green tint behind an unread
// row and thin dividers between the rows.

#include <QStyledItemDelegate>

#include "widgets/kayit_modeli.h"

class Bicim;
class Saat;

class BildirimModeli : public KayitModeli {
    Q_OBJECT
public:
    enum Rol {
        KimlikRol = Qt::UserRole + 1,  // the notification's id
        IkonRol,                       // the glyph (char32_t as uint)
        AltYaziRol,                    // the lines under the title
        OkunduRol,                     // the notification is read
    };
    // The ages are measured on `saat` in `bicim`'s date format; both outlive the model.
    BildirimModeli(const Bicim& bicim, const Saat& saat, QObject* ebeveyn = nullptr);

    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    const Bicim& bicim_;
    const Saat& saat_;
};

class BildirimSatiri : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;

    static constexpr int kEnFazlaSatir = 3;
};
