#include "ekranlar/kabuk/kabuk.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/api.h"
#include "core/yardimci_geri.h"
#include "widgets/bos_durum.h"
#include "core/api_hata.h"
#include "core/bekci.h"
#include "core/bicim.h"
#include "core/dil.h"
#include "core/durum.h"
#include "core/ekran_acicilar.h"
#include "core/gorev.h"
#include "core/gorunum_ayar.h"
#include "core/sunum.h"
#include "core/tema.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "ekranlar/kabuk/kabuk_seritleri.h"
#include "platform/platform.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/tn_logo.h"

namespace kabuk {
KabukYapicilari& yapicilar() {
    static KabukYapicilari y;
    return y;
}
}  // namespace kabuk

namespace {

constexpr char32_t kBulutYok = 0xe2c1;  // cloud_off

QString sekmeEtiketi(int sira) {
    switch (sira) {
    case 0: return dil::ce(QStringLiteral("Ana Sayfa"));
    case 1: return dil::ce(QStringLiteral("Aile Ağacım"));
    case 2: return dil::ce(QStringLiteral("Kişiler"));
    case 3: return dil::ce(QStringLiteral("Anılar"));
    default: return dil::ce(QStringLiteral("Daha Fazla"));
    }
}

QWidget* bosSekme() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("bosSekme"));
    return w;
}

}  // namespace

Kabuk::Kabuk(Durum* durum, QWidget* ebeveyn)
    : QWidget(ebeveyn), _durum(durum), _kapilar(new QStackedWidget(this)) {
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

    auto* tekrar = new QPushButton;
    tekrar->setObjectName(QStringLiteral("tekrarDene"));
    connect(tekrar, &QPushButton::clicked, this, [this] { gorev::baslat(_durum->hepsiniYukle()); });
    auto* hata = new BosDurum(kBulutYok, QString(), tekrar);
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

    connect(_durum, &Durum::degisti, this, &Kabuk::_guncelle);
    if (Api* api = Api::i()) connect(api, &Api::cevrimdisiDegisti, this, &Kabuk::_seritleriGuncelle);
    connect(Dil::i(), &Dil::degisti, this, &Kabuk::_guncelle);
    connect(&Bicim::i(), &Bicim::degisti, this, &Kabuk::_guncelle);
    // On the desktop, the window coming back to the front counts as the application resuming.
    if (UygulamaDurumu* ud = platform::al().uygulamaDurumu)
        connect(ud, &UygulamaDurumu::devamEtti, this, &Kabuk::_devamEtti);
    _guncelle();
}

QWidget* Kabuk::sekmeIcerigi(int sira) const { return _sekmeler ? _sekmeler->widget(sira) : nullptr; }

Kabuk::Kapi Kabuk::_kapiBul() const {
    const bool kullaniciVar = !_durum->kullanici().yok();
    if (!kullaniciVar && _durum->yukleniyor()) return Kapi::Logo;
    if (!kullaniciVar && _durum->hata()) return Kapi::Hata;
    if (kullaniciVar && _durum->agaclar().empty()) return Kapi::IlkAgac;
    if (!_durum->veri()) {
        // The user and the tree list came but the tree's data did not: a retry, not a spinner
        // that never ends.
        if (kullaniciVar && !_durum->yukleniyor() && _durum->hata()) return Kapi::Hata;
        return Kapi::Yukleniyor;
    }
    return Kapi::Sekmeler;
}

void Kabuk::_guncelle() {
    _kapi = _kapiBul();
    switch (_kapi) {
    case Kapi::Logo:
        _kapilar->setCurrentWidget(_logoSayfasi);
        break;
    case Kapi::Hata:
        _hataMetni->setText(_durum->hata().value_or(QString()));
        if (auto* d = _hataSayfasi->findChild<QPushButton*>(QStringLiteral("tekrarDene")))
            d->setText(dil::ce(QStringLiteral("Tekrar dene")));
        _kapilar->setCurrentWidget(_hataSayfasi);
        break;
    case Kapi::IlkAgac:
        _ilkAgacKur();
        _kapilar->setCurrentWidget(_ilkAgacSayfasi);
        break;
    case Kapi::Yukleniyor:
        _kapilar->setCurrentWidget(_yukleniyorSayfasi);
        break;
    case Kapi::Sekmeler:
        _sekmeleriKur();
        _cubukGuncelle();
        _seritleriGuncelle();
        _kapilar->setCurrentWidget(_sekmeSayfasi);
        break;
    }
    gorunum_ayar::olcekUygula(this);
}

void Kabuk::_ilkAgacKur() {
    if (_ilkAgacSayfasi) {
        // Our own stand-in page follows the language; a real screen builds itself.
        if (auto* d = _ilkAgacSayfasi->findChild<QPushButton*>(QStringLiteral("ilkAgacOlustur")))
            d->setText(dil::ce(QStringLiteral("İlk ağacınızı oluşturun")));
        if (auto* l = _ilkAgacSayfasi->findChild<QLabel*>(QStringLiteral("ilkAgacMetni")))
            l->setText(dil::ce(QStringLiteral("Henüz bir aile ağacınız yok.")));
        return;
    }
    if (const auto& yap = kabuk::yapicilar().ilkAgac) {
        _ilkAgacSayfasi = yap(_durum);
    } else {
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
        connect(olustur, &QPushButton::clicked, this, [this] { ekran_acicilar::ac(ekran_acicilar::ad::yeniAgac, this); });
        d->addWidget(olustur, 0, Qt::AlignHCenter);
        d->addStretch();
    }
    _ilkAgacSayfasi->setObjectName(QStringLiteral("kapi_ilk_agac"));
    _kapilar->addWidget(_ilkAgacSayfasi);
    _ilkAgacKur();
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
            [this] { ekran_acicilar::ac(ekran_acicilar::ad::telefonDogrula, this); });
    duzen->addWidget(_seritler);

    _sekmeler = new QStackedWidget(_sekmeSayfasi);
    _sekmeler->setObjectName(QStringLiteral("sekmeler"));
    auto* ana = new AnaSayfa(_durum);
    connect(ana, &AnaSayfa::sekmeIstendi, this, &Kabuk::_sekmeyeGec);
    _sekmeler->addWidget(ana);
    const auto& y = kabuk::yapicilar();
    for (const auto* yap : {&y.agac, &y.kisiler, &y.anilar, &y.dahaFazla}) {
        QWidget* w = *yap ? (*yap)(_durum) : nullptr;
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
    connect(_cubuk, &AltSekmeCubugu::secildi, this, &Kabuk::sekmeSec);
    duzen->addWidget(_cubuk);

    _kapilar->addWidget(_sekmeSayfasi);
}

void Kabuk::_cubukGuncelle() {
    if (!_cubuk) return;
    for (int i = 0; i < _cubuk->sayi(); ++i) _cubuk->etiketAta(i, sekmeEtiketi(i));
    _cubuk->seciliAyarla(_sekme);
    _cubuk->rozetAta(DahaFazlaSekmesi, _durum->bildirimSayisi());
}

void Kabuk::_seritleriGuncelle() {
    if (!_seritler) return;
    const Api* api = Api::i();
    _seritler->goster(kabuk_seritleri::seritler(*_durum, api && api->cevrimdisi()), _mesgul);
    gorunum_ayar::olcekUygula(_seritler);
}

void Kabuk::sekmeSec(int sira) {
    if (sira < 0 || sira >= 5) return;
    if (sira == _sekme) return;
    if (sira == AnaSayfaSekmesi || sira == AnilarSekmesi)
        if (Api* api = Api::i()) api->aniSayacArtir();
    _sekmeyeGec(sira);
}

void Kabuk::_sekmeyeGec(int sira) {
    if (sira < 0 || sira >= 5) return;
    _sekme = sira;
    if (_sekmeler) _sekmeler->setCurrentIndex(sira);
    _cubukGuncelle();
}

void Kabuk::_devamEtti() {
    if (Api* api = Api::i()) api->aniSayacArtir();
    gorev::baslat(_durum->mesajSay());
}

QCoro::Task<void> Kabuk::_silmeIptal() {
    if (_mesgul || !_durum->agacId()) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, _mesgul, [this] { _seritleriGuncelle(); });
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", boost::json::value(*_durum->agacId()));
        co_await Api::i()->post(QStringLiteral("agac_silme_iptal"), govde);
        if (!self) co_return;
        co_await _durum->yenile();
        if (!self) co_return;
        sunum::al().mesaj(dil::ce(QStringLiteral("Ağacın silinmesi iptal edildi.")));
    } catch (const std::exception& e) {
        if (self) yardimci::hataGoster(this, e);
    }
}
