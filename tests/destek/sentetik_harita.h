#pragma once
// Deterministic migration-map data for tests and benchmarks: a world outline in the delta
// format (countries of noisy star-shaped islands spread over the land latitudes) and a
// `harita_noktalari` answer of people moving between places.

#include <QByteArray>
#include <QtGlobal>

namespace sentetik_harita {

// `ulkeler` countries holding `cokgen` polygons in all, about `kose` vertices in all, `olcek` 100.
QByteArray dunya(int ulkeler, int cokgen, int kose, quint64 tohum = 20240601);

// {"ok":true,"noktalar":[...]}: `kayit` records of `kisi` people over `yer` places (one place:
// all at the same spot), `tarihsiz` of them undated, the dated ones in 1700..2020.
QByteArray noktalar(int kayit, int kisi, int yer, double tarihsiz = 0.2, quint64 tohum = 7);

}  // namespace sentetik_harita
