// The tree's look: dashes, colours, card styles, the rings as painted, and the index that
// painting and taps go through.
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <limits>

#include "agac/agac_boyaci.h"
#include "agac/agac_sahnesi.h"
#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/misafir_veri.h"
#include "destek/agac_ornekleri.h"

using namespace agac_duzen;
using Parcalar = QList<QLineF>;
// Registers the enum with the metatype system, through which test columns store and fetch their
// values; the macro has to stand at global scope.
Q_DECLARE_METATYPE(CizgiTur)

namespace {
// Paints the whole scene at one pixel per scene unit, so a test finds a layout point at that point
// plus kaydirma. The image starts uninitialised: the background comes from boya itself.
QImage ciz(const AgacSahnesi& sahne) {
    const QSize boyut = sahne.boyut().toSize();
    QImage resim(boyut, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&resim);
    agac_boyaci::boya(p, sahne, QRectF(QPointF(), sahne.boyut()));
    return resim;
}

// How much of `renk` over `zemin` the pixel holds (0 none, 1 all), by its weakest channel.
double kaplama(QRgb piksel, QRgb renk, QRgb zemin) {
    double enAz = 1;
    for (int kayma : {16, 8, 0}) {
        auto kanal = [kayma](QRgb r) { return int((r >> kayma) & 0xff); };
        // Signed, so a colour darker than its ground still gives a positive share: red 181 over
        // 255 makes fark -74, and a pixel of 218 gives -37 / -74 = 0.5.
        const int fark = kanal(renk) - kanal(zemin);
        // A channel in which both colours agree says nothing and would divide by zero, so it is
        // skipped; if all three agree, the result stays 1.
        if (fark != 0) enAz = std::min(enAz, double(kanal(piksel) - kanal(zemin)) / fark);
    }
    return enAz;
}

// pay is the largest difference allowed in each channel, inclusive; alpha is not compared.
bool yakin(QRgb a, QRgb b, int pay) {
    return std::abs(qRed(a) - qRed(b)) <= pay && std::abs(qGreen(a) - qGreen(b)) <= pay &&
           std::abs(qBlue(a) - qBlue(b)) <= pay;
}

// Builds a line without running a layout. The caller must not pass more points than nokta has room
// for.
Cizgi cizgi(CizgiTur tur, std::initializer_list<QPointF> noktalar) {
    Cizgi c;
    c.cizgiTuru = tur;
    for (const QPointF& n : noktalar) c.nokta[c.noktaSayisi++] = n;
    return c;
}
}  // namespace

// The slots go from pure functions checked by value, through painted images checked by pixel, to
// the scene's window queries and hit tests. A slot with a _data twin runs once per row of that
// table, and a failed check ends only the current row.
class TstAgacBoyaci : public QObject {
    Q_OBJECT

    Bicim bicim;
private Q_SLOTS:
    // The dashes of one segment, by the kind's pattern, and what the painter draws of them:
    // exactly those pieces, also when only a part of the segment is shown.
    void kesikParcalar_data() {
        // bas and son are distances from a along the segment, not coordinates. A dash that reaches
        // into that stretch is expected whole, not clipped to it.
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<CizgiTur>("tur");
        QTest::addColumn<double>("bas");
        QTest::addColumn<double>("son");
        QTest::addColumn<Parcalar>("beklenen");
        const double hepsi = std::numeric_limits<double>::infinity();
        // With 4 on and 4 off, dashes start at 0, 8 and 16. The last ends at 20, and the next
        // would start at 24, past the end at 23.
        QTest::newRow("son parça b'de kesilir")
            << QPointF(0, 0) << QPointF(23, 0) << CizgiTur::esBitti << 0.0 << hepsi
            << Parcalar{{0, 0, 4, 0}, {8, 0, 12, 0}, {16, 0, 20, 0}};
        // The first dash would be 6 long, but the segment ends at 5, so it is cut there.
        QTest::newRow("desenden kısa")
            << QPointF(0, 0) << QPointF(5, 0) << CizgiTur::evlatlik << 0.0 << hepsi << Parcalar{{0, 0, 5, 0}};
        // Without length there is no direction to step in; the expected result is an empty list,
        // not a dot.
        QTest::newRow("uzunluk sıfır")
            << QPointF(3, 3) << QPointF(3, 3) << CizgiTur::esBitti << 0.0 << hepsi << Parcalar{};
        // Dashes are measured from a, whatever the direction: 0 to 6, 10 to 16 and 20 to 23 along
        // the way become falling y values here.
        QTest::newRow("yukarı, kısa son parça")
            << QPointF(10, 23) << QPointF(10, 0) << CizgiTur::uvey << 0.0 << hepsi
            << Parcalar{{10, 23, 10, 17}, {10, 13, 10, 7}, {10, 3, 10, 0}};
        // The third dash would start at 20, exactly on b; having no length, it must not appear.
        QTest::newRow("boşlukta biter") << QPointF(0, 0) << QPointF(20, 0) << CizgiTur::evlatlik << 0.0
                                        << hepsi << Parcalar{{0, 0, 6, 0}, {10, 0, 16, 0}};
        // The period is 6, so the third dash starts at 12 and only 1 of its 2 units fits before
        // 13.
        QTest::newRow("kısa çizgi, uzun boşluk")
            << QPointF(0, 0) << QPointF(0, 13) << CizgiTur::koruyucu << 0.0 << hepsi
            << Parcalar{{0, 0, 0, 2}, {0, 6, 0, 8}, {0, 12, 0, 13}};
        // Only a part shown: the dashes that reach into it, still counted from a.
        QTest::newRow("görünen kısım") << QPointF(0, 0) << QPointF(40, 0) << CizgiTur::esBitti << 9.0 << 17.0
                                       << Parcalar{{8, 0, 12, 0}, {16, 0, 20, 0}};
        // 7 lies in the gap from 6 to 10: the first dash is already over, and the one starting at
        // 20 lies beyond 12.
        QTest::newRow("görünen kısım boşlukta başlar")
            << QPointF(0, 0) << QPointF(40, 0) << CizgiTur::uvey << 7.0 << 12.0 << Parcalar{{10, 0, 16, 0}};
    }
    void kesikParcalar() {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(CizgiTur, tur);
        QFETCH(double, bas);
        QFETCH(double, son);
        QFETCH(Parcalar, beklenen);
        // The pattern is taken from desen rather than from the table, so the expected pieces pin
        // down the kind's pattern as well as the cutting.
        const agac_boyaci::Desen d = agac_boyaci::desen(tur);
        const auto s = agac_boyaci::kesikParcalar(a, b, d.acik, d.kapali, bas, son);
        QCOMPARE(Parcalar(s.begin(), s.end()), beklenen);

        // The painter, given a view that shows [bas, son] of the segment (it widens what it
        // is given by 2 on each side), draws just these pieces with the line's pen.
        const QPointF kayma(10, 10);
        // For the stretch 9 to 17 the clip runs from x 21 to 25; widened by 2 on each side it
        // becomes 19 to 27, which is 9 to 17 again once the shift of 10 is taken off. This relies
        // on the partial rows starting at x 0 and running to the right.
        const QRectF kirp = std::isinf(son)
                                ? QRectF(0, 0, 60, 60)
                                : QRectF(QPointF(kayma.x() + bas + 2, 0), QPointF(kayma.x() + son - 2, 60));
        auto bos = [] {
            QImage r(60, 60, QImage::Format_ARGB32_Premultiplied);
            r.fill(Qt::white);
            return r;
        };
        QImage boyanan = bos(), beklenenResim = bos();
        {
            // The block ends the painter before its image is compared.
            QPainter p(&boyanan);
            agac_boyaci::cizgiCiz(p, cizgi(tur, {a, b}), kayma, kirp);
        }
        {
            QPainter p(&beklenenResim);
            // The pen is solid because the pieces are already cut to length. Flat caps matter: a
            // square cap would lengthen each piece by half the pen's width at both ends.
            p.setPen(
                QPen(agac_boyaci::cizgiRengi(tur), agac_boyaci::cizgiKalinlik, Qt::SolidLine, Qt::FlatCap));
            for (const QLineF& parca : std::as_const(beklenen)) p.drawLine(parca.translated(kayma));
        }
        // An exact comparison of whole images, so a dash too many, or one drawn outside the
        // expected pieces, fails as well as a missing one.
        QCOMPARE(boyanan, beklenenResim);
    }

    // A text too long for its place ends with an ellipsis, and its numbers always stay.
    void sayiKoruyarakKes_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("eksik");  // how much narrower than the text the room is
        QTest::addColumn<QString>("bas");   // how the result begins and ends
        QTest::addColumn<QString>("son");
        QTest::newRow("sığar") << "1. Kuşak" << 0.0 << "1. Kuşak"
                               << "1. Kuşak";
        // With the number at the end the cut falls inside the word, and the space before the
        // number survives.
        QTest::newRow("sayı sonda") << "Generation 12" << 12.0 << "Gener"
                                    << "… 12";
        // With the number in front nothing has to be kept behind the cut, so the ellipsis comes
        // last.
        QTest::newRow("sayı başta") << "12. Generation" << 12.0 << "12. Gener"
                                    << "…";
        QTest::newRow("sayısız") << "Anne ve babalarımız" << 30.0 << "Anne ve"
                                 << "…";
        // 1000 is more than the whole text measures, so the test's width falls to its floor of 1.
        // Even then the ellipsis and the digit are expected, although they cannot fit.
        QTest::newRow("yalnız sayıya yer var") << "Generation 3" << 1000.0 << "…"
                                               << "3";
    }
    void sayiKoruyarakKes() {
        QFETCH(QString, metin);
        QFETCH(double, eksik);
        QFETCH(QString, bas);
        QFETCH(QString, son);
        // Glyph widths depend on the fonts installed, which is why the rows give a shortage and
        // loose beginnings and endings instead of exact results.
        const QFontMetricsF olcu(tema::serif(12.5, 700));
        const double genislik = std::max(1.0, olcu.horizontalAdvance(metin) - eksik);
        const QString kesik = agac_boyaci::sayiKoruyarakKes(olcu, metin, genislik);
        QVERIFY2(kesik.startsWith(bas) && kesik.endsWith(son), qPrintable(kesik));
        // The ellipsis must appear exactly when something was cut: a text that fits comes back
        // without one.
        QCOMPARE(kesik.contains(QChar(0x2026)), eksik > 0);
        auto rakamlar = [](const QString& t) {
            QString r;
            for (const QChar c : t)
                if (c.isDigit()) r += c;
            return r;
        };
        // Compares the digits in order, so a lost, repeated or swapped digit fails; for a text
        // without digits both sides are empty.
        QCOMPARE(rakamlar(kesik), rakamlar(metin));
        // The row with a shortage of 1000 is left out, since its number is kept even where it
        // overflows the width.
        if (eksik < 100) QVERIFY(olcu.horizontalAdvance(kesik) <= genislik);
    }

    void cizgiTurleri_data() {
        QTest::addColumn<CizgiTur>("tur");
        QTest::addColumn<double>("acik");
        QTest::addColumn<double>("kapali");
        QTest::addColumn<QRgb>("renk");
        // A pattern of 0 and 0 stands for a solid line.
        QTest::newRow("kan") << CizgiTur::kan << 0.0 << 0.0 << QRgb(0xFF7C9A80);
        QTest::newRow("es") << CizgiTur::es << 0.0 << 0.0 << QRgb(0xFF7C9A80);
        // The ended union is the one kind here with a colour of its own; the other dashed kinds
        // differ from a solid line by pattern alone.
        QTest::newRow("esBitti") << CizgiTur::esBitti << 4.0 << 4.0 << QRgb(0xFFC7C0AE);
        QTest::newRow("evlatlik") << CizgiTur::evlatlik << 6.0 << 4.0 << QRgb(0xFF7C9A80);
        QTest::newRow("uvey") << CizgiTur::uvey << 6.0 << 4.0 << QRgb(0xFF7C9A80);
        QTest::newRow("koruyucu") << CizgiTur::koruyucu << 2.0 << 4.0 << QRgb(0xFF7C9A80);
    }
    void cizgiTurleri() {
        QFETCH(CizgiTur, tur);
        QFETCH(double, acik);
        QFETCH(double, kapali);
        QFETCH(QRgb, renk);
        QCOMPARE(agac_boyaci::desen(tur).acik, acik);
        QCOMPARE(agac_boyaci::desen(tur).kapali, kapali);
        QCOMPARE(agac_boyaci::cizgiRengi(tur).rgba(), renk);
    }

    // The ended union's bracket: each of its three segments starts with a dash of its own.
    void desenHerKosedeYenidenBaslar() {
        QImage resim(600, 40, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::white);
        {
            QPainter p(&resim);
            // The offset of 30 brings the negative y values into the image: the bracket rises from
            // y 30 to 18, crosses from x 84 to 488 and comes down to y 30 again.
            const Cizgi c = cizgi(CizgiTur::esBitti, {{84, 0}, {84, -12}, {488, -12}, {488, 0}});
            agac_boyaci::cizgiCiz(p, c, QPointF(0, 30), QRectF(0, 0, 600, 40));
        }
        const QRgb gri = 0xFFC7C0AE;
        // A tolerance of 40 accepts a partly covered pixel but still rejects white, which is 56,
        // 63 and 81 away from this grey in its three channels.
        auto boyali = [&](int x, int y) { return yakin(resim.pixel(x, y), gri, 40); };
        // First segment, 12 long upwards from y 30: dashes [0,4] and [8,12].
        QVERIFY(boyali(84, 28));
        // 24 is about 6 units above the start, inside the gap from 4 to 8.
        QVERIFY(!boyali(84, 24));
        // The second starts afresh at the corner (a running pattern would be off here).
        QVERIFY(boyali(85, 17));
        // The dashes cover x 84 to 88 and 92 to 96. A pattern carried on from the first segment
        // would have used up 12 units, one and a half periods, and would show the exact opposite
        // at these three points.
        QVERIFY(!boyali(90, 17));
        QVERIFY(boyali(93, 17));
        // The third: [0,4] down from y 18.
        QVERIFY(boyali(488, 19));
        // The gap lies between y 22 and 26.
        QVERIFY(!boyali(488, 24));
        // Flat caps: nothing before the first point.
        QVERIFY(!boyali(84, 30));
    }

    // Flags combine by priority, separately for each property. The border goes to selected, then
    // fark, then kendisi, then plain; the face goes to fark, then vefat, then plain. The name's
    // colour depends on fark alone, and the leaf disappears with vefat alone.
    void kartStili_data() {
        QTest::addColumn<bool>("secili");
        QTest::addColumn<bool>("fark");
        QTest::addColumn<bool>("kendisi");
        QTest::addColumn<bool>("vefat");
        QTest::addColumn<QRgb>("yuz");
        QTest::addColumn<QRgb>("kenar");
        QTest::addColumn<double>("kalinlik");
        QTest::addColumn<QRgb>("adRengi");
        QTest::addColumn<bool>("yaprak");
        const QRgb metin = 0xFF1F2A22;
        QTest::newRow("sade") << false << false << false << false << QRgb(0xFFFFFDF8) << QRgb(0xFFE3DCCB)
                              << 1.2 << metin << true;
        QTest::newRow("seçili") << true << false << false << false << QRgb(0xFFFFFDF8) << QRgb(0xFF2F4A35)
                                << 2.4 << metin << true;
        // Both flags show at once: the border is the selected one, while the face and the name
        // keep the fark colours.
        QTest::newRow("seçili + fark") << true << true << false << false << QRgb(0xFFFFF5F5)
                                       << QRgb(0xFF2F4A35) << 2.4 << QRgb(0xFFDC2626) << true;
        QTest::newRow("fark + kendisi") << false << true << true << false << QRgb(0xFFFFF5F5)
                                        << QRgb(0xFFDC2626) << 2.2 << QRgb(0xFFDC2626) << true;
        // fark wins the face over vefat, yet the leaf is still gone.
        QTest::newRow("fark + vefat") << false << true << false << true << QRgb(0xFFFFF5F5)
                                      << QRgb(0xFFDC2626) << 2.2 << QRgb(0xFFDC2626) << false;
        // These two do not compete: one sets the border, the other the face and the leaf.
        QTest::newRow("kendisi, vefat") << false << false << true << true << QRgb(0xFFF7F4EE)
                                        << QRgb(0xFFC9A227) << 2.0 << metin << false;
        QTest::newRow("seçili kendisi")
            << true << false << true << false << QRgb(0xFFFFFDF8) << QRgb(0xFF2F4A35) << 2.4 << metin << true;
        QTest::newRow("vefat") << false << false << false << true << QRgb(0xFFF7F4EE) << QRgb(0xFFE3DCCB)
                               << 1.2 << metin << false;
    }
    void kartStili() {
        QFETCH(bool, secili);
        QFETCH(bool, fark);
        QFETCH(bool, kendisi);
        QFETCH(bool, vefat);
        agac_boyaci::KartBayrak b;
        b.secili = secili;
        b.fark = fark;
        b.kendisi = kendisi;
        b.vefat = vefat;
        const auto s = agac_boyaci::kartStili(b);
        // QTEST compares with the named column of the current row, so a failure tells which
        // property is wrong.
        QTEST(s.yuz.rgba(), "yuz");
        QTEST(s.kenar.rgba(), "kenar");
        QTEST(s.kenarKalinlik, "kalinlik");
        QTEST(s.adRengi.rgba(), "adRengi");
        QTEST(s.yaprak, "yaprak");
    }

    // Read from the person map: only JSON true counts, and the icons follow approval and ties.
    void kisidenBayraklar() {
        // fark holds the text "true" and kendisi the number 1, near misses that must both read as
        // false, while bagli is a real JSON true. The parse result is dereferenced unchecked, so
        // the text has to stay valid.
        const Kayit kisi = *Kayit::ayristir(
            R"({"fark":"true","kendisi":1,"vefat_durum":"vefat","bagli":true,"onay_durum":"duzeltme_istendi"})");
        const auto b = agac_boyaci::bayraklar(kisi, false);
        QVERIFY(!b.fark);
        QVERIFY(!b.kendisi);
        QVERIFY(b.vefat);
        QVERIFY(b.bagli);
        // An approval state other than onaylandi does not count as approved.
        QVERIFY(!b.onayli);
        const auto s = agac_boyaci::kartStili(b);
        // Tied but not approved gives the clock; the next case adds the approval and gets the
        // seal.
        QCOMPARE(s.rozet, agac_boyaci::Rozet::saat);
        QCOMPARE(s.rozetRengi.rgba(), QRgb(0xFFC9A227));

        const auto o = agac_boyaci::kartStili(
            agac_boyaci::bayraklar(*Kayit::ayristir(R"({"bagli":true,"onay_durum":"onaylandi"})"), false));
        QCOMPARE(o.rozet, agac_boyaci::Rozet::muhur);
        QCOMPARE(o.rozetRengi.rgba(), QRgb(0xFF3F6147));
        QCOMPARE(o.yaprakRengi.rgba(), QRgb(0xFF1F4D2B));
        // An empty record is valid input: with no fields present there is no badge, and the leaf
        // has its lighter green.
        const auto y = agac_boyaci::kartStili(agac_boyaci::bayraklar(*Kayit::ayristir("{}"), false));
        QCOMPARE(y.rozet, agac_boyaci::Rozet::yok);
        QCOMPARE(y.yaprakRengi.rgba(), QRgb(0xFF6F9A5B));
    }

    // Fixture A drawn whole: the ring covers its line, and its small circles are copper.
    void halkaPikselleri() {
        const auto veri = ornekA();
        auto duzen = std::make_shared<const Duzen>(duzenHesapla(*veri, 1, 4));
        const AgacSahnesi sahne(duzen, veri, bicim);
        // Size and offset are checked first because the pixel positions below are layout points
        // plus (140, 30); if either moved, those checks would fail for a misleading reason.
        QCOMPARE(sahne.boyut(), QSizeF(736, 332));
        QCOMPARE(sahne.kaydirma(), QPointF(140, 30));
        const QImage resim = ciz(sahne);
        // The ring's middle is halfway across the gap between the two upper cards, at layout (278,
        // 33). An exact match with the face colour proves that the line does not show through.
        QCOMPARE(resim.pixel(278 + 140, 33 + 30), QRgb(0xFFFFFDF8));
        // Anti-aliased: the stroke covers most of the pixel.
        QVERIFY2(kaplama(resim.pixel(278 + 140 + 2, 33 + 30), 0xFFB5651D, 0xFFFFFDF8) > 0.6,
                 qPrintable(QString::number(resim.pixel(420, 63), 16)));
        // The same distance on the other side of the middle.
        QVERIFY(kaplama(resim.pixel(278 + 140 - 2, 33 + 30), 0xFFB5651D, 0xFFFFFDF8) > 0.6);
        // The bus (84,101)-(472,101) in sage, the background parchment.
        QVERIFY(yakin(resim.pixel(300 + 140, 101 + 30), 0xFF7C9A80, 40));
        // This point is clear of cards and lines, so the colour can be compared exactly.
        QCOMPARE(resim.pixel(2, 300), QRgb(0xFFF6F1E7));
        // A card's face (card 4 at (388,136)), away from its text.
        QVERIFY(yakin(resim.pixel(388 + 140 + 160, 136 + 30 + 33), 0xFFFFFDF8, 4));
    }

    void kartlarIcinde() {
        const auto veri = ornekA();
        const AgacSahnesi sahne(std::make_shared<const Duzen>(duzenHesapla(*veri, 1, 4)), veri, bicim);
        // Only the second row's left part: cards 3 (0,136) and 5 (202,136).
        const auto k = sahne.kartlarIcinde(QRectF(140, 166, 250, 20));
        // The query returns indexes into the layout's cards, turned into person ids here. In
        // layout terms the window spans x 0 to 250 and y 136 to 156, so card 4, which starts at x
        // 388, stays out.
        std::vector<qint64> kisiler;
        for (quint32 i : k) kisiler.push_back(sahne.duzen().kartlar[i].kisiId);
        QCOMPARE(kisiler, (std::vector<qint64>{3, 5}));
        // A window over the whole scene must return as many entries as there are lines, so none is
        // missing or counted twice.
        QCOMPARE(sahne.cizgilerIcinde(QRectF(0, 0, 736, 332)).size(), sahne.duzen().cizgiler.size());
        // The window surrounds the ring's middle at (418, 63) in scene coordinates.
        QCOMPARE(sahne.halkalarIcinde(QRectF(400, 50, 30, 30)), (std::vector<quint32>{0}));
    }

    // A person of 300 unions: its spouse brackets reach over hundreds of tiles. Every window
    // must find exactly the lines a full scan finds, wide or narrow.
    void genisCizgilerPenceredeBulunur() {
        QByteArray kisiler = R"({"id":1,"cinsiyet":"E"})";
        QByteArray aileler;
        // Spouses get the ids 1000 to 1299 and families 5000 to 5299, so the ranges never meet;
        // sira runs from 1 to 300.
        for (int i = 0; i < 300; ++i) {
            const QByteArray es = QByteArray::number(1000 + i);
            kisiler += R"(,{"id":)" + es + R"(,"cinsiyet":"K"})";
            // The family list starts empty, so its first entry takes no leading comma; the list of
            // people already holds person 1 and needs one each time.
            aileler += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(5000 + i) +
                       R"(,"es1":1,"es2":)" + es + R"(,"sira":)" + QByteArray::number(i + 1) + "}";
        }
        const Kayit ham = *Kayit::ayristir(R"({"ok":true,"kisiler":[)" + kisiler + R"(],"aileler":[)" +
                                           aileler + R"(],"cocuklar":[]})");
        const auto veri = std::make_shared<const AgacVeri>(ham);
        const AgacSahnesi sahne(std::make_shared<const Duzen>(duzenHesapla(*veri, 1, 4)), veri, bicim);
        // There are no children, so the expected lines are one per union.
        QCOMPARE(sahne.duzen().cizgiler.size(), size_t(300));
        // Makes sure the scene is really wide; in a scene of few tiles the windows below would
        // prove little.
        QVERIFY(sahne.boyut().width() > 20 * AgacSahnesi::dilimGenislik);
        const double genislik = sahne.boyut().width();
        // The windows take in the left end, a screen-sized middle, the right end, the full width
        // and a strip 10 wide just past a tile's edge.
        for (const QRectF& pencere :
             {QRectF(0, 0, 300, 400), QRectF(genislik / 2, 0, 1280, 820), QRectF(genislik - 300, 0, 300, 400),
              QRectF(0, 0, genislik, 400), QRectF(3 * AgacSahnesi::dilimGenislik + 5, 0, 10, 400)}) {
            // The full scan: every line whose box (closed on every side) meets the window.
            std::vector<quint32> hepsi;
            for (quint32 i = 0; i < sahne.duzen().cizgiler.size(); ++i) {
                const Cizgi& c = sahne.duzen().cizgiler[i];
                // The box is built in layout coordinates and starts from the first point, so a
                // line must have at least one.
                double x0 = c.nokta[0].x(), x1 = x0, y0 = c.nokta[0].y(), y1 = y0;
                for (quint8 j = 1; j < c.noktaSayisi; ++j) {
                    x0 = std::min(x0, c.nokta[j].x());
                    x1 = std::max(x1, c.nokta[j].x());
                    y0 = std::min(y0, c.nokta[j].y());
                    y1 = std::max(y1, c.nokta[j].y());
                }
                const QPointF k = sahne.kaydirma();
                // Written out by hand because a straight line's box has no height or no width, and
                // QRectF::intersects reports no overlap for such a box. Adding k moves the box
                // into the window's coordinates.
                if (x0 + k.x() <= pencere.right() && pencere.left() <= x1 + k.x() &&
                    y0 + k.y() <= pencere.bottom() && pencere.top() <= y1 + k.y())
                    hepsi.push_back(i);
            }
            // Without this, two empty lists would compare equal and the window would test nothing.
            QVERIFY(!hepsi.empty());
            // The expected list is in ascending order without repeats, so the query must return a
            // line that lies in many tiles just once, and sorted.
            QCOMPARE(sahne.cizgilerIcinde(pencere), hepsi);
        }
    }

    void isabet_data() {
        QTest::addColumn<bool>("sagdanSola");
        QTest::newRow("soldan sağa") << false;
        QTest::newRow("sağdan sola") << true;
    }
    // The same point finds the same card whatever the text direction: only the card's content
    // is mirrored, never where it stands.
    void isabet() {
        QFETCH(bool, sagdanSola);
        const auto veri = ornekA();
        AgacSahnesi sahne(std::make_shared<const Duzen>(duzenHesapla(*veri, 1, 4)), veri, bicim);
        sahne.sagdanSolaAyarla(sagdanSola);
        using T = AgacSahnesi::Isabet::Tur;
        // Gives -1, which is no person's id here, for anything but a card, so gaps, margins and
        // other targets compare alike.
        auto kisi = [&](QPointF n) {
            const auto i = sahne.isabet(n);
            return i.tur == T::kart ? sahne.duzen().kartlar[i.kart].kisiId : qint64(-1);
        };
        // This point and the next lie just inside opposite corners of card 1, which is 168 wide
        // and 66 high.
        QCOMPARE(kisi({93 + 140 + 1, 30 + 1}), qint64(1));
        QCOMPARE(kisi({93 + 140 + 167, 30 + 65}), qint64(1));
        QCOMPARE(kisi({295 + 140 + 84, 30 + 33}), qint64(2));
        QCOMPARE(kisi({388 + 140 + 10, 136 + 30 + 10}), qint64(4));
        QCOMPARE(kisi({93 + 140 + 169, 30 + 33}), qint64(-1));  // in the gap between 1 and 2
        QCOMPARE(kisi({93 + 140 + 84, 30 + 67}), qint64(-1));   // just below card 1
        // In the margin, before the first card begins.
        QCOMPARE(kisi({10, 10}), qint64(-1));
        // Outside the scene's 736 by 332, where a query must still answer with no card.
        QCOMPARE(kisi({900, 500}), qint64(-1));
    }

    void dugmeVeCipIsabeti() {
        // The guest family at two generations from the top: the root offers nothing above,
        // the children's children are hidden behind chips.
        const auto veri = std::make_shared<const AgacVeri>(misafir_veri::misafirHam());
        const AgacSahnesi sahne(std::make_shared<const Duzen>(duzenHesapla(*veri, 5, 2)), veri, bicim);
        const auto& kartlar = sahne.duzen().kartlar;
        // Record whether the loop met a button and a chip at all, since its checks run only for
        // cards that have one.
        bool ustVar = false, gizliVar = false;
        for (quint32 i = 0; i < kartlar.size(); ++i) {
            if (kartlar[i].ust) {
                ustVar = true;
                // The centre must find the button itself, not the card it belongs to, and still
                // carry that card's index.
                QCOMPARE(sahne.isabet(sahne.ustDugmeAlani(i).center()),
                         (AgacSahnesi::Isabet{AgacSahnesi::Isabet::Tur::ustDugme, i}));
            }
            if (kartlar[i].gizli > 0) {
                gizliVar = true;
                QCOMPARE(sahne.isabet(sahne.cipAlani(i).center()),
                         (AgacSahnesi::Isabet{AgacSahnesi::Isabet::Tur::gizliCip, i}));
                // The number shown is the card's own count of hidden children.
                QCOMPARE(sahne.cipMetni(i), QStringLiteral("+%1 çocuk").arg(kartlar[i].gizli));
            }
        }
        // A layout without buttons or chips would otherwise pass with nothing checked.
        QVERIFY(ustVar);
        QVERIFY(gizliVar);
    }
};

// Supplies main with the application object that fonts and text painting need. The include below
// it is required because a class with Q_OBJECT is declared in this source file itself.
QTEST_MAIN(TstAgacBoyaci)
#include "tst_agac_boyaci.moc"
