#include "agac/agac_tuvali.h"

#include <QAccessible>
#include <QAccessibleWidget>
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
#include "core/cerceve/tema.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "widgets/avatar.h"

using namespace agac_duzen;

// ---- Accessible items: the cards that meet the view -----------------------------------------

class KartErisim : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    KartErisim(AgacTuvali* tuval, quint32 kart) : tuval_(tuval), kart_(kart) {}

    bool isValid() const override {
        return tuval_ && tuval_->sahne() && kart_ < tuval_->sahne()->duzen().kartlar.size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        auto* u = parent();
        return u ? u->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(tuval_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return tuval_->sahne()->erisimAdi(kart_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = tuval_->kartEkranAlani(kart_);
        return QRect(tuval_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        if (!isValid())
            s.invalid = true;
        else if (!tuval_->rect().intersects(tuval_->kartEkranAlani(kart_)))
            s.offscreen = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& ad) override {
        if (ad == pressAction() && isValid()) tuval_->karttaDokun(kart_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<AgacTuvali> tuval_;
    quint32 kart_;
};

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
        for (size_t i = 0; i < g.size(); ++i)
            if (tuval()->erisimler_.value(g[i]) == c) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto i = tuval()->isabet(tuval()->mapFromGlobal(QPoint(x, y)));
        return i.tur == AgacSahnesi::Isabet::Tur::kart ? kart(i.kart) : nullptr;
    }

private:
    QAccessibleInterface* kart(quint32 k) const {
        auto& e = tuval()->erisimler_;
        auto it = e.find(k);
        if (it == e.end()) {
            auto* yeni = new KartErisim(tuval(), k);
            QAccessible::registerAccessibleInterface(yeni);
            it = e.insert(k, yeni);
        }
        return *it;
    }
};

namespace {
QAccessibleInterface* erisimFabrikasi(const QString& sinif, QObject* nesne) {
    if (sinif == QLatin1String("AgacTuvali") && nesne && nesne->isWidgetType())
        return new AgacTuvaliErisim(static_cast<AgacTuvali*>(nesne));
    return nullptr;
}
}  // namespace

// ---- The view ------------------------------------------------------------------------------

AgacTuvali::AgacTuvali(QWidget* ebeveyn)
    // Sharp up to twice the card's size: beyond that the zoom is rarely held long.
    : QWidget(ebeveyn),
      resimler_(new AvatarResimleri(agac_boyaci::avatarCap / 2, 2 * devicePixelRatioF(), this)) {
    static const bool kurulu = (QAccessible::installFactory(erisimFabrikasi), true);
    Q_UNUSED(kurulu);
    setObjectName(QStringLiteral("agacTuvali"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(dil::ce(QStringLiteral("Aile ağacı")));
    connect(resimler_, &AvatarResimleri::geldi, this, &AgacTuvali::fotoGeldi);
}

AgacTuvali::~AgacTuvali() { erisimTemizle(); }

void AgacTuvali::erisimTemizle() {
    for (auto* e : std::as_const(erisimler_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(e));
    erisimler_.clear();
}

void AgacTuvali::sahneAyarla(std::shared_ptr<AgacSahnesi> sahne) {
    erisimTemizle();
    sahne_ = std::move(sahne);
    if (sahne_) {
        sahne_->sagdanSolaAyarla(layoutDirection() == Qt::RightToLeft);
        sahne_->resimlerAyarla(resimler_);
    }
    resimler_->hatalariUnut();  // a new look at the tree may try a failed photo again
    degisti();
}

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

std::optional<QTransform> AgacTuvali::sigdir(QSizeF g, const Sinir& s) {
    if (g.width() <= 0 || g.height() <= 0 || !(s.sol < s.sag) || !(s.ust < s.alt)) return std::nullopt;
    const QSizeF tuval = AgacSahnesi::boyut(s);
    double olcek = std::min({(g.width() - 16) / tuval.width(), (g.height() - 16) / tuval.height(), 1.0});
    olcek = std::clamp(olcek, 0.2, 1.0);
    return QTransform(olcek, 0, 0, olcek, (g.width() - tuval.width() * olcek) / 2, 8);
}

QTransform AgacTuvali::ortala(QSizeF g, const Sinir& s, const DugumKonum& k) {
    const double cx = k.x - s.sol + AgacSahnesi::solPay + kartGenislik / 2;
    const double cy = k.y - s.ust + kartYukseklik / 2;
    constexpr double olcek = 0.95;
    return QTransform(olcek, 0, 0, olcek, g.width() / 2 - cx * olcek, g.height() / 2.6 - cy * olcek);
}

QTransform AgacTuvali::sinirla(QTransform t) const {
    const double s = std::clamp(t.m11(), enAzOlcek, enCokOlcek);
    double dx = t.dx(), dy = t.dy();
    const QSizeF tuval = sahne_ ? sahne_->boyut() : QSizeF();
    // The canvas with its margin, on screen, must cover the view; one smaller than the view
    // stays inside it.
    auto eksen = [&](double o, double uzunluk, double gorunum) {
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
    t.setMatrix(t.m11(), 0, 0, 0, t.m22(), 0, t.dx() + fark.x(), t.dy() + fark.y(), 1);
    donusumAyarla(sinirla(t));
}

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
            for (quint32 i : sahne_->kartlarIcinde(alan))
                if (sahne_->kartAlani(i).intersects(alan)) gorunen_.push_back(i);
        }
        gorunenGecerli_ = true;
    }
    return gorunen_;
}

void AgacTuvali::karttaDokun(quint32 kart) { dokun({AgacSahnesi::Isabet::Tur::kart, kart}); }

void AgacTuvali::dokun(const AgacSahnesi::Isabet& i) {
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
}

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
    basilan_.reset();
    surukleniyor_ = false;
    unsetCursor();
    if (tiklama) dokun(isabet(olay->position()));
}

void AgacTuvali::wheelEvent(QWheelEvent* olay) {
    const QPoint aci = olay->angleDelta();
    if (olay->modifiers() & Qt::ControlModifier) {
        if (aci.y() != 0) yakinlastir(std::pow(1.0015, aci.y()), olay->position());
    } else if (!olay->pixelDelta().isNull()) {
        kaydir(olay->pixelDelta());
    } else if (olay->modifiers() & Qt::ShiftModifier) {
        kaydir(QPointF(aci.y() != 0 ? aci.y() : aci.x(), 0) / 2);
    } else {
        kaydir(QPointF(aci.x(), aci.y()) / 2);
    }
    olay->accept();
}

void AgacTuvali::keyPressEvent(QKeyEvent* olay) {
    const QPointF orta(width() / 2.0, height() / 2.0);
    constexpr double adim = 60;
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
