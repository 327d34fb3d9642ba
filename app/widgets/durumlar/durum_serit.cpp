/*
 * Draws a horizontal row of round status rings, one per person, for the selected tree, and opens
 * the viewer or the share form from them. yukle() fetches the answer into cevap_. guncelle()
 * derives from it the playable groups, the ring records and the strip's height, and SatirListesi
 * turns the records into DurumHalkasi widgets. A click reads the ring's record back and uses its
 * index into gruplar_, so both must come from the same guncelle() pass. Closing the viewer, or
 * sharing a status, loads again.
 */
#include "widgets/durumlar/durum_serit.h"

#include <QConicalGradient>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/durumlar.h"
#include "widgets/avatar.h"
#include "widgets/durumlar/durumlar_rotalari.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/kaydirma_tutucu.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

// What a ring shows, made from the answer: the add ring, or a group by its index.
Kayit halkaKaydi(const Kayit& kisi, bool ekle, int sira) {
    // The index is a position in gruplar_, not in the answer's list. The add ring is given -1,
    // which ac() would turn away.
    Kayit k = Kayit::nesne();
    k.ata("ekle", ekle);
    k.ata("sira", sira);
    k.ata("kisi", kisi);
    return k;
}

// A group's ring stays the same widget while its person does: the user's own, or a name and
// photo (SatirListesi keeps one ring per time a key repeats).
QString halkaAnahtari(const Kayit& k) {
    // Tested before the person, since the add ring carries the user's own record too and must not
    // share the key "ben".
    if (k.bayrak("ekle")) return QStringLiteral("ekle");
    const Kayit kisi = k["kisi"];
    if (kisi.bayrak("ben")) return QStringLiteral("ben");
    // The prefix keeps a person whose name is "ben" or "ekle" apart from the two fixed keys. The
    // separator keeps the parts apart: without it "ab" with "c" and "a" with "bc" would give one
    // key.
    return QStringLiteral("k:") + kisi.alan("ad") + u'\x1f' + kisi.alan("foto");
}

// The band around the avatar.
class HalkaBandi : public QWidget {
public:
    explicit HalkaBandi(QWidget* ebeveyn) : QWidget(ebeveyn) {
        setFixedSize(DurumHalkasi::kDaire, DurumHalkasi::kDaire);
    }
    void gorunumAta(DurumHalkasi::Gorunum g) {
        gorunum_ = g;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF dis = rect();
        if (gorunum_ == DurumHalkasi::Gorunum::Ekle) {
            // A pen is drawn centred on its outline, so the circle is inset by half the pen's
            // width; otherwise the outer half would be cut off at the widget's edge.
            const qreal y = DurumHalkasi::kEkleKenar / 2;
            p.setPen(QPen(tema::renk::ada, DurumHalkasi::kEkleKenar));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(dis.adjusted(y, y, -y, -y));
            return;
        }
        p.setPen(Qt::NoPen);
        if (gorunum_ == DurumHalkasi::Gorunum::Goruldu) {
            p.setBrush(tema::renk::durumGoruldu);
        } else {
            // Clockwise from the right, as the sweep is given: a conical gradient turns the other way.
            QConicalGradient suzme(dis.center(), 0);
            // Stops run counter-clockwise from the right: 0.25 is the top, 0.5 the left, 0.75 the
            // bottom. Read clockwise, that gives orange, pink, yellow, green. The first and last
            // stops share a colour so that no seam shows where the sweep closes.
            suzme.setColorAt(0, tema::renk::durumTuruncu);
            suzme.setColorAt(0.25, tema::renk::durumYesil);
            suzme.setColorAt(0.5, tema::renk::durumSari);
            suzme.setColorAt(0.75, tema::renk::durumPembe);
            suzme.setColorAt(1, tema::renk::durumTuruncu);
            p.setBrush(suzme);
        }
        // The whole disc is filled first, then a smaller one in the page colour covers its middle,
        // which leaves a band kBant wide. The avatar is a child widget and so paints over both.
        p.drawEllipse(dis);
        p.setBrush(tema::renk::parsomen);
        const qreal b = DurumHalkasi::kBant;
        p.drawEllipse(dis.adjusted(b, b, -b, -b));
    }

private:
    DurumHalkasi::Gorunum gorunum_ = DurumHalkasi::Gorunum::Gorulmedi;
};

// The plus badge: a copper circle with a white plus, a button of its own.
class ArtiRozeti : public Dokunulur {
public:
    explicit ArtiRozeti(QWidget* ebeveyn) : Dokunulur(ebeveyn) {
        setObjectName(QStringLiteral("durumPaylasRozeti"));
        setFixedSize(DurumHalkasi::kRozet, DurumHalkasi::kRozet);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(tema::renk::bakir);
        p.drawEllipse(QRectF(rect()));
        const QPixmap arti = tema::ikonResmi(tema::glif::ekle, DurumHalkasi::kArti, tema::renk::beyaz);
        // A pixmap's size is in device pixels while the painter works in logical ones: 40 pixels
        // at a ratio of 2 take up 20. Centring by the raw size would shift the plus up and left on
        // dense screens.
        const QSizeF boy = QSizeF(arti.size()) / arti.devicePixelRatio();
        p.drawPixmap(QPointF((width() - boy.width()) / 2, (height() - boy.height()) / 2), arti);
    }
};

}  // namespace

// halkalar_ is built on the content widget of kaydirma_, so kaydirma_ must stay declared before it
// in the class.
DurumSerit::DurumSerit(Baglam& b, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      b_(b),
      kaydirma_(new KaydirmaSayfasi(this, KaydirmaSayfasi::Yon::Yatay)),
      halkalar_(new SatirListesi(kaydirma_->icerik(), Qt::Horizontal)) {
    setObjectName(QStringLiteral("durumSerit"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    d->addWidget(kaydirma_);
    kaydirma_->setObjectName(QStringLiteral("durumKaydirma"));
    // Room for the focus ring around a ring at every edge of the row, which clips it.
    kaydirma_->duzen()->setContentsMargins(tema::pay::esit(tema::aralik::dar));
    kaydirma_->duzen()->addWidget(halkalar_);
    // The stretch takes the width left over, so a few rings stay together at the start of the row.
    kaydirma_->duzen()->addStretch(1);
    halkalar_->setObjectName(QStringLiteral("durumHalkalari"));
    halkalar_->aralikAta(tema::aralik::dar);
    halkalar_->anahtarAta(halkaAnahtari);
    halkalar_->kur(
        [this](QWidget* e) {
            auto* h = new DurumHalkasi(b_, e);
            connect(h, &Dokunulur::tiklandi, this, [this, h] {
                // Read at the click rather than captured when the ring is made: the widget is kept
                // while its key lasts, and its index may change with each fill.
                const Kayit k = halkalar_->kayit(h);
                if (k.yok()) return;
                if (k.bayrak("ekle"))
                    gorev::baslat(ekle());
                else
                    gorev::baslat(ac(int(k.kimlik("sira"))));
            });
            connect(h, &DurumHalkasi::rozetTiklandi, this, [this] { gorev::baslat(ekle()); });
            return h;
        },
        [this](DurumHalkasi* h, const Kayit& k) {
            const Kayit kisi = k["kisi"];
            const bool ekleHalkasi = k.bayrak("ekle");
            // The user's own ring, with or without statuses, is labelled by the translated word;
            // the others show the name up to its first space, so "Ali Veli" gives "Ali".
            const bool ben = ekleHalkasi || kisi.bayrak("ben");
            const QString etiket =
                ben ? dil::ce(QStringLiteral("Durumun")) : kisi.alan("ad").section(u' ', 0, 0);
            const auto gorunum = ekleHalkasi                   ? DurumHalkasi::Gorunum::Ekle
                                 : kisi.bayrak("tumu_goruldu") ? DurumHalkasi::Gorunum::Goruldu
                                                               : DurumHalkasi::Gorunum::Gorulmedi;
            // Looked up at fill time, so cevap_ must already hold the new answer when the rings
            // are filled. The own ring gets the badge only if sharing is allowed; the add ring
            // exists only in that case.
            const bool paylasabilir = cevap_ && (*cevap_).bayrak("paylasabilir");
            h->doldur(kisi, etiket, gorunum, ekleHalkasi || (ben && paylasabilir));
            h->setObjectName(ekleHalkasi ? QStringLiteral("durumEkleHalkasi")
                                         : QStringLiteral("durumHalkasi_%1").arg(k.kimlik("sira")));
        });
    kaydirma_->icerik()->installEventFilter(this);
    if (b_.durum) connect(b_.durum, &Durum::agacDegisti, this, &DurumSerit::agacKontrol);
    if (b_.dil) connect(b_.dil, &Dil::degisti, this, &DurumSerit::guncelle);
    // Sets the height for the state without an answer, because agacKontrol() returns early when
    // the selection equals agacId_.
    guncelle();
    agacKontrol();
}

QCoro::Task<void> DurumSerit::yenile() { return yukle(); }

void DurumSerit::agacKontrol() {
    const auto secili = b_.durum ? b_.durum->agacId() : std::nullopt;
    // A repeated signal for the same tree keeps the rings and starts no request.
    if (secili == agacId_) return;
    // The old tree's rings are never shown under the new one.
    cevap_.reset();
    agacId_ = secili;
    guncelle();
    // Runs from the event loop with the strip as context, so it is dropped if the strip is
    // destroyed first. yukle() reads the selection again by itself.
    if (secili) QTimer::singleShot(0, this, [this] { gorev::baslat(yukle()); });
}

QCoro::Task<void> DurumSerit::yukle() {
    // The strip can be destroyed during the wait. The guard is taken before it and tested before
    // any member is touched.
    auto self = Bekci(this);
    const auto istenen = b_.durum ? b_.durum->agacId() : std::nullopt;
    agacId_ = istenen;
    if (!istenen || !b_.api) {
        cevap_.reset();
        guncelle();
        Q_EMIT yuklendi();
        co_return;
    }
    const QString eylem = QStringLiteral("durumlar");
    const Sorgu sorgu{{QStringLiteral("agac_id"), *istenen}};
    std::optional<Kayit> gelen;
    try {
        gelen = co_await b_.api->get(eylem, sorgu, this);
    } catch (...) {
        // Shown as nothing: the next trigger tries again.
    }
    if (!self) co_return;
    // An answer for a tree the strip has left neither fills nor clears it.
    if (agacId_ == istenen) {
        // After a failed request gelen is empty, so this also clears the previous answer and the
        // strip falls back to its thin space.
        cevap_ = std::move(gelen);
        guncelle();
    }
    // Also sent after a failure or a dropped answer, so a listener learns that the load ended, not
    // that rings arrived.
    Q_EMIT yuklendi();
}

void DurumSerit::guncelle() {
    // The page the strip stands in, and the row itself, stay where the reader is while the
    // rings are laid out again.
    QScrollArea* sayfa = nullptr;
    // The search starts at the parent, outside the strip's own scroll area, and stops at the
    // nearest one around it.
    for (QWidget* w = parentWidget(); w && !sayfa; w = w->parentWidget())
        sayfa = qobject_cast<QScrollArea*>(w);
    std::optional<KaydirmaTutucu> sayfaTutucu;
    if (sayfa) sayfaTutucu.emplace(sayfa);
    // Both holders live to the end of the function, and so span the refill as well as the height
    // change.
    KaydirmaTutucu seritTutucu(kaydirma_);
    gruplar_.clear();
    std::vector<Kayit> kayitlar;
    bool gorunur = false;
    if (cevap_) {
        // People without statuses are left out before indices are given. If the second of three
        // has none, the rings get 0 and 1, and 1 is the third person.
        for (const Kayit& g : (*cevap_)["kisiler"].ogeler())
            if (g["durumlar"].boyut() > 0) gruplar_.push_back(g);
        const bool paylasabilir = (*cevap_).bayrak("paylasabilir");
        gorunur = !gruplar_.empty() || paylasabilir;
        // Only the front group is checked for being the user's own, so this relies on the answer
        // listing that group first.
        if (paylasabilir && (gruplar_.empty() || !gruplar_.front().bayrak("ben")))
            kayitlar.push_back(halkaKaydi((*cevap_)["ben"], true, -1));
        for (int i = 0; i < int(gruplar_.size()); ++i)
            kayitlar.push_back(halkaKaydi(gruplar_[size_t(i)], false, i));
    }
    halkalar_->doldur(kayitlar);
    // Must come before boyAyarla(), which does nothing while the row is hidden.
    kaydirma_->setVisible(gorunur);
    // No answer yet keeps a thin space; nothing to show takes no room at all.
    if (!cevap_)
        setFixedHeight(kBosYukseklik);
    else if (!gorunur)
        setFixedHeight(0);
    else
        boyAyarla();
}

void DurumSerit::boyAyarla() {
    // isVisibleTo() holds even before the strip itself is on screen, where isVisible() would be
    // false. The test also covers a call queued by eventFilter() that runs after the row was
    // hidden, which would undo the height of 0.
    if (!kaydirma_->isVisibleTo(this)) return;
    const QScrollBar* cubuk = kaydirma_->horizontalScrollBar();
    // The scroll bar's height is reserved whether or not the rings overflow, so the strip doesn't
    // jump when they start to: 90 for the content and 10 for the bar give 110 - 10 = 100 either
    // way.
    const int boy = kaydirma_->icerik()->sizeHint().height() + (cubuk ? cubuk->sizeHint().height() : 0);
    kaydirma_->setFixedHeight(boy);
    setFixedHeight(boy);
}

bool DurumSerit::eventFilter(QObject* nesne, QEvent* olay) {
    // A new text scale makes the labels taller: the row keeps its height in step.
    if (nesne == kaydirma_->icerik() && olay->type() == QEvent::LayoutRequest && cevap_)
        QTimer::singleShot(0, this, [this] { boyAyarla(); });
    // The event is only observed and still reaches the content widget.
    return QWidget::eventFilter(nesne, olay);
}

QCoro::Task<void> DurumSerit::ac(int sira) {
    // Refuses the add ring's -1, and an index beyond a list that has since become shorter.
    if (sira < 0 || sira >= int(gruplar_.size())) co_return;
    auto self = Bekci(this);
    DurumIzleyiciIstegi istek;
    // The groups are copied in the order of gruplar_, so the same index names the starting person
    // in the viewer.
    for (const Kayit& g : gruplar_) istek.gruplar.push_back(g.kopya());
    istek.baslangic = sira;
    co_await rota::ac(b_, durumlar_rotalari::izleyici, this, istek);
    if (!self) co_return;
    // Loads whatever happened in the viewer, since watching alone can change which rings count as
    // seen.
    co_await yukle();
}

QCoro::Task<void> DurumSerit::ekle() {
    auto self = Bekci(this);
    QStringList renkler;
    if (cevap_)
        for (const Kayit& r : (*cevap_)["renkler"].ogeler()) renkler << r.metin();
    // Covers both a missing answer and one without colours, so the form is handed at least one.
    if (renkler.isEmpty()) renkler << QString::fromLatin1(durumlar::kVarsayilanRenk);
    const bool paylasildi = co_await rota::ac(b_, durumlar_rotalari::ekle, this, renkler);
    if (!self || !paylasildi) co_return;
    co_await yukle();
}

DurumHalkasi::DurumHalkasi(Baglam& b, QWidget* ebeveyn)
    : Dokunulur(ebeveyn),
      b_(b),
      daire_(new HalkaBandi(this)),
      rozet_(new ArtiRozeti(daire_)),
      etiket_(new Yazi(QString(), tema::Rol::Dipnot, this)) {
    setFixedWidth(kGenislik);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::dar);
    d->addWidget(daire_, 0, Qt::AlignHCenter);
    d->addWidget(etiket_);
    etiket_->setObjectName(QStringLiteral("halkaEtiketi"));
    etiket_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    etiket_->kisaltAta(1);
    auto* rozet = static_cast<Dokunulur*>(rozet_);
    connect(rozet, &Dokunulur::tiklandi, this, &DurumHalkasi::rozetTiklandi);
    // Hidden until a fill asks for it; its place is set regardless.
    rozet_->hide();
    rozetYerlestir();
}

void DurumHalkasi::doldur(const Kayit& kisi, const QString& etiket, Gorunum gorunum, bool rozet) {
    gorunum_ = gorunum;
    static_cast<HalkaBandi*>(daire_)->gorunumAta(gorunum);
    etiket_->setText(etiket);
    setAccessibleName(etiket);
    // The avatar is made again only when its person's name or photo changed.
    const Kayit foto = kisi["foto"];
    // The plus sign marks that a photo text exists, so an empty text and no photo give different
    // keys: "Ali" with "a.jpg" ends in "+a.jpg", without a photo it ends at the separator.
    const QString anahtar = kisi.alan("ad") + u'\x1f' + (foto.metinMi() ? u'+' + foto.metin() : QString());
    if (!avatar_ || anahtar != avatarAnahtari_) {
        delete avatar_;
        avatar_ = new YuvarlakAv(b_.gorseller, kisi, kYaricap, daire_);
        // The avatar's corner is moved in by the band and the gap, which leaves the ring visible
        // around it.
        const int pay = kBant + kBosluk;
        avatar_->move(pay, pay);
        // A child made after its parent is on screen stays hidden until it is shown.
        avatar_->show();
        avatarAnahtari_ = anahtar;
        // A new child is stacked on top of its siblings, so the new avatar would cover the badge.
        rozet_->raise();
    }
    rozet_->setVisible(rozet);
    // Named at each fill, so that it follows a change of language.
    rozet_->setAccessibleName(dil::ce(QStringLiteral("Durum paylaş")));
}

void DurumHalkasi::rozetYerlestir() {
    // At the bottom end corner of the circle, which follows the reading direction.
    const int x = layoutDirection() == Qt::RightToLeft ? 0 : kDaire - kRozet;
    // Coordinates are relative to the circle, the badge's parent, not to the whole ring with its
    // label.
    rozet_->move(x, kDaire - kRozet);
}

void DurumHalkasi::resizeEvent(QResizeEvent* olay) {
    Dokunulur::resizeEvent(olay);
    rozetYerlestir();
}

void DurumHalkasi::changeEvent(QEvent* olay) {
    Dokunulur::changeEvent(olay);
    // The direction can change without a resize, so the badge is placed again here too.
    if (olay->type() == QEvent::LayoutDirectionChange) rozetYerlestir();
}
