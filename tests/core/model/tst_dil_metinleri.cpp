// en.json must hold an English text for every Turkish text of the code (written inside dil::ce
// or marked with dil::metin): an English user never sees a Turkish text that the code knows.
// Run it with `scripts/test -R tst_dil_metinleri`; a failure prints the missing entries as
// lines to paste into app/assets/dil/en.json, and the entries that no text uses any more.

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <cstdio>

#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "destek/dil_tarayici.h"

namespace {

// The text as a JSON string, its quotes and escapes shown.
QString jsonMetni(const QString& metin) {
    const QByteArray dizi = QJsonDocument(QJsonArray{metin}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(dizi.mid(1, dizi.size() - 2));
}

}  // namespace

class DilMetinleriTesti : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // en.json, and every text of the sources under app/ once, with the first place it is written.
    void initTestCase() {
        const QString kok = qEnvironmentVariable("TARNELO_SOURCE");
        QVERIFY2(!kok.isEmpty(), "TARNELO_SOURCE is not set (CTest sets it)");
        QFile dosya(kok + "/app/assets/dil/en.json");
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        const auto taban = Kayit::ayristir(dosya.readAll());
        QVERIFY2(taban && taban->nesneMi(), "en.json is not a JSON object");
        taban_ = *taban;

        QStringList yollar;
        QDirIterator gezgin(kok + "/app", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (gezgin.hasNext()) yollar << gezgin.next();
        yollar.sort();  // the same order on every run
        QSet<QString> gorulen;
        for (const QString& yol : std::as_const(yollar)) {
            QFile kaynak(yol);
            QVERIFY(kaynak.open(QIODevice::ReadOnly));
            for (auto& b :
                 dil_tarayici::metinleriBul(QString::fromUtf8(kaynak.readAll()), yol.mid(kok.size() + 1))) {
                if (gorulen.contains(b.metin)) continue;
                gorulen.insert(b.metin);
                metinler_ << std::move(b);
            }
        }
        QVERIFY2(!metinler_.isEmpty(), "no text found: the scan is broken");
    }

    void tarayici_data() {
        QTest::addColumn<QString>("kaynak");
        QTest::addColumn<QStringList>("metinler");
        QTest::newRow("QStringLiteral")
            << "x = dil::ce(QStringLiteral(\"Kaydet\"));" << QStringList{"Kaydet"};
        QTest::newRow("plain, with values")
            << "dil::ce(\"{ad} silindi.\", {{\"ad\", ad}})" << QStringList{"{ad} silindi."};
        QTest::newRow("u _s, escapes") << "dil::ce( u\"\\\"Tamam\\\" de\"_s )" << QStringList{"\"Tamam\" de"};
        QTest::newRow("joined literals, two calls")
            << "dil::ce(\"Bir \"\n   \"iki\"); dil::ce(\"üç\")" << QStringList{"Bir iki", "üç"};
        QTest::newRow("not a literal") << "dil::ce(metin); ce(\"x\")" << QStringList{};
        QTest::newRow("marked in a table")
            << "{.anahtar = \"yeni\", .baslik = dil::metin(\"Yeni ağaç\"), .alt = \"\"}"
            << QStringList{"Yeni ağaç"};
        QTest::newRow("marked, QStringLiteral, u _s, joined")
            << "{dil::metin(QStringLiteral(\"Baba\")), dil::metin(u\"Anne\"_s)};\n"
               "f(dil::metin(\"Çok \"\n  \"fazla\"))"
            << QStringList{"Baba", "Anne", "Çok fazla"};
        QTest::newRow("marked, not a literal")
            << "dil::metin(ad); metin(\"x\"); kisi.metin(\"ad\")" << QStringList{};
        QTest::newRow("another namespace's call")
            << "tarnelo_dil::ce(\"x\"); xdil::metin(\"y\"); ::dil::ce(\"z\")" << QStringList{"z"};
    }
    void tarayici() {
        QFETCH(QString, kaynak);
        QFETCH(QStringList, metinler);
        QStringList bulunan;
        for (const auto& b : dil_tarayici::metinleriBul(kaynak, "x.cpp")) bulunan << b.metin;
        QCOMPARE(bulunan, metinler);
    }

    void yerler() {
        const auto b =
            dil_tarayici::metinleriBul("a\nb = dil::metin(\"Bir\");\n\n dil::ce(\"İki\")", "app/x.cpp");
        QCOMPARE(b.size(), 2);
        QCOMPARE(b[0].yer, QStringLiteral("app/x.cpp:2"));
        QCOMPARE(b[1].yer, QStringLiteral("app/x.cpp:4"));
    }

    void herMetninIngilizcesiVar() {
        QStringList satirlar, turkceler;
        for (const auto& b : std::as_const(metinler_)) {
            const QString anahtar = Dil::anahtarHesapla(b.metin);
            if (!taban_.alan(anahtar.toStdString()).isEmpty()) continue;
            satirlar << QStringLiteral("  \"%1\": \"\",").arg(anahtar);
            turkceler << QStringLiteral("  %1  %2  (%3)").arg(anahtar, jsonMetni(b.metin), b.yer);
        }
        if (!satirlar.isEmpty()) {
            yaz(QStringLiteral(
                    "%1 text(s) have no English in app/assets/dil/en.json. Paste these lines into it "
                    "and write each one's English between the empty quotes:\n\n%2\n\nTheir Turkish:\n%3")
                    .arg(satirlar.size())
                    .arg(satirlar.join(u'\n'), turkceler.join(u'\n')));
        }
        QVERIFY2(
            satirlar.isEmpty(),
            qPrintable(QStringLiteral("%1 text(s) missing in en.json, listed above").arg(satirlar.size())));
    }

    // An entry whose Turkish no code writes is either dead or belongs to a text that reaches
    // dil::ce unmarked.
    void herIngilizceMetninTurkcesiVar() {
        QSet<QString> anahtarlar;
        for (const auto& b : std::as_const(metinler_)) anahtarlar.insert(Dil::anahtarHesapla(b.metin));
        QStringList fazla;
        for (const auto& alan : taban_.alanlar()) {
            if (!anahtarlar.contains(alan.anahtar))
                fazla << QStringLiteral("  \"%1\": %2,").arg(alan.anahtar, jsonMetni(alan.deger.metin()));
        }
        if (!fazla.isEmpty()) {
            yaz(QStringLiteral(
                    "%1 entr(ies) of app/assets/dil/en.json belong to no text of the code: remove them, "
                    "or mark the Turkish with dil::metin where it is written:\n\n%2")
                    .arg(fazla.size())
                    .arg(fazla.join(u'\n')));
        }
        QVERIFY2(
            fazla.isEmpty(),
            qPrintable(QStringLiteral("%1 unused entr(ies) in en.json, listed above").arg(fazla.size())));
    }

private:
    // Straight to the output, so the lines can be copied as they stand.
    static void yaz(const QString& rapor) {
        std::fputs((u'\n' + rapor + QStringLiteral("\n\n")).toUtf8().constData(), stdout);
        std::fflush(stdout);
    }

    Kayit taban_;
    QList<dil_tarayici::Bulunan> metinler_;
};

QTEST_GUILESS_MAIN(DilMetinleriTesti)
#include "tst_dil_metinleri.moc"
