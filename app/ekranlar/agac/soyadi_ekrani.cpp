#include "ekranlar/agac/soyadi_ekrani.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "platform/platform.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace soyadi_ekrani {

namespace {

// The surname page's intro always names the service's usual threshold.
constexpr int kEsik = 5;

QString yaklasik(const Kayit& sayi) { return u'~' + sayi.metin(); }

Yazi* cip(const QString& metin, QWidget* ebeveyn) {
    auto* c = new Yazi(metin, tema::Rol::Etiket, ebeveyn);
    tema::turAta(c, tema::Tur::Cip);
    return c;
}

}  // namespace

QList<double> cubukOranlari(const Kayit& donemler) {
    qint64 enCok = 1;
    for (const Kayit& d : donemler.ogeler()) enCok = std::max(enCok, qint64(d["kisi"].sayi().value_or(0)));
    QList<double> oranlar;
    for (const Kayit& d : donemler.ogeler())
        oranlar << std::max(d["kisi"].sayi().value_or(0) / double(enCok), 0.04);
    return oranlar;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::soyadi, [](Baglam& b, QWidget*, const QString& soyad) {
        return rota::sayfa<Yok>(b, new SoyadiEkrani(b, soyad));
    });
    rotalar.yuvaKaydet(agac_rotalari::kisiDisBaglantilar, [](Baglam& b, const Kayit& kisi) -> QWidget* {
        return new KisiDisBaglantilar(b, kisi);
    });
}

}  // namespace soyadi_ekrani

DonemCubugu::DonemCubugu(double oran, QWidget* ebeveyn) : QWidget(ebeveyn), oran_(oran) {
    setFixedHeight(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DonemCubugu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = oran_ * width();
    const double x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    QPainterPath yol;
    yol.addRoundedRect(QRectF(x, 0, w, height()), 6, 6);
    p.fillPath(yol, tema::renk::yesil);
}

SoyadiEkrani::SoyadiEkrani(Baglam& b, const QString& soyad, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("soyadiEkrani"));
    alan_ = kalici(new TnGirdi(QString()));
    alan_->setObjectName(QStringLiteral("soyadAlani"));
    alan_->setMaxLength(60);
    alan_->setText(soyad);
    connect(alan_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(ara()); });
    if (!soyad.isEmpty()) gorev::baslat(ara());
}

void SoyadiEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = agac_sayfasi::kur(sayfa, dil::ce(QStringLiteral("Soyadı sayfaları")),
                                       QStringLiteral("soyadiKaydirma"));
    QWidget* ic = kaydirma->icerik();
    QBoxLayout* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::kart);

    auto* giris =
        new Yazi(dil::ce(QStringLiteral("Tüm Tarnelo ağaçlarından toplu ve anonim bilgi: kişi ya da aile "
                                        "adı gösterilmez. Bir soyadı en az {k} farklı ağaçta yoksa "
                                        "hiçbir sayı gösterilmez."),
                         {{QStringLiteral("k"), QString::number(soyadi_ekrani::kEsik)}}),
                 tema::Rol::Aciklama, ic);
    giris->setObjectName(QStringLiteral("giris"));
    giris->renkAta(tema::renk::gri);
    giris->setWordWrap(true);
    d->addWidget(giris);
    d->addSpacing(tema::aralik::kucuk);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(tema::aralik::kucuk);
    alan_->etiketAta(dil::ce(QStringLiteral("Soyadı yazın")));
    alan_->setAccessibleName(alan_->etiket());
    satir->addWidget(alan_, 1);
    goster_ = new Dugme(dil::ce(QStringLiteral("Göster")), DugmeTuru::Dolu, ic);
    goster_->setObjectName(QStringLiteral("goster"));
    connect(goster_, &QPushButton::clicked, this, [this] { gorev::baslat(ara()); });
    satir->addWidget(goster_);
    d->addLayout(satir);
    d->addSpacing(tema::aralik::olagan);

    halka_ = new DonenHalka(28, tema::renk::yesil, ic);
    halka_->setObjectName(QStringLiteral("halka"));
    d->addWidget(halka_, 0, Qt::AlignHCenter);
    sonucKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("sonuc"));
    sonucDuzeni_ = agac_sayfasi::duzen(sonucKutusu_);
    d->addWidget(sonucKutusu_);
    d->addStretch();
    setTabOrder(alan_, goster_);
}

void SoyadiEkrani::guncelle() {
    sonucDoldur();
    goster_->setEnabled(!mesgul_);
    halka_->setVisible(mesgul_);
    sonucKutusu_->setVisible(!mesgul_ && sonuc_.has_value());
}

Yazi* SoyadiEkrani::baslikEkle(QBoxLayout* duzen, const QString& metin, QWidget* ebeveyn) {
    duzen->addSpacing(tema::aralik::rahat);
    auto* y = new Yazi(metin, tema::Rol::AraBaslik, ebeveyn);
    y->setWordWrap(true);
    duzen->addWidget(y);
    duzen->addSpacing(tema::aralik::az);
    return y;
}

void SoyadiEkrani::sonucDoldur() {
    // A new answer replaces the whole section: its parts depend on which lists it holds.
    while (QLayoutItem* o = sonucDuzeni_->takeAt(0)) {
        delete o->widget();
        delete o;
    }
    if (!sonuc_) return;
    const Kayit& s = *sonuc_;
    auto* ic = agac_sayfasi::kolon(sonucKutusu_, QString());
    sonucDuzeni_->addWidget(ic);
    QVBoxLayout* d = agac_sayfasi::duzen(ic);

    if (!s["yeterli"].dogru()) {
        auto* kart = new QFrame(ic);
        kart->setObjectName(QStringLiteral("yetersiz"));
        tema::turAta(kart, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(tema::pay::esit(tema::aralik::bol));
        const QString esik = s["esik"].yok() ? QString::number(soyadi_ekrani::kEsik) : s["esik"].metin();
        auto* not_ =
            new Yazi(dil::ce(QStringLiteral("Bu soyadı için henüz yeterli veri yok (en az {k} farklı aile "
                                            "ağacı gerekir). Gizlilik için daha az veride hiçbir şey "
                                            "gösterilmez."),
                             {{QStringLiteral("k"), esik}}),
                     tema::Rol::Govde, kart);
        not_->setObjectName(QStringLiteral("yetersizMetni"));
        not_->setWordWrap(true);
        kd->addWidget(not_);
        d->addWidget(kart);
        return;
    }

    auto* soyad = new Yazi(s.alan("soyad"), tema::Rol::BuyukBaslik, ic);
    soyad->setObjectName(QStringLiteral("soyadBasligi"));
    d->addWidget(soyad);
    d->addSpacing(tema::aralik::kucuk);
    auto* sayilar = new QHBoxLayout;
    sayilar->setSpacing(tema::aralik::orta);
    const std::pair<const char*, QString> kartlar[] = {
        {"agac_sayisi", dil::ce(QStringLiteral("aile ağacında geçiyor"))},
        {"kisi_sayisi", dil::ce(QStringLiteral("kişi (yaklaşık)"))}};
    for (const auto& [anahtar, etiket] : kartlar) {
        auto* kart = new QFrame(ic);
        kart->setObjectName(QLatin1String(anahtar));
        tema::turAta(kart, tema::Tur::Kart);
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(tema::pay::kart);
        kd->setSpacing(tema::aralik::kil);
        auto* sayi = new Yazi(soyadi_ekrani::yaklasik(s[anahtar]), tema::Rol::BuyukSayi, kart);
        sayi->setObjectName(QStringLiteral("sayi"));
        kd->addWidget(sayi);
        auto* e = new Yazi(etiket, tema::Rol::Aciklama, kart);
        e->setWordWrap(true);
        kd->addWidget(e);
        kart->setAccessibleName(sayi->text() + u' ' + etiket);
        sayilar->addWidget(kart, 1);
    }
    d->addLayout(sayilar);

    const auto yazilislar = s["yazilislar"].ogeler();
    if (yazilislar.size() >= 2) {
        baslikEkle(d, dil::ce(QStringLiteral("Yazılışlar")), ic);
        auto* kutu = new QWidget(ic);
        kutu->setObjectName(QStringLiteral("yazilislar"));
        auto* sd = new SarmaDuzeni(kutu, tema::aralik::az, tema::aralik::az);
        for (const Kayit& y : yazilislar) sd->addWidget(soyadi_ekrani::cip(y.metin(), kutu));
        d->addWidget(kutu);
    }

    const auto ulkeler = s["ulkeler"].ogeler();
    if (!ulkeler.empty()) {
        baslikEkle(d, dil::ce(QStringLiteral("Ülkeler")), ic);
        auto* kutu = agac_sayfasi::kolon(ic, QStringLiteral("ulkeler"));
        QVBoxLayout* ud = agac_sayfasi::duzen(kutu);
        for (const Kayit& u : ulkeler) {
            auto* r = new ListeSatiri(uluslar::ulkeAd(u.alan("ulke")), {}, kutu);
            r->basilabilirAta(false);
            r->sikAta();
            r->sondaAta(new Yazi(soyadi_ekrani::yaklasik(u["kisi"]), tema::Rol::Govde, r));
            ud->addWidget(r);
        }
        d->addWidget(kutu);
    }

    const auto sehirler = s["sehirler"].ogeler();
    const auto dogumYerleri = s["dogum_yerleri"].ogeler();
    if (!sehirler.empty() || !dogumYerleri.empty()) {
        baslikEkle(d, dil::ce(QStringLiteral("Sık geçen yerler")), ic);
        auto* kutu = new QWidget(ic);
        kutu->setObjectName(QStringLiteral("yerler"));
        auto* yd = new SarmaDuzeni(kutu, tema::aralik::az, tema::aralik::dar);
        for (const Kayit& y : sehirler) {
            const QString ulke = y.alan("ulke");
            yd->addWidget(soyadi_ekrani::cip(
                ulke.isEmpty() ? y.alan("sehir")
                               : y.alan("sehir") + QStringLiteral(", ") + uluslar::ulkeAd(ulke),
                kutu));
        }
        for (const Kayit& y : dogumYerleri) yd->addWidget(soyadi_ekrani::cip(y.metin(), kutu));
        d->addWidget(kutu);
    }

    const Kayit donemler = s["donemler"];
    if (donemler.boyut() > 0) {
        baslikEkle(d, dil::ce(QStringLiteral("Doğum dönemleri (vefat etmiş kişiler)")), ic);
        auto* kutu = agac_sayfasi::kolon(ic, QStringLiteral("donemler"));
        QVBoxLayout* dd = agac_sayfasi::duzen(kutu);
        const QList<double> oranlar = soyadi_ekrani::cubukOranlari(donemler);
        const auto ogeler = donemler.ogeler();
        QList<Yazi*> etiketler;
        for (size_t i = 0; i < ogeler.size(); ++i) {
            auto* satir = new QWidget(kutu);
            auto* sd = new QHBoxLayout(satir);
            sd->setContentsMargins(0, tema::aralik::ince, 0, tema::aralik::ince);
            sd->setSpacing(0);
            auto* onyil = new Yazi(ogeler[i]["onyil"].metin(), tema::Rol::Govde, satir);
            sd->addWidget(onyil);
            etiketler << onyil;
            sd->addWidget(new DonemCubugu(oranlar.value(qsizetype(i)), satir), 1);
            sd->addSpacing(tema::aralik::az);
            auto* sayi = new Yazi(soyadi_ekrani::yaklasik(ogeler[i]["kisi"]), tema::Rol::Dipnot, satir);
            sd->addWidget(sayi);
            satir->setAccessibleName(onyil->text() + u' ' + sayi->text());
            dd->addWidget(satir);
        }
        // One column for the labels: 52 wide, wider only when a label (or the text scale) needs it.
        int sutun = 52;
        for (Yazi* e : etiketler) sutun = std::max(sutun, e->sizeHint().width());
        for (Yazi* e : etiketler) e->setFixedWidth(sutun);
        d->addWidget(kutu);
    }

    d->addSpacing(tema::aralik::olagan);
    auto* not_ =
        new Yazi(dil::ce(QStringLiteral("Sayılar 5'e yuvarlanır; her satır en az 5 farklı ağaçta görülmüşse "
                                        "gösterilir. Yalnız gizliliği \"aile\" olan kayıtlar sayılır.")),
                 tema::Rol::Dipnot, ic);
    not_->setObjectName(QStringLiteral("yuvarlamaNotu"));
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    d->addWidget(not_);
}

QCoro::Task<void> SoyadiEkrani::ara() {
    const QString soyad = alan_->text().trimmed();
    if (soyad.size() < 2 || mesgul_ || !b_.api) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (!kuruldu()) return;
        goster_->setEnabled(!mesgul_);
        halka_->setVisible(mesgul_);
        sonucKutusu_->setVisible(!mesgul_ && sonuc_.has_value());
    });
    const Sorgu sorgu{{QStringLiteral("soyad"), soyad}};
    const QString eylem = QStringLiteral("soyadi_sayfasi");
    std::exception_ptr hata;
    try {
        Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
        if (!self) co_return;
        sonuc_ = std::move(cevap);
        if (kuruldu()) sonucDoldur();
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
}

KisiDisBaglantilar::KisiDisBaglantilar(Baglam& b, const Kayit& kisi, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("kisiDisBaglantilar"));
    const QString soyad = kisi.alan("soyad").trimmed();
    const std::optional<QUrl> adres = familySearchUrl(kisi);
    if (soyad.isEmpty() && !adres) {
        setFixedSize(0, 0);
        return;
    }
    auto* d = new SarmaDuzeni(this, tema::aralik::kucuk, tema::aralik::az);
    d->setContentsMargins(0, 0, 0, tema::aralik::olagan);
    if (!soyad.isEmpty()) {
        auto* dugme = new Dugme(
            dil::ce(QStringLiteral("\"{s}\" soyadı hakkında toplu bilgi"), {{QStringLiteral("s"), soyad}}),
            DugmeTuru::Cizgili, this);
        dugme->setObjectName(QStringLiteral("soyadiSayfasi"));
        dugme->setIcon(tema::ikon(tema::glif::metinSimgesi));
        dugme->setIconSize(QSize(18, 18));
        connect(dugme, &QPushButton::clicked, this,
                [this, &b, soyad] { rota::git(b, agac_rotalari::soyadi, this, soyad); });
        d->addWidget(dugme);
    }
    if (adres) {
        auto* dugme = new Dugme(dil::ce(QStringLiteral("FamilySearch'te ara")), DugmeTuru::Cizgili, this);
        dugme->setObjectName(QStringLiteral("familySearch"));
        dugme->setIcon(tema::ikon(tema::glif::disaAc));
        dugme->setIconSize(QSize(18, 18));
        dugme->setToolTip(
            dil::ce(QStringLiteral("Yalnız ad, soyad ve yıllar FamilySearch arama sayfasına aktarılır; "
                                   "siz dokunmadan hiçbir şey gönderilmez.")));
        dugme->setAccessibleDescription(dugme->toolTip());
        // Whether the browser opened is not the view's business.
        connect(dugme, &QPushButton::clicked, this, [&b, u = *adres] {
            if (b.platform.urlAcici) b.platform.urlAcici->ac(u);
        });
        d->addWidget(dugme);
    }
}

std::optional<QUrl> KisiDisBaglantilar::familySearchUrl(const Kayit& kisi) {
    if (kisi.alan("vefat_durum") != u"vefat" || !kisi.alan("maske").isEmpty()) return std::nullopt;
    const QString ad = kisi.alan("ad").trimmed();
    const QString soyad = kisi.alan("soyad").trimmed();
    if (ad.isEmpty() || soyad.isEmpty()) return std::nullopt;
    const auto yil = [&kisi](std::string_view anahtar) -> std::optional<int> {
        const QString t = kisi.alan(anahtar);
        bool tamam = false;
        const int y = t.size() >= 4 ? t.left(4).toInt(&tamam) : 0;
        return tamam ? std::optional<int>(y) : std::nullopt;
    };
    QList<std::pair<QByteArray, QString>> ogeler{{"q.givenName", ad}, {"q.surname", soyad}};
    if (const auto y = yil("dogum_tarih"))
        ogeler << std::pair{QByteArray("q.birthLikeDate.from"), QString::number(*y - 2)}
               << std::pair{QByteArray("q.birthLikeDate.to"), QString::number(*y + 2)};
    if (const auto y = yil("vefat_tarih"))
        ogeler << std::pair{QByteArray("q.deathLikeDate.from"), QString::number(*y - 2)}
               << std::pair{QByteArray("q.deathLikeDate.to"), QString::number(*y + 2)};
    // QUrlQuery would leave "+" as it is, which the site reads as a blank.
    QByteArray sorgu;
    for (const auto& [anahtar, deger] : ogeler) {
        if (!sorgu.isEmpty()) sorgu += '&';
        sorgu += anahtar + '=' + QUrl::toPercentEncoding(deger);
    }
    QUrl adres(QStringLiteral("https://www.familysearch.org/search/record/results"));
    adres.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
    return adres;
}
