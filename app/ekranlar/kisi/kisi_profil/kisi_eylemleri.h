#pragma once
// What the user can do with a person from the profile: the bar's action menu and the buttons
// at the end of the information tab, both following the profile's answer (its rights and its
// person). Every write ends as KisiProfilEkrani::is and sonra say; the invitation, the report,
// the message and the check in other trees reload nothing.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <utility>

class Bicim;
class Dugme;
class KisiProfilEkrani;
class Kayit;
class QMenu;
struct Baglam;

namespace kisi_eylemleri {

// A choice: its value and its label.
using Secenek = std::pair<QString, QString>;

// The menu's entries that apply, in their fixed order.
QList<Secenek> menuGirisleri(const Kayit& kisi, const Kayit& yetki);
// The linked member can be written to: not the user, not hidden.
bool mesajlasilabilir(const Kayit& kisi);
// The roles an invitation may give; the tree's owner (`agacRol` "sahip") may invite a manager.
QList<Secenek> davetRolleri(const QString& agacRol);
// The share text: the person greeted by the first name alone.
QString davetMetni(const Kayit& kisi, const QString& url);

// Adds the entries to the bar's menu (the maker of its slot).
void menuDoldur(Baglam& b, KisiProfilEkrani& profil, QMenu& menu);
// Runs the entry `deger` of the menu.
QCoro::Task<void> sec(Baglam& b, KisiProfilEkrani& profil, QString deger);

// The person form over the profile, to edit or to suggest; the profile reloads when it closes.
QCoro::Task<void> duzenleAc(Baglam& b, KisiProfilEkrani& profil);
// The person form asking the managers for a correction; the profile reloads when it closes.
QCoro::Task<void> duzeltmeIste(Baglam& b, KisiProfilEkrani& profil);
// A new photo from the gallery: the source sheet, the picker, the upload.
QCoro::Task<void> foto(Baglam& b, KisiProfilEkrani& profil);
// The invitation dialog's content (object name "davet"): it closes with the chosen role's
// value for "Bağlantı oluştur", with nothing for "Vazgeç".
QWidget* davetIcerigi(const Bicim& bicim, const Kayit& kisi, const QString& agacRol);
// The invitation link for the person, shared through the share sheet.
QCoro::Task<void> davet(Baglam& b, KisiProfilEkrani& profil);
QCoro::Task<void> bagKaldir(Baglam& b, KisiProfilEkrani& profil);
QCoro::Task<void> sil(Baglam& b, KisiProfilEkrani& profil);

// What a picked photo is turned into before the upload.
inline constexpr int kFotoGenislik = 2000;
inline constexpr int kFotoKalite = 88;
inline constexpr int kKaynakPaneliYuzde = 85;  // the source sheet's height at most

}  // namespace kisi_eylemleri

// The buttons at the end of the information tab: the edit button in its three forms, the
// approval request, the message, the unlinking and the report.
class KisiEylemleri : public QWidget {
    Q_OBJECT
public:
    KisiEylemleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn = nullptr);

private:
    void doldur();

    KisiProfilEkrani& profil_;
    Dugme* oneri_;
    Dugme* duzenle_;
    Dugme* duzeltme_;
    Dugme* onayIste_;
    Dugme* mesaj_;
    Dugme* bagKaldir_;
    Dugme* sikayet_;
};
