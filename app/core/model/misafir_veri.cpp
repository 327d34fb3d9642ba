/*
 * Turns constant Turkish tables into the JSON records of a sample tree. Each public builder first
 * settles on a translator, then passes it down to the small record functions, which translate only
 * the fields meant for it and leave names and places as written. The tables refer to each other by
 * bare ids: couples and kinship rows name persons, and child rows name a couple and a person.
 * Nothing checks these links, so a changed id has to be changed in all the tables and in the two
 * fixed ids, 1 and 9.
 */
#include "core/model/misafir_veri.h"

#include <boost/json.hpp>

#include "core/model/dil.h"

namespace json = boost::json;

namespace misafir_veri {

namespace {

// Calling an empty std::function throws, so the builders go through here once and then call the
// result without a check. The fallback asks dil::ce anew for each text.
Cevirmen cevirmen(const Cevirmen& ce) {
    if (ce) return ce;
    return [](const QString& t) { return dil::ce(t); };
}

// A null pointer becomes JSON null, so the key stays in the record and no text is looked up.
json::value metinYa(const Cevirmen& ce, const char* turkce) {
    if (!turkce) return nullptr;
    return Kayit::json(ce(QString::fromUtf8(turkce)));
}

// One row of the person table. The pointers refer to UTF-8 literals; meslek and not_ are Turkish
// source texts for the translator, while ad, soyad and yer are shown as they are. Rows that stop
// early leave ben and bagli false.
struct Kisi {
    qint64 id;
    const char* ad;
    const char* soyad;
    const char* cinsiyet;
    const char* dogum;
    const char* yer;
    const char* vefat;   // null: living
    const char* meslek;  // null: none
    const char* not_;    // null: no story
    bool ben = false;
    bool bagli = false;
};

// A person record, every key present, in the service's order.
json::object kisiYap(const Cevirmen& ce, const Kisi& k) {
    // The user's own record counts as linked whatever its row says: row 9 has ben true and bagli
    // false, and comes out with bagli true and onay_durum "onaylandi".
    const bool bagli = k.bagli || k.ben;
    json::object o;
    o["id"] = k.id;
    o["ad"] = Kayit::json(QString::fromUtf8(k.ad));
    o["soyad"] = Kayit::json(QString::fromUtf8(k.soyad));
    o["cinsiyet"] = k.cinsiyet;
    o["dogum_tarih"] = k.dogum;
    o["vefat_durum"] = k.vefat ? "vefat" : "yasiyor";
    // Both branches are made json::value because the conditional operator needs one common type
    // for a text and a null.
    o["vefat_tarih"] = k.vefat ? json::value(k.vefat) : json::value(nullptr);
    o["kendisi"] = k.ben;
    o["bagli"] = bagli;
    o["onay_durum"] = bagli ? json::value("onaylandi") : json::value(nullptr);
    o["dogum_yeri"] = Kayit::json(QString::fromUtf8(k.yer));
    o["meslek"] = metinYa(ce, k.meslek);
    o["misafir_not"] = metinYa(ce, k.not_);
    return o;
}

// A couple: a civil marriage that has not ended.
json::object aileYap(qint64 id, qint64 es1, qint64 es2) {
    json::object o;
    o["id"] = id;
    o["es1"] = es1;
    o["es2"] = es2;
    // A fixed 1 is enough because nobody in the table belongs to two couples.
    o["sira"] = 1;
    o["tur"] = "resmi_nikah";
    o["bitis_neden"] = nullptr;
    return o;
}

// A biological child of a couple.
json::object cocukYap(qint64 aile, qint64 kisi) {
    json::object o;
    o["aile"] = aile;
    o["kisi"] = kisi;
    o["bag1"] = "biyolojik";
    o["bag2"] = "biyolojik";
    return o;
}

// A person's kinship as seen from person 9; id is the id of a Kisi row.
struct Akrabalik {
    qint64 id;
    const char* ad;
    const char* aciklama;  // "" stays "": an empty text is never looked up
    const char* tur;
};

}  // namespace

Kayit misafirAgac(const Cevirmen& ce) {
    const Cevirmen c = cevirmen(ce);
    json::object o;
    o["id"] = 0;
    o["ad"] = Kayit::json(c(dil::metin(QStringLiteral("Örnek ağaç"))));
    o["rol_seviye"] = 0;
    o["rol"] = "misafir";
    // Person 1 must exist in misafirHam's person table. The root is the oldest paternal ancestor,
    // not the user, who is person 9.
    o["kok_kisi_id"] = 1;
    return Kayit::deger(std::move(o));
}

Kayit misafirHam(const Cevirmen& ce) {
    const Cevirmen c = cevirmen(ce);

    // Surnames: Demir for the user's paternal line and the women married into it, Kaya for
    // the maternal side, Şahin for the paternal aunt's married name.
    static const Kisi kisiler[] = {
        {1, "Hüseyin", "Demir", "E", "1928-03-12", "Sivas", "2004-11-02", dil::metin("Çiftçi"),
         dil::metin("Köyün ilk değirmenini kurdu; akşamları çocuklara masal anlatırdı.")},
        {2, "Fatma", "Demir", "K", "1932-07-01", "Sivas", "2015-02-18", dil::metin("Ev hanımı"),
         dil::metin("Yaptığı yufka ekmeği bütün mahallede bilinirdi.")},
        {3, "Mehmet", "Kaya", "E", "1930-05-20", "Trabzon", "2010-09-09", dil::metin("Balıkçı"), nullptr},
        {4, "Ayşe", "Kaya", "K", "1936-01-15", "Trabzon", nullptr, dil::metin("Terzi"),
         dil::metin("Torunlarının hepsine kendi elleriyle kazak ördü.")},
        {5, "Ahmet", "Demir", "E", "1958-09-04", "Sivas", nullptr, dil::metin("Öğretmen"), nullptr, false,
         true},
        {6, "Zeynep", "Demir", "K", "1962-04-23", "Trabzon", nullptr, dil::metin("Hemşire"), nullptr, false,
         true},
        {7, "Emine", "Şahin", "K", "1961-12-10", "Sivas", nullptr, dil::metin("Eczacı"), nullptr},
        {8, "Mustafa", "Kaya", "E", "1965-06-30", "Trabzon", nullptr, dil::metin("Mühendis"), nullptr},
        {13, "Elif", "Kaya", "K", "1968-02-14", "Rize", nullptr, dil::metin("Muhasebeci"), nullptr},
        {9, "Can", "Demir", "E", "1988-08-17", "Ankara", nullptr, dil::metin("Yazılımcı"), nullptr, true,
         false},
        {10, "Selin", "Demir", "K", "1990-10-05", "İzmir", nullptr, dil::metin("Mimar"), nullptr, false,
         true},
        {11, "Ebru", "Demir", "K", "1993-03-28", "Ankara", nullptr, dil::metin("Doktor"), nullptr, false,
         true},
        {12, "Emre", "Kaya", "E", "1995-11-11", "Trabzon", nullptr, dil::metin("Öğrenci"), nullptr},
        {14, "Defne", "Demir", "K", "2016-05-19", "İstanbul", nullptr, nullptr, nullptr},
        {15, "Ali", "Demir", "E", "2019-12-01", "İstanbul", nullptr, nullptr, nullptr},
    };
    // Couple id, then the two partners. Couple ids are a numbering of their own: {3, 5, 6} is
    // couple 3, made of persons 5 and 6.
    static const qint64 aileler[][3] = {{1, 1, 2}, {2, 3, 4}, {3, 5, 6}, {4, 8, 13}, {5, 9, 10}};
    // Couple id, then the child: {3, 9} makes person 9 a child of persons 5 and 6.
    static const qint64 cocuklar[][2] = {{1, 5},  {1, 7},  {2, 6},  {2, 8}, {3, 9},
                                         {3, 11}, {4, 12}, {5, 14}, {5, 15}};
    // There is one row for each person above; a person added there has no kinship entry until a
    // row is added here.
    static const Akrabalik akrabalik[] = {
        {1, dil::metin("Dede"), dil::metin("Babanın babası"), "kan"},
        {2, dil::metin("Babaanne"), dil::metin("Babanın annesi"), "kan"},
        {3, dil::metin("Dede"), dil::metin("Annenin babası"), "kan"},
        {4, dil::metin("Anneanne"), dil::metin("Annenin annesi"), "kan"},
        {5, dil::metin("Baba"), "", "kan"},
        {6, dil::metin("Anne"), "", "kan"},
        {7, dil::metin("Hala"), dil::metin("Babanın kız kardeşi"), "kan"},
        {8, dil::metin("Dayı"), dil::metin("Annenin erkek kardeşi"), "kan"},
        {13, dil::metin("Yenge"), dil::metin("Dayının eşi"), "evlilik"},
        {9, dil::metin("Ben"), "", "kendisi"},
        {10, dil::metin("Eş"), "", "evlilik"},
        {11, dil::metin("Kız kardeş"), "", "kan"},
        {12, dil::metin("Kuzen"), dil::metin("Dayının oğlu"), "kan"},
        {14, dil::metin("Kız"), "", "kan"},
        {15, dil::metin("Oğul"), "", "kan"},
    };

    json::array kisiListe;
    for (const Kisi& k : kisiler) kisiListe.push_back(kisiYap(c, k));
    json::array aileListe;
    for (const auto& a : aileler) aileListe.push_back(aileYap(a[0], a[1], a[2]));
    json::array cocukListe;
    for (const auto& k : cocuklar) cocukListe.push_back(cocukYap(k[0], k[1]));
    json::object akrabalikHarita;
    for (const Akrabalik& a : akrabalik) {
        const QString aciklama = QString::fromUtf8(a.aciklama);
        json::array giris;
        giris.push_back(Kayit::json(c(QString::fromUtf8(a.ad))));
        giris.push_back(Kayit::json(aciklama.isEmpty() ? aciklama : c(aciklama)));
        giris.push_back(json::string(a.tur));
        // JSON keys are text, so person 7 is found under "7", with name, explanation and kind in
        // that order.
        akrabalikHarita[std::to_string(a.id)] = std::move(giris);
    }

    json::object ham;
    ham["kisiler"] = std::move(kisiListe);
    ham["aileler"] = std::move(aileListe);
    ham["cocuklar"] = std::move(cocukListe);
    ham["akrabalik"] = std::move(akrabalikHarita);
    ham["kollar"] = json::array();
    // Must be the id of the row whose ben is true.
    ham["ben_kisi_id"] = 9;

    // Through JSON text and back, so the result holds exactly what a decoded answer holds.
    const std::string metin = json::serialize(ham);
    return Kayit::ayristir(metin).value();
}

}  // namespace misafir_veri
