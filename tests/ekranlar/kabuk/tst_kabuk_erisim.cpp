// The shell for a keyboard and a screen-reader user: when a dialog or a pushed screen closes,
// the focus is back on the control that opened it (not on the first tab); a page under another
// exposes nothing as showing to assistive tools.
#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/tema.h"
#include "destek/erisim_agaci.h"
#include "destek/oturum.h"
#include "ekranlar/kabuk/kabuk.h"

namespace {
QString ad(QWidget* w) {
    return w ? QString::fromLatin1(w->metaObject()->className()) + u'/' + w->objectName()
             : QStringLiteral("<none>");
}
}  // namespace

class TstKabukErisim : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    std::unique_ptr<GercekSunum> sunum;
    Kabuk* kabuk = nullptr;

    // The shell of a tree's owner at level 4 (the GEDCOM export asks about living people), with
    // dialogs drawn for real and the security page's reads answered.
    void kur() {
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"sahip","rol_etiket":"Sahip","rol_seviye":4})");
        o->servis.yanitla("ayarlar", YerelYanit::json(R"({"ok":true,"ayarlar":{}})"));
        o->servis.yanitla("engellerim", YerelYanit::json(R"({"ok":true,"engeller":[]})"));
        o->servis.yanitla("sikayetlerim", YerelYanit::json(R"({"ok":true,"sikayetler":[]})"));
        o->servis.yanitla("oturumlar", YerelYanit::json(R"({"ok":true,"oturumlar":[]})"));
        o->servis.yanitla("hesap_silme_durumu", YerelYanit::json(R"({"ok":true})"));
        sunum = std::make_unique<GercekSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        kabuk = new Kabuk(o->baglam);
        o->gezgin->kokIcerikAyarla(kabuk);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        o->yukle();
        QTRY_COMPARE(kabuk->kapi(), Kabuk::Kapi::Sekmeler);
    }
    void sekme(const char* ad) {
        auto* d = kabuk->findChild<QToolButton*>(QLatin1String(ad));
        QVERIFY(d);
        d->click();
    }
    // Gives `w` the focus and presses it as a keyboard user does.
    static void klavyeyleBas(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, qobject_cast<QPushButton*>(w) ? Qt::Key_Space : Qt::Key_Return);
    }
    // The security page pushed from its row of the More tab, its first load done.
    QWidget* guvenlikAc() {
        sekme("sekme_daha");
        QWidget* satir = kabuk->findChild<QWidget*>(QStringLiteral("guvenlik"));
        if (!satir) return nullptr;
        klavyeyleBas(satir);
        if (!QTest::qWaitFor([&] { return o->gezgin->derinlik() == 2; })) return nullptr;
        const bool yuklendi = QTest::qWaitFor([&] {
            auto* sil = o->gezgin->ust()->findChild<QPushButton*>(QStringLiteral("hesapSil"));
            return sil && sil->isVisible();
        });
        return yuklendi ? satir : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        Katman::yukselmeSuresiMs = 0;
    }
    void init() { o = std::make_unique<Oturum>(); }
    void cleanup() {
        kabuk = nullptr;
        o.reset();
        sunum.reset();
    }

    // Opened from the keyboard, closed with Esc or "Vazgeç": the focus is where it was.
    void odakAciciyaDoner_data() {
        QTest::addColumn<QString>("acan");     // the More tab's row, or a button of the security page
        QTest::addColumn<QString>("kapatan");  // a button of the dialog; empty: Esc
        QTest::newRow("invitation link, Esc") << "davetBaglantisi"
                                              << "";
        QTest::newRow("invitation link, Vazgeç") << "davetBaglantisi"
                                                 << "vazgec";
        QTest::newRow("GEDCOM export, Esc") << "gedcom"
                                            << "";
        QTest::newRow("GEDCOM export, Vazgeç") << "gedcom"
                                               << "vazgec";
        QTest::newRow("security page, Esc") << "guvenlik"
                                            << "";
        QTest::newRow("delete account, Esc") << "hesapSil"
                                             << "";
        QTest::newRow("delete account, Vazgeç") << "hesapSil"
                                                << "vazgec";
    }
    void odakAciciyaDoner() {
        QFETCH(QString, acan);
        QFETCH(QString, kapatan);
        kur();
        QWidget* w = nullptr;
        if (acan == u"hesapSil") {
            QVERIFY(guvenlikAc());
            w = o->gezgin->ust()->findChild<QPushButton*>(acan);
        } else {
            sekme("sekme_daha");
            w = kabuk->findChild<QWidget*>(acan);
        }
        QVERIFY(w && w->isVisible());
        const int derinlik = o->gezgin->derinlik();
        klavyeyleBas(w);
        if (acan == u"guvenlik") {
            QTRY_COMPARE(o->gezgin->derinlik(), derinlik + 1);
            QTest::qWait(50);  // its first load lands
        } else {
            QTRY_COMPARE(o->gezgin->katmanlar().size(), 1);
        }
        QWidget* odak = QApplication::focusWidget();
        QVERIFY2(odak && odak != w, qPrintable(ad(odak)));  // the focus went into what opened
        if (kapatan.isEmpty()) {
            QTest::keyClick(odak, Qt::Key_Escape);
        } else {
            auto* d = o->gezgin->katmanlar().first()->findChild<QPushButton*>(kapatan);
            QVERIFY(d);
            QTest::mouseClick(d, Qt::LeftButton);
        }
        QTRY_VERIFY(o->gezgin->katmanlar().isEmpty() && o->gezgin->derinlik() == derinlik);
        QCoreApplication::processEvents();
        QVERIFY2(QApplication::focusWidget() == w, qPrintable(ad(QApplication::focusWidget())));
    }

    // With the security page pushed over the shell, the people tab visited before: the rows of
    // its list are in their model, yet none of them is read out as showing.
    void ortulenSayfaGorunmez() {
        kur();
        sekme("sekme_kisiler");
        auto* liste = kabuk->findChild<QAbstractItemView*>(QStringLiteral("kisiListesi"));
        QVERIFY(liste);
        QTRY_COMPARE(liste->model()->rowCount(), 3);
        QVERIFY(erisim_agaci::gosterilenAdlar(o->gezgin.get()).join(u'|').contains(u"Ayşe Yılmaz"));
        QVERIFY(guvenlikAc());
        QCOMPARE(erisim_agaci::gizliAmaGosterilen(o->gezgin.get()), QStringList());
        // What covers them is what is read: the page on top, its title and buttons.
        const QStringList gosterilen = erisim_agaci::gosterilenAdlar(o->gezgin.get());
        QVERIFY(!gosterilen.join(u'|').contains(u"Ayşe Yılmaz"));
        QVERIFY2(gosterilen.contains(QStringLiteral("Dorvandi hesabımı sil")),
                 qPrintable(gosterilen.join(u'|')));
        // Back on the shell, the tab shown is read again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        QCOMPARE(erisim_agaci::gizliAmaGosterilen(o->gezgin.get()), QStringList());
        QVERIFY(!erisim_agaci::gosterilenAdlar(o->gezgin.get()).join(u'|').contains(u"Ayşe Yılmaz"));
        sekme("sekme_kisiler");
        QVERIFY(erisim_agaci::gosterilenAdlar(o->gezgin.get()).join(u'|').contains(u"Ayşe Yılmaz"));
    }
};

QTEST_MAIN(TstKabukErisim)
#include "tst_kabuk_erisim.moc"
