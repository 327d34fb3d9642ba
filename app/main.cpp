#include "main.h"

#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "agac/dunya_deposu.h"
#include "core/cerceve/ekran.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/platform_metinleri.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/soz.h"
#include "core/eszamansiz/yukleme_kuyrugu.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/baglanti_kurallari.h"
#include "core/istemci/push.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/uluslar.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/aileler.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/yonlendir.h"
#include "platform/platform.h"
#include "platform/qt_ceviri.h"
#include "platform/tek_kopya_baglantilar.h"
#include "qz_auto_update.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/tn_logo.h"
#include "widgets/yazi.h"

namespace uygulama {

namespace {

// A page standing in for a screen whose family has not registered it.
QWidget* duzSayfa() {
    auto* sayfa = new QWidget;
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->addStretch();
    auto* logo = new TnLogo(64);
    duzen->addWidget(logo, 0, Qt::AlignHCenter);
    auto* ad = new Yazi(QStringLiteral("Tarnelo"), tema::Rol::Gosterim);
    ad->setAlignment(Qt::AlignCenter);
    duzen->addWidget(ad);
    duzen->addStretch();
    return sayfa;
}

// Until `ekran` has ended its load, or is gone; at once when it is not loading.
QCoro::Task<void> yuklemesiBitene(QPointer<Ekran> ekran) {
    if (!ekran || !ekran->yukluyor()) co_return;
    auto sozu = std::make_shared<QPromise<QVariant>>(soz::yeni());
    const QFuture<QVariant> gelecek = sozu->future();
    // The connection alone holds the promise: a screen that goes takes it along, and a promise
    // gone unkept ends the wait as well.
    const auto bitti = QObject::connect(ekran, &Ekran::yuklemeBitti, ekran, [sozu] { soz::ver(*sozu); });
    sozu.reset();
    co_await soz::bekle(gelecek);
    QObject::disconnect(bitti);
}

// The services that live for the whole run, and the session context over them.
struct Calisma : QObject {
    QNetworkAccessManager* ag = nullptr;
    Dil* dil = nullptr;
    Api* api = nullptr;
    Bicim* bicim = nullptr;
    Durum* durum = nullptr;
    GorselDeposu* gorseller = nullptr;
    OturumIsleri* isler = nullptr;
    YuklemeKuyrugu* yuklemeler = nullptr;
    QzHesap* qzHesap = nullptr;
    Uluslar* uluslar = nullptr;
    Push push;
    GercekSunum sunum;
    Rotalar rotalar;
    Baglam baglam;
};
QPointer<Calisma> calisma;
}  // namespace

TarneloUygulama::TarneloUygulama(Baglam& b, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), gezgin_(new Gezgin(this)), girisYapildi_(b.api && b.api->tokenVar()) {
    b_.gezgin = gezgin_;
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(gezgin_);
    setFocusProxy(gezgin_);

    if (b_.dil) connect(b_.dil, &Dil::degisti, this, &TarneloUygulama::dilDegisti);
    if (b_.bicim) connect(b_.bicim, &Bicim::degisti, this, [] { Ekran::hepsiniYenidenKur(); });
    if (b_.durum) {
        gorunum_ayar::yaziOlcekAyarla(b_.durum->yaziOlcek());
        connect(b_.durum, &Durum::yaziOlcekDegisti, this, [](double x) { gorunum_ayar::yaziOlcekAyarla(x); });
    }
    if (b_.api) {
        b_.api->onYetkisiz = [self = QPointer<TarneloUygulama>(this)] {
            // Signed out already: the sign-in screen keeps what was typed and its prompt.
            if (!self || !self->girisYapildi_) return;
            self->girisYapildi_ = false;
            if (self->b_.durum) self->b_.durum->temizle();
            // Pages pushed above the root stay open until the user closes them.
            self->kur();
        };
    }
    if (b_.push) {
        b_.push->onTap = [self = QPointer<TarneloUygulama>(this)](const QString& hedef) {
            if (self) yonlendir::hedefeGit(self->b_, self, hedef);
        };
        b_.push->onMesaj = [self = QPointer<TarneloUygulama>(this)](const QString& baslik,
                                                                    const QString& govde) {
            if (!self) return;
            if (self->b_.durum) gorev::baslat(self->b_.durum->bildirimSay());
            geri_bildirim::mesaj(self->b_, govde.isEmpty() ? baslik : baslik + u'\n' + govde);
        };
    }
    dilDegisti();
    kur();
}

TarneloUygulama::~TarneloUygulama() {
    if (b_.api) b_.api->onYetkisiz = nullptr;
    if (b_.push) {
        b_.push->onTap = nullptr;
        b_.push->onMesaj = nullptr;
    }
    if (b_.gezgin == gezgin_) b_.gezgin = nullptr;
}

void TarneloUygulama::kur() {
    QWidget* icerik = nullptr;
    if (girisYapildi_) {
        const auto kabuk = rota::yuva(b_, kabuk_rotalari::kabuk);
        icerik = kabuk ? kabuk(b_) : duzSayfa();
    } else {
        auto sonra = [self = QPointer<TarneloUygulama>(this)] {
            if (self) self->girisYapildiBildir();
        };
        const auto giris = rota::yuva(b_, hesap_rotalari::girisEkrani);
        icerik = giris ? giris(b_, sonra, bekleyenDavet_.has_value()) : duzSayfa();
    }
    gezgin_->kokIcerikAyarla(icerik);
}

void TarneloUygulama::calistir() {
    if (b_.platform.tercihler && b_.platform.tercihler->sifirlandi())
        geri_bildirim::mesaj(b_, geri_bildirim::ayarlarSifirlandiMetni(), true);
    if (auto* baglantilar = b_.platform.baglantilar) {
        if (auto ilk = baglantilar->ilkBaglanti()) baglantiIsle(*ilk);
        connect(baglantilar, &GelenBaglantilar::baglanti, this, &TarneloUygulama::baglantiIsle);
    }
    if (girisYapildi_) {
        QTimer::singleShot(0, this, [this] { gorev::baslat(girisSonrasi()); });
    }
}

void TarneloUygulama::girisYapildiBildir() {
    girisYapildi_ = true;
    kur();
    gorev::baslat(girisSonrasi());
}

QCoro::Task<void> TarneloUygulama::girisSonrasi() {
    auto self = Bekci(this);
    if (b_.durum) co_await b_.durum->hepsiniYukle();
    if (!self) co_return;
    if (b_.push) gorev::baslat(b_.push->kaydet(b_.api));
    if (bekleyenDavet_) {
        const QString token = std::exchange(bekleyenDavet_, std::nullopt).value_or(QString());
        rota::git(b_, agac_rotalari::davet, this, token);
    }
    Q_EMIT girisSonrasiBitti();
}

void TarneloUygulama::baglantiIsle(const QUrl& baglanti) {
    if (baglantiIsleniyor_) {
        siradakiBaglanti_ = baglanti;
        return;
    }
    gorev::baslat(baglantilariYurut(baglanti));
}

QCoro::Task<void> TarneloUygulama::baglantilariYurut(QUrl ilk) {
    auto self = Bekci(this);
    baglantiIsleniyor_ = true;
    QUrl baglanti = std::move(ilk);
    for (;;) {
        co_await tekBaglanti(baglanti);
        if (!self) co_return;
        const std::optional<QUrl> siradaki = std::exchange(siradakiBaglanti_, std::nullopt);
        if (!siradaki) break;
        baglanti = *siradaki;
    }
    baglantiIsleniyor_ = false;
}

QCoro::Task<void> TarneloUygulama::tekBaglanti(QUrl baglanti) {
    if (baglanti.scheme() == QStringLiteral("tarnelo") && baglanti.host() == QStringLiteral("giris")) {
        if (girisYapildi_) co_return;
        const QString kod = QUrlQuery(baglanti).queryItemValue(QStringLiteral("kod"), QUrl::FullyDecoded);
        if (baglanti_kurallari::googleKoduGecerli(kod)) {
            co_await googleTamamla(kod);
        } else {
            geri_bildirim::mesaj(
                b_, dil::ce(QStringLiteral("Google girişi tamamlanamadı. Lütfen yeniden deneyin.")));
        }
        co_return;
    }
    const auto token = baglanti_kurallari::davetTokeni(baglanti);
    if (!token) co_return;
    if (!girisYapildi_) {
        const bool ilkDavet = !bekleyenDavet_;
        bekleyenDavet_ = token;
        if (ilkDavet) kur();  // the sign-in screen learns that an invitation waits
        co_return;
    }
    rota::git(b_, agac_rotalari::davet, this, *token);
    // The next link waits until the screen on top has its invitation read.
    const QPointer<Ekran> acilan = qobject_cast<Ekran*>(gezgin_->ust());
    co_await yuklemesiBitene(acilan);
}

QCoro::Task<void> TarneloUygulama::googleTamamla(QString kod) {
    auto self = Bekci(this);
    try {
        co_await b_.api->googleTamamla(kod);
    } catch (const ApiHata& e) {
        if (self) geri_bildirim::mesaj(b_, e.mesaj);
        co_return;
    } catch (const std::exception&) {
        // A malformed answer: its developer's text is no message for the user.
        if (self)
            geri_bildirim::mesaj(
                b_, dil::ce(QStringLiteral("Google girişi tamamlanamadı. Lütfen yeniden deneyin.")));
        co_return;
    }
    if (!self) co_return;
    girisYapildiBildir();
}

void TarneloUygulama::dilDegisti() {
    const QString kod = dil::kodu(b_.dil);
    const Qt::LayoutDirection yon = b_.dil && b_.dil->rtl() ? Qt::RightToLeft : Qt::LeftToRight;
    gorunum_ayar::yonAyarla(yon);
    setLayoutDirection(yon);

    // Qt's own texts (standard buttons, pickers) follow the language where Qt has them.
    const QString ad = qt_ceviri::kur(kod);
    // The platform's texts (month and day names in pickers) follow the same choice: a language
    // Qt has no translation of gets English, not its own names among English buttons.
    QLocale::setDefault(QLocale(ad));
    Ekran::hepsiniYenidenKur();
}

namespace {
QCoro::Task<void> baslatGorevi(QPointer<QWidget> kok, Calisma* c, std::function<void()> ilkKare) {
    co_await c->api->yukle();
    co_await c->dil->baslat();
    c->qzHesap->baglan(c->api->koken(), c->api->ag());
    gorev::baslat(c->qzHesap->hazirla());
    co_await c->durum->baslat();
    gorev::baslat(c->push.baslat());
    if (!kok) co_return;
    aileler::kaydet(c->rotalar);
    auto* uygulama = new TarneloUygulama(c->baglam, kok);
    c->sunum.gezginAyarla(uygulama->gezgin());
    kok->layout()->addWidget(uygulama);
    uygulama->calistir();
    QTimer::singleShot(0, kok, [ilkKare = std::move(ilkKare)] {
        if (ilkKare) ilkKare();
    });
    qz_auto_update::runOnLaunch();
}
}  // namespace

QWidget* baslat(const TarneloBaslatma& baslatma, QWidget* ebeveyn, std::function<void()> ilkKare) {
    calisma = new Calisma;
    const platform::Eklentiler p = platform::gercekKur(calisma, &platform_metinleri::simdiki);
    if (auto* baglantilar = qobject_cast<TekKopyaBaglantilar*>(p.baglantilar)) {
        if (!baglantilar->baslat(baslatma.argumanlar)) {
            // Another copy runs and took the link: this one leaves without a window.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return new QWidget(ebeveyn);
        }
    }
    if (auto* uyg = qobject_cast<QApplication*>(QCoreApplication::instance())) tema::uygula(*uyg);

    calisma->ag = new QNetworkAccessManager(calisma);
    // The language service answers every dil::ce of the run, installed on the application.
    calisma->dil = new Dil(calisma);
    calisma->dil->baglan(QStringLiteral(TARNELO_ORIGIN), calisma->ag, p.tercihler);
    QCoreApplication::installTranslator(calisma->dil);
    calisma->api = new Api(QStringLiteral(TARNELO_ORIGIN), calisma->ag, p.guvenliDepo, p.tercihler, calisma);
    calisma->api->dilAyarla(calisma->dil);
    calisma->bicim = new Bicim(calisma);
    calisma->durum = new Durum(calisma->api, p.tercihler, calisma->bicim, calisma);
    calisma->gorseller = new GorselDeposu({}, calisma);
    calisma->gorseller->apiAyarla(calisma->api);
    calisma->isler = new OturumIsleri(calisma->api, calisma);
    calisma->yuklemeler = new YuklemeKuyrugu(calisma->api, calisma->isler, calisma);
    calisma->qzHesap = new QzHesap(
        QStringLiteral("tarnelo"), [dil = QPointer<Dil>(calisma->dil)] { return dil::kodu(dil); }, calisma);
    calisma->uluslar = new Uluslar(calisma->api, calisma->dil);
    auto& b = calisma->baglam;
    b.api = calisma->api;
    b.dil = calisma->dil;
    b.gorseller = calisma->gorseller;
    b.push = &calisma->push;
    b.isler = calisma->isler;
    b.yuklemeler = calisma->yuklemeler;
    b.qzHesap = calisma->qzHesap;
    b.uluslar = calisma->uluslar;
    b.durum = calisma->durum;
    b.bicim = calisma->bicim;
    b.sunum = &calisma->sunum;
    b.platform = p;
    b.rotalar = &calisma->rotalar;
    b.dunyaDeposu = new DunyaDeposu(
        calisma->ag, QStringLiteral(TARNELO_ORIGIN),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/harita"), calisma);

    // The view exists at once so the host can place it; its content follows the awaited
    // start (token, language, preferences), and the host shows the window after that.
    auto* kok = new QWidget(ebeveyn);
    auto* duzen = new QVBoxLayout(kok);
    duzen->setContentsMargins(0, 0, 0, 0);
    gorev::baslat(baslatGorevi(kok, calisma, std::move(ilkKare)));
    return kok;
}

void kapat() {
    if (calisma) {
        // Users before what they use: the session's work and the state, then the client, then
        // the network under it.
        delete calisma->yuklemeler;
        delete calisma->isler;
        delete calisma->qzHesap;
        delete calisma->uluslar;
        delete calisma->gorseller;
        delete calisma->durum;
        delete calisma->api;
        delete calisma->ag;
    }
    delete calisma.data();
}

}  // namespace uygulama
