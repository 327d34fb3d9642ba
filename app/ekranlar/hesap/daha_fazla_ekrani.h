#pragma once
// The "more" tab: the user's line, the switch between their trees, the way to every further
// screen, the settings of language, phone, privacy and text size, and signing out. It keeps
// nothing of its own and redraws from Durum whenever that changes.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/ekran.h"

class Durum;
class QScrollArea;

namespace daha_fazla {

// The keys of the entries shown for `durum`, in order: "profil", the headings
// "baslik_agaclarim" / "baslik_aile" / "baslik_ayarlar", one "agac_<id>" per tree, the
// entries ("yeniAgac", …, "cikis") and "surum". Each is also its row's object name.
QStringList girisler(const Durum& durum);

// A section heading's text: translated, then capitals by the locale-independent rule
// ("Aile" → "AILE").
QString baslikMetni(const QString& turkce);

// "Tarnelo {v} ({b}) · Dorvandi" from the program's version "v+b" (empty parts until known).
QString surumSatiri(const QString& uygulamaSurumu);

}  // namespace daha_fazla

class DahaFazlaEkrani : public Ekran {
    Q_OBJECT
public:
    explicit DahaFazlaEkrani(Durum* durum, QWidget* ebeveyn = nullptr);

    // The three flows, each guarded against the tab closing while it waits.
    QCoro::Task<void> sahiplikDevret();
    QCoro::Task<void> davetKoduGir();
    QCoro::Task<void> cikisYap();
    // The pasted text's invitation: DavetEkrani with its token, or the refusal.
    void davetAc(const QString& metin);

protected:
    void kur(QWidget* sayfa) override;

private:
    QWidget* _satir(const QString& anahtar, QWidget* ebeveyn);
    QWidget* _agacSatiri(const class Kayit& agac, QWidget* ebeveyn);
    QWidget* _yaziBoyutu(QWidget* ebeveyn);
    void _calistir(const QString& anahtar);
    QCoro::Task<void> _agacSec(qint64 id);
    void _sayfaAc(const QString& yol);

    Durum* _durum;
    QScrollArea* _kaydirma;
};
