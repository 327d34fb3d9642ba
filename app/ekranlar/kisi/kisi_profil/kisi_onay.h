#pragma once
// The person's confirmation of their data on the profile: the own-profile box under the
// header, the approval request sent through the messenger, and the pending correction requests
// of the information tab with their decisions.

#include <QCoroTask>
#include <QString>
#include <QWidget>

class Bolum;
class KisiProfilEkrani;
class SatirListesi;
class Kayit;
struct Baglam;

namespace kisi_onay {

// Whether the person can be asked to approve: the user may edit, and the person has no linked
// account, is not deceased and has not approved yet.
bool onayIstenebilir(const Kayit& kisi, const Kayit& yetki);

// The approval request dialog's content (object name "onayIste"); it closes with the phone
// text, trimmed, or with nothing for "Vazgeç".
QWidget* onayIsteIcerigi();
// Asks for the phone and sends the request; reloads in the background after a sent one.
QCoro::Task<void> onayIste(Baglam& b, KisiProfilEkrani& profil);

// A correction request's lines: one per changed field ("key: old → new", "—" for null), then
// the requester's note in typographic quotes.
QString duzeltmeSatirlari(const Kayit& talep);

}  // namespace kisi_onay

// "Bu sizin profiliniz. Bilgileriniz doğru mu?": shown while the answer lets the user confirm.
class OnayKutusu : public QWidget {
    Q_OBJECT
public:
    OnayKutusu(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn = nullptr);

private:
    void doldur();

    KisiProfilEkrani& profil_;
};

// "Bekleyen düzeltme talepleri": one row per request, with its decision buttons when the user
// may decide; nothing while there are none.
class DuzeltmeTalepleri : public QWidget {
    Q_OBJECT
public:
    DuzeltmeTalepleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn = nullptr);

    SatirListesi* liste() const { return liste_; }

private:
    void doldur();
    void karar(const QWidget* satir, bool kabul);

    Baglam& b_;
    KisiProfilEkrani& profil_;
    SatirListesi* liste_;
};
