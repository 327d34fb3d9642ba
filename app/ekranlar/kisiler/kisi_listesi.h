#pragma once
// The people of one tree as a list model: every person once, with the keys that sorting and
// searching need made once per tree, so that typing a search or switching the sort over a
// tree of a hundred thousand people walks a vector and touches no JSON. What a row shows is
// read from the person's record only when the row is drawn.

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <utility>
#include <vector>

#include "core/istemci/kayit.h"
#include "core/model/agac_veri.h"

class AvatarResimleri;
class Bicim;
class GorselDeposu;

namespace kisi_listesi {

// Lower case by the language-independent Unicode mapping, one character at a time, so a
// capital I gives i (never the dotless ı) and İ gives i as well.
QString kucukHarf(QStringView metin);

// The filters in their order: key and Turkish label.
const QList<std::pair<QString, QString>>& filtreler();
bool filtreVar(const QString& anahtar);
// Whether the person passes the filter `anahtar` (an unknown key lets everyone pass).
bool filtredenGecer(const Kayit& kisi, QStringView anahtar);
// One bit per filter of filtreler(), in order, for the filters the person passes.
quint8 filtreBitleri(const Kayit& kisi);

// The texts a search looks in: display name, nickname and maiden name, lower-cased.
QString aramaMetni(const Bicim& bicim, const Kayit& kisi);
QString aramaMetni(QStringView adSirasi, const Kayit& kisi);
// The sort keys: "soyad ad" lower-cased; the birth-date text, "9999" when there is none.
QString adAnahtari(const Kayit& kisi);
QString dogumAnahtari(const Kayit& kisi);

}  // namespace kisi_listesi

class KisiListesiModeli : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol {
        AltBaslikRol = Qt::UserRole + 1,  // kinship and life span, joined by " · "
        VefatRol,                         // bool: the badge reads "Vefat etti"
        KimlikRol,                        // qint64 person id
        BasHarfRol,                       // the initials
        FotoRol,                          // QPixmap: the ready photo, null until it is there
    };

    // `bicim` writes the names (it outlives the model: the session's).
    // The rows' photos come from `gorseller` (none: initials only).
    explicit KisiListesiModeli(const Bicim& bicim, GorselDeposu* gorseller = nullptr,
                               QObject* ebeveyn = nullptr);

    // Takes the tree. The keys are made again only when the tree or the name order differs
    // from the last call, and the rows chosen again by the filter and search held; the same
    // tree in the same order changes nothing, so the view keeps its place.
    void veriAyarla(std::shared_ptr<const AgacVeri> veri);
    // From now on the keys, the name order and the search texts of a tree of kArkaSiniri people
    // or more are made on the pool from a copy of the name order, and land together; until then
    // the model shows the tree it had. A later call (a new tree, or the name order changed)
    // starts them again, and only the latest lands.
    void arkadaHazirla(bool evet) { arkada_ = evet; }
    static constexpr size_t kArkaSiniri = 5000;
    bool hazirlaniyor() const { return bekleyen_ != 0; }
    // `arama` is already trimmed and lower-cased. The model resets only when the rows shown
    // differ, so a search that keeps them keeps the view's scroll and selection.
    void suz(const QString& filtre, const QString& arama);
    void dogumSirasiAyarla(bool dogum);

    bool dogumSirasi() const { return dogumSirasi_; }
    const Kayit& kisi(int satir) const;
    qint64 kimlik(int satir) const;
    // Keys made since construction; lets a test see that a rebuild reused them.
    int anahtarKurulumu() const { return anahtarKurulumu_; }

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // The keys of a tree made on the pool landed.
    void hazirlandi();

private:
    struct Satir {
        quint32 kayit;               // position in AgacVeri::kisiler()
        quint8 filtre;               // bit per filter of kisi_listesi::filtreler() the person passes
        quint32 aramaBas, aramaSon;  // the person's search text in aramaTamponu_
        QString ad;
        QString dogum;
    };
    void anahtarlariKur();
    // What a tree's keys are, made apart from the model (on the pool): the rows with their name
    // keys, the name order, and the search texts when `arama`.
    struct Hazirlik {
        std::shared_ptr<const AgacVeri> veri;
        QString adSirasi;
        std::vector<Satir> satirlar;
        QString aramaTamponu;
        std::vector<quint32> adSira;
        bool arama = false;
    };
    static Hazirlik hazirla(std::shared_ptr<const AgacVeri> veri, QString adSirasi, bool arama);
    static std::vector<quint32> siraYap(const std::vector<Satir>& satirlar, QString Satir::*anahtar);
    static void aramaYap(std::vector<Satir>& satirlar, QString& tampon, const AgacVeri& veri,
                         QStringView adSirasi);
    void uygula(Hazirlik h);
    QCoro::Task<> arkadaYap(quint64 no, std::shared_ptr<const AgacVeri> veri, QString adSirasi);
    // The keys made on first use: the search texts, the filter bits, the birth keys.
    void aramaKur();
    void filtreKur();
    void dogumKur();
    const std::vector<quint32>& sira();
    // The rows that pass the filter and search held, in the order shown.
    std::vector<quint32> secim(bool daralt);
    // Shows `yeni`, resetting the model only when it differs from what is shown.
    void goster(std::vector<quint32> yeni);
    // Marks in `bulunan` the people whose search text holds arama_, in one pass over the buffer.
    void aramaTara(std::vector<bool>& bulunan) const;
    void fotoGeldi(qint64 kisiId);

    const Bicim* bicim_;
    std::shared_ptr<const AgacVeri> veri_;
    QString adSirasi_;
    std::vector<Satir> satirlar_;
    // Every search text, one after the other, each followed by a line break, which a search
    // field never holds, so no match runs from one person into the next.
    QString aramaTamponu_;
    std::vector<quint32> adSira_, dogumSira_;  // positions in satirlar_, sorted
    std::vector<quint32> gorunen_;             // positions in satirlar_, in the order shown
    QString filtre_ = QStringLiteral("tumu");
    QString arama_;
    bool dogumSirasi_ = false;
    int anahtarKurulumu_ = 0;
    bool arkada_ = false;
    // The latest asked of the pool (0: none under way), and for what.
    quint64 istek_ = 0, bekleyen_ = 0;
    std::shared_ptr<const AgacVeri> istenenVeri_;
    QString istenenSira_;
    bool aramaHazir_ = false, filtreHazir_ = false, dogumHazir_ = false;
    // The rows' photos, asked only for the rows drawn; where each person was last asked for,
    // so an arriving photo finds its row without a walk over the list.
    AvatarResimleri* resimler_;
    mutable QHash<qint64, int> fotoSatiri_;
};
