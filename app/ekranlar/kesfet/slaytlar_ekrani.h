#pragma once
// The selected tree's slide videos: the service renders them, the list shows how far each is,
// reloads every 10 s while one still waits or renders, and plays, shares, publishes to the
// family and deletes the finished ones.

#include <QCoroTask>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Api;
class KaydirmaSayfasi;
class QObject;
class SatirListesi;
class Yoklayici;
struct Baglam;

namespace slaytlar_ekrani {
// The private folder's part the shared videos go into; it holds only the last one.
inline const QString kVideoKlasoru = QStringLiteral("videolar");

// The grey line of a card: the photo count, the length when there is one, the maker and who
// sees it, joined by " · ".
QString bilgiSatiri(const Kayit& video);
// Whether the video still waits or renders, so the list is to be read again.
bool bekliyor(const Kayit& video);

// Streams the video at the media path `yol` into "tarnelo-video-<id>.mp4" in the private
// folder, replacing the last one, and gives its path. Only from the service's own address
// (a redirect elsewhere is not followed), with its media headers and no deadline; `sahip`
// going aborts it and leaves no file (IptalEdildi). A status other than 200 raises
// ApiHata "indir" "Video indirilemedi."; a broken transfer or a file that cannot be written
// raises another error.
QCoro::Task<QString> indir(Api* api, QString yol, qint64 id, const QObject* sahip);
}  // namespace slaytlar_ekrani

class SlaytlarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit SlaytlarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // None until the first load has succeeded.
    const std::optional<std::vector<Kayit>>& videolar() const { return videolar_; }
    Yoklayici* yoklayici() const { return yoklayici_; }
    KaydirmaSayfasi* sayfa() const { return sayfa_; }

    static constexpr int kYenilemeMs = 10000;

Q_SIGNALS:
    void islemBitti();  // a share, publish or delete has ended (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<Kayit> oku();
    QCoro::Task<void> gonder(QString eylem, Kayit alanlar);
    QCoro::Task<void> sil(Kayit video);
    QCoro::Task<void> paylas(Kayit video);
    QCoro::Task<void> yeniVideo();
    void oynat(const Kayit& video);
    QWidget* kartYap(QWidget* ebeveyn);
    void kartDoldur(QWidget* kart, const Kayit& video);

    Baglam& b_;
    std::optional<std::vector<Kayit>> videolar_;
    Yoklayici* yoklayici_;
    KaydirmaSayfasi* sayfa_ = nullptr;
    QWidget* bos_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
};
