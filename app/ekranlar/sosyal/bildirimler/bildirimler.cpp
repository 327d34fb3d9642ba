/*
 * Derives the glyph and texts of a notification from the record's raw fields on each call, keeping
 * no state but one constant glyph table; altYazi builds on agacAd, which asks agac whether the
 * record belongs to a tree.
 */
#include "ekranlar/sosyal/bildirimler/bildirimler.h"

#include <QHash>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"

namespace bildirimler {

char32_t ikon(const Kayit& bildirim) {
    static const QHash<QString, char32_t> ikonlar{
        {QStringLiteral("davet"), tema::glif::kisiOnay},
        {QStringLiteral("duzeltme"), tema::glif::inceleme},
        {QStringLiteral("profil"), tema::glif::kisiCizgi},
        {QStringLiteral("etiket"), tema::glif::fiyatEtiketi},
        {QStringLiteral("yorum"), tema::glif::yorumBalonu},
        {QStringLiteral("soru"), tema::glif::soruIsareti},
        {QStringLiteral("cevap"), tema::glif::soru},
        {QStringLiteral("guvenlik"), tema::glif::kalkanDuz},
        {QStringLiteral("bebek"), tema::glif::kutlama},
        {QStringLiteral("tebrik"), tema::glif::cicek},
        {QStringLiteral("erisim"), tema::glif::goz},
        {QStringLiteral("katilma"), tema::glif::kisiOnay},
        {QStringLiteral("kisi_ekle"), tema::glif::kisiEkleAlt},
    };
    // The kind is looked up first and the target's first path segment second, in the same table:
    // an unlisted kind with the target "soru/12" still gets the question glyph.
    if (const auto it = ikonlar.constFind(bildirim.alan("tur")); it != ikonlar.constEnd()) return *it;
    const QString hedefTuru = bildirim.alan("hedef").section(u'/', 0, 0);
    return ikonlar.value(hedefTuru, tema::glif::bildirimCizgi);
}

qint64 agac(const Kayit& bildirim) { return yardimci::sayim(bildirim["agac_id"]); }

QString agacAd(const Kayit& bildirim) {
    const QString ad = bildirim.alan("agac_ad");
    if (!ad.isEmpty()) return ad;
    // This test must come before the one for tree id 0, or a surname notice without a tree would
    // be labelled as account security.
    if (bildirim.alan("tur") == u"soyad") return {};
    if (agac(bildirim) == 0) return dil::ce(QStringLiteral("Hesap güvenliği"));
    return {};
}

QString altYazi(const Bicim& bicim, const Kayit& bildirim, const QDateTime& simdi) {
    const QString olusturma = bildirim.alan("olusturma");
    const QString yas = olusturma.isEmpty() ? QString() : yardimci::zamanOnce(bicim, olusturma, simdi);
    // The break is written even when the body is empty.
    return bildirim.alan("govde") + QLatin1Char('\n') + yardimci::birlestir({agacAd(bildirim), yas});
}

}  // namespace bildirimler
