#include "ekranlar/hesap/kayit_ekrani.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/bekleme.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/kalvix.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

using telefon_kodu::kKalvix;
using telefon_kodu::kSms;

namespace kayit_ekrani {

namespace {

constexpr int kKolonGenisligi = 480;
constexpr int kAdSiniri = 50;

TnGirdi* girdi(const char* ad) {
    auto* g = new TnGirdi(QString());
    g->setObjectName(QLatin1String(ad));
    g->setMinimumHeight(52);
    return g;
}

Yazi* ortaliYazi(const QString& metin, tema::Rol rol, QWidget* ebeveyn) {
    auto* y = new Yazi(metin, rol, ebeveyn);
    y->setAlignment(Qt::AlignHCenter);
    y->setWordWrap(true);
    return y;
}

// Ends the screen's account request for whoever waits on it, however the request ends.
struct SurecBitir {
    explicit SurecBitir(std::shared_ptr<Bekleme> b) : bekleme(std::move(b)) {}
    ~SurecBitir() { bekleme->bitir(); }
    SurecBitir(const SurecBitir&) = delete;
    SurecBitir& operator=(const SurecBitir&) = delete;
    std::shared_ptr<Bekleme> bekleme;
};

}  // namespace

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::kayit, [](Baglam& b, QWidget*, Yok) -> QCoro::Task<bool> {
        auto* ekran = new KayitEkrani(b);
        const auto surec = ekran->surec();
        if (co_await rota::sayfa<bool>(b, ekran)) co_return true;
        // Closed another way: an account request still on its way may yet store the session,
        // and one that did means the user is signed in.
        if (surec->hesap) co_await Bekleme::bekle(surec->hesap);
        co_return b.api&& b.api->tokenVar();
    });
}

}  // namespace kayit_ekrani

using kayit_ekrani::girdi;
using kayit_ekrani::ortaliYazi;

KayitEkrani::KayitEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), surec_(std::make_shared<Surec>()), kanal_(kSms) {
    setObjectName(QStringLiteral("kayitEkrani"));

    ad_ = kalici(girdi("adSoyad"));
    ad_->setMaxLength(kayit_ekrani::kAdSiniri);

    kod_ = kalici(girdi("kod"));
    kod_->setInputMethodHints(Qt::ImhDigitsOnly);

    eposta_ = kalici(girdi("eposta"));
    eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);

    sifre_ = kalici(girdi("sifre"));
    sifre_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    goz_ = sifre_->addAction(QIcon(), QLineEdit::TrailingPosition);
    goz_->setObjectName(QStringLiteral("sifreGoz"));
    connect(goz_, &QAction::triggered, this, [this] {
        sifreGizli_ = !sifreGizli_;
        gozGuncelle();
    });
}

void KayitEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Hesap oluştur")), true, sayfa);
    duzen->addWidget(bar);
    geri_ = bar->findChild<QToolButton*>();

    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("kayitKaydirma"));
    kaydirma->duzen()->setContentsMargins(20, 16, 20, 28);
    duzen->addWidget(kaydirma, 1);
    auto* yatay = new QHBoxLayout;
    kaydirma->duzen()->addLayout(yatay);
    auto* kolon = new QWidget(kaydirma->icerik());
    kolon->setMaximumWidth(kayit_ekrani::kKolonGenisligi);
    yatay->addStretch(1);
    yatay->addWidget(kolon, 100);
    yatay->addStretch(1);
    auto* d = new QVBoxLayout(kolon);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    d->addWidget(new TnLogo(56, tema::renk::yesil, kolon), 0, Qt::AlignHCenter);
    auto* tanitim =
        ortaliYazi(dil::ce(QStringLiteral("Birkaç bilgiyle hesabınız hemen açılır. Hesabınız ortak "
                                          "Dorvandi hesabıdır; diğer Dorvandi uygulamalarında da "
                                          "kullanabilirsiniz.")),
                   tema::Rol::Govde, kolon);
    tanitim->setObjectName(QStringLiteral("tanitim"));
    d->addWidget(tanitim);
    ad_->etiketAta(dil::ce(QStringLiteral("Adınız ve soyadınız")));
    d->addWidget(ad_);

    // Before a code was sent.
    auto* birinci = new QWidget(kolon);
    birinci->setObjectName(QStringLiteral("birinciAsama"));
    auto* bd = new QVBoxLayout(birinci);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->setSpacing(12);
    telefonYeri_ = new QVBoxLayout;
    telefonYeri_->setContentsMargins(0, 0, 0, 0);
    bd->addLayout(telefonYeri_);
    smsDugmesi_ = new Dugme(dil::ce(QStringLiteral("SMS ile kod gönder")), DugmeTuru::Dolu, birinci);
    smsDugmesi_->setObjectName(QStringLiteral("smsGonder"));
    connect(smsDugmesi_, &QPushButton::clicked, this, [this] { baslat(kodIste(kSms)); });
    bd->addWidget(smsDugmesi_);
    kalvixDugmesi_ = new Dugme(dil::ce(QStringLiteral("Kalvix ile doğrula")), DugmeTuru::Cizgili, birinci);
    kalvixDugmesi_->setObjectName(QStringLiteral("kalvixDogrula"));
    kalvixDugmesi_->setIcon(tema::ikon(tema::glif::sohbet, tema::renk::yesil));
    connect(kalvixDugmesi_, &QPushButton::clicked, this, [this] { baslat(kodIste(kKalvix)); });
    bd->addWidget(kalvixDugmesi_);
    d->addWidget(birinci);

    // Once a code was sent.
    ikinciAsama_ = new QWidget(kolon);
    ikinciAsama_->setObjectName(QStringLiteral("ikinciAsama"));
    auto* id = new QVBoxLayout(ikinciAsama_);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(12);
    kalvixKutusu_ = new KalvixKutusu(b_, ikinciAsama_);
    id->addWidget(kalvixKutusu_);
    id->addWidget(kod_);

    auto* satir =
        new ListeSatiri(dil::ce(QStringLiteral("E-posta ve şifre de ekle (isteğe bağlı)")),
                        dil::ce(QStringLiteral("Web'de e-postayla da giriş yapabilmek için.")), ikinciAsama_);
    satir->setObjectName(QStringLiteral("epostaEkleSatiri"));
    satir->basilabilirAta(false);
    satir->layout()->setContentsMargins(0, 4, 0, 4);
    anahtar_ = new QCheckBox;
    anahtar_->setObjectName(QStringLiteral("epostaEkle"));
    anahtar_->setAccessibleName(satir->baslik()->text());
    anahtar_->setAccessibleDescription(satir->altBaslik()->text());
    anahtar_->setChecked(epostaEkle_);
    connect(anahtar_, &QCheckBox::toggled, this, [this](bool acik) {
        epostaEkle_ = acik;
        asamaGuncelle();
    });
    satir->sondaAta(anahtar_);
    id->addWidget(satir);

    epostaKutusu_ = new QWidget(ikinciAsama_);
    epostaKutusu_->setObjectName(QStringLiteral("epostaKutusu"));
    auto* ed = new QVBoxLayout(epostaKutusu_);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(8);
    eposta_->etiketAta(dil::ce(QStringLiteral("E-posta")));
    ed->addWidget(eposta_);
    sifre_->etiketAta(dil::ce(QStringLiteral("Şifre")));
    ed->addWidget(sifre_);
    auto* sifreNotu =
        new Yazi(dil::ce(QStringLiteral("En az 12 karakter.")), tema::Rol::Dipnot, epostaKutusu_);
    sifreNotu->setObjectName(QStringLiteral("sifreNotu"));
    sifreNotu->renkAta(tema::renk::gri);
    ed->addWidget(sifreNotu);
    id->addWidget(epostaKutusu_);

    olustur_ = new Dugme(dil::ce(QStringLiteral("Hesabı oluştur")), DugmeTuru::Dolu, ikinciAsama_);
    olustur_->setObjectName(QStringLiteral("hesabiOlustur"));
    connect(olustur_, &QPushButton::clicked, this, [this] { baslat(kayitOl()); });
    id->addWidget(olustur_);
    degistir_ = new Dugme(dil::ce(QStringLiteral("Numarayı değiştir")), DugmeTuru::Metin, ikinciAsama_);
    degistir_->setObjectName(QStringLiteral("numarayiDegistir"));
    connect(degistir_, &QPushButton::clicked, this, [this] {
        kodGiden_.reset();
        asamaGuncelle();
        if (telefonAlani_)
            if (auto* numara = telefonAlani_->findChild<QLineEdit*>(QStringLiteral("numaraAlani")))
                numara->setFocus();
    });
    id->addWidget(degistir_, 0, Qt::AlignHCenter);
    d->addWidget(ikinciAsama_);

    auto* not_ = ortaliYazi(telefon_kodu::numaraNotu(), tema::Rol::Dipnot, kolon);
    not_->setObjectName(QStringLiteral("numaraNotu"));
    not_->renkAta(tema::renk::gri);
    d->addSpacing(4);
    d->addWidget(not_);
    d->addStretch(1);
}

void KayitEkrani::guncelle() {
    asamaGuncelle();
    gozGuncelle();
}

void KayitEkrani::telefonGirdisiYerlestir() {
    if (kodGiden_) {
        // Not shown now: the next time it is shown, it is a new, empty field.
        if (telefonAlani_) {
            telefonAlani_->hide();
            telefonAlani_->setParent(nullptr);
            telefonAlani_->deleteLater();
            telefonAlani_ = nullptr;
        }
        return;
    }
    if (telefonAlani_) {
        telefonAlani_->metinleriKur();
    } else {
        // A fresh field starts empty, and clears the number held from the last one with it.
        telefonAlani_ = kalici(new TelefonGirdi(
            *b_.sunum, telefon_, [this](const QString& numara) { telefon_ = numara; }, {},
            telefon_girdi::Baslangic{Dil::i()->kod()}));
        telefonAlani_->setObjectName(QStringLiteral("telefonAlani"));
    }
    if (telefonYeri_->indexOf(telefonAlani_) < 0) telefonYeri_->addWidget(telefonAlani_);
    telefonAlani_->show();
}

void KayitEkrani::asamaGuncelle() {
    telefonGirdisiYerlestir();
    const bool gonderildi = kodGiden_.has_value();
    ad_->setReadOnly(gonderildi);
    smsDugmesi_->parentWidget()->setVisible(!gonderildi);
    ikinciAsama_->setVisible(gonderildi);
    kalvixKutusu_->setVisible(gonderildi && kanal_ == kKalvix);
    kalvixKutusu_->maskeAta(maske_);
    kod_->etiketAta(telefon_kodu::kodEtiketi(kanal_));
    epostaKutusu_->setVisible(epostaEkle_);
    dugmelerGuncelle();
    telefon_kodu::sekmeSirasi(
        {geri_, ad_,
         telefonAlani_ ? telefonAlani_->findChild<QWidget*>(QStringLiteral("ulkeButonu")) : nullptr,
         telefonAlani_ ? telefonAlani_->findChild<QWidget*>(QStringLiteral("numaraAlani")) : nullptr,
         smsDugmesi_, kalvixDugmesi_, kalvixKutusu_->findChild<QWidget*>(QStringLiteral("kalvixAc")), kod_,
         anahtar_, eposta_, sifre_, olustur_, degistir_});
}

void KayitEkrani::dugmelerGuncelle() {
    for (QPushButton* d : {smsDugmesi_, kalvixDugmesi_, olustur_, degistir_}) d->setEnabled(!mesgul_);
}

void KayitEkrani::gozGuncelle() {
    sifre_->setEchoMode(sifreGizli_ ? QLineEdit::Password : QLineEdit::Normal);
    goz_->setIcon(tema::ikon(sifreGizli_ ? tema::glif::goz : tema::glif::gizle, tema::renk::gri));
    // Its words name it for assistive tools.
    goz_->setText(sifreGizli_ ? dil::ce(QStringLiteral("Şifreyi göster"))
                              : dil::ce(QStringLiteral("Şifreyi gizle")));
}

void KayitEkrani::baslat(QCoro::Task<void> is) { gorev::baslat(std::move(is)); }

QCoro::Task<void> KayitEkrani::kodIste(QString kanal) {
    if (ad_->text().trimmed().size() < 2) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Adınızı ve soyadınızı yazın.")), true);
        co_return;
    }
    if (telefon_.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
        co_return;
    }
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) dugmelerGuncelle();
    });
    // The number the code goes to is the one sent now, whatever the field holds later.
    const QString numara = telefon_;
    std::optional<ApiHata> red;
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->kayitKodIste(numara, kanal);
        if (!self) co_return;
        kodGiden_ = numara;
        kanal_ = kanal;
        maske_ = cevap.alan("maske");
        asamaGuncelle();
        kod_->setFocus();
        if (kanal == kKalvix)
            kalvix::kalvixUygulamaAc(b_);
        else
            geri_bildirim::mesaj(
                b_, dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), maske_}}));
    } catch (const ApiHata& e) {
        red = e;
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (red && red->kod == u"kalvix_kayitsiz") {
        const QString secim = co_await telefon_kodu::kalvixYokSor(b_, red->mesaj);
        if (!self) co_return;
        if (secim == telefon_kodu::kIndir)
            kalvix::kalvixIndir(b_);
        else if (secim == kSms)
            co_await kodIste(kSms);  // busy stays on until this one has ended
    } else if (red && red->kod == u"hesap_var") {
        // The window's message bar, so it stays in sight over the sign-in screen.
        geri_bildirim::mesaj(b_, red->mesaj, true);
        Gezgin::kapat(this, false);
        co_return;
    } else if (red) {
        geri_bildirim::hataGoster(b_, this, *red);
    } else if (hata) {
        geri_bildirim::hataGoster(b_, this, hata);
    }
    if (self) Q_EMIT istekBitti();
}

QCoro::Task<void> KayitEkrani::kayitOl() {
    if (!kodGiden_) co_return;
    const QString kod = kod_->text().trimmed();
    if (kod.isEmpty()) co_return;
    // With the switch off neither is sent, whatever the fields hold.
    const QString eposta = epostaEkle_ ? eposta_->text().trimmed() : QString();
    const QString sifre = epostaEkle_ ? sifre_->text() : QString();
    const QString ad = ad_->text().trimmed();
    const QString numara = *kodGiden_;

    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) dugmelerGuncelle();
    });
    const kayit_ekrani::SurecBitir surec(Bekleme::yeni());
    surec_->hesap = surec.bekleme;
    std::exception_ptr hata;
    try {
        const bool aktivasyon = co_await b_.api->kayitOl(ad, eposta, kod, sifre, numara);
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, aktivasyon
                    ? dil::ce(QStringLiteral("Hesabınız açıldı. E-postayla girişi etkinleştirmek için gelen "
                                             "kutunuzdaki bağlantıyı açın."))
                    : dil::ce(QStringLiteral("Hesabınız açıldı. Hoş geldiniz!")));
        Gezgin::kapat(this, true);
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT istekBitti();
}
