#include "ekranlar/hesap/daha_fazla_ekrani.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "core/api.h"
#include "core/bekci.h"
#include "core/dil.h"
#include "core/dil_secici.h"
#include "core/durum.h"
#include "core/ekran_acicilar.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/push.h"
#include "core/sunum.h"
#include "core/tema.h"
#include "widgets/ust_bar.h"
#include "core/yardimci_geri.h"
#include "main.h"
#include "platform/platform.h"
#include "widgets/dokunulur.h"
#include "widgets/sayi_rozeti.h"

namespace {

namespace ac = ekran_acicilar::ad;
using tema::renk::yesil;

// An entry that opens another screen or runs a flow.
struct Tanim {
    QString baslik;
    QString alt;
    char32_t ikon = 0;
    QColor renk = yesil;
};

// The fixed rows, in Turkish through dil::ce at each build so they follow the language.
std::optional<Tanim> tanim(const QString& a) {
    if (a == u"yeniAgac") return Tanim{dil::ce(QStringLiteral("Yeni ağaç oluştur")), {}, tema::glif::ekle};
    if (a == u"davetBaglantisi") return Tanim{dil::ce(QStringLiteral("Davet bağlantım var")), {}, tema::glif::baglanti};
    if (a == u"bildirimler") return Tanim{dil::ce(QStringLiteral("Bildirimler")), {}, tema::glif::bildirim};
    if (a == u"mesajlar") return Tanim{dil::ce(QStringLiteral("Mesajlar")), {}, tema::glif::sohbet};
    if (a == u"kesfet")
        return Tanim{dil::ce(QStringLiteral("Keşfet")),
                     dil::ce(QStringLiteral("Aile oyunu, tanınmış akrabalar, bağlantı bulucu, takvim")), tema::glif::pusula,
                     tema::renk::pembe};
    if (a == u"aileAkisi") return Tanim{dil::ce(QStringLiteral("Aile akışı")), {}, tema::glif::akis};
    if (a == u"etkinlikler") return Tanim{dil::ce(QStringLiteral("Etkinlikler")), {}, tema::glif::etkinlik};
    if (a == u"oylamalar") return Tanim{dil::ce(QStringLiteral("Oylamalar")), {}, tema::glif::oylama};
    if (a == u"takvim") return Tanim{dil::ce(QStringLiteral("Aile takvimi")), {}, tema::glif::takvim};
    if (a == u"uyeler") return Tanim{dil::ce(QStringLiteral("Üyeler ve davetler")), {}, tema::glif::kisiler};
    if (a == u"onaylar") return Tanim{dil::ce(QStringLiteral("Onaylar ve düzeltmeler")), {}, tema::glif::denetim};
    if (a == u"sikayetler") return Tanim{dil::ce(QStringLiteral("Şikâyetler")), {}, tema::glif::bayrak};
    if (a == u"sahiplikDevret")
        return Tanim{dil::ce(QStringLiteral("Sahipliği devret")),
                     dil::ce(QStringLiteral("Ağacın sahipliğini bir yöneticiye verin")), tema::glif::devret};
    if (a == u"gedcom")
        return Tanim{dil::ce(QStringLiteral("GEDCOM olarak dışa aktar")),
                     dil::ce(QStringLiteral("Ağacı diğer soy ağacı programlarına taşıyın")), tema::glif::indir};
    if (a == u"soyPdf")
        return Tanim{dil::ce(QStringLiteral("e-Devlet soy belgesinden aktar")),
                     dil::ce(QStringLiteral("Alt-Üst Soy Bilgisi PDF'inden kişileri ve bağları ekleyin")), tema::glif::pdf};
    if (a == u"eslesmeler") return Tanim{dil::ce(QStringLiteral("Eşleşme istekleri")), {}, tema::glif::eslesme};
    if (a == u"sorunlar") return Tanim{dil::ce(QStringLiteral("Tutarlılık sorunları")), {}, tema::glif::sorun};
    if (a == u"yazdir")
        return Tanim{dil::ce(QStringLiteral("Yazdır")),
                     dil::ce(QStringLiteral("Soy ağacı posteri, atalar yelpazesi, aile kitabı")), tema::glif::yazdir};
    if (a == u"okumaPanosu")
        return Tanim{dil::ce(QStringLiteral("Okuma yardımı panosu")),
                     dil::ce(QStringLiteral("Osmanlıca ve eski yazılı belgeleri okumaya yardım edin")), tema::glif::kitap};
    if (a == u"soyadi")
        return Tanim{dil::ce(QStringLiteral("Soyadı sayfaları")),
                     dil::ce(QStringLiteral("Bir soyadının ülkeleri, yerleri ve dönemleri (anonim)")), tema::glif::etiket};
    if (a == u"sorular") return Tanim{dil::ce(QStringLiteral("Aile büyüklerine sor")), {}, tema::glif::soru};
    if (a == u"etiketlerim") return Tanim{dil::ce(QStringLiteral("Etiketlendiğim anılar")), {}, tema::glif::isaret};
    if (a == u"aileYolculugu")
        return Tanim{dil::ce(QStringLiteral("Ailenin yolculuğu")),
                     dil::ce(QStringLiteral("Doğum, göç ve mezar yerleri; ülkeler ve zaman çizelgesi")), tema::glif::harita};
    if (a == u"guvenlik")
        return Tanim{dil::ce(QStringLiteral("Gizlilik ve güvenlik")),
                     dil::ce(QStringLiteral("Bildirim önizlemesi, engellediklerim, şikâyetlerim")), tema::glif::kilit};
    if (a == u"web")
        return Tanim{dil::ce(QStringLiteral("Web sürümünü aç")),
                     dil::ce(QStringLiteral("Gelişmiş düzenlemeler, kollar, geçmiş")), tema::glif::dunya};
    if (a == u"gizlilik") return Tanim{dil::ce(QStringLiteral("Gizlilik")), {}, tema::glif::gizlilik};
    if (a == u"cikis") return Tanim{dil::ce(QStringLiteral("Çıkış yap")), {}, tema::glif::cikis, tema::renk::kirmizi};
    return std::nullopt;
}

// Entries that open a screen of another family, by the name its opener is registered under.
const QHash<QString, QString>& acicilar() {
    static const QHash<QString, QString> tablo{
        {QStringLiteral("yeniAgac"), ac::yeniAgac},       {QStringLiteral("bildirimler"), ac::bildirimler},
        {QStringLiteral("mesajlar"), ac::mesajlar},       {QStringLiteral("kesfet"), ac::kesfet},
        {QStringLiteral("aileAkisi"), ac::aileAkisi},     {QStringLiteral("etkinlikler"), ac::etkinlikler},
        {QStringLiteral("oylamalar"), ac::oylamalar},     {QStringLiteral("takvim"), ac::takvim},
        {QStringLiteral("uyeler"), ac::uyeler},           {QStringLiteral("onaylar"), ac::onaylar},
        {QStringLiteral("sikayetler"), ac::sikayetler},   {QStringLiteral("gedcom"), ac::gedcomDisaAktar},
        {QStringLiteral("soyPdf"), ac::soyPdf},           {QStringLiteral("eslesmeler"), ac::eslesmeler},
        {QStringLiteral("sorunlar"), ac::sorunlar},       {QStringLiteral("yazdir"), ac::yazdir},
        {QStringLiteral("okumaPanosu"), ac::okumaPanosu}, {QStringLiteral("sorular"), ac::sorular},
        {QStringLiteral("etiketlerim"), ac::etiketlerim}, {QStringLiteral("aileYolculugu"), ac::aileYolculugu},
        {QStringLiteral("telefon"), ac::telefonDogrula},  {QStringLiteral("guvenlik"), ac::guvenlik},
    };
    return tablo;
}

// Whoever may export the tree as GEDCOM: managers, and anyone once its deletion is scheduled.
bool gedcomDisaAktarabilir(const Durum& d) {
    return d.rolSv() >= 4 || !d.agac().alan("silme_planlanan").isEmpty();
}

QLabel* ikonEtiketi(char32_t ikon, const QColor& renk, QWidget* ebeveyn, int boyut = 24) {
    auto* l = new QLabel(ebeveyn);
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
    QStringList g{QStringLiteral("profil"), QStringLiteral("baslik_agaclarim")};
    for (const Kayit& a : durum.agaclar()) g << QStringLiteral("agac_%1").arg(a.kimlik("id"));
    g << QStringLiteral("yeniAgac") << QStringLiteral("davetBaglantisi") << QStringLiteral("baslik_aile")
      << QStringLiteral("bildirimler") << QStringLiteral("mesajlar") << QStringLiteral("kesfet")
      << QStringLiteral("aileAkisi") << QStringLiteral("etkinlikler") << QStringLiteral("oylamalar")
      << QStringLiteral("takvim") << QStringLiteral("uyeler") << QStringLiteral("onaylar");
    if (durum.rolSv() >= 4) g << QStringLiteral("sikayetler");
    if (durum.agac().alan("rol") == u"sahip") g << QStringLiteral("sahiplikDevret");
    if (gedcomDisaAktarabilir(durum)) g << QStringLiteral("gedcom");
    if (durum.rolSv() >= 2) g << QStringLiteral("soyPdf");
    g << QStringLiteral("eslesmeler") << QStringLiteral("sorunlar") << QStringLiteral("yazdir")
      << QStringLiteral("okumaPanosu") << QStringLiteral("soyadi") << QStringLiteral("sorular")
      << QStringLiteral("etiketlerim") << QStringLiteral("aileYolculugu") << QStringLiteral("baslik_ayarlar")
      << QStringLiteral("dil") << QStringLiteral("telefon") << QStringLiteral("guvenlik") << QStringLiteral("yaziBoyutu")
      << QStringLiteral("web") << QStringLiteral("gizlilik") << QStringLiteral("cikis") << QStringLiteral("surum");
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

DahaFazlaEkrani::DahaFazlaEkrani(Durum* durum, QWidget* ebeveyn)
    : Ekran(ebeveyn), _durum(durum), _kaydirma(kalici(new QScrollArea)) {
    setObjectName(QStringLiteral("dahaFazlaEkrani"));
    _kaydirma->setObjectName(QStringLiteral("dahaFazlaListe"));
    _kaydirma->setWidgetResizable(true);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    _kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_durum, &Durum::degisti, this, [this] { yenidenKur(); });
}

void DahaFazlaEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    auto* bar = new UstBar(dil::ce(QStringLiteral("Daha Fazla")), false, sayfa);
    duzen->addWidget(bar);

    // The list is rebuilt in place: the old one goes later (a press on it may be what changed
    // the state), and the scroll position stays where the user left it.
    const int konum = _kaydirma->verticalScrollBar()->value();
    if (QWidget* eski = _kaydirma->takeWidget()) {
        eski->hide();
        eski->deleteLater();
    }
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("dahaFazlaIcerik"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 8, 0, 16);
    ld->setSpacing(0);
    for (const QString& anahtar : daha_fazla::girisler(*_durum)) {
        if (anahtar.startsWith(u"baslik_") && anahtar != u"baslik_agaclarim") ld->addWidget(ayrac(liste));
        if (anahtar.startsWith(u"agac_")) {
            const qint64 id = anahtar.mid(5).toLongLong();
            for (const Kayit& a : _durum->agaclar())
                if (a.kimlik("id") == id) ld->addWidget(_agacSatiri(a, liste));
            continue;
        }
        ld->addWidget(_satir(anahtar, liste));
    }
    ld->addStretch();
    _kaydirma->setWidget(liste);
    duzen->addWidget(_kaydirma, 1);
    QTimer::singleShot(0, _kaydirma, [k = QPointer<QScrollArea>(_kaydirma), konum] {
        if (k) k->verticalScrollBar()->setValue(konum);
    });
}

QWidget* DahaFazlaEkrani::_satir(const QString& anahtar, QWidget* ebeveyn) {
    if (anahtar == u"profil") {
        auto* s = new QWidget(ebeveyn);
        s->setObjectName(anahtar);
        auto* d = new QHBoxLayout(s);
        d->setContentsMargins(16, 12, 16, 12);
        d->setSpacing(14);
        auto* rozet = new QLabel(s);
        rozet->setObjectName(QStringLiteral("profilRozeti"));
        rozet->setFixedSize(48, 48);
        rozet->setAlignment(Qt::AlignCenter);
        rozet->setPixmap(tema::ikonResmi(tema::glif::kisi, 28, tema::renk::beyaz));
        rozet->setStyleSheet(QStringLiteral("QLabel#profilRozeti { background: %1; border-radius: 24px; }").arg(yesil.name()));
        d->addWidget(rozet);
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        auto* ad = yazi(_durum->kullanici().alan("ad"), s);
        ad->setObjectName(QStringLiteral("baslik"));
        ad->setFont(tema::sans(17, 700));
        metinler->addWidget(ad);
        auto* agac = yazi(_durum->agac().alan("ad") + QStringLiteral(" · ") + _durum->agac().alan("rol_etiket"), s, true);
        agac->setObjectName(QStringLiteral("alt"));
        metinler->addWidget(agac);
        d->addLayout(metinler, 1);
        return s;
    }
    if (anahtar.startsWith(u"baslik_")) {
        const QString metin = anahtar == u"baslik_agaclarim" ? daha_fazla::baslikMetni(QStringLiteral("Ağaçlarım"))
                              : anahtar == u"baslik_aile"    ? daha_fazla::baslikMetni(QStringLiteral("Aile"))
                                                             : daha_fazla::baslikMetni(QStringLiteral("Ayarlar"));
        auto* l = new QLabel(metin, ebeveyn);
        l->setObjectName(anahtar);
        QFont f = tema::sans(11.5, 700);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::gri.name()));
        l->setContentsMargins(16, 16, 16, 6);
        return l;
    }
    if (anahtar == u"surum") {
        auto* l = new QLabel(daha_fazla::surumSatiri(QCoreApplication::applicationVersion()), ebeveyn);
        l->setObjectName(anahtar);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(tema::sans(12));
        l->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::gri.name()));
        l->setContentsMargins(16, 16, 16, 8);
        return l;
    }
    if (anahtar == u"yaziBoyutu") return _yaziBoyutu(ebeveyn);

    Dokunulur* s = nullptr;
    if (anahtar == u"dil") {
        QString ad = Dil::i()->kod();
        for (const DilBilgisi& b : Dil::i()->diller())
            if (b.kod == Dil::i()->kod()) ad = b.ad;
        s = satirKur(anahtar, ikonEtiketi(tema::glif::ceviri, yesil, nullptr), dil::ce(QStringLiteral("Dil")), ad, yesil,
                     ebeveyn);
    } else if (anahtar == u"telefon") {
        const bool onayli = _durum->telefonOnayli();
        QLabel* alt = nullptr;
        s = satirKur(anahtar,
                     onayli ? ikonEtiketi(tema::glif::kalkan, yesil, nullptr)
                            : ikonEtiketi(tema::glif::telefonKilit, tema::renk::kirmizi, nullptr),
                     dil::ce(QStringLiteral("Cep telefonu doğrulama")),
                     onayli ? _durum->kullanici()["telefon"].alan("maske")
                            : dil::ce(QStringLiteral("Doğrulanmadı — paylaşım kapalı, kendi ağacınızda çalışabilirsiniz.")),
                     yesil, ebeveyn, &alt);
        if (!onayli && alt) alt->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::kirmizi.name()));
    } else if (const auto t = tanim(anahtar)) {
        QWidget* ikon = ikonEtiketi(t->ikon, t->renk, nullptr);
        if (anahtar == u"bildirimler") {
            auto* rozet = new SayiRozeti(ikon);
            rozet->setObjectName(QStringLiteral("bildirimRozeti"));
            rozet->sayiAta(_durum->bildirimSayisi());
        }
        s = satirKur(anahtar, ikon, t->baslik, t->alt.isEmpty() ? QString() : t->alt,
                     t->renk == tema::renk::kirmizi ? t->renk : yesil, ebeveyn);
    }
    if (!s) return new QWidget(ebeveyn);
    connect(s, &Dokunulur::tiklandi, this, [this, anahtar] { _calistir(anahtar); });
    return s;
}

QWidget* DahaFazlaEkrani::_agacSatiri(const Kayit& agac, QWidget* ebeveyn) {
    const qint64 id = agac.kimlik("id");
    const bool secili = _durum->agacId() == id;
    auto* s = satirKur(QStringLiteral("agac_%1").arg(id),
                       ikonEtiketi(secili ? tema::glif::secili : tema::glif::secilmemis,
                                   secili ? yesil : tema::renk::gri, nullptr),
                       agac.alan("ad"),
                       dil::ce(QStringLiteral("{n} kişi · {rol}"), {{QStringLiteral("n"), QString::number(agac.kimlik("kisi_sayisi"))},
                                                                  {QStringLiteral("rol"), agac.alan("rol_etiket")}}),
                       yesil, ebeveyn);
    s->setProperty("secili", secili);
    s->setAccessibleName(agac.alan("ad"));
    connect(s, &Dokunulur::tiklandi, this, [this, id] { gorev::baslat(_agacSec(id)); });
    return s;
}

QWidget* DahaFazlaEkrani::_yaziBoyutu(QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    s->setObjectName(QStringLiteral("yaziBoyutu"));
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
        p->setChecked(std::abs(_durum->yaziOlcek() - kOlcekler[i]) < 0.001);
        const double deger = kOlcekler[i];
        connect(p, &QAbstractButton::clicked, this, [this, deger] { gorev::baslat(_durum->yaziOlcekAyarla(deger)); });
        parcalar->addWidget(p);
    }
    d->addLayout(parcalar);
    return s;
}

void DahaFazlaEkrani::_calistir(const QString& anahtar) {
    if (anahtar == u"davetBaglantisi") return gorev::baslat(davetKoduGir());
    if (anahtar == u"sahiplikDevret") return gorev::baslat(sahiplikDevret());
    if (anahtar == u"cikis") return gorev::baslat(cikisYap());
    if (anahtar == u"dil") return gorev::baslat(dil_secici::dilSec(this));
    if (anahtar == u"web") return _sayfaAc(QStringLiteral("/tarnelo"));
    if (anahtar == u"gizlilik") return _sayfaAc(QStringLiteral("/Privacy-Policy"));
    if (anahtar == u"soyadi") {
        ekran_acicilar::ac(ac::soyadi, this, QString());
        return;
    }
    if (const auto it = acicilar().constFind(anahtar); it != acicilar().constEnd()) ekran_acicilar::ac(*it, this);
}

void DahaFazlaEkrani::_sayfaAc(const QString& yol) {
    const QString koken = Api::i() ? Api::i()->koken() : QStringLiteral(TARNELO_ORIGIN);
    if (UrlAcici* acici = platform::al().urlAcici) acici->ac(QUrl(koken + yol));
}

QCoro::Task<void> DahaFazlaEkrani::_agacSec(qint64 id) {
    auto self = Bekci(this);
    try {
        co_await _durum->agacSec(id);
    } catch (...) {
        if (self) yardimci::hataGoster(self.get(), std::current_exception());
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
    tutamak->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(tema::renk::kenar.name()));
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
        auto* s = satirKur(QStringLiteral("aday_%1").arg(i), ikonEtiketi(tema::glif::yonetici, yesil, nullptr),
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
    return dil::ce(QStringLiteral("\"{agac}\" ağacının sahipliği {ad} kişisine devredilecek. Siz yönetici olarak "
                                  "kalırsınız ve bu işlemi kendiniz geri alamazsınız."),
                   {{QStringLiteral("agac"), agac}, {QStringLiteral("ad"), ad}});
}

}  // namespace

QCoro::Task<void> DahaFazlaEkrani::sahiplikDevret() {
    auto self = Bekci(this);
    const auto agacId = _durum->agacId();
    Api* api = Api::i();
    if (!agacId || !api) co_return;
    const QString agacAdi = _durum->agac().alan("ad");

    std::vector<Kayit> adaylar;
    try {
        Sorgu sorgu;
        sorgu.append({QStringLiteral("agac_id"), *agacId});
        const Kayit cevap = co_await api->get(QStringLiteral("uyeler"), sorgu);
        if (!self) co_return;
        for (const Kayit& u : cevap["uyeler"].ogeler())
            if (u.alan("rol") == QLatin1String("yonetici") && !u.bayrak("ben") && u.kimlik("kullanici_id") != 0) adaylar.push_back(u);
    } catch (...) {
        if (self) yardimci::hataGoster(self.get(), std::current_exception());
        co_return;
    }
    if (adaylar.empty()) {
        yardimci::mesaj(this,
                        dil::ce(QStringLiteral("Sahiplik yalnız bu ağacın yöneticilerinden birine devredilebilir. Önce bir "
                                               "üyeyi yönetici yapın.")),
                        true);
        co_return;
    }

    // The sheet's own frame adds its margins; the whole stays within 85 % of the window.
    const int enFazla = std::max(160, int(window()->height() * 0.85) - 32);
    const QVariant secim = co_await sunum::al().altPanel(sahiplikSecici(adaylar, enFazla));
    if (!self) co_return;
    bool sayi = false;
    const int sira = secim.toInt(&sayi);
    if (secim.typeId() != QMetaType::Int || !sayi || sira < 0 || sira >= int(adaylar.size())) co_return;
    const Kayit uye = adaylar[size_t(sira)];

    const QString govdeMetni = onayMetni(agacAdi, uye.alan("ad"));
    const bool evet = co_await yardimci::onaySor(this, dil::ce(QStringLiteral("Sahipliği devret")), govdeMetni,
                                                 dil::ce(QStringLiteral("Devret")), true);
    if (!evet || !self) co_return;

    try {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", boost::json::value(*agacId));
        govde.ata("kullanici_id", boost::json::value(uye.kimlik("kullanici_id")));
        co_await api->post(QStringLiteral("sahiplik_devret"), govde);
        if (!self) co_return;
        co_await _durum->hepsiniYukle();
        if (!self) co_return;
        // The reload keeps its failure as the state's error rather than throwing it.
        if (const auto& hata = _durum->hata()) {
            yardimci::hataGoster(this, ApiHata(QStringLiteral("hata"), *hata));
            co_return;
        }
        yardimci::mesaj(this, dil::ce(QStringLiteral("Sahiplik devredildi.")));
    } catch (...) {
        if (self) yardimci::hataGoster(self.get(), std::current_exception());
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
    const QVariant sonuc = co_await sunum::al().diyalog(davetIcerigi());
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    davetAc(sonuc.toString());
}

void DahaFazlaEkrani::davetAc(const QString& metin) {
    const QString temiz = metin.trimmed();
    const QUrl adres(temiz, QUrl::StrictMode);
    const std::optional<QString> token =
        !temiz.isEmpty() && adres.isValid() ? uygulama::davetTokeni(adres) : std::nullopt;
    if (!token) {
        yardimci::mesaj(this, dil::ce(QStringLiteral("Geçerli bir davet bağlantısı değil.")), true);
        return;
    }
    ekran_acicilar::ac(ac::davet, this, *token);
}

// ---- Sign-out ----------------------------------------------------------------------------

QCoro::Task<void> DahaFazlaEkrani::cikisYap() {
    auto self = Bekci(this);
    const bool evet = co_await yardimci::onaySor(this, dil::ce(QStringLiteral("Çıkış yap")),
                                                 dil::ce(QStringLiteral("Bu cihazdaki oturumunuz kapatılacak.")),
                                                 dil::ce(QStringLiteral("Çıkış")), false);
    if (!evet) co_return;
    Api* api = Api::i();
    Durum* durum = _durum;
    if (api) co_await api->cikis(Push::i().pushToken);
    if (!self) co_return;
    // The root view goes back to sign-in and takes this tab with it: nothing of it is touched
    // after this point.
    durum->temizle();
    if (api && api->onYetkisiz) api->onYetkisiz();
}
