/*
 * Shows one person's profile and keeps it current without rebuilding the page. The load runs oku,
 * and its answer goes to cevapUygula, which stores it in cevap_, refills the built widgets through
 * guncelle and then signals the views in the other places. kur lays out empty labels and empty
 * places once per build; basligiDoldur and bilgileriDoldur put the person's values in them from
 * cevap_. Parts that come and go are held in an AnahtarliParca, whose key decides whether a reload
 * keeps or remakes them. Writes go through is and sonra, which end in a new load, so what is on
 * show comes from the server's answer and not from the edit.
 */
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "ekranlar/sosyal/tebrik/tebrik.h"
#include "widgets/avatar.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/bolum.h"
#include "widgets/bos_durum.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

QString bosIse(const QString& deger) { return deger.isEmpty() ? QStringLiteral("—") : deger; }

// Codes other than "E" and "K", the empty one included, read as not stated, so this row has a text
// even when the field is missing.
QString cinsiyetAdi(const QString& kod) {
    if (kod == u"E") return dil::ce(QStringLiteral("Erkek"));
    if (kod == u"K") return dil::ce(QStringLiteral("Kadın"));
    return dil::ce(QStringLiteral("Belirtilmemiş"));
}

// What the outside links read of the person: a change of any of it makes them anew.
QString disBaglantiAnahtari(const Kayit& kisi) {
    // The separator 0x1f keeps neighbouring fields apart: "Ali" followed by "Can" gives another
    // key than "AliCan" followed by an empty field. An empty field still takes its place in the
    // list. A field that the links start to read must be added here, or a change of it leaves the
    // old links standing.
    QStringList parcalar;
    for (const auto* anahtar :
         {"ad", "ikinci_ad", "soyad", "dogum_tarih", "vefat_tarih", "vefat_durum", "maske"})
        parcalar << kisi.alan(anahtar);
    parcalar << QString::number(int(kisi.bayrak("kendisi")));
    return parcalar.join(QChar(0x1f));
}

}  // namespace

namespace kisi_profil_ekrani {

// The note is trimmed first, so one of spaces only counts as none. With date "1920" and note "
// Rumi 1336 " the result is "1920 (Rumi 1336)"; without the date it is "(Rumi 1336)". Both empty
// gives an empty text, which the caller turns into a dash.
QString takvimli(const QString& tarih, const QString& not_) {
    const QString n = not_.trimmed();
    if (n.isEmpty()) return tarih;
    if (tarih.isEmpty()) return u'(' + n + u')';
    return tarih + QStringLiteral(" (") + n + u')';
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisi_rotalari::profil, [](Baglam& b, QWidget*, qint64 kisiId) -> QCoro::Task<Yok> {
        return rota::sayfa<Yok>(b, new KisiProfilEkrani(b, kisiId));
    });
}

}  // namespace kisi_profil_ekrani

// Makes the place agree with `gerek` and the key `yeni`. When the part is not needed or its key
// differs, the old one is dropped before anything new is made; with the same key the part stays,
// and with it its focus and state. `yap` should therefore read nothing that changes on show
// without being in the key. Returns null when the part is not needed.
template <class Yap>
QWidget* KisiProfilEkrani::AnahtarliParca::ata(bool gerek, const QString& yeni, Yap yap) {
    auto hic = []() -> QWidget* { return nullptr; };
    if (!gerek || yeni != anahtar) yer.ata<QWidget>(false, hic);
    if (!gerek) {
        // The key goes with the part, so an empty place does not keep the key of something that is
        // gone.
        anahtar.clear();
        return nullptr;
    }
    anahtar = yeni;
    // A view that hid itself when made (a card with nothing to show yet) stays hidden: the part's
    // place shows what it makes.
    bool kendiGizledi = false;
    QWidget* parca = yer.ata<QWidget>(true, [&] {
        QWidget* w = yap();
        // A widget that was just made also counts as hidden, since it has not been shown yet. The
        // explicit show/hide attribute tells a deliberate hide() or setVisible(false) apart from
        // that state.
        kendiGizledi = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        return w;
    });
    // The flag is set only by a `yap` that ran in this call, so a part kept from before is not
    // hidden here.
    if (kendiGizledi) parca->hide();
    return parca;
}

KisiProfilEkrani::KisiProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kisiId_(kisiId) {
    setObjectName(QStringLiteral("kisiProfil"));
    // The loading and error pages have an empty bar; the content's takes the name.
    barAta([](QWidget* e) { return new UstBar(QString(), true, e); });
    // The load has two halves: oku fetches, and cevapUygula takes the result. Both lambdas use
    // this screen's members.
    yukle(
        b_, [this] { return oku(); }, [this](Kayit c) { cevapUygula(std::move(c)); },
        YuklemeAyari().tekrarsiz().hataKalsin());
}

QCoro::Task<Kayit> KisiProfilEkrani::oku() {
    Sorgu sorgu;
    // The tree is sent only when one is selected; without it the query holds the person alone.
    if (const auto agac = b_.durum->agacId()) sorgu.append({QStringLiteral("agac_id"), *agac});
    sorgu.append({QStringLiteral("kisi_id"), kisiId_});
    const Kayit cevap = co_await b_.api->get(QStringLiteral("kisi_getir"), sorgu, this);
    co_return cevap;
}

void KisiProfilEkrani::cevapUygula(Kayit cevap) {
    // The answer is stored first because guncelle and the receivers of cevapDegisti read it
    // through cevap_. Before the page is built there is nothing to refill, so only the answer is
    // kept and the signal sent.
    cevap_ = std::move(cevap);
    if (kuruldu()) guncelle();
    Q_EMIT cevapDegisti();
}

QCoro::Task<void> KisiProfilEkrani::sonra() {
    // The screen can be closed while the call is waiting. `self` tells whether it still exists,
    // and members are touched after the wait only when it does.
    auto self = Bekci(this);
    try {
        co_await b_.durum->yenile();
    } catch (...) {
        // A failed refresh of the shared state is shown but does not stop the rest: the profile is
        // still loaded again, as the write before it has already succeeded.
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    if (self) yenidenYukle();
}

// `eylem` and `basariMetni` are taken by value so that they live in the coroutine's frame. The
// write may be a lambda coroutine, whose captures must outlive its suspensions, and the caller's
// own copies may be gone by then.
QCoro::Task<void> KisiProfilEkrani::is(std::function<QCoro::Task<void>()> eylem, QString basariMetni) {
    auto self = Bekci(this);
    try {
        co_await eylem();
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        // After a failed write there is no success message and no reload, so the profile stays as
        // it was.
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, basariMetni);
    co_await sonra();
}

void KisiProfilEkrani::kisiyeGit(qint64 kisiId) {
    // Without a navigator the call does nothing. The new screen starts with its own load and
    // shares no state with this one.
    if (b_.gezgin) gorev::baslat(b_.gezgin->replace(new KisiProfilEkrani(b_, kisiId)));
}

void KisiProfilEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    // Only the error state gets its own page here; the other states keep the base screen's.
    if (hal == Hal::Hata) {
        BosDurum::halSayfasi(sayfa, tema::glif::hata, QStringLiteral("hataMetni"));
        return;
    }
    Ekran::halSayfasiKur(sayfa, hal);
}

// Lays out the widgets without the person's values, which the two fill methods set later. It can
// run again for a new build, so the member pointers and places are all set anew here or in the two
// methods it calls, and must not be kept from an earlier build.
void KisiProfilEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    bar_ = bar<UstBar>();
    // The bar may be missing, in which case there is no menu button; menuAc and basligiDoldur
    // check for it too.
    if (bar_) {
        auto* menu = bar_->dugmeEkle(QStringLiteral("eylemMenusu"), tema::glif::dahaFazla,
                                     dil::ce(QStringLiteral("Diğer işlemler")));
        connect(menu, &QAbstractButton::clicked, this, [this] { menuAc(); });
    }

    basligiKur(duzen);
    if (auto* onay = parcaYap(kisi_rotalari::onayKutusu)) duzen->addWidget(onay);

    sekmeler_ = new QTabWidget(sayfa);
    sekmeler_->setObjectName(QStringLiteral("sekmeler"));
    sekmeler_->setDocumentMode(true);
    bilgiler_ = new KaydirmaSayfasi;
    bilgiler_->setObjectName(QStringLiteral("bilgiler"));
    bilgileriKur(bilgiler_->duzen());
    sekmeler_->addTab(bilgiler_, dil::ce(QStringLiteral("Bilgiler")));

    QWidget* aile = parcaYap(kisi_rotalari::aileSekmesi);
    // The tabs are added in the order of the Sekme enum. A tab without content still gets a page,
    // so the indexes do not shift and a kept index means the same tab after the next build.
    sekmeler_->addTab(aile ? aile : sekmeKur(QStringLiteral("aileSekmesi"), nullptr),
                      dil::ce(QStringLiteral("Aile Bağları")));
    const auto anilarYap = rota::yuva(b_, ani_rotalari::kisiAnilari);
    QWidget* anilar = anilarYap ? anilarYap(b_, kisiId_) : nullptr;
    sekmeler_->addTab(anilar ? anilar : sekmeKur(QStringLiteral("anilarSekmesi"), nullptr),
                      dil::ce(QStringLiteral("Anılar")));
    // The connection must come after the tabs and the restored index. Adding the first tab makes
    // it current and emits currentChanged(0), so an earlier connection would overwrite a kept 2
    // with 0 before it could be restored.
    sekmeler_->setCurrentIndex(secilenSekme_);
    connect(sekmeler_, &QTabWidget::currentChanged, this, [this](int sira) { secilenSekme_ = sira; });
    duzen->addWidget(sekmeler_, 1);
}

QWidget* KisiProfilEkrani::sekmeKur(const QString& ad, QWidget* icerik) {
    // Content that exists passes through unchanged; the calls in kur hand over null and so get the
    // notice page.
    if (icerik) return icerik;
    // A tab whose screens have not landed says so where its content would stand.
    auto* sayfa = new QWidget;
    sayfa->setObjectName(ad);
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(tema::pay::sayfa);
    d->addSpacing(tema::aralik::bosUstu);
    d->addWidget(Yazi::ikincil(dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")),
                               tema::Rol::GovdeBuyuk, sayfa, Qt::AlignCenter));
    d->addStretch();
    return sayfa;
}

QWidget* KisiProfilEkrani::parcaYap(const Yuva<QWidget*(Baglam&, KisiProfilEkrani&)>& yuva) {
    // A place that nobody has filled gives null, and the callers then leave it out or put a notice
    // there.
    const auto yap = rota::yuva(b_, yuva);
    return yap ? yap(b_, *this) : nullptr;
}

void KisiProfilEkrani::basligiKur(QBoxLayout* duzen) {
    auto* baslik = new QWidget;
    baslik->setObjectName(QStringLiteral("profilBasligi"));
    auto* yatay = new QHBoxLayout(baslik);
    yatay->setContentsMargins(tema::aralik::genis, tema::aralik::genis, tema::aralik::genis,
                              tema::aralik::olagan);
    yatay->setSpacing(tema::aralik::rahat);
    // Each place is made at the point of the layout where its part belongs, here before the text
    // column, so the order of these lines matters. The second, empty value resets the key, which
    // described a widget of the previous build.
    avatar_ = {SecmeliParca(yatay), {}};

    auto* sag = new QVBoxLayout;
    sag->setSpacing(tema::aralik::az);
    // This stretch and the one at the end centre the text lines beside the picture.
    sag->addStretch();
    yillar_ = new Yazi(QString(), tema::Rol::Govde, baslik);
    yillar_->setObjectName(QStringLiteral("yillar"));
    sag->addWidget(yillar_);
    auto* rozetler = new QHBoxLayout;
    rozetler->setSpacing(tema::aralik::az);
    akrabalikRozeti_ = {SecmeliParca(rozetler), {}};
    onayRozeti_ = {SecmeliParca(rozetler), {}};
    vefatRozeti_ = {SecmeliParca(rozetler), {}};
    // The stretch after the badge places keeps the badges at the left.
    rozetler->addStretch();
    sag->addLayout(rozetler);
    sizeGore_ = Yazi::ikincil(QString(), tema::Rol::Aciklama, baslik);
    sizeGore_->setObjectName(QStringLiteral("sizeGore"));
    sag->addWidget(sizeGore_);
    sag->addStretch();
    yatay->addLayout(sag, 1);
    duzen->addWidget(baslik);
}

KisiProfilEkrani::BilgiSatiri KisiProfilEkrani::satirYap(QBoxLayout* duzen, const QString& etiket) {
    BilgiSatiri s;
    s.satir = new QWidget;
    auto* d = new QHBoxLayout(s.satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::orta);
    auto* e = Yazi::ikincil(etiket, tema::Rol::GovdeKucuk, s.satir);
    // The label column grows with the text scale so that the values stay aligned: 120 at scale 1
    // becomes 180 at scale 1.5.
    e->setFixedWidth(qRound(kEtiketGenisligi * gorunum_ayar::yaziOlcek()));
    d->addWidget(e, 0, Qt::AlignTop);
    s.deger = Yazi::paragraf(QString(), tema::Rol::Govde, s.satir);
    s.deger->setObjectName(QStringLiteral("deger"));
    // The label is a separate widget, so the value carries it as its description for screen
    // readers; a bare place name would not tell what it is.
    s.deger->setAccessibleDescription(etiket);
    d->addWidget(s.deger, 1);
    duzen->addWidget(s.satir);
    return s;
}

// The order of the lines is the order on the page, for the places that are still empty as well as
// for the widgets.
void KisiProfilEkrani::bilgileriKur(QBoxLayout* duzen) {
    duzen->setContentsMargins(tema::pay::sayfa);
    duzen->setSpacing(tema::aralik::olagan);
    if (auto* fark = parcaYap(kisi_rotalari::farkKutusu)) duzen->addWidget(fark);
    maske_ = {SecmeliParca(duzen), {}};
    bebek_ = {SecmeliParca(duzen), {}};
    // The selected tree is checked only at build time for this band, whereas the linked trees'
    // card below checks it at each fill.
    if (b_.durum->agacId())
        if (auto* bant = parcaYap(kisi_rotalari::tutarlilikBandi)) duzen->addWidget(bant);
    bagliAgaclar_ = {SecmeliParca(duzen), {}};
    disBaglantilar_ = {SecmeliParca(duzen), {}};
    if (auto* duzeltme = parcaYap(kisi_rotalari::duzeltmeler)) duzen->addWidget(duzeltme);

    auto* temel = new QWidget;
    auto* td = new QVBoxLayout(temel);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(tema::aralik::kucuk);
    tamAd_ = satirYap(td, dil::ce(QStringLiteral("Tam adı")));
    // The rows of maiden name, nickname and death are made even for a person without them;
    // bilgileriDoldur shows or hides them, so a reload needs no change of the layout.
    kizlikSoyadi_ = satirYap(td, dil::ce(QStringLiteral("Kızlık soyadı")));
    lakap_ = satirYap(td, dil::ce(QStringLiteral("Lakap")));
    cinsiyet_ = satirYap(td, dil::ce(QStringLiteral("Cinsiyet")));
    dogumTarihi_ = satirYap(td, dil::ce(QStringLiteral("Doğum tarihi")));
    dogumYeri_ = satirYap(td, dil::ce(QStringLiteral("Doğum yeri")));
    vefatTarihi_ = satirYap(td, dil::ce(QStringLiteral("Vefat tarihi")));
    vefatYeri_ = satirYap(td, dil::ce(QStringLiteral("Vefat yeri")));
    meslek_ = satirYap(td, dil::ce(QStringLiteral("Mesleği")));
    ekleyen_ = satirYap(td, dil::ce(QStringLiteral("Ekleyen")));
    auto* temelBolum = new Bolum(dil::ce(QStringLiteral("Temel bilgiler")), temel);
    temelBolum->setObjectName(QStringLiteral("temelBilgiler"));
    duzen->addWidget(temelBolum);

    biyografiMetni_ = Yazi::paragraf(QString(), tema::Rol::Govde);
    biyografiMetni_->setObjectName(QStringLiteral("biyografiMetni"));
    biyografi_ = new Bolum(dil::ce(QStringLiteral("Kısa biyografi")), biyografiMetni_);
    biyografi_->setObjectName(QStringLiteral("biyografi"));
    duzen->addWidget(biyografi_);

    if (auto* bolumler = parcaYap(kisi_rotalari::bolumler)) duzen->addWidget(bolumler);
    ekBolum_ = {SecmeliParca(duzen), {}};
    if (auto* eylemler = parcaYap(kisi_rotalari::eylemler)) duzen->addWidget(eylemler);
    duzen->addStretch();
}

void KisiProfilEkrani::guncelle() {
    basligiDoldur();
    bilgileriDoldur();
}

void KisiProfilEkrani::basligiDoldur() {
    const Kayit k = kisi();
    if (bar_) bar_->baslik()->setText(yardimci::adSoyad(*b_.bicim, k));

    // The picture changes the photo only for a user who edits directly (not by suggestion).
    const Kayit y = yetki();
    // A user who edits by suggestion has both flags set, so "duzenle" alone is not enough to make
    // the picture pressable.
    const bool fotoDegisir = y.bayrak("duzenle") && !y.bayrak("duzenle_oneri");
    // The key holds what the picture is drawn from and the right to change it. The right belongs
    // there because it is applied only when the widget is made: if it changes between two answers,
    // the picture has to be made anew.
    const QString avatarAnahtari =
        QStringList{Avatar::fotoYolu(k, kAvatarBoyut), k.alan("vefat_durum"), yardimci::bas(k),
                    yardimci::adSoyad(*b_.bicim, k), fotoDegisir ? QStringLiteral("1") : QString()}
            .join(QChar(0x1f));
    avatar_.ata(true, avatarAnahtari, [&] {
        auto* resim = new Dokunulur;
        resim->setObjectName(QStringLiteral("profilResmi"));
        auto* rd = new QVBoxLayout(resim);
        rd->setContentsMargins(0, 0, 0, 0);
        rd->addWidget(new Avatar(*b_.bicim, b_.gorseller, k, kAvatarBoyut, true));
        // The signal is connected in both cases; this call decides whether the picture can be
        // pressed at all.
        resim->basilabilirAta(fotoDegisir);
        if (fotoDegisir) resim->setAccessibleName(dil::ce(QStringLiteral("Fotoğrafı değiştir")));
        connect(resim, &Dokunulur::tiklandi, this,
                [this] { gorev::baslat(kisi_eylemleri::foto(b_, *this)); });
        return resim;
    });

    QString yillar = yardimci::yillar(k);
    // The age is optional and is reckoned on today's date from the context's clock, so it is
    // worked out again at each fill.
    if (const auto yas = yardimci::yas(k, b_.saat.simdi().date()))
        yillar += dil::ce(QStringLiteral("  ·  {n} yaş"), {{QStringLiteral("n"), QString::number(*yas)}});
    yillar_->setText(yillar);
    yillar_->setVisible(!yillar.isEmpty());

    const bool kendisi = k.bayrak("kendisi");
    const Kayit akrabalik = cevap_["akrabalik"];
    QString yakinlik;
    // The own profile comes first and does not look at the kinship. Otherwise a missing kinship
    // object or the kind "yok" leaves the text empty, which drops the badge. The text is its own
    // key, since the badge shows nothing else.
    if (kendisi)
        yakinlik = dil::ce(QStringLiteral("Siz"));
    else if (akrabalik.nesneMi() && akrabalik.alan("tur") != u"yok")
        yakinlik = akrabalik.alan("ad");
    akrabalikRozeti_.ata(!yakinlik.isEmpty(), yakinlik, [&] { return Rozet::yesil(yakinlik); });

    // The flag is a single digit, so no separator is needed: a linked person with an empty status
    // gives "1", an unlinked one "0".
    const QString onayAnahtari = QString::number(int(k.bayrak("bagli"))) + k.alan("onay_durum");
    // Whether there is a badge at all is known only from making it. It is therefore made
    // beforehand, but only when the key changed or the place is empty, so that an unchanged badge
    // stays. The unique_ptr owns it until the place takes it through release().
    if (onayAnahtari != onayRozeti_.anahtar || !onayRozeti_.yer.parca()) {
        std::unique_ptr<Rozet> onay(yardimci::onayRozet(k));
        onayRozeti_.ata(onay != nullptr, onayAnahtari, [&] { return onay.release(); });
    }
    const bool vefat = k.alan("vefat_durum") == u"vefat";
    // The badge reads the same for each person, so a constant key is enough and only the need for
    // it can change.
    vefatRozeti_.ata(vefat, QStringLiteral("vefat"), [] {
        return new Rozet(dil::ce(QStringLiteral("Vefat etti")), tema::renk::kum, tema::renk::gri);
    });

    const QString aciklama = akrabalik.nesneMi() ? akrabalik.alan("aciklama") : QString();
    // The own profile has no line of kinship to oneself, even if the answer holds an explanation.
    const bool sizeGore = !kendisi && !aciklama.isEmpty();
    if (sizeGore)
        sizeGore_->setText(dil::ce(QStringLiteral("Size göre: {a}"), {{QStringLiteral("a"), aciklama}}));
    sizeGore_->setVisible(sizeGore);
}

void KisiProfilEkrani::bilgileriDoldur() {
    const Kayit k = kisi();
    const QString maske = k.alan("maske");
    const bool gizli = maske == u"gizli";
    // Only the two known mask values bring the notice. The value is the key, so a change from
    // "kismi" to "gizli" replaces the text and icon instead of keeping the first box.
    maske_.ata(gizli || maske == u"kismi", maske, [&] {
        auto* kutu =
            gizli
                ? new BilgiKutusu(dil::ce(QStringLiteral(
                                      "Bu profilin ayrıntıları gizli; yalnız adı ve aile bağları görünür.")),
                                  tema::glif::kilit)
                : new BilgiKutusu(dil::ce(QStringLiteral("Yaşayan kişiyi korumak için bazı bilgiler (tam "
                                                         "doğum tarihi, doğum yeri, biyografi) gizlendi.")),
                                  tema::glif::kalkanDuz);
        kutu->setObjectName(QStringLiteral("maskeNotu"));
        return kutu;
    });

    // The card's content does not depend on the answer, so the constant key keeps it over reloads
    // until the person no longer counts as a newborn.
    bebek_.ata(tebrik::bebekMi(k, b_.saat.simdi()), QStringLiteral("bebek"), [this] {
        auto* kart = new QFrame;
        kart->setObjectName(QStringLiteral("bebekKarti"));
        tema::turAta(kart, tema::Tur::Kart);
        auto* d = new QVBoxLayout(kart);
        d->setContentsMargins(tema::pay::kart);
        d->setSpacing(tema::aralik::kucuk);
        d->addWidget(new Yazi(QStringLiteral("🎉"), tema::Rol::Bayrak, kart), 0, Qt::AlignHCenter);
        d->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Aileye yeni katıldı!")), tema::Rol::KartBasligi,
                                    kart, Qt::AlignCenter));
        auto* dugme =
            new Dugme(QStringLiteral("💐 ") + dil::ce(QStringLiteral("Tebrik et")), DugmeTuru::Dolu, kart);
        dugme->setObjectName(QStringLiteral("tebrikEt"));
        connect(dugme, &QPushButton::clicked, this,
                [this] { rota::git(b_, sosyal_rotalari::tebrik, this, kisiId_); });
        d->addWidget(dugme, 0, Qt::AlignHCenter);
        return kart;
    });

    const auto agac = b_.durum->agacId();
    const auto bagliYap = rota::yuva(b_, agac_rotalari::bagliAgaclarKarti);
    // The key joins tree and person: tree 3 and person 7 give "3:7", so selecting another tree
    // makes the card anew at the next fill. The lambda may dereference `agac` because it runs only
    // when the first argument has found it set.
    bagliAgaclar_.ata(agac && bagliYap, agac ? QStringLiteral("%1:%2").arg(*agac).arg(kisiId_) : QString(),
                      [&] { return bagliYap(b_, *agac, kisiId_); });
    const auto disYap = rota::yuva(b_, agac_rotalari::kisiDisBaglantilar);
    disBaglantilar_.ata(bool(disYap), disBaglantiAnahtari(k), [&] {
        QWidget* w = disYap(b_, k);
        // A long surname's button is cut to the room there is; its wish for the whole words
        // must not widen the whole tab.
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
        return w;
    });

    QStringList ad;
    for (const auto* anahtar : {"ad", "ikinci_ad", "soyad"})
        if (const QString parca = k.alan(anahtar); !parca.isEmpty()) ad << parca;
    // Empty parts were left out before the join, so a missing middle name leaves no double space:
    // "Ada", "", "Kaya" gives "Ada Kaya". With no part at all the row shows the dash.
    tamAd_.deger->setText(bosIse(ad.join(u' ')));
    const QString kizlik = k.alan("kizlik_soyadi"), lakap = k.alan("lakap");
    // Maiden name and nickname hide their whole row when empty, unlike the rows below, which show
    // a dash to say that the value is not known.
    kizlikSoyadi_.satir->setVisible(!kizlik.isEmpty());
    kizlikSoyadi_.deger->setText(kizlik);
    lakap_.satir->setVisible(!lakap.isEmpty());
    lakap_.deger->setText(lakap);
    cinsiyet_.deger->setText(cinsiyetAdi(k.alan("cinsiyet")));
    // The dash is put in last, after the calendar note: a note without a date still shows as
    // "(note)", and only a row with neither gets the dash.
    auto tarih = [&](const char* tarihAnahtari, const char* hassasiyet, const char* notAnahtari) {
        return bosIse(kisi_profil_ekrani::takvimli(
            yardimci::tarihYaz(*b_.bicim, k.alan(tarihAnahtari), k.alan(hassasiyet)), k.alan(notAnahtari)));
    };
    dogumTarihi_.deger->setText(tarih("dogum_tarih", "dogum_hassasiyet", "dogum_takvim_notu"));
    dogumYeri_.deger->setText(bosIse(k.alan("dogum_yeri")));
    const bool vefat = k.alan("vefat_durum") == u"vefat";
    // Only the rows' visibility depends on the death status. Their texts are set either way, so
    // nothing of an earlier answer remains in them when they appear.
    vefatTarihi_.satir->setVisible(vefat);
    vefatYeri_.satir->setVisible(vefat);
    vefatTarihi_.deger->setText(tarih("vefat_tarih", "vefat_hassasiyet", "vefat_takvim_notu"));
    vefatYeri_.deger->setText(bosIse(k.alan("vefat_yeri")));
    meslek_.deger->setText(bosIse(k.alan("meslek")));
    // The one who added the person stands at the top level of the answer, beside the person and
    // not inside it.
    ekleyen_.deger->setText(bosIse(cevap_.alan("olusturan")));

    const QString biyografi = k.alan("biyografi");
    biyografiMetni_->setText(biyografi);
    biyografi_->setVisible(!biyografi.isEmpty());

    // A new person gets a fresh section (its key), never one filled for the last.
    const auto ekYap = rota::yuva(b_, kesfet_rotalari::kisiEkBolumu);
    // The key is the person's id alone, as in "ek-7", so a reload of the same person keeps the
    // section as it was made, even if other fields changed. A hidden profile gets no section.
    ekBolum_.ata(ekYap && !gizli, QStringLiteral("ek-%1").arg(k.kimlik("id")), [&] { return ekYap(b_, k); });
}

void KisiProfilEkrani::menuAc() {
    const auto doldur = rota::yuva(b_, kisi_rotalari::eylemMenusu);
    // An unfilled menu place is answered with a notice, so that the button does not seem dead.
    if (!doldur) {
        rota::yokDe(b_);
        return;
    }
    QMenu menu(this);
    doldur(b_, *this, menu);
    // The entries depend on what the place adds for this person; with none, no empty popup opens.
    if (menu.isEmpty()) return;
    // The button is looked up by the name kur gave it, and the menu opens at its lower left
    // corner. Without the bar or the button it opens at the mouse pointer.
    auto* dugme = bar_ ? bar_->findChild<QWidget*>(QStringLiteral("eylemMenusu")) : nullptr;
    menu.exec(dugme ? dugme->mapToGlobal(QPoint(0, dugme->height())) : QCursor::pos());
}
