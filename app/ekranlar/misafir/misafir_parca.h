#pragma once
// Pieces that the guest screens share: their top bar, the person picture, the clickable
// person row of the people list and of a profile's family card, and the two painted shapes
// the theme's card and icon lack (a gradient or gold-lined card, a glyph on a disc).

#include <QBrush>
#include <QFrame>
#include <QString>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "widgets/liste_satiri.h"

class UstBar;

namespace misafir_parca {

// The top bar: a back button when `geri`, the title, then the exit icon that ends the guest
// mode of `b` (objectName "misafirCikis") when `cikis`.
UstBar* ustBar(Baglam& b, const QString& baslik, QWidget* ebeveyn, bool geri, bool cikis);

// The person's round picture, `boyut` being half its side.
QWidget* avatar(Baglam& b, const Kayit& kisi, qreal boyut, QWidget* ebeveyn);

// From `bas` at the top-left corner of what it fills to `son` at the bottom-right one.
QBrush caprazGecis(const QColor& bas, const QColor& son);

}  // namespace misafir_parca

// A row of one person: picture, name (in `adRol`), a subtitle (hidden while empty) and a
// chevron. Pressing it emits secildi.
class MisafirKisiSatiri : public ListeSatiri {
    Q_OBJECT
public:
    MisafirKisiSatiri(Baglam& b, const Kayit& kisi, qreal avatarBoyut, tema::Rol adRol,
                      const QString& altYazi, QWidget* ebeveyn = nullptr);
    qint64 kisiId() const { return id_; }

    // The name (in the context's name order) and the subtitle, for the same person.
    void metinleriAyarla(const Kayit& kisi, const QString& altYazi);

Q_SIGNALS:
    void secildi(qint64 kisiId);

private:
    Baglam& b_;
    qint64 id_;
};

// A card that draws itself: `zemin` (one colour, or a gradient over the card's box) inside a
// line of `kalinlik` in `kenar`, rounded by 16.
class BoyaliKart : public QFrame {
    Q_OBJECT
public:
    BoyaliKart(const QBrush& zemin, const QColor& kenar, qreal kalinlik, QWidget* ebeveyn = nullptr);

    static constexpr qreal kYaricap = 16;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QBrush zemin_;
    QColor kenar_;
    qreal kalinlik_;
};
