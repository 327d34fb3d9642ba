/*
 * Lists the polls of the selected tree as cards and lets members with the right start a new one.
 * The loader set up in the constructor stores each answer in `oylamalar_` and `yazabilir_`, and
 * `guncelle` carries both into the widgets that `kur` has built. `ekle` shows the content made by
 * `yeniIcerik` as a dialog, turns the map it closes with into a request and then reloads. The
 * cards get the same reload as their callback, so a vote, a close and a new poll all refresh the
 * list by one path.
 */
#include "ekranlar/sosyal/oylamalar_ekrani.h"

#include <QCheckBox>
#include <QComboBox>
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
#include "ekranlar/sosyal/oylama_karti.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace oylamalar_ekrani {

// Poll 12 with five voters gives "12-5", and "12-6" after another person has voted; a missing
// count reads as 0. A vote that is only changed leaves the count, and with it the key, as it was.
QString anahtar(const Kayit& oylama) {
    return oylama["id"].metin() + QStringLiteral("-") +
           QString::number(oylama["katilan"].tamsayi().value_or(0));
}

// Returns a widget without a parent, so the caller has to hand it on to an owner, as `ekle` does
// with the dialog. The handlers capture widget pointers by value because they run after this
// function has returned.
QWidget* yeniIcerik() {
    auto* icerik = new QWidget;
    QVBoxLayout* d =
        diyalog_govdesi::kur(icerik, QStringLiteral("yeniOylama"), dil::ce(QStringLiteral("Yeni oylama")));
    auto* soruEtiketi = new Yazi(dil::ce(QStringLiteral("Soru *")), tema::Rol::Dipnot, icerik);
    d->addWidget(soruEtiketi);
    auto* soru = new QLineEdit(icerik);
    soru->setObjectName(QStringLiteral("soru"));
    soru->setMaxLength(kSoruSiniri);
    soru->setAccessibleName(soruEtiketi->text());
    soruEtiketi->setBuddy(soru);
    d->addWidget(soru);

    auto* alanlar = new QVBoxLayout;
    alanlar->setSpacing(tema::aralik::kucuk);
    d->addLayout(alanlar);
    auto secenekEkle = [icerik, alanlar] {
        // The layout holds nothing but answer fields, so its count gives the next number: with two
        // fields present the new one is "Seçenek 3".
        const int n = alanlar->count() + 1;
        auto* alan = new QLineEdit(icerik);
        alan->setObjectName(QStringLiteral("secenek"));
        alan->setMaxLength(kSecenekSiniri);
        alan->setPlaceholderText(
            dil::ce(QStringLiteral("Seçenek {n}"), {{QStringLiteral("n"), QString::number(n)}}));
        alan->setAccessibleName(alan->placeholderText());
        alanlar->addWidget(alan);
        return alan;
    };
    secenekEkle();
    secenekEkle();
    auto* ekle = new Dugme(dil::ce(QStringLiteral("Seçenek ekle")), DugmeTuru::Metin, icerik);
    ekle->setObjectName(QStringLiteral("secenekEkle"));
    ekle->setIcon(tema::ikon(tema::glif::ekle, tema::renk::yesil));
    // The form starts with two fields, so the eighth press brings it to `kEnFazlaSecenek`, 10, and
    // hides the button. Fields are not removed again, so it need not come back.
    QObject::connect(ekle, &QPushButton::clicked, ekle, [ekle, alanlar, secenekEkle] {
        secenekEkle()->setFocus();
        if (alanlar->count() >= kEnFazlaSecenek) ekle->hide();
    });
    d->addWidget(ekle, 0, Qt::AlignLeading);

    auto* coklu = new QCheckBox(dil::ce(QStringLiteral("Birden fazla seçilebilsin")), icerik);
    coklu->setObjectName(QStringLiteral("coklu"));
    d->addWidget(coklu);
    auto* sureEtiketi = new Yazi(dil::ce(QStringLiteral("Süre")), tema::Rol::Dipnot, icerik);
    d->addWidget(sureEtiketi);
    auto* sure = new QComboBox(icerik);
    sure->setObjectName(QStringLiteral("sure"));
    sure->setAccessibleName(sureEtiketi->text());
    sureEtiketi->setBuddy(sure);
    // The item data is the number of days that is sent; 0 stands for a poll without an end date,
    // which stays open until it is closed by hand.
    sure->addItem(dil::ce(QStringLiteral("Ben kapatana kadar")), 0);
    for (const int gun : {1, 3, 7, 14, 30, 60})
        sure->addItem(dil::ce(QStringLiteral("{n} gün"), {{QStringLiteral("n"), QString::number(gun)}}), gun);
    // Looked up by value, not by position, so the default stays at seven days when entries are
    // added or moved.
    sure->setCurrentIndex(sure->findData(7));
    d->addWidget(sure);
    auto* hata = Yazi::paragraf({}, tema::Rol::GovdeKucuk, icerik);
    hata->setObjectName(QStringLiteral("hata"));
    hata->renkAta(tema::renk::kirmizi);
    hata->hide();
    d->addWidget(hata);

    auto* baslat = new Dugme(dil::ce(QStringLiteral("Başlat")), DugmeTuru::Dolu, icerik);
    baslat->setObjectName(QStringLiteral("baslat"));
    // Counts what is written, not the fields shown: "a", a blank and "b" make two answers and
    // pass. The upper bound needs no test here, since the add button stops at ten fields.
    QObject::connect(baslat, &QPushButton::clicked, baslat, [baslat, soru, alanlar, coklu, sure, hata] {
        QStringList secenekler;
        for (int i = 0; i < alanlar->count(); ++i)
            if (auto* alan = qobject_cast<QLineEdit*>(alanlar->itemAt(i)->widget()))
                if (const QString m = alan->text().trimmed(); !m.isEmpty()) secenekler << m;
        if (soru->text().trimmed().isEmpty() || secenekler.size() < 2) {
            hata->setText(dil::ce(QStringLiteral("Bir soru ve 2–10 seçenek yazın.")));
            hata->show();
            return;
        }
        // The keys and types of this map are the contract with `ekle`, which reads them back by
        // name.
        Gezgin::kapat(baslat, QVariantMap{{QStringLiteral("soru"), soru->text().trimmed()},
                                          {QStringLiteral("secenekler"), secenekler},
                                          {QStringLiteral("coklu"), coklu->isChecked()},
                                          {QStringLiteral("gun"), sure->currentData().toInt()}});
    });
    // "Vazgeç" closes with an invalid QVariant, which `ekle` turns into an empty map and takes as
    // a cancel.
    diyalog_govdesi::dugmeSirasi(
        d, {diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik,
                                   [] { return QVariant(); }),
            baslat});
    return icerik;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::oylamalar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new OylamalarEkrani(b)); });
}

}  // namespace oylamalar_ekrani

OylamalarEkrani::OylamalarEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("oylamalarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Oylamalar")), true, e); });
    // The tree is looked up inside the request function, so a reload asks for the tree selected at
    // that time; with none selected the parameter is a null QVariant.
    yukle(
        b_,
        [this] {
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("oylamalar"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()}}, this);
        },
        [this](const Kayit& cevap) {
            oylamalar_ = cevap["oylamalar"].ogeler();
            yazabilir_ = cevap["yazabilir"].dogru();
            // An answer may come before `kur` has made the widgets, and `guncelle` would then
            // follow null pointers. The data is stored either way.
            if (kuruldu()) guncelle();
        },
        YuklemeAyari().eskisiKalsin().agaca());
}

void OylamalarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    govde_ = new KartListesi(tema::glif::oylama, dil::ce(QStringLiteral("Oylama yok.")),
                             QStringLiteral("oylamaListesi"), sayfa);
    govde_->altPayAta(YuzenDugme::kAltPay);
    govde_->kartlar()->anahtarAta([](const Kayit& o) -> QString { return oylamalar_ekrani::anahtar(o); });
    // Each card gets the screen's own reload, which it calls after a successful vote or close.
    govde_->kartlar()->kur(
        [this](QWidget* e) {
            return new OylamaKarti(
                b_, [this] { yenidenYukle(); }, e);
        },
        [](OylamaKarti* kart, const Kayit& o) { kart->doldur(o); });
    duzen->addWidget(govde_, 1);
    const QString baslat = dil::ce(QStringLiteral("Oylama başlat"));
    baslat_ = new YuzenDugme(tema::glif::oylama, baslat, sayfa, baslat);
    baslat_->setObjectName(QStringLiteral("oylamaBaslat"));
    connect(baslat_, &QToolButton::clicked, this, [this] { gorev::baslat(ekle()); });
}

// Needs `kur` to have run. The start button follows the write right of the last stored answer, so
// it can appear or vanish with a reload.
void OylamalarEkrani::guncelle() {
    govde_->goster(false, oylamalar_);
    baslat_->setVisible(yazabilir_);
}

QCoro::Task<void> OylamalarEkrani::ekle() {
    auto self = Bekci(this);
    if (!b_.sunum) co_return;
    // Waits as long as the dialog is open; the screen may be gone by then, hence the test before
    // any member is used.
    const QVariant cevap = co_await b_.sunum->diyalog(oylamalar_ekrani::yeniIcerik());
    if (!self) co_return;
    const QVariantMap girilen = cevap.toMap();
    // A confirmed dialog fills all four keys, so an empty map can only mean that it was closed
    // without an answer.
    if (girilen.isEmpty()) {
        Q_EMIT islemBitti();
        co_return;
    }
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("soru", girilen.value(QStringLiteral("soru")).toString());
        Kayit secenekler = Kayit::liste();
        const QStringList yazilan = girilen.value(QStringLiteral("secenekler")).toStringList();
        for (const QString& s : yazilan) secenekler.ekle(s);
        govde.ata("secenekler", secenekler);
        // Sent as the number 1 or 0, not as a truth value.
        govde.ata("coklu", girilen.value(QStringLiteral("coklu")).toBool() ? 1 : 0);
        govde.ata("gun", girilen.value(QStringLiteral("gun")).toInt());
        const QString eylem = QStringLiteral("oylama_ekle");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Oylama başlatıldı.")));
        // The new poll is not added to `oylamalar_` by hand; it arrives with this reload. After a
        // failure the error is shown and nothing is reloaded, and the signal below follows in both
        // cases.
        yenidenYukle();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
