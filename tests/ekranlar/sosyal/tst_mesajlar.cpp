// Opening a chat with the account behind a person: the request, the note for a person without
// an account, the chat and the recount of unread messages after it, and a failure.
#include <QApplication>
#include <QTest>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "destek/oturum.h"
#include "ekranlar/sosyal/mesajlar/mesajlar.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"

// The kisiyeMesaj table keeps YerelYanit values in a column; addColumn and QFETCH work only with
// types that Qt's metatype system knows.
Q_DECLARE_METATYPE(YerelYanit)

class TstMesajlar : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // One "id name" line for each chat the recorder below was asked to open.
    QStringList sohbetler;

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        sohbetler.clear();
        o = std::make_unique<Oturum>();
        // The chat route is swapped for a recorder that finishes at once, so what follows a closed
        // chat runs without a chat screen.
        o->rotalar.degistir(sosyal_rotalari::sohbet,
                            [this](Baglam&, QWidget*, SohbetIstegi s) -> QCoro::Task<Yok> {
                                sohbetler << QStringLiteral("%1 %2").arg(s.kullaniciId).arg(s.ad);
                                co_return Yok{};
                            });
        o->yukle();
        // The count the load starts on its own, out of the way of the counts after a chat.
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), 1);
        // Dropping the load's own records lets kisiyeMesaj count the recounts from zero.
        o->servis.kayitlariSil();
    }
    void cleanup() { o.reset(); }

    void kisiyeMesaj_data() {
        QTest::addColumn<YerelYanit>("yanit");
        QTest::addColumn<QStringList>("sohbet");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<int>("sayimlar");  // recounts of unread messages after the chat
        QTest::newRow("account") << YerelYanit::json(R"({"ok":true,"kullanici_id":9,"ad":"Ayşe"})")
                                 << QStringList{QString::fromUtf8("9 Ayşe")} << QStringList{} << 1;
        // The missing name becomes an empty string, so the "%1 %2" pattern leaves "9" and a
        // trailing space.
        QTest::newRow("account without a name")
            << YerelYanit::json(R"({"ok":true,"kullanici_id":9})") << QStringList{"9 "} << QStringList{} << 1;
        // A null id and an absent id both end in this note, with no chat opened and no recount.
        const QStringList hesapsiz{
            QString::fromUtf8("mesaj hata: Bu kişinin ağaçta bir hesabı yok; mesaj gönderilemez.")};
        QTest::newRow("null account") << YerelYanit::json(R"({"ok":true,"kullanici_id":null,"ad":"Ali"})")
                                      << QStringList{} << hesapsiz << 0;
        QTest::newRow("no account") << YerelYanit::json(R"({"ok":true,"ad":"Ali"})") << QStringList{}
                                    << hesapsiz << 0;
        // The log shows the service's own message, not the code in "error".
        QTest::newRow("refused") << YerelYanit::json(R"({"ok":false,"error":"yetki","message":"İzin yok."})")
                                 << QStringList{} << QStringList{QString::fromUtf8("mesaj hata: İzin yok.")}
                                 << 0;
    }
    void kisiyeMesaj() {
        QFETCH(YerelYanit, yanit);
        QFETCH(QStringList, sohbet);
        QFETCH(QStringList, gunluk);
        QFETCH(int, sayimlar);
        o->servis.yanitla("mesaj_hedef", yanit);
        QWidget kimden;
        const qsizetype onceki = 0;
        // The 3 comes back as kisi_id below, while agac_id 5 is taken from the session.
        bekle(mesajlar::kisiyeMesaj(o->baglam, &kimden, 3));
        const auto istek = o->servis.istekler("mesaj_hedef").front();
        QCOMPARE(istek.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(istek.deger(QStringLiteral("kisi_id")), QStringLiteral("3"));
        QCOMPARE(sohbetler, sohbet);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        // The recount may reach the service after the awaited task has ended, hence the retrying
        // compare. Where none is expected it passes at once, so the wait and the second compare
        // are what catch a surplus one.
        QTRY_COMPARE(o->servis.istekler("mesaj_sayac").size(), onceki + sayimlar);
        QTest::qWait(30);
        QCOMPARE(o->servis.istekler("mesaj_sayac").size(), onceki + sayimlar);
    }

    // The view that asked went while the chat was open: no recount.
    void gidenGorunum() {
        // On the heap and without a parent, because the chat handler below deletes it while
        // sohbeteGit is still waiting for the chat.
        auto* kimden = new QWidget;
        o->rotalar.degistir(sosyal_rotalari::sohbet,
                            [kimden](Baglam&, QWidget*, SohbetIstegi) -> QCoro::Task<Yok> {
                                delete kimden;
                                co_return Yok{};
                            });
        const auto onceki = o->servis.istekler("mesaj_sayac").size();
        bekle(mesajlar::sohbeteGit(o->baglam, kimden, 9, QStringLiteral("Ayşe")));
        // A request that must not come cannot be waited for, so it gets 30 ms to show up.
        QTest::qWait(30);
        QCOMPARE(o->servis.istekler("mesaj_sayac").size(), onceki);
    }
};

// The .moc include has to follow because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstMesajlar)
#include "tst_mesajlar.moc"
