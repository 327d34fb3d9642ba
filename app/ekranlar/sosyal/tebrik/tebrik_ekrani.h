#pragma once
// The greetings of one newborn: the gift the user picks from the service's list with a short
// note, sent to the parents, and the greetings received so far. Whether greetings may still be
// sent is the service's word (`tebrik_edilebilir`). A failed first load is the error page
// without a retry; a failed reload keeps what is on show.

#include <QCoroTask>
#include <QString>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dugme;
class QWidget;
class Rotalar;
class SatirListesi;
class SatirliAlan;
class Yazi;
struct Baglam;

namespace tebrik_ekrani {
inline constexpr int kNotSiniri = 300;

// Registers the screen under sosyal_rotalari::tebrik.
void kaydet(Rotalar& rotalar);
}  // namespace tebrik_ekrani

class TebrikEkrani : public Ekran {
    Q_OBJECT
public:
    TebrikEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

    const QString& hediye() const { return hediye_; }
    bool gonderiliyor() const { return gonderiliyor_; }
    SatirliAlan* notAlani() const { return notAlani_; }

Q_SIGNALS:
    void gonderimBitti();  // a send has ended, its reload too when it succeeded (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void uygula(const Kayit& cevap);
    QCoro::Task<void> gonder();
    void gonderimBiter();

    Baglam& b_;
    qint64 kisiId_;
    Kayit tebrik_;
    // Until the user's own greeting is loaded, whether the service offers it or not.
    QString hediye_ = QStringLiteral("cicek");
    bool gonderiliyor_ = false;
    bool yenilemeyiBekle_ = false;  // a send succeeded: it ends when its reload has
    bool odakGeriVer_ = false;      // the send button had the keyboard when pressed

    SatirliAlan* notAlani_;
    Yazi* baslik_ = nullptr;
    QWidget* gonderim_ = nullptr;  // the chips, the note and the button
    Yazi* gecti_ = nullptr;
    SatirListesi* hediyeler_ = nullptr;
    Dugme* gonder_ = nullptr;
    Yazi* gelenBaslik_ = nullptr;
    Yazi* ilk_ = nullptr;
    SatirListesi* gelenler_ = nullptr;
};
