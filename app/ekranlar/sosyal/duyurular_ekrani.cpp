/*
 * Loads the selected tree's announcements, shows them as cards and runs the write and delete
 * flows. The load callback stores the list and the write right in members, and guncelle brings the
 * page into line with them. Both flows are coroutines that ask the user first, post to the service
 * and then reload instead of editing the list themselves. The write dialog is built apart from the
 * screen and talks to it only through the map it closes with.
 */
#include "ekranlar/sosyal/duyurular_ekrani.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantMap>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/diyalog_govdesi.h"
#include "ekranlar/sosyal/duyuru_karti.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace duyurular_ekrani {

QWidget* yazIcerigi() {
    auto* icerik = new QWidget;
    QVBoxLayout* d =
        diyalog_govdesi::kur(icerik, QStringLiteral("duyuruYaz"), dil::ce(QStringLiteral("Duyuru yaz")));
    auto* baslikEtiketi = new Yazi(dil::ce(QStringLiteral("Başlık *")), tema::Rol::Dipnot, icerik);
    d->addWidget(baslikEtiketi);
    auto* baslik = new QLineEdit(icerik);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setMaxLength(kBaslikSiniri);
    baslik->setAccessibleName(baslikEtiketi->text());
    baslikEtiketi->setBuddy(baslik);
    d->addWidget(baslik);
    auto* metinEtiketi = new Yazi(dil::ce(QStringLiteral("Metin")), tema::Rol::Dipnot, icerik);
    d->addWidget(metinEtiketi);
    auto* metin = new SatirliAlan(1, 4, kMetinSiniri, icerik);
    metin->setObjectName(QStringLiteral("metin"));
    metin->setAccessibleName(metinEtiketi->text());
    metinEtiketi->setBuddy(metin);
    d->addWidget(metin);
    d->addWidget(karakter_sayaci::yap(metin, kMetinSiniri, icerik));
    auto* sabit = new QCheckBox(dil::ce(QStringLiteral("Akışın en üstüne sabitle")), icerik);
    sabit->setObjectName(QStringLiteral("sabit"));
    d->addWidget(sabit);
    auto* hata = Yazi::paragraf({}, tema::Rol::GovdeKucuk, icerik);
    hata->setObjectName(QStringLiteral("hata"));
    hata->renkAta(tema::renk::kirmizi);
    // Hidden until a blank title is submitted. Once shown it stays, since the next accepted press
    // closes the dialog.
    hata->hide();
    d->addWidget(hata);

    auto* yayinla = new Dugme(dil::ce(QStringLiteral("Yayınla")), DugmeTuru::Dolu, icerik);
    yayinla->setObjectName(QStringLiteral("yayinla"));
    // The button is also the connection's context, and the captured fields share its parent, so
    // the handler goes away together with what it reads.
    QObject::connect(yayinla, &QPushButton::clicked, yayinla, [yayinla, baslik, metin, sabit, hata] {
        if (baslik->text().trimmed().isEmpty()) {
            hata->setText(dil::ce(QStringLiteral("Başlık zorunludur.")));
            hata->show();
            baslik->setFocus();
            return;
        }
        // ekle reads back exactly these three keys. A key renamed on one side only would arrive
        // there as an empty string or false, with no error.
        Gezgin::kapat(yayinla, QVariantMap{{QStringLiteral("baslik"), baslik->text().trimmed()},
                                           {QStringLiteral("metin"), metin->toPlainText().trimmed()},
                                           {QStringLiteral("sabit"), sabit->isChecked()}});
    });
    // The cancel button closes with an invalid QVariant, which ekle sees as an empty map.
    diyalog_govdesi::dugmeSirasi(
        d, {diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik,
                                   [] { return QVariant(); }),
            yayinla});
    return icerik;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::duyurular,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new DuyurularEkrani(b)); });
}

}  // namespace duyurular_ekrani

DuyurularEkrani::DuyurularEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("duyurularEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Duyurular")), true, e); });
    yukle(
        b_,
        [this] {
            // Read inside the request function, so a reload asks for the tree selected at that
            // moment and not for the one the screen was opened with.
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("duyurular"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()}}, this);
        },
        [this](const Kayit& cevap) {
            duyurular_ = cevap["duyurular"].ogeler();
            yazabilir_ = cevap["yazabilir"].dogru();
            // The widgets guncelle writes to do not exist until kur has run, so an answer that
            // arrives before the page only fills the members.
            if (kuruldu()) guncelle();
        },
        YuklemeAyari().eskisiKalsin().agaca());
}

void DuyurularEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    govde_ = new KartListesi(tema::glif::duyuru, dil::ce(QStringLiteral("Duyuru yok.")),
                             QStringLiteral("duyuruListesi"), sayfa);
    // Leaves room under the last card, so that the floating button does not lie over it when the
    // list is scrolled to its end.
    govde_->altPayAta(YuzenDugme::kAltPay);
    govde_->kartlar()->kur([](QWidget* e) { return new DuyuruKarti(e); },
                           [this](DuyuruKarti* kart, const Kayit& d) {
                               std::function<void()> silEylemi;
                               // The lambda holds the record itself, not a position in duyurular_,
                               // so a reload that reorders or shortens the list cannot make a
                               // press delete another announcement. Without the write right the
                               // action stays empty and the card offers no button.
                               if (yazabilir_) silEylemi = [this, d] { gorev::baslat(sil(d)); };
                               kart->doldur(*b_.bicim, b_.saat.simdi(), d, std::move(silEylemi));
                           });
    duzen->addWidget(govde_, 1);
    const QString yaz = dil::ce(QStringLiteral("Duyuru yaz"));
    yaz_ = new YuzenDugme(tema::glif::duyuru, yaz, sayfa, yaz);
    yaz_->setObjectName(QStringLiteral("duyuruYazDugmesi"));
    connect(yaz_, &QToolButton::clicked, this, [this] { gorev::baslat(ekle()); });
}

// Writes the members of the last answer to the page. Both widgets are used unchecked, so this may
// run only after kur.
void DuyurularEkrani::guncelle() {
    govde_->goster(false, duyurular_);
    yaz_->setVisible(yazabilir_);
}

QCoro::Task<void> DuyurularEkrani::ekle() {
    // The screen can be closed while the dialog or the request is pending, so the guard is tested
    // after each await before a member is touched.
    auto self = Bekci(this);
    if (!b_.sunum) co_return;
    const QVariant cevap = co_await b_.sunum->diyalog(duyurular_ekrani::yazIcerigi());
    if (!self) co_return;
    const QVariantMap girilen = cevap.toMap();
    // A published dialog returns a map with its three keys even when the text is blank, so an
    // empty map can only mean that nothing was submitted.
    if (girilen.isEmpty()) {
        Q_EMIT islemBitti();
        co_return;
    }
    try {
        // The tree is read after the dialog has closed: the announcement goes to the one selected
        // when it is sent, and agac_id is left out when there is none.
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("baslik", girilen.value(QStringLiteral("baslik")).toString());
        govde.ata("metin", girilen.value(QStringLiteral("metin")).toString());
        govde.ata("sabit", girilen.value(QStringLiteral("sabit")).toBool() ? 1 : 0);
        const QString eylem = QStringLiteral("duyuru_ekle");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Duyuru yayınlandı.")));
        yenidenYukle();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    // Success and a reported error both end here, while the cancelled path has emitted its own
    // signal above. On success the reload has been started but need not have finished.
    if (self) Q_EMIT islemBitti();
}

// Asks with the announcement's title as the message, then deletes it by id. The record is taken by
// value because the coroutine outlives the call: a reference could dangle by the time the user has
// answered.
QCoro::Task<void> DuyurularEkrani::sil(Kayit duyuru) {
    auto self = Bekci(this);
    if (!b_.sunum) co_return;
    const QString baslik = dil::ce(QStringLiteral("Duyuruyu sil"));
    const QString metin = duyuru.alan("baslik");
    const QString evetYazi = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await b_.sunum->onaySor(baslik, metin, evetYazi, true);
    if (!self) co_return;
    if (!evet) {
        Q_EMIT islemBitti();
        co_return;
    }
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("id", duyuru["id"]);
        const QString eylem = QStringLiteral("duyuru_sil");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // The card goes only with the reloaded list, so after a failed deletion it is still there.
        yenidenYukle();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
