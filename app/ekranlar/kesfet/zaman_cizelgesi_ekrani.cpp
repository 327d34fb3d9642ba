/*
 * Draws a person's life as a vertical line of events. The screen's constructor sets up the load,
 * the reply is kept in cevap_, and guncelle wraps each event with its place and gives the list to
 * olaylar_, which fills one ZamanSatiri per event. A row lays out its texts as child widgets but
 * paints the disk, the mark and the line itself, in a column kept free by the layout's margins. A
 * tap on a row's text goes out as kisiAcildi, and the screen opens that person.
 */
#include "ekranlar/kesfet/zaman_cizelgesi_ekrani.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet.h"
#include "widgets/dokunulur.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {
constexpr int kCizgi = 2;                                          // the line's width
constexpr int kSutun = ZamanSatiri::kDisk + tema::aralik::olagan;  // the first column and its gap
}  // namespace

ZamanSatiri::ZamanSatiri(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("zamanSatiri"));
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The texts wrap, so the row's height depends on its width; this flag makes the parent layout
    // ask heightForWidth.
    p.setHeightForWidth(true);
    setSizePolicy(p);
    auto* duzen = new QHBoxLayout(this);
    // Sets margins on layout(), so it must come after the layout has been made for this widget.
    kenarlariAta();
    metinler_ = new Dokunulur(this);
    metinler_->setObjectName(QStringLiteral("olayMetni"));
    auto* md = new QVBoxLayout(metinler_);
    md->setContentsMargins(0, 0, 0, 0);
    md->setSpacing(tema::aralik::kil);
    tarihYazisi_ = Yazi::ikincil(QString(), tema::Rol::Dipnot, metinler_);
    tarihYazisi_->setObjectName(QStringLiteral("tarih"));
    md->addWidget(tarihYazisi_);
    metin_ = Yazi::paragraf(QString(), tema::Rol::Kalin, metinler_);
    metin_->setObjectName(QStringLiteral("metin"));
    md->addWidget(metin_);
    duzen->addWidget(metinler_, 1);
    connect(metinler_, &Dokunulur::tiklandi, this, [this] {
        // An id of 0 or less means the event has no person to open; doldur uses the same test to
        // make the text tappable.
        if (kisiId_ > 0) Q_EMIT kisiAcildi(kisiId_);
    });
}

void ZamanSatiri::kenarlariAta() {
    // The first column is painted, at the leading edge (a layout's margins do not turn with
    // the direction); the line runs through the bottom margin into the next row.
    const bool sagdan = layoutDirection() == Qt::RightToLeft;
    layout()->setContentsMargins(sagdan ? 0 : kSutun, 0, sagdan ? kSutun : 0, tema::aralik::genis);
}

// Keeps the free column on the side where disk() paints, which follows the direction at each paint
// by itself.
void ZamanSatiri::changeEvent(QEvent* olay) {
    QWidget::changeEvent(olay);
    if (olay->type() == QEvent::LayoutDirectionChange) kenarlariAta();
}

// Looks the kind up in a short table; a kind not in it gets the plain bullet, so a new kind from
// the service still shows a mark.
QString ZamanSatiri::isaret(const QString& tur) {
    static const std::pair<const char16_t*, const char16_t*> tablo[] = {
        {u"dogum", u"👶"}, {u"vefat", u"🕊"}, {u"evlilik", u"💍"},  {u"cocuk", u"🍼"},
        {u"torun", u"🌱"}, {u"kardes", u"👧"},   {u"kayip", u"🖤"}, {u"tarih", u"📜"},
    };
    for (const auto& [ad, isaret] : tablo)
        if (tur == QStringView(ad)) return QString::fromUtf16(isaret);
    return QStringLiteral("•");
}

// A date of 1950 with an age of 20 gives "1950 · 20 yaşında"; without an age it is the date alone.
QString ZamanSatiri::tarihSatiri(const Kayit& olay) {
    QString t = olay.alan("tarih");
    if (!olay["yas"].yok())
        t += QStringLiteral(" · ") +
             dil::ce(QStringLiteral("{n} yaşında"), {{QStringLiteral("n"), olay.alan("yas")}});
    return t;
}

// Sets all that depends on the event, so a row filled again keeps nothing of the one before:
// "tarih" events get the small italic text and the flat disk, the others bold text and the
// gradient disk.
void ZamanSatiri::doldur(const Kayit& olay) {
    const QString tur = olay.alan("tur");
    isaret_ = isaret(tur);
    tarih_ = tur == u"tarih";
    kisiId_ = olay.kimlik("kisi_id");
    tarihYazisi_->setText(tarihSatiri(olay));
    metin_->setText(olay.alan("metin"));
    const tema::Rol rol = tarih_ ? tema::Rol::EgikKucuk : tema::Rol::Kalin;
    if (metin_->rol() != rol) {
        metin_->rolAta(rol);
        // A font set after the page was scaled is at the unscaled size.
        gorunum_ayar::olcekUygula(metin_);
    }
    metin_->renkAta(tarih_ ? tema::renk::tarihMetin : tema::renk::metin);
    metinler_->basilabilirAta(kisiId_ > 0);
    metinler_->setAccessibleName(metin_->text());
    // The mark and the disk are painted by this widget, not by a child, so a change of isaret_ or
    // tarih_ shows only after a repaint is asked for.
    update();
}

// With a short text the layout alone could be lower than the disk. The floor of disk plus bottom
// gap keeps the disk whole and leaves a piece of line below it; both size hints use the same
// floor.
int ZamanSatiri::heightForWidth(int genislik) const {
    return std::max(layout()->totalHeightForWidth(genislik), kDisk + tema::aralik::genis);
}

QSize ZamanSatiri::sizeHint() const {
    const QSize s = layout()->totalSizeHint();
    return {s.width(), std::max(s.height(), kDisk + tema::aralik::genis)};
}

QSize ZamanSatiri::minimumSizeHint() const {
    const QSize s = layout()->totalMinimumSize();
    return {s.width(), std::max(s.height(), kDisk + tema::aralik::genis)};
}

// A square at the top of the leading edge. In a row 300 wide it starts at x = 0 left to right, and
// at 300 - kDisk right to left.
QRectF ZamanSatiri::disk() const {
    const QRect r = QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, kDisk, kDisk));
    return QRectF(r);
}

// Centred under the disk: with a width of 2 it runs from 1 left of the disk's centre to 1 right of
// it, from the disk's lower edge to the row's end. A row does not know its place, so the last one
// draws it too.
QRectF ZamanSatiri::cizgi() const {
    const QRectF d = disk();
    return {d.center().x() - kCizgi / 2.0, d.bottom(), qreal(kCizgi), height() - d.bottom()};
}

void ZamanSatiri::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(cizgi(), tema::renk::kesfetKenar);
    const QRectF d = disk();
    // Without this the ellipse would get an outline; the pen is set again below because the mark
    // is drawn with it.
    p.setPen(Qt::NoPen);
    if (tarih_) {
        p.setBrush(tema::renk::tarihDisk);
    } else {
        QLinearGradient g(d.topLeft(), d.topRight());
        g.setColorAt(0, tema::renk::kesfetBaslik[0]);
        g.setColorAt(0.5, tema::renk::kesfetBaslik[1]);
        g.setColorAt(1, tema::renk::kesfetBaslik[2]);
        p.setBrush(g);
    }
    p.drawEllipse(d);
    p.setFont(tema::cizimYazisi(tema::Rol::Govde));
    p.setPen(tarih_ ? tema::renk::tarihMetin : tema::renk::beyaz);
    p.drawText(d, Qt::AlignCenter, isaret_);
}

ZamanCizelgesiEkrani::ZamanCizelgesiEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kisiId_(kisiId) {
    setObjectName(QStringLiteral("zamanCizelgesiEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Hayat zaman çizelgesi")), true, e); });
    yukle(
        b_,
        [this] {
            const std::optional<qint64> agac = b_.durum ? b_.durum->agacId() : std::nullopt;
            const Sorgu s{{QStringLiteral("agac_id"), agac ? QVariant(*agac) : QVariant()},
                          {QStringLiteral("kisi_id"), kisiId_}};
            return b_.api->get(QStringLiteral("zaman_cizelgesi"), s, this);
        },
        [this](const Kayit& c) {
            cevap_ = c;
            if (olaylar_) guncelle();
        },
        YuklemeAyari().tekrarsiz().kendiMetniyle().hataKalsin());
}

void ZamanCizelgesiEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();
    sutun->addWidget(
        new RenkliBaslik(dil::ce(QStringLiteral("Hayat zaman çizelgesi")), tema::Rol::Renkli, ic));
    sutun->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral("Aile olayları ve aynı yıllarda Türkiye ve dünyada yaşananlar.")),
        tema::Rol::GovdeKucuk, ic));
    eksikDogum_ = Yazi::paragraf(
        dil::ce(QStringLiteral("Doğum yılı girilirse tarihî olaylar ve yaşlar da gösterilir.")),
        tema::Rol::Govde, ic);
    eksikDogum_->setObjectName(QStringLiteral("eksikDogum"));
    sutun->addWidget(eksikDogum_);
    olaylar_ = new SatirListesi(ic);
    olaylar_->setObjectName(QStringLiteral("olaylar"));
    // The place is the key, as guncelle numbers the rows afresh at each fill.
    olaylar_->anahtarAta([](const Kayit& k) -> QString { return k.alan("sira"); });
    olaylar_->kur(
        [this](QWidget* e) {
            auto* s = new ZamanSatiri(e);
            connect(s, &ZamanSatiri::kisiAcildi, this, [this](qint64 id) { kesfet::kisiAc(b_, this, id); });
            return s;
        },
        [](ZamanSatiri* s, const Kayit& k) { s->doldur(k["olay"]); });
    sutun->addWidget(olaylar_);
    sutun->addStretch(1);
}

void ZamanCizelgesiEkrani::guncelle() {
    if (!olaylar_ || !cevap_) return;
    // Until the reply comes the bar shows the general title; from then on it shows the person's
    // name.
    if (auto* bar = this->bar<UstBar>()) bar->baslik()->setText((*cevap_)["kisi"].alan("ad"));
    eksikDogum_->setVisible((*cevap_)["eksik_dogum"].dogru());
    // Keyed by place: the same event may come twice, and the order is the service's.
    std::vector<Kayit> satirlar;
    const std::vector<Kayit> olaylar = (*cevap_)["olaylar"].ogeler();
    satirlar.reserve(olaylar.size());
    for (size_t i = 0; i < olaylar.size(); ++i) {
        // Each row is a small record of "sira" and "olay". Two equal events at places 0 and 1 thus
        // get the keys 0 and 1 and remain two rows.
        Kayit k = Kayit::nesne();
        k.ata("sira", qint64(i));
        k.ata("olay", olaylar[i]);
        satirlar.push_back(k);
    }
    olaylar_->doldur(satirlar);
}
