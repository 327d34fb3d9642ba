// Notification targets to screens: the kinds, ids, the kinds that need an id, and what happens
// without a context or without the screen in this build.
#include <QTest>
#include <QWidget>

#include "core/ekran_acicilar.h"
#include "ekranlar/yonlendir.h"
#include "destek/kayitli_sunum.h"

namespace {
// Filled by the openers that hepsiniKaydet registers and shared by the slots, so a test that
// checks for an opening clears it before it navigates.
QStringList gAcilanlar;

// Gives "" for no argument, which is why an opening without one is recorded with a trailing space,
// as "mesajlar ". any_cast matches the exact type, so an id passed as int would come out as "?"
// and fail its row.
QString argumanMetni(const std::any& a) {
    if (!a.has_value()) return {};
    if (const auto* id = std::any_cast<qint64>(&a)) return QString::number(*id);
    if (const auto* s = std::any_cast<ekran_acicilar::SohbetIstegi>(&a))
        return QStringLiteral("%1,'%2'").arg(s->kullaniciId).arg(s->ad);
    return QStringLiteral("?");
}

// Each opener keeps its own copy of the name, since it runs long after this loop has ended.
void hepsiniKaydet() {
    namespace ad = ekran_acicilar::ad;
    for (const QString& n : {ad::kisiProfil, ad::aniDetay, ad::tebrik, ad::sohbet, ad::mesajlar, ad::etkinlikDetay,
                             ad::etkinlikler, ad::sorular, ad::onaylar, ad::uyeler, ad::guvenlik, ad::aileAkisi,
                             ad::eslesmeler, ad::farklar})
        ekran_acicilar::kaydet(n, [n](QWidget*, const std::any& a) { gAcilanlar << n + u' ' + argumanMetni(a); });
}
}  // namespace

class TstYonlendir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first, while no screen is registered: a tapped notification opens nothing and
    // tells nothing either.
    void ekraniOlmayanHedefSessizKalir() {
        KayitliSunum sunum;
        KayitliSunum::Kurulu kurulu(&sunum);
        QWidget baglam;
        yonlendir::hedefeGit(&baglam, QStringLiteral("soru"));
        yonlendir::hedefeGit(&baglam, QStringLiteral("kisi/42"));
        QVERIFY(sunum.gosterilenler.isEmpty());
        QVERIFY(gAcilanlar.isEmpty());
        // Registered only after the checks above, and left in place for the later slots. Run
        // alone, hedefler would find no opener and its rows that expect a screen would fail.
        hepsiniKaydet();
    }

    void hedefler_data() {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("acilan");  // "" for nothing
        QTest::newRow("kisi/42") << "kisi/42" << "kisi_profil 42";
        QTest::newRow("kisi") << "kisi" << "";
        QTest::newRow("kisi/x") << "kisi/x" << "";
        // The id is not trimmed: a space before the digits makes it unreadable, and a kind that
        // needs an id then opens nothing.
        QTest::newRow("kisi/ 7") << "kisi/ 7" << "";
        QTest::newRow("Kisi/42") << "Kisi/42" << "";
        QTest::newRow("bos") << "" << "";
        QTest::newRow("bilinmeyen") << "haber/3" << "";
        QTest::newRow("ani/9") << "ani/9" << "ani_detay 9";
        QTest::newRow("ani") << "ani" << "";
        QTest::newRow("tebrik/12") << "tebrik/12" << "tebrik 12";
        QTest::newRow("tebrik") << "tebrik" << "";
        QTest::newRow("mesaj") << "mesaj" << "mesajlar ";
        QTest::newRow("mesaj/7") << "mesaj/7" << "sohbet 7,''";
        // Where the id is optional, an unreadable one falls back to the list, unlike kisi/x, which
        // opens nothing.
        QTest::newRow("mesaj/x") << "mesaj/x" << "mesajlar ";
        // Whatever follows the id is ignored.
        QTest::newRow("etkinlik/3/x") << "etkinlik/3/x" << "etkinlik_detay 3";
        QTest::newRow("etkinlik/x") << "etkinlik/x" << "etkinlikler ";
        // This screen takes no id, so the number is dropped and the argument stays empty.
        QTest::newRow("soru/5") << "soru/5" << "sorular ";
        QTest::newRow("onaylar") << "onaylar" << "onaylar ";
        QTest::newRow("uyeler/2") << "uyeler/2" << "uyeler ";
        QTest::newRow("guvenlik") << "guvenlik" << "guvenlik ";
        QTest::newRow("akis") << "akis" << "aile_akisi ";
        QTest::newRow("eslesmeler") << "eslesmeler" << "eslesmeler ";
        QTest::newRow("farklar/1") << "farklar/1" << "farklar ";
    }
    void hedefler() {
        QFETCH(QString, hedef);
        QFETCH(QString, acilan);
        gAcilanlar.clear();
        QWidget baglam;
        yonlendir::hedefeGit(&baglam, hedef);
        // The whole list is compared, so a second opening fails the row too; "" stands for an
        // empty list, not for a list holding one empty text.
        QCOMPARE(gAcilanlar, acilan.isEmpty() ? QStringList() : QStringList{acilan});
    }

    void baglamsizHicbirSeyAcmaz() {
        gAcilanlar.clear();
        // The table shows this target opening a screen when there is a context, so an empty record
        // here comes from the null context alone.
        yonlendir::hedefeGit(nullptr, QStringLiteral("kisi/42"));
        QVERIFY(gAcilanlar.isEmpty());
    }
};

QTEST_MAIN(TstYonlendir)
#include "tst_yonlendir.moc"
