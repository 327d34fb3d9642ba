// The guest sample family must look exactly like a decoded service answer.
#include <QFile>
#include <QSet>
#include <QTest>

#include "core/model/misafir_veri.h"

namespace {
// Gives the keys in the order the record holds them. Compared with a QStringList, that makes a
// moved key fail as surely as a missing, renamed or extra one.
QStringList anahtarlar(const Kayit& k) {
    QStringList s;
    for (const auto& a : k.alanlar()) s << a.anahtar;
    return s;
}

// Builds the key a text has in the language file: 32-bit FNV-1a over the UTF-8 bytes, written as
// "tn." and eight hex digits. An empty text would give "tn.811c9dc5", the starting value
// untouched.
QString fnv(const QString& metin) {
    quint32 h = 0x811c9dc5;
    // The product wraps at 32 bits, which the hash relies on. The cast to quint8 matters for
    // letters such as "ş": where char is signed, their bytes are negative and would flip the upper
    // bits of h as well.
    for (const char c : metin.toUtf8()) h = (h ^ quint8(c)) * 16777619u;
    // Padded with zeros to eight digits, so a small hash still gives a key of the full length.
    return QStringLiteral("tn.%1").arg(h, 8, 16, QLatin1Char('0'));
}

Kayit kisiBul(const Kayit& ham, qint64 id) {
    for (const Kayit& k : ham["kisiler"].ogeler())
        if (k.kimlik("id") == id) return k;
    // An id that is not in the list gives a default record, which kisiler() rules out with yok()
    // before it compares any field.
    return {};
}
}  // namespace

// Each slot asks misafir_veri for its own records and holds them against values written out here,
// so a change to the sample has to be made in both places. The id is what joins the lists: people,
// unions, children and kinship entries all refer to each other by it.
class TstMisafirVeri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agacKaydi() {
        const Kayit agac = misafir_veri::misafirAgac();
        // The order of the keys is part of the check, not just which keys there are.
        QCOMPARE(anahtarlar(agac), (QStringList{"id", "ad", "rol_seviye", "rol", "kok_kisi_id"}));
        // The type is checked apart from the value, because the comparison with 0 says nothing
        // about how the number is stored.
        QVERIFY(agac["id"].tamsayiMi());
        QCOMPARE(agac.kimlik("id"), 0);
        QCOMPARE(agac.alan("ad"), QStringLiteral("Örnek ağaç"));
        QVERIFY(agac["rol_seviye"].tamsayiMi());
        QCOMPARE(agac.kimlik("rol_seviye"), 0);
        QCOMPARE(agac.alan("rol"), QStringLiteral("misafir"));
        QCOMPARE(agac.kimlik("kok_kisi_id"), 1);
    }

    void anahtarSiralariVeTamsayilar() {
        // Read back from its own text, as a screen that logs or caches it would.
        const Kayit ham = *Kayit::ayristir(misafir_veri::misafirHam().yaz());
        // "kollar" has to be there although the sample has no entries for it; further down it is
        // checked to be a list of size 0.
        QCOMPARE(anahtarlar(ham),
                 (QStringList{"kisiler", "aileler", "cocuklar", "akrabalik", "kollar", "ben_kisi_id"}));
        QVERIFY(ham["ben_kisi_id"].tamsayiMi());
        QCOMPARE(ham.kimlik("ben_kisi_id"), 9);
        QVERIFY(ham["kollar"].listeMi());
        QCOMPARE(ham["kollar"].boyut(), 0);

        // All 13 keys are expected on each person, in this order, also where the value is null. A
        // person without an occupation still has the key "meslek".
        const QStringList kisiAnahtar{"id",          "ad",          "soyad",      "cinsiyet", "dogum_tarih",
                                      "vefat_durum", "vefat_tarih", "kendisi",    "bagli",    "onay_durum",
                                      "dogum_yeri",  "meslek",      "misafir_not"};
        QList<qint64> sira;
        for (const Kayit& k : ham["kisiler"].ogeler()) {
            // A failed check returns from the slot at once, so the first person with wrong keys
            // ends the test and the later lists are not looked at.
            QCOMPARE(anahtarlar(k), kisiAnahtar);
            QVERIFY(k["id"].tamsayiMi());
            QVERIFY(k["kendisi"].mantiksalMi());
            QVERIFY(k["bagli"].mantiksalMi());
            sira << k.kimlik("id");
        }
        // The people are not sorted by id: 13, the wife of 8, comes right after him and before 9.
        // The kinship entries at the end of this slot follow the same order.
        QCOMPARE(sira, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 13, 9, 10, 11, 12, 14, 15}));

        QList<QList<qint64>> aileler;
        for (const Kayit& a : ham["aileler"].ogeler()) {
            QCOMPARE(anahtarlar(a), (QStringList{"id", "es1", "es2", "sira", "tur", "bitis_neden"}));
            for (auto alan : {"id", "es1", "es2", "sira"}) QVERIFY(a[alan].tamsayiMi());
            QCOMPARE(a.kimlik("sira"), 1);
            QCOMPARE(a.alan("tur"), QStringLiteral("resmi_nikah"));
            // The key must exist and hold null. Asking for the key first tells a union that has
            // not ended from a record that left the field out.
            QVERIFY(a.icerir("bitis_neden") && a["bitis_neden"].yok());
            aileler << QList<qint64>{a.kimlik("id"), a.kimlik("es1"), a.kimlik("es2")};
        }
        // Each triple is the union's id and its two spouses, the husband first: {4, 8, 13} is
        // union 4 of 8 and 13. The ids of unions and people overlap, so 5 is a union here and a
        // person elsewhere.
        QCOMPARE(aileler, (QList<QList<qint64>>{{1, 1, 2}, {2, 3, 4}, {3, 5, 6}, {4, 8, 13}, {5, 9, 10}}));

        QList<QList<qint64>> cocuklar;
        for (const Kayit& c : ham["cocuklar"].ogeler()) {
            QCOMPARE(anahtarlar(c), (QStringList{"aile", "kisi", "bag1", "bag2"}));
            QVERIFY(c["aile"].tamsayiMi() && c["kisi"].tamsayiMi());
            QCOMPARE(c.alan("bag1"), QStringLiteral("biyolojik"));
            QCOMPARE(c.alan("bag2"), QStringLiteral("biyolojik"));
            cocuklar << QList<qint64>{c.kimlik("aile"), c.kimlik("kisi")};
        }
        // Each pair is a union and one child of it. {3, 9} makes 9 a child of union 3, and so of 5
        // and 6. People 1, 2, 3, 4, 10 and 13 are nobody's child, which makes them the upper ends
        // of the tree.
        QCOMPARE(cocuklar, (QList<QList<qint64>>{
                               {1, 5}, {1, 7}, {2, 6}, {2, 8}, {3, 9}, {3, 11}, {4, 12}, {5, 14}, {5, 15}}));

        // The ids are object keys here and therefore text. They must come back in the order of the
        // people, not sorted, after the trip through the written text.
        QCOMPARE(anahtarlar(ham["akrabalik"]), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "13", "9",
                                                            "10", "11", "12", "14", "15"}));
    }

    // One row for each of the 15 people, in the order the sample lists them. The three flags at
    // the end of a row are: has a story, is the user, is linked.
    void kisiler_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("cinsiyet");
        QTest::addColumn<QString>("dogum");
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QString>("vefat");   // null: living
        QTest::addColumn<QString>("meslek");  // null: none
        QTest::addColumn<bool>("oyku");
        QTest::addColumn<bool>("ben");
        QTest::addColumn<bool>("bagli");
        // A null string, which the test tells apart with isNull(). Writing "" in a row instead
        // would give an empty but not null text, and the test would then expect a death or an
        // occupation.
        const QString yok;
        // The flags read: 1 has a story, is not the user and is not linked.
        QTest::newRow("1") << qint64(1) << "E"
                           << "1928-03-12"
                           << "Sivas"
                           << "2004-11-02"
                           << "Çiftçi" << true << false << false;
        QTest::newRow("2") << qint64(2) << "K"
                           << "1932-07-01"
                           << "Sivas"
                           << "2015-02-18"
                           << "Ev hanımı" << true << false << false;
        QTest::newRow("3") << qint64(3) << "E"
                           << "1930-05-20"
                           << "Trabzon"
                           << "2010-09-09"
                           << "Balıkçı" << false << false << false;
        QTest::newRow("4") << qint64(4) << "K"
                           << "1936-01-15"
                           << "Trabzon" << yok << "Terzi" << true << false << false;
        QTest::newRow("5") << qint64(5) << "E"
                           << "1958-09-04"
                           << "Sivas" << yok << "Öğretmen" << false << false << true;
        QTest::newRow("6") << qint64(6) << "K"
                           << "1962-04-23"
                           << "Trabzon" << yok << "Hemşire" << false << false << true;
        QTest::newRow("7") << qint64(7) << "K"
                           << "1961-12-10"
                           << "Sivas" << yok << "Eczacı" << false << false << false;
        QTest::newRow("8") << qint64(8) << "E"
                           << "1965-06-30"
                           << "Trabzon" << yok << "Mühendis" << false << false << false;
        QTest::newRow("13") << qint64(13) << "K"
                            << "1968-02-14"
                            << "Rize" << yok << "Muhasebeci" << false << false << false;
        // The only row with the user flag set; its id is the one "ben_kisi_id" has to name.
        QTest::newRow("9") << qint64(9) << "E"
                           << "1988-08-17"
                           << "Ankara" << yok << "Yazılımcı" << false << true << true;
        QTest::newRow("10") << qint64(10) << "K"
                            << "1990-10-05"
                            << "İzmir" << yok << "Mimar" << false << false << true;
        QTest::newRow("11") << qint64(11) << "K"
                            << "1993-03-28"
                            << "Ankara" << yok << "Doktor" << false << false << true;
        QTest::newRow("12") << qint64(12) << "E"
                            << "1995-11-11"
                            << "Trabzon" << yok << "Öğrenci" << false << false << false;
        // 14 and 15 are the two people without an occupation, which leaves the 13 that
        // baskaDilde() counts.
        QTest::newRow("14") << qint64(14) << "K"
                            << "2016-05-19"
                            << "İstanbul" << yok << yok << false << false << false;
        QTest::newRow("15") << qint64(15) << "E"
                            << "2019-12-01"
                            << "İstanbul" << yok << yok << false << false << false;
    }
    void kisiler() {
        QFETCH(qint64, id);
        QFETCH(QString, cinsiyet);
        QFETCH(QString, dogum);
        QFETCH(QString, yer);
        QFETCH(QString, vefat);
        QFETCH(QString, meslek);
        QFETCH(bool, oyku);
        QFETCH(bool, ben);
        QFETCH(bool, bagli);
        const Kayit k = kisiBul(misafir_veri::misafirHam(), id);
        // A failed lookup stops here, so the comparisons below speak about a real person.
        QVERIFY(!k.yok());
        QCOMPARE(k.alan("cinsiyet"), cinsiyet);
        QCOMPARE(k.alan("dogum_tarih"), dogum);
        QCOMPARE(k.alan("dogum_yeri"), yer);
        // The expected state follows from the death date alone: a null date in the row means
        // "yasiyor", any other "vefat".
        QCOMPARE(k.alan("vefat_durum"), vefat.isNull() ? QStringLiteral("yasiyor") : QStringLiteral("vefat"));
        // QString counts null and empty as equal, so the text comparison on the next line could
        // not tell a null date from an empty one. The same pair of checks is made for the
        // occupation.
        QCOMPARE(k["vefat_tarih"].yok(), vefat.isNull());
        QCOMPARE(k.alan("vefat_tarih"), vefat.isNull() ? QString() : vefat);
        QCOMPARE(k["meslek"].yok(), meslek.isNull());
        QCOMPARE(k.alan("meslek"), meslek.isNull() ? QString() : meslek);
        // Only whether there is a story is checked here; oykuler() compares the words.
        QCOMPARE(!k["misafir_not"].yok(), oyku);
        QCOMPARE(k.bayrak("kendisi"), ben);
        QCOMPARE(k.bayrak("bagli"), bagli);
        // The approval goes with the link: "onaylandi" for the linked people 5, 6, 9, 10 and 11,
        // and null for the other ten.
        QCOMPARE(k.alan("onay_durum"), bagli ? QStringLiteral("onaylandi") : QString());
        QCOMPARE(k["onay_durum"].yok(), !bagli);
        QVERIFY(!k.alan("ad").isEmpty());
        QVERIFY(!k.alan("soyad").isEmpty());
    }

    void adlarVeSoyadlar() {
        const Kayit ham = misafir_veri::misafirHam();
        QSet<QString> adlar;
        for (const Kayit& k : ham["kisiler"].ogeler()) adlar.insert(k.alan("ad"));
        // The set drops repeats, so 15 names for 15 people means that no first name is used twice.
        QCOMPARE(adlar.size(), 15);
        // A: the paternal line and the women married into it; B: the maternal side; C: the aunt.
        const QList<QList<qint64>> gruplar{{1, 2, 5, 6, 9, 10, 11, 14, 15}, {3, 4, 8, 13, 12}, {7}};
        QSet<QString> soyadlar;
        for (const auto& grup : gruplar) {
            const QString soyad = kisiBul(ham, grup.first()).alan("soyad");
            // Each member is held against the first of the group. The groups have 9, 5 and 1
            // members and so cover all 15 people.
            for (qint64 id : grup) QCOMPARE(kisiBul(ham, id).alan("soyad"), soyad);
            soyadlar.insert(soyad);
        }
        // The checks inside the groups would also pass if everybody had one surname; three
        // different ones are needed here.
        QCOMPARE(soyadlar.size(), 3);
    }

    void akrabalik_data() {
        // The id is text in these rows because the kinship entries are keyed by text.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<QString>("tur");
        QTest::newRow("1") << "1"
                           << "Dede"
                           << "Babanın babası"
                           << "kan";
        QTest::newRow("2") << "2"
                           << "Babaanne"
                           << "Babanın annesi"
                           << "kan";
        // 1 and 3 are both "Dede"; only the explanation tells the father's side from the mother's.
        QTest::newRow("3") << "3"
                           << "Dede"
                           << "Annenin babası"
                           << "kan";
        QTest::newRow("4") << "4"
                           << "Anneanne"
                           << "Annenin annesi"
                           << "kan";
        // Where the word needs no explanation the row has an empty one. Seven rows do, which
        // leaves the eight explanations baskaDilde() counts.
        QTest::newRow("5") << "5"
                           << "Baba"
                           << ""
                           << "kan";
        QTest::newRow("6") << "6"
                           << "Anne"
                           << ""
                           << "kan";
        QTest::newRow("7") << "7"
                           << "Hala"
                           << "Babanın kız kardeşi"
                           << "kan";
        QTest::newRow("8") << "8"
                           << "Dayı"
                           << "Annenin erkek kardeşi"
                           << "kan";
        QTest::newRow("13") << "13"
                            << "Yenge"
                            << "Dayının eşi"
                            << "evlilik";
        QTest::newRow("9") << "9"
                           << "Ben"
                           << ""
                           << "kendisi";
        QTest::newRow("10") << "10"
                            << "Eş"
                            << ""
                            << "evlilik";
        QTest::newRow("11") << "11"
                            << "Kız kardeş"
                            << ""
                            << "kan";
        // 12 is a blood relative through his father 8, although his mother 13 is related by
        // marriage only.
        QTest::newRow("12") << "12"
                            << "Kuzen"
                            << "Dayının oğlu"
                            << "kan";
        QTest::newRow("14") << "14"
                            << "Kız"
                            << ""
                            << "kan";
        QTest::newRow("15") << "15"
                            << "Oğul"
                            << ""
                            << "kan";
    }
    void akrabalik() {
        QFETCH(QString, id);
        QFETCH(QString, ad);
        QFETCH(QString, aciklama);
        QFETCH(QString, tur);
        const Kayit giris = misafir_veri::misafirHam()["akrabalik"][id.toStdString()];
        QVERIFY(giris.listeMi());
        // An entry is a list of exactly three texts read by position: name, explanation, kind.
        QCOMPARE(giris.boyut(), 3);
        QCOMPARE(giris[0].metin(), ad);
        // An empty explanation still has to be stored as text, as for 5; the comparison with ""
        // alone would not show that.
        QVERIFY(giris[1].metinMi());
        QCOMPARE(giris[1].metin(), aciklama);
        QCOMPARE(giris[2].metin(), tur);
    }

    void oykuler() {
        const Kayit ham = misafir_veri::misafirHam();
        // Compared in full, because a story's text is also what its translation is found by: one
        // changed letter gives another key in the language file.
        QCOMPARE(kisiBul(ham, 1).alan("misafir_not"),
                 QStringLiteral("Köyün ilk değirmenini kurdu; akşamları çocuklara masal anlatırdı."));
        QCOMPARE(kisiBul(ham, 2).alan("misafir_not"),
                 QStringLiteral("Yaptığı yufka ekmeği bütün mahallede bilinirdi."));
        QCOMPARE(kisiBul(ham, 4).alan("misafir_not"),
                 QStringLiteral("Torunlarının hepsine kendi elleriyle kazak ördü."));
    }

    void baskaDilde() {
        // Another language: every translatable text is looked up, the empty explanations are
        // not, and names, places and codes stay as they are.
        QStringList sorulan;
        // Takes the place of the translator: it notes each text it is asked for and marks its
        // answer, so "EN:" shows which fields went through it. The tree and the family write to
        // the same list.
        auto ce = [&sorulan](const QString& t) {
            sorulan << t;
            return QStringLiteral("EN:") + t;
        };
        const Kayit ham = misafir_veri::misafirHam(ce);
        const Kayit agac = misafir_veri::misafirAgac(ce);
        QVERIFY(!sorulan.contains(QString()));
        QCOMPARE(agac.alan("ad"), QStringLiteral("EN:Örnek ağaç"));
        QCOMPARE(kisiBul(ham, 9).alan("meslek"), QStringLiteral("EN:Yazılımcı"));
        QCOMPARE(kisiBul(ham, 4).alan("misafir_not"),
                 QStringLiteral("EN:Torunlarının hepsine kendi elleriyle kazak ördü."));
        // A null occupation stays null and does not turn into a bare "EN:".
        QVERIFY(kisiBul(ham, 14)["meslek"].yok());
        QVERIFY(!kisiBul(ham, 9).alan("ad").startsWith(u"EN:"));
        QCOMPARE(kisiBul(ham, 9).alan("dogum_yeri"), QStringLiteral("Ankara"));
        QCOMPARE(ham["akrabalik"]["5"][1].metin(), QString());
        QCOMPARE(ham["akrabalik"]["5"][0].metin(), QStringLiteral("EN:Baba"));
        QCOMPARE(ham["akrabalik"]["1"][1].metin(), QStringLiteral("EN:Babanın babası"));
        // The kind is a code that akrTur() hands on to be compared, so it must not be translated.
        QCOMPARE(ham["akrabalik"]["13"][2].metin(), QStringLiteral("evlilik"));
        // 13 occupations, 3 stories, 15 kinship names, 8 explanations, the tree name.
        QCOMPARE(sorulan.size(), 13 + 3 + 15 + 8 + 1);

        // Each of them has its English base text.
        QFile dosya(QStringLiteral(":/assets/dil/en.json"));
        // The path starts with a colon, so the file is read from the resources built into the test
        // and not from the disk.
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const Kayit en = *Kayit::ayristir(dosya.readAll());
        // On a failure the message shows the source text, as its hashed key would not tell which
        // text lacks its English.
        for (const QString& t : sorulan) QVERIFY2(!en.alan(fnv(t).toStdString()).isEmpty(), qPrintable(t));
    }

    void herCagriYeni() {
        Kayit ilk = misafir_veri::misafirHam();
        // Changes the first person of this copy only. Were the sample one shared object, the next
        // call would bring the changed name back.
        ilk["kisiler"][0].ata("ad", QStringLiteral("Değişti"));
        QVERIFY(misafir_veri::misafirHam()["kisiler"][0].alan("ad") != QStringLiteral("Değişti"));
        Kayit agac = misafir_veri::misafirAgac();
        agac.ata("rol", "sahip");
        QCOMPARE(misafir_veri::misafirAgac().alan("rol"), QStringLiteral("misafir"));
    }
};

QTEST_GUILESS_MAIN(TstMisafirVeri)
#include "tst_misafir_veri.moc"
