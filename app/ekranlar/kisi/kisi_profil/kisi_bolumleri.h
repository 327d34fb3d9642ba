#pragma once
// The places, other names and sources on the profile's information tab. Each section lists its
// records of the profile's answer (keyed rows, refilled in place from cevapDegisti), offers its
// add button to whoever may add, and a delete button on each record the service lets the user
// delete. A section with no records that the user may not add to is left out.
//
// The option labels (Baglam::uluslar) are asked for when the sections are made; until they
// come, or when they cannot be had, alphabets, name kinds, source kinds and fields show their
// raw codes, and the labels take their place in the kept rows as they arrive.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/istemci/kayit.h"

class Bolum;
class Dugme;
class KisiProfilEkrani;
class ListeSatiri;
class QFrame;
class Rotalar;
class SatirListesi;
class Yazi;
struct Baglam;

class KisiBolumleri : public QWidget {
    Q_OBJECT
public:
    KisiBolumleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn = nullptr);

    Bolum* yerBolumu() const { return yerBolumu_; }
    Bolum* adBolumu() const { return adBolumu_; }
    Bolum* kaynakBolumu() const { return kaynakBolumu_; }
    SatirListesi* yerListesi() const { return yerListesi_; }
    SatirListesi* adListesi() const { return adListesi_; }
    SatirListesi* kaynakListesi() const { return kaynakListesi_; }

Q_SIGNALS:
    void etiketlerGeldi();  // the option labels are on show (for tests)

private:
    void doldur();
    ListeSatiri* yerSatiriYap(QWidget* ebeveyn);
    void yerSatiriDoldur(ListeSatiri* satir, const Kayit& yer);
    ListeSatiri* adSatiriYap(QWidget* ebeveyn);
    void adSatiriDoldur(ListeSatiri* satir, const Kayit& ad);
    QFrame* kaynakKutusuYap(QWidget* ebeveyn);
    void kaynakKutusuDoldur(QFrame* kutu, const Kayit& kaynak);
    // The label of `kod` among the kept option labels of one kind; the code itself without one.
    QString etiket(int tur, const QString& kod) const;

    QCoro::Task<void> etiketleriBekle();
    QCoro::Task<void> sil(QString eylem, qint64 id);
    QCoro::Task<void> yerAc(Kayit yer);
    QCoro::Task<void> adEkle();
    QCoro::Task<void> kaynakEkle();
    // After a sheet's save: its note, then the profile alone again.
    void kaydedildi(const QString& metin);
    qint64 agacId() const;

    Baglam& b_;
    QPointer<KisiProfilEkrani> profil_;
    bool yerDuzenlenir_ = false;
    Bolum* yerBolumu_;
    Bolum* adBolumu_;
    Bolum* kaynakBolumu_;
    SatirListesi* yerListesi_;
    SatirListesi* adListesi_;
    SatirListesi* kaynakListesi_;
    Yazi* adYok_;
    Dugme* yerEkle_;
    Dugme* adEkle_;
    Dugme* kaynakEkle_;
};

namespace kisi_bolumleri {
// Places and other names: the user's own profile, or direct editing (not as suggestions).
bool adYerEklenir(const Kayit& kisi, const Kayit& yetki);
// Sources: role level 2 or more, or the user's own profile.
bool kaynakEklenir(const Kayit& kisi, int rolSv);
// "Nüfus (12)", "Nüfus", "12" alone, or "".
QString kaynakBasligi(const Kayit& kaynak);
// Registers the maker of kisi_rotalari::bolumler.
void kaydet(Rotalar& rotalar);
}  // namespace kisi_bolumleri
