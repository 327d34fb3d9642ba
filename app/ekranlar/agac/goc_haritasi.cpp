/*
 * Shows dated, located records on a world map that can be zoomed, panned, tapped and limited to a
 * year. The canvas keeps the zoom and pan, asks the painter for a layer job when the view lacks
 * one, runs it in steps on the thread pool and hands the images back to the painter. The screen
 * reads the points and the outline together, builds the painter in the background, owns it and
 * lends the canvas a raw pointer. Slider moves filter the painter's points and ask for a new
 * layer. Taps return as indexes into the painter's full point list, and these fill the details
 * card.
 */
#include "ekranlar/agac/goc_haritasi.h"

#include <QCoroTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScopeGuard>
#include <QSlider>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>

#include "agac/dunya_deposu.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/yerler.h"
#include "widgets/dugme.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace goc_haritasi {

namespace {

// A legend's disc in a kind's colour.
class TurNoktasi : public QWidget {
public:
    explicit TurNoktasi(QColor renk, QWidget* ebeveyn = nullptr) : QWidget(ebeveyn), renk_(renk) {
        setFixedSize(10, 10);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(renk_);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor renk_;
};

}  // namespace

}  // namespace goc_haritasi

using namespace goc_haritasi;

// ---- HaritaTuvali ----

HaritaTuvali::HaritaTuvali(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("haritaTuvali"));
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts consult heightForWidth() only when the policy carries this flag; with it, a width of
    // 400 gives a height of 250.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(dil::ce(QStringLiteral("Göç haritası")));
}

// The pointer is only borrowed: the caller must keep the painter alive while it is set here. With
// null, painting, taps and layer requests do nothing.
void HaritaTuvali::ressamAta(goc_ressami::Ressam* ressam) {
    ressam_ = ressam;
    if (ressam_) ressam_->arkadaCizilir(true);
    katmanIste();
    update();
}

// Cheap to call repeatedly. A request that meets a running job is not lost, because katmanYap()
// asks again after landing, with the size, zoom and pan of that moment.
void HaritaTuvali::katmanIste() {
    if (!ressam_ || !isVisible()) return;
    if (yapiliyor_) {
        yeniden_ = true;
        return;
    }
    auto is = ressam_->katmanIsi(QSizeF(size()), donusum(), devicePixelRatioF());
    // No job means the view lacks nothing. This ends the cycle in which a paint asks for a layer
    // and a landed layer causes a paint.
    if (!is) return;
    yapiliyor_ = true;
    gorev::baslat(katmanYap(std::move(*is)));
}

// The job is taken by value, so the coroutine keeps its own copy while the view moves on. The pool
// tasks work on that copy or on shared objects built from it; the widget is touched again only
// after the last await.
QCoro::Task<> HaritaTuvali::katmanYap(goc_ressami::KatmanIsi is) {
    const QPointer<HaritaTuvali> self(this);
    // Kept only to be compared with the current painter at the end, never dereferenced.
    const goc_ressami::Ressam* icin = ressam_;
    const auto bitir = qScopeGuard([&] {
        if (self) yapiliyor_ = false;
    });
    // Tiles are painted on Qt's pool (see karolariCiz). Each step's pieces run side by side and
    // are awaited here, never by a pool thread blocking on the pool: the scene's moves and dots,
    // its arrows in pieces, the bands cleared and told their arrows, then the bands' work in
    // items of about equal cost, the heaviest asked for first (the last of a band's items lays
    // its sums, the last of a tile's its dots).
    QThreadPool* havuz = QThreadPool::globalInstance();
    // Started before the tiles and awaited after them, so the outline's image is made alongside
    // their work.
    QFuture<QImage> zeminGelecegi;
    if (is.zemin) zeminGelecegi = QtConcurrent::run(havuz, [is] { return goc_ressami::zeminResmi(is); });
    QList<goc_ressami::Karo> karolar;
    std::shared_ptr<const goc_ressami::OkToplami> toplam;
    if (!is.karolar.isEmpty()) {
        // Shared with the pool tasks, which copy the pointer, so the scene outlives a coroutine
        // that ends while some of them still run.
        const auto kurulum = std::make_shared<goc_ressami::SahneKurulumu>(is);
        QFuture<void> noktaGelecegi = QtConcurrent::run(havuz, [kurulum] { kurulum->noktalariBul(); });
        QFuture<void> gecisGelecegi = QtConcurrent::run(havuz, [kurulum] { kurulum->gecisleriBul(); });
        // The number of arrow pieces is read only once the moves are found. The dots may still be
        // running then; they are awaited just before bitir() takes the scene.
        co_await gecisGelecegi;
        QList<QFuture<void>> parcalar;
        for (qsizetype p = 0; p < kurulum->okParcaSayisi(); ++p)
            parcalar.append(QtConcurrent::run(havuz, [kurulum, p] { kurulum->okParcasiYap(p); }));
        for (QFuture<void>& g : parcalar) co_await g;
        co_await noktaGelecegi;
        // Both only hand over and allocate: here, without a trip through the pool.
        const auto cizim = std::make_shared<goc_ressami::KaroCizimi>(kurulum->bitir(), is.karolar,
                                                                     is.artimli ? is.tutulan : nullptr);
        using Adim = void (goc_ressami::KaroCizimi::*)(qsizetype);
        // Starts one pool task per index from 0 to n - 1, all calling the same member function,
        // and returns their futures without waiting. With n = 0 the list is empty and the awaiting
        // loop falls through.
        const auto yanYana = [havuz, cizim](Adim adim, qsizetype n) {
            QList<QFuture<void>> gelecekler;
            gelecekler.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                gelecekler.append(QtConcurrent::run(havuz, [cizim, adim, i] { ((*cizim).*adim)(i); }));
            return gelecekler;
        };
        QList<QFuture<void>> bantlar =
            yanYana(&goc_ressami::KaroCizimi::bantOklariniBul, cizim->bantSayisi());
        for (QFuture<void>& g : bantlar) co_await g;
        // Has to stand between the two rounds: the bands must have their arrows first, and the
        // number of work items is read only after the plan.
        cizim->planla(goc_ressami::KaroCizimi::isHedefi());
        QList<QFuture<void>> isler = yanYana(&goc_ressami::KaroCizimi::isCiz, cizim->isSayisi());
        for (QFuture<void>& g : isler) co_await g;
        toplam = cizim->toplam(is);
        karolar = cizim->bitir();
    }
    QImage zemin;
    if (is.zemin) zemin = co_await zeminGelecegi;
    // A small layer's work can be done before it is awaited: it still lands from the event loop,
    // never inside the call that asked for it (a paint among them).
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // The widget may have been destroyed during any of the awaits. None follows from here on, so
    // this one check covers the rest.
    if (!self) co_return;
    yapiliyor_ = false;
    // If ressamAta() set another painter while the job ran, the results belong to the old one and
    // are dropped.
    if (ressam_ && ressam_ == icin) {
        // The sums are the next job's start even when its tiles are no longer wanted.
        if (toplam) ressam_->toplamAta(std::move(toplam));
        // An outline of an earlier pan is still nearer than the one shown: it is drawn moved.
        if (is.zemin) {
            ressam_->zeminAta(is, std::move(zemin));
            update();
        }
        // The key is computed afresh from the present size, transform and pixel ratio. Tiles made
        // for another key are not shown, and the request at the end asks for what the view needs
        // now.
        if (!karolar.isEmpty() &&
            ressam_->anahtar(QSizeF(size()), donusum(), devicePixelRatioF()) == is.anahtar) {
            ressam_->katmanAta(is.anahtar, karolar);
            update();
            Q_EMIT katmanGeldi(is.anahtar.surum);
        }
    }
    yeniden_ = false;
    katmanIste();
}

// Qt applies the left factor first, so the pan is in map units: view = (map - pan) * zoom. With
// pan (100, 50) and zoom 2, map point (150, 80) lands at (100, 60). Swapping the factors would
// make the pan count in view pixels and break the arithmetic of yakinlastir() and kaydir().
QTransform HaritaTuvali::donusum() const {
    return QTransform::fromTranslate(-kayma_.x(), -kayma_.y()) * QTransform::fromScale(yakinlik_, yakinlik_);
}

void HaritaTuvali::sinirla() {
    // The zoom is clamped first because the pan's range depends on it. A view 400 wide at zoom 2
    // shows 200 map units, so x may run from 0 to 200; at zoom 1 only 0 remains.
    yakinlik_ = std::clamp(yakinlik_, 1.0, kEnFazla);
    // The map always fills the view: at most the hidden part may be panned into sight.
    const double gx = width() - width() / yakinlik_, gy = height() - height() / yakinlik_;
    // The inner maximum keeps the upper bound from falling below 0, since std::clamp requires
    // ordered bounds.
    kayma_ = QPointF(std::clamp(kayma_.x(), 0.0, std::max(gx, 0.0)),
                     std::clamp(kayma_.y(), 0.0, std::max(gy, 0.0)));
}

// `oran` is the new zoom itself, not a factor. Going from 1 to 2 about (200, 125) with no pan
// gives a pan of (100, 62.5), and the point stays at (200 - 100) * 2 = 200. Near the map's edge
// the final clamp wins, and the point may shift.
void HaritaTuvali::yakinlastir(double oran, QPointF merkez) {
    const QPointF harita = kayma_ + merkez / yakinlik_;
    // Clamped before the pan is computed: a pan worked out for a zoom of 12 would miss the point
    // once the zoom became 8.
    yakinlik_ = std::clamp(oran, 1.0, kEnFazla);
    kayma_ = harita - merkez / yakinlik_;
    sinirla();
    update();
}

// `fark` is in view pixels, hence the division: at zoom 2 a drag of 40 to the right lowers the pan
// by 20, and the map follows the pointer exactly.
void HaritaTuvali::kaydir(QPointF fark) {
    kayma_ -= fark / yakinlik_;
    sinirla();
    update();
}

void HaritaTuvali::dokun(QPointF konum) {
    if (!ressam_) return;
    // Emitted whatever the painter finds; an empty group is what hides the details card. The
    // transform can always be inverted, as the zoom stays between 1 and 8.
    Q_EMIT dokunuldu(ressam_->dokunulan(donusum().inverted().map(konum), QSizeF(size())));
}

void HaritaTuvali::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kose;
    kose.addRoundedRect(QRectF(rect()), kKose, kKose);
    // Set before the map's transform, so the rounded corners stay fixed to the widget instead of
    // zooming with the map.
    p.setClipPath(kose);
    if (ressam_) {
        p.setWorldTransform(donusum());
        ressam_->boya(p, QSizeF(size()));
        // Zooming and panning only call update(); the layer for the new view is asked for here.
        katmanIste();
    }
    if (hasFocus()) {
        // The focus ring belongs to the widget, not the map: it needs the plain transform and no
        // corner clip, and the inset of 1 keeps its stroke inside the edge.
        p.setWorldTransform(QTransform());
        p.setClipping(false);
        p.setPen(QPen(tema::renk::ada, tema::olcu::odakKalinlik));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kKose, kKose);
    }
}

void HaritaTuvali::wheelEvent(QWheelEvent* olay) {
    // Qt reports 120 for one notch of a common wheel. One notch multiplies the zoom by 1.25, two
    // by 1.5625, and finer devices give fractions of a step. Purely horizontal scrolling gives 0
    // and changes nothing.
    const double adim = olay->angleDelta().y() / 120.0;
    if (adim == 0) return;
    yakinlastir(yakinlik_ * std::pow(1.25, adim), olay->position());
    olay->accept();
}

void HaritaTuvali::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton) return;
    // Doubles as the mark that a left press is in progress; moves and releases without it are
    // ignored.
    basilan_ = olay->position();
    sonKonum_ = olay->position();
    suruklendi_ = false;
}

void HaritaTuvali::mouseMoveEvent(QMouseEvent* olay) {
    if (!basilan_) return;
    // Up to 4 pixels from the press, counted as |dx| + |dy|, still make a tap: (3, 1) does, (3, 2)
    // starts a drag. Once started, a drag stays one even if the pointer returns.
    if ((olay->position() - *basilan_).manhattanLength() > 4) suruklendi_ = true;
    if (suruklendi_) kaydir(olay->position() - sonKonum_);
    // Advanced even below the threshold, so the map does not jump by the distance covered before
    // the drag began.
    sonKonum_ = olay->position();
}

void HaritaTuvali::mouseReleaseEvent(QMouseEvent* olay) {
    if (!basilan_ || olay->button() != Qt::LeftButton) return;
    if (!suruklendi_) dokun(olay->position());
    basilan_.reset();
}

void HaritaTuvali::keyPressEvent(QKeyEvent* olay) {
    const QPointF orta(width() / 2.0, height() / 2.0);
    // In view pixels: at zoom 4 one key press moves the map by 10 of its units.
    constexpr double kAdim = 40;
    switch (olay->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            yakinlastir(yakinlik_ * 1.5, orta);
            break;
        case Qt::Key_Minus:
            yakinlastir(yakinlik_ / 1.5, orta);
            break;
        case Qt::Key_0:
            yakinlastir(1, orta);
            break;
        case Qt::Key_Left:
            // A positive difference pushes the map to the right, which brings its left part into
            // sight; the other arrows follow the same rule.
            kaydir(QPointF(kAdim, 0));
            break;
        case Qt::Key_Right:
            kaydir(QPointF(-kAdim, 0));
            break;
        case Qt::Key_Up:
            kaydir(QPointF(0, kAdim));
            break;
        case Qt::Key_Down:
            kaydir(QPointF(0, -kAdim));
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            dokun(orta);
            break;
        default:
            // Keys not used here go to the base class, so a parent can still receive them; the
            // early return skips the accept below.
            QWidget::keyPressEvent(olay);
            return;
    }
    olay->accept();
}

// The pan's range depends on the size. Shrinking from 800 to 400 wide at zoom 2 lowers the largest
// x from 400 to 200, and an older pan would show empty space past the edge.
void HaritaTuvali::resizeEvent(QResizeEvent*) { sinirla(); }

// katmanIste() ignores a hidden widget, so a painter set before the first show gets its layer from
// here.
void HaritaTuvali::showEvent(QShowEvent*) { katmanIste(); }

// ---- GocHaritasi ----

GocHaritasi::GocHaritasi(Baglam& b, qint64 agacId, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      agacId_(agacId),
      tuval_(kalici(new HaritaTuvali)),
      kaydirici_(kalici(new QSlider(Qt::Horizontal))) {
    setObjectName(QStringLiteral("gocHaritasi"));
    connect(tuval_, &HaritaTuvali::dokunuldu, this, &GocHaritasi::dokunulanAyarla);
    kaydirici_->setObjectName(QStringLiteral("yilKaydirici"));
    // Continuous in fine parts of a year; a key still steps a whole year, a page ten.
    kaydirici_->setSingleStep(kYilParcasi);
    kaydirici_->setPageStep(10 * kYilParcasi);
    // Divided as a double to keep the fraction: slider value 195050 means year 1950.5.
    connect(kaydirici_, &QSlider::valueChanged, this,
            [this](int v) { sinirAyarla(v / double(kYilParcasi)); });
    // Loads once; no points, or no outline, is the one failure, without retry.
    yukle(
        b_, [this] { return oku(); },
        [this](Okunan o) {
            // Must come first: the test below reads the painter that uygula() stores.
            uygula(std::move(o));
            return !ressam_->hepsi().empty();
        },
        YuklemeAyari().tekrarsiz());
}

GocHaritasi::~GocHaritasi() = default;

QString GocHaritasi::hataMetni() const {
    return hal() == Hal::Hata ? dil::ce(QStringLiteral("Harita yüklenemedi.")) : QString();
}

// Fetches the points and the outline side by side, then parses the points and builds the painter
// off the GUI thread. A missing service, store or outline is thrown as ApiHata.
QCoro::Task<GocHaritasi::Okunan> GocHaritasi::oku() {
    // The store ends with the session, which may end before this read.
    const QPointer<DunyaDeposu> depo = b_.dunyaDeposu;
    if (!b_.api || !depo) throw ApiHata(QStringLiteral("hata"), QString());
    bool oldu = false;
    // Even when only the points failed, the next map starts from a fresh download.
    const auto unut = qScopeGuard([&] {
        if (!oldu && depo) depo->unut();
    });
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId_}};
    auto [noktalar, dunya] =
        co_await gorev::hepsi(b_.api->get(QStringLiteral("harita_noktalari"), sorgu, this), depo->dunya());
    if (!dunya) throw ApiHata(QStringLiteral("hata"), QString());
    // Both answers are in; a failure after this point no longer makes the store forget its
    // outline.
    oldu = true;
    // Reading a large answer and indexing its records is work of many frames.
    const QPointer<GocHaritasi> self(this);
    // The captures are copies, so the background work does not depend on this coroutine's frame.
    auto yap = arka_plan::calistir([noktalar = noktalar, dunya = dunya] {
        auto hepsi = std::make_shared<const std::vector<goc_ressami::Nokta>>(
            goc_ressami::noktalarOku(noktalar["noktalar"]));
        return std::make_shared<goc_ressami::Ressam>(dunya, hepsi);
    });
    std::shared_ptr<goc_ressami::Ressam> ressam = co_await std::move(yap);
    // The screen went away during the background work; throwing keeps the result from reaching
    // uygula() on a destroyed object.
    if (!self) throw IptalEdildi();
    co_return Okunan{dunya, ressam};
}

// The painter is stored before the canvas gets its raw pointer, so the canvas never holds one that
// nobody owns.
void GocHaritasi::uygula(Okunan o) {
    dunya_ = std::move(o.dunya);
    ressam_ = std::move(o.ressam);
    const auto* hepsi = &ressam_->hepsi();
    tuval_->ressamAta(ressam_.get());
    bool ilk = true;
    for (const auto& n : *hepsi) {
        // Records without a year do not shape the range. Years 1921 and 1987.5 give a slider from
        // 192100 to 198750. If no record has a year, both ends stay 0 and kur() hides the slider.
        if (!n.yil) continue;
        enAzYil_ = ilk ? *n.yil : std::min(enAzYil_, *n.yil);
        enCokYil_ = ilk ? *n.yil : std::max(enCokYil_, *n.yil);
        ilk = false;
    }
    // Without the blocker, setting the range and value would call sinirAyarla() while loading. The
    // slider starts at its end, which matches the empty limit.
    const QSignalBlocker kilit(kaydirici_);
    kaydirici_->setRange(parca(enAzYil_), parca(enCokYil_));
    kaydirici_->setValue(kaydirici_->maximum());
}

void GocHaritasi::halSayfasiKur(QWidget* sayfa, Hal hal) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    if (hal == Hal::Yukleniyor) {
        sayfa->setFixedHeight(200);
        d->addWidget(new DonenHalka(28, tema::renk::bakir, sayfa), 0, Qt::AlignCenter);
        return;
    }
    // Any state other than loading and error gets the text for an empty map.
    const bool hata = hal == Hal::Hata;
    auto* y = new Yazi(hata ? dil::ce(QStringLiteral("Harita yüklenemedi."))
                            : dil::ce(QStringLiteral(
                                  "Haritada gösterilecek konum yok. Yer kayıtlarında şehir ve ülke seçin.")),
                       tema::Rol::Govde, sayfa);
    y->setObjectName(hata ? QStringLiteral("haritaHata") : QStringLiteral("haritaBos"));
    y->renkAta(tema::renk::gri);
    y->setWordWrap(true);
    d->addWidget(y);
    d->addStretch();
}

// Runs for each build of the page. The canvas and slider are moved into the new layout, while the
// card, labels and legend are made anew and their pointers overwritten. The painter must be set by
// then, as the legend reads its points.
void GocHaritasi::kur(QWidget* sayfa) {
    auto* id = new QVBoxLayout(sayfa);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(tema::aralik::orta);
    tuval_->setAccessibleName(dil::ce(QStringLiteral("Göç haritası")));
    id->addWidget(tuval_);

    ayrinti_ = new QFrame(sayfa);
    ayrinti_->setObjectName(QStringLiteral("haritaAyrinti"));
    tema::turAta(ayrinti_, tema::Tur::Kart);
    auto* ad = new QVBoxLayout(ayrinti_);
    ad->setContentsMargins(tema::aralik::olagan, tema::aralik::orta, tema::aralik::olagan,
                           tema::aralik::orta);
    ad->setSpacing(tema::aralik::kil);
    ayrintiBaslik_ = new Yazi({}, tema::Rol::Kalin, ayrinti_);
    ad->addWidget(ayrintiBaslik_);
    ayrintiSatirlari_ = new SatirListesi(ayrinti_);
    ayrintiSatirlari_->kur(
        [this](QWidget* e) {
            auto* satir = new Dugme(QString(), DugmeTuru::Metin, e);
            satir->setObjectName(QStringLiteral("ayrintiSatiri"));
            // The record is looked up at the click instead of being captured, so the row reports
            // the person it shows at that moment.
            connect(satir, &QPushButton::clicked, this,
                    [this, satir] { Q_EMIT kisiSecildi(ayrintiSatirlari_->kayit(satir).kimlik("kisi_id")); });
            return satir;
        },
        [](Dugme* satir, const Kayit& k) { satir->setText(k.alan("metin")); });
    ad->addWidget(ayrintiSatirlari_, 0, Qt::AlignLeading);
    id->addWidget(ayrinti_);

    yilSatiri_ = new QWidget(sayfa);
    auto* yd = new QVBoxLayout(yilSatiri_);
    yd->setContentsMargins(0, 0, 0, 0);
    yilYazisi_ = new Yazi({}, tema::Rol::Aciklama, yilSatiri_);
    yd->addWidget(yilYazisi_);
    kaydirici_->setAccessibleName(dil::ce(QStringLiteral("Yıla kadar göster")));
    yd->addWidget(kaydirici_);
    // With no year, or the same one everywhere, there is nothing to slide over.
    yilSatiri_->setVisible(enAzYil_ < enCokYil_);
    id->addWidget(yilSatiri_);

    // The legend: the kinds the points have, in the language of this build.
    auto* lejant = new QWidget(sayfa);
    lejant->setObjectName(QStringLiteral("haritaLejant"));
    auto* ld = new SarmaDuzeni(lejant, tema::aralik::orta, tema::aralik::dar);
    ld->setContentsMargins(0, 0, 0, 0);
    const auto& hepsi = ressam_->hepsi();
    // The order is that of yerTurleri(), not of the points; a kind that no point has is left out.
    for (const auto& [tur, etiket] : yerler::yerTurleri()) {
        // Captured by a name of its own: clazy's clang cannot capture a structured binding.
        if (std::none_of(hepsi.begin(), hepsi.end(), [&t = tur](const auto& n) { return n.tur == t; }))
            continue;
        auto* oge = new QWidget(lejant);
        auto* od = new QHBoxLayout(oge);
        od->setContentsMargins(0, 0, 0, 0);
        od->setSpacing(tema::aralik::dar);
        od->addWidget(new TurNoktasi(goc_ressami::turRengi(tur), oge));
        od->addWidget(new Yazi(etiket, tema::Rol::Dipnot, oge));
        ld->addWidget(oge);
    }
    ld->addWidget(new Yazi(QStringLiteral("➝ ") + dil::ce(QStringLiteral("Bir kişinin yer değiştirmesi")),
                           tema::Rol::Dipnot, lejant));
    id->addWidget(lejant);
}

void GocHaritasi::guncelle() {
    // Until the page is built, the labels and the card are null.
    if (!kuruldu()) return;
    yilGuncelle();
    ayrintiGuncelle();
}

// Serves both the slider and direct callers. With a largest year of 1987.5, 1950.5 becomes the
// limit, while 1987.5 or more clears it.
void GocHaritasi::sinirAyarla(double yil) {
    if (!ressam_) return;
    if (yil >= enCokYil_)
        sinir_.reset();
    else
        sinir_ = yil;
    ressam_->gosterilenAyarla(goc_ressami::gosterilenler(ressam_->hepsi(), sinir_));
    // Compared in slider steps, so a call that came from the slider finds it already in place.
    if (kaydirici_->value() != parca(sinir_.value_or(enCokYil_))) {
        // An unblocked change would call this method again with the rounded year, turning a limit
        // of 1950.504 into 1950.5.
        const QSignalBlocker kilit(kaydirici_);
        kaydirici_->setValue(parca(sinir_.value_or(enCokYil_)));
    }
    yilGuncelle();
    tuval_->katmanIste();
    tuval_->update();
}

void GocHaritasi::yilGuncelle() {
    // The limit can be set before the first build, when the label does not exist yet.
    if (!yilYazisi_) return;
    // Rounded to whole years for display only: a limit of 1950.5 reads 1951.
    yilYazisi_->setText(dil::ce(QStringLiteral("Yıla kadar göster")) + u' ' +
                        QString::number(std::lround(sinir_.value_or(enCokYil_))));
}

void GocHaritasi::dokunulanAyarla(QList<int> grup) {
    // The indexes refer to all points, not just those shown, so they stay valid when the year
    // limit changes.
    dokunulan_ = std::move(grup);
    ayrintiGuncelle();
}

void GocHaritasi::ayrintiGuncelle() {
    if (!kuruldu()) return;
    ayrinti_->setVisible(!dokunulan_.isEmpty());
    std::vector<Kayit> satirlar;
    if (!dokunulan_.isEmpty() && ressam_) {
        const auto& h = ressam_->hepsi();
        // The heading is the place of the group's first dot, or a dash if that has none.
        const QString yer = h[size_t(dokunulan_.front())].yer;
        ayrintiBaslik_->setText(yer.isEmpty() ? QStringLiteral("—") : yer);
        // Dots beyond the limit are left out of the card without a notice.
        const auto kac = std::min<qsizetype>(dokunulan_.size(), qsizetype(goc_ressami::kAyrintiSiniri));
        for (qsizetype i = 0; i < kac; ++i) {
            const auto& n = h[size_t(dokunulan_[i])];
            QString metin = n.kisiAd;
            if (n.yil) metin += QStringLiteral(" · ") + QString::number(std::lround(*n.yil));
            Kayit k = Kayit::nesne();
            // The row's id is the point's index, not the person's id, because one person may have
            // several points in the same group.
            k.ata("id", dokunulan_[i]);
            k.ata("kisi_id", n.kisiId);
            k.ata("metin", metin);
            satirlar.push_back(k);
        }
    }
    // Also reached with no rows, which clears the list when the card is hidden.
    ayrintiSatirlari_->doldur(satirlar);
}

#include "goc_haritasi.moc"
