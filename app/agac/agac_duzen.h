#pragma once
// The tree layout: where every person card stands, the lines that join them, the marriage
// rings and the size of the drawing, for one root person and a number of generations.
//
// Top down: a person's card, the spouse cards to its right, each union's children below,
// each person expanded once (a person met again is a reference card). Coordinates are
// logical pixels; generation k has its card tops at y = k × 136. Every width is even, so
// every coordinate is a whole number.

#include <QPointF>
#include <QRectF>
#include <QtGlobal>
#include <array>
#include <span>
#include <vector>

#include "core/model/kimlik_tablosu.h"

class AgacVeri;

namespace agac_duzen {

inline constexpr double kartGenislik = 168;
inline constexpr double kartYukseklik = 66;
inline constexpr double kusakAdim = 136;
inline constexpr double esBosluk = 34;
inline constexpr double esAdim = kartGenislik + esBosluk;  // 202
inline constexpr double kardesBosluk = 18;
inline constexpr double halkaUzaklik = kartGenislik + esBosluk / 2;  // 185
inline constexpr double halkaInis = 10;
inline constexpr double hatTaban = 35;
inline constexpr double hatAdim = 6;
inline constexpr double parantezYukseklik = 12;
inline constexpr double kardesCubukY = -16;

enum class CizgiTur : quint8 { kan, es, esBitti, evlatlik, uvey, koruyucu };
// The kind's name as the layout's JSON form and its tests write it.
constexpr const char* turAdi(CizgiTur t) {
    switch (t) {
        case CizgiTur::kan:
            return "kan";
        case CizgiTur::es:
            return "es";
        case CizgiTur::esBitti:
            return "esBitti";
        case CizgiTur::evlatlik:
            return "evlatlik";
        case CizgiTur::uvey:
            return "uvey";
        case CizgiTur::koruyucu:
            return "koruyucu";
    }
    return "?";
}

struct DugumKonum {
    qint64 kisiId = 0;
    double x = 0;      // left edge
    double y = 0;      // top edge
    int gizli = 0;     // children beyond the generation limit, not shown
    bool ref = false;  // the person is expanded elsewhere in this layout
    bool ust = false;  // offers the show-parents button
};

// A polyline of two or four points, kept inline: a layout holds tens of thousands.
struct Cizgi {
    std::array<QPointF, 4> nokta{};
    quint8 noktaSayisi = 0;
    CizgiTur cizgiTuru = CizgiTur::kan;
    std::span<const QPointF> noktaDizisi() const { return {nokta.data(), noktaSayisi}; }
};

struct Halka {
    QPointF merkez;
    bool bitti = false;
};

struct Sinir {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    QRectF dikdortgen() const { return QRectF(QPointF(sol, ust), QPointF(sag, alt)); }
    bool operator==(const Sinir&) const = default;
};

struct Duzen {
    std::vector<DugumKonum> kartlar;  // in the order of placement (depth first)
    std::vector<Cizgi> cizgiler;      // in the order they are drawn
    std::vector<Halka> halkalar;
    // Person id → position in kartlar of the card standing for the person: the expanded
    // card when there is one, else the first reference card.
    KimlikTablosu konumlar;
    int enDerinKusak = 0;
    Sinir sinir;

    const DugumKonum* konum(qint64 kisiId) const {
        const quint32 i = konumlar.bul(kisiId);
        return i == KimlikTablosu::yok ? nullptr : &kartlar[i];
    }
};

// Pure: the same data and arguments give the same result. An unknown root gives an empty
// layout with zero bounds. `derinlik` is the number of generations shown.
Duzen duzenHesapla(const AgacVeri& veri, qint64 kokId, int derinlik);

}  // namespace agac_duzen
