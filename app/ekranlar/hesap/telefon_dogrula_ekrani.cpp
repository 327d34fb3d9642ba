#include "ekranlar/hesap/telefon_dogrula_ekrani.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/kalvix.h"
#include "ekranlar/hesap/telefon_kodu.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

using telefon_kodu::kKalvix;
using telefon_kodu::kSms;

namespace telefon_dogrula_ekrani {

namespace {
constexpr int kKolonGenisligi = 480;
}  // namespace

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::telefonDogrula,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new TelefonDogrulaEkrani(b)); });
}

}  // namespace telefon_dogrula_ekrani

TelefonDogrulaEkrani::TelefonDogrulaEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kanal_(kSms) {
    setObjectName(QStringLiteral("telefonDogrulaEkrani"));
    // Made once: the number stays in the field for the screen's whole life.
    telefonAlani_ = kalici(new TelefonGirdi(
        *b_.sunum, telefon_, [this](const QString& numara) { telefon_ = numara; },
        [this] { gorev::baslat(kodIste(kSms)); }, telefon_girdi::Baslangic{Dil::i()->kod()}));
    telefonAlani_->setObjectName(QStringLiteral("telefonAlani"));
    kod_ = kalici(new TnGirdi(QString()));
    kod_->setObjectName(QStringLiteral("kod"));
    kod_->setMinimumHeight(52);
    kod_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(kod_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(dogrula()); });
    if (b_.durum)
        connect(b_.durum, &Durum::kullaniciDegisti, this, [this] {
            if (kuruldu()) tanitimGuncelle();
        });
}

void TelefonDogrulaEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    auto* bar = new UstBar(dil::ce(QStringLiteral("Cep telefonu doğrulama")), true, sayfa);
    duzen->addWidget(bar);

    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("dogrulaKaydirma"));
    kaydirma->duzen()->setContentsMargins(20, 20, 20, 28);
    duzen->addWidget(kaydirma, 1);
    auto* yatay = new QHBoxLayout;
    kaydirma->duzen()->addLayout(yatay);
    auto* kolon = new QWidget(kaydirma->icerik());
    kolon->setMaximumWidth(telefon_dogrula_ekrani::kKolonGenisligi);
    yatay->addStretch(1);
    yatay->addWidget(kolon, 100);
    yatay->addStretch(1);
    auto* d = new QVBoxLayout(kolon);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);

    auto* simge = new Simge(tema::glif::telefonKilit, 56, tema::renk::yesil, kolon);
    simge->setObjectName(QStringLiteral("telefonSimgesi"));
    d->addWidget(simge, 0, Qt::AlignHCenter);
    tanitim_ = new Yazi(QString(), tema::Rol::Govde, kolon);
    tanitim_->setObjectName(QStringLiteral("tanitim"));
    tanitim_->setAlignment(Qt::AlignHCenter);
    tanitim_->setWordWrap(true);
    d->addWidget(tanitim_);
    telefonAlani_->metinleriKur();
    d->addWidget(telefonAlani_);

    birinciAsama_ = new QWidget(kolon);
    birinciAsama_->setObjectName(QStringLiteral("birinciAsama"));
    auto* bd = new QVBoxLayout(birinciAsama_);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->setSpacing(12);
    smsDugmesi_ = new Dugme(dil::ce(QStringLiteral("SMS ile kod gönder")), DugmeTuru::Dolu, birinciAsama_);
    smsDugmesi_->setObjectName(QStringLiteral("smsGonder"));
    connect(smsDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kSms)); });
    bd->addWidget(smsDugmesi_);
    kalvixDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Kalvix ile doğrula")), DugmeTuru::Cizgili, birinciAsama_);
    kalvixDugmesi_->setObjectName(QStringLiteral("kalvixDogrula"));
    kalvixDugmesi_->setIcon(tema::ikon(tema::glif::sohbet, tema::renk::yesil));
    connect(kalvixDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kKalvix)); });
    bd->addWidget(kalvixDugmesi_);
    d->addWidget(birinciAsama_);

    ikinciAsama_ = new QWidget(kolon);
    ikinciAsama_->setObjectName(QStringLiteral("ikinciAsama"));
    auto* id = new QVBoxLayout(ikinciAsama_);
    id->setContentsMargins(0, 0, 0, 0);
    id->setSpacing(12);
    kalvixKutusu_ = new KalvixKutusu(b_, ikinciAsama_);
    id->addWidget(kalvixKutusu_);
    id->addWidget(kod_);
    dogrulaDugmesi_ = new Dugme(dil::ce(QStringLiteral("Doğrula")), DugmeTuru::Dolu, ikinciAsama_);
    dogrulaDugmesi_->setObjectName(QStringLiteral("dogrula"));
    connect(dogrulaDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(dogrula()); });
    id->addWidget(dogrulaDugmesi_);
    yenidenDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Kodu yeniden gönder")), DugmeTuru::Metin, ikinciAsama_);
    yenidenDugmesi_->setObjectName(QStringLiteral("yenidenGonder"));
    connect(yenidenDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kodIste(kanal_)); });
    id->addWidget(yenidenDugmesi_, 0, Qt::AlignHCenter);
    d->addWidget(ikinciAsama_);

    auto* not_ = new Yazi(telefon_kodu::numaraNotu(), tema::Rol::Dipnot, kolon);
    not_->setObjectName(QStringLiteral("numaraNotu"));
    not_->renkAta(tema::renk::gri);
    not_->setAlignment(Qt::AlignHCenter);
    not_->setWordWrap(true);
    d->addSpacing(4);
    d->addWidget(not_);
    d->addStretch(1);

    telefon_kodu::sekmeSirasi({bar->findChild<QToolButton*>(),
                               telefonAlani_->findChild<QWidget*>(QStringLiteral("ulkeButonu")),
                               telefonAlani_->findChild<QWidget*>(QStringLiteral("numaraAlani")), smsDugmesi_,
                               kalvixDugmesi_, kalvixKutusu_->findChild<QWidget*>(QStringLiteral("kalvixAc")),
                               kod_, dogrulaDugmesi_, yenidenDugmesi_});
}

void TelefonDogrulaEkrani::guncelle() {
    tanitimGuncelle();
    asamaGuncelle();
}

void TelefonDogrulaEkrani::tanitimGuncelle() {
    const Kayit telefon = b_.durum ? b_.durum->kullanici()["telefon"] : Kayit();
    tanitim_->setText(
        telefon["onayli"].dogru()
            ? dil::ce(QStringLiteral("Telefonunuz doğrulandı: {tel}"),
                      {{QStringLiteral("tel"), telefon.alan("maske")}}) +
                  u' ' + dil::ce(QStringLiteral("İsterseniz farklı bir numarayı doğrulayabilirsiniz."))
            : dil::ce(QStringLiteral(
                  "E-posta ile giriş yaptınız. Değişiklik yapabilmek için cep telefonunuzu SMS ya "
                  "da Kalvix ile doğrulayın. Tüm ülkelerin numaraları desteklenir.")));
}

void TelefonDogrulaEkrani::asamaGuncelle() {
    const bool gonderildi = kodGiden_.has_value();
    birinciAsama_->setVisible(!gonderildi);
    ikinciAsama_->setVisible(gonderildi);
    kalvixKutusu_->setVisible(gonderildi && kanal_ == kKalvix);
    kalvixKutusu_->maskeAta(maske_);
    kod_->etiketAta(telefon_kodu::kodEtiketi(kanal_));
    for (QPushButton* d : {smsDugmesi_, kalvixDugmesi_, dogrulaDugmesi_, yenidenDugmesi_})
        d->setEnabled(!mesgul_);
}

QCoro::Task<void> TelefonDogrulaEkrani::kodIste(QString kanal) {
    if (telefon_.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
        co_return;
    }
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) asamaGuncelle();
    });
    // The number the code goes to is the one sent now, whatever the field holds later.
    const QString numara = telefon_;
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", numara);
    if (kanal == kKalvix) govde.ata("kanal", kKalvix);
    const QString eylem = QStringLiteral("telefon_dogrula_kod");
    std::optional<ApiHata> red;
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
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
            co_await kodIste(kSms);
    } else if (red) {
        geri_bildirim::hataGoster(b_, this, *red);
    } else if (hata) {
        geri_bildirim::hataGoster(b_, this, hata);
    }
    if (self) Q_EMIT istekBitti();
}

QCoro::Task<void> TelefonDogrulaEkrani::dogrula() {
    if (!kodGiden_) co_return;
    const QString kod = kod_->text().trimmed();
    if (kod.isEmpty()) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) asamaGuncelle();
    });
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", *kodGiden_);
    govde.ata("kod", kod);
    const QString eylem = QStringLiteral("telefon_dogrula");
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        const Kayit telefon = cevap["telefon"];
        // Without the new phone record the user's would be left as it was: not a success.
        if (!telefon.nesneMi()) throw std::runtime_error("telefon");
        b_.durum->telefonGuncelle(telefon.kopya());
        co_await b_.durum->yenile();
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("Telefonunuz doğrulandı. Artık değişiklik yapabilirsiniz.")));
        Gezgin::kapat(this, true);
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT istekBitti();
}
