#include "main.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTimer>
#include <QTranslator>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/api.h"
#include "core/api_hata.h"
#include "core/baglam.h"
#include "core/rota.h"
#include "ekranlar/aileler.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/agac/agac_resmi.h"
#include "ekranlar/hesap/daha_fazla_ekrani.h"
#include "ekranlar/kesfet/kesfet_ekrani.h"
#include "ekranlar/hesap/giris_ekrani.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/agac/kisiler_ekrani.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "core/bekci.h"
#include "core/bicim.h"
#include "core/dil.h"
#include "core/durum.h"
#include "core/ekran.h"
#include "core/ekran_acicilar.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/gorunum_ayar.h"
#include "core/push.h"
#include "core/sunum.h"
#include "core/tema.h"
#include "platform/platform.h"
#include "platform/tek_kopya_baglantilar.h"
#include "qz_auto_update.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/tn_logo.h"

namespace uygulama {

namespace {
bool hexMi(const QString& s, int uzunluk) {
    static const QRegularExpression desen(QStringLiteral("^[0-9a-f]+$"));
    return s.size() == uzunluk && desen.match(s).hasMatch();
}

// A page standing in for a screen whose family has not registered it.
QWidget* duzSayfa() {
    auto* sayfa = new QWidget;
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->addStretch();
    auto* logo = new TnLogo(64);
    duzen->addWidget(logo, 0, Qt::AlignHCenter);
    auto* ad = new QLabel(QStringLiteral("Tarnelo"));
    ad->setAlignment(Qt::AlignCenter);
    ad->setFont(tema::serif(28, QFont::Bold));
    duzen->addWidget(ad);
    duzen->addStretch();
    return sayfa;
}

// The services that live for the whole run.
struct Calisma : QObject {
    QNetworkAccessManager* ag = nullptr;
    Api* api = nullptr;
    Durum* durum = nullptr;
};
QPointer<Calisma> calisma;
}  // namespace

std::optional<QString> davetTokeni(const QUrl& baglanti) {
    const QUrlQuery sorgu(baglanti);
    // A present but malformed `davet` is not replaced by `t`.
    const QString token = sorgu.hasQueryItem(QStringLiteral("davet"))
                              ? sorgu.queryItemValue(QStringLiteral("davet"), QUrl::FullyDecoded)
                              : sorgu.queryItemValue(QStringLiteral("t"), QUrl::FullyDecoded);
    if (!hexMi(token, 48)) return std::nullopt;
    return token;
}

bool googleKoduGecerli(const QString& kod) { return hexMi(kod, 64); }

QString qtCeviriAdi(const QString& dilKodu, const std::function<bool(const QString&)>& varMi) {
    const QString kod = dilKodu.toLower();
    if (kod == QStringLiteral("zh-hant")) return QStringLiteral("zh_TW");
    const QString dil = kod.section(u'-', 0, 0);
    // Qt names these translations by their country form only.
    QString ad = dil;
    if (dil == QStringLiteral("pt")) ad = QStringLiteral("pt_BR");
    if (dil == QStringLiteral("zh")) ad = QStringLiteral("zh_CN");
    return !dil.isEmpty() && varMi(ad) ? ad : QStringLiteral("en");
}

TarneloUygulama::TarneloUygulama(Api* api, Durum* durum, QWidget* ebeveyn)
    : QWidget(ebeveyn), api_(api), durum_(durum), gezgin_(new Gezgin(this)),
      girisYapildi_(api && api->tokenVar()) {
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(gezgin_);
    setFocusProxy(gezgin_);

    connect(Dil::i(), &Dil::degisti, this, &TarneloUygulama::dilDegisti);
    connect(&Bicim::i(), &Bicim::degisti, this, [] { Ekran::hepsiniYenidenKur(); });
    if (durum_) {
        gorunum_ayar::yaziOlcekAyarla(durum_->yaziOlcek());
        connect(durum_, &Durum::yaziOlcekDegisti, this, [](double x) { gorunum_ayar::yaziOlcekAyarla(x); });
    }
    if (api_) {
        api_->onYetkisiz = [self = QPointer<TarneloUygulama>(this)] {
            if (!self) return;
            self->girisYapildi_ = false;
            if (self->durum_) self->durum_->temizle();
            // Pages pushed above the root stay open until the user closes them.
            self->kur();
        };
    }
    Push::i().onTap = [](const QString&) {};
    Push::i().onMesaj = [self = QPointer<TarneloUygulama>(this)](const QString& baslik, const QString& govde) {
        if (!self || !Gezgin::kok()) return;
        if (self->durum_) gorev::baslat(self->durum_->bildirimSay());
        sunum::al().mesaj(govde.isEmpty() ? baslik : baslik + u'\n' + govde);
    };
    dilDegisti();
    kur();
}

TarneloUygulama::~TarneloUygulama() {
    if (api_) api_->onYetkisiz = nullptr;
    if (qtCevirisi_) QCoreApplication::removeTranslator(qtCevirisi_);
}

void TarneloUygulama::kur() {
    QWidget* icerik = nullptr;
    if (girisYapildi_) {
        icerik = kabuk ? kabuk(durum_) : duzSayfa();
    } else {
        auto sonra = [self = QPointer<TarneloUygulama>(this)] {
            if (self) self->girisYapildiBildir();
        };
        icerik = girisEkrani ? girisEkrani(sonra, bekleyenDavet_.has_value()) : duzSayfa();
    }
    gezgin_->kokIcerikAyarla(icerik);
}

void TarneloUygulama::calistir() {
    if (auto* baglantilar = platform::al().baglantilar) {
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
    if (durum_) co_await durum_->hepsiniYukle();
    if (!self) co_return;
    gorev::baslat(Push::i().kaydet(api_));
    if (bekleyenDavet_) {
        const QString token = *std::exchange(bekleyenDavet_, std::nullopt);
        ekran_acicilar::ac(ekran_acicilar::ad::davet, this, token);
    }
    Q_EMIT girisSonrasiBitti();
}

void TarneloUygulama::baglantiIsle(const QUrl& baglanti) {
    if (baglanti.scheme() == QStringLiteral("tarnelo") && baglanti.host() == QStringLiteral("giris")) {
        if (girisYapildi_) return;
        const QString kod = QUrlQuery(baglanti).queryItemValue(QStringLiteral("kod"), QUrl::FullyDecoded);
        if (googleKoduGecerli(kod)) {
            gorev::baslat(googleTamamla(kod));
        } else {
            sunum::al().mesaj(dil::ce(QStringLiteral("Google girişi tamamlanamadı. Lütfen yeniden deneyin.")));
        }
        return;
    }
    const auto token = davetTokeni(baglanti);
    if (!token) return;
    if (girisYapildi_) {
        ekran_acicilar::ac(ekran_acicilar::ad::davet, this, *token);
    } else {
        bekleyenDavet_ = token;
        kur();  // the sign-in screen learns that an invitation waits
    }
}

QCoro::Task<void> TarneloUygulama::googleTamamla(QString kod) {
    auto self = Bekci(this);
    try {
        co_await api_->googleTamamla(kod);
    } catch (const ApiHata& e) {
        if (self && Gezgin::kok()) sunum::al().mesaj(e.mesaj);
        co_return;
    } catch (const std::exception& e) {
        if (self && Gezgin::kok()) sunum::al().mesaj(QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self) co_return;
    girisYapildiBildir();
}

void TarneloUygulama::dilDegisti() {
    const QString kod = Dil::i()->kod();
    gorunum_ayar::yonAyarla(Dil::i()->rtl() ? Qt::RightToLeft : Qt::LeftToRight);
    setLayoutDirection(Dil::i()->rtl() ? Qt::RightToLeft : Qt::LeftToRight);

    // Qt's own texts (standard buttons, pickers) follow the language where Qt has them.
    const QString klasor = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString ad = qtCeviriAdi(kod, [&](const QString& a) {
        return QFileInfo::exists(klasor + QStringLiteral("/qtbase_") + a + QStringLiteral(".qm"));
    });
    if (qtCevirisi_) {
        QCoreApplication::removeTranslator(qtCevirisi_);
        delete std::exchange(qtCevirisi_, nullptr);
    }
    if (ad != QStringLiteral("en")) {
        qtCevirisi_ = new QTranslator(this);
        if (qtCevirisi_->load(QStringLiteral("qtbase_") + ad, klasor)) {
            QCoreApplication::installTranslator(qtCevirisi_);
        } else {
            delete std::exchange(qtCevirisi_, nullptr);
        }
    }
    QLocale::setDefault(QLocale(kod == QStringLiteral("zh-hant") ? QStringLiteral("zh_TW") : kod.section(u'-', 0, 0)));
    Ekran::hepsiniYenidenKur();
}

namespace {
// The session context over the services in use, until the start-up hands one to every screen.
Baglam& gecisBaglami(Durum* durum) {
    static Rotalar rotalar;
    static Baglam b;
    if (!b.rotalar) {
        aileler::kaydet(rotalar);
        b.rotalar = &rotalar;
    }
    b.api = Api::i();
    b.durum = durum;
    b.bicim = &Bicim::i();
    b.sunum = &sunum::al();
    b.gezgin = Gezgin::kok();
    b.platform = platform::al();
    return b;
}

// Where the screen families meet: which screen fills which place, and the openers by name.
void ekranlariBagla(Durum* durum) {
    TarneloUygulama::kabuk = [](Durum* d) { return new Kabuk(d); };
    auto& sekmeler = kabuk::yapicilar();
    sekmeler.agac = [](Durum* d) { return new AgacEkrani(d); };
    sekmeler.kisiler = [](Durum* d) { return new KisilerEkrani(d, QStringLiteral("tumu")); };
    sekmeler.dahaFazla = [](Durum* d) { return new DahaFazlaEkrani(gecisBaglami(d)); };
    MisafirEkrani::agacSekmesiYap = [](Durum* d, QWidget* ebeveyn) {
        auto* agac = new AgacEkrani(d, true, ebeveyn);
        QObject::connect(agac, &AgacEkrani::misafirdenCikildi, [] { Misafir::bitir(false); });
        return agac;
    };
    TarneloUygulama::girisEkrani = [durum](std::function<void()> girisSonrasi, bool davetBekliyor) -> QWidget* {
        return new GirisEkrani(gecisBaglami(durum), std::move(girisSonrasi), davetBekliyor);
    };
    kesfet_ekrani::acicilariKaydet();
    agac_resmi::acicilariKaydet();
    misafir::acicilariKaydet();
    kisiler_ekrani::acicilariKaydet(durum);
}

QCoro::Task<void> baslatGorevi(QPointer<QWidget> kok, Calisma* c, std::function<void()> ilkKare) {
    co_await c->api->yukle();
    co_await Dil::i()->baslat();
    qz_hesap::uygulama = QStringLiteral("tarnelo");
    qz_hesap::dil = [] { return Dil::i()->kod(); };
    gorev::baslat(qz_hesap::hazirla());
    co_await c->durum->baslat();
    gorev::baslat(Push::i().baslat());
    if (!kok) co_return;
    ekranlariBagla(c->durum);
    auto* uygulama = new TarneloUygulama(c->api, c->durum, kok);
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
    platform::gercekKur(calisma);
    if (auto* baglantilar = qobject_cast<TekKopyaBaglantilar*>(platform::al().baglantilar)) {
        if (!baglantilar->baslat(baslatma.argumanlar)) {
            // Another copy runs and took the link: this one leaves without a window.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return new QWidget(ebeveyn);
        }
    }
    if (auto* uyg = qobject_cast<QApplication*>(QCoreApplication::instance())) tema::uygula(*uyg);

    const auto& p = platform::al();
    calisma->ag = new QNetworkAccessManager(calisma);
    calisma->api = new Api(QStringLiteral(TARNELO_ORIGIN), calisma->ag, p.guvenliDepo, p.tercihler, calisma);
    Dil::i()->baglan(QStringLiteral(TARNELO_ORIGIN), calisma->ag, p.tercihler);
    calisma->durum = new Durum(calisma->api, p.tercihler, &Bicim::i(), calisma);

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
        // Users before what they use: the state, then the client, then the network under it.
        delete calisma->durum;
        delete calisma->api;
        delete calisma->ag;
    }
    platform::kur({});
    delete calisma.data();
}

}  // namespace uygulama
