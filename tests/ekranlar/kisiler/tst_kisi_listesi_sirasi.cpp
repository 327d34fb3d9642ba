// The people list's orders against their definition: names by their lower-case "surname
// name" text, birth dates by their text, in UTF-16 code units, ties in answer order. The
// rows are built to tie on the first sixteen units the sort compares as integers.
#include <QTest>
#include <algorithm>

#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "ekranlar/kisiler/kisi_listesi.h"

namespace {

struct Kisi {
    QString ad, soyad, dogum;  // an empty birth date is left out
};
}  // namespace
// The metatype macro has to stand at global scope, so the unnamed namespace is closed before it
// and opened again after it. QFETCH needs it to carry a QList of Kisi.
Q_DECLARE_METATYPE(Kisi)
namespace {

// Ids are the position in the answer plus one, so among rows with equal keys the expected ids
// simply rise.
std::shared_ptr<const AgacVeri> agac(const QList<Kisi>& kisiler) {
    Kayit cevap = Kayit::nesne();
    cevap.ata("ok", true);
    Kayit liste = Kayit::liste();
    for (qsizetype i = 0; i < kisiler.size(); ++i) {
        Kayit k = Kayit::nesne();
        k.ata("id", qint64(i + 1));
        k.ata("ad", kisiler[i].ad);
        k.ata("soyad", kisiler[i].soyad);
        // An empty date leaves the key out of the record instead of storing empty text, which
        // makes the row a person without a birth date.
        if (!kisiler[i].dogum.isEmpty()) k.ata("dogum_tarih", kisiler[i].dogum);
        liste.ekle(k);
    }
    cevap.ata("kisiler", liste);
    cevap.ata("aileler", Kayit::liste());
    cevap.ata("cocuklar", Kayit::liste());
    return std::make_shared<const AgacVeri>(cevap);
}

// The ids in the order the definition gives.
QList<qint64> beklenen(const AgacVeri& v, bool dogum) {
    QList<qint64> ids;
    for (const Kayit& k : v.kisiler()) ids << k.kimlik("id");
    // The keys come from the same kisi_listesi functions the program offers, so this test checks
    // how the model orders keys, not how a key is made.
    auto anahtar = [&](qint64 id) {
        const Kayit& k = v.kisiById(id);
        return dogum ? kisi_listesi::dogumAnahtari(k) : kisi_listesi::adAnahtari(k);
    };
    // The sort must be stable: ids start in the order of kisiler(), and equal keys have to stay in
    // it.
    std::stable_sort(ids.begin(), ids.end(), [&](qint64 a, qint64 b) { return anahtar(a) < anahtar(b); });
    return ids;
}

QList<qint64> gosterilen(const KisiListesiModeli& m) {
    QList<qint64> ids;
    for (int i = 0; i < m.rowCount(); ++i) ids << m.kimlik(i);
    return ids;
}

}  // namespace

class TstKisiListesiSirasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sira_data() {
        QTest::addColumn<QList<Kisi>>("kisiler");
        const QString uzun = QStringLiteral("Abdurrahmangiller");  // 17 units: the prefix is its start
        // By name the ids come out as 4, 2, 3, 5, 1: Ahmet, the three Alis in answer order, then
        // Zeki. By birth 5 leads, 1 and 3 tie on "1990", and 2 follows because its text is longer.
        QTest::newRow("same surname longer than the prefix, names differ after it")
            << QList<Kisi>{{QStringLiteral("Zeki"), uzun, QStringLiteral("1990")},
                           {QStringLiteral("Ali"), uzun, QStringLiteral("1990-01-01")},
                           {QStringLiteral("Ali"), uzun, QStringLiteral("1990")},
                           {QStringLiteral("Ahmet"), uzun, {}},
                           {QStringLiteral("Ali"), uzun, QStringLiteral("1989-12-31")}};
        QTest::newRow("the same name again and again, answer order kept")
            << QList<Kisi>{{QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"), QStringLiteral("1950-01-01")},
                           {QStringLiteral("Mehmet"), QStringLiteral("Yılmaz"), QStringLiteral("1950-01-01")},
                           {QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"), QStringLiteral("1950-01-01")},
                           {QStringLiteral("ayşe"), QStringLiteral("YILMAZ"), {}},
                           {QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"), QStringLiteral("1950-01-01")}};
        // A prefix padded with zeros could not tell "ak can" from "ak can" plus a zero unit, so
        // length has to decide. By name the order is 2, 1, 4, 3, 5, and by birth 1, 4, 3, 5, 2.
        QTest::newRow("a key that is the start of another, and a zero unit")
            << QList<Kisi>{{QStringLiteral("Can"), QStringLiteral("Ak"), QStringLiteral("1990-01-0")},
                           {QStringLiteral("Ca"), QStringLiteral("Ak"), QStringLiteral("1990-01-01")},
                           {QString(QStringLiteral("Can") + QChar(0)), QStringLiteral("Ak"),
                            QString(QStringLiteral("1990-01-0") + QChar(0))},
                           {QStringLiteral("Can"), QStringLiteral("Ak"), QStringLiteral("1990-01-0")},
                           {QStringLiteral("Cana"), QStringLiteral("Ak"), QStringLiteral("1990-01-00")}};
        // "öztürkoğlu şükrü" is exactly sixteen units, so the prefixes are equal and the rest
        // decides. There ç (U+00E7) comes after z (U+007A), which puts Zafer before Çetin.
        QTest::newRow("Turkish letters past the prefix") << QList<Kisi>{
            {QStringLiteral("Şükrü İhsan"), QStringLiteral("Öztürkoğlu"), QStringLiteral("1930")},
            {QStringLiteral("Şükrü Ihsan"), QStringLiteral("Öztürkoğlu"), QStringLiteral("1930")},
            {QStringLiteral("Şükrü Çetin"), QStringLiteral("Öztürkoğlu"), QStringLiteral("1931")},
            {QStringLiteral("Şükrü Zafer"), QStringLiteral("Öztürkoğlu"), QStringLiteral("1929")}};
    }
    void sira() {
        QFETCH(QList<Kisi>, kisiler);
        const Bicim bicim;
        const auto v = agac(kisiler);
        KisiListesiModeli m(bicim);
        m.veriAyarla(v);
        QCOMPARE(gosterilen(m), beklenen(*v, false));
        m.dogumSirasiAyarla(true);
        QCOMPARE(gosterilen(m), beklenen(*v, true));
        // Going back must give the first order again, with ties in answer order and not as the
        // birth sort left them.
        m.dogumSirasiAyarla(false);
        QCOMPARE(gosterilen(m), beklenen(*v, false));
    }
};

QTEST_MAIN(TstKisiListesiSirasi)
#include "tst_kisi_listesi_sirasi.moc"
