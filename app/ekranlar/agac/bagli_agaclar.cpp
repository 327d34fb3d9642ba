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
#include "ekranlar/agac/govde_yigini.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace bagli_agaclar {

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
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(12, 12, 12, 12);
    duzen_->setSpacing(4);
    setVisible(false);
    gorev::baslat(yukle());
}

QCoro::Task<void> BagliAgaclarKarti::yukle() {
    if (!b_.api) co_return;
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
    duzen::bosalt(duzen_);
    setVisible(!baglantilar_.empty());
    if (baglantilar_.empty()) return;
    auto* baslik = new Yazi(QStringLiteral("🔗 ") + dil::ce(QStringLiteral("Başka aile ağaçlarında")),
                            tema::Rol::Vurgu, this);
    baslik->renkAta(tema::renk::yesil);
    duzen_->addWidget(baslik);
    for (size_t i = 0; i < baglantilar_.size(); ++i) {
        const Kayit& k = baglantilar_[i];
        auto* satir = new ListeSatiri(k["kisi_ad"].metin(),
                                      dil::ce(QStringLiteral("\"{agac}\" ağacında, onaylı eşleşme"),
                                              {{QStringLiteral("agac"), k.alan("agac_ad")}}),
                                      this);
        satir->setObjectName(QStringLiteral("baglanti"));
        if (k.bayrak("ata_var")) {
            satir->sondaAta(
                new Simge(layoutDirection() == Qt::RightToLeft ? tema::glif::ileriTers : tema::glif::ileri,
                          20, tema::renk::gri, satir));
            const qint64 eslesme = k.kimlik("eslesme_id");
            connect(satir, &ListeSatiri::tiklandi, this,
                    [this, eslesme] { rota::git(b_, agac_rotalari::bagliAtalar, this, eslesme); });
        } else {
            satir->basilabilirAta(false);
        }
        duzen_->addWidget(satir);

        const QString erisim = k["erisim"].metin();
        if (erisim == u"bekliyor" || erisim == u"reddedildi") {
            auto* y = new Yazi(erisim == u"bekliyor"
                                   ? dil::ce(QStringLiteral("Görme izni istendi, yanıt bekleniyor"))
                                   : dil::ce(QStringLiteral("Karşı aile görme izni vermedi")),
                               tema::Rol::Aciklama, this);
            y->setObjectName(QStringLiteral("erisimDurumu"));
            y->renkAta(tema::renk::gri);
            duzen_->addWidget(y);
            duzen_->addSpacing(6);
            continue;
        }
        const bool uye = erisim == u"uye";
        auto* d = new Dugme(uye ? dil::ce(QStringLiteral("Ağacın tamamını aç"))
                                : dil::ce(QStringLiteral("Ağacın tamamını görmek için izin iste")),
                            DugmeTuru::Cizgili, this);
        d->setObjectName(uye ? QStringLiteral("agaciAc") : QStringLiteral("izinIste"));
        d->setIcon(tema::ikon(uye ? tema::glif::soyAgaci : tema::glif::goz, tema::renk::yesil));
        const auto sira = qsizetype(i);
        connect(d, &QPushButton::clicked, this,
                [this, uye, sira] { gorev::baslat(uye ? agaciAc(sira) : erisimIste(sira)); });
        duzen_->addWidget(d, 0, Qt::AlignTrailing);
    }
}

QCoro::Task<void> BagliAgaclarKarti::agaciAc(qsizetype sira) {
    if (sira >= qsizetype(baglantilar_.size()) || !b_.durum) co_return;
    auto self = Bekci(this);
    const qint64 hedef = baglantilar_[size_t(sira)].kimlik("hedef_agac_id");
    try {
        co_await b_.durum->agacSec(hedef);
    } catch (const std::exception& e) {
        // The profile stays where it is; the user is told why.
        if (self) geri_bildirim::hataGoster(b_, this, e);
        co_return;
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    if (self && b_.gezgin) b_.gezgin->ilkineDon();
}

QCoro::Task<void> BagliAgaclarKarti::erisimIste(qsizetype sira) {
    if (sira >= qsizetype(baglantilar_.size()) || !b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Ağacın tamamını görmek için izin iste"));
    const QString metin = dil::ce(QStringLiteral(
        "İzin isteği karşı ağaçtaki aile üyelerine gönderilir. Biri kabul ederse o ağacı izleyici olarak "
        "görürsünüz; değişiklik yapamazsınız."));
    const bool evet =
        co_await geri_bildirim::onaySor(b_, this, baslik, metin, dil::ce(QStringLiteral("İzin iste")));
    if (!evet || !self) co_return;
    Kayit link = baglantilar_[size_t(sira)];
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
    link.ata("erisim", "bekliyor");
    doldur();
}

// ---- BagliAtalarEkrani ----

BagliAtalarEkrani::BagliAtalarEkrani(Baglam& b, qint64 eslesmeId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), eslesmeId_(eslesmeId) {
    setObjectName(QStringLiteral("bagliAtalarEkrani"));
    gorev::baslat(yukle());
}

QCoro::Task<void> BagliAtalarEkrani::yukle() {
    auto self = Bekci(this);
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        if (!b_.api || !agacId)
            throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu.")));
        const Sorgu sorgu{{QStringLiteral("agac_id"), *agacId},
                          {QStringLiteral("eslesme_id"), eslesmeId_},
                          {QStringLiteral("nesil"), 5}};
        const Kayit cevap = co_await b_.api->get(QStringLiteral("bagli_gorunum"), sorgu, this);
        if (!self) co_return;
        cevap_ = cevap;
        secim_.clear();
        // Hidden ones too: the service decides what may come over.
        for (const Kayit& a : cevap["atalar"].ogeler())
            if (a["numara"].tamsayi().value_or(0) > 1 && a.bayrak("aktarilabilir"))
                secim_.insert(a.kimlik("numara"));
    } catch (const IptalEdildi&) {
        co_return;
    } catch (const ApiHata& e) {
        if (!self) co_return;
        hata_ = e.mesaj;
    } catch (...) {
        if (!self) co_return;
        hata_ = dil::ce(QStringLiteral("Bir hata oluştu."));
    }
    if (kuruldu()) guncelle();
}

void BagliAtalarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Bağlı ağaç")), true, sayfa);
    baslik_ = bar->baslik();
    duzen->addWidget(bar);
    govde_ = govde_yigini::kur(sayfa, QStringLiteral("bagliGovde"), tema::glif::baglantiKirik);
    duzen->addWidget(govde_.yigin, 1);
    auto* kaydirma = new KaydirmaSayfasi(govde_.yigin);
    kaydirma->duzen()->setContentsMargins(14, 14, 14, 14);
    liste_ = new QVBoxLayout;
    liste_->setSpacing(2);
    kaydirma->duzen()->addLayout(liste_);
    kaydirma->duzen()->addStretch();
    icerik_ = kaydirma;
    govde_.yigin->addWidget(kaydirma);
}

void BagliAtalarEkrani::guncelle() {
    if (!govde_.yigin) return;
    if (cevap_)
        baslik_->setText(dil::ce(QStringLiteral("Bağlı ağaç: {agac}"),
                                 {{QStringLiteral("agac"), (*cevap_).alan("agac_ad")}}));
    if (!hata_.isEmpty()) {
        govde_.hataYazisi->setText(hata_);
        govde_.yigin->setCurrentWidget(govde_.hata);
        return;
    }
    if (!cevap_) {
        govde_.yigin->setCurrentWidget(govde_.bekleme);
        return;
    }
    duzen::bosalt(liste_);
    QWidget* ebeveyn = liste_->parentWidget();
    const Kayit& c = *cevap_;
    const QString ben = c["ben"].alan("ad");
    auto* not_ =
        new Yazi(dil::ce(QStringLiteral("{ad} için onaylanmış eşleşme. Karşı ailenin gizlilik ayarları "
                                        "geçerlidir: yaşayanların adları kısaltılır, tarihleri gösterilmez."),
                         {{QStringLiteral("ad"), ben}}),
                 tema::Rol::Aciklama, ebeveyn);
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    liste_->addWidget(not_);

    const bool aktarabilir = c.bayrak("aktarabilir");
    const std::vector<Kayit> atalar = c["atalar"].ogeler();
    QList<qint64> kusaklar;
    for (const Kayit& a : atalar)
        if (!kusaklar.contains(a.kimlik("kusak"))) kusaklar.append(a.kimlik("kusak"));
    bool aktarilacakVar = false;
    for (qint64 kusak : kusaklar) {
        liste_->addSpacing(12);
        liste_->addWidget(new Yazi(bagli_agaclar::kusakAd(kusak), tema::Rol::BolumBasligi, ebeveyn));
        for (const Kayit& a : atalar) {
            if (a.kimlik("kusak") != kusak) continue;
            const qint64 numara = a.kimlik("numara");
            const bool secilebilir = numara > 1 && a.bayrak("aktarilabilir");
            aktarilacakVar = aktarilacakVar || secilebilir;
            if (a.bayrak("gizli")) {
                auto* s = new ListeSatiri(dil::ce(QStringLiteral("Gizli kişi (bu kolun üstü gösterilmez)")),
                                          {}, ebeveyn);
                s->setObjectName(QStringLiteral("gizli_%1").arg(numara));
                s->ondeSimgeAta(tema::glif::kilit, tema::renk::gri);
                s->basilabilirAta(false);
                liste_->addWidget(s);
                continue;
            }
            const QString cins = a.alan("cinsiyet");
            const QString isaret = cins == u"K"   ? QStringLiteral("♀")
                                   : cins == u"E" ? QStringLiteral("♂")
                                                  : QStringLiteral("•");
            const QString alt = a.bayrak("vefat")
                                    ? a["dogum_yil"].metin(QStringLiteral("?")) + QStringLiteral(" – ") +
                                          a["vefat_yil"].metin(QStringLiteral("?"))
                                    : dil::ce(QStringLiteral("Yaşıyor"));
            auto* satir = new QWidget(ebeveyn);
            auto* sd = new QVBoxLayout(satir);
            sd->setContentsMargins(0, 2, 0, 2);
            sd->setSpacing(0);
            auto* kutu = new QCheckBox(isaret + u' ' + a.alan("ad"), satir);
            kutu->setObjectName(QStringLiteral("ata_%1").arg(numara));
            kutu->setFont(tema::stil(tema::Rol::Vurgu).yazi);
            kutu->setChecked(secim_.contains(numara));
            kutu->setEnabled(secilebilir && aktarabilir);
            kutu->setAccessibleDescription(alt);
            connect(kutu, &QCheckBox::toggled, this, [this, numara](bool acik) {
                if (acik)
                    secim_.insert(numara);
                else
                    secim_.remove(numara);
                dugmeGuncelle();
            });
            sd->addWidget(kutu);
            auto* y = new Yazi(alt, tema::Rol::Aciklama, satir);
            y->renkAta(tema::renk::gri);
            y->setContentsMargins(26, 0, 0, 0);
            sd->addWidget(y);
            liste_->addWidget(satir);
        }
    }
    aktarDugmesi_ = nullptr;
    if (aktarabilir && aktarilacakVar) {
        liste_->addSpacing(16);
        auto* aciklama =
            new Yazi(dil::ce(QStringLiteral("Seçili vefat etmiş ataları kendi ağacınızda {ad} kişisinin "
                                            "üstüne ekleyebilirsiniz. Ağacınızda zaten bulunan anne/baba "
                                            "eşleştirilir, kopya açılmaz."),
                             {{QStringLiteral("ad"), ben}}),
                     tema::Rol::GovdeKucuk, ebeveyn);
        aciklama->setWordWrap(true);
        liste_->addWidget(aciklama);
        liste_->addSpacing(8);
        aktarDugmesi_ =
            new Dugme(dil::ce(QStringLiteral("Seçilenleri ağacıma ekle")), DugmeTuru::Dolu, ebeveyn);
        aktarDugmesi_->setObjectName(QStringLiteral("aktar"));
        aktarDugmesi_->setIcon(tema::ikon(tema::glif::birlestir, tema::renk::beyaz));
        connect(aktarDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(aktar()); });
        liste_->addWidget(aktarDugmesi_);
    }
    dugmeGuncelle();
    govde_.yigin->setCurrentWidget(icerik_);
}

void BagliAtalarEkrani::dugmeGuncelle() {
    if (aktarDugmesi_) aktarDugmesi_->setEnabled(!mesgul_ && !secim_.isEmpty());
}

QCoro::Task<void> BagliAtalarEkrani::aktar() {
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (secim_.isEmpty() || mesgul_ || !b_.api || !agacId) co_return;
    auto self = Bekci(this);
    mesgul_ = true;
    dugmeGuncelle();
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
        const std::function<void(const Kayit&)> yazildi = [b, self](const Kayit& cevap) {
            if (!self) return;
            geri_bildirim::mesaj(
                *b, dil::ce(QStringLiteral("{n} ata eklendi, {m} kişi zaten ağacınızdaydı."),
                            {{QStringLiteral("n"), cevap["eklenen"].metin(QStringLiteral("0"))},
                             {QStringLiteral("m"), cevap["eslesen"].metin(QStringLiteral("0"))}}));
        };
        const QString eylem = QStringLiteral("bagli_aktar");
        co_await oturum_isleri::yazVeYenile(b_, eylem, govde, yazildi);
        if (!self) co_return;
        mesgul_ = false;
        Gezgin::kapat(this);
        co_return;
    } catch (const IptalEdildi&) {
        co_return;
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    mesgul_ = false;
    dugmeGuncelle();
}
