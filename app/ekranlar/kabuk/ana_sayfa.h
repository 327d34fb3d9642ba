#pragma once
// The home tab: a summary of the selected tree (counters that lead to the other tabs and
// lists), prompts for what to do next, the latest memories, the special days of the coming
// 30 days and the latest changes. It reads the shared state and loads two summaries itself.
// Built once; counts, the tree and the summaries each update their own part in place.

#include <QCoroTask>
#include <QHash>
#include <functional>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class Dokunulur;
class IkonDugme;
class KaydirmaSayfasi;
class ListeSatiri;
class SatirListesi;
class SayiRozeti;
class Yazi;
class YuzenDugme;
struct Baglam;

class AnaSayfa : public Ekran {
    Q_OBJECT
public:
    explicit AnaSayfa(Baglam& b, QWidget* ebeveyn = nullptr);

    // The last loaded summaries: none while the selected tree's is not in.
    const std::optional<Kayit>& ozet() const { return ozet_; }
    const Kayit& aniOzet() const { return aniOzet_; }
    std::optional<qint64> yukluAgacId() const { return yukluAgacId_; }

    // The refresh (its button and F5): the statuses, the message count, the tree, then the
    // summaries.
    QCoro::Task<void> yenile();

Q_SIGNALS:
    // Asks the shell to show the tab of this index (0 home … 4 more).
    void sekmeIstendi(int sira);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void agacKontrol();
    QCoro::Task<void> yukle();
    QCoro::Task<void> mesajlariAc();
    QCoro::Task<void> kisiEkleIc();

    // The updaters, each over its own part of the built content.
    void rozetleriGuncelle();
    void yenileGuncelle();
    void agacGuncelle();
    void ozetGuncelle();
    void karolariDoldur();
    void gorevleriDoldur();
    void anilariDoldur();
    void ozelGunleriDoldur();
    void degisiklikleriDoldur();

    QWidget* ustBar(QWidget* ebeveyn);
    QWidget* karolarIc(QWidget* ebeveyn);
    Dokunulur* istem_(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn);
    static void istemDoldur(Dokunulur* istem, const QString& metin);
    // The section lists keep the row of each record that stays (its focus with it).
    class AniKarti;
    AniKarti* aniKartiYap(QWidget* ebeveyn);
    void aniKartiDoldur(AniKarti* kart, const Kayit& ani);
    ListeSatiri* ozelGunSatiriYap(QWidget* ebeveyn);
    void ozelGunDoldur(ListeSatiri* satir, const Kayit& gun);
    ListeSatiri* degisiklikSatiriYap(QWidget* ebeveyn);
    void degisiklikDoldur(ListeSatiri* satir, const Kayit& degisiklik);
    // Names the rows of `liste` by their place (`kalip` with the index), as the tests find them.
    static void adlariAta(SatirListesi* liste, const QString& kalip);

    Baglam& b_;
    std::optional<Kayit> ozet_;
    Kayit aniOzet_;
    std::optional<qint64> yukluAgacId_;
    QWidget* durumSerit_ = nullptr;  // kept across builds
    std::function<QWidget*(Baglam&, const Kayit&)> medyaKucuk_;
    bool yenileniyor_ = false;
    std::optional<qint64> profilKisi_;  // whose approval the prompt asks for, when shown

    // The content of this build.
    IkonDugme* yenileDugmesi_ = nullptr;
    SayiRozeti* mesajRozeti_ = nullptr;
    SayiRozeti* bildirimRozeti_ = nullptr;
    KaydirmaSayfasi* kaydirma_ = nullptr;
    Yazi* agacAdi_ = nullptr;
    SecmeliParca profilIstemi_;
    QWidget* ozetYukleniyor_ = nullptr;
    QWidget* ozetIcerik_ = nullptr;
    QList<Dokunulur*> karoListesi_;
    SatirListesi* gorevListesi_ = nullptr;
    QHash<QString, std::function<void()>> gorevEylemleri_;  // by the prompt's key
    KaydirmaSayfasi* anilarSeridi_ = nullptr;
    SatirListesi* aniListesi_ = nullptr;
    SecmeliParca anilarBos_;
    SatirListesi* ozelGunListesi_ = nullptr;
    SecmeliParca ozelGunBos_;
    SatirListesi* degisiklikListesi_ = nullptr;
    YuzenDugme* uyeEkle_ = nullptr;
};
