// The tree layout, coordinate by coordinate. A layout is compared as text, one entry per
// card, line, ring and the bounds, so a failing row shows the first entry that differs.
#include <QTest>

#include "agac/agac_duzen.h"
#include "core/model/agac_veri.h"

using namespace agac_duzen;

namespace {

// With 17 significant digits two different finite non-zero doubles never print alike, so an exact
// text comparison hides no rounding error. Whole values still come out short: 93.0 gives "93".
QString sayi(double v) { return QString::number(v, 'g', 17); }
QString nokta(const QPointF& p) { return sayi(p.x()) + u',' + sayi(p.y()); }

// Gives, for example, "8@489,272 ref" or "3@101,136 gizli=2". The flags follow in a fixed order,
// and an unset flag or a zero count leaves no trace. The tests below cut this text at '@' for the
// id and at the first space for the position, so neither character may turn up earlier in it.
QString kartMetni(const DugumKonum& k) {
    QString s = QString::number(k.kisiId) + u'@' + sayi(k.x) + u',' + sayi(k.y);
    if (k.ref) s += QStringLiteral(" ref");
    if (k.ust) s += QStringLiteral(" ust");
    if (k.gizli) s += QStringLiteral(" gizli=") + QString::number(k.gizli);
    return s;
}

// Nothing is sorted: cards, lines and rings keep the order the layout holds them in, so an
// expected list fixes that order too. In the table below a family's descent lines come after those
// of its children's own families, while the spouse line comes before them.
QStringList metin(const Duzen& d) {
    QStringList s;
    for (const auto& k : d.kartlar) s << QStringLiteral("kart ") + kartMetni(k);
    for (const auto& c : d.cizgiler) {
        // The line kind is printed by name, so a wrong kind fails a row even where the points
        // agree.
        QString t = QStringLiteral("cizgi ") + QLatin1String(turAdi(c.cizgiTuru));
        for (const QPointF& p : c.noktaDizisi()) t += u' ' + nokta(p);
        s << t;
    }
    for (const auto& h : d.halkalar)
        s << QStringLiteral("halka ") + nokta(h.merkez) + (h.bitti ? " bitti" : "");
    // The four-string arg() fills %1 to %4 in one go and the second arg() then takes the lowest
    // marker left, %5. The bounds are edges in the order left, top, right, bottom, not a width and
    // height.
    s << QStringLiteral("sinir %1,%2,%3,%4 kusak %5")
             .arg(sayi(d.sinir.sol), sayi(d.sinir.ust), sayi(d.sinir.sag), sayi(d.sinir.alt))
             .arg(d.enDerinKusak);
    return s;
}

// A fixture that does not parse stops the whole run through qFatal, with the text printed, instead
// of failing a single row. The dereference below it is therefore reached only with a parsed
// record.
AgacVeri veri(const QByteArray& json) {
    const auto k = Kayit::ayristir(json);
    if (!k) qFatal("fixture is not JSON: %s", json.constData());
    return AgacVeri(*k);
}

// Short forms of the fixtures' records.
QByteArray kisi(qint64 id, const char* tarih = nullptr) {
    QByteArray s = "{\"id\":" + QByteArray::number(id);
    // Without a date the key is left out altogether, not written as null. The text goes in
    // unescaped, here and in the other helpers, so arguments must hold no quotes or backslashes.
    if (tarih) s += ",\"dogum_tarih\":\"" + QByteArray(tarih) + "\"";
    return s + "}";
}
// es1 and es2 are pasted in as raw JSON, which is why callers pass "1" for a person and "null" for
// no spouse: aile(1, "1", "null", 1) gives {"id":1,"es1":1,"es2":null,"sira":1}. bitis is plain
// text and gets its quotes here.
QByteArray aile(qint64 id, const char* es1, const char* es2, int sira, const char* bitis = nullptr) {
    QByteArray s = "{\"id\":" + QByteArray::number(id) + ",\"es1\":" + es1 + ",\"es2\":" + es2 +
                   ",\"sira\":" + QByteArray::number(sira);
    // A union that has not ended carries no such key at all.
    if (bitis) s += ",\"bitis_neden\":\"" + QByteArray(bitis) + "\"";
    return s + "}";
}
// Links a child to a family, with one link kind for each of the two partners. Inside the body the
// parameters hide the helper functions aile() and kisi(), so neither can be called here.
QByteArray bag(qint64 aile, qint64 kisi, const char* bag1 = "biyolojik", const char* bag2 = "biyolojik") {
    return "{\"aile\":" + QByteArray::number(aile) + ",\"kisi\":" + QByteArray::number(kisi) +
           ",\"bag1\":\"" + bag1 + "\",\"bag2\":\"" + bag2 + "\"}";
}
// Joins ready-made JSON objects into one answer. An empty list becomes [], and a row may pass a
// hand-written object such as {"id":20}, a family with neither partners nor sequence number.
QByteArray cevap(const QByteArrayList& kisiler, const QByteArrayList& aileler, const QByteArrayList& baglar) {
    return "{\"ok\":true,\"kisiler\":[" + kisiler.join(',') + "],\"aileler\":[" + aileler.join(',') +
           "],\"cocuklar\":[" + baglar.join(',') + "]}";
}

// A line of descent 1 → 2 → … → n, each a single parent.
QByteArray zincir(int n) {
    // For n = 3 this makes persons 1, 2, 3, families 1 and 2, and links 1 to child 2 and 2 to
    // child 3. Family i belongs to person i.
    QByteArrayList kisiler, aileler, baglar;
    for (int i = 1; i <= n; ++i) {
        kisiler << kisi(i);
        // The last person gets no family, so the end of the chain has no child that a depth limit
        // could hide.
        if (i < n) {
            aileler << aile(i, QByteArray::number(i), "null", 1);
            baglar << bag(i, i + 1);
        }
    }
    return cevap(kisiler, aileler, baglar);
}

}  // namespace

// duzen() runs once per row of duzen_data(). The other two slots check cases where a full
// coordinate list would be beside the point or far too long.
class TstAgacDuzen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // To read the numbers: a card is 168 wide and 66 high. Spouses stand 34 apart, a step of 202,
    // neighbouring subtrees 18 apart, and generations 136 apart. Children's bars run at y 101, 35
    // below the card, and a second family's bar 6 lower. The bounds add 20 at the sides and 30 on
    // top, and end at 136 times the number of generations plus 10.
    void duzen_data() {
        QTest::addColumn<QByteArray>("json");
        // QTest checks the type of each streamed value against its column, so the rows must write
        // qint64(1); a bare 1 would be an int.
        QTest::addColumn<qint64>("kok");
        // Counts generations with the root's as the first: 1 would show the root's row alone, 2
        // adds the children.
        QTest::addColumn<int>("derinlik");
        QTest::addColumn<QStringList>("beklenen");
        QTest::addColumn<QStringList>("konumlar");  // person@x,y of the card standing for them

        // The links name 4 before 3, yet 3 stands first because of the earlier birth date. 3 and
        // spouse 5 take 370, the gap 18 and 4 another 168, which makes a row of 556. The root
        // couple, itself 370 wide, is centred above it at (556 - 370) / 2 = 93, so its ring falls
        // on x 278.
        QTest::newRow("A: couple, two children, a married son")
            << cevap({kisi(1), kisi(2), kisi(3, "1980-01-01"), kisi(4, "1982-01-01"), kisi(5)},
                     {aile(10, "1", "2", 1), aile(11, "3", "5", 1)}, {bag(10, 4), bag(10, 3)})
            << qint64(1) << 4
            << QStringList{"kart 1@93,0",
                           "kart 2@295,0",
                           "kart 3@0,136",
                           "kart 5@202,136",
                           "kart 4@388,136",
                           "cizgi es 261,33 295,33",
                           "cizgi es 168,169 202,169",
                           "cizgi kan 278,43 278,101",
                           "cizgi kan 84,101 472,101",
                           "cizgi kan 84,101 84,136",
                           "cizgi kan 472,101 472,136",
                           "halka 278,33",
                           "halka 185,169",
                           "sinir -20,-30,576,282 kusak 1"}
            << QStringList{"3@0,136"};

        // Family 20 names no parents, so its children stand beside the root, ordered by birth
        // year: 2, 1, 3. They share a bar at y -16 with nothing above it. The root is thus not at
        // x 0 but one step of 186 to the right.
        QTest::newRow("B: sibling row") << cevap({kisi(1, "1972"), kisi(2, "1970"), kisi(3, "1975")},
                                                 {R"({"id":20})"}, {bag(20, 3), bag(20, 1), bag(20, 2)})
                                        << qint64(1) << 4
                                        << QStringList{"kart 2@0,0",
                                                       "kart 1@186,0",
                                                       "kart 3@372,0",
                                                       "cizgi kan 84,-16 456,-16",
                                                       "cizgi kan 84,-16 84,0",
                                                       "cizgi kan 270,-16 270,0",
                                                       "cizgi kan 456,-16 456,0",
                                                       "sinir -20,-30,560,146 kusak 0"}
                                        << QStringList{};

        // The families arrive in reverse and are put in order by their sequence number. Only the
        // first spouse is joined at the ring; the next is reached by a line over the card tops at
        // y -12, and its children hang from that spouse's card, x 404 + 84 = 488. Their bar is at
        // 107 so that it cannot merge with the first one at 101. The link pair evlatlik and uvey
        // is drawn as uvey.
        QTest::newRow("C: two unions, the second ended")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(4), kisi(5)},
                     {aile(2, "1", "4", 2, "bosanma"), aile(1, "1", "2", 1)},
                     {bag(1, 3), bag(2, 5, "evlatlik", "uvey")})
            << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 4@404,0",
                           "kart 3@109,136",
                           "kart 5@295,136",
                           "cizgi es 168,33 202,33",
                           "cizgi esBitti 84,0 84,-12 488,-12 488,0",
                           "cizgi kan 185,43 185,101",
                           "cizgi kan 185,101 193,101",
                           "cizgi kan 193,101 193,136",
                           "cizgi kan 488,66 488,107",
                           "cizgi kan 379,107 488,107",
                           "cizgi uvey 379,107 379,136",
                           "halka 185,33",
                           "sinir -20,-30,592,282 kusak 1"}
            << QStringList{};

        // A limit of 2 stops at the children, so 3 carries a count of its two children left out.
        // An only child sits right under the ring, 101 + 84 = 185, and its bar is still listed,
        // with both ends on the same point.
        QTest::newRow("D: grandchildren beyond the limit")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(5), kisi(6)},
                     {aile(1, "1", "2", 1), aile(2, "3", "null", 1)}, {bag(1, 3), bag(2, 5), bag(2, 6)})
            << qint64(1) << 2
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 3@101,136 gizli=2",
                           "cizgi es 168,33 202,33",
                           "cizgi kan 185,43 185,101",
                           "cizgi kan 185,101 185,101",
                           "cizgi kan 185,101 185,136",
                           "halka 185,33",
                           "sinir -20,-30,390,282 kusak 1"}
            << QStringList{};

        // No exception and no null: a root that is not in the data gives an empty layout whose
        // bounds are all zero, without the usual margins.
        QTest::newRow("unknown root") << cevap({kisi(1)}, {}, {}) << qint64(2) << 4
                                      << QStringList{"sinir 0,0,0,0 kusak 0"} << QStringList{};

        // The bounds of one card: 168 + 20 = 188 on the right and 136 + 10 = 146 at the bottom.
        QTest::newRow("single person")
            << cevap({kisi(1)}, {}, {}) << qint64(1) << 4
            << QStringList{"kart 1@0,0", "sinir -20,-30,188,146 kusak 0"} << QStringList{"1@0,0"};

        // The root is the second partner of the record and still stands on the left. The end of
        // the union shows twice, in the kind of the line and on the ring.
        QTest::newRow("one spouse, divorced")
            << cevap({kisi(1), kisi(2)}, {aile(1, "2", "1", 1, "bosanma")}, {}) << qint64(1) << 4
            << QStringList{"kart 1@0,0", "kart 2@202,0", "cizgi esBitti 168,33 202,33", "halka 185,33 bitti",
                           "sinir -20,-30,390,146 kusak 0"}
            << QStringList{};

        // A death does not end a union; separation does.
        QTest::newRow("three spouses")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(4)},
                     {aile(1, "1", "2", 1, "vefat"), aile(2, "1", "3", 2, "ayrilik"), aile(3, "1", "4", 3)},
                     {})
            << qint64(1) << 4
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 3@404,0",
                           "kart 4@606,0",
                           "cizgi es 168,33 202,33",
                           "cizgi esBitti 84,0 84,-12 488,-12 488,0",
                           "cizgi es 84,0 84,-12 690,-12 690,0",
                           "halka 185,33",
                           "sinir -20,-30,794,146 kusak 0"}
            << QStringList{};

        // Having no spouse, the first family hangs its child from the root's own card, from 84,66,
        // and leaves the ring to the second. Both families have children, so the bars lie at 101
        // and 107. The children's row is 354 wide and centred under the 370 of the couple, hence
        // the start at (370 - 354) / 2 = 8.
        QTest::newRow("union without spouse before one with a spouse")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(4)}, {aile(1, "1", "null", 1), aile(2, "1", "2", 2)},
                     {bag(1, 3), bag(2, 4)})
            << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 3@8,136",
                           "kart 4@194,136",
                           "cizgi es 168,33 202,33",
                           "cizgi kan 84,66 84,101",
                           "cizgi kan 84,101 92,101",
                           "cizgi kan 92,101 92,136",
                           "cizgi kan 185,43 185,107",
                           "cizgi kan 185,107 278,107",
                           "cizgi kan 278,107 278,136",
                           "halka 185,33",
                           "sinir -20,-30,390,282 kusak 1"}
            << QStringList{};

        // The first union has a spouse but no children: it still uses up the ring.
        QTest::newRow("childless first union")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(4)}, {aile(1, "1", "2", 1), aile(2, "1", "3", 2)},
                     {bag(2, 4)})
            << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 3@404,0",
                           "kart 4@202,136",
                           "cizgi es 168,33 202,33",
                           "cizgi es 84,0 84,-12 488,-12 488,0",
                           "cizgi kan 488,66 488,101",
                           "cizgi kan 286,101 488,101",
                           "cizgi kan 286,101 286,136",
                           "halka 185,33",
                           "sinir -20,-30,592,282 kusak 1"}
            << QStringList{};

        // Either partner's link can decide the kind of a drop: koruyucu wins over biyolojik, and
        // evlatlik over bilinmiyor. The shared drop and the bar stay kan whatever the children's
        // links are. With no birth dates the children come out by id, 2 before 3, against the
        // order of the links.
        QTest::newRow("link kinds of the drops")
            << cevap({kisi(1), kisi(2), kisi(3)}, {aile(1, "1", "null", 1)},
                     {bag(1, 3, "evlatlik", "bilinmiyor"), bag(1, 2, "koruyucu", "biyolojik")})
            << qint64(1) << 2
            << QStringList{"kart 1@93,0",
                           "kart 2@0,136",
                           "kart 3@186,136",
                           "cizgi kan 177,66 177,101",
                           "cizgi kan 84,101 270,101",
                           "cizgi koruyucu 84,101 84,136",
                           "cizgi evlatlik 270,101 270,136",
                           "sinir -20,-30,374,282 kusak 1"}
            << QStringList{};

        // 6 and 8 are cousins who married: 8 is met as 6's spouse (with parents to show) and
        // again as a child of 4, a reference there.
        QTest::newRow("cousins who married")
            << cevap({kisi(1), kisi(2), kisi(3, "1950"), kisi(4, "1952"), kisi(5), kisi(6), kisi(7), kisi(8)},
                     {aile(10, "1", "2", 1), aile(11, "3", "5", 1), aile(12, "4", "7", 1),
                      aile(13, "6", "8", 1)},
                     {bag(10, 3), bag(10, 4), bag(11, 6), bag(12, 8)})
            << qint64(1) << 4
            << QStringList{"kart 1@194,0",
                           "kart 2@396,0",
                           "kart 3@0,136",
                           "kart 5@202,136",
                           "kart 6@0,272",
                           "kart 8@202,272 ust",
                           "kart 4@388,136",
                           "kart 7@590,136",
                           "kart 8@489,272 ref",
                           "cizgi es 362,33 396,33",
                           "cizgi es 168,169 202,169",
                           "cizgi es 168,305 202,305",
                           "cizgi kan 185,179 185,237",
                           "cizgi kan 84,237 185,237",
                           "cizgi kan 84,237 84,272",
                           "cizgi es 556,169 590,169",
                           "cizgi kan 573,179 573,237",
                           "cizgi kan 573,237 573,237",
                           "cizgi kan 573,237 573,272",
                           "cizgi kan 379,43 379,101",
                           "cizgi kan 84,101 472,101",
                           "cizgi kan 84,101 84,136",
                           "cizgi kan 472,101 472,136",
                           "halka 379,33",
                           "halka 185,169",
                           "halka 185,305",
                           "halka 573,169",
                           "sinir -20,-30,778,418 kusak 2"}
            << QStringList{"8@202,272", "6@0,272"};

        // Person 2 is placed first as the spouse of 1, so the place in the sibling row becomes a
        // reference. It stands at 370 + 18 = 388, since the root's couple counts as one block.
        // Neither card has the parents button, because family 20 records no parent.
        QTest::newRow("sibling married to the root stands as a reference")
            << cevap({kisi(1, "1970"), kisi(2, "1975")}, {R"({"id":20})", aile(30, "1", "2", 1)},
                     {bag(20, 2), bag(20, 1)})
            << qint64(1) << 4
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 2@388,0 ref",
                           "cizgi es 168,33 202,33",
                           "cizgi kan 84,-16 472,-16",
                           "cizgi kan 84,-16 84,0",
                           "cizgi kan 472,-16 472,0",
                           "halka 185,33",
                           "sinir -20,-30,576,146 kusak 0"}
            << QStringList{"2@202,0"};

        // Unlike the parentless family above, this one has a parent to go up to, so sibling 2 is
        // left out and the root is marked ust.
        QTest::newRow("a recorded parent: no sibling row, the parents button")
            << cevap({kisi(1), kisi(2), kisi(9)}, {aile(20, "9", "null", 1)}, {bag(20, 1), bag(20, 2)})
            << qint64(1) << 4 << QStringList{"kart 1@0,0 ust", "sinir -20,-30,188,146 kusak 0"}
            << QStringList{};

        // A parentless family with one child draws nothing: there is no sibling to join by a bar
        // and no parent for a button.
        QTest::newRow("an only child: no sibling row")
            << cevap({kisi(1)}, {R"({"id":20})"}, {bag(20, 1)}) << qint64(1) << 4
            << QStringList{"kart 1@0,0", "sinir -20,-30,188,146 kusak 0"} << QStringList{};

        // Data that breaks the tree's rules still ends: 1 is its own grandchild, and 3 is a
        // child of two of 1's families.
        QTest::newRow("own ancestor")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(4)}, {aile(10, "1", "2", 1), aile(11, "3", "4", 1)},
                     {bag(10, 3), bag(11, 1)})
            << qint64(1) << 10
            << QStringList{"kart 1@0,0 ust",
                           "kart 2@202,0",
                           "kart 3@0,136",
                           "kart 4@202,136",
                           "kart 1@101,272 ref",
                           "cizgi es 168,33 202,33",
                           "cizgi es 168,169 202,169",
                           "cizgi kan 185,179 185,237",
                           "cizgi kan 185,237 185,237",
                           "cizgi kan 185,237 185,272",
                           "cizgi kan 185,43 185,101",
                           "cizgi kan 84,101 185,101",
                           "cizgi kan 84,101 84,136",
                           "halka 185,33",
                           "halka 185,169",
                           "sinir -20,-30,390,418 kusak 2"}
            << QStringList{"1@0,0"};

        // The first family in order gets the real card of 3, the second a reference to it. The
        // coordinates match row C, since a reference takes up as much room as a card.
        QTest::newRow("child of two families")
            << cevap({kisi(1), kisi(2), kisi(3), kisi(5)}, {aile(10, "1", "2", 1), aile(11, "1", "5", 2)},
                     {bag(10, 3), bag(11, 3)})
            << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 5@404,0",
                           "kart 3@109,136",
                           "kart 3@295,136 ref",
                           "cizgi es 168,33 202,33",
                           "cizgi es 84,0 84,-12 488,-12 488,0",
                           "cizgi kan 185,43 185,101",
                           "cizgi kan 185,101 193,101",
                           "cizgi kan 193,101 193,136",
                           "cizgi kan 488,66 488,107",
                           "cizgi kan 379,107 488,107",
                           "cizgi kan 379,107 379,136",
                           "halka 185,33",
                           "sinir -20,-30,592,282 kusak 1"}
            << QStringList{"3@109,136"};

        // A family that names the same person twice is a union with itself, entered twice: the
        // first entry hangs its children from the ring, the second from its own spouse card.
        QTest::newRow("union with itself")
            << cevap({kisi(1), kisi(3)}, {aile(10, "1", "1", 1)}, {bag(10, 3)}) << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 1@202,0 ref",
                           "kart 1@404,0 ref",
                           "kart 3@109,136",
                           "kart 3@295,136 ref",
                           "cizgi es 168,33 202,33",
                           "cizgi es 84,0 84,-12 488,-12 488,0",
                           "cizgi kan 185,43 185,101",
                           "cizgi kan 185,101 193,101",
                           "cizgi kan 193,101 193,136",
                           "cizgi kan 488,66 488,107",
                           "cizgi kan 379,107 488,107",
                           "cizgi kan 379,107 379,136",
                           "halka 185,33",
                           "sinir -20,-30,592,282 kusak 1"}
            << QStringList{"1@0,0", "3@109,136"};
        // After another spouse both entries hang their children from the spouse card the family
        // received last.
        QTest::newRow("union with itself after another spouse")
            << cevap({kisi(1), kisi(2), kisi(3)}, {aile(9, "1", "2", 1), aile(10, "1", "1", 2)}, {bag(10, 3)})
            << qint64(1) << 3
            << QStringList{"kart 1@0,0",
                           "kart 2@202,0",
                           "kart 1@404,0 ref",
                           "kart 1@606,0 ref",
                           "kart 3@210,136",
                           "kart 3@396,136 ref",
                           "cizgi es 168,33 202,33",
                           "cizgi es 84,0 84,-12 488,-12 488,0",
                           "cizgi es 84,0 84,-12 690,-12 690,0",
                           "cizgi kan 690,66 690,101",
                           "cizgi kan 294,101 690,101",
                           "cizgi kan 294,101 294,136",
                           "cizgi kan 690,66 690,107",
                           "cizgi kan 480,107 690,107",
                           "cizgi kan 480,107 480,136",
                           "halka 185,33",
                           "sinir -20,-30,794,282 kusak 1"}
            << QStringList{"1@0,0", "3@210,136"};
    }
    void duzen() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, kok);
        QFETCH(int, derinlik);
        QFETCH(QStringList, beklenen);
        QFETCH(QStringList, konumlar);
        const AgacVeri v = veri(json);
        const Duzen d = duzenHesapla(v, kok, derinlik);
        // Comparing lists lets QTest name the first index that differs, which one joined string
        // would not.
        QCOMPARE(metin(d), beklenen);
        for (const QString& k : konumlar) {
            // The id is cut from the expected text itself, "3@0,136" giving 3, so a row states it
            // only once.
            const qint64 id = k.section(u'@', 0, 0).toLongLong();
            // A person without an entry fails here with the expected text as the message, before
            // the next line dereferences the pointer.
            QVERIFY2(d.konum(id), qPrintable(k));
            // Only the part before the first space is compared, so flags do not matter here; they
            // are already covered by the full list above.
            QCOMPARE(kartMetni(*d.konum(id)).section(u' ', 0, 0), k);
        }
        // Every person shown has an entry, and nobody else.
        QSet<qint64> gosterilen;
        // A person may have several cards, as references add more, so ids are gathered in a set
        // before counting. In the row of the union with itself five cards come down to two
        // persons.
        for (const auto& k : d.kartlar) gosterilen.insert(k.kisiId);
        QCOMPARE(qsizetype(d.konumlar.size()), gosterilen.size());
        // Pure: a second call gives the same layout.
        QCOMPARE(metin(duzenHesapla(v, kok, derinlik)), beklenen);
    }

    // The root listed twice in its parentless family: it stands once, the second listing is a
    // reference card, and its subtree is laid out once.
    void kokIkiKezKardesSirasinda() {
        // Family 20 lists 1, 2 and 1 again. Person 1 also has spouse 3 and child 4, so a subtree
        // laid out twice would show up as extra cards for those two.
        const AgacVeri v = veri(cevap({kisi(1, "1972"), kisi(2, "1970"), kisi(3), kisi(4)},
                                      {R"({"id":20})", aile(30, "1", "3", 1)},
                                      {bag(20, 1), bag(20, 2), bag(20, 1), bag(30, 4)}));
        const Duzen d = duzenHesapla(v, 1, 4);
        QStringList kartlar;
        // Each card is cut down to its id, with an "r" added for a reference; positions are not
        // the subject here.
        for (const auto& k : d.kartlar) kartlar << kartMetni(k).section(u'@', 0, 0) + (k.ref ? "r" : "");
        // Sorting makes the check independent of the order in which the cards were placed.
        kartlar.sort();
        // The parentheses keep the macro from reading the commas inside the braces as separate
        // arguments.
        QCOMPARE(kartlar, (QStringList{"1", "1r", "2", "3", "4"}));
        // The lookup by id must lead to the real card, not to the second listing.
        QCOMPARE(d.konum(1)->ref, false);
    }

    void derinZincir() {
        // 100,000 generations: the limit keeps the layout to its eight, and the whole chain
        // lays out without running out of stack.
        const int n = 100000;
        const AgacVeri v = veri(zincir(n));
        const Duzen sekiz = duzenHesapla(v, 1, 8);
        QCOMPARE(sekiz.kartlar.size(), size_t(8));
        // Generations count from 0 at the root, so a limit of 8 reaches number 7.
        QCOMPARE(sekiz.enDerinKusak, 7);
        QCOMPARE(sekiz.kartlar.back().kisiId, qint64(8));
        // Person 8 is the last one shown, and the one child, 9, is counted as hidden.
        QCOMPARE(sekiz.kartlar.back().gizli, 1);
        // Seven families have both parent and child in view, and each gives three lines: the drop
        // from the parent, a bar of no length and the drop to the child. With no spouses there are
        // no union lines.
        QCOMPARE(sekiz.cizgiler.size(), size_t(7 * 3));
        // The chain stays one card wide, so the sides are those of a single person; the bottom is
        // 8 * 136 + 10 = 1098.
        QCOMPARE(sekiz.sinir, (Sinir{-20, -30, 188, 8 * 136 + 10}));

        // One more than the chain is long, so the limit cuts nothing off.
        const Duzen hepsi = duzenHesapla(v, 1, n + 1);
        QCOMPARE(hepsi.kartlar.size(), size_t(n));
        QCOMPARE(hepsi.enDerinKusak, n - 1);
        // 99,999 * 136 = 13,599,864, a whole number a double holds exactly, so the comparison
        // needs no tolerance.
        QCOMPARE(hepsi.kartlar.back().y, double(n - 1) * 136);
        // The end of the chain has no children, so nothing counts as hidden.
        QCOMPARE(hepsi.kartlar.back().gizli, 0);

        // From the middle, with the parents button on the root.
        const Duzen orta = duzenHesapla(v, 50000, 3);
        // Coordinates and generations start at the chosen root, wherever it is in the chain. Its
        // parent 49999 is not drawn but is recorded, hence the ust mark; the three cards are
        // 50000, 50001 and 50002.
        QCOMPARE(kartMetni(orta.kartlar.front()), QStringLiteral("50000@0,0 ust"));
        QCOMPARE(orta.kartlar.size(), size_t(3));
    }
};

// This main() creates no application object, so code under test that needs one or an event loop
// cannot be exercised here. The .moc include below has to stay, because a class with Q_OBJECT is
// defined in this source and not in a header.
QTEST_APPLESS_MAIN(TstAgacDuzen)
#include "tst_agac_duzen.moc"
