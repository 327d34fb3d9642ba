/*
 * Fills three sections of a person's profile, places, other names and sources, from the record the
 * profile holds. The constructor builds the widgets, fills them and starts the label load;
 * doldur() runs again on a new answer and after the labels arrive, so codes may show first and
 * labels later. Buttons start coroutines that end by having the profile run a deletion or reload,
 * and a new answer reaches the lists through the profile's signal. Handlers look up a row's record
 * when clicked, as rows are reused.
 */
#include "ekranlar/kisi/kisi_profil/kisi_bolumleri.h"

#include <QBoxLayout>
#include <QFrame>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/uluslar.h"
#include "core/model/yardimci.h"
#include "core/model/yerler.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_profil/rozet_yeri.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"
#include "widgets/yerler/yerler.h"

namespace {

enum EtiketTuru { Alfabe, AdTuru, KaynakTuru, KaynakAlani };

// Empty parts are left out before joining, so "a", "" and "b" give "a · b", and all empty gives an
// empty string that callers use to hide the line.
QString birlestir(const QStringList& parcalar) {
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) dolu << p;
    return dolu.join(QStringLiteral(" · "));
}

Dugme* ekleDugmesi(const QString& metin, char32_t glif, const char* ad, QWidget* ebeveyn) {
    auto* d = new Dugme(metin, DugmeTuru::Metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    d->setIcon(tema::ikon(glif));
    return d;
}

IkonDugme* silDugmesi(QWidget* ebeveyn) {
    auto* d = new IkonDugme(tema::glif::sil, dil::ce(QStringLiteral("Sil")), ebeveyn, tema::renk::kirmizi);
    d->setObjectName(QStringLiteral("sil"));
    return d;
}

// A section's content: its parts top to bottom, then the add button at its start.
QVBoxLayout* icerikDuzeni(QWidget* icerik) {
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    return d;
}

// A free coroutine with its arguments by value: its frame owns the action and body, and it does
// not depend on the section that started it. The answer's content is dropped.
QCoro::Task<void> kaldir(Api* api, QString eylem, Kayit govde, QObject* sahip) {
    co_await api->post(std::move(eylem), std::move(govde), sahip);
}

// A source's box: its badges, title, texts, the adder line and its delete button.
struct KaynakKutusu : QFrame {
    using QFrame::QFrame;
    SarmaDuzeni* rozetler = nullptr;
    // Each keeps its badge and text between fills, which lets a fill decide whether a badge has to
    // be made anew.
    RozetYeri turRozeti, alanRozeti;
    Yazi* baslik = nullptr;
    Yazi* aciklama = nullptr;
    Yazi* belge = nullptr;
    Yazi* ekleyen = nullptr;
    IkonDugme* sil = nullptr;
};

}  // namespace

namespace kisi_bolumleri {

// The person themselves may always add. Others need duzenle without duzenle_oneri, so a user
// holding both flags gets false.
bool adYerEklenir(const Kayit& kisi, const Kayit& yetki) {
    return kisi.bayrak("kendisi") || (yetki.bayrak("duzenle") && !yetki.bayrak("duzenle_oneri"));
}

bool kaynakEklenir(const Kayit& kisi, int rolSv) { return rolSv >= 2 || kisi.bayrak("kendisi"); }

// Title "Defter" with page "12" gives "Defter (12)"; a page alone gives "12", and neither gives an
// empty string.
QString kaynakBasligi(const Kayit& kaynak) {
    const QString baslik = kaynak.alan("baslik"), sayfa = kaynak.alan("sayfa");
    if (baslik.isEmpty()) return sayfa;
    return sayfa.isEmpty() ? baslik : baslik + QStringLiteral(" (") + sayfa + u')';
}

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(kisi_rotalari::bolumler, [](Baglam& b, KisiProfilEkrani& profil) -> QWidget* {
        return new KisiBolumleri(b, profil);
    });
}

}  // namespace kisi_bolumleri

KisiBolumleri::KisiBolumleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), profil_(&profil) {
    setObjectName(QStringLiteral("kisiBolumleri"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    auto* yerIcerik = new QWidget;
    auto* yd = icerikDuzeni(yerIcerik);
    yd->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral("Konumlar yalnız ülke / şehir düzeyinde tutulur; adres ve canlı konum yok.")),
        tema::Rol::Aciklama, yerIcerik));
    yerListesi_ = new SatirListesi(yerIcerik);
    yerListesi_->setObjectName(QStringLiteral("yerListesi"));
    yerListesi_->kur([this](QWidget* e) { return yerSatiriYap(e); },
                     [this](ListeSatiri* s, const Kayit& k) { yerSatiriDoldur(s, k); });
    yd->addWidget(yerListesi_);
    yerEkle_ = ekleDugmesi(dil::ce(QStringLiteral("Yer ekle")), tema::glif::konumEkle, "yerEkle", yerIcerik);
    // An empty record goes to the page here, while a tap on a row passes that row's own record.
    connect(yerEkle_, &QPushButton::clicked, this, [this] { gorev::baslat(yerAc({})); });
    yd->addWidget(yerEkle_, 0, Qt::AlignLeading);
    yerBolumu_ = new Bolum(dil::ce(QStringLiteral("Yaşadığı yerler")), yerIcerik, nullptr, this);
    yerBolumu_->setObjectName(QStringLiteral("yerBolumu"));
    d->addWidget(yerBolumu_);

    auto* adIcerik = new QWidget;
    auto* ad = icerikDuzeni(adIcerik);
    adYok_ = Yazi::ikincil(dil::ce(QStringLiteral("Farklı yazım, alfabe ya da önceki adlar eklenmemiş.")),
                           tema::Rol::GovdeKucuk, adIcerik);
    adYok_->setObjectName(QStringLiteral("adYok"));
    adYok_->setWordWrap(true);
    ad->addWidget(adYok_);
    adListesi_ = new SatirListesi(adIcerik);
    adListesi_->setObjectName(QStringLiteral("adListesi"));
    adListesi_->kur([this](QWidget* e) { return adSatiriYap(e); },
                    [this](ListeSatiri* s, const Kayit& k) { adSatiriDoldur(s, k); });
    ad->addWidget(adListesi_);
    adEkle_ = ekleDugmesi(dil::ce(QStringLiteral("Ad ekle")), tema::glif::ekle, "adEkle", adIcerik);
    connect(adEkle_, &QPushButton::clicked, this, [this] { gorev::baslat(adEkle()); });
    ad->addWidget(adEkle_, 0, Qt::AlignLeading);
    adBolumu_ = new Bolum(dil::ce(QStringLiteral("Diğer adları")), adIcerik, nullptr, this);
    adBolumu_->setObjectName(QStringLiteral("adBolumu"));
    d->addWidget(adBolumu_);

    auto* kaynakIcerik = new QWidget;
    auto* kd = icerikDuzeni(kaynakIcerik);
    kd->addWidget(Yazi::ikincil(dil::ce(QStringLiteral("Bilgi silinmez; nereden geldiği yanında görünür.")),
                                tema::Rol::Aciklama, kaynakIcerik));
    kaynakListesi_ = new SatirListesi(kaynakIcerik);
    kaynakListesi_->setObjectName(QStringLiteral("kaynakListesi"));
    kaynakListesi_->aralikAta(tema::aralik::kucuk);
    kaynakListesi_->kur([this](QWidget* e) { return kaynakKutusuYap(e); },
                        [this](QFrame* s, const Kayit& k) { kaynakKutusuDoldur(s, k); });
    kd->addWidget(kaynakListesi_);
    kaynakEkle_ =
        ekleDugmesi(dil::ce(QStringLiteral("Kaynak ekle")), tema::glif::ekle, "kaynakEkle", kaynakIcerik);
    connect(kaynakEkle_, &QPushButton::clicked, this, [this] { gorev::baslat(kaynakEkle()); });
    kd->addWidget(kaynakEkle_, 0, Qt::AlignLeading);
    kaynakBolumu_ = new Bolum(dil::ce(QStringLiteral("Bilgi kaynakları")), kaynakIcerik, nullptr, this);
    kaynakBolumu_->setObjectName(QStringLiteral("kaynakBolumu"));
    d->addWidget(kaynakBolumu_);

    connect(&profil, &KisiProfilEkrani::cevapDegisti, this, [this] { doldur(); });
    // The first fill comes before the labels are asked for, so the sections appear at once, with
    // codes where no labels are at hand yet.
    doldur();
    gorev::baslat(etiketleriBekle());
}

// Waits for the label tables, then fills again. The returned value is not needed, as etiket()
// reads the labels through kopya(); the await is there for its timing.
QCoro::Task<void> KisiBolumleri::etiketleriBekle() {
    if (!b_.uluslar) co_return;
    auto self = Bekci(this);
    try {
        const uluslar::Secenekler s = co_await b_.uluslar->secenekler(this);
        Q_UNUSED(s);
    } catch (...) {
        // Without labels the codes stay on show.
        co_return;
    }
    // The widget may have been destroyed during the await, so no member may be touched before this
    // test.
    if (!self) co_return;
    doldur();
    Q_EMIT etiketlerGeldi();
}

qint64 KisiBolumleri::agacId() const { return b_.durum->agacId().value_or(0); }

QString KisiBolumleri::etiket(int tur, const QString& kod) const {
    // Without a loaded copy the code itself is shown. The pointer is fetched anew on each call and
    // not kept.
    const uluslar::Secenekler* s = b_.uluslar ? b_.uluslar->kopya() : nullptr;
    if (!s) return kod;
    const yardimci::Etiketler* harita = tur == Alfabe       ? &s->alfabeler
                                        : tur == AdTuru     ? &s->adTurleri
                                        : tur == KaynakTuru ? &s->kaynakTurleri
                                                            : &s->kaynakAlanlari;
    // The last argument is what a code missing from the table gives: an unknown "xyz" shows as
    // "xyz".
    return yardimci::etiket(*harita, kod, kod);
}

// Refills the three lists and decides what shows. A section stays if the user may add to it or it
// has rows, so a reader without rights never sees an empty one.
void KisiBolumleri::doldur() {
    if (!profil_) return;
    const Kayit kisi = profil_->kisi(), yetki = profil_->yetki();
    const bool adYer = kisi_bolumleri::adYerEklenir(kisi, yetki);
    const bool kaynak = kisi_bolumleri::kaynakEklenir(kisi, b_.durum->rolSv());
    // This has to be set before the list is filled, because yerSatiriDoldur() reads it to decide
    // whether a row can be pressed.
    yerDuzenlenir_ = adYer;

    const std::vector<Kayit> yerler = kisi["yerler"].ogeler();
    yerListesi_->doldur(yerler);
    yerEkle_->setVisible(adYer);
    yerBolumu_->setVisible(adYer || !yerler.empty());

    const std::vector<Kayit> adlar = kisi["adlar"].ogeler();
    adListesi_->doldur(adlar);
    adYok_->setVisible(adlar.empty());
    adEkle_->setVisible(adYer);
    adBolumu_->setVisible(adYer || !adlar.empty());

    const std::vector<Kayit> kaynaklar = kisi["kaynaklar"].ogeler();
    kaynakListesi_->doldur(kaynaklar);
    kaynakEkle_->setVisible(kaynak);
    kaynakBolumu_->setVisible(kaynak || !kaynaklar.empty());

    // isHidden() tells of the section's own flag. isVisible() would also be false while a parent
    // is hidden, so once this widget had hidden itself it could not show again.
    setVisible(!yerBolumu_->isHidden() || !adBolumu_->isHidden() || !kaynakBolumu_->isHidden());
}

// Makes a place row whose parts are later found by object name or position; yerSatiriDoldur()
// relies on the names "mezar" and "not" and on the delete button at the end.
ListeSatiri* KisiBolumleri::yerSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->sikAta();
    satir->ondeSimgeAta(yerler::yerTurIkon(QString()), tema::renk::yesil);
    // The cemetery line and the note, under the kind's line.
    auto* ek = new QWidget;
    auto* d = new QVBoxLayout(ek);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kil);
    auto* mezar = Yazi::ikincil(QString(), tema::Rol::Aciklama, ek);
    mezar->setObjectName(QStringLiteral("mezar"));
    auto* not_ = new Yazi(QString(), tema::Rol::NotSatiri, ek);
    not_->setObjectName(QStringLiteral("not"));
    not_->setWordWrap(true);
    d->addWidget(mezar);
    d->addWidget(not_);
    satir->rozetAta(ek);
    auto* silDugme = silDugmesi(satir);
    // The record is looked up at the click, since a refill can give the row to another place and
    // an id captured here would go stale.
    connect(silDugme, &QToolButton::clicked, this, [this, satir] {
        gorev::baslat(sil(QStringLiteral("kisi_yer_sil"), yerListesi_->kayit(satir).kimlik("id")));
    });
    satir->sondaAta(silDugme);
    connect(satir, &Dokunulur::tiklandi, this, [this, satir] {
        if (yerDuzenlenir_) gorev::baslat(yerAc(yerListesi_->kayit(satir)));
    });
    return satir;
}

void KisiBolumleri::yerSatiriDoldur(ListeSatiri* satir, const Kayit& yer) {
    const QString tur = yer.alan("tur");
    // Icon and colour are both set on each fill, as a row that showed a grave can be reused for
    // another kind.
    if (auto* simge = qobject_cast<Simge*>(satir->onde()))
        simge->glifAta(yerler::yerTurIkon(tur), tur == u"mezar" ? tema::renk::mor : tema::renk::yesil);
    const QString ad = yerler::yerAdi(yer);
    satir->baslikAta(ad.isEmpty() ? QStringLiteral("—") : ad);
    const QString tarihiAd = yer.alan("tarihi_ad");
    // An unknown kind falls back to its code. The historical name becomes a whole phrase or
    // nothing, so birlestir() leaves no empty brackets.
    satir->altBaslikAta(birlestir({yardimci::etiket(yerler::yerTurleri(), tur, tur), yerler::yerYillar(yer),
                                   tarihiAd.isEmpty() ? QString()
                                                      : dil::ce(QStringLiteral("(tarihî adı: {a})"),
                                                                {{QStringLiteral("a"), tarihiAd}})}));
    auto* mezar = satir->findChild<Yazi*>(QStringLiteral("mezar"));
    mezar->setText(birlestir({yer.alan("mezarlik"), yer.alan("mezar_bolum")}));
    mezar->setVisible(!mezar->text().isEmpty());
    auto* not_ = satir->findChild<Yazi*>(QStringLiteral("not"));
    not_->setText(yer.alan("not"));
    not_->setVisible(!not_->text().isEmpty());
    // Deleting hangs on the record's own flag, editing on the right worked out for the whole
    // person, so a row can offer one without the other.
    satir->sonda()->setVisible(yer.bayrak("sil"));
    satir->basilabilirAta(yerDuzenlenir_);
}

ListeSatiri* KisiBolumleri::adSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->sikAta();
    satir->basilabilirAta(false);
    auto* silDugme = silDugmesi(satir);
    connect(silDugme, &QToolButton::clicked, this, [this, satir] {
        gorev::baslat(sil(QStringLiteral("kisi_ad_sil"), adListesi_->kayit(satir).kimlik("id")));
    });
    satir->sondaAta(silDugme);
    return satir;
}

void KisiBolumleri::adSatiriDoldur(ListeSatiri* satir, const Kayit& ad) {
    // Trimming removes the joining space when a part is missing: "Ayşe" without a surname gives
    // "Ayşe" with no space after it.
    satir->baslikAta(QString(ad.alan("ad") + u' ' + ad.alan("soyad")).trimmed());
    satir->altBaslikAta(birlestir(
        {etiket(Alfabe, ad.alan("alfabe")), ad.alan("dil"), etiket(AdTuru, ad.alan("tur")), ad.alan("not")}));
    satir->sonda()->setVisible(ad.bayrak("sil"));
}

QFrame* KisiBolumleri::kaynakKutusuYap(QWidget* ebeveyn) {
    auto* kutu = new KaynakKutusu(ebeveyn);
    kutu->setObjectName(QStringLiteral("kaynak"));
    auto* yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(tema::pay::kart);
    yatay->setSpacing(tema::aralik::kucuk);
    auto* d = new QVBoxLayout;
    d->setSpacing(tema::aralik::az);
    auto* rozetSatiri = new QWidget(kutu);
    kutu->rozetler = new SarmaDuzeni(rozetSatiri, tema::aralik::az, tema::aralik::az);
    kutu->rozetler->setContentsMargins(0, 0, 0, 0);
    d->addWidget(rozetSatiri);
    kutu->baslik = Yazi::paragraf(QString(), tema::Rol::Kalin, kutu);
    kutu->baslik->setObjectName(QStringLiteral("baslik"));
    kutu->aciklama = Yazi::paragraf(QString(), tema::Rol::Govde, kutu);
    kutu->aciklama->setObjectName(QStringLiteral("aciklama"));
    kutu->belge = Yazi::paragraf(QString(), tema::Rol::Govde, kutu);
    kutu->belge->setObjectName(QStringLiteral("belge"));
    kutu->ekleyen = Yazi::ikincil(QString(), tema::Rol::Dipnot, kutu);
    kutu->ekleyen->setObjectName(QStringLiteral("ekleyen"));
    for (auto* y : {kutu->baslik, kutu->aciklama, kutu->belge, kutu->ekleyen}) d->addWidget(y);
    yatay->addLayout(d, 1);
    kutu->sil = silDugmesi(kutu);
    connect(kutu->sil, &QToolButton::clicked, this, [this, kutu] {
        gorev::baslat(sil(QStringLiteral("kaynak_sil"), kaynakListesi_->kayit(kutu).kimlik("id")));
    });
    yatay->addWidget(kutu->sil, 0, Qt::AlignTop);
    return kutu;
}

void KisiBolumleri::kaynakKutusuDoldur(QFrame* cerceve, const Kayit& kaynak) {
    // The cast holds because kaynakKutusuYap() is the sole maker of this list's rows. The list
    // deals in QFrame because the box type is local to this file.
    auto* kutu = static_cast<KaynakKutusu*>(cerceve);
    const bool ayrilik = kaynak.alan("tur") == u"gorus_ayriligi";
    tema::turAta(kutu, ayrilik ? tema::Tur::AltinKutu : tema::Tur::Kart);

    const QString tur = etiket(KaynakTuru, kaynak.alan("tur"));
    // A kind turning into a disagreement or back makes its badge anew, even with the same label.
    if (kutu->turRozeti.rozet && kutu->turRozeti.rozet->property("ayrilik").toBool() != ayrilik)
        kutu->turRozeti.metin.clear();
    // The maker stores the style on the badge as a property, which the next fill compares with the
    // new kind. The lambda takes ayrilik by value.
    kutu->turRozeti.ata(kutu->rozetler, 0, tur, [ayrilik](const QString& m) {
        auto* r = ayrilik ? Rozet::altin(m, tema::glif::sohbetler) : Rozet::yesil(m);
        r->setObjectName(QStringLiteral("turRozeti"));
        r->setProperty("ayrilik", ayrilik);
        return r;
    });
    const QString alan = kaynak.alan("alan").isEmpty() ? QString() : etiket(KaynakAlani, kaynak.alan("alan"));
    kutu->alanRozeti.ata(kutu->rozetler, 1, alan, [](const QString& m) {
        auto* r = new Rozet(m, tema::renk::kum, tema::renk::gri);
        r->setObjectName(QStringLiteral("alanRozeti"));
        return r;
    });

    const QString baslik = kisi_bolumleri::kaynakBasligi(kaynak);
    kutu->baslik->setText(baslik);
    kutu->baslik->setVisible(!baslik.isEmpty());
    kutu->aciklama->setText(kaynak.alan("aciklama"));
    kutu->aciklama->setVisible(!kutu->aciklama->text().isEmpty());
    const Kayit belge = kaynak["belge"];
    // The text is cleared as well as hidden when there is no document, so a reused box keeps no
    // former file name.
    kutu->belge->setText(belge.nesneMi() ? QStringLiteral("📎 ") + belge.alan("ad") : QString());
    kutu->belge->setVisible(belge.nesneMi());
    const QString olusturma = kaynak.alan("olusturma");
    // The age is worked out from the clock at fill time and stays as written until the next fill.
    kutu->ekleyen->setText(birlestir(
        {kaynak.alan("ekleyen"),
         olusturma.isEmpty() ? QString() : yardimci::zamanOnce(*b_.bicim, olusturma, b_.saat.simdi())}));
    kutu->ekleyen->setVisible(!kutu->ekleyen->text().isEmpty());
    kutu->sil->setVisible(kaynak.bayrak("sil"));
}

// Asks for consent, then builds the request and hands it to the profile to run. eylem names the
// service action, so places, names and sources share this path.
QCoro::Task<void> KisiBolumleri::sil(QString eylem, qint64 id) {
    auto self = Bekci(this);
    QString baslik = dil::ce(QStringLiteral("Kaydı sil")),
            metin = dil::ce(QStringLiteral("Bu kayıt silinecek.")),
            evetMetni = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, std::move(baslik), std::move(metin),
                                                      std::move(evetMetni), true);
    // While the question is open the section or the profile can go away. self is tested first,
    // because profil_ is a member and reading it needs a living widget.
    if (!self || !evet || !profil_) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacId());
    govde.ata("id", id);
    KisiProfilEkrani* profil = profil_;
    Api* api = b_.api;
    // The lambda captures copies and not this, so it can run after the section is gone. It passes
    // copies on instead of moving them, so calling it again sends the same request.
    auto yap = [api, eylem, govde, profil] { return kaldir(api, eylem, govde, profil); };
    QString basari = dil::ce(QStringLiteral("Silindi."));
    co_await profil->is(std::move(yap), std::move(basari));
}

// The message comes before the reload, so it tells of the saving and not of the reload's outcome.
void KisiBolumleri::kaydedildi(const QString& metin) {
    geri_bildirim::mesaj(b_, metin);
    if (profil_) profil_->yenidenYukle();
}

// yer is taken by value so the coroutine owns it while the page is open. A false result ends it
// without a message or reload.
QCoro::Task<void> KisiBolumleri::yerAc(Kayit yer) {
    if (!profil_) co_return;
    auto self = Bekci(this);
    const bool tamam = co_await yerler::yerSayfasi(b_, agacId(), profil_->kisiId(), std::move(yer));
    if (self && tamam) kaydedildi(dil::ce(QStringLiteral("Kaydedildi.")));
}

QCoro::Task<void> KisiBolumleri::adEkle() {
    if (!profil_) co_return;
    auto self = Bekci(this);
    const bool tamam = co_await uluslar::adEkleSayfasi(b_, this, agacId(), profil_->kisiId());
    // self is tested before kaydedildi(), a member call, as the widget may be gone once the page
    // closes.
    if (self && tamam) kaydedildi(dil::ce(QStringLiteral("Ad eklendi.")));
}

QCoro::Task<void> KisiBolumleri::kaynakEkle() {
    if (!profil_) co_return;
    auto self = Bekci(this);
    const bool tamam = co_await uluslar::kaynakEkleSayfasi(b_, this, agacId(), profil_->kisiId());
    if (self && tamam) kaydedildi(dil::ce(QStringLiteral("Kaynak eklendi.")));
}
