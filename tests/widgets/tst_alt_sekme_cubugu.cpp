// The bottom navigation bar beyond what the screens' own tests walk: the count badge, the
// labels as accessible names, and the keyboard.
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/cerceve/tema.h"
#include "destek/resim.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/sayi_rozeti.h"

namespace {

// Puts the navigation bar at the bottom of a small window and checks its badge, its accessible
// names and its keyboard handling. The window owns the bar through Qt's parent link, so `cubuk` is
// valid only as long as `kok` lives; the unique_ptr lets the whole be returned by value without
// moving the widget itself. The keyboard test works on a real, active window: it starts from item
// 0, sends keys to whatever has the focus, then compares focus, signals and checked state.
struct Pencere {
    std::unique_ptr<QWidget> kok = std::make_unique<QWidget>();
    AltSekmeCubugu* cubuk;

    explicit Pencere(std::initializer_list<AltSekmeCubugu::Oge> ogeler) {
        auto* d = new QVBoxLayout(kok.get());
        d->setContentsMargins(0, 0, 0, 0);
        d->addStretch();
        cubuk = new AltSekmeCubugu(ogeler, kok.get());
        d->addWidget(cubuk);
        kok->resize(420, 120);
    }
};

// Three items are the fewest with a middle one, so moving on (0 to 1), wrapping (0 to 2) and
// skipping a disabled item can be told apart.
Pencere ucluPencere() {
    return Pencere({{QStringLiteral("a"), tema::glif::soyAgaci, QStringLiteral("Örnek ağaç")},
                    {QStringLiteral("b"), tema::glif::kisiler, QStringLiteral("Kişiler")},
                    {QStringLiteral("c"), tema::glif::isilti, QStringLiteral("Keşfet")}});
}

// Gives the index of the focused item, or -1 when the focus is outside the bar.
int odaktaki(const AltSekmeCubugu* c) {
    for (int i = 0; i < c->sayi(); ++i)
        if (c->dugme(i)->hasFocus()) return i;
    return -1;
}

}  // namespace

class TstAltSekmeCubugu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Comes before any widget is made, as the pixels compared later are the theme's colours.
    void initTestCase() { tema::uygula(*qApp); }

    void etiketVeRozet() {
        Pencere p({{QStringLiteral("sekme_ana"), tema::glif::ev, QStringLiteral("Ana Sayfa")},
                   {QStringLiteral("sekme_agac"), tema::glif::soyAgaci, QStringLiteral("Aile Ağacım")},
                   {QStringLiteral("sekme_kisiler"), tema::glif::kisiler, QStringLiteral("Kişiler")},
                   {QStringLiteral("sekme_anilar"), tema::glif::fotograflar, QStringLiteral("Anılar")},
                   {QStringLiteral("sekme_daha"), tema::glif::dahaFazla, QStringLiteral("Daha Fazla")}});
        p.kok->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.kok.get()));
        AltSekmeCubugu* c = p.cubuk;

        // A language change reaches what is read out, not only what is shown.
        c->etiketAta(4, QStringLiteral("More"));
        QCOMPARE(c->dugme(4)->text(), QStringLiteral("More"));
        QCOMPARE(c->dugme(4)->accessibleName(), QStringLiteral("More"));
        QCOMPARE(c->dugme(0)->accessibleName(), QStringLiteral("Ana Sayfa"));

        c->rozetAta(4, 12);
        auto* rozet = c->dugme(4)->findChild<SayiRozeti*>();
        QVERIFY(rozet && rozet->isVisible());
        QCOMPARE(rozet->text(), QStringLiteral("12"));
        // Over the icon, inside its own item.
        QVERIFY(c->dugme(4)->rect().contains(rozet->geometry()));
        // Items that were given no count have no badge widget at all, not a hidden one.
        for (int i = 0; i < 4; ++i) QVERIFY(!c->dugme(i)->findChild<SayiRozeti*>());
        c->seciliAyarla(4);
        resimKaydet(c, QStringLiteral("alt_sekme_cubugu"));
        // Cream under a divider line along its top edge.
        const QImage r = c->grab().toImage();
        QCOMPARE(r.pixelColor(2, 0), tema::renk::kenar);
        QCOMPARE(r.pixelColor(2, 2), tema::renk::krem);
        // The service's counts are 64-bit: past 2^32 is still the count, not its remainder.
        c->rozetAta(4, 4294967301LL);
        QCOMPARE(rozet->text(), QStringLiteral("4294967301"));
        QCOMPARE(rozet->sayi(), 4294967301LL);
        c->rozetAta(4, 0);
        // A count of 0 hides the badge and keeps the widget, so `rozet` stays valid and a later
        // count needs no second one.
        QCOMPARE(c->dugme(4)->findChildren<SayiRozeti*>().size(), 1);
        QVERIFY(!rozet->isVisible());
    }

    void klavye_data() {
        QTest::addColumn<bool>("sagdanSola");
        QTest::addColumn<int>("kapali");  // an item disabled first, or -1
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<int>("odak");
        QTest::addColumn<QList<int>>("secilenler");
        // Arrows and Tab move only the focus; with no Enter or Space the list of picks stays empty
        // and item 0 stays selected.
        QTest::newRow("right moves on") << false << -1 << QList<int>{Qt::Key_Right} << 1 << QList<int>{};
        QTest::newRow("left wraps to the end")
            << false << -1 << QList<int>{Qt::Key_Left} << 2 << QList<int>{};
        // In a mirrored bar the right key goes back by one, and from item 0 that wraps to item 2.
        QTest::newRow("right to left mirrors")
            << true << -1 << QList<int>{Qt::Key_Right} << 2 << QList<int>{};
        QTest::newRow("tab moves on") << false << -1 << QList<int>{Qt::Key_Tab} << 1 << QList<int>{};
        // With item 1 disabled, one press goes from 0 straight to 2.
        QTest::newRow("disabled skipped") << false << 1 << QList<int>{Qt::Key_Right} << 2 << QList<int>{};
        QTest::newRow("enter picks") << false << -1 << QList<int>{Qt::Key_Right, Qt::Key_Return} << 1
                                     << QList<int>{1};
        QTest::newRow("space picks") << false << -1 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}
                                     << 2 << QList<int>{2};
        // Key_Enter is the keypad's key, while Key_Return above is the main one. Picking the item
        // already selected still sends the signal.
        QTest::newRow("selected picked again")
            << false << -1 << QList<int>{Qt::Key_Enter} << 0 << QList<int>{0};
    }
    void klavye() {
        QFETCH(bool, sagdanSola);
        QFETCH(int, kapali);
        QFETCH(QList<int>, tuslar);
        QFETCH(int, odak);
        QFETCH(QList<int>, secilenler);
        Pencere p = ucluPencere();
        AltSekmeCubugu* c = p.cubuk;
        p.kok->setLayoutDirection(sagdanSola ? Qt::RightToLeft : Qt::LeftToRight);
        if (kapali >= 0) c->dugme(kapali)->setEnabled(false);
        QList<int> secilen;
        connect(c, &AltSekmeCubugu::secildi, c, [&](int i) { secilen << i; });
        p.kok->show();
        // Qt gives keyboard focus only within the active window; without this focusWidget() could
        // be null when the keys are sent.
        QApplication::setActiveWindow(p.kok.get());
        QVERIFY(QTest::qWaitForWindowActive(p.kok.get()));
        c->dugme(0)->setFocus(Qt::TabFocusReason);
        // The expected positions are all counted from item 0, so the start is checked before any
        // key is sent.
        QCOMPARE(odaktaki(c), 0);

        // The focused widget is looked up anew for each key, because the key before may have moved
        // the focus.
        for (int tus : tuslar) QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
        QCOMPARE(odaktaki(c), odak);
        QCOMPARE(secilen, secilenler);
        // The last pick is the selection; with none, it is item 0, where the bar starts.
        const int secili = secilenler.isEmpty() ? 0 : secilenler.last();
        QCOMPARE(c->secili(), secili);
        // Exactly one item is checked, the selected one, even when the focus stands on another.
        for (int i = 0; i < c->sayi(); ++i) QCOMPARE(c->dugme(i)->isChecked(), i == secili);
    }
};

QTEST_MAIN(TstAltSekmeCubugu)
#include "tst_alt_sekme_cubugu.moc"
