#pragma once
// The one road out of a session, for signing out and for leaving the service alike: the client
// signs out (Api::cikis), the shared state is emptied and the root goes back to sign-in. Pages
// pushed above the root stay; a caller that wants them gone closes them itself.

#include <QCoroTask>

class QWidget;
struct Baglam;

namespace oturum_kapat {

QCoro::Task<void> cik(Baglam& b);

// Sign-out asked once first. `soran` is the screen that asks; once the user said yes, the sign-out runs to
// its end even if that screen goes meanwhile (the root takes it with it).
QCoro::Task<void> cikisYap(Baglam& b, QWidget* soran);

}  // namespace oturum_kapat
