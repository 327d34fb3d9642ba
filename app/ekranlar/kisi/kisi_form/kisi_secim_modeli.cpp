/*
 * Sorts the tree's people once by full name and lets each list refer to that order by index. A row
 * passes two hops on its way to a record: row minus one picks an index into the sorted places, and
 * that place's kayit picks the record in the tree. The lists hold a plain reference to the sorted
 * model, so the model has to outlive them.
 */
#include "ekranlar/kisi/kisi_form/kisi_secim_modeli.h"

#include <algorithm>

#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"

KisiSecimModeli::KisiSecimModeli(const Bicim& bicim, std::shared_ptr<const AgacVeri> veri, QObject* ebeveyn)
    : QObject(ebeveyn), bicim_(bicim), veri_(std::move(veri)) {
    // Without a tree the order stays empty and sayi() is 0; kisi() dereferences veri_, so it must
    // not be called then.
    if (!veri_) return;
    const auto& kisiler = veri_->kisiler();
    std::vector<Yer> yerler;
    yerler.reserve(kisiler.size());
    for (size_t i = 0; i < kisiler.size(); ++i) {
        const Kayit& k = kisiler[i];
        const QString c = k.alan("cinsiyet");
        // Only a one-unit value counts: "E" gives 'E', while "Erkek" gives 0 instead of its first
        // letter.
        const char16_t harf = c.size() == 1 ? char16_t(c.front().unicode()) : u'\0';
        yerler.push_back({yardimci::adSoyad(bicim_, k), int(i),
                          harf == u'E' || harf == u'K' || harf == u'B' ? char(harf) : '\0'});
    }
    // A plain comparison of code units, as the service's other clients sort; the tree's order
    // breaks ties so the same tree always lists alike.
    std::sort(yerler.begin(), yerler.end(), [](const Yer& a, const Yer& b) {
        const int f = QtPrivate::compareStrings(a.ad, b.ad);
        return f != 0 ? f < 0 : a.kayit < b.kayit;
    });
    yerler_ = std::move(yerler);
}

const Kayit& KisiSecimModeli::kisi(int i) const { return veri_->kisiler()[size_t(yerler_[size_t(i)].kayit)]; }

KisiSecimListesi::KisiSecimListesi(const KisiSecimModeli& kaynak, char cinsiyet, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn), kaynak_(kaynak) {
    yerler_.reserve(size_t(kaynak.sayi()));
    for (int i = 0; i < kaynak.sayi(); ++i) {
        if (cinsiyet) {
            const char c = kaynak.cinsiyet(i);
            // 'B' passes either filter, but a person whose gender is 0 appears in the unfiltered
            // list alone.
            if (c != cinsiyet && c != 'B') continue;
        }
        yerler_.push_back(i);
    }
}

int KisiSecimListesi::satir(qint64 id) const {
    if (id == 0) return 0;
    for (size_t i = 0; i < yerler_.size(); ++i)
        if (kaynak_.kisi(yerler_[i]).kimlik("id") == id) return int(i) + 1;
    return 0;
}

qint64 KisiSecimListesi::kimlik(int satir) const {
    // Row 1 is yerler_[0]; row 0 and rows past the end give 0.
    if (satir <= 0 || satir > int(yerler_.size())) return 0;
    return kaynak_.kisi(yerler_[size_t(satir - 1)]).kimlik("id");
}

int KisiSecimListesi::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(yerler_.size()) + 1;
}

QVariant KisiSecimListesi::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() > int(yerler_.size())) return {};
    if (rol == KimlikRol) return kimlik(i.row());
    if (rol != Qt::DisplayRole && rol != Qt::ToolTipRole && rol != Qt::AccessibleTextRole) return {};
    if (i.row() == 0) return dil::ce(QStringLiteral("Seçiniz (varsa)"));
    const int yer = yerler_[size_t(i.row() - 1)];
    return QString(kaynak_.adSoyad(yer) + u' ' + yardimci::yillar(kaynak_.kisi(yer)));
}
