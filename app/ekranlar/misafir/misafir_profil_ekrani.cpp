#include "ekranlar/misafir/misafir_profil_ekrani.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/misafir_veri.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/yardimci.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "widgets/ust_bar.h"

namespace {

constexpr QRgb kAltin = 0xFFC9A227;

QLabel* etiket(const QString& metin, QWidget* ebeveyn, const QString& ad = {}) {
    auto* e = new QLabel(metin, ebeveyn);
    e->setObjectName(ad);
    e->setTextFormat(Qt::PlainText);
    e->setWordWrap(true);
    return e;
}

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
QList<DetayMetni> detayMetinleri(const Bicim& bicim, const Kayit& kisi) {
    QList<DetayMetni> detaylar;
    const bool vefat = kisi.alan("vefat_durum") == QLatin1String("vefat");
    if (const QString dogum = kisi.alan("dogum_tarih"); !dogum.isEmpty())
        detaylar.append({tema::glif::pasta, dil::ce(QStringLiteral("Doğum")),
                         misafir_parca::birlestir({yardimci::tarihYaz(bicim, dogum, QStringLiteral("tam")),
                                                   kisi.alan("dogum_yeri")})});
    if (const QString olum = kisi.alan("vefat_tarih"); vefat && !olum.isEmpty())
        detaylar.append({tema::glif::cicek, dil::ce(QStringLiteral("Vefat")),
                         yardimci::tarihYaz(bicim, olum, QStringLiteral("tam"))});
    if (const QString meslek = kisi.alan("meslek"); !meslek.isEmpty())
        detaylar.append({tema::glif::is, dil::ce(QStringLiteral("Meslek")), meslek});
    if (const QString hikaye = kisi.alan("misafir_not"); !hikaye.isEmpty())
        detaylar.append({tema::glif::hikaye, dil::ce(QStringLiteral("Hikâyesi")), hikaye});
    return detaylar;
}

// A detail row: icon, title and value; its properties name them so it can be found.
QWidget* detaySatiri(char32_t ikon, QLabel*& baslik, QLabel*& deger, QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    s->setObjectName(QStringLiteral("detaySatiri"));
    auto* d = new QHBoxLayout(s);
    d->setContentsMargins(0, 4, 0, 4);
    d->setSpacing(12);
    auto* i = new QLabel(s);
    i->setPixmap(tema::ikonResmi(ikon, 20, tema::renk::ada));
    d->addWidget(i, 0, Qt::AlignTop);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(1);
    baslik = etiket(QString(), s, QStringLiteral("detayBaslik"));
    tema::turAta(baslik, tema::Tur::IkincilMetin);
    baslik->setFont(tema::sans(11.5, 600));
    metinler->addWidget(baslik);
    deger = etiket(QString(), s, QStringLiteral("detayDeger"));
    metinler->addWidget(deger);
    d->addLayout(metinler, 1);
    return s;
}

}  // namespace

MisafirProfilEkrani::MisafirProfilEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kisiId_(kisiId) {
    setObjectName(QStringLiteral("misafirProfil"));
    kaydirma_ = kalici(new QScrollArea);
    kaydirma_->setObjectName(QStringLiteral("kaydirma"));
    kaydirma_->setWidgetResizable(true);
    kaydirma_->setFrameShape(QFrame::NoFrame);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The guest state changes only when the sample is translated anew.
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            if (kuruldu()) guncelle();
        });
}

std::shared_ptr<const AgacVeri> MisafirProfilEkrani::veriIc() {
    if (b_.durum && b_.durum->veri()) return b_.durum->veri();
    if (!ornek_) ornek_ = std::make_shared<const AgacVeri>(misafir_veri::misafirHam());
    return ornek_;
}

void MisafirProfilEkrani::kur(QWidget* sayfa) {
    const auto veri = veriIc();
    const Kayit kisi = veri->kisiById(kisiId_);
    detaylar_.clear();
    yakinlar_.clear();
    ad_ = akrabalik_ = yas_ = nullptr;

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    bar_ = misafir_parca::ustBar(b_, QString(), sayfa, true, false);
    duzen->addWidget(bar_);
    duzen->addWidget(new MisafirSerit(b_, sayfa));
    duzen->addWidget(kaydirma_, 1);

    auto* icerik = new QWidget;
    kaydirma_->setWidget(icerik);
    auto* liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(16, 16, 16, 24);
    liste->setSpacing(12);

    if (kisi.yok()) {
        auto* yok = etiket(dil::ce(QStringLiteral("Kişi bulunamadı.")), icerik, QStringLiteral("kisiYok"));
        yok->setAlignment(Qt::AlignCenter);
        liste->addWidget(yok);
        liste->addStretch();
        return;
    }

    // 1. Who they are.
    const bool kendisi = kisi.bayrak("kendisi");
    auto* bas = new QFrame(icerik);
    bas->setObjectName(QStringLiteral("profilBasligi"));
    bas->setProperty("kendisi", kendisi);
    bas->setStyleSheet(
        QStringLiteral("#profilBasligi { background: %1; border: %2px solid %3; border-radius: 16px; }")
            .arg(tema::renk::krem.name())
            .arg(kendisi ? 2 : 1)
            .arg(kendisi ? QColor::fromRgba(kAltin).name() : tema::renk::kenar.name()));
    auto* bd = new QHBoxLayout(bas);
    bd->setContentsMargins(16, 16, 16, 16);
    bd->setSpacing(14);
    bd->addWidget(misafir_parca::avatar(b_, kisi, 38, bas), 0, Qt::AlignTop);
    auto* bm = new QVBoxLayout;
    bm->setSpacing(4);
    ad_ = etiket(QString(), bas, QStringLiteral("profilAdi"));
    ad_->setFont(tema::serif(22, 700));
    ad_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::yesil.name()));
    bm->addWidget(ad_);
    akrabalik_ = etiket(QString(), bas, QStringLiteral("akrabalikSatiri"));
    akrabalik_->setFont(tema::sans(13.5, 600));
    akrabalik_->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::bakir.name()));
    bm->addWidget(akrabalik_);
    yas_ = etiket(QString(), bas, QStringLiteral("yasSatiri"));
    tema::turAta(yas_, tema::Tur::IkincilMetin);
    bm->addWidget(yas_);
    // One under the other: side by side they outgrow a narrow header.
    auto* rozetler = new QVBoxLayout;
    rozetler->setSpacing(4);
    rozetler->addWidget(new OrnekRozet(bas), 0, Qt::AlignLeading);
    if (Rozet* onay = yardimci::onayRozet(kisi, bas)) {
        onay->setObjectName(QStringLiteral("onayRozet"));
        rozetler->addWidget(onay, 0, Qt::AlignLeading);
    }
    bm->addSpacing(2);
    bm->addLayout(rozetler);
    bd->addLayout(bm, 1);
    liste->addWidget(bas);

    // 2. Details, each only when it has a value.
    const auto detaylar = detayMetinleri(*b_.bicim, kisi);
    if (!detaylar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("detaylar"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(16, 10, 16, 10);
        kd->setSpacing(2);
        for (const auto& d : detaylar) {
            Detay satir{};
            satir.satir = detaySatiri(d.ikon, satir.baslik, satir.deger, k);
            kd->addWidget(satir.satir);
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
    for (const auto& [id, bag] : veri->ebeveynler(kisiId_))
        yakinlar.append({id, kadinMi(id) ? annesi : babasi});
    for (qint64 id : veri->esler(kisiId_)) yakinlar.append({id, esi});
    for (qint64 id : veri->cocuklarOf(kisiId_)) yakinlar.append({id, kadinMi(id) ? kizi : oglu});
    if (!yakinlar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("yakinAile"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(8, 12, 8, 8);
        kd->setSpacing(0);
        auto* b = etiket(dil::ce(QStringLiteral("Yakın aile")), k, QStringLiteral("yakinAileBaslik"));
        b->setFont(tema::serif(16, 700));
        b->setContentsMargins(8, 0, 8, 4);
        kd->addWidget(b);
        for (const auto& [id, etiketi] : yakinlar) {
            auto* satir =
                new MisafirKisiSatiri(b_, veri->kisiById(id), 20, tema::sans(14, 600), QString(), k);
            connect(satir, &MisafirKisiSatiri::secildi, this, [this](qint64 kisiId) {
                gorev::baslat(rota::sayfa<Yok>(b_, new MisafirProfilEkrani(b_, kisiId)));
            });
            kd->addWidget(satir);
            yakinlar_.append({satir, etiketi});
        }
        liste->addWidget(k);
    }

    // 4. What members can do.
    auto* uyeler =
        etiket(dil::ce(QStringLiteral("Kayıtlı üyeler için")), icerik, QStringLiteral("uyelerIcin"));
    tema::turAta(uyeler, tema::Tur::IkincilMetin);
    uyeler->setFont(tema::sans(12.5, 600));
    liste->addSpacing(4);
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
    izgara->setSpacing(8);
    int sira = 0;
    for (const auto& e : eylemler) {
        auto* d = new QPushButton(icerik);
        d->setObjectName(QStringLiteral("kilitliEylem"));
        d->setProperty("etiket", e.ad);
        d->setAccessibleName(e.ad);
        tema::turAta(d, tema::Tur::CizgiliDugme);
        auto* dd = new QHBoxLayout(d);
        dd->setContentsMargins(14, 8, 12, 8);
        dd->setSpacing(8);
        auto* i = new QLabel(d);
        i->setPixmap(tema::ikonResmi(e.ikon, 18, tema::renk::yesil));
        dd->addWidget(i);
        auto* m = etiket(e.ad, d);
        m->setWordWrap(false);
        m->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(tema::renk::yesil.name()));
        dd->addWidget(m, 1);
        auto* kilit = new QLabel(d);
        kilit->setPixmap(tema::ikonResmi(tema::glif::kilit, 14, tema::renk::gri));
        dd->addWidget(kilit);
        d->setMinimumHeight(44);
        d->setMinimumWidth(dd->sizeHint().width());
        const QString ozellik = e.ad;
        connect(d, &QPushButton::clicked, this,
                [this, ozellik] { gorev::baslat(misafir::kilit(b_, this, ozellik)); });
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
    if (kisi.yok() || !ad_) return;

    ad_->setText(ad);
    QString akrabalik;
    if (kisi.bayrak("kendisi")) {
        akrabalik = dil::ce(QStringLiteral("Örnek ağaçta \"siz\""));
    } else if (const QString akr = veri->akrAd(kisiId_); !akr.isEmpty()) {
        akrabalik = misafir_parca::birlestir({akr, veri->akrAciklama(kisiId_)});
    }
    akrabalik_->setText(akrabalik);
    akrabalik_->setVisible(!akrabalik.isEmpty());

    QString yasMetni;
    if (const auto yas = yardimci::yas(kisi)) {
        const dil::Degerler n{{QStringLiteral("n"), QString::number(*yas)}};
        yasMetni = kisi.alan("vefat_durum") == QLatin1String("vefat")
                       ? dil::ce(QStringLiteral("{n} yaşında vefat etti"), n)
                       : dil::ce(QStringLiteral("{n} yaşında"), n);
    }
    const QString gri = misafir_parca::birlestir({yardimci::yillar(kisi), yasMetni});
    yas_->setText(gri);
    yas_->setVisible(!gri.isEmpty());

    // The same fields have values in every language, so the rows built match them one to one.
    const auto detaylar = detayMetinleri(*b_.bicim, kisi);
    for (qsizetype i = 0; i < detaylar_.size() && i < detaylar.size(); ++i) {
        const Detay& d = detaylar_.at(i);
        d.satir->setProperty("baslik", detaylar.at(i).baslik);
        d.satir->setProperty("deger", detaylar.at(i).deger);
        d.baslik->setText(detaylar.at(i).baslik);
        d.deger->setText(detaylar.at(i).deger);
    }

    for (const Yakin& y : std::as_const(yakinlar_)) {
        const Kayit yakin = veri->kisiById(y.satir->kisiId());
        const QString etiket = y.etiket();
        y.satir->setProperty("etiket", etiket);
        y.satir->metinleriAyarla(yakin, misafir_parca::birlestir({etiket, yardimci::yillar(yakin)}));
    }
}
