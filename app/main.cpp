#include "main.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "core/gezgin.h"

namespace uygulama {

QWidget* baslat(const TarneloBaslatma&, QWidget* ebeveyn, std::function<void()> ilkKare) {
    // Until the sign-in gate lands, the root content is a plain page.
    auto* kok = new Gezgin(ebeveyn);
    auto* sayfa = new QWidget;
    auto* duzen = new QVBoxLayout(sayfa);
    auto* etiket = new QLabel(QStringLiteral("Tarnelo"), sayfa);
    etiket->setAlignment(Qt::AlignCenter);
    duzen->addWidget(etiket);
    kok->kokIcerikAyarla(sayfa);
    QTimer::singleShot(0, kok, [ilkKare = std::move(ilkKare)] { if (ilkKare) ilkKare(); });
    return kok;
}

void kapat() {}

}  // namespace uygulama
