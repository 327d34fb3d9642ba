#include "ekranlar/hesap/giris_ekrani.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

#include "core/istemci/api.h"
#include "core/cerceve/baglam.h"
#include "core/eszamansiz/bekci.h"
#include "core/model/dil.h"
#include "widgets/dil_secici.h"
#include "core/eszamansiz/gorev.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/cerceve/geri_bildirim.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "widgets/donen_halka.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"

namespace {

constexpr int kKolonGenisligi = 420;

QLabel* yazi(const QString& metin, QWidget* ebeveyn, const char* ad = nullptr) {
    auto* etiket = new QLabel(metin, ebeveyn);
    etiket->setTextFormat(Qt::PlainText);
    etiket->setWordWrap(true);
    if (ad) etiket->setObjectName(QLatin1String(ad));
    return etiket;
}

QLabel* notYazisi(const QString& metin, QWidget* ebeveyn, const char* ad) {
    auto* etiket = yazi(metin, ebeveyn, ad);
    etiket->setFont(tema::sans(12));
    tema::turAta(etiket, tema::Tur::IkincilMetin);
    etiket->setAlignment(Qt::AlignHCenter);
    return etiket;
}

QPushButton* dugme(const QString& metin, tema::Tur tur, QWidget* ebeveyn, const char* ad) {
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    tema::turAta(d, tur);
    d->setCursor(Qt::PointingHandCursor);
    return d;
}

TnGirdi* girdi(const char* ad) {
    auto* g = new TnGirdi(QString());
    g->setObjectName(QLatin1String(ad));
    g->setMinimumHeight(52);
    return g;
}

}  // namespace

GirisEkrani::GirisEkrani(Baglam& b, std::function<void()> girisSonrasi, bool davetBekliyor, QWidget* ebeveyn)
    : Ekran(ebeveyn), _b(b), _girisSonrasi(std::move(girisSonrasi)), _davetBekliyor(davetBekliyor) {
    setObjectName(QStringLiteral("girisEkrani"));

    _eposta = kalici(girdi("eposta"));
    _eposta->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    _eposta->addAction(tema::ikon(tema::glif::eposta, tema::renk::gri), QLineEdit::LeadingPosition);
    connect(_eposta, &QLineEdit::returnPressed, this, [this] { _sifre->setFocus(); });

    _sifre = kalici(girdi("sifre"));
    _sifre->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    _sifre->addAction(tema::ikon(tema::glif::kilit, tema::renk::gri), QLineEdit::LeadingPosition);
    _goz = _sifre->addAction(QIcon(), QLineEdit::TrailingPosition);
    _goz->setObjectName(QStringLiteral("sifreGoz"));
    connect(_goz, &QAction::triggered, this, [this] {
        _sifreGizli = !_sifreGizli;
        _gozGuncelle();
    });
    connect(_sifre, &QLineEdit::returnPressed, this, &GirisEkrani::_epostaGonder);

    _mfaKod = kalici(girdi("mfaKod"));
    _mfaKod->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(_mfaKod, &QLineEdit::returnPressed, this, &GirisEkrani::_epostaGonder);

    _smsKod = kalici(girdi("smsKod"));
    _smsKod->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(_smsKod, &QLineEdit::returnPressed, this, &GirisEkrani::_telefonGonder);
}

QWidget* GirisEkrani::_telefonGirdisi() {
    if (_telefonAlani) {
        _telefonAlani->metinleriKur();
        return _telefonAlani;
    }
    // A fresh field starts empty, and clears the number held from the last one with it.
    _telefonAlani = kalici(new TelefonGirdi(
        *_b.sunum, _telefon, [this](const QString& numara) { _telefon = numara; },
        [this] { _telefonGonder(); }, telefon_girdi::Baslangic{Dil::i()->kod()}));
    _telefonAlani->setObjectName(QStringLiteral("telefonAlani"));
    return _telefonAlani;
}

void GirisEkrani::kur(QWidget* sayfa) {
    auto* izgara = new QGridLayout(sayfa);
    izgara->setContentsMargins(0, 0, 0, 0);

    auto* kaydirma = new QScrollArea(sayfa);
    kaydirma->setObjectName(QStringLiteral("girisKaydirma"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* zemin = new QWidget;
    zemin->setObjectName(QStringLiteral("girisZemin"));
    zemin->setStyleSheet(QStringLiteral("#girisZemin { background: transparent; }"));
    kaydirma->setWidget(zemin);
    kaydirma->viewport()->setAutoFillBackground(false);
    auto* yatay = new QHBoxLayout(zemin);
    yatay->setContentsMargins(24, 56, 24, 32);
    auto* kolon = new QWidget(zemin);
    kolon->setMaximumWidth(kKolonGenisligi);
    yatay->addStretch(1);
    yatay->addWidget(kolon, 100);
    yatay->addStretch(1);
    auto* d = new QVBoxLayout(kolon);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    // 1. Logo, name, tagline.
    d->addWidget(new TnLogo(72, tema::renk::yesil, kolon), 0, Qt::AlignHCenter);
    auto* ad = yazi(QStringLiteral("Tarnelo"), kolon, "urunAdi");  // the product's name is not translated
    ad->setFont(tema::serif(32, 700));
    ad->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::yesil.name()));
    ad->setAlignment(Qt::AlignHCenter);
    d->addWidget(ad);
    auto* slogan = yazi(dil::ce(QStringLiteral("Aile bağlarını kuşaktan kuşağa yaşatın")), kolon, "slogan");
    slogan->setAlignment(Qt::AlignHCenter);
    tema::turAta(slogan, tema::Tur::IkincilMetin);
    d->addWidget(slogan);
    d->addSpacing(8);

    // 2. The invitation waiting behind the sign-in.
    if (_davetBekliyor) {
        auto* kutu = new QFrame(kolon);
        kutu->setObjectName(QStringLiteral("davetKutusu"));
        kutu->setStyleSheet(
            QStringLiteral("#davetKutusu { background: %1; border: 1px solid %2; border-radius: 12px; }")
                .arg(tema::renk::acikYesil.name(), tema::renk::ada.name()));
        auto* kd = new QHBoxLayout(kutu);
        kd->setContentsMargins(14, 12, 14, 12);
        kd->addWidget(
            yazi(dil::ce(QStringLiteral("Bir aile ağacına davet edildiniz. Daveti açmak için dorvandi "
                                        "hesabınızla giriş yapın.")),
                 kutu, "davetMetni"),
            1);
        d->addWidget(kutu);
    }

    // 3. The two roads; the selector stays usable while busy.
    auto* secici = new QFrame(kolon);
    secici->setObjectName(QStringLiteral("modSecici"));
    secici->setStyleSheet(
        QStringLiteral(
            "#modSecici { border: 1px solid %1; border-radius: 12px; background: %2; }"
            "#modSecici QPushButton { border: none; border-radius: 10px; padding: 9px 12px; color: %3; "
            "font-weight: 600; background: transparent; }"
            "#modSecici QPushButton:checked { background: %4; color: %5; }")
            .arg(tema::renk::kenar.name(), tema::renk::krem.name(), tema::renk::gri.name(),
                 tema::renk::acikYesil.name(), tema::renk::yesil.name()));
    auto* sd = new QHBoxLayout(secici);
    sd->setContentsMargins(3, 3, 3, 3);
    sd->setSpacing(3);
    const struct {
        QString mod;
        QString metin;
        char32_t glif;
        const char* ad;
    } segmentler[] = {
        {kEposta, dil::ce(QStringLiteral("E-posta")), tema::glif::eposta, "modEposta"},
        {kTelefon, dil::ce(QStringLiteral("Cep telefonu")), tema::glif::cepTelefonu, "modTelefon"},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& s = segmentler[i];
        auto* b = new QPushButton(s.metin, secici);
        b->setObjectName(QLatin1String(s.ad));
        b->setProperty("glif", uint(s.glif));
        b->setCheckable(true);
        b->setCursor(Qt::PointingHandCursor);
        const QString mod = s.mod;
        connect(b, &QPushButton::clicked, this, [this, mod] { _modSec(mod); });
        sd->addWidget(b, 1);
        _modDugmeleri[i] = b;
    }
    d->addWidget(secici);

    // 4. The inputs of the road, laid out by _yolGuncelle.
    _yol = new QWidget(kolon);
    _yol->setObjectName(QStringLiteral("girisYolu"));
    _yolDuzeni = new QVBoxLayout(_yol);
    _yolDuzeni->setContentsMargins(0, 0, 0, 0);
    _yolDuzeni->setSpacing(12);
    d->addWidget(_yol);

    // 5. Submit; its label and spinner follow the road and the busy state.
    _gonder = dugme(QString(), tema::Tur::DoluDugme, kolon, "gonderDugmesi");
    _gonder->setMinimumHeight(48);
    auto* ic = new QHBoxLayout(_gonder);
    ic->setContentsMargins(0, 0, 0, 0);
    _halka = new DonenHalka(20, tema::renk::yesil, _gonder);
    ic->addWidget(_halka, 0, Qt::AlignCenter);
    connect(_gonder, &QPushButton::clicked, this, [this] {
        if (_mod == kEposta)
            _epostaGonder();
        else
            _telefonGonder();
    });
    d->addSpacing(4);
    d->addWidget(_gonder);

    // 6. "ya da".
    auto* ayrac = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* cizgi = new QFrame(kolon);
        tema::turAta(cizgi, tema::Tur::Ayrac);
        ayrac->addWidget(cizgi, 1, Qt::AlignVCenter);
        if (i == 0) {
            auto* yaDa = yazi(dil::ce(QStringLiteral("ya da")), kolon, "yaDa");
            tema::turAta(yaDa, tema::Tur::IkincilMetin);
            yaDa->setWordWrap(false);
            ayrac->addWidget(yaDa);
        }
    }
    d->addSpacing(4);
    d->addLayout(ayrac);

    // 7. Guest mode.
    auto* misafir = dugme(dil::ce(QStringLiteral("Misafir olarak göz at")), tema::Tur::CizgiliDugme, kolon,
                          "misafirDugmesi");
    connect(misafir, &QPushButton::clicked, this, [this] { gorev::baslat(_misafirAc()); });
    _misafir = misafir;
    d->addWidget(misafir);
    d->addWidget(notYazisi(dil::ce(QStringLiteral("Kayıt olmadan örnek bir aile ağacını inceleyin.")), kolon,
                           "misafirNotu"));

    // 8. Registration and the forgotten password.
    auto* satir = new QHBoxLayout;
    auto* kayit =
        dugme(dil::ce(QStringLiteral("Hesap oluştur")), tema::Tur::MetinDugme, kolon, "hesapOlustur");
    connect(kayit, &QPushButton::clicked, this, [this] { gorev::baslat(_kayitAc()); });
    _kayit = kayit;
    auto* unuttum =
        dugme(dil::ce(QStringLiteral("Şifremi unuttum")), tema::Tur::MetinDugme, kolon, "sifremiUnuttum");
    connect(unuttum, &QPushButton::clicked, this, [this] { gorev::baslat(_sifremiUnuttum()); });
    satir->addWidget(kayit);
    satir->addStretch(1);
    satir->addWidget(unuttum);
    d->addLayout(satir);

    // 9. Footer.
    d->addSpacing(8);
    d->addWidget(
        notYazisi(dil::ce(QStringLiteral("Dorvandi hesabınızla giriş yaparsınız; aynı hesap web sitesinde "
                                         "de geçerlidir.")),
                  kolon, "altBilgi"));
    d->addStretch(1);

    izgara->addWidget(kaydirma, 0, 0);

    // The bar without a title lies over the content and carries only the language button.
    auto* bar = new QWidget(sayfa);
    bar->setObjectName(QStringLiteral("girisUstBar"));
    auto* bd = new QHBoxLayout(bar);
    bd->setContentsMargins(8, 8, 8, 8);
    bd->addStretch(1);
    auto* dilDugmesi = new DilDugmesi(_b, bar);
    dilDugmesi->setIconSize(QSize(24, 24));
    bd->addWidget(dilDugmesi);
    izgara->addWidget(bar, 0, 0, Qt::AlignTop);
    bar->raise();
}

void GirisEkrani::guncelle() {
    _yolGuncelle();
    _dugmelerGuncelle();
    _gozGuncelle();
}

void GirisEkrani::_yolGuncelle() {
    // The kept inputs step out before the rest of the old step goes (later: a press on it may
    // be what changed the step).
    for (QWidget* k : {static_cast<QWidget*>(_eposta), static_cast<QWidget*>(_sifre),
                       static_cast<QWidget*>(_mfaKod), static_cast<QWidget*>(_smsKod)})
        if (k->parentWidget() == _yol) k->setParent(nullptr);
    const bool telefonAlaniGorunur = _mod == kTelefon && !_kodGiden;
    if (_telefonAlani) {
        _telefonAlani->setParent(nullptr);
        if (!telefonAlaniGorunur) {
            // Not shown now: the next time it is shown, it is a new, empty field.
            _telefonAlani->deleteLater();
            _telefonAlani = nullptr;
        }
    }
    while (QLayoutItem* o = _yolDuzeni->takeAt(0)) delete o;
    for (QWidget* w : _yol->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
    }

    QList<QWidget*> yerlesenler;
    const auto ekle = [&](QWidget* w, Qt::Alignment hiza = {}) {
        _yolDuzeni->addWidget(w, 0, hiza);
        yerlesenler << w;
    };
    if (_mod == kEposta && !_istem) {
        _eposta->etiketAta(dil::ce(QStringLiteral("E-posta")));
        _sifre->etiketAta(dil::ce(QStringLiteral("Şifre")));
        ekle(_eposta);
        ekle(_sifre);
    } else if (_mod == kEposta) {
        ekle(yazi(*_istem, _yol, "istem"));  // the panel's words, as sent
        _mfaKod->etiketAta(dil::ce(QStringLiteral("Doğrulama kodu")));
        ekle(_mfaKod);
    } else {
        if (!_kodGiden) {
            ekle(_telefonGirdisi());
        } else {
            ekle(yazi(dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), *_kodGiden}}),
                      _yol, "kodGonderildi"));
            _smsKod->etiketAta(dil::ce(QStringLiteral("SMS ile gelen kod")));
            ekle(_smsKod);
            auto* degistir = dugme(dil::ce(QStringLiteral("Numarayı değiştir")), tema::Tur::MetinDugme, _yol,
                                   "numarayiDegistir");
            connect(degistir, &QPushButton::clicked, this, [this] {
                _kodGiden.reset();
                _yolGuncelle();
                _dugmelerGuncelle();
            });
            ekle(degistir, Qt::AlignLeading);
        }
        ekle(notYazisi(dil::ce(QStringLiteral("Telefonla giriş, cep telefonunu daha önce doğrulamış hesaplar "
                                              "içindir. İlk kez giriyorsanız e-posta ile girip telefonunuzu "
                                              "doğrulayın.")),
                       _yol, "telefonNotu"));
    }
    for (QWidget* w : yerlesenler) w->show();
    gorunum_ayar::olcekUygula(_yol);
}

void GirisEkrani::_dugmelerGuncelle() {
    const QString modlar[] = {kEposta, kTelefon};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = _modDugmeleri[i];
        const bool secili = _mod == modlar[i];
        b->setChecked(secili);
        b->setIcon(
            tema::ikon(char32_t(b->property("glif").toUInt()), secili ? tema::renk::yesil : tema::renk::gri));
    }
    QString etiket;
    if (_mod == kEposta)
        etiket = _istem ? dil::ce(QStringLiteral("Doğrula")) : dil::ce(QStringLiteral("Giriş yap"));
    else
        etiket = _kodGiden ? dil::ce(QStringLiteral("Giriş yap")) : dil::ce(QStringLiteral("Kod gönder"));
    _gonder->setText(_mesgul ? QString() : etiket);
    _gonder->setAccessibleName(etiket);
    _gonder->setEnabled(!_mesgul);
    _halka->setVisible(_mesgul);
    _misafir->setEnabled(!_mesgul);
    _kayit->setEnabled(!_mesgul);
}

void GirisEkrani::_gozGuncelle() {
    _sifre->setEchoMode(_sifreGizli ? QLineEdit::Password : QLineEdit::Normal);
    _goz->setIcon(tema::ikon(_sifreGizli ? tema::glif::goz : tema::glif::gizle, tema::renk::gri));
    _goz->setToolTip(_sifreGizli ? dil::ce(QStringLiteral("Şifreyi göster"))
                                 : dil::ce(QStringLiteral("Şifreyi gizle")));
    _goz->setText(_goz->toolTip());
}

void GirisEkrani::_modSec(const QString& mod) {
    _mod = mod;
    _yolGuncelle();
    _dugmelerGuncelle();
}

void GirisEkrani::_calistir(Is is) {
    if (_mesgul) return;
    gorev::baslat(_kos(std::move(is)));
}

QCoro::Task<void> GirisEkrani::_kos(Is is) {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, _mesgul, [this] {
        if (kuruldu()) _dugmelerGuncelle();
    });
    std::exception_ptr hata;
    try {
        co_await is();
    } catch (...) {
        hata = std::current_exception();
    }
    if (hata && self) geri_bildirim::hataGoster(_b, this, hata);
}

void GirisEkrani::_epostaGonder() {
    auto sonra = _girisSonrasi;
    if (!_istem) {
        const QString eposta = _eposta->text().trimmed();
        const QString sifre = _sifre->text();
        _calistir([this, sonra, eposta, sifre]() -> QCoro::Task<void> {
            auto self = Bekci(this);
            const std::optional<QString> istem = co_await _b.api->girisYap(eposta, sifre);
            if (!istem) {
                if (sonra) sonra();
                co_return;
            }
            if (!self) co_return;
            _istem = istem;
            _yolGuncelle();
            _dugmelerGuncelle();
            _mfaKod->setFocus();
        });
        return;
    }
    const QString kod = _mfaKod->text().trimmed();
    _calistir([api = _b.api, sonra, kod]() -> QCoro::Task<void> {
        co_await api->mfaDogrula(kod);
        if (sonra) sonra();
    });
}

void GirisEkrani::_telefonGonder() {
    auto sonra = _girisSonrasi;
    if (_kodGiden) {
        const QString numara = *_kodGiden;
        const QString kod = _smsKod->text().trimmed();
        _calistir([api = _b.api, sonra, numara, kod]() -> QCoro::Task<void> {
            co_await api->telefonGiris(numara, kod);
            if (sonra) sonra();
        });
        return;
    }
    const QString numara = _telefon;
    _calistir([this, numara]() -> QCoro::Task<void> {
        if (numara.isEmpty()) {
            geri_bildirim::mesaj(_b, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
            co_return;
        }
        auto self = Bekci(this);
        const QString maske = co_await _b.api->telefonKodIste(numara);
        if (!self) co_return;
        _kodGiden = numara;
        _yolGuncelle();
        _dugmelerGuncelle();
        _smsKod->setFocus();
        geri_bildirim::mesaj(_b,
                        dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), maske}}));
    });
}

QCoro::Task<void> GirisEkrani::_kayitAc() {
    auto self = Bekci(this);
    auto sonra = _girisSonrasi;
    const bool girisYapildi = co_await rota::ac(_b, hesap_rotalari::kayit, this);
    // The registration stored the session itself.
    if (girisYapildi && self && sonra) sonra();
}

QCoro::Task<void> GirisEkrani::_misafirAc() {
    auto self = Bekci(this);
    const bool kayitAc = co_await rota::ac(_b, misafir_rotalari::misafir, this);
    if (kayitAc && self) co_await self->_kayitAc();
}

QCoro::Task<void> GirisEkrani::_sifremiUnuttum() {
    auto self = Bekci(this);
    // Named, not a temporary: a temporary aggregate handed to a coroutine is destroyed twice
    // by this compiler.
    SifremiUnuttumIstegi istek;
    istek.eposta = _eposta->text().trimmed();
    const QString eposta = co_await rota::ac(_b, hesap_rotalari::sifremiUnuttum, this, istek);
    if (self && !eposta.isEmpty()) _eposta->setText(eposta);
}
