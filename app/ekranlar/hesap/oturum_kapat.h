#pragma once
// The one road out of a session, for signing out and for leaving the service alike: the
// service is told and the token and every cached answer go (Api::cikis), the shared state is
// emptied, and the root turns to the sign-in screen. Pages pushed above the root stay; a
// caller that wants them gone closes them itself.

#include <QCoroTask>

struct Baglam;

namespace oturum_kapat {

QCoro::Task<void> cik(Baglam& b);

}  // namespace oturum_kapat
