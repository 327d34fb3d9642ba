/*
 * Sets the process-wide identity, then loads the application library and hands its interface to
 * the window. A failed load is not handled here: the null interface travels on to olustur, whose
 * false becomes exit code 1.
 */
#include "program.h"

#include <QApplication>
#include <QIcon>
#include <QPluginLoader>

#include "ana_pencere.h"
#include "baslatma.h"

namespace host {

void programBilgisiKur() {
    QCoreApplication::setApplicationName(QStringLiteral("tarnelo"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarnelo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNELO_SURUM));
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnelo"));
    QIcon simge;
    // One bitmap per size lets Qt pick a fitting one instead of scaling a single image.
    for (int boy : {16, 24, 32, 48, 64, 128, 256})
        simge.addFile(QStringLiteral(":/simge/tarnelo-%1.png").arg(boy), QSize(boy, boy));
    QApplication::setWindowIcon(simge);
}

int calistir(QList<QByteArray> argumanlar) {
    const TarneloBaslatma baslatma =
        host::baslatma(QCoreApplication::applicationDirPath(), std::move(argumanlar));
    QPluginLoader yukleyici(baslatma.kutuphaneYolu);
    // Never unloaded: the application's vtables, metatypes and statics must outlive everything.
    yukleyici.setLoadHints(QLibrary::PreventUnloadHint);
    // Loading happens inside instance, which gives null on failure; the cast also gives null for a
    // plugin with another interface.
    auto* uygulama = qobject_cast<TarneloEklentisi*>(yukleyici.instance());

    AnaPencere pencere(baslatma, uygulama);
    if (!pencere.olustur()) return 1;
    QApplication::setQuitOnLastWindowClosed(true);
    QApplication::exec();
    return 0;
}

}  // namespace host
