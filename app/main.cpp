#include "main.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace uygulama {

QWidget* baslat(const TarneloBaslatma&, QWidget* ebeveyn, std::function<void()> ilkKare) {
    auto* kok = new QWidget(ebeveyn);
    auto* duzen = new QVBoxLayout(kok);
    auto* etiket = new QLabel(QStringLiteral("Tarnelo"), kok);
    etiket->setAlignment(Qt::AlignCenter);
    duzen->addWidget(etiket);
    QTimer::singleShot(0, kok, [ilkKare = std::move(ilkKare)] { if (ilkKare) ilkKare(); });
    return kok;
}

void kapat() {}

}  // namespace uygulama
