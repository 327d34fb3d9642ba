/*
 * Turns the answer of a finished merge into a message and then brings the application's state up
 * to date, in that order, so the counts are shown even if the tree switch fails.
 */
#include "widgets/birlesme/birlesme.h"

#include <QPointer>
#include <QWidget>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"

namespace birlesme {

namespace {
QString sayi(const Kayit& k) {
    const std::optional<double> s = k.sayi();
    return s ? QString::number(*s) : QStringLiteral("0");
}
}  // namespace

QString sonucMetni(const Kayit& sonuc) {
    return dil::ce(
        QStringLiteral(
            "Ağaçlar birleştirildi: {a} kişi taşındı, {b} kişi aynı çıktı, {c} farklılık işaretlendi."),
        {{QStringLiteral("a"), sayi(sonuc["tasinan_kisi"])},
         {QStringLiteral("b"), sayi(sonuc["birlesen"])},
         {QStringLiteral("c"), sayi(sonuc["farklilik"])}});
}

QCoro::Task<void> birlesmeSonucu(Baglam& b, QWidget* kimden, Kayit cevap) {
    // The awaits below may outlive the widget, so it is watched and tested again before the page
    // is opened from it.
    const QPointer<QWidget> bekci(kimden);
    const Kayit sonuc = cevap["sonuc"];
    geri_bildirim::mesaj(b, sonucMetni(sonuc));
    // The switch is awaited first so that the reload works on the remaining tree.
    if (const std::optional<qint64> kalan = sonuc["kalan_agac_id"].tamsayi())
        co_await b.durum->agacSec(*kalan);
    co_await b.durum->hepsiniYukle();
    if (bekci && sonuc["farklilik"].sayi().value_or(0) > 0) rota::git(b, farklar, kimden);
}

}  // namespace birlesme
