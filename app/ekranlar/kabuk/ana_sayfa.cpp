/*
 * Builds the home screen and keeps it in step with the selected tree: heading, pending-approval
 * prompt, summary tiles, task prompts, latest memories, upcoming days and latest changes. Signals
 * from the shared state lead to agacKontrol, which drops the old summary and queues yukle; yukle
 * fetches two answers together and stores them as ozet_ and aniOzet_, and ozetGuncelle then
 * refills the sections from that pair. Widgets are created once in kur, so update methods reached
 * by a signal return early until kuruldu() holds, and guncelle brings a built page up to date.
 * Rows are reused between fills, which is why press handlers look up their record at the moment of
 * the press. Coroutines hold a Bekci on the screen and test it after an await before touching
 * members.
 */
#include "ekranlar/kabuk/ana_sayfa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/secmeli_parca.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

// Glyphs only this screen shows.
namespace glif {
constexpr char32_t sohbetBalonu = 0xe0ca;  // chat_bubble
constexpr char32_t album = 0xe411;         // photo_album
constexpr char32_t grup = 0xe7ef;          // group
}  // namespace glif

// A container of a section's items, laid out top to bottom without margins.
QVBoxLayout* kutu(QWidget* ebeveyn, int aralik, QWidget** kutuWidget = nullptr) {
    // The widget is owned by `ebeveyn` but is not in any layout yet. A caller that has to place,
    // show or hide the box asks for it through `kutuWidget`; the returned layout is for filling
    // it.
    auto* w = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    if (kutuWidget) *kutuWidget = w;
    return d;
}

// Counts go through the same integer accessor as record ids, so they can be compared as numbers,
// unlike the tile values, which are taken as text.
qint64 sayi(const Kayit& k, std::string_view anahtar) { return k.kimlik(anahtar); }

}  // namespace

AnaSayfa::AnaSayfa(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("anaSayfa"));
    // durumSerit_ stays null when no view is registered for the slot or when its factory yields no
    // widget. Both kur and yenile allow for that.
    if (const auto yap = rota::yuva(b_, kabuk_rotalari::durumSerit))
        if (QWidget* serit = yap(b_)) durumSerit_ = kalici(serit);
    // The factory itself is kept, not a widget, because aniKartiDoldur calls it once for each
    // picture it makes. It may be empty, and is tested there before use.
    medyaKucuk_ = rota::yuva(b_, kabuk_rotalari::medyaKucuk);
    if (b_.api)
        connect(b_.api, &Api::aniDegisti, this, [this] {
            // Without a loaded tree there is nothing a changed memory could make stale. Otherwise
            // both answers are fetched again, since the memory tile, two of the prompts and the
            // memory strip read the memory answer.
            if (yukluAgacId_) gorev::baslat(yukle());
        });
    connect(b_.durum, &Durum::sayaclarDegisti, this, &AnaSayfa::rozetleriGuncelle);
    connect(b_.durum, &Durum::agacDegisti, this, &AnaSayfa::agacKontrol);
    // A new tree list matters only when it moved the selection (the tree's own signal covers the
    // rest), so a full load fills the sections once.
    connect(b_.durum, &Durum::agaclarDegisti, this, [this] {
        if (yukluAgacId_ != b_.durum->agacId()) agacKontrol();
    });
    // The tree may have been selected before this screen existed, in which case no signal would
    // follow; this first check picks it up.
    agacKontrol();
}

// Runs on tree signals and once from the constructor. Only a different tree id drops the summary
// and loads again; the same id still refreshes the name, the role-dependent button and the
// approval prompt, because those can change within one tree.
void AnaSayfa::agacKontrol() {
    const auto agacId = b_.durum->agacId();
    if (yukluAgacId_ != agacId) {
        // Another tree: its counters are never shown under the old tree's name.
        ozet_.reset();
        // Recorded before the load is queued, so a second signal for the same tree finds equal ids
        // and queues nothing more.
        yukluAgacId_ = agacId;
        // The load starts from the event loop, outside the constructor or the signal that got
        // here, and the timer is dropped if the screen goes first. yukle reads the selection
        // afresh: after a quick switch from tree 4 to tree 7, both queued loads ask for 7.
        if (agacId) QTimer::singleShot(0, this, [this] { gorev::baslat(yukle()); });
    }
    agacGuncelle();
    ozetGuncelle();
}

// Loads both summaries for the tree selected now and redraws the sections. It does not clear the
// old summary first, so a reload of the same tree keeps the present content on show until the new
// answers arrive.
QCoro::Task<void> AnaSayfa::yukle() {
    const auto istenen = b_.durum->agacId();
    if (!istenen || !b_.api) co_return;
    // Callers such as yenile and kisiEkleIc come here without agacKontrol, so the id is recorded
    // here as well.
    yukluAgacId_ = istenen;
    auto self = Bekci(this);
    const Sorgu sorgu{{QStringLiteral("agac_id"), *istenen}};
    try {
        // Both requests run side by side and are taken together. If either fails, control goes to
        // the catch and neither member is replaced, so ozet_ and aniOzet_ come from the same load
        // whenever ozet_ has a value.
        auto [ozetCevap, aniCevap] =
            co_await gorev::hepsi(b_.api->get(QStringLiteral("ozet"), sorgu, this),
                                  b_.api->get(QStringLiteral("ani_ozet"), sorgu, this));
        if (!self) co_return;
        // Answers for a tree the user has left meanwhile belong to no screen.
        if (b_.durum->agacId() != istenen) co_return;
        ozet_ = ozetCevap["ozet"].kopya();
        aniOzet_ = aniCevap;
    } catch (const std::exception& e) {
        // A failure for a tree that is no longer selected is as irrelevant as its answer would be,
        // so it is dropped without a message. For the current tree the earlier summary, if there
        // is one, stays on show behind the error.
        if (!self || b_.durum->agacId() != istenen) co_return;
        geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    ozetGuncelle();
}

// Refreshes the strip and the message count alongside, then the shared state, then the summaries.
// The order of the last two matters: refreshing the state may change the selected tree, and yukle
// reads that selection when it starts.
QCoro::Task<void> AnaSayfa::yenile() {
    if (yenileniyor_) co_return;
    auto self = Bekci(this);
    // Ties the busy flag to the button update. While the flag is set, the check above turns away a
    // second refresh and yenileGuncelle keeps the button disabled.
    MesgulTutucu mesgul(this, yenileniyor_, [this] { yenileGuncelle(); });
    // The cast gives null both for a missing strip and for one that cannot be refreshed, so
    // neither case needs its own test. The strip's refresh is started without waiting for it.
    if (auto* serit = dynamic_cast<Yenilenir*>(durumSerit_)) gorev::baslat(serit->yenile());
    gorev::baslat(b_.durum->mesajSay());
    co_await b_.durum->yenile();
    if (!self) co_return;
    co_await yukle();
}

QCoro::Task<void> AnaSayfa::mesajlariAc() {
    auto self = Bekci(this);
    // Noted before the wait: when no message page is registered, nothing can have been read, and
    // the count after the wait is skipped.
    const bool var = b_.rotalar && b_.rotalar->var(sosyal_rotalari::mesajlar);
    co_await rota::ac(b_, sosyal_rotalari::mesajlar, this);
    // The inbox may have read messages: count again once it closed, while this screen lives.
    if (self && var) gorev::baslat(b_.durum->mesajSay());
}

QCoro::Task<void> AnaSayfa::kisiEkleIc() {
    auto self = Bekci(this);
    // A new person: no record, no target, no relation, every mode off.
    // A named request: GCC 12 destroys a temporary argument of an awaited call twice.
    KisiFormIstegi istek;
    // The result tells whether a person was saved. A form closed without saving ends the flow
    // below, with no reload.
    const bool kaydedildi = co_await rota::ac(b_, kisi_rotalari::form, this, istek);
    if (!self || !kaydedildi) co_return;
    // The counters and the latest changes now miss the saved person.
    co_await yukle();
}

// Creates the page's widgets in the order they appear, mostly without values: texts, counts and
// rows come later from the update methods. The member pointers those methods use are set here or
// in ustBar and karolarIc.
void AnaSayfa::kur(QWidget* sayfa) {
    auto* gd = new QVBoxLayout(sayfa);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(0);
    gd->addWidget(ustBar(sayfa));

    kaydirma_ = new KaydirmaSayfasi(sayfa);
    kaydirma_->setObjectName(QStringLiteral("anaListe"));
    QWidget* liste = kaydirma_->icerik();
    liste->setObjectName(QStringLiteral("anaListeIcerik"));
    QBoxLayout* ld = kaydirma_->duzen();
    ld->setContentsMargins(tema::aralik::genis, tema::aralik::olagan, tema::aralik::genis, 0);
    ld->setSpacing(0);

    // 1. The statuses strip, when that view is in this build.
    if (durumSerit_) {
        ld->addWidget(durumSerit_);
        ld->addSpacing(tema::aralik::olagan);
    }
    // 2-3. Heading and the tree's name.
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Ailemizin hikâyesi burada büyüyor")),
                            tema::Rol::SayfaBasligi, liste);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setWordWrap(true);
    ld->addWidget(baslik);
    agacAdi_ = new Yazi(QString(), tema::Rol::Alinti, liste);
    agacAdi_->setObjectName(QStringLiteral("agacAdi"));
    agacAdi_->renkAta(tema::renk::gri);
    ld->addWidget(agacAdi_);
    ld->addSpacing(tema::aralik::rahat);

    // 4. The user's own record waits for their approval (its prompt is laid out when it does).
    QWidget* profil = nullptr;
    // An empty slot at this position in the list. agacGuncelle puts the prompt in or takes it out,
    // and an empty slot leaves no gap because the room under the prompt is part of the prompt's
    // own widget.
    profilIstemi_ = SecmeliParca(kutu(liste, 0, &profil));
    profilKisi_.reset();
    ld->addWidget(profil);

    // 5. Until the summary is in, a spinner.
    ozetYukleniyor_ = new QWidget(liste);
    auto* yd = new QVBoxLayout(ozetYukleniyor_);
    yd->setContentsMargins(0, tema::aralik::buyuk, 0, 0);
    // The one busy indicator of every loading state: the frame's turning ring.
    auto* donen = new DonenHalka(32, tema::renk::bakir, ozetYukleniyor_);
    donen->setObjectName(QStringLiteral("ozetYukleniyor"));
    yd->addWidget(donen, 0, Qt::AlignHCenter);
    ld->addWidget(ozetYukleniyor_);

    // 6. The summary: tiles, prompts and the three sections.
    auto* od = kutu(liste, 0, &ozetIcerik_);
    od->addWidget(karolarIc(ozetIcerik_));
    od->addSpacing(tema::aralik::rahat);
    gorevListesi_ = new SatirListesi(ozetIcerik_);
    gorevListesi_->layout()->setSpacing(tema::aralik::orta);
    // The room below the prompts belongs to the list itself. Hiding the empty list in
    // gorevleriDoldur therefore removes the gap too.
    gorevListesi_->layout()->setContentsMargins(0, 0, 0, tema::aralik::orta);
    // Each prompt is identified by its task name, such as "davet", and not by its position, since
    // which tasks apply differs from one load to the next.
    gorevListesi_->anahtarAta([](const Kayit& g) { return g.alan("anahtar"); });
    gorevListesi_->kur(
        [this](QWidget* e) {
            // Made blank; the fill function below gives it its text, both the first time and on a
            // later refill.
            auto* istem = istem_({}, false, {}, e);
            connect(istem, &Dokunulur::tiklandi, this, [this, istem] {
                // The prompt's task, read when it fires: a reload may have moved it.
                if (const auto eylem = gorevEylemleri_.value(gorevListesi_->kayit(istem).alan("anahtar")))
                    eylem();
            });
            return istem;
        },
        [](Dokunulur* istem, const Kayit& g) { istemDoldur(istem, g.alan("metin")); });
    od->addWidget(gorevListesi_);

    QWidget* anilar = nullptr;
    QVBoxLayout* anilarKutusu = kutu(ozetIcerik_, 0, &anilar);
    anilarSeridi_ = new KaydirmaSayfasi(anilar, KaydirmaSayfasi::Yon::Yatay);
    anilarSeridi_->setObjectName(QStringLiteral("anilarSeridi"));
    anilarSeridi_->setFixedHeight(130 + 12);
    anilarKutusu->addWidget(anilarSeridi_);
    aniListesi_ = new SatirListesi(anilarSeridi_->icerik(), Qt::Horizontal);
    aniListesi_->layout()->setSpacing(tema::aralik::orta);
    aniListesi_->kur([this](QWidget* e) { return aniKartiYap(e); },
                     [this](AniKarti* kart, const Kayit& ani) { aniKartiDoldur(kart, ani); });
    anilarSeridi_->duzen()->addWidget(aniListesi_);
    anilarSeridi_->duzen()->addStretch();
    anilarBos_ = SecmeliParca(anilarKutusu);
    auto* tumu = new Dugme(dil::ce(QStringLiteral("Tümü")), DugmeTuru::Metin);
    tumu->setObjectName(QStringLiteral("tumAnilar"));
    // Tab numbers are shared with the tiles in karolarIc: 1 is the tree, 2 the people, 3 the
    // memories. Changing the tab order means changing them in both places and in the starter
    // prompt.
    connect(tumu, &QPushButton::clicked, this, [this] { Q_EMIT sekmeIstendi(3); });
    auto* bolum = new Bolum(dil::ce(QStringLiteral("Son anılar")), anilar, tumu, ozetIcerik_);
    bolum->setObjectName(QStringLiteral("bolum_son_anilar"));
    od->addWidget(bolum);
    od->addSpacing(tema::aralik::olagan);

    QWidget* gunler = nullptr;
    QVBoxLayout* ozelGunKutusu = kutu(ozetIcerik_, 0, &gunler);
    ozelGunListesi_ = new SatirListesi(gunler);
    ozelGunListesi_->layout()->setSpacing(tema::aralik::az);
    // A person may have both days in the window.
    ozelGunListesi_->anahtarAta([](const Kayit& g) -> QString {
        // The kind is part of the key: person 12 with a birthday gives "12 dogum_gunu", and the
        // same person's other day gives a different key, so the two rows are not taken for one.
        return QString::number(g.kimlik("kisi_id")) + u' ' + g.alan("tur");
    });
    ozelGunListesi_->kur([this](QWidget* e) { return ozelGunSatiriYap(e); },
                         [this](ListeSatiri* s, const Kayit& g) { ozelGunDoldur(s, g); });
    ozelGunKutusu->addWidget(ozelGunListesi_);
    ozelGunBos_ = SecmeliParca(ozelGunKutusu);
    bolum = new Bolum(dil::ce(QStringLiteral("Yaklaşan özel günler")), gunler, nullptr, ozetIcerik_);
    bolum->setObjectName(QStringLiteral("bolum_ozel_gunler"));
    od->addWidget(bolum);
    od->addSpacing(tema::aralik::olagan);

    QWidget* degisiklikler = nullptr;
    degisiklikListesi_ = new SatirListesi(ozetIcerik_);
    degisiklikListesi_->layout()->setSpacing(tema::aralik::kucuk);
    // One record can appear several times in the list, so type and id are not enough. Two edits of
    // person 12 share "kisi 12" and are told apart by their time and summary text.
    degisiklikListesi_->anahtarAta([](const Kayit& k) -> QString {
        return k.alan("varlik") + u' ' + QString::number(k.kimlik("varlik_id")) + u' ' + k.alan("zaman") +
               u' ' + k.alan("ozet");
    });
    degisiklikListesi_->kur([this](QWidget* e) { return degisiklikSatiriYap(e); },
                            [this](ListeSatiri* s, const Kayit& k) { degisiklikDoldur(s, k); });
    degisiklikler = degisiklikListesi_;
    bolum = new Bolum(dil::ce(QStringLiteral("Son değişiklikler")), degisiklikler, nullptr, ozetIcerik_);
    bolum->setObjectName(QStringLiteral("bolum_son_degisiklikler"));
    od->addWidget(bolum);
    ld->addWidget(ozetIcerik_);

    // Room below the last entry, so the floating button never covers it.
    ld->addSpacing(YuzenDugme::kAltPay);
    ld->addStretch();
    gd->addWidget(kaydirma_, 1);

    const QString uyeEkle = dil::ce(QStringLiteral("Üye ekle"));
    // Its parent is the page and not the scrolled list, so it stays in place while the list moves
    // beneath it.
    uyeEkle_ = new YuzenDugme(tema::glif::kisiEkle, uyeEkle, sayfa, uyeEkle);
    uyeEkle_->setObjectName(QStringLiteral("uyeEkle"));
    connect(uyeEkle_, &QToolButton::clicked, this, [this] { gorev::baslat(kisiEkleIc()); });
}

void AnaSayfa::guncelle() {
    rozetleriGuncelle();
    yenileGuncelle();
    agacGuncelle();
    ozetGuncelle();
}

// Builds the bar and sets the three members that later updates need: the refresh button and the
// two badges.
QWidget* AnaSayfa::ustBar(QWidget* ebeveyn) {
    auto* bar = new UstBar(QStringLiteral("Tarnelo"), false, ebeveyn);
    // Index 0 puts the logo ahead of what the bar already holds, and the spacing at index 1 then
    // falls between the logo and the rest. Swapping the two calls would put the gap on the
    // outside.
    bar->duzen()->insertWidget(0, new TnLogo(30, tema::renk::yesil, bar));
    bar->duzen()->insertSpacing(1, tema::aralik::kucuk);

    yenileDugmesi_ = bar->yenileEkle(this, [this] { gorev::baslat(yenile()); });
    yenileDugmesi_->setFixedSize(40, 40);

    auto* mesajlar =
        bar->dugmeEkle(QStringLiteral("mesajlar"), glif::sohbetBalonu, dil::ce(QStringLiteral("Mesajlar")));
    mesajlar->setFixedSize(40, 40);
    mesajRozeti_ = new SayiRozeti(mesajlar);
    mesajRozeti_->setObjectName(QStringLiteral("mesajRozeti"));
    connect(mesajlar, &QToolButton::clicked, this, [this] { gorev::baslat(mesajlariAc()); });

    auto* bildirimler = bar->dugmeEkle(QStringLiteral("bildirimler"), tema::glif::bildirim,
                                       dil::ce(QStringLiteral("Bildirimler")));
    bildirimler->setFixedSize(40, 40);
    bildirimRozeti_ = new SayiRozeti(bildirimler);
    bildirimRozeti_->setObjectName(QStringLiteral("bildirimRozeti"));
    connect(bildirimler, &QToolButton::clicked, this,
            [this] { rota::git(b_, sosyal_rotalari::bildirimler, this); });
    return bar;
}

void AnaSayfa::rozetleriGuncelle() {
    // Counter signals are connected in the constructor and may arrive before the badges exist.
    // Nothing is lost by returning, because guncelle reads the current counts.
    if (!kuruldu()) return;
    mesajRozeti_->sayiAta(b_.durum->mesajSayisi());
    bildirimRozeti_->sayiAta(b_.durum->bildirimSayisi());
}

void AnaSayfa::yenileGuncelle() {
    if (kuruldu()) yenileDugmesi_->setEnabled(!yenileniyor_);
}

void AnaSayfa::agacGuncelle() {
    if (!kuruldu()) return;
    agacAdi_->setText(b_.durum->agac().alan("ad"));
    // Adding a person needs role level 2, while the invitation prompt in gorevleriDoldur needs 3.
    // A user at level 2 therefore sees this button but not that prompt.
    uyeEkle_->setVisible(b_.durum->rolSv() >= 2);

    // Stays empty unless the tree data is loaded, the user is linked to a person and that person
    // is in the data. Given those, a status other than "onaylandi" counts as waiting.
    std::optional<qint64> bekleyen;
    const auto veri = b_.durum->veri();
    if (const std::optional<qint64> ben = veri ? veri->benKisiId() : std::nullopt;
        ben && veri->kisiVar(*ben)) {
        if (veri->kisiById(*ben).alan("onay_durum") != u"onaylandi") bekleyen = ben;
    }
    // Stored apart from the prompt because the handler below reads it when pressed. A prompt that
    // stays in place while the pending person changes then opens the current one.
    profilKisi_ = bekleyen;
    profilIstemi_.ata<QWidget>(bekleyen.has_value(), [this] {
        // The prompt with the room under it, as one part.
        auto* yer = new QWidget;
        auto* d = new QVBoxLayout(yer);
        d->setContentsMargins(0, 0, 0, tema::aralik::orta);
        auto* istem = istem_(
            dil::ce(QStringLiteral("Profiliniz onay bekliyor — bilgilerinizi kontrol edip onaylayın.")), true,
            QStringLiteral("profilIstemi"), yer);
        connect(istem, &Dokunulur::tiklandi, this, [this] {
            if (profilKisi_) rota::git(b_, kisi_rotalari::profil, this, *profilKisi_);
        });
        d->addWidget(istem);
        gorunum_ayar::olcekUygula(yer);
        return yer;
    });
}

void AnaSayfa::ozetGuncelle() {
    if (!kuruldu()) return;
    // Spinner and content are never visible together. Resetting ozet_ alone is enough to hide the
    // old tree's data, including the leftover aniOzet_, since no section is filled without a
    // summary.
    ozetYukleniyor_->setVisible(!ozet_);
    ozetIcerik_->setVisible(ozet_.has_value());
    if (!ozet_) return;
    kaydirma_->koruyarak([this] {
        karolariDoldur();
        gorevleriDoldur();
        anilariDoldur();
        ozelGunleriDoldur();
        degisiklikleriDoldur();
    });
}

// Makes a pressable prompt with wrapped text and an arrow. The caller connects the press; `amber`
// selects the warning look used for the profile approval.
Dokunulur* AnaSayfa::istem_(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn) {
    auto* istem = new Dokunulur(ebeveyn);
    istem->setObjectName(ad);
    tema::turAta(istem, amber ? tema::Tur::UyariIstem : tema::Tur::Istem);
    const QColor renk = amber ? tema::renk::amber : tema::renk::yesil;
    auto* d = new QHBoxLayout(istem);
    d->setContentsMargins(tema::aralik::rahat, tema::aralik::olagan, tema::aralik::orta,
                          tema::aralik::olagan);
    auto* l = new Yazi({}, tema::Rol::Vurgu, istem);
    l->setObjectName(QStringLiteral("istemMetni"));
    l->renkAta(renk);
    l->setWordWrap(true);
    d->addWidget(l, 1);
    d->addWidget(new IleriSimgesi(20, renk, istem));
    istemDoldur(istem, metin);
    return istem;
}

void AnaSayfa::istemDoldur(Dokunulur* istem, const QString& metin) {
    istem->setAccessibleName(metin);
    // The label is found by the object name that istem_ gives it and is used without a null test,
    // so only prompts made by istem_ may be passed in, and the name must match in both places.
    istem->findChild<Yazi*>(QStringLiteral("istemMetni"))->setText(metin);
}

// Builds the six tiles with icon, label and action; the values are left blank. The order here is a
// contract with karolariDoldur, which matches values to tiles by index alone.
QWidget* AnaSayfa::karolarIc(QWidget* ebeveyn) {
    struct Karo {
        QString etiket;
        char32_t ikon;
        std::function<void()> eylem;
    };
    // These helpers return the press action itself. The inner functions copy their argument,
    // because they run long after the helper's own parameter is gone.
    auto sekme = [this](int sira) { return [this, sira] { Q_EMIT sekmeIstendi(sira); }; };
    auto kisiler = [this](const QString& suzgec) {
        return [this, suzgec] { rota::git(b_, kisiler_rotalari::kisiler, this, suzgec); };
    };
    const QList<Karo> karolar = {
        {dil::ce(QStringLiteral("kişi")), tema::glif::kisiler, sekme(2)},
        {dil::ce(QStringLiteral("kuşak")), tema::glif::soyAgaci, sekme(1)},
        {dil::ce(QStringLiteral("anı")), glif::album, sekme(3)},
        {dil::ce(QStringLiteral("yaşayan")), tema::glif::yaprak, kisiler(QStringLiteral("yasayan"))},
        {dil::ce(QStringLiteral("vefat etmiş")), tema::glif::cicek, kisiler(QStringLiteral("vefat"))},
        {dil::ce(QStringLiteral("üye")), glif::grup, [this] { rota::git(b_, agac_rotalari::uyeler, this); }},
    };
    auto* izgara = new QWidget(ebeveyn);
    izgara->setObjectName(QStringLiteral("karolar"));
    auto* g = new QGridLayout(izgara);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(tema::aralik::kucuk);
    // Emptied before the tiles are appended, so the indexes start at 0 and the list holds just the
    // tiles made below.
    karoListesi_.clear();
    for (int i = 0; i < karolar.size(); ++i) {
        const Karo& k = karolar[i];
        auto* karo = new Dokunulur(izgara);
        karo->setObjectName(QStringLiteral("karo_%1").arg(i + 1));
        tema::turAta(karo, tema::Tur::Kart);
        auto* d = new QVBoxLayout(karo);
        d->setContentsMargins(tema::pay::esit(tema::aralik::olagan));
        d->setSpacing(tema::aralik::dar);
        auto* ust = new QHBoxLayout;
        ust->addWidget(new Simge(k.ikon, 20, tema::renk::yesil, karo));
        ust->addStretch();
        ust->addWidget(new IleriSimgesi(14, tema::renk::gri, karo));
        d->addLayout(ust);
        auto* deger = new Yazi(QString(), tema::Rol::KartBasligi, karo);
        deger->setObjectName(QStringLiteral("karoDeger"));
        deger->sigdirAta();
        d->addWidget(deger);
        auto* etiket = new Yazi(k.etiket, tema::Rol::Dipnot, karo);
        etiket->setObjectName(QStringLiteral("karoEtiket"));
        etiket->renkAta(tema::renk::gri);
        d->addWidget(etiket);
        d->addStretch();
        connect(karo, &Dokunulur::tiklandi, this, k.eylem);
        // Three tiles to a row: index 4, named "karo_5", lands in row 1, column 1.
        g->addWidget(karo, i / 3, i % 3);
        karoListesi_.append(karo);
    }
    // Equal stretch shares out spare width evenly, so a longer label does not win its column more
    // of it.
    for (int c = 0; c < 3; ++c) g->setColumnStretch(c, 1);
    return izgara;
}

void AnaSayfa::karolariDoldur() {
    if (!ozet_) return;
    const Kayit& o = *ozet_;
    // The memory tile has no counter of its own and uses the length of the latest-memories list: 2
    // entries show "2", while 4 or more show "4+".
    const qint64 anilar = aniOzet_["son_anilar"].boyut();
    const QString degerler[] = {
        o.metin("kisi", QStringLiteral("0")),
        o.metin("kusak", QStringLiteral("0")),
        anilar < 4 ? QString::number(anilar) : QStringLiteral("4+"),
        o.metin("yasayan", QStringLiteral("0")),
        o.metin("vefat", QStringLiteral("0")),
        o.metin("uye", QStringLiteral("0")),
    };
    // Values are picked by tile index, so a tile added in karolarIc needs its value at the same
    // position in the array above; the loop runs over the tiles and relies on the array being as
    // long.
    for (int i = 0; i < karoListesi_.size(); ++i) {
        Dokunulur* karo = karoListesi_[i];
        karo->findChild<Yazi*>(QStringLiteral("karoDeger"))->setText(degerler[i]);
        // Value and label are joined so that assistive tools read the tile as one phrase, such as
        // "12 kişi".
        karo->setAccessibleName(degerler[i] + u' ' +
                                karo->findChild<Yazi*>(QStringLiteral("karoEtiket"))->text());
    }
}

// Works out which prompts apply, turns them into records for the row list and keeps their actions
// aside. With 2 corrections waiting, 5 people and no other condition met, a single prompt is left,
// named "gorev_0".
void AnaSayfa::gorevleriDoldur() {
    if (!ozet_) return;
    const Kayit& o = *ozet_;
    auto n = [](qint64 x) { return dil::Degerler{{QStringLiteral("n"), QString::number(x)}}; };
    auto git = [this](Rota<> r) { return [this, r] { rota::git(b_, r, this); }; };
    struct Gorev {
        const char* anahtar;
        bool kosul;
        QString metin;
        std::function<void()> eylem;
    };
    const qint64 etiket = sayi(aniOzet_, "bekleyen_etiket");
    const qint64 duzeltme = sayi(o, "duzeltme_bekleyen");
    const qint64 soru = sayi(aniOzet_, "acik_soru");
    // The order here is the order on screen. The starter prompt shows up to 2 people and goes at
    // 3; the invitation shows while there are fewer than 2 members, and only from role level 3.
    const QList<Gorev> gorevler = {
        {"etiket", etiket > 0,
         dil::ce(QStringLiteral("{n} anıda etiketlendiniz — onayınız bekleniyor"), n(etiket)),
         git(ani_rotalari::etiketlerim)},
        {"duzeltme", duzeltme > 0, dil::ce(QStringLiteral("{n} düzeltme talebi karar bekliyor"), n(duzeltme)),
         git(kisi_rotalari::onaylar)},
        {"soru", soru > 0, dil::ce(QStringLiteral("{n} soru aile büyüklerinin cevabını bekliyor"), n(soru)),
         git(sosyal_rotalari::sorular)},
        {"baslangic", sayi(o, "kisi") < 3,
         dil::ce(QStringLiteral("Anne, baba ve eşinizi ekleyerek başlayın")),
         [this] { Q_EMIT sekmeIstendi(1); }},
        {"davet", b_.durum->rolSv() >= 3 && sayi(o, "uye") < 2,
         dil::ce(QStringLiteral("Akrabalarınızı davet edin — her kişi kendi bilgisini onaylasın")),
         git(agac_rotalari::uyeler)},
    };
    // A record carries only the name and text of a task, so its action is kept here under the same
    // name. Clearing first means a task that no longer applies has no action left; the press
    // handler tests for an empty one.
    gorevEylemleri_.clear();
    std::vector<Kayit> gosterilen;
    for (const Gorev& g : gorevler) {
        if (!g.kosul) continue;
        Kayit k = Kayit::nesne();
        k.ata("anahtar", g.anahtar);
        k.ata("metin", g.metin);
        gosterilen.push_back(std::move(k));
        gorevEylemleri_.insert(QLatin1String(g.anahtar), g.eylem);
    }
    gorevListesi_->doldur(gosterilen);
    adlariAta(gorevListesi_, QStringLiteral("gorev_%1"));
    gorevListesi_->setVisible(gorevListesi_->sayi() > 0);
}

void AnaSayfa::anilariDoldur() {
    const std::vector<Kayit> anilar = aniOzet_["son_anilar"].ogeler();
    aniListesi_->doldur(anilar);
    // The strip and the hint text take turns: exactly one of them is on show after a fill.
    anilarSeridi_->setVisible(!anilar.empty());
    anilarBos_.ata<Yazi>(anilar.empty(), [] {
        auto* bos = new Yazi(dil::ce(QStringLiteral("Henüz anı yok. Anılar sekmesinden ilk anıyı ekleyin.")),
                             tema::Rol::Govde);
        bos->setObjectName(QStringLiteral("anilarBos"));
        bos->renkAta(tema::renk::gri);
        bos->setWordWrap(true);
        gorunum_ayar::olcekUygula(bos);
        return bos;
    });
}

// A memory's card: its picture (made again only when the memory's media changed), title and year.
class AnaSayfa::AniKarti : public Dokunulur {
public:
    explicit AniKarti(QWidget* ebeveyn) : Dokunulur(ebeveyn), duzen(new QVBoxLayout(this)) {
        setFixedWidth(130);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->setSpacing(tema::aralik::dar);
        resimYeri = SecmeliParca(duzen);
        baslik = new Yazi({}, tema::Rol::VurguKucuk, this);
        baslik->setObjectName(QStringLiteral("aniBaslik"));
        baslik->kisaltAta();
        duzen->addWidget(baslik);
        yil = SecmeliParca(duzen);
        duzen->addStretch();
    }

    QVBoxLayout* duzen;
    SecmeliParca resimYeri;
    Yazi* baslik;
    SecmeliParca yil;
    // Unset means the card has not been filled yet, while an empty value means it was filled for a
    // memory without media. The difference makes the first fill create a picture even when there
    // is no media.
    std::optional<QByteArray> medya;  // what the picture shows
};

AnaSayfa::AniKarti* AnaSayfa::aniKartiYap(QWidget* ebeveyn) {
    auto* kart = new AniKarti(ebeveyn);
    // The id is looked up at the press and not captured, because aniKartiDoldur may since have
    // given this card another memory.
    connect(kart, &Dokunulur::tiklandi, this, [this, kart] {
        rota::git(b_, ani_rotalari::detay, this, aniListesi_->kayit(kart).kimlik("id"));
    });
    gorunum_ayar::olcekUygula(kart);
    return kart;
}

void AnaSayfa::aniKartiDoldur(AniKarti* kart, const Kayit& ani) {
    kart->setObjectName(QStringLiteral("ani_%1").arg(ani.kimlik("id")));
    kart->setAccessibleName(ani.alan("baslik"));
    const Kayit medya = ani["medya"];
    // Only the first media record is compared, as that is the one shown. A change to the second or
    // third leaves the picture alone.
    const QByteArray imza = medya.boyut() > 0 ? medya[0].yaz() : QByteArray();
    if (kart->medya != imza) {
        // Asking for a part that is already there keeps the existing one, so the old picture has
        // to be taken out first for the next call to make a new one.
        kart->resimYeri.ata<QWidget>(false, [] { return nullptr; });
        kart->resimYeri.ata<QWidget>(true, [&]() -> QWidget* {
            QWidget* resim = nullptr;
            // The thumbnail factory can be absent or return nothing. Then the plain background
            // below stands in, with the book only if the memory has no media at all.
            if (medya.boyut() > 0 && medyaKucuk_) resim = medyaKucuk_(b_, medya[0]);
            if (!resim) {
                // Sand in the picture's place; a memory without any media shows a book on it.
                QLabel* zemin =
                    medya.boyut() == 0 ? new Simge(tema::glif::kitap, 28, tema::renk::yesil) : new QLabel;
                zemin->setObjectName(QStringLiteral("aniZemin"));
                tema::turAta(zemin, tema::Tur::ResimYeri);
                resim = zemin;
            }
            resim->setParent(kart);
            resim->setFixedSize(130, 88);
            return resim;
        });
        kart->medya = imza;
    }
    kart->baslik->setText(ani.alan("baslik"));
    const QString tarih = ani.alan("tarih");
    // Yields null when the date is empty, which also removes an earlier label from a reused card;
    // the text is set only when there is a label.
    if (auto* yil = kart->yil.ata<Yazi>(!tarih.isEmpty(), [kart] {
            auto* y = new Yazi({}, tema::Rol::Dipnot, kart);
            y->setObjectName(QStringLiteral("aniYil"));
            y->renkAta(tema::renk::gri);
            gorunum_ayar::olcekUygula(y);
            return y;
        }))
        yil->setText(tarih.left(4));
}

void AnaSayfa::ozelGunleriDoldur() {
    if (!ozet_) return;
    const std::vector<Kayit> gunler = (*ozet_)["yaklasan"].ogeler();
    ozelGunListesi_->doldur(gunler);
    adlariAta(ozelGunListesi_, QStringLiteral("ozelGun_%1"));
    ozelGunBos_.ata<Yazi>(gunler.empty(), [] {
        auto* bos = new Yazi(dil::ce(QStringLiteral("Önümüzdeki 30 günde özel gün yok.")), tema::Rol::Govde);
        bos->setObjectName(QStringLiteral("ozelGunBos"));
        bos->renkAta(tema::renk::gri);
        bos->setWordWrap(true);
        gorunum_ayar::olcekUygula(bos);
        return bos;
    });
}

ListeSatiri* AnaSayfa::ozelGunSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri({}, {}, ebeveyn);
    // Inside a section card, which keeps its own margins.
    satir->sikAta();
    satir->layout()->setSpacing(tema::aralik::orta);
    satir->baslik()->setObjectName(QStringLiteral("gunAd"));
    satir->baslik()->rolAta(tema::Rol::Vurgu);
    satir->altBaslik()->setObjectName(QStringLiteral("gunTur"));
    auto* kalan = new Yazi({}, tema::Rol::VurguKucuk);
    kalan->setObjectName(QStringLiteral("gunKalan"));
    // This trailing label shows the days left. ozelGunDoldur casts the row's trailing widget back
    // to Yazi without a check, so a different widget type here needs a change there too.
    satir->sondaAta(kalan);
    connect(satir, &Dokunulur::tiklandi, this, [this, satir] {
        rota::git(b_, kisi_rotalari::profil, this, ozelGunListesi_->kayit(satir).kimlik("kisi_id"));
    });
    gorunum_ayar::olcekUygula(satir);
    return satir;
}

void AnaSayfa::ozelGunDoldur(ListeSatiri* satir, const Kayit& g) {
    const qint64 kisiId = g.kimlik("kisi_id");
    const QString yil = g.alan("yil");
    // Anything other than "dogum_gunu" is worded as a death anniversary. The "yil" field is a
    // number of years here, not a calendar year: "40" gives "40. doğum günü".
    const QString tur =
        g.alan("tur") == u"dogum_gunu"
            ? dil::ce(QStringLiteral("🎂 {n}. doğum günü"), {{QStringLiteral("n"), yil}})
            : dil::ce(QStringLiteral("🕯 {n}. vefat yıl dönümü"), {{QStringLiteral("n"), yil}});
    const qint64 gun = g.kimlik("gun");
    satir->baslikAta(g.alan("ad"));
    satir->altBaslikAta(tur);
    satir->setAccessibleName(g.alan("ad") + u' ' + tur);
    // Day 0 is today and gets its own word; 5 gives "5 gün".
    static_cast<Yazi*>(satir->sonda())
        ->setText(gun == 0
                      ? dil::ce(QStringLiteral("Bugün"))
                      : dil::ce(QStringLiteral("{n} gün"), {{QStringLiteral("n"), QString::number(gun)}}));
    // The picture is made again only when the person it shows changed.
    const auto veri = b_.durum->veri();
    // A person who is not in the loaded tree, or a tree not loaded yet, gives an empty record. The
    // row still gets an avatar, and once the person is there the record differs and the avatar is
    // replaced.
    const Kayit kisi = veri && veri->kisiVar(kisiId) ? veri->kisiById(kisiId) : Kayit();
    const QByteArray imza = kisi.yaz();
    // The record an avatar was made from is stored on the avatar as a property, so the comparison
    // survives reuse of the row. A fresh row has no leading widget and takes this branch as well.
    if (!satir->onde() || satir->onde()->property("kisi").toByteArray() != imza) {
        auto* avatar = new Avatar(*b_.bicim, b_.gorseller, kisi, 18, false);
        avatar->setProperty("kisi", imza);
        satir->ondeAta(avatar);
        // Now, not on the layout's next turn: the row may be on show already.
        avatar->show();
    }
}

void AnaSayfa::degisiklikleriDoldur() {
    if (!ozet_) return;
    std::vector<Kayit> ilkler = (*ozet_)["son_degisiklikler"].ogeler();
    // Keeps the first three in the order received. The size test matters: resizing a list of 2 to
    // 3 would add a blank record and with it a blank row.
    if (ilkler.size() > 3) ilkler.resize(3);
    degisiklikListesi_->doldur(ilkler);
    adlariAta(degisiklikListesi_, QStringLiteral("degisiklik_%1"));
}

ListeSatiri* AnaSayfa::degisiklikSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri({}, {}, ebeveyn);
    satir->sikAta(tema::aralik::kil);
    Yazi* ozet = satir->baslik();
    ozet->setObjectName(QStringLiteral("degisiklikOzet"));
    ozet->rolAta(tema::Rol::GovdeKucuk);
    ozet->kisaltAta(2);
    satir->altBaslik()->setObjectName(QStringLiteral("degisiklikKim"));
    satir->altBaslik()->rolAta(tema::Rol::Dipnot);
    satir->altBaslik()->renkAta(tema::renk::gri);
    // Pressable only while the row's person is in the tree (degisiklikDoldur).
    connect(satir, &Dokunulur::tiklandi, this, [this, satir] {
        rota::git(b_, kisi_rotalari::profil, this, degisiklikListesi_->kayit(satir).kimlik("varlik_id"));
    });
    gorunum_ayar::olcekUygula(satir);
    return satir;
}

void AnaSayfa::degisiklikDoldur(ListeSatiri* satir, const Kayit& k) {
    satir->baslikAta(k.alan("ozet"));
    // The elapsed time is worked out against the clock at this moment and stored as text, so it
    // stays the same until the next fill.
    satir->altBaslikAta(yardimci::birlestir(
        {k.alan("kullanici"), yardimci::zamanOnce(*b_.bicim, k.alan("zaman"), b_.saat.simdi())}));
    // Only a person still in the tree has a profile to open.
    const auto veri = b_.durum->veri();
    // The press handler uses "varlik_id" as a person id, which holds only for records of type
    // "kisi". Blocking the press here is what keeps other record types from reaching the profile
    // page. It is set on each fill because a reused row may have held a different type.
    satir->basilabilirAta(k.alan("varlik") == u"kisi" && veri && veri->kisiVar(k.kimlik("varlik_id")));
}

// Names follow the position, counted from 0, so they have to be given again after each fill: a row
// that moved from second to first place changes from "ozelGun_1" to "ozelGun_0".
void AnaSayfa::adlariAta(SatirListesi* liste, const QString& kalip) {
    for (int i = 0; i < liste->sayi(); ++i) liste->satir(i)->setObjectName(kalip.arg(i));
}
