#pragma once
// The photos a new slide video is chosen from, as a model/view grid of square tiles in three
// columns. A tile's thumbnail is fetched the first time a view asks for it, which a view does
// only for the tiles it paints, so a long list of candidates costs only what is on screen.
// Toggling a photo changes only the badges of the tiles whose place in the selection moved.

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QStyledItemDelegate>
#include <vector>

#include "core/istemci/kayit.h"
#include "widgets/liste_gorunumu.h"

class GorselDeposu;

class SlaytAdaylari : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        ResimRol = Qt::UserRole + 1,  // the thumbnail as a QImage (null until it came)
        HalRol,                       // ag_gorsel::Hal as an int
        SiraRol,                      // the place in the selection from 1; 0 when not chosen
    };

    explicit SlaytAdaylari(GorselDeposu* gorseller, QObject* ebeveyn = nullptr);

    // A new list of candidates: every tile starts unchosen and unfetched.
    void doldur(std::vector<Kayit> adaylar);
    // The selection as candidate rows in the order chosen; only tiles whose badge changed are
    // told so.
    void secimAta(const QList<int>& secim);

    const std::vector<Kayit>& adaylar() const { return adaylar_; }
    // Rows whose thumbnail a view has asked for so far.
    int istenenSayisi() const { return int(istenen_.size()); }

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    void iste(int satir) const;

    GorselDeposu* gorseller_;
    std::vector<Kayit> adaylar_;
    QList<int> secim_;
    // The thumbnails asked for in this list; an answer for an earlier list is dropped.
    mutable QSet<int> istenen_;
    mutable QHash<int, QImage> resimler_;
    mutable QSet<int> bozuk_;
    int nesil_ = 0;
};

// Paints a tile: the photo cropped to fill its square, and for a chosen one the pink frame
// and the round badge with its place.
class SlaytKaresi : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;

    static constexpr int kCerceve = 3;
    static constexpr int kRozet = 24;
};

// The grid itself: three square columns as wide as it is, as tall as its rows, so the page
// around it scrolls and only the tiles inside the page's view are painted.
class SlaytIzgarasi : public ListeGorunumu {
    Q_OBJECT
public:
    explicit SlaytIzgarasi(QWidget* ebeveyn = nullptr);
    void setModel(QAbstractItemModel* model) override;
    QSize sizeHint() const override;

    static constexpr int kSutun = 3;

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void mouseDoubleClickEvent(QMouseEvent* olay) override;

private:
    void kareAyarla();
};
