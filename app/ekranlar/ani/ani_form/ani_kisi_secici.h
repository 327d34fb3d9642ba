#pragma once
// The memory form's person picker: every person of the tree with a tick box, searched by name,
// and "Tamam (n)" under the list. The ticks go into a working set the form hands in, which it
// takes back however the sheet closes (there is no cancel).

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class AgacVeri;
class AramaGirdisi;
class AvatarResimleri;
class Bicim;
class Dugme;
class ListeGorunumu;
struct Baglam;

class AniKisiModeli : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        YillarRol = Qt::UserRole + 1,
        KimlikRol,   // qint64 person id
        BasHarfRol,  // the initials
    };

    // Every person of `veri` by name in plain character-code order; `secili` is the working set.
    AniKisiModeli(const Bicim& bicim, const AgacVeri* veri, std::shared_ptr<QList<qint64>> secili,
                  AvatarResimleri* resimler, QObject* ebeveyn = nullptr);

    // Keeps the persons whose lower-cased name holds the lower-cased `arama`.
    void suz(const QString& arama);
    // Ticks the row's person (at the end of the set) or unticks it.
    void degistir(int satir);
    qint64 kimlik(int satir) const;

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    struct Kisi {
        qint64 id;
        QString ad;
        QString anahtar;
        QString yillar;
        QString bas;
    };
    const AgacVeri* veri_;
    std::vector<Kisi> hepsi_;
    std::vector<int> gorunen_;
    std::shared_ptr<QList<qint64>> secili_;
    AvatarResimleri* resimler_;
};

class AniKisiSecici : public QWidget {
    Q_OBJECT
public:
    AniKisiSecici(Baglam& b, std::shared_ptr<QList<qint64>> secili, QWidget* ebeveyn = nullptr);

    AniKisiModeli* model() const { return model_; }
    // As high as the sheet may be: the list takes what the names leave.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void tamamGuncelle();

    std::shared_ptr<QList<qint64>> secili_;
    std::shared_ptr<const AgacVeri> veri_;  // the tree the rows show, held while the sheet is open
    AramaGirdisi* arama_;
    ListeGorunumu* liste_;
    AniKisiModeli* model_;
    Dugme* tamam_;
};

namespace ani_kisi_secici {

// Shows the picker as a sheet with `secili` ticked, and gives the ticks as they stand
// when it closed.
QCoro::Task<QList<qint64>> sec(Baglam& b, QList<qint64> secili);

}  // namespace ani_kisi_secici
