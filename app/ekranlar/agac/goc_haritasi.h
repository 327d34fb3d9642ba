#pragma once
// The migration map of one tree: the located records on the world outline (the session's
// DunyaDeposu, shared by every map), in a pan-and-zoom view from 1 to 8 times, with the details
// card of the tapped dot, the year slider and the legend. It loads once, when it is made.

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "agac/goc_ressami.h"
#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

struct Baglam;
class QSlider;
class SatirListesi;
class Yazi;

// The map itself: the painter through the pan and zoom, 1.6 times as wide as high, its
// corners rounded. Keys: + and − zoom, the arrows pan, 0 resets, Space picks the dot nearest
// the view's centre.
class HaritaTuvali : public QWidget {
    Q_OBJECT
public:
    explicit HaritaTuvali(QWidget* ebeveyn = nullptr);

    void ressamAta(goc_ressami::Ressam* ressam);
    // Starts making the arrows-and-dots layer the view lacks, on the pool; one job at a time,
    // and a job whose records, size or zoom are no longer shown when it ends is dropped for the
    // latest. Until it lands the previous layer stays on screen.
    void katmanIste();
    bool katmanYapiliyor() const { return yapiliyor_; }
    double yakinlik() const { return yakinlik_; }
    QPointF kayma() const { return kayma_; }
    // Zooms to `oran` (clamped to 1..8) keeping the map point under `merkez` (view coordinates).
    void yakinlastir(double oran, QPointF merkez);
    void kaydir(QPointF fark);
    // A tap at `konum` in view coordinates.
    void dokun(QPointF konum);
    QTransform donusum() const;

    static constexpr double kEnFazla = 8;
    static constexpr double kKose = 10;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override { return int(genislik / 1.6); }
    QSize sizeHint() const override { return {400, 250}; }

Q_SIGNALS:
    void dokunuldu(QList<int> grup);
    // Tiles of a layer landed and were shown.
    void katmanGeldi(quint64 surum);

protected:
    void paintEvent(QPaintEvent* olay) override;
    void wheelEvent(QWheelEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;
    void showEvent(QShowEvent* olay) override;

private:
    void sinirla();
    QCoro::Task<> katmanYap(goc_ressami::KatmanIsi is);

    goc_ressami::Ressam* ressam_ = nullptr;
    bool yapiliyor_ = false, yeniden_ = false;
    double yakinlik_ = 1;
    QPointF kayma_;
    std::optional<QPointF> basilan_;
    QPointF sonKonum_;
    bool suruklendi_ = false;
};

// A screen of the frame, placed inside its host: its texts follow a language change, and its
// loading, empty and error states are the frame's pages (the error without retry).
class GocHaritasi : public Ekran {
    Q_OBJECT
public:
    GocHaritasi(Baglam& b, qint64 agacId, QWidget* ebeveyn = nullptr);
    ~GocHaritasi() override;

    QString hataMetni() const;
    bool yuklendi() const { return ressam_ != nullptr; }
    goc_ressami::Ressam* ressam() const { return ressam_.get(); }
    HaritaTuvali* tuval() const { return tuval_; }
    // The slider moves continuously: its whole numbers are hundredths of a year.
    static constexpr int kYilParcasi = 100;
    static int parca(double yil) { return int(std::lround(yil * kYilParcasi)); }
    QSlider* kaydirici() const { return kaydirici_; }
    std::optional<double> yilSiniri() const { return sinir_; }
    const QList<int>& dokunulan() const { return dokunulan_; }
    // The slider's end moved to `yil`: the limit, cleared at the largest year.
    void sinirAyarla(double yil);
    void dokunulanAyarla(QList<int> grup);

Q_SIGNALS:
    void kisiSecildi(qint64 kisiId);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    struct Okunan {
        std::shared_ptr<const goc_ressami::Dunya> dunya;
        std::shared_ptr<goc_ressami::Ressam> ressam;
    };
    QCoro::Task<Okunan> oku();
    void uygula(Okunan o);
    void ayrintiGuncelle();
    void yilGuncelle();

    Baglam& b_;
    qint64 agacId_;
    std::shared_ptr<const goc_ressami::Dunya> dunya_;
    std::shared_ptr<goc_ressami::Ressam> ressam_;
    std::optional<double> sinir_;
    QList<int> dokunulan_;
    double enAzYil_ = 0, enCokYil_ = 0;
    // Kept across builds: the view keeps its zoom and pan, the slider its place.
    HaritaTuvali* tuval_;
    QSlider* kaydirici_;

    // Of the current build.
    QWidget* ayrinti_ = nullptr;
    Yazi* ayrintiBaslik_ = nullptr;
    SatirListesi* ayrintiSatirlari_ = nullptr;
    QWidget* yilSatiri_ = nullptr;
    Yazi* yilYazisi_ = nullptr;
};
