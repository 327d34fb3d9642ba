/*
 * Stands in for the user: a call first appends its record and then, if it awaits an answer, takes
 * the next from one queue shared by confirmations, dialogs and sheets, so answers must be queued
 * in call order.
 */
#include "destek/kayitli_sunum.h"

#include <QWidget>

// The body text of onaySor and bilgi is left out: title "Sil" with evet "Evet" and tehlike set
// gives "onaySor tehlike: Sil / Evet".
QStringList KayitliSunum::gunluk() const {
    QStringList satirlar;
    for (const auto& g : gosterilenler) {
        QString s = g.tur;
        if (g.hata) s += QStringLiteral(" hata");
        if (g.tehlike) s += QStringLiteral(" tehlike");
        s += QStringLiteral(": ");
        if (g.tur == QLatin1String("mesaj"))
            s += g.metin;
        else if (g.tur == QLatin1String("onaySor"))
            s += g.baslik + (g.evet.isEmpty() ? QString() : QStringLiteral(" / ") + g.evet);
        else
            s += g.baslik;
        satirlar << s;
    }
    return satirlar;
}

QVariant KayitliSunum::siradaki() { return cevaplar.isEmpty() ? QVariant{} : cevaplar.takeFirst(); }

void KayitliSunum::mesaj(const QString& metin, bool hata) {
    gosterilenler.append({QStringLiteral("mesaj"), {}, metin, {}, hata, false});
}

QCoro::Task<bool> KayitliSunum::onaySor(QString baslik, QString metin, QString evet, bool tehlike) {
    gosterilenler.append({QStringLiteral("onaySor"), baslik, metin, evet, false, tehlike});
    const QVariant c = siradaki();
    // An answer that isn't a bool, such as the number 1, is used up and counts as a refusal.
    co_return c.typeId() == QMetaType::Bool&& c.toBool();
}

QCoro::Task<> KayitliSunum::bilgi(QString baslik, QString metin) {
    gosterilenler.append({QStringLiteral("bilgi"), baslik, metin, {}, false, false});
    co_return;
}

QCoro::Task<QVariant> KayitliSunum::diyalog(QWidget* icerik, KatmanSecenek) {
    gosterilenler.append(
        {QStringLiteral("diyalog"), icerik ? icerik->objectName() : QString(), {}, {}, false, false});
    // The content is owned here, so its name is recorded before this and callers must not touch it
    // afterwards.
    delete icerik;
    co_return siradaki();
}

QCoro::Task<QVariant> KayitliSunum::altPanel(QWidget* icerik, KatmanSecenek) {
    gosterilenler.append(
        {QStringLiteral("altPanel"), icerik ? icerik->objectName() : QString(), {}, {}, false, false});
    delete icerik;
    co_return siradaki();
}
