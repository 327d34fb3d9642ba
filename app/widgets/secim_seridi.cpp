#include "widgets/secim_seridi.h"

#include <QHBoxLayout>

#include "core/cerceve/tema.h"
#include "widgets/dugme.h"

SecimSeridi::SecimSeridi(const std::vector<std::pair<QString, QString>>& secenekler, const QString& adOneki,
                         QWidget* ebeveyn)
    : QFrame(ebeveyn) {
    tema::turAta(this, tema::Tur::Secici);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(tema::pay::esit(tema::aralik::ince));
    duzen->setSpacing(tema::aralik::ince);
    for (const auto& [anahtar, etiket] : secenekler) {
        auto* d = new Dugme(etiket, DugmeTuru::Cip, this);
        d->setObjectName(adOneki + anahtar);
        // Captured by a name of its own: clazy's clang cannot capture a structured binding.
        connect(d, &QPushButton::clicked, this, [this, anahtar = anahtar] {
            // A click never unchecks the chosen segment: the choice stays until another is made.
            secileniAta(anahtar);
            Q_EMIT secildi(anahtar);
        });
        d->setProperty("anahtar", anahtar);
        duzen->addWidget(d, 1);
        dugmeler_ << d;
    }
}

void SecimSeridi::secileniAta(const QString& anahtar) {
    for (Dugme* d : std::as_const(dugmeler_)) d->setChecked(d->property("anahtar").toString() == anahtar);
}
