/*
 * Checks the two display preferences against fixed lists of known values, stores them and signals
 * the change.
 */
#include "core/model/bicim.h"

#include <QStringList>

Bicim::Bicim(QObject* ebeveyn) : QObject(ebeveyn) {}

void Bicim::uygula(const Kayit& ayarlar) {
    static const QStringList tarihler = {QStringLiteral("gg.aa.yyyy"), QStringLiteral("gg/aa/yyyy"),
                                         QStringLiteral("aa/gg/yyyy"), QStringLiteral("yyyy-aa-gg")};
    static const QStringList siralar = {QStringLiteral("ad_soyad"), QStringLiteral("soyad_ad")};

    const QString tarih = ayarlar.alan("tarih_bicimi");
    const QString sira = ayarlar.alan("ad_sirasi");
    if (tarih == tarihBicimi_ && sira == adSirasi_) return;

    // An unknown text is stored as empty. Both members are set before the signal, so a slot reads
    // the new pair.
    tarihBicimi_ = tarihler.contains(tarih) ? tarih : QString();
    adSirasi_ = siralar.contains(sira) ? sira : QString();
    Q_EMIT degisti();
}
