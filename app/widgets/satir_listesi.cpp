/*
 * Matches incoming records to the rows already shown and reuses their widgets by key. kur must
 * come before the first doldur that brings records. doldur matches or makes the rows, drops the
 * leftovers, then fills and places the rest in order.
 */
#include "widgets/satir_listesi.h"

#include <QBoxLayout>
#include <QMultiHash>

#include "widgets/duzen.h"
#include "widgets/sarma_duzeni.h"

SatirListesi::SatirListesi(QWidget* ebeveyn, Qt::Orientation yon)
    : QWidget(ebeveyn),
      duzen_(new QBoxLayout(yon == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this)),
      anahtar_([](const Kayit& k) { return QString::number(k.kimlik("id")); }) {
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(0);
}

SatirListesi::SatirListesi(int yatay, int dikey, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      duzen_(new SarmaDuzeni(this, yatay, dikey)),
      anahtar_([](const Kayit& k) { return QString::number(k.kimlik("id")); }) {}

void SatirListesi::aralikAta(int aralik) { duzen_->setSpacing(aralik); }

void SatirListesi::yerlestir(int sira, QWidget* w) {
    // The two constructors make just these two layouts. SarmaDuzeni declares no Q_OBJECT, so it is
    // reached by elimination; another layout type would need its own branch.
    if (auto* kutu = qobject_cast<QBoxLayout*>(duzen_))
        kutu->insertWidget(sira, w);
    else
        static_cast<SarmaDuzeni*>(duzen_)->insertWidget(sira, w);
}

void SatirListesi::doldur(const std::vector<Kayit>& kayitlar) {
    // A key given twice keeps one row per time it is given.
    QMultiHash<QString, QWidget*> eskiler;
    // Inserted backwards because constFind gives the latest insertion: rows A and B under one key
    // come back as A, then B.
    for (auto it = satirlar_.rbegin(); it != satirlar_.rend(); ++it) eskiler.insert(it->anahtar, it->widget);
    std::vector<Satir> yeni;
    yeni.reserve(kayitlar.size());
    for (const Kayit& k : kayitlar) {
        const QString anahtar = anahtar_(k);
        if (auto it = eskiler.constFind(anahtar); it != eskiler.constEnd()) {
            yeni.push_back({anahtar, it.value(), k});
            eskiler.erase(it);
            continue;
        }
        QWidget* w = yap_(this);
        // Shown before its first fill, which may hide parts of it, or the row itself.
        w->show();
        yeni.push_back({anahtar, w, k});
    }
    for (QWidget* w : std::as_const(eskiler)) {
        duzen_->removeWidget(w);
        duzen::birak(w);
    }
    // Set before the filling, so kayit() called from the filler already gives the new record.
    satirlar_ = std::move(yeni);
    // Rows before i are settled. Going from A B C to C A B moves only C; a new row has index -1
    // and is inserted.
    for (int i = 0; i < int(satirlar_.size()); ++i) {
        Satir& s = satirlar_[size_t(i)];
        doldur_(s.widget, s.kayit);
        // Moved within the layout, never out of its parent: focus and open menus stay.
        if (duzen_->indexOf(s.widget) != i) {
            duzen_->removeWidget(s.widget);
            yerlestir(i, s.widget);
        }
    }
}

QWidget* SatirListesi::satirBul(const QString& anahtar) const {
    for (const Satir& s : satirlar_)
        if (s.anahtar == anahtar) return s.widget;
    return nullptr;
}

Kayit SatirListesi::kayit(const QWidget* satir) const {
    // Climbs from a widget inside a row to the row itself; null or an outside widget ends in an
    // empty record.
    for (const QWidget* w = satir; w && w != this; w = w->parentWidget())
        for (const Satir& s : satirlar_)
            if (s.widget == w) return s.kayit;
    return {};
}
