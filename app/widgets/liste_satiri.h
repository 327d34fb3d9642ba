#pragma once
// A row of a list or a menu: a leading icon or picture, a title with a line under it, and a
// trailing view (a count, a switch, a chevron). Pressed as a whole when it opens something
// (see Dokunulur); its accessible name is its title, its description the line under it.

#include "core/cerceve/tema.h"
#include "widgets/dokunulur.h"

class QHBoxLayout;
class QVBoxLayout;
class Yazi;

class ListeSatiri : public Dokunulur {
    Q_OBJECT
public:
    explicit ListeSatiri(const QString& baslik, const QString& altBaslik = {}, QWidget* ebeveyn = nullptr);

    // Each takes the view as its own and replaces the one before (null removes it).
    void ondeAta(QWidget* gorunum);
    void ondeSimgeAta(char32_t glif, const QColor& renk);
    void sondaAta(QWidget* gorunum);

    void baslikAta(const QString& baslik);
    // An empty line hides it, so the title stands alone in the middle.
    void altBaslikAta(const QString& altBaslik);

    // The dense form, for a row inside a card, a sheet or a short list: no margin at the sides,
    // `dikey` above and below.
    void sikAta(int dikey = tema::aralik::dar);

    // The badge slot: a view (a Rozet, a SayiRozeti) under the lines of the title, or beside the
    // title. Taken as the row's own; it replaces the one before (null removes it).
    enum class RozetYeri { Alt, Yan };
    void rozetAta(QWidget* rozet, RozetYeri yer = RozetYeri::Alt);
    QWidget* rozet() const { return rozet_; }

    Yazi* baslik() const { return baslik_; }
    Yazi* altBaslik() const { return altBaslik_; }
    QWidget* onde() const { return onde_; }
    QWidget* sonda() const { return sonda_; }

    static constexpr int kYatayPay = tema::aralik::genis;
    static constexpr int kDikeyPay = tema::aralik::olagan;
    static constexpr int kSimge = 24;

private:
    void yerDegistir(QWidget*& eski, QWidget* yeni, int sira);
    QHBoxLayout* duzen_;
    QVBoxLayout* metinler_;
    QHBoxLayout* baslikSirasi_ = nullptr;  // the title and a badge beside it, made for such a badge
    Yazi* baslik_;
    Yazi* altBaslik_;
    QWidget* onde_ = nullptr;
    QWidget* sonda_ = nullptr;
    QWidget* rozet_ = nullptr;
};
