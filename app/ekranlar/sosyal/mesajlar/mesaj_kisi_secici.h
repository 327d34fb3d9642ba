#pragma once
// The member picker of a new message: the members the user may write to, narrowed by a search
// of their names, shown in a sheet that gives back the member chosen.

#include <QAbstractListModel>
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/istemci/kayit.h"

class AvatarResimleri;
class GorselDeposu;
class ListeGorunumu;
class AramaGirdisi;
struct Baglam;

// The members whose lower-cased name holds the search text, in the service's order.
class MesajKisiModeli : public QAbstractListModel {
    Q_OBJECT
public:
    // Photos come from `gorseller` (none: the initials only).
    MesajKisiModeli(std::vector<Kayit> kisiler, GorselDeposu* gorseller, QObject* ebeveyn = nullptr);

    // `arama` as typed; it is lower-cased by the rule of no language.
    void suz(const QString& arama);
    const Kayit& kisi(int satir) const { return kisiler_.at(sira(satir)); }
    // The place of row `satir` in the list given.
    int sira(int satir) const { return gorunen_.at(satir); }

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    std::vector<Kayit> kisiler_;
    std::vector<int> gorunen_;
    AvatarResimleri* resimler_;
};

class MesajKisiSecici : public QWidget {
    Q_OBJECT
public:
    explicit MesajKisiSecici(const std::vector<Kayit>& kisiler, GorselDeposu* gorseller = nullptr,
                             QWidget* ebeveyn = nullptr);

    MesajKisiModeli* model() const { return model_; }

Q_SIGNALS:
    // `sira`: the member's place in the list given.
    void secildi(int sira);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    AramaGirdisi* arama_;
    ListeGorunumu* liste_ = nullptr;
    MesajKisiModeli* model_;
};

namespace mesaj_kisi_secici {

// Shows the picker over `sahip` as a sheet 70 % of its window high; gives the member chosen, none
// when it was dismissed or `sahip` went meanwhile.
QCoro::Task<std::optional<Kayit>> sec(Baglam& b, QWidget* sahip, std::vector<Kayit> kisiler);

}  // namespace mesaj_kisi_secici
