#pragma once
// The one scrolling list of memories every memory screen embeds: pages of one list action
// (`ani_listesi` or `etiketlerim`) with the holder's parameters, the selected tree and the
// count already held. It loads its first page once a tree is selected, again when the tree or
// its parameters change and whenever any screen changes a memory (Api::aniDegisti); "Daha
// fazla anı" appends the next page. Only the newest load writes what the list shows.
//
// A model/view: a first page resets the model, a further page inserts its rows, a like
// changes one row. Cards (AniKarti) exist only for the rows in view, so a list of thousands
// of memories holds a screenful of widgets.

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "core/istemci/api.h"
#include "core/istemci/kayit.h"
#include "widgets/liste_gorunumu.h"

class AniKarti;
class BosDurum;
class DonenHalka;
class Dugme;
struct Baglam;

// The memories as rows between two rows of their own: the one above (the holder's part, the
// failure and the empty note) and the one below (the spinner, "Daha fazla anı", the end space).
class AniModeli : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& sira, int rol) const override;

    const std::vector<Kayit>& anilar() const { return anilar_; }
    // The memory of a model row; none for the two outer rows.
    std::optional<qsizetype> aniSirasi(int satir) const;
    int satiri(qsizetype aniSirasi) const { return int(aniSirasi) + 1; }
    int altSatir() const { return int(anilar_.size()) + 1; }

    void bosalt();
    void ekle(const std::vector<Kayit>& yeniler);
    void satirDegisti(qsizetype aniSirasi);

private:
    std::vector<Kayit> anilar_;
};

class AniListesi : public QWidget {
    Q_OBJECT
public:
    // `ustKisim` (may be null) is shown above the list and stays the holder's to change.
    AniListesi(Baglam& b, Sorgu parametreler, QString eylem = QStringLiteral("ani_listesi"),
               QWidget* ustKisim = nullptr, QWidget* ebeveyn = nullptr);
    ~AniListesi() override;

    // The first page (the list emptied at once), or with `ekle` the next one appended; ends
    // when the load has ended.
    QCoro::Task<void> yenile(bool ekle = false);
    // New parameters reload when their text form differs; a new action alone does not.
    void parametreAta(Sorgu parametreler);
    void eylemAta(QString eylem) { eylem_ = std::move(eylem); }

    const std::vector<Kayit>& anilar() const { return model_->anilar(); }
    bool yukleniyor() const { return yukleniyor_; }
    bool devam() const { return devam_; }
    std::optional<QString> hata() const { return hata_; }
    AniModeli* model() const { return model_; }
    ListeGorunumu* gorunum() const { return gorunum_; }
    // The card of a memory while its row is in view; null otherwise.
    AniKarti* kart(qsizetype aniSirasi) const;
    Dugme* dahaFazla() const { return dahaFazla_; }
    BosDurum* hataKutusu() const { return hataKutusu_; }
    BosDurum* bosKutusu() const { return bosKutusu_; }
    DonenHalka* halka() const { return halka_; }

    // The row's height at the view's width: the live card's, else measured once on a card made
    // for it and kept until the width changes.
    int satirYuksekligi(int satir);

Q_SIGNALS:
    void yuklemeBitti();  // the newest load ended (for tests and holders)

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    class Temsilci;
    void agacDenetle();
    void durumGuncelle();
    void disSatirlariYerlestir();
    void kartlariEsle();
    void kartlariEsleSonra();
    AniKarti* kartYap(qsizetype aniSirasi, QWidget* ebeveyn);
    void boyutDegisti(int satir);
    int kartGenisligi() const;

    Baglam& b_;
    Sorgu parametreler_;
    QString eylem_;
    AniModeli* model_;
    ListeGorunumu* gorunum_;
    Temsilci* temsilci_;
    QWidget* ust_;
    QWidget* alt_;
    QPointer<QWidget> ustKisim_;
    BosDurum* hataKutusu_;
    BosDurum* bosKutusu_;
    DonenHalka* halka_;
    Dugme* dahaFazla_;
    bool yukleniyor_ = true;
    bool devam_ = false;
    std::optional<QString> hata_;
    std::optional<qint64> sonAgacId_;
    int nesil_ = 0;
    bool eslemeBekliyor_ = false;
    // Measured heights by memory, at olcumGenisligi_; 0 for not measured.
    std::vector<int> yukseklikler_;
    int olcumGenisligi_ = -1;
};

namespace ani_listesi {
// The year badge's tint of the card at `sira` in a list.
QColor yilTonu(qsizetype sira);
}  // namespace ani_listesi
