#pragma once
// The home tab: a summary of the selected tree (counters that lead to the other tabs and
// lists), prompts for what to do next, the latest memories, the special days of the coming
// 30 days and the latest changes. It reads the shared state and loads two summaries itself.
// Built once; counts, the tree and the summaries each update their own part in place.

#include <QCoroTask>
#include <functional>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dokunulur;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;
class SayiRozeti;
struct Baglam;

class AnaSayfa : public Ekran {
    Q_OBJECT
public:
    explicit AnaSayfa(Baglam& b, QWidget* ebeveyn = nullptr);

    // The last loaded summaries: none while the selected tree's is not in.
    const std::optional<Kayit>& ozet() const { return _ozet; }
    const Kayit& aniOzet() const { return _aniOzet; }
    std::optional<qint64> yukluAgacId() const { return _yukluAgacId; }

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
    void _agacKontrol();
    QCoro::Task<void> _yukle();
    QCoro::Task<void> _mesajlariAc();
    QCoro::Task<void> _kisiEkle();

    // The updaters, each over its own part of the built content.
    void _rozetleriGuncelle();
    void _yenileGuncelle();
    void _agacGuncelle();
    void _ozetGuncelle();
    void _karolariDoldur();
    void _gorevleriDoldur();
    void _anilariDoldur();
    void _ozelGunleriDoldur();
    void _degisiklikleriDoldur();

    QWidget* _ustBar(QWidget* ebeveyn);
    QWidget* _karolar(QWidget* ebeveyn);
    Dokunulur* _istem(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn);

    Baglam& _b;
    std::optional<Kayit> _ozet;
    Kayit _aniOzet;
    std::optional<qint64> _yukluAgacId;
    QWidget* _durumSerit = nullptr;  // kept across builds
    std::function<QWidget*(Baglam&, const Kayit&)> _medyaKucuk;
    bool _yenileniyor = false;
    std::optional<qint64> _profilKisi;  // whose approval the prompt asks for, when shown

    // The content of this build.
    QToolButton* _yenileDugmesi = nullptr;
    SayiRozeti* _mesajRozeti = nullptr;
    SayiRozeti* _bildirimRozeti = nullptr;
    QScrollArea* _kaydirma = nullptr;
    QLabel* _agacAdi = nullptr;
    QVBoxLayout* _profilKutusu = nullptr;
    QWidget* _ozetYukleniyor = nullptr;
    QWidget* _ozetIcerik = nullptr;
    QList<Dokunulur*> _karoListesi;
    QVBoxLayout* _gorevKutusu = nullptr;
    QVBoxLayout* _anilarKutusu = nullptr;
    QScrollArea* _anilarSeridi = nullptr;
    QHBoxLayout* _anilarSeritDuzeni = nullptr;
    QVBoxLayout* _ozelGunKutusu = nullptr;
    QVBoxLayout* _degisiklikKutusu = nullptr;
    QPushButton* _uyeEkle = nullptr;
};
