/*
 * Holds the pieces the discovery pages share: two dialogs with the coroutines that run them, web
 * links, cards, photo addresses and a round avatar. A dialog's content closes itself with a value
 * whose type tells its coroutine whether the user confirmed or cancelled. The coroutines watch the
 * asking widget through a QPointer, since it may be destroyed while a dialog or a request is open.
 * The card and avatar helpers return or attach ready widgets and leave what a plain card's tap
 * does to the caller.
 */
#include "ekranlar/kesfet/kesfet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satirli_alan.h"
#include "widgets/yazi.h"

namespace kesfet {

namespace {

// Builds the content that gerekceSor() shows. Cancel closes it without a value and save closes it
// with the trimmed text, so an empty reason that was saved still differs from a cancelled dialog.
QWidget* gerekceIcerigi(const QString& mesaj) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("gerekceSor"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Değişiklik gerekçesi")), tema::Rol::KartBasligi, icerik);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    // The service's words, as it sent them.
    auto* metin = Yazi::paragraf(mesaj, tema::Rol::Govde, icerik);
    metin->setObjectName(QStringLiteral("diyalogMetni"));
    d->addWidget(metin);
    auto* alan = new SatirliAlan(3, kGerekceSiniri, icerik);
    alan->setObjectName(QStringLiteral("gerekce"));
    alan->setPlaceholderText(dil::ce(QStringLiteral("ör. Nüfus kaydında doğum yılı 1931 yazıyor")));
    alan->setAccessibleName(dil::ce(QStringLiteral("Değişiklik gerekçesi")));
    d->addWidget(alan);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* kaydet = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, icerik);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    QObject::connect(kaydet, &QPushButton::clicked, kaydet,
                     [kaydet, alan] { Gezgin::kapat(kaydet, alan->toPlainText().trimmed()); });
    sira->addWidget(vazgec);
    sira->addWidget(kaydet);
    d->addLayout(sira);
    // Focused at once: the dialog asks for nothing else.
    QTimer::singleShot(0, alan, [alan] { alan->setFocus(Qt::OtherFocusReason); });
    return icerik;
}

// The user's projects to choose from, the first chosen, and a short note; "Ekle" closes with
// the chosen id and the note as typed.
QWidget* projeyeEkleIcerigi(const std::vector<Kayit>& projeler) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("projeyeEkle"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Projeye ekle")), tema::Rol::KartBasligi, icerik));
    auto* secim = new QComboBox(icerik);
    secim->setObjectName(QStringLiteral("proje"));
    secim->setAccessibleName(dil::ce(QStringLiteral("Projeye ekle")));
    // The id travels as the item's data, so two projects of the same name stay distinct.
    for (const Kayit& p : projeler) secim->addItem(p.alan("ad"), p.kimlik("id"));
    d->addWidget(secim);
    auto* not_ = new QLineEdit(icerik);
    not_->setObjectName(QStringLiteral("not"));
    not_->setMaxLength(300);
    not_->setPlaceholderText(dil::ce(QStringLiteral("Kısa not (ör. \"1924'te Selanik'ten geldi\")")));
    // The field has no label of its own, so the hint also serves as its accessible name.
    not_->setAccessibleName(not_->placeholderText());
    d->addWidget(not_);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* ekle = new Dugme(dil::ce(QStringLiteral("Ekle")), DugmeTuru::Dolu, icerik);
    ekle->setObjectName(QStringLiteral("ekle"));
    QObject::connect(ekle, &QPushButton::clicked, ekle, [ekle, secim, not_] {
        // projeyeEkle() reads this list by position: the project id first, the note second.
        Gezgin::kapat(ekle, QVariantList{secim->currentData(), not_->text()});
    });
    sira->addWidget(vazgec);
    sira->addWidget(ekle);
    d->addLayout(sira);
    return icerik;
}

}  // namespace

// Runs in three stages: fetch the user's projects, let one be chosen in a dialog, post the choice.
// A failed request shows its error and ends the run; a cancelled dialog ends it silently.
QCoro::Task<void> projeyeEkle(Baglam& b, QWidget* soran, qint64 kisiId) {
    if (!b.api) co_return;
    const QPointer<QWidget> bekci(soran);
    // The tree is read once, before the first await, so that the project list and the later post
    // speak of the same tree even if another is selected while the dialog is open.
    const std::optional<qint64> agacId = b.durum ? b.durum->agacId() : std::nullopt;
    const QVariant agac = agacId ? QVariant(*agacId) : QVariant();
    std::vector<Kayit> projeler;
    try {
        const Sorgu s{{QStringLiteral("agac_id"), agac}, {QStringLiteral("kisi_id"), kisiId}};
        const Kayit c = co_await b.api->get(QStringLiteral("proje_kisi_projeleri"), s, soran);
        projeler = c["projelerim"].ogeler();
    } catch (...) {
        if (bekci) geri_bildirim::hataGoster(b, soran, std::current_exception());
        co_return;
    }
    if (!bekci) co_return;
    // Without a project there is nothing to choose from, so the user is told so and taken to the
    // projects page instead of seeing an empty dialog.
    if (projeler.empty()) {
        geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Henüz bir projeye üye değilsiniz.")));
        rota::git(b, kesfet_rotalari::projeler, soran);
        co_return;
    }
    if (!b.sunum) co_return;
    const QVariant sonuc = co_await b.sunum->diyalog(projeyeEkleIcerigi(projeler));
    // "Ekle" is what closes the dialog with a list; a cancel gives another type and nothing is
    // sent.
    if (!bekci || sonuc.typeId() != QMetaType::QVariantList) co_return;
    const QVariantList secilen = sonuc.toList();
    Kayit govde = Kayit::nesne();
    // Left out of the body when no tree is selected, unlike the query above, where the key stays
    // with a null value.
    if (!agac.isNull()) govde.ata("agac_id", agac.toLongLong());
    govde.ata("kisi_id", kisiId);
    govde.ata("proje_id", secilen.value(0).toLongLong());
    // The dialog hands over the note as typed; it is trimmed here, and an empty note is sent as
    // well.
    govde.ata("not", secilen.value(1).toString().trimmed());
    try {
        co_await b.api->post(QStringLiteral("proje_kisi_ekle"), govde, soran);
    } catch (...) {
        if (bekci) geri_bildirim::hataGoster(b, soran, std::current_exception());
        co_return;
    }
    if (bekci) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Projeye eklendi.")));
}

QCoro::Task<std::optional<QString>> gerekceSor(Baglam& b, QWidget* soran, QString mesaj) {
    if (!b.sunum) co_return std::nullopt;
    const QPointer<QWidget> bekci(soran);
    const QVariant sonuc = co_await b.sunum->diyalog(gerekceIcerigi(mesaj));
    // The type is tested and not the text: an empty string is a saved empty reason and is
    // returned, while a cancelled dialog gives nothing.
    if (!bekci || sonuc.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return sonuc.toString().trimmed();
}

QString foto(qint64 agacId, const QString& anahtar, bool buyuk) {
    // Letters, digits and -._~ pass as they are; everything else (& = + # / space) is escaped.
    const QString k = QString::fromLatin1(QUrl::toPercentEncoding(anahtar));
    // Agac 7 with the key "a/b c" and the small picture gives /tarnelo-medya?a=7&k=a%2Fb%20c&b=t.
    // The key and the size are filled in by one arg() call, because in a chained call the %2 of an
    // escaped slash would be taken for a placeholder.
    return QStringLiteral("/tarnelo-medya?a=%1&k=%2&b=%3")
        .arg(agacId)
        .arg(k, buyuk ? QStringLiteral("b") : QStringLiteral("t"));
}

// Gives "name — description", or the name alone when there is no description. Without a name the
// result is empty even if a description exists, which callers can use to hide the line.
QString akrabalik(const Kayit& kayit) {
    const QString ad = kayit.alan("ad");
    if (ad.isEmpty()) return {};
    const QString aciklama = kayit.alan("aciklama");
    return aciklama.isEmpty() ? ad : ad + QStringLiteral(" — ") + aciklama;
}

void kisiAc(Baglam& b, QWidget* kimden, qint64 kisiId) {
    rota::git(b, kisi_rotalari::profil, kimden, kisiId);
}

bool webAdresiMi(const QString& adres) {
    const QUrl u(adres, QUrl::StrictMode);
    return u.isValid() && (u.scheme() == u"http" || u.scheme() == u"https") && !u.host().isEmpty();
}

void webAc(Baglam& b, const QString& adres) {
    // An address that fails the test, or a platform without an opener, makes the tap do nothing.
    if (!webAdresiMi(adres) || !b.platform.urlAcici) return;
    // The launch's outcome is not shown: these pages report no failure to open.
    b.platform.urlAcici->ac(QUrl(adres));
}

// Connects no tap handler: the caller does that, as webKart() does below.
Dokunulur* kart(const QString& ikon, const QString& baslik, const QString& aciklama, char32_t sonGlif,
                QWidget* ebeveyn) {
    auto* k = new Dokunulur(ebeveyn);
    tema::turAta(k, tema::Tur::KesfetKart);
    // The visible texts sit in child widgets, so the card itself gets them as its accessible name
    // and description.
    k->setAccessibleName(baslik);
    k->setAccessibleDescription(aciklama);
    auto* d = new QHBoxLayout(k);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::olagan);
    auto* simge = new Yazi(ikon, tema::Rol::KesfetIkon, k);
    simge->setObjectName(QStringLiteral("kartIkonu"));
    d->addWidget(simge, 0, Qt::AlignVCenter);
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(tema::aralik::kil);
    auto* b = new RenkliBaslik(baslik, tema::Rol::RenkliKart, k);
    b->setObjectName(QStringLiteral("kartBasligi"));
    sutun->addWidget(b);
    auto* a = Yazi::paragraf(aciklama, tema::Rol::GovdeOrta, k);
    a->setObjectName(QStringLiteral("kartAciklamasi"));
    sutun->addWidget(a);
    // The text column takes all spare width, which keeps the closing icon at the card's far edge.
    d->addLayout(sutun, 1);
    auto* son = new QLabel(k);
    son->setObjectName(QStringLiteral("kartSonu"));
    // The open-outside icon is drawn at 18, the others at 24. The picture is made for the card's
    // pixel ratio so that it stays sharp on dense screens.
    son->setPixmap(tema::ikonResmi(sonGlif, sonGlif == tema::glif::disaAc ? 18 : 24, tema::renk::gri,
                                   k->devicePixelRatioF()));
    d->addWidget(son, 0, Qt::AlignVCenter);
    return k;
}

Dokunulur* webKart(Baglam& b, const QString& ikon, const QString& baslik, const QString& aciklama,
                   const QString& adres, QWidget* ebeveyn) {
    auto* k = kart(ikon, baslik, aciklama, tema::glif::disaAc, ebeveyn);
    // The address is copied into the handler but b is held by reference, so the context must
    // outlive the card.
    QObject::connect(k, &Dokunulur::tiklandi, k, [&b, adres] { webAc(b, adres); });
    return k;
}

// Works in one of two modes, fixed here: with a photo key a child image covers the whole widget,
// without one yol_ stays empty and paintEvent() draws the initial.
KesfetAvatar::KesfetAvatar(Baglam& b, const QString& anahtar, const QString& ad, QWidget* ebeveyn)
    : QWidget(ebeveyn), harf_(basHarf(ad)) {
    setFixedSize(kBoyut, kBoyut);
    setAccessibleName(ad);
    if (anahtar.isEmpty()) return;
    // Without a selected tree the address is built with tree 0.
    const qint64 agac = b.durum ? b.durum->agacId().value_or(0) : 0;
    yol_ = foto(agac, anahtar);
    auto* g = new AgGorsel(b.gorseller, yol_, Qt::KeepAspectRatioByExpanding, kBoyut, kBoyut, this);
    g->setGeometry(rect());
    // The circle is cut by a mask: the image view paints a square.
    g->setMask(QRegion(rect(), QRegion::Ellipse));
}

QString KesfetAvatar::basHarf(const QString& ad) {
    if (ad.isEmpty()) return QStringLiteral("?");
    // Cuts after the first whole character as a reader sees it: an "e" followed by a combining
    // accent is two units and both are kept. Should no boundary be found, the whole name is used.
    QTextBoundaryFinder bulucu(QTextBoundaryFinder::Grapheme, ad);
    const qsizetype son = bulucu.toNextBoundary();
    return ad.left(son > 0 ? son : ad.size()).toUpper();
}

QSize KesfetAvatar::sizeHint() const { return {kBoyut, kBoyut}; }

void KesfetAvatar::paintEvent(QPaintEvent*) {
    // A set path means that the child image fills the widget, so no circle or letter is painted
    // beneath it.
    if (!yol_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(RenkliBaslik::gradyan(QRectF(rect())));
    p.drawEllipse(QRectF(rect()));
    p.setFont(tema::cizimYazisi(tema::Rol::Kalin));
    p.setPen(tema::renk::beyaz);
    p.drawText(rect(), Qt::AlignCenter, harf_);
}

void avatarAta(Baglam& b, ListeSatiri* satir, const QString& anahtar, const QString& ad) {
    // Remembers what the row's avatar was made from, so that refilling a row with the same person
    // keeps the widget and does not build its image view anew. The line break between the parts
    // keeps "ab" + "c" apart from "a" + "bc".
    const QString iz = anahtar + u'\n' + ad;
    if (satir->onde() && satir->property("kesfetAvatar").toString() == iz) return;
    satir->setProperty("kesfetAvatar", iz);
    satir->ondeAta(new KesfetAvatar(b, anahtar, ad));
}

}  // namespace kesfet
