#include <QApplication>
#include <QPluginLoader>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "tarnelo_uygulama.h"

int main(int argc, char** argv) {
    QApplication uyg(argc, argv);
    QPluginLoader yukleyici(QCoreApplication::applicationDirPath() + QStringLiteral("/data/app.so"));
    auto* uygulama = qobject_cast<TarneloUygulama*>(yukleyici.instance());
    if (!uygulama) {
        std::fputs("Failed to create view controller.\n", stderr);
        return 1;
    }
    QWidget pencere;
    pencere.setWindowTitle(QStringLiteral("Tarnelo"));
    auto* duzen = new QVBoxLayout(&pencere);
    duzen->setContentsMargins(0, 0, 0, 0);
    QWidget* kok = uygulama->gorunumOlustur({}, &pencere, [&] { pencere.show(); });
    if (!kok) return 1;
    duzen->addWidget(kok);
    pencere.resize(1280, 820);
    return uyg.exec();
}
