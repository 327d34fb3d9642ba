#include "ekranlar/hesap/daha_fazla_ekrani.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/cerceve/baglam.h"
#include "core/istemci/baglanti_kurallari.h"
#include "core/eszamansiz/bekci.h"
#include "core/model/dil.h"
#include "widgets/dil_secici.h"
#include "core/model/durum.h"
#include "core/cerceve/gezgin.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/push.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/cerceve/geri_bildirim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "platform/platform.h"
#include "widgets/dokunulur.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/ust_bar.h"

namespace {

using tema::renk::yesil;

// ---- The entries -------------------------------------------------------------------------

enum class Tur {
    Profil,      // the user's line
    Baslik,      // a section heading, after a separator unless it is the first
    Agaclar,     // one row per tree of the user
    Satir,       // a pressable row
    YaziBoyutu,  // the text size choice
    Surum,       // the version line
};

struct Giris {
    const char* anahtar;
    Tur tur = Tur::Satir;
    const char* baslik = nullptr;  // Turkish, through dil::ce at each build
    const char* alt = nullptr;     // Turkish; "" for one the state fills, null for none
    char32_t ikon = 0;
    QColor renk = yesil;                      // the icon's; red colours the title too
    bool (*gorunur)(const Durum&) = nullptr;  // always shown when null
    void (*eylem)(DahaFazlaEkrani&, Baglam&) = nullptr;
};

template <const auto& R>
void git(DahaFazlaEkrani& e, Baglam& b) {
    rota::git(b, R, &e);
}

// Opens `yol` of the service's site in the browser.
void sayfaAc(Baglam& b, const QString& yol) {
    const QString koken = b.api ? b.api->koken() : QStringLiteral(TARNELO_ORIGIN);
    if (UrlAcici* acici = b.platform.urlAcici) acici->ac(QUrl(koken + yol));
}

// Whoever may export the tree as GEDCOM: managers, and anyone once its deletion is scheduled.
bool gedcomDisaAktarabilir(const Durum& d) {
    return d.rolSv() >= 4 || !d.agac().alan("silme_planlanan").isEmpty();
}

// The menu, in its order; the one place an entry is declared, laid out and run.
const std::vector<Giris>& tablo() {
    namespace ag = agac_rotalari;
    namespace so = sosyal_rotalari;
    namespace ki = kisi_rotalari;
    namespace an = ani_rotalari;
    namespace he = hesap_rotalari;
    namespace gl = tema::glif;
    static const std::vector<Giris> t{
        {.anahtar = "profil", .tur = Tur::Profil},
        {.anahtar = "baslik_agaclarim", .tur = Tur::Baslik, .baslik = "Ağaçlarım"},
        {.anahtar = "agaclar", .tur = Tur::Agaclar},
        {.anahtar = "yeniAgac", .baslik = "Yeni ağaç oluştur", .ikon = gl::ekle, .eylem = git<ag::yeniAgac>},
        {.anahtar = "davetBaglantisi",
         .baslik = "Davet bağlantım var",
         .ikon = gl::baglanti,
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.davetKoduGir()); }},
        {.anahtar = "baslik_aile", .tur = Tur::Baslik, .baslik = "Aile"},
        {.anahtar = "bildirimler",
         .baslik = "Bildirimler",
         .ikon = gl::bildirim,
         .eylem = git<so::bildirimler>},
        {.anahtar = "mesajlar", .baslik = "Mesajlar", .ikon = gl::sohbet, .eylem = git<so::mesajlar>},
        {.anahtar = "kesfet",
         .baslik = "Keşfet",
         .alt = "Aile oyunu, tanınmış akrabalar, bağlantı bulucu, takvim",
         .ikon = gl::pusula,
         .renk = tema::renk::pembe,
         .eylem = git<kesfet_rotalari::kesfet>},
        {.anahtar = "aileAkisi", .baslik = "Aile akışı", .ikon = gl::akis, .eylem = git<so::aileAkisi>},
        {.anahtar = "etkinlikler",
         .baslik = "Etkinlikler",
         .ikon = gl::etkinlik,
         .eylem = git<so::etkinlikler>},
        {.anahtar = "oylamalar", .baslik = "Oylamalar", .ikon = gl::oylama, .eylem = git<so::oylamalar>},
        {.anahtar = "takvim", .baslik = "Aile takvimi", .ikon = gl::takvim, .eylem = git<so::takvim>},
        {.anahtar = "uyeler", .baslik = "Üyeler ve davetler", .ikon = gl::kisiler, .eylem = git<ag::uyeler>},
        {.anahtar = "onaylar",
         .baslik = "Onaylar ve düzeltmeler",
         .ikon = gl::denetim,
         .eylem = git<ki::onaylar>},
        {.anahtar = "sikayetler",
         .baslik = "Şikâyetler",
         .ikon = gl::bayrak,
         .gorunur = [](const Durum& d) { return d.rolSv() >= 4; },
         .eylem = git<he::sikayetler>},
        {.anahtar = "sahiplikDevret",
         .baslik = "Sahipliği devret",
         .alt = "Ağacın sahipliğini bir yöneticiye verin",
         .ikon = gl::devret,
         .gorunur = [](const Durum& d) { return d.agac().alan("rol") == u"sahip"; },
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.sahiplikDevret()); }},
        {.anahtar = "gedcom",
         .baslik = "GEDCOM olarak dışa aktar",
         .alt = "Ağacı diğer soy ağacı programlarına taşıyın",
         .ikon = gl::indir,
         .gorunur = gedcomDisaAktarabilir,
         .eylem = git<ag::gedcomDisaAktar>},
        {.anahtar = "soyPdf",
         .baslik = "e-Devlet soy belgesinden aktar",
         .alt = "Alt-Üst Soy Bilgisi PDF'inden kişileri ve bağları ekleyin",
         .ikon = gl::pdf,
         .gorunur = [](const Durum& d) { return d.rolSv() >= 2; },
         .eylem = git<ag::soyPdf>},
        {.anahtar = "eslesmeler",
         .baslik = "Eşleşme istekleri",
         .ikon = gl::eslesme,
         .eylem = git<ki::eslesmeler>},
        {.anahtar = "sorunlar",
         .baslik = "Tutarlılık sorunları",
         .ikon = gl::sorun,
         .eylem = git<ki::sorunlar>},
        {.anahtar = "yazdir",
         .baslik = "Yazdır",
         .alt = "Soy ağacı posteri, atalar yelpazesi, aile kitabı",
         .ikon = gl::yazdir,
         .eylem = git<ag::yazdir>},
        {.anahtar = "okumaPanosu",
         .baslik = "Okuma yardımı panosu",
         .alt = "Osmanlıca ve eski yazılı belgeleri okumaya yardım edin",
         .ikon = gl::kitap,
         .eylem = git<an::okumaPanosu>},
        {.anahtar = "soyadi",
         .baslik = "Soyadı sayfaları",
         .alt = "Bir soyadının ülkeleri, yerleri ve dönemleri (anonim)",
         .ikon = gl::etiket,
         .eylem = git<ag::soyadi>},
        {.anahtar = "sorular", .baslik = "Aile büyüklerine sor", .ikon = gl::soru, .eylem = git<so::sorular>},
        {.anahtar = "etiketlerim",
         .baslik = "Etiketlendiğim anılar",
         .ikon = gl::isaret,
         .eylem = git<an::etiketlerim>},
        {.anahtar = "aileYolculugu",
         .baslik = "Ailenin yolculuğu",
         .alt = "Doğum, göç ve mezar yerleri; ülkeler ve zaman çizelgesi",
         .ikon = gl::harita,
         .eylem = git<ag::aileYolculugu>},
        {.anahtar = "baslik_ayarlar", .tur = Tur::Baslik, .baslik = "Ayarlar"},
        {.anahtar = "dil",
         .baslik = "Dil",
         .alt = "",
         .ikon = gl::ceviri,
         .eylem = [](DahaFazlaEkrani& e, Baglam& b) { gorev::baslat(dil_secici::dilSec(b, &e)); }},
        {.anahtar = "telefon",
         .baslik = "Cep telefonu doğrulama",
         .alt = "",
         .ikon = gl::kalkan,
         .eylem = git<he::telefonDogrula>},
        {.anahtar = "guvenlik",
         .baslik = "Gizlilik ve güvenlik",
         .alt = "Bildirim önizlemesi, engellediklerim, şikâyetlerim",
         .ikon = gl::kilit,
         .eylem = git<he::guvenlik>},
        {.anahtar = "yaziBoyutu", .tur = Tur::YaziBoyutu},
        {.anahtar = "web",
         .baslik = "Web sürümünü aç",
         .alt = "Gelişmiş düzenlemeler, kollar, geçmiş",
         .ikon = gl::dunya,
         .eylem = [](DahaFazlaEkrani&, Baglam& b) { sayfaAc(b, QStringLiteral("/tarnelo")); }},
        {.anahtar = "gizlilik",
         .baslik = "Gizlilik",
         .ikon = gl::gizlilik,
         .eylem = [](DahaFazlaEkrani&, Baglam& b) { sayfaAc(b, QStringLiteral("/Privacy-Policy")); }},
        {.anahtar = "cikis",
         .baslik = "Çıkış yap",
         .ikon = gl::cikis,
         .renk = tema::renk::kirmizi,
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.cikisYap()); }},
        {.anahtar = "surum", .tur = Tur::Surum},
    };
    return t;
}

const Giris* giris(const QString& anahtar) {
    for (const Giris& g : tablo())
        if (anahtar == QLatin1String(g.anahtar)) return &g;
    return nullptr;
}

// ---- The view kit of the rows ------------------------------------------------------------

QLabel* ikonEtiketi(char32_t ikon, const QColor& renk, QWidget* ebeveyn, int boyut = 24) {
    auto* l = new QLabel(ebeveyn);
    l->setObjectName(QStringLiteral("ikon"));
    l->setFixedSize(boyut + 8, boyut + 8);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(tema::ikonResmi(ikon, boyut, renk));
    return l;
}

// Sizes are set on every text, so each follows the text scale on its own.
QLabel* yazi(const QString& metin, QWidget* ebeveyn, bool ikincil = false) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(tema::sans(ikincil ? 13 : 15));
    if (ikincil) tema::turAta(l, tema::Tur::IkincilMetin);
    return l;
}

QFrame* ayrac(QWidget* ebeveyn) {
    auto* a = new QFrame(ebeveyn);
    a->setFrameShape(QFrame::HLine);
    a->setFixedHeight(1);
    tema::turAta(a, tema::Tur::Ayrac);
    return a;
}

// A pressable row: leading icon, title and subtitle, an optional trailing view.
Dokunulur* satirKur(const QString& anahtar, QWidget* ikon, const QString& baslik, const QString& alt,
                    const QColor& baslikRengi, QWidget* ebeveyn, QLabel** altEtiket = nullptr) {
    auto* s = new Dokunulur(ebeveyn);
    s->setObjectName(anahtar);
    s->setAccessibleName(baslik);
    s->setMinimumHeight(52);
    auto* d = new QHBoxLayout(s);
    d->setContentsMargins(16, 8, 16, 8);
    d->setSpacing(14);
    if (ikon) {
        ikon->setParent(s);
        d->addWidget(ikon, 0, Qt::AlignVCenter);
    }
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    auto* b = yazi(baslik, s);
    b->setObjectName(QStringLiteral("baslik"));
    if (baslikRengi != yesil) b->setStyleSheet(QStringLiteral("color: %1;").arg(baslikRengi.name()));
    metinler->addWidget(b);
    QLabel* a = nullptr;
    if (!alt.isNull()) {
        a = yazi(alt, s, true);
        a->setObjectName(QStringLiteral("alt"));
        metinler->addWidget(a);
    }
    if (altEtiket) *altEtiket = a;
    d->addLayout(metinler, 1);
    return s;
}

// One part of the text size choice: its label on one line, shrunk to fit, and no check mark.
class OlcekParcasi : public QAbstractButton {
public:
    OlcekParcasi(const QString& metin, QWidget* ebeveyn) : QAbstractButton(ebeveyn) {
        setText(metin);
        setCheckable(true);
        setFont(tema::sans(14));
        setAccessibleName(metin);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {60, fontMetrics().height() + 16}; }
    QSize minimumSizeHint() const override { return {24, fontMetrics().height() + 16}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF kutu = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(isChecked() ? yesil : tema::renk::kenar, 1));
        p.setBrush(isChecked() ? tema::renk::acikYesil : tema::renk::krem);
        p.drawRoundedRect(kutu, tema::olcu::alanYaricap, tema::olcu::alanYaricap);
        if (hasFocus()) {
            p.setPen(QPen(tema::renk::ada, tema::olcu::odakKalinlik));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kutu.adjusted(1, 1, -1, -1), tema::olcu::alanYaricap, tema::olcu::alanYaricap);
        }
        QFont f = font();
        f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        const qreal bos = width() - 12;
        const qreal genislik = QFontMetricsF(f).horizontalAdvance(text());
        if (genislik > bos && bos > 0) {
            const qreal oran = bos / genislik;
            if (f.pixelSize() > 0)
                f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * oran))));
            else
                f.setPointSizeF(std::max(1.0, f.pointSizeF() * oran));
        }
        p.setFont(f);
        p.setPen(isChecked() ? yesil : tema::renk::metin);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

constexpr double kOlcekler[] = {1.0, 1.15, 1.3};

}  // namespace

namespace daha_fazla {

QStringList girisler(const Durum& durum) {
    QStringList g;
    for (const Giris& giris : tablo()) {
        if (giris.tur == Tur::Agaclar) {
            for (const Kayit& a : durum.agaclar()) g << QStringLiteral("agac_%1").arg(a.kimlik("id"));
            continue;
        }
        if (!giris.gorunur || giris.gorunur(durum)) g << QLatin1String(giris.anahtar);
    }
    return g;
}

QString baslikMetni(const QString& turkce) {
    // QString::toUpper follows the Unicode default mapping, never a locale's: "i" → "I".
    return dil::ce(turkce).toUpper();
}

QString surumSatiri(const QString& uygulamaSurumu) {
    const QString v = uygulamaSurumu.section(u'+', 0, 0);
    const QString b = uygulamaSurumu.contains(u'+') ? uygulamaSurumu.section(u'+', 1) : QString();
    return QStringLiteral("Tarnelo %1 (%2) · Dorvandi").arg(v, b);
}

}  // namespace daha_fazla

DahaFazlaEkrani::DahaFazlaEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("dahaFazlaEkrani"));
    const auto baglan = [this](auto sinyal, void (DahaFazlaEkrani::*guncelleyici)()) {
        connect(b_.durum, sinyal, this, [this, guncelleyici] {
            if (kuruldu()) (this->*guncelleyici)();
        });
    };
    baglan(&Durum::kullaniciDegisti, &DahaFazlaEkrani::kullaniciGuncelle);
    baglan(&Durum::agaclarDegisti, &DahaFazlaEkrani::agaclarGuncelle);
    baglan(&Durum::agacDegisti, &DahaFazlaEkrani::agacGuncelle);
    baglan(&Durum::sayaclarDegisti, &DahaFazlaEkrani::sayacGuncelle);
    baglan(&Durum::yaziOlcekDegisti, &DahaFazlaEkrani::olcekGuncelle);
}

void DahaFazlaEkrani::kur(QWidget* sayfa) {
    satirlar_.clear();
    agacSatirlari_.clear();
    olcekler_.clear();
    rozet_ = nullptr;

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new UstBar(dil::ce(QStringLiteral("Daha Fazla")), false, sayfa));

    auto* kaydirma = new QScrollArea(sayfa);
    kaydirma->setObjectName(QStringLiteral("dahaFazlaListe"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("dahaFazlaIcerik"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 8, 0, 16);
    ld->setSpacing(0);

    for (const Giris& g : tablo()) {
        const QString anahtar = QLatin1String(g.anahtar);
        QWidget* satir = nullptr;
        switch (g.tur) {
            case Tur::Profil: {
                satir = new QWidget(liste);
                auto* d = new QHBoxLayout(satir);
                d->setContentsMargins(16, 12, 16, 12);
                d->setSpacing(14);
                auto* rozet = new QLabel(satir);
                rozet->setObjectName(QStringLiteral("profilRozeti"));
                rozet->setFixedSize(48, 48);
                rozet->setAlignment(Qt::AlignCenter);
                rozet->setPixmap(tema::ikonResmi(tema::glif::kisi, 28, tema::renk::beyaz));
                rozet->setStyleSheet(
                    QStringLiteral("QLabel#profilRozeti { background: %1; border-radius: 24px; }")
                        .arg(yesil.name()));
                d->addWidget(rozet);
                auto* metinler = new QVBoxLayout;
                metinler->setSpacing(2);
                ad_ = yazi(QString(), satir);
                ad_->setObjectName(QStringLiteral("baslik"));
                ad_->setFont(tema::sans(17, 700));
                metinler->addWidget(ad_);
                agacAdi_ = yazi(QString(), satir, true);
                agacAdi_->setObjectName(QStringLiteral("alt"));
                metinler->addWidget(agacAdi_);
                d->addLayout(metinler, 1);
                break;
            }
            case Tur::Baslik: {
                if (anahtar != u"baslik_agaclarim") ld->addWidget(ayrac(liste));
                auto* l = new QLabel(daha_fazla::baslikMetni(QString::fromUtf8(g.baslik)), liste);
                QFont f = tema::sans(11.5, 700);
                f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
                l->setFont(f);
                l->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::gri.name()));
                l->setContentsMargins(16, 16, 16, 6);
                satir = l;
                break;
            }
            case Tur::Agaclar: {
                agacKutusu_ = new QWidget(liste);
                agacDuzeni_ = new QVBoxLayout(agacKutusu_);
                agacDuzeni_->setContentsMargins(0, 0, 0, 0);
                agacDuzeni_->setSpacing(0);
                satir = agacKutusu_;
                break;
            }
            case Tur::YaziBoyutu:
                satir = yaziBoyutuIc(liste);
                break;
            case Tur::Surum: {
                auto* l = new QLabel(daha_fazla::surumSatiri(QCoreApplication::applicationVersion()), liste);
                l->setTextFormat(Qt::PlainText);
                l->setAlignment(Qt::AlignCenter);
                l->setFont(tema::sans(12));
                l->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::gri.name()));
                l->setContentsMargins(16, 16, 16, 8);
                satir = l;
                break;
            }
            case Tur::Satir: {
                const bool kirmizi = g.renk == tema::renk::kirmizi;
                QLabel* ikon = ikonEtiketi(g.ikon, g.renk, nullptr);
                const QString alt = g.alt ? dil::ce(QString::fromUtf8(g.alt)) : QString();
                auto* s = satirKur(anahtar, ikon, dil::ce(QString::fromUtf8(g.baslik)), alt,
                                   kirmizi ? g.renk : yesil, liste);
                if (anahtar == u"bildirimler") {
                    rozet_ = new SayiRozeti(ikon);
                    rozet_->setObjectName(QStringLiteral("bildirimRozeti"));
                }
                connect(s, &Dokunulur::tiklandi, this, [this, anahtar] { calistir(anahtar); });
                satir = s;
                break;
            }
        }
        satir->setObjectName(anahtar);
        satirlar_.insert(anahtar, satir);
        ld->addWidget(satir);
    }
    ld->addStretch();
    kaydirma->setWidget(liste);
    duzen->addWidget(kaydirma, 1);
}

void DahaFazlaEkrani::guncelle() {
    kullaniciGuncelle();
    agaclarGuncelle();
    sayacGuncelle();
    olcekGuncelle();
    if (QWidget* dil = satirlar_.value(QStringLiteral("dil"))) {
        QString ad = Dil::i()->kod();
        for (const DilBilgisi& d : Dil::i()->diller())
            if (d.kod == Dil::i()->kod()) ad = d.ad;
        if (auto* alt = dil->findChild<QLabel*>(QStringLiteral("alt"))) alt->setText(ad);
    }
}

void DahaFazlaEkrani::calistir(const QString& anahtar) {
    if (const Giris* g = giris(anahtar); g && g->eylem) g->eylem(*this, b_);
}

void DahaFazlaEkrani::kullaniciGuncelle() {
    ad_->setText(b_.durum->kullanici().alan("ad"));
    if (QWidget* telefon = satirlar_.value(QStringLiteral("telefon"))) {
        const bool onayli = b_.durum->telefonOnayli();
        if (auto* ikon = telefon->findChild<QLabel*>(QStringLiteral("ikon")))
            ikon->setPixmap(onayli ? tema::ikonResmi(tema::glif::kalkan, 24, yesil)
                                   : tema::ikonResmi(tema::glif::telefonKilit, 24, tema::renk::kirmizi));
        if (auto* alt = telefon->findChild<QLabel*>(QStringLiteral("alt"))) {
            alt->setText(onayli ? b_.durum->kullanici()["telefon"].alan("maske")
                                : dil::ce(QStringLiteral(
                                      "Doğrulanmadı — paylaşım kapalı, kendi ağacınızda çalışabilirsiniz.")));
            alt->setStyleSheet(onayli ? QString()
                                      : QStringLiteral("color: %1;").arg(tema::renk::kirmizi.name()));
        }
    }
    gorunurlukGuncelle();
}

void DahaFazlaEkrani::agacGuncelle() {
    agacAdi_->setText(b_.durum->agac().alan("ad") + QStringLiteral(" · ") +
                      b_.durum->agac().alan("rol_etiket"));
    for (const Kayit& a : b_.durum->agaclar()) {
        const qint64 id = a.kimlik("id");
        Dokunulur* s = agacSatirlari_.value(id);
        if (!s) continue;
        const bool secili = b_.durum->agacId() == id;
        s->setProperty("secili", secili);
        if (auto* ikon = s->findChild<QLabel*>(QStringLiteral("ikon")))
            ikon->setPixmap(tema::ikonResmi(secili ? tema::glif::secili : tema::glif::secilmemis, 24,
                                            secili ? yesil : tema::renk::gri));
    }
    gorunurlukGuncelle();
}

void DahaFazlaEkrani::agaclarGuncelle() {
    // The rows of trees still listed stay (with their focus); the others go later, since a
    // press on one may be what changed the list.
    auto eski = std::exchange(agacSatirlari_, {});
    while (QLayoutItem* o = agacDuzeni_->takeAt(0)) delete o;
    for (const Kayit& a : b_.durum->agaclar()) {
        const qint64 id = a.kimlik("id");
        Dokunulur* s = eski.take(id);
        if (!s) s = agacSatiri(a);
        s->setAccessibleName(a.alan("ad"));
        if (auto* baslik = s->findChild<QLabel*>(QStringLiteral("baslik"))) baslik->setText(a.alan("ad"));
        if (auto* alt = s->findChild<QLabel*>(QStringLiteral("alt")))
            alt->setText(dil::ce(QStringLiteral("{n} kişi · {rol}"),
                                 {{QStringLiteral("n"), QString::number(a.kimlik("kisi_sayisi"))},
                                  {QStringLiteral("rol"), a.alan("rol_etiket")}}));
        agacDuzeni_->addWidget(s);
        s->show();
        agacSatirlari_.insert(id, s);
    }
    for (const auto& s : std::as_const(eski)) {
        if (!s) continue;
        s->hide();
        s->deleteLater();
    }
    agacGuncelle();
}

void DahaFazlaEkrani::sayacGuncelle() {
    if (rozet_) rozet_->sayiAta(b_.durum->bildirimSayisi());
}

void DahaFazlaEkrani::olcekGuncelle() {
    for (int i = 0; i < olcekler_.size(); ++i)
        olcekler_[i]->setChecked(std::abs(b_.durum->yaziOlcek() - kOlcekler[i]) < 0.001);
}

void DahaFazlaEkrani::gorunurlukGuncelle() {
    for (const Giris& g : tablo())
        if (g.gorunur)
            if (QWidget* s = satirlar_.value(QLatin1String(g.anahtar))) s->setVisible(g.gorunur(*b_.durum));
}

Dokunulur* DahaFazlaEkrani::agacSatiri(const Kayit& agac) {
    const qint64 id = agac.kimlik("id");
    auto* s = satirKur(QStringLiteral("agac_%1").arg(id),
                       ikonEtiketi(tema::glif::secilmemis, tema::renk::gri, nullptr), QString(),
                       QStringLiteral(""), yesil, agacKutusu_);
    connect(s, &Dokunulur::tiklandi, this, [this, id] { gorev::baslat(agacSecIc(id)); });
    return s;
}

QWidget* DahaFazlaEkrani::yaziBoyutuIc(QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(16, 8, 16, 8);
    d->setSpacing(8);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(14);
    ust->addWidget(ikonEtiketi(tema::glif::yaziBoyutu, yesil, s));
    auto* b = yazi(dil::ce(QStringLiteral("Yazı boyutu")), s);
    b->setObjectName(QStringLiteral("baslik"));
    ust->addWidget(b, 1);
    d->addLayout(ust);
    auto* parcalar = new QHBoxLayout;
    parcalar->setContentsMargins(46, 0, 0, 0);
    parcalar->setSpacing(6);
    const QString adlar[] = {dil::ce(QStringLiteral("Normal")), dil::ce(QStringLiteral("Büyük")),
                             dil::ce(QStringLiteral("Çok büyük"))};
    for (int i = 0; i < 3; ++i) {
        auto* p = new OlcekParcasi(adlar[i], s);
        p->setObjectName(QStringLiteral("olcek_%1").arg(i));
        const double deger = kOlcekler[i];
        connect(p, &QAbstractButton::clicked, this,
                [this, deger] { gorev::baslat(b_.durum->yaziOlcekAyarla(deger)); });
        parcalar->addWidget(p);
        olcekler_.append(p);
    }
    d->addLayout(parcalar);
    return s;
}

QCoro::Task<void> DahaFazlaEkrani::agacSecIc(qint64 id) {
    auto self = Bekci(this);
    try {
        co_await b_.durum->agacSec(id);
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
}

// ---- Ownership transfer ------------------------------------------------------------------

namespace {

QWidget* sahiplikSecici(const std::vector<Kayit>& adaylar, int enFazlaYukseklik) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("sahiplikSecici"));
    icerik->setMaximumHeight(enFazlaYukseklik);
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    auto* tutamak = new QFrame(icerik);
    tutamak->setFixedSize(40, 4);
    tutamak->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(tema::renk::kenar.name()));
    d->addWidget(tutamak, 0, Qt::AlignHCenter);
    auto* baslik = new QLabel(dil::ce(QStringLiteral("Sahipliği kime devredeceksiniz?")), icerik);
    const auto stil = tema::stil(tema::Rol::BaslikBuyuk);
    baslik->setFont(stil.yazi);
    baslik->setWordWrap(true);
    d->addWidget(baslik);

    auto* kaydirma = new QScrollArea(icerik);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget;
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(0);
    for (int i = 0; i < int(adaylar.size()); ++i) {
        auto* s =
            satirKur(QStringLiteral("aday_%1").arg(i), ikonEtiketi(tema::glif::yonetici, yesil, nullptr),
                     adaylar[i].alan("ad"), adaylar[i].alan("rol_etiket"), yesil, liste);
        QObject::connect(s, &Dokunulur::tiklandi, s, [s, i] { Gezgin::kapat(s, i); });
        ld->addWidget(s);
    }
    ld->addStretch();
    kaydirma->setWidget(liste);
    d->addWidget(kaydirma, 1);
    return icerik;
}

QString onayMetni(const QString& agac, const QString& ad) {
    return dil::ce(
        QStringLiteral("\"{agac}\" ağacının sahipliği {ad} kişisine devredilecek. Siz yönetici olarak "
                       "kalırsınız ve bu işlemi kendiniz geri alamazsınız."),
        {{QStringLiteral("agac"), agac}, {QStringLiteral("ad"), ad}});
}

}  // namespace

QCoro::Task<void> DahaFazlaEkrani::sahiplikDevret() {
    auto self = Bekci(this);
    const auto agacId = b_.durum->agacId();
    Api* api = b_.api;
    if (!agacId || !api) co_return;
    const QString agacAdi = b_.durum->agac().alan("ad");

    std::vector<Kayit> adaylar;
    try {
        Sorgu sorgu;
        sorgu.append({QStringLiteral("agac_id"), *agacId});
        const Kayit cevap = co_await api->get(QStringLiteral("uyeler"), sorgu, this);
        if (!self) co_return;
        for (const Kayit& u : cevap["uyeler"].ogeler())
            if (u.alan("rol") == QLatin1String("yonetici") && !u.bayrak("ben") &&
                u.kimlik("kullanici_id") != 0)
                adaylar.push_back(u);
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    if (adaylar.empty()) {
        geri_bildirim::mesaj(b_,
                        dil::ce(QStringLiteral(
                            "Sahiplik yalnız bu ağacın yöneticilerinden birine devredilebilir. Önce bir "
                            "üyeyi yönetici yapın.")),
                        true);
        co_return;
    }

    // The sheet's own frame adds its margins; the whole stays within 85 % of the window.
    const int enFazla = std::max(160, int(window()->height() * 0.85) - 32);
    const QVariant secim = co_await b_.sunum->altPanel(sahiplikSecici(adaylar, enFazla));
    if (!self) co_return;
    bool sayi = false;
    const int sira = secim.toInt(&sayi);
    if (secim.typeId() != QMetaType::Int || !sayi || sira < 0 || sira >= int(adaylar.size())) co_return;
    const Kayit uye = adaylar[size_t(sira)];

    const QString govdeMetni = onayMetni(agacAdi, uye.alan("ad"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, dil::ce(QStringLiteral("Sahipliği devret")),
                                                 govdeMetni, dil::ce(QStringLiteral("Devret")), true);
    if (!evet || !self) co_return;

    try {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", *agacId);
        govde.ata("kullanici_id", uye.kimlik("kullanici_id"));
        // Confirmed by the user: the transfer runs to its end even if the tab goes meanwhile.
        co_await api->post(QStringLiteral("sahiplik_devret"), govde);
        if (!self) co_return;
        co_await b_.durum->hepsiniYukle();
        if (!self) co_return;
        // The reload keeps its failure as the state's error rather than throwing it.
        if (const auto& hata = b_.durum->hata()) {
            geri_bildirim::hataGoster(b_, this, ApiHata(QStringLiteral("hata"), *hata));
            co_return;
        }
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Sahiplik devredildi.")));
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
}

// ---- Invitation link ---------------------------------------------------------------------

namespace {

QWidget* davetIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("davetBaglantisi"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(14);
    auto* baslik = new QLabel(dil::ce(QStringLiteral("Davet bağlantısı")), icerik);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    baslik->setFont(tema::stil(tema::Rol::BaslikBuyuk).yazi);
    d->addWidget(baslik);
    auto* girdi = new QLineEdit(icerik);
    girdi->setObjectName(QStringLiteral("davetGirdi"));
    girdi->setPlaceholderText(dil::ce(QStringLiteral("Size gönderilen bağlantıyı yapıştırın")));
    girdi->setAccessibleName(girdi->placeholderText());
    d->addWidget(girdi);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* vazgec = new QPushButton(dil::ce(QStringLiteral("Vazgeç")), icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    tema::turAta(vazgec, tema::Tur::MetinDugme);
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec, false); });
    auto* acD = new QPushButton(dil::ce(QStringLiteral("Aç")), icerik);
    acD->setObjectName(QStringLiteral("ac"));
    acD->setDefault(true);
    tema::turAta(acD, tema::Tur::DoluDugme);
    // The text travels as the result: the dialog's content is gone once it closes.
    QObject::connect(acD, &QPushButton::clicked, acD, [acD, girdi] { Gezgin::kapat(acD, girdi->text()); });
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(acD);
    d->addLayout(dugmeler);
    return icerik;
}

}  // namespace

QCoro::Task<void> DahaFazlaEkrani::davetKoduGir() {
    auto self = Bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(davetIcerigi());
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    davetAc(sonuc.toString());
}

void DahaFazlaEkrani::davetAc(const QString& metin) {
    const QString temiz = metin.trimmed();
    const QUrl adres(temiz, QUrl::StrictMode);
    const std::optional<QString> token =
        !temiz.isEmpty() && adres.isValid() ? baglanti_kurallari::davetTokeni(adres) : std::nullopt;
    if (!token) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Geçerli bir davet bağlantısı değil.")), true);
        return;
    }
    rota::git(b_, agac_rotalari::davet, this, *token);
}

// ---- Sign-out ----------------------------------------------------------------------------

QCoro::Task<void> DahaFazlaEkrani::cikisYap() {
    auto self = Bekci(this);
    const bool evet =
        co_await geri_bildirim::onaySor(b_, this, dil::ce(QStringLiteral("Çıkış yap")),
                                   dil::ce(QStringLiteral("Bu cihazdaki oturumunuz kapatılacak.")),
                                   dil::ce(QStringLiteral("Çıkış")), false);
    if (!evet || !self) co_return;
    Api* api = b_.api;
    Durum* durum = b_.durum;
    if (api) co_await api->cikis(Push::i().pushToken);
    if (!self) co_return;
    // The root view goes back to sign-in and takes this tab with it: nothing of it is touched
    // after this point.
    durum->temizle();
    if (api && api->onYetkisiz) api->onYetkisiz();
}
