/*
 * Shows one period of events as cards, with a bar to choose the period and a floating button to
 * add an event. A choice is stored in donem_ and starts a load; oku() sends the period along with
 * the answer, and the apply step keeps the rows and the add permission only if both still agree.
 * guncelle() then draws the segments, the button and the body from those members. The detail and
 * the form are awaited as coroutines, and the list is loaded again from there.
 */
#include "ekranlar/sosyal/etkinlikler/etkinlikler_ekrani.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/etkinlik_karti.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yuzen_dugme.h"

EtkinliklerEkrani::EtkinliklerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("etkinliklerEkrani"));
    barAta([this](QWidget* e) {
        auto* ust = new QWidget(e);
        auto* d = new QVBoxLayout(ust);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(0);
        auto* bar = new UstBar(dil::ce(QStringLiteral("Etkinlikler")), true, ust);
        bar->baslik()->setObjectName(QStringLiteral("baslik"));
        bar->yenileEkle(e, [this] { yenile(); });
        d->addWidget(bar);
        d->addWidget(seciciYap(ust));
        return ust;
    });

    // Over the content and every state page alike; shown only while the user may add.
    ekle_ = new YuzenDugme(tema::glif::ekle, dil::ce(QStringLiteral("Etkinlik ekle")), this,
                           dil::ce(QStringLiteral("Etkinlik ekle")));
    ekle_->setObjectName(QStringLiteral("etkinlikEkle"));
    ekle_->hide();
    connect(ekle_, &QToolButton::clicked, this, [this] { gorev::baslat(formAc()); });

    // guncelle() chooses between spinner and list by yukluyor(), so it has to run once more when a
    // load is over.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu()) guncelle();
    });
    yukle(
        b_, [this] { return oku(); },
        [this](const Okunan& o) {
            // Only the newest load is applied; this guards its period all the same.
            if (o.donem != donem_) return;
            // Only the members change here; the widgets follow in guncelle().
            kayitlar_ = o.cevap["etkinlikler"].ogeler();
            yazabilir_ = o.cevap.bayrak("yazabilir");
        },
        YuklemeAyari().agaca().eskisiKalsin());
    // The period choice stands from the start; the list's place shows the spinner of each load.
    icerikGoster();
}

QCoro::Task<EtkinliklerEkrani::Okunan> EtkinliklerEkrani::oku() {
    // The period is copied before the await. If "gelecek" is asked for and "gecmis" chosen
    // meanwhile, the late answer still carries "gelecek" and the apply step drops it.
    Okunan o{donem_, {}};
    if (!b_.api) co_return o;
    // With no session state or no selected tree, the id sent is 0.
    const Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum ? b_.durum->agacId().value_or(0) : 0},
                      {QStringLiteral("donem"), o.donem}};
    o.cevap = co_await b_.api->get(QStringLiteral("etkinlikler"), sorgu, this);
    co_return o;
}

void EtkinliklerEkrani::donemSec(const QString& donem) {
    // The chosen segment pressed again stays chosen and loads nothing.
    if (donem == donem_) {
        // A click flips the mark of a checkable button by itself, so it is set again from donem_.
        guncelle();
        return;
    }
    // Stored before the load starts, since oku() copies it and the apply step compares with it.
    donem_ = donem;
    yenile();
}

void EtkinliklerEkrani::yenile() {
    // The load comes first, so that guncelle() already finds it running and turns to the spinner.
    yenidenYukle();
    guncelle();
}

QWidget* EtkinliklerEkrani::seciciYap(QWidget* ebeveyn) {
    // Buttons die with their bar and leave null pointers behind; without this the list would grow
    // with each bar built.
    donemler_.removeIf([](const QPointer<Dugme>& d) { return d.isNull(); });
    auto* ust = new QWidget(ebeveyn);
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::olagan));
    auto* secici = new QFrame(ust);
    secici->setObjectName(QStringLiteral("donemSecici"));
    tema::turAta(secici, tema::Tur::Secici);
    auto* sd = new QHBoxLayout(secici);
    sd->setContentsMargins(tema::pay::esit(tema::aralik::ince));
    sd->setSpacing(tema::aralik::ince);
    const std::pair<QString, QString> donemler[] = {
        {QStringLiteral("gelecek"), dil::ce(QStringLiteral("Yaklaşan"))},
        {QStringLiteral("gecmis"), dil::ce(QStringLiteral("Geçmiş"))},
    };
    for (const auto& [deger, etiket] : donemler) {
        auto* d = new Dugme(etiket, DugmeTuru::Cip, secici);
        d->setObjectName(QStringLiteral("donem_") + deger);
        // guncelle() compares this property with donem_, so it must hold the same value the click
        // gives to donemSec().
        d->setProperty("donem", deger);
        // A bar built after a change of period starts with the current choice, not with the first
        // segment.
        d->setChecked(deger == donem_);
        // The lambda keeps its own copy of the value, because the array is gone once this method
        // returns.
        connect(d, &QPushButton::clicked, this, [this, deger = deger] { donemSec(deger); });
        sd->addWidget(d, 1);
        donemler_ << d;
    }
    ud->addWidget(secici);
    return ust;
}

void EtkinliklerEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    govde_ = new QStackedWidget(sayfa);
    govde_->setObjectName(QStringLiteral("govde"));
    // The order of the pages matters: the spinner is page 0 and the list page 1, the numbers
    // guncelle() uses.
    govde_->addWidget(DonenHalka::sayfa(28, tema::renk::yesil));

    liste_ = new KaydirmaSayfasi;
    liste_->setObjectName(QStringLiteral("etkinlikListesi"));
    liste_->duzen()->setContentsMargins(tema::aralik::genis, tema::aralik::dar, tema::aralik::genis,
                                        YuzenDugme::kAltPay);
    // The empty note shares the scrolled page with the cards instead of being a third page of
    // govde_; guncelle() only shows or hides it.
    bos_ = new QWidget(liste_->icerik());
    auto* bosDuzen = new QVBoxLayout(bos_);
    bosDuzen->setContentsMargins(0, 0, 0, 0);
    bosDuzen->addSpacing(tema::aralik::bosUstu);
    auto* bos = new BosDurum(tema::glif::etkinlik, dil::ce(QStringLiteral("Etkinlik yok.")), nullptr, bos_);
    bos->setObjectName(QStringLiteral("bos"));
    bosDuzen->addWidget(bos);
    liste_->duzen()->addWidget(bos_);
    kartlar_ = new SatirListesi(liste_->icerik());
    kartlar_->setObjectName(QStringLiteral("kartlar"));
    kartlar_->aralikAta(tema::aralik::orta);
    kartlar_->kur(
        [this](QWidget* e) {
            auto* kart = new EtkinlikKarti(b_, e);
            // The id is read at the press, not here: the card is still unfilled when it is made,
            // and the second function gives it its record.
            connect(kart, &Dokunulur::tiklandi, this,
                    [this, kart] { gorev::baslat(detayAc(kart->kimlik())); });
            return kart;
        },
        [](EtkinlikKarti* kart, const Kayit& e) { kart->doldur(e); });
    liste_->duzen()->addWidget(kartlar_);
    liste_->duzen()->addStretch();
    govde_->addWidget(liste_);
    duzen->addWidget(govde_, 1);
    // The button was made in the constructor as a child of the screen, so widgets added later
    // would lie over it.
    ekle_->raise();
}

// May be called before kur() has run, for instance through donemSec(). The segments and the add
// button do not depend on the body and are updated in either case.
void EtkinliklerEkrani::guncelle() {
    for (const auto& d : std::as_const(donemler_))
        if (d) d->setChecked(d->property("donem").toString() == donem_);
    ekle_->setVisible(yazabilir_);
    ekle_->raise();
    // govde_, liste_, bos_ and kartlar_ are still null before kur().
    if (!kuruldu()) return;
    govde_->setCurrentIndex(yukluyor() ? 0 : 1);
    liste_->koruyarak([this] {
        kartlar_->doldur(kayitlar_);
        bos_->setVisible(kayitlar_.empty());
    });
}

QCoro::Task<> EtkinliklerEkrani::detayAc(qint64 id) {
    // The screen may be destroyed while the detail is open; the pointer is then null and no member
    // is touched after the await.
    QPointer<EtkinliklerEkrani> self(this);
    co_await rota::ac(b_, sosyal_rotalari::etkinlikDetay, this, id);
    // Whatever the detail did (a reply, an edit, a removal), the list follows it.
    if (self) yenile();
}

QCoro::Task<> EtkinliklerEkrani::formAc() {
    QPointer<EtkinliklerEkrani> self(this);
    Kayit yeni;  // none: a new event
    const bool kaydedildi = co_await rota::ac(b_, sosyal_rotalari::etkinlikForm, this, yeni);
    // Unlike the detail, the form causes a load only when its route gives back true.
    if (self && kaydedildi) yenile();
}

namespace etkinlikler_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::etkinlikler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new EtkinliklerEkrani(b)); });
}

}  // namespace etkinlikler_ekrani
