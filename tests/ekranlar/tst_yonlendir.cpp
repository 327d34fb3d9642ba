// Notification targets to screens: the kinds, ids, the kinds that need an id, and what happens
// without a context or without the screen in this build.
#include <QTest>
#include <QWidget>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "destek/kayitli_sunum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "ekranlar/yonlendir.h"

namespace {
// Each opener registered by kaydet appends one entry here, so order and count of opened screens
// show up as plain text. It is shared by the whole run: the first test relies on it starting
// empty, and the later ones clear it before they call hedefeGit.
QStringList gAcilanlar;

// No argument gives no text, but the space after the route name stays, which is why expected
// entries such as "mesajlar " end in a space.
QString argumanMetni(Yok) { return {}; }
QString argumanMetni(qint64 id) { return QString::number(id); }
// The quotes keep an empty name visible: id 7 without a name gives "7,''".
QString argumanMetni(const SohbetIstegi& s) { return QStringLiteral("%1,'%2'").arg(s.kullaniciId).arg(s.ad); }

// A recording opener for `r`: what a notification opened, with its argument, in order.
template <class A, class S>
void kaydet(Rotalar& rotalar, Rota<A, S> r) {
    // The opener captures the route by value, so it doesn't depend on the parameter of kaydet
    // after that returns. It has no co_await and answers with a default S, so nothing here waits
    // for a user.
    rotalar.kaydet(r, typename Rotalar::Acici<A, S>([r](Baglam&, QWidget*, A a) -> QCoro::Task<S> {
                       gAcilanlar << QString::fromLatin1(r.ad) + u' ' + argumanMetni(a);
                       co_return S{};
                   }));
}

// A row in hedefler_data can only expect a route listed here; a new target kind needs its line
// here as well as its row.
void hepsiniKaydet(Rotalar& r) {
    kaydet(r, kisi_rotalari::profil);
    kaydet(r, ani_rotalari::detay);
    kaydet(r, sosyal_rotalari::tebrik);
    kaydet(r, sosyal_rotalari::sohbet);
    kaydet(r, sosyal_rotalari::mesajlar);
    kaydet(r, sosyal_rotalari::etkinlikDetay);
    kaydet(r, sosyal_rotalari::etkinlikler);
    kaydet(r, sosyal_rotalari::sorular);
    kaydet(r, kisi_rotalari::onaylar);
    kaydet(r, agac_rotalari::uyeler);
    kaydet(r, hesap_rotalari::guvenlik);
    kaydet(r, sosyal_rotalari::aileAkisi);
    kaydet(r, kisi_rotalari::eslesmeler);
    kaydet(r, kisi_rotalari::farklar);
}
}  // namespace

class TstYonlendir : public QObject {
    Q_OBJECT

    KayitliSunum sunum;
    // Stays empty until the last step of the first test, then serves the others through the
    // pointer in b.
    Rotalar rotalar;
    Baglam b;

private Q_SLOTS:
    // Runs first, while no screen is registered: a tapped notification opens nothing and
    // tells nothing either.
    void ekraniOlmayanHedefSessizKalir() {
        // Both pointers stay set after this test; hedefler and baglamsizHicbirSeyAcmaz use b as it
        // is left here.
        b.sunum = &sunum;
        b.rotalar = &rotalar;
        QWidget baglam;
        yonlendir::hedefeGit(b, &baglam, QStringLiteral("soru"));
        yonlendir::hedefeGit(b, &baglam, QStringLiteral("kisi/42"));
        // One turn of the event loop lets anything queued by the two calls arrive before the
        // checks.
        QTest::qWait(0);
        QVERIFY(sunum.gosterilenler.isEmpty());
        QVERIFY(gAcilanlar.isEmpty());
        hepsiniKaydet(rotalar);
    }

    // The rows show three groups. "kisi", "ani" and "tebrik" open nothing without an id; "mesaj"
    // and "etkinlik" fall back to their list when the id is unreadable; the remaining known kinds
    // open a screen that takes no argument, so "uyeler/2" loses its 2. Kinds are matched with
    // their case, and a space before the digits spoils an id.
    void hedefler_data() {
        QTest::addColumn<QString>("hedef");
        QTest::addColumn<QString>("acilan");  // "" for nothing
        QTest::newRow("kisi/42") << "kisi/42"
                                 << "kisi_profil 42";
        QTest::newRow("kisi") << "kisi"
                              << "";
        QTest::newRow("kisi/x") << "kisi/x"
                                << "";
        QTest::newRow("kisi/ 7") << "kisi/ 7"
                                 << "";
        QTest::newRow("Kisi/42") << "Kisi/42"
                                 << "";
        QTest::newRow("bos") << ""
                             << "";
        QTest::newRow("bilinmeyen") << "haber/3"
                                    << "";
        QTest::newRow("ani/9") << "ani/9"
                               << "ani_detay 9";
        QTest::newRow("ani") << "ani"
                             << "";
        QTest::newRow("tebrik/12") << "tebrik/12"
                                   << "tebrik 12";
        QTest::newRow("tebrik") << "tebrik"
                                << "";
        QTest::newRow("mesaj") << "mesaj"
                               << "mesajlar ";
        // The target carries only an id, so the chat request goes out with an empty name.
        QTest::newRow("mesaj/7") << "mesaj/7"
                                 << "sohbet 7,''";
        QTest::newRow("mesaj/x") << "mesaj/x"
                                 << "mesajlar ";
        // A further part after a readable id doesn't spoil it: 3 is used and "x" is ignored.
        QTest::newRow("etkinlik/3/x") << "etkinlik/3/x"
                                      << "etkinlik_detay 3";
        QTest::newRow("etkinlik/x") << "etkinlik/x"
                                    << "etkinlikler ";
        QTest::newRow("soru/5") << "soru/5"
                                << "sorular ";
        QTest::newRow("onaylar") << "onaylar"
                                 << "onaylar ";
        QTest::newRow("uyeler/2") << "uyeler/2"
                                  << "uyeler ";
        QTest::newRow("guvenlik") << "guvenlik"
                                  << "guvenlik ";
        QTest::newRow("akis") << "akis"
                              << "aile_akisi ";
        QTest::newRow("eslesmeler") << "eslesmeler"
                                    << "eslesmeler ";
        QTest::newRow("farklar/1") << "farklar/1"
                                   << "farklar ";
    }
    void hedefler() {
        QFETCH(QString, hedef);
        QFETCH(QString, acilan);
        gAcilanlar.clear();
        QWidget baglam;
        yonlendir::hedefeGit(b, &baglam, hedef);
        // Comparing the whole list also catches a second screen opened by the same target. There
        // is no wait before it, so the opener has to run before hedefeGit returns.
        QCOMPARE(gAcilanlar, acilan.isEmpty() ? QStringList() : QStringList{acilan});
    }

    void baglamsizHicbirSeyAcmaz() {
        gAcilanlar.clear();
        // The same target opens the profile in hedefler, so the null widget is the only
        // difference.
        yonlendir::hedefeGit(b, nullptr, QStringLiteral("kisi/42"));
        QVERIFY(gAcilanlar.isEmpty());
    }
};

QTEST_MAIN(TstYonlendir)
#include "tst_yonlendir.moc"
