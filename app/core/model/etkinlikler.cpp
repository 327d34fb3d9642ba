/*
 * Carries event times and event data between the service's form and the user's. For display, a
 * time text is parsed, moved to the device's zone and formatted, and the card line adds the
 * event's own zone to that result. For sending, duvarSaati makes the time texts that a Yazim
 * holds, and govde copies them unchanged into the request body. The clock and the date format are
 * passed in; the only data kept between calls is two constant zone tables.
 */
#include "core/model/etkinlikler.h"

#include <QDateTime>
#include <QHash>

#include "core/model/dil.h"
#include "platform/saat.h"

namespace etkinlikler {

QString etkinlikZaman(const Bicim& bicim, const Saat& saat, const QString& deger) {
    // A "Z" or an offset in the text sets the zone of the parsed value; without either, Qt takes
    // it as local time.
    const QDateTime okunan = QDateTime::fromString(deger, Qt::ISODateWithMs);
    if (!okunan.isValid()) return {};
    const QDateTime yerel = saat.yerel(okunan);
    const QDate g = yerel.date();
    // The day is taken after the conversion, since the zone can change it: 2026-03-09T22:30Z on a
    // device at UTC+3 is 01:30 on 2026-03-10. Month and day are padded to keep the ISO form.
    const QString gun = QStringLiteral("%1-%2-%3")
                            .arg(g.year())
                            .arg(g.month(), 2, 10, QLatin1Char('0'))
                            .arg(g.day(), 2, 10, QLatin1Char('0'));
    return yardimci::tarihYaz(bicim, gun, QStringLiteral("tam")) + QStringLiteral(" · ") +
           yerel.time().toString(QStringLiteral("HH:mm"));
}

QString etkinlikZamanSatiri(const Bicim& bicim, const Saat& saat, const Kayit& etkinlik) {
    const QString z = etkinlikZaman(bicim, saat, etkinlik.alan("baslangic_utc"));
    const QString tz = etkinlik.alan("saat_dilimi");
    if (tz.isEmpty()) return z;
    return dil::ce(QStringLiteral("{z} (sizin saatiniz) · etkinlik saat dilimi: {tz}"),
                   {{QStringLiteral("z"), z}, {QStringLiteral("tz"), tz}});
}

// Built anew on each call, so the labels follow the language in force; a static copy would keep
// the first one.
yardimci::Etiketler yanitEtiket() {
    return {{QStringLiteral("geliyor"), dil::ce(QStringLiteral("Geliyorum"))},
            {QStringLiteral("belki"), dil::ce(QStringLiteral("Belki"))},
            {QStringLiteral("gelmiyor"), dil::ce(QStringLiteral("Gelemiyorum"))}};
}

QString cihazSaatDilimi(const Saat& saat) {
    // Keyed by minutes east of UTC: 10800 s / 60 = 180 gives Europe/Istanbul. Both -240 and -300
    // give America/New_York, which uses the two offsets in turn over the year.
    static const QHash<int, QString> farkDilimleri{
        {0, QStringLiteral("Europe/London")},          {60, QStringLiteral("Europe/Berlin")},
        {120, QStringLiteral("Europe/Athens")},        {180, QStringLiteral("Europe/Istanbul")},
        {210, QStringLiteral("Asia/Tehran")},          {240, QStringLiteral("Asia/Dubai")},
        {300, QStringLiteral("Asia/Karachi")},         {330, QStringLiteral("Asia/Kolkata")},
        {480, QStringLiteral("Asia/Shanghai")},        {540, QStringLiteral("Asia/Tokyo")},
        {600, QStringLiteral("Australia/Sydney")},     {-180, QStringLiteral("America/Sao_Paulo")},
        {-240, QStringLiteral("America/New_York")},    {-300, QStringLiteral("America/New_York")},
        {-360, QStringLiteral("America/Chicago")},     {-420, QStringLiteral("America/Denver")},
        {-480, QStringLiteral("America/Los_Angeles")},
    };
    // Integer division drops a fraction of a minute toward zero, as the table is keyed.
    return farkDilimleri.value(saat.farkSaniye() / 60, QStringLiteral("Europe/Istanbul"));
}

const QStringList& saatDilimleri() {
    // Built once and kept for the whole run, so the returned reference stays valid. Every zone
    // cihazSaatDilimi can return is in this list; a zone added there belongs here too, or the
    // guess would not be among the choices.
    static const QStringList dilimler{
        QStringLiteral("Europe/Istanbul"),
        QStringLiteral("Europe/London"),
        QStringLiteral("Europe/Berlin"),
        QStringLiteral("Europe/Paris"),
        QStringLiteral("Europe/Amsterdam"),
        QStringLiteral("Europe/Brussels"),
        QStringLiteral("Europe/Vienna"),
        QStringLiteral("Europe/Zurich"),
        QStringLiteral("Europe/Stockholm"),
        QStringLiteral("Europe/Athens"),
        QStringLiteral("Europe/Sofia"),
        QStringLiteral("Europe/Kiev"),
        QStringLiteral("Europe/Moscow"),
        QStringLiteral("Asia/Baku"),
        QStringLiteral("Asia/Tbilisi"),
        QStringLiteral("Asia/Dubai"),
        QStringLiteral("Asia/Riyadh"),
        QStringLiteral("Asia/Baghdad"),
        QStringLiteral("Asia/Tehran"),
        QStringLiteral("Asia/Karachi"),
        QStringLiteral("Asia/Tashkent"),
        QStringLiteral("Asia/Almaty"),
        QStringLiteral("Asia/Kolkata"),
        QStringLiteral("Asia/Shanghai"),
        QStringLiteral("Asia/Tokyo"),
        QStringLiteral("Australia/Sydney"),
        QStringLiteral("Africa/Cairo"),
        QStringLiteral("Africa/Lagos"),
        QStringLiteral("America/New_York"),
        QStringLiteral("America/Chicago"),
        QStringLiteral("America/Denver"),
        QStringLiteral("America/Los_Angeles"),
        QStringLiteral("America/Toronto"),
        QStringLiteral("America/Sao_Paulo"),
        QStringLiteral("UTC"),
    };
    return dilimler;
}

QString duvarSaati(const QDate& gun, const QTime& saat) {
    // Both arguments must be valid, as nothing here checks them: an invalid QTime has hour -1 and
    // would be written as such. An event without an end therefore leaves its text empty instead of
    // calling this.
    return QStringLiteral("%1-%2-%3T%4:%5")
        .arg(gun.year())
        .arg(gun.month(), 2, 10, QLatin1Char('0'))
        .arg(gun.day(), 2, 10, QLatin1Char('0'))
        .arg(saat.hour(), 2, 10, QLatin1Char('0'))
        .arg(saat.minute(), 2, 10, QLatin1Char('0'));
}

Kayit govde(const Yazim& y) {
    Kayit g = Kayit::nesne();
    g.ata("agac_id", y.agacId);
    // The key is left out for a new event, not sent as null.
    if (!y.id.yok()) g.ata("id", y.id);
    g.ata("baslik", y.baslik.trimmed());
    g.ata("aciklama", y.aciklama.trimmed());
    g.ata("baslangic", y.baslangic);
    // Sent even when empty, so the key is present for an event without an end.
    g.ata("bitis", y.bitis);
    g.ata("saat_dilimi", y.saatDilimi);
    g.ata("yer", y.yer.trimmed());
    g.ata("gorunurluk", y.gorunurluk);
    // A branch id left over from an earlier choice is not sent: "aile" with kolId 7 writes 0.
    g.ata("gorunurluk_kol_id", y.gorunurluk == u"kol" ? y.kolId : qint64(0));
    return g;
}

}  // namespace etkinlikler
