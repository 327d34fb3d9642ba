#include "ekranlar/agac/uyeler_ekrani.h"

#include <QFrame>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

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
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace uyeler_ekrani {

namespace {

constexpr int kRolDavet = 3;
constexpr int kAvatarBoyut = 20;

QString baslik() { return dil::ce(QStringLiteral("Üyeler ve davetler")); }

QString engelNotu() {
    return dil::ce(QStringLiteral(
        "Engel karşılıklıdır: birbirinizin anılarını ve profil ayrıntılarını görmez, yorum, "
        "etiket ve bildirim alışverişi yapamazsınız. Ortak aile ağacının yapısı ikiniz için de "
        "görünür kalır."));
}

Yazi* notYazisi(const QString& metin, QWidget* ebeveyn) {
    auto* y = new Yazi(metin, tema::Rol::GovdeKucuk, ebeveyn);
    y->setWordWrap(true);
    y->renkAta(tema::renk::gri);
    return y;
}

// The red badge goes under the row's second line, in the column of its texts.
void altinaEkle(ListeSatiri* satir, QWidget* gorunum) {
    QLayout* duzen = satir->layout();
    for (int i = 0; i < duzen->count(); ++i)
        if (auto* metinler = qobject_cast<QVBoxLayout*>(duzen->itemAt(i)->layout())) {
            metinler->addWidget(gorunum, 0, Qt::AlignLeading);
            return;
        }
}

}  // namespace

QList<Islem> menu(const Kayit& uye) {
    if (uye["kullanici_id"].yok()) return {};
    const bool engelli = uye.bayrak("engelli");
    QList<Islem> l;
    if (!engelli) l << Islem::Mesaj;
    l << Islem::Sessiz << (engelli ? Islem::EngelKaldir : Islem::Engelle) << Islem::Sikayet;
    return l;
}

QString islemMetni(Islem islem) {
    switch (islem) {
        case Islem::Mesaj:
            return dil::ce(QStringLiteral("Mesaj gönder"));
        case Islem::Sessiz:
            return dil::ce(QStringLiteral("Sessize al (bildirimlerini alma)"));
        case Islem::Engelle:
            return dil::ce(QStringLiteral("Engelle"));
        case Islem::EngelKaldir:
            return dil::ce(QStringLiteral("Engeli kaldır"));
        case Islem::Sikayet:
            return dil::ce(QStringLiteral("Bu üyeyi şikâyet et"));
    }
    return {};
}

std::optional<QDateTime> sonKullanma(const QString& metin) {
    QString m = metin;
    if (const qsizetype bosluk = m.indexOf(u' '); bosluk >= 0) m[bosluk] = u'T';
    const QDateTime zaman = QDateTime::fromString(m, Qt::ISODate);
    if (!zaman.isValid()) return std::nullopt;
    return zaman;
}

bool bekliyor(const Kayit& davet, const QDateTime& simdi) {
    if (!davet["kabul_at"].yok() || !davet["iptal_at"].yok()) return false;
    const auto son = sonKullanma(davet.alan("son_kullanma"));
    return son && *son > simdi;
}

QString davetAltBasligi(const Bicim& bicim, const Kayit& davet) {
    const QString tarih =
        yardimci::tarihYaz(bicim, davet.alan("son_kullanma").left(10), QStringLiteral("tam"));
    return davet.alan("rol") + QStringLiteral(" · ") +
           dil::ce(QStringLiteral("{tarih}'e kadar"), {{QStringLiteral("tarih"), tarih}});
}

QString paylasimMetni(const QString& agac, const QString& url) {
    return dil::ce(QStringLiteral("\"{agac}\" aile ağacımıza katıl (Tarnelo): {url}"),
                   {{QStringLiteral("agac"), agac}, {QStringLiteral("url"), url}});
}

}  // namespace uyeler_ekrani

using namespace uyeler_ekrani;

UyelerEkrani::UyelerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("uyelerEkrani"));
    // The desktop form of pulling the list down.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { gorev::baslat(yukle()); });
    yukleniyorGoster();
    gorev::baslat(yukle());
}

void UyelerEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    auto* d = agac_sayfasi::barli(sayfa, baslik());
    auto* govde = new QWidget(sayfa);
    Ekran::halSayfasiKur(govde, hal);
    d->addWidget(govde, 1);
}

void UyelerEkrani::kur(QWidget* sayfa) {
    UstBar* bar = nullptr;
    auto* dis = agac_sayfasi::barli(sayfa, baslik(), &bar);
    auto* yenile =
        bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    connect(yenile, &QToolButton::clicked, this, [this] { gorev::baslat(yukle()); });

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("uyelerSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    d->setContentsMargins(0, 12, 0, YuzenDugme::kAltPay);
    d->setSpacing(8);

    auto* ipucu =
        notYazisi(dil::ce(QStringLiteral(
                      "Bir kişinin profiline özel davet için kişinin profilindeki menüden \"Davet et\"i "
                      "kullanın; davetli kişi kendi bilgilerini onaylar.")),
                  ic);
    ipucu->setObjectName(QStringLiteral("ipucu"));
    ipucu->setContentsMargins(ListeSatiri::kYatayPay, 0, ListeSatiri::kYatayPay, 0);
    d->addWidget(ipucu);

    uyeDuzeni_ = new QVBoxLayout;
    uyeDuzeni_->setSpacing(0);
    d->addLayout(uyeDuzeni_);

    auto* engel = notYazisi(engelNotu(), ic);
    engel->setObjectName(QStringLiteral("engelNotu"));
    engel->setContentsMargins(ListeSatiri::kYatayPay, 8, ListeSatiri::kYatayPay, 8);
    d->addWidget(engel);

    davetBolumu_ = new QWidget(ic);
    davetBolumu_->setObjectName(QStringLiteral("davetBolumu"));
    auto* dd = new QVBoxLayout(davetBolumu_);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(0);
    auto* ayrac = new QFrame(davetBolumu_);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    dd->addWidget(ayrac);
    auto* bekleyen =
        new Yazi(dil::ce(QStringLiteral("Bekleyen davetler")), tema::Rol::BolumBasligi, davetBolumu_);
    bekleyen->setObjectName(QStringLiteral("bekleyenDavetler"));
    bekleyen->setContentsMargins(ListeSatiri::kYatayPay, 12, ListeSatiri::kYatayPay, 4);
    dd->addWidget(bekleyen);
    davetDuzeni_ = new QVBoxLayout;
    davetDuzeni_->setSpacing(0);
    dd->addLayout(davetDuzeni_);
    d->addWidget(davetBolumu_);
    d->addStretch();

    const QString paylas = dil::ce(QStringLiteral("Davet bağlantısı paylaş"));
    davetDugmesi_ = new YuzenDugme(tema::glif::paylas, paylas, sayfa, paylas);
    davetDugmesi_->setObjectName(QStringLiteral("davetPaylas"));
    connect(davetDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(genelDavet()); });
}

void UyelerEkrani::guncelle() {
    if (!kuruldu()) return;
    davetDugmesi_->setVisible(b_.durum && b_.durum->rolSv() >= kRolDavet);
    satirlariKur();
}

void UyelerEkrani::satirlariKur() {
    if (!kuruldu()) return;
    sayfa_->koruyarak([this] {
        duzen::bosalt(uyeDuzeni_);
        duzen::bosalt(davetDuzeni_);
        QWidget* ic = sayfa_->icerik();
        for (const Kayit& u : uyeler_) uyeDuzeni_->addWidget(uyeSatiri(u, ic));
        for (const Kayit& dv : davetler_) davetDuzeni_->addWidget(davetSatiri(dv, davetBolumu_));
        davetBolumu_->setVisible(!davetler_.empty());
    });
}

QWidget* UyelerEkrani::uyeSatiri(const Kayit& uye, QWidget* ebeveyn) {
    QString ad = uye.alan("ad");
    const QString basAd = ad;
    if (uye.bayrak("ben")) ad += dil::ce(QStringLiteral(" (siz)"));
    auto* satir =
        new ListeSatiri(ad, yardimci::birlestir({uye.alan("rol_etiket"), uye.alan("kisi_ad")}), ebeveyn);
    satir->setObjectName(QStringLiteral("uyeSatiri"));
    Kayit rozetKisi = Kayit::nesne();
    rozetKisi.ata("ad", basAd);
    satir->ondeAta(new Avatar(*b_.bicim, b_.gorseller, rozetKisi, kAvatarBoyut));
    if (uye.bayrak("engelli")) {
        Rozet* engelli = Rozet::kirmizi(dil::ce(QStringLiteral("Engellendi")));
        engelli->setObjectName(QStringLiteral("engellendi"));
        altinaEkle(satir, engelli);
    }
    const qint64 kisiId = uye.kimlik("kisi_id");
    const QList<Islem> islemler = uye.bayrak("ben") ? QList<Islem>{} : menu(uye);
    if (!islemler.isEmpty()) {
        auto* dugme = new IkonDugme(tema::glif::dahaFazla, dil::ce(QStringLiteral("Seçenekler")), satir);
        dugme->setObjectName(QStringLiteral("secenekler"));
        dugme->setPopupMode(QToolButton::InstantPopup);
        auto* m = new QMenu(dugme);
        m->setObjectName(QStringLiteral("uyeMenusu"));
        tema::turAta(m, tema::Tur::FerahMenu);
        for (const Islem i : islemler) {
            QAction* a = m->addAction(islemMetni(i));
            a->setData(int(i));
            connect(a, &QAction::triggered, this, [this, uye, i] { gorev::baslat(uyeIslem(uye, i)); });
        }
        dugme->setMenu(m);
        satir->sondaAta(dugme);
    } else if (kisiId > 0) {
        const bool ters = layoutDirection() == Qt::RightToLeft;
        satir->sondaAta(new Simge(ters ? tema::glif::ileriTers : tema::glif::ileri, 20, tema::renk::gri));
    }
    if (kisiId > 0)
        connect(satir, &Dokunulur::tiklandi, this,
                [this, kisiId] { rota::git(b_, kisi_rotalari::profil, this, kisiId); });
    else
        satir->basilabilirAta(false);
    return satir;
}

QWidget* UyelerEkrani::davetSatiri(const Kayit& davet, QWidget* ebeveyn) {
    const QString ad = davet["kisi_id"].yok() ? dil::ce(QStringLiteral("Genel davet"))
                                              : QString(davet.alan("ad") + u' ' + davet.alan("soyad"));
    auto* satir = new ListeSatiri(ad, davetAltBasligi(*b_.bicim, davet), ebeveyn);
    satir->setObjectName(QStringLiteral("davetSatiri"));
    satir->ondeSimgeAta(tema::glif::eposta, tema::renk::yesil);
    satir->basilabilirAta(false);
    auto* iptal = new Dugme(dil::ce(QStringLiteral("İptal")), DugmeTuru::Metin, satir);
    iptal->setObjectName(QStringLiteral("davetIptal"));
    iptal->setAccessibleDescription(ad);
    const qint64 id = davet.kimlik("id");
    connect(iptal, &QPushButton::clicked, this, [this, id] { gorev::baslat(iptalEt(id)); });
    satir->sondaAta(iptal);
    return satir;
}

QCoro::Task<void> UyelerEkrani::yukle() {
    if (!b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    const int sira = ++yuklemeSirasi_;
    const std::optional<qint64> agac = b_.durum->agacId();
    // Only the latest load for the tree still selected is shown.
    const auto guncel = [this, sira, agac] { return sira == yuklemeSirasi_ && b_.durum->agacId() == agac; };
    const QString agacId = QString::number(agac.value_or(0));
    const bool davetli = b_.durum->rolSv() >= kRolDavet;
    try {
        const QString eylem = QStringLiteral("uyeler");
        const Sorgu sorgu{{QStringLiteral("agac_id"), agacId}};
        const Kayit uyeCevap = co_await b_.api->get(eylem, sorgu, this);
        if (!self) co_return;
        std::vector<Kayit> davetler;
        if (davetli) {
            const QString davetEylem = QStringLiteral("davet_listesi");
            const Kayit davetCevap = co_await b_.api->get(davetEylem, sorgu, this);
            if (!self) co_return;
            const QDateTime simdi = b_.saat.simdi();
            for (const Kayit& dv : davetCevap["davetler"].ogeler())
                if (bekliyor(dv, simdi)) davetler.push_back(dv);
        }
        if (guncel()) {
            uyeler_ = uyeCevap["uyeler"].ogeler();
            davetler_ = std::move(davetler);
            satirlariKur();
        }
    } catch (const std::exception& e) {
        if (self && guncel()) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    yukleniyor_ = false;
    if (hal() != Hal::Icerik) icerikGoster();
    Q_EMIT islemBitti();
}

QCoro::Task<void> UyelerEkrani::uyeIslem(Kayit uye, Islem islem) {
    if (!b_.api || uye["kullanici_id"].yok()) co_return;
    auto self = Bekci(this);
    const qint64 kullanici = uye.kimlik("kullanici_id");
    const QString ad = uye.alan("ad");
    const QList<std::pair<QString, QString>> adi{{QStringLiteral("ad"), ad}};
    switch (islem) {
        case Islem::Mesaj:
            rota::git(b_, sosyal_rotalari::sohbet, this, SohbetIstegi{.kullaniciId = kullanici, .ad = ad});
            Q_EMIT islemBitti();
            co_return;
        case Islem::Sikayet: {
            // The sheet shows its own outcome; the list stays as it is.
            const SikayetIstegi istek{
                .hedefTur = QStringLiteral("uye"), .hedefId = kullanici, .agacId = std::nullopt};
            co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, istek);
            if (self) Q_EMIT islemBitti();
            co_return;
        }
        case Islem::Engelle: {
            const bool evet = co_await geri_bildirim::onaySor(
                b_, this, dil::ce(QStringLiteral("{ad} kişisini engelle"), adi), engelNotu(),
                dil::ce(QStringLiteral("Engelle")), true);
            if (!self) co_return;
            if (!evet) {
                Q_EMIT islemBitti();
                co_return;
            }
            break;
        }
        default:
            break;
    }
    const bool kaldir = islem == Islem::EngelKaldir;
    Kayit govde = Kayit::nesne();
    govde.ata("kullanici_id", kullanici);
    govde.ata("tur", islem == Islem::Sessiz ? "sessiz" : "engel");
    const QString eylem = kaldir ? QStringLiteral("engel_kaldir") : QStringLiteral("engelle");
    bool oldu = false;
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        oldu = true;
        geri_bildirim::mesaj(
            b_, islem == Islem::Sessiz
                    ? dil::ce(QStringLiteral("{ad} sessize alındı; bildirimlerini almayacaksınız."), adi)
                : kaldir ? dil::ce(QStringLiteral("Engel kaldırıldı."))
                         : dil::ce(QStringLiteral("{ad} engellendi."), adi));
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    if (oldu) {
        co_await yukle();
        co_return;
    }
    Q_EMIT islemBitti();
}

QCoro::Task<void> UyelerEkrani::iptalEt(qint64 davetId) {
    if (!b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("id", davetId);
    const QString eylem = QStringLiteral("davet_iptal");
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        gorev::baslat(yukle());
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}

QCoro::Task<void> UyelerEkrani::genelDavet() {
    if (!b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("rol", "katkici");
    govde.ata("kanal", "link");
    const QString eylem = QStringLiteral("davet_olustur");
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        if (Paylasim* paylasim = b_.platform.paylasim) {
            PaylasimIcerigi icerik;
            icerik.metin = paylasimMetni(b_.durum->agac().alan("ad"), cevap.alan("url"));
            icerik.konu = dil::ce(QStringLiteral("Tarnelo daveti"));
            icerik.tur = QStringLiteral("text/plain");
            co_await paylasim->paylas(icerik);
            if (!self) co_return;
        }
        // The new invitation shows under the pending ones.
        gorev::baslat(yukle());
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
