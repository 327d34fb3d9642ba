#pragma once
// The family's events, upcoming or past: one card per event in the answer's order, times in the
// device's zone. Choosing the other period loads it; an answer for a period no longer chosen is
// never shown, and the spinner stays until the chosen one answers or fails. A card opens the
// event's detail and the add button (only for those who may add) the event form; the list loads
// again after either.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dugme;
class KaydirmaSayfasi;
class QStackedWidget;
class Rotalar;
class SatirListesi;
class YuzenDugme;
struct Baglam;

class EtkinliklerEkrani : public Ekran {
    Q_OBJECT
public:
    explicit EtkinliklerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // "gelecek" or "gecmis".
    QString donem() const { return donem_; }
    void donemSec(const QString& donem);
    // Loads the chosen period again, the spinner in place of the list meanwhile.
    void yenile();

    SatirListesi* kartlar() const { return kartlar_; }
    YuzenDugme* ekleDugmesi() const { return ekle_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Okunan {
        QString donem;
        Kayit cevap;
    };
    QCoro::Task<Okunan> oku();
    QWidget* seciciYap(QWidget* ebeveyn);
    QCoro::Task<> detayAc(qint64 id);
    QCoro::Task<> formAc();

    Baglam& b_;
    QString donem_ = QStringLiteral("gelecek");
    std::vector<Kayit> kayitlar_;
    bool yazabilir_ = false;
    // Each page's bar holds the period choice; all of them show the one chosen.
    QList<QPointer<Dugme>> donemler_;
    QStackedWidget* govde_ = nullptr;
    KaydirmaSayfasi* liste_ = nullptr;
    QWidget* bos_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
    YuzenDugme* ekle_;
};

namespace etkinlikler_ekrani {
// Registers sosyal_rotalari::etkinlikler, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace etkinlikler_ekrani
