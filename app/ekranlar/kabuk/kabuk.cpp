/*
 * Chooses which page the signed-in application shows and keeps the tab page in step with the
 * shared state. State signals run kapiGuncelle, which asks kapiBul for the gate, builds the
 * first-tree or tab page on first need and then brings it to the front. The tab page and the
 * first-tree page are built at most once, so the updaters check for null and the builders call
 * them again at the end to catch up. The load error is a single page that moves between the outer
 * stack and the one inside the tab page, depending on whether a user is held. The chosen tab lives
 * in sekme_, which is valid even before the tabs exist.
 */
#include "ekranlar/kabuk/kabuk.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/ekran.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/oturum_kapat.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kabuk/kabuk_seritleri.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "platform/platform.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// The text is translated at the moment of the call, so a label already on screen stays in the old
// language until etiketleriGuncelle asks again. Index 4 and anything outside 0 to 3 give the last
// label.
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

// A tab whose family is not in this build says so, as every place not built yet does.
class YokSekme : public Ekran {
public:
    // The index is kept because kur needs it later to pick the same title as the tab's entry in
    // the navigation bar.
    explicit YokSekme(int sira) : sira_(sira) { setObjectName(QStringLiteral("bosSekme")); }

protected:
    void kur(QWidget* sayfa) override {
        auto* duzen = new QVBoxLayout(sayfa);
        duzen->setContentsMargins(0, 0, 0, 0);
        duzen->setSpacing(0);
        duzen->addWidget(new UstBar(sekmeEtiketi(sira_), false, sayfa));
        auto* bos = new BosDurum(tema::glif::bilgi, dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")),
                                 nullptr, sayfa);
        bos->metinEtiketi()->setObjectName(QStringLiteral("yokMetni"));
        duzen->addWidget(bos, 1);
    }

private:
    int sira_;
};

// What the slot `yuva` makes, or null when no family filled it.
QWidget* yuvadan(Baglam& b, const Yuva<QWidget*(Baglam&)>& yuva) {
    const auto yap = rota::yuva(b, yuva);
    return yap ? yap(b) : nullptr;
}

}  // namespace

// Builds the three pages that need no user data (logo, error, busy); the first-tree and tab pages
// wait for their gate. The signals are connected before the closing kapiGuncelle, which sets the
// first gate from whatever the state holds already, since a load that finished earlier sends no
// further signal.
Kabuk::Kabuk(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b), kapilar_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("kabuk"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kapilar_);

    logoSayfasi_ = new QWidget;
    logoSayfasi_->setObjectName(QStringLiteral("kapi_logo"));
    auto* ld = new QVBoxLayout(logoSayfasi_);
    ld->addStretch();
    ld->addWidget(new TnLogo(64, tema::renk::yesil, logoSayfasi_), 0, Qt::AlignCenter);
    ld->addStretch();
    kapilar_->addWidget(logoSayfasi_);

    // Created without text: etiketleriGuncelle at the end of the constructor writes it, and writes
    // it again on a language change.
    tekrarDene_ = new Dugme(QString());
    tekrarDene_->setObjectName(QStringLiteral("tekrarDene"));
    connect(tekrarDene_, &QPushButton::clicked, this, [this] { gorev::baslat(b_.durum->hepsiniYukle()); });
    auto* hata = new BosDurum(tema::glif::bulutYok, QString(), tekrarDene_);
    hata->setObjectName(QStringLiteral("kapi_hata"));
    // A load that keeps failing must not lock the user in: signing out stays within reach.
    hataCikis_ = new Dugme(QString(), DugmeTuru::Metin, hata);
    hataCikis_->setObjectName(QStringLiteral("hataCikis"));
    if (auto* hd = qobject_cast<QVBoxLayout*>(hata->layout()))
        hd->insertWidget(hd->count() - 1, hataCikis_, 0, Qt::AlignHCenter);
    connect(hataCikis_, &QPushButton::clicked, this,
            [this] { gorev::baslat(oturum_kapat::cikisYap(b_, this)); });
    hataMetni_ = hata->metinEtiketi();
    hataMetni_->setObjectName(QStringLiteral("hataMetni"));
    hataSayfasi_ = hata;
    kapilar_->addWidget(hataSayfasi_);

    yukleniyorSayfasi_ = new QWidget;
    yukleniyorSayfasi_->setObjectName(QStringLiteral("kapi_yukleniyor"));
    auto* yd = new QVBoxLayout(yukleniyorSayfasi_);
    yd->addStretch();
    // The one busy indicator of every loading state: the frame's turning ring.
    auto* donen = new DonenHalka(32, tema::renk::bakir, yukleniyorSayfasi_);
    donen->setObjectName(QStringLiteral("yukleniyor"));
    yd->addWidget(donen, 0, Qt::AlignHCenter);
    yd->addStretch();
    kapilar_->addWidget(yukleniyorSayfasi_);

    Durum* durum = b_.durum;
    // Each of the four changes can move the gate, and the slot reads the whole state afresh, so
    // the order in which they arrive does not matter.
    for (auto sinyal :
         {&Durum::yuklemeDegisti, &Durum::kullaniciDegisti, &Durum::agaclarDegisti, &Durum::agacDegisti})
        connect(durum, sinyal, this, &Kabuk::kapiGuncelle);
    // The strips show the tree's deletion and the user's phone; the badge only the counts.
    connect(durum, &Durum::kullaniciDegisti, this, &Kabuk::seritleriGuncelle);
    connect(durum, &Durum::agacDegisti, this, &Kabuk::seritleriGuncelle);
    connect(durum, &Durum::sayaclarDegisti, this, &Kabuk::rozetGuncelle);
    if (b_.api) connect(b_.api, &Api::cevrimdisiDegisti, this, &Kabuk::seritleriGuncelle);
    if (b_.dil) connect(b_.dil, &Dil::degisti, this, &Kabuk::etiketleriGuncelle);
    if (b_.bicim) connect(b_.bicim, &Bicim::degisti, this, &Kabuk::seritleriGuncelle);
    // On the desktop, the window coming back to the front counts as the application resuming.
    if (UygulamaDurumu* ud = b_.platform.uygulamaDurumu)
        connect(ud, &UygulamaDurumu::devamEtti, this, &Kabuk::devamEttiIc);
    etiketleriGuncelle();
    kapiGuncelle();
}

QWidget* Kabuk::sekmeIcerigi(int sira) const { return sekmeler_ ? sekmeler_->widget(sira) : nullptr; }

// The order of the tests is the rule. Without a user, loading wins over an earlier error, so a
// retry goes back to the logo. With a user, an empty tree list that has arrived wins over missing
// data. Once data is held the gate is Sekmeler even while loading or after a failed reload, so a
// refresh does not take the tabs away. With no user, no load, no error and no data, the result is
// Yukleniyor.
Kabuk::Kapi Kabuk::kapiBul() const {
    const Durum* durum = b_.durum;
    const bool kullaniciVar = !durum->kullanici().yok();
    if (!kullaniciVar && durum->yukleniyor()) return Kapi::Logo;
    if (!kullaniciVar && durum->hata()) return Kapi::Hata;
    // The first tree only for a list that answered empty: before it answers, nothing is known.
    if (kullaniciVar && durum->agaclarGeldi() && durum->agaclar().empty()) return Kapi::IlkAgac;
    if (!durum->veri()) {
        // The user and the tree list came but the tree's data did not: a retry, not a spinner
        // that never ends.
        if (kullaniciVar && !durum->yukleniyor() && durum->hata()) return Kapi::Hata;
        return Kapi::Yukleniyor;
    }
    return Kapi::Sekmeler;
}

// Safe to call repeatedly: the builders return at once when their page exists, and an unchanged
// page is not set again.
void Kabuk::kapiGuncelle() {
    kapi_ = kapiBul();
    QWidget* sayfa = nullptr;
    switch (kapi_) {
        case Kapi::Logo:
            sayfa = logoSayfasi_;
            break;
        case Kapi::Hata: {
            const bool kullaniciVar = !b_.durum->kullanici().yok();
            // The text is refreshed on each pass, because a second failure can bring another
            // message while the gate stays Hata.
            hataMetni_->setText(b_.durum->hata().value_or(QString()));
            hataCikis_->setVisible(kullaniciVar);
            // The tabs must exist before the error page is moved, since hataYeriAyarla does
            // nothing while icerik_ is null and the error would then have no place among the tabs.
            if (kullaniciVar) sekmeleriKur();
            hataYeriAyarla(kullaniciVar);
            sayfa = kullaniciVar ? sekmeSayfasi_ : hataSayfasi_;
            break;
        }
        case Kapi::IlkAgac:
            ilkAgacKur();
            sayfa = ilkAgacSayfasi_;
            break;
        case Kapi::Yukleniyor:
            sayfa = yukleniyorSayfasi_;
            break;
        case Kapi::Sekmeler:
            sekmeleriKur();
            sayfa = sekmeSayfasi_;
            break;
    }
    // Must run before the early return below: going from Hata to Sekmeler with a user keeps the
    // same outer page, and only the inner stack has to switch from the error back to the tabs.
    icerikGuncelle();
    if (kapilar_->currentWidget() == sayfa) return;
    kapilar_->setCurrentWidget(sayfa);
    // The scale is applied live to what exists; a page shown for the first time may hold text
    // that has not followed it yet.
    gorunum_ayar::olcekUygula(sayfa);
}

void Kabuk::ilkAgacKur() {
    if (ilkAgacSayfasi_) return;
    ilkAgacSayfasi_ = yuvadan(b_, kabuk_rotalari::ilkAgac);
    if (!ilkAgacSayfasi_) {
        // Until the new-tree screen is in this build: its opener, behind one clear button.
        ilkAgacSayfasi_ = new QWidget;
        auto* d = new QVBoxLayout(ilkAgacSayfasi_);
        d->setContentsMargins(tema::pay::esit(tema::aralik::dev));
        d->addStretch();
        d->addWidget(new TnLogo(64, tema::renk::yesil, ilkAgacSayfasi_), 0, Qt::AlignCenter);
        d->addSpacing(tema::aralik::genis);
        auto* metin = new Yazi(QString(), tema::Rol::GovdeBuyuk, ilkAgacSayfasi_);
        metin->setObjectName(QStringLiteral("ilkAgacMetni"));
        metin->setAlignment(Qt::AlignCenter);
        metin->setWordWrap(true);
        d->addWidget(metin);
        d->addSpacing(tema::aralik::genis);
        auto* olustur = new Dugme(QString(), DugmeTuru::Dolu, ilkAgacSayfasi_);
        olustur->setObjectName(QStringLiteral("ilkAgacOlustur"));
        connect(olustur, &QPushButton::clicked, this,
                [this] { rota::git(b_, agac_rotalari::yeniAgac, this); });
        d->addWidget(olustur, 0, Qt::AlignHCenter);
        d->addStretch();
    }
    // Set after both branches, so the page carries this name whether it came from the slot or was
    // made here; a name the slot's screen gave itself is replaced.
    ilkAgacSayfasi_->setObjectName(QStringLiteral("kapi_ilk_agac"));
    kapilar_->addWidget(ilkAgacSayfasi_);
    etiketleriGuncelle();
}

// Builds the strips, the five tabs and the navigation bar in one go. Pages made without a parent
// are owned by the stack once they are added to it.
void Kabuk::sekmeleriKur() {
    if (sekmeSayfasi_) return;
    sekmeSayfasi_ = new QWidget;
    sekmeSayfasi_->setObjectName(QStringLiteral("kapi_sekmeler"));
    auto* duzen = new QVBoxLayout(sekmeSayfasi_);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    seritler_ = new KabukSeritleri(sekmeSayfasi_);
    seritler_->setObjectName(QStringLiteral("seritler"));
    connect(seritler_, &KabukSeritleri::silmeIptalIstendi, this, [this] { gorev::baslat(silmeIptal()); });
    connect(seritler_, &KabukSeritleri::telefonDogrulaIstendi, this,
            [this] { rota::git(b_, hesap_rotalari::telefonDogrula, this); });
    duzen->addWidget(seritler_);

    sekmeler_ = new QStackedWidget(sekmeSayfasi_);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    auto* ana = new AnaSayfa(b_);
    // Connected to sekmeyeGec rather than sekmeSec, so a jump asked for by the home tab does not
    // bump the memory counter as a tap on the bar does.
    connect(ana, &AnaSayfa::sekmeIstendi, this, &Kabuk::sekmeyeGec);
    sekmeler_->addWidget(ana);
    // The position in the stack is the tab's number, so the slots must stay in the order of the
    // Sekme enum: home took 0, and the loop fills 1 to 4. An empty slot still gets a page; leaving
    // it out would shift each later tab by one, and index 3 would open the wrong screen.
    int sira = AgacSekmesi;
    for (const auto* yuva : {&agac_rotalari::agacSekmesi, &kisiler_rotalari::kisilerSekmesi,
                             &kabuk_rotalari::anilarSekmesi, &hesap_rotalari::dahaFazlaSekmesi}) {
        QWidget* w = yuvadan(b_, *yuva);
        sekmeler_->addWidget(w ? w : new YokSekme(sira));
        ++sira;
    }
    // The tab may have been chosen before the tabs were built; sekmeyeGec only stored it then, and
    // it takes effect here and on the bar below.
    sekmeler_->setCurrentIndex(sekme_);
    icerik_ = new QStackedWidget(sekmeSayfasi_);
    icerik_->setObjectName(QStringLiteral("sekmeIcerikleri"));
    icerik_->addWidget(sekmeler_);
    duzen->addWidget(icerik_, 1);

    cubuk_ = new AltSekmeCubugu({{QStringLiteral("sekme_ana"), tema::glif::ev, sekmeEtiketi(0)},
                                 {QStringLiteral("sekme_agac"), tema::glif::soyAgaci, sekmeEtiketi(1)},
                                 {QStringLiteral("sekme_kisiler"), tema::glif::kisiler, sekmeEtiketi(2)},
                                 {QStringLiteral("sekme_anilar"), tema::glif::fotograflar, sekmeEtiketi(3)},
                                 {QStringLiteral("sekme_daha"), tema::glif::dahaFazla, sekmeEtiketi(4)}},
                                sekmeSayfasi_);
    cubuk_->seciliAyarla(sekme_);
    connect(cubuk_, &AltSekmeCubugu::secildi, this, &Kabuk::sekmeSec);
    duzen->addWidget(cubuk_);

    kapilar_->addWidget(sekmeSayfasi_);
    // Badge and strip updates that came before this point found null pointers and were dropped, so
    // both are brought up to date now.
    rozetGuncelle();
    seritleriGuncelle();
}

// Runs in the constructor before the optional pages exist, hence the null checks, and again on
// each language change. The strips are worked out anew because their texts are translated when the
// list is made.
void Kabuk::etiketleriGuncelle() {
    tekrarDene_->setText(dil::ce(QStringLiteral("Tekrar dene")));
    hataCikis_->setText(dil::ce(QStringLiteral("Çıkış yap")));
    // Our own stand-in page follows the language; a real screen follows it by itself.
    if (ilkAgacSayfasi_) {
        if (auto* d = ilkAgacSayfasi_->findChild<Dugme*>(QStringLiteral("ilkAgacOlustur")))
            d->setText(dil::ce(QStringLiteral("İlk ağacınızı oluşturun")));
        if (auto* l = ilkAgacSayfasi_->findChild<Yazi*>(QStringLiteral("ilkAgacMetni")))
            l->setText(dil::ce(QStringLiteral("Henüz bir aile ağacınız yok.")));
    }
    if (cubuk_)
        for (int i = 0; i < cubuk_->sayi(); ++i) cubuk_->etiketAta(i, sekmeEtiketi(i));
    seritleriGuncelle();
}

void Kabuk::rozetGuncelle() {
    if (cubuk_) cubuk_->rozetAta(DahaFazlaSekmesi, b_.durum->bildirimSayisi());
}

// Called for many unrelated changes; goster compares with what is shown and returns false when
// nothing differs, so the text scale is applied only after the strips were really laid out again.
// Without an Api the shell counts as online.
void Kabuk::seritleriGuncelle() {
    if (!seritler_) return;
    const bool cevrimdisi = b_.api && b_.api->cevrimdisi();
    if (seritler_->goster(kabuk_seritleri::seritler(*b_.durum, *b_.bicim, cevrimdisi), mesgul_))
        gorunum_ayar::olcekUygula(seritler_);
}

// Tapping the current tab does nothing, not even a bump: going from 2 to 3 bumps the counter, 3 to
// 3 does not, and 3 to 1 switches without a bump.
void Kabuk::sekmeSec(int sira) {
    if (sira < 0 || sira >= 5) return;
    if (sira == sekme_) return;
    if (sira == AnaSayfaSekmesi || sira == AnilarSekmesi)
        if (b_.api) b_.api->aniSayacArtir();
    sekmeyeGec(sira);
}

// The switch itself, without the counter. sekme_ is stored even while the tabs do not exist, and
// icerikGuncelle has to follow because the error page covers some tabs and not others.
void Kabuk::sekmeyeGec(int sira) {
    if (sira < 0 || sira >= 5) return;
    sekme_ = sira;
    if (sekmeler_) sekmeler_->setCurrentIndex(sira);
    if (cubuk_) cubuk_->seciliAyarla(sira);
    icerikGuncelle();
}

// Moves the single error page to the stack that should show it. The parent tells where it is now,
// which works because adding a page to a QStackedWidget reparents it.
void Kabuk::hataYeriAyarla(bool sekmelerde) {
    QStackedWidget* yer = sekmelerde ? icerik_ : kapilar_;
    if (!yer || hataSayfasi_->parentWidget() == yer) return;
    // removeWidget leaves the old stack as the parent and does not delete the page; the addWidget
    // below completes the move.
    if (auto* eski = qobject_cast<QStackedWidget*>(hataSayfasi_->parentWidget()))
        eski->removeWidget(hataSayfasi_);
    yer->addWidget(hataSayfasi_);
}

// During a load error with a user, tabs 0, 1 and 2 show the error page while 3 and 4 show their
// own screens. The parent check keeps setCurrentWidget from being given a page that is still in
// the outer stack.
void Kabuk::icerikGuncelle() {
    if (!icerik_) return;
    const bool hataGoster = kapi_ == Kapi::Hata && hataSayfasi_->parentWidget() == icerik_ &&
                            sekme_ != AnilarSekmesi && sekme_ != DahaFazlaSekmesi;
    icerik_->setCurrentWidget(hataGoster ? hataSayfasi_ : static_cast<QWidget*>(sekmeler_));
}

// Bumps the memory counter whichever tab is showing, then starts the count without waiting for it.
void Kabuk::devamEttiIc() {
    if (b_.api) b_.api->aniSayacArtir();
    gorev::baslat(b_.durum->mesajSay());
}

// Asks the server to cancel the deletion, then reloads the state. The strip is not removed here:
// it goes when the reloaded tree no longer carries a planned date. The tree id is read before the
// first wait, so a change of selection meanwhile does not alter which tree is named in the
// request.
QCoro::Task<void> Kabuk::silmeIptal() {
    const std::optional<qint64> agacId = b_.durum->agacId();
    if (mesgul_ || !agacId || !b_.api) co_return;
    auto self = Bekci(this);
    // The callback redraws the strips so that goster receives the current mesgul_ and can disable
    // or enable the cancel button.
    MesgulTutucu mesgul(this, mesgul_, [this] { seritleriGuncelle(); });
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", *agacId);
        co_await b_.api->post(QStringLiteral("agac_silme_iptal"), govde, this);
        // The shell can be destroyed during any wait, for instance by a sign-out, so self is
        // tested after each one before a member is touched.
        if (!self) co_return;
        co_await b_.durum->yenile();
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ağacın silinmesi iptal edildi.")));
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
}
