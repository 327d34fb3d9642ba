#include "ekranlar/agac/goc_haritasi.h"

#include <QCoroSignal>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/yerler.h"
#include "ekranlar/agac/govde_yigini.h"
#include "widgets/donen_halka.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/yazi.h"

namespace goc_haritasi {

namespace {

// The run-wide outline download: every map of the run waits on the same one. A failed one is
// let go (and stays, finished, for the maps that already waited on it).
class DunyaIstegi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool bitti = false;
    std::shared_ptr<const goc_ressami::Dunya> dunya;  // null when it failed
Q_SIGNALS:
    void tamam();
};

QPointer<DunyaIstegi> gIstek;

QCoro::Task<void> indir(QNetworkAccessManager* ag, QUrl adres, QPointer<DunyaIstegi> istek) {
    std::shared_ptr<const goc_ressami::Dunya> dunya;
    try {
        QNetworkRequest r(adres);
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        const auto yanit = co_await ag_yaniti::bekle(ag->get(r), GocHaritasi::dunyaSuresi, istek.data());
        if (yanit.geldi && yanit.durum == 200 && !yanit.zamanAsimi) {
            if (auto d = goc_ressami::dunyaCoz(yanit.govde))
                dunya = std::make_shared<const goc_ressami::Dunya>(std::move(*d));
        }
    } catch (...) {
        dunya.reset();
    }
    if (!istek) co_return;
    istek->dunya = std::move(dunya);
    istek->bitti = true;
    if (!istek->dunya && gIstek == istek) gIstek = nullptr;
    Q_EMIT istek->tamam();
}

DunyaIstegi* dunyaIstegi(Api& api) {
    if (!gIstek) {
        gIstek = new DunyaIstegi(&api);
        gorev::baslat(
            indir(api.ag(), QUrl(api.koken() + QStringLiteral("/assets/tarnelo/harita/dunya.json")), gIstek));
    }
    return gIstek;
}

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
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAccessibleName(dil::ce(QStringLiteral("Göç haritası")));
}

void HaritaTuvali::ressamAta(goc_ressami::Ressam* ressam) {
    ressam_ = ressam;
    update();
}

QTransform HaritaTuvali::donusum() const {
    return QTransform::fromTranslate(-kayma_.x(), -kayma_.y()) * QTransform::fromScale(yakinlik_, yakinlik_);
}

void HaritaTuvali::sinirla() {
    yakinlik_ = std::clamp(yakinlik_, 1.0, kEnFazla);
    // The map always fills the view: at most the hidden part may be panned into sight.
    const double gx = width() - width() / yakinlik_, gy = height() - height() / yakinlik_;
    kayma_ = QPointF(std::clamp(kayma_.x(), 0.0, std::max(gx, 0.0)),
                     std::clamp(kayma_.y(), 0.0, std::max(gy, 0.0)));
}

void HaritaTuvali::yakinlastir(double oran, QPointF merkez) {
    const QPointF harita = kayma_ + merkez / yakinlik_;
    yakinlik_ = std::clamp(oran, 1.0, kEnFazla);
    kayma_ = harita - merkez / yakinlik_;
    sinirla();
    update();
}

void HaritaTuvali::kaydir(QPointF fark) {
    kayma_ -= fark / yakinlik_;
    sinirla();
    update();
}

void HaritaTuvali::dokun(QPointF konum) {
    if (!ressam_) return;
    Q_EMIT dokunuldu(ressam_->dokunulan(donusum().inverted().map(konum), QSizeF(size())));
}

void HaritaTuvali::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath kose;
    kose.addRoundedRect(QRectF(rect()), kKose, kKose);
    p.setClipPath(kose);
    if (ressam_) {
        p.setWorldTransform(donusum());
        ressam_->boya(p, QSizeF(size()));
    }
    if (hasFocus()) {
        p.setWorldTransform(QTransform());
        p.setClipping(false);
        p.setPen(QPen(tema::renk::ada, tema::olcu::odakKalinlik));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kKose, kKose);
    }
}

void HaritaTuvali::wheelEvent(QWheelEvent* olay) {
    const double adim = olay->angleDelta().y() / 120.0;
    if (adim == 0) return;
    yakinlastir(yakinlik_ * std::pow(1.25, adim), olay->position());
    olay->accept();
}

void HaritaTuvali::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() != Qt::LeftButton) return;
    basilan_ = olay->position();
    sonKonum_ = olay->position();
    suruklendi_ = false;
}

void HaritaTuvali::mouseMoveEvent(QMouseEvent* olay) {
    if (!basilan_) return;
    if ((olay->position() - *basilan_).manhattanLength() > 4) suruklendi_ = true;
    if (suruklendi_) kaydir(olay->position() - sonKonum_);
    sonKonum_ = olay->position();
}

void HaritaTuvali::mouseReleaseEvent(QMouseEvent* olay) {
    if (!basilan_ || olay->button() != Qt::LeftButton) return;
    if (!suruklendi_) dokun(olay->position());
    basilan_.reset();
}

void HaritaTuvali::keyPressEvent(QKeyEvent* olay) {
    const QPointF orta(width() / 2.0, height() / 2.0);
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
            QWidget::keyPressEvent(olay);
            return;
    }
    olay->accept();
}

void HaritaTuvali::resizeEvent(QResizeEvent*) { sinirla(); }

// ---- GocHaritasi ----

GocHaritasi::GocHaritasi(Baglam& b, qint64 agacId, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), agacId_(agacId) {
    setObjectName(QStringLiteral("gocHaritasi"));
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(10);

    hataYazisi_ = new Yazi({}, tema::Rol::Govde, this);
    hataYazisi_->setObjectName(QStringLiteral("haritaHata"));
    hataYazisi_->renkAta(tema::renk::gri);
    hataYazisi_->setWordWrap(true);
    duzen_->addWidget(hataYazisi_);

    bekleme_ = new QWidget(this);
    bekleme_->setFixedHeight(200);
    auto* bd = new QVBoxLayout(bekleme_);
    bd->addWidget(new DonenHalka(28, tema::renk::bakir, bekleme_), 0, Qt::AlignCenter);
    duzen_->addWidget(bekleme_);

    bosYazi_ = new Yazi(
        dil::ce(QStringLiteral("Haritada gösterilecek konum yok. Yer kayıtlarında şehir ve ülke seçin.")),
        tema::Rol::Govde, this);
    bosYazi_->setObjectName(QStringLiteral("haritaBos"));
    bosYazi_->renkAta(tema::renk::gri);
    bosYazi_->setWordWrap(true);
    duzen_->addWidget(bosYazi_);

    icerik_ = new QWidget(this);
    auto* id = new QVBoxLayout(icerik_);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(10);
    tuval_ = new HaritaTuvali(icerik_);
    id->addWidget(tuval_);
    connect(tuval_, &HaritaTuvali::dokunuldu, this, &GocHaritasi::dokunulanAyarla);

    ayrinti_ = new QFrame(icerik_);
    ayrinti_->setObjectName(QStringLiteral("haritaAyrinti"));
    tema::turAta(ayrinti_, tema::Tur::Kart);
    auto* ad = new QVBoxLayout(ayrinti_);
    ad->setContentsMargins(12, 10, 12, 10);
    ad->setSpacing(2);
    ayrintiBaslik_ = new Yazi({}, tema::Rol::Vurgu, ayrinti_);
    ad->addWidget(ayrintiBaslik_);
    ayrintiSatirlari_ = new QVBoxLayout;
    ayrintiSatirlari_->setSpacing(0);
    ad->addLayout(ayrintiSatirlari_);
    id->addWidget(ayrinti_);

    yilSatiri_ = new QWidget(icerik_);
    auto* yd = new QVBoxLayout(yilSatiri_);
    yd->setContentsMargins(0, 0, 0, 0);
    yilYazisi_ = new Yazi({}, tema::Rol::Aciklama, yilSatiri_);
    yd->addWidget(yilYazisi_);
    kaydirici_ = new QSlider(Qt::Horizontal, yilSatiri_);
    kaydirici_->setObjectName(QStringLiteral("yilKaydirici"));
    kaydirici_->setAccessibleName(dil::ce(QStringLiteral("Yıla kadar göster")));
    yd->addWidget(kaydirici_);
    connect(kaydirici_, &QSlider::valueChanged, this, [this](int v) { sinirAyarla(v); });
    id->addWidget(yilSatiri_);

    lejant_ = new QWidget(icerik_);
    lejant_->setObjectName(QStringLiteral("haritaLejant"));
    id->addWidget(lejant_);
    duzen_->addWidget(icerik_);

    goster();
    if (b_.api)
        gorev::baslat(yukle());
    else {
        hata_ = dil::ce(QStringLiteral("Harita yüklenemedi."));
        goster();
    }
}

GocHaritasi::~GocHaritasi() = default;

void GocHaritasi::dunyayiUnut() { gIstek = nullptr; }

QCoro::Task<void> GocHaritasi::yukle() {
    auto self = Bekci(this);
    QPointer<DunyaIstegi> istek = dunyaIstegi(*b_.api);
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId_}};
    std::optional<Kayit> cevap;
    try {
        cevap = co_await b_.api->get(QStringLiteral("harita_noktalari"), sorgu, this);
    } catch (const IptalEdildi&) {
        co_return;
    } catch (...) {
        cevap.reset();
    }
    if (!self) co_return;
    if (istek && !istek->bitti) {
        DunyaIstegi* bekle = istek.data();
        co_await qCoro(bekle, &DunyaIstegi::tamam);
        if (!self) co_return;
    }
    const std::shared_ptr<const goc_ressami::Dunya> dunya = istek ? istek->dunya : nullptr;
    if (!cevap || !dunya) {
        // Even when only the points failed, the next map starts from a fresh download.
        if (gIstek == istek) gIstek = nullptr;
        hata_ = dil::ce(QStringLiteral("Harita yüklenemedi."));
        goster();
        co_return;
    }
    dunya_ = dunya;
    auto hepsi = std::make_shared<const std::vector<goc_ressami::Nokta>>(
        goc_ressami::noktalarOku((*cevap)["noktalar"]));
    ressam_ = std::make_unique<goc_ressami::Ressam>(dunya_, hepsi);
    tuval_->ressamAta(ressam_.get());

    bool ilk = true;
    for (const auto& n : *hepsi) {
        if (!n.yil) continue;
        enAzYil_ = ilk ? *n.yil : std::min(enAzYil_, *n.yil);
        enCokYil_ = ilk ? *n.yil : std::max(enCokYil_, *n.yil);
        ilk = false;
    }
    {
        const QSignalBlocker kilit(kaydirici_);
        kaydirici_->setRange(int(std::floor(enAzYil_)), int(std::ceil(enCokYil_)));
        kaydirici_->setValue(kaydirici_->maximum());
    }
    yilSatiri_->setVisible(!ilk && enAzYil_ < enCokYil_);

    auto* ld = new QGridLayout(lejant_);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setHorizontalSpacing(10);
    ld->setVerticalSpacing(4);
    int sira = 0;
    for (const auto& [tur, etiket] : yerler::yerTurleri()) {
        // Captured by a name of its own: clazy's clang cannot capture a structured binding.
        if (std::none_of(hepsi->begin(), hepsi->end(), [&t = tur](const auto& n) { return n.tur == t; }))
            continue;
        auto* oge = new QWidget(lejant_);
        auto* od = new QHBoxLayout(oge);
        od->setContentsMargins(0, 0, 0, 0);
        od->setSpacing(4);
        od->addWidget(new TurNoktasi(goc_ressami::turRengi(tur), oge));
        od->addWidget(new Yazi(etiket, tema::Rol::Dipnot, oge));
        od->addStretch();
        ld->addWidget(oge, sira / 3, sira % 3);
        ++sira;
    }
    auto* ok = new Yazi(QStringLiteral("➝ ") + dil::ce(QStringLiteral("Bir kişinin yer değiştirmesi")),
                        tema::Rol::Dipnot, lejant_);
    ld->addWidget(ok, (sira + 2) / 3, 0, 1, 3);
    goster();
}

void GocHaritasi::goster() {
    const bool hata = !hata_.isEmpty();
    hataYazisi_->setText(hata_);
    hataYazisi_->setVisible(hata);
    bekleme_->setVisible(!hata && !ressam_);
    const bool bos = ressam_ && ressam_->hepsi().empty();
    bosYazi_->setVisible(!hata && bos);
    icerik_->setVisible(!hata && ressam_ && !bos);
    if (ressam_) {
        yilGuncelle();
        ayrintiGuncelle();
    }
}

void GocHaritasi::sinirAyarla(double yil) {
    if (!ressam_) return;
    if (yil >= enCokYil_)
        sinir_.reset();
    else
        sinir_ = yil;
    ressam_->gosterilenAyarla(goc_ressami::gosterilenler(ressam_->hepsi(), sinir_));
    if (kaydirici_->value() != int(std::lround(sinir_.value_or(enCokYil_)))) {
        const QSignalBlocker kilit(kaydirici_);
        kaydirici_->setValue(int(std::lround(sinir_.value_or(enCokYil_))));
    }
    yilGuncelle();
    tuval_->update();
}

void GocHaritasi::yilGuncelle() {
    yilYazisi_->setText(dil::ce(QStringLiteral("Yıla kadar göster")) + u' ' +
                        QString::number(std::lround(sinir_.value_or(enCokYil_))));
}

void GocHaritasi::dokunulanAyarla(QList<int> grup) {
    dokunulan_ = std::move(grup);
    ayrintiGuncelle();
}

void GocHaritasi::ayrintiGuncelle() {
    duzen::bosalt(ayrintiSatirlari_);
    ayrinti_->setVisible(!dokunulan_.isEmpty());
    if (dokunulan_.isEmpty() || !ressam_) return;
    const auto& h = ressam_->hepsi();
    const QString yer = h[size_t(dokunulan_.front())].yer;
    ayrintiBaslik_->setText(yer.isEmpty() ? QStringLiteral("—") : yer);
    for (qsizetype i = 0; i < std::min<qsizetype>(dokunulan_.size(), qsizetype(goc_ressami::kAyrintiSiniri));
         ++i) {
        const auto& n = h[size_t(dokunulan_[i])];
        QString metin = n.kisiAd;
        if (n.yil) metin += QStringLiteral(" · ") + QString::number(std::lround(*n.yil));
        auto* satir = new Dugme(metin, DugmeTuru::Metin, ayrinti_);
        satir->setObjectName(QStringLiteral("ayrintiSatiri"));
        const qint64 kisi = n.kisiId;
        connect(satir, &QPushButton::clicked, this, [this, kisi] { Q_EMIT kisiSecildi(kisi); });
        ayrintiSatirlari_->addWidget(satir, 0, Qt::AlignLeading);
    }
}

#include "goc_haritasi.moc"
