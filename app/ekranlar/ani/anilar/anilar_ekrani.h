#pragma once
// The memories tab: the family's memories narrowed by a kind chip, the questions for the elders
// and, for members who may add, the add button. The chosen kind and the list stay across tab
// switches and role changes; only the add button follows the role.

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "core/cerceve/ekran.h"

class AniListesi;
class QPushButton;
class YuzenDugme;
struct Baglam;

class AnilarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AnilarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QString tur() const { return tur_; }
    AniListesi* liste() const { return liste_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void turSec(const QString& tur);
    void ciplerGuncelle();
    void ekleGuncelle();
    QCoro::Task<> aniEkle();

    Baglam& b_;
    QString tur_;
    AniListesi* liste_;
    // Of the current build.
    QHash<QString, QPointer<QPushButton>> cipler_;
    QPointer<YuzenDugme> ekle_;
};

namespace anilar_ekrani {
// The kinds of the filter in their order: the `tur` value and its Turkish label; "" is every kind.
const std::vector<std::pair<QString, QString>>& turler();
}  // namespace anilar_ekrani
