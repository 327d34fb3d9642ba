#pragma once
// The one sign-out road of the screens: asked once, then the client signs out here, the
// shared state is emptied and the root goes back to sign-in.

#include <QCoroTask>

class QWidget;
struct Baglam;

namespace oturum_kapat {

// `soran` is the screen that asks; once the user said yes, the sign-out runs to its end even
// if that screen goes meanwhile (the root takes it with it).
QCoro::Task<void> cikisYap(Baglam& b, QWidget* soran);

}  // namespace oturum_kapat
