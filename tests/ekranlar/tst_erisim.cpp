// Keyboard and assistive access across the screens, driven only as a keyboard user or an
// assistive tool would: key events and the actions of QAccessibleInterface, checking what
// opens. The tab bars of the shell and the guest mode, the tree canvas, the people list, the
// sign-in screen, and the guest road from the sign-in screen to its three tabs.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/katman.h"
#include "core/cerceve/odak_halkasi.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "destek/agac_ornekleri.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/agac/agac_ekrani.h"
#include "ekranlar/kabuk/kabuk.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisiler_ekrani.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "main.h"

namespace {

// The first shown item of role `rol` named `ad` under `kok`, depth first.
QAccessibleInterface* erisimBul(QAccessibleInterface* kok, QAccessible::Role rol, const QString& ad) {
    if (!kok || kok->state().invisible) return nullptr;
    if (kok->role() == rol && kok->text(QAccessible::Name) == ad) return kok;
    for (int i = 0; i < kok->childCount(); ++i)
        if (auto* b = erisimBul(kok->child(i), rol, ad)) return b;
    return nullptr;
}

QAccessibleInterface* pencereden(QWidget* w, QAccessible::Role rol, const QString& ad) {
    return erisimBul(QAccessible::queryAccessibleInterface(w->window()), rol, ad);
}

// Runs the named action of `a`, which must offer it.
bool eylemYap(QAccessibleInterface* a, const QString& eylem) {
    if (!a || !a->actionInterface() || !a->actionInterface()->actionNames().contains(eylem)) return false;
    a->actionInterface()->doAction(eylem);
    return true;
}

// The names of the selected page tabs under the tab list `liste`.
QStringList seciliSekmeler(QAccessibleInterface* liste) {
    QStringList s;
    for (int i = 0; liste && i < liste->childCount(); ++i)
        if (auto* c = liste->child(i); c && c->role() == QAccessible::PageTab && c->state().selected)
            s << c->text(QAccessible::Name);
    return s;
}

Kayit agacKaydi(int rol) {
    Kayit k = Kayit::nesne();
    k.ata("id", 7);
    k.ata("ad", "Ak ailesi");
    k.ata("rol_seviye", rol);
    return k;
}

// `n` people of one surname: a list longer than its view.
std::shared_ptr<const AgacVeri> uzunListe(int n) {
    QByteArray kisiler;
    for (int i = 1; i <= n; ++i)
        kisiler += QByteArray(i > 1 ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"ad":"Kişi )" +
                   QByteArray::number(100 + i) + R"(","soyad":"Zorlu"})";
    return std::make_shared<const AgacVeri>(
        *Kayit::ayristir(QByteArray(R"({"kisiler":[)" + kisiler + R"(],"aileler":[],"cocuklar":[]})")));
}

// What the focused card is, in the canvas's reading order: -1 for none.
int odakSirasi(AgacTuvali* t) {
    if (!t->odakKart()) return -1;
    // Reading order: rows top to bottom, left to right.
    std::vector<quint32> sira;
    for (quint32 i = 0; i < t->sahne()->duzen().kartlar.size(); ++i) sira.push_back(i);
    std::stable_sort(sira.begin(), sira.end(), [t](quint32 a, quint32 b) {
        const QRectF ra = t->sahne()->kartAlani(a), rb = t->sahne()->kartAlani(b);
        if (std::abs(ra.top() - rb.top()) >= agac_duzen::kartYukseklik / 2) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return int(std::find(sira.begin(), sira.end(), *t->odakKart()) - sira.begin());
}

}  // namespace

class TstErisim : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QList<AcilanRota> acilanlar;

    // The shell over the session's standard family, on its tab page.
    Kabuk* kabukAc() {
        auto* kabuk = new Kabuk(o->baglam);
        o->gezgin->kokIcerikAyarla(kabuk);
        o->gezgin->show();
        o->yukle();
        if (!QTest::qWaitFor([&] { return kabuk->kapi() == Kabuk::Kapi::Sekmeler; })) return nullptr;
        return kabuk;
    }
    // The tree tab over the sample family A, with a canvas of 800 × 600.
    std::unique_ptr<AgacEkrani> agacAc() {
        o->durum->yerelAgacKur(agacKaydi(2), ornekA(1));
        auto ekran = std::make_unique<AgacEkrani>(o->baglam, false);
        ekran->resize(800, 800);
        ekran->show();
        if (!QTest::qWaitForWindowExposed(ekran.get())) return nullptr;
        QTest::qWait(1);
        return ekran;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        acilanlar.clear();
    }
    void cleanup() {
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The shell's bar: page tabs, one selected, each opened by its action or by Ctrl+digit,
    // the keys shown in its tooltip; never the check box whose toggle only marked a tab.
    void kabukSekmeleri_data() {
        QTest::addColumn<QString>("sekme");
        QTest::addColumn<bool>("tusla");
        QTest::addColumn<int>("acilan");
        QTest::newRow("erisim: Kişiler") << "Kişiler" << false << 2;
        QTest::newRow("erisim: Daha Fazla") << "Daha Fazla" << false << 4;
        QTest::newRow("erisim: Aile Ağacım") << "Aile Ağacım" << false << 1;
        QTest::newRow("Ctrl+3") << "Kişiler" << true << 2;
        QTest::newRow("Ctrl+5") << "Daha Fazla" << true << 4;
    }
    void kabukSekmeleri() {
        QFETCH(QString, sekme);
        QFETCH(bool, tusla);
        QFETCH(int, acilan);
        Kabuk* kabuk = kabukAc();
        QVERIFY(kabuk);
        auto* a = pencereden(kabuk, QAccessible::PageTab, sekme);
        QVERIFY2(a, qPrintable(sekme));
        QCOMPARE(a->parent()->role(), QAccessible::PageTabList);
        QVERIFY(!a->state().checkable);
        QVERIFY(!a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        QCOMPARE(seciliSekmeler(a->parent()), QStringList{dil::ce(QStringLiteral("Ana Sayfa"))});
        const QString tuslar =
            QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + acilan)).toString(QKeySequence::NativeText);
        QCOMPARE(a->text(QAccessible::Name), sekme);
        QVERIFY2(static_cast<QWidget*>(a->object())->toolTip().endsWith(QStringLiteral(" (") + tuslar + u')'),
                 qPrintable(static_cast<QWidget*>(a->object())->toolTip()));

        if (tusla)
            QTest::keySequence(kabuk->window(), QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + acilan)));
        else
            QVERIFY(eylemYap(a, QAccessibleActionInterface::pressAction()));
        QCOMPARE(kabuk->sekme(), acilan);
        QVERIFY(kabuk->sekmeIcerigi(acilan)->isVisible());
        QCOMPARE(seciliSekmeler(a->parent()), QStringList{sekme});
        // Back home by its own tab.
        QVERIFY(eylemYap(pencereden(kabuk, QAccessible::PageTab, dil::ce(QStringLiteral("Ana Sayfa"))),
                         QAccessibleActionInterface::pressAction()));
        QCOMPARE(kabuk->sekme(), 0);
        QCOMPARE(seciliSekmeler(a->parent()), QStringList{dil::ce(QStringLiteral("Ana Sayfa"))});
    }

    // A dialog over the shell keeps the keys: Ctrl+digit does not switch the tab beneath it.
    void kabukSekmeleriKatmanAltinda() {
        Kabuk* kabuk = kabukAc();
        QVERIFY(kabuk);
        auto* icerik = new QPushButton(QStringLiteral("Tamam"));
        auto bekleyen = o->gezgin->diyalog(icerik);
        QTRY_VERIFY(icerik->hasFocus());
        QTest::keySequence(icerik, QKeySequence(Qt::CTRL | Qt::Key_3));
        QCOMPARE(kabuk->sekme(), 0);
        QTest::keyClick(icerik, Qt::Key_Escape);
        QTRY_VERIFY(o->gezgin->katmanlar().isEmpty());
        QTest::keySequence(kabuk->window(), QKeySequence(Qt::CTRL | Qt::Key_3));
        QCOMPARE(kabuk->sekme(), 2);
    }

    // Alt+Left is back: it closes the top sheet as Esc would (not one that must be answered),
    // else the top page; the back button's tooltip shows it.
    void geriTuslari() {
        Gezgin& g = *o->gezgin;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto* sayfa = new QWidget;
        auto* geri = Gezgin::geriDugmesi(sayfa);
        auto* alan = new QLineEdit(sayfa);
        auto bekleyen = g.push(sayfa);
        QCOMPARE(g.derinlik(), 2);
        QVERIFY(geri->toolTip().endsWith(Gezgin::geriTuslari().toString(QKeySequence::NativeText) + u')'));
        QCOMPARE(geri->accessibleName(), dil::ce(QStringLiteral("Geri")));

        KatmanSecenek zorunlu;
        zorunlu.escKapatir = false;
        auto* soru = new QPushButton(QStringLiteral("Tamam"));
        auto zorunluBekleyen = g.diyalog(soru, zorunlu);
        QTRY_VERIFY(soru->hasFocus());
        QTest::keySequence(soru, Gezgin::geriTuslari());
        QCOMPARE(g.katmanlar().size(), 1);
        Gezgin::kapat(soru);
        QTRY_VERIFY(g.katmanlar().isEmpty());

        auto* panel = new QPushButton(QStringLiteral("Tamam"));
        auto panelBekleyen = g.altPanel(panel);
        QTRY_VERIFY(panel->hasFocus());
        QTest::keySequence(panel, Gezgin::geriTuslari());
        QTRY_VERIFY(g.katmanlar().isEmpty());
        QCOMPARE(g.derinlik(), 2);

        alan->setFocus();
        QTest::keySequence(alan, Gezgin::geriTuslari());
        QCOMPARE(g.derinlik(), 1);
    }

    // The tree canvas by keyboard: Tab comes in on the first card (Shift+Tab on the last),
    // Tab and the arrows go from card to card, Enter and the menu keys open the summary sheet
    // of the focused card.
    void agacTuvali_data() {
        QTest::addColumn<QString>("giris");  // how the focus comes in: "tab" or "geri"
        QTest::addColumn<QList<QKeySequence>>("tuslar");
        QTest::addColumn<int>("odak");   // the focused card afterwards, in reading order
        QTest::addColumn<bool>("ozet");  // whether the sheet opened
        using Tuslar = QList<QKeySequence>;
        const QKeySequence asagi(Qt::Key_Down), yukari(Qt::Key_Up);
        QTest::newRow("tab in, enter") << "tab" << Tuslar{QKeySequence(Qt::Key_Return)} << 0 << true;
        QTest::newRow("tab, tab, space")
            << "tab" << Tuslar{QKeySequence(Qt::Key_Tab), QKeySequence(Qt::Key_Space)} << 1 << true;
        QTest::newRow("shift+tab in") << "geri" << Tuslar{} << -1 << false;
        QTest::newRow("shift+tab in, shift+tab")
            << "geri" << Tuslar{QKeySequence(Qt::SHIFT | Qt::Key_Backtab)} << -2 << false;
        QTest::newRow("down then up") << "tab" << Tuslar{asagi, yukari} << 0 << false;
        QTest::newRow("menu key") << "tab" << Tuslar{QKeySequence(Qt::Key_Menu)} << 0 << true;
        QTest::newRow("shift+f10") << "tab" << Tuslar{asagi, QKeySequence(Qt::SHIFT | Qt::Key_F10)} << -4
                                   << true;
    }
    void agacTuvali() {
        QFETCH(QString, giris);
        QFETCH(QList<QKeySequence>, tuslar);
        QFETCH(int, odak);
        QFETCH(bool, ozet);
        auto ekran = agacAc();
        QVERIFY(ekran);
        AgacTuvali* t = ekran->tuval();
        QTRY_VERIFY(t->sahne());
        const int n = int(t->sahne()->duzen().kartlar.size());
        QVERIFY(n >= 4);
        // From the stop before the canvas (the last root chip) or the one after (the add button).
        const auto cipler =
            ekran->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^kokCipi_")));
        QWidget* once = cipler.last();
        QWidget* sonra = ekran->findChild<QToolButton*>(QStringLiteral("uyeEkleDugmesi"));
        QVERIFY(once && sonra);
        if (giris == u"tab") {
            once->setFocus(Qt::TabFocusReason);
            QTest::keyClick(once, Qt::Key_Tab);
        } else {
            sonra->setFocus(Qt::TabFocusReason);
            QTest::keyClick(sonra, Qt::Key_Tab, Qt::ShiftModifier);
        }
        QVERIFY(t->hasFocus());
        const int yer = giris == u"tab" ? 0 : n - 1;
        QCOMPARE(odakSirasi(t), yer);
        for (const QKeySequence& tus : tuslar) QTest::keySequence(t, tus);
        if (odak == -4) {
            // Down goes to a card below the first one.
            QVERIFY(t->sahne()->kartAlani(*t->odakKart()).top() > t->sahne()->kartAlani(0).top() - 1);
            QVERIFY(odakSirasi(t) > 0);
        } else {
            QCOMPARE(odakSirasi(t), odak < 0 ? n + odak : odak);
        }
        const qint64 kisi = t->sahne()->duzen().kartlar[*t->odakKart()].kisiId;
        QCOMPARE(o->sunum.gunluk(), ozet ? QStringList{"altPanel: agacOzet"} : QStringList{});
        if (ozet) QCOMPARE(ekran->secili(), std::optional<qint64>(kisi));
        // The focused card is in view and the canvas tells assistive tools which it is.
        QVERIFY(t->rect().contains(t->kartEkranAlani(*t->odakKart())));
        auto* tuvalErisimi = QAccessible::queryAccessibleInterface(t);
        QVERIFY(tuvalErisimi->focusChild());
        QVERIFY(tuvalErisimi->focusChild()->state().focused);
        QCOMPARE(tuvalErisimi->focusChild()->text(QAccessible::Name), t->sahne()->erisimAdi(*t->odakKart()));
    }

    // Zoomed in, every card Tab reaches is brought into view.
    void agacGorunumuIzler() {
        auto ekran = agacAc();
        QVERIFY(ekran);
        AgacTuvali* t = ekran->tuval();
        QTRY_VERIFY(t->sahne());
        t->yakinlastir(AgacTuvali::enCokOlcek, {0, 0});
        t->setFocus(Qt::TabFocusReason);
        const int n = int(t->sahne()->duzen().kartlar.size());
        for (int i = 1; i < n; ++i) {
            QTest::keyClick(t, Qt::Key_Tab);
            QCOMPARE(odakSirasi(t), i);
            QVERIFY2(t->rect().contains(t->kartEkranAlani(*t->odakKart())), qPrintable(QString::number(i)));
        }
        // Past the last card Tab leaves the canvas.
        QTest::keyClick(t, Qt::Key_Tab);
        QVERIFY(!t->hasFocus());
    }

    // The ring around the focused card, in both languages and both text scales, saved for a
    // look by eye.
    void agacOdakResmi_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        for (const char* d : {"tr", "en"})
            for (double olcek : {1.0, 1.3})
                QTest::addRow("%s %.1f", d, olcek) << QString::fromLatin1(d) << olcek;
    }
    void agacOdakResmi() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        auto ekran = agacAc();
        QVERIFY(ekran);
        gorunum_ayar::olcekUygula(ekran.get());
        AgacTuvali* t = ekran->tuval();
        QTRY_VERIFY(t->sahne());
        QTest::qWait(1);
        auto* cip = ekran->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^kokCipi_"))).last();
        cip->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cip, Qt::Key_Tab);
        QTest::keyClick(t, Qt::Key_Right);
        QVERIFY(t->hasFocus() && t->odakKart());
        // The ring's green just above the card's top edge, the parchment further out.
        const QRect kart = t->kartEkranAlani(*t->odakKart());
        const QImage resim = t->grab().toImage();
        const auto yesilMi = [&](QPoint n) {
            const QColor c = resim.pixelColor(n * resim.devicePixelRatio());
            const QColor y = tema::renk::yesil;
            return std::abs(c.red() - y.red()) + std::abs(c.green() - y.green()) +
                       std::abs(c.blue() - y.blue()) <
                   60;
        };
        QVERIFY(yesilMi({kart.center().x(), kart.top() - 3}) || yesilMi({kart.center().x(), kart.top() - 4}));
        QVERIFY(!yesilMi({kart.center().x(), kart.top() - 9}));
        ekran->grab().save(gorselYolu(QStringLiteral("odak_agac_%1_%2.png").arg(dil).arg(olcek, 0, 'f', 1)));
        // A click puts the ring away.
        QTest::mouseClick(t, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!odak_halkasi::klavyede());
    }

    // Ctrl+F goes to the root choice: the chosen chip, from wherever the focus is in the tab;
    // the chips' tooltips show the keys.
    void agacKokSecimi() {
        auto ekran = agacAc();
        QVERIFY(ekran);
        QTRY_VERIFY(ekran->tuval()->sahne());
        auto* anne = ekran->findChild<QPushButton*>(QStringLiteral("kokCipi_anne"));
        QVERIFY(anne);
        QTest::mouseClick(anne, Qt::LeftButton);
        ekran->tuval()->setFocus(Qt::TabFocusReason);
        QTest::keySequence(ekran->tuval(), QKeySequence(Qt::CTRL | Qt::Key_F));
        QVERIFY(anne->hasFocus());
        QVERIFY(anne->toolTip().endsWith(
            QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText) + u')'));
        // Shift+Tab goes to the chip before it, Space picks that one.
        QTest::keyClick(anne, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("kokCipi_baba"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(ekran->kokSecimi(), QStringLiteral("baba"));
    }

    // The cards' actions: press opens the sheet as a tap, the menu action as a right click,
    // focus moves the keyboard focus there.
    void agacKartEylemleri_data() {
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<bool>("ozet");
        QTest::newRow("press") << QAccessibleActionInterface::pressAction() << true;
        QTest::newRow("showMenu") << QAccessibleActionInterface::showMenuAction() << true;
        QTest::newRow("setFocus") << QAccessibleActionInterface::setFocusAction() << false;
    }
    void agacKartEylemleri() {
        QFETCH(QString, eylem);
        QFETCH(bool, ozet);
        auto ekran = agacAc();
        QVERIFY(ekran);
        QTRY_VERIFY(ekran->tuval()->sahne());
        auto* tuval = pencereden(ekran.get(), QAccessible::Graphic, dil::ce(QStringLiteral("Aile ağacı")));
        QVERIFY(tuval);
        QVERIFY(tuval->childCount() >= 2);
        auto* kart = tuval->child(1);
        QCOMPARE(kart->role(), QAccessible::Button);
        QVERIFY(eylemYap(kart, eylem));
        QCOMPARE(o->sunum.gunluk(), ozet ? QStringList{"altPanel: agacOzet"} : QStringList{});
        if (ozet) {
            QVERIFY(ekran->secili());
            QVERIFY(kart->state().selected);
        } else {
            QVERIFY(ekran->tuval()->hasFocus());
            QVERIFY(kart->state().focused);
        }
    }

    // The people list: coming in by Tab and pressing Down goes on from the rows in view, also
    // after the list was refilled; never back to the top.
    void kisiListesiAsagi_data() {
        QTest::addColumn<int>("kaydir");   // rows scrolled before the keys
        QTest::addColumn<bool>("yenile");  // the tree reloaded between
        QTest::addColumn<int>("asagi");    // Down presses
        QTest::addColumn<int>("fark");     // the current row afterwards, from the first row in view
        QTest::newRow("top, one down") << 0 << false << 1 << 1;
        QTest::newRow("scrolled, one down") << 12 << false << 1 << 1;
        QTest::newRow("scrolled, three down") << 12 << false << 3 << 3;
        QTest::newRow("reloaded, one down") << 12 << true << 1 << 1;
    }
    void kisiListesiAsagi() {
        QFETCH(int, kaydir);
        QFETCH(bool, yenile);
        QFETCH(int, asagi);
        QFETCH(int, fark);
        o->durum->yerelAgacKur(agacKaydi(3), uzunListe(60));
        KisilerEkrani ekran(o->baglam, QStringLiteral("tumu"));
        ekran.resize(420, 640);
        ekran.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ekran));
        auto* liste = ekran.findChild<QListView*>(QStringLiteral("kisiListesi"));
        const int satir = liste->sizeHintForRow(0);
        liste->verticalScrollBar()->setValue(kaydir * satir);
        const int ilk =
            liste->indexAt(QPoint(4, 1)).row() + (liste->visualRect(liste->indexAt(QPoint(4, 1))).top() < 0);
        liste->setFocus(Qt::TabFocusReason);
        QCOMPARE(liste->currentIndex().row(), ilk);
        if (yenile) {
            o->durum->yerelAgacKur(agacKaydi(3), uzunListe(60));
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < asagi; ++i) QTest::keyClick(liste, Qt::Key_Down);
        QCOMPARE(liste->currentIndex().row(), ilk + fark);
        const QRect yer = liste->visualRect(liste->currentIndex());
        QVERIFY(yer.top() >= 0 && yer.bottom() < liste->viewport()->height());
        // The current row wears the ring, just inside its top edge.
        const QImage resim = liste->viewport()->grab().toImage();
        QVERIFY(
            renkYakin(resim.pixelColor(QPoint(yer.center().x(), yer.top() + 2) * resim.devicePixelRatio()),
                      tema::renk::yesil));
        if (kaydir > 0 && !yenile && asagi == 1)
            ekran.grab().save(gorselYolu(QStringLiteral("odak_liste.png")));
    }

    // A row's press opens the person as a click does; Enter as well; Ctrl+F goes to the search.
    void kisiListesiEylemleri() {
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar);
        o->durum->yerelAgacKur(agacKaydi(3), uzunListe(8));
        KisilerEkrani ekran(o->baglam, QStringLiteral("tumu"));
        ekran.resize(420, 640);
        ekran.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ekran));
        auto* liste = pencereden(&ekran, QAccessible::List, dil::ce(QStringLiteral("Kişiler")));
        QVERIFY(liste);
        QCOMPARE(liste->childCount(), 8);
        auto* satir = liste->child(3);
        QCOMPARE(satir->role(), QAccessible::ListItem);
        QCOMPARE(satir->text(QAccessible::Name),
                 ekran.model()->index(3).data(Qt::AccessibleTextRole).toString());
        QVERIFY(satir->text(QAccessible::Name).startsWith(ekran.model()->index(3).data().toString()));
        QVERIFY(eylemYap(satir, QAccessibleActionInterface::pressAction()));
        QCOMPARE(acilanlar.size(), 1);
        QCOMPARE(std::any_cast<qint64>(acilanlar[0].arguman), ekran.model()->kimlik(3));

        QVERIFY(eylemYap(liste->child(5), QAccessibleActionInterface::setFocusAction()));
        auto* gorunum = ekran.findChild<QListView*>(QStringLiteral("kisiListesi"));
        QVERIFY(gorunum->hasFocus());
        QVERIFY(liste->child(5)->state().focused);
        QTest::keyClick(gorunum, Qt::Key_Return);
        QCOMPARE(acilanlar.size(), 2);
        QCOMPARE(std::any_cast<qint64>(acilanlar[1].arguman), ekran.model()->kimlik(5));

        QTest::keySequence(gorunum, QKeySequence(Qt::CTRL | Qt::Key_F));
        auto* arama = ekran.findChild<QLineEdit*>(QStringLiteral("aramaGirdi"));
        QVERIFY(arama->hasFocus());
        QVERIFY(arama->toolTip().endsWith(
            QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText) + u')'));
    }

    // The sign-in screen opens with its first field focused, and Tab runs top to bottom with
    // every stop shown.
    void girisEkrani() {
        uygulama::TarneloUygulama kok(o->baglam);
        kok.resize(480, 940);
        kok.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kok));
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("eposta"));
        QStringList sira;
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w && w->isVisible());
            sira << w->objectName();
        }
        QCOMPARE(sira, (QStringList{"sifre", "gonderDugmesi", "misafirDugmesi", "hesapOlustur",
                                    "sifremiUnuttum", "dilDugmesi", "modEposta", "modTelefon", "eposta"}));
        // Shift+Tab walks back the same way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("modTelefon"));
    }

    // The guest road walked by assistive actions alone: the sign-in screen's guest button,
    // then the guest mode's people, discover and tree tabs, each opening its page.
    void misafirYolu() {
        uygulama::TarneloUygulama kok(o->baglam);
        kok.resize(480, 940);
        kok.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kok));
        auto* misafir =
            pencereden(&kok, QAccessible::Button, dil::ce(QStringLiteral("Misafir olarak göz at")));
        QVERIFY(misafir);
        QVERIFY(eylemYap(misafir, QAccessibleActionInterface::pressAction()));
        MisafirEkrani* ekran = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (ekran = qobject_cast<MisafirEkrani*>(kok.gezgin()->ust())); }));
        QTRY_VERIFY(ekran->isVisible());
        auto* sekmeler = ekran->findChild<QStackedWidget*>(QStringLiteral("misafirSekmeleri"));
        QVERIFY(sekmeler);
        const struct {
            const char* ad;
            int sira;
        } yol[] = {{"Kişiler", 1}, {"Keşfet", 2}, {"Örnek ağaç", 0}};
        for (const auto& adim : yol) {
            const QString ad = dil::ce(QString::fromUtf8(adim.ad));
            auto* sekme = pencereden(ekran, QAccessible::PageTab, ad);
            QVERIFY2(sekme, adim.ad);
            QCOMPARE(sekme->parent()->role(), QAccessible::PageTabList);
            QVERIFY(eylemYap(sekme, QAccessibleActionInterface::pressAction()));
            QCOMPARE(ekran->sekme(), adim.sira);
            QCOMPARE(sekmeler->currentIndex(), adim.sira);
            QVERIFY(sekmeler->currentWidget()->isVisible());
            QCOMPARE(seciliSekmeler(sekme->parent()), QStringList{ad});
        }
        // The tree tab's canvas is there for the assistive tool, its cards pressable.
        auto* tuval = pencereden(ekran, QAccessible::Graphic, dil::ce(QStringLiteral("Aile ağacı")));
        QVERIFY(tuval);
        QTRY_VERIFY(tuval->childCount() > 0);
        QVERIFY(tuval->child(0)->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }
};

QTEST_MAIN(TstErisim)
#include "tst_erisim.moc"
