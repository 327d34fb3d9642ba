#pragma once
// The signed-in application: until the shared state is loaded a gate page (the logo, the load
// error with a retry, the first tree, a spinner), then five tabs kept alive under the strips
// (offline, scheduled deletion, phone) with the bottom navigation bar. The tabs of other
// families come from their slots; a slot nobody filled says that part is not in this build.

#include <QCoroTask>
#include <QWidget>

class AltSekmeCubugu;
class Dugme;
class KabukSeritleri;
class QStackedWidget;
class Yazi;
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

    Kapi kapi() const { return kapi_; }
    int sekme() const { return sekme_; }
    // The tab's screen; null until the tabs are first shown.
    QWidget* sekmeIcerigi(int sira) const;

    // As a tap on the navigation bar: coming to the home or memories tab from another one bumps
    // the memory counter first, so memory lists reload.
    void sekmeSec(int sira);

private:
    void kapiGuncelle();
    Kapi kapiBul() const;
    void sekmeleriKur();
    void ilkAgacKur();
    void etiketleriGuncelle();
    void rozetGuncelle();
    void seritleriGuncelle();
    void sekmeyeGec(int sira);
    // A user whose tree did not load keeps the tab bar: the tabs that show the tree show the load
    // error, the others (the More tab with its sign-out and tree choice) stay usable.
    void hataYeriAyarla(bool sekmelerde);
    void icerikGuncelle();
    void devamEttiIc();
    QCoro::Task<void> silmeIptal();

    Baglam& b_;
    Kapi kapi_ = Kapi::Yukleniyor;
    int sekme_ = AnaSayfaSekmesi;
    bool mesgul_ = false;  // the cancellation of a deletion is under way

    QStackedWidget* kapilar_;
    QWidget* logoSayfasi_;
    QWidget* hataSayfasi_;
    Yazi* hataMetni_;
    Dugme* tekrarDene_;
    Dugme* hataCikis_;
    QWidget* yukleniyorSayfasi_;
    QWidget* ilkAgacSayfasi_ = nullptr;
    QWidget* sekmeSayfasi_ = nullptr;
    QStackedWidget* icerik_ = nullptr;  // the tabs, or the load error over the tree's tabs
    QStackedWidget* sekmeler_ = nullptr;
    KabukSeritleri* seritler_ = nullptr;
    AltSekmeCubugu* cubuk_ = nullptr;
};
