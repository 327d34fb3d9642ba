#pragma once
// Images of the service's media. One store for the run (the session context's `gorseller`)
// fetches each media path once, keeps it in a disk cache under the path as the service sends it
// (not the full address), and hands it to every view that asks; AgGorsel is the view that
// shows one.

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class Api;
class QNetworkDiskCache;
class QPainter;

class GorselDeposu : public QObject {
    Q_OBJECT
public:
    // `dizin`: the disk cache's folder (the user's cache folder when empty).
    explicit GorselDeposu(const QString& dizin = {}, QObject* ebeveyn = nullptr);
    ~GorselDeposu() override;

    // The image of `yol` if it is at hand (memory or disk), without fetching.
    std::optional<QImage> hazir(const QString& yol);
    // Calls `sonuc` with the image of `yol` (a null image when it cannot be had), at once when
    // it is at hand, else once it is fetched; only while `baglam` lives. Asks of one path that
    // overlap share one request.
    void iste(const QString& yol, QObject* baglam, std::function<void(const QImage&)> sonuc);

    // The client whose origin and headers the fetches use; the start-up hands the run's (tests
    // their own). Without one nothing is fetched.
    void apiAyarla(Api* api);

    // Network requests started so far (for tests of the sharing).
    int istekSayisi() const { return istekSayisi_; }
    QNetworkDiskCache* disk() const { return disk_; }
    void bellegiBosalt() { bellek_.clear(); }
    // Forgets every image, in memory and on disk (the session ended).
    void temizle();

    static inline int sureMs = 60000;  // deadline of one image's fetch

private:
    struct Bekleyen {
        QPointer<QObject> baglam;
        std::function<void(const QImage&)> sonuc;
    };
    void getir(const QString& yol);
    void bitti(const QString& yol, const QImage& resim, const QByteArray& ham);

    QPointer<Api> api_;
    QNetworkDiskCache* disk_;
    QCache<QString, QImage> bellek_;  // decoded images, cost in kilobytes
    QHash<QString, QList<Bekleyen>> bekleyenler_;
    int istekSayisi_ = 0;
};

namespace ag_gorsel {

enum class Hal { Yukleniyor, Hazir, Hata };

// Draws what an image view shows in `alan`: the sand area while loading, the broken-image
// outline on it after a failure, else the image fitted by `sigdir` (cover crops the overflow).
void ciz(QPainter& p, const QRectF& alan, Hal hal, const QImage& resim, Qt::AspectRatioMode sigdir);

}  // namespace ag_gorsel

class AgGorsel : public QWidget {
    Q_OBJECT
public:
    // `sigdir`: cover is Qt::KeepAspectRatioByExpanding, contain Qt::KeepAspectRatio, fill
    // Qt::IgnoreAspectRatio. A size of 0 leaves that side to the layout. Without a store the
    // image cannot be had (the broken-image outline).
    AgGorsel(GorselDeposu* gorseller, QString yol,
             Qt::AspectRatioMode sigdir = Qt::KeepAspectRatioByExpanding, int genislik = 0, int yukseklik = 0,
             QWidget* ebeveyn = nullptr);

    QString yol() const { return yol_; }
    ag_gorsel::Hal hal() const { return hal_; }
    QImage resim() const { return resim_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void halDegisti(ag_gorsel::Hal hal);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString yol_;
    Qt::AspectRatioMode sigdir_;
    QSize boyut_;
    ag_gorsel::Hal hal_ = ag_gorsel::Hal::Yukleniyor;
    QImage resim_;
};
