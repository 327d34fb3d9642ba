/*
 * Shows a person's links to other families' trees: a card that lists the matches and a page with
 * the ancestors behind one of them. The card loads itself, stays hidden until it has links, and
 * from its rows opens the page, switches to the other tree or asks for access. The page reads one
 * answer, preselects the ancestors that may be taken over, keeps the ticks in secim_ and sends
 * them with aktar(). Row widgets can be filled more than once, so building and filling are kept
 * apart. Coroutines that use members after a wait test a guard first.
 */
#include "ekranlar/agac/bagli_agaclar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace bagli_agaclar {

// Generations 0 to 3 have names of their own; other numbers go into the general text, so 4 becomes
// the {n} of the last one.
QString kusakAd(qint64 kusak) {
    switch (kusak) {
        case 0:
            return dil::ce(QStringLiteral("Eşleşen kişi"));
        case 1:
            return dil::ce(QStringLiteral("Anne ve babası"));
        case 2:
            return dil::ce(QStringLiteral("Büyükanne ve büyükbabalar"));
        case 3:
            return dil::ce(QStringLiteral("Büyük büyük ebeveynler"));
        default:
            return dil::ce(QStringLiteral("{n}. kuşak atalar"),
                           {{QStringLiteral("n"), QString::number(kusak)}});
    }
}

// The page is given the match id alone and takes its own tree from the session when it loads,
// while the card is given both its tree and its person.
void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::bagliAtalar, [](Baglam& b, QWidget*, qint64 eslesme) {
        return rota::sayfa<Yok>(b, new BagliAtalarEkrani(b, eslesme));
    });
    rotalar.yuvaKaydet(agac_rotalari::bagliAgaclarKarti,
                       [](Baglam& b, qint64 agacId, qint64 kisiId) -> QWidget* {
                           return new BagliAgaclarKarti(b, agacId, kisiId);
                       });
}

}  // namespace bagli_agaclar

// ---- BagliAgaclarKarti ----

BagliAgaclarKarti::BagliAgaclarKarti(Baglam& b, qint64 agacId, qint64 kisiId, QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), agacId_(agacId), kisiId_(kisiId) {
    setObjectName(QStringLiteral("bagliAgaclarKarti"));
    tema::turAta(this, tema::Tur::Kart);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::esit(tema::aralik::olagan));
    d->setSpacing(tema::aralik::dar);
    auto* baslik = new Yazi(QStringLiteral("🔗 ") + dil::ce(QStringLiteral("Başka aile ağaçlarında")),
                            tema::Rol::KalinYesil, this);
    d->addWidget(baslik);
    liste_ = new SatirListesi(this);
    liste_->layout()->setSpacing(tema::aralik::dar);
    // Keyed by match, so the refill after an access request meets the same row again;
    // baglantiDoldur() must therefore cope with a row that is already filled.
    liste_->anahtarAta([](const Kayit& k) { return QString::number(k.kimlik("eslesme_id")); });
    liste_->kur([this](QWidget* e) { return baglantiYap(e); },
                [this](QWidget* s, const Kayit& k) { baglantiDoldur(s, k); });
    d->addWidget(liste_);
    // Hidden before the read starts. Only doldur() shows the card, so without an API, after a
    // failure or with no links it takes no room in the profile.
    setVisible(false);
    gorev::baslat(yukle());
}

QCoro::Task<void> BagliAgaclarKarti::yukle() {
    if (!b_.api) co_return;
    // The card can be destroyed during the read, and its members with it. The guard is made before
    // the wait and tested before baglantilar_ is written.
    auto self = Bekci(this);
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId_}, {QStringLiteral("kisi_id"), kisiId_}};
    try {
        const Kayit cevap = co_await b_.api->get(QStringLiteral("bagli_agaclar"), sorgu, this);
        if (!self) co_return;
        baglantilar_ = cevap["baglantilar"].ogeler();
    } catch (...) {
        // The card stays away: a failed list is no list.
        co_return;
    }
    doldur();
}

void BagliAgaclarKarti::doldur() {
    liste_->doldur(baglantilar_);
    setVisible(!baglantilar_.empty());
}

// The list holds the column, with the pressable row as its first part. The access part below is
// left to baglantiDoldur(), since which one is needed depends on the record.
QWidget* BagliAgaclarKarti::baglantiYap(QWidget* ebeveyn) {
    auto* kutu = agac_sayfasi::kolon(ebeveyn, QStringLiteral("baglantiKutusu"), 4);
    auto* satir = new ListeSatiri(QString(), QString(), kutu);
    satir->setObjectName(QStringLiteral("baglanti"));
    connect(satir, &ListeSatiri::tiklandi, this, [this, satir] {
        // The record is read at the click, not captured, because the row is made before it has
        // one. A link without ancestors opens nothing.
        const Kayit k = liste_->kayit(satir);
        if (k.bayrak("ata_var")) rota::git(b_, agac_rotalari::bagliAtalar, this, k.kimlik("eslesme_id"));
    });
    agac_sayfasi::duzen(kutu)->addWidget(satir);
    return kutu;
}

void BagliAgaclarKarti::baglantiDoldur(QWidget* kutu, const Kayit& k) {
    auto* satir = kutu->findChild<ListeSatiri*>(QStringLiteral("baglanti"));
    satir->baslikAta(k["kisi_ad"].metin());
    satir->altBaslikAta(dil::ce(QStringLiteral("\"{agac}\" ağacında, onaylı eşleşme"),
                                {{QStringLiteral("agac"), k.alan("agac_ad")}}));
    const bool ata = k.bayrak("ata_var");
    satir->basilabilirAta(ata);
    // The arrow is made or taken away only when the flag differs from what the row shows, so a
    // refill with the same flag leaves it alone.
    if (ata != bool(satir->sonda()))
        satir->sondaAta(ata ? new IleriSimgesi(20, tema::renk::gri, satir) : nullptr);

    // The access part is made again only when the access changed.
    const QString erisim = k["erisim"].metin();
    // Waiting and refused get a text without a button. Of the rest, "uye" gets the button that
    // opens the tree, and any other value, an empty one included, gets the one that asks for
    // access.
    const bool durum = erisim == u"bekliyor" || erisim == u"reddedildi";
    const QString tur = durum ? erisim : erisim == u"uye" ? QStringLiteral("uye") : QStringLiteral("izin");
    // The property remembers which part was built. On a new widget it reads as an empty string,
    // which is none of the four kinds, so the first fill does not stop here.
    if (kutu->property("erisim").toString() == tur) return;
    kutu->setProperty("erisim", tur);
    // The old part is looked up before the new one is added, because both bear the same name and
    // the search could otherwise return the new one.
    if (auto* eski = kutu->findChild<QWidget*>(QStringLiteral("erisimParcasi"))) duzen::birak(eski);
    auto* parca = agac_sayfasi::kolon(kutu, QStringLiteral("erisimParcasi"));
    agac_sayfasi::duzen(kutu)->addWidget(parca);
    auto* d = agac_sayfasi::duzen(parca);
    if (durum) {
        auto* y =
            new Yazi(erisim == u"bekliyor" ? dil::ce(QStringLiteral("Görme izni istendi, yanıt bekleniyor"))
                                           : dil::ce(QStringLiteral("Karşı aile görme izni vermedi")),
                     tema::Rol::Aciklama, parca);
        y->setObjectName(QStringLiteral("erisimDurumu"));
        y->renkAta(tema::renk::gri);
        d->addWidget(y);
        d->addSpacing(tema::aralik::az);
        return;
    }
    const bool uye = tur == u"uye";
    auto* dugme = new Dugme(uye ? dil::ce(QStringLiteral("Ağacın tamamını aç"))
                                : dil::ce(QStringLiteral("Ağacın tamamını görmek için izin iste")),
                            DugmeTuru::Cizgili, parca);
    dugme->setObjectName(uye ? QStringLiteral("agaciAc") : QStringLiteral("izinIste"));
    dugme->setIcon(tema::ikon(uye ? tema::glif::soyAgaci : tema::glif::goz, tema::renk::yesil));
    // Fixing `uye` in the handler is enough, as a change of kind replaces the whole button. The
    // record itself is still read at the click.
    connect(dugme, &QPushButton::clicked, this, [this, uye, dugme] {
        const Kayit link = liste_->kayit(dugme);
        gorev::baslat(uye ? agaciAc(link) : erisimIste(link));
    });
    d->addWidget(dugme, 0, Qt::AlignTrailing);
}

// The link is taken by value: the click handler's local ends while this coroutine is still
// waiting, so a reference to it would dangle.
QCoro::Task<void> BagliAgaclarKarti::agaciAc(Kayit link) {
    if (link.yok() || !b_.durum) co_return;
    auto self = Bekci(this);
    try {
        co_await b_.durum->agacSec(link.kimlik("hedef_agac_id"));
    } catch (...) {
        // The profile stays where it is; the user is told why.
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    // Reached only after the switch succeeded, since the failure path has returned. The guard
    // keeps a card that has gone in the meantime from moving the navigator.
    if (self && b_.gezgin) b_.gezgin->ilkineDon();
}

// Asks, sends, then marks the row. A no, a card that has gone or a failed send ends it early, so
// the row changes only after the request went through.
QCoro::Task<void> BagliAgaclarKarti::erisimIste(Kayit link) {
    if (link.yok() || !b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Ağacın tamamını görmek için izin iste"));
    const QString metin = dil::ce(QStringLiteral(
        "İzin isteği karşı ağaçtaki aile üyelerine gönderilir. Biri kabul ederse o ağacı izleyici olarak "
        "görürsünüz; değişiklik yapamazsınız."));
    const bool evet =
        co_await geri_bildirim::onaySor(b_, this, baslik, metin, dil::ce(QStringLiteral("İzin iste")));
    // The guard is tested after the question too, because the card may go while it is open and
    // agacId_ is read next.
    if (!evet || !self) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacId_);
    govde.ata("eslesme_id", link["eslesme_id"]);
    try {
        co_await b_.api->post(QStringLiteral("erisim_iste"), govde, this);
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("İzin isteği gönderildi.")));
    // The handle is the list's own record: the change shows in baglantilar() too.
    link.ata("erisim", "bekliyor");
    // The kind goes from "izin" to "bekliyor", so this refill replaces the button with the waiting
    // text and the request cannot be sent twice from the same row.
    doldur();
}

// ---- BagliAtalarEkrani ----

BagliAtalarEkrani::BagliAtalarEkrani(Baglam& b, qint64 eslesmeId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), eslesmeId_(eslesmeId) {
    setObjectName(QStringLiteral("bagliAtalarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Bağlı ağaç")), true, e); });
    // Read once; a failure shows its text without retry.
    yukle(
        b_, [this] { return oku(); },
        [this](const Kayit& cevap) {
            cevap_ = cevap;
            // The choice starts anew from the answer. If numbers 1, 2 and 3 come and only 1 and 2
            // may be taken over, secim_ becomes {2}, because number 1 is left out in any case.
            secim_.clear();
            // Hidden ones too: the service decides what may come over.
            for (const Kayit& a : cevap["atalar"].ogeler())
                if (a["numara"].tamsayi().value_or(0) > 1 && a.bayrak("aktarilabilir"))
                    secim_.insert(a.kimlik("numara"));
            // Comes after the loop because satirDoldur() sets each tick from secim_.
            guncelle();
        },
        YuklemeAyari().tekrarsiz());
}

QCoro::Task<Kayit> BagliAtalarEkrani::oku() {
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!b_.api || !agacId)
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu.")));
    const Sorgu sorgu{{QStringLiteral("agac_id"), *agacId},
                      {QStringLiteral("eslesme_id"), eslesmeId_},
                      {QStringLiteral("nesil"), 5}};
    co_return co_await b_.api->get(QStringLiteral("bagli_gorunum"), sorgu, this);
}

QString BagliAtalarEkrani::hataMetni() const { return hal() == Hal::Hata ? halMetni() : QString(); }

void BagliAtalarEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal == Hal::Hata)
        BosDurum::halSayfasi(sayfa, tema::glif::baglantiKirik, QStringLiteral("hataMetni"));
    else
        Ekran::halSayfasiKur(sayfa, hal);
}

void BagliAtalarEkrani::kur(QWidget* sayfa) {
    // The label belongs to the bar set up in the constructor; it is borrowed here so that
    // guncelle() can put the tree's name into it.
    baslik_ = bar<UstBar>()->baslik();
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("bagliSayfa"));
    duzen->addWidget(kaydirma, 1);
    QWidget* ic = kaydirma->icerik();
    auto* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::kil);
    not_ = new Yazi(QString(), tema::Rol::Aciklama, ic);
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    d->addWidget(not_);
    liste_ = new SatirListesi(ic);
    liste_->anahtarAta(&satirAnahtari);
    // A row begins as an empty widget because its kind is known only with its record;
    // satirDoldur() builds the inside at the first fill.
    liste_->kur([](QWidget* e) { return new QWidget(e); },
                [this](QWidget* s, const Kayit& k) { satirDoldur(s, k); });
    d->addWidget(liste_);

    aktarBolumu_ = agac_sayfasi::kolon(ic, QStringLiteral("aktarBolumu"));
    auto* ad = agac_sayfasi::duzen(aktarBolumu_);
    ad->addSpacing(tema::aralik::genis);
    aciklama_ = new Yazi(QString(), tema::Rol::GovdeOrta, aktarBolumu_);
    aciklama_->setWordWrap(true);
    ad->addWidget(aciklama_);
    ad->addSpacing(tema::aralik::kucuk);
    aktarDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Seçilenleri ağacıma ekle")), DugmeTuru::Dolu, aktarBolumu_);
    aktarDugmesi_->setObjectName(QStringLiteral("aktar"));
    aktarDugmesi_->setIcon(tema::ikon(tema::glif::birlestir, tema::renk::beyaz));
    connect(aktarDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(aktar()); });
    ad->addWidget(aktarDugmesi_);
    d->addWidget(aktarBolumu_);
    d->addStretch();
}

// A heading per generation, then its ancestors; the kind is part of the key, so a kept row
// never changes kind.
QString BagliAtalarEkrani::satirAnahtari(const Kayit& k) {
    // The heading of generation 2 gets "k2", a visible ancestor 5 "a5" and a hidden one "g5".
    if (k.bayrak("baslik")) return u'k' + QString::number(k.kimlik("kusak"));
    return (k.bayrak("gizli") ? u'g' : u'a') + QString::number(k.kimlik("numara"));
}

void BagliAtalarEkrani::guncelle() {
    if (!kuruldu() || !cevap_) return;
    const Kayit& c = *cevap_;
    baslik_->setText(
        dil::ce(QStringLiteral("Bağlı ağaç: {agac}"), {{QStringLiteral("agac"), c.alan("agac_ad")}}));
    const QString ben = c["ben"].alan("ad");
    not_->setText(
        dil::ce(QStringLiteral("{ad} için onaylanmış eşleşme. Karşı ailenin gizlilik ayarları "
                               "geçerlidir: yaşayanların adları kısaltılır, tarihleri gösterilmez."),
                {{QStringLiteral("ad"), ben}}));
    const std::vector<Kayit> atalar = c["atalar"].ogeler();
    // Generations come in the order of their first appearance, and ancestors keep their order
    // within one. Records of generations 1, 2, 1 give heading 1 with its two ancestors, then
    // heading 2 with its one.
    QList<qint64> kusaklar;
    for (const Kayit& a : atalar)
        if (!kusaklar.contains(a.kimlik("kusak"))) kusaklar.append(a.kimlik("kusak"));
    std::vector<Kayit> satirlar;
    bool aktarilacakVar = false;
    for (qint64 kusak : kusaklar) {
        Kayit baslik = Kayit::nesne();
        baslik.ata("baslik", true);
        baslik.ata("kusak", kusak);
        satirlar.push_back(baslik);
        for (const Kayit& a : atalar) {
            if (a.kimlik("kusak") != kusak) continue;
            // Number 1 is excluded just as in the preselection and in satirDoldur(). The three
            // tests must agree, or the section could show with nothing in it to send.
            aktarilacakVar = aktarilacakVar || (a.kimlik("numara") > 1 && a.bayrak("aktarilabilir"));
            satirlar.push_back(a);
        }
    }
    liste_->doldur(satirlar);
    aciklama_->setText(dil::ce(QStringLiteral("Seçili vefat etmiş ataları kendi ağacınızda {ad} kişisinin "
                                              "üstüne ekleyebilirsiniz. Ağacınızda zaten bulunan anne/baba "
                                              "eşleştirilir, kopya açılmaz."),
                               {{QStringLiteral("ad"), ben}}));
    aktarBolumu_->setVisible(c.bayrak("aktarabilir") && aktarilacakVar);
    dugmeGuncelle();
}

// Serves new and already filled rows alike: each branch builds its widgets if they are missing,
// then sets what can differ. It relies on satirAnahtari() for a kept row having the same kind and
// number, so two branches do not build into one widget.
void BagliAtalarEkrani::satirDoldur(QWidget* satir, const Kayit& a) {
    if (a.bayrak("baslik")) {
        auto* y = satir->findChild<Yazi*>();
        if (!y) {
            auto* d = new QVBoxLayout(satir);
            d->setContentsMargins(0, tema::aralik::olagan, 0, 0);
            d->addWidget(y = new Yazi(QString(), tema::Rol::AraBaslik, satir));
        }
        y->setText(bagli_agaclar::kusakAd(a.kimlik("kusak")));
        return;
    }
    const qint64 numara = a.kimlik("numara");
    if (a.bayrak("gizli")) {
        // One fill is enough here: the text is fixed, and the number in the object name is part of
        // the row's key.
        if (!satir->layout()) {
            auto* d = new QVBoxLayout(satir);
            d->setContentsMargins(0, 0, 0, 0);
            auto* s =
                new ListeSatiri(dil::ce(QStringLiteral("Gizli kişi (bu kolun üstü gösterilmez)")), {}, satir);
            s->setObjectName(QStringLiteral("gizli_%1").arg(numara));
            s->ondeSimgeAta(tema::glif::kilit, tema::renk::gri);
            s->basilabilirAta(false);
            d->addWidget(s);
        }
        return;
    }
    auto* kutu = satir->findChild<QCheckBox*>();
    auto* alt = satir->findChild<Yazi*>();
    if (!kutu) {
        auto* sd = new QVBoxLayout(satir);
        sd->setContentsMargins(0, tema::aralik::kil, 0, tema::aralik::kil);
        sd->setSpacing(0);
        kutu = new QCheckBox(satir);
        kutu->setObjectName(QStringLiteral("ata_%1").arg(numara));
        kutu->setFont(tema::stil(tema::Rol::Vurgu).yazi);
        // Capturing the number is sound because it is part of the key, so a kept row does not
        // change to another ancestor.
        connect(kutu, &QCheckBox::toggled, this, [this, numara](bool acik) {
            if (acik)
                secim_.insert(numara);
            else
                secim_.remove(numara);
            dugmeGuncelle();
        });
        sd->addWidget(kutu);
        alt = new Yazi(QString(), tema::Rol::Aciklama, satir);
        alt->renkAta(tema::renk::gri);
        alt->setContentsMargins(tema::aralik::kutuGirintisi, 0, 0, 0);
        sd->addWidget(alt);
    }
    const QString cins = a.alan("cinsiyet");
    const QString isaret = cins == u"K"   ? QStringLiteral("♀")
                           : cins == u"E" ? QStringLiteral("♂")
                                          : QStringLiteral("•");
    // Someone living shows no years, whatever the record holds. For the deceased a missing year
    // becomes a question mark, as in "1901 – ?".
    const QString yillar = a.bayrak("vefat")
                               ? a["dogum_yil"].metin(QStringLiteral("?")) + QStringLiteral(" – ") +
                                     a["vefat_yil"].metin(QStringLiteral("?"))
                               : dil::ce(QStringLiteral("Yaşıyor"));
    kutu->setText(isaret + u' ' + a.alan("ad"));
    {
        // Setting the tick from secim_ would otherwise emit toggled and run the handler above,
        // which writes to secim_ and updates the button for each row filled.
        const QSignalBlocker sessiz(kutu);
        kutu->setChecked(secim_.contains(numara));
    }
    // The user can toggle only boxes that the preselection also ticked, so secim_ loses and
    // regains numbers from that first set but gains no others.
    kutu->setEnabled(numara > 1 && a.bayrak("aktarilabilir") && cevap_ && cevap_->bayrak("aktarabilir"));
    kutu->setAccessibleDescription(yillar);
    alt->setText(yillar);
}

void BagliAtalarEkrani::dugmeGuncelle() {
    // The running import outweighs the choice: ticking a box meanwhile does not enable the button
    // again.
    if (aktarDugmesi_) aktarDugmesi_->setEnabled(!mesgul_ && !secim_.isEmpty());
}

QCoro::Task<void> BagliAtalarEkrani::aktar() {
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (secim_.isEmpty() || mesgul_ || !b_.api || !agacId) co_return;
    auto self = Bekci(this);
    // Set before the first wait, so a second call returns at the test above. Each path on which
    // the screen survives resets it.
    mesgul_ = true;
    dugmeGuncelle();
    // The set has no order to rely on; sorting gives the same request for the same choice.
    QList<qint64> sirali(secim_.begin(), secim_.end());
    std::sort(sirali.begin(), sirali.end());
    Kayit numaralar = Kayit::liste();
    for (qint64 n : sirali) numaralar.ekle(n);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", *agacId);
    govde.ata("eslesme_id", eslesmeId_);
    govde.ata("numaralar", numaralar);
    try {
        // The session's work: the import and the reload after it go on if the screen closes.
        // Made before the await: a temporary inside an awaited expression is not safe with this
        // compiler.
        Baglam* b = &b_;
        // Holds the guard and a pointer to the context instead of the screen, and tests the guard
        // first, so a call after the screen has closed shows no message.
        const std::function<void(const Kayit&)> yazildi = [b, self](const Kayit& cevap) {
            if (!self) return;
            geri_bildirim::mesaj(
                *b, dil::ce(QStringLiteral("{n} ata eklendi, {m} kişi zaten ağacınızdaydı."),
                            {{QStringLiteral("n"), cevap["eklenen"].metin(QStringLiteral("0"))},
                             {QStringLiteral("m"), cevap["eslesen"].metin(QStringLiteral("0"))}}));
        };
        const QString eylem = QStringLiteral("bagli_aktar");
        // The action, the body and the callback are locals of this coroutine, so they last until
        // the awaited work ends.
        co_await oturum_isleri::yazVeYenile(b_, eylem, govde, yazildi);
        if (!self) co_return;
        mesgul_ = false;
        Gezgin::kapat(this);
        co_return;
    } catch (const std::exception& e) {
        // Says nothing for a call whose screen went.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    // Only a failure comes this far, as success has returned above. The choice is untouched, so
    // the button comes back and the same ancestors can be sent again.
    if (!self) co_return;
    mesgul_ = false;
    dugmeGuncelle();
}
