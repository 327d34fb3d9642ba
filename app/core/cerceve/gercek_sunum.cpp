/*
 * Builds the contents of the confirmation and note dialogs and hands them, with messages and
 * bottom panels, to the navigator. onaySor and bilgi make their content and wait in diyalog for a
 * result; the buttons supply it through Gezgin::kapat. The navigator is held through a QPointer
 * and asked for anew at each call, so the presenter may outlive it. Content passed to diyalog or
 * altPanel is given away: the caller must not delete it.
 */
#include "core/cerceve/gercek_sunum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"

namespace {

// The body of both dialogs: the title, the text, then `dugmeler` at the trailing end, the last
// one the default (Enter presses it) and drawn filled, in red when it confirms a removal.
QWidget* govde(const QString& baslik, const QString& metin, const QList<QPushButton*>& dugmeler,
               bool tehlike = false) {
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* b = new QLabel(baslik, icerik);
    b->setObjectName(QStringLiteral("diyalogBasligi"));
    // Shown literally: a name or text holding something like "<b>" must not turn into formatting.
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    b->setFont(tema::stil(tema::Rol::KartBasligi).yazi);
    auto* m = new QLabel(metin, icerik);
    m->setObjectName(QStringLiteral("diyalogMetni"));
    m->setTextFormat(Qt::PlainText);
    m->setWordWrap(true);
    duzen->addWidget(b);
    duzen->addWidget(m);
    auto* satir = new QHBoxLayout;
    satir->addStretch();
    for (QPushButton* d : dugmeler) {
        // With {vazgec, tamam} only tamam is the default and drawn filled; vazgec stays a text
        // button, whatever `tehlike` says.
        const bool ana = d == dugmeler.last();
        d->setParent(icerik);
        d->setDefault(ana);
        // Its own font, so the text scale reaches it once.
        d->setFont(tema::stil(tema::Rol::Vurgu).yazi);
        d->setCursor(Qt::PointingHandCursor);
        tema::turAta(d, !ana      ? tema::Tur::MetinDugme
                        : tehlike ? tema::Tur::TehlikeDugme
                                  : tema::Tur::DoluDugme);
        satir->addWidget(d);
    }
    duzen->addSpacing(8);
    duzen->addLayout(satir);
    return icerik;
}

}  // namespace

QWidget* GercekSunum::onayIcerigi(const QString& baslik, const QString& metin, const QString& evet,
                                  bool tehlike) {
    auto* vazgec = new QPushButton(dil::ce(QStringLiteral("Vazgeç")));
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // An empty `evet` falls back to the general "Tamam".
    auto* tamam = new QPushButton(evet.isEmpty() ? dil::ce(QStringLiteral("Tamam")) : evet);
    tamam->setObjectName(QStringLiteral("onayla"));
    auto* icerik = govde(baslik, metin, {vazgec, tamam}, tehlike);
    icerik->setObjectName(QStringLiteral("onayIcerigi"));
    // The content is the connection's context, so the handler goes with it. The value given here
    // is what onaySor reads back from diyalog.
    QObject::connect(vazgec, &QPushButton::clicked, icerik, [vazgec] { Gezgin::kapat(vazgec, false); });
    QObject::connect(tamam, &QPushButton::clicked, icerik, [tamam] { Gezgin::kapat(tamam, true); });
    return icerik;
}

QWidget* GercekSunum::bilgiIcerigi(const QString& baslik, const QString& metin) {
    auto* tamam = new QPushButton(dil::ce(QStringLiteral("Tamam")));
    tamam->setObjectName(QStringLiteral("tamam"));
    auto* icerik = govde(baslik, metin, {tamam});
    icerik->setObjectName(QStringLiteral("bilgiIcerigi"));
    // Closes without a value, since bilgi only waits for the end and drops the result.
    QObject::connect(tamam, &QPushButton::clicked, icerik, [tamam] { Gezgin::kapat(tamam); });
    return icerik;
}

Gezgin* GercekSunum::g_() const { return gezgin_.data(); }

void GercekSunum::mesaj(const QString& metin, bool hata) {
    // With no navigator the message is dropped, not kept for later.
    if (auto* g = g_()) g->mesajGoster(metin, hata);
}

QCoro::Task<bool> GercekSunum::onaySor(QString baslik, QString metin, QString evet, bool tehlike) {
    const QVariant sonuc = co_await diyalog(onayIcerigi(baslik, metin, evet, tehlike));
    // Anything but the confirming button, a dismissal included, is a no.
    co_return sonuc.typeId() == QMetaType::Bool&& sonuc.toBool();
}

QCoro::Task<> GercekSunum::bilgi(QString baslik, QString metin) {
    co_await diyalog(bilgiIcerigi(baslik, metin));
}

QCoro::Task<QVariant> GercekSunum::diyalog(QWidget* icerik, KatmanSecenek secenek) {
    if (auto* g = g_()) co_return co_await g->diyalog(icerik, secenek);
    // Nobody else will take the content now, so it is deleted here. The invalid QVariant is not a
    // Bool, which onaySor reads as a no.
    delete icerik;
    co_return QVariant{};
}

QCoro::Task<QVariant> GercekSunum::altPanel(QWidget* icerik, KatmanSecenek secenek) {
    if (auto* g = g_()) co_return co_await g->altPanel(icerik, secenek);
    // The same ownership rule as in diyalog.
    delete icerik;
    co_return QVariant{};
}
