/*
 * Shows a tree's place records as a map, a strip of country cards and a timeline, the last two
 * filled from one answer. oku() fetches that answer, the load callback stores it in cevap_ and
 * calls guncelle(), and the record count tells content from emptiness. kur() builds the widgets
 * and guncelle() fills them, so filling waits until both a build and an answer are there. The map
 * is made once and put back into each later build. Free helpers order the records and turn their
 * fields into the texts shown.
 */
#include "ekranlar/agac/aile_yolculugu_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/uluslar.h"
#include "core/model/yerler.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/goc_haritasi.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/bos_durum.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace aile_yolculugu {

namespace {

// The key is compared as text, character by character, so "1923" comes before "1950". A record
// with neither date gets "9999" and lands behind those years.
QString siraMetni(const Kayit& k) {
    if (!k["baslangic"].yok()) return k["baslangic"].metin();
    if (!k["bitis"].yok()) return k["bitis"].metin();
    return QStringLiteral("9999");
}

}  // namespace

// Sorts positions against keys read once beforehand, leaving the records where they are. With
// starts of 1950, none and 1920, and no end on the second, the keys are "1950", "9999" and "1920"
// and the result is 2, 0, 1.
QList<int> zamanSirasi(const Kayit& kayitlar) {
    const std::vector<Kayit> ogeler = kayitlar.ogeler();
    QStringList anahtarlar;
    QList<int> sira;
    for (size_t i = 0; i < ogeler.size(); ++i) {
        anahtarlar.append(siraMetni(ogeler[i]));
        sira.append(int(i));
    }
    // The sort must be stable: records with equal keys, such as several undated ones, keep the
    // order of the answer.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) { return anahtarlar[a] < anahtarlar[b]; });
    return sira;
}

QString turEtiketi(const QString& tur, const Kayit& turler) {
    if (tur.isEmpty()) return {};
    if (const QString s = turler.alan(tur.toStdString()); !s.isEmpty()) return s;
    return yardimci::etiket(yerler::yerTurleri(), tur, tur);
}

QString ulkeYillari(const Kayit& ulke) {
    QStringList yillar;
    for (const char* alan : {"ilk_yil", "son_yil"}) {
        const QString y = ulke[alan].metin();
        // 1950 and 1972 give "1950 – 1972", 1950 twice gives "1950", and two nulls leave the text
        // empty, which hides the line on the card.
        if (!y.isEmpty() && !yillar.contains(y)) yillar.append(y);
    }
    return yillar.join(QStringLiteral(" – "));
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::aileYolculugu,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AileYolculuguEkrani(b)); });
}

}  // namespace aile_yolculugu

namespace {

// The order of the five texts is a contract with ulkeKartiDoldur(), which reaches them by layout
// index and casts each to Yazi unchecked. A widget put among them needs a matching text there. The
// stretch stands after the five, so that loop does not reach it.
QFrame* ulkeKartiYap(QWidget* ebeveyn) {
    auto* kart = new QFrame(ebeveyn);
    kart->setObjectName(QStringLiteral("ulkeKarti"));
    tema::turAta(kart, tema::Tur::Kart);
    kart->setFixedWidth(190);
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(tema::pay::esit(tema::aralik::olagan));
    d->setSpacing(tema::aralik::kil);
    d->addWidget(new Yazi(QString(), tema::Rol::Bayrak, kart));
    auto* ad = new Yazi(QString(), tema::Rol::KalinYesil, kart);
    ad->kisaltAta(1);
    d->addWidget(ad);
    auto* yillar = new Yazi(QString(), tema::Rol::Aciklama, kart);
    yillar->renkAta(tema::renk::gri);
    d->addWidget(yillar);
    d->addWidget(new Yazi(QString(), tema::Rol::Aciklama, kart));
    auto* sehirler = new Yazi(QString(), tema::Rol::Dipnot, kart);
    sehirler->setObjectName(QStringLiteral("sehirler"));
    sehirler->renkAta(tema::renk::gri);
    sehirler->kisaltAta(2);
    d->addWidget(sehirler);
    d->addStretch();
    return kart;
}

// The card's texts in order: flag, name, years, count, cities; an empty one hidden.
void ulkeKartiDoldur(QFrame* kart, const Kayit& u) {
    const QString kod = u.alan("ulke");
    QStringList sehirler;
    for (const Kayit& s : u["sehirler"].ogeler()) {
        // The first two cities are named and the rest left out; without cities the joined text is
        // empty and its label hidden.
        if (sehirler.size() == 2) break;
        sehirler.append(s.metin());
    }
    // A record without a country code still gets a card, with a globe and a fixed text in place of
    // flag and name.
    const QStringList metinler{
        kod.isEmpty() ? QStringLiteral("🌍") : yerler::bayrak(kod),
        kod.isEmpty() ? dil::ce(QStringLiteral("Ülke belirtilmemiş")) : uluslar::ulkeAd(kod),
        aile_yolculugu::ulkeYillari(u),
        dil::ce(QStringLiteral("{n} kişi"),
                {{QStringLiteral("n"), QString::number(u["kisi_sayisi"].tamsayi().value_or(0))}}),
        sehirler.join(QStringLiteral(", "))};
    auto* d = kart->layout();
    for (int i = 0; i < metinler.size(); ++i) {
        auto* y = static_cast<Yazi*>(d->itemAt(i)->widget());
        y->setText(metinler[i]);
        y->setVisible(!metinler[i].isEmpty());
    }
}

}  // namespace

AileYolculuguEkrani::AileYolculuguEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("aileYolculuguEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Ailenin yolculuğu")), true, e); });
    // A failure is shown for as long as the screen is open, without retry.
    yukle(
        b_, [this] { return oku(); },
        [this](const Kayit& cevap) {
            // Stored before guncelle(), which reads cevap_ and takes no argument.
            cevap_ = cevap;
            guncelle();
            return cevap["kayitlar"].boyut() > 0;
        },
        YuklemeAyari().tekrarsiz().bos(dil::metin(QStringLiteral(
            "Henüz yer kaydı yok. Kişi profillerinde \"Yaşadığı yerler\" bölümünden doğum, göç "
            "ve mezar yerlerini ekleyin."))));
}

QCoro::Task<Kayit> AileYolculuguEkrani::oku() {
    // A missing session state, tree or API is thrown as an error, so it takes the same way as a
    // failed request instead of needing a state of its own.
    const auto agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!b_.api || !agacId)
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu.")));
    // A local, not a braced temporary: g++ 12 cannot keep that across the await.
    const Sorgu sorgu{{QStringLiteral("agac_id"), *agacId}};
    co_return co_await b_.api->get(QStringLiteral("goc_haritasi"), sorgu, this);
}

void AileYolculuguEkrani::yenile() {
    if (hal() != Hal::Hata) yenidenYukle();
}

QString AileYolculuguEkrani::hataMetni() const { return hal() == Hal::Hata ? halMetni() : QString(); }

// Loading keeps the base class's page. What is left after the failure branch is the empty state,
// whose message sits in a scroll page so that it can be scrolled when the window is low.
void AileYolculuguEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal == Hal::Yukleniyor) {
        Ekran::halSayfasiKur(sayfa, hal);
        return;
    }
    if (hal == Hal::Hata) {
        BosDurum::halSayfasi(sayfa, tema::glif::bulutYok, QStringLiteral("hataMetni"));
        return;
    }
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->duzen()->addSpacing(tema::aralik::bosUstu);
    auto* bos = new BosDurum(tema::glif::dunya, {}, nullptr, kaydirma->icerik());
    bos->setObjectName(QStringLiteral("yolculukBos"));
    bos->metinEtiketi()->setObjectName(QStringLiteral("bosMetni"));
    kaydirma->duzen()->addWidget(bos);
    kaydirma->duzen()->addStretch();
    d->addWidget(kaydirma, 1);
}

void AileYolculuguEkrani::kur(QWidget* sayfa) {
    bar<UstBar>()->yenileEkle(this, [this] { yenile(); });
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);

    sayfa_ = new KaydirmaSayfasi(sayfa);
    duzen->addWidget(sayfa_, 1);
    auto* id = sayfa_->duzen();
    id->setContentsMargins(tema::pay::kart);
    id->setSpacing(tema::aralik::olagan);
    auto* not_ = new Yazi(
        dil::ce(QStringLiteral("Konumlar yalnız ülke / şehir düzeyinde tutulur; adres ve canlı konum yok.")),
        tema::Rol::Aciklama, sayfa_->icerik());
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    id->addWidget(not_);
    id->addWidget(
        new Yazi(dil::ce(QStringLiteral("Göç haritası")), tema::Rol::BolumBasligi, sayfa_->icerik()));
    haritaYeri_ = new QVBoxLayout;
    haritaYeri_->setContentsMargins(0, 0, 0, 0);
    id->addLayout(haritaYeri_);
    // On a later build the existing map moves into the new layout. On the first there is none yet,
    // and guncelle() makes it.
    if (harita_) haritaYeri_->addWidget(harita_);

    auto* serit = new KaydirmaSayfasi(sayfa_->icerik(), KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("ulkeSeridi"));
    serit->setFixedHeight(150);
    ulkeler_ = new SatirListesi(serit->icerik(), Qt::Horizontal);
    ulkeler_->layout()->setSpacing(tema::aralik::orta);
    ulkeler_->anahtarAta([](const Kayit& u) { return u.alan("ulke"); });
    ulkeler_->kur(&ulkeKartiYap, &ulkeKartiDoldur);
    serit->duzen()->addWidget(ulkeler_);
    serit->duzen()->addStretch();
    id->addWidget(serit);

    id->addWidget(
        new Yazi(dil::ce(QStringLiteral("Zaman çizelgesi")), tema::Rol::BolumBasligi, sayfa_->icerik()));
    zaman_ = new SatirListesi(sayfa_->icerik());
    zaman_->kur([this](QWidget* e) { return zamanSatiriYap(e); },
                [this](ListeSatiri* s, const Kayit& k) { zamanSatiriDoldur(s, k); });
    id->addWidget(zaman_);
    id->addStretch();
}

void AileYolculuguEkrani::guncelle() {
    // A call before the build or before the first answer does nothing, since the widgets used
    // below are set by kur().
    if (!kuruldu() || !cevap_) return;
    const Kayit kayitlar = (*cevap_)["kayitlar"];
    if (kayitlar.boyut() == 0) return;
    // An answer exists only if oku() found b_.durum and a selected tree, which is why b_.durum is
    // used unchecked here. Once harita_ is set, a reload refills the cards and the timeline
    // without making a second map.
    if (!harita_) {
        harita_ = kalici(new GocHaritasi(b_, b_.durum->agacId().value_or(0)));
        connect(harita_, &GocHaritasi::kisiSecildi, this,
                [this](qint64 kisi) { rota::git(b_, kisi_rotalari::profil, this, kisi); });
        haritaYeri_->addWidget(harita_);
    }
    std::vector<Kayit> sirali;
    for (int i : aile_yolculugu::zamanSirasi(kayitlar)) sirali.push_back(kayitlar[i]);
    sayfa_->koruyarak([&] {
        ulkeler_->doldur((*cevap_)["ulkeler"].ogeler());
        zaman_->doldur(sirali);
    });
}

ListeSatiri* AileYolculuguEkrani::zamanSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("zamanSatiri"));
    satir->baslik()->rolAta(tema::Rol::Vurgu);
    satir->altBaslik()->renkAta(tema::renk::gri);
    // The year column and the icon share one widget, which is handed to the row as its leading
    // part. zamanSatiriDoldur() finds them again by object name and by type, so neither may change
    // here alone.
    auto* on = new QWidget(satir);
    auto* od = new QHBoxLayout(on);
    od->setContentsMargins(0, 0, 0, 0);
    od->setSpacing(0);
    auto* y = new Yazi(QString(), tema::Rol::YilSutunu, on);
    y->setObjectName(QStringLiteral("zamanYillari"));
    // A range does not fit 78 px in one line: its end goes under its start.
    y->setFixedWidth(78);
    y->setWordWrap(true);
    od->addWidget(y);
    od->addWidget(new Simge(0, 18, tema::renk::ada, on));
    od->addSpacing(tema::aralik::kucuk);
    satir->ondeAta(on);
    // The handler is made once, before the row has a record, so the person is looked up through
    // the row at the click.
    connect(satir, &ListeSatiri::tiklandi, this, [this, satir] {
        rota::git(b_, kisi_rotalari::profil, this, zaman_->kayit(satir).kimlik("kisi_id"));
    });
    return satir;
}

// Sets every part that zamanSatiriYap() left empty (title, line, years and icon), so a row that is
// filled again shows nothing of its earlier record.
void AileYolculuguEkrani::zamanSatiriDoldur(ListeSatiri* satir, const Kayit& k) {
    const QString tur = k["tur"].metin();
    satir->baslikAta(k.alan("kisi_ad"));
    // Rows are filled from an answer, whose kinds name the row's kind.
    const Kayit turler = cevap_ ? (*cevap_)["turler"] : Kayit();
    satir->altBaslikAta(aile_yolculugu::turEtiketi(tur, turler) + QStringLiteral(" · ") + yerler::yerAdi(k));
    const QString yillar = yerler::yerYillar(k);
    satir->findChild<Yazi*>(QStringLiteral("zamanYillari"))
        ->setText(yillar.isEmpty() ? QStringLiteral("—") : yillar);
    satir->onde()->findChild<Simge*>()->glifAta(yerler::yerTurIkon(tur), tema::renk::ada);
}
