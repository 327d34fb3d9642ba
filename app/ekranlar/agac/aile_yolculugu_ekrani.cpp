#include "ekranlar/agac/aile_yolculugu_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedWidget>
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
#include "ekranlar/agac/govde_yigini.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/bos_durum.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace aile_yolculugu {

namespace {

QString siraMetni(const Kayit& k) {
    if (!k["baslangic"].yok()) return k["baslangic"].metin();
    if (!k["bitis"].yok()) return k["bitis"].metin();
    return QStringLiteral("9999");
}

}  // namespace

QList<int> zamanSirasi(const Kayit& kayitlar) {
    const std::vector<Kayit> ogeler = kayitlar.ogeler();
    QStringList anahtarlar;
    QList<int> sira;
    for (size_t i = 0; i < ogeler.size(); ++i) {
        anahtarlar.append(siraMetni(ogeler[i]));
        sira.append(int(i));
    }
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
        if (!y.isEmpty() && !yillar.contains(y)) yillar.append(y);
    }
    return yillar.join(QStringLiteral(" – "));
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::aileYolculugu,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AileYolculuguEkrani(b)); });
}

}  // namespace aile_yolculugu

AileYolculuguEkrani::AileYolculuguEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("aileYolculuguEkrani"));
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { gorev::baslat(yukle()); });
    gorev::baslat(yukle());
}

QCoro::Task<void> AileYolculuguEkrani::yukle() {
    if (yukleniyor_) co_return;
    auto self = Bekci(this);
    yukleniyor_ = true;
    const auto agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    try {
        if (!b_.api || !agacId)
            throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu.")));
        const Sorgu sorgu{{QStringLiteral("agac_id"), *agacId}};
        const Kayit cevap = co_await b_.api->get(QStringLiteral("goc_haritasi"), sorgu, this);
        if (!self) co_return;
        // A text of an earlier failure stays: it goes only with the screen.
        cevap_ = cevap;
    } catch (const IptalEdildi&) {
        co_return;
    } catch (const ApiHata& e) {
        if (!self) co_return;
        hata_ = e.mesaj;
    } catch (...) {
        if (!self) co_return;
        hata_ = dil::ce(QStringLiteral("Bir hata oluştu."));
    }
    yukleniyor_ = false;
    if (kuruldu()) guncelle();
}

void AileYolculuguEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Ailenin yolculuğu")), true, sayfa);
    auto* yenile =
        bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    connect(yenile, &QAbstractButton::clicked, this, [this] { gorev::baslat(yukle()); });
    duzen->addWidget(bar);

    govde_ = govde_yigini::kur(sayfa, QStringLiteral("yolculukGovde"), tema::glif::bulutYok);
    duzen->addWidget(govde_.yigin, 1);

    auto* bos = new KaydirmaSayfasi(govde_.yigin);
    bos->duzen()->addSpacing(tema::aralik::bosUstu);
    auto* bosDurum =
        new BosDurum(tema::glif::dunya,
                     dil::ce(QStringLiteral(
                         "Henüz yer kaydı yok. Kişi profillerinde \"Yaşadığı yerler\" bölümünden doğum, göç "
                         "ve mezar yerlerini ekleyin.")),
                     nullptr, bos->icerik());
    bosDurum->setObjectName(QStringLiteral("yolculukBos"));
    bos->duzen()->addWidget(bosDurum);
    bos->duzen()->addStretch();
    bosSayfa_ = bos;
    govde_.yigin->addWidget(bos);

    sayfa_ = new KaydirmaSayfasi(govde_.yigin);
    icerik_ = sayfa_;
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
    if (harita_) haritaYeri_->addWidget(harita_);

    auto* serit = new KaydirmaSayfasi(sayfa_->icerik(), KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("ulkeSeridi"));
    serit->setFixedHeight(150);
    serit->duzen()->setSpacing(tema::aralik::orta);
    serit_ = serit->duzen();
    id->addWidget(serit);

    id->addWidget(
        new Yazi(dil::ce(QStringLiteral("Zaman çizelgesi")), tema::Rol::BolumBasligi, sayfa_->icerik()));
    zaman_ = new QVBoxLayout;
    zaman_->setContentsMargins(0, 0, 0, 0);
    zaman_->setSpacing(0);
    id->addLayout(zaman_);
    id->addStretch();
    govde_.yigin->addWidget(sayfa_);
}

void AileYolculuguEkrani::guncelle() {
    if (!govde_.yigin) return;
    if (!hata_.isEmpty()) {
        govde_.hataYazisi->setText(hata_);
        govde_.yigin->setCurrentWidget(govde_.hata);
        return;
    }
    if (!cevap_) {
        govde_.yigin->setCurrentWidget(govde_.bekleme);
        return;
    }
    const Kayit kayitlar = (*cevap_)["kayitlar"];
    if (kayitlar.boyut() == 0) {
        govde_.yigin->setCurrentWidget(bosSayfa_);
        return;
    }
    if (!harita_) {
        harita_ = kalici(new GocHaritasi(b_, b_.durum->agacId().value_or(0)));
        connect(harita_, &GocHaritasi::kisiSecildi, this,
                [this](qint64 kisi) { rota::git(b_, kisi_rotalari::profil, this, kisi); });
        haritaYeri_->addWidget(harita_);
    }
    sayfa_->koruyarak([&] {
        ulkelerDoldur((*cevap_)["ulkeler"]);
        zamanDoldur(kayitlar, (*cevap_)["turler"]);
    });
    govde_.yigin->setCurrentWidget(icerik_);
}

void AileYolculuguEkrani::ulkelerDoldur(const Kayit& ulkeler) {
    duzen::bosalt(serit_);
    QWidget* ebeveyn = serit_->parentWidget();
    for (const Kayit& u : ulkeler.ogeler()) {
        auto* kart = new QFrame(ebeveyn);
        kart->setObjectName(QStringLiteral("ulkeKarti"));
        tema::turAta(kart, tema::Tur::Kart);
        kart->setFixedWidth(190);
        auto* d = new QVBoxLayout(kart);
        d->setContentsMargins(tema::pay::esit(tema::aralik::olagan));
        d->setSpacing(tema::aralik::kil);
        const QString kod = u.alan("ulke");
        d->addWidget(
            new Yazi(kod.isEmpty() ? QStringLiteral("🌍") : yerler::bayrak(kod), tema::Rol::Gosterim, kart));
        auto* ad =
            new Yazi(kod.isEmpty() ? dil::ce(QStringLiteral("Ülke belirtilmemiş")) : uluslar::ulkeAd(kod),
                     tema::Rol::Vurgu, kart);
        ad->renkAta(tema::renk::yesil);
        ad->kisaltAta(1);
        d->addWidget(ad);
        if (const QString yillar = aile_yolculugu::ulkeYillari(u); !yillar.isEmpty()) {
            auto* y = new Yazi(yillar, tema::Rol::Aciklama, kart);
            y->renkAta(tema::renk::gri);
            d->addWidget(y);
        }
        d->addWidget(new Yazi(
            dil::ce(QStringLiteral("{n} kişi"),
                    {{QStringLiteral("n"), QString::number(u["kisi_sayisi"].tamsayi().value_or(0))}}),
            tema::Rol::Aciklama, kart));
        QStringList sehirler;
        for (const Kayit& s : u["sehirler"].ogeler()) {
            if (sehirler.size() == 2) break;
            sehirler.append(s.metin());
        }
        if (!sehirler.isEmpty()) {
            auto* s = new Yazi(sehirler.join(QStringLiteral(", ")), tema::Rol::Dipnot, kart);
            s->setObjectName(QStringLiteral("sehirler"));
            s->renkAta(tema::renk::gri);
            s->kisaltAta(2);
            d->addWidget(s);
        }
        d->addStretch();
        serit_->addWidget(kart);
    }
    serit_->addStretch();
}

void AileYolculuguEkrani::zamanDoldur(const Kayit& kayitlar, const Kayit& turler) {
    duzen::bosalt(zaman_);
    QWidget* ebeveyn = sayfa_->icerik();
    for (int i : aile_yolculugu::zamanSirasi(kayitlar)) {
        const Kayit k = kayitlar[i];
        const QString tur = k["tur"].metin();
        QString alt = aile_yolculugu::turEtiketi(tur, turler);
        alt += QStringLiteral(" · ") + yerler::yerAdi(k);
        auto* satir = new ListeSatiri(k.alan("kisi_ad"), alt, ebeveyn);
        satir->setObjectName(QStringLiteral("zamanSatiri"));
        satir->altBaslik()->renkAta(tema::renk::gri);
        auto* on = new QWidget(satir);
        auto* od = new QHBoxLayout(on);
        od->setContentsMargins(0, 0, 0, 0);
        od->setSpacing(0);
        const QString yillar = yerler::yerYillar(k);
        auto* y = new Yazi(yillar.isEmpty() ? QStringLiteral("—") : yillar, tema::Rol::SatirBasligi, on);
        y->setObjectName(QStringLiteral("zamanYillari"));
        y->renkAta(tema::renk::bakir);
        // A range does not fit 78 px in one line: its end goes under its start.
        y->setFixedWidth(78);
        y->setWordWrap(true);
        od->addWidget(y);
        od->addWidget(new Simge(yerler::yerTurIkon(tur), 18, tema::renk::ada, on));
        od->addSpacing(tema::aralik::kucuk);
        satir->ondeAta(on);
        const qint64 kisi = k["kisi_id"].tamsayi().value_or(qint64(k["kisi_id"].sayi().value_or(0)));
        connect(satir, &ListeSatiri::tiklandi, this,
                [this, kisi] { rota::git(b_, kisi_rotalari::profil, this, kisi); });
        zaman_->addWidget(satir);
    }
}
