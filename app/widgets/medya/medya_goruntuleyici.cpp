/*
 * Shows one media item: a photo that can be zoomed and panned, a notice for video and sound, or a
 * page with a button for anything else. The photo's place follows from olcek_, where 1 fits the
 * widget, and kaydirma_, the distance of the photo's centre from the widget's. Wheel, keys and
 * drag change these two, kaydirmaSinirla then limits the offset, and resimAlani turns both into
 * the rectangle that is painted.
 */
#include "widgets/medya/medya_goruntuleyici.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya.h"
#include "widgets/yazi.h"

namespace {

// The white of the viewer's texts, and its translucent white for the document's icon.
const QColor kBeyazSoluk = QColor::fromRgba(0xB3FFFFFF);

}  // namespace

YakinlastirmaGorunumu::YakinlastirmaGorunumu(GorselDeposu* gorseller, const QString& yol, QWidget* ebeveyn)
    : QWidget(ebeveyn), yol_(yol) {
    // The zoom keys arrive only with the focus, which this policy lets both Tab and a click give.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!gorseller || yol.isEmpty()) {
        hal_ = ag_gorsel::Hal::Hata;
        return;
    }
    gorseller->iste(yol, this, [this](const QImage& resim) {
        // An image given meanwhile is newer than the one fetched.
        if (hal_ == ag_gorsel::Hal::Hazir) return;
        resim_ = resim;
        hal_ = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        update();
    });
}

// A photo of 4000 by 3000 in a widget of 800 by 800 fits as 800 by 600; at scale 2 it is 1600 by
// 1200, moved off the centre by kaydirma_.
QRectF YakinlastirmaGorunumu::resimAlani() const {
    if (resim_.isNull()) return QRectF(rect());
    QSizeF boyut = QSizeF(resim_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * olcek_;
    QRectF alan(QPointF(), boyut);
    alan.moveCenter(QRectF(rect()).center() + kaydirma_);
    return alan;
}

void YakinlastirmaGorunumu::kaydirmaSinirla() {
    // A zoomed photo pans only as far as its edges; at 1 it stays centred.
    const QSizeF boyut = resim_.isNull()
                             ? QSizeF()
                             : QSizeF(resim_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * olcek_;
    // Half of what sticks out is the farthest the centre may move: 1600 by 1200 in 800 by 800
    // allows 400 sideways and 200 up or down. A side that fits gives 0, and so does a missing
    // image.
    const qreal x = std::max<qreal>(0, (boyut.width() - width()) / 2);
    const qreal y = std::max<qreal>(0, (boyut.height() - height()) / 2);
    kaydirma_ = {std::clamp(kaydirma_.x(), -x, x), std::clamp(kaydirma_.y(), -y, y)};
}

// A null image leaves the present one in place. The scale is kept, but other proportions change
// how far the photo may pan, so the offset is limited again.
void YakinlastirmaGorunumu::resimAta(const QImage& resim) {
    if (resim.isNull()) return;
    resim_ = resim;
    hal_ = ag_gorsel::Hal::Hazir;
    kaydirmaSinirla();
    update();
}

void YakinlastirmaGorunumu::olcekAta(qreal olcek, QPointF merkez) {
    const qreal yeni = std::clamp<qreal>(olcek, 1, enFazla_);
    // The point under `merkez` stays where it is.
    const QPointF orta = QRectF(rect()).center();
    // In a widget 800 wide, zooming from 1 to 2 at x 600 with no offset gives 200 - 200 * 2 =
    // -200: the photo moves left and the point stays at 600. The ratio uses the clamped scale, so
    // at a limit it is 1 and nothing shifts. olcek_ changes only afterwards, as the ratio needs
    // the old value and kaydirmaSinirla the new one.
    kaydirma_ = merkez - orta - (merkez - orta - kaydirma_) * (yeni / olcek_);
    olcek_ = yeni;
    kaydirmaSinirla();
    update();
}

void YakinlastirmaGorunumu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (hal_ != ag_gorsel::Hal::Hazir) {
        // Until a photo is ready, the box keeps the widget's proportions and is at most three
        // quarters of its width high: 400 by 800 gives 150 by 300, while 800 by 400 stays whole.
        QRectF kutu(QPointF(), QSizeF(size()).scaled(QSizeF(width(), width() * 0.75), Qt::KeepAspectRatio));
        kutu.moveCenter(QRectF(rect()).center());
        ag_gorsel::ciz(p, kutu, hal_, resim_, Qt::KeepAspectRatio);
        return;
    }
    p.drawImage(resimAlani(), resim_);
}

void YakinlastirmaGorunumu::wheelEvent(QWheelEvent* olay) {
    // Inside a scrolling page a plain wheel turn is passed on to the parent, so the page can
    // scroll; Ctrl makes it zoom.
    if (kaydirmaIcinde_ && !(olay->modifiers() & Qt::ControlModifier)) {
        olay->ignore();
        return;
    }
    // A usual wheel notch is 120. Fine steps add up to the same zoom: two of 60 multiply the scale
    // by 1.25 together.
    const qreal adim = olay->angleDelta().y() / 120.0;
    olcekAta(olcek_ * std::pow(1.25, adim), olay->position());
    olay->accept();
}

void YakinlastirmaGorunumu::mousePressEvent(QMouseEvent* olay) { surukleme_ = olay->position(); }

void YakinlastirmaGorunumu::mouseMoveEvent(QMouseEvent* olay) {
    // Each move adds only the step since the last one. What goes past an edge is dropped, not
    // saved up, so dragging back responds at once.
    kaydirma_ += olay->position() - surukleme_;
    surukleme_ = olay->position();
    kaydirmaSinirla();
    update();
}

void YakinlastirmaGorunumu::keyPressEvent(QKeyEvent* olay) {
    const QPointF orta = QRectF(rect()).center();
    switch (olay->key()) {
        case Qt::Key_Plus:
        // On many keyboards plus is Shift with this key, so zooming in works without Shift.
        case Qt::Key_Equal:
            olcekAta(olcek_ * 1.25, orta);
            return;
        case Qt::Key_Minus:
            olcekAta(olcek_ / 1.25, orta);
            return;
        case Qt::Key_0:
            olcekAta(1, orta);
            return;
        default:
            // The base class ignores the key, so it goes on to the parent.
            QWidget::keyPressEvent(olay);
    }
}

Oynatici::Oynatici(const Kayit& ogesi, QWidget* ebeveyn) : QWidget(ebeveyn) {
    Q_UNUSED(ogesi)
    auto* duzen = new QVBoxLayout(this);
    uyari_ = Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Masaüstü sürümünde video henüz oynatılamıyor; telefondan ya da web sitesinden izleyin.")),
        tema::Rol::Govde, this, Qt::AlignCenter);
    uyari_->setObjectName(QStringLiteral("oynaticiUyarisi"));
    uyari_->renkAta(tema::renk::beyaz);
    duzen->addStretch();
    duzen->addWidget(uyari_);
    duzen->addStretch();
}

MedyaGoruntuleyici::MedyaGoruntuleyici(Baglam& b, Kayit ogesi, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), ogesi_(std::move(ogesi)) {
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins({});
    const QString tur = ogesi_.alan("tur");
    if (tur == u"foto") {
        foto_ = new YakinlastirmaGorunumu(b_.gorseller, ogesi_.alan("buyuk"), this);
        foto_->setObjectName(QStringLiteral("medyaFoto"));
        duzen->addWidget(foto_);
        return;
    }
    if (tur == u"video" || tur == u"ses") {
        oynatici_ = new Oynatici(ogesi_, this);
        duzen->addWidget(oynatici_);
        return;
    }
    // Reached by every other `tur`, a missing one included.
    auto* ikon = new Simge(tema::glif::pdf, kBelgeIkonu, kBeyazSoluk, this);
    ikon->setAlignment(Qt::AlignCenter);
    const Kayit ad = ogesi_["ad"];
    auto* baslik = Yazi::paragraf(ad.yok() ? dil::ce(QStringLiteral("Belge")) : ad.metin(), tema::Rol::Vurgu,
                                  this, Qt::AlignCenter);
    baslik->setObjectName(QStringLiteral("belgeAdi"));
    baslik->renkAta(tema::renk::beyaz);
    belgeDugmesi_ = new Dugme(dil::ce(QStringLiteral("Belgeyi aç")), DugmeTuru::Dolu, this);
    belgeDugmesi_->setObjectName(QStringLiteral("belgeyiAc"));
    belgeDugmesi_->setIcon(tema::ikon(tema::glif::disaAc, tema::renk::beyaz));
    // belgeAc holds its own copy of the item and watches this widget through a QPointer, so the
    // viewer may be destroyed during the download: the document is then neither kept nor opened,
    // and no message shows.
    connect(belgeDugmesi_, &QPushButton::clicked, this,
            [this] { gorev::baslat(medya::belgeAc(b_, this, ogesi_)); });
    duzen->addStretch();
    duzen->addWidget(ikon, 0, Qt::AlignHCenter);
    duzen->addSpacing(tema::aralik::olagan);
    duzen->addWidget(baslik);
    duzen->addSpacing(tema::aralik::genis);
    duzen->addWidget(belgeDugmesi_, 0, Qt::AlignHCenter);
    duzen->addStretch();
}
