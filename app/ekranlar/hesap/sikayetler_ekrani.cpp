#include "ekranlar/hesap/sikayetler_ekrani.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantMap>

#include "core/cerceve/baglam.h"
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
#include "widgets/bos_durum.h"
#include "widgets/donen_halka.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace sikayetler_ekrani {

yardimci::Etiketler hedefTur() {
    return {
        {QStringLiteral("kisi"), dil::ce(QStringLiteral("Profil"))},
        {QStringLiteral("ani"), dil::ce(QStringLiteral("Anı"))},
        {QStringLiteral("yorum"), dil::ce(QStringLiteral("Yorum"))},
        {QStringLiteral("soru"), dil::ce(QStringLiteral("Soru"))},
        {QStringLiteral("uye"), dil::ce(QStringLiteral("Üye"))},
    };
}

std::optional<QStringList> kanitSatirlari(const Kayit& kanit) {
    if (!kanit.nesneMi() || kanit.boyut() == 0) return std::nullopt;
    QStringList satirlar;
    for (const auto& [anahtar, deger] : kanit.alanlar()) {
        if (deger.yok()) continue;
        const QString metin =
            deger.nesneMi() || deger.listeMi() ? QString::fromUtf8(deger.yaz()) : deger.metin();
        if (metin.isEmpty()) continue;
        satirlar << anahtar + QStringLiteral(": ") + metin;
    }
    return satirlar;
}

QWidget* kararIcerigi() {
    auto* icerik = new QWidget;
    QVBoxLayout* d =
        diyalog_govdesi::kur(icerik, QStringLiteral("kararDiyalogu"), dil::ce(QStringLiteral("Karar ver")));
    auto* kararEtiketi = new Yazi(dil::ce(QStringLiteral("Karar")), tema::Rol::Dipnot, icerik);
    d->addWidget(kararEtiketi);
    auto* karar = new QComboBox(icerik);
    karar->setObjectName(QStringLiteral("karar"));
    karar->setAccessibleName(kararEtiketi->text());
    for (const auto& [anahtar, etiket] : sikayet::sikayetKararEtiket()) karar->addItem(etiket, anahtar);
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
            return QVariant(QVariantMap{{QStringLiteral("karar"), karar->currentData().toString()},
                                        {QStringLiteral("gerekce"), gerekce->toPlainText()}});
        });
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

Yazi* satirYazi(const QString& metin, tema::Rol rol, QWidget* ebeveyn) {
    auto* y = new Yazi(metin, rol, ebeveyn);
    y->setWordWrap(true);
    return y;
}

}  // namespace

SikayetlerEkrani::SikayetlerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("sikayetlerEkrani"));
    gorev::baslat(yukle());
}

void SikayetlerEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Şikâyetler")), true, sayfa);
    // The desktop's stand-in for pulling the list down.
    IkonDugme* yenile =
        bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    connect(yenile, &QToolButton::clicked, this, [this] { gorev::baslat(yukle()); });
    duzen->addWidget(bar);

    auto* ust = new QWidget(sayfa);
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(16, 12, 16, 12);
    ud->setSpacing(12);
    ud->addWidget(
        new BilgiKutusu(dil::ce(QStringLiteral("Kendinizle ilgili şikâyetler size gösterilmez; onlara "
                                               "başka bir yönetici ya da platform ekibi bakar.")),
                        tema::glif::kalkanDuz, ust));
    auto* secici = new QFrame(ust);
    secici->setObjectName(QStringLiteral("filtreSecici"));
    tema::turAta(secici, tema::Tur::Secici);
    auto* sd = new QHBoxLayout(secici);
    sd->setContentsMargins(3, 3, 3, 3);
    sd->setSpacing(3);
    filtreler_.clear();
    const std::pair<QString, QString> filtreler[] = {
        {se::kAcik, dil::ce(QStringLiteral("Açık"))},
        {se::kItiraz, dil::ce(QStringLiteral("İtiraz"))},
        {se::kKararaBaglandi, dil::ce(QStringLiteral("Karara bağlandı"))},
    };
    for (const auto& [anahtar, etiket] : filtreler) {
        auto* f = new Dugme(etiket, DugmeTuru::Cip, secici);
        f->setObjectName(QStringLiteral("filtre_") + anahtar);
        f->setProperty("filtre", anahtar);
        connect(f, &QPushButton::clicked, this, [this, anahtar] { filtreSec(anahtar); });
        sd->addWidget(f, 1);
        filtreler_ << f;
    }
    ud->addWidget(secici);
    duzen->addWidget(ust);

    govde_ = new QStackedWidget(sayfa);
    auto* bekle = new QWidget;
    auto* bd = new QVBoxLayout(bekle);
    auto* halka = new DonenHalka(28, tema::renk::yesil, bekle);
    halka->setObjectName(QStringLiteral("yukleniyor"));
    bd->addWidget(halka, 0, Qt::AlignCenter);
    govde_->addWidget(bekle);
    liste_ = new KaydirmaSayfasi;
    liste_->setObjectName(QStringLiteral("sikayetListesi"));
    liste_->duzen()->setContentsMargins(16, 4, 16, 24);
    kartlar_ = new QVBoxLayout;
    kartlar_->setSpacing(10);
    liste_->duzen()->addLayout(kartlar_);
    liste_->duzen()->addStretch();
    govde_->addWidget(liste_);
    duzen->addWidget(govde_, 1);
}

void SikayetlerEkrani::guncelle() {
    for (Dugme* f : std::as_const(filtreler_)) f->setChecked(f->property("filtre").toString() == filtre_);
    govde_->setCurrentIndex(yukleniyor_ ? 0 : 1);
    listeGuncelle();
}

void SikayetlerEkrani::filtreSec(const QString& filtre) {
    filtre_ = filtre;
    gorev::baslat(yukle());
}

QCoro::Task<void> SikayetlerEkrani::yukle() { co_await yukleIc(); }

QCoro::Task<bool> SikayetlerEkrani::yukleIc() {
    const quint64 no = ++sonYukleme_;
    const QString filtre = filtre_;
    yukleniyor_ = true;
    if (kuruldu()) guncelle();
    auto self = Bekci(this);
    try {
        if (!b_.api) throw std::runtime_error("no service client");
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        const Sorgu sorgu{{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()},
                          {QStringLiteral("durum"), filtre}};
        const QString eylem = QStringLiteral("sikayet_listesi");
        const Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
        if (!self) co_return false;
        // An answer outrun by a later load is dropped.
        if (no == sonYukleme_) {
            sikayetler_ = cevap["sikayetler"].ogeler();
            listeFiltresi_ = filtre;
        }
    } catch (const IptalEdildi&) {
        co_return false;  // the page is going: nothing of it is touched
    } catch (const std::exception& e) {
        if (self && no == sonYukleme_) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return false;
    if (no == sonYukleme_) {
        yukleniyor_ = false;
        if (kuruldu()) guncelle();
    }
    Q_EMIT yuklemeBitti();
    co_return true;
}

void SikayetlerEkrani::listeGuncelle() {
    liste_->koruyarak([this] {
        duzen::bosalt(kartlar_);
        if (sikayetler_.empty()) {
            kartlar_->addSpacing(60);
            auto* bos = new BosDurum(tema::glif::kalkan, dil::ce(QStringLiteral("Kayıt yok.")));
            bos->setObjectName(QStringLiteral("bos"));
            kartlar_->addWidget(bos);
            return;
        }
        for (const Kayit& s : sikayetler_) kartlar_->addWidget(kart(s, liste_->icerik()));
    });
}

QWidget* SikayetlerEkrani::kart(const Kayit& s, QWidget* ebeveyn) {
    auto* k = new QFrame(ebeveyn);
    k->setObjectName(QStringLiteral("sikayetKarti"));
    tema::turAta(k, tema::Tur::Kart);
    auto* d = new QVBoxLayout(k);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(8);

    // 1. The number, the reason and the state.
    auto* ilk = new QHBoxLayout;
    const QString no = s.icerir("no") && !s["no"].yok() ? s["no"].metin() : s["id"].metin();
    auto* baslik = satirYazi(QStringLiteral("#") + no + QStringLiteral(" · ") + s.alan("neden_etiket"),
                             tema::Rol::Vurgu, k);
    baslik->setObjectName(QStringLiteral("baslik"));
    ilk->addWidget(baslik, 1);
    const QString durum = s.alan("durum");
    auto* durumRozeti = kumRozet(yardimci::etiket(sikayet::sikayetDurumEtiket(), durum, durum), k);
    durumRozeti->setObjectName(QStringLiteral("durum"));
    ilk->addWidget(durumRozeti, 0, Qt::AlignTop);
    d->addLayout(ilk);

    // 2. What was reported, and whether the platform's team looks at it.
    const QString hedef = s.alan("hedef_tur");
    const bool platform = s["platform"].dogru();
    if (s.icerir("hedef_tur") || platform) {
        auto* rozetler = new QHBoxLayout;
        rozetler->setSpacing(6);
        if (s.icerir("hedef_tur")) {
            auto* r = kumRozet(yardimci::etiket(se::hedefTur(), hedef, hedef), k);
            r->setObjectName(QStringLiteral("hedef"));
            rozetler->addWidget(r);
        }
        if (platform) {
            auto* r = Rozet::altin(dil::ce(QStringLiteral("Platform incelemesi")), tema::glif::dunya, k);
            r->setObjectName(QStringLiteral("platform"));
            rozetler->addWidget(r);
        }
        rozetler->addStretch();
        d->addLayout(rozetler);
    }

    // 3. Who and when.
    QStringList kimler;
    if (const QString a = s.alan("sikayet_eden"); !a.isEmpty())
        kimler << dil::ce(QStringLiteral("Şikâyet eden: {a}"), {{QStringLiteral("a"), a}});
    if (const QString a = s.alan("hedef_sahibi_ad"); !a.isEmpty())
        kimler << dil::ce(QStringLiteral("İçerik sahibi: {a}"), {{QStringLiteral("a"), a}});
    if (const QString z = s.alan("olusturma"); !z.isEmpty() && b_.bicim)
        kimler << yardimci::zamanOnce(*b_.bicim, z, b_.saat.simdi());
    if (!kimler.isEmpty()) {
        auto* y = satirYazi(kimler.join(QStringLiteral(" · ")), tema::Rol::Aciklama, k);
        y->setObjectName(QStringLiteral("kimler"));
        y->renkAta(tema::renk::gri);
        d->addWidget(y);
    }

    // 4. The reporter's note.
    if (const QString a = s.alan("aciklama"); !a.isEmpty()) {
        auto* y = satirYazi(QStringLiteral("“") + a + QStringLiteral("”"), tema::Rol::Alinti, k);
        y->setObjectName(QStringLiteral("aciklama"));
        d->addWidget(y);
    }

    // 5. The content as it stood when it was reported.
    if (const auto satirlar = se::kanitSatirlari(s["kanit"])) {
        auto* kutu = new QFrame(k);
        kutu->setObjectName(QStringLiteral("kanit"));
        tema::turAta(kutu, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kutu);
        kd->setContentsMargins(10, 8, 10, 8);
        kd->setSpacing(4);
        kd->addWidget(satirYazi(dil::ce(QStringLiteral("Kanıt (şikâyet anındaki içerik)")),
                                tema::Rol::EtiketKucuk, kutu));
        for (const QString& satir : *satirlar) {
            auto* y = satirYazi(satir, tema::Rol::GovdeKucuk, kutu);
            y->setObjectName(QStringLiteral("kanitSatiri"));
            kd->addWidget(y);
        }
        d->addWidget(kutu);
    }

    // 6. The appeal.
    if (const QString m = s.alan("itiraz_metin"); !m.isEmpty()) {
        auto* itiraz = new BilgiKutusu(dil::ce(QStringLiteral("İtiraz: {m}"), {{QStringLiteral("m"), m}}),
                                       tema::glif::geriAl, k);
        itiraz->setObjectName(QStringLiteral("itiraz"));
        d->addWidget(itiraz);
    }

    // 7. The decision taken.
    if (const QString karar = s.alan("karar"); !karar.isEmpty()) {
        auto* y = satirYazi(
            dil::ce(QStringLiteral("Karar: {k}"),
                    {{QStringLiteral("k"), yardimci::etiket(sikayet::sikayetKararEtiket(), karar, karar)}}),
            tema::Rol::Vurgu, k);
        y->setObjectName(QStringLiteral("karar"));
        d->addWidget(y);
        if (const QString g = s.alan("karar_gerekce"); !g.isEmpty()) {
            auto* gy = satirYazi(dil::ce(QStringLiteral("Gerekçe: {g}"), {{QStringLiteral("g"), g}}),
                                 tema::Rol::GovdeKucuk, k);
            gy->setObjectName(QStringLiteral("gerekce"));
            gy->renkAta(tema::renk::gri);
            d->addWidget(gy);
        }
    }

    // 8. Deciding follows the filter the list was loaded for, not the complaint's own state.
    if (listeFiltresi_ == se::kAcik || listeFiltresi_ == se::kItiraz) {
        auto* ver = new Dugme(dil::ce(QStringLiteral("Karar ver")), DugmeTuru::Dolu, k);
        ver->setObjectName(QStringLiteral("kararVer"));
        ver->setIcon(tema::ikon(tema::glif::tokmak, tema::renk::beyaz));
        connect(ver, &QPushButton::clicked, this, [this, s] { gorev::baslat(kararVer(s)); });
        d->addWidget(ver);
    }
    return k;
}

QCoro::Task<void> SikayetlerEkrani::kararVer(Kayit sikayet) {
    auto self = Bekci(this);
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!b_.sunum || !b_.api) co_return;
    const QVariant cevap = co_await b_.sunum->diyalog(se::kararIcerigi());
    if (!self) co_return;
    const QVariantMap secim = cevap.toMap();
    if (!cevap.isValid() || secim.isEmpty()) {
        Q_EMIT kararBitti();
        co_return;
    }
    const QString gerekce = secim.value(QStringLiteral("gerekce")).toString().trimmed();
    if (gerekce.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Gerekçe zorunludur.")), true);
        Q_EMIT kararBitti();
        co_return;
    }
    try {
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("id", sikayet["id"]);
        govde.ata("karar", secim.value(QStringLiteral("karar")).toString());
        govde.ata("gerekce", gerekce);
        const QString eylem = QStringLiteral("sikayet_karar");
        // The decision is the session's: it is recorded even if the screen closes meanwhile.
        co_await oturum_isleri::yaz(b_, eylem, govde);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Karar kaydedildi.")));
        if (!co_await yukleIc()) co_return;
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT kararBitti();
}
