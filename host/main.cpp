#include <QApplication>

#include "argumanlar.h"
#include "program.h"

int main(int argc, char** argv) {
    // Before QApplication, which takes its own options out of argv.
    QList<QByteArray> argumanlar = host::argumanlar(argc, argv);
    // Scale factors such as 1.25 and 1.5 stay exact instead of being rounded to whole numbers.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication uygulama(argc, argv);
    host::programBilgisiKur();
    return host::calistir(std::move(argumanlar));
}
