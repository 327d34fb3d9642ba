/*
 * Shows one memory with its media, text, tags, translations, likes and comments. The constructor
 * starts the load and the answer lands in ani_; kur builds the widgets empty and guncelle fills
 * them from ani_, so nothing the user sees is kept anywhere else except the comment being typed
 * and the ozgun_ switch. Row builders connect their buttons once and look up the row's record at
 * the moment of the press. Actions post to the server and then reload rather than edit ani_, most
 * of them through is(). Each coroutine takes a Bekci before its first wait and tests it before
 * touching the screen again, because the screen may have closed meanwhile.
 */
#include "ekranlar/ani/ani_detay/ani_detay_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/ani_kaydi.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/uluslar.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/ani_detay/medya_seridi.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

constexpr qreal kEtiketAvatari = 18;  // half the side of a tagged person's picture

QFrame* ayrac(QWidget* ebeveyn) {
    auto* a = new QFrame(ebeveyn);
    tema::turAta(a, tema::Tur::Ayrac);
    a->setFrameShape(QFrame::HLine);
    return a;
}

Yazi* baslikYazisi(const QString& metin, QWidget* ebeveyn) {
    return new Yazi(metin, tema::Rol::BolumBasligi, ebeveyn);
}

// ad becomes the object name and is read as Latin-1, so keep it plain ASCII; the translated label
// goes in metin.
Dugme* metinDugmesi(const QString& metin, const char* ad, QWidget* ebeveyn) {
    auto* d = new Dugme(metin, DugmeTuru::Metin, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    return d;
}

// The parts of a tag's row that come and go with its decision rights.
struct EtiketDugmeleri : QWidget {
    using QWidget::QWidget;
    // onayla and benDegilim show together when the user may decide on the tag; kaldir shows only
    // when they may not and the tag is their own. The two groups are never visible at once.
    Dugme* onayla = nullptr;
    Dugme* benDegilim = nullptr;
    Dugme* kaldir = nullptr;
};

// One comment's row. yorumSatiriYap sets the pointers and the fill function in kur writes through
// them without a null check, so a new field must be created there as well.
struct YorumSatiri : QWidget {
    using QWidget::QWidget;
    Yazi* baslik = nullptr;
    Yazi* metin = nullptr;
    // Holds the review badge and the report button, so that hiding this one widget removes the
    // whole line under the text.
    QWidget* alt = nullptr;
    Rozet* incelemede = nullptr;
    Dugme* sikayet = nullptr;
    IkonDugme* sil = nullptr;
};

// Leaves out empty parts, so no separator is left dangling: {"1950", "", "Bursa"} gives "1950 ·
// Bursa". All parts empty gives an empty string, which guncelle uses to hide belge_.
QString birlestir(const QStringList& parcalar, const QString& ara = QStringLiteral(" · ")) {
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) dolu << p;
    return dolu.join(ara);
}

// What a confirmation says will go. Out of the coroutines: g++ 12 cannot build an initializer
// list of the placeholders inside one.
QString silinecek(const QString& turkce, const QString& ad, const QString& deger) {
    return dil::ce(turkce, {{ad, deger}});
}

}  // namespace

// The comment field is made here and not in kur: its Enter connection is made once, and kur only
// places the same object in the page.
AniDetayEkrani::AniDetayEkrani(Baglam& b, qint64 aniId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), aniId_(aniId), yorum_(kalici(new QLineEdit)) {
    setObjectName(QStringLiteral("aniDetay"));
    yorum_->setObjectName(QStringLiteral("yorumAlani"));
    yorum_->setMaxLength(2000);
    // Enter and the send button both end in yorumGonder, so the checks for empty text live there
    // and not in the handlers.
    connect(yorum_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(yorumGonder()); });
    // The loading and error pages have an empty bar; the content's takes the title.
    barAta([](QWidget* e) { return new UstBar(QString(), true, e); });
    // The first function fetches, the second receives. The answer is stored in ani_ even when the
    // widgets do not exist yet; guncelle runs only once they do.
    yukle(
        b_, [this] { return oku(); },
        [this](const Kayit& c) {
            ani_ = c["ani"];
            if (kuruldu()) guncelle();
        },
        YuklemeAyari().tekrarsiz().hataKalsin());
}

// Gives 0 when no tree is selected. The requests made here carry this value as agac_id.
qint64 AniDetayEkrani::agacId() const { return b_.durum->agacId().value_or(0); }

// The screen is passed as the owner of this read, unlike the posts in is(), which must outlive it.
QCoro::Task<Kayit> AniDetayEkrani::oku() {
    Sorgu sorgu{{QStringLiteral("agac_id"), agacId()}, {QStringLiteral("ani_id"), aniId_}};
    const Kayit cevap = co_await b_.api->get(QStringLiteral("ani_getir"), sorgu, this);
    co_return cevap;
}

// A role of 2 or more, or being the memory's owner, is enough. This rules adding and opening
// translations; the edit, delete and report buttons in the bar follow the record's own "yetki"
// instead.
bool AniDetayEkrani::yonetir() const { return b_.durum->rolSv() >= 2 || ani_.bayrak("benim"); }

// Narrower than yetonetir by role: the translation's adder, the memory's owner or a role of 4 and
// up may delete. A user with role 2 can therefore open someone else's translation without seeing
// its delete button.
bool AniDetayEkrani::ceviriSilinir(const Kayit& ceviri) const {
    const qint64 ben = b_.durum->kullanici().kimlik("id");
    // The test for 0 keeps a user without an id from matching a translation whose adder id also
    // reads as 0.
    return (ben != 0 && ceviri.kimlik("ekleyen_id") == ben) || ani_.bayrak("benim") || b_.durum->rolSv() >= 4;
}

// Only the error page is replaced, with one that carries a named error text; every other state
// goes to the base class.
void AniDetayEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal == Hal::Hata) {
        BosDurum::halSayfasi(sayfa, tema::glif::hata, QStringLiteral("hataMetni"));
        return;
    }
    Ekran::halSayfasiKur(sayfa, hal);
}

void AniDetayEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    // The three bar buttons are made together or not at all. guncelle tests duzenle_ alone and
    // then uses sil_ and menuDugmesi_ too, so keep them in this one block.
    if (auto* bar = this->bar<UstBar>()) {
        duzenle_ = bar->dugmeEkle(QStringLiteral("duzenle"), tema::glif::duzenle,
                                  dil::ce(QStringLiteral("Düzenle")));
        connect(duzenle_, &QToolButton::clicked, this, [this] { gorev::baslat(duzenle()); });
        sil_ = bar->dugmeEkle(QStringLiteral("sil"), tema::glif::sil, dil::ce(QStringLiteral("Sil")));
        connect(sil_, &QToolButton::clicked, this, [this] { gorev::baslat(sil()); });
        menuDugmesi_ = bar->dugmeEkle(QStringLiteral("eylemMenusu"), tema::glif::dahaFazla,
                                      dil::ce(QStringLiteral("Diğer işlemler")));
        // QToolButton::setMenu does not take ownership, so the menu gets the button as its parent
        // and goes with it.
        menu_ = new QMenu(menuDugmesi_);
        menu_->addAction(dil::ce(QStringLiteral("Şikâyet et")), this,
                         [this] { gorev::baslat(sikayetEt(QStringLiteral("ani"), ani_.kimlik("id"))); });
        menuDugmesi_->setMenu(menu_);
        // With InstantPopup a plain click opens the menu; the button has no action of its own.
        menuDugmesi_->setPopupMode(QToolButton::InstantPopup);
    }

    kaydirma_ = new KaydirmaSayfasi(sayfa);
    kaydirma_->setObjectName(QStringLiteral("aniDetayKaydirma"));
    dis->addWidget(kaydirma_, 1);
    QWidget* ic = kaydirma_->icerik();
    auto* d = kaydirma_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::orta);

    medya_ = new MedyaSeridi(b_.gorseller, ic);
    // sira is the position in the list given to doldur, and galeriAc passes it on as the start of
    // a list in the same order.
    connect(medya_, &MedyaSeridi::basildi, this, [this](int sira) { gorev::baslat(galeriAc(sira)); });
    d->addWidget(medya_);

    tarih_ = Yazi::ikincil(QString(), tema::Rol::Aciklama, ic);
    tarih_->setObjectName(QStringLiteral("aniTarih"));
    d->addWidget(tarih_);

    rozetler_ = new QWidget(ic);
    rozetler_->setObjectName(QStringLiteral("aniRozetleri"));
    auto* rd = new QHBoxLayout(rozetler_);
    rd->setContentsMargins(0, 0, 0, 0);
    rd->setSpacing(tema::aralik::az);
    // The slot is bound to this build's layout, so it is made anew here and its key is emptied
    // with it. The key is the visibility the present badge was made for.
    gorunurluk_ = SecmeliParca(rd);
    gorunurlukAnahtari_.clear();
    incelemedeRozeti_ = sikayet::incelemedeRozet(rozetler_);
    rd->addWidget(incelemedeRozeti_);
    rd->addStretch();
    d->addWidget(rozetler_);

    incelemeKutusu_ = new BilgiKutusu(
        dil::ce(QStringLiteral(
            "Bu anı şikâyet üzerine incelemede; inceleme bitene kadar yalnız siz ve yöneticiler görebilir.")),
        tema::glif::tokmak, ic);
    incelemeKutusu_->setObjectName(QStringLiteral("incelemeKutusu"));
    d->addWidget(incelemeKutusu_);

    belge_ = Yazi::paragraf(QString(), tema::Rol::Aciklama, ic);
    belge_->setObjectName(QStringLiteral("aniBelge"));
    d->addWidget(belge_);

    buyukBaslik_ = Yazi::paragraf(QString(), tema::Rol::KartBasligi, ic);
    buyukBaslik_->setObjectName(QStringLiteral("buyukBaslik"));
    d->addWidget(buyukBaslik_);
    metin_ = Yazi::paragraf(QString(), tema::Rol::Govde, ic);
    metin_->setObjectName(QStringLiteral("aniMetni"));
    metin_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    d->addWidget(metin_);

    // The chips get a layout of their own, which keeps their place between the text and the button
    // below while the chips themselves come and go.
    auto* cipYeri = new QVBoxLayout;
    cipYeri->setSpacing(0);
    d->addLayout(cipYeri);
    cipler_ = SecmeliParca(cipYeri);
    ciplerAnahtari_.clear();
    ozgunDugmesi_ = metinDugmesi(QString(), "ozgunDugmesi", ic);
    ozgunDugmesi_->setIcon(tema::ikon(tema::glif::ceviri));
    // The handler passes the opposite of the present state, so one button serves both directions.
    connect(ozgunDugmesi_, &QPushButton::clicked, this, [this] { ozgunAta(!ozgun_); });
    d->addWidget(ozgunDugmesi_, 0, Qt::AlignLeading);

    etiketBolumu_ = new QWidget(ic);
    etiketBolumu_->setObjectName(QStringLiteral("etiketBolumu"));
    auto* ed = new QVBoxLayout(etiketBolumu_);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(tema::aralik::az);
    ed->addWidget(baslikYazisi(dil::ce(QStringLiteral("Bu anıda")), etiketBolumu_));
    etiketler_ = new SatirListesi(etiketBolumu_);
    etiketler_->setObjectName(QStringLiteral("etiketler"));
    // The cast is unchecked: etiketSatiriYap is declared to return a QWidget but must go on making
    // a ListeSatiri. The same holds for the translation and comment rows below.
    etiketler_->kur([this](QWidget* e) { return static_cast<ListeSatiri*>(etiketSatiriYap(e)); },
                    [this](ListeSatiri* s, const Kayit& etiket) {
                        const QString ad = etiket["ad"].metin();
                        s->baslikAta(ad);
                        // The empty string matters: a row is filled more than once, and without it
                        // the waiting note would stay after the tag was approved.
                        s->altBaslikAta(ani_kaydi::etiketBekliyor(etiket)
                                            ? dil::ce(QStringLiteral("Kişinin onayı bekleniyor"))
                                            : QString());
                        // The picture is built from name and photo, so both are in the key.
                        // "Ayşe|a.jpg" seen again keeps the present Avatar; a new name or photo
                        // changes the key and makes another.
                        const QString avatarAnahtari = ad + u'|' + etiket["foto"].metin();
                        if (s->property("avatar").toString() != avatarAnahtari) {
                            Kayit kisi = Kayit::nesne();
                            kisi.ata("ad", ad);
                            kisi.ata("foto", etiket["foto"]);
                            s->ondeAta(new Avatar(*b_.bicim, b_.gorseller, kisi, kEtiketAvatari));
                            s->setProperty("avatar", avatarAnahtari);
                        }
                        // sonda() is the EtiketDugmeleri that etiketSatiriYap put there; putting
                        // another widget at the row's end would break this unchecked cast.
                        auto* dugmeler = static_cast<EtiketDugmeleri*>(s->sonda());
                        const bool karar = etiket.bayrak("karar_verebilir");
                        dugmeler->onayla->setVisible(karar);
                        dugmeler->benDegilim->setVisible(karar);
                        dugmeler->kaldir->setVisible(!karar && etiket.bayrak("kendisi"));
                    });
    ed->addWidget(etiketler_);
    d->addWidget(etiketBolumu_);

    ceviriBolumu_ = new QWidget(ic);
    ceviriBolumu_->setObjectName(QStringLiteral("ceviriBolumu"));
    auto* cd = new QVBoxLayout(ceviriBolumu_);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(tema::aralik::az);
    cd->addWidget(ayrac(ceviriBolumu_));
    cd->addWidget(baslikYazisi(dil::ce(QStringLiteral("Çeviriler")), ceviriBolumu_));
    cd->addWidget(Yazi::ikincil(
        dil::ce(
            QStringLiteral("Otomatik çeviri yapılmaz; çeviriyi aile üyeleri ekler, özgün metin korunur.")),
        tema::Rol::Aciklama, ceviriBolumu_));
    ceviriler_ = new SatirListesi(ceviriBolumu_);
    ceviriler_->setObjectName(QStringLiteral("ceviriler"));
    // Rows are told apart by language code, which fits one translation per language. Deleting
    // relies on the same rule: ceviriSil names a translation by memory and language alone.
    ceviriler_->anahtarAta([](const Kayit& c) -> QString { return c["dil"].metin(); });
    ceviriler_->kur(
        [this](QWidget* e) { return static_cast<ListeSatiri*>(ceviriSatiriYap(e)); },
        [this](ListeSatiri* s, const Kayit& c) {
            // b_.dil may be null; the language name is then looked up in an empty list.
            const QList<DilBilgisi> diller = b_.dil ? b_.dil->diller() : QList<DilBilgisi>{};
            s->baslikAta(uluslar::dilAd(diller, c["dil"].metin()) + QStringLiteral(" · ") +
                         c["baslik"].metin());
            // A missing update time stays empty instead of being formatted, so birlestir drops it
            // and the line shows the adder alone.
            const QString guncelleme = c["guncelleme"].metin();
            s->altBaslikAta(birlestir(
                {c["ekleyen"].metin(), guncelleme.isEmpty()
                                           ? QString()
                                           : yardimci::zamanOnce(*b_.bicim, guncelleme, b_.saat.simdi())}));
            // Opening and deleting are separate rights: the row can be pressed by whoever passes
            // yonetir(), while the button at its end follows ceviriSilinir().
            s->basilabilirAta(yonetir());
            s->sonda()->setVisible(ceviriSilinir(c));
        });
    cd->addWidget(ceviriler_);
    ceviriEkle_ = metinDugmesi(dil::ce(QStringLiteral("Çeviri ekle")), "ceviriEkle", ceviriBolumu_);
    ceviriEkle_->setIcon(tema::ikon(tema::glif::ekle));
    // nullopt tells ceviriAc that a new translation is being added; a row passes its record
    // instead.
    connect(ceviriEkle_, &QPushButton::clicked, this, [this] { gorev::baslat(ceviriAc(std::nullopt)); });
    cd->addWidget(ceviriEkle_, 0, Qt::AlignLeading);
    d->addWidget(ceviriBolumu_);

    begeni_ = metinDugmesi(QString(), "begeniDugmesi", ic);
    // Never disabled: every press posts, and the last answer is the one shown.
    connect(begeni_, &QPushButton::clicked, this,
            [this] { isBaslat(QStringLiteral("begen"), parametre("ani_id", Kayit(ani_["id"]))); });
    d->addWidget(begeni_, 0, Qt::AlignLeading);

    d->addWidget(ayrac(ic));
    d->addWidget(baslikYazisi(dil::ce(QStringLiteral("Yorumlar")), ic));
    yorumlar_ = new SatirListesi(ic);
    yorumlar_->setObjectName(QStringLiteral("yorumlar"));
    yorumlar_->aralikAta(tema::aralik::kucuk);
    yorumlar_->kur(
        [this](QWidget* e) { return static_cast<YorumSatiri*>(yorumSatiriYap(e)); },
        [this](YorumSatiri* s, const Kayit& y) {
            s->baslik->setText(y["kullanici"].metin() + QStringLiteral("  ·  ") +
                               yardimci::zamanOnce(*b_.bicim, y["olusturma"].metin(), b_.saat.simdi()));
            s->metin->setText(y["metin"].metin());
            // The two flags are independent, so the line below the text is shown when either is
            // set and each part inside follows its own flag.
            const bool incelemede = y.bayrak("incelemede"), sikayet = y.bayrak("sikayet");
            s->alt->setVisible(incelemede || sikayet);
            s->incelemede->setVisible(incelemede);
            s->sikayet->setVisible(sikayet);
            s->sil->setVisible(y.bayrak("sil"));
        });
    d->addWidget(yorumlar_);
    ilkYorum_ = Yazi::ikincil(dil::ce(QStringLiteral("İlk yorumu siz yazın.")), tema::Rol::Aciklama, ic);
    ilkYorum_->setObjectName(QStringLiteral("ilkYorum"));
    d->addWidget(ilkYorum_);

    auto* girdi = new QHBoxLayout;
    girdi->setSpacing(tema::aralik::kucuk);
    // The field from the constructor moves into this page. As it is the same object, text already
    // typed in it is kept.
    yorum_->setParent(ic);
    yorum_->setPlaceholderText(dil::ce(QStringLiteral("Bir anı, bir not ekleyin…")));
    yorum_->setAccessibleName(yorum_->placeholderText());
    girdi->addWidget(yorum_, 1);
    // The button has an icon and no text, so the accessible name and the hint set below are what
    // name it.
    gonder_ = new Dugme(QString(), DugmeTuru::Dolu, ic);
    gonder_->setObjectName(QStringLiteral("gonder"));
    gonder_->setIcon(tema::ikon(tema::glif::gonder, tema::renk::beyaz));
    gonder_->setAccessibleName(dil::ce(QStringLiteral("Gönder")));
    kisayol::ipucuAta(gonder_, gonder_->accessibleName());
    connect(gonder_, &QPushButton::clicked, this, [this] { gorev::baslat(yorumGonder()); });
    girdi->addWidget(gonder_);
    d->addLayout(girdi);
    d->addStretch();
}

// Builds an empty tag row. Its handlers capture the row and not a tag, and ask etiketler_ for the
// record when pressed, so they act on the tag the row shows at that time.
QWidget* AniDetayEkrani::etiketSatiriYap(QWidget* e) {
    auto* s = new ListeSatiri(QString(), QString(), e);
    s->setObjectName(QStringLiteral("etiketSatiri"));
    s->sikAta();
    auto* dugmeler = new EtiketDugmeleri;
    auto* dd = new QHBoxLayout(dugmeler);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(tema::aralik::dar);
    dugmeler->onayla = metinDugmesi(dil::ce(QStringLiteral("Onayla")), "onayla", dugmeler);
    dugmeler->benDegilim =
        new Dugme(dil::ce(QStringLiteral("Ben değilim")), DugmeTuru::TehlikeCizgili, dugmeler);
    dugmeler->benDegilim->setObjectName(QStringLiteral("benDegilim"));
    dugmeler->kaldir = metinDugmesi(dil::ce(QStringLiteral("Kaldır")), "kaldir", dugmeler);
    for (Dugme* dugme : {dugmeler->onayla, dugmeler->benDegilim, dugmeler->kaldir}) dd->addWidget(dugme);
    s->sondaAta(dugmeler);
    // Captures the row by value, as the lambda is copied into each button's connection and
    // outlives this method. The tag's id is read only at the press.
    const auto karar = [this, s](const char* sonuc, const QString& basari) {
        Kayit p = govde();
        p.ata("etiket_id", etiketler_->kayit(s).kimlik("id"));
        p.ata("karar", QString::fromLatin1(sonuc));
        isBaslat(QStringLiteral("etiket_karar"), p, basari);
    };
    connect(dugmeler->onayla, &QPushButton::clicked, s,
            [karar] { karar("onay", dil::ce(QStringLiteral("Etiket onaylandı."))); });
    // Refusing a tag and removing one's own approved tag send the same "red" decision; the two
    // buttons differ in wording and in when they are shown.
    for (Dugme* red : {dugmeler->benDegilim, dugmeler->kaldir})
        connect(red, &QPushButton::clicked, s,
                [karar] { karar("red", dil::ce(QStringLiteral("Etiket kaldırıldı."))); });
    connect(s, &Dokunulur::tiklandi, this, [this, s] {
        rota::git(b_, kisi_rotalari::profil, this, etiketler_->kayit(s).kimlik("kisi_id"));
    });
    return s;
}

// Builds an empty translation row. Pressing the row edits and the button at its end deletes, both
// with the record the row holds at that moment.
QWidget* AniDetayEkrani::ceviriSatiriYap(QWidget* e) {
    auto* s = new ListeSatiri(QString(), QString(), e);
    s->setObjectName(QStringLiteral("ceviriSatiri"));
    s->sikAta();
    s->ondeSimgeAta(tema::glif::ceviri, tema::renk::gri);
    s->baslik()->kisaltAta(1);
    auto* sil =
        new IkonDugme(tema::glif::sil, dil::ce(QStringLiteral("Çeviriyi sil")), nullptr, tema::renk::kirmizi);
    sil->setObjectName(QStringLiteral("ceviriSil"));
    s->sondaAta(sil);
    // ceviriSil takes the record by value, so it still has the chosen translation after the
    // confirmation, even if the list was filled again meanwhile.
    connect(sil, &QToolButton::clicked, s, [this, s] { gorev::baslat(ceviriSil(ceviriler_->kayit(s))); });
    connect(s, &Dokunulur::tiklandi, this, [this, s] { gorev::baslat(ceviriAc(ceviriler_->kayit(s))); });
    return s;
}

// Builds an empty comment row. The texts and the parts' visibility come later, from the fill
// function given to yorumlar_ in kur.
QWidget* AniDetayEkrani::yorumSatiriYap(QWidget* e) {
    auto* s = new YorumSatiri(e);
    s->setObjectName(QStringLiteral("yorumSatiri"));
    auto* d = new QHBoxLayout(s);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(tema::aralik::kil);
    s->baslik = new Yazi(QString(), tema::Rol::Vurgu, s);
    s->baslik->setObjectName(QStringLiteral("yorumBasligi"));
    metinler->addWidget(s->baslik);
    s->metin = Yazi::paragraf(QString(), tema::Rol::Govde, s);
    s->metin->setObjectName(QStringLiteral("yorumMetni"));
    metinler->addWidget(s->metin);
    // A widget and not a bare layout, because a layout cannot be hidden as a whole.
    s->alt = new QWidget(s);
    auto* alt = new QHBoxLayout(s->alt);
    alt->setContentsMargins(0, 0, 0, 0);
    alt->setSpacing(tema::aralik::kucuk);
    s->incelemede = Rozet::altin(dil::ce(QStringLiteral("İncelemede")), tema::glif::tokmak, s->alt);
    alt->addWidget(s->incelemede);
    s->sikayet = metinDugmesi(dil::ce(QStringLiteral("şikâyet et")), "yorumSikayet", s->alt);
    QFont f = tema::stil(tema::Rol::Dipnot).yazi;
    f.setUnderline(true);
    s->sikayet->setFont(f);
    connect(s->sikayet, &QPushButton::clicked, s, [this, s] {
        gorev::baslat(sikayetEt(QStringLiteral("yorum"), yorumlar_->kayit(s).kimlik("id")));
    });
    alt->addWidget(s->sikayet);
    alt->addStretch();
    metinler->addWidget(s->alt);
    d->addLayout(metinler, 1);
    s->sil = new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Yorumu sil")), s, tema::renk::gri);
    s->sil->setObjectName(QStringLiteral("yorumSil"));
    connect(s->sil, &QToolButton::clicked, s, [this, s] {
        // The comment is deleted at once, without the confirmation that sil() and ceviriSil() ask
        // for.
        isBaslat(QStringLiteral("yorum_sil"), parametre("id", Kayit(yorumlar_->kayit(s)["id"])));
    });
    d->addWidget(s->sil, 0, Qt::AlignTop);
    return s;
}

// Runs after each load, so everything here has to set both the shown and the hidden case; a branch
// that only shows something would leave it behind after the next load. It does nothing until both
// the widgets and the record exist.
void AniDetayEkrani::guncelle() {
    if (!kuruldu() || !ani_.nesneMi()) return;
    const Kayit yetki = ani_["yetki"];
    // duzenle_ stands for all three bar buttons, which exist only when the bar is an UstBar.
    if (duzenle_) {
        duzenle_->setVisible(yetki.bayrak("duzenle"));
        sil_->setVisible(yetki.bayrak("sil"));
        menuDugmesi_->setVisible(yetki.bayrak("sikayet"));
    }

    const std::vector<Kayit> medya = ani_["medya"].ogeler();
    medya_->setVisible(!medya.empty());
    medya_->doldur(medya);

    // A missing date is named while a missing place or adder is left out: no date, "Bursa" and
    // "Ayşe" give "Tarih bilinmiyor · Bursa · Ayşe".
    tarih_->setText(birlestir({ani_["tarih"].yok() ? dil::ce(QStringLiteral("Tarih bilinmiyor"))
                                                   : yardimci::tarihYaz(*b_.bicim, ani_.alan("tarih"),
                                                                        ani_.alan("tarih_hassasiyet")),
                               ani_.alan("yer"), ani_.alan("ekleyen")}));

    // The visibility badge is made for its text: another visibility makes it anew.
    const QString gorunurluk = ani_kaydi::gorunurluk(ani_);
    // The old badge is dropped before the new key is stored; after that the comparison could no
    // longer tell that the visibility changed.
    if (gorunurluk != gorunurlukAnahtari_) gorunurluk_.ata<QWidget>(false, [] { return nullptr; });
    gorunurlukAnahtari_ = gorunurluk;
    // No badge is made for an empty visibility or for "aile".
    Rozet* rozet = gorunurluk_.ata<Rozet>(!gorunurluk.isEmpty() && gorunurluk != u"aile",
                                          [this] { return sikayet::gorunurlukRozet(ani_, rozetler_); });
    const bool incelemede = ani_.bayrak("incelemede");
    incelemedeRozeti_->setVisible(incelemede);
    // With neither badge the whole row is hidden, so it takes no space or spacing in the layout.
    rozetler_->setVisible(rozet || incelemede);
    incelemeKutusu_->setVisible(incelemede);

    const QList<DilBilgisi> diller = b_.dil ? b_.dil->diller() : QList<DilBilgisi>{};
    // Country and language may each be missing; one alone is shown without a separator, and with
    // neither the line is hidden below.
    const QString belge = birlestir(
        {uluslar::ulkeAd(ani_["kaynak_ulke"].metin()), uluslar::dilAd(diller, ani_["kaynak_dil"].metin())});
    belge_->setText(dil::ce(QStringLiteral("Belge: {b}"), {{QStringLiteral("b"), belge}}));
    belge_->setVisible(!belge.isEmpty());

    const Kayit cevirDilleri = ani_["ceviri_diller"];
    QStringList kodlar;
    for (const Kayit& k : cevirDilleri.ogeler()) kodlar << k.metin();
    const bool ceviri = ani_kaydi::ceviriVar(ani_);
    const bool cipli = ceviri || !kodlar.isEmpty();
    // The chips are remade only when this joined key changes: "de" followed by "de,en" makes them
    // anew, the same codes in the same order do not.
    const QString ciplerAnahtari = kodlar.join(u',');
    if (ciplerAnahtari != ciplerAnahtari_) cipler_.ata<QWidget>(false, [] { return nullptr; });
    ciplerAnahtari_ = ciplerAnahtari;
    cipler_.ata<QWidget>(cipli, [this, cevirDilleri] {
        // A translation can exist without a list of languages, and the chips are still shown then;
        // an empty list stands in for the missing one.
        return uluslar::ceviriDilCipleri(b_, cevirDilleri.listeMi() ? cevirDilleri : Kayit::liste(),
                                         kaydirma_->icerik());
    });
    ozgunDugmesi_->setVisible(ceviri);
    metinGuncelle();

    const std::vector<Kayit> etiketler = ani_["etiketler"].ogeler();
    etiketBolumu_->setVisible(!etiketler.empty());
    etiketler_->doldur(etiketler);

    const std::vector<Kayit> ceviriler = ani_["ceviriler"].ogeler();
    // Users who may add a translation see the section even when it is empty, otherwise they could
    // not reach the add button inside it.
    ceviriBolumu_->setVisible(!ceviriler.empty() || yonetir());
    ceviriler_->doldur(ceviriler);
    ceviriEkle_->setVisible(yonetir());

    begeniGuncelle();

    const std::vector<Kayit> yorumlar = ani_["yorumlar"].ogeler();
    yorumlar_->doldur(yorumlar);
    ilkYorum_->setVisible(yorumlar.empty());
}

// Kept apart from guncelle so that switching between original and translation needs neither a load
// nor a refill of the lists. It is reached from ozgunAta as well, hence its own guard.
void AniDetayEkrani::metinGuncelle() {
    if (!kuruldu() || !ani_.nesneMi()) return;
    const QString baslik = ani_kaydi::baslik(ani_, ozgun_);
    if (auto* bar = this->bar<UstBar>()) bar->baslik()->setText(baslik);
    buyukBaslik_->setText(baslik);
    // The bar carries the title in every case; the large one in the page appears only for a memory
    // that has a translation.
    buyukBaslik_->setVisible(ani_kaydi::ceviriVar(ani_));
    const QString metin = ani_kaydi::metin(ani_, ozgun_);
    metin_->setText(metin);
    metin_->setVisible(!metin.isEmpty());
    // The label names what the next press will show, not what is on screen now.
    ozgunDugmesi_->setText(ozgun_ ? dil::ce(QStringLiteral("Çeviriyi göster"))
                                  : dil::ce(QStringLiteral("Özgün metni göster")));
}

// Both the heart and the count come from the record, so a press changes them only once the reload
// has brought the new values.
void AniDetayEkrani::begeniGuncelle() {
    const bool begendim = ani_.bayrak("begendim");
    begeni_->setIcon(begendim ? tema::ikon(tema::glif::kalp, tema::renk::begeniKirmizi)
                              : tema::ikon(tema::glif::kalpCizgi, tema::renk::gri));
    begeni_->setProperty("begendim", begendim);
    begeni_->setText(dil::ce(QStringLiteral("{n} beğeni"), {{QStringLiteral("n"), ani_.alan("begeni")}}));
}

// guncelle leaves ozgun_ alone, so the choice of original or translation survives a reload.
void AniDetayEkrani::ozgunAta(bool ozgun) {
    if (ozgun_ == ozgun) return;
    ozgun_ = ozgun;
    metinGuncelle();
}

// Makes a new request body holding just the tree's id; callers add their own fields to it.
Kayit AniDetayEkrani::govde() const {
    Kayit g = Kayit::nesne();
    g.ata("agac_id", agacId());
    return g;
}

Kayit AniDetayEkrani::parametre(const char* anahtar, const Kayit& deger) const {
    Kayit g = govde();
    g.ata(anahtar, deger);
    return g;
}

// Starts is() from plain handlers. The lambda captures nothing and takes all it needs as
// parameters, which are copied into the coroutine's frame; captures would die with the temporary
// lambda while the request is still running. It also drops the bool result.
void AniDetayEkrani::isBaslat(const QString& eylem, Kayit parametreler, const QString& basari) {
    gorev::baslat([](AniDetayEkrani* e, QString eylem, Kayit p, QString basari) -> QCoro::Task<void> {
        co_await e->is(std::move(eylem), std::move(p), std::move(basari));
    }(this, eylem, std::move(parametreler), basari));
}

// Posts one change and, on success, shows basari if there is one and reloads. The result tells
// whether the post succeeded, not whether the screen is still there. Errors are shown here, so
// callers need not report them.
QCoro::Task<bool> AniDetayEkrani::is(QString eylem, Kayit parametreler, QString basari) {
    auto self = Bekci(this);
    // Taken before the wait: b_ is a member and cannot be read once the screen is gone.
    Baglam& b = b_;
    // No owner: a change the user made is not dropped when the screen closes meanwhile.
    try {
        co_await b.api->post(std::move(eylem), std::move(parametreler));
    } catch (...) {
        if (self) {
            geri_bildirim::hataGoster(b, this, std::current_exception());
            Q_EMIT isBitti();
        }
        co_return false;
    }
    // The change was made even though the screen has closed, so the answer is still true; only the
    // message, the reload and the signal are skipped.
    if (!self) co_return true;
    if (!basari.isEmpty()) geri_bildirim::mesaj(b, basari);
    yenidenYukle();
    Q_EMIT isBitti();
    co_return true;
}

// Spaces alone send nothing. "  Merhaba " is sent as "Merhaba".
QCoro::Task<void> AniDetayEkrani::yorumGonder() {
    const QString metin = yorum_->text().trimmed();
    if (metin.isEmpty()) co_return;
    auto self = Bekci(this);
    // Cleared before the wait, after the text was copied: a second Enter while the request runs
    // finds an empty field and returns instead of posting the comment twice.
    yorum_->clear();
    Kayit p = govde();
    p.ata("ani_id", aniId_);
    p.ata("metin", metin);
    QString eylem = QStringLiteral("yorum_ekle");
    const bool gitti = co_await is(std::move(eylem), std::move(p));
    // A comment that did not go is not lost: it comes back unless something new was typed.
    if (self && !gitti && yorum_->text().isEmpty()) yorum_->setText(metin);
}

// Does not go through is(), because success there ends in a reload, and here the record to reload
// has just been deleted; the screen closes instead.
QCoro::Task<void> AniDetayEkrani::sil() {
    auto self = Bekci(this);
    Baglam& b = b_;
    QString baslik = dil::ce(QStringLiteral("Anıyı sil"));
    QString metin = silinecek(dil::metin(QStringLiteral("\"{baslik}\" silinecek. Yönetici geri alabilir.")),
                              QStringLiteral("baslik"), ani_.alan("baslik"));
    QString evetMetni = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await geri_bildirim::onaySor(b, this, std::move(baslik), std::move(metin),
                                                      std::move(evetMetni), true);
    // The screen can close while the question is open, so self is tested before govde() and aniId_
    // are used.
    if (!self || !evet) co_return;
    Kayit istek = govde();
    istek.ata("ani_id", aniId_);
    try {
        QString eylem = QStringLiteral("ani_sil");
        co_await b.api->post(std::move(eylem), std::move(istek));
    } catch (...) {
        if (self) {
            geri_bildirim::hataGoster(b, this, std::current_exception());
            Q_EMIT isBitti();
        }
        co_return;
    }
    if (self) Gezgin::kapat(this, true);
}

// Reloads whenever the form closes, whatever its outcome, unlike the report, gallery and
// translation pages, which reload only on a positive result.
QCoro::Task<void> AniDetayEkrani::duzenle() {
    auto self = Bekci(this);
    ani_rotalari::AniFormIstegi istek{ani_, {}, std::nullopt, {}};
    co_await rota::ac(b_, ani_rotalari::form, this, istek);
    if (self) yenidenYukle();
}

// tur says what id refers to: "ani" for the memory, "yorum" for a comment. The tree id is passed
// as the optional it is, without the 0 that agacId() would put in place of no tree.
QCoro::Task<void> AniDetayEkrani::sikayetEt(QString tur, qint64 id) {
    auto self = Bekci(this);
    SikayetIstegi istek{std::move(tur), id, b_.durum->agacId()};
    const bool gonderildi = co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, istek);
    if (self && gonderildi) yenidenYukle();
}

QCoro::Task<void> AniDetayEkrani::galeriAc(int sira) {
    auto self = Bekci(this);
    ani_rotalari::GaleriIstegi istek;
    // The media are copied in the record's order, the same one medya_ was filled in, so sira
    // points to the picture that was pressed.
    for (const Kayit& m : ani_["medya"].ogeler()) istek.medyalar << m;
    istek.baslangic = sira;
    istek.duzenlenebilir = b_.durum->rolSv() >= 2;
    // The memory's id goes along only when the record grants editing; otherwise the field keeps
    // its default. The role test above is a separate right.
    if (ani_["yetki"].bayrak("duzenle")) istek.aniId = ani_.kimlik("id");
    const bool iyilesti = co_await rota::ac(b_, ani_rotalari::galeri, this, istek);
    if (self && iyilesti) yenidenYukle();
}

QCoro::Task<void> AniDetayEkrani::ceviriAc(std::optional<Kayit> ceviri) {
    auto self = Bekci(this);
    Baglam& b = b_;
    // Read before ceviri is moved into the call below, after which its state should not be relied
    // on.
    const bool ekleme = !ceviri;
    const bool kaydedildi =
        co_await uluslar::ceviriSayfasi(b, agacId(), ani_.kimlik("id"), std::move(ceviri));
    if (!self || !kaydedildi) co_return;
    // Only an added translation is confirmed with a message; an edited one just reloads.
    if (ekleme) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Çeviri kaydedildi.")));
    yenidenYukle();
}

QCoro::Task<void> AniDetayEkrani::ceviriSil(Kayit ceviri) {
    auto self = Bekci(this);
    const QList<DilBilgisi> diller = b_.dil ? b_.dil->diller() : QList<DilBilgisi>{};
    QString baslik = dil::ce(QStringLiteral("Çeviriyi sil"));
    QString metin = silinecek(dil::metin(QStringLiteral("{dil} çevirisi silinecek.")), QStringLiteral("dil"),
                              uluslar::dilAd(diller, ceviri["dil"].metin()));
    QString evetMetni = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, std::move(baslik), std::move(metin),
                                                      std::move(evetMetni), true);
    if (!self || !evet) co_return;
    Kayit p = govde();
    p.ata("ani_id", ani_.kimlik("id"));
    p.ata("dil", ceviri["dil"]);
    QString eylem = QStringLiteral("ani_ceviri_sil"), basari = dil::ce(QStringLiteral("Çeviri silindi."));
    // The result is not needed: is() has already shown the message and reloaded, or shown the
    // error.
    co_await is(std::move(eylem), std::move(p), std::move(basari));
}
