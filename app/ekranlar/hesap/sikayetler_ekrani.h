#pragma once
// The managers' queue of the complaints made in the selected tree: filtered by state, each
// with its reporter, the owner of the content, the note, the evidence kept when it was made and
// an appeal if any, and the decision with its reason. The service decides who may see and
// decide; the More tab offers the page from role level 4.
//
// A filter change while a load runs starts another: only the latest load's answer is applied,
// and the list area's spinner stays until that one has ended. A failed first load is the error
// page with its retry; a failed reload keeps the list. The cards are kept by complaint id.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "core/model/yardimci.h"

class KartListesi;
class SecimSeridi;
class QVBoxLayout;
class Rotalar;
class SatirListesi;
struct Baglam;

namespace sikayetler_ekrani {

inline const QString kAcik = QStringLiteral("acik");
inline const QString kItiraz = QStringLiteral("itiraz");
inline const QString kKararaBaglandi = QStringLiteral("karara_baglandi");

// hedef_tur to its label, for the kinds that have one; others are shown as they stand.
yardimci::Etiketler hedefTur();
// The lines of the evidence box: "key: value" in the map's order, without missing or empty
// values; none when `kanit` is no map with an entry (then there is no box).
std::optional<QStringList> kanitSatirlari(const Kayit& kanit);

// The decision dialog's content; it closes with {karar, gerekce} (the reason as typed) or
// with nothing for "Vazgeç".
QWidget* kararIcerigi();

// Registers the page under hesap_rotalari::sikayetler.
void kaydet(Rotalar& rotalar);

}  // namespace sikayetler_ekrani

class SikayetlerEkrani : public Ekran {
    Q_OBJECT
public:
    explicit SikayetlerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QString filtre() const { return filtre_; }
    const std::vector<Kayit>& sikayetler() const { return sikayetler_; }

    void filtreSec(const QString& filtre);

Q_SIGNALS:
    void kararBitti();  // after each decision flow has ended, its reload included (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The list again, with the list area's spinner until it has come.
    void yeniden();
    QCoro::Task<void> kararVer(Kayit sikayet);

    Baglam& b_;
    QString filtre_ = sikayetler_ekrani::kAcik;
    QString listeFiltresi_ = sikayetler_ekrani::kAcik;  // the filter the shown list was loaded for
    std::vector<Kayit> sikayetler_;

    // Of the current build; set by kur().
    SecimSeridi* secici_ = nullptr;
    KartListesi* govde_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
};
