#pragma once
// The strip of status rings at the top of the home tab: one ring per member with statuses in
// the selected tree (the user's own first), and an add ring while the user has none. A ring
// opens the viewer at its person; the add ring and the plus badge open the compose page.
//
// The strip follows the selected tree only: a change empties it at once and loads after the
// frame. Every reload updates the row in place, so the rings of groups still present stay the
// same widgets and the row keeps its scroll offset. A failed load shows nothing and tells no one.

#include <QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/cerceve/rota.h"
#include "core/istemci/kayit.h"
#include "widgets/dokunulur.h"

class KaydirmaSayfasi;
class SatirListesi;
class YuvarlakAv;
class Yazi;
struct Baglam;

class DurumSerit : public QWidget, public Yenilenir {
    Q_OBJECT
public:
    explicit DurumSerit(Baglam& b, QWidget* ebeveyn = nullptr);

    // The home tab's refresh: the same load as yukle().
    QCoro::Task<void> yenile() override;
    // Loads the selected tree's statuses and fills the strip; ends whatever the result.
    QCoro::Task<void> yukle();

    // The last answer (none before the first, and after a failure) and the tree it belongs to.
    const std::optional<Kayit>& cevap() const { return cevap_; }
    std::optional<qint64> agacId() const { return agacId_; }
    KaydirmaSayfasi* kaydirma() const { return kaydirma_; }
    SatirListesi* halkalar() const { return halkalar_; }

    // Opens the viewer at group `sira` of the shown groups and reloads once it has closed.
    QCoro::Task<void> ac(int sira);
    // Opens the compose page and reloads when it posted.
    QCoro::Task<void> ekle();

    // Height of the strip while it has no answer.
    static constexpr int kBosYukseklik = 4;

Q_SIGNALS:
    // A load has ended: applied, failed or dropped for another tree.
    void yuklendi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void agacKontrol();
    void guncelle();
    void boyAyarla();

    Baglam& b_;
    std::optional<Kayit> cevap_;
    std::optional<qint64> agacId_;
    std::vector<Kayit> gruplar_;  // the answer's groups that hold statuses, as shown
    KaydirmaSayfasi* kaydirma_;
    SatirListesi* halkalar_;
};

// One ring: the band that tells its state around a round avatar of radius 30, the label under
// it on one line, and on request the plus badge at the bottom end corner. Pressed as a whole;
// the badge is a button of its own.
class DurumHalkasi : public Dokunulur {
    Q_OBJECT
public:
    enum class Gorunum { Ekle, Goruldu, Gorulmedi };

    explicit DurumHalkasi(Baglam& b, QWidget* ebeveyn = nullptr);
    void doldur(const Kayit& kisi, const QString& etiket, Gorunum gorunum, bool rozet);

    Gorunum gorunum() const { return gorunum_; }
    QWidget* daire() const { return daire_; }
    QWidget* rozet() const { return rozet_; }
    Yazi* etiket() const { return etiket_; }
    YuvarlakAv* avatar() const { return avatar_; }

    static constexpr qreal kYaricap = 30;
    static constexpr int kBant = 3;    // the band's width
    static constexpr int kBosluk = 2;  // the gap in the page colour inside it
    static constexpr int kDaire = 2 * (int(kYaricap) + kBosluk + kBant);
    static constexpr int kGenislik = 80;  // the label's room, a little wider than the circle
    static constexpr int kRozet = 22;
    static constexpr int kArti = 16;
    static constexpr qreal kEkleKenar = 2;

Q_SIGNALS:
    void rozetTiklandi();

protected:
    void resizeEvent(QResizeEvent* olay) override;
    void changeEvent(QEvent* olay) override;

private:
    void rozetYerlestir();

    Baglam& b_;
    Gorunum gorunum_ = Gorunum::Gorulmedi;
    QWidget* daire_;
    QWidget* rozet_;
    Yazi* etiket_;
    YuvarlakAv* avatar_ = nullptr;
    QString avatarAnahtari_;  // the `ad` and `foto` the avatar shows
};
