/*
 * Loads one invitation by its token, shows it, and turns the user's answer into a joined tree. The
 * constructor starts the read; its answer lands in davet_, from which kur() builds the page. The
 * buttons start kabul(), which posts the answer and hands over to katilinanAgaciYukle(), which
 * reloads the session's trees, selects the joined one and closes the screen. mesgul_,
 * kabulEdildi_, agacId_ and yuklemeHatasi_ carry the state between these steps, and guncelle()
 * turns it into what is shown and enabled. Both coroutines check `self` after a wait before they
 * touch a member again, as the screen may have closed meanwhile.
 */
#include "ekranlar/agac/davet_ekrani.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace davet_ekrani {

namespace {

constexpr int kLogo = 64;
constexpr int kAvatar = 28;

QString baslik() { return dil::ce(QStringLiteral("Aile davetiyesi")); }

}  // namespace

// A missing date stays an empty string instead of going to tarihYaz with nothing to format. kur()
// leaves the whole line out when the result is empty.
QString dogumSatiri(const Bicim& bicim, const Kayit& kisi) {
    const QString tarih =
        kisi.alan("dogum_tarih").isEmpty()
            ? QString()
            : yardimci::tarihYaz(bicim, kisi.alan("dogum_tarih"), kisi.alan("dogum_hassasiyet"));
    return yardimci::birlestir({tarih, kisi.alan("dogum_yeri")});
}

// Looks through the open pages for the token first and only then at the top one. With A somewhere
// below, asking for A raises it; with A on top and B nowhere, B replaces A; with no invitation on
// top, or no gezgin, a new page is opened through rota::sayfa.
QCoro::Task<Yok> ac(Baglam& b, QString token) {
    Gezgin* gezgin = b.gezgin;
    if (gezgin) {
        for (QWidget* sayfa : gezgin->sayfalar()) {
            auto* acik = qobject_cast<DavetEkrani*>(sayfa);
            if (acik && acik->token() == token) {
                gezgin->oneGetir(acik);
                co_return Yok{};
            }
        }
        // The loop found no page with this token, so an invitation on top must be one for another
        // token.
        if (qobject_cast<DavetEkrani*>(gezgin->ust())) {
            auto* yeni = new DavetEkrani(b, std::move(token));
            co_await gezgin->replace(yeni);
            co_return Yok{};
        }
    }
    auto* yeni = new DavetEkrani(b, std::move(token));
    co_return co_await rota::sayfa<Yok>(b, yeni);
}

}  // namespace davet_ekrani

using namespace davet_ekrani;

DavetEkrani::DavetEkrani(Baglam& b, QString token, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), token_(std::move(token)) {
    setObjectName(QStringLiteral("davetEkrani"));
    barAta([](QWidget* e) { return new UstBar(baslik(), true, e); });
    // Connected before yukle() starts, so that the end of the load cannot pass unheard.
    connect(this, &Ekran::yuklemeBitti, this, &DavetEkrani::islemBitti);
    // A failed read is final: only its text (its own, when not the service's) and the way back.
    yukle(
        b_,
        [this] {
            return b_.api->get(QStringLiteral("davet_bilgi"), {{QStringLiteral("token"), token_}}, this);
        },
        [this](const Kayit& cevap) { davet_ = cevap["davet"].kopya(); },
        YuklemeAyari().tekrarsiz().kendiMetniyle());
}

// Anything but an object under `kisi` counts as no prepared profile; the profile section and the
// refusal button are then both left out.
bool DavetEkrani::profilVar() const { return davet_["kisi"].nesneMi(); }

// Replaces the error page alone; every other state keeps the base class's page.
void DavetEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal != Hal::Hata) {
        Ekran::halSayfasiKur(sayfa, hal);
        return;
    }
    BosDurum::halSayfasi(sayfa, tema::glif::baglantiKirik, QStringLiteral("hataMetni"));
}

// Builds the page from davet_, from the sender's sentence down to the way out. The acceptance
// button and the reload box are made whatever the flags say; which of them show is left to
// guncelle().
void DavetEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("davetSayfasi"));
    dis->addWidget(kaydirma, 1);
    QWidget* ic = kaydirma->icerik();
    auto* d = kaydirma->duzen();
    d->setContentsMargins(tema::aralik::ferah, tema::aralik::buyuk, tema::aralik::ferah, tema::aralik::iri);
    d->setSpacing(tema::aralik::rahat);

    d->addWidget(new TnLogo(kLogo, tema::renk::yesil, ic), 0, Qt::AlignHCenter);
    auto* baslikYazisi = Yazi::paragraf(dil::ce(QStringLiteral("Aile ağacına davet edildiniz")),
                                        tema::Rol::SayfaBasligi, ic, Qt::AlignCenter);
    baslikYazisi->setObjectName(QStringLiteral("davetBasligi"));
    d->addWidget(baslikYazisi);
    // The values go in by placeholder name, so a translation may put sender, tree and role in
    // another order.
    auto* cumle =
        Yazi::paragraf(dil::ce(QStringLiteral("{gonderen} sizi \"{agac}\" ağacına {rol} olarak davet etti."),
                               {{QStringLiteral("gonderen"), davet_.alan("gonderen")},
                                {QStringLiteral("agac"), davet_.alan("agac_ad")},
                                {QStringLiteral("rol"), davet_.alan("rol_etiket")}}),
                       tema::Rol::Govde, ic, Qt::AlignCenter);
    cumle->setObjectName(QStringLiteral("davetCumlesi"));
    d->addWidget(cumle);

    if (profilVar()) {
        const Kayit kisi = davet_["kisi"];
        // Has no parent yet: it is handed to the Bolum below as its content.
        auto* icerik = new QWidget;
        auto* satir = new QHBoxLayout(icerik);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(tema::aralik::olagan);
        satir->addWidget(new Avatar(*b_.bicim, b_.gorseller, kisi, kAvatar, false, icerik), 0, Qt::AlignTop);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(tema::aralik::kil);
        auto* ad = new Yazi(yardimci::adSoyad(*b_.bicim, kisi), tema::Rol::SatirBasligi, icerik);
        ad->setObjectName(QStringLiteral("profilAdi"));
        ad->setWordWrap(true);
        metinler->addWidget(ad);
        if (const QString dogum = dogumSatiri(*b_.bicim, kisi); !dogum.isEmpty()) {
            auto* dogumYazisi = new Yazi(dogum, tema::Rol::Aciklama, icerik);
            dogumYazisi->setObjectName(QStringLiteral("profilDogum"));
            dogumYazisi->setWordWrap(true);
            dogumYazisi->renkAta(tema::renk::gri);
            metinler->addWidget(dogumYazisi);
        }
        satir->addLayout(metinler, 1);
        auto* bolum =
            new Bolum(dil::ce(QStringLiteral("Sizin için oluşturulan profil")), icerik, nullptr, ic);
        bolum->setObjectName(QStringLiteral("profilBolumu"));
        d->addWidget(bolum);
    }

    auto* not_ = Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Kabul ettikten sonra bilgilerinizi onaylayabilir ya da düzeltme isteyebilirsiniz.")),
        tema::Rol::GovdeKucuk, ic, Qt::AlignCenter);
    not_->renkAta(tema::renk::gri);
    d->addWidget(not_);

    // Someone already in the tree has only the profile left to link: the main button changes its
    // words, still calling kabul(true), and the refusal is not offered.
    const bool uye = davet_.bayrak("zaten_uye");
    ana_ = new Dugme(
        uye ? dil::ce(QStringLiteral("Profili hesabıma bağla")) : dil::ce(QStringLiteral("Daveti kabul et")),
        DugmeTuru::Dolu, ic);
    ana_->setObjectName(QStringLiteral("kabulEt"));
    connect(ana_, &QPushButton::clicked, this, [this] { gorev::baslat(kabul(true)); });
    d->addWidget(ana_);
    // guncelle() tests this pointer, so a build without the button has to clear what an earlier
    // build left in it.
    benDegilim_ = nullptr;
    if (profilVar() && !uye) {
        benDegilim_ = new Dugme(dil::ce(QStringLiteral("Bu profil ben değilim")), DugmeTuru::Cizgili, ic);
        benDegilim_->setObjectName(QStringLiteral("benDegilim"));
        connect(benDegilim_, &QPushButton::clicked, this, [this] { gorev::baslat(kabul(false)); });
        d->addWidget(benDegilim_);
    }

    // Joined, but the reload after it failed: the way to try the reload again, never the
    // acceptance.
    yuklemeHatasiKutusu_ = new QWidget(ic);
    yuklemeHatasiKutusu_->setObjectName(QStringLiteral("yuklemeHatasi"));
    auto* yh = new QHBoxLayout(yuklemeHatasiKutusu_);
    yh->setContentsMargins(0, 0, 0, 0);
    yuklemeHatasiMetni_ = new Yazi(QString(), tema::Rol::GovdeKucuk, yuklemeHatasiKutusu_);
    yuklemeHatasiMetni_->setWordWrap(true);
    yuklemeHatasiMetni_->renkAta(tema::renk::kirmizi);
    yh->addWidget(yuklemeHatasiMetni_, 1);
    auto* tekrar = new Dugme(dil::ce(QStringLiteral("Tekrar dene")), DugmeTuru::Metin, yuklemeHatasiKutusu_);
    tekrar->setObjectName(QStringLiteral("yenidenYukle"));
    connect(tekrar, &QPushButton::clicked, this, [this] { gorev::baslat(katilinanAgaciYukle()); });
    yh->addWidget(tekrar);
    d->addWidget(yuklemeHatasiKutusu_);

    auto* simdiDegil = new Dugme(dil::ce(QStringLiteral("Şimdi değil")), DugmeTuru::Metin, ic);
    simdiDegil->setObjectName(QStringLiteral("simdiDegil"));
    // Sends nothing: before an acceptance the token stays unused, and after a failed reload the
    // acceptance stands.
    connect(simdiDegil, &QPushButton::clicked, this, [this] { Gezgin::kapat(this); });
    d->addWidget(simdiDegil);
    d->addStretch();
}

// The widget pointers are raw and belong to the current build, hence the kuruldu() check before
// any of them is used. After an acceptance whose reload failed, for example, both answers are
// hidden and only the reload box offers a next step.
void DavetEkrani::guncelle() {
    if (!kuruldu()) return;
    ana_->setEnabled(!mesgul_);
    ana_->setVisible(!kabulEdildi_);
    if (benDegilim_) {
        benDegilim_->setEnabled(!mesgul_);
        benDegilim_->setVisible(!kabulEdildi_);
    }
    yuklemeHatasiKutusu_->setVisible(yuklemeHatasi_);
    yuklemeHatasiKutusu_->setEnabled(!mesgul_);
    // The load's own error text comes first. When it was agacSec() that threw, Durum may hold no
    // error, and the general text stands in.
    if (yuklemeHatasi_)
        yuklemeHatasiMetni_->setText((b_.durum ? b_.durum->hata() : std::nullopt)
                                         .value_or(dil::ce(QStringLiteral("Bir hata oluştu."))));
}

// Sends the acceptance, asking first when the profile is not to be linked. The guard turns away a
// second press while one is running and any press after the service has accepted; a failed post
// leaves kabulEdildi_ false, so the user can try again.
QCoro::Task<void> DavetEkrani::kabul(bool bagla) {
    if (mesgul_ || kabulEdildi_ || !b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    if (!bagla) {
        const bool evet = co_await geri_bildirim::onaySor(
            b_, this, dil::ce(QStringLiteral("Bu profil ben değilim")),
            dil::ce(QStringLiteral(
                "Ağaca profile bağlanmadan katılacaksınız. Sizin için oluşturulan profil hesabınıza "
                "bağlanmaz.")),
            dil::ce(QStringLiteral("Bağlanmadan katıl")));
        if (!self) co_return;
        // The flags are tested again because another acceptance may have started or ended while
        // the question was open.
        if (!evet || mesgul_ || kabulEdildi_) {
            Q_EMIT islemBitti();
            co_return;
        }
    }
    {
        // This scope must close before katilinanAgaciYukle() is awaited: that method returns at
        // once while mesgul_ is set, and the reload would be skipped.
        MesgulTutucu mesgul(this, mesgul_, [this] { guncelle(); });
        Kayit govde = Kayit::nesne();
        govde.ata("token", token_);
        govde.ata("bagla", bagla ? "1" : "0");
        const QString eylem = QStringLiteral("davet_kabul");
        try {
            const Kayit cevap = co_await b_.api->post(eylem, govde, this);
            if (!self) co_return;
            // The token is used from here on, whatever the reload after it does.
            kabulEdildi_ = true;
            baglandi_ = bagla;
            // 0 means no profile to open; the last step goes to a profile only for an id above 0.
            kisiId_ = cevap["kisi_id"].tamsayi().value_or(0);
            const std::optional<qint64> id = cevap["agac_id"].tamsayi();
            // kabulEdildi_ is already set here, so the catch shows the message but the token is
            // not posted again.
            if (!id || *id <= 0)
                throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Bir hata oluştu.")));
            agacId_ = *id;
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (!self) co_return;
    // Two paths arrive with 0: a failed post, which leaves the buttons for another try, and an
    // acceptance without an id, where no tree can be selected and the screen stays open.
    if (agacId_ == 0) {
        guncelle();
        // Accepted without the tree's id: the state is read again so the new tree shows.
        if (kabulEdildi_) {
            co_await b_.durum->hepsiniYukle();
            if (!self) co_return;
        }
        Q_EMIT islemBitti();
        co_return;
    }
    co_await katilinanAgaciYukle();
}

// Runs after the acceptance and again from the retry button. agacId_ is cleared only on success,
// so a failed run can be repeated with the same id and a run after success returns at once.
QCoro::Task<void> DavetEkrani::katilinanAgaciYukle() {
    if (agacId_ == 0 || mesgul_) co_return;
    auto self = Bekci(this);
    bool oldu = false;
    {
        MesgulTutucu mesgul(this, mesgul_, [this] { guncelle(); });
        co_await b_.durum->hepsiniYukle();
        if (!self) co_return;
        // A failed load is read from hata(), while a failed selection arrives as an exception;
        // `oldu` gathers both.
        oldu = !b_.durum->hata();
        if (oldu) {
            try {
                co_await b_.durum->agacSec(agacId_);
                if (!self) co_return;
            } catch (const std::exception& e) {
                if (!self) co_return;
                oldu = false;
                geri_bildirim::hataGoster(b_, this, e);
            }
        }
        yuklemeHatasi_ = !oldu;
    }
    guncelle();
    if (!oldu) {
        Q_EMIT islemBitti();
        co_return;
    }
    agacId_ = 0;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Hoş geldiniz! Bilgilerinizi kontrol edin.")));
    Q_EMIT islemBitti();
    // The profile is opened with this screen as its origin, so the close has to come last.
    if (baglandi_ && kisiId_ > 0) rota::git(b_, kisi_rotalari::profil, this, kisiId_);
    Gezgin::kapat(this);
}
