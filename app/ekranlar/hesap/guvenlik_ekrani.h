#pragma once
// The signed-in user's privacy and security page: notification and display settings, the
// people blocked or muted, the user's complaints with the decisions about the user's content
// and their appeals, and the open sessions. Everything comes from the service at each opening
// and nothing of it is kept on the device.
//
// The settings are sent back whole, so "Kaydet" waits for one successful load: a failed first
// load shows the error page with its retry, never defaults over the real settings, and a value
// this page does not let the user change goes back as it was read. A failed reload keeps what
// is on show. The three lists keep the row of every record still there.

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <tuple>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Anahtar;
class Dugme;
class KaydirmaSayfasi;
class ListeSatiri;
class QComboBox;
class QVBoxLayout;
class Rotalar;
class SatirListesi;
class Yazi;
struct Baglam;

namespace guvenlik_ekrani {

// The five account settings as this page reads and sends them.
struct Ayarlar {
    bool pushOnizleme = true;
    bool haftalikOzet = true;
    bool onayKalvix = false;
    QString tarihBicimi;  // "" follows the language
    QString adSirasi;
};

// Off only for false, 0 or "0"; on for anything else and when missing.
bool kapaliDegilse(const Kayit& deger);
// On only for true, 1 or "1".
bool acikIse(const Kayit& deger);
// The text of `deger` when it is one of `gecerli` ("" always is); "" otherwise.
QString gecerliSecim(const Kayit& deger, const QStringList& gecerli);
Ayarlar oku(const Kayit& ayarlar);
// The body of `ayarlar_kaydet`: the flags as "1"/"0".
Kayit govde(const Ayarlar& a);
// What the shared state takes when the answer carries no settings: the flags as booleans.
Kayit kayit(const Ayarlar& a);

inline const QStringList kTarihBicimleri{QString(), QStringLiteral("gg.aa.yyyy"),
                                         QStringLiteral("gg/aa/yyyy"), QStringLiteral("aa/gg/yyyy"),
                                         QStringLiteral("yyyy-aa-gg")};
inline const QStringList kAdSiralari{QString(), QStringLiteral("ad_soyad"), QStringLiteral("soyad_ad")};

// Registers the page under hesap_rotalari::guvenlik.
void kaydet(Rotalar& rotalar);

}  // namespace guvenlik_ekrani

class GuvenlikEkrani : public Ekran {
    Q_OBJECT
public:
    explicit GuvenlikEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const guvenlik_ekrani::Ayarlar& ayarlar() const { return ayarlar_; }
    bool yuklendi() const { return yuklendi_; }
    bool kaydediliyor() const { return kaydediliyor_; }

Q_SIGNALS:
    void islemBitti();  // after each load, save or action has ended, failed or not (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    // The four reads of a load, together; one failure fails them all.
    QCoro::Task<std::tuple<Kayit, Kayit, Kayit, Kayit>> oku();
    QCoro::Task<void> ayarKaydet();
    QCoro::Task<void> engelKaldir(Kayit engel);
    QCoro::Task<void> itiraz(Kayit sikayet);
    QCoro::Task<void> oturumKapat(Kayit oturum);
    QCoro::Task<void> digerleriniKapat();
    // Posts one action; a failure is shown and gives none.
    QCoro::Task<std::optional<Kayit>> islem(QString eylem, Kayit govde);
    // After an action went through: its message, then the page again.
    void bittiYenile(const QString& tamam);

    void ayarlarGuncelle();
    void listelerGuncelle();
    void engelDoldur(ListeSatiri* satir, const Kayit& e);
    void oturumDoldur(ListeSatiri* satir, const Kayit& o);
    Dugme* oturumKapatDugmesi(ListeSatiri* satir);

    Baglam& b_;
    guvenlik_ekrani::Ayarlar ayarlar_;
    bool yuklendi_ = false;
    bool kaydediliyor_ = false;
    std::vector<Kayit> engeller_;
    std::vector<Kayit> sikayetler_;
    std::vector<Kayit> oturumlar_;

    // Of the current build; set by kur().
    KaydirmaSayfasi* sayfa_ = nullptr;
    Anahtar* pushOnizleme_ = nullptr;
    Anahtar* haftalikOzet_ = nullptr;
    QComboBox* tarihBicimi_ = nullptr;
    QComboBox* adSirasi_ = nullptr;
    Dugme* kaydet_ = nullptr;
    SatirListesi* engelListesi_ = nullptr;
    SatirListesi* sikayetListesi_ = nullptr;
    SatirListesi* oturumListesi_ = nullptr;
    Yazi* engelYok_ = nullptr;
    Yazi* sikayetYok_ = nullptr;
    Yazi* oturumYok_ = nullptr;
    Dugme* digerleri_ = nullptr;
};
