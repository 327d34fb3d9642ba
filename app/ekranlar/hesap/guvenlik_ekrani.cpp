#include "ekranlar/hesap/guvenlik_ekrani.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <exception>
#include <tuple>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/hesap/verilerim.h"
#include "widgets/anahtar.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace guvenlik_ekrani {

bool kapaliDegilse(const Kayit& deger) {
    if (deger.mantiksalMi()) return deger.dogru();
    if (deger.sayiMi()) return deger.sayi().value_or(1) != 0;
    if (deger.metinMi()) return deger.metin() != u"0";
    return true;
}

bool acikIse(const Kayit& deger) {
    if (deger.mantiksalMi()) return deger.dogru();
    if (deger.sayiMi()) return deger.sayi().value_or(0) == 1;
    if (deger.metinMi()) return deger.metin() == u"1";
    return false;
}

QString gecerliSecim(const Kayit& deger, const QStringList& gecerli) {
    if (!deger.metinMi()) return {};
    const QString m = deger.metin();
    return gecerli.contains(m) ? m : QString();
}

Ayarlar oku(const Kayit& ayarlar) {
    return {.pushOnizleme = kapaliDegilse(ayarlar["push_onizleme"]),
            .haftalikOzet = kapaliDegilse(ayarlar["haftalik_ozet"]),
            .onayKalvix = acikIse(ayarlar["onay_kalvix"]),
            .tarihBicimi = gecerliSecim(ayarlar["tarih_bicimi"], kTarihBicimleri),
            .adSirasi = gecerliSecim(ayarlar["ad_sirasi"], kAdSiralari)};
}

namespace {
const char* bir(bool b) { return b ? "1" : "0"; }
}  // namespace

Kayit govde(const Ayarlar& a) {
    Kayit k = Kayit::nesne();
    k.ata("push_onizleme", bir(a.pushOnizleme));
    k.ata("haftalik_ozet", bir(a.haftalikOzet));
    k.ata("onay_kalvix", bir(a.onayKalvix));
    k.ata("tarih_bicimi", a.tarihBicimi);
    k.ata("ad_sirasi", a.adSirasi);
    return k;
}

Kayit kayit(const Ayarlar& a) {
    Kayit k = Kayit::nesne();
    k.ata("push_onizleme", a.pushOnizleme);
    k.ata("haftalik_ozet", a.haftalikOzet);
    k.ata("onay_kalvix", a.onayKalvix);
    k.ata("tarih_bicimi", a.tarihBicimi);
    k.ata("ad_sirasi", a.adSirasi);
    return k;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::guvenlik,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new GuvenlikEkrani(b)); });
}

namespace {

QWidget* liste(QVBoxLayout*& duzen) {
    auto* w = new QWidget;
    duzen = new QVBoxLayout(w);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(tema::aralik::kucuk);
    return w;
}

// A switch with its title and the line that explains it.
Anahtar* anahtarSatiri(QVBoxLayout* d, const char* ad, const QString& baslik, const QString& alt) {
    auto* anahtar = new Anahtar(baslik, alt);
    anahtar->setObjectName(QLatin1String(ad));
    d->addWidget(anahtar);
    return anahtar;
}

QComboBox* secimSatiri(QVBoxLayout* d, const char* ad, const QString& baslik,
                       const QList<std::pair<QString, QString>>& secenekler) {
    auto* etiket = new Yazi(baslik, tema::Rol::Dipnot);
    etiket->renkAta(tema::renk::gri);
    d->addWidget(etiket);
    auto* kutu = new QComboBox;
    kutu->setObjectName(QLatin1String(ad));
    kutu->setAccessibleName(baslik);
    for (const auto& [deger, yazi] : secenekler) kutu->addItem(yazi, deger);
    etiket->setBuddy(kutu);
    d->addWidget(kutu);
    return kutu;
}

// The appeal's dialog; its result is the text when "Gönder" was pressed.
QWidget* itirazIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("itirazIcerigi"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::rahat);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Karara itiraz et")), tema::Rol::KartBasligi, icerik);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    auto* alan = sikayet::metinAlani(4, sikayet::kNotSiniri, icerik);
    alan->setObjectName(QStringLiteral("itirazMetni"));
    alan->setPlaceholderText(dil::ce(QStringLiteral("İtirazınızın gerekçesini yazın")));
    alan->setAccessibleName(alan->placeholderText());
    d->addWidget(alan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec, false); });
    auto* gonder = new Dugme(dil::ce(QStringLiteral("Gönder")), DugmeTuru::Dolu, icerik);
    gonder->setObjectName(QStringLiteral("gonder"));
    // The text travels as the result: the dialog's content is gone once it closes.
    QObject::connect(gonder, &QPushButton::clicked, gonder,
                     [gonder, alan] { Gezgin::kapat(gonder, alan->toPlainText()); });
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(gonder);
    d->addLayout(dugmeler);
    return icerik;
}

}  // namespace

}  // namespace guvenlik_ekrani

using namespace guvenlik_ekrani;

GuvenlikEkrani::GuvenlikEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("guvenlikEkrani"));
    yukleniyorGoster();
    gorev::baslat(yukle());
}

void GuvenlikEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Gizlilik ve güvenlik")), true, sayfa);
    IkonDugme* yenile =
        bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    connect(yenile, &QToolButton::clicked, this, [this] { gorev::baslat(yukle()); });
    duzen->addWidget(bar);

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("guvenlikSayfasi"));
    duzen->addWidget(sayfa_, 1);
    QBoxLayout* d = sayfa_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::genis);

    // Notifications and display.
    auto* ayar = new QWidget;
    auto* ad = new QVBoxLayout(ayar);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(tema::aralik::kucuk);
    pushOnizleme_ = anahtarSatiri(
        ad, "pushOnizleme", dil::ce(QStringLiteral("Kilit ekranında bildirim içeriğini göster")),
        dil::ce(QStringLiteral("Kapalıyken telefonunuzda yalnız \"Yeni bir bildiriminiz var\" görünür.")));
    connect(pushOnizleme_, &Anahtar::toggled, this, [this](bool a) { ayarlar_.pushOnizleme = a; });
    haftalikOzet_ = anahtarSatiri(
        ad, "haftalikOzet", dil::ce(QStringLiteral("Haftalık aile özeti")),
        dil::ce(QStringLiteral(
            "Haftada bir ailenizdeki yeni anıları, etkinlikleri ve doğum günlerini özetleyen bildirim.")));
    connect(haftalikOzet_, &Anahtar::toggled, this, [this](bool a) { ayarlar_.haftalikOzet = a; });
    const QString dilime = dil::ce(QStringLiteral("Dilime göre"));
    QList<std::pair<QString, QString>> bicimler;
    for (const QString& b : kTarihBicimleri) bicimler.append({b, b.isEmpty() ? dilime : b});
    tarihBicimi_ = secimSatiri(ad, "tarihBicimi", dil::ce(QStringLiteral("Tarih biçimi")), bicimler);
    connect(tarihBicimi_, &QComboBox::activated, this,
            [this] { ayarlar_.tarihBicimi = tarihBicimi_->currentData().toString(); });
    adSirasi_ = secimSatiri(ad, "adSirasi", dil::ce(QStringLiteral("Ad sırası")),
                            {{QString(), dilime},
                             {kAdSiralari[1], dil::ce(QStringLiteral("Ad Soyad"))},
                             {kAdSiralari[2], dil::ce(QStringLiteral("Soyad Ad"))}});
    connect(adSirasi_, &QComboBox::activated, this,
            [this] { ayarlar_.adSirasi = adSirasi_->currentData().toString(); });
    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, ayar);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setIcon(tema::ikon(tema::glif::kaydet, tema::renk::beyaz));
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(ayarKaydet()); });
    ad->addSpacing(tema::aralik::dar);
    ad->addWidget(kaydet_, 0, Qt::AlignLeading);
    d->addWidget(new Bolum(dil::ce(QStringLiteral("Bildirim ve görünüm")), ayar));

    auto* engeller = new Bolum(dil::ce(QStringLiteral("Engellediklerim")), liste(engelListesi_));
    engeller->setObjectName(QStringLiteral("engeller"));
    d->addWidget(engeller);
    auto* sikayetler =
        new Bolum(dil::ce(QStringLiteral("Şikâyetlerim ve hakkımdaki kararlar")), liste(sikayetListesi_));
    sikayetler->setObjectName(QStringLiteral("sikayetler"));
    d->addWidget(sikayetler);

    QVBoxLayout* od = nullptr;
    QWidget* oturumlar = liste(od);
    od->addLayout(oturumListesi_ = new QVBoxLayout);
    oturumListesi_->setSpacing(tema::aralik::dar);
    digerleri_ =
        new Dugme(dil::ce(QStringLiteral("Diğer tüm cihazlardan çık")), DugmeTuru::Cizgili, oturumlar);
    digerleri_->setObjectName(QStringLiteral("digerleriniKapat"));
    digerleri_->setIcon(tema::ikon(tema::glif::cikis, tema::renk::kirmizi));
    connect(digerleri_, &QPushButton::clicked, this, [this] { gorev::baslat(digerleriniKapat()); });
    od->addWidget(digerleri_, 0, Qt::AlignLeading);
    auto* ob = new Bolum(dil::ce(QStringLiteral("Açık oturumlar")), oturumlar);
    ob->setObjectName(QStringLiteral("oturumlar"));
    d->addWidget(ob);
    // The account's data and the ways out.
    d->addWidget(new VerilerimBolumu(b_, sayfa_->icerik()));
    d->addStretch();
}

void GuvenlikEkrani::guncelle() {
    ayarlarGuncelle();
    listelerGuncelle();
}

void GuvenlikEkrani::yenidenDene() { gorev::baslat(yukle()); }

void GuvenlikEkrani::ayarlarGuncelle() {
    const QSignalBlocker b1(pushOnizleme_), b2(haftalikOzet_);
    pushOnizleme_->setChecked(ayarlar_.pushOnizleme);
    haftalikOzet_->setChecked(ayarlar_.haftalikOzet);
    tarihBicimi_->setCurrentIndex(qMax(0, tarihBicimi_->findData(ayarlar_.tarihBicimi)));
    adSirasi_->setCurrentIndex(qMax(0, adSirasi_->findData(ayarlar_.adSirasi)));
    // Until a load succeeded there is nothing true to send back.
    kaydet_->setEnabled(yuklendi_ && !kaydediliyor_);
}

void GuvenlikEkrani::listelerGuncelle() {
    sayfa_->koruyarak([this] {
        duzen::bosalt(engelListesi_);
        if (engeller_.empty())
            engelListesi_->addWidget(
                Yazi::ikincil(dil::ce(QStringLiteral("Engellediğiniz ya da sessize aldığınız kimse yok.")),
                              tema::Rol::Govde, nullptr));
        for (const Kayit& e : engeller_) {
            const bool sessiz = e.alan("tur") == u"sessiz";
            const QString olusturma = e.alan("olusturma");
            QString alt =
                sessiz ? dil::ce(QStringLiteral("Sessize alındı")) : dil::ce(QStringLiteral("Engellendi"));
            if (!olusturma.isEmpty())
                alt += QStringLiteral(" · ") + yardimci::zamanOnce(*b_.bicim, olusturma);
            auto* satir = new ListeSatiri(e.alan("ad"), alt);
            satir->setObjectName(QStringLiteral("engel_%1").arg(e.kimlik("kullanici_id")));
            satir->basilabilirAta(false);
            satir->sikAta();
            satir->ondeSimgeAta(sessiz ? tema::glif::sessiz : tema::glif::engel, tema::renk::gri);
            auto* kaldir = new Dugme(dil::ce(QStringLiteral("Kaldır")), DugmeTuru::Metin);
            kaldir->setObjectName(QStringLiteral("kaldir"));
            kaldir->setAccessibleDescription(e.alan("ad"));
            connect(kaldir, &QPushButton::clicked, this, [this, e] { gorev::baslat(engelKaldir(e)); });
            satir->sondaAta(kaldir);
            engelListesi_->addWidget(satir);
        }

        duzen::bosalt(sikayetListesi_);
        if (sikayetler_.empty())
            sikayetListesi_->addWidget(
                Yazi::ikincil(dil::ce(QStringLiteral("Kayıt yok.")), tema::Rol::Govde, nullptr));
        for (const Kayit& s : sikayetler_) sikayetListesi_->addWidget(sikayetKarti(s, nullptr));

        duzen::bosalt(oturumListesi_);
        if (oturumlar_.empty())
            oturumListesi_->addWidget(
                Yazi::ikincil(dil::ce(QStringLiteral("Kayıt yok.")), tema::Rol::Govde, nullptr));
        bool baskasi = false;
        for (const Kayit& o : oturumlar_) {
            const bool bu = o.bayrak("bu_cihaz");
            baskasi = baskasi || !bu;
            const QString zaman = o.alan("son_kullanim");
            QString alt = dil::ce(
                QStringLiteral("Son kullanım: {z}"),
                {{QStringLiteral("z"), zaman.isEmpty() ? QString() : yardimci::zamanOnce(*b_.bicim, zaman)}});
            if (const QString ip = o.alan("ip"); !ip.isEmpty()) alt += QStringLiteral(" · ") + ip;
            auto* satir = new ListeSatiri(o.alan("cihaz"), alt);
            satir->setObjectName(QStringLiteral("oturum_%1").arg(o.alan("id")));
            satir->basilabilirAta(false);
            satir->sikAta();
            satir->ondeSimgeAta(bu ? tema::glif::cepTelefonu : tema::glif::cihazlar,
                                bu ? tema::renk::yesil : tema::renk::gri);
            if (bu) {
                satir->sondaAta(Rozet::yesil(dil::ce(QStringLiteral("Bu cihaz"))));
            } else {
                auto* kapat = new Dugme(dil::ce(QStringLiteral("Oturumu kapat")), DugmeTuru::Metin);
                kapat->setObjectName(QStringLiteral("oturumKapat"));
                kapat->setAccessibleDescription(o.alan("cihaz"));
                connect(kapat, &QPushButton::clicked, this, [this, o] { gorev::baslat(oturumKapat(o)); });
                satir->sondaAta(kapat);
            }
            oturumListesi_->addWidget(satir);
        }
        digerleri_->setVisible(baskasi);
    });
}

QWidget* GuvenlikEkrani::sikayetKarti(const Kayit& s, QWidget* ebeveyn) {
    auto* kart = new QFrame(ebeveyn);
    tema::turAta(kart, tema::Tur::Kart);
    kart->setObjectName(QStringLiteral("sikayet_%1").arg(s.alan("id")));
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::orta));
    d->setSpacing(tema::aralik::dar);

    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::kucuk);
    const QString no = s.icerir("no") && !s["no"].yok() ? s.alan("no") : s.alan("id");
    auto* baslik =
        new Yazi(u'#' + no + QStringLiteral(" · ") + s.alan("neden_etiket"), tema::Rol::Vurgu, kart);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setWordWrap(true);
    ust->addWidget(baslik, 1);
    const QString durum = s.alan("durum");
    auto* rozet = new Rozet(yardimci::etiket(sikayet::sikayetDurumEtiket(), durum, durum), tema::renk::kum,
                            tema::renk::gri, 0, kart);
    ust->addWidget(rozet, 0, Qt::AlignTop);
    d->addLayout(ust);

    if (const QString zaman = s.alan("olusturma"); !zaman.isEmpty()) {
        auto* z = new Yazi(yardimci::zamanOnce(*b_.bicim, zaman), tema::Rol::Dipnot, kart);
        z->setObjectName(QStringLiteral("zaman"));
        z->renkAta(tema::renk::gri);
        d->addWidget(z);
    }
    if (const QString karar = s.alan("karar"); !karar.isEmpty()) {
        auto* k = new Yazi(
            dil::ce(QStringLiteral("Karar: {k}"),
                    {{QStringLiteral("k"), yardimci::etiket(sikayet::sikayetKararEtiket(), karar, karar)}}),
            tema::Rol::VurguKucuk, kart);
        k->setObjectName(QStringLiteral("karar"));
        k->setWordWrap(true);
        d->addWidget(k);
    }
    if (const QString gerekce = s.alan("karar_gerekce"); !gerekce.isEmpty()) {
        auto* g = new Yazi(dil::ce(QStringLiteral("Gerekçe: {g}"), {{QStringLiteral("g"), gerekce}}),
                           tema::Rol::Aciklama, kart);
        g->setObjectName(QStringLiteral("gerekce"));
        g->renkAta(tema::renk::gri);
        g->setWordWrap(true);
        d->addWidget(g);
    }
    if (s.bayrak("itiraz_edilebilir")) {
        auto* itirazD = new Dugme(dil::ce(QStringLiteral("Karara itiraz et")), DugmeTuru::Metin, kart);
        itirazD->setObjectName(QStringLiteral("itiraz"));
        itirazD->setIcon(tema::ikon(tema::glif::geriAl));
        connect(itirazD, &QPushButton::clicked, this, [this, s] { gorev::baslat(itiraz(s)); });
        d->addWidget(itirazD, 0, Qt::AlignTrailing);
    }
    return kart;
}

QCoro::Task<void> GuvenlikEkrani::yukle() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const quint64 bu = ++sonYukleme_;
    Sorgu bos;
    Sorgu agac;
    if (const auto id = b_.durum ? b_.durum->agacId() : std::nullopt)
        agac.append({QStringLiteral("agac_id"), *id});
    const QString e1 = QStringLiteral("ayarlar");
    const QString e2 = QStringLiteral("engellerim");
    const QString e3 = QStringLiteral("sikayetlerim");
    const QString e4 = QStringLiteral("oturumlar");
    auto t1 = b_.api->get(e1, bos, this);
    auto t2 = b_.api->get(e2, bos, this);
    auto t3 = b_.api->get(e3, agac, this);
    auto t4 = b_.api->get(e4, bos, this);
    std::exception_ptr hata;
    try {
        auto hepsi = gorev::hepsi(std::move(t1), std::move(t2), std::move(t3), std::move(t4));
        const auto [ayar, engel, sikayet, oturum] = co_await std::move(hepsi);
        if (!self) co_return;
        // A later reload is under way: its answer is the one to show.
        if (bu != sonYukleme_) co_return;
        ayarlar_ = oku(ayar["ayarlar"]);
        engeller_ = engel["engeller"].ogeler();
        sikayetler_ = sikayet["sikayetler"].ogeler();
        oturumlar_ = oturum["oturumlar"].ogeler();
        yuklendi_ = true;
    } catch (const IptalEdildi&) {
        throw;  // the page went: nothing more to do or show
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self || bu != sonYukleme_) co_return;
    if (hal() != Hal::Icerik) icerikGoster();
    if (kuruldu()) guncelle();
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT islemBitti();
}

QCoro::Task<void> GuvenlikEkrani::ayarKaydet() {
    if (!yuklendi_ || kaydediliyor_ || !b_.api) co_return;
    auto self = Bekci(this);
    std::exception_ptr hata;
    {
        MesgulTutucu mesgul(this, kaydediliyor_, [this] {
            if (kuruldu()) kaydet_->setEnabled(yuklendi_ && !kaydediliyor_);
        });
        const Ayarlar gonderilen = ayarlar_;
        const Kayit istek = govde(gonderilen);
        const QString eylem = QStringLiteral("ayarlar_kaydet");
        try {
            const Kayit cevap = co_await b_.api->post(eylem, istek, this);
            if (!self) co_return;
            const Kayit yeni = cevap["ayarlar"];
            if (b_.durum) b_.durum->ayarlarGuncelle(yeni.nesneMi() ? yeni.kopya() : kayit(gonderilen));
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ayarlar kaydedildi.")));
        } catch (const IptalEdildi&) {
            throw;  // the page went: nothing more to do or show
        } catch (...) {
            hata = std::current_exception();
        }
    }
    if (!self) co_return;
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT islemBitti();
}

QCoro::Task<std::optional<Kayit>> GuvenlikEkrani::islem(QString eylem, Kayit govde) {
    auto self = Bekci(this);
    std::exception_ptr hata;
    try {
        Kayit cevap = co_await b_.api->post(eylem, govde, this);
        co_return cevap;
    } catch (const IptalEdildi&) {
        throw;  // the page went: nothing more to do or show
    } catch (...) {
        hata = std::current_exception();
    }
    if (self) {
        geri_bildirim::hataGoster(b_, this, hata);
        Q_EMIT islemBitti();
    }
    co_return std::nullopt;
}

QCoro::Task<void> GuvenlikEkrani::bittiYenile(QString tamam) {
    geri_bildirim::mesaj(b_, tamam);
    co_await yukle();
}

QCoro::Task<void> GuvenlikEkrani::engelKaldir(Kayit engel) {
    if (!b_.api) co_return;
    Kayit g = Kayit::nesne();
    g.ata("kullanici_id", engel.kimlik("kullanici_id"));
    g.ata("tur", engel["tur"]);
    const QString eylem = QStringLiteral("engel_kaldir");
    auto self = Bekci(this);
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("Kaldırıldı."));
    co_await bittiYenile(tamam);
}

QCoro::Task<void> GuvenlikEkrani::itiraz(Kayit sikayet) {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(itirazIcerigi());
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    const QString metin = sonuc.toString().trimmed();
    if (metin.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("İtiraz gerekçesi boş olamaz.")), true);
        Q_EMIT islemBitti();
        co_return;
    }
    Kayit g = Kayit::nesne();
    g.ata("id", sikayet["id"]);
    g.ata("metin", metin);
    const QString eylem = QStringLiteral("sikayet_itiraz");
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("İtirazınız alındı."));
    co_await bittiYenile(tamam);
}

QCoro::Task<void> GuvenlikEkrani::oturumKapat(Kayit oturum) {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Oturumu kapat"));
    const QString metin = dil::ce(QStringLiteral("{cihaz} cihazındaki oturum kapatılacak."),
                                  {{QStringLiteral("cihaz"), oturum.alan("cihaz")}});
    const QString evetYazi = dil::ce(QStringLiteral("Kapat"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetYazi);
    if (!evet || !self) co_return;
    Kayit g = Kayit::nesne();
    g.ata("id", oturum["id"]);
    const QString eylem = QStringLiteral("oturum_kapat");
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("Oturum kapatıldı."));
    co_await bittiYenile(tamam);
}

QCoro::Task<void> GuvenlikEkrani::digerleriniKapat() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Diğer tüm cihazlardan çık"));
    const QString metin = dil::ce(QStringLiteral("Bu cihaz dışındaki tüm oturumlarınız kapatılacak."));
    const QString evetYazi = dil::ce(QStringLiteral("Çıkış yap"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetYazi, true);
    if (!evet || !self) co_return;
    const QString eylem = QStringLiteral("diger_oturumlari_kapat");
    const Kayit g = Kayit::nesne();
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString n = QString::number((*cevap)["kapatilan"].tamsayi().value_or(0));
    const QString tamam = dil::ce(QStringLiteral("{n} oturum kapatıldı."), {{QStringLiteral("n"), n}});
    co_await bittiYenile(tamam);
}
