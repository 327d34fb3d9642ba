#include "ekranlar/misafir/misafir_ekrani.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/eszamansiz/gorev.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/misafir/misafir.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "ekranlar/misafir/misafir_profil_ekrani.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"

namespace {

QScrollArea* kaydirmaAlani() {
    auto* k = new QScrollArea;
    k->setObjectName(QStringLiteral("kaydirma"));
    k->setWidgetResizable(true);
    k->setFrameShape(QFrame::NoFrame);
    k->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return k;
}

// The scroll area's page, for the content of one build.
QWidget* icerikKoy(QScrollArea* kaydirma) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("kaydirmaIcerigi"));
    kaydirma->setWidget(icerik);
    icerik->setAutoFillBackground(false);
    kaydirma->viewport()->setAutoFillBackground(false);
    return icerik;
}

}  // namespace

// ---- MisafirEkrani ------------------------------------------------------------------------

MisafirEkrani::MisafirEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirEkrani"));
    if (auto* oturum = MisafirOturumu::of(b_)) oturum->ekranAta(this);

    sekmeler_ = kalici(new QStackedWidget);
    sekmeler_->setObjectName(QStringLiteral("misafirSekmeleri"));
    QWidget* agac = nullptr;
    if (auto yap = rota::yuva(b_, agac_rotalari::misafirAgacSekmesi)) {
        agac = yap(b_, [self = QPointer<MisafirEkrani>(this)] {
            if (self) misafir::bitir(self->b_, false);
        });
    }
    if (!agac) agac = new QWidget;
    agac->setObjectName(agac->objectName().isEmpty() ? QStringLiteral("misafirAgac") : agac->objectName());
    kisiler_ = new MisafirKisiler(b_);
    kesfet_ = new MisafirKesfet(b_);
    sekmeler_->addWidget(agac);
    sekmeler_->addWidget(kisiler_);
    sekmeler_->addWidget(kesfet_);
}

MisafirEkrani::~MisafirEkrani() {
    // The tabs read the guest state until they go, so they go first.
    delete sekmeler_;
}

void MisafirEkrani::sekmeSec(int sira) {
    if (sira < 0 || sira > 2 || sira == sekme_) return;
    sekme_ = sira;
    if (kuruldu()) guncelle();
}

void MisafirEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new MisafirSerit(b_, sayfa));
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
    sekmeler_->setCurrentIndex(sekme_);
    cubuk_->seciliAyarla(sekme_);
}

// ---- MisafirKisiler -----------------------------------------------------------------------

MisafirKisiler::MisafirKisiler(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirKisiler"));
    kaydirma_ = kalici(kaydirmaAlani());
    // Floats over the list, outside the build's page, so it is made once.
    ekle_ = new QToolButton(this);
    ekle_->setObjectName(QStringLiteral("uyeEkle"));
    ekle_->setIcon(tema::ikon(tema::glif::kisiEkle, Qt::white));
    ekle_->setIconSize(QSize(26, 26));
    ekle_->setFixedSize(56, 56);
    ekle_->setCursor(Qt::PointingHandCursor);
    ekle_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }")
                             .arg(tema::renk::yesil.name()));
    connect(ekle_, &QToolButton::clicked, this,
            [this] { gorev::baslat(misafir::kilit(b_, this, dil::ce(QStringLiteral("Üye ekle")))); });
    // The guest state changes only when the sample is translated anew.
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            if (kuruldu()) guncelle();
        });
}

void MisafirKisiler::kur(QWidget* sayfa) {
    const QString uyeEkle = dil::ce(QStringLiteral("Üye ekle"));
    ekle_->setToolTip(uyeEkle);
    ekle_->setAccessibleName(uyeEkle);

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(misafir_parca::ustBar(b_, dil::ce(QStringLiteral("Kişiler")), sayfa, false, true));
    duzen->addWidget(kaydirma_, 1);

    auto* icerik = icerikKoy(kaydirma_);
    auto* liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(16, 12, 16, 88);
    liste->setSpacing(8);

    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    std::vector<Kayit> kisiler = veri ? veri->kisiler() : std::vector<Kayit>{};
    std::stable_sort(kisiler.begin(), kisiler.end(), [](const Kayit& a, const Kayit& b) {
        return a.alan("dogum_tarih") < b.alan("dogum_tarih");
    });

    auto* ust = new QHBoxLayout;
    ust->setSpacing(10);
    ust->addWidget(new OrnekRozet(icerik));
    sayi_ = new QLabel(icerik);
    sayi_->setObjectName(QStringLiteral("kisiSayisi"));
    tema::turAta(sayi_, tema::Tur::IkincilMetin);
    ust->addWidget(sayi_);
    ust->addStretch();
    liste->addLayout(ust);
    liste->addSpacing(4);

    satirlar_.clear();
    for (const Kayit& k : kisiler) {
        auto* satir = new MisafirKisiSatiri(b_, k, 22, tema::serif(15, 700), QString(), icerik);
        tema::turAta(satir, tema::Tur::Kart);
        connect(satir, &MisafirKisiSatiri::secildi, this, [this](qint64 kisiId) {
            gorev::baslat(rota::sayfa<Yok>(b_, new MisafirProfilEkrani(b_, kisiId)));
        });
        liste->addWidget(satir);
        satirlar_.append(satir);
    }
    liste->addStretch();
    dugmeYerlestir();
}

void MisafirKisiler::guncelle() {
    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    if (!veri) return;
    sayi_->setText(dil::ce(QStringLiteral("{n} kişi · 4 kuşak"),
                           {{QStringLiteral("n"), QString::number(satirlar_.size())}}));
    for (auto* satir : std::as_const(satirlar_)) {
        const qint64 id = satir->kisiId();
        const Kayit k = veri->kisiById(id);
        satir->metinleriAyarla(k, misafir_parca::birlestir({veri->akrAd(id), yardimci::yillar(k)}));
    }
}

void MisafirKisiler::resizeEvent(QResizeEvent* olay) {
    Ekran::resizeEvent(olay);
    dugmeYerlestir();
}

void MisafirKisiler::dugmeYerlestir() {
    const int kenar = 20;
    const int x = layoutDirection() == Qt::RightToLeft ? kenar : width() - ekle_->width() - kenar;
    ekle_->move(x, height() - ekle_->height() - kenar);
    ekle_->raise();
}

// ---- MisafirKesfet ------------------------------------------------------------------------

MisafirKesfet::MisafirKesfet(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirKesfet"));
    kaydirma_ = kalici(kaydirmaAlani());
}

void MisafirKesfet::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(misafir_parca::ustBar(b_, dil::ce(QStringLiteral("Keşfet")), sayfa, false, true));
    duzen->addWidget(kaydirma_, 1);

    auto* icerik = icerikKoy(kaydirma_);
    auto* liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(16, 16, 16, 24);
    liste->setSpacing(10);

    auto* bas = new QFrame(icerik);
    bas->setObjectName(QStringLiteral("kesfetBasligi"));
    bas->setStyleSheet(QStringLiteral("#kesfetBasligi { border: 1px solid %1; border-radius: 16px;"
                                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                      " stop:0 %2, stop:1 %3); }")
                           .arg(tema::renk::kenar.name(), tema::renk::acikYesil.name(),
                                QColor::fromRgba(OrnekRozet::kZemin).name()));
    auto* bd = new QVBoxLayout(bas);
    bd->setContentsMargins(20, 20, 20, 20);
    bd->setSpacing(10);
    bd->addWidget(new TnLogo(44, tema::renk::yesil, bas), 0, Qt::AlignLeading);
    auto* baslik = new QLabel(dil::ce(QStringLiteral("Aile bağlarını kuşaktan kuşağa yaşatın")), bas);
    baslik->setObjectName(QStringLiteral("kesfetBaslik"));
    baslik->setWordWrap(true);
    baslik->setFont(tema::serif(21, 700));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::yesil.name()));
    bd->addWidget(baslik);
    auto* metin =
        new QLabel(dil::ce(QStringLiteral("Gördüğünüz ağaç bir örnektir. Kendi ailenizin ağacını birkaç "
                                          "dakikada ücretsiz kurabilirsiniz.")),
                   bas);
    metin->setObjectName(QStringLiteral("kesfetMetin"));
    metin->setWordWrap(true);
    bd->addWidget(metin);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(8);
    auto* kaydol = new QPushButton(tema::ikon(tema::glif::kisiEkle, Qt::white),
                                   dil::ce(QStringLiteral("Ücretsiz kaydol")), bas);
    kaydol->setObjectName(QStringLiteral("kesfetKaydol"));
    tema::turAta(kaydol, tema::Tur::DoluDugme);
    auto* giris = new QPushButton(dil::ce(QStringLiteral("Giriş yap")), bas);
    giris->setObjectName(QStringLiteral("kesfetGiris"));
    tema::turAta(giris, tema::Tur::CizgiliDugme);
    connect(kaydol, &QPushButton::clicked, this, [this] { misafir::bitir(b_, true); });
    connect(giris, &QPushButton::clicked, this, [this] { misafir::bitir(b_, false); });
    dugmeler->addWidget(kaydol);
    dugmeler->addWidget(giris);
    dugmeler->addStretch();
    bd->addSpacing(4);
    bd->addLayout(dugmeler);
    liste->addWidget(bas);
    liste->addSpacing(6);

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
        const QString& ad = o.baslik;
        auto* k = new QPushButton(icerik);
        k->setObjectName(QStringLiteral("ozellikKarti"));
        k->setProperty("baslik", ad);
        k->setAccessibleName(ad);
        k->setCursor(Qt::PointingHandCursor);
        k->setStyleSheet(
            QStringLiteral("#ozellikKarti { background: %1; border: 1px solid %2; border-radius: 14px;"
                           " text-align: left; } #ozellikKarti:hover { border-color: %3; }")
                .arg(tema::renk::krem.name(), tema::renk::kenar.name(), tema::renk::ada.name()));
        auto* kd = new QHBoxLayout(k);
        kd->setContentsMargins(14, 12, 14, 12);
        kd->setSpacing(12);
        auto* ikon = new QLabel(k);
        ikon->setFixedSize(40, 40);
        ikon->setAlignment(Qt::AlignCenter);
        ikon->setPixmap(tema::ikonResmi(o.ikon, 22, tema::renk::bakir));
        ikon->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px;")
                                .arg(QColor::fromRgba(OrnekRozet::kZemin).name()));
        kd->addWidget(ikon);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        auto* b = new QLabel(ad, k);
        b->setObjectName(QStringLiteral("ozellikBaslik"));
        b->setFont(tema::sans(14, 700));
        b->setWordWrap(true);
        auto* a = new QLabel(o.alt, k);
        a->setObjectName(QStringLiteral("ozellikAlt"));
        a->setWordWrap(true);
        tema::turAta(a, tema::Tur::IkincilMetin);
        metinler->addWidget(b);
        metinler->addWidget(a);
        kd->addLayout(metinler, 1);
        auto* kilit = new QLabel(k);
        kilit->setPixmap(tema::ikonResmi(tema::glif::kilit, 16, tema::renk::gri));
        kd->addWidget(kilit);
        k->setMinimumHeight(kd->sizeHint().height());
        connect(k, &QPushButton::clicked, this, [this, ad] { gorev::baslat(misafir::kilit(b_, this, ad)); });
        liste->addWidget(k);
    }
    liste->addStretch();
}
