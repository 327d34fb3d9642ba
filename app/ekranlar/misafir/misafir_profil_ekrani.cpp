/*
 * Shows one sample person: who they are, their details, their close family and the actions kept
 * for members. kur decides from the data which cards and rows exist and keeps pointers to those
 * whose words can change; guncelle then fills them, and does so again when the guest state
 * changes. Both take the data from veriIc and the details from detayMetinleri, so rows and words
 * agree. A family row opens a further profile page, and a locked action starts the lock dialog.
 */
#include "ekranlar/misafir/misafir_profil_ekrani.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/misafir_veri.h"
#include "core/model/yardimci.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

QFrame* kart(QWidget* ebeveyn, const QString& ad) {
    auto* k = new QFrame(ebeveyn);
    k->setObjectName(ad);
    tema::turAta(k, tema::Tur::Kart);
    return k;
}

// The details, each only when it has a value, in order: birth, death, occupation, story.
struct DetayMetni {
    char32_t ikon;
    QString baslik, deger;
};
// Called by kur for the number of rows and their icons and by guncelle for the words. Both calls
// have to give the same entries in the same order, as a row is matched to its text by position.
QList<DetayMetni> detayMetinleri(const Bicim& bicim, const Kayit& kisi) {
    QList<DetayMetni> detaylar;
    const bool vefat = kisi.alan("vefat_durum") == QLatin1String("vefat");
    // The birth date decides on the row: a birth place without a date is not shown.
    if (const QString dogum = kisi.alan("dogum_tarih"); !dogum.isEmpty())
        detaylar.append({tema::glif::pasta, dil::ce(QStringLiteral("Doğum")),
                         yardimci::birlestir({yardimci::tarihYaz(bicim, dogum, QStringLiteral("tam")),
                                              kisi.alan("dogum_yeri")})});
    // A death date alone is not enough; the person must also be marked "vefat".
    if (const QString olum = kisi.alan("vefat_tarih"); vefat && !olum.isEmpty())
        detaylar.append({tema::glif::cicek, dil::ce(QStringLiteral("Vefat")),
                         yardimci::tarihYaz(bicim, olum, QStringLiteral("tam"))});
    if (const QString meslek = kisi.alan("meslek"); !meslek.isEmpty())
        detaylar.append({tema::glif::is, dil::ce(QStringLiteral("Meslek")), meslek});
    if (const QString hikaye = kisi.alan("misafir_not"); !hikaye.isEmpty())
        detaylar.append({tema::glif::hikaye, dil::ce(QStringLiteral("Hikâyesi")), hikaye});
    return detaylar;
}

// A detail row: icon, the title over its value; its properties name them so it can be found.
ListeSatiri* detaySatiri(char32_t ikon, QWidget* ebeveyn) {
    // Made without words, which guncelle sets later on. The row shows information and leads
    // nowhere, so pressing is switched off.
    auto* s = new ListeSatiri({}, {}, ebeveyn);
    s->setObjectName(QStringLiteral("detaySatiri"));
    s->basilabilirAta(false);
    s->sikAta();
    s->layout()->setSpacing(tema::aralik::olagan);
    auto* simge = new Simge(ikon, 20, tema::renk::ada);
    s->ondeAta(simge);
    // At the first line of a story that runs over several.
    s->layout()->setAlignment(simge, Qt::AlignTop);
    s->baslik()->setObjectName(QStringLiteral("detayBaslik"));
    s->baslik()->rolAta(tema::Rol::EtiketKucuk);
    s->baslik()->renkAta(tema::renk::gri);
    s->altBaslik()->setObjectName(QStringLiteral("detayDeger"));
    s->altBaslik()->rolAta(tema::Rol::Govde);
    return s;
}

}  // namespace

MisafirProfilEkrani::MisafirProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kisiId_(kisiId) {
    setObjectName(QStringLiteral("misafirProfil"));
    // The guest state changes only when the sample is translated anew.
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            // guncelle writes to bar_ unchecked, and kur is what makes the bar.
            if (kuruldu()) guncelle();
        });
}

std::shared_ptr<const AgacVeri> MisafirProfilEkrani::veriIc() {
    // The state's own data come first, so the profile shows the same people as the list that
    // opened it.
    if (b_.durum && b_.durum->veri()) return b_.durum->veri();
    // Without them the sample is built here on first use and kept, so later calls share one copy.
    // The caller's shared pointer keeps the data alive while it reads.
    if (!ornek_) ornek_ = std::make_shared<const AgacVeri>(misafir_veri::misafirHam());
    return ornek_;
}

void MisafirProfilEkrani::kur(QWidget* sayfa) {
    const auto veri = veriIc();
    const Kayit kisi = veri->kisiById(kisiId_);
    // These pointers belong to the widgets of an earlier build, so they are dropped before
    // anything new is made. If the person isn't found, ad_ stays null, which is how guncelle
    // recognises the page without a header.
    detaylar_.clear();
    yakinlar_.clear();
    ad_ = akrabalik_ = yas_ = nullptr;

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    // The title is empty until guncelle sets the name. This page has a back button in place of the
    // exit icon, and its strip still offers the way to registration.
    bar_ = misafir_parca::ustBar(b_, QString(), sayfa, true, false);
    duzen->addWidget(bar_);
    duzen->addWidget(new MisafirSerit(b_, sayfa));
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("kaydirma"));
    duzen->addWidget(kaydirma, 1);

    QWidget* icerik = kaydirma->icerik();
    QBoxLayout* liste = kaydirma->duzen();
    liste->setContentsMargins(tema::pay::sayfa);
    liste->setSpacing(tema::aralik::olagan);

    // An unknown id leaves a page with bar, strip and this one message. The return skips the
    // header, details, family and actions, which need a person.
    if (kisi.yok()) {
        auto* yok = new Yazi(dil::ce(QStringLiteral("Kişi bulunamadı.")), tema::Rol::Govde, icerik);
        yok->setObjectName(QStringLiteral("kisiYok"));
        yok->setWordWrap(true);
        yok->setAlignment(Qt::AlignCenter);
        liste->addWidget(yok);
        liste->addStretch();
        return;
    }

    // 1. Who they are.
    const bool kendisi = kisi.bayrak("kendisi");
    // The sample's own person stands out by a gold line of width 2; anyone else gets the plain
    // line of width 1.
    auto* bas = new BoyaliKart(tema::renk::krem, kendisi ? tema::renk::altinKenar : tema::renk::kenar,
                               kendisi ? 2 : 1, icerik);
    bas->setObjectName(QStringLiteral("profilBasligi"));
    bas->setProperty("kendisi", kendisi);
    auto* bd = new QHBoxLayout(bas);
    bd->setContentsMargins(tema::pay::esit(tema::aralik::genis));
    bd->setSpacing(tema::aralik::rahat);
    bd->addWidget(misafir_parca::avatar(b_, kisi, 38, bas), 0, Qt::AlignTop);
    auto* bm = new QVBoxLayout;
    bm->setSpacing(tema::aralik::dar);
    ad_ = new Yazi({}, tema::Rol::SayfaBasligi, bas);
    ad_->setObjectName(QStringLiteral("profilAdi"));
    akrabalik_ = new Yazi({}, tema::Rol::VurguKucuk, bas);
    akrabalik_->setObjectName(QStringLiteral("akrabalikSatiri"));
    akrabalik_->renkAta(tema::renk::bakir);
    yas_ = new Yazi({}, tema::Rol::Govde, bas);
    yas_->setObjectName(QStringLiteral("yasSatiri"));
    yas_->renkAta(tema::renk::gri);
    // The three lines share one column and may wrap, so a long name grows the header downwards.
    // Their words, and whether the last two show, are up to guncelle.
    for (Yazi* y : {ad_, akrabalik_, yas_}) {
        y->setWordWrap(true);
        bm->addWidget(y);
    }
    // One under the other: side by side they outgrow a narrow header.
    auto* rozetler = new QVBoxLayout;
    rozetler->setSpacing(tema::aralik::dar);
    rozetler->addWidget(new OrnekRozet(bas), 0, Qt::AlignLeading);
    // Null means that this person has no such badge, and the sample badge then stands alone.
    if (Rozet* onay = yardimci::onayRozet(kisi, bas)) {
        onay->setObjectName(QStringLiteral("onayRozet"));
        rozetler->addWidget(onay, 0, Qt::AlignLeading);
    }
    bm->addSpacing(tema::aralik::kil);
    bm->addLayout(rozetler);
    bd->addLayout(bm, 1);
    liste->addWidget(bas);

    // 2. Details, each only when it has a value.
    const auto detaylar = detayMetinleri(*b_.bicim, kisi);
    // An empty card is not drawn. The texts found here just settle how many rows there are and
    // with which icon.
    if (!detaylar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("detaylar"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::orta));
        kd->setSpacing(tema::aralik::kil);
        for (const auto& d : detaylar) {
            auto* satir = detaySatiri(d.ikon, k);
            kd->addWidget(satir);
            // The position in detaylar_ is the link between a row and its text in guncelle, so
            // rows are appended in the order of the texts.
            detaylar_.append(satir);
        }
        liste->addWidget(k);
    }

    // 3. Close family, each opening their own profile.
    const auto kadinMi = [&veri](qint64 id) {
        return veri->kisiById(id).alan("cinsiyet") == QLatin1String("K");
    };
    using Etiket = QString (*)();
    const Etiket annesi = [] { return dil::ce(QStringLiteral("Annesi")); };
    const Etiket babasi = [] { return dil::ce(QStringLiteral("Babası")); };
    const Etiket esi = [] { return dil::ce(QStringLiteral("Eşi")); };
    const Etiket kizi = [] { return dil::ce(QStringLiteral("Kızı")); };
    const Etiket oglu = [] { return dil::ce(QStringLiteral("Oğlu")); };
    QList<std::pair<qint64, Etiket>> yakinlar;
    // The order of the three loops is the order on the card: parents, spouses, children.
    for (const auto& [id, bag] : veri->ebeveynler(kisiId_))
        yakinlar.append({id, kadinMi(id) ? annesi : babasi});
    for (qint64 id : veri->esler(kisiId_)) yakinlar.append({id, esi});
    for (qint64 id : veri->cocuklarOf(kisiId_)) yakinlar.append({id, kadinMi(id) ? kizi : oglu});
    if (!yakinlar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("yakinAile"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(tema::aralik::kucuk, tema::aralik::olagan, tema::aralik::kucuk,
                               tema::aralik::kucuk);
        kd->setSpacing(0);
        auto* b = new Yazi(dil::ce(QStringLiteral("Yakın aile")), tema::Rol::BolumBasligi, k);
        b->setObjectName(QStringLiteral("yakinAileBaslik"));
        b->setWordWrap(true);
        b->renkAta(tema::renk::metin);
        b->setContentsMargins(tema::aralik::kucuk, 0, tema::aralik::kucuk, tema::aralik::dar);
        kd->addWidget(b);
        for (const auto& [id, etiketi] : yakinlar) {
            auto* satir = new MisafirKisiSatiri(b_, veri->kisiById(id), 20, tema::Rol::Vurgu, QString(), k);
            connect(satir, &MisafirKisiSatiri::secildi, this, [this](qint64 kisiId) {
                // Opens another profile page instead of changing this one: kisiId_ stays as it is,
                // so going back finds the same person here.
                gorev::baslat(rota::sayfa<Yok>(b_, new MisafirProfilEkrani(b_, kisiId)));
            });
            kd->addWidget(satir);
            // The row knows its person and the label function knows the relation; guncelle needs
            // the two together.
            yakinlar_.append({satir, etiketi});
        }
        liste->addWidget(k);
    }

    // 4. What members can do.
    auto* uyeler = new Yazi(dil::ce(QStringLiteral("Kayıtlı üyeler için")), tema::Rol::Etiket, icerik);
    uyeler->setObjectName(QStringLiteral("uyelerIcin"));
    uyeler->setWordWrap(true);
    uyeler->renkAta(tema::renk::gri);
    liste->addSpacing(tema::aralik::dar);
    liste->addWidget(uyeler);
    const struct {
        char32_t ikon;
        QString ad;
    } eylemler[] = {
        {tema::glif::duzenle, dil::ce(QStringLiteral("Düzenle"))},
        {tema::glif::fotografEkle, dil::ce(QStringLiteral("Fotoğraf ekle"))},
        {tema::glif::gonder, dil::ce(QStringLiteral("Mesaj gönder"))},
        {tema::glif::paylas, dil::ce(QStringLiteral("Paylaş"))},
        {tema::glif::kisiEkle, dil::ce(QStringLiteral("Akraba ekle"))},
        {tema::glif::notEkle, dil::ce(QStringLiteral("Anı ekle"))},
    };
    auto* izgara = new QGridLayout;
    izgara->setSpacing(tema::aralik::kucuk);
    int sira = 0;
    for (const auto& e : eylemler) {
        // The words sit between the action's icon and the lock, so the button lays them out itself.
        auto* d = new Dugme({}, DugmeTuru::Cizgili, icerik);
        d->setObjectName(QStringLiteral("kilitliEylem"));
        d->setProperty("etiket", e.ad);
        d->setAccessibleName(e.ad);
        auto* dd = new QHBoxLayout(d);
        dd->setContentsMargins(tema::aralik::rahat, tema::aralik::kucuk, tema::aralik::olagan,
                               tema::aralik::kucuk);
        dd->setSpacing(tema::aralik::kucuk);
        dd->addWidget(new Simge(e.ikon, 18, tema::renk::yesil, d));
        auto* m = new Yazi(e.ad, tema::Rol::Vurgu, d);
        m->renkAta(tema::renk::yesil);
        dd->addWidget(m, 1);
        dd->addWidget(new Simge(tema::glif::kilit, 14, tema::renk::gri, d));
        d->setMinimumHeight(44);
        // Taken from the inner layout because the button itself has no text to measure. It comes
        // after the icon, words and lock were added, since before that the layout would report too
        // little.
        d->setMinimumWidth(dd->sizeHint().width());
        // The entry goes away with the local array when kur returns, so the click gets a copy of
        // the name.
        const QString ozellik = e.ad;
        connect(d, &QPushButton::clicked, this,
                [this, ozellik] { gorev::baslat(misafir::kilit(b_, this, ozellik)); });
        // Two actions per row, filled from the start of the line: the fifth has sira 4 and lands
        // in row 2, column 0, below the first and the third.
        izgara->addWidget(d, sira / 2, sira % 2);
        ++sira;
    }
    liste->addLayout(izgara);
    liste->addStretch();
}

void MisafirProfilEkrani::guncelle() {
    const auto veri = veriIc();
    const Kayit kisi = veri->kisiById(kisiId_);
    const QString ad = yardimci::adSoyad(*b_.bicim, kisi);
    bar_->baslik()->setText(ad);
    // The bar exists on both kinds of page, so its title is set before this check. The rest needs
    // the header, which is missing when the person wasn't found.
    if (kisi.yok() || !ad_) return;

    ad_->setText(ad);
    QString akrabalik;
    // Tested first, since the sample's own person is called "siz" and not by a relation to
    // themselves.
    if (kisi.bayrak("kendisi")) {
        akrabalik = dil::ce(QStringLiteral("Örnek ağaçta \"siz\""));
    } else if (const QString akr = veri->akrAd(kisiId_); !akr.isEmpty()) {
        // The explanation is joined to a relation name and is not shown without one.
        akrabalik = yardimci::birlestir({akr, veri->akrAciklama(kisiId_)});
    }
    akrabalik_->setText(akrabalik);
    // A hidden line takes no room in the column, where an empty one would leave a gap.
    akrabalik_->setVisible(!akrabalik.isEmpty());

    QString yasMetni;
    // Today's date comes from the context's clock. Without a known age the text stays empty; an
    // age of 72 gives "72 yaşında", or "72 yaşında vefat etti" for a person marked as dead.
    if (const auto yas = yardimci::yas(kisi, b_.saat.simdi().date())) {
        const dil::Degerler n{{QStringLiteral("n"), QString::number(*yas)}};
        yasMetni = kisi.alan("vefat_durum") == QLatin1String("vefat")
                       ? dil::ce(QStringLiteral("{n} yaşında vefat etti"), n)
                       : dil::ce(QStringLiteral("{n} yaşında"), n);
    }
    // Years and age share the grey line, which is hidden when it comes out empty.
    const QString gri = yardimci::birlestir({yardimci::yillar(kisi), yasMetni});
    yas_->setText(gri);
    yas_->setVisible(!gri.isEmpty());

    // The same fields have values in every language, so the rows built match them one to one.
    const auto detaylar = detayMetinleri(*b_.bicim, kisi);
    // Stops at the shorter of the two lists, so a difference in length can't read past either end.
    // The properties follow the words, so a row is found by what it currently shows.
    for (qsizetype i = 0; i < detaylar_.size() && i < detaylar.size(); ++i) {
        ListeSatiri* satir = detaylar_.at(i);
        satir->setProperty("baslik", detaylar.at(i).baslik);
        satir->setProperty("deger", detaylar.at(i).deger);
        satir->baslikAta(detaylar.at(i).baslik);
        satir->altBaslikAta(detaylar.at(i).deger);
    }

    for (const Yakin& y : std::as_const(yakinlar_)) {
        const Kayit yakin = veri->kisiById(y.satir->kisiId());
        // Asks the label function again, so the relation changes its language along with the name
        // and the years.
        const QString etiket = y.etiket();
        y.satir->setProperty("etiket", etiket);
        y.satir->metinleriAyarla(yakin, yardimci::birlestir({etiket, yardimci::yillar(yakin)}));
    }
}
