#pragma once
// Openers that stand in for screens in screen tests: each records, in order, which route was
// opened and with what, and gives `sonuc` (the empty result unless told), so a test checks
// where a press leads and what the opener does with the page's result.

#include <QList>
#include <QString>
#include <QStringList>
#include <any>
#include <type_traits>

#include "core/cerceve/rota.h"

struct AcilanRota {
    QString ad;
    std::any arguman;
};

// "<route> <argument>": ids and texts as they are, other arguments (and none) as "".
template <class A>
QString rotaMetni(const char* ad, const A& a) {
    QString arguman;
    if constexpr (std::is_same_v<A, qint64>) arguman = QString::number(a);
    if constexpr (std::is_same_v<A, QString>) arguman = a;
    return QString::fromLatin1(ad) + u' ' + arguman;
}

template <class A, class S>
void rotaKaydet(Rotalar& rotalar, Rota<A, S> rota, QList<AcilanRota>& acilanlar, S sonuc = S{}) {
    rotalar.degistir(rota, [&acilanlar, rota, sonuc](Baglam&, QWidget*, A arguman) -> QCoro::Task<S> {
        acilanlar.append({QString::fromLatin1(rota.ad), std::any(std::move(arguman))});
        co_return sonuc;
    });
}

template <class A, class S>
void rotaKaydet(Rotalar& rotalar, Rota<A, S> rota, QStringList& satirlar, S sonuc = S{}) {
    rotalar.degistir(rota, [&satirlar, rota, sonuc](Baglam&, QWidget*, A arguman) -> QCoro::Task<S> {
        satirlar << rotaMetni(rota.ad, arguman);
        co_return sonuc;
    });
}
