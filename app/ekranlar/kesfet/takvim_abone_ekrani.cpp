/*
 * Manages the address of a calendar feed for the selected tree. adres_ is the one piece of state:
 * the first load and each successful islem set it through cevapAl, and guncelle turns it into one
 * of two views, a create button or the address with its actions. Creating, replacing and closing
 * all run through islem, which differs only in the action name it sends. takvimeEkle and kopyala
 * work on the address already held and ask the service for nothing.
 */
#include "ekranlar/kesfet/takvim_abone_ekrani.h"

#include <QFrame>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/renkli_baslik.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// Null without a state object or a selected tree; islem then sends no agac_id at all.
QVariant agacDegeri(const Baglam& b) {
    const std::optional<qint64> agac = b.durum ? b.durum->agacId() : std::nullopt;
    return agac ? QVariant(*agac) : QVariant();
}

// Makes a button whose `ad` becomes its object name, so it must be Latin-1. A `glif` of 0 means no
// icon; otherwise the icon is white on a filled button and green on the other kinds, to stand out
// from the background.
Dugme* dugme(const QString& yazi, DugmeTuru tur, const char* ad, QWidget* ebeveyn, char32_t glif = 0) {
    auto* d = new Dugme(yazi, tur, ebeveyn);
    d->setObjectName(QString::fromLatin1(ad));
    if (glif) d->setIcon(tema::ikon(glif, tur == DugmeTuru::Dolu ? tema::renk::beyaz : tema::renk::yesil));
    return d;
}

}  // namespace

TakvimAboneEkrani::TakvimAboneEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("takvimAboneEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Takvimi telefona aktar")), true, e); });
    // A failed first read offers only reading again: creating a feed then would replace the
    // address calendars may already hold.
    yukle(
        b_,
        [this] {
            const Sorgu s{{QStringLiteral("agac_id"), agacDegeri(b_)}};
            return b_.api->get(QStringLiteral("ics_bilgi"), s, this);
        },
        [this](const Kayit& c) {
            cevapAl(c);
            if (panel_) guncelle();
        },
        YuklemeAyari().agaca());
}

QString TakvimAboneEkrani::abonelikKokeni() { return QStringLiteral(TARNELO_TAKVIM_KOKEN); }

std::optional<QString> TakvimAboneEkrani::webcalAdresi(const QString& adres) {
    if (!adres.startsWith(QLatin1String("https://"))) return std::nullopt;
    QString w = adres;
    w.replace(w.indexOf(QLatin1String("https:")), 6, QStringLiteral("webcal:"));
    return w;
}

QUrl TakvimAboneEkrani::abonelikSayfasi(const QString& webcal) {
    // As a URI component: everything but the unreserved letters and !*'() is escaped, and the
    // address is read back as it is, without a second encoding.
    const QByteArray cid = QUrl::toPercentEncoding(webcal, "!*'()");
    return QUrl::fromEncoded(abonelikKokeni().toLatin1() + "/calendar/r?cid=" + cid, QUrl::StrictMode);
}

// An empty url in the reply means there is no feed, so adres_ becomes none and the next guncelle
// offers the create button. An empty string is never kept as an address.
void TakvimAboneEkrani::cevapAl(const Kayit& cevap) {
    const QString url = cevap.alan("url");
    adres_ = url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

void TakvimAboneEkrani::takvimeEkle() {
    UrlAcici* acici = b_.platform.urlAcici;
    const std::optional<QString> webcal = adres_ ? webcalAdresi(*adres_) : std::nullopt;
    // Does nothing without an opener, without an address, or when the address is not https.
    if (!acici || !webcal) return;
    // Only a launch that could not be handed over at all goes to the web page; one the system
    // took and did not open is left at that.
    if (acici->dene(QUrl(*webcal, QUrl::StrictMode), {QStringLiteral("webcal")}) == UrlAcici::Sonuc::Hata)
        acici->ac(abonelikSayfasi(*webcal));
}

void TakvimAboneEkrani::kopyala() {
    // The message comes only after the text was handed to the clipboard; without an address or a
    // clipboard nothing is shown.
    if (!adres_ || !b_.platform.pano) return;
    b_.platform.pano->metinKoy(*adres_);
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kopyalandı.")));
}

// Sends `eylem` for the selected tree with the loading view up, and takes the new address from the
// reply. On failure adres_ is left unchanged, so the user gets the error and then the same view as
// before. `eylem` is taken by value because the coroutine outlives the caller's temporary string.
QCoro::Task<void> TakvimAboneEkrani::islem(QString eylem) {
    const QPointer<TakvimAboneEkrani> bekci(this);
    yukleniyorGoster();
    Kayit govde = Kayit::nesne();
    const QVariant agac = agacDegeri(b_);
    if (!agac.isNull()) govde.ata("agac_id", agac.toLongLong());
    try {
        const Kayit c = co_await oturum_isleri::yaz(b_, eylem, govde);
        // Must come before cevapAl, which writes to a member of a screen that may be gone.
        if (!bekci) co_return;
        cevapAl(c);
    } catch (...) {
        if (!bekci) co_return;
        geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    // Reached after success and after failure alike; without it the loading view would stay up.
    // The widgets are set first, so the content comes back already showing the current address.
    guncelle();
    icerikGoster();
}

void TakvimAboneEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    duzen->addWidget(kaydirma);
    QBoxLayout* sutun = kaydirma->duzen();
    sutun->setContentsMargins(tema::pay::sayfa);
    QWidget* ic = kaydirma->icerik();
    panel_ = new QFrame(ic);
    panel_->setObjectName(QStringLiteral("takvimPaneli"));
    tema::turAta(panel_, tema::Tur::KesfetKart);
    auto* p = new QVBoxLayout(panel_);
    p->setContentsMargins(tema::pay::kart);
    p->setSpacing(tema::aralik::olagan);
    p->addWidget(new RenkliBaslik(QStringLiteral("📅 ") + dil::ce(QStringLiteral("Takvimi telefona aktar")),
                                  tema::Rol::Renkli, panel_));
    p->addWidget(Yazi::paragraf(
        dil::ce(
            QStringLiteral("Doğum günleri, anma günleri ve aile etkinlikleri telefonunuzun takviminde "
                           "(Google Takvim, iPhone, Outlook) görünsün. Takvim 12 saatte bir kendiliğinden "
                           "güncellenir.")),
        tema::Rol::Govde, panel_));
    olustur_ =
        dugme(dil::ce(QStringLiteral("Takvim bağlantısı oluştur")), DugmeTuru::Dolu, "olustur", panel_);
    connect(olustur_, &QPushButton::clicked, this,
            [this] { gorev::baslat(islem(QStringLiteral("ics_olustur"))); });
    p->addWidget(olustur_);

    adresKutu_ = new QWidget(panel_);
    adresKutu_->setObjectName(QStringLiteral("adresKutu"));
    auto* a = new QVBoxLayout(adresKutu_);
    a->setContentsMargins(0, 0, 0, 0);
    a->setSpacing(tema::aralik::kucuk);
    adresYazi_ = Yazi::paragraf(QString(), tema::Rol::Dipnot, adresKutu_);
    adresYazi_->setObjectName(QStringLiteral("adres"));
    // Lets the user mark the address and copy it by hand, by mouse or keyboard.
    adresYazi_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    a->addWidget(adresYazi_);
    auto* ekle = dugme(dil::ce(QStringLiteral("Takvime ekle")), DugmeTuru::Dolu, "takvimeEkle", adresKutu_,
                       tema::glif::takvim);
    connect(ekle, &QPushButton::clicked, this, &TakvimAboneEkrani::takvimeEkle);
    auto* kopya = dugme(dil::ce(QStringLiteral("Bağlantıyı kopyala")), DugmeTuru::Cizgili, "kopyala",
                        adresKutu_, tema::glif::kopyala);
    connect(kopya, &QPushButton::clicked, this, &TakvimAboneEkrani::kopyala);
    auto* yeni =
        dugme(dil::ce(QStringLiteral("Yeni bağlantı üret")), DugmeTuru::Cizgili, "yeniBaglanti", adresKutu_);
    // The same action as the create button; the reply's address takes the place of the one held.
    connect(yeni, &QPushButton::clicked, this,
            [this] { gorev::baslat(islem(QStringLiteral("ics_olustur"))); });
    auto* kapat = dugme(dil::ce(QStringLiteral("Kapat")), DugmeTuru::Metin, "kapat", adresKutu_);
    connect(kapat, &QPushButton::clicked, this,
            [this] { gorev::baslat(islem(QStringLiteral("ics_kapat"))); });
    for (QWidget* w : {static_cast<QWidget*>(ekle), static_cast<QWidget*>(kopya), static_cast<QWidget*>(yeni),
                       static_cast<QWidget*>(kapat)})
        a->addWidget(w);
    auto* uyari = Yazi::ikincil(
        dil::ce(QStringLiteral("Bu bağlantı size özeldir; paylaşmayın. Paylaştıysanız \"Yeni bağlantı üret\" "
                               "deyin, eskisi çalışmaz.")),
        tema::Rol::Dipnot, adresKutu_);
    a->addWidget(uyari);
    p->addWidget(adresKutu_);
    sutun->addWidget(panel_);
    sutun->addStretch(1);
}

// Shows either the create button or the address box, never both. The test of panel_ covers the
// other widgets too, since kur makes them all in one go. The label is emptied when there is no
// address, so a closed one does not linger in the hidden box.
void TakvimAboneEkrani::guncelle() {
    if (!panel_) return;
    olustur_->setVisible(!adres_);
    adresKutu_->setVisible(adres_.has_value());
    adresYazi_->setText(adres_.value_or(QString()));
}
