#pragma once
// Small trees whose layout is known by hand, for the drawing and the tree tab.

#include <QByteArray>
#include <memory>
#include <optional>

#include "core/istemci/kayit.h"
#include "core/model/agac_veri.h"

// Person 1 with spouse 2 (family 10), children 3 (1980) and 4 (1982); 3 married to 5
// (family 11, no children). Laid out: cards 1@(93,0), 2@(295,0), 3@(0,136), 5@(202,136),
// 4@(388,136); rings (278,33) and (185,169); bounds (-20,-30,576,282).
inline Kayit ornekAHam(std::optional<qint64> ben = 1) {
    QByteArray metin = R"({"ok":true,
      "kisiler":[
        {"id":1,"ad":"Hasan","soyad":"Ak","cinsiyet":"E","dogum_tarih":"1950-02-01","kendisi":true},
        {"id":2,"ad":"Nur","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1952-05-05"},
        {"id":3,"ad":"Deniz","soyad":"Ak","cinsiyet":"E","dogum_tarih":"1980-01-01"},
        {"id":4,"ad":"Su","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1982-01-01"},
        {"id":5,"ad":"Ece","soyad":"Ak","cinsiyet":"K","dogum_tarih":"1981-03-03"}],
      "aileler":[{"id":10,"es1":1,"es2":2,"sira":1},{"id":11,"es1":3,"es2":5,"sira":1}],
      "cocuklar":[{"aile":10,"kisi":3,"bag1":"biyolojik","bag2":"biyolojik"},
                  {"aile":10,"kisi":4,"bag1":"biyolojik","bag2":"biyolojik"}],
      "akrabalik":{}, "kollar":[] BEN})";
    metin.replace("BEN", ben ? QByteArray(",\"ben_kisi_id\":") + QByteArray::number(*ben) : QByteArray());
    return *Kayit::ayristir(metin);
}

inline std::shared_ptr<const AgacVeri> ornekA(std::optional<qint64> ben = 1) {
    return std::make_shared<const AgacVeri>(ornekAHam(ben));
}
