#pragma once
// The signed-in application: until the shared state is loaded a gate page (the logo, the load
// error with a retry, the first tree, a spinner), then five tabs kept alive under the strips
// (offline, scheduled deletion, phone) with the bottom navigation bar.

#include <QCoroTask>
#include <QWidget>
#include <functional>

class AltSekmeCubugu;
class Durum;
class KabukSeritleri;
class QLabel;
class QStackedWidget;

// The tab screens of other families, made once each when the tabs are first shown. Until one
// is set, its tab is a plain empty page.
struct KabukYapicilari {
    using Yapici = std::function<QWidget*(Durum*)>;
    Yapici agac;       // "Aile Ağacım": the tree screen in its normal (not guest) form
    Yapici kisiler;    // "Kişiler": the people list with the filter "tumu"
    Yapici anilar;     // "Anılar": the memory list
    Yapici dahaFazla;  // "Daha Fazla"
    Yapici ilkAgac;    // in place of the whole shell for a user without a tree: the new-tree
                       // screen in its first-tree form
};

namespace kabuk {
// Filled by the start-up before the first shell is made.
KabukYapicilari& yapicilar();
}  // namespace kabuk

class Kabuk : public QWidget {
    Q_OBJECT
public:
    enum class Kapi { Logo, Hata, IlkAgac, Yukleniyor, Sekmeler };
    enum Sekme { AnaSayfaSekmesi = 0, AgacSekmesi = 1, KisilerSekmesi = 2, AnilarSekmesi = 3, DahaFazlaSekmesi = 4 };

    explicit Kabuk(Durum* durum, QWidget* ebeveyn = nullptr);

    Kapi kapi() const { return _kapi; }
    int sekme() const { return _sekme; }
    // The tab's screen; null until the tabs are first shown.
    QWidget* sekmeIcerigi(int sira) const;

    // As a tap on the navigation bar: coming to the home or memories tab from another one bumps
    // the memory counter first, so memory lists reload.
    void sekmeSec(int sira);

private:
    void _guncelle();
    Kapi _kapiBul() const;
    void _sekmeleriKur();
    void _ilkAgacKur();
    void _cubukGuncelle();
    void _seritleriGuncelle();
    void _sekmeyeGec(int sira);
    void _devamEtti();
    QCoro::Task<void> _silmeIptal();

    Durum* _durum;
    Kapi _kapi = Kapi::Yukleniyor;
    int _sekme = AnaSayfaSekmesi;
    bool _mesgul = false;  // the cancellation of a deletion is under way

    QStackedWidget* _kapilar;
    QWidget* _logoSayfasi;
    QWidget* _hataSayfasi;
    QLabel* _hataMetni;
    QWidget* _yukleniyorSayfasi;
    QWidget* _ilkAgacSayfasi = nullptr;
    QWidget* _sekmeSayfasi = nullptr;
    QStackedWidget* _sekmeler = nullptr;
    KabukSeritleri* _seritler = nullptr;
    AltSekmeCubugu* _cubuk = nullptr;
};
