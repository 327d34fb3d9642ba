#pragma once
// Pieces that the guest screens share: their top bar, the person picture and the clickable
// person row of the people list and of a profile's family card.

#include <QFrame>
#include <QString>

#include "core/cerceve/baglam.h"
#include "core/istemci/kayit.h"

class QLabel;
class UstBar;

namespace misafir_parca {

// The top bar: a back button when `geri`, the title, then the exit icon that ends the guest
// mode of `b` (objectName "misafirCikis") when `cikis`.
UstBar* ustBar(Baglam& b, const QString& baslik, QWidget* ebeveyn, bool geri, bool cikis);

// The person's round picture, `boyut` being half its side.
QWidget* avatar(Baglam& b, const Kayit& kisi, qreal boyut, QWidget* ebeveyn);

// Joins the non-empty parts with " · ".
QString birlestir(const QStringList& parcalar);

}  // namespace misafir_parca

// A card of one person: picture, name, a subtitle (hidden while empty) and a chevron.
// Clicking it, or Enter or Space on it, emits secildi.
class MisafirKisiSatiri : public QFrame {
    Q_OBJECT
public:
    MisafirKisiSatiri(Baglam& b, const Kayit& kisi, qreal avatarBoyut, const QFont& adYazi,
                      const QString& altYazi, QWidget* ebeveyn = nullptr);
    qint64 kisiId() const { return id_; }

    // The name (in the context's name order) and the subtitle, for the same person.
    void metinleriAyarla(const Kayit& kisi, const QString& altYazi);

Q_SIGNALS:
    void secildi(qint64 kisiId);

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    Baglam& b_;
    qint64 id_;
    QLabel* ad_;
    QLabel* alt_;
};
