/*
 * Plays groups of statuses one after another, each for a time set by its kind. A position, ki_ for
 * the group and di_ for the status in it, is moved by ileri() and geri(), and basla() then
 * restarts one animation that both feeds the progress bars and, on finishing, calls ileri() again.
 * Keys, clicks, holds, reply focus and the asynchronous actions work on that animation through
 * dur() and surdur(). kur() builds empty widgets and guncelle() fills them from the current
 * position. Actions that wait check after each wait that the viewer still exists, and kapandi_
 * stops further playback once it closes.
 */
#include "widgets/durumlar/durum_izleyici.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <chrono>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/durumlar.h"
#include "widgets/ag_gorsel.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

namespace {

using namespace std::chrono_literals;

// How long paylas() waits for the file before it gives up; a video gets more time than a photo.
constexpr auto kVideoIndirme = 90s;
constexpr auto kFotoIndirme = 40s;

// A video whose path is empty fails this test, so it is timed by its text in sure(), raises no
// playback error, and can be shared only as text.
bool videoYoluVar(const Kayit& d) { return d.alan("tur") == u"video" && !d.alan("video").isEmpty(); }

// The status itself: its colour (black behind a photo or a video), the photo whole in the
// middle, and the dark fade under a caption.
class DurumAlani : public QWidget {
public:
    DurumAlani(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    // Takes over a new status. The picture is dropped and asked for again only when the path
    // changed, so refreshing the same status does not flash black.
    void durumAta(const Kayit& d) {
        renk_ = durumlar::renkCoz(d["renk"].metinMi() ? std::optional(d.alan("renk")) : std::nullopt);
        const QString tur = d.alan("tur");
        gorselli_ = tur == u"foto" || tur == u"video";
        perde_ = gorselli_ && !d.alan("metin").isEmpty();
        const QString yol = gorselli_ ? d.alan("foto") : QString();
        if (yol != yol_) {
            yol_ = yol;
            resim_ = QImage();
            if (!yol.isEmpty() && b_.gorseller) {
                b_.gorseller->iste(yol, this, [this, yol](const QImage& r) {
                    // Pictures may arrive late: if the user has moved from photo A to photo B, the
                    // answer for A finds yol_ holding B and is ignored.
                    if (yol != yol_) return;
                    resim_ = r;
                    update();
                });
            }
        }
        update();
    }
    const QImage& resim() const { return resim_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), gorselli_ ? tema::renk::siyah : renk_);
        if (gorselli_ && !resim_.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Fits the photo whole and centres it. A 1000x500 photo in a 400x800 area becomes
            // 400x200, drawn 300 down from the top with black above and below.
            const QSizeF boy = QSizeF(resim_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
            p.drawImage(QRectF(QPointF((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy),
                        resim_);
        }
        if (perde_) {
            // The lowest third fades to dark under the caption.
            const qreal ust = height() * 2.0 / 3;
            QLinearGradient g(0, ust, 0, height());
            g.setColorAt(0, Qt::transparent);
            g.setColorAt(1, tema::renk::koyuPerde);
            p.fillRect(QRectF(0, ust, width(), height() - ust), g);
        }
    }

private:
    Baglam& b_;
    QColor renk_;
    bool gorselli_ = false;
    // True only for a photo or video that has a caption; a text status is drawn on its plain
    // colour.
    bool perde_ = false;
    // The path resim_ belongs to, or is still awaited for; empty for a text status.
    QString yol_;
    QImage resim_;
};

// One thin bar per status of the group: full before the current one, empty after it.
class IlerlemeCubuklari : public QWidget {
public:
    IlerlemeCubuklari(const DurumIzleyici* izleyici, QWidget* ebeveyn) : QWidget(ebeveyn), i_(izleyici) {
        setFixedHeight(kKalinlik);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    static constexpr int kKalinlik = 3;

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& gruplar = i_->gruplar();
        // sil() can remove the last group while the position still points at it, and a repaint may
        // come before the viewer is gone.
        if (i_->grupSirasi() >= int(gruplar.size())) return;
        const int n = int(gruplar[size_t(i_->grupSirasi())]["durumlar"].boyut());
        if (n <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const qreal bosluk = tema::aralik::kil;
        // The gaps lie only between bars. With a width of 100, three bars and a gap of 2, each bar
        // is (100 - 4) / 3 = 32 wide and they start at 0, 34 and 68; from right to left the first
        // one starts at 68.
        const qreal genislik = (width() - bosluk * (n - 1)) / n;
        const bool sagdanSola = layoutDirection() == Qt::RightToLeft;
        for (int k = 0; k < n; ++k) {
            const qreal x0 = k * (genislik + bosluk);
            const qreal x = sagdanSola ? width() - x0 - genislik : x0;
            const QRectF cubuk(x, 0, genislik, height());
            p.setBrush(tema::renk::yariBeyaz);
            p.drawRoundedRect(cubuk, height() / 2.0, height() / 2.0);
            // For the third of five statuses at 40 percent the fills are 1, 1, 0.4, 0 and 0.
            const qreal dolu = k < i_->durumSirasi() ? 1.0 : k == i_->durumSirasi() ? i_->ilerleme() : 0.0;
            if (dolu <= 0) continue;
            QRectF ic = cubuk;
            ic.setWidth(genislik * dolu);
            // setWidth() keeps the left edge, so in a right-to-left layout the fill is moved over
            // to grow from the right.
            if (sagdanSola) ic.moveRight(cubuk.right());
            p.setBrush(tema::renk::beyaz);
            p.drawRoundedRect(ic, height() / 2.0, height() / 2.0);
        }
    }

private:
    // Read again at each paint, so after a change of group, status or progress a call to update()
    // is enough.
    const DurumIzleyici* i_;
};

// A text over a status keeps a black shadow to read on any colour or photo.
void golgeAta(QWidget* w) {
    auto* golge = new QGraphicsDropShadowEffect(w);
    golge->setColor(tema::renk::siyah);
    golge->setOffset(0, 1);
    golge->setBlurRadius(4);
    // The widget owns the effect from here on and holds just one, so a second call replaces the
    // first shadow.
    w->setGraphicsEffect(golge);
}

}  // namespace

DurumIzleyici::DurumIzleyici(Baglam& b, DurumIzleyiciIstegi istek, Yollar yollar, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      gruplar_(std::move(istek.gruplar)),
      yollar_(std::move(yollar)),
      ilerleme_(new QVariantAnimation(this)),
      tutma_(new QTimer(this)),
      yanit_(kalici(new QLineEdit)) {
    setObjectName(QStringLiteral("durumIzleyici"));
    // A click on the status never takes the focus from the reply field.
    setFocusPolicy(Qt::TabFocus);
    // Keeps the start inside the list: with three groups a start of 7 becomes 2, and with none it
    // becomes 0.
    ki_ = qBound(0, istek.baslangic, qMax(0, int(gruplar_.size()) - 1));
    // The first status not yet seen of the group it opens at, else its first.
    if (!gruplar_.empty()) {
        const auto durumlar = gecerliGrup()["durumlar"].ogeler();
        for (int i = 0; i < int(durumlar.size()); ++i)
            if (!durumlar[size_t(i)]["goruldu"].dogru()) {
                di_ = i;
                break;
            }
    }
    ilerleme_->setStartValue(0.0);
    ilerleme_->setEndValue(1.0);
    // The animation's value is not stored anywhere else; the bars fetch it through ilerleme().
    // They do not exist until kur() has run.
    connect(ilerleme_, &QVariantAnimation::valueChanged, this, [this] {
        if (cubuklar_) cubuklar_->update();
    });
    // Emitted only when the animation reaches its end, not when stop() cuts it short, so basla()
    // and kapat() can stop it without skipping a status.
    connect(ilerleme_, &QAbstractAnimation::finished, this, [this] { ileri(); });
    tutma_->setSingleShot(true);
    tutma_->setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // Marks the press as a hold, which makes the release resume playback instead of counting as a
    // click.
    connect(tutma_, &QTimer::timeout, this, [this] {
        tutuluyor_ = true;
        dur();
    });
    yanit_->setObjectName(QStringLiteral("durumYaniti"));
    yanit_->setMaxLength(kYanitSiniri);
    tema::turAta(yanit_, tema::Tur::DurumYaniti);
    QPalette p = yanit_->palette();
    p.setColor(QPalette::PlaceholderText, tema::renk::yariBeyaz);
    p.setColor(QPalette::Text, tema::renk::beyaz);
    yanit_->setPalette(p);
    // The filter sees the field gain and lose focus, which pauses and resumes the status.
    yanit_->installEventFilter(this);
    connect(yanit_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(yanitGonder()); });
    // Both ways out wait for the event loop, so the caller has the finished object, and can
    // connect to basladi(), before the viewer starts or closes. With `this` as context the call is
    // dropped if the viewer is destroyed first.
    if (gruplar_.empty())
        QTimer::singleShot(0, this, [this] { kapat(); });
    else
        QTimer::singleShot(0, this, [this] { basla(); });
}

DurumIzleyici::~DurumIzleyici() {
    // Set before the stop, so that ileri() or basla() reached during the teardown returns at once.
    kapandi_ = true;
    ilerleme_->stop();
}

// Milliseconds a status stays on, before basla() applies zamanOlcegi. Text gets a base time plus a
// share per character, capped at kEnUzun; the product is taken in 64 bits so that a very long text
// reaches the cap instead of overflowing.
int DurumIzleyici::sure(const Kayit& durum) {
    const QString tur = durum.alan("tur");
    if (tur == u"foto") return kFotoSuresi;
    if (videoYoluVar(durum)) return kVideoHataSuresi;
    return int(qMin<qint64>(kEnUzun, kMetinTabani + qint64(kKarakterBasina) * durum.alan("metin").size()));
}

bool DurumIzleyici::ilerliyor() const { return ilerleme_->state() == QAbstractAnimation::Running; }

// A stopped animation still holds its last value, so it is reported as 0 here; a paused one keeps
// its fraction and the bar stays where it was.
double DurumIzleyici::ilerleme() const {
    return ilerleme_->state() == QAbstractAnimation::Stopped ? 0.0 : ilerleme_->currentValue().toDouble();
}

bool DurumIzleyici::kendi() const {
    return ki_ < int(gruplar_.size()) && gruplar_[size_t(ki_)].bayrak("ben");
}

// Gives an empty record when no group is at the position. di_ is not checked here: ileri(), geri()
// and sil() keep it inside the group.
Kayit DurumIzleyici::gecerliDurum() const {
    if (ki_ >= int(gruplar_.size())) return {};
    return gruplar_[size_t(ki_)]["durumlar"][di_];
}

// 0 stands for no selected tree.
qint64 DurumIzleyici::agacId() const { return b_.durum ? b_.durum->agacId().value_or(0) : 0; }

// Names the status at the position of this moment. Callers build it before they wait, since the
// user can move on while a request is running.
Kayit DurumIzleyici::istekGovdesi() const {
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacId());
    govde.ata("durum_id", gecerliDurum().kimlik("id"));
    return govde;
}

// Own statuses can be deleted by anyone; those of others need a role level above 3, so 4 passes
// and 3 does not.
bool DurumIzleyici::silebilir() const { return kendi() || (b_.durum && b_.durum->rolSv() > 3); }

// Starts the status at the current position from zero. ileri(), geri() and sil() change the
// position first and then come here, so timing, seen mark and widgets change together.
void DurumIzleyici::basla() {
    if (kapandi_ || gruplar_.empty()) return;
    ilerleme_->stop();
    Kayit d = gecerliDurum();
    // While this is set surdur() does nothing. Left alone, the status still runs out its time and
    // moves on; once paused, it stays.
    videoHatali_ = videoYoluVar(d);
    // No video player on this desktop: the video fails to open at once.
    if (videoHatali_) geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Video açılamadı.")), true);
    sure_ = sure(d);
    // At least 1 ms: an animation of zero length would finish inside start() and call ileri()
    // while basla() is still running.
    ilerleme_->setDuration(qMax(1, int(sure_ * zamanOlcegi)));
    ilerleme_->start();
    // Only a running animation can be paused, so it is started first. Someone who is typing when
    // the status changes finds the new one waiting at zero.
    if (yanit_->hasFocus()) ilerleme_->pause();
    // Own statuses are not reported as seen, nor are those already marked.
    if (!kendi() && !d["goruldu"].dogru()) {
        d.ata("goruldu", true);
        if (b_.api) {
            // The mark is the session's: closing the viewer right after does not abort it.
            gorev::baslat([](Baglam& b, Kayit govde) -> QCoro::Task<void> {
                // The lambda captures nothing and gets the body as a parameter, because parameters
                // live as long as the coroutine while captures would end with the temporary
                // lambda.
                try {
                    co_await oturum_isleri::yaz(b, QStringLiteral("durum_gor"), std::move(govde));
                } catch (...) {
                    // A seen mark never reports anything.
                }
            }(b_, istekGovdesi()));
        }
    }
    // The widgets are brought up to date before the signal, so its receivers find the new status
    // in place.
    guncelle();
    Q_EMIT basladi();
}

// With groups of two and one statuses the order is (0,0), (0,1), (1,0), and then the viewer
// closes.
void DurumIzleyici::ileri() {
    if (kapandi_ || gruplar_.empty()) return;
    if (di_ + 1 < int(gecerliGrup()["durumlar"].boyut())) {
        ++di_;
    } else if (ki_ + 1 < int(gruplar_.size())) {
        ++ki_;
        di_ = 0;
    } else {
        kapat();
        return;
    }
    basla();
}

// From the first status of a group this goes to the last one of the group before. At the very
// first status there is nowhere to go, so it plays again from the start.
void DurumIzleyici::geri() {
    if (kapandi_ || gruplar_.empty()) return;
    if (di_ > 0) {
        --di_;
    } else if (ki_ > 0) {
        --ki_;
        di_ = int(gecerliGrup()["durumlar"].boyut()) - 1;
    }
    basla();
}

// Pauses are not counted: a second call changes nothing, and a single surdur() ends them all.
void DurumIzleyici::dur() {
    if (ilerleme_->state() == QAbstractAnimation::Running) ilerleme_->pause();
}

void DurumIzleyici::surdur() {
    // A video that did not open stays where it was paused until the user moves on.
    if (kapandi_ || videoHatali_) return;
    // Only a paused animation resumes; one that was stopped has to go through basla().
    if (ilerleme_->state() == QAbstractAnimation::Paused) ilerleme_->resume();
}

// The flag lets only the first call through, so a click on close and the end of the last status
// cannot close the page twice.
void DurumIzleyici::kapat() {
    if (kapandi_) return;
    kapandi_ = true;
    ilerleme_->stop();
    tutma_->stop();
    Gezgin::kapat(this);
}

// Left to right, a click in the left part goes back and one in the rest goes forward. In a
// right-to-left layout the two swap, so the left part goes forward.
void DurumIzleyici::tikla(const QPoint& yer, int genislik) {
    const bool sol = yer.x() < kBolme * genislik;
    const bool sagdanSola = layoutDirection() == Qt::RightToLeft;
    if (sol != sagdanSola)
        geri();
    else
        ileri();
}

void DurumIzleyici::showEvent(QShowEvent* olay) {
    Ekran::showEvent(olay);
    // The keys reach the viewer from the start: the frame's first field is the reply, whose
    // focus would hold the first status paused.
    if (odakVerildi_) return;
    // Set once, so a later show leaves the focus where the user had put it.
    odakVerildi_ = true;
    // Runs one turn of the event loop later, after the window has handed out its own first focus,
    // which would otherwise win.
    QTimer::singleShot(0, this, [self = QPointer<DurumIzleyici>(this)] {
        if (self && self->isVisible()) self->setFocus(Qt::OtherFocusReason);
    });
}

// Builds the page with empty texts; guncelle() fills them and decides which buttons are visible.
// The reply field is not created here but moved into the new page, so a half-typed reply outlives
// a rebuild.
void DurumIzleyici::kur(QWidget* sayfa) {
    auto* kok = new QVBoxLayout(sayfa);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    sayfa->setAutoFillBackground(true);
    QPalette siyah = sayfa->palette();
    siyah.setColor(QPalette::Window, tema::renk::siyah);
    sayfa->setPalette(siyah);

    auto* alan = new DurumAlani(b_, sayfa);
    alan_ = alan;
    alan_->setObjectName(QStringLiteral("durumAlani"));
    alan_->installEventFilter(this);
    // A click on the status leaves the focus where it is (the window would take it otherwise).
    alan_->setFocusPolicy(Qt::ClickFocus);
    // The proxy must be whichever of the two holds the focus, also when the page is rebuilt while
    // a reply is being typed. eventFilter() swaps it afterwards.
    alan_->setFocusProxy(yanit_->hasFocus() ? static_cast<QWidget*>(yanit_) : this);
    kok->addWidget(alan_, 1);
    auto* d = new QVBoxLayout(alan_);
    d->setContentsMargins(tema::aralik::kucuk, tema::aralik::kucuk, tema::aralik::kucuk, 0);
    d->setSpacing(tema::aralik::kucuk);

    cubuklar_ = new IlerlemeCubuklari(this, alan_);
    cubuklar_->setObjectName(QStringLiteral("ilerlemeCubuklari"));
    d->addWidget(cubuklar_);

    basSatiri_ = new QWidget(alan_);
    auto* bs = new QHBoxLayout(basSatiri_);
    bs->setContentsMargins(0, 0, 0, 0);
    bs->setSpacing(tema::aralik::kucuk);
    // The old avatar sat in the row of the earlier build. Forgetting it makes guncelle() create
    // one for this row instead of deleting through an old pointer.
    avatar_ = nullptr;
    avatarAnahtari_.clear();
    auto* adlar = new QWidget(basSatiri_);
    auto* ad = new QVBoxLayout(adlar);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(0);
    ad_ = new Yazi(QString(), tema::Rol::Kalin, adlar);
    ad_->setObjectName(QStringLiteral("durumSahibi"));
    ad_->renkAta(tema::renk::beyaz);
    ad_->kisaltAta(1);
    golgeAta(ad_);
    ad->addWidget(ad_);
    yas_ = new Yazi(QString(), tema::Rol::Dipnot, adlar);
    yas_->setObjectName(QStringLiteral("durumYasi"));
    yas_->renkAta(tema::renk::yariBeyaz);
    ad->addWidget(yas_);
    bs->addWidget(adlar, 1);
    // Buttons join the row in the order of the calls below. The cast holds because the row was
    // given a QHBoxLayout above.
    const auto dugme = [this](char32_t glif, const char* adi, const QString& ipucu) {
        auto* b = new IkonDugme(glif, ipucu, basSatiri_, tema::renk::beyaz);
        b->setObjectName(QLatin1String(adi));
        static_cast<QHBoxLayout*>(basSatiri_->layout())->addWidget(b);
        return b;
    };
    connect(dugme(tema::glif::paylas, "paylasDugmesi", dil::ce(QStringLiteral("Paylaş"))),
            &QToolButton::clicked, this, [this] { gorev::baslat(paylas()); });
    // Kept in a member, unlike the share and close buttons, because guncelle() shows it only for
    // the statuses of others.
    sikayetDugmesi_ = dugme(tema::glif::bayrak, "sikayetDugmesi", dil::ce(QStringLiteral("Şikâyet et")));
    connect(sikayetDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(sikayetEt()); });
    silDugmesi_ = dugme(tema::glif::sil, "silDugmesi", dil::ce(QStringLiteral("Sil")));
    connect(silDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(sil()); });
    connect(dugme(tema::glif::kapat, "kapatDugmesi", dil::ce(QStringLiteral("Kapat"))), &QToolButton::clicked,
            this, [this] { kapat(); });
    d->addWidget(basSatiri_);

    auto* metin = Yazi::paragraf(QString(), tema::Rol::DurumMetni, alan_, Qt::AlignCenter);
    // guncelle() looks up this label and the caption below by their object names, so a name
    // changed here must change there too.
    metin->setObjectName(QStringLiteral("durumMetni"));
    metin->renkAta(tema::renk::beyaz);
    metin->setContentsMargins(tema::pay::esit(tema::aralik::buyuk));
    // The stretch gives the main text all the spare height, which pushes the caption down onto the
    // dark fade.
    d->addWidget(metin, 1);
    auto* altYazi = Yazi::paragraf(QString(), tema::Rol::DurumAltYazi, alan_, Qt::AlignCenter);
    altYazi->setObjectName(QStringLiteral("durumAltYazisi"));
    altYazi->renkAta(tema::renk::beyaz);
    altYazi->setContentsMargins(tema::pay::esit(tema::aralik::buyuk));
    d->addWidget(altYazi);

    // The bottom bar: the seen list for own statuses, the reply for others'.
    auto* alt = new QWidget(sayfa);
    alt->setObjectName(QStringLiteral("altCubuk"));
    auto* ad2 = new QHBoxLayout(alt);
    ad2->setContentsMargins(tema::aralik::kucuk, tema::aralik::kucuk, tema::aralik::kucuk,
                            tema::aralik::kucuk);
    ad2->setSpacing(tema::aralik::kucuk);
    gorenlerDugmesi_ = new Dugme(dil::ce(QStringLiteral("Görenler")), DugmeTuru::Metin, alt);
    gorenlerDugmesi_->setObjectName(QStringLiteral("gorenlerDugmesi"));
    tema::turAta(gorenlerDugmesi_, tema::Tur::SeffafMetin);
    gorenlerDugmesi_->setIcon(tema::ikon(tema::glif::goz, tema::renk::beyaz));
    connect(gorenlerDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(gorenler()); });
    ad2->addWidget(gorenlerDugmesi_);
    // Changing the parent hides the field; guncelle() makes it visible again where a reply is
    // possible.
    yanit_->setParent(alt);
    ad2->addWidget(yanit_, 1);
    gonderDugmesi_ =
        new IkonDugme(tema::glif::gonder, dil::ce(QStringLiteral("Gönder")), alt, tema::renk::beyaz);
    gonderDugmesi_->setObjectName(QStringLiteral("gonderDugmesi"));
    connect(gonderDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(yanitGonder()); });
    ad2->addWidget(gonderDugmesi_);
    // On own statuses the reply field is hidden, and this space takes the spare width so that the
    // seen button keeps its size. When the field is shown its stretch of 1 takes the room.
    ad2->addStretch(0);
    kok->addWidget(alt);
}

// Writes the current status into the widgets of the last build; before the first build there is
// nothing to fill.
void DurumIzleyici::guncelle() {
    if (!alan_ || gruplar_.empty()) return;
    const Kayit& grup = gruplar_[size_t(ki_)];
    const Kayit d = gecerliDurum();
    const bool ben = kendi();
    // The cast relies on kur() putting nothing but a DurumAlani into alan_.
    static_cast<DurumAlani*>(alan_)->durumAta(d);
    const QString tur = d.alan("tur");
    const bool gorselli = tur == u"foto" || tur == u"video";
    auto* metin = alan_->findChild<Yazi*>(QStringLiteral("durumMetni"));
    auto* altYazi = alan_->findChild<Yazi*>(QStringLiteral("durumAltYazisi"));
    // The same text goes to one of two labels: in the middle for a text status, at the bottom as
    // the caption of a photo or video.
    metin->setText(gorselli ? QString() : d.alan("metin"));
    altYazi->setText(gorselli ? d.alan("metin") : QString());
    altYazi->setVisible(gorselli && !d.alan("metin").isEmpty());
    alan_->setAccessibleName(d.alan("metin"));

    // The avatar is made again only when the group's person changed.
    const Kayit foto = grup["foto"];
    // The separator keeps name and photo apart, and the plus tells a missing photo from an empty
    // one: "Ada" without a photo ends at the separator, with an empty photo text a plus follows.
    const QString anahtar = grup.alan("ad") + u'\x1f' + (foto.metinMi() ? u'+' + foto.metin() : QString());
    if (!avatar_ || anahtar != avatarAnahtari_) {
        delete avatar_;
        avatar_ = new YuvarlakAv(b_.gorseller, grup, kAvatarYaricapi, basSatiri_);
        avatar_->setObjectName(QStringLiteral("durumAvatari"));
        // Position 0 puts the avatar ahead of the names and buttons, which kur() has already
        // added.
        static_cast<QHBoxLayout*>(basSatiri_->layout())->insertWidget(0, avatar_);
        avatarAnahtari_ = anahtar;
    }
    ad_->setText(ben ? dil::ce(QStringLiteral("Durumunuz")) : grup.alan("ad"));
    yas_->setText(durumlar::durumSure(d["once_sn"].sayi()));
    sikayetDugmesi_->setVisible(!ben);
    silDugmesi_->setVisible(silebilir());
    gorenlerDugmesi_->setVisible(ben);
    yanit_->setVisible(!ben);
    gonderDugmesi_->setVisible(!ben);
    // Only the first word of the name is used: "Ada Su Deniz" gives "Ada".
    yanit_->setPlaceholderText(dil::ce(QStringLiteral("{ad} kişisine yanıt ver…"),
                                       {{QStringLiteral("ad"), grup.alan("ad").section(u' ', 0, 0)}}));
    cubuklar_->update();
}

// While the reply has the focus, keys it did not use end here, so an arrow at the end of the text
// does not change the status and Escape does not close the viewer.
void DurumIzleyici::keyPressEvent(QKeyEvent* olay) {
    if (yanit_->hasFocus()) {
        olay->accept();
        return;
    }
    const bool sagdanSola = layoutDirection() == Qt::RightToLeft;
    switch (olay->key()) {
        case Qt::Key_Left:
            sagdanSola ? ileri() : geri();
            break;
        case Qt::Key_Right:
            sagdanSola ? geri() : ileri();
            break;
        case Qt::Key_Space:
            // A held space bar sends repeated presses; only the first one pauses.
            if (!olay->isAutoRepeat()) dur();
            break;
        case Qt::Key_Escape:
            kapat();
            break;
        default:
            Ekran::keyPressEvent(olay);
            return;
    }
    olay->accept();
}

// Some platforms send repeated releases as well while a key is held. Skipping them keeps the pause
// until the key is really let go.
void DurumIzleyici::keyReleaseEvent(QKeyEvent* olay) {
    if (!yanit_->hasFocus() && olay->key() == Qt::Key_Space && !olay->isAutoRepeat()) {
        surdur();
        olay->accept();
        return;
    }
    Ekran::keyReleaseEvent(olay);
}

// Turns focus changes of the reply field into pause and resume, and mouse events on the status
// into a click, a hold or a downward swipe.
bool DurumIzleyici::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == yanit_) {
        if (olay->type() == QEvent::FocusIn) {
            dur();
            if (alan_) alan_->setFocusProxy(yanit_);
        }
        if (olay->type() == QEvent::FocusOut) {
            if (alan_) alan_->setFocusProxy(this);
            // With a reply typed, leaving the field keeps the viewer paused.
            if (yanit_->text().isEmpty()) surdur();
        }
        // The event is only watched, so the field still handles its own focus change.
        return Ekran::eventFilter(nesne, olay);
    }
    if (nesne == alan_) {
        switch (olay->type()) {
            case QEvent::MouseButtonPress: {
                auto* f = static_cast<QMouseEvent*>(olay);
                if (f->button() != Qt::LeftButton) break;
                basili_ = true;
                tutuluyor_ = false;
                basilanYer_ = f->position().toPoint();
                basilanZaman_.start();
                izler_.clear();
                // The trail begins at the press point with time 0; sonHiz() later reads the speed
                // from it.
                izler_.append({basilanYer_.y(), 0});
                tutma_->start();
                return true;
            }
            case QEvent::MouseButtonRelease: {
                auto* f = static_cast<QMouseEvent*>(olay);
                // A release without a press recorded here, such as one that began elsewhere, is
                // left to the base class.
                if (f->button() != Qt::LeftButton || !basili_) break;
                basili_ = false;
                tutma_->stop();
                const QPoint yer = f->position().toPoint();
                const int dy = yer.y() - basilanYer_.y();
                // The order matters: a hold only resumes, whatever the pointer did meanwhile.
                // Otherwise, with a drag distance of 10, moving 60 down quickly closes, 60 down
                // slowly or 60 up does nothing, and 4 either way is a click. Sideways movement is
                // not looked at.
                if (tutuluyor_) {
                    tutuluyor_ = false;
                    surdur();
                } else if (dy > QApplication::startDragDistance() && sonHiz(yer.y()) > kKapatmaHizi) {
                    kapat();
                } else if (qAbs(dy) <= QApplication::startDragDistance()) {
                    tikla(yer, alan_->width());
                }
                return true;
            }
            case QEvent::MouseMove: {
                if (!basili_) break;
                const QPoint yer = static_cast<QMouseEvent*>(olay)->position().toPoint();
                // Times count from the press, so the entries stay in rising order, as sonHiz()
                // needs.
                izler_.append({yer.y(), basilanZaman_.elapsed()});
                // A drag is no press and hold.
                if ((yer - basilanYer_).manhattanLength() > QApplication::startDragDistance()) tutma_->stop();
                return true;
            }
            default:
                break;
        }
    }
    return Ekran::eventFilter(nesne, olay);
}

// Posts a change and shows the error if it fails. True means it went through and the viewer still
// exists. After false the viewer may be gone, so callers must return without touching its members.
QCoro::Task<bool> DurumIzleyici::yaz(QString eylem, Kayit govde) {
    auto self = Bekci(this);
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
        co_return false;
    }
    if (!self) co_return false;
    co_return true;
}

double DurumIzleyici::sonHiz(int y) const {
    // The speed the drag ends with: over its last stretch of kHizPenceresi, or since the last
    // move when the pointer rested longer than that.
    const qint64 simdi = basilanZaman_.elapsed();
    // Starts from the newest entry, which is what remains when the loop finds none recent enough;
    // with an empty trail the speed comes out as 0.
    Iz iz = izler_.isEmpty() ? Iz{y, simdi} : izler_.constLast();
    // Oldest first, so the first entry inside the window gives the longest recent stretch. With a
    // window of 100 ms, entries (120, 50 ms) and (300, 200 ms) and a release at 340 after 220 ms,
    // the second is taken: 40 pixels in 20 ms is 2000 per second.
    for (const Iz& i : izler_)
        if (simdi - i.zaman <= kHizPenceresi) {
            iz = i;
            break;
        }
    // Positive means downwards, in pixels per second. At least 1 ms is counted, so a release in
    // the same millisecond does not divide by zero.
    return (y - iz.y) / (qMax<qint64>(1, simdi - iz.zaman) / 1000.0);
}

// Sends the trimmed reply to the owner of the status. Blank text and own statuses send nothing,
// and after a failure the text stays in the field for another try.
QCoro::Task<void> DurumIzleyici::yanitGonder() {
    const QString metin = yanit_->text().trimmed();
    if (metin.isEmpty() || kendi() || !b_.api) co_return;
    // Built before the wait, so the reply belongs to the status on screen when it was sent.
    Kayit govde = istekGovdesi();
    govde.ata("metin", metin.left(kYanitSiniri));
    const QString eylem = QStringLiteral("durum_yanit");
    const bool oldu = co_await yaz(eylem, govde);
    if (!oldu) co_return;
    // Cleared before the focus is given up: the focus-out handler resumes playback only when the
    // field is empty.
    yanit_->clear();
    yanit_->clearFocus();
    if (kapandi_) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Yanıtınız mesaj olarak gönderildi.")));
    // The reply arrives as a message, so the message count is fetched again.
    if (b_.durum) gorev::baslat(b_.durum->mesajSay());
}

// Builds the content of the seen list: a heading with the count, such as "Görenler (3)", then a
// row per person, or one line when nobody has seen it. The widget has no parent yet; gorenler()
// hands it to the bottom panel.
QWidget* DurumIzleyici::gorenlerIcerigi(Baglam& b, const std::vector<Kayit>& gorenler) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("gorenlerPaneli"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, tema::aralik::genis);
    d->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(icerik);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    d->addWidget(tutamak, 0, Qt::AlignHCenter);
    auto* baslik =
        new Yazi(dil::ce(QStringLiteral("Görenler")) + QStringLiteral(" (%1)").arg(gorenler.size()),
                 tema::Rol::SayfaBasligi, icerik);
    baslik->setObjectName(QStringLiteral("gorenlerBasligi"));
    d->addWidget(baslik);
    if (gorenler.empty()) {
        auto* bos = Yazi::paragraf(dil::ce(QStringLiteral("Henüz kimse görmedi.")), tema::Rol::Govde, icerik,
                                   Qt::AlignCenter);
        bos->setObjectName(QStringLiteral("gorenYok"));
        d->addWidget(bos);
        return icerik;
    }
    for (const Kayit& g : gorenler) {
        auto* satir = new QWidget(icerik);
        satir->setObjectName(QStringLiteral("goren"));
        auto* s = new QHBoxLayout(satir);
        s->setContentsMargins(0, 0, 0, 0);
        s->setSpacing(tema::aralik::orta);
        s->addWidget(new YuvarlakAv(b.gorseller, g, kGorenYaricapi, satir));
        s->addWidget(new Yazi(g.alan("ad"), tema::Rol::Govde, satir), 1);
        s->addWidget(new Yazi(durumlar::durumSure(g["once_sn"].sayi()), tema::Rol::Dipnot, satir));
        d->addWidget(satir);
    }
    return icerik;
}

// Pauses, loads who has seen the own status, shows the panel and resumes once it is closed. A
// failed load shows the error and resumes as well.
QCoro::Task<void> DurumIzleyici::gorenler() {
    if (!kendi() || !b_.api) co_return;
    auto self = Bekci(this);
    dur();
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId()},
                      {QStringLiteral("durum_id"), gecerliDurum().kimlik("id")}};
    const QString eylem = QStringLiteral("durum_gorenler");
    std::vector<Kayit> liste;
    // Tells a failed load from an empty list: an empty list still opens the panel, a failure does
    // not.
    bool oldu = false;
    try {
        const Kayit c = co_await b_.api->get(eylem, sorgu, this);
        liste = c["gorenler"].ogeler();
        oldu = true;
    } catch (const std::exception& e) {
        // The viewer may have been destroyed during the request, so this comes before the error is
        // shown on it.
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    if (oldu && b_.sunum) {
        QWidget* icerik = gorenlerIcerigi(b_, liste);
        co_await b_.sunum->altPanel(icerik);
        if (!self) co_return;
    }
    surdur();
}

// Asks first, then deletes on the server, and only after that takes the status out of the local
// list. Declining resumes playback.
QCoro::Task<void> DurumIzleyici::sil() {
    if (!silebilir() || !b_.api) co_return;
    auto self = Bekci(this);
    dur();
    const QString baslik = dil::ce(QStringLiteral("Durumu sil"));
    const QString soru = dil::ce(QStringLiteral("Bu durum herkesten kaldırılacak."));
    const QString evetMetni = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, soru, evetMetni, true);
    if (!self || kapandi_) co_return;
    if (!evet) {
        surdur();
        co_return;
    }
    // Noted before the request, because the user can move to another status while it runs; what is
    // removed below must be the one that was sent.
    const qint64 id = gecerliDurum().kimlik("id");
    const int grupSira = ki_;
    const QString eylem = QStringLiteral("durum_sil");
    const Kayit govde = istekGovdesi();
    // A failure stays paused until the user moves on.
    const bool oldu = co_await yaz(eylem, govde);
    if (!oldu || kapandi_ || grupSira >= int(gruplar_.size())) co_return;
    Kayit& grup = gruplar_[size_t(grupSira)];
    Kayit kalan = Kayit::liste();
    for (const Kayit& d : grup["durumlar"].ogeler())
        if (d.kimlik("id") != id) kalan.ekle(d);
    // When the group has nothing left it is removed and the viewer closes, even if other groups
    // follow.
    if (kalan.boyut() == 0) {
        gruplar_.erase(gruplar_.begin() + grupSira);
        kapat();
        co_return;
    }
    grup.ata("durumlar", kalan);
    // Only when the user is still in that group. Deleting the last of three leaves two, so di_
    // goes from 2 to 1; deleting the first leaves di_ at 0, which is now the next status.
    if (ki_ == grupSira) di_ = qMin(di_, int(kalan.boyut()) - 1);
    basla();
}

// The complaint itself is handled by the function the opener passed in; without one, nothing
// happens. Playback waits until that function is done.
QCoro::Task<void> DurumIzleyici::sikayetEt() {
    if (kendi() || !yollar_.sikayetEt) co_return;
    auto self = Bekci(this);
    dur();
    const qint64 id = gecerliDurum().kimlik("id");
    co_await yollar_.sikayetEt(this, id);
    if (!self) co_return;
    surdur();
}

// Hands the status to the opener's share function: a photo or video as downloaded bytes with a
// file name and type, anything else as plain text. Each path that leaves the viewer alive ends
// with surdur().
QCoro::Task<void> DurumIzleyici::paylas() {
    auto self = Bekci(this);
    dur();
    const Kayit d = gecerliDurum();
    const QString metin = d.alan("metin").trimmed();
    const bool video = videoYoluVar(d);
    const bool foto = d.alan("tur") == u"foto";
    if (video || foto) {
        if (video) geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Video hazırlanıyor…")));
        const QNetworkRequest istek =
            b_.api ? b_.api->medyaIstegi(d.alan(video ? "video" : "foto")) : QNetworkRequest();
        ag_yaniti::Yanit cevap;
        // Without an address nothing is fetched, the answer stays empty and the failure message
        // below is shown.
        if (!istek.url().isEmpty()) {
            QNetworkReply* yanit = b_.api->izle(b_.api->ag()->get(istek));
            const std::chrono::milliseconds sure =
                video ? std::chrono::milliseconds(kVideoIndirme) : std::chrono::milliseconds(kFotoIndirme);
            // Ends after the time limit at the latest, and reports a file over the size limit
            // through cokBuyuk.
            cevap = co_await ag_yaniti::bekle(yanit, sure, this, ag_yaniti::kBuyukSinir);
        }
        if (!self) co_return;
        if (!cevap.geldi || cevap.durum != 200 || cevap.govde.isEmpty() || cevap.cokBuyuk) {
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Paylaşılamadı.")), true);
            surdur();
            co_return;
        }
        QString tur;
        // Header names are compared without regard to case, as HTTP requires.
        for (const auto& [ad, deger] : cevap.basliklar)
            if (ad.compare("content-type", Qt::CaseInsensitive) == 0) tur = QString::fromLatin1(deger);
        if (tur.isEmpty()) tur = video ? QStringLiteral("video/mp4") : QStringLiteral("image/jpeg");
        // Cuts off parameters: "image/png; charset=binary" becomes "image/png".
        tur = tur.section(u';', 0, 0).trimmed();
        QString uzanti;
        if (video)
            uzanti = tur.contains(u"quicktime") ? QStringLiteral("mov")
                     : tur.contains(u"webm")    ? QStringLiteral("webm")
                     : tur.contains(u"3gpp")    ? QStringLiteral("3gp")
                                                : QStringLiteral("mp4");
        else
            uzanti = tur.contains(u"png")    ? QStringLiteral("png")
                     : tur.contains(u"webp") ? QStringLiteral("webp")
                                             : QStringLiteral("jpg");
        const QString onek = video ? QStringLiteral("video/") : QStringLiteral("image/");
        // A type of the wrong family is replaced. A photo served as "application/octet-stream" has
        // already fallen back to the jpg extension and now becomes image/jpeg, so name and type
        // agree.
        if (!tur.startsWith(onek)) tur = video ? QStringLiteral("video/mp4") : QStringLiteral("image/jpeg");
        if (yollar_.paylas) {
            const std::optional<QByteArray> bayt = cevap.govde;
            const QString dosyaAdi = QStringLiteral("durum.") + uzanti;
            co_await yollar_.paylas(this, metin, bayt, dosyaAdi, tur);
            if (!self) co_return;
        }
    } else if (!metin.isEmpty() && yollar_.paylas) {
        // No bytes marks a share of text alone. A status with neither media nor text skips this
        // branch and just resumes.
        const std::optional<QByteArray> bayt;
        const QString dosyaAdi;
        const QString tur = QStringLiteral("text/plain");
        co_await yollar_.paylas(this, metin, bayt, dosyaAdi, tur);
        if (!self) co_return;
    }
    surdur();
}
