// The session's option labels over the local service: one request per interface language, the
// kept copy readable at once, a failed load that leaves the older copy.
#include <QTest>

#include "core/istemci/api_hata.h"
#include "core/model/uluslar.h"
#include "destek/bekle.h"
#include "destek/istemci_duzeni.h"

namespace {
const QByteArray kCevap =
    R"({"ok":true,"alfabeler":["latin"],"ad_turleri":{"z":"Zeta","a":"Alfa"},"kaynak_turleri":{"nufus":"Nüfus"}})";
}  // namespace

class TstSecenekler : public QObject {
    Q_OBJECT
    std::unique_ptr<IstemciDuzeni> d;
    std::unique_ptr<Uluslar> u;

    QStringList gidenDiller() const {
        QStringList diller;
        for (const YerelIstek& i : d->servis.istekler(QStringLiteral("uluslar_secenekler")))
            diller << QString::fromUtf8(i.baslik("X-TN-Dil"));
        return diller;
    }

private Q_SLOTS:
    void init() {
        d = std::make_unique<IstemciDuzeni>();
        u = std::make_unique<Uluslar>(d->api.get(), &d->dil);
        d->servis.yanitla(QStringLiteral("uluslar_secenekler"), YerelYanit::json(kCevap));
    }
    void cleanup() {
        u.reset();
        d.reset();
    }

    // Asked again in the same language, the kept copy answers; another language asks anew.
    void birDildeBirKez() {
        QVERIFY(!u->kopya());
        const uluslar::Secenekler ilk = bekle(u->secenekler());
        QCOMPARE(ilk.adTurleri, (yardimci::Etiketler{{"z", "Zeta"}, {"a", "Alfa"}}));
        QVERIFY(ilk.alfabeler.isEmpty());
        QVERIFY(ilk.kaynakAlanlari.isEmpty());
        QCOMPARE(bekle(u->secenekler()), ilk);
        QCOMPARE(gidenDiller(), QStringList{"tr"});
        QVERIFY(u->kopya());
        QCOMPARE(*u->kopya(), ilk);
        QCOMPARE(u->kopyaDili(), QStringLiteral("tr"));

        bekle(d->dil.sec(QStringLiteral("en")));
        d->servis.yanitla(QStringLiteral("uluslar_secenekler"),
                          YerelYanit::json(R"({"ok":true,"ad_turleri":{"evlilik":"Married name"}})"));
        const uluslar::Secenekler ikinci = bekle(u->secenekler());
        QCOMPARE(ikinci.adTurleri, (yardimci::Etiketler{{"evlilik", "Married name"}}));
        bekle(u->secenekler());
        QCOMPARE(gidenDiller(), (QStringList{"tr", "en"}));
        QCOMPARE(u->kopyaDili(), QStringLiteral("en"));
        QCOMPARE(*u->kopya(), ikinci);
    }

    // A refusal reaches the caller, and what was kept before stays as it was.
    void basarisizYukleme() {
        const uluslar::Secenekler ilk = bekle(u->secenekler());
        bekle(d->dil.sec(QStringLiteral("en")));
        d->servis.yanitla(QStringLiteral("uluslar_secenekler"),
                          YerelYanit::json(R"({"ok":false,"error":"yetki","message":"Yetkiniz yok."})"));
        try {
            bekle(u->secenekler());
            QFAIL("the refusal did not reach the caller");
        } catch (const ApiHata& h) {
            QCOMPARE(h.kod, QStringLiteral("yetki"));
        }
        QCOMPARE(u->kopyaDili(), QStringLiteral("tr"));
        QCOMPARE(*u->kopya(), ilk);
    }
};

QTEST_GUILESS_MAIN(TstSecenekler)
#include "tst_secenekler.moc"
