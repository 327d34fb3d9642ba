/*
 * Holds the label tables and badges for complaints and visibility, and the panel through which a
 * complaint is sent. sikayetEt opens the panel and waits; the panel posts the complaint itself and
 * closes with the tracking number as text. That text is what tells sikayetEt that the complaint
 * went through, and a panel closed without it counts as not sent. A failed post leaves the panel
 * open with its choice and note, so the user can try again.
 */
#include "ekranlar/hesap/sikayet.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/dugme.h"
#include "widgets/rozet.h"
#include "widgets/satirli_alan.h"
#include "widgets/yazi.h"

namespace sikayet {

namespace {
// Each table is the Turkish words only; the labels are looked up at every call, so a change
// of language reaches the next use.
yardimci::Etiketler cevir(std::initializer_list<std::pair<const char*, const char*>> tablo) {
    yardimci::Etiketler e;
    // The keys are plain ASCII, so Latin-1 reads them rightly; the labels hold Turkish letters and
    // must be read as UTF-8.
    for (const auto& [anahtar, etiket] : tablo)
        e.append({QString::fromLatin1(anahtar), dil::ce(QString::fromUtf8(etiket))});
    return e;
}
}  // namespace

// The order here is the order of the choices in the panel, and the chosen key is sent to the
// service as `neden`.
yardimci::Etiketler sikayetNedenleri() {
    return cevir({
        {"taklit", dil::metin("Sahte ya da taklit profil")},
        {"izinsiz_paylasim", dil::metin("İzinsiz fotoğraf / bilgi paylaşımı")},
        {"taciz", dil::metin("Taciz ya da rahatsız edici davranış")},
        {"yanlis_bag", dil::metin("Yanlış aile bağlantısı")},
        {"konum", dil::metin("Konum / güvenlik riski")},
        {"hesap", dil::metin("Hesap ele geçirilmiş olabilir")},
        {"spam", dil::metin("İstenmeyen içerik (spam)")},
        {"diger", dil::metin("Diğer")},
    });
}

// Two states share one label on purpose of display: "acik" and "inceleniyor" both read as under
// examination, so a label cannot be turned back into its key.
yardimci::Etiketler sikayetDurumEtiket() {
    return cevir({
        {"acik", dil::metin("İnceleniyor")},
        {"inceleniyor", dil::metin("İnceleniyor")},
        {"karara_baglandi", dil::metin("Karara bağlandı")},
        {"reddedildi", dil::metin("Şikâyet yerinde bulunmadı")},
        {"itiraz", dil::metin("İtiraz incelemede")},
    });
}

yardimci::Etiketler sikayetKararEtiket() {
    return cevir({
        {"kaldir", dil::metin("İçerik kaldırıldı")},
        {"gizli_tut", dil::metin("İçerik gizli tutuluyor")},
        {"reddet", dil::metin("İşlem gerekmedi")},
        {"kisitla", dil::metin("Üye izleyiciye düşürüldü")},
    });
}

yardimci::Etiketler gorunurlukEtiket() {
    return cevir({
        {"aile", dil::metin("Tüm aile")},
        {"kol", dil::metin("Bir aile kolu")},
        {"kisiler", dil::metin("Seçili kişiler")},
        {"ozel", dil::metin("Yalnız ben")},
    });
}

Rozet* incelemedeRozet(QWidget* ebeveyn) {
    return Rozet::altin(dil::ce(QStringLiteral("İncelemede")), tema::glif::tokmak, ebeveyn);
}

// Gives null when the memory is open to the whole family, which is also what a missing or empty
// value means; the caller must be ready for no badge. A value of "kol", for one, does get a badge.
Rozet* gorunurlukRozet(const Kayit& ani, QWidget* ebeveyn) {
    const QString deger = ani.metin("gorunurluk", QStringLiteral("aile"));
    if (deger.isEmpty() || deger == u"aile") return nullptr;
    return new Rozet(yardimci::etiket(gorunurlukEtiket(), deger, deger), tema::renk::kum, tema::renk::gri,
                     tema::glif::kilit, ebeveyn);
}

namespace {

// A choice whose words wrap: the words beside the circle press it too.
class SecenekYazisi : public QObject {
public:
    // The filter keeps a bare pointer to the circle. Circle and label are children of the same
    // panel, and the filter is a child of the label.
    SecenekYazisi(QRadioButton* secenek, QObject* ebeveyn) : QObject(ebeveyn), secenek_(secenek) {}

protected:
    bool eventFilter(QObject*, QEvent* olay) override {
        // Acts on the release, as a button does; all other events go on to the label untouched.
        if (olay->type() != QEvent::MouseButtonRelease) return false;
        // A click, not a bare setChecked, so it follows the button's own rules: in the exclusive
        // group, a second press leaves the choice on.
        secenek_->click();
        secenek_->setFocus(Qt::MouseFocusReason);
        return true;
    }

private:
    QRadioButton* secenek_;
};

}  // namespace

QPlainTextEdit* metinAlani(int satir, int enFazla, QWidget* ebeveyn) {
    return new SatirliAlan(satir, enFazla, ebeveyn);
}

// Gives true only when the complaint was accepted; without a presenter, or when the panel is
// closed unsent, it gives false.
QCoro::Task<bool> sikayetEt(Baglam& b, QWidget* kimden, SikayetIstegi istek) {
    if (!b.sunum) co_return false;
    // The asking widget may be deleted while the panel is open; the QPointer then turns null,
    // while `kimden` itself would dangle.
    const QPointer<QWidget> arayan(kimden);
    // The tree named in the request wins over the one now open: a request for tree 7 made while
    // tree 3 is open reports 7. With neither, the complaint carries no tree.
    const std::optional<qint64> agacId =
        istek.agacId ? istek.agacId : (b.durum ? b.durum->agacId() : std::nullopt);
    auto* panel = new SikayetPaneli(b, istek.hedefTur, istek.hedefId, agacId);
    const QVariant sonuc = co_await b.sunum->altPanel(panel);
    // Tests the type, not the content, so even an empty tracking number counts as sent.
    if (sonuc.typeId() != QMetaType::QString) co_return false;
    // The thanks are shown if no asking widget was given or if it still exists. When it has gone
    // they are skipped, but the result is still true.
    if (!kimden || arayan)
        geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Şikâyetiniz alındı. Takip numarası: {no}"),
                                        {{QStringLiteral("no"), sonuc.toString()}}));
    co_return true;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::sikayetEt, [](Baglam& b, QWidget* kimden, SikayetIstegi istek) {
        return sikayetEt(b, kimden, std::move(istek));
    });
}

}  // namespace sikayet

// Builds the whole panel once, with the labels in the language of that moment. No reason is chosen
// at first, so the send button starts disabled.
SikayetPaneli::SikayetPaneli(Baglam& b, QString hedefTur, qint64 hedefId, std::optional<qint64> agacId,
                             QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), hedefTur_(std::move(hedefTur)), hedefId_(hedefId), agacId_(agacId) {
    setObjectName(QStringLiteral("sikayetPaneli"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(this);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    d->addWidget(tutamak, 0, Qt::AlignHCenter);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Şikâyet et")), tema::Rol::SayfaBasligi, this);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);

    nedenler_ = new QButtonGroup(this);
    nedenler_->setExclusive(true);
    for (const auto& [anahtar, etiket] : sikayet::sikayetNedenleri()) {
        // The words are a wrapping view of their own; the circle carries them as its name.
        auto* satir = new QHBoxLayout;
        satir->setSpacing(tema::aralik::kucuk);
        auto* secenek = new QRadioButton(this);
        secenek->setObjectName(QStringLiteral("neden_") + anahtar);
        // The key travels on the button itself, so neden() needs neither the table nor the
        // translated words.
        secenek->setProperty("neden", anahtar);
        secenek->setAccessibleName(etiket);
        nedenler_->addButton(secenek);
        satir->addWidget(secenek, 0, Qt::AlignTop);
        auto* yazi = new Yazi(etiket, tema::Rol::Govde, this);
        yazi->setObjectName(QStringLiteral("nedenYazisi"));
        yazi->setWordWrap(true);
        // The label owns the filter, so the two go together.
        yazi->installEventFilter(new sikayet::SecenekYazisi(secenek, yazi));
        satir->addWidget(yazi, 1);
        d->addLayout(satir);
    }
    // Changing the choice fires this twice, once for the circle going off and once for the one
    // coming on; durumGuncelle only recomputes, so that does no harm.
    connect(nedenler_, &QButtonGroup::buttonToggled, this, [this] { durumGuncelle(); });

    auto* notEtiketi = new Yazi(dil::ce(QStringLiteral("Açıklama (isteğe bağlı)")), tema::Rol::Dipnot, this);
    notEtiketi->renkAta(tema::renk::gri);
    d->addWidget(notEtiketi);
    not_ = sikayet::metinAlani(3, sikayet::kNotSiniri, this);
    not_->setObjectName(QStringLiteral("not"));
    not_->setAccessibleName(notEtiketi->text());
    notEtiketi->setBuddy(not_);
    d->addWidget(not_);

    d->addWidget(
        new BilgiKutusu(dil::ce(QStringLiteral("Şikâyetiniz ağaç yöneticilerine (gerekirse platform "
                                               "ekibine) gider; kimin şikâyet ettiği içerik sahibine "
                                               "gösterilmez.")),
                        tema::glif::kalkan, this));

    gonder_ = new Dugme(dil::ce(QStringLiteral("Şikâyeti gönder")), DugmeTuru::Tehlike, this);
    gonder_->setObjectName(QStringLiteral("gonder"));
    // Starts the coroutine without further tests, as gonder checks the reason and the busy flag
    // itself.
    connect(gonder_, &QPushButton::clicked, this, [this] { gorev::baslat(gonder()); });
    d->addWidget(gonder_);
    durumGuncelle();
}

// Empty while nothing is chosen, which both durumGuncelle and gonder take as not ready to send.
QString SikayetPaneli::neden() const {
    const QAbstractButton* secili = nedenler_->checkedButton();
    return secili ? secili->property("neden").toString() : QString();
}

// The one place that decides whether sending is possible; it runs on each change of choice and as
// the callback of the busy hold in gonder.
void SikayetPaneli::durumGuncelle() { gonder_->setEnabled(!neden().isEmpty() && !gonderiliyor_); }

// gonderimBitti is emitted after an accepted and after a failed post, but not on the early returns
// or when the request is cancelled.
QCoro::Task<void> SikayetPaneli::gonder() {
    const QString neden = this->neden();
    if (neden.isEmpty() || gonderiliyor_ || !b_.api) co_return;
    auto self = Bekci(this);
    std::exception_ptr hata;
    {
        // The inner block ends this hold before the error is shown below, so the panel is no
        // longer busy by then.
        MesgulTutucu mesgul(this, gonderiliyor_, [this] { durumGuncelle(); });
        Kayit govde = Kayit::nesne();
        // Left out altogether when there is no tree, instead of being sent as zero or null.
        if (agacId_) govde.ata("agac_id", *agacId_);
        govde.ata("hedef_tur", hedefTur_);
        govde.ata("hedef_id", hedefId_);
        govde.ata("neden", neden);
        // The note is optional; one of blanks only is sent as empty text.
        govde.ata("aciklama", not_->toPlainText().trimmed());
        const QString eylem = QStringLiteral("sikayet_et");
        try {
            const Kayit cevap = co_await b_.api->post(eylem, govde, this);
            if (!self) co_return;
            const QString no = cevap.alan("no");
            // Emitted before the panel closes, while it can still be relied on to exist.
            Q_EMIT gonderimBitti();
            Gezgin::kapat(this, no);
            co_return;
        } catch (const IptalEdildi&) {
            throw;  // the page went: nothing more to do or show
        } catch (...) {
            // Kept and shown after the block, once the busy hold is over. Cancellation has its own
            // handler above, which must stay first or it would be shown as an error.
            hata = std::current_exception();
        }
    }
    // Tested again because a failure may also arrive after the panel has gone, and the lines below
    // use it.
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT gonderimBitti();
}
