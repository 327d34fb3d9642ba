/*
 * Runs the bottom sheets that add a name, a source or a translation, and builds the row of
 * language badges. An opener first gathers what its body needs, then hands govdeliSayfa a factory
 * for that body. Two closures go on from there to the sheet: one makes the body, the other reads
 * it and posts the request, and they share one guarded pointer to it. Pressing "Kaydet" runs
 * kaydetBas, which awaits the second closure and closes the sheet with true; that value travels
 * back through the presenter's altPanel to the opener's caller.
 */
#include "widgets/uluslar/uluslar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satirli_alan.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace uluslar {

namespace {

// The labels, or none when they could not be had (the error then shows over `acan`) or `acan`
// went while they came.
QCoro::Task<std::optional<Secenekler>> secenekBekle(Baglam& b, QWidget* acan) {
    // The guard has to exist before the first await, because after it `acan` may already be
    // deleted and only `self` can tell.
    auto self = Bekci(acan);
    if (!b.uluslar) co_return std::nullopt;
    try {
        Secenekler s = co_await b.uluslar->secenekler(acan);
        if (!self) co_return std::nullopt;
        co_return s;
    } catch (const IptalEdildi&) {
        // A cancelled request ends quietly; it is caught apart so that the general handler does
        // not show it as an error.
        co_return std::nullopt;
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b, acan, std::current_exception());
    }
    co_return std::nullopt;
}

// Gives an empty list on each kind of failure, cancellation included, so the result cannot tell
// the caller whether `acan` is still there. kaynakEkleSayfasi therefore checks its own guard
// afterwards.
QCoro::Task<std::vector<Kayit>> belgeleriOku(Api* api, qint64 agacId, QWidget* acan) {
    if (!api) co_return {};
    try {
        Sorgu sorgu{{QStringLiteral("agac_id"), agacId}};
        QString eylem = QStringLiteral("kaynak_belgeler");
        const Kayit cevap = co_await api->get(std::move(eylem), std::move(sorgu), acan);
        co_return cevap["belgeler"].ogeler();
    } catch (...) {
        co_return {};
    }
}

// The sheet over the body `G` made by `yap`; `eylem` posts what the body's request holds.
template <class G, class Yap>
QCoro::Task<bool> govdeliSayfa(Baglam& b, QString baslik, QString eylem, qint64 agacId, qint64 kisiId,
                               Yap yap) {
    // The body does not exist until the sheet calls `kur`, so both closures hold this shared cell
    // and the first fills it for the second. The shared_ptr keeps the cell alive for whichever
    // closure lasts longer; the QPointer inside turns null when the body is deleted.
    auto govde = std::make_shared<QPointer<G>>();
    GovdeKurucu kur = [govde, yap](QWidget* sayfa) -> QWidget* {
        G* g = yap(sayfa);
        *govde = g;
        return g;
    };
    // Read as "Kaydet" is pressed (a failed local check throws here, before anything is sent);
    // the post has no owner, so a sheet dismissed meanwhile does not stop the save.
    KayitEylemi kaydet = [api = b.api, govde, eylem, agacId, kisiId] {
        // This closure is not a coroutine itself: istek runs, and may throw, before gonder is
        // entered. kaydetBas calls it inside its try, so a failed local check takes the same path
        // as a failed post. With the body gone a default Kayit is passed on, for gonder's object
        // check to turn away.
        return gonder(api, eylem, *govde ? (*govde)->istek(agacId, kisiId) : Kayit());
    };
    const bool kaydedildi = co_await sayfa(b, std::move(baslik), std::move(kur), std::move(kaydet));
    co_return kaydedildi;
}

}  // namespace

// Adds both the label and the box to `d`, whereas girdi leaves placing its field to the caller.
// The box comes back empty, and a QComboBox selects the first item it is given, so a caller that
// wants no initial choice must reset the index after filling it.
QComboBox* secimKutusu(QBoxLayout* d, const QString& baslik, const char* ad, QWidget* ebeveyn) {
    auto* etiket = new Yazi(baslik, tema::Rol::Dipnot, ebeveyn);
    etiket->renkAta(tema::renk::gri);
    d->addWidget(etiket);
    auto* kutu = new QComboBox(ebeveyn);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setAccessibleName(baslik);
    etiket->setBuddy(kutu);
    d->addWidget(kutu);
    return kutu;
}

// Does not touch a layout, which lets AdGovdesi put two of these fields side by side in one row.
TnGirdi* girdi(const QString& etiket, int enFazla, const char* ad, QWidget* ebeveyn) {
    auto* g = new TnGirdi(etiket, ebeveyn);
    g->setObjectName(QLatin1String(ad));
    g->setMaxLength(enFazla);
    return g;
}

// The texts and the request are taken by value because the coroutine's frame must own them while
// the post runs; the sheet they came from may be gone by then. `api` is only borrowed and has to
// outlive the post. Being thrown inside a coroutine, the refusal reaches the caller at its
// co_await.
QCoro::Task<void> gonder(Api* api, QString eylem, Kayit istek) {
    if (!api || !istek.nesneMi())
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("İşlem başarısız.")));
    co_await api->post(std::move(eylem), std::move(istek));
}

// Needs no guard of its own: secenekBekle already gives none when `acan` has gone, and nothing
// else is awaited before the sheet opens.
QCoro::Task<bool> adEkleSayfasi(Baglam& b, QWidget* acan, qint64 agacId, qint64 kisiId) {
    const std::optional<Secenekler> secenekler = co_await secenekBekle(b, acan);
    if (!secenekler) co_return false;
    QString baslik = dil::ce(QStringLiteral("Ad ekle")), eylem = QStringLiteral("kisi_ad_ekle");
    auto yap = [s = *secenekler](QWidget* sayfa) { return new AdGovdesi(s, sayfa); };
    const bool kaydedildi = co_await govdeliSayfa<AdGovdesi>(b, std::move(baslik), std::move(eylem), agacId,
                                                             kisiId, std::move(yap));
    co_return kaydedildi;
}

QCoro::Task<bool> kaynakEkleSayfasi(Baglam& b, QWidget* acan, qint64 agacId, qint64 kisiId) {
    // Two awaits follow, and the second, belgeleriOku, does not report that `acan` went, so this
    // guard is needed for the check after it.
    auto self = Bekci(acan);
    const std::optional<Secenekler> secenekler = co_await secenekBekle(b, acan);
    if (!secenekler) co_return false;
    const std::vector<Kayit> belgeler = co_await belgeleriOku(b.api, agacId, acan);
    if (!self) co_return false;
    QString baslik = dil::ce(QStringLiteral("Kaynak ekle")), eylem = QStringLiteral("kaynak_ekle");
    // Copies of the labels and documents go into the factory, so it depends on no local of this
    // coroutine when the sheet calls it.
    auto yap = [s = *secenekler, belgeler](QWidget* sayfa) { return new KaynakGovdesi(s, belgeler, sayfa); };
    const bool kaydedildi = co_await govdeliSayfa<KaynakGovdesi>(b, std::move(baslik), std::move(eylem),
                                                                 agacId, kisiId, std::move(yap));
    co_return kaydedildi;
}

// Has nothing to fetch before opening, so it takes no `acan`: the languages come from the session
// and the old translation from the caller.
QCoro::Task<bool> ceviriSayfasi(Baglam& b, qint64 agacId, qint64 aniId, std::optional<Kayit> mevcut) {
    QString baslik =
        mevcut ? dil::ce(QStringLiteral("Çeviriyi düzenle")) : dil::ce(QStringLiteral("Çeviri ekle"));
    QString eylem = QStringLiteral("ani_ceviri_kaydet");
    // An empty list is workable here, because CeviriGovdesi adds the selected code itself when the
    // list lacks it.
    const QList<DilBilgisi> diller = b.dil ? b.dil->diller() : QList<DilBilgisi>{};
    auto yap = [diller, kod = dil::kodu(b.dil), mevcut](QWidget* sayfa) {
        return new CeviriGovdesi(diller, kod, mevcut, sayfa);
    };
    // govdeliSayfa only passes its second id on to the body's istek, so the memory's id can travel
    // in the parameter called kisiId there.
    const bool kaydedildi = co_await govdeliSayfa<CeviriGovdesi>(b, std::move(baslik), std::move(eylem),
                                                                 agacId, aniId, std::move(yap));
    co_return kaydedildi;
}

// The result is true only if the sheet was closed with a true value, as kaydetBas does after a
// save. An invalid QVariant converts to false, so a close without a result counts as not saved.
// `govde` is used only while the content is constructed; `kaydet` is moved into it and stays for
// later presses.
QCoro::Task<bool> sayfa(Baglam& b, QString baslik, GovdeKurucu govde, KayitEylemi kaydet) {
    if (!b.sunum) co_return false;
    QWidget* icerik = new UluslarSayfasi(b, baslik, govde, std::move(kaydet));
    const QVariant sonuc = co_await b.sunum->altPanel(icerik);
    co_return sonuc.toBool();
}

QWidget* ceviriDilCipleri(const Baglam& b, const Kayit& kodlar, QWidget* ebeveyn) {
    auto* satir = new QWidget(ebeveyn);
    satir->setObjectName(QStringLiteral("ceviriDilCipleri"));
    auto* d = new SarmaDuzeni(satir, kCipAraligi, kCipAraligi);
    d->setContentsMargins(0, 0, 0, 0);
    const QList<DilBilgisi> diller = b.dil ? b.dil->diller() : QList<DilBilgisi>{};
    for (const Kayit& kod : kodlar.ogeler())
        d->addWidget(new Rozet(dilAd(diller, kod.metin()), tema::renk::kum, tema::renk::gri,
                               tema::glif::ceviri, satir));
    return satir;
}

}  // namespace uluslar

UluslarSayfasi::UluslarSayfasi(Baglam& b, const QString& baslik, const uluslar::GovdeKurucu& govde,
                               uluslar::KayitEylemi kaydet, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), eylem_(std::move(kaydet)) {
    setObjectName(QStringLiteral("uluslarSayfasi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(this);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    // The grip must stay the first item of the outer layout, since sizeHint reads its height by
    // index 0.
    d->addWidget(tutamak, 0, Qt::AlignHCenter);

    kaydirma_ = new KaydirmaSayfasi(this);
    auto* k = kaydirma_->duzen();
    k->setSpacing(tema::aralik::olagan);
    baslik_ = new Yazi(baslik, tema::Rol::SayfaBasligi, kaydirma_->icerik());
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setWordWrap(true);
    k->addWidget(baslik_);
    // An empty factory, or one that returns null, leaves govde_ null and the sheet with only its
    // title and button.
    if (govde) govde_ = govde(kaydirma_->icerik());
    if (govde_) k->addWidget(govde_);
    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, kaydirma_->icerik());
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    // The click handler cannot await, so the coroutine is started detached; its outcome shows
    // through closing the sheet or through the error message.
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydetBas()); });
    k->addWidget(kaydet_);
    d->addWidget(kaydirma_, 1);
    durumGuncelle();
}

QSize UluslarSayfasi::sizeHint() const {
    // As tall as all it holds, so a short sheet is no taller than its content; the layer caps
    // it below the window's top, and the rest scrolls.
    const QSize icerik = kaydirma_->widget()->sizeHint();
    // The outer layout holds two items, hence one spacing between them. With a grip 4 high, a
    // spacing of 8 and content 300 high, the hint is 4 + 8 + 300 = 312.
    const QSize ust = layout()->itemAt(0)->sizeHint();
    return {icerik.width(), ust.height() + layout()->spacing() + icerik.height()};
}

// Called once at the end of the constructor, when kaydet_ exists, and again through the callback
// given to the busy holder in kaydetBas.
void UluslarSayfasi::durumGuncelle() { kaydet_->setEnabled(!kaydediliyor_); }

// Runs one save at a time: a press during a running save, or on a sheet without an action, does
// nothing. Success closes the sheet with true, cancellation ends silently, and another failure
// leaves the sheet open with its fields untouched so the user can press again.
QCoro::Task<void> UluslarSayfasi::kaydetBas() {
    if (kaydediliyor_ || !eylem_) co_return;
    auto self = Bekci(this);
    // Its own copy: the sheet may go while the save runs, and the save must outlive it.
    const uluslar::KayitEylemi eylem = eylem_;
    // Carries the failure out of the inner block, so that `mesgul` has ended before the error is
    // shown and kayitBitti is emitted.
    std::exception_ptr hata;
    {
        MesgulTutucu mesgul(this, kaydediliyor_, [this] { durumGuncelle(); });
        try {
            co_await eylem();
            // The save went through but the sheet was dismissed meanwhile: there is nothing left
            // to close, and `this` must not be touched.
            if (!self) co_return;
            Gezgin::kapat(this, true);
            co_return;
        } catch (const IptalEdildi&) {
            co_return;
        } catch (...) {
            hata = std::current_exception();
        }
    }
    // b_ is a member too, so even showing the error requires the sheet to be alive.
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT kayitBitti();
}

AdGovdesi::AdGovdesi(const uluslar::Secenekler& secenekler, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("adGovdesi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    auto* adlar = new QHBoxLayout;
    adlar->setSpacing(tema::aralik::olagan);
    ad_ = uluslar::girdi(dil::ce(QStringLiteral("Ad")), uluslar::kAdSiniri, "ad", this);
    soyad_ = uluslar::girdi(dil::ce(QStringLiteral("Soyad")), uluslar::kAdSiniri, "soyad", this);
    adlar->addWidget(ad_, 1);
    adlar->addWidget(soyad_, 1);
    d->addLayout(adlar);

    tur_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Tür")), "tur", this);
    // The label is what the user sees and the key is the item's data, which istek sends. The first
    // kind added becomes the selection.
    for (const auto& [anahtar, etiket] : secenekler.adTurleri) tur_->addItem(etiket, anahtar);
    alfabe_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Alfabe (isteğe bağlı)")), "alfabe", this);
    // Added before the real alphabets so that it is the initial selection; its empty key makes
    // istek send an empty "alfabe".
    alfabe_->addItem(dil::ce(QStringLiteral("Belirtilmemiş")), QString());
    for (const auto& [anahtar, etiket] : secenekler.alfabeler) alfabe_->addItem(etiket, anahtar);

    dil_ = uluslar::girdi(dil::ce(QStringLiteral("Dil kodu (isteğe bağlı)")), uluslar::kDilKoduSiniri, "dil",
                          this);
    dil_->ipucuAta(dil::ce(QStringLiteral("örn. ar, en, de")));
    d->addWidget(dil_);
    not_ = uluslar::girdi(dil::ce(QStringLiteral("Not (isteğe bağlı)")), uluslar::kAdNotuSiniri, "not", this);
    d->addWidget(not_);
}

// One of the two names is enough. Blanks are trimmed before the check: "  " with " Kaya " passes
// and is sent as "" and "Kaya", while "  " with "" throws before a request is built.
Kayit AdGovdesi::istek(qint64 agacId, qint64 kisiId) const {
    const QString ad = ad_->text().trimmed(), soyad = soyad_->text().trimmed();
    if (ad.isEmpty() && soyad.isEmpty())
        throw ApiHata(QStringLiteral("ad_gerekli"), dil::ce(QStringLiteral("Ad ya da soyad yazın.")));
    Kayit k = Kayit::nesne();
    k.ata("agac_id", agacId);
    k.ata("kisi_id", kisiId);
    k.ata("ad", ad);
    k.ata("soyad", soyad);
    k.ata("tur", tur_->currentData().toString());
    k.ata("alfabe", alfabe_->currentData().toString());
    k.ata("dil", dil_->text().trimmed());
    k.ata("not", not_->text().trimmed());
    return k;
}

CeviriGovdesi::CeviriGovdesi(const QList<DilBilgisi>& diller, const QString& arayuzDili,
                             const std::optional<Kayit>& mevcut, QWidget* ebeveyn)
    : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("ceviriGovdesi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    // An empty Kayit stands in when a translation is being added, so the reads below serve both
    // adding and editing.
    const Kayit onceki = mevcut.value_or(Kayit());
    QString secilen = onceki["dil"].metin();
    if (secilen.isEmpty()) secilen = arayuzDili;
    QList<DilBilgisi> secenekler = diller;
    const bool var = std::any_of(secenekler.cbegin(), secenekler.cend(),
                                 [&](const DilBilgisi& g) { return g.kod == secilen; });
    // Guarantees that findData below finds the selection. With tr and en in the list and "ku"
    // selected, "ku" goes in at index 0 and is chosen there; otherwise the index would be -1 and
    // istek would send an empty language.
    if (!var) secenekler.prepend({secilen, uluslar::dilAd(diller, secilen), false});

    dil_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Dil")), "dil", this);
    for (const DilBilgisi& g : std::as_const(secenekler))
        dil_->addItem(g.ad + QStringLiteral(" (") + g.kod + u')', g.kod);
    dil_->setCurrentIndex(dil_->findData(secilen));
    // A disabled box still returns its currentData, so istek sends the fixed language when editing
    // as well.
    dil_->setEnabled(!mevcut);

    baslik_ =
        uluslar::girdi(dil::ce(QStringLiteral("Başlık *")), uluslar::kCeviriBaslikSiniri, "baslik", this);
    baslik_->setText(onceki["baslik"].metin());
    d->addWidget(baslik_);

    auto* metinEtiketi = new Yazi(dil::ce(QStringLiteral("Metin")), tema::Rol::Dipnot, this);
    metinEtiketi->renkAta(tema::renk::gri);
    d->addWidget(metinEtiketi);
    metin_ = new SatirliAlan(uluslar::kCeviriMetinSatiri, uluslar::kCeviriMetinSiniri, this);
    metin_->setObjectName(QStringLiteral("metin"));
    metin_->setAccessibleName(metinEtiketi->text());
    metin_->setPlainText(onceki["metin"].metin());
    metinEtiketi->setBuddy(metin_);
    d->addWidget(metin_);
    d->addWidget(karakter_sayaci::yap(metin_, uluslar::kCeviriMetinSiniri, this));

    // A local label despite the trailing underscore; this class has no such field, unlike
    // AdGovdesi, where not_ is an input.
    auto* not_ = Yazi::ikincil(
        dil::ce(
            QStringLiteral("Otomatik çeviri yapılmaz; çeviriyi aile üyeleri ekler, özgün metin korunur.")),
        tema::Rol::Dipnot, this);
    d->addWidget(not_);
}

// Only the title is required; an empty text is sent as it is. The language is read from the item's
// data, the bare code, not from the shown "name (code)".
Kayit CeviriGovdesi::istek(qint64 agacId, qint64 aniId) const {
    const QString baslik = baslik_->text().trimmed();
    if (baslik.isEmpty())
        throw ApiHata(QStringLiteral("baslik_gerekli"), dil::ce(QStringLiteral("Çeviri başlığını yazın.")));
    Kayit k = Kayit::nesne();
    k.ata("agac_id", agacId);
    k.ata("ani_id", aniId);
    k.ata("dil", dil_->currentData().toString());
    k.ata("baslik", baslik);
    k.ata("metin", metin_->toPlainText().trimmed());
    return k;
}

KaynakGovdesi::KaynakGovdesi(const uluslar::Secenekler& secenekler, const std::vector<Kayit>& belgeler,
                             QWidget* ebeveyn)
    : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("kaynakGovdesi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    alan_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Hangi bilgi için?")), "alan", this);
    for (const auto& [anahtar, etiket] : secenekler.kaynakAlanlari) alan_->addItem(etiket, anahtar);
    const int genel = alan_->findData(QStringLiteral("genel"));
    // If "genel" sits at index 2, 2 is selected; if it is absent among three entries, 0; with no
    // entries, -1, for which istek falls back to "genel".
    alan_->setCurrentIndex(genel >= 0 ? genel : (alan_->count() > 0 ? 0 : -1));
    tur_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Kaynak türü *")), "tur", this);
    for (const auto& [anahtar, etiket] : secenekler.kaynakTurleri) tur_->addItem(etiket, anahtar);
    // Must follow the loop, because adding the first item selected it. Index -1 is what istek
    // takes as "no kind chosen yet".
    tur_->setCurrentIndex(-1);

    auto* aciklamaEtiketi = new Yazi(dil::ce(QStringLiteral("Açıklama")), tema::Rol::Dipnot, this);
    aciklamaEtiketi->renkAta(tema::renk::gri);
    d->addWidget(aciklamaEtiketi);
    aciklama_ = new SatirliAlan(3, uluslar::kAciklamaSiniri, this);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklama_->setAccessibleName(aciklamaEtiketi->text());
    aciklama_->setPlaceholderText(dil::ce(QStringLiteral("Örn. Nüfus kaydı, 1957; dedemin anlattığı")));
    aciklamaEtiketi->setBuddy(aciklama_);
    d->addWidget(aciklama_);
    d->addWidget(karakter_sayaci::yap(aciklama_, uluslar::kAciklamaSiniri, this));

    baslik_ = uluslar::girdi(dil::ce(QStringLiteral("Kaynak adı / belge")), uluslar::kKaynakAdiSiniri,
                             "baslik", this);
    baslik_->ipucuAta(dil::ce(QStringLiteral("Örn. Nüfus kaydı, Siverek")));
    d->addWidget(baslik_);
    d->addWidget(karakter_sayaci::yap(baslik_, this));
    sayfa_ =
        uluslar::girdi(dil::ce(QStringLiteral("Sayfa / kayıt no")), uluslar::kSayfaNoSiniri, "sayfa", this);
    sayfa_->ipucuAta(dil::ce(QStringLiteral("Örn. Cilt 12, hane 45")));
    d->addWidget(sayfa_);
    d->addWidget(karakter_sayaci::yap(sayfa_, this));

    // Without documents belge_ stays null, so users of belgeKutusu and istek must test it first.
    if (!belgeler.empty()) {
        belge_ =
            uluslar::secimKutusu(d, dil::ce(QStringLiteral("Arşivdeki belge (isteğe bağlı)")), "belge", this);
        // Long names are cut with an ellipsis rather than widening the sheet.
        belge_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The invalid QVariant marks "no document" and is told apart from a real id by isValid in
        // istek.
        belge_->addItem(QStringLiteral("—"), QVariant());
        for (const Kayit& belge : belgeler) {
            const QString isaret =
                belge.alan("tur") == u"foto" ? QStringLiteral("🖼") : QStringLiteral("📄");
            belge_->addItem(isaret + u' ' + belge.alan("ad"), belge.kimlik("id"));
        }
    }
}

Kayit KaynakGovdesi::istek(qint64 agacId, qint64 kisiId) const {
    if (tur_->currentIndex() < 0)
        throw ApiHata(QStringLiteral("tur_sec"), dil::ce(QStringLiteral("Kaynak türünü seçin.")));
    Kayit k = Kayit::nesne();
    k.ata("agac_id", agacId);
    k.ata("kisi_id", kisiId);
    k.ata("alan", alan_->currentIndex() >= 0 ? alan_->currentData().toString() : QStringLiteral("genel"));
    k.ata("tur", tur_->currentData().toString());
    k.ata("aciklama", aciklama_->toPlainText().trimmed());
    k.ata("baslik", baslik_->text().trimmed());
    k.ata("sayfa", sayfa_->text().trimmed());
    // Both tests matter: the box may not exist, and the dash entry carries no id. Picking the
    // document with id 57 adds medya_id 57; for the dash the key is left out, where a plain
    // toLongLong would have sent 0.
    if (belge_ && belge_->currentData().isValid()) k.ata("medya_id", belge_->currentData().toLongLong());
    return k;
}
