#include "ekranlar/kesfet/kesfet.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/dugme.h"
#include "widgets/satirli_alan.h"
#include "widgets/yazi.h"

namespace kesfet {

namespace {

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

}  // namespace

QCoro::Task<std::optional<QString>> gerekceSor(Baglam& b, QWidget* soran, QString mesaj) {
    if (!b.sunum) co_return std::nullopt;
    const QPointer<QWidget> bekci(soran);
    const QVariant sonuc = co_await b.sunum->diyalog(gerekceIcerigi(mesaj));
    if (!bekci || sonuc.typeId() != QMetaType::QString) co_return std::nullopt;
    co_return sonuc.toString().trimmed();
}

}  // namespace kesfet
