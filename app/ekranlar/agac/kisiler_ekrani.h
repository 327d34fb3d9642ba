#pragma once
// The people tab: every person of the selected tree, narrowed by a filter chip and a name
// search, sorted by surname or by birth date. A row opens the person's profile; members who
// may edit the tree get an add button. Reads the tree of Durum and calls no service itself.

#include <QPointer>
#include <QCoroTask>
#include <QString>
#include <optional>

#include "core/ekran.h"

class Durum;
class KisiListesiModeli;
class QLineEdit;
class QListView;

class KisilerEkrani : public Ekran {
    Q_OBJECT
public:
    // `filtre`: the filter to start with ("tumu", "yasayan", "vefat", "bekleyen", "eksik").
    explicit KisilerEkrani(Durum* durum, QString filtre = QStringLiteral("tumu"), QWidget* ebeveyn = nullptr);

    QString filtre();
    QString arama() const { return arama_; }  // trimmed and lower-cased
    bool dogumSirasi() const;
    KisiListesiModeli* model() const { return model_; }

protected:
    void kur(QWidget* sayfa) override;

private:
    void filtreSec(const QString& anahtar);
    void aramaDegisti(const QString& metin);
    QCoro::Task<> yenile();

    QPointer<Durum> durum_;
    QString ilkFiltre_;
    std::optional<QString> f_;
    QString arama_;
    bool yenileniyor_ = false;
    bool itilmis_ = false;
    KisiListesiModeli* model_;
    QLineEdit* aramaGirdi_;
    QListView* liste_;
};

namespace kisiler_ekrani {
// Registers ekran_acicilar::ad::kisiler (argument: the filter key as QString, "tumu" when
// empty), opening the list pushed over `durum`, which outlives every screen it opens.
void acicilariKaydet(Durum* durum);
}  // namespace kisiler_ekrani
