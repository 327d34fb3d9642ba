#pragma once
// The tree tab: chooses a root person and a number of generations, lays the selected tree
// out when the data, the root or the generation count changed (and only then), shows it on
// the pan-and-zoom canvas, fits or centres the view when the
// tree or the choice changes, finds the user's own card and opens a summary sheet for a
// tapped person with the actions the user's role allows. With the guest flag it is the first
// tab of the guest mode: what a guest may not do opens the guest lock instead.

#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "agac/agac_duzen.h"
#include "core/cerceve/ekran.h"

struct Baglam;
class AgacTuvali;
class AgacVeri;
class DonenHalka;
class IkonDugme;
class Kayit;
class QAction;
class QBoxLayout;
class QPushButton;
class QToolButton;

class AgacEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AgacEkrani(Baglam& b, bool misafirModu = false, QWidget* ebeveyn = nullptr);

    // The root for the data, the tree record and a root choice ("baba", "anne", "ben",
    // "kol:<branch id>", "kisi:<person id>"); none when the tree has nobody to start from.
    static std::optional<qint64> kokBul(const AgacVeri& veri, const Kayit& agac, const QString& kokSecimi,
                                        int kusakSayisi);

    QString kokSecimi() const { return kokSecimi_; }
    int kusakSayisi() const { return kusakSayisi_; }
    std::optional<qint64> secili() const { return secili_; }
    std::shared_ptr<const agac_duzen::Duzen> sonDuzen() const { return sonDuzen_; }
    AgacTuvali* tuval() const { return tuval_; }
    bool misafirModu() const { return misafirModu_; }
    // How many times the tree was laid out; tells a test whether an update laid it out again.
    int duzenSayisi() const { return duzenSayisi_; }
    bool duzenBekleniyor() const { return bool(bekleyen_); }  // a layout is on the thread pool

    void kokSecimiAyarla(const QString& secim);  // a chip's tap
    void kusakSayisiAyarla(int n);               // 2 to 8
    void kokYap(qint64 kisiId);
    // The selection; nothing is laid out again, the cards change their border.
    void seciliAyarla(std::optional<qint64> kisiId);
    void sigdir();
    void ortala(const agac_duzen::DugumKonum& kart);
    void beniBul();
    void ozetGoster(qint64 kisiId);
    // Set by the tree picture while it is being made: the share button waits.
    void paylasiliyorAyarla(bool p);

Q_SIGNALS:
    // The guest asked to leave (the exit button of the guest form).
    void misafirdenCikildi();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* ustBarKur(QWidget* sayfa);
    QWidget* ciplerKur(QWidget* sayfa);
    // The narrow updaters of guncelle().
    void ciplerGuncelle();
    void ekleGuncelle();
    void paylasGuncelle();
    struct DuzenKaynagi;
    // Lays the tree out from `kok`; true when the result differs in kind (a refit is due).
    bool duzenAdimi(qint64 kok);
    // A large tree's layout, made on the thread pool; it lands when it is still the one asked for.
    void arkadaDuzenle(const DuzenKaynagi& istenen);
    void bekleyenBirak();
    // Takes a finished layout; true as for duzenAdimi.
    bool duzenKur(std::shared_ptr<const agac_duzen::Duzen> duzen, const DuzenKaynagi& kaynak);
    void gorunumGuncelle(bool degisti);  // fits or centres the view when due
    void sahneKur();
    void gorunumUygula(const std::shared_ptr<const agac_duzen::Duzen>& duzen,
                       std::optional<qint64> ortalanan);
    void ustleriGoster(qint64 kisiId);
    void uyeEkle();
    void paylas();
    void akrabaEkle(qint64 kisiId, const QString& iliski);

    Baglam& b_;
    bool misafirModu_;
    AgacTuvali* tuval_;
    // Of the current build.
    QPointer<QWidget> govde_;
    QPointer<QWidget> bos_;
    QPointer<QToolButton> ekle_;
    QPointer<IkonDugme> paylas_;
    QPointer<DonenHalka> paylasHalkasi_;  // stands in the share button's icon while a picture is made
    QList<QPointer<QAction>> kusakEylemleri_;
    QPointer<QWidget> cipIcerik_;
    QPointer<QBoxLayout> cipDuzeni_;
    QList<QPointer<QPushButton>> cipler_;
    // What the chips of this build stand for, label and choice, in order.
    QList<std::pair<QString, QString>> cipSecenekleri_;
    bool sahneEski_ = true;  // a build came since the scene was made

    // What the current layout was made from; another one is made only when one of them differs.
    struct DuzenKaynagi {
        std::shared_ptr<const AgacVeri> veri;
        qint64 kok = 0;
        int kusak = 0;
        bool operator==(const DuzenKaynagi&) const = default;
    };
    std::optional<DuzenKaynagi> kaynak_;
    std::optional<DuzenKaynagi> bekleyen_;  // laid out on the thread pool now
    quint64 arkaPlanSirasi_ = 0;            // numbers the pool's layouts; the latest one lands
    QPointer<DonenHalka> duzenHalkasi_;
    int duzenSayisi_ = 0;

    QString kokSecimi_ = QStringLiteral("baba");
    int kusakSayisi_ = 4;
    std::optional<qint64> secili_;
    QSizeF gorunumBoyutu_;
    std::shared_ptr<const agac_duzen::Duzen> sonDuzen_;
    bool gorunumBekliyor_ = true;
    std::optional<QString> imza_;
    bool paylasiliyor_ = false;
    // A fit or centre asked for while the canvas had no size yet: done at its first size.
    std::function<void()> bekleyenGorunum_;
};
