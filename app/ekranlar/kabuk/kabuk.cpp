#include "ekranlar/kabuk/kabuk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/cerceve/baglam.h"
#include "core/eszamansiz/bekci.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/eszamansiz/gorev.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/cerceve/geri_bildirim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kabuk/kabuk_seritleri.h"
#include "platform/platform.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/bos_durum.h"
#include "widgets/tn_logo.h"

namespace {

constexpr char32_t kBulutYok = 0xe2c1;  // cloud_off

QString sekmeEtiketi(int sira) {
    switch (sira) {
        case 0:
            return dil::ce(QStringLiteral("Ana Sayfa"));
        case 1:
            return dil::ce(QStringLiteral("Aile Ağacım"));
        case 2:
            return dil::ce(QStringLiteral("Kişiler"));
        case 3:
            return dil::ce(QStringLiteral("Anılar"));
        default:
            return dil::ce(QStringLiteral("Daha Fazla"));
    }
}

QWidget* bosSekme() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("bosSekme"));
    return w;
}

// What the slot `yuva` makes, or null when no family filled it.
QWidget* yuvadan(Baglam& b, const Yuva<QWidget*(Baglam&)>& yuva) {
    const auto yap = rota::yuva(b, yuva);
    return yap ? yap(b) : nullptr;
}

}  // namespace

Kabuk::Kabuk(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), _b(b), _kapilar(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("kabuk"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(_kapilar);

    _logoSayfasi = new QWidget;
    _logoSayfasi->setObjectName(QStringLiteral("kapi_logo"));
    auto* ld = new QVBoxLayout(_logoSayfasi);
    ld->addStretch();
    ld->addWidget(new TnLogo(64, tema::renk::yesil, _logoSayfasi), 0, Qt::AlignCenter);
    ld->addStretch();
    _kapilar->addWidget(_logoSayfasi);

    _tekrarDene = new QPushButton;
    _tekrarDene->setObjectName(QStringLiteral("tekrarDene"));
    connect(_tekrarDene, &QPushButton::clicked, this, [this] { gorev::baslat(_b.durum->hepsiniYukle()); });
    auto* hata = new BosDurum(kBulutYok, QString(), _tekrarDene);
    hata->setObjectName(QStringLiteral("kapi_hata"));
    _hataMetni = hata->metinEtiketi();
    _hataMetni->setObjectName(QStringLiteral("hataMetni"));
    _hataSayfasi = hata;
    _kapilar->addWidget(_hataSayfasi);

    _yukleniyorSayfasi = new QWidget;
    _yukleniyorSayfasi->setObjectName(QStringLiteral("kapi_yukleniyor"));
    auto* yd = new QVBoxLayout(_yukleniyorSayfasi);
    yd->addStretch();
    auto* donen = new QProgressBar(_yukleniyorSayfasi);
    donen->setObjectName(QStringLiteral("yukleniyor"));
    donen->setRange(0, 0);
    donen->setTextVisible(false);
    donen->setFixedWidth(160);
    yd->addWidget(donen, 0, Qt::AlignHCenter);
    yd->addStretch();
    _kapilar->addWidget(_yukleniyorSayfasi);

    Durum* durum = _b.durum;
    for (auto sinyal :
         {&Durum::yuklemeDegisti, &Durum::kullaniciDegisti, &Durum::agaclarDegisti, &Durum::agacDegisti})
        connect(durum, sinyal, this, &Kabuk::_kapiGuncelle);
    // The strips show the tree's deletion and the user's phone; the badge only the counts.
    connect(durum, &Durum::kullaniciDegisti, this, &Kabuk::_seritleriGuncelle);
    connect(durum, &Durum::agacDegisti, this, &Kabuk::_seritleriGuncelle);
    connect(durum, &Durum::sayaclarDegisti, this, &Kabuk::_rozetGuncelle);
    if (_b.api) connect(_b.api, &Api::cevrimdisiDegisti, this, &Kabuk::_seritleriGuncelle);
    connect(Dil::i(), &Dil::degisti, this, &Kabuk::_etiketleriGuncelle);
    if (_b.bicim) connect(_b.bicim, &Bicim::degisti, this, &Kabuk::_seritleriGuncelle);
    // On the desktop, the window coming back to the front counts as the application resuming.
    if (UygulamaDurumu* ud = _b.platform.uygulamaDurumu)
        connect(ud, &UygulamaDurumu::devamEtti, this, &Kabuk::_devamEtti);
    _etiketleriGuncelle();
    _kapiGuncelle();
}

QWidget* Kabuk::sekmeIcerigi(int sira) const { return _sekmeler ? _sekmeler->widget(sira) : nullptr; }

Kabuk::Kapi Kabuk::_kapiBul() const {
    const Durum* durum = _b.durum;
    const bool kullaniciVar = !durum->kullanici().yok();
    if (!kullaniciVar && durum->yukleniyor()) return Kapi::Logo;
    if (!kullaniciVar && durum->hata()) return Kapi::Hata;
    if (kullaniciVar && durum->agaclar().empty()) return Kapi::IlkAgac;
    if (!durum->veri()) {
        // The user and the tree list came but the tree's data did not: a retry, not a spinner
        // that never ends.
        if (kullaniciVar && !durum->yukleniyor() && durum->hata()) return Kapi::Hata;
        return Kapi::Yukleniyor;
    }
    return Kapi::Sekmeler;
}

void Kabuk::_kapiGuncelle() {
    _kapi = _kapiBul();
    QWidget* sayfa = nullptr;
    switch (_kapi) {
        case Kapi::Logo:
            sayfa = _logoSayfasi;
            break;
        case Kapi::Hata:
            _hataMetni->setText(_b.durum->hata().value_or(QString()));
            sayfa = _hataSayfasi;
            break;
        case Kapi::IlkAgac:
            _ilkAgacKur();
            sayfa = _ilkAgacSayfasi;
            break;
        case Kapi::Yukleniyor:
            sayfa = _yukleniyorSayfasi;
            break;
        case Kapi::Sekmeler:
            _sekmeleriKur();
            sayfa = _sekmeSayfasi;
            break;
    }
    if (_kapilar->currentWidget() == sayfa) return;
    _kapilar->setCurrentWidget(sayfa);
    // The scale is applied live to what exists; a page shown for the first time may hold text
    // that has not followed it yet.
    gorunum_ayar::olcekUygula(sayfa);
}

void Kabuk::_ilkAgacKur() {
    if (_ilkAgacSayfasi) return;
    _ilkAgacSayfasi = yuvadan(_b, kabuk_rotalari::ilkAgac);
    if (!_ilkAgacSayfasi) {
        // Until the new-tree screen is in this build: its opener, behind one clear button.
        _ilkAgacSayfasi = new QWidget;
        auto* d = new QVBoxLayout(_ilkAgacSayfasi);
        d->setContentsMargins(32, 32, 32, 32);
        d->addStretch();
        d->addWidget(new TnLogo(64, tema::renk::yesil, _ilkAgacSayfasi), 0, Qt::AlignCenter);
        d->addSpacing(16);
        auto* metin = new QLabel(_ilkAgacSayfasi);
        metin->setObjectName(QStringLiteral("ilkAgacMetni"));
        metin->setAlignment(Qt::AlignCenter);
        metin->setWordWrap(true);
        metin->setFont(tema::sans(15));
        d->addWidget(metin);
        d->addSpacing(16);
        auto* olustur = new QPushButton(_ilkAgacSayfasi);
        olustur->setObjectName(QStringLiteral("ilkAgacOlustur"));
        tema::turAta(olustur, tema::Tur::DoluDugme);
        connect(olustur, &QPushButton::clicked, this,
                [this] { rota::git(_b, agac_rotalari::yeniAgac, this); });
        d->addWidget(olustur, 0, Qt::AlignHCenter);
        d->addStretch();
    }
    _ilkAgacSayfasi->setObjectName(QStringLiteral("kapi_ilk_agac"));
    _kapilar->addWidget(_ilkAgacSayfasi);
    _etiketleriGuncelle();
}

void Kabuk::_sekmeleriKur() {
    if (_sekmeSayfasi) return;
    _sekmeSayfasi = new QWidget;
    _sekmeSayfasi->setObjectName(QStringLiteral("kapi_sekmeler"));
    auto* duzen = new QVBoxLayout(_sekmeSayfasi);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    _seritler = new KabukSeritleri(_sekmeSayfasi);
    _seritler->setObjectName(QStringLiteral("seritler"));
    connect(_seritler, &KabukSeritleri::silmeIptalIstendi, this, [this] { gorev::baslat(_silmeIptal()); });
    connect(_seritler, &KabukSeritleri::telefonDogrulaIstendi, this,
            [this] { rota::git(_b, hesap_rotalari::telefonDogrula, this); });
    duzen->addWidget(_seritler);

    _sekmeler = new QStackedWidget(_sekmeSayfasi);
    _sekmeler->setObjectName(QStringLiteral("sekmeler"));
    auto* ana = new AnaSayfa(_b);
    connect(ana, &AnaSayfa::sekmeIstendi, this, &Kabuk::_sekmeyeGec);
    _sekmeler->addWidget(ana);
    for (const auto* yuva : {&agac_rotalari::agacSekmesi, &agac_rotalari::kisilerSekmesi,
                             &kabuk_rotalari::anilarSekmesi, &hesap_rotalari::dahaFazlaSekmesi}) {
        QWidget* w = yuvadan(_b, *yuva);
        _sekmeler->addWidget(w ? w : bosSekme());
    }
    _sekmeler->setCurrentIndex(_sekme);
    duzen->addWidget(_sekmeler, 1);

    _cubuk = new AltSekmeCubugu({{QStringLiteral("sekme_ana"), tema::glif::ev, sekmeEtiketi(0)},
                                 {QStringLiteral("sekme_agac"), tema::glif::soyAgaci, sekmeEtiketi(1)},
                                 {QStringLiteral("sekme_kisiler"), tema::glif::kisiler, sekmeEtiketi(2)},
                                 {QStringLiteral("sekme_anilar"), tema::glif::fotograflar, sekmeEtiketi(3)},
                                 {QStringLiteral("sekme_daha"), tema::glif::dahaFazla, sekmeEtiketi(4)}},
                                _sekmeSayfasi);
    _cubuk->seciliAyarla(_sekme);
    connect(_cubuk, &AltSekmeCubugu::secildi, this, &Kabuk::sekmeSec);
    duzen->addWidget(_cubuk);

    _kapilar->addWidget(_sekmeSayfasi);
    _rozetGuncelle();
    _seritleriGuncelle();
}

void Kabuk::_etiketleriGuncelle() {
    _tekrarDene->setText(dil::ce(QStringLiteral("Tekrar dene")));
    // Our own stand-in page follows the language; a real screen follows it by itself.
    if (_ilkAgacSayfasi) {
        if (auto* d = _ilkAgacSayfasi->findChild<QPushButton*>(QStringLiteral("ilkAgacOlustur")))
            d->setText(dil::ce(QStringLiteral("İlk ağacınızı oluşturun")));
        if (auto* l = _ilkAgacSayfasi->findChild<QLabel*>(QStringLiteral("ilkAgacMetni")))
            l->setText(dil::ce(QStringLiteral("Henüz bir aile ağacınız yok.")));
    }
    if (_cubuk)
        for (int i = 0; i < _cubuk->sayi(); ++i) _cubuk->etiketAta(i, sekmeEtiketi(i));
    _seritleriGuncelle();
}

void Kabuk::_rozetGuncelle() {
    if (_cubuk) _cubuk->rozetAta(DahaFazlaSekmesi, _b.durum->bildirimSayisi());
}

void Kabuk::_seritleriGuncelle() {
    if (!_seritler) return;
    const bool cevrimdisi = _b.api && _b.api->cevrimdisi();
    if (_seritler->goster(kabuk_seritleri::seritler(*_b.durum, *_b.bicim, cevrimdisi), _mesgul))
        gorunum_ayar::olcekUygula(_seritler);
}

void Kabuk::sekmeSec(int sira) {
    if (sira < 0 || sira >= 5) return;
    if (sira == _sekme) return;
    if (sira == AnaSayfaSekmesi || sira == AnilarSekmesi)
        if (_b.api) _b.api->aniSayacArtir();
    _sekmeyeGec(sira);
}

void Kabuk::_sekmeyeGec(int sira) {
    if (sira < 0 || sira >= 5) return;
    _sekme = sira;
    if (_sekmeler) _sekmeler->setCurrentIndex(sira);
    if (_cubuk) _cubuk->seciliAyarla(sira);
}

void Kabuk::_devamEtti() {
    if (_b.api) _b.api->aniSayacArtir();
    gorev::baslat(_b.durum->mesajSay());
}

QCoro::Task<void> Kabuk::_silmeIptal() {
    if (_mesgul || !_b.durum->agacId() || !_b.api) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, _mesgul, [this] { _seritleriGuncelle(); });
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", boost::json::value(*_b.durum->agacId()));
        co_await _b.api->post(QStringLiteral("agac_silme_iptal"), govde, this);
        if (!self) co_return;
        co_await _b.durum->yenile();
        if (!self) co_return;
        geri_bildirim::mesaj(_b, dil::ce(QStringLiteral("Ağacın silinmesi iptal edildi.")));
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(_b, this, e);
    }
}
