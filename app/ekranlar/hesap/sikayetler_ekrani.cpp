/*
 * Loads the complaints that match a chosen state, shows one card for each and lets a manager
 * record a decision. Data runs one way: a load fills sikayetler_, guncelle() hands it to the card
 * list, and each card is refilled from its record. Two filter values are kept apart: filtre_ is
 * what the user picked and goes out with the request, while listeFiltresi_ belongs to the records
 * on show and settles whether their cards offer a decision. Deciding is a coroutine that goes
 * through the dialog, a check of the reason and the write, then reloads the list so that the cards
 * match the service again.
 */
#include "ekranlar/hesap/sikayetler_ekrani.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QVariantMap>
#include <functional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/diyalog_govdesi.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/dugme.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/secim_seridi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace sikayetler_ekrani {

// The texts pass through dil::ce() at each call, so the map must not be kept in a static: it would
// hold on to the language of its first use.
yardimci::Etiketler hedefTur() {
    return {
        {QStringLiteral("kisi"), dil::ce(QStringLiteral("Profil"))},
        {QStringLiteral("ani"), dil::ce(QStringLiteral("Anı"))},
        {QStringLiteral("yorum"), dil::ce(QStringLiteral("Yorum"))},
        {QStringLiteral("soru"), dil::ce(QStringLiteral("Soru"))},
        {QStringLiteral("uye"), dil::ce(QStringLiteral("Üye"))},
    };
}

// An absent result and an empty list mean different things to doldur(): the first removes the
// evidence box, the second still makes one with its heading alone, as for a map whose values are
// all missing or empty. For {baslik: "Bayram", foto: null, metin: ""} one line comes back, the
// label of baslik followed by ": Bayram".
std::optional<QStringList> kanitSatirlari(const Kayit& kanit) {
    if (!kanit.nesneMi() || kanit.boyut() == 0) return std::nullopt;
    QStringList satirlar;
    for (const auto& [anahtar, deger] : kanit.alanlar()) {
        if (deger.yok()) continue;
        // A nested map or list is written out whole, so it takes a single line of the box however
        // many entries it has.
        const QString metin =
            deger.nesneMi() || deger.listeMi() ? QString::fromUtf8(deger.yaz()) : deger.metin();
        if (metin.isEmpty()) continue;
        satirlar << yardimci::alanEtiketi(anahtar) + QStringLiteral(": ") + metin;
    }
    return satirlar;
}

// The widget is made without a parent and handed to the dialog by kararVer(). It does not check
// the reason itself: an empty one can be submitted, and kararVer() turns it down after the dialog
// has closed.
QWidget* kararIcerigi() {
    auto* icerik = new QWidget;
    QVBoxLayout* d =
        diyalog_govdesi::kur(icerik, QStringLiteral("kararDiyalogu"), dil::ce(QStringLiteral("Karar ver")));
    auto* kararEtiketi = new Yazi(dil::ce(QStringLiteral("Karar")), tema::Rol::Dipnot, icerik);
    d->addWidget(kararEtiketi);
    auto* karar = new QComboBox(icerik);
    karar->setObjectName(QStringLiteral("karar"));
    karar->setAccessibleName(kararEtiketi->text());
    // The key travels as item data beside the label, so what is sent later does not depend on the
    // language on show.
    for (const auto& [anahtar, etiket] : sikayet::sikayetKararEtiket()) karar->addItem(etiket, anahtar);
    // findData() gives -1 when no entry has the key "reddet". std::max() then makes it 0, the
    // first entry; index -1 would leave the box without a selection and the result without a
    // decision key.
    karar->setCurrentIndex(std::max(0, karar->findData(QStringLiteral("reddet"))));
    kararEtiketi->setBuddy(karar);
    d->addWidget(karar);
    auto* gerekceEtiketi =
        new Yazi(dil::ce(QStringLiteral("Gerekçe (ilgililere gösterilir)")), tema::Rol::Dipnot, icerik);
    d->addWidget(gerekceEtiketi);
    QPlainTextEdit* gerekce = sikayet::metinAlani(3, sikayet::kNotSiniri, icerik);
    gerekce->setObjectName(QStringLiteral("gerekce"));
    gerekce->setAccessibleName(gerekceEtiketi->text());
    gerekceEtiketi->setBuddy(gerekce);
    d->addWidget(gerekce);
    // The choices travel in the result: the content is gone once the dialog closes.
    auto* kaydet = diyalog_govdesi::dugme(
        "kararKaydet", dil::ce(QStringLiteral("Kararı kaydet")), DugmeTuru::Dolu, icerik, [karar, gerekce] {
            // Both fields are read at the moment this function runs, so it has to run while the
            // content still exists.
            return QVariant(QVariantMap{{QStringLiteral("karar"), karar->currentData().toString()},
                                        {QStringLiteral("gerekce"), gerekce->toPlainText()}});
        });
    // The cancel button yields an invalid QVariant, which kararVer() tells apart from a submitted
    // map by isValid().
    diyalog_govdesi::dugmeSirasi(
        d, {diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik,
                                   [] { return QVariant(); }),
            kaydet});
    return icerik;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::sikayetler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new SikayetlerEkrani(b)); });
}

}  // namespace sikayetler_ekrani

namespace {

namespace se = sikayetler_ekrani;

// The queue's own badge colours: sand under grey, as the complaint records' badges elsewhere.
Rozet* kumRozet(const QString& metin, QWidget* ebeveyn) {
    return new Rozet(metin, tema::renk::kum, tema::renk::gri, 0, ebeveyn);
}

// A badge in its place, made again only when its text changes (a badge has no text setter).
void rozetAta(SecmeliParca& yer, bool gerek, const QString& metin, const std::function<Rozet*()>& yap,
              Qt::Alignment hiza = {}) {
    // Going from text "A" to "B", this first call empties the place and the next one builds a
    // badge with "B". With the text unchanged it is skipped and the badge on show stays. When
    // `gerek` is false the second call leaves the place empty.
    if (auto* r = qobject_cast<Rozet*>(yer.parca()); r && r->metin() != metin) yer.ata<Rozet>(false, yap);
    yer.ata<Rozet>(gerek, yap, hiza);
}

// A text line of the card in its place.
Yazi* satirAta(SecmeliParca& yer, bool gerek, const QString& metin, const std::function<Yazi*()>& yap) {
    // The text is set here and not in `yap`, because `yap` runs only when the line has to be made;
    // a line kept from the last reload would otherwise go on showing its old text. No line comes
    // back when `gerek` is false, hence the null check.
    Yazi* y = yer.ata<Yazi>(gerek, yap);
    if (y) y->setText(metin);
    return y;
}

}  // namespace

// The card of one complaint, made once for its id and filled again at every reload; its parts
// come and go with the record, its decide button with the filter.
class SikayetKarti : public QFrame {
public:
    // Only the title exists from the start. The other parts are places in the layouts, which
    // doldur() fills or empties to suit the record.
    explicit SikayetKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("sikayetKarti"));
        tema::turAta(this, tema::Tur::Kart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::satir);
        d->setSpacing(tema::aralik::kucuk);
        auto* ilk = new QHBoxLayout;
        baslik_ = Yazi::paragraf({}, tema::Rol::KalinYesil, this);
        baslik_->setObjectName(QStringLiteral("baslik"));
        ilk->addWidget(baslik_, 1);
        durum_ = SecmeliParca(ilk);
        d->addLayout(ilk);
        auto* rozetler = new QHBoxLayout;
        rozetler->setSpacing(tema::aralik::az);
        hedef_ = SecmeliParca(rozetler);
        platform_ = SecmeliParca(rozetler);
        // The stretch takes up the spare width, so the badges keep their own size at the start of
        // the row.
        rozetler->addStretch();
        d->addLayout(rozetler);
        kimler_ = SecmeliParca(d);
        aciklama_ = SecmeliParca(d);
        kanit_ = SecmeliParca(d);
        itiraz_ = SecmeliParca(d);
        karar_ = SecmeliParca(d);
        gerekce_ = SecmeliParca(d);
        kararVer_ = SecmeliParca(d);
    }
    // Made by the screen, which connects it.
    std::function<Dugme*(QWidget*)> kararVerYap;

    // Goes through every part on each call, also those the record lacks: the card is reused over
    // reloads, and a part left out here would keep showing the former state. `bicim` may be null,
    // in which case the time is dropped. kararVerYap has to be set before a call with `karar`
    // true, since calling an empty std::function throws.
    void doldur(const Bicim* bicim, const QDateTime& simdi, const Kayit& s, bool karar) {
        // 1. The number, the reason and the state.
        const QString no = s.icerir("no") && !s["no"].yok() ? s["no"].metin() : s["id"].metin();
        // The number shown is `no` when the record has one, else the id: {no: 12, id: 340} gives
        // "#12", and without `no` it is "#340". The decision is sent with the id in either case.
        baslik_->setText(QStringLiteral("#") + no + QStringLiteral(" · ") + s.alan("neden_etiket"));
        const QString durum = s.alan("durum");
        // The state is passed twice, as the key to look up and as the text to fall back on, so a
        // state without a label appears as its raw key.
        const QString durumYazi = yardimci::etiket(sikayet::sikayetDurumEtiket(), durum, durum);
        rozetAta(
            durum_, true, durumYazi,
            [&] {
                auto* r = kumRozet(durumYazi, this);
                r->setObjectName(QStringLiteral("durum"));
                return r;
            },
            Qt::AlignTop);

        // 2. What was reported, and whether the platform's team looks at it.
        const QString hedef = s.alan("hedef_tur");
        const QString hedefYazi = yardimci::etiket(se::hedefTur(), hedef, hedef);
        rozetAta(hedef_, s.icerir("hedef_tur"), hedefYazi, [&] {
            auto* r = kumRozet(hedefYazi, this);
            r->setObjectName(QStringLiteral("hedef"));
            return r;
        });
        const QString platformYazi = dil::ce(QStringLiteral("Platform incelemesi"));
        rozetAta(platform_, s["platform"].dogru(), platformYazi, [&] {
            auto* r = Rozet::altin(platformYazi, tema::glif::dunya, this);
            r->setObjectName(QStringLiteral("platform"));
            return r;
        });

        // 3. Who and when.
        QStringList kimler;
        // Each part joins the list only when it has a value, so a missing one leaves no stray
        // separator. With all three gone the line itself is removed.
        if (const QString a = s.alan("sikayet_eden"); !a.isEmpty())
            kimler << dil::ce(QStringLiteral("Şikâyet eden: {a}"), {{QStringLiteral("a"), a}});
        if (const QString a = s.alan("hedef_sahibi_ad"); !a.isEmpty())
            kimler << dil::ce(QStringLiteral("İçerik sahibi: {a}"), {{QStringLiteral("a"), a}});
        if (const QString z = s.alan("olusturma"); !z.isEmpty() && bicim)
            kimler << yardimci::zamanOnce(*bicim, z, simdi);
        satirAta(kimler_, !kimler.isEmpty(), kimler.join(QStringLiteral(" · ")), [this] {
            auto* y = Yazi::paragraf({}, tema::Rol::Aciklama, this);
            y->setObjectName(QStringLiteral("kimler"));
            y->renkAta(tema::renk::gri);
            return y;
        });

        // 4. The reporter's note.
        const QString not_ = s.alan("aciklama");
        // Presence is judged by the bare note: the text built here has its quotation marks even
        // for an empty note and so is never empty.
        satirAta(aciklama_, !not_.isEmpty(), QStringLiteral("“") + not_ + QStringLiteral("”"), [this] {
            auto* y = Yazi::paragraf({}, tema::Rol::Alinti, this);
            y->setObjectName(QStringLiteral("aciklama"));
            return y;
        });

        // 5. The content as it stood when it was reported; its lines only ever change together.
        const auto satirlar = se::kanitSatirlari(s["kanit"]);
        // The box carries the lines it was built from as a property. When they differ from the
        // record's, or the record has no evidence now, the box is dropped here and the next call
        // builds a new one if needed. Testing `satirlar` first keeps the comparison from
        // dereferencing an empty optional. The factory returning null is a mere placeholder, as
        // nothing is built when the first argument is false.
        if (auto* k = kanit_.parca(); k && (!satirlar || k->property("satirlar").toStringList() != *satirlar))
            kanit_.ata<QFrame>(false, [] { return nullptr; });
        kanit_.ata<QFrame>(satirlar.has_value(), [&] { return kanitKutusu(*satirlar); });

        // 6. The appeal.
        const QString itiraz = s.alan("itiraz_metin");
        // The text is set outside the factory so that a box kept from the last reload also takes
        // on a changed appeal.
        if (auto* b = itiraz_.ata<BilgiKutusu>(!itiraz.isEmpty(), [this] {
                auto* kutu = new BilgiKutusu({}, tema::glif::geriAl, this);
                kutu->setObjectName(QStringLiteral("itiraz"));
                return kutu;
            }))
            b->metin()->setText(dil::ce(QStringLiteral("İtiraz: {m}"), {{QStringLiteral("m"), itiraz}}));

        // 7. The decision taken.
        const QString kararDegeri = s.alan("karar");
        satirAta(karar_, !kararDegeri.isEmpty(),
                 dil::ce(QStringLiteral("Karar: {k}"),
                         {{QStringLiteral("k"),
                           yardimci::etiket(sikayet::sikayetKararEtiket(), kararDegeri, kararDegeri)}}),
                 [this] {
                     auto* y = Yazi::paragraf({}, tema::Rol::Vurgu, this);
                     y->setObjectName(QStringLiteral("karar"));
                     return y;
                 });
        const QString g = s.alan("karar_gerekce");
        // A reason is shown only beneath a decision; a record with a reason but no decision shows
        // neither line.
        satirAta(gerekce_, !kararDegeri.isEmpty() && !g.isEmpty(),
                 dil::ce(QStringLiteral("Gerekçe: {g}"), {{QStringLiteral("g"), g}}), [this] {
                     auto* y = Yazi::paragraf({}, tema::Rol::GovdeKucuk, this);
                     y->setObjectName(QStringLiteral("gerekce"));
                     y->renkAta(tema::renk::gri);
                     return y;
                 });

        // 8. Deciding follows the filter the list was loaded for, not the complaint's own state.
        kararVer_.ata<Dugme>(karar, [this] { return kararVerYap(this); });
    }

private:
    QFrame* kanitKutusu(const QStringList& satirlar) {
        auto* kutu = new QFrame(this);
        kutu->setObjectName(QStringLiteral("kanit"));
        // Read back by doldur() at the next reload. Without it the comparison there would see an
        // empty list, and a box with lines would be rebuilt every time.
        kutu->setProperty("satirlar", satirlar);
        tema::turAta(kutu, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kutu);
        kd->setContentsMargins(tema::pay::simetrik(tema::aralik::orta, tema::aralik::kucuk));
        kd->setSpacing(tema::aralik::dar);
        kd->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Kanıt (şikâyet anındaki içerik)")),
                                     tema::Rol::EtiketKucuk, kutu));
        for (const QString& satir : satirlar) {
            auto* y = Yazi::paragraf(satir, tema::Rol::GovdeKucuk, kutu);
            y->setObjectName(QStringLiteral("kanitSatiri"));
            kd->addWidget(y);
        }
        return kutu;
    }

    Yazi* baslik_;
    SecmeliParca durum_, hedef_, platform_, kimler_, aciklama_, kanit_, itiraz_, karar_, gerekce_, kararVer_;
};

// The request function runs again for each reload, so it reads the tree and the filter as they are
// at that moment. The page's own widgets are not made here but in kur().
SikayetlerEkrani::SikayetlerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("sikayetlerEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Şikâyetler")), true, e); });
    // A load may end before the page is built, and guncelle() uses the pointers that kur() sets,
    // so kuruldu() has to be asked first.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu()) guncelle();
    });
    yukle(
        b_,
        [this] {
            // Without a selected tree the parameter is still passed, as an invalid QVariant.
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("sikayet_listesi"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()},
                                {QStringLiteral("durum"), filtre_}},
                               this);
        },
        [this](const Kayit& cevap) {
            sikayetler_ = cevap["sikayetler"].ogeler();
            // Only the newest load is applied, and every filter change starts one.
            listeFiltresi_ = filtre_;
        },
        // A failed reload keeps the last list; the empty queue is the list's own page.
        YuklemeAyari().eskisiKalsin());
}

// Each build makes new widgets and points secici_, govde_ and kartlar_ at them. guncelle() uses
// the three without a null check, so all of them must be set by the end of this method.
void SikayetlerEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yeniden(); });

    auto* ust = new QWidget(sayfa);
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::olagan));
    ud->setSpacing(tema::aralik::olagan);
    ud->addWidget(
        new BilgiKutusu(dil::ce(QStringLiteral("Kendinizle ilgili şikâyetler size gösterilmez; onlara "
                                               "başka bir yönetici ya da platform ekibi bakar.")),
                        tema::glif::kalkanDuz, ust));
    // The keys are the very values that filtreSec() stores and the request sends as `durum`; only
    // the labels are translated.
    secici_ = new SecimSeridi(
        {
            {se::kAcik, dil::ce(QStringLiteral("Açık"))},
            {se::kItiraz, dil::ce(QStringLiteral("İtiraz"))},
            {se::kKararaBaglandi, dil::ce(QStringLiteral("Karara bağlandı"))},
        },
        QStringLiteral("filtre_"), ust);
    secici_->setObjectName(QStringLiteral("filtreSecici"));
    connect(secici_, &SecimSeridi::secildi, this, [this](const QString& anahtar) { filtreSec(anahtar); });
    ud->addWidget(secici_);
    duzen->addWidget(ust);

    // A reload keeps the filters on show and turns the list area alone into the spinner.
    govde_ = new KartListesi(tema::glif::kalkan, dil::ce(QStringLiteral("Kayıt yok.")),
                             QStringLiteral("sikayetListesi"), sayfa);
    kartlar_ = govde_->kartlar();
    // The list takes two functions: one makes the card for a complaint, the other fills it and is
    // run again for later records of the same complaint.
    kartlar_->kur(
        [this](QWidget* e) {
            auto* kart = new SikayetKarti(e);
            kart->kararVerYap = [this, kart](QWidget* ebeveyn) {
                auto* ver = new Dugme(dil::ce(QStringLiteral("Karar ver")), DugmeTuru::Dolu, ebeveyn);
                ver->setObjectName(QStringLiteral("kararVer"));
                ver->setIcon(tema::ikon(tema::glif::tokmak, tema::renk::beyaz));
                // The record is looked up at the click and not when the button is made, so a card
                // refilled since then passes on its current record. The button is a child of the
                // card, so `kart` is still there whenever it can be clicked.
                connect(ver, &QPushButton::clicked, this,
                        [this, kart] { gorev::baslat(kararVer(kartlar_->kayit(kart))); });
                return ver;
            };
            return kart;
        },
        [this](SikayetKarti* kart, const Kayit& s) {
            // Open and appealed complaints can be decided. If the user goes from "acik" to
            // "karara_baglandi", filtre_ changes at once but listeFiltresi_ stays "acik" until the
            // answer is applied, so the old cards keep the buttons that suit them, also when that
            // load fails.
            kart->doldur(b_.bicim, b_.saat.simdi(), s,
                         listeFiltresi_ == se::kAcik || listeFiltresi_ == se::kItiraz);
        });
    duzen->addWidget(govde_, 1);
}

// Pushes the whole state into the widgets: the chosen filter, whether a load is running, and the
// records. It can be called at any time after kur().
void SikayetlerEkrani::guncelle() {
    secici_->secileniAta(filtre_);
    govde_->goster(yukluyor(), sikayetler_);
}

// The reload has to start first: guncelle() reads yukluyor(), and the other way round it would
// draw the list as idle. The spinner goes when yuklemeBitti brings the next guncelle().
void SikayetlerEkrani::yeniden() {
    yenidenYukle();
    if (kuruldu()) guncelle();
}

// filtre_ is set before the reload because the request reads it. Picking the current filter again
// simply loads the list once more.
void SikayetlerEkrani::filtreSec(const QString& filtre) {
    filtre_ = filtre;
    yeniden();
}

// `sikayet` is taken by value because the coroutine outlives the click: a reload may replace
// sikayetler_ while the dialog is open, and a reference into it would dangle.
QCoro::Task<void> SikayetlerEkrani::kararVer(Kayit sikayet) {
    auto self = Bekci(this);
    // Read before the dialog opens, so the decision goes to the tree the complaint was opened in,
    // even if another is selected in the meantime.
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!b_.sunum || !b_.api) co_return;
    const QVariant cevap = co_await b_.sunum->diyalog(se::kararIcerigi());
    // The screen may be gone after any wait, so `self` is tested before a member is touched again.
    if (!self) co_return;
    const QVariantMap secim = cevap.toMap();
    if (!cevap.isValid() || secim.isEmpty()) {
        Q_EMIT kararBitti();
        co_return;
    }
    // A reason of spaces alone becomes empty here and ends the flow before anything is written.
    const QString gerekce = secim.value(QStringLiteral("gerekce")).toString().trimmed();
    if (gerekce.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Gerekçe zorunludur.")), true);
        Q_EMIT kararBitti();
        co_return;
    }
    try {
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        // This is the record's id, copied as it stands, and not the number on the card, which may
        // differ.
        govde.ata("id", sikayet["id"]);
        govde.ata("karar", secim.value(QStringLiteral("karar")).toString());
        govde.ata("gerekce", gerekce);
        const QString eylem = QStringLiteral("sikayet_karar");
        // The decision is the session's: it is recorded even if the screen closes meanwhile.
        co_await oturum_isleri::yaz(b_, eylem, govde);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Karar kaydedildi.")));
        // The flow ends with the reload it starts.
        connect(this, &Ekran::yuklemeBitti, this, &SikayetlerEkrani::kararBitti, Qt::SingleShotConnection);
        // Started only after the connection above, so the end of this load cannot be missed.
        // Returning right after it skips the emit at the bottom, which would report the same flow
        // twice.
        yeniden();
        co_return;
    } catch (const std::exception& e) {
        // A failed write starts no reload, so the card keeps its button and the decision can be
        // tried again.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT kararBitti();
}
