/*
 * Builds the common parts of a dialog's content: the caller takes the layout from kur(), adds its
 * own controls, and finishes with dugmeSirasi(), whose buttons from dugme() close the dialog with
 * an answer.
 */
#include "ekranlar/agac/diyalog_govdesi.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "widgets/yazi.h"

namespace diyalog_govdesi {

QVBoxLayout* kur(QWidget* icerik, const QString& ad, const QString& baslik, const QString& metin) {
    icerik->setObjectName(ad);
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* b = new Yazi(baslik, tema::Rol::SayfaBasligi, icerik);
    b->setObjectName(QStringLiteral("diyalogBasligi"));
    b->setWordWrap(true);
    d->addWidget(b);
    if (!metin.isEmpty()) {
        auto* m = new Yazi(metin, tema::Rol::Govde, icerik);
        m->setObjectName(QStringLiteral("diyalogMetni"));
        m->setWordWrap(true);
        d->addWidget(m);
    }
    return d;
}

Dugme* dugme(const char* ad, const QString& yazi, DugmeTuru tur, QWidget* icerik,
             std::function<QVariant()> sonuc) {
    auto* d = new Dugme(yazi, tur, icerik);
    d->setObjectName(QLatin1String(ad));
    // `sonuc` is called before Gezgin::kapat() runs, so it can still read the dialog's other
    // controls. The button is sender and context at once, so the connection and the captured
    // function end with it.
    QObject::connect(d, &QPushButton::clicked, d,
                     [d, sonuc = std::move(sonuc)] { Gezgin::kapat(d, sonuc()); });
    return d;
}

void dugmeSirasi(QVBoxLayout* duzen, std::initializer_list<QPushButton*> dugmeler, bool altAlta) {
    if (altAlta) {
        for (QPushButton* d : dugmeler) duzen->addWidget(d, 0, Qt::AlignTrailing);
        return;
    }
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    for (QPushButton* d : dugmeler) sira->addWidget(d);
    duzen->addLayout(sira);
}

}  // namespace diyalog_govdesi
