/*
 * Runs the extras section of a person's profile: following, shortcuts to other screens, a Latin
 * reading of the name, the famous mark and the memorial page. The widgets are built once; after
 * that `guncelle` sets texts and visibility from the person's record and a few optional answers,
 * where an empty one means not known yet. `yukle` fetches those answers one after another and
 * redraws after each. An action goes through `gonder`, which posts it and then loads again, so the
 * buttons follow what the service answers and not the click. Every coroutine that goes on after a
 * wait holds a QPointer to the section, because the profile may drop it meanwhile.
 */
#include "ekranlar/kesfet/kisi_ek_bolumu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace kisi_ek_bolumu {

// Tells whether a name holds at least one letter worth sending for a Latin reading. Turkish
// letters stay outside the ranges: "ğ" is U+011F and gives false, while "Ж" is U+0416, inside
// 0x0400–0x052F, and one such letter is enough for true. Empty text gives false.
bool latinDisi(const QString& metin) {
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // The ranges cover Greek, Cyrillic, Armenian, Hebrew with Arabic, the Arabic supplement,
        // Georgian, kana through the CJK ideographs, Hangul, and the Arabic presentation forms.
        // The test sees UTF-16 units, so a character beyond U+FFFF arrives as two surrogates,
        // which match none of them.
        if ((u >= 0x0370 && u <= 0x03FF) || (u >= 0x0400 && u <= 0x052F) || (u >= 0x0530 && u <= 0x058F) ||
            (u >= 0x0590 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x10A0 && u <= 0x10FF) ||
            (u >= 0x3040 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xFB50 && u <= 0xFEFF))
            return true;
    }
    return false;
}

}  // namespace kisi_ek_bolumu

namespace {

// Makes a button with `ad` as its object name; a `glif` of 0 leaves it without an icon.
Dugme* dugme(const QString& yazi, DugmeTuru tur, const char* ad, QWidget* ebeveyn, char32_t glif = 0) {
    auto* d = new Dugme(yazi, tur, ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    if (glif) d->setIcon(tema::ikon(glif));
    return d;
}

// The dialog content that asks what a person is known for. It is made without a parent and handed
// to the presenter. "Vazgeç" closes without a value and "Kaydet" with the trimmed text as a
// QString, which is how unluIsaretle tells the two apart; an empty text is still a QString and
// counts as saved.
QWidget* unluIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("unluIsaretle"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Tanınmış kişi")), tema::Rol::KartBasligi, icerik));
    auto* alan = new QLineEdit(icerik);
    alan->setObjectName(QStringLiteral("aciklama"));
    alan->setMaxLength(200);
    alan->setPlaceholderText(
        dil::ce(QStringLiteral("Neyle tanınıyor? (ör. \"Çanakkale şehidi\", \"köyün ilk öğretmeni\")")));
    alan->setAccessibleName(dil::ce(QStringLiteral("Tanınmış kişi")));
    d->addWidget(alan);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, "vazgec", icerik);
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* kaydet = dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, "kaydet", icerik);
    QObject::connect(kaydet, &QPushButton::clicked, kaydet,
                     [kaydet, alan] { Gezgin::kapat(kaydet, alan->text().trimmed()); });
    sira->addWidget(vazgec);
    sira->addWidget(kaydet);
    d->addLayout(sira);
    // The focus is set on the next turn of the event loop, since the field is not in a shown
    // dialog while it is being built. With `alan` as context the call is dropped if the field goes
    // first.
    QTimer::singleShot(0, alan, [alan] { alan->setFocus(Qt::OtherFocusReason); });
    return icerik;
}

}  // namespace

namespace kisi_ek_bolumu {

// Packs the three boxes into a string by position: photo, biography, search engines. Photo and
// search engines ticked without the biography give "101". A box that is not found counts as "0".
// anitAyar takes the letters apart by the same positions, so the order here must match it.
QString anitAyarlari(const QWidget* icerik) {
    QString h;
    for (const char* ad : {"fotoGoster", "biyografiGoster", "aramaMotoru"}) {
        const auto* k = icerik->findChild<QCheckBox*>(QString::fromLatin1(ad));
        h += k && k->isChecked() ? u'1' : u'0';
    }
    return h;
}

// The settings of a memorial page: photo, biography, search engines; "Kaydet" closes with them as
// three "1"/"0" letters.
QWidget* anitAyarIcerigi(const Kayit& anit) {
    // A new page starts with the photo and the biography on; an open one from its flags.
    const bool yeni = anit.yok();
    const bool foto = yeni || anit.bayrak("foto_goster");
    const bool biyografi = yeni || anit.bayrak("biyografi_goster");
    // A new page stays out of the search engines until the box is ticked, so a new form saved
    // untouched gives "110".
    const bool arama = !yeni && anit.bayrak("arama_motoru");
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("anitAyar"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Hatıra sayfası")), tema::Rol::KartBasligi, icerik);
    d->addWidget(baslik);
    d->addWidget(
        Yazi::paragraf(dil::ce(QStringLiteral("Biyografide yaşayan kişilerle ilgili özel bilgi varsa "
                                              "önce düzenleyin; sayfa herkese açıktır.")),
                       tema::Rol::Govde, icerik));
    // The object names given here are the ones anitAyarlari looks up; a name changed on one side
    // alone would read as "0". Capturing by reference is fine because the lambda is used before
    // this function returns.
    auto kutu = [&](const QString& yazi, const char* ad, bool acik) {
        auto* k = new QCheckBox(yazi, icerik);
        k->setObjectName(QString::fromLatin1(ad));
        k->setChecked(acik);
        d->addWidget(k);
    };
    kutu(dil::ce(QStringLiteral("Fotoğrafı göster")), "fotoGoster", foto);
    kutu(dil::ce(QStringLiteral("Biyografiyi göster")), "biyografiGoster", biyografi);
    kutu(dil::ce(QStringLiteral("Arama motorlarında görünsün")), "aramaMotoru", arama);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, "vazgec", icerik);
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* kaydet = dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, "kaydet", icerik);
    // The boxes are read at the click, so the result holds their last state and not the one the
    // form opened with.
    QObject::connect(kaydet, &QPushButton::clicked, kaydet,
                     [kaydet, icerik] { Gezgin::kapat(kaydet, anitAyarlari(icerik)); });
    sira->addWidget(vazgec);
    sira->addWidget(kaydet);
    d->addLayout(sira);
    return icerik;
}

}  // namespace kisi_ek_bolumu

// The order matters: `kurulum` makes the widgets that `guncelle` uses without checks, and the
// first `guncelle` hides whatever has no answer yet before the loading starts. A change in the
// shared state redraws the section without a new request.
KisiEkBolumu::KisiEkBolumu(Baglam& b, Kayit kisi, QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), kisi_(std::move(kisi)) {
    setObjectName(QStringLiteral("kisiEkBolumu"));
    tema::turAta(this, tema::Tur::KesfetKart);
    kurulum();
    if (b_.durum) connect(b_.durum, &Durum::degisti, this, &KisiEkBolumu::guncelle);
    guncelle();
    gorev::baslat(yukle());
}

// Replaces the record and redraws; the answers already loaded stay and nothing is fetched.
void KisiEkBolumu::kisiAta(const Kayit& kisi) {
    kisi_ = kisi;
    guncelle();
}

// The profile keeps this section while it shows the same person; a newer answer about them
// (after an edit) reaches the section here, with what was loaded kept.
void KisiEkBolumu::showEvent(QShowEvent* olay) {
    QFrame::showEvent(olay);
    // Connected once per section. The profile is looked for at show time because the section is
    // made without a parent; if no ancestor is a profile, the next show searches again.
    if (profileBagli_) return;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* profil = qobject_cast<KisiProfilEkrani*>(w);
        if (!profil) continue;
        profileBagli_ = true;
        connect(profil, &KisiProfilEkrani::cevapDegisti, this, [this, profil] {
            const Kayit k = profil->kisi();
            // The profile may have moved on to another person; an answer with a different id is
            // ignored, so the loaded answers are not mixed with a stranger's record.
            if (k.kimlik("id") == kisiId()) kisiAta(k);
        });
        return;
    }
}

// Exactly the value "vefat" counts; an empty or other status is treated as not deceased.
bool KisiEkBolumu::vefat() const { return kisi_.alan("vefat_durum") == u"vefat"; }

// Joins the name parts that are filled, so a missing middle name leaves no double space: "A", ""
// and "B" give "A B". Without any part the result is empty.
QString KisiEkBolumu::tamAd(const Kayit& kisi) {
    QStringList parcalar;
    for (const char* a : {"ad", "ikinci_ad", "soyad"}) {
        const QString p = kisi.alan(a);
        if (!p.isEmpty()) parcalar << p;
    }
    return parcalar.join(u' ');
}

// Creates every part once, including those that do not apply to this person; showing and hiding is
// left to `guncelle`. The handlers ask for the id or the record at the click, so they follow a
// record replaced by `kisiAta`.
void KisiEkBolumu::kurulum() {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::orta);

    // The line's parts wrap as whole pieces, so the reading itself never breaks.
    latinSatiri_ = new QWidget(this);
    latinSatiri_->setObjectName(QStringLiteral("latinSatiri"));
    auto* ls = new SarmaDuzeni(latinSatiri_, tema::aralik::dar, tema::aralik::kil);
    ls->addWidget(new Yazi(QStringLiteral("🔤 ") + dil::ce(QStringLiteral("Latin harfle:")), tema::Rol::Govde,
                           latinSatiri_));
    latinYazi_ = new Yazi({}, tema::Rol::Kalin, latinSatiri_);
    latinYazi_->setObjectName(QStringLiteral("latin"));
    ls->addWidget(latinYazi_);
    latinEk_ = new Yazi({}, tema::Rol::Govde, latinSatiri_);
    latinEk_->setObjectName(QStringLiteral("latinEk"));
    latinEk_->renkAta(tema::renk::gri);
    ls->addWidget(latinEk_);
    d->addWidget(latinSatiri_);

    auto* dugmeler = new QWidget(this);
    auto* sarma = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
    namespace ke = kesfet_rotalari;
    // Following has two buttons for its two states, and `guncelle` shows at most one of them.
    takipBirak_ = dugme(dil::ce(QStringLiteral("✓ Takip ediliyor")), DugmeTuru::Cizgili, "takipBirak",
                        dugmeler, tema::glif::goz);
    connect(takipBirak_, &QPushButton::clicked, this,
            [this] { gorev::baslat(gonder(QStringLiteral("takip_birak"))); });
    takipEt_ = dugme(dil::ce(QStringLiteral("Takip et")), DugmeTuru::Dolu, "takipEt", dugmeler);
    // White on the filled button.
    takipEt_->setIcon(tema::ikon(tema::glif::goz, tema::renk::beyaz));
    connect(takipEt_, &QPushButton::clicked, this,
            [this] { gorev::baslat(gonder(QStringLiteral("takip_et"))); });
    auto* zaman = dugme(dil::ce(QStringLiteral("Hayat zaman çizelgesi")), DugmeTuru::Cizgili,
                        "zamanCizelgesi", dugmeler, tema::glif::hikaye);
    connect(zaman, &QPushButton::clicked, this,
            [this] { rota::git(b_, ke::zamanCizelgesi, this, kisiId()); });
    auto* bag = dugme(dil::ce(QStringLiteral("Bana bağlantısı")), DugmeTuru::Cizgili, "banaBaglantisi",
                      dugmeler, tema::glif::baglanti);
    connect(bag, &QPushButton::clicked, this,
            [this] { rota::git(b_, ke::baglanti, this, std::optional<qint64>(kisiId())); });
    auto* slayt =
        dugme(dil::ce(QStringLiteral("Slayt videosu yap")), DugmeTuru::Cizgili, "slaytVideosu", dugmeler);
    connect(slayt, &QPushButton::clicked, this,
            [this] { rota::git(b_, ke::slaytYeni, this, std::optional<qint64>(kisiId())); });
    hayatHikayesi_ = dugme(dil::ce(QStringLiteral("Hayat hikâyesi taslağı")), DugmeTuru::Cizgili,
                           "hayatHikayesi", dugmeler, tema::glif::hikaye);
    // This route takes the whole record, as it stands at the click, and not just the id.
    connect(hayatHikayesi_, &QPushButton::clicked, this,
            [this] { rota::git(b_, ani_rotalari::hayatHikayesi, this, kisi_); });
    projeyeEkle_ = dugme(dil::ce(QStringLiteral("Projeye ekle")), DugmeTuru::Cizgili, "projeyeEkle", dugmeler,
                         tema::glif::grupEkle);
    connect(projeyeEkle_, &QPushButton::clicked, this,
            [this] { gorev::baslat(kesfet::projeyeEkle(b_, this, kisiId())); });
    unluDugme_ =
        dugme(dil::ce(QStringLiteral("Tanınmış kişi olarak işaretle")), DugmeTuru::Cizgili, "unlu", dugmeler);
    connect(unluDugme_, &QPushButton::clicked, this, [this] { gorev::baslat(unluIsaretle()); });
    // The casts give the list a single element type. Its order is the order of the buttons on
    // screen.
    for (QWidget* w :
         {static_cast<QWidget*>(takipBirak_), static_cast<QWidget*>(takipEt_), static_cast<QWidget*>(zaman),
          static_cast<QWidget*>(bag), static_cast<QWidget*>(slayt), static_cast<QWidget*>(hayatHikayesi_),
          static_cast<QWidget*>(projeyeEkle_), static_cast<QWidget*>(unluDugme_)})
        sarma->addWidget(w);
    d->addWidget(dugmeler);

    // The memorial page, for the deceased.
    anitBolumu_ = new QWidget(this);
    anitBolumu_->setObjectName(QStringLiteral("anitBolumu"));
    auto* ad = new QVBoxLayout(anitBolumu_);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(tema::aralik::kucuk);
    auto* ayrac = new QFrame(anitBolumu_);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    ayrac->setFixedHeight(1);
    ad->addWidget(ayrac);
    auto* baslik = new RenkliBaslik(QStringLiteral("🕯 ") + dil::ce(QStringLiteral("Hatıra sayfası")),
                                    tema::Rol::RenkliKart, anitBolumu_);
    baslik->setObjectName(QStringLiteral("anitBasligi"));
    ad->addWidget(baslik);

    anitTeklif_ = new QWidget(anitBolumu_);
    anitTeklif_->setObjectName(QStringLiteral("anitTeklif"));
    auto* td = new QVBoxLayout(anitTeklif_);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(tema::aralik::kucuk);
    td->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Bu büyüğünüz için herkese açık bir hatıra sayfası açın: ağaç üyesi olmayan akrabalar "
            "ve dostlar da mum yakabilir, taziye yazabilir. Sayfada yalnız bu kişinin bilgileri "
            "görünür.")),
        tema::Rol::Govde, anitTeklif_));
    auto* ac = dugme(dil::ce(QStringLiteral("Hatıra sayfası aç")), DugmeTuru::Dolu, "anitAc", anitTeklif_);
    connect(ac, &QPushButton::clicked, this, [this] { gorev::baslat(anitAyar()); });
    td->addWidget(ac, 0, Qt::AlignLeft);
    ad->addWidget(anitTeklif_);

    anitAcik_ = new QWidget(anitBolumu_);
    anitAcik_->setObjectName(QStringLiteral("anitAcik"));
    auto* od = new QVBoxLayout(anitAcik_);
    od->setContentsMargins(0, 0, 0, 0);
    od->setSpacing(tema::aralik::kucuk);
    anitSayilar_ = new Yazi({}, tema::Rol::Govde, anitAcik_);
    anitSayilar_->setObjectName(QStringLiteral("anitSayilar"));
    od->addWidget(anitSayilar_);
    auto* anitDugmeleri = new QWidget(anitAcik_);
    auto* as = new SarmaDuzeni(anitDugmeleri, tema::aralik::kucuk, tema::aralik::kucuk);
    auto* sayfayiAc =
        dugme(dil::ce(QStringLiteral("Sayfayı aç")), DugmeTuru::Dolu, "sayfayiAc", anitDugmeleri);
    sayfayiAc->setIcon(tema::ikon(tema::glif::disaAc, tema::renk::beyaz));
    // `*anit_` is read without a check: this button and the copy button lie in `anitAcik_`, which
    // anitGuncelle shows only when `anit_` holds a page.
    connect(sayfayiAc, &QPushButton::clicked, this,
            [this] { kesfet::webAc(b_, (*anit_)["anit"].alan("url")); });
    auto* kopyala = dugme(dil::ce(QStringLiteral("Bağlantıyı kopyala")), DugmeTuru::Cizgili, "kopyala",
                          anitDugmeleri, tema::glif::baglanti);
    connect(kopyala, &QPushButton::clicked, this, [this] {
        if (b_.platform.pano) b_.platform.pano->metinKoy((*anit_)["anit"].alan("url"));
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kopyalandı.")));
    });
    anitAyarlar_ = dugme(dil::ce(QStringLiteral("Ayarlar")), DugmeTuru::Metin, "anitAyarlar", anitDugmeleri);
    connect(anitAyarlar_, &QPushButton::clicked, this, [this] { gorev::baslat(anitAyar()); });
    anitKapat_ =
        dugme(dil::ce(QStringLiteral("Sayfayı kapat")), DugmeTuru::Metin, "anitKapat", anitDugmeleri);
    connect(anitKapat_, &QPushButton::clicked, this, [this] { gorev::baslat(anitKapat()); });
    for (QWidget* w : {static_cast<QWidget*>(sayfayiAc), static_cast<QWidget*>(kopyala),
                       static_cast<QWidget*>(anitAyarlar_), static_cast<QWidget*>(anitKapat_)})
        as->addWidget(w);
    od->addWidget(anitDugmeleri);
    bekleyenBaslik_ = new Yazi({}, tema::Rol::Kalin, anitAcik_);
    bekleyenBaslik_->setObjectName(QStringLiteral("bekleyenBaslik"));
    od->addWidget(bekleyenBaslik_);
    bekleyenler_ = new SatirListesi(anitAcik_);
    bekleyenler_->setObjectName(QStringLiteral("bekleyenler"));
    // The list takes two functions, one that makes a row and one that fills it with a message. The
    // handlers are connected when the row is made, before it has a message.
    bekleyenler_->kur(
        [this](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            s->setObjectName(QStringLiteral("taziye"));
            auto* ikiz = new QWidget(s);
            auto* id = new QHBoxLayout(ikiz);
            id->setContentsMargins(0, 0, 0, 0);
            id->setSpacing(tema::aralik::dar);
            auto* yayinla = new IkonDugme(tema::glif::onayIsareti, dil::ce(QStringLiteral("Yayınla")), ikiz,
                                          tema::renk::yesil);
            yayinla->setObjectName(QStringLiteral("yayinla"));
            auto* sil =
                new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Sil")), ikiz, tema::renk::kirmizi);
            sil->setObjectName(QStringLiteral("sil"));
            id->addWidget(yayinla);
            id->addWidget(sil);
            s->sondaAta(ikiz);
            // The message id is read from the row's property at the click, since the row does not
            // know its message when this lambda is made. It is sent as `id`, beside the `kisi_id`
            // that `gonder` adds, and the reload after it brings the list up to date.
            auto karar = [this, s](const char* k) {
                Kayit ek = Kayit::nesne();
                ek.ata("id", s->property("taziyeId").toLongLong());
                ek.ata("karar", k);
                gorev::baslat(gonder(QStringLiteral("anit_mesaj_karar"), ek));
            };
            connect(yayinla, &QToolButton::clicked, this, [karar] { karar("onayla"); });
            connect(sil, &QToolButton::clicked, this, [karar] { karar("reddet"); });
            return s;
        },
        [](ListeSatiri* s, const Kayit& m) {
            s->setProperty("taziyeId", m.kimlik("id"));
            s->baslikAta(m.alan("ad"));
            s->altBaslikAta(m.alan("mesaj"));
        });
    od->addWidget(bekleyenler_);
    ad->addWidget(anitAcik_);
    d->addWidget(anitBolumu_);
}

// Redraws everything from the members and sends nothing, so it may be called at any time after
// `kurulum`. Parts whose answer has not come stay hidden instead of showing a guess.
void KisiEkBolumu::guncelle() {
    latinSatiri_->setVisible(latin_.has_value());
    if (latin_) {
        latinYazi_->setText(latin_->alan("latin"));
        QString ek;
        if ((*latin_)["yaklasik"].dogru())
            ek += QStringLiteral(" (") + dil::ce(QStringLiteral("yaklaşık okunuş")) + QStringLiteral(")");
        const auto varyantlar = (*latin_)["varyantlar"].ogeler();
        // The list of variants is shown from its second entry on, so a single one adds nothing.
        // Three variants a, b, c give " · b, c", after the "yaklaşık okunuş" note when the reading
        // is approximate.
        if (varyantlar.size() >= 2) {
            QStringList l;
            for (size_t i = 1; i < varyantlar.size(); ++i) l << varyantlar[i].metin();
            ek += QStringLiteral(" · ") + l.join(QStringLiteral(", "));
        }
        latinEk_->setText(ek);
        latinEk_->setVisible(!ek.isEmpty());
    }
    // `takip_` has three states: empty hides both buttons, false shows "Takip et", true shows "✓
    // Takip ediliyor".
    takipEt_->setVisible(takip_.has_value() && !*takip_);
    takipBirak_->setVisible(takip_.has_value() && *takip_);
    // Any value in `maske` takes this button away.
    hayatHikayesi_->setVisible(kisi_.alan("maske").isEmpty());
    // Offered for the deceased and for the user's own record.
    projeyeEkle_->setVisible(vefat() || kisi_.bayrak("kendisi"));
    // The level is read at every update: the member's role may change while the profile is open.
    const bool unluSeviye = b_.durum && b_.durum->rolSv() >= 3;
    unluDugme_->setVisible(unluSeviye);
    unluDugme_->setText(unlu_ ? dil::ce(QStringLiteral("Tanınmış işaretini kaldır"))
                              : dil::ce(QStringLiteral("Tanınmış kişi olarak işaretle")));
    unluDugme_->setIcon(tema::ikon(unlu_ ? tema::glif::onayIsareti : tema::glif::grupEkle));
    anitGuncelle();
}

// Decides the memorial block from the status, the loaded page and the right to create one. With no
// page and no right it stays hidden; with no page but the right the offer appears; an existing
// page shows its controls, and without the right it lacks "Ayarlar" and "Sayfayı kapat". A person
// who is not deceased gets none of it.
void KisiEkBolumu::anitGuncelle() {
    const Kayit anit = anit_ ? (*anit_)["anit"] : Kayit();
    const bool olusturabilir = anit_ && (*anit_)["olusturabilir"].dogru();
    const bool goster = vefat() && anit_ && (!anit.yok() || olusturabilir);
    anitBolumu_->setVisible(goster);
    if (!goster) return;
    anitTeklif_->setVisible(anit.yok());
    anitAcik_->setVisible(!anit.yok());
    if (anit.yok()) return;
    anitSayilar_->setText(
        dil::ce(QStringLiteral("{m} mum · {z} ziyaret"),
                {{QStringLiteral("m"), anit.alan("mum")}, {QStringLiteral("z"), anit.alan("ziyaret")}}));
    anitAyarlar_->setVisible(olusturabilir);
    anitKapat_->setVisible(olusturabilir);
    // Only messages still waiting are listed and counted: five messages of which two are
    // "bekliyor" give "(2)". With none waiting the heading is hidden too.
    std::vector<Kayit> bekleyen;
    for (const Kayit& m : (*anit_)["mesajlar"].ogeler())
        if (m.alan("durum") == u"bekliyor") bekleyen.push_back(m);
    bekleyenBaslik_->setVisible(!bekleyen.empty());
    bekleyenBaslik_->setText(dil::ce(QStringLiteral("Onay bekleyen taziyeler ({n})"),
                                     {{QStringLiteral("n"), QString::number(bekleyen.size())}}));
    bekleyenler_->doldur(bekleyen);
}

// Loads the answers in turn: following, famous mark, Latin reading, memorial page. Each request
// has its own try block, so a failure is passed over quietly, keeps the earlier value and lets the
// next request run. After every wait the guard is tested before a member is touched, in the catch
// blocks as well, because the section can go during a request that fails.
QCoro::Task<void> KisiEkBolumu::yukle() {
    if (!b_.api) co_return;
    // A count and not a flag, because `gonder` can start another load while this one is waiting.
    ++yukleme_;
    const QPointer<KisiEkBolumu> bekci(this);
    const QVariant agac = b_.durum && b_.durum->agacId() ? QVariant(*b_.durum->agacId()) : QVariant();
    // The id and the query are fixed at the start, while `kisi_` may be replaced during a wait;
    // the name and the status further down are read afresh.
    const qint64 id = kisiId();
    const Sorgu kisiSorgusu{{QStringLiteral("agac_id"), agac}, {QStringLiteral("kisi_id"), id}};
    try {
        const Kayit c = co_await b_.api->get(QStringLiteral("takiplerim"), kisiSorgusu, this);
        if (!bekci) co_return;
        takip_ = c["takipte"].dogru();
        guncelle();
    } catch (...) {
        if (!bekci) co_return;
    }
    if (b_.durum && b_.durum->rolSv() >= 3) {
        try {
            const Sorgu s{{QStringLiteral("agac_id"), agac}};
            const Kayit c = co_await b_.api->get(QStringLiteral("unlu_liste"), s, this);
            if (!bekci) co_return;
            // The service answers with the tree's whole list, so the mark is found by looking for
            // this person's id. An empty list gives false, which is how a removed mark disappears
            // after a reload.
            bool var = false;
            for (const Kayit& k : c["kisiler"].ogeler()) var = var || k.kimlik("kisi_id") == id;
            unlu_ = var;
            guncelle();
        } catch (...) {
            if (!bekci) co_return;
        }
    }
    const QString ad = tamAd(kisi_);
    if (kisi_ek_bolumu::latinDisi(ad)) {
        try {
            const Sorgu s{{QStringLiteral("q"), ad}};
            const Kayit c = co_await b_.api->get(QStringLiteral("harf_cevir"), s, this);
            if (!bekci) co_return;
            const QString latin = c.alan("latin");
            // A reading that is empty or equal to the name says nothing new and is not kept.
            if (!latin.isEmpty() && latin != ad) latin_ = c;
            guncelle();
        } catch (...) {
            if (!bekci) co_return;
        }
    }
    // The memorial page is asked for only when the person is deceased, so for others `anit_` is
    // not filled here.
    if (vefat()) {
        try {
            const Kayit c = co_await b_.api->get(QStringLiteral("anit_getir"), kisiSorgusu, this);
            if (!bekci) co_return;
            anit_ = c;
            guncelle();
        } catch (...) {
            if (!bekci) co_return;
        }
    }
    // Reached at the end of each run whose section still exists, also when requests failed; the
    // signal therefore means finished and not succeeded.
    --yukleme_;
    Q_EMIT yuklemeBitti();
}

// Posts one action about this person and then reloads. The result is true once the service took
// the action, and false without an api or after an error, which is shown to the user here. The
// parameters are taken by value because the coroutine still needs them after it suspends.
QCoro::Task<bool> KisiEkBolumu::gonder(QString eylem, Kayit ek) {
    if (!b_.api) co_return false;
    const QPointer<KisiEkBolumu> bekci(this);
    Kayit govde = Kayit::nesne();
    if (const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt)
        govde.ata("agac_id", *agacId);
    govde.ata("kisi_id", kisiId());
    // The extra fields are written last, after the tree and person ids.
    for (const auto& a : ek.alanlar()) govde.ata(a.anahtar.toStdString(), a.deger);
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (...) {
        if (bekci) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return false;
    }
    // The action did go through, so the answer is true even though there is no section left to
    // refresh.
    if (!bekci) co_return true;
    // The reload is awaited, so a caller goes on with the new state already drawn.
    co_await yukle();
    co_return true;
}

// Works as a switch: an existing mark is removed at once without asking, otherwise the dialog asks
// for a description first.
QCoro::Task<void> KisiEkBolumu::unluIsaretle() {
    if (unlu_) {
        co_await gonder(QStringLiteral("unlu_kaldir"));
        co_return;
    }
    if (!b_.sunum) co_return;
    const QPointer<KisiEkBolumu> bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(unluIcerigi());
    // Cancelling yields no QString, and nothing is sent. An empty description passes and still
    // sets the mark.
    if (!bekci || sonuc.typeId() != QMetaType::QString) co_return;
    Kayit ek = Kayit::nesne();
    ek.ata("aciklama", sonuc.toString());
    co_await gonder(QStringLiteral("unlu_isaretle"), ek);
}

// Serves both the offer button and "Ayarlar": the form starts from the open page's flags or,
// without a page, from the defaults for a new one, and both cases send `anit_olustur`.
QCoro::Task<void> KisiEkBolumu::anitAyar() {
    if (!b_.sunum) co_return;
    QWidget* icerik = kisi_ek_bolumu::anitAyarIcerigi(anit_ ? (*anit_)["anit"] : Kayit());
    const QPointer<KisiEkBolumu> bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(icerik);
    if (!bekci || sonuc.typeId() != QMetaType::QString) co_return;
    const QString h = sonuc.toString();
    // The three letters are split by position: "101" sends `foto_goster` "1", `biyografi_goster`
    // "0" and `arama_motoru` "1", as text. Any other length sends nothing.
    if (h.size() != 3) co_return;
    Kayit ek = Kayit::nesne();
    ek.ata("foto_goster", h.mid(0, 1));
    ek.ata("biyografi_goster", h.mid(1, 1));
    ek.ata("arama_motoru", h.mid(2, 1));
    const bool oldu = co_await gonder(QStringLiteral("anit_olustur"), ek);
    // `oldu` can be true although the section has gone, so the guard is tested again before `b_`
    // is used.
    if (oldu && bekci) geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Hatıra sayfası hazır.")));
}

// Asks first, because the public link stops working. After the post the reload decides what the
// block shows; if the answer has no page and creating is allowed, the offer comes back.
QCoro::Task<void> KisiEkBolumu::anitKapat() {
    const QPointer<KisiEkBolumu> bekci(this);
    const bool evet = co_await geri_bildirim::onaySor(
        b_, this, dil::ce(QStringLiteral("Hatıra sayfasını kapat")),
        dil::ce(QStringLiteral("Bağlantı çalışmaz hâle gelir. Sonra yeniden açabilirsiniz.")),
        dil::ce(QStringLiteral("Kapat")), true);
    if (!evet || !bekci) co_return;
    co_await gonder(QStringLiteral("anit_kapat"));
}
