#pragma once
// Screens opened by name. A screen family registers its openers when it lands; callers (the
// notification router, screens of other families) open by name and never include the screen.
// A name with no opener yet tells the user so and opens nothing.

#include <QString>
#include <QtGlobal>
#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace ekran_acicilar {

// `baglam` is the view asking (its window and navigator); `arguman` is what the screen needs,
// as each name below documents.
using Acici = std::function<void(QWidget* baglam, const std::any& arguman)>;

void kaydet(const QString& ad, Acici acici);
bool var(const QString& ad);
// Opens the screen; false (after telling the user) when no opener is registered.
bool ac(const QString& ad, QWidget* baglam, const std::any& arguman = {});

// Known names and their arguments.
namespace ad {
inline const QString kisiProfil = QStringLiteral("kisi_profil");        // qint64 person id
inline const QString kisiForm = QStringLiteral("kisi_form");            // KisiFormIstegi
inline const QString davet = QStringLiteral("davet");                   // QString invitation token
inline const QString yeniAgac = QStringLiteral("yeni_agac");            // none
inline const QString telefonDogrula = QStringLiteral("telefon_dogrula");  // none
// std::function<void(bool girisYapildi)>: called once when the registration screen closes
// (true: an account was made and its session stored)
inline const QString kayit = QStringLiteral("kayit");
inline const QString sifremiUnuttum = QStringLiteral("sifremi_unuttum");  // SifremiUnuttumIstegi
// std::function<void(bool kayitAc)>: called when the guest leaves (true: open registration)
inline const QString misafir = QStringLiteral("misafir");
inline const QString misafirKilit = QStringLiteral("misafir_kilit");    // QString locked feature
inline const QString misafirProfil = QStringLiteral("misafir_profil");  // qint64 person id
inline const QString kisiler = QStringLiteral("kisiler");               // QString filter ("tumu", "yasayan", …)
inline const QString uyeler = QStringLiteral("uyeler");                 // none
inline const QString onaylar = QStringLiteral("onaylar");               // none
inline const QString eslesmeler = QStringLiteral("eslesmeler");         // none
inline const QString farklar = QStringLiteral("farklar");               // none
inline const QString guvenlik = QStringLiteral("guvenlik");             // none
inline const QString mesajlar = QStringLiteral("mesajlar");             // none
inline const QString sohbet = QStringLiteral("sohbet");                 // SohbetIstegi
inline const QString bildirimler = QStringLiteral("bildirimler");       // none
inline const QString sorular = QStringLiteral("sorular");               // none
inline const QString aileAkisi = QStringLiteral("aile_akisi");          // none
inline const QString tebrik = QStringLiteral("tebrik");                 // qint64 person id
inline const QString etkinlikDetay = QStringLiteral("etkinlik_detay");  // qint64 event id
inline const QString etkinlikler = QStringLiteral("etkinlikler");       // none
// QString tree name; `baglam` is the tree tab (AgacEkrani) whose canvas is pictured
inline const QString agacResmi = QStringLiteral("agac_resmi");
// Memories and media (their own family registers them when it lands)
inline const QString anilar = QStringLiteral("anilar");            // none
inline const QString aniDetay = QStringLiteral("ani_detay");       // qint64 memory id
inline const QString etiketlerim = QStringLiteral("etiketlerim");  // none
inline const QString okumaPanosu = QStringLiteral("okuma_panosu");  // none
// Further screens of the More tab (none takes an argument unless noted)
inline const QString kesfet = QStringLiteral("kesfet");
inline const QString oylamalar = QStringLiteral("oylamalar");
inline const QString takvim = QStringLiteral("takvim");
inline const QString sikayetler = QStringLiteral("sikayetler");
inline const QString gedcomDisaAktar = QStringLiteral("gedcom_disa_aktar");  // the selected tree; not a screen
inline const QString soyPdf = QStringLiteral("soy_pdf");
inline const QString sorunlar = QStringLiteral("sorunlar");
inline const QString yazdir = QStringLiteral("yazdir");
inline const QString soyadi = QStringLiteral("soyadi");  // QString surname, empty for the search
inline const QString aileYolculugu = QStringLiteral("aile_yolculugu");
}  // namespace ad

// What the forgotten-password screen is opened with: the address typed so far, and the call
// that receives the address a reset was sent for (not called when none was sent).
struct SifremiUnuttumIstegi {
    QString eposta;
    std::function<void(const QString& eposta)> gonderildi;
};

// The argument of ad::sohbet: the other user and the name to show (may be empty).
struct SohbetIstegi {
    qint64 kullaniciId = 0;
    QString ad;
};

// The argument of ad::kisiForm for a new person: tied to nobody without `hedef`; with a
// `hedef` and no `iliski` the form asks for the relation; "baba", "anne", "es", "cocuk" or
// "kardes" ties the new person to `hedef` that way.
struct KisiFormIstegi {
    std::optional<qint64> hedef;
    QString iliski;
};

}  // namespace ekran_acicilar
