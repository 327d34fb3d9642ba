/*
 * Shows one scene through a single transform from canvas to widget pixels, and turns input into
 * pans, zooms and signals. A change of scene, transform or size drops the cached list of visible
 * cards, which is rebuilt when accessibility or an arriving photo next asks for it. Pointer
 * positions go back through the inverse transform to the scene's hit test, and a tap leaves
 * through dokun as a signal with a person id. The keyboard focus is a position in kartlar, so it
 * is valid only for the current scene.
 */
#include "agac/agac_tuvali.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "agac/agac_boyaci.h"
#include "core/cerceve/odak_halkasi.h"
#include "core/cerceve/tema.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "widgets/avatar.h"
#include "widgets/erisim.h"

using namespace agac_duzen;

// ---- Accessible items: the cards that meet the view -----------------------------------------

class KartErisim : public CizilenOgeErisimi {
public:
    KartErisim(AgacTuvali* tuval, quint32 kart) : CizilenOgeErisimi(tuval), tuval_(tuval), kart_(kart) {}

    // An interface may still be asked after the view or its scene has gone, so the view is held by
    // a QPointer and the methods that read the scene test this first.
    bool isValid() const override {
        return tuval_ && tuval_->sahne() && kart_ < tuval_->sahne()->duzen().kartlar.size();
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return tuval_->sahne()->erisimAdi(kart_);
        return {};
    }
    QRect rect() const override { return isValid() ? ekranda(tuval_->kartEkranAlani(kart_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (!tuval_->rect().intersects(tuval_->kartEkranAlani(kart_))) s.offscreen = true;
        s.focused = tuval_->hasFocus() && tuval_->odakKart() == kart_;
        s.selected = tuval_->sahne()->secili() == tuval_->sahne()->duzen().kartlar[kart_].kisiId;
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction(), setFocusAction()}; }
    void doAction(const QString& ad) override {
        if (!isValid()) return;
        if (ad == pressAction()) {
            tuval_->karttaDokun(kart_);
        } else if (ad == showMenuAction()) {
            tuval_->kartMenusuAc(kart_);
        } else if (ad == setFocusAction()) {
            // The focus comes first because odakAta announces the card to assistive tools only
            // while the view has it.
            tuval_->setFocus(Qt::OtherFocusReason);
            tuval_->odakAta(kart_);
        }
    }

private:
    QPointer<AgacTuvali> tuval_;
    quint32 kart_;
};

// The children are the cards now in view, so a child's index is its place in gorunenKartlar and
// changes as the view pans or zooms.
class AgacTuvaliErisim : public QAccessibleWidget {
public:
    explicit AgacTuvaliErisim(AgacTuvali* t) : QAccessibleWidget(t, QAccessible::Graphic) {}
    AgacTuvali* tuval() const { return static_cast<AgacTuvali*>(widget()); }

    int childCount() const override { return int(tuval()->gorunenKartlar().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto& g = tuval()->gorunenKartlar();
        if (i < 0 || size_t(i) >= g.size()) return nullptr;
        return kart(g[size_t(i)]);
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const auto& g = tuval()->gorunenKartlar();
        const int kart = tuval()->erisimler_.anahtari(c);
        const auto yer = std::find(g.begin(), g.end(), quint32(kart));
        return kart < 0 || yer == g.end() ? -1 : int(yer - g.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto i = tuval()->isabet(tuval()->mapFromGlobal(QPoint(x, y)));
        return i.tur == AgacSahnesi::Isabet::Tur::kart ? kart(i.kart) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto odak = tuval()->odakKart();
        if (!tuval()->hasFocus() || !odak) return nullptr;
        return kart(*odak);
    }

private:
    QAccessibleInterface* kart(quint32 k) const { return tuval()->kartErisimi(k); }
};

namespace {
// The cast rests on the exact class name and the widget check. Returning nullptr leaves other
// classes to other factories.
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("AgacTuvali") && nesne && nesne->isWidgetType())
        return new AgacTuvaliErisim(static_cast<AgacTuvali*>(nesne));
    return nullptr;
}
}  // namespace

// ---- The view ------------------------------------------------------------------------------

AgacTuvali::AgacTuvali(GorselDeposu* gorseller, QWidget* ebeveyn)
    // Sharp up to twice the card's size: beyond that the zoom is rarely held long.
    : QWidget(ebeveyn),
      resimler_(new AvatarResimleri(gorseller, agac_boyaci::avatarCap / 2, 2 * devicePixelRatioF(), this)) {
    static const bool kurulu = (QAccessible::installFactory(erisimFabrikasi), true);
    Q_UNUSED(kurulu);
    setObjectName(QStringLiteral("agacTuvali"));
    setFocusPolicy(Qt::StrongFocus);
    setProperty(odak_halkasi::kendiCizer, true);  // the focused card is ringed, not the canvas
    setMouseTracking(true);
    // Qt then no longer clears the background, so paintEvent has to fill the whole area it is
    // asked to paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(dil::ce(QStringLiteral("Aile ağacı")));
    connect(resimler_, &AvatarResimleri::geldi, this, &AgacTuvali::fotoGeldi);
}

AgacTuvali::~AgacTuvali() = default;

QAccessibleInterface* AgacTuvali::kartErisimi(quint32 kart) {
    return erisimler_.al(int(kart), [this, kart] { return new KartErisim(this, kart); });
}

// A new scene makes card positions stale, so whatever holds them is reset: the accessible items,
// the focus, the reading order and the visible list. The transform stays as it was, and a null
// scene leaves an empty view.
void AgacTuvali::sahneAyarla(std::shared_ptr<AgacSahnesi> sahne) {
    erisimler_.temizle();
    // The focus stays on the same person in the new layout, when it is still shown.
    std::optional<qint64> odakKisi;
    if (odak_ && sahne_ && *odak_ < sahne_->duzen().kartlar.size())
        odakKisi = sahne_->duzen().kartlar[*odak_].kisiId;
    odak_.reset();
    siraGecerli_ = false;
    sahne_ = std::move(sahne);
    if (sahne_ && odakKisi) {
        const auto& kartlar = sahne_->duzen().kartlar;
        for (quint32 i = 0; i < kartlar.size(); ++i)
            if (kartlar[i].kisiId == *odakKisi) {
                odak_ = i;
                break;
            }
    }
    if (sahne_) {
        sahne_->sagdanSolaAyarla(layoutDirection() == Qt::RightToLeft);
        sahne_->resimlerAyarla(resimler_);
    }
    resimler_->hatalariUnut();  // a new look at the tree may try a failed photo again
    degisti();
}

// Applies no limits itself; kaydir and yakinlastir pass their transforms through sinirla first. An
// equal one returns early, so pushing against an edge neither repaints nor signals.
void AgacTuvali::donusumAyarla(const QTransform& t) {
    if (t == donusum_) return;
    donusum_ = t;
    degisti();
    Q_EMIT donusumDegisti();
}

void AgacTuvali::degisti() {
    gorunenGecerli_ = false;
    update();
}

// Fits the drawing into the view, centred across and 8 px from the top, never enlarged. A view of
// 800 × 600 and bounds of 1000 × 500 give a canvas of 1140 × 520, so the scale is 784 / 1140 ≈
// 0.69 and dx is 8. The scale stops at 0.2, where a larger tree runs over the edges. An empty view
// or empty bounds give nullopt.
std::optional<QTransform> AgacTuvali::sigdir(QSizeF g, const Sinir& s) {
    if (g.width() <= 0 || g.height() <= 0 || !(s.sol < s.sag) || !(s.ust < s.alt)) return std::nullopt;
    const QSizeF tuval = AgacSahnesi::boyut(s);
    double olcek = std::min({(g.width() - 16) / tuval.width(), (g.height() - 16) / tuval.height(), 1.0});
    olcek = std::clamp(olcek, 0.2, 1.0);
    return QTransform(olcek, 0, 0, olcek, (g.width() - tuval.width() * olcek) / 2, 8);
}

// Puts the card's centre halfway across and at 1 / 2.6 of the height, about 38 % from the top,
// leaving more room below it. The result is not limited by sinirla.
QTransform AgacTuvali::ortala(QSizeF g, const Sinir& s, const DugumKonum& k) {
    const double cx = k.x - s.sol + AgacSahnesi::solPay + kartGenislik / 2;
    const double cy = k.y - s.ust + kartYukseklik / 2;
    constexpr double olcek = 0.95;
    return QTransform(olcek, 0, 0, olcek, g.width() / 2 - cx * olcek, g.height() / 2.6 - cy * olcek);
}

// Only scale and offset survive; any rotation or shear is dropped. Clamping the scale does not
// correct the offset, so a caller that wants a point to stay put clamps beforehand, as yakinlastir
// does.
QTransform AgacTuvali::sinirla(QTransform t) const {
    const double s = std::clamp(t.m11(), enAzOlcek, enCokOlcek);
    double dx = t.dx(), dy = t.dy();
    const QSizeF tuval = sahne_ ? sahne_->boyut() : QSizeF();
    // The canvas with its margin, on screen, must cover the view; one smaller than the view
    // stays inside it.
    auto eksen = [&](double o, double uzunluk, double gorunum) {
        // On screen the canvas with its margin runs from o + bas to o + bas + boy. Covering the
        // view needs the first at most 0 and the second at least `gorunum`: with bas = −50, boy =
        // 1100 and a view of 800, o stays between −250 and 50. For a smaller canvas both
        // conditions turn round, which swaps the bounds.
        const double bas = -kenarPay * s, boy = (uzunluk + 2 * kenarPay) * s;
        if (boy >= gorunum) return std::clamp(o, gorunum - boy - bas, -bas);
        return std::clamp(o, -bas, gorunum - boy - bas);
    };
    dx = eksen(dx, tuval.width(), width());
    dy = eksen(dy, tuval.height(), height());
    return QTransform(s, 0, 0, s, dx, dy);
}

void AgacTuvali::kaydir(QPointF fark) {
    QTransform t = donusum_;
    // `fark` is in widget pixels and is added to the offset directly; QTransform::translate would
    // multiply it by the scale.
    t.setMatrix(t.m11(), 0, 0, 0, t.m22(), 0, t.dx() + fark.x(), t.dy() + fark.y(), 1);
    donusumAyarla(sinirla(t));
}

// Keeps the canvas point under `odak` in place: at scale 1 and offset 0, zooming by 1.25 around x
// = 100 gives the offset 100 − 125 = −25, and 100 × 1.25 − 25 is 100 again. Near an edge sinirla
// may still shift it.
void AgacTuvali::yakinlastir(double carpan, QPointF odak) {
    const double eski = olcek();
    const double yeni = std::clamp(eski * carpan, enAzOlcek, enCokOlcek);
    const QPointF tuvalde = tuvaleCevir(odak);
    donusumAyarla(
        sinirla(QTransform(yeni, 0, 0, yeni, odak.x() - tuvalde.x() * yeni, odak.y() - tuvalde.y() * yeni)));
}

QPointF AgacTuvali::tuvaleCevir(QPointF p) const { return donusum_.inverted().map(p); }

AgacSahnesi::Isabet AgacTuvali::isabet(QPointF p) const {
    if (!sahne_) return {};
    return sahne_->isabet(tuvaleCevir(p));
}

QRect AgacTuvali::kartEkranAlani(quint32 kart) const {
    if (!sahne_) return {};
    return donusum_.mapRect(sahne_->kartAlani(kart)).toAlignedRect();
}

const std::vector<quint32>& AgacTuvali::gorunenKartlar() const {
    if (!gorunenGecerli_) {
        gorunen_.clear();
        if (sahne_) {
            const QRectF alan = donusum_.inverted().mapRect(QRectF(rect()));
            // kartlarIcinde also returns cards of which only the button or chip could be in view,
            // so the card's own area is tested again.
            for (quint32 i : sahne_->kartlarIcinde(alan))
                if (sahne_->kartAlani(i).intersects(alan)) gorunen_.push_back(i);
        }
        gorunenGecerli_ = true;
    }
    return gorunen_;
}

// dokun reads kartlar without a range check, so `kart` must be a position in the current scene.
void AgacTuvali::karttaDokun(quint32 kart) { dokun({AgacSahnesi::Isabet::Tur::kart, kart}); }

void AgacTuvali::kartMenusuAc(quint32 kart) {
    if (sahne_ && kart < sahne_->duzen().kartlar.size())
        Q_EMIT kartMenusuIstendi(sahne_->duzen().kartlar[kart].kisiId);
}

const std::vector<quint32>& AgacTuvali::okumaSirasi() const {
    if (!siraGecerli_) {
        sira_.clear();
        if (sahne_) {
            const size_t n = sahne_->duzen().kartlar.size();
            for (quint32 i = 0; i < n; ++i) sira_.push_back(i);
            const bool ters = sahne_->sagdanSola();
            // Generations stand 136 apart, far more than the 33 compared here, so "same row" is
            // consistent between cards and the sort gets a valid ordering.
            std::stable_sort(sira_.begin(), sira_.end(), [&](quint32 a, quint32 b) {
                const QRectF ra = sahne_->kartAlani(a), rb = sahne_->kartAlani(b);
                // A row is the cards whose tops are closer than half a card.
                if (std::abs(ra.top() - rb.top()) >= kartYukseklik / 2) return ra.top() < rb.top();
                return ters ? ra.left() > rb.left() : ra.left() < rb.left();
            });
        }
        siraGecerli_ = true;
    }
    return sira_;
}

// Splits the way to each card into a part along `yon`, a unit vector, and a part across it. Going
// right, a card 202 straight ahead scores 202, while one 101 ahead and 136 below scores 101 + 272
// = 373 and loses although it is nearer. Equal scores keep the earlier card in reading order.
std::optional<quint32> AgacTuvali::yondaki(QPointF yon) const {
    if (!sahne_ || !odak_) return std::nullopt;
    const QPointF bas = sahne_->kartAlani(*odak_).center();
    std::optional<quint32> enIyi;
    double enAz = 0;
    for (quint32 i : okumaSirasi()) {
        if (i == *odak_) continue;
        const QPointF fark = sahne_->kartAlani(i).center() - bas;
        const double ileri = fark.x() * yon.x() + fark.y() * yon.y();
        const double yan = std::abs(fark.x() * yon.y() - fark.y() * yon.x());
        // Ahead, within 60 degrees either side; what is straight ahead wins over what is near.
        if (ileri <= 1 || yan > ileri * 1.8) continue;
        const double puan = ileri + 2 * yan;
        if (!enIyi || puan < enAz) {
            enIyi = i;
            enAz = puan;
        }
    }
    return enIyi;
}

void AgacTuvali::odakAta(quint32 kart) {
    if (!sahne_ || kart >= sahne_->duzen().kartlar.size()) return;
    // The old ring's area is marked before odak_ changes; the new one is computed after
    // gorunurYap, which may have moved the card on screen.
    if (odak_) update(odakHalkasiAlani(*odak_));
    odak_ = kart;
    gorunurYap(kart);
    update(odakHalkasiAlani(kart));
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent olay(kartErisimi(kart), QAccessible::Focus);
        QAccessible::updateAccessibility(&olay);
    }
}

// Pans by the least amount that brings the ring 24 px inside the view; an axis on which it does
// not fit is centred instead. In a view 800 wide the inner edge is 775, so a ring ending at 799
// moves by −24. sinirla may cut the pan short.
void AgacTuvali::gorunurYap(quint32 kart) {
    constexpr int pay = 24;
    const QRect r = odakHalkasiAlani(kart);
    const QRect alan = rect().adjusted(pay, pay, -pay, -pay);
    if (alan.isEmpty() || alan.contains(r)) return;
    auto eksen = [](int bas, int son, int alanBas, int alanSon) -> double {
        if (son - bas > alanSon - alanBas) return (alanBas + alanSon) / 2.0 - (bas + son) / 2.0;
        if (bas < alanBas) return alanBas - bas;
        if (son > alanSon) return alanSon - son;
        return 0;
    };
    kaydir({eksen(r.left(), r.right(), alan.left(), alan.right()),
            eksen(r.top(), r.bottom(), alan.top(), alan.bottom())});
}

QRect AgacTuvali::odakHalkasiAlani(quint32 kart) const {
    const int pay = int(std::ceil(odak_halkasi::kalinlik + odak_halkasi::aralik)) + 1;
    return kartEkranAlani(kart).adjusted(-pay, -pay, pay, pay);
}

void AgacTuvali::dokun(const AgacSahnesi::Isabet& i) {
    // A `hic` hit still carries kart = 0, so it has to be turned away before that position is
    // read.
    if (!sahne_ || i.tur == AgacSahnesi::Isabet::Tur::hic) return;
    const qint64 kisi = sahne_->duzen().kartlar[i.kart].kisiId;
    switch (i.tur) {
        case AgacSahnesi::Isabet::Tur::kart:
            Q_EMIT kartaDokunuldu(kisi);
            break;
        case AgacSahnesi::Isabet::Tur::ustDugme:
            Q_EMIT ustDugmesineDokunuldu(kisi);
            break;
        case AgacSahnesi::Isabet::Tur::gizliCip:
            Q_EMIT gizliCipeDokunuldu(kisi);
            break;
        case AgacSahnesi::Isabet::Tur::hic:
            break;
    }
}

bool AgacTuvali::event(QEvent* olay) {
    if (olay->type() == QEvent::ToolTip) {
        auto* y = static_cast<QHelpEvent*>(olay);
        const auto i = isabet(y->pos());
        QString ipucu;
        QRectF alan;
        if (i.tur == AgacSahnesi::Isabet::Tur::ustDugme) {
            ipucu = dil::ce(QStringLiteral("Ebeveynlerini göster"));
            alan = sahne_->ustDugmeAlani(i.kart);
        } else if (i.tur == AgacSahnesi::Isabet::Tur::kart) {
            ipucu = sahne_->metin(i.kart).ipucu;  // the whole of a name cut on the card
            alan = sahne_->kartAlani(i.kart);
        } else if (sahne_) {
            const QPointF n = tuvaleCevir(y->pos());
            for (int g = 0; g < sahne_->kusakSayisi() && ipucu.isEmpty(); ++g)
                if (sahne_->hapAlani(g).contains(n)) {
                    ipucu = sahne_->hapMetni(g).ipucu;
                    alan = sahne_->hapAlani(g);
                }
        }
        // The rectangle lets Qt hide the tip once the pointer leaves the card, button or pill it
        // belongs to.
        if (!ipucu.isEmpty())
            QToolTip::showText(y->globalPos(), ipucu, this, donusum_.mapRect(alan).toAlignedRect());
        else
            QToolTip::hideText();
        return true;
    }
    if (olay->type() == QEvent::LayoutDirectionChange && sahne_) {
        sahne_->sagdanSolaAyarla(layoutDirection() == Qt::RightToLeft);
        update();
    }
    if (olay->type() == QEvent::Resize) gorunenGecerli_ = false;
    return QWidget::event(olay);
}

void AgacTuvali::paintEvent(QPaintEvent* olay) {
    QPainter p(this);
    p.fillRect(olay->rect(), tema::renk::parsomen);
    if (!sahne_) return;
    // Set while the painter still uses widget pixels; after setTransform the same rectangle would
    // be read as canvas coordinates.
    p.setClipRect(olay->rect());
    p.setTransform(donusum_);
    const QRectF alan =
        donusum_.inverted().mapRect(QRectF(olay->rect())) & QRectF(QPointF(), sahne_->boyut());
    if (alan.isEmpty()) return;
    // One ask per person and photo: the pictures drop repeats, so a pan costs no requests.
    const QRectF genis = alan.adjusted(-agac_boyaci::avatarCap, 0, agac_boyaci::avatarCap, 0);
    for (quint32 i : sahne_->kartlarIcinde(genis)) {
        const qint64 id = sahne_->duzen().kartlar[i].kisiId;
        resimler_->iste(id, sahne_->veri().kisiById(id));
    }
    agac_boyaci::boya(p, *sahne_, alan);
    if (odak_ && hasFocus() && odak_halkasi::klavyede()) {
        p.resetTransform();
        odak_halkasi::ciz(p, donusum_.mapRect(sahne_->kartAlani(*odak_)), agac_boyaci::kartYaricap * olcek());
    }
}

// A person may have several cards, so the loop goes on after a match. Cards out of view need no
// update, as they are painted afresh when they come in.
void AgacTuvali::fotoGeldi(qint64 kisiId) {
    if (!sahne_) return;
    for (quint32 i : gorunenKartlar())
        if (sahne_->duzen().kartlar[i].kisiId == kisiId) update(kartEkranAlani(i).adjusted(-1, -1, 1, 1));
}

void AgacTuvali::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton) return QWidget::mousePressEvent(olay);
    basilan_ = olay->position();
    sonFare_ = olay->position();
    surukleniyor_ = false;
}

void AgacTuvali::mouseMoveEvent(QMouseEvent* olay) {
    if (basilan_ && (olay->buttons() & Qt::LeftButton)) {
        // Up to 4 px still counts as a tap: a move of (2, 2) does, (3, 2) starts a drag. sonFare_
        // still holds the press position then, so the first pan includes the distance already
        // covered.
        if (!surukleniyor_ && (olay->position() - *basilan_).manhattanLength() > 4) surukleniyor_ = true;
        if (surukleniyor_) {
            kaydir(olay->position() - sonFare_);
            sonFare_ = olay->position();
            setCursor(Qt::ClosedHandCursor);
        }
        return;
    }
    setCursor(isabet(olay->position()).tur == AgacSahnesi::Isabet::Tur::hic ? Qt::ArrowCursor
                                                                            : Qt::PointingHandCursor);
}

void AgacTuvali::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton || !basilan_) return QWidget::mouseReleaseEvent(olay);
    const bool tiklama = !surukleniyor_;
    // The press is cleared before dokun emits, so a slot that opens a menu or replaces the scene
    // finds no drag pending.
    basilan_.reset();
    surukleniyor_ = false;
    unsetCursor();
    if (!tiklama) return;
    const auto i = isabet(olay->position());
    // The keyboard goes on from the card last tapped.
    if (i.tur != AgacSahnesi::Isabet::Tur::hic) odak_ = i.kart;
    dokun(i);
}

void AgacTuvali::wheelEvent(QWheelEvent* olay) {
    const QPoint aci = olay->angleDelta();
    if (olay->modifiers() & Qt::ControlModifier) {
        // The factor is exponential, so turning back undoes a zoom: an angle of 120 gives
        // 1.0015^120 ≈ 1.2, and −120 its reciprocal.
        if (aci.y() != 0) yakinlastir(std::pow(1.0015, aci.y()), olay->position());
    } else if (!olay->pixelDelta().isNull()) {
        // Pixel deltas are used as they are; the angle deltas below are halved, so a step of 120
        // pans 60 px.
        kaydir(olay->pixelDelta());
    } else if (olay->modifiers() & Qt::ShiftModifier) {
        kaydir(QPointF(aci.y() != 0 ? aci.y() : aci.x(), 0) / 2);
    } else {
        kaydir(QPointF(aci.x(), aci.y()) / 2);
    }
    olay->accept();
}

// Reads a key in three ways in turn: plain arrows move the focus among cards, Enter, Space and the
// menu keys act on the focused card, and the rest zooms or pans. Arrows with Shift or Ctrl, or in
// a view without cards, fall through to panning.
void AgacTuvali::keyPressEvent(QKeyEvent* olay) {
    const QPointF orta(width() / 2.0, height() / 2.0);
    constexpr double adim = 60;
    const auto tuslar = olay->modifiers() & ~Qt::KeypadModifier;
    const bool kartVar = sahne_ && !sahne_->duzen().kartlar.empty();
    if (kartVar && tuslar == Qt::NoModifier) {
        const QPointF yon = [&]() -> QPointF {
            switch (olay->key()) {
                case Qt::Key_Left:
                    return {-1, 0};
                case Qt::Key_Right:
                    return {1, 0};
                case Qt::Key_Up:
                    return {0, -1};
                case Qt::Key_Down:
                    return {0, 1};
                default:
                    return {};
            }
        }();
        if (!yon.isNull()) {
            // Without a focused card any arrow takes the first one. When no card lies that way,
            // the focused card is brought back into view, as after a pan by mouse, and the key is
            // still used up.
            if (!odak_)
                odakAta(okumaSirasi().front());
            else if (auto k = yondaki(yon))
                odakAta(*k);
            else
                gorunurYap(*odak_);
            olay->accept();
            return;
        }
    }
    // Auto-repeat is left out so that holding Enter does not tap the card again and again.
    if (odak_ && !olay->isAutoRepeat()) {
        const bool bas =
            tuslar == Qt::NoModifier &&
            (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space);
        const bool menu = (olay->key() == Qt::Key_Menu && tuslar == Qt::NoModifier) ||
                          (olay->key() == Qt::Key_F10 && tuslar == Qt::ShiftModifier);
        if (bas || menu) {
            const quint32 kart = *odak_;
            olay->accept();
            if (bas)
                karttaDokun(kart);
            else
                kartMenusuAc(kart);
            return;
        }
    }
    // Alt+Left and the like are someone else's (back).
    if (tuslar & (Qt::AltModifier | Qt::MetaModifier)) return QWidget::keyPressEvent(olay);
    switch (olay->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            yakinlastir(1.25, orta);
            break;
        case Qt::Key_Minus:
            yakinlastir(1 / 1.25, orta);
            break;
        case Qt::Key_Left:
            kaydir({adim, 0});
            break;
        case Qt::Key_Right:
            kaydir({-adim, 0});
            break;
        case Qt::Key_Up:
            kaydir({0, adim});
            break;
        case Qt::Key_Down:
            kaydir({0, -adim});
            break;
        default:
            return QWidget::keyPressEvent(olay);
    }
    olay->accept();
}

void AgacTuvali::contextMenuEvent(QContextMenuEvent* olay) {
    // The context-menu key is handled as a key (on the focused card); this is the mouse's.
    if (olay->reason() != QContextMenuEvent::Mouse) return QWidget::contextMenuEvent(olay);
    const auto i = isabet(olay->pos());
    if (i.tur != AgacSahnesi::Isabet::Tur::kart) return QWidget::contextMenuEvent(olay);
    olay->accept();
    kartMenusuAc(i.kart);
}

void AgacTuvali::focusInEvent(QFocusEvent* olay) {
    QWidget::focusInEvent(olay);
    const auto& sira = okumaSirasi();
    if (sira.empty()) return;
    // Coming in by Tab starts at the first card, by Shift+Tab at the last; otherwise the card
    // that had the focus keeps it.
    if (olay->reason() == Qt::TabFocusReason)
        odakAta(sira.front());
    else if (olay->reason() == Qt::BacktabFocusReason)
        odakAta(sira.back());
    else if (odak_)
        odakAta(*odak_);
}

void AgacTuvali::focusOutEvent(QFocusEvent* olay) {
    QWidget::focusOutEvent(olay);
    // odak_ is kept so that a later return can restore it; only the ring has to go, since
    // paintEvent draws it just while the view has the focus.
    if (odak_) update(odakHalkasiAlani(*odak_));
}

// Tab walks through the cards in reading order, also those out of view. At either end the base
// class takes over, without which the keyboard could not leave the tree.
bool AgacTuvali::focusNextPrevChild(bool ileri) {
    const auto& sira = okumaSirasi();
    if (hasFocus() && odak_ && !sira.empty()) {
        const auto yer = std::find(sira.begin(), sira.end(), *odak_);
        if (yer != sira.end()) {
            if (ileri && yer + 1 != sira.end()) {
                odakAta(*(yer + 1));
                return true;
            }
            if (!ileri && yer != sira.begin()) {
                odakAta(*(yer - 1));
                return true;
            }
        }
    }
    return QWidget::focusNextPrevChild(ileri);
}
