/*
 * Takes a picture through cutting out photos to handing them to the memory form. Four coroutines'
 * worth of state lives in plain members: cek sets the page and its corners, the editor changes the
 * corners, kirp turns them into a PNG on disk and in the strip, and aniyaEkle uploads the crops
 * and passes the results on. Methods change members first and then call guncelle, which copies
 * them into the widgets. mesgul_ keeps cek and kirp from overlapping, while ilerleme_ marks an
 * upload. After each co_await the screen may be gone, so a QPointer is tested before any member is
 * touched.
 */
#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/album_tarayici/album_duzenleyici.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "platform/ozel_dosya.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

constexpr int kSeritYuksekligi = 76;
constexpr int kKucukResim = 64;
constexpr int kKucukKose = 10;
constexpr int kKaldirIkonu = 16;
constexpr int kHalka = 72;
constexpr int kHalkaCizgisi = 6;
constexpr int kGirisGenisligi = 480;
// The sub-folder of the private folder the crops wait in.
const QString kKlasor = QStringLiteral("album");

}  // namespace

// The upload's share as a ring that fills clockwise; a progress bar underneath, so assistive
// tools read its value.
class IlerlemeHalkasi : public QProgressBar {
public:
    explicit IlerlemeHalkasi(QWidget* ebeveyn) : QProgressBar(ebeveyn) {
        // guncelle multiplies the share by this maximum of 1000, so the integer value still moves
        // in tenths of a percent.
        setRange(0, 1000);
        setTextVisible(false);
        setFixedSize(kHalka, kHalka);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset keeps the whole stroke, round caps included, inside the widget: a 72 pixel
        // square leaves a 60 pixel box for the circle.
        const QRectF kutu =
            QRectF(rect()).adjusted(kHalkaCizgisi, kHalkaCizgisi, -kHalkaCizgisi, -kHalkaCizgisi);
        p.setPen(QPen(tema::renk::kenar, kHalkaCizgisi));
        p.drawEllipse(kutu);
        p.setPen(QPen(tema::renk::yesil, kHalkaCizgisi, Qt::SolidLine, Qt::RoundCap));
        // At a value of 250 the share is 0.25, so the arc spans -1440 sixteenths, a clockwise
        // quarter from twelve to three o'clock.
        const double pay = double(value() - minimum()) / double(maximum() - minimum());
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        p.drawArc(kutu, 90 * 16, -qRound(pay * 360 * 16));
    }
};

namespace {

// A crop's thumbnail filling its square, rounded, with its remove button at the top-right.
class KucukResim : public QWidget {
public:
    KucukResim(const QByteArray& bayt, QWidget* ebeveyn) : QWidget(ebeveyn) {
        // Bytes that cannot be decoded leave the image null, and paintEvent then draws a plain
        // square instead.
        resim_.loadFromData(bayt, "png");
        setFixedSize(kKucukResim, kKucukResim);
        kaldir_ =
            new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Kaldır")), this, tema::renk::beyaz);
        kaldir_->setObjectName(QStringLiteral("kirpimKaldir"));
        kaldir_->setIconSize(QSize(kKaldirIkonu, kKaldirIkonu));
        tema::turAta(kaldir_, tema::Tur::KaldirDugmesi);
        // The button must have its final size before the next line uses its width to align it with
        // the right edge.
        kaldir_->adjustSize();
        kaldir_->move(width() - kaldir_->width(), 0);
    }
    IkonDugme* kaldir() const { return kaldir_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath yuvarlak;
        yuvarlak.addRoundedRect(QRectF(rect()), kKucukKose, kKucukKose);
        p.setClipPath(yuvarlak);
        if (resim_.isNull()) {
            p.fillRect(rect(), tema::renk::kum);
            return;
        }
        // Cover: the shorter side fills the square, the longer one is cut at both ends.
        const QSizeF boyut = QSizeF(resim_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        // A 200 by 100 crop is scaled to 128 by 64 and starts at x = -32, so 32 pixels are cut off
        // at either side by the clip.
        const QRectF hedef(QPointF((width() - boyut.width()) / 2, (height() - boyut.height()) / 2), boyut);
        p.drawImage(hedef, resim_);
    }

private:
    QImage resim_;
    IkonDugme* kaldir_;
};

}  // namespace

AlbumTarayiciEkrani::AlbumTarayiciEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("albumTarayici"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Albüm tarayıcı")), true, e); });
}

AlbumTarayiciEkrani::~AlbumTarayiciEkrani() {
    // The crops are on the service by now, or not wanted: none stays behind on the device.
    for (const Kirpim& k : std::as_const(kirpimlar_)) QFile::remove(k.dosya);
}

QStringList AlbumTarayiciEkrani::kirpimDosyalari() const {
    QStringList yollar;
    for (const Kirpim& k : kirpimlar_) yollar << k.dosya;
    return yollar;
}

void AlbumTarayiciEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    // guncelle selects these views by index: the upload view has to be added first, as 0, and the
    // working view second, as 1.
    govde_ = new QStackedWidget(sayfa);
    dis->addWidget(govde_);

    // The upload's view.
    auto* yukleme = new QWidget(govde_);
    auto* yd = new QVBoxLayout(yukleme);
    yd->addStretch();
    ilerlemeHalkasi_ = new IlerlemeHalkasi(yukleme);
    ilerlemeHalkasi_->setObjectName(QStringLiteral("ilerleme"));
    ilerlemeHalkasi_->setAccessibleName(dil::ce(QStringLiteral("Fotoğraflar yükleniyor…")));
    yd->addWidget(ilerlemeHalkasi_, 0, Qt::AlignHCenter);
    yd->addSpacing(tema::aralik::olagan);
    auto* yukleniyor =
        new Yazi(dil::ce(QStringLiteral("Fotoğraflar yükleniyor…")), tema::Rol::Govde, yukleme);
    yukleniyor->setAlignment(Qt::AlignCenter);
    yd->addWidget(yukleniyor);
    yd->addStretch();
    govde_->addWidget(yukleme);

    auto* calisma = new QWidget(govde_);
    auto* cd = new QVBoxLayout(calisma);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(0);
    govde_->addWidget(calisma);

    // The main area: the intro until a page is chosen, then the editor.
    anaAlan_ = new QStackedWidget(calisma);
    cd->addWidget(anaAlan_, 1);

    auto* giris = new OrtaSutunSayfasi(kGirisGenisligi, anaAlan_);
    giris->duzen()->setContentsMargins(tema::pay::sayfa);
    giris_ = giris;
    QVBoxLayout* gd = giris->sutunDuzeni();
    gd->setSpacing(tema::aralik::olagan);
    auto* kamera = new Yazi(QStringLiteral("📷"), tema::Rol::Bayrak, giris->sutun());
    kamera->setAlignment(Qt::AlignCenter);
    kamera->setAccessibleName(QString());
    gd->addWidget(kamera);
    auto* baslik = Yazi::paragraf(dil::ce(QStringLiteral("Eski albüm fotoğraflarını dijitale aktarın")),
                                  tema::Rol::SayfaBasligi, giris->sutun());
    baslik->setAlignment(Qt::AlignCenter);
    gd->addWidget(baslik);
    auto* yardim = Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Albüm sayfasını ya da fotoğrafı düz, aydınlık bir yerde ve parlama olmadan çekin. Köşeler "
            "kendiliğinden bulunur; gerekirse sürükleyerek düzeltin. Eğik çekim düzeltilir, soluk renkler "
            "canlandırılır. Aynı sayfadaki birden çok fotoğrafı tek tek kırpabilirsiniz.")),
        tema::Rol::Govde, giris->sutun());
    yardim->setAlignment(Qt::AlignCenter);
    gd->addWidget(yardim);
    auto* not_ = Yazi::ikincil(
        dil::ce(
            QStringLiteral("Fotoğraflar telefonunuzda işlenir; yalnız siz anıya ekleyince ağaca yüklenir.")),
        tema::Rol::GovdeKucuk, giris->sutun());
    not_->setWordWrap(true);
    not_->setAlignment(Qt::AlignCenter);
    gd->addWidget(not_);
    fotografCek_ = new Dugme(dil::ce(QStringLiteral("Fotoğraf çek")), DugmeTuru::Dolu, giris->sutun());
    fotografCek_->setObjectName(QStringLiteral("fotografCek"));
    fotografCek_->setIcon(tema::ikon(tema::glif::kamera, tema::renk::beyaz));
    gd->addWidget(fotografCek_);
    galeridenSec_ = new Dugme(dil::ce(QStringLiteral("Galeriden seç")), DugmeTuru::Cizgili, giris->sutun());
    galeridenSec_->setObjectName(QStringLiteral("galeridenSec"));
    galeridenSec_->setIcon(tema::ikon(tema::glif::fotograflar));
    gd->addWidget(galeridenSec_);
    girisHalkasi_ = new DonenHalka(24, tema::renk::yesil, giris->sutun());
    gd->addWidget(girisHalkasi_, 0, Qt::AlignHCenter);
    gd->addStretch();
    anaAlan_->addWidget(giris_);
    // On a desktop both pick a picture from the files: there is no camera to take one with.
    for (Dugme* d : {fotografCek_, galeridenSec_})
        connect(d, &QPushButton::clicked, this, [this] { gorev::baslat(cek()); });

    duzenleyici_ = new AlbumDuzenleyici(anaAlan_);
    duzenleyici_->setObjectName(QStringLiteral("duzenleyici"));
    // The screen keeps its own copy of the corners, because guncelle hands koseler_ back to the
    // editor on every refresh. Without this the next refresh would undo the drag, and kirp would
    // cut along the old corners.
    connect(duzenleyici_, &AlbumDuzenleyici::koseDegisti, this,
            [this](int sira, QPointF yer) { koseler_[size_t(sira)] = yer; });
    anaAlan_->addWidget(duzenleyici_);

    // The crops made so far.
    auto* serit = new KaydirmaSayfasi(calisma, KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("kirpimSeridi"));
    serit->setFixedHeight(kSeritYuksekligi);
    serit->duzen()->setContentsMargins(tema::aralik::genis, tema::aralik::az, tema::aralik::genis,
                                       tema::aralik::az);
    serit->duzen()->setSpacing(tema::aralik::kucuk);
    seritDuzeni_ = serit->duzen();
    // This stretch has to exist before any thumbnail is added, since kucukResimEkle inserts at
    // count - 1. It also keeps a few thumbnails packed at the start of the strip.
    serit->duzen()->addStretch();
    serit_ = serit;
    cd->addWidget(serit_);
    // The crops are held in the screen and not in the widgets, so a build that runs when some
    // already exist shows them again.
    for (const Kirpim& k : std::as_const(kirpimlar_)) kucukResimEkle(k);

    // The controls of the page on show.
    panel_ = new QWidget(calisma);
    auto* pd = new QVBoxLayout(panel_);
    pd->setContentsMargins(tema::pay::sayfa);
    pd->setSpacing(tema::aralik::orta);
    auto* ustSira = new QHBoxLayout;
    ustSira->setSpacing(tema::aralik::kucuk);
    auto* dondur = new IkonDugme(tema::glif::dondur, dil::ce(QStringLiteral("Döndür")), panel_);
    dondur->setObjectName(QStringLiteral("dondur"));
    connect(dondur, &QToolButton::clicked, this, [this] {
        // Counts quarter turns from 0 to 3, so a fourth press returns to no rotation. The page on
        // show is not turned; the count is applied when kirp makes the crop.
        ceyrek_ = (ceyrek_ + 1) % 4;
        guncelle();
    });
    ustSira->addWidget(dondur);
    aci_ = new Yazi(QString(), tema::Rol::Vurgu, panel_);
    aci_->setObjectName(QStringLiteral("aci"));
    ustSira->addWidget(aci_);
    ustSira->addStretch();
    canlandirAnahtari_ = new Anahtar(dil::ce(QStringLiteral("Renkleri canlandır")), {}, panel_);
    canlandirAnahtari_->setObjectName(QStringLiteral("canlandir"));
    // Only the wish is stored: kirp reads it for the next crop, and crops already made stay as
    // they are.
    connect(canlandirAnahtari_, &QAbstractButton::toggled, this, [this](bool acik) { canlandir_ = acik; });
    ustSira->addWidget(canlandirAnahtari_);
    pd->addLayout(ustSira);
    auto* ortaSira = new QHBoxLayout;
    ortaSira->setSpacing(tema::aralik::kucuk);
    yeniSayfa_ = new Dugme(dil::ce(QStringLiteral("Yeni sayfa")), DugmeTuru::Cizgili, panel_);
    yeniSayfa_->setObjectName(QStringLiteral("yeniSayfa"));
    yeniSayfa_->setIcon(tema::ikon(tema::glif::kamera));
    connect(yeniSayfa_, &QPushButton::clicked, this, [this] { gorev::baslat(cek()); });
    ortaSira->addWidget(yeniSayfa_, 1);
    kirpDugmesi_ = new Dugme(dil::ce(QStringLiteral("Kırp")), DugmeTuru::Gradyan, panel_);
    kirpDugmesi_->setObjectName(QStringLiteral("kirp"));
    kirpDugmesi_->setIcon(tema::ikon(tema::glif::kirp, tema::renk::beyaz));
    connect(kirpDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kirp()); });
    ortaSira->addWidget(kirpDugmesi_, 1);
    pd->addLayout(ortaSira);
    aniyaEkleDugmesi_ = new Dugme(QString(), DugmeTuru::Dolu, panel_);
    aniyaEkleDugmesi_->setObjectName(QStringLiteral("aniyaEkle"));
    connect(aniyaEkleDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(aniyaEkle()); });
    pd->addWidget(aniyaEkleDugmesi_);
    cd->addWidget(panel_);
}

// Brings the widgets in line with the members and can be called at any time and repeatedly: before
// kur has built anything it returns at once, and it changes no state of its own.
void AlbumTarayiciEkrani::guncelle() {
    if (!govde_) return;
    govde_->setCurrentIndex(ilerleme_ ? 0 : 1);
    ilerlemeHalkasi_->setValue(qRound(ilerleme_.value_or(0) * 1000));
    // The null page is what marks the intro; once cek has set a page, the editor and the panel
    // stay on show.
    anaAlan_->setCurrentWidget(sayfa_.isNull() ? giris_ : static_cast<QWidget*>(duzenleyici_));
    duzenleyici_->ayarla(sayfa_, koseler_);
    duzenleyici_->mesgulAta(mesgul_);
    girisHalkasi_->setVisible(mesgul_);
    // The thumbnails' remove buttons and the corner handles are not in this list, so they still
    // respond during background work. kirp therefore works on copies.
    for (QWidget* d : std::initializer_list<QWidget*>{fotografCek_, galeridenSec_, yeniSayfa_, kirpDugmesi_,
                                                      aniyaEkleDugmesi_})
        d->setEnabled(!mesgul_);
    serit_->setVisible(!kirpimlar_.isEmpty());
    panel_->setVisible(!sayfa_.isNull());
    aci_->setText(ceyrek_ ? QString::number(ceyrek_ * 90) + QStringLiteral("°") : QString());
    aci_->setVisible(ceyrek_ != 0);
    {
        // Setting the switch from code would emit toggled as if the user had pressed it; the
        // blocker limits that signal to real presses and ends with this block.
        const QSignalBlocker sessiz(canlandirAnahtari_);
        canlandirAnahtari_->setChecked(canlandir_);
    }
    aniyaEkleDugmesi_->setText(dil::ce(QStringLiteral("{n} fotoğrafı anıya ekle"),
                                       {{QStringLiteral("n"), QString::number(kirpimlar_.size())}}));
    aniyaEkleDugmesi_->setVisible(!kirpimlar_.isEmpty());
}

void AlbumTarayiciEkrani::mesgulAta(bool mesgul) {
    mesgul_ = mesgul;
    guncelle();
}

void AlbumTarayiciEkrani::ilerlemeAta(std::optional<double> ilerleme) {
    ilerleme_ = ilerleme;
    guncelle();
}

// Replaces the page on show with a picked picture, opened off the interface thread. A failure
// leaves the former page, its corners and its rotation untouched, because they are assigned only
// after the picture has been opened.
QCoro::Task<void> AlbumTarayiciEkrani::cek() {
    if (mesgul_ || !b_.platform.dosyaSecici) co_return;
    QPointer<AlbumTarayiciEkrani> self(this);
    const std::optional<QString> yol = co_await b_.platform.dosyaSecici->resimSec();
    // A dismissed picker ends here, before the busy state and the guard below exist, so nothing
    // changes and isBitti is not emitted.
    if (!self || !yol) co_return;
    mesgulAta(true);
    // Runs on each exit from here on, early returns and exceptions included, and after the new
    // page has been stored, so its refresh is the one that shows the page. It is declared after
    // self, which it uses, and so is destroyed before it.
    const auto birak = qScopeGuard([&] {
        if (self) mesgulAta(false);
        if (self) Q_EMIT isBitti();
    });
    try {
        // The path is copied into the job, so the background thread touches nothing of the screen,
        // which may be closed meanwhile. A file that cannot be read and a picture that cannot be
        // opened both come back empty and give the same message.
        auto ac = [dosyaYolu = *yol] {
            QFile dosya(dosyaYolu);
            if (!dosya.open(QIODevice::ReadOnly)) return std::optional<album_tarayici::Sayfa>();
            return album_tarayici::sayfaAc(dosya.readAll());
        };
        auto is = arka_plan::calistir(std::move(ac));
        const std::optional<album_tarayici::Sayfa> acilan = co_await std::move(is);
        if (!self) co_return;
        if (!acilan) {
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Fotoğraf açılamadı.")), true);
            co_return;
        }
        // Page, corners and rotation belong together and are replaced together; the crops from
        // earlier pages stay in the strip.
        sayfa_ = acilan->resim;
        koseler_ = acilan->koseler;
        ceyrek_ = 0;
    } catch (...) {
        if (self) geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Fotoğraf açılamadı.")), true);
    }
}

// Takes the larger of the clock and the last stamp plus one. If the last was 5000 and the clock
// still says 5000, or has been set back, the name gets 5001.
QString AlbumTarayiciEkrani::yeniDosyaAdi() {
    // Two crops within one millisecond still get names of their own.
    sonZaman_ = std::max(b_.saat.simdi().toMSecsSinceEpoch(), sonZaman_ + 1);
    return QStringLiteral("album-") + QString::number(sonZaman_) + QStringLiteral(".png");
}

// Cuts the marked area out of the page as a PNG, stores it in the private folder and adds it to
// the strip, then prepares the corners for another photo on the same page.
QCoro::Task<void> AlbumTarayiciEkrani::kirp() {
    if (sayfa_.isNull() || mesgul_) co_return;
    QPointer<AlbumTarayiciEkrani> self(this);
    mesgulAta(true);
    const auto birak = qScopeGuard([&] {
        if (self) mesgulAta(false);
        if (self) Q_EMIT isBitti();
    });
    const QString basarisiz = dil::ce(QStringLiteral("Kırpılamadı; köşeleri kontrol edip tekrar deneyin."));
    try {
        // The job takes copies of everything it reads, so a corner dragged or a switch pressed
        // while it runs affects the next crop and not this one.
        auto yap = [sayfa = sayfa_, koseler = koseler_, ceyrek = ceyrek_, canlandir = canlandir_] {
            return album_tarayici::pngYap(album_tarayici::albumDuzelt(sayfa, koseler, ceyrek, canlandir),
                                          kPngKalitesi);
        };
        auto is = arka_plan::calistir(std::move(yap));
        const QByteArray png = co_await std::move(is);
        if (!self) co_return;
        // A crop enters the list only once its file exists, because aniyaEkle uploads from the
        // file and not from the bytes kept for the thumbnail.
        const std::optional<QString> dosya = ozel_dosya::kaydet(yeniDosyaAdi(), png, kKlasor);
        if (!dosya) {
            geri_bildirim::mesaj(b_, basarisiz, true);
            co_return;
        }
        // The number only grows and is not given out again after a removal. Thumbnails are found
        // by it, whereas a position in the list would shift when an earlier crop goes.
        kirpimlar_.append({++sonNo_, *dosya, png});
        kucukResimEkle(kirpimlar_.last());
        // The new frame covers the middle half of each side, in the same clockwise order as
        // before. On a 1600 by 1200 page it runs from (400, 300) to (1200, 900), leaving all four
        // handles away from the edges.
        const double w = sayfa_.width(), h = sayfa_.height();
        koseler_ = {QPointF(0.25 * w, 0.25 * h), QPointF(0.75 * w, 0.25 * h), QPointF(0.75 * w, 0.75 * h),
                    QPointF(0.25 * w, 0.75 * h)};
        ceyrek_ = 0;
        guncelle();
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("Fotoğraf kırpıldı. Aynı sayfadan bir başkasını seçebilir ya "
                                       "da yeni sayfa çekebilirsiniz.")));
    } catch (...) {
        if (self) geri_bildirim::mesaj(b_, basarisiz, true);
    }
}

void AlbumTarayiciEkrani::kucukResimEkle(const Kirpim& k) {
    if (!seritDuzeni_) return;
    auto* kucuk = new KucukResim(k.bayt, serit_);
    kucuk->setObjectName(QStringLiteral("kirpim%1").arg(k.no));
    // The button's handler captures the number by value, since the reference to the list's element
    // may not outlive a later append or removal.
    const int no = k.no;
    connect(kucuk->kaldir(), &QToolButton::clicked, this, [this, no] { kirpimKaldir(no); });
    // Before the closing stretch, so the thumbnails keep the order the crops were made in.
    seritDuzeni_->insertWidget(seritDuzeni_->count() - 1, kucuk);
}

// Removes the file, the list entry and the thumbnail that share this number. An unknown number
// matches nothing and only causes a refresh, which also updates the count on the upload button and
// hides the strip when the last crop is gone.
void AlbumTarayiciEkrani::kirpimKaldir(int no) {
    for (qsizetype i = 0; i < kirpimlar_.size(); ++i) {
        if (kirpimlar_[i].no != no) continue;
        QFile::remove(kirpimlar_[i].dosya);  // a file that will not go is left to the folder
        kirpimlar_.removeAt(i);
        break;
    }
    if (serit_) {
        // The click being handled comes from a button inside this thumbnail, so deletion must wait
        // until control is back in the event loop.
        if (QWidget* kucuk = serit_->findChild<QWidget*>(QStringLiteral("kirpim%1").arg(no)))
            kucuk->deleteLater();
    }
    guncelle();
}

// Uploads the crops one after another and opens the memory form with the results in the same
// order. It does nothing without a tree, a crop or a service connection, or while other work is
// running.
QCoro::Task<void> AlbumTarayiciEkrani::aniyaEkle() {
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!agacId || kirpimlar_.isEmpty() || mesgul_ || ilerleme_ || !b_.api) co_return;
    QPointer<AlbumTarayiciEkrani> self(this);
    // Besides switching to the upload view, a set ilerleme_ is what turns away a second call, so
    // it must be set before the first co_await.
    ilerlemeAta(0.0);
    // The loop suspends at each upload, so it walks a copy that stays the same whatever happens to
    // kirpimlar_ meanwhile.
    const QList<Kirpim> yuklenecek = kirpimlar_;
    const auto n = double(yuklenecek.size());
    QList<Kayit> medyalar;
    try {
        for (qsizetype i = 0; i < yuklenecek.size(); ++i) {
            // Each crop counts for an equal share, whatever its size. With four crops and the
            // second half sent, (1 + 0.5) / 4 gives 0.375, or 375 on the ring. The callback may
            // come after the screen has closed, hence the test of self.
            auto ilerle = [self, i, n](double p) {
                if (self) self->ilerlemeAta((double(i) + p) / n);
            };
            const QString yol = yuklenecek[i].dosya;
            // The upload's name counts from 1 in strip order and is independent of the
            // time-stamped name on the device.
            const QString ad = QStringLiteral("album-") + QString::number(i + 1) + QStringLiteral(".png");
            auto is = b_.api->medyaYukle(*agacId, yol, this, std::move(ilerle), ad);
            Kayit medya = co_await std::move(is);
            if (!self) co_return;
            medyalar.append(medya);
        }
    } catch (...) {
        // One failed upload ends the whole run. Clearing the progress brings the working view back
        // with the crops still in the strip, and another press starts again from the first.
        if (!self) co_return;
        ilerlemeAta(std::nullopt);
        geri_bildirim::hataGoster(b_, this, std::current_exception());
        Q_EMIT isBitti();
        co_return;
    }
    if (!self) co_return;
    // On success the progress is left set, so the upload view stays in place and no second upload
    // can start while the form opens. Only the branch without a form clears it.
    Q_EMIT isBitti();
    if (!b_.rotalar || !b_.rotalar->var(ani_rotalari::form)) {
        // The memory form is not in this build: the crops stay for another try.
        ilerlemeAta(std::nullopt);
        rota::yokDe(b_);
        co_return;
    }
    ani_rotalari::AniFormIstegi istek;
    istek.medyalar = medyalar;
    // The form takes this page's place: it opens on top, then this one closes under it.
    rota::git(b_, ani_rotalari::form, this, istek);
    // This comes last because the screen is on its way out afterwards, and its destructor removes
    // the crop files.
    Gezgin::kapat(this);
}
