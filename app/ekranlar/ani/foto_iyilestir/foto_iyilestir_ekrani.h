#pragma once
// Photo enhancement: the user chooses contrast, colour, black and white, brightness,
// sharpening, a crop and a turn; the service shows previews of the result as the settings
// change (350 ms after the last change), and saves it as a new copy in the archive, joined to
// the memory when the screen has one. The photo itself never changes.
//
// The previews belong to the screen and go with it; the save belongs to the session, so the
// memory lists still learn of a copy saved after the screen was closed.

#include <QCoroTask>
#include <QImage>
#include <QTimer>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir.h"

class Anahtar;
class AralikKaydirici;
class DonenHalka;
class Dugme;
class QSlider;
class YakinlastirmaGorunumu;
class Yazi;
struct Baglam;

class FotoIyilestirEkrani : public Ekran {
    Q_OBJECT
public:
    FotoIyilestirEkrani(Baglam& b, Kayit medya, std::optional<qint64> aniId, QWidget* ebeveyn = nullptr);

    // The state, for tests.
    const foto_iyilestir::Ayarlar& ayarlar() const { return ayarlar_; }
    const QImage& onizleme() const { return onizleme_; }
    bool onizleniyor() const { return onizleniyor_; }
    bool kaydediliyor() const { return kaydediliyor_; }
    int nesil() const { return nesil_; }
    bool onizlemeBekliyor() const { return zamanlayici_.isActive(); }
    YakinlastirmaGorunumu* gorunum() const { return gorunum_; }

    static constexpr int kGecikmeMs = 350;
    static constexpr int kKutuYuksekligi = 300;

Q_SIGNALS:
    // A preview request ended, whatever became of it.
    void onizlemeBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // Restarts the delay; only its end asks for a preview.
    void onizle();
    QCoro::Task<void> onizlemeIste();
    QCoro::Task<void> kaydet();
    Kayit govde(bool onizleme) const;
    void halkaGuncelle();
    void kaydetGuncelle();
    void etiketleriGuncelle();
    QSlider* kaydirici(int enAz, int enCok);

    Baglam& b_;
    Kayit medya_;
    std::optional<qint64> aniId_;
    foto_iyilestir::Ayarlar ayarlar_;
    QImage onizleme_;
    bool onizleniyor_ = false;
    bool kaydediliyor_ = false;
    int nesil_ = 0;
    QTimer zamanlayici_;

    YakinlastirmaGorunumu* gorunum_ = nullptr;
    DonenHalka* halka_ = nullptr;
    Anahtar* kontrast_ = nullptr;
    Anahtar* sararma_ = nullptr;
    Anahtar* gri_ = nullptr;
    Yazi* parlaklikYazi_ = nullptr;
    QSlider* parlaklik_ = nullptr;
    Yazi* keskinYazi_ = nullptr;
    QSlider* keskin_ = nullptr;
    AralikKaydirici* yatay_ = nullptr;
    AralikKaydirici* dikey_ = nullptr;
    Yazi* aci_ = nullptr;
    Dugme* kaydet_ = nullptr;
    DonenHalka* kaydetHalka_ = nullptr;
};
