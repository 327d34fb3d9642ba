#pragma once
// The signed-in application: until the shared state is loaded a gate page (the logo, the load
// error with a retry, the first tree, a spinner), then five tabs kept alive under the strips
// (offline, scheduled deletion, phone) with the bottom navigation bar. The tabs of other
// families come from their slots; a slot nobody filled keeps a plain empty page.

#include <QCoroTask>
#include <QWidget>

class AltSekmeCubugu;
class KabukSeritleri;
class QLabel;
class QPushButton;
class QStackedWidget;
struct Baglam;

class Kabuk : public QWidget {
    Q_OBJECT
public:
    enum class Kapi { Logo, Hata, IlkAgac, Yukleniyor, Sekmeler };
    enum Sekme {
        AnaSayfaSekmesi = 0,
        AgacSekmesi = 1,
        KisilerSekmesi = 2,
        AnilarSekmesi = 3,
        DahaFazlaSekmesi = 4
    };

    explicit Kabuk(Baglam& b, QWidget* ebeveyn = nullptr);

    Kapi kapi() const { return _kapi; }
    int sekme() const { return _sekme; }
    // The tab's screen; null until the tabs are first shown.
    QWidget* sekmeIcerigi(int sira) const;

    // As a tap on the navigation bar: coming to the home or memories tab from another one bumps
    // the memory counter first, so memory lists reload.
    void sekmeSec(int sira);

private:
    void _kapiGuncelle();
    Kapi _kapiBul() const;
    void _sekmeleriKur();
    void _ilkAgacKur();
    void _etiketleriGuncelle();
    void _rozetGuncelle();
    void _seritleriGuncelle();
    void _sekmeyeGec(int sira);
    void _devamEtti();
    QCoro::Task<void> _silmeIptal();

    Baglam& _b;
    Kapi _kapi = Kapi::Yukleniyor;
    int _sekme = AnaSayfaSekmesi;
    bool _mesgul = false;  // the cancellation of a deletion is under way

    QStackedWidget* _kapilar;
    QWidget* _logoSayfasi;
    QWidget* _hataSayfasi;
    QLabel* _hataMetni;
    QPushButton* _tekrarDene;
    QWidget* _yukleniyorSayfasi;
    QWidget* _ilkAgacSayfasi = nullptr;
    QWidget* _sekmeSayfasi = nullptr;
    QStackedWidget* _sekmeler = nullptr;
    KabukSeritleri* _seritler = nullptr;
    AltSekmeCubugu* _cubuk = nullptr;
};
