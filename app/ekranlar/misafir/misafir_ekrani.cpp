/*
 * Builds the guest frame and two of its tabs, the people list and the feature tour, over one
 * shared guest context. The frame makes its tabs once in its constructor; its kur places them
 * between strip and bar, and guncelle shows the one sekme_ names. In the people list kur makes the
 * rows and guncelle fills in their words, so a change of the guest state needs no new rows. A
 * pressed row opens a profile, a locked action starts the lock dialog, and the ways out run
 * through misafir::bitir.
 */
#include "ekranlar/misafir/misafir_ekrani.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "ekranlar/misafir/misafir_profil_ekrani.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

// ---- MisafirEkrani ------------------------------------------------------------------------

MisafirEkrani::MisafirEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirEkrani"));
    // Registers the screen as the one whose closing ends the session. For a context outside a
    // guest session of() gives null and the screen goes unregistered.
    if (auto* oturum = MisafirOturumu::of(b_)) oturum->ekranAta(this);

    // Made here and not in kur, so a page built again gets the same tabs back with their state;
    // the bar, in contrast, is made anew with the page.
    sekmeler_ = kalici(new QStackedWidget);
    sekmeler_->setObjectName(QStringLiteral("misafirSekmeleri"));
    QWidget* agac = nullptr;
    if (auto yap = rota::yuva(b_, agac_rotalari::misafirAgacSekmesi)) {
        // The tree tab gets the guest context and what to call for leaving. That call holds the
        // screen through a QPointer, so one that comes after the screen has gone does nothing.
        agac = yap(b_, [self = QPointer<MisafirEkrani>(this)] {
            if (self) misafir::bitir(self->b_, false);
        });
    }
    // An empty widget still fills place 0 when the route gives no tree, which keeps the list at 1
    // and the tour at 2.
    if (!agac) agac = new QWidget;
    // A name the tree tab brought along stays; the default one is for a nameless tab.
    agac->setObjectName(agac->objectName().isEmpty() ? QStringLiteral("misafirAgac") : agac->objectName());
    kisiler_ = new MisafirKisiler(b_);
    kesfet_ = new MisafirKesfet(b_);
    // The order of these three calls is the tab number that sekmeSec takes and must match the
    // order of the entries given to the bar in kur.
    sekmeler_->addWidget(agac);
    sekmeler_->addWidget(kisiler_);
    sekmeler_->addWidget(kesfet_);
}

MisafirEkrani::~MisafirEkrani() {
    // The tabs read the guest state until they go, so they go first.
    delete sekmeler_;
}

void MisafirEkrani::sekmeSec(int sira) {
    // A number outside 0 to 2 and the tab already chosen change nothing: with sekme_ at 0, 3 and 0
    // return here and 2 goes on.
    if (sira < 0 || sira > 2 || sira == sekme_) return;
    sekme_ = sira;
    // guncelle uses cubuk_ without a check and kur is what makes it, so a choice made before the
    // build is just remembered in sekme_.
    if (kuruldu()) guncelle();
}

void MisafirEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new MisafirSerit(b_, sayfa));
    // The stretch of 1 gives the tabs the height that strip and bar leave over. The layout also
    // makes the stack a child of sayfa.
    duzen->addWidget(sekmeler_, 1);

    cubuk_ = new AltSekmeCubugu(
        {{QStringLiteral("sekme0"), tema::glif::soyAgaci, dil::ce(QStringLiteral("Örnek ağaç"))},
         {QStringLiteral("sekme1"), tema::glif::kisiler, dil::ce(QStringLiteral("Kişiler"))},
         {QStringLiteral("sekme2"), tema::glif::isilti, dil::ce(QStringLiteral("Keşfet"))}},
        sayfa);
    connect(cubuk_, &AltSekmeCubugu::secildi, this, &MisafirEkrani::sekmeSec);
    duzen->addWidget(cubuk_);
}

void MisafirEkrani::guncelle() {
    // Stack and bar are both set from sekme_, so they can't show different tabs. Should the bar
    // report this choice back, sekmeSec finds it equal to sekme_ and stops there.
    sekmeler_->setCurrentIndex(sekme_);
    cubuk_->seciliAyarla(sekme_);
}

// ---- MisafirKisiler -----------------------------------------------------------------------

MisafirKisiler::MisafirKisiler(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirKisiler"));
    // Floats over the list, outside the build's page, so it is made once.
    ekle_ = new YuzenDugme(tema::glif::kisiEkle, dil::ce(QStringLiteral("Üye ekle")), this);
    ekle_->setObjectName(QStringLiteral("uyeEkle"));
    // Adding a member has no guest form: the click starts the lock dialog with this list as the
    // asker, and the button's own words name the locked feature.
    connect(ekle_, &QToolButton::clicked, this,
            [this] { gorev::baslat(misafir::kilit(b_, this, dil::ce(QStringLiteral("Üye ekle")))); });
    // The guest state changes only when the sample is translated anew.
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            // Before the build sayi_ is null and there are no rows to fill. Afterwards new words
            // are enough, and the rows themselves stay.
            if (kuruldu()) guncelle();
        });
}

void MisafirKisiler::kur(QWidget* sayfa) {
    // The button outlives the page, so its words are set again at each build; those of the page
    // come from new widgets anyway.
    ekle_->metinleriAta(dil::ce(QStringLiteral("Üye ekle")));

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(misafir_parca::ustBar(b_, dil::ce(QStringLiteral("Kişiler")), sayfa, false, true));
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("kaydirma"));
    duzen->addWidget(kaydirma, 1);

    QWidget* icerik = kaydirma->icerik();
    QBoxLayout* liste = kaydirma->duzen();
    // The bottom margin is the floating button's own, which lets the last row scroll clear of it.
    liste->setContentsMargins(tema::aralik::genis, tema::aralik::olagan, tema::aralik::genis,
                              YuzenDugme::kAltPay);
    liste->setSpacing(tema::aralik::kucuk);

    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    std::vector<Kayit> kisiler = veri ? veri->kisiler() : std::vector<Kayit>{};
    // Sorts a copy, as the state's data is shared. Dates are compared as text, which follows the
    // calendar as long as they start with the year, then month and day: "1948-05-01" comes before
    // "1951-02-10". People without a birth date come first, and equal dates keep the order of the
    // data.
    std::stable_sort(kisiler.begin(), kisiler.end(), [](const Kayit& a, const Kayit& b) {
        return a.alan("dogum_tarih") < b.alan("dogum_tarih");
    });

    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::orta);
    ust->addWidget(new OrnekRozet(icerik));
    sayi_ = new Yazi({}, tema::Rol::Govde, icerik);
    sayi_->setObjectName(QStringLiteral("kisiSayisi"));
    sayi_->renkAta(tema::renk::gri);
    ust->addWidget(sayi_);
    ust->addStretch();
    liste->addLayout(ust);
    liste->addSpacing(tema::aralik::dar);

    // Pointers of an earlier build point into its page. Left in, they would be counted and written
    // to by guncelle.
    satirlar_.clear();
    for (const Kayit& k : kisiler) {
        // The 22 is half the picture's side, so it is 44 wide. The subtitle starts empty and is
        // filled by guncelle.
        auto* satir = new MisafirKisiSatiri(b_, k, 22, tema::Rol::SatirBasligi, QString(), icerik);
        tema::turAta(satir, tema::Tur::Kart);
        // The row hands over its person's id, and the profile looks the person up by it in the
        // same context.
        connect(satir, &MisafirKisiSatiri::secildi, this, [this](qint64 kisiId) {
            gorev::baslat(rota::sayfa<Yok>(b_, new MisafirProfilEkrani(b_, kisiId)));
        });
        liste->addWidget(satir);
        satirlar_.append(satir);
    }
    liste->addStretch();
}

void MisafirKisiler::guncelle() {
    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    // Without data kur has listed nobody, and the count stays blank.
    if (!veri) return;
    // The people are counted from the rows built, so 12 rows give "12 kişi · 4 kuşak". The
    // generations are fixed in the phrase, so a sample of another depth needs another phrase.
    sayi_->setText(dil::ce(QStringLiteral("{n} kişi · 4 kuşak"),
                           {{QStringLiteral("n"), QString::number(satirlar_.size())}}));
    for (auto* satir : std::as_const(satirlar_)) {
        const qint64 id = satir->kisiId();
        const Kayit k = veri->kisiById(id);
        // Name, relation and years are read anew by id, in the language in use. The row keeps its
        // place, since the sorting happens in kur alone.
        satir->metinleriAyarla(k, yardimci::birlestir({veri->akrAd(id), yardimci::yillar(k)}));
    }
}

// ---- MisafirKesfet ------------------------------------------------------------------------

MisafirKesfet::MisafirKesfet(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirKesfet"));
}

// There is no guncelle here: the words are set while building, so another language shows once the
// page is built again.
void MisafirKesfet::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(misafir_parca::ustBar(b_, dil::ce(QStringLiteral("Keşfet")), sayfa, false, true));
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("kaydirma"));
    duzen->addWidget(kaydirma, 1);

    QWidget* icerik = kaydirma->icerik();
    QBoxLayout* liste = kaydirma->duzen();
    liste->setContentsMargins(tema::pay::sayfa);
    liste->setSpacing(tema::aralik::orta);

    auto* bas = new BoyaliKart(misafir_parca::caprazGecis(tema::renk::acikYesil, tema::renk::bakirZemin),
                               tema::renk::kenar, 1, icerik);
    bas->setObjectName(QStringLiteral("kesfetBasligi"));
    auto* bd = new QVBoxLayout(bas);
    bd->setContentsMargins(tema::pay::esit(tema::aralik::ferah));
    bd->setSpacing(tema::aralik::orta);
    bd->addWidget(new TnLogo(44, tema::renk::yesil, bas), 0, Qt::AlignLeading);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Aile bağlarını kuşaktan kuşağa yaşatın")),
                            tema::Rol::SayfaBasligi, bas);
    baslik->setObjectName(QStringLiteral("kesfetBaslik"));
    baslik->setWordWrap(true);
    bd->addWidget(baslik);
    auto* metin =
        new Yazi(dil::ce(QStringLiteral("Gördüğünüz ağaç bir örnektir. Kendi ailenizin ağacını birkaç "
                                        "dakikada ücretsiz kurabilirsiniz.")),
                 tema::Rol::Govde, bas);
    metin->setObjectName(QStringLiteral("kesfetMetin"));
    metin->setWordWrap(true);
    bd->addWidget(metin);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(tema::aralik::kucuk);
    auto* kaydol = new Dugme(dil::ce(QStringLiteral("Ücretsiz kaydol")), DugmeTuru::Dolu, bas);
    kaydol->setObjectName(QStringLiteral("kesfetKaydol"));
    kaydol->setIcon(tema::ikon(tema::glif::kisiEkle, tema::renk::beyaz));
    auto* giris = new Dugme(dil::ce(QStringLiteral("Giriş yap")), DugmeTuru::Cizgili, bas);
    giris->setObjectName(QStringLiteral("kesfetGiris"));
    // Both buttons end the guest mode; the flag alone tells the opener whether to go on to
    // registration (true) or just to sign-in (false).
    connect(kaydol, &QPushButton::clicked, this, [this] { misafir::bitir(b_, true); });
    connect(giris, &QPushButton::clicked, this, [this] { misafir::bitir(b_, false); });
    dugmeler->addWidget(kaydol);
    dugmeler->addWidget(giris);
    dugmeler->addStretch();
    bd->addSpacing(tema::aralik::dar);
    bd->addLayout(dugmeler);
    liste->addWidget(bas);
    liste->addSpacing(tema::aralik::az);

    // One entry per card: icon, title, text. A new feature needs no more than a new entry here.
    const struct {
        char32_t ikon;
        QString baslik;
        QString alt;
    } ozellikler[] = {
        {tema::glif::soyAgaci, dil::ce(QStringLiteral("Kendi aile ağacınız")),
         dil::ce(QStringLiteral("Kuşaklar boyu sınırsız kişi ekleyin, ağacı resim olarak paylaşın."))},
        {tema::glif::fotograflar, dil::ce(QStringLiteral("Anılar")),
         dil::ce(QStringLiteral("Fotoğraf, ses ve hikâyeleri aile üyeleriyle birlikte saklayın."))},
        {tema::glif::sohbetler, dil::ce(QStringLiteral("Aile mesajları")),
         dil::ce(QStringLiteral("Ağaçtaki akrabalarınızla güvenle yazışın."))},
        {tema::glif::grupEkle, dil::ce(QStringLiteral("Aileyi davet et")),
         dil::ce(QStringLiteral("Akrabalarınızı davet edin; bilgilerini kendileri onaylasın."))},
        {tema::glif::etkinlik, dil::ce(QStringLiteral("Etkinlikler ve doğum günleri")),
         dil::ce(QStringLiteral("Doğum günü ve anma günlerinde hatırlatma alın."))},
        {tema::glif::dunya, dil::ce(QStringLiteral("Göç haritası")),
         dil::ce(QStringLiteral("Ailenizin yıllar içindeki yolculuğunu haritada görün."))},
    };
    for (const auto& o : ozellikler) {
        // The title serves three times: as the row's heading, as the property a card can be found
        // by, and as the feature named in the lock dialog.
        const QString& ad = o.baslik;
        auto* k = new ListeSatiri(ad, o.alt, icerik);
        k->setObjectName(QStringLiteral("ozellikKarti"));
        k->setProperty("baslik", ad);
        tema::turAta(k, tema::Tur::Kart);
        auto* simge = new Simge(o.ikon, 22, tema::renk::bakir);
        simge->zeminAta(tema::renk::bakirZemin, 40);
        k->ondeAta(simge);
        k->baslik()->setObjectName(QStringLiteral("ozellikBaslik"));
        k->baslik()->rolAta(tema::Rol::Vurgu);
        k->altBaslik()->setObjectName(QStringLiteral("ozellikAlt"));
        k->altBaslik()->rolAta(tema::Rol::Govde);
        k->altBaslik()->renkAta(tema::renk::gri);
        k->sondaAta(new Simge(tema::glif::kilit, 16, tema::renk::gri));
        // ad is a reference into the local array, but capturing it by value copies the string, so
        // the click still has it after kur has returned.
        connect(k, &ListeSatiri::tiklandi, this, [this, ad] { gorev::baslat(misafir::kilit(b_, this, ad)); });
        liste->addWidget(k);
    }
    liste->addStretch();
}
