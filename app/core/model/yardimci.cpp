/*
 * Turns stored codes, dates and person records into the texts shown to the user, and keeps no
 * state of its own. Dates are handled in two ways: display functions such as tarihYaz and yillar
 * cut the text at fixed positions, so an incomplete date still shows something, while yas and
 * zamanOnce parse it and need a real day or moment. Label lists are rebuilt in the current
 * language at each call and searched through etiket.
 */
#include "core/model/yardimci.h"

#include <cmath>

#include "core/model/bicim.h"
#include "core/model/dil.h"

namespace yardimci {

namespace {

// The integer written in `parca`, or `yoksa` when it is no number.
int sayiOku(const QString& parca, int yoksa) {
    // toInt gives 0 on failure, so only the flag tells bad text from a real zero: "00" yields 0,
    // "xx" yields yoksa. tarihYaz relies on this to notice month 00.
    bool tamam = false;
    const int n = parca.toInt(&tamam);
    return tamam ? n : yoksa;
}

// The width is a minimum: 3 becomes "03", and a longer number is not cut.
QString ikiHane(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A stored date or timestamp read as a calendar date; none when it names no real day.
std::optional<QDate> gunOku(const Kayit& deger) {
    if (deger.yok()) return std::nullopt;
    QString metin = deger.metin();
    const QDate gun = QDate::fromString(metin, Qt::ISODate);
    if (gun.isValid()) return gun;
    const qsizetype bosluk = metin.indexOf(u' ');
    // The first space becomes a T, so "2024-05-01 10:30:00" is read in the ISO form. Only the
    // local copy changes.
    if (bosluk >= 0) metin[bosluk] = u'T';
    const QDateTime an = QDateTime::fromString(metin, Qt::ISODateWithMs);
    // The day is taken as written, with no shift to the local time zone.
    if (an.isValid()) return an.date();
    return std::nullopt;
}

// The first character, a surrogate pair kept whole.
QString ilkKarakter(const QString& s) {
    if (s.isEmpty()) return {};
    // The size test comes first so that at(1) is not read on a text of one unit. Cutting a pair in
    // half would leave an unpaired surrogate.
    if (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate()) return s.left(2);
    return s.left(1);
}

}  // namespace

// Index 0 is January, so callers subtract 1 from the month number.
QStringList aylar() {
    return {dil::ce(QStringLiteral("Ocak")),   dil::ce(QStringLiteral("Şubat")),
            dil::ce(QStringLiteral("Mart")),   dil::ce(QStringLiteral("Nisan")),
            dil::ce(QStringLiteral("Mayıs")),  dil::ce(QStringLiteral("Haziran")),
            dil::ce(QStringLiteral("Temmuz")), dil::ce(QStringLiteral("Ağustos")),
            dil::ce(QStringLiteral("Eylül")),  dil::ce(QStringLiteral("Ekim")),
            dil::ce(QStringLiteral("Kasım")),  dil::ce(QStringLiteral("Aralık"))};
}

QString tarihYaz(const Bicim& bicimler, const QString& tarih, const QString& hassasiyet) {
    // Ten characters are needed for yyyy-mm-dd. A longer timestamp passes, and its time part is
    // ignored.
    if (tarih.size() < 10) return {};
    const QString yil = tarih.left(4);
    // Positions are fixed: "1928-03-12" gives year "1928", month 3 and day 12. A part that is no
    // number counts as 1.
    const int ay = sayiOku(tarih.mid(5, 2), 1);
    const int gun = sayiOku(tarih.mid(8, 2), 1);
    // A month the calendar does not have (00, 13) has no name: such dates fall back to
    // the year, or to the numbers as stored.
    const bool ayGecerli = ay >= 1 && ay <= 12;
    const QString ayAdi = ayGecerli ? aylar().at(ay - 1) : QString();

    // The vaguer precisions return first; "tam", an empty word and an unknown word all fall
    // through to the full date below.
    if (hassasiyet == u"yil") return yil;
    if (hassasiyet == u"ay") {
        if (!ayGecerli) return yil;
        return dil::ce(QStringLiteral("{ay} {yil}"),
                       {{QStringLiteral("ay"), ayAdi}, {QStringLiteral("yil"), yil}});
    }
    if (hassasiyet == u"yaklasik")
        return dil::ce(QStringLiteral("yaklaşık {yil}"), {{QStringLiteral("yil"), yil}});
    if (hassasiyet == u"once") return dil::ce(QStringLiteral("{yil} öncesi"), {{QStringLiteral("yil"), yil}});
    if (hassasiyet == u"sonra")
        return dil::ce(QStringLiteral("{yil} sonrası"), {{QStringLiteral("yil"), yil}});

    QString bicim = bicimler.tarihBicimi();
    // An empty format asks for the month's name, which a bad month lacks, so the numeric pattern
    // steps in: "1928-00-12" becomes "12.00.1928".
    if (bicim.isEmpty() && !ayGecerli) bicim = QStringLiteral("gg.aa.yyyy");
    if (!bicim.isEmpty()) {
        // Digits only go in before the year, so no replacement can touch an earlier one.
        bicim.replace(QLatin1String("gg"), ikiHane(gun));
        bicim.replace(QLatin1String("aa"), ikiHane(ay));
        bicim.replace(QLatin1String("yyyy"), yil);
        return bicim;
    }
    // The day has no leading zero here: in Turkish, "2019-12-01" becomes "1 Aralık 2019".
    return dil::ce(QStringLiteral("{gun} {ay} {yil}"), {{QStringLiteral("gun"), QString::number(gun)},
                                                        {QStringLiteral("ay"), ayAdi},
                                                        {QStringLiteral("yil"), yil}});
}

// Gives the stored digits without checking them, whatever format or language is chosen:
// "1928-03-12" becomes "12.03.1928", "03.1928" for "ay", and "1928" for the other precisions.
QString tarihGirdi(const QString& tarih, const QString& hassasiyet) {
    if (tarih.size() < 10) return {};
    const QString yil = tarih.left(4), ay = tarih.mid(5, 2), gun = tarih.mid(8, 2);
    // A missing precision word means the default, "tam".
    if (hassasiyet.isEmpty() || hassasiyet == u"tam") return gun + u'.' + ay + u'.' + yil;
    if (hassasiyet == u"ay") return ay + u'.' + yil;
    return yil;
}

QString zamanOnce(const Bicim& bicim, const QString& zaman, const QDateTime& simdi) {
    if (zaman.isNull()) return {};
    QString metin = zaman;
    const qsizetype bosluk = metin.indexOf(u' ');
    if (bosluk >= 0) metin[bosluk] = u'T';
    const QDateTime an = QDateTime::fromString(metin, Qt::ISODateWithMs);
    // Text that is no timestamp is shown as it came.
    if (!an.isValid()) return zaman;

    // Positive for the past. A moment in the future gives a negative number and so falls under the
    // first case below.
    const qint64 s = an.secsTo(simdi);
    auto kac = [](qint64 n) { return dil::Degerler{{QStringLiteral("n"), QString::number(n)}}; };
    if (s < 60) return dil::ce(QStringLiteral("az önce"));
    // Division drops the remainder: 5400 seconds fail this test and show as 1 hour in the next
    // one, not 2.
    if (s < 3600) return dil::ce(QStringLiteral("{n} dk önce"), kac(s / 60));
    if (s < 86400) return dil::ce(QStringLiteral("{n} saat önce"), kac(s / 3600));
    // 2592000 seconds are 30 days; from then on the date itself is shown.
    if (s < 2592000) return dil::ce(QStringLiteral("{n} gün önce"), kac(s / 86400));
    return tarihYaz(bicim, zaman.left(10), QStringLiteral("tam"));
}

std::optional<int> yas(const Kayit& kisi, const QDate& bugun) {
    const auto dogum = gunOku(kisi["dogum_tarih"]);
    if (!dogum) return std::nullopt;
    std::optional<QDate> son = bugun;
    // A person marked as dead is measured to the day of death. If that day is missing or
    // unreadable there is no age, rather than one that keeps growing.
    if (kisi.alan("vefat_durum") == u"vefat") son = gunOku(kisi["vefat_tarih"]);
    if (!son || !son->isValid()) return std::nullopt;

    int yil = son->year() - dogum->year();
    // Takes off the year whose birthday has not come: from 1932-07-01 to 2015-02-18 is 83 less 1,
    // so 82. Someone born on 29 February turns a year older on 1 March in common years.
    if (son->month() < dogum->month() || (son->month() == dogum->month() && son->day() < dogum->day())) --yil;
    // A birth later than the end day gives no age, even within one year, where 0 less 1 is -1.
    if (yil < 0) return std::nullopt;
    return yil;
}

// Gives "1928 – 2004" for the dead, with "?" for an unknown year, and "1958 –" for others; "~"
// marks an approximate birth. Without a death mark or a birth date the result is empty.
QString yillar(const Kayit& kisi) {
    const QString dogumTarih = kisi.alan("dogum_tarih");
    QString dogum;
    if (!dogumTarih.isEmpty()) {
        if (kisi.alan("dogum_hassasiyet") == u"yaklasik") dogum = QStringLiteral("~");
        dogum += dogumTarih.left(4);
    }
    const QString tire = QStringLiteral(" \u2013");
    if (kisi.alan("vefat_durum") != u"vefat") return dogum.isEmpty() ? QString() : dogum + tire;

    const QString vefatTarih = kisi.alan("vefat_tarih");
    const QString soru = QStringLiteral("?");
    return (dogum.isEmpty() ? soru : dogum) + tire + u' ' +
           (vefatTarih.isEmpty() ? soru : vefatTarih.left(4));
}

QString adSoyad(const Bicim& bicim, const Kayit& kisi) { return adSoyad(bicim.adSirasi(), kisi); }

QString adSoyad(QStringView adSirasi, const Kayit& kisi) {
    if (kisi.yok()) return {};
    const QString ad = kisi.alan("ad"), soyad = kisi.alan("soyad");
    // Only "soyad_ad" puts the surname first; any other value gives the usual order.
    const QString tam = adSirasi == u"soyad_ad" ? soyad + u' ' + ad : ad + u' ' + soyad;
    // Removes the joining space that is left over when one of the two names is empty.
    return tam.trimmed();
}

QString bas(const Kayit& kisi) {
    if (kisi.yok()) return QStringLiteral("?");
    const QString ad = kisi.metin("ad", QStringLiteral("?"));
    const QString soyad = kisi.alan("soyad");
    // The "?" above is only a fallback value, so an empty first name that still comes back is
    // caught here.
    const QString ilk = ad.isEmpty() ? QStringLiteral("?") : ilkKarakter(ad);
    // Capitals depend on the language, hence the code: in Turkish "i" becomes "İ". "Ayşe Kaya"
    // gives "AK", and without a surname "A".
    return dil::buyukHarf(ilk + ilkKarakter(soyad), dil::gecerliKod());
}

Etiketler aileTurEtiket() {
    return {{QStringLiteral("resmi_nikah"), dil::ce(QStringLiteral("Resmi nikâh"))},
            {QStringLiteral("dini_nikah"), dil::ce(QStringLiteral("Dini nikâh"))},
            {QStringLiteral("birliktelik"), dil::ce(QStringLiteral("Birliktelik"))},
            {QStringLiteral("bilinmiyor"), dil::ce(QStringLiteral("Bilinmiyor"))}};
}

Etiketler bitisEtiket() {
    // The empty key gives a couple with no end reason a label through the same lookup.
    return {{QStringLiteral(""), dil::ce(QStringLiteral("Devam ediyor"))},
            {QStringLiteral("bosanma"), dil::ce(QStringLiteral("Boşandı"))},
            {QStringLiteral("vefat"), dil::ce(QStringLiteral("Eşin vefatıyla"))},
            {QStringLiteral("ayrilik"), dil::ce(QStringLiteral("Ayrıldı"))}};
}

Etiketler bagEtiket() {
    return {{QStringLiteral("biyolojik"), dil::ce(QStringLiteral("Biyolojik"))},
            {QStringLiteral("evlatlik"), dil::ce(QStringLiteral("Evlatlık"))},
            {QStringLiteral("uvey"), dil::ce(QStringLiteral("Üvey"))},
            {QStringLiteral("koruyucu"), dil::ce(QStringLiteral("Koruyucu aile"))},
            {QStringLiteral("bilinmiyor"), dil::ce(QStringLiteral("Bilinmiyor"))}};
}

Etiketler rolEtiket() {
    return {{QStringLiteral("katkici"), dil::ce(QStringLiteral("Katkıcı"))},
            {QStringLiteral("editor"), dil::ce(QStringLiteral("Editör"))},
            {QStringLiteral("izleyici"), dil::ce(QStringLiteral("İzleyici"))},
            {QStringLiteral("yonetici"), dil::ce(QStringLiteral("Yönetici"))}};
}

Etiketler kisiAlanEtiket() {
    return {{QStringLiteral("ad"), dil::ce(QStringLiteral("Ad"))},
            {QStringLiteral("ikinci_ad"), dil::ce(QStringLiteral("İkinci ad"))},
            {QStringLiteral("soyad"), dil::ce(QStringLiteral("Soyad"))},
            {QStringLiteral("kizlik_soyadi"), dil::ce(QStringLiteral("Kızlık soyadı"))},
            {QStringLiteral("lakap"), dil::ce(QStringLiteral("Lakap"))},
            {QStringLiteral("cinsiyet"), dil::ce(QStringLiteral("Cinsiyet"))},
            {QStringLiteral("dogum_tarih"), dil::ce(QStringLiteral("Doğum tarihi"))},
            {QStringLiteral("dogum_hassasiyet"), dil::ce(QStringLiteral("Doğum kesinliği"))},
            {QStringLiteral("dogum_yeri"), dil::ce(QStringLiteral("Doğum yeri"))},
            {QStringLiteral("vefat_durum"), dil::ce(QStringLiteral("Durum"))},
            {QStringLiteral("vefat_tarih"), dil::ce(QStringLiteral("Vefat tarihi"))},
            {QStringLiteral("vefat_hassasiyet"), dil::ce(QStringLiteral("Vefat kesinliği"))},
            {QStringLiteral("vefat_yeri"), dil::ce(QStringLiteral("Vefat yeri"))},
            {QStringLiteral("meslek"), dil::ce(QStringLiteral("Meslek"))},
            {QStringLiteral("biyografi"), dil::ce(QStringLiteral("Biyografi"))},
            {QStringLiteral("gizlilik"), dil::ce(QStringLiteral("Gizlilik"))}};
}

// The comparison is exact and case-sensitive, and the first match wins.
QString etiket(const Etiketler& etiketler, const QString& anahtar, const QString& yoksa) {
    for (const auto& [a, e] : etiketler)
        if (a == anahtar) return e;
    return yoksa;
}

QString alanEtiketi(const QString& anahtar) {
    // The copy is needed because replace changes the string it is called on. An unlisted key such
    // as "dogum_ili" is shown as "dogum ili".
    return etiket(kisiAlanEtiket(), anahtar, QString(anahtar).replace(u'_', u' '));
}

// Empty parts are dropped before joining, so no separator stands alone: "Sivas", "" and "Terzi"
// give "Sivas · Terzi".
QString birlestir(const QStringList& parcalar) {
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) dolu << p;
    return dolu.join(QStringLiteral(" · "));
}

qint64 sayim(const Kayit& deger) {
    // Integers are tried first because a double cannot hold every whole number above 2^53 exactly.
    if (const std::optional<qint64> n = deger.tamsayi()) return *n;
    if (const std::optional<double> sayi = deger.sayi()) {
        // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3. The limit below sits just under 2^63,
        // since converting a double outside the range of qint64 is undefined.
        const double d = std::trunc(*sayi);
        // What does not fit an integer is no count.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        return qint64(d);
    }
    bool oldu = false;
    // The whole text must be a decimal integer: "12" gives 12, while "3.5", an empty text or a
    // number too large gives 0.
    const qint64 n = deger.metin().toLongLong(&oldu, 10);
    return oldu ? n : 0;
}

}  // namespace yardimci
