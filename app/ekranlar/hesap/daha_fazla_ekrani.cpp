/*
 * Builds the menu tab from one static table and keeps it in step with the shared state. kur turns
 * each entry into a widget stored in satirlar_ under the entry's key; a press looks that key up
 * again and runs the entry's action, while the state's signals refresh just the part they concern.
 * Rows that depend on the user's role are always built and then shown or hidden, so a new role
 * needs no rebuild. Tree choice, ownership transfer and the invitation dialog are coroutines,
 * which test a Bekci after a wait before they use the screen.
 */
#include "ekranlar/hesap/daha_fazla_ekrani.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/oturum_kapat.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/baglanti_kurallari.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "platform/platform.h"
#include "widgets/dil_secici.h"
#include "widgets/dugme.h"
#include "widgets/erisim.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

using tema::renk::yesil;

// ---- The entries -------------------------------------------------------------------------

enum class Tur {
    Profil,      // the user's line
    Baslik,      // a section heading, after a separator
    Agaclar,     // one row per tree of the user
    Satir,       // a pressable row
    YaziBoyutu,  // the text size choice
    Surum,       // the version line
};

// Fields an entry leaves out keep these defaults, so a plain row needs just a key, a title, an
// icon and an action. The key is the widget's object name, its place in satirlar_ and what
// calistir searches for. It must be unique: with two alike, both rows would run the first one's
// action.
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

// Makes one plain function per route, whose address fits the table's eylem field. The route is a
// template argument by reference, so it has to be an object with static storage, not a local.
template <const auto& R>
void git(DahaFazlaEkrani& e, Baglam& b) {
    rota::git(b, R, &e);
}

// Opens `yol` of the service's site in the browser.
void sayfaAc(Baglam& b, const QString& yol) {
    // Without an API object the origin fixed at build time is used; without an opener on the
    // platform the press does nothing.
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
    // Built at the first call and shared from then on. Texts stay Turkish here and are translated
    // when a row is built, so the table needn't change with the language. The lambdas capture
    // nothing, as only such lambdas convert to the function pointers of Giris; what they need
    // comes in as the screen and the Baglam.
    static const std::vector<Giris> t{
        {.anahtar = "profil", .tur = Tur::Profil},
        {.anahtar = "baslik_agaclarim", .tur = Tur::Baslik, .baslik = dil::metin("Ağaçlarım")},
        {.anahtar = "agaclar", .tur = Tur::Agaclar},
        {.anahtar = "yeniAgac",
         .baslik = dil::metin("Yeni ağaç oluştur"),
         .ikon = gl::ekle,
         .eylem = git<ag::yeniAgac>},
        {.anahtar = "davetBaglantisi",
         .baslik = dil::metin("Davet bağlantım var"),
         .ikon = gl::baglanti,
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.davetKoduGir()); }},
        {.anahtar = "baslik_aile", .tur = Tur::Baslik, .baslik = dil::metin("Aile")},
        {.anahtar = "bildirimler",
         .baslik = dil::metin("Bildirimler"),
         .ikon = gl::bildirim,
         .eylem = git<so::bildirimler>},
        {.anahtar = "mesajlar",
         .baslik = dil::metin("Mesajlar"),
         .ikon = gl::sohbet,
         .eylem = git<so::mesajlar>},
        {.anahtar = "kesfet",
         .baslik = dil::metin("Keşfet"),
         .alt = dil::metin("Aile oyunu, tanınmış akrabalar, bağlantı bulucu, takvim"),
         .ikon = gl::pusula,
         .renk = tema::renk::pembe,
         .eylem = git<kesfet_rotalari::kesfet>},
        {.anahtar = "aileAkisi",
         .baslik = dil::metin("Aile akışı"),
         .ikon = gl::akis,
         .eylem = git<so::aileAkisi>},
        {.anahtar = "etkinlikler",
         .baslik = dil::metin("Etkinlikler"),
         .ikon = gl::etkinlik,
         .eylem = git<so::etkinlikler>},
        {.anahtar = "oylamalar",
         .baslik = dil::metin("Oylamalar"),
         .ikon = gl::oylama,
         .eylem = git<so::oylamalar>},
        {.anahtar = "takvim",
         .baslik = dil::metin("Aile takvimi"),
         .ikon = gl::takvim,
         .eylem = git<so::takvim>},
        {.anahtar = "uyeler",
         .baslik = dil::metin("Üyeler ve davetler"),
         .ikon = gl::kisiler,
         .eylem = git<ag::uyeler>},
        {.anahtar = "onaylar",
         .baslik = dil::metin("Onaylar ve düzeltmeler"),
         .ikon = gl::denetim,
         .eylem = git<ki::onaylar>},
        {.anahtar = "sikayetler",
         .baslik = dil::metin("Şikâyetler"),
         .ikon = gl::bayrak,
         .gorunur = [](const Durum& d) { return d.rolSv() >= 4; },
         .eylem = git<he::sikayetler>},
        {.anahtar = "sahiplikDevret",
         .baslik = dil::metin("Sahipliği devret"),
         .alt = dil::metin("Ağacın sahipliğini bir yöneticiye verin"),
         .ikon = gl::devret,
         .gorunur = [](const Durum& d) { return d.agac().alan("rol") == u"sahip"; },
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.sahiplikDevret()); }},
        {.anahtar = "gedcom",
         .baslik = dil::metin("GEDCOM olarak dışa aktar"),
         .alt = dil::metin("Ağacı diğer soy ağacı programlarına taşıyın"),
         .ikon = gl::indir,
         .gorunur = gedcomDisaAktarabilir,
         .eylem = git<ag::gedcomDisaAktar>},
        {.anahtar = "soyPdf",
         .baslik = dil::metin("e-Devlet soy belgesinden aktar"),
         .alt = dil::metin("Alt-Üst Soy Bilgisi PDF'inden kişileri ve bağları ekleyin"),
         .ikon = gl::pdf,
         .gorunur = [](const Durum& d) { return d.rolSv() >= 2; },
         .eylem = git<ag::soyPdf>},
        {.anahtar = "eslesmeler",
         .baslik = dil::metin("Eşleşme istekleri"),
         .ikon = gl::eslesme,
         .eylem = git<ki::eslesmeler>},
        {.anahtar = "sorunlar",
         .baslik = dil::metin("Tutarlılık sorunları"),
         .ikon = gl::sorun,
         .eylem = git<ki::sorunlar>},
        {.anahtar = "yazdir",
         .baslik = dil::metin("Yazdır"),
         .alt = dil::metin("Soy ağacı posteri, atalar yelpazesi, aile kitabı"),
         .ikon = gl::yazdir,
         .eylem = git<ag::yazdir>},
        {.anahtar = "okumaPanosu",
         .baslik = dil::metin("Okuma yardımı panosu"),
         .alt = dil::metin("Osmanlıca ve eski yazılı belgeleri okumaya yardım edin"),
         .ikon = gl::kitap,
         .eylem = git<an::okumaPanosu>},
        {.anahtar = "soyadi",
         .baslik = dil::metin("Soyadı sayfaları"),
         .alt = dil::metin("Bir soyadının ülkeleri, yerleri ve dönemleri (anonim)"),
         .ikon = gl::etiket,
         .eylem = git<ag::soyadi>},
        {.anahtar = "sorular",
         .baslik = dil::metin("Aile büyüklerine sor"),
         .ikon = gl::soru,
         .eylem = git<so::sorular>},
        {.anahtar = "etiketlerim",
         .baslik = dil::metin("Etiketlendiğim anılar"),
         .ikon = gl::isaret,
         .eylem = git<an::etiketlerim>},
        {.anahtar = "aileYolculugu",
         .baslik = dil::metin("Ailenin yolculuğu"),
         .alt = dil::metin("Doğum, göç ve mezar yerleri; ülkeler ve zaman çizelgesi"),
         .ikon = gl::harita,
         .eylem = git<ag::aileYolculugu>},
        {.anahtar = "baslik_ayarlar", .tur = Tur::Baslik, .baslik = dil::metin("Ayarlar")},
        {.anahtar = "dil",
         .baslik = dil::metin("Dil"),
         .alt = "",
         .ikon = gl::ceviri,
         .eylem = [](DahaFazlaEkrani& e, Baglam& b) { gorev::baslat(dil_secici::dilSec(b, &e)); }},
        {.anahtar = "telefon",
         .baslik = dil::metin("Cep telefonu doğrulama"),
         .alt = "",
         .ikon = gl::kalkan,
         .eylem = git<he::telefonDogrula>},
        {.anahtar = "guvenlik",
         .baslik = dil::metin("Gizlilik ve güvenlik"),
         .alt = dil::metin("Bildirim önizlemesi, engellediklerim, şikâyetlerim"),
         .ikon = gl::kilit,
         .eylem = git<he::guvenlik>},
        {.anahtar = "yaziBoyutu", .tur = Tur::YaziBoyutu},
        {.anahtar = "web",
         .baslik = dil::metin("Web sürümünü aç"),
         .alt = dil::metin("Gelişmiş düzenlemeler, kollar, geçmiş"),
         .ikon = gl::dunya,
         .eylem = [](DahaFazlaEkrani&, Baglam& b) { sayfaAc(b, QStringLiteral("/tarnelo")); }},
        {.anahtar = "gizlilik",
         .baslik = dil::metin("Gizlilik"),
         .ikon = gl::gizlilik,
         .eylem = [](DahaFazlaEkrani&, Baglam& b) { sayfaAc(b, QStringLiteral("/Privacy-Policy")); }},
        {.anahtar = "cikis",
         .baslik = dil::metin("Çıkış yap"),
         .ikon = gl::cikis,
         .renk = tema::renk::kirmizi,
         .eylem = [](DahaFazlaEkrani& e, Baglam&) { gorev::baslat(e.cikisYap()); }},
        {.anahtar = "surum", .tur = Tur::Surum},
    };
    return t;
}

// Null for a key the table does not have. The pointer may be kept, since the table is constant and
// lives until the program ends.
const Giris* giris(const QString& anahtar) {
    for (const Giris& g : tablo())
        if (anahtar == QLatin1String(g.anahtar)) return &g;
    return nullptr;
}

// ---- The rows ----------------------------------------------------------------------------

// The menu's glyphs stand in slots wider than themselves, which leaves the unread count room
// at the bell's corner.
constexpr int kIkonYuvasi = ListeSatiri::kSimge + 8;

// A row of the menu, as dense as the menu has always been; its title and line go by the
// names "baslik" and "alt", which the tab's tests look for.
ListeSatiri* menuSatiri(const QString& anahtar, char32_t ikon, const QColor& renk, const QString& baslik,
                        const QString& alt, QWidget* ebeveyn) {
    // Tree rows come in with an empty key and empty texts; agacDoldur names and fills them once
    // their record is known.
    auto* s = new ListeSatiri(baslik, alt, ebeveyn);
    s->setObjectName(anahtar);
    s->ondeSimgeAta(ikon, renk);
    // onde() is the icon set on the line before, so the slot can be widened only after it.
    s->onde()->setFixedSize(kIkonYuvasi, kIkonYuvasi);
    s->baslik()->setObjectName(QStringLiteral("baslik"));
    s->altBaslik()->setObjectName(QStringLiteral("alt"));
    s->setMinimumHeight(52);
    s->layout()->setContentsMargins(ListeSatiri::kYatayPay, tema::aralik::kucuk, ListeSatiri::kYatayPay,
                                    tema::aralik::kucuk);
    return s;
}

// One part of the text size choice: its label on one line, shrunk to fit, and no check mark.
class OlcekParcasi : public QAbstractButton {
public:
    OlcekParcasi(const QString& metin, QWidget* ebeveyn) : QAbstractButton(ebeveyn) {
        setText(metin);
        setCheckable(true);
        setFont(tema::stil(tema::Rol::Govde).yazi);
        setAccessibleName(metin);
        erisim::dugmeErisimiKur(this);  // an assistive toggle is a click, which applies the size
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The height follows the font, so a line of 20 px gives a part of 36. The width is only a
    // starting point, because the size policy lets the parts share the row.
    QSize sizeHint() const override { return {60, fontMetrics().height() + 16}; }
    QSize minimumSizeHint() const override { return {24, fontMetrics().height() + 16}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px outline lies half on each side of its path. Half a pixel in, it covers whole
        // pixels and is not cut off at the widget's edge.
        const QRectF kutu = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(isChecked() ? yesil : tema::renk::kenar, 1));
        p.setBrush(isChecked() ? tema::renk::acikYesil : tema::renk::krem);
        p.drawRoundedRect(kutu, tema::olcu::alanYaricap, tema::olcu::alanYaricap);
        if (hasFocus()) {
            p.setPen(QPen(tema::renk::ada, tema::olcu::odakKalinlik));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(kutu.adjusted(1, 1, -1, -1), tema::olcu::alanYaricap, tema::olcu::alanYaricap);
        }
        // The weight is chosen before measuring, because the semi-bold label of the checked part
        // is wider than the normal one.
        QFont f = font();
        f.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
        // Twelve pixels stay free, six at each side of the centred label. In a part 92 px wide, 80
        // are left, so a label of 100 is scaled by 0.8, rounded down so that it still fits. A part
        // of 12 px or less keeps its font, since the factor would be zero or negative.
        const qreal bos = width() - 12;
        const qreal genislik = QFontMetricsF(f).horizontalAdvance(text());
        if (genislik > bos && bos > 0) f = tema::olcekli(f, bos / genislik, tema::Yuvarlama::Asagi);
        p.setFont(f);
        p.setPen(isChecked() ? yesil : tema::renk::metin);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

// One index ties these sizes to the names in yaziBoyutuIc and the buttons in olcekler_. Change the
// order or the number in all of them together, the loop bound of 3 included.
constexpr double kOlcekler[] = {1.0, 1.15, 1.3};

}  // namespace

namespace daha_fazla {

// Names what the menu shows for a given state, in table order and without building a widget. The
// single "agaclar" entry gives way to the trees themselves: trees 3 and 7 yield "agac_3" and
// "agac_7", and no tree yields nothing. The other entries pass the same test that
// gorunurlukGuncelle applies to the rows.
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

// Capitals depend on the language, as Turkish turns "i" into "İ" and English into "I". So the text
// is translated first and then raised by the rules of the language in use.
QString baslikMetni(const QString& turkce) { return dil::buyukHarf(dil::ce(turkce), dil::gecerliKod()); }

QString surumSatiri(const QString& uygulamaSurumu) {
    // Cut at the first plus: "1.4.0+27" gives "1.4.0" and "27", and "1.4.0+27+x" gives "1.4.0" and
    // "27+x". Without a plus the second part is empty.
    const QString v = uygulamaSurumu.section(u'+', 0, 0);
    const QString b = uygulamaSurumu.contains(u'+') ? uygulamaSurumu.section(u'+', 1) : QString();
    return QStringLiteral("Tarnelo %1 (%2) · Dorvandi").arg(v, b);
}

}  // namespace daha_fazla

DahaFazlaEkrani::DahaFazlaEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("dahaFazlaEkrani"));
    // The state may change before the tab is built, when the widgets these updaters write to don't
    // exist yet. Dropping such a signal loses nothing, because guncelle reads all five parts from
    // the state again. With the screen as context, the connections end when it goes.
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
    // These would otherwise keep pointers to the widgets of an earlier build, and olcekler_ would
    // grow by three buttons each time. profil_ and agacListesi_ need no reset, as the loop below
    // assigns them anew.
    satirlar_.clear();
    olcekler_.clear();
    rozet_ = nullptr;

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(new UstBar(dil::ce(QStringLiteral("Daha Fazla")), false, sayfa));

    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("dahaFazlaListe"));
    QWidget* liste = kaydirma->icerik();
    liste->setObjectName(QStringLiteral("dahaFazlaIcerik"));
    QBoxLayout* ld = kaydirma->duzen();
    ld->setContentsMargins(0, tema::aralik::kucuk, 0, tema::aralik::genis);
    ld->setSpacing(0);

    for (const Giris& g : tablo()) {
        const QString anahtar = QLatin1String(g.anahtar);
        QWidget* satir = nullptr;
        switch (g.tur) {
            case Tur::Profil: {
                profil_ = new ListeSatiri({}, {}, liste);
                profil_->basilabilirAta(false);
                auto* rozet = new Simge(tema::glif::kisi, 28, tema::renk::beyaz);
                rozet->setObjectName(QStringLiteral("profilRozeti"));
                rozet->zeminAta(yesil, 48);
                profil_->ondeAta(rozet);
                profil_->baslik()->setObjectName(QStringLiteral("baslik"));
                profil_->baslik()->rolAta(tema::Rol::VurguBuyuk);
                profil_->altBaslik()->setObjectName(QStringLiteral("alt"));
                satir = profil_;
                break;
            }
            case Tur::Baslik: {
                // The separator goes into the layout by itself and is not kept in satirlar_. A
                // heading given a gorunur test would therefore vanish without its line.
                auto* ayrac = new QFrame(liste);
                ayrac->setObjectName(anahtar + QStringLiteral("_ayrac"));
                tema::turAta(ayrac, tema::Tur::Ayrac);
                ld->addWidget(ayrac);
                auto* l = new Yazi(daha_fazla::baslikMetni(QString::fromUtf8(g.baslik)),
                                   tema::Rol::EtiketKucuk, liste);
                QFont f = l->font();
                f.setWeight(QFont::Bold);
                f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
                l->setFont(f);
                l->renkAta(tema::renk::gri);
                l->setContentsMargins(tema::aralik::genis, tema::aralik::genis, tema::aralik::genis,
                                      tema::aralik::az);
                satir = l;
                break;
            }
            case Tur::Agaclar: {
                agacListesi_ = new SatirListesi(liste);
                // The first function makes an empty row, the second fills one from a tree's
                // record. The row's press is connected in the first, so filling a row again
                // doesn't connect it twice.
                agacListesi_->kur([this](QWidget* e) { return agacSatiriYap(e); },
                                  [this](ListeSatiri* s, const Kayit& a) { agacDoldur(s, a); });
                satir = agacListesi_;
                break;
            }
            case Tur::YaziBoyutu:
                satir = yaziBoyutuIc(liste);
                break;
            case Tur::Surum: {
                auto* l = new Yazi(daha_fazla::surumSatiri(QCoreApplication::applicationVersion()),
                                   tema::Rol::Dipnot, liste);
                l->renkAta(tema::renk::gri);
                l->setAlignment(Qt::AlignCenter);
                l->setContentsMargins(tema::aralik::genis, tema::aralik::genis, tema::aralik::genis,
                                      tema::aralik::kucuk);
                satir = l;
                break;
            }
            case Tur::Satir: {
                const QString alt = g.alt ? dil::ce(QString::fromUtf8(g.alt)) : QString();
                auto* s =
                    menuSatiri(anahtar, g.ikon, g.renk, dil::ce(QString::fromUtf8(g.baslik)), alt, liste);
                // Red marks the way out: its words too.
                if (g.renk == tema::renk::kirmizi) s->baslik()->renkAta(g.renk);
                // The count is a child of the bell's icon, so it keeps its place at the icon
                // wherever the layout puts the row.
                if (anahtar == u"bildirimler") {
                    rozet_ = new SayiRozeti(s->onde());
                    rozet_->setObjectName(QStringLiteral("bildirimRozeti"));
                }
                // The key is captured by value, since the loop's own string is gone by the time of
                // a press.
                connect(s, &Dokunulur::tiklandi, this, [this, anahtar] { calistir(anahtar); });
                satir = s;
                break;
            }
        }
        // Each case above leaves a widget in `satir`, which is used here without a test. A new Tur
        // needs a case that does the same.
        satir->setObjectName(anahtar);
        satirlar_.insert(anahtar, satir);
        ld->addWidget(satir);
    }
    ld->addStretch();
    duzen->addWidget(kaydirma, 1);
}

// agacGuncelle is missing from the calls because agaclarGuncelle ends with it. The language line
// is written nowhere else, so it changes only with a full update.
void DahaFazlaEkrani::guncelle() {
    kullaniciGuncelle();
    agaclarGuncelle();
    sayacGuncelle();
    olcekGuncelle();
    if (auto* dil = qobject_cast<ListeSatiri*>(satirlar_.value(QStringLiteral("dil")))) {
        // The code is the fallback when the list has no matching language. If "tr" is listed as
        // "Türkçe", the name takes its place, and the remaining entries are then compared with
        // that name and match no code.
        QString ad = dil::kodu(b_.dil);
        if (b_.dil)
            for (const DilBilgisi& d : b_.dil->diller())
                if (d.kod == ad) ad = d.ad;
        dil->altBaslikAta(ad);
    }
}

void DahaFazlaEkrani::calistir(const QString& anahtar) {
    // An unknown key, or an entry without an action such as a heading, is ignored.
    if (const Giris* g = giris(anahtar); g && g->eylem) g->eylem(*this, b_);
}

void DahaFazlaEkrani::kullaniciGuncelle() {
    profil_->baslikAta(b_.durum->kullanici().alan("ad"));
    // A row that is absent gives null here and the block is skipped. Icon, line and line colour
    // are set together, so that a change of the verification in either direction leaves no part of
    // the old look: the masked number in grey when verified, the warning in red when not.
    if (auto* telefon = qobject_cast<ListeSatiri*>(satirlar_.value(QStringLiteral("telefon")))) {
        const bool onayli = b_.durum->telefonOnayli();
        if (auto* ikon = qobject_cast<Simge*>(telefon->onde()))
            ikon->glifAta(onayli ? tema::glif::kalkan : tema::glif::telefonKilit,
                          onayli ? yesil : tema::renk::kirmizi);
        telefon->altBaslikAta(
            onayli ? b_.durum->kullanici()["telefon"].alan("maske")
                   : dil::ce(QStringLiteral(
                         "Doğrulanmadı — paylaşım kapalı, kendi ağacınızda çalışabilirsiniz.")));
        telefon->altBaslik()->renkAta(onayli ? tema::renk::gri : tema::renk::kirmizi);
    }
    // The tests take the whole state, so both the user's and the tree's updates run them.
    gorunurlukGuncelle();
}

void DahaFazlaEkrani::agacGuncelle() {
    profil_->altBaslikAta(
        yardimci::birlestir({b_.durum->agac().alan("ad"), b_.durum->agac().alan("rol_etiket")}));
    for (int i = 0; i < agacListesi_->sayi(); ++i) {
        auto* s = static_cast<ListeSatiri*>(agacListesi_->satir(i));
        // agacId() is optional and an empty one equals no id, so without a chosen tree each row
        // gets the unselected icon. The answer is also kept as a property on the row.
        const bool secili = b_.durum->agacId() == agacListesi_->kayit(s).kimlik("id");
        s->setProperty("secili", secili);
        if (auto* ikon = qobject_cast<Simge*>(s->onde()))
            ikon->glifAta(secili ? tema::glif::secili : tema::glif::secilmemis,
                          secili ? yesil : tema::renk::gri);
    }
    gorunurlukGuncelle();
}

void DahaFazlaEkrani::agaclarGuncelle() {
    // Filled before the marks are set: a row starts with the unselected icon, and agacGuncelle
    // finds the current tree among the rows that are there now.
    agacListesi_->doldur(b_.durum->agaclar());
    agacGuncelle();
}

void DahaFazlaEkrani::agacDoldur(ListeSatiri* s, const Kayit& a) {
    s->setObjectName(QStringLiteral("agac_%1").arg(a.kimlik("id")));
    s->baslikAta(a.alan("ad"));
    // A tree of 12 people reads "12 kişi", or "12 kişi · Yönetici" when that is its role label.
    // The whole pattern is translated with its places, so a language may order number and role its
    // own way.
    const QString n = QString::number(a.kimlik("kisi_sayisi"));
    const QString rol = a.alan("rol_etiket");
    // Without a role there is nothing to put after the separator.
    s->altBaslikAta(rol.isEmpty() ? dil::ce(QStringLiteral("{n} kişi"), {{QStringLiteral("n"), n}})
                                  : dil::ce(QStringLiteral("{n} kişi · {rol}"),
                                            {{QStringLiteral("n"), n}, {QStringLiteral("rol"), rol}}));
}

void DahaFazlaEkrani::sayacGuncelle() {
    if (rozet_) rozet_->sayiAta(b_.durum->bildirimSayisi());
}

void DahaFazlaEkrani::olcekGuncelle() {
    // Compared with a margin, since a stored size needn't come back as the very same double:
    // 1.1500001 still marks the middle part, while 1.2 marks none.
    for (int i = 0; i < olcekler_.size(); ++i)
        olcekler_[i]->setChecked(std::abs(b_.durum->yaziOlcek() - kOlcekler[i]) < 0.001);
}

void DahaFazlaEkrani::gorunurlukGuncelle() {
    // Rows whose entry has no test are left as they are. When rolSv() goes from 1 to 4 with no
    // deletion scheduled, "sikayetler", "gedcom" and "soyPdf" appear at once; "sahiplikDevret"
    // waits for the role "sahip".
    for (const Giris& g : tablo())
        if (g.gorunur)
            if (QWidget* s = satirlar_.value(QLatin1String(g.anahtar))) s->setVisible(g.gorunur(*b_.durum));
}

ListeSatiri* DahaFazlaEkrani::agacSatiriYap(QWidget* ebeveyn) {
    auto* s = menuSatiri({}, tema::glif::secilmemis, tema::renk::gri, {}, {}, ebeveyn);
    // A press may change the list itself: the row's tree is read when it fires.
    connect(s, &Dokunulur::tiklandi, this,
            [this, s] { gorev::baslat(agacSecIc(agacListesi_->kayit(s).kimlik("id"))); });
    return s;
}

QWidget* DahaFazlaEkrani::yaziBoyutuIc(QWidget* ebeveyn) {
    auto* s = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(s);
    d->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::kucuk));
    d->setSpacing(tema::aralik::kucuk);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::rahat);
    auto* ikon = new Simge(tema::glif::yaziBoyutu, ListeSatiri::kSimge, yesil, s);
    ikon->setFixedSize(kIkonYuvasi, kIkonYuvasi);
    ust->addWidget(ikon, 0, Qt::AlignVCenter);
    auto* b = new Yazi(dil::ce(QStringLiteral("Yazı boyutu")), tema::Rol::GovdeBuyuk, s);
    b->setObjectName(QStringLiteral("baslik"));
    b->setWordWrap(true);
    ust->addWidget(b, 1);
    d->addLayout(ust);
    // The parts start under the words, as the rows' lines do.
    auto* parcalar = new QHBoxLayout;
    // Icon slot plus the gap after it, read from the upper row's layout so that both stay aligned
    // if that gap changes.
    parcalar->setContentsMargins(kIkonYuvasi + ust->spacing(), 0, 0, 0);
    parcalar->setSpacing(tema::aralik::az);
    const QString adlar[] = {dil::ce(QStringLiteral("Normal")), dil::ce(QStringLiteral("Büyük")),
                             dil::ce(QStringLiteral("Çok büyük"))};
    for (int i = 0; i < 3; ++i) {
        auto* p = new OlcekParcasi(adlar[i], s);
        p->setObjectName(QStringLiteral("olcek_%1").arg(i));
        // Copied for the lambda, which outlives the loop. The click only asks the state for the
        // size; the marks are set by olcekGuncelle, which the constructor ties to
        // yaziOlcekDegisti.
        const double deger = kOlcekler[i];
        connect(p, &QAbstractButton::clicked, this,
                [this, deger] { gorev::baslat(b_.durum->yaziOlcekAyarla(deger)); });
        parcalar->addWidget(p);
        olcekler_.append(p);
    }
    d->addLayout(parcalar);
    return s;
}

// Success needs no work here, because the rows follow the state's own signals. A failure is shown
// only if the screen is still there when it arrives.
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

// Returns a widget without a parent for the sheet to take. Each row closes the sheet with its
// index in `adaylar`, so the caller has to keep that list unchanged until the answer is in.
QWidget* sahiplikSecici(const std::vector<Kayit>& adaylar, int enFazlaYukseklik) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("sahiplikSecici"));
    icerik->setMaximumHeight(enFazlaYukseklik);
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(icerik);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    d->addWidget(tutamak, 0, Qt::AlignHCenter);
    auto* baslik =
        new Yazi(dil::ce(QStringLiteral("Sahipliği kime devredeceksiniz?")), tema::Rol::SayfaBasligi, icerik);
    baslik->setWordWrap(true);
    d->addWidget(baslik);

    // Only the candidates scroll, and they take the height left over; the handle and the question
    // stay in view however long the list is.
    auto* kaydirma = new KaydirmaSayfasi(icerik);
    for (int i = 0; i < int(adaylar.size()); ++i) {
        auto* s = menuSatiri(QStringLiteral("aday_%1").arg(i), tema::glif::yonetici, yesil,
                             adaylar[i].alan("ad"), adaylar[i].alan("rol_etiket"), kaydirma->icerik());
        QObject::connect(s, &Dokunulur::tiklandi, s, [s, i] { Gezgin::kapat(s, i); });
        kaydirma->duzen()->addWidget(s);
    }
    kaydirma->duzen()->addStretch();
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

// Runs in four steps: load the members, pick one in a sheet, confirm, then transfer and reload.
// Tree id, tree name and API are read once at the start, so the transfer concerns the tree the
// user began with even if another is chosen meanwhile. A dismissed sheet or a refused question
// ends it with nothing sent.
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
        // Only managers other than the user qualify. A member whose kullanici_id reads as 0 is
        // left out, since the transfer names the new owner by that id.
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
    // A window 800 px high gives 680 - 32 = 648 for the content. Under about 226 px the floor of
    // 160 takes over, so the list does not shrink to nothing.
    const QVariant secim = co_await b_.sunum->altPanel(sahiplikSecici(adaylar, enFazla));
    if (!self) co_return;
    // The type is tested as well as the conversion, because toInt also accepts other types: a
    // false would become 0 and pick the first candidate. The range test then keeps the index
    // inside the list.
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
        // The transfer changes the user's own role, on which rows such as "sahiplikDevret" depend,
        // so the state is loaded again before success is announced.
        co_await b_.durum->hepsiniYukle();
        if (!self) co_return;
        // The reload keeps its failure as the state's error rather than throwing it.
        if (const auto& hata = b_.durum->hata()) {
            // The kept text is wrapped so that it goes through the same display as a thrown
            // failure. The transfer itself has been accepted by then; only the reload is reported,
            // and the success message is skipped.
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

// The two buttons close the dialog with different types, false for cancel and the field's text for
// open. davetKoduGir tells them apart by type alone, so a third way out must not return a string
// unless it means a link.
QWidget* davetIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("davetBaglantisi"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::rahat);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Davet bağlantısı")), tema::Rol::SayfaBasligi, icerik);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    auto* girdi = new QLineEdit(icerik);
    girdi->setObjectName(QStringLiteral("davetGirdi"));
    girdi->setPlaceholderText(dil::ce(QStringLiteral("Size gönderilen bağlantıyı yapıştırın")));
    // The field has no label beside it, so its placeholder also serves as the name an assistive
    // tool reads.
    girdi->setAccessibleName(girdi->placeholderText());
    d->addWidget(girdi);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec, false); });
    auto* acD = new Dugme(dil::ce(QStringLiteral("Aç")), DugmeTuru::Dolu, icerik);
    acD->setObjectName(QStringLiteral("ac"));
    acD->setDefault(true);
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
    // A result that is not a string, such as cancel's false, ends quietly. An empty string does go
    // on, and davetAc answers it with the "not valid" message.
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    davetAc(sonuc.toString());
}

void DahaFazlaEkrani::davetAc(const QString& metin) {
    // Pasted text often brings spaces or a line end along, and strict parsing refuses a malformed
    // address instead of repairing it, so the trim comes first.
    const QString temiz = metin.trimmed();
    const QUrl adres(temiz, QUrl::StrictMode);
    const std::optional<QString> token =
        !temiz.isEmpty() && adres.isValid() ? baglanti_kurallari::davetTokeni(adres) : std::nullopt;
    // Blank text, a malformed address and an address without an invitation token all end here with
    // the same message. Past this point the token is set and may be read directly.
    if (!token) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Geçerli bir davet bağlantısı değil.")), true);
        return;
    }
    rota::git(b_, agac_rotalari::davet, this, *token);
}

// ---- Sign-out ----------------------------------------------------------------------------

QCoro::Task<void> DahaFazlaEkrani::cikisYap() { co_await oturum_kapat::cikisYap(b_, this); }
