#include "core/bicim.h"
#include "ekranlar/misafir/misafir_profil_ekrani.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/dil.h"
#include "core/durum.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/misafir_veri.h"
#include "core/tema.h"
#include "core/yardimci.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_parca.h"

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

// A detail row: icon, title and value; named after its title so it can be found.
QWidget* detaySatiri(char32_t ikon, const QString& baslik, const QString& deger, QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    s->setObjectName(QStringLiteral("detaySatiri"));
    s->setProperty("baslik", baslik);
    s->setProperty("deger", deger);
    auto* d = new QHBoxLayout(s);
    d->setContentsMargins(0, 4, 0, 4);
    d->setSpacing(12);
    auto* i = new QLabel(s);
    i->setPixmap(tema::ikonResmi(ikon, 20, tema::renk::ada));
    d->addWidget(i, 0, Qt::AlignTop);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(1);
    auto* b = etiket(baslik, s, QStringLiteral("detayBaslik"));
    tema::turAta(b, tema::Tur::IkincilMetin);
    b->setFont(tema::sans(11.5, 600));
    metinler->addWidget(b);
    metinler->addWidget(etiket(deger, s, QStringLiteral("detayDeger")));
    d->addLayout(metinler, 1);
    return s;
}

}  // namespace

MisafirProfilEkrani::MisafirProfilEkrani(Durum* durum, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn), _durum(durum), _kisiId(kisiId) {
    setObjectName(QStringLiteral("misafirProfil"));
    _kaydirma = kalici(new QScrollArea);
    _kaydirma->setObjectName(QStringLiteral("kaydirma"));
    _kaydirma->setWidgetResizable(true);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    _kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (_durum) connect(_durum, &Durum::degisti, this, [this] { yenidenKur(); });
}

std::shared_ptr<const AgacVeri> MisafirProfilEkrani::_veriAl() {
    if (_durum && _durum->veri()) _veri = _durum->veri();
    if (!_veri) _veri = std::make_shared<const AgacVeri>(misafir_veri::misafirHam());
    return _veri;
}

void MisafirProfilEkrani::kur(QWidget* sayfa) {
    const auto veri = _veriAl();
    const Kayit kisi = veri->kisiById(_kisiId);
    const QString ad = yardimci::adSoyad(Bicim::i(), kisi);

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(misafir_parca::ustBar(ad, sayfa, true, false));
    duzen->addWidget(new MisafirSerit(sayfa));
    duzen->addWidget(_kaydirma, 1);

    const int konum = _kaydirma->verticalScrollBar()->value();
    auto* icerik = new QWidget;
    _kaydirma->setWidget(icerik);
    QMetaObject::invokeMethod(
        _kaydirma,
        [k = QPointer<QScrollArea>(_kaydirma), konum] {
            if (k) k->verticalScrollBar()->setValue(konum);
        },
        Qt::QueuedConnection);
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
    const bool vefat = kisi.alan("vefat_durum") == QLatin1String("vefat");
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
    bd->addWidget(misafir_parca::avatar(kisi, 38, bas), 0, Qt::AlignTop);
    auto* bm = new QVBoxLayout;
    bm->setSpacing(4);
    auto* adEtiket = etiket(ad, bas, QStringLiteral("profilAdi"));
    adEtiket->setFont(tema::serif(22, 700));
    adEtiket->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::yesil.name()));
    bm->addWidget(adEtiket);
    QString akrabalik;
    if (kendisi) {
        akrabalik = dil::ce(QStringLiteral("Örnek ağaçta \"siz\""));
    } else if (const QString akr = veri->akrAd(_kisiId); !akr.isEmpty()) {
        akrabalik = misafir_parca::birlestir({akr, veri->akrAciklama(_kisiId)});
    }
    if (!akrabalik.isEmpty()) {
        auto* a = etiket(akrabalik, bas, QStringLiteral("akrabalikSatiri"));
        a->setFont(tema::sans(13.5, 600));
        a->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::bakir.name()));
        bm->addWidget(a);
    }
    QString yasMetni;
    if (const auto yas = yardimci::yas(kisi)) {
        const dil::Degerler n{{"n", QString::number(*yas)}};
        yasMetni = vefat ? dil::ce(QStringLiteral("{n} yaşında vefat etti"), n)
                         : dil::ce(QStringLiteral("{n} yaşında"), n);
    }
    const QString gri = misafir_parca::birlestir({yardimci::yillar(kisi), yasMetni});
    if (!gri.isEmpty()) {
        auto* g = etiket(gri, bas, QStringLiteral("yasSatiri"));
        tema::turAta(g, tema::Tur::IkincilMetin);
        bm->addWidget(g);
    }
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
    struct Detay {
        char32_t ikon;
        QString baslik, deger;
    };
    QList<Detay> detaylar;
    if (const QString dogum = kisi.alan("dogum_tarih"); !dogum.isEmpty())
        detaylar.append({tema::glif::pasta, dil::ce(QStringLiteral("Doğum")),
                         misafir_parca::birlestir(
                             {yardimci::tarihYaz(Bicim::i(), dogum, QStringLiteral("tam")), kisi.alan("dogum_yeri")})});
    if (const QString olum = kisi.alan("vefat_tarih"); vefat && !olum.isEmpty())
        detaylar.append({tema::glif::cicek, dil::ce(QStringLiteral("Vefat")),
                         yardimci::tarihYaz(Bicim::i(), olum, QStringLiteral("tam"))});
    if (const QString meslek = kisi.alan("meslek"); !meslek.isEmpty())
        detaylar.append({tema::glif::is, dil::ce(QStringLiteral("Meslek")), meslek});
    if (const QString hikaye = kisi.alan("misafir_not"); !hikaye.isEmpty())
        detaylar.append({tema::glif::hikaye, dil::ce(QStringLiteral("Hikâyesi")), hikaye});
    if (!detaylar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("detaylar"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(16, 10, 16, 10);
        kd->setSpacing(2);
        for (const auto& d : detaylar) kd->addWidget(detaySatiri(d.ikon, d.baslik, d.deger, k));
        liste->addWidget(k);
    }

    // 3. Close family, each opening their own profile.
    struct Yakin {
        qint64 id;
        QString etiket;
    };
    QList<Yakin> yakinlar;
    const auto kadinMi = [&veri](qint64 id) {
        return veri->kisiById(id).alan("cinsiyet") == QLatin1String("K");
    };
    for (const auto& [id, bag] : veri->ebeveynler(_kisiId))
        yakinlar.append(
            {id, kadinMi(id) ? dil::ce(QStringLiteral("Annesi")) : dil::ce(QStringLiteral("Babası"))});
    for (qint64 id : veri->esler(_kisiId)) yakinlar.append({id, dil::ce(QStringLiteral("Eşi"))});
    for (qint64 id : veri->cocuklarOf(_kisiId))
        yakinlar.append(
            {id, kadinMi(id) ? dil::ce(QStringLiteral("Kızı")) : dil::ce(QStringLiteral("Oğlu"))});
    if (!yakinlar.isEmpty()) {
        auto* k = kart(icerik, QStringLiteral("yakinAile"));
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(8, 12, 8, 8);
        kd->setSpacing(0);
        auto* b = etiket(dil::ce(QStringLiteral("Yakın aile")), k, QStringLiteral("yakinAileBaslik"));
        b->setFont(tema::serif(16, 700));
        b->setContentsMargins(8, 0, 8, 4);
        kd->addWidget(b);
        for (const auto& y : yakinlar) {
            const Kayit yakin = veri->kisiById(y.id);
            auto* satir =
                new MisafirKisiSatiri(yakin, 20, tema::sans(14, 600),
                                      misafir_parca::birlestir({y.etiket, yardimci::yillar(yakin)}), k);
            satir->setProperty("etiket", y.etiket);
            connect(satir, &MisafirKisiSatiri::secildi, this, [this](qint64 id) {
                if (auto* g = Gezgin::kok()) gorev::baslat(g->push(new MisafirProfilEkrani(_durum, id)));
            });
            kd->addWidget(satir);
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
                [this, ozellik] { gorev::baslat(misafir::misafirKilit(this, ozellik)); });
        izgara->addWidget(d, sira / 2, sira % 2);
        ++sira;
    }
    liste->addLayout(izgara);
    liste->addStretch();
}
