#pragma once
// The memory card: the media mosaic, the year badge and title, the date and place, the badges,
// the text (at most 3 lines), the translation's languages and switch, the tagged persons and
// the footer with the author, the like and the comment count. The whole card opens the memory
// detail. It reads the record it is given and changes its like in place, so every holder of
// the same record (the list's row) sees it. The list, the family feed and an event's album
// draw their memories with it.

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QPointer>

#include "core/istemci/kayit.h"
#include "widgets/dokunulur.h"

class Dugme;
class MedyaKucuk;
class QPushButton;
class Rozet;
class Yazi;
struct Baglam;

class AniKarti : public Dokunulur {
    Q_OBJECT
public:
    AniKarti(Baglam& b, Kayit ani, QColor renk, QWidget* ebeveyn = nullptr);

    const Kayit& ani() const { return ani_; }
    bool ozgun() const { return ozgun_; }
    void ozgunAta(bool ozgun);

    // Parts for the reader of the card (and for tests); null when the record has none.
    Rozet* yil() const { return yil_; }
    Yazi* baslik() const { return baslik_; }
    Yazi* tarihSatiri() const { return tarih_; }
    Yazi* metin() const { return metin_; }
    QPushButton* ozgunDugmesi() const { return ozgunDugmesi_; }
    QPushButton* begeniDugmesi() const { return begeni_; }
    const QList<MedyaKucuk*>& mozaik() const { return mozaik_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;

    static constexpr int kMozaikYukseklik = 170;

Q_SIGNALS:
    // The detail screen opened from the card closed (with any result): its holder reloads.
    void degisti();
    void begeniDegisti();
    // Its height for a width may have changed (the translation switched).
    void boyutDegisti();
    void begeniBitti();  // after each like, failed or not (for tests)

private:
    QCoro::Task<void> begen();
    QCoro::Task<void> detayAc();
    void begeniGuncelle();
    void metinGuncelle();
    QWidget* mozaikYap();
    QWidget* etiketlerYap();

    Baglam& b_;
    Kayit ani_;
    bool ozgun_ = false;
    Rozet* yil_ = nullptr;
    Yazi* baslik_ = nullptr;
    Yazi* tarih_ = nullptr;
    Yazi* metin_ = nullptr;
    QPushButton* ozgunDugmesi_ = nullptr;
    QPushButton* begeni_ = nullptr;
    QList<MedyaKucuk*> mozaik_;
};
