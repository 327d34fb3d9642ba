#pragma once
// The people tab: every person of the selected tree, narrowed by a filter chip and a name
// search, sorted by surname or by birth date. A row opens the person's profile; members who
// may edit the tree get an add button. Reads the tree of Durum and calls no service itself.
// Built once: the search, the chips and the sort go through the model, so the list keeps its
// place and the field its focus while the user types.

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"

struct Baglam;
class Dugme;
class KisiListesiModeli;
class AramaGirdisi;
class QListView;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class Rotalar;
class Yazi;

class KisilerEkrani : public Ekran {
    Q_OBJECT
public:
    // `filtre`: the filter to start with ("tumu", "yasayan", "vefat", "bekleyen", "eksik").
    KisilerEkrani(Baglam& b, QString filtre, QWidget* ebeveyn = nullptr);

    QString filtre();
    QString arama() const { return arama_; }  // trimmed and lower-cased
    bool dogumSirasi() const;
    KisiListesiModeli* model() const { return model_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void filtreSec(const QString& anahtar);
    void aramaDegisti(const QString& metin);
    QCoro::Task<> yenile();
    // The narrow updaters: what the rows shown decide, the chips, the sort, the add button.
    void satirlarGuncelle();
    void ciplerGuncelle();
    void ekleGuncelle();

    Baglam& b_;
    QString ilkFiltre_;
    std::optional<QString> f_;
    QString arama_;
    bool yenileniyor_ = false;
    bool itilmis_ = false;
    KisiListesiModeli* model_;
    AramaGirdisi* aramaGirdi_;
    QListView* liste_;
    // Of the current build.
    QPointer<QToolButton> yenileDugmesi_;
    QPointer<Yazi> sayac_;
    QPointer<Dugme> sirala_;
    QHash<QString, QPointer<QPushButton>> cipler_;
    QPointer<QWidget> alan_;
    QPointer<QVBoxLayout> alanDuzeni_;
    QPointer<QWidget> bos_;    // the empty state, there only while no row is
    QPointer<QWidget> halka_;  // the spinner while a tree's keys are made with no rows before
    QPointer<QToolButton> ekle_;
};

namespace kisiler_ekrani {
// Registers kisiler_rotalari::kisiler (the filter key, "tumu" when empty), pushed on the session's
// navigator, and the people tab (kisiler_rotalari::kisilerSekmesi).
void kaydet(Rotalar& rotalar);
}  // namespace kisiler_ekrani
