/*
 * Shows volunteers the open reading requests of other families as cards with an image and a field
 * for a suggestion, and a switch for being a volunteer. Each load stores the answer in cevap_ and
 * istekler_ and refills the cards, which the list matches by request number. Typed suggestions are
 * kept in taslaklar_ under that same number, so a draft does not depend on the field that shows
 * it. Both user actions post, then reload through yenileVeBitir, and islemBitti follows when that
 * load ends; if nothing was sent or the post failed, it is emitted directly.
 */
#include "ekranlar/ani/okuma/okuma_panosu_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace okuma_panosu_ekrani {

// Turns a request's id into the number used as the card's key and the draft's key. An integer is
// taken as it is and a fraction is cut towards zero, so 42.7 gives 42. A missing id, a value that
// is not finite or one such as 2e15 gives 0, and requests without a usable id therefore share the
// number 0.
qint64 istekNo(const Kayit& istek) {
    const Kayit id = istek["id"];
    if (const auto tam = id.tamsayi()) return *tam;
    const double sayi = id.sayi().value_or(0);
    // Beyond ±1e15 no id is meant, and casting it would be undefined.
    return std::isfinite(sayi) && std::fabs(sayi) < 1e15 ? qint64(std::trunc(sayi)) : 0;
}

// Builds the card's heading from the script's label and the number of suggestions. A code without
// a label is shown itself and a missing count reads as 0: "osmanlica" with neither gives
// "osmanlica · 0 öneri" in Turkish.
QString baslik(const Kayit& yaziTurleri, const Kayit& istek) {
    const QString kod = istek.alan("yazi");
    const QString etiket = yaziTurleri.icerir(kod.toStdString()) ? yaziTurleri.alan(kod.toStdString()) : kod;
    return etiket + QStringLiteral(" · ") +
           dil::ce(QStringLiteral("{n} öneri"),
                   {{QStringLiteral("n"), istek["oneri_sayisi"].metin(QStringLiteral("0"))}});
}

}  // namespace okuma_panosu_ekrani

namespace {

namespace op = okuma_panosu_ekrani;

// One request's card, made once for its id and filled again at every reload.
class OkumaIstegiKarti : public QFrame {
public:
    // Makes only the heading, which every request has. The other four parts share the card's
    // layout and come and go in doldur as the request needs them.
    explicit OkumaIstegiKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("istekKarti"));
        tema::turAta(this, tema::Tur::Kart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::kart);
        d->setSpacing(tema::aralik::kucuk);
        baslik_ = Yazi::ikincil({}, tema::Rol::Aciklama, this);
        baslik_->setObjectName(QStringLiteral("baslik"));
        d->addWidget(baslik_);
        not_ = SecmeliParca(d);
        gorsel_ = SecmeliParca(d);
        cip_ = SecmeliParca(d);
        alan_ = SecmeliParca(d);
    }
    // Made by the screen, which connects them: the document's view, the suggestion's field and
    // button.
    std::function<YakinlastirmaGorunumu*(QWidget*, const QString& yol)> gorselYap;
    // Both functions must be set before the first doldur, which calls them when a part is to be
    // made; calling an empty std::function throws std::bad_function_call.
    std::function<QWidget*(QWidget*)> alanYap;

    // Can be run repeatedly on the same card. For each optional part it states whether the part is
    // wanted and how to make it, so the maker holds one-time setup and anything that can change
    // between loads is written afterwards.
    void doldur(const Kayit& yaziTurleri, const Kayit& istek) {
        baslik_->setText(op::baslik(yaziTurleri, istek));
        const QString not_metni = istek.alan("not");
        if (auto* y = not_.ata<Yazi>(!not_metni.isEmpty(), [this] {
                auto* yeni = Yazi::paragraf({}, tema::Rol::Govde, this);
                yeni->setObjectName(QStringLiteral("not"));
                return yeni;
            }))
            y->setText(not_metni);
        // A view of another image is made again.
        const QString yol = istek.alan("gorsel");
        // The view gets its image path when it is made, so a changed path means dropping it here
        // and making another below. With the same path the view stays, and a reload does not
        // disturb someone who is reading from it.
        if (auto* g = qobject_cast<YakinlastirmaGorunumu*>(gorsel_.parca()); g && g->yol() != yol)
            gorsel_.ata<YakinlastirmaGorunumu>(false, [] { return nullptr; });
        gorsel_.ata<YakinlastirmaGorunumu>(true, [this, &yol] { return gorselYap(this, yol); });
        // A card shows either the thanks or the field, never both. Once the service reports the
        // user's suggestion, the next fill swaps one for the other.
        const bool gonderildi = istek["benim_onerim"].dogru();
        cip_.ata<Rozet>(
            gonderildi,
            [this] {
                auto* r = Rozet::yesil(dil::ce(QStringLiteral("Öneriniz gönderildi, teşekkürler")),
                                       tema::glif::tamam, this);
                r->setObjectName(QStringLiteral("gonderildi"));
                return r;
            },
            Qt::AlignLeading);
        alan_.ata<QWidget>(!gonderildi, [this] { return alanYap(this); });
    }

private:
    Yazi* baslik_;
    SecmeliParca not_, gorsel_, cip_, alan_;
};

}  // namespace

// Registers the load with its callback. The answer is stored even if the page is not built yet;
// guncelle is called from here only once its widgets exist.
OkumaPanosuEkrani::OkumaPanosuEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("okumaPanosuEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Okuma yardımı panosu")), true, e); });
    yukle(
        b_, [this] { return b_.api->get(QStringLiteral("okuma_panosu"), {}, this); },
        [this](const Kayit& cevap) {
            cevap_ = cevap;
            istekler_ = cevap["istekler"].ogeler();
            if (kuruldu()) guncelle();
        },
        // A failed reload keeps the board as it was and says why in the message bar.
        YuklemeAyari().eskisiKalsin());
}

// Builds the fixed part of the page and tells the card list how to make, key and fill its cards.
// Nothing here depends on the answer; guncelle brings that in.
void OkumaPanosuEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("panoSayfasi"));
    duzen->addWidget(sayfa_, 1);
    QBoxLayout* d = sayfa_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::olagan);

    auto* giris = Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Eski yazı (Osmanlıca, Arapça, Ermenice, Rumca…) okuyabiliyorsanız başka ailelerin belgelerini "
            "okumalarına yardım edin. Yalnız belgenin görüntüsünü görürsünüz; aile ve kişi bilgisi "
            "gösterilmez.")),
        tema::Rol::Govde, sayfa_->icerik());
    giris->setObjectName(QStringLiteral("giris"));
    giris->renkAta(tema::renk::gri);
    d->addWidget(giris);

    gonullu_ = new Anahtar(dil::ce(QStringLiteral("Okuma gönüllüsüyüm")), {}, sayfa_->icerik());
    gonullu_->setObjectName(QStringLiteral("gonullu"));
    // A press, not a change made by filling it in, posts the new value.
    connect(gonullu_, &Anahtar::clicked, this, [this](bool acik) { gorev::baslat(gonulluAta(acik)); });
    d->addWidget(gonullu_);

    istekYok_ = Yazi::ikincil(dil::ce(QStringLiteral("Şu an açık okuma isteği yok.")), tema::Rol::Govde,
                              sayfa_->icerik());
    istekYok_->setObjectName(QStringLiteral("istekYok"));
    d->addWidget(istekYok_);

    kartlar_ = new SatirListesi(sayfa_->icerik());
    kartlar_->aralikAta(tema::aralik::olagan);
    // A request that is still on the board after a reload has the same key and so keeps its card,
    // together with the field and cursor the user is working with.
    kartlar_->anahtarAta([](const Kayit& istek) -> QString { return QString::number(op::istekNo(istek)); });
    kartlar_->kur(
        [this](QWidget* e) {
            auto* kart = new OkumaIstegiKarti(e);
            // The functions are given to the card here because they need the screen: its image
            // source, its drafts and its posting method.
            kart->gorselYap = [this](QWidget* ebeveyn, const QString& yol) {
                auto* g = new YakinlastirmaGorunumu(b_.gorseller, yol, ebeveyn);
                g->enFazlaAta(kEnFazlaYakinlik);
                g->setObjectName(QStringLiteral("belge"));
                g->kaydirmaIcinde();
                g->setFixedHeight(kGorselBoyu);
                g->setAccessibleName(dil::ce(QStringLiteral("Belgenin görüntüsü")));
                return g;
            };
            kart->alanYap = [this, kart](QWidget* ebeveyn) {
                auto* kutu = new QWidget(ebeveyn);
                auto* kd = new QVBoxLayout(kutu);
                kd->setContentsMargins(0, 0, 0, 0);
                kd->setSpacing(tema::aralik::kucuk);
                // The largest int as the length bound means the field itself sets no practical
                // limit on a suggestion.
                auto* alan = new SatirliAlan(3, 10, std::numeric_limits<int>::max(), kutu);
                alan->setObjectName(QStringLiteral("oneri"));
                alan->setPlaceholderText(dil::ce(QStringLiteral("Okuduğunuzu yazın")));
                alan->setAccessibleName(alan->placeholderText());
                // The typed text belongs to the request's id and outlives this field.
                const qint64 no = op::istekNo(kartlar_->kayit(kart));
                // The draft is put in before textChanged is connected, so restoring it is not
                // taken for typing. A request without a draft gives an empty field.
                alan->setPlainText(taslaklar_.value(no));
                // Each change is stored at once, so there is no moment at which removing the field
                // could lose text. oneriGonder reads the draft from here and not from the widget.
                connect(alan, &QPlainTextEdit::textChanged, this,
                        [this, no, alan] { taslaklar_[no] = alan->toPlainText(); });
                kd->addWidget(alan);
                auto* gonder = new Dugme(dil::ce(QStringLiteral("Öneriyi gönder")), DugmeTuru::Dolu, kutu);
                gonder->setObjectName(QStringLiteral("oneriGonder"));
                // The record is fetched from the list at the click and passed on by value, so what
                // is sent belongs to the request the card shows then.
                connect(gonder, &QPushButton::clicked, this,
                        [this, kart] { gorev::baslat(oneriGonder(kartlar_->kayit(kart))); });
                kd->addWidget(gonder, 0, Qt::AlignTrailing);
                return kutu;
            };
            return kart;
        },
        [this](OkumaIstegiKarti* kart, const Kayit& istek) { kart->doldur(cevap_["yazi_turleri"], istek); });
    d->addWidget(kartlar_);
    d->addStretch();
}

// Puts the last answer on the page. The note about an empty board appears only for a volunteer;
// for others an empty list does not mean that there are no requests.
void OkumaPanosuEkrani::guncelle() {
    const bool gonullu = cevap_["gonullu"].dogru();
    gonullu_->setChecked(gonullu);
    istekYok_->setVisible(gonullu && istekler_.empty());
    sayfa_->koruyarak([this] { kartlar_->doldur(istekler_); });
}

void OkumaPanosuEkrani::yenileVeBitir() {
    // Connected before the reload is started, so the end of that load cannot be missed. The
    // single-shot connection removes itself after firing; a lasting one would add another
    // islemBitti to each later load.
    connect(this, &Ekran::yuklemeBitti, this, &OkumaPanosuEkrani::islemBitti, Qt::SingleShotConnection);
    yenidenYukle();
}

// Posts the switch's new value and lets the reload confirm it. The switch has already moved by the
// time this runs, so a failure has to undo that.
QCoro::Task<void> OkumaPanosuEkrani::gonulluAta(bool acik) {
    auto self = Bekci(this);
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("acik", acik ? "1" : "0");
        co_await oturum_isleri::yaz(b_, QStringLiteral("okuma_gonullu"), govde);
        if (!self) co_return;
        yenileVeBitir();
        // The early return keeps islemBitti to one emission: after success it comes from
        // yenileVeBitir, after a failure from the last line.
        co_return;
    } catch (const std::exception& e) {
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
    }
    // The switch goes back to what the board last said.
    if (kuruldu()) gonullu_->setChecked(cevap_["gonullu"].dogru());
    Q_EMIT islemBitti();
}

// Takes the record by value, because the list may be refilled while the post is under way and the
// coroutine still needs its own copy.
QCoro::Task<void> OkumaPanosuEkrani::oneriGonder(Kayit istek) {
    auto self = Bekci(this);
    // Looks the draft up by number, the same way the field stored it. Spaces at the ends are cut
    // for sending only; the draft itself keeps them.
    const QString metin = taslaklar_.value(okuma_panosu_ekrani::istekNo(istek)).trimmed();
    // A draft of nothing but spaces counts as empty. Nothing is posted and no message is shown,
    // but islemBitti still tells that the press has been dealt with.
    if (metin.isEmpty()) {
        Q_EMIT islemBitti();
        co_return;
    }
    try {
        Kayit govde = Kayit::nesne();
        // The id goes out in the form in which it came, not as the number from istekNo, which may
        // have been cut or set to 0.
        govde.ata("istek_id", istek["id"]);
        govde.ata("metin", metin);
        co_await oturum_isleri::yaz(b_, QStringLiteral("okuma_oneri"), govde);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Öneriniz gönderildi, teşekkürler.")));
        yenileVeBitir();
        co_return;
    } catch (const std::exception& e) {
        // After a failure neither the draft nor the field is touched, so the user can press again
        // without retyping.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
