// The status viewer over the local service: each status's time and the advance with the time
// scale shortened, the clicks, keys and drags in both reading directions, the paused reply
// field, the seen marks, delete, the seen list, the reply, report and share, what is left after
// a long run, and pictures.
#include <QBuffer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "widgets/ag_gorsel.h"
#include "widgets/durumlar/durum_izleyici.h"
#include "widgets/durumlar/durumlar_rotalari.h"
#include "widgets/yazi.h"

namespace {

Kayit kayit(const QByteArray& json) { return *Kayit::ayristir(json); }

QByteArray metinDurumu(int id, bool goruldu = false, const QString& metin = QStringLiteral("m")) {
    Kayit d = Kayit::nesne();
    d.ata("id", id);
    d.ata("tur", "metin");
    d.ata("metin", metin);
    d.ata("renk", "#3FA66B");
    d.ata("goruldu", goruldu);
    d.ata("once_sn", 120);
    return d.yaz();
}

QByteArray fotoDurumu(int id, const QString& foto, const QString& metin = {}) {
    return R"({"id":)" + QByteArray::number(id) + R"(,"tur":"foto","foto":")" + foto.toUtf8() +
           R"(","metin":")" + metin.toUtf8() + R"(","goruldu":false,"once_sn":3700})";
}

Kayit grup(const QByteArray& ad, const QList<QByteArray>& durumlar, bool ben = false) {
    return kayit(R"({"ben":)" + QByteArray(ben ? "true" : "false") + R"(,"ad":")" + ad +
                 R"(","foto":null,"tumu_goruldu":false,"durumlar":[)" + durumlar.join(',') + "]}");
}

struct SahteYollar {
    QList<qint64> sikayetler;
    struct Paylasim {
        QString metin, dosyaAdi, tur;
        std::optional<QByteArray> bayt;
    };
    QList<Paylasim> paylasimlar;
    DurumIzleyici::Yollar yollar() {
        DurumIzleyici::Yollar y;
        y.sikayetEt = [this](QWidget*, qint64 id) -> QCoro::Task<bool> {
            sikayetler << id;
            co_return false;
        };
        y.paylas = [this](QWidget*, QString metin, std::optional<QByteArray> bayt, QString ad,
                          QString tur) -> QCoro::Task<void> {
            paylasimlar.append({metin, ad, tur, bayt});
            co_return;
        };
        return y;
    }
};

}  // namespace

class TstDurumIzleyici : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    SahteYollar sahte;
    QPointer<DurumIzleyici> izleyici;
    QElapsedTimer basladiZamani;  // since the first status started

    // The viewer over tree 5, pushed and shown, its first status started.
    void ac(std::vector<Kayit> gruplar, int baslangic = 0, Qt::LayoutDirection yon = Qt::LeftToRight) {
        o->gezgin->setLayoutDirection(yon);
        o->gezgin->show();
        DurumIzleyiciIstegi istek{std::move(gruplar), baslangic};
        auto* i = new DurumIzleyici(o->baglam, std::move(istek), sahte.yollar());
        izleyici = i;
        QSignalSpy basladi(i, &DurumIzleyici::basladi);
        connect(i, &DurumIzleyici::basladi, i, [this] {
            if (!basladiZamani.isValid()) basladiZamani.start();
        });
        basladiZamani.invalidate();
        gorev::baslat(o->gezgin->push(i));
        QTRY_VERIFY(basladi.count() >= 1);
        QTRY_VERIFY(i->hasFocus());
    }
    QWidget* alan() const { return izleyici->findChild<QWidget*>(QStringLiteral("durumAlani")); }
    QToolButton* dugme(const char* ad) const { return izleyici->findChild<QToolButton*>(QLatin1String(ad)); }
    QList<qint64> gorulenler() const {
        QList<qint64> l;
        for (const YerelIstek& i : o->servis.istekler("durum_gor"))
            l << Kayit::ayristir(i.govde)->kimlik("durum_id");
        return l;
    }
    void isleriBekle() { QTRY_COMPARE(o->isler.suren(), 0); }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        sahte = {};
        DurumIzleyici::zamanOlcegi = 1.0;
        o = std::make_unique<Oturum>();
        o->yukle();
    }
    void cleanup() {
        DurumIzleyici::zamanOlcegi = 1.0;
        izleyici = nullptr;
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // A photo runs 6,500 ms; anything else that is not a playable video 4,500 ms and 25 ms
    // a UTF-16 unit of its text, at most 9,000; a video this build cannot play runs its 3 s.
    void sure_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<int>("ms");
        QTest::newRow("bos") << QByteArray(R"({"tur":"metin","metin":""})") << 4500;
        QTest::newRow("metinsiz") << QByteArray(R"({"tur":"metin"})") << 4500;
        QTest::newRow("100") << metinDurumu(1, false, QString(100, u'a')) << 7000;
        QTest::newRow("179") << metinDurumu(1, false, QString(179, u'a')) << 8975;
        QTest::newRow("180") << metinDurumu(1, false, QString(180, u'a')) << 9000;
        // One emoji is two code units.
        QTest::newRow("emoji") << metinDurumu(1, false, QStringLiteral("😀")) << 4550;
        QTest::newRow("foto") << fotoDurumu(1, QStringLiteral("/m/1.jpg"), QString(300, u'a')) << 6500;
        QTest::newRow("video_yolsuz") << QByteArray(R"({"tur":"video","metin":"abcd"})") << 4600;
        QTest::newRow("video") << QByteArray(R"({"tur":"video","video":"/v/1.mp4"})") << 3000;
    }
    void sure() {
        QFETCH(QByteArray, durum);
        QFETCH(int, ms);
        QCOMPARE(DurumIzleyici::sure(kayit(durum)), ms);
    }

    // With the time scale shortened the status moves on once its whole time has run, not
    // before; the video says at once that it could not be opened.
    void ilerler_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("videoHatasi");
        QTest::newRow("metin_100") << metinDurumu(1, false, QString(100, u'a')) << 7000 << false;
        QTest::newRow("foto") << fotoDurumu(1, QStringLiteral("/m/1.jpg")) << 6500 << false;
        QTest::newRow("video") << QByteArray(R"({"id":1,"tur":"video","video":"/v/1.mp4","foto":"/m/1.jpg"})")
                               << 3000 << true;
    }
    void ilerler() {
        QFETCH(QByteArray, durum);
        QFETCH(int, ms);
        QFETCH(bool, videoHatasi);
        DurumIzleyici::zamanOlcegi = 0.05;
        ac({grup("Ayşe", {durum, metinDurumu(2)})});
        QCOMPARE(izleyici->gecerliSure(), ms);
        QCOMPARE(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Video açılamadı.")), videoHatasi);
        QTRY_COMPARE_WITH_TIMEOUT(izleyici->durumSirasi(), 1, 5000);
        const qint64 gecen = basladiZamani.elapsed();
        QVERIFY2(gecen >= ms * 0.05 * 0.95, qPrintable(QString::number(gecen)));
    }

    // While the reply field has the focus nothing moves on, and the text stays; leaving it
    // with a text typed stays paused, leaving it empty resumes.
    void yanitAlaniDurdurur() {
        DurumIzleyici::zamanOlcegi = 0.01;
        ac({grup("Ayşe Nur", {metinDurumu(1), metinDurumu(2)})});
        QLineEdit* yanit = izleyici->yanit();
        QCOMPARE(yanit->placeholderText(), QStringLiteral("Ayşe kişisine yanıt ver…"));
        yanit->setFocus();
        QTRY_VERIFY(yanit->hasFocus());
        QTest::keyClicks(yanit, QStringLiteral("merhaba"));
        QTest::keyClick(yanit, Qt::Key_Left);  // a key the viewer would take stays the field's
        QTest::qWait(3 * 9000 * 0.01 + 50);
        QCOMPARE(izleyici->durumSirasi(), 0);
        QVERIFY(!izleyici->ilerliyor());
        QVERIFY(yanit->hasFocus());
        QCOMPARE(yanit->text(), QStringLiteral("merhaba"));
        // A click on the status moves on, but the new status stays paused while the field is focused.
        QTest::mouseClick(alan(), Qt::LeftButton, {}, QPoint(alan()->width() * 3 / 4, alan()->height() / 2));
        QCOMPARE(izleyici->durumSirasi(), 1);
        QVERIFY(!izleyici->ilerliyor());
        QVERIFY(yanit->hasFocus());

        izleyici->setFocus();
        QTRY_VERIFY(!yanit->hasFocus());
        QTest::qWait(3 * 9000 * 0.01 + 50);
        QVERIFY(!izleyici->ilerliyor());
        QCOMPARE(izleyici->durumSirasi(), 1);

        yanit->clear();
        yanit->setFocus();
        QTRY_VERIFY(yanit->hasFocus());
        izleyici->setFocus();
        QTRY_VERIFY(izleyici.isNull() || izleyici->kapandi() || izleyici->ilerliyor());
    }

    // Clicks split at 0.33 of the width from the left in both directions, the arrows follow
    // the click sides; the group [seen, unseen, unseen] opens at its second status.
    void jestler_data() {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<int>("tus");  // 0: a click at `oran` of the width
        QTest::addColumn<double>("oran");
        QTest::addColumn<int>("beklenen");
        QTest::newRow("ltr_20") << false << 0 << 0.2 << 0;
        QTest::newRow("ltr_50") << false << 0 << 0.5 << 2;
        QTest::newRow("ltr_sinir") << false << 0 << 0.34 << 2;
        QTest::newRow("rtl_20") << true << 0 << 0.2 << 2;
        QTest::newRow("rtl_50") << true << 0 << 0.5 << 0;
        QTest::newRow("ltr_sol") << false << int(Qt::Key_Left) << 0.0 << 0;
        QTest::newRow("ltr_sag") << false << int(Qt::Key_Right) << 0.0 << 2;
        QTest::newRow("rtl_sol") << true << int(Qt::Key_Left) << 0.0 << 2;
        QTest::newRow("rtl_sag") << true << int(Qt::Key_Right) << 0.0 << 0;
    }
    void jestler() {
        QFETCH(bool, rtl);
        QFETCH(int, tus);
        QFETCH(double, oran);
        QFETCH(int, beklenen);
        ac({grup("Ayşe", {metinDurumu(1, true), metinDurumu(2), metinDurumu(3)})}, 0,
           rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(izleyici->durumSirasi(), 1);
        if (tus)
            QTest::keyClick(izleyici, Qt::Key(tus));
        else
            QTest::mouseClick(alan(), Qt::LeftButton, {},
                              QPoint(int(alan()->width() * oran), alan()->height() / 2));
        QCOMPARE(izleyici->durumSirasi(), beklenen);
        QVERIFY(izleyici->ilerliyor());
    }

    // Holding the mouse button or Space pauses and releasing resumes the same status; a fast
    // downward drag, Esc and the close button close; a slow drag does nothing.
    void tutmaVeKapatma_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("kapanir");
        QTest::newRow("fare_tut") << "fare_tut" << false;
        QTest::newRow("bosluk") << "bosluk" << false;
        QTest::newRow("hizli_surukle") << "hizli" << true;
        QTest::newRow("yavas_surukle") << "yavas" << false;
        // Slow on the whole, but it ends in a flick.
        QTest::newRow("yavas_sonra_hizli") << "sonu_hizli" << true;
        QTest::newRow("esc") << "esc" << true;
        QTest::newRow("kapat") << "kapat" << true;
    }
    void tutmaVeKapatma() {
        QFETCH(QString, yol);
        QFETCH(bool, kapanir);
        ac({grup("Ayşe", {metinDurumu(1), metinDurumu(2)}), grup("Can", {metinDurumu(3)})});
        const QPoint orta(alan()->width() / 2, alan()->height() / 3);
        if (yol == u"fare_tut" || yol == u"bosluk") {
            if (yol == u"fare_tut") {
                QTest::mousePress(alan(), Qt::LeftButton, {}, orta);
                QTRY_VERIFY(!izleyici->ilerliyor());
            } else {
                QTest::keyPress(izleyici, Qt::Key_Space);
                QVERIFY(!izleyici->ilerliyor());
            }
            const double durdu = izleyici->ilerleme();
            QTest::qWait(100);
            QCOMPARE(izleyici->ilerleme(), durdu);
            if (yol == u"fare_tut")
                QTest::mouseRelease(alan(), Qt::LeftButton, {}, orta);
            else
                QTest::keyRelease(izleyici, Qt::Key_Space);
            QVERIFY(izleyici->ilerliyor());
            QCOMPARE(izleyici->durumSirasi(), 0);
            QTRY_VERIFY(izleyici->ilerleme() > durdu);
        } else if (yol == u"hizli" || yol == u"yavas" || yol == u"sonu_hizli") {
            QTest::mousePress(alan(), Qt::LeftButton, {}, orta);
            QTest::mouseMove(alan(), orta + QPoint(0, 60));
            if (yol == u"yavas") QTest::qWait(400);  // 300 px in more than a second
            if (yol == u"sonu_hizli") {
                QTest::qWait(1500);
                QTest::mouseMove(alan(), orta + QPoint(0, 120));
                QTest::mouseMove(alan(), orta + QPoint(0, 200));
            }
            const QPoint son = orta + QPoint(0, yol == u"yavas" ? 120 : 300);
            QTest::mouseMove(alan(), son);
            QTest::mouseRelease(alan(), Qt::LeftButton, {}, son, yol == u"yavas" ? 700 : 20);
        } else if (yol == u"esc") {
            QTest::keyClick(izleyici, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dugme("kapatDugmesi"), Qt::LeftButton);
        }
        if (kapanir) {
            QTRY_VERIFY(izleyici.isNull());
        } else {
            QTest::qWait(20);
            QVERIFY(!izleyici.isNull());
            QCOMPARE(izleyici->durumSirasi(), 0);
        }
    }

    // Back on the very first status starts it again; next on the last of the last closes; a
    // later group opens at its first status even when seen.
    void ucler() {
        ac({grup("Ayşe", {metinDurumu(1)}), grup("Can", {metinDurumu(2, true), metinDurumu(3)})});
        QSignalSpy basladi(izleyici.data(), &DurumIzleyici::basladi);
        izleyici->geri();
        QCOMPARE(basladi.count(), 1);
        QCOMPARE(izleyici->grupSirasi(), 0);
        QCOMPARE(izleyici->ilerleme(), 0.0);
        izleyici->ileri();
        QCOMPARE(izleyici->grupSirasi(), 1);
        QCOMPARE(izleyici->durumSirasi(), 0);
        izleyici->ileri();
        izleyici->ileri();
        QTRY_VERIFY(izleyici.isNull());
    }

    // Playing [seen, unseen, unseen] through sends exactly two seen marks; an own group, or
    // one whose statuses are all seen, sends none. Each mark is sent once per viewer.
    void gorulduIsaretleri_data() {
        QTest::addColumn<bool>("ben");
        QTest::addColumn<bool>("hepsiGoruldu");
        QTest::addColumn<QList<qint64>>("beklenen");
        QTest::newRow("baskasi") << false << false << QList<qint64>{2, 3};
        QTest::newRow("hepsi_goruldu") << false << true << QList<qint64>{};
        QTest::newRow("kendi") << true << false << QList<qint64>{};
    }
    void gorulduIsaretleri() {
        QFETCH(bool, ben);
        QFETCH(bool, hepsiGoruldu);
        QFETCH(QList<qint64>, beklenen);
        ac({grup("Ayşe", {metinDurumu(1, true), metinDurumu(2, hepsiGoruldu), metinDurumu(3, hepsiGoruldu)},
                 ben)});
        QCOMPARE(izleyici->durumSirasi(), hepsiGoruldu ? 0 : 1);
        izleyici->ileri();
        izleyici->geri();  // back to a status already marked
        izleyici->ileri();
        isleriBekle();
        QCOMPARE(gorulenler(), beklenen);
        if (!beklenen.isEmpty()) {
            const YerelIstek i = o->servis.istekler("durum_gor").constFirst();
            QCOMPARE(Kayit::ayristir(i.govde)->kimlik("agac_id"), 5);
            QVERIFY(izleyici->gruplar()[0]["durumlar"][1]["goruldu"].dogru());
        }
    }

    // The seen mark is the session's: closing right after a status started does not abort it.
    void gorulduKapaninca() {
        o->servis.yanitla("durum_gor", [] {
            YerelYanit y;
            y.gecikmeMs = 300;
            return y;
        }());
        ac({grup("Ayşe", {metinDurumu(1)})});
        izleyici->kapat();
        QTRY_VERIFY(izleyici.isNull());
        isleriBekle();
        QCOMPARE(gorulenler(), (QList<qint64>{1}));
        QCOMPARE(o->servis.yanitlanmadanKapanan(), 0);
    }

    // After a hundred statuses played and the viewer closed nothing of it is left, and the
    // service hears nothing more.
    void uzunOynatma() {
        DurumIzleyici::zamanOlcegi = 0.0005;
        std::vector<Kayit> gruplar;
        for (int g = 0; g < 10; ++g) {
            QList<QByteArray> durumlar;
            for (int k = 0; k < 10; ++k) durumlar << metinDurumu(g * 10 + k + 1);
            gruplar.push_back(grup("Kişi", durumlar));
        }
        ac(std::move(gruplar));
        QPointer<QVariantAnimation> animasyon = izleyici->findChild<QVariantAnimation*>();
        QVERIFY(animasyon);
        QTRY_VERIFY_WITH_TIMEOUT(izleyici.isNull(), 20000);
        QVERIFY(animasyon.isNull());
        isleriBekle();
        QCOMPARE(gorulenler().size(), 100);
        const int sayi = int(o->servis.istekler().size());
        QTest::qWait(200);
        QCOMPARE(int(o->servis.istekler().size()), sayi);
    }

    // Deleting: the last of three shows the second; the only status of a group closes even
    // with groups after it; not confirmed resumes; a failure stays paused.
    void sil_data() {
        QTest::addColumn<int>("durumSayisi");
        QTest::addColumn<bool>("onay");
        QTest::addColumn<bool>("basarili");
        QTest::addColumn<QString>("sonuc");  // "kapandi", or the remaining count and index
        QTest::newRow("ucun_sonu") << 3 << true << true << "2@1";
        QTest::newRow("tek") << 1 << true << true << "kapandi";
        QTest::newRow("vazgecildi") << 3 << false << true << "3@2 surer";
        QTest::newRow("hata") << 3 << true << false << "3@2 durur";
    }
    void sil() {
        QFETCH(int, durumSayisi);
        QFETCH(bool, onay);
        QFETCH(bool, basarili);
        QFETCH(QString, sonuc);
        if (!basarili)
            o->servis.yanitla("durum_sil",
                              YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı"})"));
        QList<QByteArray> durumlar;
        for (int k = 0; k < durumSayisi; ++k) durumlar << metinDurumu(k + 1, true);
        ac({grup("Ali", durumlar, true), grup("Can", {metinDurumu(9)})});
        for (int k = 1; k < durumSayisi; ++k) izleyici->ileri();
        o->sunum.cevaplar << onay;
        QTest::mouseClick(dugme("silDugmesi"), Qt::LeftButton);
        QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("onaySor tehlike: Durumu sil / Sil")));
        QCOMPARE(o->sunum.gosterilenler.constLast().metin,
                 QStringLiteral("Bu durum herkesten kaldırılacak."));
        QCOMPARE(o->sunum.gosterilenler.constLast().evet, QStringLiteral("Sil"));
        if (sonuc == u"kapandi") {
            QTRY_VERIFY(izleyici.isNull());
        } else if (onay) {
            QTRY_COMPARE(o->servis.istekler("durum_sil").size(), 1);
            QTRY_VERIFY(!basarili ? o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Olmadı"))
                                  : izleyici->ilerliyor());
        } else {
            QTRY_VERIFY(izleyici->ilerliyor());
        }
        if (izleyici.isNull()) {
            QCOMPARE(o->servis.istekler("durum_sil").size(), 1);
            return;
        }
        const auto parcalar = sonuc.split(u' ');
        const QString beklenen = parcalar[0];
        QCOMPARE(QStringLiteral("%1@%2")
                     .arg(izleyici->gruplar()[0]["durumlar"].boyut())
                     .arg(izleyici->durumSirasi()),
                 beklenen);
        QCOMPARE(izleyici->ilerliyor(), parcalar.value(1) != u"durur");
        QCOMPARE(o->servis.istekler("durum_sil").size(), onay ? 1 : 0);
        if (onay)
            QCOMPARE(Kayit::ayristir(o->servis.istekler("durum_sil").constFirst().govde)->kimlik("durum_id"),
                     durumSayisi);
    }

    // Own statuses: "Durumunuz", the seen list instead of the reply, no report; others': the
    // name, the reply and report, delete only at role level 4 or more.
    void dugmeler_data() {
        QTest::addColumn<bool>("ben");
        QTest::addColumn<int>("rolSeviye");
        QTest::addColumn<bool>("silinir");
        QTest::newRow("kendi") << true << 3 << true;
        QTest::newRow("baskasi") << false << 3 << false;
        QTest::newRow("baskasi_yonetici") << false << 4 << true;
    }
    void dugmeler() {
        QFETCH(bool, ben);
        QFETCH(int, rolSeviye);
        QFETCH(bool, silinir);
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_seviye":)" +
                       QByteArray::number(rolSeviye) + "}");
        o->yukle();
        ac({grup("Ayşe Nur", {metinDurumu(1)}, ben)});
        QCOMPARE(izleyici->findChild<Yazi*>(QStringLiteral("durumSahibi"))->text(),
                 ben ? QStringLiteral("Durumunuz") : QStringLiteral("Ayşe Nur"));
        QCOMPARE(izleyici->findChild<Yazi*>(QStringLiteral("durumYasi"))->text(), QStringLiteral("2 dk"));
        QCOMPARE(dugme("sikayetDugmesi")->isVisible(), !ben);
        QCOMPARE(dugme("silDugmesi")->isVisible(), silinir);
        QCOMPARE(izleyici->yanit()->isVisible(), !ben);
        QCOMPARE(izleyici->findChild<QWidget*>(QStringLiteral("gorenlerDugmesi"))->isVisible(), ben);
    }

    // A change of language while playing builds the page again at the same status, still
    // running, in the new language.
    void dilDegisince() {
        ac({grup("Ali", {metinDurumu(1), metinDurumu(2)}, true), grup("Ayşe Nur", {metinDurumu(3)})});
        izleyici->ileri();
        const int kurulum = izleyici->kurulumSayisi();
        bekle(o->dil.sec(QStringLiteral("en")));
        Ekran::hepsiniYenidenKur();  // as the program does on a change of language
        QCOMPARE(izleyici->kurulumSayisi(), kurulum + 1);
        QCOMPARE(izleyici->durumSirasi(), 1);
        QVERIFY(izleyici->ilerliyor());
        QCOMPARE(izleyici->findChild<Yazi*>(QStringLiteral("durumSahibi"))->text(),
                 QStringLiteral("Your status"));
        QCOMPARE(izleyici->findChild<QAbstractButton*>(QStringLiteral("gorenlerDugmesi"))->text(),
                 QStringLiteral("Viewers"));
        izleyici->ileri();
        QCOMPARE(izleyici->yanit()->placeholderText(), QStringLiteral("Reply to Ayşe…"));
        QCOMPARE(izleyici->findChild<Yazi*>(QStringLiteral("durumMetni"))->text(), QStringLiteral("m"));
    }

    // The seen list: asked for the shown status, offered as a sheet, the viewer paused while
    // it is open and resumed after it.
    void gorenler() {
        o->servis.yanitla("durum_gorenler",
                          YerelYanit::json(R"({"ok":true,"gorenler":[{"ad":"Can","foto":null,"once_sn":60},)"
                                           R"({"ad":"Ece","foto":null,"once_sn":7200}]})"));
        ac({grup("Ali", {metinDurumu(4)}, true)});
        QTest::mouseClick(izleyici->findChild<QAbstractButton*>(QStringLiteral("gorenlerDugmesi")),
                          Qt::LeftButton);
        QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("altPanel: gorenlerPaneli")));
        const YerelIstek i = o->servis.istekler("durum_gorenler").constFirst();
        QCOMPARE(i.deger("durum_id"), QStringLiteral("4"));
        QCOMPARE(i.deger("agac_id"), QStringLiteral("5"));
        QTRY_VERIFY(izleyici->ilerliyor());

        std::unique_ptr<QWidget> dolu(DurumIzleyici::gorenlerIcerigi(
            o->baglam, kayit(R"([{"ad":"Can","once_sn":60},{"ad":"Ece","once_sn":7200}])").ogeler()));
        QCOMPARE(dolu->findChild<Yazi*>(QStringLiteral("gorenlerBasligi"))->text(),
                 QStringLiteral("Görenler (2)"));
        QCOMPARE(dolu->findChildren<QWidget*>(QStringLiteral("goren")).size(), 2);
        std::unique_ptr<QWidget> bos(DurumIzleyici::gorenlerIcerigi(o->baglam, {}));
        QCOMPARE(bos->findChild<Yazi*>(QStringLiteral("gorenlerBasligi"))->text(),
                 QStringLiteral("Görenler (0)"));
        QCOMPARE(bos->findChild<Yazi*>(QStringLiteral("gorenYok"))->text(),
                 QStringLiteral("Henüz kimse görmedi."));
    }

    // A reply is sent trimmed; on success the field empties, loses the focus and the viewer
    // runs on; on failure the text and the focus stay.
    void yanit_data() {
        QTest::addColumn<bool>("basarili");
        QTest::newRow("basarili") << true;
        QTest::newRow("hata") << false;
    }
    void yanit() {
        QFETCH(bool, basarili);
        if (!basarili)
            o->servis.yanitla("durum_yanit",
                              YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı"})"));
        ac({grup("Ayşe", {metinDurumu(6)})});
        QLineEdit* alan = izleyici->yanit();
        alan->setFocus();
        QTRY_VERIFY(alan->hasFocus());
        QTest::keyClicks(alan, QStringLiteral("  selam  "));
        QTest::keyClick(alan, Qt::Key_Return);
        QTRY_COMPARE(o->servis.istekler("durum_yanit").size(), 1);
        const Kayit govde = *Kayit::ayristir(o->servis.istekler("durum_yanit").constFirst().govde);
        QCOMPARE(govde.alan("metin"), QStringLiteral("selam"));
        QCOMPARE(govde.kimlik("durum_id"), 6);
        if (basarili) {
            QTRY_VERIFY(
                o->sunum.gunluk().contains(QStringLiteral("mesaj: Yanıtınız mesaj olarak gönderildi.")));
            QCOMPARE(alan->text(), QString());
            QVERIFY(!alan->hasFocus());
            QVERIFY(izleyici->ilerliyor());
        } else {
            QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Olmadı")));
            QCOMPARE(alan->text(), QStringLiteral("  selam  "));
            QVERIFY(alan->hasFocus());
            QVERIFY(!izleyici->ilerliyor());
        }
    }

    // Reporting opens the sheet for the status and resumes once it has closed; through the
    // registered route it is the account family's sheet.
    void sikayet() {
        ac({grup("Ayşe", {metinDurumu(8)})});
        QTest::mouseClick(dugme("sikayetDugmesi"), Qt::LeftButton);
        QTRY_COMPARE(sahte.sikayetler, (QList<qint64>{8}));
        QTRY_VERIFY(izleyici->ilerliyor());
        izleyici->kapat();
        QTRY_VERIFY(izleyici.isNull());

        std::vector<Kayit> gruplar{grup("Ayşe", {metinDurumu(8)})};
        DurumIzleyiciIstegi istek{std::move(gruplar), 0};
        gorev::baslat(rota::ac(o->baglam, durumlar_rotalari::izleyici, o->gezgin.get(), istek));
        QTRY_VERIFY((izleyici = qobject_cast<DurumIzleyici*>(o->gezgin->ust())));
        QTest::mouseClick(dugme("sikayetDugmesi"), Qt::LeftButton);
        QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("altPanel: sikayetPaneli")));
        QTRY_VERIFY(izleyici->ilerliyor());
        // The share goes to the account family's chooser.
        QTest::mouseClick(dugme("paylasDugmesi"), Qt::LeftButton);
        QTRY_VERIFY(o->sunum.gunluk().contains(QStringLiteral("altPanel: paylasSecici")));
        QTRY_VERIFY(izleyici->ilerliyor());

        // What the sheet is given: a status, by its id, in the selected tree.
        QList<AcilanRota> acilanlar;
        rotaKaydet(o->rotalar, hesap_rotalari::sikayetEt, acilanlar, true);
        QTest::mouseClick(dugme("sikayetDugmesi"), Qt::LeftButton);
        QTRY_COMPARE(acilanlar.size(), 1);
        const auto sikayet = std::any_cast<SikayetIstegi>(acilanlar[0].arguman);
        QCOMPARE(sikayet.hedefTur, QStringLiteral("durum"));
        QCOMPARE(sikayet.hedefId, 8);
        QVERIFY(!sikayet.agacId);
        QTRY_VERIFY(izleyici->ilerliyor());
    }

    // Sharing a photo takes the download's type up to ";" and names the file after it; a text
    // status shares its text; a failed download shows "Paylaşılamadı."; a photo on another
    // origin is fetched without the session's token.
    void paylas_data() {
        QTest::addColumn<QByteArray>("durum");
        QTest::addColumn<int>("httpDurumu");
        QTest::addColumn<QByteArray>("icerikTuru");
        QTest::addColumn<QString>("dosyaAdi");
        QTest::addColumn<QString>("tur");
        QTest::newRow("webp") << fotoDurumu(1, "/m/1", " alt ") << 200 << QByteArray("image/webp; q=1")
                              << "durum.webp"
                              << "image/webp";
        QTest::newRow("png") << fotoDurumu(1, "/m/1") << 200 << QByteArray("image/png") << "durum.png"
                             << "image/png";
        QTest::newRow("tursuz") << fotoDurumu(1, "/m/1") << 200 << QByteArray() << "durum.jpg"
                                << "image/jpeg";
        QTest::newRow("yabanci_tur") << fotoDurumu(1, "/m/1") << 200 << QByteArray("application/octet-stream")
                                     << "durum.jpg"
                                     << "image/jpeg";
        QTest::newRow("video_mov") << QByteArray(R"({"id":1,"tur":"video","video":"/m/1"})") << 200
                                   << QByteArray("video/quicktime") << "durum.mov"
                                   << "video/quicktime";
        QTest::newRow("video_3gp") << QByteArray(R"({"id":1,"tur":"video","video":"/m/1"})") << 200
                                   << QByteArray("video/3gpp") << "durum.3gp"
                                   << "video/3gpp";
        QTest::newRow("404") << fotoDurumu(1, "/m/1") << 404 << QByteArray("image/png") << QString()
                             << QString();
        QTest::newRow("metin") << metinDurumu(1, false, QStringLiteral(" merhaba ")) << 0 << QByteArray()
                               << QString() << "text/plain";
        QTest::newRow("bos_metin") << metinDurumu(1, false, QStringLiteral("  ")) << 0 << QByteArray()
                                   << QString() << QString();
    }
    void paylas() {
        QFETCH(QByteArray, durum);
        QFETCH(int, httpDurumu);
        QFETCH(QByteArray, icerikTuru);
        QFETCH(QString, dosyaAdi);
        QFETCH(QString, tur);
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        o->servis.isleyiciKoy([httpDurumu, icerikTuru](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.yol != u"/m/1") return std::nullopt;
            YerelYanit y;
            y.durum = httpDurumu;
            y.govde = "resim";
            y.basliklar.clear();
            if (!icerikTuru.isEmpty()) y.basliklar.append({"Content-Type", icerikTuru});
            return y;
        });
        ac({grup("Ayşe", {durum})});
        const QString hata = QStringLiteral("mesaj hata: Paylaşılamadı.");
        QTest::mouseClick(dugme("paylasDugmesi"), Qt::LeftButton);
        QTRY_VERIFY(!sahte.paylasimlar.isEmpty() || o->sunum.gunluk().contains(hata) || httpDurumu == 0);
        // Resumed after, but a video that did not open stays paused.
        QCOMPARE(izleyici->ilerliyor(), Kayit::ayristir(durum)->alan("tur") != u"video");
        if (tur.isEmpty()) {
            QVERIFY(sahte.paylasimlar.isEmpty());
            QCOMPARE(o->sunum.gunluk().contains(hata), httpDurumu == 404);
            return;
        }
        QCOMPARE(sahte.paylasimlar.size(), 1);
        const auto& p = sahte.paylasimlar.constFirst();
        QCOMPARE(p.tur, tur);
        if (tur == u"text/plain") {
            QCOMPARE(p.metin, QStringLiteral("merhaba"));
            QVERIFY(!p.bayt);
            return;
        }
        QCOMPARE(p.dosyaAdi, dosyaAdi);
        QCOMPARE(p.bayt.value_or(QByteArray()), QByteArray("resim"));
        QCOMPARE(p.metin, Kayit::ayristir(durum)->alan("metin").trimmed());
        QList<YerelIstek> indirmeler;
        for (const YerelIstek& i : o->servis.istekler())
            if (i.yol == u"/m/1") indirmeler << i;
        QCOMPARE(indirmeler.size(), 1);
        QCOMPARE(indirmeler.constFirst().baslik("Authorization"), QByteArray("Bearer gizli"));
        if (p.tur.startsWith(u"video"))
            QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Video hazırlanıyor…")));
    }

    void paylasBaskaKoken() {
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        YerelServis diger;
        diger.isleyiciKoy([](const YerelIstek&) -> std::optional<YerelYanit> {
            YerelYanit y;
            y.govde = "resim";
            y.basliklar = {{"Content-Type", "image/jpeg"}};
            return y;
        });
        ac({grup("Ayşe", {fotoDurumu(1, diger.koken() + QStringLiteral("/m/1"))})});
        QTest::mouseClick(dugme("paylasDugmesi"), Qt::LeftButton);
        QTRY_COMPARE(sahte.paylasimlar.size(), 1);
        QCOMPARE(diger.istekler().size(), 1);
        QVERIFY(!diger.istekler().constFirst().baslikVar("Authorization"));
        QCOMPARE(sahte.paylasimlar.constFirst().dosyaAdi, QStringLiteral("durum.jpg"));
    }

    // Pictures of a text status, a photo with its caption and an own status with the seen
    // list open, in both languages and at both text scales.
    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        dilOlcekUygula(o->dil);
        QImage foto(400, 300, QImage::Format_RGB32);
        foto.fill(QColor(0x7a, 0x9e, 0xc7));
        o->servis.isleyiciKoy([&foto](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.yol != u"/m/foto.png") return std::nullopt;
            YerelYanit y;
            QBuffer tampon(&y.govde);
            tampon.open(QIODevice::WriteOnly);
            foto.save(&tampon, "PNG");
            y.basliklar = {{"Content-Type", "image/png"}};
            return y;
        });
        o->servis.yanitla(
            "durum_gorenler",
            YerelYanit::json(R"({"ok":true,"gorenler":[{"ad":"Can Yılmaz","foto":null,"once_sn":60},)"
                             R"({"ad":"Ece Kaya","foto":null,"once_sn":7200}]})"));
        QTemporaryDir onbellek;
        GorselDeposu gorseller(onbellek.path());
        gorseller.apiAyarla(o->api.get());
        o->baglam.gorseller = &gorseller;
        GercekSunum sunum(o->gezgin.get());
        o->baglam.sunum = &sunum;
        ac({grup("Ayşe Nur Kaya",
                 {metinDurumu(1, false, QStringLiteral("Bugün bahçede ilk domatesler kızardı!")),
                  fotoDurumu(2, QStringLiteral("/m/foto.png"), QStringLiteral("Bahçeden"))}),
            grup("Ali", {metinDurumu(3)}, true)});
        izleyici->dur();
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("durum_izleyici_metin_") + QTest::currentDataTag())
                 .isEmpty());
        izleyici->ileri();
        izleyici->dur();
        QTRY_VERIFY(alan()->grab().toImage().pixelColor(alan()->width() / 2, alan()->height() / 2) !=
                    tema::renk::siyah);
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("durum_izleyici_foto_") + QTest::currentDataTag())
                 .isEmpty());
        izleyici->ileri();
        gorev::baslat(izleyici->gorenler());
        QTRY_VERIFY(o->gezgin->katmanlar().size() == 1);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(),
                             QStringLiteral("durum_izleyici_gorenler_") + QTest::currentDataTag())
                     .isEmpty());
        o->baglam.gorseller = nullptr;
        izleyici->kapat();
        QTRY_VERIFY(izleyici.isNull());
        o->baglam.sunum = &o->sunum;
        Q_UNUSED(dil);
    }
};

QTEST_MAIN(TstDurumIzleyici)
#include "tst_durum_izleyici.moc"
