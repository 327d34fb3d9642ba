/*
 * Builds the widgets of the family tab once and refills them when the profile signals a new
 * answer. On a refill, doldur() wraps the families under keys and hands them to the two lists,
 * whose sections pass the related people back to AileSekmesi::kisiSatiriDoldur(), so that parents,
 * partners and children are drawn by the same code. That method stores the person's id on the row,
 * where the tap handler made in kisiSatiriYap() later reads it. Adding a relative runs as a
 * coroutine that opens the form and then has the profile refresh.
 */
#include "ekranlar/kisi/kisi_profil/aile_sekmesi.h"

#include <QBoxLayout>
#include <QHash>
#include <functional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_profil/rozet_yeri.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

QVBoxLayout* icerikDuzeni(QWidget* icerik) {
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::dar);
    return d;
}

// Each family in a wrapper keyed by what tells it apart, with a count for families alike.
std::vector<Kayit> anahtarla(const Kayit& liste, const std::function<QString(const Kayit&)>& anahtar) {
    std::vector<Kayit> sonuc;
    QHash<QString, int> sayilar;
    for (const Kayit& aile : liste.ogeler()) {
        const QString a = anahtar(aile);
        Kayit sarili = Kayit::nesne();
        // The counter starts at 0 for a key not seen before, so two families both keyed "5-7"
        // become "5-7#0" and "5-7#1". The suffix follows the order of the answer, so swapping two
        // alike families swaps which one gets which key.
        sarili.ata("anahtar", a + u'#' + QString::number(sayilar[a]++));
        sarili.ata("aile", aile);
        sonuc.push_back(sarili);
    }
    return sonuc;
}

// An absent person gives an empty string, so a family with only a first parent of id 5 is keyed
// "5-" and one with only a second parent "-5".
QString kimlikMetni(const Kayit& kisi) {
    return kisi.nesneMi() ? QString::number(kisi.kimlik("id")) : QString();
}

// A section for one set of parents. Its two rows and its text are made in the constructor and stay
// for the section's life; doldur() only changes their contents and which of them show.
class EbeveynAilesi : public Bolum {
public:
    EbeveynAilesi(AileSekmesi& sekme, QWidget* ebeveyn)
        : Bolum(dil::ce(QStringLiteral("Ebeveynleri")), new QWidget, nullptr, ebeveyn), sekme_(sekme) {
        setObjectName(QStringLiteral("ebeveynAilesi"));
        auto* d = icerikDuzeni(icerik());
        es1_ = sekme.kisiSatiriYap(icerik());
        es2_ = sekme.kisiSatiriYap(icerik());
        bilinmiyor_ = Yazi::ikincil(dil::ce(QStringLiteral("Ebeveynler bilinmiyor (kardeş bağı kaydı)")),
                                    tema::Rol::GovdeKucuk, icerik());
        bilinmiyor_->setObjectName(QStringLiteral("ebeveynlerBilinmiyor"));
        bilinmiyor_->setWordWrap(true);
        d->addWidget(es1_);
        d->addWidget(es2_);
        d->addWidget(bilinmiyor_);
    }
    void doldur(const Kayit& aile) {
        const Kayit es1 = aile["es1"], es2 = aile["es2"];
        const auto bag = aile_sekmesi::bagEtiketleri();
        sekme_.kisiSatiriDoldur(es1_, es1, yardimci::etiket(bag, aile.alan("bag1")));
        sekme_.kisiSatiriDoldur(es2_, es2, yardimci::etiket(bag, aile.alan("bag2")));
        bilinmiyor_->setVisible(!es1.nesneMi() && !es2.nesneMi());
    }

private:
    AileSekmesi& sekme_;
    ListeSatiri* es1_;
    ListeSatiri* es2_;
    Yazi* bilinmiyor_;
};

// A section for one union or single-parent record: badges, partner row, then the children under
// their heading. Partner and children use the tab's row maker and filler, so a tap on either opens
// a profile in the same way.
class EsAilesi : public Bolum {
public:
    EsAilesi(AileSekmesi& sekme, const Bicim& bicim, QWidget* ebeveyn)
        : Bolum(QString(), new QWidget, nullptr, ebeveyn), sekme_(sekme), bicim_(bicim) {
        setObjectName(QStringLiteral("esAilesi"));
        auto* d = icerikDuzeni(icerik());
        auto* rozetSatiri = new QWidget(icerik());
        rozetler_ = new SarmaDuzeni(rozetSatiri, tema::aralik::az, tema::aralik::az);
        rozetler_->setContentsMargins(0, 0, 0, 0);
        d->addWidget(rozetSatiri);
        es_ = sekme.kisiSatiriYap(icerik());
        d->addWidget(es_);
        cocukBasligi_ = Yazi::ikincil(dil::ce(QStringLiteral("Çocukları")), tema::Rol::EtiketKucuk, icerik());
        cocukBasligi_->setObjectName(QStringLiteral("cocukBasligi"));
        d->addWidget(cocukBasligi_);
        cocuklar_ = new SatirListesi(icerik());
        cocuklar_->setObjectName(QStringLiteral("cocuklar"));
        cocuklar_->kur([this](QWidget* e) { return sekme_.kisiSatiriYap(e); },
                       [this](ListeSatiri* s, const Kayit& k) { sekme_.kisiSatiriDoldur(s, k); });
        d->addWidget(cocuklar_);
    }
    void doldur(const Kayit& aile) {
        const Kayit es = aile["es"];
        baslik()->setText(es.nesneMi() ? dil::ce(QStringLiteral("Eşi"))
                                       : dil::ce(QStringLiteral("Tek ebeveyn kaydı")));
        birlik_.ata(rozetler_, 0, aile_sekmesi::birlikMetni(bicim_, aile), [](const QString& m) {
            auto* r = new Rozet(m, tema::renk::kum, tema::renk::gri);
            r->setObjectName(QStringLiteral("birlikRozeti"));
            return r;
        });
        bitis_.ata(rozetler_, 2, yardimci::etiket(aile_sekmesi::bitisEtiketleri(), aile.alan("bitis_neden")),
                   [](const QString& m) {
                       auto* r = Rozet::kirmizi(m);
                       r->setObjectName(QStringLiteral("bitisRozeti"));
                       return r;
                   });
        sekme_.kisiSatiriDoldur(es_, es);
        const std::vector<Kayit> cocuklar = aile["cocuklar"].ogeler();
        cocukBasligi_->setVisible(!cocuklar.empty());
        cocuklar_->doldur(cocuklar);
    }

private:
    AileSekmesi& sekme_;
    const Bicim& bicim_;
    SarmaDuzeni* rozetler_;
    RozetYeri birlik_, bitis_;
    ListeSatiri* es_;
    Yazi* cocukBasligi_;
    SatirListesi* cocuklar_;
};

}  // namespace

namespace aile_sekmesi {

yardimci::Etiketler bagEtiketleri() {
    return {{QStringLiteral("biyolojik"), dil::ce(QStringLiteral("Biyolojik"))},
            {QStringLiteral("evlatlik"), dil::ce(QStringLiteral("Evlatlık"))},
            {QStringLiteral("uvey"), dil::ce(QStringLiteral("Üvey"))},
            {QStringLiteral("koruyucu"), dil::ce(QStringLiteral("Koruyucu aile"))},
            {QStringLiteral("bilinmiyor"), dil::ce(QStringLiteral("Bilinmiyor"))}};
}

yardimci::Etiketler turEtiketleri() {
    return {{QStringLiteral("resmi_nikah"), dil::ce(QStringLiteral("Resmi nikâh"))},
            {QStringLiteral("dini_nikah"), dil::ce(QStringLiteral("Dini nikâh"))},
            {QStringLiteral("birliktelik"), dil::ce(QStringLiteral("Birliktelik"))},
            {QStringLiteral("bilinmiyor"), dil::ce(QStringLiteral("Bilinmiyor"))}};
}

yardimci::Etiketler bitisEtiketleri() {
    return {{QStringLiteral("bosanma"), dil::ce(QStringLiteral("Boşandı"))},
            {QStringLiteral("vefat"), dil::ce(QStringLiteral("Eşin vefatıyla"))},
            {QStringLiteral("ayrilik"), dil::ce(QStringLiteral("Ayrıldı"))}};
}

QString birlikMetni(const Bicim& bicim, const Kayit& aile) {
    QString metin = yardimci::etiket(turEtiketleri(), aile.alan("tur"));
    // The date is added only when the field holds text. A formal marriage with a start date reads
    // "Resmi nikâh · " and then the date, written with baslangic_hassasiyet as its precision.
    const Kayit baslangic = aile["baslangic_tarih"];
    if (baslangic.metinMi())
        metin += QStringLiteral(" · ") +
                 yardimci::tarihYaz(bicim, baslangic.metin(), aile.alan("baslangic_hassasiyet"));
    return metin;
}

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(kisi_rotalari::aileSekmesi, [](Baglam& b, KisiProfilEkrani& profil) -> QWidget* {
        return new AileSekmesi(b, profil);
    });
}

}  // namespace aile_sekmesi

AileSekmesi::AileSekmesi(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn)
    : KaydirmaSayfasi(ebeveyn), b_(b), profil_(&profil) {
    setObjectName(QStringLiteral("aileSekmesi"));
    auto* d = duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::olagan);

    ebeveynAileleri_ = new SatirListesi(icerik());
    ebeveynAileleri_->setObjectName(QStringLiteral("ebeveynAileleri"));
    ebeveynAileleri_->aralikAta(tema::aralik::olagan);
    // Rows are matched by the key anahtarla() wrote, not by an id, as a family record is told
    // apart by its people.
    ebeveynAileleri_->anahtarAta([](const Kayit& k) -> QString { return k.alan("anahtar"); });
    ebeveynAileleri_->kur([this](QWidget* e) { return new EbeveynAilesi(*this, e); },
                          [](EbeveynAilesi* s, const Kayit& k) { s->doldur(k["aile"]); });
    d->addWidget(ebeveynAileleri_);

    esAileleri_ = new SatirListesi(icerik());
    esAileleri_->setObjectName(QStringLiteral("esAileleri"));
    esAileleri_->aralikAta(tema::aralik::olagan);
    esAileleri_->anahtarAta([](const Kayit& k) -> QString { return k.alan("anahtar"); });
    // The section keeps a reference to this object, so b_.bicim must be set and stay alive as long
    // as the sections do.
    esAileleri_->kur([this](QWidget* e) { return new EsAilesi(*this, *b_.bicim, e); },
                     [](EsAilesi* s, const Kayit& k) { s->doldur(k["aile"]); });
    d->addWidget(esAileleri_);

    bos_ = Yazi::ikincil(dil::ce(QStringLiteral("Henüz aile bağı yok.")), tema::Rol::GovdeBuyuk, icerik(),
                         Qt::AlignCenter);
    bos_->setObjectName(QStringLiteral("aileBagiYok"));
    d->addWidget(bos_);

    akrabaEkle_ = new QWidget(icerik());
    akrabaEkle_->setObjectName(QStringLiteral("akrabaEkle"));
    auto* ad = new QVBoxLayout(akrabaEkle_);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(tema::aralik::az);
    ad->addWidget(new Yazi(dil::ce(QStringLiteral("Akraba ekle")), tema::Rol::AraBaslik, akrabaEkle_));
    auto* dugmeler = new QWidget(akrabaEkle_);
    auto* sarma = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
    sarma->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QString> iliskiler[] = {{"baba", dil::ce(QStringLiteral("Baba"))},
                                                         {"anne", dil::ce(QStringLiteral("Anne"))},
                                                         {"es", dil::ce(QStringLiteral("Eş"))},
                                                         {"cocuk", dil::ce(QStringLiteral("Çocuk"))},
                                                         {"kardes", dil::ce(QStringLiteral("Kardeş"))}};
    for (const auto& [iliski, ad_] : iliskiler) {
        auto* dugme = new Dugme(QStringLiteral("+ ") + ad_, DugmeTuru::Cizgili, dugmeler);
        const QString anahtar = QLatin1String(iliski);
        dugme->setObjectName(QStringLiteral("ekle_") + anahtar);
        // The key is captured by value, since the click comes long after the loop's variables are
        // gone.
        connect(dugme, &QPushButton::clicked, this, [this, anahtar] { gorev::baslat(akrabaEkle(anahtar)); });
        sarma->addWidget(dugme);
    }
    ad->addWidget(dugmeler);
    d->addWidget(akrabaEkle_);

    not_ = Yazi::paragraf(
        dil::ce(QStringLiteral("Bağ türünü değiştirme, eş/ebeveyn bağını kaldırma gibi ayrıntılı "
                               "düzenlemeler web sürümündedir.")),
        tema::Rol::Aciklama, icerik());
    not_->renkAta(tema::renk::gri);
    not_->setObjectName(QStringLiteral("webNotu"));
    d->addWidget(not_);
    d->addStretch();

    connect(&profil, &KisiProfilEkrani::cevapDegisti, this, [this] { doldur(); });
    // The signal tells of later answers, so what the profile already holds is filled in here.
    doldur();
}

ListeSatiri* AileSekmesi::kisiSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("kisiSatiri"));
    satir->sikAta();
    satir->sondaAta(new IleriSimgesi(ListeSatiri::kSimge));
    // The handler reads the id from the row at the time of the tap, not when the row is made,
    // because a refill can give the same row to another person. An unset property reads as 0, and
    // then nothing opens.
    connect(satir, &Dokunulur::tiklandi, this, [this, satir] {
        const qint64 id = satir->property("kisiId").toLongLong();
        if (id) rota::git(b_, kisi_rotalari::profil, this, id);
    });
    return satir;
}

void AileSekmesi::kisiSatiriDoldur(ListeSatiri* satir, const Kayit& kisi, const QString& alt) {
    satir->setVisible(kisi.nesneMi());
    // The id and picture of the former person stay on a hidden row; they are rewritten as needed
    // in the same call that shows it again.
    if (!kisi.nesneMi()) return;
    const qint64 id = kisi.kimlik("id");
    satir->setProperty("kisiId", id);
    // The tree's own record gives the picture and the years where it has the person.
    const auto veri = b_.durum->veri();
    const Kayit agactaki = veri ? veri->kisiById(id) : Kayit();
    const Kayit kayit = agactaki.nesneMi() ? agactaki : kisi;
    // The key lists what decides the picture, so an unchanged one lets the avatar stay. The
    // separator keeps neighbouring fields apart: "ab" with "c" and "a" with "bc" would otherwise
    // join alike.
    const QString avatarAnahtari =
        QStringList{Avatar::fotoYolu(kayit, kAvatarBoyut), kayit.alan("vefat_durum"), kayit.alan("ad"),
                    kayit.alan("soyad")}
            .join(QChar(0x1f));
    // Even four empty fields leave three separators, so a key is never empty and a new row, whose
    // property is unset, gets its avatar on the first fill.
    if (satir->property("avatarAnahtari").toString() != avatarAnahtari || !satir->onde()) {
        satir->setProperty("avatarAnahtari", avatarAnahtari);
        satir->ondeAta(new Avatar(*b_.bicim, b_.gorseller, kayit, kAvatarBoyut));
    }
    // The name is taken from kisi even where the tree has a record, so title and picture can come
    // from different records.
    satir->baslikAta(kisi.alan("ad"));
    QStringList alt_;
    for (const QString& p : {yardimci::yillar(kayit), alt})
        if (!p.isEmpty()) alt_ << p;
    satir->altBaslikAta(alt_.join(QStringLiteral(" · ")));
}

void AileSekmesi::doldur() {
    // The profile can be destroyed before the tab; the guarded pointer is then null and the tab
    // keeps what it shows.
    if (!profil_) return;
    const Kayit& cevap = profil_->cevap();
    const Kayit ebeveynler = cevap["ebeveyn_aileleri"], esler = cevap["es_aileleri"];
    // The lambda borrows locals by reference and the counts below are read from the refilled
    // lists, so koruyarak must have run it before returning.
    koruyarak([&] {
        ebeveynAileleri_->doldur(anahtarla(ebeveynler, [](const Kayit& a) -> QString {
            return kimlikMetni(a["es1"]) + u'-' + kimlikMetni(a["es2"]);
        }));
        // The partner's id alone is the key: two unions with person 12 become "12#0" and "12#1",
        // and a record without a partner gets "#0".
        esAileleri_->doldur(anahtarla(esler, [](const Kayit& a) -> QString { return kimlikMetni(a["es"]); }));
    });
    const bool aileVar = ebeveynAileleri_->sayi() > 0 || esAileleri_->sayi() > 0;
    bos_->setVisible(!aileVar);
    akrabaEkle_->setVisible(profil_->yetki().bayrak("iliski"));
    // The note speaks of editing links, so it needs at least one family and a role level of 3 or
    // more.
    not_->setVisible(aileVar && b_.durum->rolSv() >= 3);
}

// Opens the person form for one relation and refreshes the profile after it closes. iliski is
// taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<void> AileSekmesi::akrabaEkle(QString iliski) {
    // This copy lives in the coroutine's frame, so it can still be tested after the form closes
    // even if the tab is gone by then; no member is touched past the first await.
    QPointer<KisiProfilEkrani> profil = profil_;
    if (!profil) co_return;
    KisiFormIstegi istek;
    istek.hedef = profil->kisiId();
    istek.iliski = std::move(iliski);
    co_await rota::ac(b_, kisi_rotalari::form, this, std::move(istek));
    // Saved or not, the shared state and the profile again.
    if (profil) co_await profil->sonra();
}
