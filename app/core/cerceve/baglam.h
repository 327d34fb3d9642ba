#pragma once
// The session context: every service a screen may use, handed to each screen, opener and route.
// One per session (the guest mode builds its own over its own state); the test harness builds
// the same one, so tests and the program share one wiring. Nothing below the start-up looks a
// service up any other way.

#include "platform/platform.h"
#include "platform/saat.h"

class Api;
class Bicim;
class Dil;
class Durum;
class DunyaDeposu;
class Gezgin;
class GorselDeposu;
class OturumIsleri;
class Push;
class QzHesap;
class Rotalar;
class Sunum;
class Uluslar;
class YuklemeKuyrugu;

struct Baglam {
    Api* api = nullptr;  // null in the guest mode, which sends nothing
    Durum* durum = nullptr;
    Bicim* bicim = nullptr;
    Sunum* sunum = nullptr;
    Gezgin* gezgin = nullptr;
    platform::Eklentiler platform;
    const Rotalar* rotalar = nullptr;
    DunyaDeposu* dunyaDeposu = nullptr;  // the migration maps' world outline
    Dil* dil = nullptr;
    GorselDeposu* gorseller = nullptr;  // the media images; none: no image is fetched
    Push* push = nullptr;
    OturumIsleri* isler = nullptr;  // work that outlives its screen; null in the guest mode
    QzHesap* qzHesap = nullptr;     // the shared account pages' texts and requests
    Uluslar* uluslar = nullptr;     // the option labels, kept per language; null in the guest mode
    // The session's file uploads, one at a time; null in the guest mode.
    YuklemeKuyrugu* yuklemeler = nullptr;
    Saat saat;
};
