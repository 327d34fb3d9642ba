#include "core/cerceve/rota.h"

#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"

namespace rota {

void yokDe(Baglam& b) {
    if (b.sunum) b.sunum->mesaj(dil::ce(QStringLiteral("Bu bölüm bu sürümde henüz yok.")));
}

void baslatIc(QCoro::Task<void> is) { gorev::baslat(std::move(is)); }

QCoro::Task<QVariant> pushIc(Baglam& b, QWidget* sayfa) {
    if (!b.gezgin) {
        delete sayfa;
        co_return QVariant();
    }
    co_return co_await b.gezgin->push(sayfa);
}

}  // namespace rota
