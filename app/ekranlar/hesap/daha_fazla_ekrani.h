#pragma once
// The "more" tab: the user's line, the switch between their trees, the way to every further
// screen, the settings of language, phone, privacy and text size, and signing out. Its entries
// are one table (daha_fazla_ekrani.cpp) that both lays the menu out and runs it; the tab is
// built once and follows the state in place: the user, the tree list, the selected tree and
// the unread counts each update only what shows them.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/cerceve/ekran.h"

struct Baglam;
class Durum;
class Kayit;
class ListeSatiri;
class QAbstractButton;
class SatirListesi;
class SayiRozeti;

namespace daha_fazla {

// The keys of the entries shown for `durum`, in order: "profil", the headings
// "baslik_agaclarim" / "baslik_aile" / "baslik_ayarlar", one "agac_<id>" per tree, the
// entries ("yeniAgac", …, "cikis") and "surum". Each is also its row's object name.
QStringList girisler(const Durum& durum);

// A section heading's text: translated, then capitals by the interface language's rules
// ("Aile" → "AİLE" in Turkish, "FAMILY" in English).
QString baslikMetni(const QString& turkce);

// "Tarnelo {v} ({b}) · Dorvandi" from the program's version "v+b" (empty parts until known).
QString surumSatiri(const QString& uygulamaSurumu);

}  // namespace daha_fazla

class DahaFazlaEkrani : public Ekran {
    Q_OBJECT
public:
    explicit DahaFazlaEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // The three flows, each guarded against the tab closing while it waits.
    QCoro::Task<void> sahiplikDevret();
    QCoro::Task<void> davetKoduGir();
    QCoro::Task<void> cikisYap();
    // The pasted text's invitation: the invitation screen with its token, or the refusal.
    void davetAc(const QString& metin);
    // What a press on the entry `anahtar` does (nothing for a key of no pressable entry).
    void calistir(const QString& anahtar);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void kullaniciGuncelle();
    void agacGuncelle();
    void agaclarGuncelle();
    void sayacGuncelle();
    void olcekGuncelle();
    void gorunurlukGuncelle();
    ListeSatiri* agacSatiriYap(QWidget* ebeveyn);
    void agacDoldur(ListeSatiri* satir, const Kayit& agac);
    QWidget* yaziBoyutuIc(QWidget* ebeveyn);
    QCoro::Task<void> agacSecIc(qint64 id);

    Baglam& b_;

    // Of the current build; set by kur().
    QHash<QString, QWidget*> satirlar_;    // the table's rows by key
    ListeSatiri* profil_ = nullptr;        // the user's name, the selected tree under it
    SatirListesi* agacListesi_ = nullptr;  // one row per tree, kept by the tree's id
    SayiRozeti* rozet_ = nullptr;
    QList<QAbstractButton*> olcekler_;
};
