#pragma once
// The selected tree's correction requests by state (pending, accepted, refused), each with its
// changes field by field; who may decides pending ones. Each load is tagged with its filter and
// only the newest one's answer is shown: the list area shows the spinner until it ends, and a
// failed reload keeps the cards it had.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class KartListesi;
class SecimSeridi;
class Rotalar;
class SatirListesi;
struct Baglam;

namespace onaylar_ekrani {
// Field key to its label, each through dil::ce at the time of the call, in the table's order.
QList<std::pair<QString, QString>> alanAd();
// One change as rich text built here, every outside part escaped: "label: old  →  new", the
// old value struck through in red and the new one bold in green; none reads "(boş)".
QString degisimMetni(const QString& anahtar, const Kayit& eskiYeni);
// Registers kisi_rotalari::onaylar.
void kaydet(Rotalar& rotalar);
}  // namespace onaylar_ekrani

class OnaylarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit OnaylarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    QString filtre() const { return filtre_; }
    void filtreSec(const QString& filtre);
    const std::vector<Kayit>& talepler() const { return talepler_; }
    // Decides a request ("kabul" or "red"); the list reloads without being awaited.
    QCoro::Task<void> kararVer(Kayit talep, QString karar);

Q_SIGNALS:
    // A decision has ended, its reload started, or failed (for tests).
    void kararBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Okunan {
        QString filtre;
        Kayit cevap;
    };
    QCoro::Task<Okunan> oku();
    QWidget* kartYap(QWidget* ebeveyn);
    void kartiDoldur(QWidget* kart, const Kayit& talep);

    Baglam& b_;
    QString filtre_ = QStringLiteral("bekliyor");
    QString listeFiltresi_ = filtre_;  // the filter the shown list was loaded for
    std::vector<Kayit> talepler_;

    // Of the current build.
    SecimSeridi* secici_ = nullptr;
    KartListesi* govde_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
};
