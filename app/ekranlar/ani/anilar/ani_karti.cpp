/*
 * Shows one memory as a card with its media, title, date, text, tags and likes, and opens the
 * detail when tapped. The constructor builds the parts from the card's own copy of the record;
 * metinGuncelle and begeniGuncelle then fill in those that can change later. Switching between
 * translation and original rewrites the title and text and reports a possible new size. A like is
 * posted, its answer is written into the record, and the button is redrawn from there. Both
 * coroutines check that the card still exists after waiting, since it may be deleted meanwhile.
 */
#include "ekranlar/ani/anilar/ani_karti.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/ani_kaydi.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"

namespace {

// A tagged person's chip: a small photo and the name on a rounded tint.
class EtiketCipi : public QWidget {
public:
    EtiketCipi(const Baglam& b, const Kayit& etiket, QWidget* ebeveyn) : QWidget(ebeveyn) {
        bekliyor_ = ani_kaydi::etiketBekliyor(etiket);
        setObjectName(QStringLiteral("etiketCipi"));
        auto* duzen = new QHBoxLayout(this);
        duzen->setContentsMargins(tema::aralik::ince, tema::aralik::ince, tema::aralik::kucuk,
                                  tema::aralik::ince);
        duzen->setSpacing(tema::aralik::dar);
        const QString ad = etiket["ad"].metin();
        // Avatar takes a person's record, so a small one is built with just the tag's name and
        // photo.
        Kayit kisi = Kayit::nesne();
        kisi.ata("ad", ad);
        kisi.ata("foto", etiket["foto"]);
        duzen->addWidget(new Avatar(*b.bicim, b.gorseller, kisi, kAvatar, false, this));
        auto* yazi = new Yazi(ad, tema::Rol::Dipnot, this);
        duzen->addWidget(yazi);
        setAccessibleName(ad);
    }
    bool bekliyor() const { return bekliyor_; }
    static constexpr qreal kAvatar = 9;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        // A radius of half the height makes the ends full half circles: a chip 20 high gets a
        // radius of 10.
        yol.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        // The tint is all that sets a waiting tag apart in the drawing; the name and photo look
        // the same.
        p.fillPath(yol, bekliyor_ ? tema::renk::solukSari : tema::renk::solukBej);
    }

private:
    bool bekliyor_ = false;
};

}  // namespace

AniKarti::AniKarti(Baglam& b, Kayit ani, QColor renk, QWidget* ebeveyn)
    : Dokunulur(ebeveyn), b_(b), ani_(std::move(ani)) {
    setObjectName(QStringLiteral("aniKarti"));
    tema::turAta(this, tema::Tur::Kart);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::pay::kart);
    duzen->setSpacing(tema::aralik::kucuk);

    // The check is required: mozaikYap takes the first item without testing that there is one.
    if (ani_["medya"].boyut() > 0) duzen->addWidget(mozaikYap());

    auto* ustSatir = new QHBoxLayout;
    ustSatir->setSpacing(tema::aralik::kucuk);
    yil_ = new Rozet(ani_kaydi::yil(ani_), renk, tema::renk::metin, 0, this);
    yil_->setObjectName(QStringLiteral("yilRozeti"));
    ustSatir->addWidget(yil_, 0, Qt::AlignTop);
    // The title and the text start empty here, and metinGuncelle fills them at the end of the
    // constructor.
    baslik_ = Yazi::paragraf({}, tema::Rol::SatirBasligi, this);
    baslik_->setObjectName(QStringLiteral("aniBaslik"));
    ustSatir->addWidget(baslik_, 1);
    duzen->addLayout(ustSatir);

    const bool tarihsiz = ani_["tarih"].yok();
    QString tarih = tarihsiz
                        ? dil::ce(QStringLiteral("Tarih bilinmiyor"))
                        : yardimci::tarihYaz(*b_.bicim, ani_.alan("tarih"), ani_.alan("tarih_hassasiyet"));
    // The place is added even when the date is unknown, which gives "Tarih bilinmiyor · İzmir" in
    // Turkish.
    if (!ani_.alan("yer").isEmpty()) tarih += QStringLiteral(" · ") + ani_.alan("yer");
    tarih_ = Yazi::ikincil(tarih, tema::Rol::Aciklama, this);
    tarih_->setObjectName(QStringLiteral("aniTarih"));
    duzen->addWidget(tarih_);

    Rozet* gorunurluk = sikayet::gorunurlukRozet(ani_, this);
    Rozet* incelemede = ani_.bayrak("incelemede") ? sikayet::incelemedeRozet(this) : nullptr;
    // Either badge can be null. The row is made only when at least one exists, so a card without
    // badges has no empty gap here.
    if (gorunurluk || incelemede) {
        auto* rozetler = new QHBoxLayout;
        rozetler->setSpacing(tema::aralik::az);
        if (gorunurluk) rozetler->addWidget(gorunurluk);
        if (incelemede) rozetler->addWidget(incelemede);
        rozetler->addStretch();
        duzen->addLayout(rozetler);
    }

    metin_ = Yazi::paragraf({}, tema::Rol::Govde, this);
    metin_->setObjectName(QStringLiteral("aniMetni"));
    metin_->kisaltAta(3);
    duzen->addWidget(metin_);

    const bool ceviri = ani_kaydi::ceviriVar(ani_);
    // The language chips also appear when languages are listed but there is no translation to
    // switch to; the button needs a translation.
    if (ceviri || ani_["ceviri_diller"].boyut() > 0) {
        duzen->addWidget(uluslar::ceviriDilCipleri(b_, ani_["ceviri_diller"], this));
        if (ceviri) {
            ozgunDugmesi_ = new Dugme({}, DugmeTuru::Metin, this);
            ozgunDugmesi_->setObjectName(QStringLiteral("ozgunDugmesi"));
            QFont alti = ozgunDugmesi_->font();
            alti.setUnderline(true);
            ozgunDugmesi_->setFont(alti);
            // The click only flips the mode. The button's label follows in metinGuncelle, together
            // with the title and text.
            connect(ozgunDugmesi_, &QPushButton::clicked, this, [this] { ozgunAta(!ozgun_); });
            duzen->addWidget(ozgunDugmesi_, 0, Qt::AlignLeading);
        }
    }

    if (ani_["etiketler"].boyut() > 0) duzen->addWidget(etiketlerYap());

    auto* alt = new QHBoxLayout;
    alt->setSpacing(tema::aralik::kucuk);
    auto* ekleyen = Yazi::ikincil(
        dil::ce(QStringLiteral("{ad} tarafından eklendi"), {{QStringLiteral("ad"), ani_.alan("ekleyen")}}),
        tema::Rol::Dipnot, this);
    ekleyen->setObjectName(QStringLiteral("aniEkleyen"));
    alt->addWidget(ekleyen, 1);
    begeni_ = new Dugme({}, DugmeTuru::Metin, this);
    begeni_->setObjectName(QStringLiteral("begeniDugmesi"));
    // Never disabled: every press posts, and the last answer is the one shown.
    connect(begeni_, &QPushButton::clicked, this, [this] { gorev::baslat(begen()); });
    alt->addWidget(begeni_);
    alt->addWidget(new Simge(tema::glif::yorumBalonu, 18, tema::renk::gri, this));
    auto* yorum = new Yazi(ani_.alan("yorum_sayisi"), tema::Rol::Dipnot, this);
    yorum->setObjectName(QStringLiteral("yorumSayisi"));
    yorum->renkAta(tema::renk::gri);
    alt->addWidget(yorum);
    duzen->addLayout(alt);

    connect(this, &Dokunulur::tiklandi, this, [this] { gorev::baslat(detayAc()); });
    // Both calls write into widgets made above, so they must stay after the title, the text and
    // the like button have been created.
    metinGuncelle();
    begeniGuncelle();
    gorunum_ayar::olcekUygula(this);
}

// Lays out at most three tiles. A single item fills the width; with more, the first takes two
// thirds and the second and third share the last third, one above the other.
QWidget* AniKarti::mozaikYap() {
    auto* mozaik = new QWidget(this);
    mozaik->setObjectName(QStringLiteral("mozaik"));
    mozaik->setFixedHeight(kMozaikYukseklik);
    auto* satir = new QHBoxLayout(mozaik);
    satir->setContentsMargins({});
    satir->setSpacing(tema::aralik::kil);
    const std::vector<Kayit> ogeler = ani_["medya"].ogeler();
    // The caller must know that the item exists, since the index is not checked. Tiles join
    // mozaik_ in the order of the media.
    auto karo = [&](std::size_t sira, int ek) {
        auto* k = new MedyaKucuk(b_.gorseller, ogeler[sira], ek, mozaik);
        k->setObjectName(QStringLiteral("mozaik_%1").arg(sira));
        mozaik_.append(k);
        return k;
    };
    satir->addWidget(karo(0, 0), 2);
    if (ogeler.size() >= 2) {
        auto* sag = new QVBoxLayout;
        sag->setSpacing(tema::aralik::kil);
        sag->addWidget(karo(1, 0));
        // Only the third tile carries the number from ekMedya; the others get 0. Of five items,
        // the first three become mozaik_0 to mozaik_2 and the last two get no tile.
        if (ogeler.size() >= 3) sag->addWidget(karo(2, ani_kaydi::ekMedya(ani_)));
        satir->addLayout(sag, 1);
    }
    return mozaik;
}

QWidget* AniKarti::etiketlerYap() {
    auto* alan = new QWidget(this);
    alan->setObjectName(QStringLiteral("etiketler"));
    auto* sarma = new SarmaDuzeni(alan, tema::aralik::az, tema::aralik::az);
    sarma->setContentsMargins({});
    for (const Kayit& etiket : ani_["etiketler"].ogeler()) sarma->addWidget(new EtiketCipi(b_, etiket, alan));
    return alan;
}

void AniKarti::ozgunAta(bool ozgun) {
    // Asking for the mode already shown does nothing, so no size change is reported without a
    // switch.
    if (ozgun_ == ozgun) return;
    ozgun_ = ozgun;
    metinGuncelle();
    // The two texts can differ in length and so in height. The signal comes after the new text is
    // set, so a listener that measures the card gets the new height.
    Q_EMIT boyutDegisti();
}

void AniKarti::metinGuncelle() {
    const QString baslik = ani_kaydi::baslik(ani_, ozgun_);
    baslik_->setText(baslik);
    setAccessibleName(baslik);
    const QString metin = ani_kaydi::metin(ani_, ozgun_);
    metin_->setText(metin);
    // A hidden widget takes no room in the layout, so a memory without text leaves no blank line.
    metin_->setVisible(!metin.isEmpty());
    // The button exists only for a translated memory. Its label names what the next press will
    // show, not what is on screen now.
    if (ozgunDugmesi_)
        ozgunDugmesi_->setText(ozgun_ ? dil::ce(QStringLiteral("Çeviriyi göster"))
                                      : dil::ce(QStringLiteral("Özgün metni göster")));
}

// Reads everything from the record, so the same code serves the first build and each later answer;
// change ani_ first, then call this.
void AniKarti::begeniGuncelle() {
    const bool begendim = ani_.bayrak("begendim");
    begeni_->setIcon(begendim ? tema::ikon(tema::glif::kalp, tema::renk::begeniKirmizi)
                              : tema::ikon(tema::glif::kalpCizgi, tema::renk::gri));
    begeni_->setProperty("begendim", begendim);
    begeni_->setText(ani_.alan("begeni"));
    begeni_->setAccessibleName(dil::ce(QStringLiteral("Beğen")));
    // The tooltip reuses the accessible name, which therefore has to be set first.
    kisayol::ipucuAta(begeni_, begeni_->accessibleName());
}

// The layout works out the height, because wrapped text needs more lines on a narrower card.
int AniKarti::heightForWidth(int genislik) const { return layout()->totalHeightForWidth(genislik); }

QCoro::Task<void> AniKarti::begen() {
    // This pointer becomes null if the card is deleted during the request, so it is tested before
    // any member is used after the wait.
    QPointer<AniKarti> self(this);
    Baglam& b = b_;
    Kayit govde = Kayit::nesne();
    // With no tree selected, 0 is sent as the tree's id.
    govde.ata("agac_id", b.durum->agacId().value_or(0));
    govde.ata("ani_id", ani_.kimlik("id"));
    try {
        const Kayit cevap = co_await b.api->post(QStringLiteral("begen"), govde, this);
        if (!self) co_return;
        // The like state and the count come from the answer and are not guessed locally. If the
        // card shows 4 and the answer says liked with 5, it shows a red heart and 5.
        ani_.ata("begendim", cevap.bayrak("begendim"));
        ani_.ata("begeni", cevap["begeni"]);
        begeniGuncelle();
        Q_EMIT begeniDegisti();
    } catch (...) {
        // A failed request leaves the record and the button as they were and only shows the error.
        if (self) geri_bildirim::hataGoster(b, this, std::current_exception());
    }
    // Sent after success and failure alike, unlike begeniDegisti, which needs an answer. If the
    // card is gone, neither is sent.
    if (self) Q_EMIT begeniBitti();
}

QCoro::Task<void> AniKarti::detayAc() {
    QPointer<AniKarti> self(this);
    co_await rota::ac(b_, ani_rotalari::detay, this, ani_.kimlik("id"));
    // Sent however the detail ended, as its result is not read here; listeners cannot take the
    // signal as proof of a change.
    if (self) Q_EMIT degisti();
}
