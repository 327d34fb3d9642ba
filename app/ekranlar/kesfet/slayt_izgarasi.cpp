/*
 * The tiles get their content through model roles alone: the delegate asks data for state, image
 * and place, and that question is what starts a fetch. The answer arrives in a callback, which
 * stores the image or marks the row broken and emits dataChanged for that one tile. istenen_,
 * resimler_ and bozuk_ are keyed by row of adaylar_, so they are valid only together with it. The
 * view derives its cell size from its width and its height from the number of rows.
 */
#include "ekranlar/kesfet/slayt_izgarasi.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/ag_gorsel.h"

SlaytAdaylari::SlaytAdaylari(GorselDeposu* gorseller, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn), gorseller_(gorseller) {}

// Whatever is keyed by row is emptied before endResetModel, because views read the model again at
// that point. The reset also makes SlaytIzgarasi refit its height.
void SlaytAdaylari::doldur(std::vector<Kayit> adaylar) {
    beginResetModel();
    adaylar_ = std::move(adaylar);
    secim_.clear();
    istenen_.clear();
    resimler_.clear();
    bozuk_.clear();
    // Row numbers start over with the new list. Without this step a late answer for the old row 3
    // would land on the new row 3.
    ++nesil_;
    endResetModel();
}

void SlaytAdaylari::secimAta(const QList<int>& secim) {
    QSet<int> degisen;
    const auto yer = [](const QList<int>& l, int satir) { return l.indexOf(satir); };
    // This pass finds rows that left or moved, the next one those that joined. From [4, 7, 2] to
    // [4, 2], row 7 loses its place and row 2 goes from third to second, so those two are
    // signalled and row 4 is not.
    for (const int satir : secim_)
        if (yer(secim, satir) != yer(secim_, satir)) degisen.insert(satir);
    for (const int satir : secim)
        if (yer(secim, satir) != yer(secim_, satir)) degisen.insert(satir);
    // Has to be replaced before the signals go out, since a view answers them by asking data for
    // the new place.
    secim_ = secim;
    for (const int satir : std::as_const(degisen)) {
        if (satir < 0 || satir >= rowCount()) continue;
        const QModelIndex i = index(satir);
        Q_EMIT dataChanged(i, i, {SiraRol, Qt::AccessibleDescriptionRole});
    }
}

int SlaytAdaylari::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(adaylar_.size()); }

QVariant SlaytAdaylari::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const int satir = i.row();
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return dil::ce(QStringLiteral("Fotoğraf {n}"),
                           {{QStringLiteral("n"), QString::number(satir + 1)}});
        case Qt::AccessibleDescriptionRole: {
            // indexOf gives -1 for a row not chosen, so adding 1 yields 0 for "not chosen" and
            // counts the others from 1.
            const int sira = int(secim_.indexOf(satir)) + 1;
            return sira > 0 ? dil::ce(QStringLiteral("{n}. sırada seçildi"),
                                      {{QStringLiteral("n"), QString::number(sira)}})
                            : QString();
        }
        case SiraRol:
            return int(secim_.indexOf(satir)) + 1;
        case ResimRol:
            iste(satir);
            return resimler_.value(satir);
        case HalRol:
            // Must come before the look into bozuk_: a row without an address is marked broken
            // inside this call.
            iste(satir);
            if (bozuk_.contains(satir)) return int(ag_gorsel::Hal::Hata);
            return int(resimler_.contains(satir) ? ag_gorsel::Hal::Hazir : ag_gorsel::Hal::Yukleniyor);
        default:
            return {};
    }
}

// Called from data, which is const, hence the mutable caches and the const_cast that lets the
// callback emit a signal later.
void SlaytAdaylari::iste(int satir) const {
    if (istenen_.contains(satir)) return;
    // Marked before the request, so repaints during the fetch do not ask again. A failed row is
    // not retried until doldur clears the set.
    istenen_.insert(satir);
    const QString yol = adaylar_[size_t(satir)].alan("url");
    auto* bu = const_cast<SlaytAdaylari*>(this);
    // Needs no dataChanged, because the caller reads the state right after this returns.
    if (!gorseller_ || yol.isEmpty()) {
        bozuk_.insert(satir);
        return;
    }
    gorseller_->iste(yol, bu, [bu, satir, nesil = nesil_](const QImage& resim) {
        if (nesil != bu->nesil_ || satir >= bu->rowCount()) return;
        if (resim.isNull())
            bu->bozuk_.insert(satir);
        else
            bu->resimler_.insert(satir, resim);
        const QModelIndex i = bu->index(satir);
        Q_EMIT bu->dataChanged(i, i, {ResimRol, HalRol});
    });
}

void SlaytKaresi::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF alan =
        QRectF(secenek.rect)
            .adjusted(tema::aralik::kil, tema::aralik::kil, -tema::aralik::kil, -tema::aralik::kil);
    const auto hal = ag_gorsel::Hal(i.data(SlaytAdaylari::HalRol).toInt());
    ag_gorsel::ciz(*p, alan, hal, i.data(SlaytAdaylari::ResimRol).value<QImage>(),
                   Qt::KeepAspectRatioByExpanding);
    const int sira = i.data(SlaytAdaylari::SiraRol).toInt();
    if (sira > 0) {
        // A pen is centred on the line it draws. Moving in by half of the 3 pixel frame, 1.5,
        // keeps the stroke inside the tile.
        const qreal yarim = kCerceve / 2.0;
        p->setPen(QPen(tema::renk::pembe, kCerceve));
        p->setBrush(Qt::NoBrush);
        p->drawRect(alan.adjusted(yarim, yarim, -yarim, -yarim));
        // The badge sits in the leading top corner, mirrored with the reading direction.
        const qreal pay = kCerceve + tema::aralik::dar;
        const qreal x =
            secenek.direction == Qt::RightToLeft ? alan.right() - pay - kRozet : alan.left() + pay;
        const QRectF rozet(x, alan.top() + pay, kRozet, kRozet);
        p->setPen(Qt::NoPen);
        p->setBrush(tema::renk::pembe);
        p->drawEllipse(rozet);
        p->setPen(tema::renk::beyaz);
        p->setFont(tema::cizimYazisi(tema::Rol::EtiketKucuk));
        p->drawText(rozet, Qt::AlignCenter, QString::number(sira));
    }
    p->restore();
}

QSize SlaytKaresi::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // A tile fills its cell of the grid.
    const auto* liste = qobject_cast<const QListView*>(parent());
    return liste ? liste->gridSize() : QSize();
}

SlaytIzgarasi::SlaytIzgarasi(QWidget* ebeveyn) : ListeGorunumu(ebeveyn) {
    sayfaListesiKur();
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // The choice lives in the model as an ordered list, which the view's own selection would not
    // express.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new SlaytKaresi(this));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SlaytIzgarasi::setModel(QAbstractItemModel* m) {
    ListeGorunumu::setModel(m);
    if (!m) return;
    connect(m, &QAbstractItemModel::modelReset, this, &SlaytIzgarasi::kareAyarla);
    // The model may already hold rows, and then no reset would follow to size the grid.
    kareAyarla();
}

QSize SlaytIzgarasi::sizeHint() const { return {ListeGorunumu::sizeHint().width(), height()}; }

void SlaytIzgarasi::mouseDoubleClickEvent(QMouseEvent* olay) {
    // Every tap toggles: the second of two quick ones is a press of its own, not an activation.
    mousePressEvent(olay);
}

void SlaytIzgarasi::resizeEvent(QResizeEvent* olay) {
    ListeGorunumu::resizeEvent(olay);
    // kareAyarla changes the height, which leads back here; reacting to the width alone keeps that
    // from going round in circles.
    if (olay->size().width() != olay->oldSize().width()) kareAyarla();
}

void SlaytIzgarasi::kareAyarla() {
    // The view wraps a cell that reaches its last pixel column, so three must end before it.
    const int kare = std::max(1, (viewport()->width() - 1) / kSutun);
    if (gridSize() != QSize(kare, kare)) setGridSize(QSize(kare, kare));
    // Division rounded up: 7 photos give (7 + 2) / 3 = 3 rows. At a viewport width of 361 a cell
    // is 360 / 3 = 120, so the grid becomes 360 high. No photos give a height of 0.
    const int satirlar = model() ? (model()->rowCount() + kSutun - 1) / kSutun : 0;
    setFixedHeight(satirlar * kare);
}
