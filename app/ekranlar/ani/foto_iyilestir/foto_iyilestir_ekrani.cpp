/*
 * Keeps one set of enhancement settings, sends it to the service for previews and for the final
 * save, and shows the outcome. A control writes its value into ayarlar_ and calls onizle, which
 * restarts a timer; when that runs out, onizlemeIste posts the settings and puts the returned
 * image in the view. kaydet posts the same settings as a real save and then closes the screen. The
 * settings, the last preview and the busy flags live outside the widgets, so kur can build the
 * controls anew and guncelle fill them from that state.
 */
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir_ekrani.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/foto_iyilestir/aralik_kaydirici.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/karanlik_kutu.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// Runs on the session's owner: the copy is saved, and the memory lists told, even when the
// screen has closed meanwhile.
QCoro::Task<bool> kopyaKaydet(Baglam* b, Kayit govde) {
    // Without session jobs the request has no owner. b is used again after the wait, so the Baglam
    // must outlive the request.
    const QObject* sahip = b->isler ? b->isler->sahip() : nullptr;
    auto istek = b->api->post(QStringLiteral("foto_iyilestir"), std::move(govde), sahip);
    const Kayit cevap = co_await std::move(istek);
    const bool eklendi = cevap.bayrak("ani_eklendi");
    // Moves the memory counter just for a copy that joined a memory; one that went to the archive
    // alone leaves the memory lists as they were.
    if (eklendi) b->api->aniSayacArtir();
    co_return eklendi;
}

}  // namespace

FotoIyilestirEkrani::FotoIyilestirEkrani(Baglam& b, Kayit medya, std::optional<qint64> aniId,
                                         QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), medya_(std::move(medya)), aniId_(aniId) {
    setObjectName(QStringLiteral("fotoIyilestir"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Fotoğrafı iyileştir")), true, e); });
    zamanlayici_.setSingleShot(true);
    // A coarse timer may end 5% early: the delay is a promise of quiet, not a rough figure.
    zamanlayici_.setTimerType(Qt::PreciseTimer);
    zamanlayici_.setInterval(kGecikmeMs);
    connect(&zamanlayici_, &QTimer::timeout, this, [this] { gorev::baslat(onizlemeIste()); });
    icerikGoster();
    // The first preview needs no touch from the user, since the default settings already have
    // contrast on.
    onizle();
}

// The slider is made without a parent, so the caller must give it one. Page and single step are
// both 1, because the ranges used here have no more than five values.
QSlider* FotoIyilestirEkrani::kaydirici(int enAz, int enCok) {
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(enAz, enCok);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    // A drag shows its value as it goes and asks for a preview when it ends; a change by the
    // keys or a click on the groove ends at once.
    connect(s, &QSlider::sliderReleased, this, [this] { onizle(); });
    return s;
}

void FotoIyilestirEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::orta);
    QBoxLayout* d = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    auto* kutu = new KaranlikKutu(b_.gorseller, medya_.alan("buyuk"), kKutuYuksekligi, ic);
    gorunum_ = kutu->gorunum();
    gorunum_->setObjectName(QStringLiteral("iyilestirmeResmi"));
    gorunum_->setAccessibleName(dil::ce(QStringLiteral("Fotoğrafı iyileştir")));
    // A preview received before this build is put back, so the view does not fall back to the
    // plain photo.
    if (!onizleme_.isNull()) gorunum_->resimAta(onizleme_);
    halka_ = new DonenHalka(20, tema::renk::beyaz);
    halka_->setObjectName(QStringLiteral("onizlemeHalkasi"));
    kutu->koseyeKoy(halka_);
    d->addWidget(kutu);

    d->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral("Orijinal değişmez; iyileştirilmiş hâli yeni bir kopya olarak kaydedilir.")),
        tema::Rol::Dipnot, ic));

    // The member pointer lets one helper serve all three switches. The inner slot captures it by
    // value because it runs long after kur has returned, whereas the helper itself may borrow
    // kur's locals.
    auto onay = [&](const QString& baslik, const char* ad, bool foto_iyilestir::Ayarlar::*alan) {
        auto* a = new Anahtar(baslik, {}, ic);
        a->setObjectName(QString::fromLatin1(ad));
        a->setCheckable(true);
        connect(a, &QAbstractButton::toggled, this, [this, alan](bool acik) {
            ayarlar_.*alan = acik;
            onizle();
        });
        d->addWidget(a);
        return a;
    };
    kontrast_ = onay(dil::ce(QStringLiteral("Otomatik kontrast ve seviye")), "kontrast",
                     &foto_iyilestir::Ayarlar::kontrast);
    sararma_ = onay(dil::ce(QStringLiteral("Sararma / solma düzelt (renk dengesi)")), "sararma",
                    &foto_iyilestir::Ayarlar::sararma);
    gri_ = onay(dil::ce(QStringLiteral("Siyah-beyaz yap")), "gri", &foto_iyilestir::Ayarlar::gri);

    parlaklikYazi_ = new Yazi({}, tema::Rol::Govde, ic);
    parlaklikYazi_->setObjectName(QStringLiteral("parlaklikYazisi"));
    d->addWidget(parlaklikYazi_);
    parlaklik_ = kaydirici(-2, 2);
    parlaklik_->setParent(ic);
    parlaklik_->setObjectName(QStringLiteral("parlaklik"));
    parlaklik_->setAccessibleName(dil::ce(QStringLiteral("Parlaklık")));
    // Dragging from 0 to 2 may pass through 1: each change updates the setting and the label, but
    // the slider is still held, so the preview waits for sliderReleased.
    connect(parlaklik_, &QSlider::valueChanged, this, [this](int v) {
        ayarlar_.parlaklik = v;
        etiketleriGuncelle();
        if (!parlaklik_->isSliderDown()) onizle();
    });
    d->addWidget(parlaklik_);

    keskinYazi_ = new Yazi({}, tema::Rol::Govde, ic);
    keskinYazi_->setObjectName(QStringLiteral("keskinYazisi"));
    d->addWidget(keskinYazi_);
    keskin_ = kaydirici(0, 2);
    keskin_->setParent(ic);
    keskin_->setObjectName(QStringLiteral("keskin"));
    keskin_->setAccessibleName(dil::ce(QStringLiteral("Keskinlik")));
    connect(keskin_, &QSlider::valueChanged, this, [this](int v) {
        ayarlar_.keskin = v;
        etiketleriGuncelle();
        if (!keskin_->isSliderDown()) onizle();
    });
    d->addWidget(keskin_);

    // The crop sliders ask and this slot answers. If the start is asked to go to 55, the setting
    // becomes 40 and degerAta draws the thumb at 40, so what is shown and what is sent stay equal.
    auto aralik = [&](const QString& baslik, const char* ad,
                      std::pair<double, double> foto_iyilestir::Ayarlar::*alan) {
        d->addWidget(new Yazi(baslik, tema::Rol::Govde, ic));
        auto* k = new AralikKaydirici(ic);
        k->setObjectName(QString::fromLatin1(ad));
        k->setAccessibleName(baslik);
        connect(k, &AralikKaydirici::kaydirildi, this, [this, k, alan](std::pair<double, double> istenen) {
            ayarlar_.*alan = foto_iyilestir::kirpSinirla(istenen);
            k->degerAta(ayarlar_.*alan);
        });
        // birakildi follows the last kaydirildi, so the setting is already final when the delay
        // starts.
        connect(k, &AralikKaydirici::birakildi, this, [this] { onizle(); });
        d->addWidget(k);
        return k;
    };
    yatay_ = aralik(dil::ce(QStringLiteral("Kırp: soldan / sağdan")), "yatayKirp",
                    &foto_iyilestir::Ayarlar::yatay);
    dikey_ = aralik(dil::ce(QStringLiteral("Kırp: üstten / alttan")), "dikeyKirp",
                    &foto_iyilestir::Ayarlar::dikey);

    auto* donusSatiri = new QHBoxLayout;
    donusSatiri->setSpacing(tema::aralik::olagan);
    auto* dondur = new Dugme(dil::ce(QStringLiteral("Döndür")), DugmeTuru::Cizgili, ic);
    dondur->setObjectName(QStringLiteral("dondur"));
    dondur->setIcon(tema::ikon(tema::glif::dondur));
    connect(dondur, &QPushButton::clicked, this, [this] {
        // Four turns come back to the start: 270 + 90 = 360, which becomes 0, and the angle text
        // is hidden again.
        ayarlar_.dondur = (ayarlar_.dondur + 90) % 360;
        etiketleriGuncelle();
        onizle();
    });
    donusSatiri->addWidget(dondur);
    aci_ = new Yazi({}, tema::Rol::Govde, ic);
    aci_->setObjectName(QStringLiteral("aci"));
    donusSatiri->addWidget(aci_);
    donusSatiri->addStretch();
    d->addLayout(donusSatiri);

    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kopya olarak kaydet")), DugmeTuru::Dolu, ic);
    kaydet_->setObjectName(QStringLiteral("kopyaKaydet"));
    kaydet_->setIcon(tema::ikon(tema::glif::kaydet, tema::renk::beyaz));
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydet()); });
    d->addWidget(kaydet_);
    kaydetHalka_ = new DonenHalka(20, tema::renk::yesil, ic);
    kaydetHalka_->setObjectName(QStringLiteral("kaydetHalkasi"));
    d->addWidget(kaydetHalka_, 0, Qt::AlignHCenter);
    d->addStretch();
}

void FotoIyilestirEkrani::guncelle() {
    // The settings as they stand, without asking for a preview again.
    const QSignalBlocker b1(kontrast_);
    const QSignalBlocker b2(sararma_);
    const QSignalBlocker b3(gri_);
    const QSignalBlocker b4(parlaklik_);
    const QSignalBlocker b5(keskin_);
    kontrast_->setChecked(ayarlar_.kontrast);
    sararma_->setChecked(ayarlar_.sararma);
    gri_->setChecked(ayarlar_.gri);
    parlaklik_->setValue(ayarlar_.parlaklik);
    keskin_->setValue(ayarlar_.keskin);
    // The crop sliders need no signal blocker: degerAta stores and repaints without emitting.
    yatay_->degerAta(ayarlar_.yatay);
    dikey_->degerAta(ayarlar_.dikey);
    // The blocked sliders did not run their valueChanged slots, so the labels have to be written
    // here.
    etiketleriGuncelle();
    halkaGuncelle();
    kaydetGuncelle();
}

void FotoIyilestirEkrani::etiketleriGuncelle() {
    // Nothing is written before the first build. The one check stands for all three texts, as kur
    // makes them together.
    if (!parlaklikYazi_) return;
    parlaklikYazi_->setText(dil::ce(QStringLiteral("Parlaklık")) + QStringLiteral(": ") +
                            QString::number(ayarlar_.parlaklik));
    keskinYazi_->setText(dil::ce(QStringLiteral("Keskinlik")) + QStringLiteral(": ") +
                         QString::number(ayarlar_.keskin));
    aci_->setVisible(ayarlar_.dondur != 0);
    aci_->setText(QString::number(ayarlar_.dondur) + u'°');
}

void FotoIyilestirEkrani::halkaGuncelle() {
    // The flag outlives the ring: a preview under way during a rebuild shows on the new ring once
    // guncelle has run.
    if (halka_) halka_->setVisible(onizleniyor_);
}

void FotoIyilestirEkrani::kaydetGuncelle() {
    if (!kaydet_) return;
    kaydet_->setVisible(!kaydediliyor_);
    kaydet_->setEnabled(!kaydediliyor_);
    kaydetHalka_->setVisible(kaydediliyor_);
}

// Starting a running timer sets it back to the full delay: changes at 0, 100 and 200 ms lead to
// one request at 550 ms.
void FotoIyilestirEkrani::onizle() { zamanlayici_.start(); }

// Preview and save share this body, so the saved copy is asked for with the same fields as the
// preview. They differ in the onizleme flag and in ani_id, which goes along with a save when the
// screen has a memory.
Kayit FotoIyilestirEkrani::govde(bool onizleme) const {
    Kayit g = Kayit::nesne();
    // Without a durum, or without a tree in it, the tree id is sent as 0.
    g.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : qint64(0));
    g.ata("medya_id", medya_.kimlik("id"));
    g.ata("islemler", foto_iyilestir::islemler(ayarlar_));
    g.ata("onizleme", onizleme ? 1 : 0);
    if (!onizleme && aniId_) g.ata("ani_id", *aniId_);
    return g;
}

QCoro::Task<void> FotoIyilestirEkrani::onizlemeIste() {
    if (!b_.api) co_return;
    // The screen may be gone after the wait, so self is tested before any member is touched,
    // nesil_ included.
    auto self = Bekci(this);
    // Numbers the requests so that a late answer cannot replace a newer one. If request 2 starts
    // while 1 is under way, nesil_ is 2; the answer to 1 is then dropped and the ring keeps
    // turning until 2 ends.
    const int nesil = ++nesil_;
    onizleniyor_ = true;
    halkaGuncelle();
    try {
        auto istek = b_.api->post(QStringLiteral("foto_iyilestir"), govde(true), this);
        const Kayit cevap = co_await std::move(istek);
        if (self && nesil == nesil_) {
            // What is not an image, or too large for one, is passed over: the last preview stays.
            if (auto resim = foto_iyilestir::onizlemeCoz(cevap["onizleme"])) {
                onizleme_ = std::move(*resim);
                if (gorunum_) gorunum_->resimAta(onizleme_);
            }
        }
    } catch (const ApiHata& h) {
        // The code islem_yok passes without a message and the picture stays as it is; other
        // service errors are shown.
        if (self && h.kod != u"islem_yok") geri_bildirim::hataGoster(b_, this, h);
    } catch (...) {
        // Not the service's: nothing is shown.
    }
    if (!self) co_return;
    if (nesil == nesil_) {
        onizleniyor_ = false;
        halkaGuncelle();
    }
    // Sent after the flag and the ring are settled, and for an overtaken request too. A start
    // without an api returns earlier and sends nothing.
    Q_EMIT onizlemeBitti();
}

QCoro::Task<void> FotoIyilestirEkrani::kaydet() {
    // A second click during a save ends here, so one save at a time is posted.
    if (kaydediliyor_ || !b_.api) co_return;
    auto self = Bekci(this);
    // Nothing else in this class writes kaydediliyor_ after its initial value; the holder gets the
    // flag together with the callback that swaps the button for the ring.
    MesgulTutucu mesgul(this, kaydediliyor_, [this] { kaydetGuncelle(); });
    try {
        // The body is built before the wait, so settings changed while the save runs do not alter
        // the copy being made.
        auto is = kopyaKaydet(&b_, govde(false));
        // With session jobs the save is handed to them and goes on after the screen closes;
        // without them it is awaited here directly.
        auto sonuc = b_.isler ? b_.isler->calistir(std::move(is)) : std::move(is);
        const bool eklendi = co_await std::move(sonuc);
        // The copy is already saved at this point; a closed screen just gets no message and has
        // nothing left to close.
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, eklendi
                    ? dil::ce(QStringLiteral("İyileştirilmiş kopya anıya eklendi; orijinal duruyor."))
                    : dil::ce(QStringLiteral("İyileştirilmiş kopya arşive kaydedildi; orijinal duruyor.")));
        // Comes last because it closes the very screen this coroutine works for.
        Gezgin::kapat(this, true);
    } catch (...) {
        // A failed save leaves the screen open with its settings, so the user can try again.
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
}
