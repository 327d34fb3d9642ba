// The session's owner of work against the local service: a piece of work gives its outcome to
// whoever awaits it, runs to its end when nobody does, and the session's end aborts it.

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "destek/api_hatasi.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"

namespace {
// A write and the read after it, both under `isler`'s owner; `sonrasi` once the write answered.
QCoro::Task<Kayit> yazVeOku(Api* api, const QObject* sahip, bool* sonrasi) {
    co_await api->post(QStringLiteral("yaz"), Kayit::nesne(), sahip);
    *sonrasi = true;
    co_return co_await api->get(QStringLiteral("oku"), {}, sahip);
}
}  // namespace

class TstOturumIsleri : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    std::unique_ptr<OturumIsleri> isler;

private Q_SLOTS:
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        bekle(o->api->tokenAyarla(QStringLiteral("gizli")));
        isler = std::make_unique<OturumIsleri>(o->api.get());
        o->servis.yanitla("oku", YerelYanit::json(R"({"ok":true,"n":3})"));
    }
    void cleanup() {
        isler.reset();
        o.reset();
    }

    // The awaiter gets the outcome, or the failure rethrown; the count follows the work.
    void sonucVeHata() {
        bool sonrasi = false;
        QSignalSpy bitti(isler.get(), &OturumIsleri::bitti);
        auto is = isler->calistir(yazVeOku(o->api.get(), isler->sahip(), &sonrasi));
        QCOMPARE(isler->suren(), 1);
        QCOMPARE(bekle(std::move(is)).kimlik("n"), qint64(3));
        QVERIFY(sonrasi);
        QCOMPARE(isler->suren(), 0);
        QCOMPARE(bitti.size(), 1);

        o->servis.yanitla("yaz", YerelYanit::json(R"({"ok":false,"message":"Olmadı."})"));
        sonrasi = false;
        const auto h = hatasi(isler->calistir(yazVeOku(o->api.get(), isler->sahip(), &sonrasi)));
        QVERIFY(h);
        QCOMPARE(h->mesaj, QStringLiteral("Olmadı."));
        QVERIFY(!sonrasi);
        QCOMPARE(isler->suren(), 0);
        QCOMPARE(bitti.size(), 2);
    }

    // Nobody awaits it (its screen went): the work still runs to its end, the read after the
    // write included.
    void bekleyensizBiter() {
        bool sonrasi = false;
        o->servis.tut("yaz");
        { auto birakilan = isler->calistir(yazVeOku(o->api.get(), isler->sahip(), &sonrasi)); }
        QTRY_COMPARE(o->servis.istekler("yaz").size(), 1);
        QCOMPARE(isler->suren(), 1);
        QCOMPARE(o->servis.birak("yaz"), 1);
        QTRY_COMPARE(isler->suren(), 0);
        QVERIFY(sonrasi);
        QCOMPARE(o->servis.istekler("oku").size(), 1);
    }

    // The session ends while the write waits for its answer: the write is aborted on the wire,
    // the work ends quietly (IptalEdildi) and nothing after the write runs.
    void oturumBitinceKesilir_data() {
        QTest::addColumn<QString>("nasil");
        QTest::newRow("sign-out") << "cikis";
        QTest::newRow("aborted by hand") << "iptal";
        QTest::newRow("the owner of work goes") << "son";
    }
    void oturumBitinceKesilir() {
        QFETCH(QString, nasil);
        bool sonrasi = false;
        o->servis.tut("yaz");
        auto is = isler->calistir(yazVeOku(o->api.get(), isler->sahip(), &sonrasi));
        QTRY_COMPARE(o->servis.istekler("yaz").size(), 1);
        if (nasil == u"cikis")
            bekle(o->api->cikis());
        else if (nasil == u"iptal")
            isler->iptalEt();
        else
            isler.reset();
        bool iptal = false;
        try {
            bekle(std::move(is));
        } catch (const IptalEdildi&) {
            iptal = true;
        }
        QVERIFY(iptal);
        QVERIFY(!sonrasi);
        QTRY_COMPARE(o->servis.yanitlanmadanKapanan(), 1);
        QCOMPARE(o->servis.birak("yaz"), 1);
        QVERIFY(o->servis.istekler("oku").isEmpty());
        if (nasil != u"iptal") return;
        // A fresh owner: work started after the abort runs as ever.
        QCOMPARE(bekle(isler->calistir(yazVeOku(o->api.get(), isler->sahip(), &sonrasi))).kimlik("n"),
                 qint64(3));
        QVERIFY(sonrasi);
    }
};

QTEST_MAIN(TstOturumIsleri)
#include "tst_oturum_isleri.moc"
