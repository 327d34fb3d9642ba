#pragma once
// Deterministic photos of album pages for the scanner's tests and benchmarks: a bright page
// (with a few darker photos on it) lying on a dark table, seen at any quadrilateral, with
// grain and, when asked, a shadow falling across the picture.

#include <QImage>
#include <QSize>
#include <QtGlobal>

#include "core/model/album_tarayici.h"

namespace sentetik_album {

struct Sahne {
    QSize boyut;
    album_tarayici::Koseler sayfa;  // the page's corners, TL, TR, BR, BL
    int gren = 0;                   // ± this much noise on every channel
    bool golge = false;             // a shadow darkening the picture towards its right side
    quint64 tohum = 1;
};

QImage ciz(const Sahne& s);

// The page's corners: a rectangle of `oran` of the picture's width and height, centred, turned
// by `derece` about the centre.
album_tarayici::Koseler donukDikdortgen(QSize boyut, double oran, double derece);

}  // namespace sentetik_album
