#pragma once
// Every screen family's registration, in one list: the start-up and the tests run the same.

class Rotalar;

namespace aileler {
void kaydet(Rotalar& rotalar);
}  // namespace aileler
