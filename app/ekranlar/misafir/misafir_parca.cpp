/*
 * Makes the parts that guest screens have in common, from the top bar with its exit icon to the
 * person row and the self-painted card. The helpers take what they need from the guest context,
 * such as formats and pictures, and keep no state. The row remembers its person's id and passes it
 * on when pressed, so its owner decides what opens.
 */
#include "ekranlar/misafir/misafir_parca.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "ekranlar/misafir/misafir.h"
#include "widgets/avatar.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace misafir_parca {

UstBar* ustBar(Baglam& b, const QString& baslik, QWidget* ebeveyn, bool geri, bool cikis) {
    auto* bar = new UstBar(baslik, geri, ebeveyn);
    if (cikis) {
        auto* c = bar->dugmeEkle(QStringLiteral("misafirCikis"), tema::glif::cikis,
                                 dil::ce(QStringLiteral("Misafir modundan çık")));
        c->setIconSize(QSize(22, 22));
        // The click keeps a reference to the context, which therefore has to outlive the bar. With
        // the bar as receiver the connection ends along with it.
        QObject::connect(c, &QToolButton::clicked, bar, [&b] { misafir::bitir(b, false); });
    }
    return bar;
}

QWidget* avatar(Baglam& b, const Kayit& kisi, qreal boyut, QWidget* ebeveyn) {
    return new Avatar(*b.bicim, b.gorseller, kisi, boyut, false, ebeveyn);
}

QBrush caprazGecis(const QColor& bas, const QColor& son) {
    // The corners are fractions of the shape being filled, not pixels: on a card of 200 by 100 the
    // colours run from (0, 0) to (200, 100), and they follow when it is resized.
    QLinearGradient gecis(0, 0, 1, 1);
    gecis.setCoordinateMode(QGradient::ObjectMode);
    gecis.setColorAt(0, bas);
    gecis.setColorAt(1, son);
    return gecis;
}

}  // namespace misafir_parca

MisafirKisiSatiri::MisafirKisiSatiri(Baglam& b, const Kayit& kisi, qreal avatarBoyut, tema::Rol adRol,
                                     const QString& altYazi, QWidget* ebeveyn)
    : ListeSatiri({}, {}, ebeveyn), b_(b), id_(kisi.kimlik("id")) {
    setObjectName(QStringLiteral("kisiSatiri"));
    setProperty("kisiId", id_);
    // Tighter than a menu's row: the picture gives it its height.
    layout()->setContentsMargins(tema::aralik::olagan, tema::aralik::kucuk, tema::aralik::kucuk,
                                 tema::aralik::kucuk);
    layout()->setSpacing(tema::aralik::olagan);
    ondeAta(misafir_parca::avatar(b_, kisi, avatarBoyut, this));
    baslik()->setObjectName(QStringLiteral("satirAdi"));
    baslik()->rolAta(adRol);
    altBaslik()->setObjectName(QStringLiteral("satirAlti"));
    altBaslik()->rolAta(tema::Rol::Govde);
    altBaslik()->renkAta(tema::renk::gri);
    sondaAta(new IleriSimgesi(20));
    // Turns the plain press of the base row into one that carries the person's id.
    connect(this, &Dokunulur::tiklandi, this, [this] { Q_EMIT secildi(id_); });
    metinleriAyarla(kisi, altYazi);
}

void MisafirKisiSatiri::metinleriAyarla(const Kayit& kisi, const QString& altYazi) {
    baslikAta(yardimci::adSoyad(*b_.bicim, kisi));
    altBaslikAta(altYazi);
}

BoyaliKart::BoyaliKart(const QBrush& zemin, const QColor& kenar, qreal kalinlik, QWidget* ebeveyn)
    : QFrame(ebeveyn), zemin_(zemin), kenar_(kenar), kalinlik_(kalinlik) {}

void BoyaliKart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kenar_, kalinlik_));
    p.setBrush(zemin_);
    // The line lies wholly inside the card.
    const qreal yari = kalinlik_ / 2;
    // A pen draws half its width to either side of the path, so the path moves in by that half.
    // With a line of 2 on a card of 100 by 60 it runs from (1, 1) to (99, 59) with radius 15, and
    // the line's outer edge keeps the radius of 16.
    p.drawRoundedRect(QRectF(rect()).adjusted(yari, yari, -yari, -yari), kYaricap - yari, kYaricap - yari);
}
