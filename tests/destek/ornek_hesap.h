#pragma once
// A signed-in account as the local service answers it: user 4 "Ali" with a verified phone and
// display settings, trees 5 and 7 (role level 3 in tree 5), one person in the tree, two unread
// notifications and no unread messages.

#include "destek/yerel_servis.h"

inline QByteArray ornekVeri(int kisiId) {
    return R"({"ok":true,"kisiler":[{"id":)" + QByteArray::number(kisiId) +
           R"(,"ad":"X"}],"aileler":[],"cocuklar":[]})";
}

inline void ornekHesapYanitla(YerelServis& servis) {
    servis.yanitla("me",
                   YerelYanit::json(R"({"ok":true,"kullanici":{"id":4,"ad":"Ali","telefon":{"onayli":true},)"
                                    R"("ayarlar":{"tarih_bicimi":"yyyy-aa-gg","ad_sirasi":"soyad_ad"}}})"));
    servis.yanitla("agac_listesi",
                   YerelYanit::json(R"({"ok":true,"agaclar":[{"id":5,"ad":"A5"},{"id":7,"ad":"A7"}]})"));
    servis.yanitla("agac_getir", YerelYanit::json(R"({"ok":true,"agac":{"id":5,"rol_seviye":3}})"));
    servis.yanitla("veri", YerelYanit::json(ornekVeri(1)));
    servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":2})"));
    servis.yanitla("mesaj_sayac", YerelYanit::json(R"({"ok":true,"okunmamis":0})"));
}
