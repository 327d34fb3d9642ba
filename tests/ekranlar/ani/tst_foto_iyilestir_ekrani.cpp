// Photo enhancement: the one preview 350 ms after opening and after the last change, the
// settings it sends (flags as 1/0, the steps, the crop as fractions only when cropped), the
// thumbs that stop at 40 and 60, only the newest preview shown, which errors are told, the
// preview's decoding (an image bomb refused from its header) and the save that outlives the
// screen.
#include <QAbstractButton>
#include <QBuffer>
#include <QElapsedTimer>
#include <QSlider>
#include <QTest>

#include "core/eszamansiz/gorev.h"
#include "destek/resim.h"
#include "destek/resim_bombasi.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/foto_iyilestir/aralik_kaydirici.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir.h"
#include "ekranlar/ani/foto_iyilestir/foto_iyilestir_ekrani.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/yazi.h"

using foto_iyilestir::Ayarlar;
// Lets islemler_data put an Ayarlar in a column: addColumn and QFETCH carry values by their
// metatype. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Ayarlar)

namespace {

// Fills one plain colour and encodes it in memory through an open QBuffer that writes into bayt.
// JPEG is lossy, so the tests look at one colour channel against a threshold (above 200) instead
// of comparing exact colours.
QByteArray jpeg(QColor renk, QSize boyut = {40, 30}) {
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "JPG");
    return bayt;
}

// Wraps the picture as a data URL inside a successful answer, the form onizlemeCoz takes apart.
QByteArray onizlemeCevabi(QColor renk) {
    return R"({"ok":true,"onizleme":"data:image/jpeg;base64,)" + jpeg(renk).toBase64() + R"("})";
}

// A real PNG whose header says 20,000 × 20,000: decoding it whole would take 1.6 GB.
QByteArray bombaPng() { return resim_bombasi::png(20000, 20000); }

// The JSON text as Kayit writes it (its number forms), keys in the order given.
QByteArray json(const char* metin) { return Kayit::ayristir(metin)->yaz(); }

// The id 11 here is the medya_id that acilistaBirOnizleme expects in the request body.
Kayit medya() { return *Kayit::ayristir(R"({"id":11,"tur":"foto","buyuk":"/medya/11_b.jpg"})"); }

}  // namespace

// Runs the real screen against a local service. init builds a fresh session in o, ac opens the
// screen through its route, bitti waits for a preview to finish, and the tests then read what the
// service received (istekler, istekAnlari) and what the user was shown (o->sunum). Answers are set
// before the action that asks for them.
class TstFotoIyilestirEkrani : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;
    // Restarted in ac just before the route opens, so a time read from it includes the opening
    // itself and can't come out shorter than the wait that the screen starts later.
    QElapsedTimer acilis;
    // Filled by the handler that init installs. Its size is the count of requests and its last
    // entry the time of the newest one.
    QList<qint64> istekAnlari;  // ms after opening of each request of foto_iyilestir

    // Opens the screen and returns while it is still open; null when nothing opened within the
    // wait or the top widget is of another type, so callers check it first. The route's result
    // arrives in *sonuc only once the screen closes, so that variable must live until then.
    FotoIyilestirEkrani* ac(std::optional<qint64> aniId = std::nullopt,
                            std::optional<bool>* sonuc = nullptr) {
        // The widget on top before opening; a different one on top is the sign that the screen has
        // arrived.
        QWidget* once = o->gezgin->ust();
        acilis.start();
        ani_rotalari::IyilestirIstegi istek{medya(), aniId};
        // The lambda takes what it needs as parameters and captures nothing: a coroutine keeps its
        // parameters in its frame, but captures live in the lambda object, a temporary that is
        // gone while the route is still waiting. The request is passed by value for the same
        // reason, and the context by reference because the session owns it.
        gorev::baslat(
            [](Baglam& b, ani_rotalari::IyilestirIstegi istek, std::optional<bool>* sonuc) -> QCoro::Task<> {
                const bool s = co_await rota::ac(b, ani_rotalari::fotoIyilestir, nullptr, istek);
                if (sonuc) *sonuc = s;
            }(o->baglam, istek, sonuc));
        if (!QTest::qWaitFor([&] { return o->gezgin->ust() != once; })) return nullptr;
        return qobject_cast<FotoIyilestirEkrani*>(o->gezgin->ust());
    }
    // The bodies received so far, parsed, previews and saves alike; the tests take the last one as
    // the newest.
    QList<Kayit> istekler() const {
        QList<Kayit> v;
        for (const auto& i : o->servis.istekler(QStringLiteral("foto_iyilestir")))
            v << *Kayit::ayristir(i.govde);
        return v;
    }
    // Waits for kac more ends of a preview. The spy counts only from this call, so call it
    // straight after the action, before the event loop runs again, or the signal may be missed. An
    // overtaken preview counts as an end too, as eskiCevapDusurulur shows. False means that 5
    // seconds passed without a signal.
    static bool bitti(FotoIyilestirEkrani* e, int kac = 1) {
        QSignalSpy spy(e, &FotoIyilestirEkrani::onizlemeBitti);
        while (spy.count() < kac)
            if (!spy.wait(5000)) return false;
        return true;
    }

private Q_SLOTS:
    void init() {
        o = sayfa_oturumu::ac();
        QVERIFY(o);
        istekAnlari.clear();
        // Notes the time of each enhancement request and returns nullopt, which leaves the answer
        // to the one set with yanitla below.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() == u"foto_iyilestir") istekAnlari << acilis.elapsed();
            return std::nullopt;
        });
        // A red preview is the standing answer; tests that need another one call yanitla again
        // once the first preview has finished.
        o->servis.yanitla("foto_iyilestir", YerelYanit::json(onizlemeCevabi(Qt::red)));
    }
    void cleanup() { sayfa_oturumu::kapat(o); }

    // Untouched: one request 350 ms after opening, with the starting settings and no crop.
    void acilistaBirOnizleme() {
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        // Longer than the 350 ms delay, so a second request wrongly scheduled by the first answer
        // would have been sent before the count is checked.
        QTest::qWait(500);
        QCOMPARE(istekAnlari.size(), 1);
        QVERIFY2(istekAnlari[0] >= FotoIyilestirEkrani::kGecikmeMs,
                 qPrintable(QString::number(istekAnlari[0])));
        // Compared as text, so the order of the keys, the 1/0 form of the flags and the absence of
        // "kirp" are checked along with the values.
        QCOMPARE(istekler()[0].yaz(),
                 QByteArray(R"({"agac_id":5,"medya_id":11,"islemler":{"kontrast":1,"sararma":0,"gri":0,)"
                            R"("parlaklik":0,"keskin":0,"dondur":0},"onizleme":1})"));
        QCOMPARE(e->onizleme().pixelColor(5, 5).red() > 200, true);
        QVERIFY(!e->onizleniyor());
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // A burst of changes less than 350 ms apart: one request, 350 ms after the last.
    void sonDegisiklikten350ms_data() {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("three switches") << "anahtar";
        QTest::newRow("slider keys") << "tus";
        QTest::newRow("crop keys") << "kirp";
    }
    // Each row makes three changes and must end with one request carrying the final state. Three
    // clicks on a switch that starts off leave it at 1; Right, Right, Left on the slider gives 0,
    // 1, 2, 1; three Rights move the top thumb to 3 per cent, so y is 0.03 and h is 1 - 0.03 =
    // 0.97.
    void sonDegisiklikten350ms() {
        QFETCH(QString, nasil);
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        // The opening preview is already counted here, so the check below is for one more than
        // this.
        const int once = int(istekAnlari.size());
        qint64 son = 0;
        for (int i = 0; i < 3; ++i) {
            if (nasil == u"anahtar") {
                e->findChild<QAbstractButton*>(QStringLiteral("sararma"))->click();
            } else if (nasil == u"tus") {
                auto* s = e->findChild<QSlider*>(QStringLiteral("keskin"));
                s->setFocus();
                QTest::keyClick(s, i == 2 ? Qt::Key_Left : Qt::Key_Right);
            } else {
                auto* k = e->findChild<AralikKaydirici*>(QStringLiteral("dikeyKirp"));
                k->setFocus();
                QTest::keyClick(k, Qt::Key_Right);
            }
            son = acilis.elapsed();
            // Changes at about 0, 100 and 200 ms all fall within the 350 ms wait. A delay that did
            // not start again would fire at 350, only some 150 ms after the last change, and fail
            // the time check below.
            QTest::qWait(100);
        }
        QVERIFY(bitti(e));
        // Gives a second, unwanted request time to show up before counting.
        QTest::qWait(450);
        QCOMPARE(int(istekAnlari.size()), once + 1);
        QVERIFY2(istekAnlari.last() - son >= FotoIyilestirEkrani::kGecikmeMs,
                 qPrintable(QStringLiteral("%1 %2").arg(istekAnlari.last()).arg(son)));
        const Kayit islemler = istekler().last()["islemler"];
        if (nasil == u"anahtar") QCOMPARE(islemler["sararma"].tamsayi(), std::optional<qint64>(1));
        if (nasil == u"tus") QCOMPARE(islemler["keskin"].tamsayi(), std::optional<qint64>(1));
        if (nasil == u"kirp")
            QCOMPARE(islemler["kirp"].yaz(), json(R"({"x":0.0,"y":0.03,"w":1.0,"h":0.97})"));
    }

    // A drag asks only when it ends; its value shows as it goes.
    void suruklemeBitinceIster() {
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        const int once = int(istekAnlari.size());
        auto* s = e->findChild<QSlider*>(QStringLiteral("parlaklik"));
        // Puts the slider in the state of a drag without a mouse: QSlider still reports its
        // changed value, but isSliderDown is true meanwhile.
        s->setSliderDown(true);
        s->setValue(-2);
        QCOMPARE(e->findChild<Yazi*>(QStringLiteral("parlaklikYazisi"))->text(),
                 QStringLiteral("Parlaklık: -2"));
        // Well past the 350 ms delay, so a request started by the value change alone would be seen
        // here.
        QTest::qWait(600);
        QCOMPARE(int(istekAnlari.size()), once);
        // Qt emits sliderReleased at this point, the end of the drag, and the delay may start now.
        s->setSliderDown(false);
        QVERIFY(bitti(e));
        QCOMPARE(int(istekAnlari.size()), once + 1);
        QCOMPARE(istekler().last()["islemler"]["parlaklik"].tamsayi(), std::optional<qint64>(-2));
    }

    // The thumbs stop where at most 40% is cut from a side.
    void kirpmaSinirlari_data() {
        QTest::addColumn<int>("nereden");  // per cent where the drag starts
        QTest::addColumn<int>("nereye");
        QTest::addColumn<double>("bas");
        QTest::addColumn<double>("bit");
        // The left thumb can go from 0 to 40 and the right one from 100 down to 60, so at least 20
        // per cent of the width is left. The first two rows drag past the stops, the last two end
        // inside them and must land where they were dropped.
        QTest::newRow("left thumb to 60") << 0 << 60 << 40.0 << 100.0;
        QTest::newRow("right thumb to 30") << 100 << 30 << 0.0 << 60.0;
        QTest::newRow("left thumb to 10") << 0 << 10 << 10.0 << 100.0;
        QTest::newRow("right thumb to 90") << 100 << 90 << 0.0 << 90.0;
    }
    void kirpmaSinirlari() {
        QFETCH(int, nereden);
        QFETCH(int, nereye);
        QFETCH(double, bas);
        QFETCH(double, bit);
        auto* e = ac();
        QVERIFY(e);
        auto* k = e->findChild<AralikKaydirici*>(QStringLiteral("yatayKirp"));
        QVERIFY(k->isVisible());
        const int y = k->height() / 2;
        // konum turns a per cent into the x of the thumb in the widget, so pressing there takes
        // hold of that thumb and not the other.
        QTest::mousePress(k, Qt::LeftButton, {}, QPoint(int(k->konum(nereden)), y));
        // Built by hand to look like a drag: in a move event button() is NoButton while buttons()
        // holds the left button that is still down.
        QMouseEvent hareket(QEvent::MouseMove, QPointF(k->konum(nereye), y),
                            k->mapToGlobal(QPointF(k->konum(nereye), y)), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(k, &hareket);
        QTest::mouseRelease(k, Qt::LeftButton, {}, QPoint(int(k->konum(nereye)), y));
        // Rounded because the press and release points are cut to whole pixels, and a pixel rarely
        // falls exactly on a whole per cent.
        QCOMPARE(std::round(e->ayarlar().yatay.first), bas);
        QCOMPARE(std::round(e->ayarlar().yatay.second), bit);
        // The control itself must stop, too: a thumb drawn at 60 with 40 in the settings would
        // mislead the user.
        QCOMPARE(k->deger(), e->ayarlar().yatay);
    }

    // The settings as the service reads them. A crop goes from a pair of edges in per cent to a
    // start and a length in fractions: x is first / 100 and w is (second - first) / 100, likewise
    // y and h for the vertical pair.
    void islemler_data() {
        QTest::addColumn<Ayarlar>("a");
        QTest::addColumn<QByteArray>("beklenen");
        Ayarlar a;
        QTest::newRow("start")
            << a << QByteArray(R"({"kontrast":1,"sararma":0,"gri":0,"parlaklik":0,"keskin":0,"dondur":0})");
        // Gives x = 0.1 and w = (90 - 10) / 100 = 0.8. The vertical pair is untouched but is still
        // sent, as 0.0 and 1.0, because "kirp" has all four numbers once either direction is
        // cropped.
        a.yatay = {10, 90};
        QTest::newRow("crop across")
            << a
            << QByteArray(
                   R"({"kontrast":1,"sararma":0,"gri":0,"parlaklik":0,"keskin":0,"dondur":0,"kirp":{"x":0.1,"y":0.0,"w":0.8,"h":1.0}})");
        // Names each setting but the two crop pairs, which keep their defaults; the x of 0.0 and w
        // of 1.0 expected below rest on that.
        a = Ayarlar{
            .kontrast = false, .sararma = true, .gri = true, .parlaklik = -2, .keskin = 2, .dondur = 270};
        a.dikey = {25, 75};
        QTest::newRow("everything")
            << a
            << QByteArray(
                   R"({"kontrast":0,"sararma":1,"gri":1,"parlaklik":-2,"keskin":2,"dondur":270,"kirp":{"x":0.0,"y":0.25,"w":1.0,"h":0.5}})");
        a = Ayarlar{};
        // Half a per cent is already a crop, with h = 0.995: the edges must not be rounded to
        // whole numbers before deciding whether to send "kirp".
        a.dikey = {0, 99.5};
        QTest::newRow("the bottom cut a little")
            << a
            << QByteArray(
                   R"({"kontrast":1,"sararma":0,"gri":0,"parlaklik":0,"keskin":0,"dondur":0,"kirp":{"x":0.0,"y":0.0,"w":1.0,"h":0.995}})");
    }
    void islemler() {
        QFETCH(Ayarlar, a);
        QFETCH(QByteArray, beklenen);
        QCOMPARE(foto_iyilestir::islemler(a).yaz(), Kayit::ayristir(beklenen)->yaz());
    }

    // Four turns bring it back; the angle shows only while turned.
    void dondur() {
        auto* e = ac();
        QVERIFY(e);
        auto* dugme = e->findChild<QAbstractButton*>(QStringLiteral("dondur"));
        auto* aci = e->findChild<Yazi*>(QStringLiteral("aci"));
        QVERIFY(!aci->isVisible());
        // Each click adds 90 and the fourth wraps from 270 to 0, not 360, which also hides the
        // label. The clicks follow one another at once, since the angle must change without
        // waiting for a preview.
        for (const int beklenen : {90, 180, 270, 0}) {
            dugme->click();
            QCOMPARE(e->ayarlar().dondur, beklenen);
            QCOMPARE(aci->isVisible(), beklenen != 0);
            if (beklenen) QCOMPARE(aci->text(), QString::number(beklenen) + u'°');
        }
    }

    // Only the newest request changes the picture and the spinner.
    void eskiCevapDusurulur() {
        auto sayi = std::make_shared<int>(0);  // the service outlives this function
        o->servis.isleyiciKoy([sayi](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"foto_iyilestir") return std::nullopt;
            auto y = YerelYanit::json(onizlemeCevabi(++*sayi == 1 ? Qt::red : Qt::blue));
            // The first request goes out near 350 ms and is answered 600 ms later, near 950. The
            // click makes the second go out near 700, so the first answer comes back when it is
            // already overtaken, and the second follows near 2200. The gap leaves time to check
            // the state in between.
            y.gecikmeMs = *sayi == 1 ? 600 : 1500;
            return y;
        });
        // A reference to the shared count, so that QTRY_COMPARE sees it change while it runs the
        // event loop.
        const int& n = *sayi;
        auto* e = ac();
        QVERIFY(e);
        // The first request must be on its way before the click; a click within the first delay
        // would merge both into a single request.
        QTRY_COMPARE(n, 1);
        e->findChild<QAbstractButton*>(QStringLiteral("gri"))->click();
        QVERIFY(bitti(e));  // the first, overtaken
        QCOMPARE(n, 2);
        // No picture had been accepted before, so null here proves that the red answer was dropped
        // and not shown for a moment.
        QVERIFY(e->onizleme().isNull());
        QVERIFY(e->onizleniyor());
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("onizlemeHalkasi"))->isVisible());
        QVERIFY(bitti(e));
        QVERIFY(e->onizleme().pixelColor(5, 5).blue() > 200);
        QVERIFY(!e->onizleniyor());
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("onizlemeHalkasi"))->isVisible());
        QCOMPARE(e->gorunum()->resim(), e->onizleme());
    }

    // What a failed preview tells: the service's refusals but "islem_yok"; an answer that is
    // not an image, or too large to be one, nothing, and the last preview stays.
    void onizlemeHatalari_data() {
        // gunluk is the log of messages the user is told; an empty list means silence. The "mesaj
        // hata: " prefix marks one told as an error.
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("islem_yok") << QByteArray(
                                          R"({"ok":false,"error":"islem_yok","message":"Değişiklik yok."})")
                                   << QStringList{};
        QTest::newRow("a refusal") << QByteArray(R"({"ok":false,"error":"yetki","message":"İzin yok."})")
                                   << QStringList{"mesaj hata: İzin yok."};
        QTest::newRow("not an image")
            << QByteArray(R"({"ok":true,"onizleme":"data:image/jpeg;base64,AAAA"})") << QStringList{};
        QTest::newRow("an image bomb") << QByteArray(R"({"ok":true,"onizleme":"data:image/png;base64,)" +
                                                     bombaPng().toBase64() + R"("})")
                                       << QStringList{};
        QTest::newRow("no preview") << QByteArray(R"({"ok":true})") << QStringList{};
    }
    void onizlemeHatalari() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, gunluk);
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        const QImage ilk = e->onizleme();
        // Without a real picture first, "the last preview stays" would also hold for a screen that
        // never showed one.
        QVERIFY(!ilk.isNull());
        // Changed only after the opening preview has finished, so the failing answer goes to the
        // request that the click starts.
        o->servis.yanitla("foto_iyilestir", YerelYanit::json(cevap));
        e->findChild<QAbstractButton*>(QStringLiteral("kontrast"))->click();
        QVERIFY(bitti(e));
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(e->onizleme(), ilk);
        QCOMPARE(e->gorunum()->resim(), ilk);
        QVERIFY(!e->onizleniyor());
    }

    void coz_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QSize>("boyut");  // invalid: refused
        // The odd size of 8 × 6 shows that the size comes from the decoded picture itself.
        const QString b64 = QString::fromLatin1(jpeg(Qt::green, {8, 6}).toBase64());
        QTest::newRow("data URL") << "data:image/jpeg;base64," + b64 << QSize(8, 6);
        QTest::newRow("no comma") << b64 << QSize(8, 6);
        // The cut is at the first comma, which leaves "b," in front of the Base64; a comma is not
        // a Base64 character, so the text is refused. Cutting at the last comma would wrongly
        // accept it.
        QTest::newRow("after the first comma only") << "a,b," + b64 << QSize();
        QTest::newRow("not Base64 of an image") << QStringLiteral("data:,bm90IGFuIGltYWdl") << QSize();
        QTest::newRow("empty") << QString() << QSize();
        QTest::newRow("20000 x 20000")
            << "data:image/png;base64," + QString::fromLatin1(bombaPng().toBase64()) << QSize();
    }
    void coz() {
        QFETCH(QString, metin);
        QFETCH(QSize, boyut);
        // Kept in a named variable because the string_view below only points into its bytes.
        const QByteArray utf8 = metin.toUtf8();
        const auto resim =
            foto_iyilestir::onizlemeCoz(std::string_view(utf8.constData(), size_t(utf8.size())));
        QCOMPARE(resim.has_value(), boyut.isValid());
        if (resim) QCOMPARE(resim->size(), boyut);
        // The bomb is refused on its header's word, before its pixels are asked for.
        QVERIFY(!foto_iyilestir::sigar({20000, 20000}));
        // Three million pixels pass while the 400 million above do not, so the limit lies
        // somewhere between ordinary photos and the bomb.
        QVERIFY(foto_iyilestir::sigar({2000, 1500}));
    }

    void base64_data() {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QByteArray>("bayt");  // null: refused
        QTest::newRow("three bytes") << QByteArray("TWFu") << QByteArray("Man");
        QTest::newRow("padded two") << QByteArray("TWE=") << QByteArray("Ma");
        QTest::newRow("unpadded two") << QByteArray("TWE") << QByteArray("Ma");
        QTest::newRow("padded one") << QByteArray("TQ==") << QByteArray("M");
        QTest::newRow("line breaks") << QByteArray("TW\r\nFu TQ\n==") << QByteArray("ManM");
        // The two highest values, 62 and 63: the bits 111110 111111 111110 111111 regroup into FB
        // FF BF, which catches a decoder that loses high bits or treats bytes as signed.
        QTest::newRow("every value") << QByteArray("+/+/") << QByteArray("\xfb\xff\xbf");
        // Empty but not null: empty text decodes to nothing and succeeds, while QByteArray() in
        // the rows below stands for a refusal.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        // The first four characters give three bytes; the fifth brings 6 bits, too few for a byte,
        // so the whole text is refused and no part is returned.
        QTest::newRow("a lone last character") << QByteArray("TWFuT") << QByteArray();
        // The hyphen belongs to the URL form of Base64, which is not taken.
        QTest::newRow("another character") << QByteArray("TW-u") << QByteArray();
        QTest::newRow("not ASCII") << QByteArray("TWF\xc3\xa7") << QByteArray();
        QTest::newRow("padding inside") << QByteArray("TQ==TWFu") << QByteArray();
        QTest::newRow("three padding") << QByteArray("TQ===") << QByteArray();
    }
    void base64() {
        QFETCH(QByteArray, metin);
        QFETCH(QByteArray, bayt);
        const auto sonuc =
            foto_iyilestir::base64Coz(std::string_view(metin.constData(), size_t(metin.size())));
        // isNull and not isEmpty, or the "empty" row would be expected to fail.
        QCOMPARE(sonuc.has_value(), !bayt.isNull());
        if (sonuc) QCOMPARE(*sonuc, bayt);
        // Where Qt's own decoder agrees, the same bytes.
        if (sonuc && !metin.contains('\n')) QCOMPARE(*sonuc, QByteArray::fromBase64(metin));
    }

    // The save: ani_id only with a memory, the message by what the service did, the memory
    // lists told once when the copy joined the memory, and the screen closing with true.
    void kaydet_data() {
        // The message follows what the service answers in ani_eklendi, not whether a memory was
        // sent: the last row sends one and still hears about the archive.
        QTest::addColumn<bool>("aniIle");
        QTest::addColumn<bool>("eklendi");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("archive") << false << false
                                 << "İyileştirilmiş kopya arşive kaydedildi; orijinal duruyor.";
        QTest::newRow("joined the memory")
            << true << true << "İyileştirilmiş kopya anıya eklendi; orijinal duruyor.";
        QTest::newRow("with a memory, kept apart")
            << true << false << "İyileştirilmiş kopya arşive kaydedildi; orijinal duruyor.";
    }
    void kaydet() {
        QFETCH(bool, aniIle);
        QFETCH(bool, eklendi);
        QFETCH(QString, mesaj);
        std::optional<bool> sonuc;
        auto* e = ac(aniIle ? std::optional<qint64>(42) : std::nullopt, &sonuc);
        QVERIFY(e);
        QVERIFY(bitti(e));
        o->servis.yanitla("foto_iyilestir", YerelYanit::json(eklendi ? R"({"ok":true,"ani_eklendi":true})"
                                                                     : R"({"ok":true,"ani_eklendi":false})"));
        // Holds the answer back until birak, so the state during the save can be looked at without
        // racing it.
        o->servis.tut(QStringLiteral("foto_iyilestir"));
        const int sayac = o->api->aniSayac();
        auto* dugme = e->findChild<QAbstractButton*>(QStringLiteral("kopyaKaydet"));
        dugme->click();
        QTRY_VERIFY(e->kaydediliyor());
        QVERIFY(!dugme->isVisible());
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("kaydetHalkasi"))->isVisible());
        // Saving locks only the save button away; the settings stay usable meanwhile.
        QVERIFY(e->findChild<QAbstractButton*>(QStringLiteral("gri"))->isEnabled());
        // The opening preview and the save. Waiting for it makes sure there is a held answer for
        // birak to let go, which it reports as 1.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("foto_iyilestir")).size(), 2);
        QCOMPARE(o->servis.birak(QStringLiteral("foto_iyilestir")), 1);
        // Set when the route returns, so this waits for the screen to have closed.
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, true);
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj: " + mesaj});
        QCOMPARE(o->api->aniSayac(), sayac + (eklendi ? 1 : 0));
        const Kayit govde = istekler().last();
        QCOMPARE(govde["onizleme"].tamsayi(), std::optional<qint64>(0));
        // Without a memory the key must be missing altogether, not sent as null or 0.
        QCOMPARE(govde.icerir("ani_id"), aniIle);
        if (aniIle) QCOMPARE(govde.kimlik("ani_id"), qint64(42));
    }

    // Closed while the save is on its way: the copy is still saved and the lists still told.
    void kapaninceKayitSurer() {
        auto* e = ac(42);
        QVERIFY(e);
        QVERIFY(bitti(e));
        o->servis.yanitla("foto_iyilestir", YerelYanit::json(R"({"ok":true,"ani_eklendi":true})"));
        o->servis.tut(QStringLiteral("foto_iyilestir"));
        const int sayac = o->api->aniSayac();
        e->findChild<QAbstractButton*>(QStringLiteral("kopyaKaydet"))->click();
        // The save must have reached the service before the screen closes, or the test would be
        // about a save that never started.
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("foto_iyilestir")).size(), 2);
        QPointer<FotoIyilestirEkrani> ekran(e);
        o->gezgin->pop();
        // The screen has to be destroyed before the answer is released; the save then finishes
        // with no widget to return to. From here on e must not be used.
        QTRY_VERIFY(!ekran);
        QCOMPARE(o->servis.birak(QStringLiteral("foto_iyilestir")), 1);
        QTRY_COMPARE(o->api->aniSayac(), sayac + 1);
        // The success message belongs to the screen, so nothing is shown once it is gone.
        QVERIFY(o->sunum.gosterilenler.isEmpty());
    }

    // A save refused, "islem_yok" included, is told; the screen stays with its settings.
    void kayitHatasi() {
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        e->findChild<QAbstractButton*>(QStringLiteral("gri"))->click();
        // Lets the preview of the click end before the answer is replaced. Otherwise the refusal
        // could go to the preview, where "islem_yok" is kept silent, and the save would not be
        // tested.
        QVERIFY(bitti(e));
        o->servis.yanitla(
            "foto_iyilestir",
            YerelYanit::json(R"({"ok":false,"error":"islem_yok","message":"Kaydedilecek değişiklik yok."})"));
        auto* dugme = e->findChild<QAbstractButton*>(QStringLiteral("kopyaKaydet"));
        dugme->click();
        QTRY_VERIFY(!o->sunum.gosterilenler.isEmpty());
        QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Kaydedilecek değişiklik yok."});
        QCOMPARE(o->gezgin->ust(), e);
        // The button hides during the save and must come back, so that the user can try again.
        QTRY_VERIFY(dugme->isEnabled() && dugme->isVisible());
        QVERIFY(e->ayarlar().gri);
    }

    void resim_data() { sayfa_oturumu::resimSatirlari(); }
    // Fetches the language and scale that the shared rows supply and saves pictures for looking
    // at; the test itself checks only that they were made.
    void resim() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        auto* e = ac();
        QVERIFY(e);
        QVERIFY(bitti(e));
        // One turn, so that the angle label is in the picture as well.
        e->findChild<QAbstractButton*>(QStringLiteral("dondur"))->click();
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("foto_iyilestir_") + ek).isEmpty());
        // The whole column, below the window's edge too.
        QVERIFY(!resimKaydet(e->findChild<KaydirmaSayfasi*>()->icerik(),
                             QStringLiteral("foto_iyilestir_tum_") + ek)
                     .isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp, so its moc output is included below; without it the
// meta-object would be missing at link time.
QTEST_MAIN(TstFotoIyilestirEkrani)
#include "tst_foto_iyilestir_ekrani.moc"
