#pragma once
// The profile's family tab: a section per family in which the person is a child (both parents
// and the kind of each link), a section per family in which the person is a partner or the one
// recorded parent (the union's kind, start and end, the partner, the children), and for whoever
// may add relatives one button per relation, each opening the person form for it. Every person
// row opens that person's profile. Keyed rows, refilled in place from the profile's answer.

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "core/istemci/kayit.h"
#include "core/model/yardimci.h"
#include "widgets/kaydirma_sayfasi.h"

class Bicim;
class KisiProfilEkrani;
class ListeSatiri;
class Rotalar;
class SatirListesi;
class Yazi;
struct Baglam;

class AileSekmesi : public KaydirmaSayfasi {
    Q_OBJECT
public:
    AileSekmesi(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn = nullptr);

    SatirListesi* ebeveynAileleri() const { return ebeveynAileleri_; }
    SatirListesi* esAileleri() const { return esAileleri_; }

    // A related person's row, made once; filled with `kisi` (none hides it) and `alt`.
    ListeSatiri* kisiSatiriYap(QWidget* ebeveyn);
    void kisiSatiriDoldur(ListeSatiri* satir, const Kayit& kisi, const QString& alt = {});

    static constexpr qreal kAvatarBoyut = 20;

private:
    void doldur();
    QCoro::Task<void> akrabaEkle(QString iliski);

    Baglam& b_;
    QPointer<KisiProfilEkrani> profil_;
    SatirListesi* ebeveynAileleri_;
    SatirListesi* esAileleri_;
    Yazi* bos_;
    QWidget* akrabaEkle_;
    Yazi* not_;
};

namespace aile_sekmesi {
// The tab's own label tables; a missing or unknown value gives "".
yardimci::Etiketler bagEtiketleri();    // bag1, bag2
yardimci::Etiketler turEtiketleri();    // tur of a union
yardimci::Etiketler bitisEtiketleri();  // bitis_neden
// The union's badge: the kind's label, " · " and the start date when there is one.
QString birlikMetni(const Bicim& bicim, const Kayit& aile);
// Registers the maker of kisi_rotalari::aileSekmesi.
void kaydet(Rotalar& rotalar);
}  // namespace aile_sekmesi
