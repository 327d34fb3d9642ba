/*
 * Passes the theme to the window manager as a text property on the X11 window. Both atom names are
 * resolved first, and a missing connection or atom ends the call before the window is touched.
 */
#include "baslik_temasi.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace baslik_temasi {
namespace {

xcb_atom_t atom(xcb_connection_t* baglanti, const char* ad) {
    const auto istek = xcb_intern_atom(baglanti, 0, uint16_t(std::strlen(ad)), ad);
    // Blocks until the server answers; the reply is malloc'ed by xcb, so the caller frees it.
    xcb_intern_atom_reply_t* cevap = xcb_intern_atom_reply(baglanti, istek, nullptr);
    if (!cevap) return XCB_ATOM_NONE;
    const xcb_atom_t sonuc = cevap->atom;
    std::free(cevap);
    return sonuc;
}

}  // namespace

bool yaz(QWidget* pencere, SistemTemasi::Tema tema) {
    if (!pencere || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* baglanti = x11 ? x11->connection() : nullptr;
    if (!baglanti) return false;
    const xcb_atom_t ozellik = atom(baglanti, "_GTK_THEME_VARIANT");
    const xcb_atom_t tur = atom(baglanti, "UTF8_STRING");
    if (ozellik == XCB_ATOM_NONE || tur == XCB_ATOM_NONE) return false;
    const char* deger = tema == SistemTemasi::Tema::Koyu ? "dark" : "light";
    // winId creates the native window if there is none yet, so this also works while the window is
    // hidden.
    xcb_change_property(baglanti, XCB_PROP_MODE_REPLACE, xcb_window_t(pencere->winId()), ozellik, tur, 8,
                        uint32_t(std::strlen(deger)), deger);
    // xcb only queues requests; unflushed, the change could wait in the buffer.
    xcb_flush(baglanti);
    return true;
}

}  // namespace baslik_temasi
