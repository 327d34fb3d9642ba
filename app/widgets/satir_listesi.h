#pragma once
// A short mixed list from the service, one row per record, keyed by the record's id: a reload
// keeps the row of every key still present (it is only filled again), makes rows for new keys,
// drops the rows whose key went, and puts the rows in the answer's order without making them
// again. So the keyboard focus on a kept row or inside it, its open menu and its accessible
// object all survive every reload. Long lists and feeds are models (ListeGorunumu) instead.
//
//     liste_ = new SatirListesi(ic);
//     liste_->kur([this](QWidget* e) { return uyeSatiriYap(e); },           // once per key
//                 [this](ListeSatiri* s, const Kayit& u) { uyeyiDoldur(s, u); });  // every reload
//     liste_->doldur(uyeler_);
//
// The maker connects the row's signals once and reads the row's record when they fire
// (kayit(satir)); the filler sets only what changed, so a menu whose entries stay keeps its
// QMenu and QActions.

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/istemci/kayit.h"

class QLayout;

class SatirListesi : public QWidget {
    Q_OBJECT
public:
    // A column of rows, or a run of cards side by side (Qt::Horizontal).
    explicit SatirListesi(QWidget* ebeveyn = nullptr, Qt::Orientation yon = Qt::Vertical);
    // Chips or buttons wrapping onto further runs (SarmaDuzeni): `yatay` between the items of a
    // run, `dikey` between runs.
    SatirListesi(int yatay, int dikey, QWidget* ebeveyn = nullptr);

    // The room between rows of a column or a run of cards; none unless set.
    void aralikAta(int aralik);

    // `yap(ebeveyn)` makes an empty row of some widget type S; `doldur(S*, const Kayit&)` fills it.
    template <class Yap, class Doldur>
    void kur(Yap yap, Doldur doldur) {
        using S = std::remove_pointer_t<std::invoke_result_t<Yap&, QWidget*>>;
        yap_ = [yap = std::move(yap)](QWidget* e) mutable -> QWidget* { return yap(e); };
        doldur_ = [doldur = std::move(doldur)](QWidget* s, const Kayit& k) mutable {
            doldur(static_cast<S*>(s), k);
        };
    }
    // The key of a record; its "id" unless set.
    void anahtarAta(std::function<QString(const Kayit&)> anahtar) { anahtar_ = std::move(anahtar); }

    void doldur(const std::vector<Kayit>& kayitlar);

    int sayi() const { return int(satirlar_.size()); }
    QWidget* satir(int sira) const { return satirlar_.at(size_t(sira)).widget; }
    QWidget* satirBul(const QString& anahtar) const;
    // The record `satir` (a row of this list or a widget inside one) shows now; none for others.
    Kayit kayit(const QWidget* satir) const;

private:
    struct Satir {
        QString anahtar;
        QWidget* widget;
        Kayit kayit;
    };

    // Where row `sira` goes: QBoxLayout and SarmaDuzeni alike insert at an index.
    void yerlestir(int sira, QWidget* w);

    QLayout* duzen_;
    std::function<QWidget*(QWidget*)> yap_;
    std::function<void(QWidget*, const Kayit&)> doldur_;
    std::function<QString(const Kayit&)> anahtar_;
    std::vector<Satir> satirlar_;
};
