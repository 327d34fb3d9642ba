// The kit's switch: beside its words in any width and either reading direction, sized with the
// text scale, pressed by pointer, keyboard and assistive tools alike, painted in the theme's
// colours with the knob where its state puts it.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "destek/resim.h"
#include "widgets/anahtar.h"
#include "widgets/yazi.h"

namespace {

const QString kBaslik = QStringLiteral("Haftalık aile özeti");
const QString kAlt = QStringLiteral("Haftada bir ailenizdeki yeni anıları özetleyen bildirim.");

// A page of `genislik` holding one switch, as a screen's column holds it.
struct Sayfa {
    QWidget kok;
    Anahtar* anahtar;
    explicit Sayfa(int genislik, const QString& alt = kAlt) {
        auto* d = new QVBoxLayout(&kok);
        d->setContentsMargins(0, 0, 0, 0);
        anahtar = new Anahtar(kBaslik, alt, &kok);
        anahtar->setObjectName(QStringLiteral("anahtar"));
        d->addWidget(anahtar);
        d->addStretch();
        kok.resize(genislik, 200);
        gorunum_ayar::olcekUygula(&kok);
        kok.show();
    }
    bool hazir() { return QTest::qWaitForWindowExposed(&kok); }
};

}  // namespace

class TstAnahtar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
    }

    // The track leads and the words follow at once, however wide the page: never a switch at
    // one edge of a wide window and its words at the other.
    void sozlerininYaninda_data() {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("sagdanSola");
        QTest::newRow("narrow") << 360 << false;
        QTest::newRow("1920 wide") << 1920 << false;
        QTest::newRow("1920 wide, right to left") << 1920 << true;
    }
    void sozlerininYaninda() {
        QFETCH(int, genislik);
        QFETCH(bool, sagdanSola);
        if (sagdanSola) gorunum_ayar::yonAyarla(Qt::RightToLeft);
        Sayfa s(genislik);
        QVERIFY(s.hazir());
        const QRect iz = s.anahtar->izAlani();
        const QRect baslik = s.anahtar->baslik()->geometry();
        QVERIFY(!iz.isEmpty());
        if (sagdanSola) {
            QCOMPARE(iz.right(), s.anahtar->width() - 1);
            QCOMPARE(iz.left() - baslik.right() - 1, tema::aralik::olagan);
        } else {
            QCOMPARE(iz.left(), 0);
            QCOMPARE(baslik.left() - iz.right() - 1, tema::aralik::olagan);
        }
        // In line with the title's first line, the explaining line under the title.
        const int satir = s.anahtar->baslik()->fontMetrics().height();
        QVERIFY(std::abs(iz.center().y() - (baslik.top() + satir / 2)) <= 1);
        QVERIFY(s.anahtar->altBaslik()->geometry().top() > baslik.bottom());
        // The title painted in the body colour, the line under it grey, as a row's: not in the
        // green of a button's text.
        const auto boyali = [&](Yazi* y, const QColor& renk) {
            const QImage r = y->grab().toImage();
            int n = 0;
            for (int py = 0; py < r.height(); ++py)
                for (int px = 0; px < r.width(); ++px)
                    if (renkYakin(r.pixelColor(px, py), renk, 12)) ++n;
            return n;
        };
        QVERIFY(boyali(s.anahtar->baslik(), tema::renk::metin) > 20);
        QCOMPARE(boyali(s.anahtar->baslik(), tema::renk::yesil), 0);
        QVERIFY(boyali(s.anahtar->altBaslik(), tema::renk::gri) > 20);
        QCOMPARE(boyali(s.anahtar->altBaslik(), tema::renk::yesil), 0);
        resimKaydet(&s.kok, QStringLiteral("anahtar_%1%2").arg(genislik).arg(sagdanSola ? "_rtl" : ""));
    }

    // The text scale grows the track with the words.
    void yaziOlcegiyle() {
        Sayfa s(480);
        QVERIFY(s.hazir());
        const QSize once = s.anahtar->izAlani().size();
        const qreal yaziOnce = s.anahtar->baslik()->fontMetrics().height();
        gorunum_ayar::yaziOlcekAyarla(1.3);
        QApplication::processEvents();
        QTRY_VERIFY(s.anahtar->izAlani().height() > once.height());
        const QSize sonra = s.anahtar->izAlani().size();
        const qreal oran = sonra.height() / qreal(once.height());
        QVERIFY2(std::abs(oran - 1.3) < 0.12, qPrintable(QString::number(oran)));
        QVERIFY(s.anahtar->baslik()->fontMetrics().height() > yaziOnce);
        // The same shape, only larger.
        QVERIFY(std::abs(sonra.width() / qreal(sonra.height()) - once.width() / qreal(once.height())) < 0.1);
        QCOMPARE(s.anahtar->baslik()->geometry().left() - s.anahtar->izAlani().right() - 1,
                 tema::aralik::olagan);
    }

    // Each way of pressing it is one click that flips it; a press in the empty part of a wide
    // row beyond its words is none.
    void basilir_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<bool>("doner");
        QTest::newRow("the track") << "iz" << true;
        QTest::newRow("the words") << "soz" << true;
        QTest::newRow("Space") << "bosluk" << true;
        QTest::newRow("assistive toggle") << "erisim" << true;
        QTest::newRow("far beyond the words") << "uzak" << false;
    }
    void basilir() {
        QFETCH(QString, yol);
        QFETCH(bool, doner);
        Sayfa s(1920, {});
        QVERIFY(s.hazir());
        Anahtar* a = s.anahtar;
        QSignalSpy tiklama(a, &QAbstractButton::clicked);
        QSignalSpy donus(a, &QAbstractButton::toggled);
        if (yol == u"iz") {
            QTest::mouseClick(a, Qt::LeftButton, {}, a->izAlani().center());
        } else if (yol == u"soz") {
            // The title's words, not only its label's box.
            const int x =
                a->baslik()->geometry().left() + a->baslik()->fontMetrics().horizontalAdvance(kBaslik) / 2;
            QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(x, a->baslik()->geometry().center().y()));
        } else if (yol == u"bosluk") {
            a->setFocus();
            QTest::keyClick(a, Qt::Key_Space);
        } else if (yol == u"erisim") {
            QAccessibleInterface* e = QAccessible::queryAccessibleInterface(a);
            QVERIFY(e && e->actionInterface());
            QCOMPARE(e->role(), QAccessible::CheckBox);
            QCOMPARE(e->actionInterface()->actionNames().first(), QAccessibleActionInterface::toggleAction());
            e->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(a->width() - 20, a->height() / 2));
        }
        QCOMPARE(tiklama.size(), doner ? 1 : 0);
        QCOMPARE(donus.size(), doner ? 1 : 0);
        QCOMPARE(a->isChecked(), doner);
    }

    // What assistive tools read: the title, the line under it, the state.
    void erisim() {
        Sayfa s(480);
        QVERIFY(s.hazir());
        QAccessibleInterface* e = QAccessible::queryAccessibleInterface(s.anahtar);
        QVERIFY(e);
        QCOMPARE(e->text(QAccessible::Name), kBaslik);
        QCOMPARE(e->text(QAccessible::Description), kAlt);
        QVERIFY(e->state().checkable);
        QVERIFY(!e->state().checked);
        s.anahtar->setChecked(true);
        QVERIFY(e->state().checked);
        QCOMPARE(s.anahtar->focusPolicy(), Qt::StrongFocus);
    }

    // On: a green track, the white knob at the trailing end. Off: a sand track with a grey
    // line, the grey knob at the leading end. Mirrored right to left.
    void renkler_data() {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<bool>("sagdanSola");
        QTest::newRow("on") << true << false;
        QTest::newRow("off") << false << false;
        QTest::newRow("on, right to left") << true << true;
        QTest::newRow("off, right to left") << false << true;
    }
    void renkler() {
        QFETCH(bool, acik);
        QFETCH(bool, sagdanSola);
        if (sagdanSola) gorunum_ayar::yonAyarla(Qt::RightToLeft);
        Sayfa s(480);
        QVERIFY(s.hazir());
        s.anahtar->setChecked(acik);
        const QImage r = s.anahtar->grab().toImage();
        const qreal oran = r.devicePixelRatio();
        const QRect iz = s.anahtar->izAlani();
        const int ceyrek = iz.width() / 4;
        const QPoint bas(sagdanSola ? iz.right() - ceyrek : iz.left() + ceyrek, iz.center().y());
        const QPoint son(sagdanSola ? iz.left() + ceyrek : iz.right() - ceyrek, iz.center().y());
        const QColor basta = r.pixelColor(bas * oran), sonda = r.pixelColor(son * oran);
        if (acik) {
            QVERIFY2(renkYakin(basta, tema::renk::yesil, 20), qPrintable(basta.name()));
            QVERIFY2(renkYakin(sonda, tema::renk::beyaz, 20), qPrintable(sonda.name()));
        } else {
            QVERIFY2(renkYakin(basta, tema::renk::gri, 20), qPrintable(basta.name()));
            QVERIFY2(renkYakin(sonda, tema::renk::kum, 20), qPrintable(sonda.name()));
        }
    }
};

QTEST_MAIN(TstAnahtar)
#include "tst_anahtar.moc"
