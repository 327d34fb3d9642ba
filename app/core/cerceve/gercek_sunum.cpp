#include "core/cerceve/gercek_sunum.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/dil.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/mesaj_cubugu.h"

namespace {

QWidget* govde(const QString& baslik, const QString& metin, QHBoxLayout** dugmeler) {
    auto* icerik = new QWidget;
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* b = new QLabel(baslik, icerik);
    b->setObjectName(QStringLiteral("diyalogBasligi"));
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    QFont kalin = b->font();
    kalin.setBold(true);
    kalin.setPointSizeF(kalin.pointSizeF() * 1.25);
    b->setFont(kalin);
    auto* m = new QLabel(metin, icerik);
    m->setObjectName(QStringLiteral("diyalogMetni"));
    m->setTextFormat(Qt::PlainText);
    m->setWordWrap(true);
    duzen->addWidget(b);
    duzen->addWidget(m);
    *dugmeler = new QHBoxLayout;
    (*dugmeler)->addStretch();
    duzen->addSpacing(8);
    duzen->addLayout(*dugmeler);
    return icerik;
}

QPushButton* dolguDugme(const QString& yazi, const QColor& zemin, QWidget* ebeveyn) {
    auto* d = new QPushButton(yazi, ebeveyn);
    QPalette renkler = d->palette();
    renkler.setColor(QPalette::Button, zemin);
    renkler.setColor(QPalette::ButtonText, Qt::white);
    d->setPalette(renkler);
    // The palette alone does not fill a button in every style; this does.
    d->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                    " border-radius: 6px; padding: 8px 16px; }")
                         .arg(zemin.name()));
    d->setDefault(true);
    return d;
}

}  // namespace

QWidget* GercekSunum::onayIcerigi(const QString& baslik, const QString& metin, const QString& evet,
                                  bool tehlike) {
    QHBoxLayout* dugmeler = nullptr;
    auto* icerik = govde(baslik, metin, &dugmeler);
    icerik->setObjectName(QStringLiteral("onayIcerigi"));
    auto* vazgec = new QPushButton(dil::ce(QStringLiteral("Vazgeç")), icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    vazgec->setFlat(true);
    auto* tamam = dolguDugme(evet.isEmpty() ? dil::ce(QStringLiteral("Tamam")) : evet,
                             tehlike ? MesajCubugu::kHataRengi : MesajCubugu::kNotRengi, icerik);
    tamam->setObjectName(QStringLiteral("onayla"));
    QObject::connect(vazgec, &QPushButton::clicked, icerik, [vazgec] { Gezgin::kapat(vazgec, false); });
    QObject::connect(tamam, &QPushButton::clicked, icerik, [tamam] { Gezgin::kapat(tamam, true); });
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(tamam);
    return icerik;
}

QWidget* GercekSunum::bilgiIcerigi(const QString& baslik, const QString& metin) {
    QHBoxLayout* dugmeler = nullptr;
    auto* icerik = govde(baslik, metin, &dugmeler);
    icerik->setObjectName(QStringLiteral("bilgiIcerigi"));
    auto* tamam = dolguDugme(dil::ce(QStringLiteral("Tamam")), MesajCubugu::kNotRengi, icerik);
    tamam->setObjectName(QStringLiteral("tamam"));
    QObject::connect(tamam, &QPushButton::clicked, icerik, [tamam] { Gezgin::kapat(tamam); });
    dugmeler->addWidget(tamam);
    return icerik;
}

Gezgin* GercekSunum::g_() const { return gezgin_.data(); }

void GercekSunum::mesaj(const QString& metin, bool hata) {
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
    delete icerik;
    co_return QVariant{};
}

QCoro::Task<QVariant> GercekSunum::altPanel(QWidget* icerik, KatmanSecenek secenek) {
    if (auto* g = g_()) co_return co_await g->altPanel(icerik, secenek);
    delete icerik;
    co_return QVariant{};
}
