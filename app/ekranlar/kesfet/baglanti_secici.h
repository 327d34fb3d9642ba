#pragma once
// The connection finder's person picker: every person of the selected tree once, sorted by the
// displayed name in plain code-unit order, and a search that shows the first hundred whose name
// holds the typed text, as typed (a trailing space counts). The sorted copy and the lowered
// names are made once per opening, so a keystroke over a large tree walks a vector only.

#include <QAbstractListModel>
#include <QCoroTask>
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class AgacVeri;
class AramaGirdisi;
class AvatarResimleri;
class Bicim;
class GorselDeposu;
class ListeGorunumu;
struct Baglam;

class BaglantiSeciciModeli : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        KimlikRol = Qt::UserRole + 1,  // qint64 person id
        BasHarfRol,                    // the initials
        FotoRol,                       // QPixmap: the ready photo, null until it is there
    };
    static constexpr int kEnFazla = 100;

    explicit BaglantiSeciciModeli(const Bicim& bicim, GorselDeposu* gorseller = nullptr,
                                  QObject* ebeveyn = nullptr);
    ~BaglantiSeciciModeli() override;

    // Takes the tree (none: no one) and shows the search held.
    void veriAyarla(std::shared_ptr<const AgacVeri> veri);
    // `metin` as typed: lowered, never trimmed.
    void suz(const QString& metin);

    qint64 kimlik(int satir) const;
    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;

private:
    struct Giris {
        quint64 onek = 0;  // the name's first four units, for the sort
        QString ad;
        quint32 kayit = 0;  // position in AgacVeri::kisiler()
    };
    void fotoGeldi(qint64 kisiId);

    const Bicim& bicim_;
    AvatarResimleri* resimler_;
    std::shared_ptr<const AgacVeri> veri_;
    std::vector<Giris> sirali_;
    QString tampon_;                 // the lowered names in order, each after a '\0'
    std::vector<qsizetype> baslar_;  // where each begins in tampon_, and one past the last
    std::vector<quint32> gorunen_;   // positions in sirali_
    QString arama_;
};

class BaglantiSeciciSatiri : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr qreal kAvatarBoyut = 18;  // half the picture's side

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override;
};

class BaglantiSecici : public QWidget {
    Q_OBJECT
public:
    explicit BaglantiSecici(Baglam& b, QWidget* ebeveyn = nullptr);

    BaglantiSeciciModeli* model() const { return model_; }
    AramaGirdisi* arama() const { return arama_; }

Q_SIGNALS:
    void kisiSecildi(qint64 kisiId);

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void satirSec(int satir);

    AramaGirdisi* arama_;
    ListeGorunumu* liste_;
    BaglantiSeciciModeli* model_;
};

namespace baglanti_secici {

// Shows the picker as a sheet, 80 % of `sahip`'s window high; the chosen person's id, none
// when it was closed without a choice or `sahip` went meanwhile.
QCoro::Task<std::optional<qint64>> sec(Baglam& b, QWidget* sahip);

}  // namespace baglanti_secici
