#pragma once
// The migration map of one tree: the located records on the world outline (downloaded once
// per run and shared by every map), in a pan-and-zoom view from 1 to 8 times, with the details
// card of the tapped dot, the year slider and the legend. It loads once, when it is made.

#include <QCoroTask>
#include <QList>
#include <QPointF>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "agac/goc_ressami.h"

struct Baglam;
class QSlider;
class QVBoxLayout;
class Yazi;

// The map itself: the painter through the pan and zoom, 1.6 times as wide as high, its
// corners rounded. Keys: + and − zoom, the arrows pan, 0 resets, Space picks the dot nearest
// the view's centre.
class HaritaTuvali : public QWidget {
    Q_OBJECT
public:
    explicit HaritaTuvali(QWidget* ebeveyn = nullptr);

    void ressamAta(goc_ressami::Ressam* ressam);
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

protected:
    void paintEvent(QPaintEvent* olay) override;
    void wheelEvent(QWheelEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void sinirla();

    goc_ressami::Ressam* ressam_ = nullptr;
    double yakinlik_ = 1;
    QPointF kayma_;
    std::optional<QPointF> basilan_;
    QPointF sonKonum_;
    bool suruklendi_ = false;
};

class GocHaritasi : public QWidget {
    Q_OBJECT
public:
    GocHaritasi(Baglam& b, qint64 agacId, QWidget* ebeveyn = nullptr);
    ~GocHaritasi() override;

    QString hataMetni() const { return hata_; }
    bool yuklendi() const { return ressam_ != nullptr; }
    goc_ressami::Ressam* ressam() const { return ressam_.get(); }
    HaritaTuvali* tuval() const { return tuval_; }
    QSlider* kaydirici() const { return kaydirici_; }
    std::optional<double> yilSiniri() const { return sinir_; }
    const QList<int>& dokunulan() const { return dokunulan_; }
    // The slider's end moved to `yil`: the limit, cleared at the largest year.
    void sinirAyarla(double yil);
    void dokunulanAyarla(QList<int> grup);

    // The outline exchange's deadline on the whole of it; tests shorten it.
    static inline std::chrono::milliseconds dunyaSuresi{40000};
    // Drops the run-wide outline, so the next map downloads it again (tests start clean).
    static void dunyayiUnut();

Q_SIGNALS:
    void kisiSecildi(qint64 kisiId);

private:
    QCoro::Task<void> yukle();
    void goster();
    void ayrintiGuncelle();
    void yilGuncelle();

    Baglam& b_;
    qint64 agacId_;
    QString hata_;
    std::shared_ptr<const goc_ressami::Dunya> dunya_;
    std::unique_ptr<goc_ressami::Ressam> ressam_;
    std::optional<double> sinir_;
    QList<int> dokunulan_;
    double enAzYil_ = 0, enCokYil_ = 0;

    QVBoxLayout* duzen_;
    Yazi* hataYazisi_;
    QWidget* bekleme_;
    Yazi* bosYazi_;
    QWidget* icerik_;
    HaritaTuvali* tuval_;
    QWidget* ayrinti_;
    Yazi* ayrintiBaslik_;
    QVBoxLayout* ayrintiSatirlari_;
    QWidget* yilSatiri_;
    Yazi* yilYazisi_;
    QSlider* kaydirici_;
    QWidget* lejant_;
};
