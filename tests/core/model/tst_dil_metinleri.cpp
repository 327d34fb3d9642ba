// en.json must hold an English text for every Turkish text the code passes to dil::ce: an
// English user never sees a Turkish text that the code knows. scripts/dil-eksik prints the
// same list for a developer.

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "core/model/dil.h"
#include "core/istemci/kayit.h"
#include "destek/dil_tarayici.h"


class DilMetinleriTesti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tarayici_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QStringList>("metinler");
        QTest::newRow("QStringLiteral") << "x = dil::ce(QStringLiteral(\"Kaydet\"));" << QStringList{"Kaydet"};
        QTest::newRow("plain, with values")
            << "dil::ce(\"{ad} silindi.\", {{\"ad\", ad}})" << QStringList{"{ad} silindi."};
        QTest::newRow("u _s, escapes") << "dil::ce( u\"\\\"Tamam\\\" de\"_s )" << QStringList{"\"Tamam\" de"};
        QTest::newRow("joined literals, two calls")
            << "dil::ce(\"Bir \"\n   \"iki\"); dil::ce(\"üç\")" << QStringList{"Bir iki", "üç"};
        QTest::newRow("not a literal") << "dil::ce(metin); ce(\"x\")" << QStringList{};
    }
    void tarayici() {
        QFETCH(QString, kaynak);
        QFETCH(QStringList, metinler);
        QStringList bulunan;
        for (const auto& b : dil_tarayici::metinleriBul(kaynak, "x.cpp")) bulunan << b.metin;
        QCOMPARE(bulunan, metinler);
    }

    void herMetninIngilizcesiVar() {
        const QString kok = qEnvironmentVariable("TARNELO_SOURCE");
        QVERIFY2(!kok.isEmpty(), "TARNELO_SOURCE is not set (CTest sets it)");
        QFile dosya(kok + "/app/assets/dil/en.json");
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const auto taban = Kayit::ayristir(dosya.readAll());
        QVERIFY2(taban && taban->nesneMi(), "en.json is not a JSON object");

        int sayi = 0;
        QStringList eksik;
        QDirIterator gezgin(kok + "/app", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (gezgin.hasNext()) {
            const QString yol = gezgin.next();
            QFile kaynak(yol);
            QVERIFY(kaynak.open(QIODevice::ReadOnly));
            for (const auto& b : dil_tarayici::metinleriBul(QString::fromUtf8(kaynak.readAll()), yol.mid(kok.size() + 1))) {
                ++sayi;
                const QString anahtar = Dil::anahtarHesapla(b.metin);
                if ((*taban).alan(anahtar.toStdString()).isEmpty()) {
                    eksik << QStringLiteral("%1 \"%2\" (%3)").arg(anahtar, b.metin, b.yer);
                }
            }
        }
        QVERIFY2(sayi > 0, "no dil::ce text found: the scan is broken");
        QVERIFY2(eksik.isEmpty(), qPrintable("missing in en.json:\n" + eksik.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(DilMetinleriTesti)
#include "tst_dil_metinleri.moc"
