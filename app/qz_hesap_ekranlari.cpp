#include "qz_hesap_ekranlari.h"

namespace qz_hesap {
// The account screens and their catalogue come with the account module itself; until then
// there is nothing to prepare.
QCoro::Task<void> hazirla() { co_return; }
}  // namespace qz_hesap
