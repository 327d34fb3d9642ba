// The view kit under the keyboard and assistive tools: every button's action is a click (the
// chip's toggle too), and one focus ring shows on every focusable kind while the keyboard
// moves the focus, gone at the next mouse press; drawn in Turkish and English at 1.0 and 1.3.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/odak_halkasi.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/kurulu_dil.h"
#include "destek/resim.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/erisim.h"
#include "widgets/liste_satiri.h"
#include "widgets/yuzen_dugme.h"

namespace {

// One control of each focusable kind, by name; `ebeveyn` holds it.
QWidget* turYap(const QString& tur, QWidget* ebeveyn) {
    const auto ce = [](const char* t) { return dil::ce(QString::fromUtf8(t)); };
    if (tur == u"dolu") return new Dugme(ce("Giriş yap"), DugmeTuru::Dolu, ebeveyn);
    if (tur == u"tehlike") return new Dugme(ce("Tekrar dene"), DugmeTuru::Tehlike, ebeveyn);
    if (tur == u"cizgili") return new Dugme(ce("Vazgeç"), DugmeTuru::Cizgili, ebeveyn);
    if (tur == u"metin") return new Dugme(ce("Şifremi unuttum"), DugmeTuru::Metin, ebeveyn);
    if (tur == u"cip") return new Dugme(ce("Yaşayanlar"), DugmeTuru::Cip, ebeveyn);
    if (tur == u"ikon") return new IkonDugme(tema::glif::yenile, ce("Yenile"), ebeveyn);
    if (tur == u"satir") {
        auto* s = new ListeSatiri(ce("Bildirimler"), {}, ebeveyn);
        s->ondeSimgeAta(tema::glif::bildirim, tema::renk::yesil);
        return s;
    }
    if (tur == u"kutucuk") {
        auto* k = new Dokunulur(ebeveyn);
        tema::turAta(k, tema::Tur::Kart);
        k->setMinimumSize(120, 56);
        k->setAccessibleName(ce("Kişiler"));
        return k;
    }
    if (tur == u"sekme") {
        auto* c = new AltSekmeCubugu({{QStringLiteral("s0"), tema::glif::ev, ce("Ana Sayfa")},
                                      {QStringLiteral("s1"), tema::glif::soyAgaci, ce("Aile Ağacım")}},
                                     ebeveyn);
        return c->dugme(0);
    }
    if (tur == u"girdi") return new QLineEdit(ebeveyn);
    return nullptr;
}

// Whether the ring's green is drawn a little outside the top edge of `w` (in its window).
bool halkaVar(QWidget* w) {
    QWidget* pencere = w->window();
    const QImage resim = pencere->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint ust = w->mapTo(pencere, QPoint(w->width() / 2, 0));
    const qreal oran = resim.devicePixelRatio();
    for (int dy = 2; dy <= 4; ++dy)
        if (renkYakin(resim.pixelColor(QPointF(ust.x() * oran, (ust.y() - dy) * oran).toPoint()),
                      tema::renk::yesil))
            return true;
    return false;
}

// A page of a button and then a control of kind `tur`; the button has the focus and Tab has
// been pressed on it, so the control holds the focus as a keyboard user would have put it
// there. Gives the control.
QWidget* tablaGel(QWidget& sayfa, const QString& tur, int pay, Qt::Alignment hiza = {}) {
    auto* duzen = new QVBoxLayout(&sayfa);
    duzen->setContentsMargins(pay, pay, pay, pay);
    auto* once = new Dugme(QStringLiteral("·"), DugmeTuru::Metin, &sayfa);
    duzen->addWidget(once);
    QWidget* hedef = turYap(tur, &sayfa);
    duzen->addWidget(tur == u"sekme" ? hedef->parentWidget() : hedef, 0, hiza);
    duzen->addStretch();
    gorunum_ayar::olcekUygula(&sayfa);
    sayfa.show();
    if (!QTest::qWaitForWindowExposed(&sayfa)) return nullptr;
    once->setFocus();
    QTest::keyClick(once, Qt::Key_Tab);
    return hedef;
}

}  // namespace

class TstKlavyeErisimi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void cleanup() { gorunum_ayar::yaziOlcekAyarla(1.0); }

    // What each kind of button offers an assistive tool, and that its action is one click:
    // the chip's toggle used to flip the check without the click its screen listens to.
    void dugmeEylemleri_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<int>("rol");
        QTest::addColumn<QString>("eylem");
        QTest::newRow("dolu") << "dolu" << true << int(QAccessible::Button)
                              << QAccessibleActionInterface::pressAction();
        QTest::newRow("cip") << "cip" << true << int(QAccessible::CheckBox)
                             << QAccessibleActionInterface::toggleAction();
        QTest::newRow("ikon") << "ikon" << true << int(QAccessible::Button)
                              << QAccessibleActionInterface::pressAction();
        QTest::newRow("yuzen") << "yuzen" << true << int(QAccessible::Button)
                               << QAccessibleActionInterface::pressAction();
        QTest::newRow("kapali cip") << "cip" << false << int(QAccessible::CheckBox)
                                    << QAccessibleActionInterface::toggleAction();
    }
    void dugmeEylemleri() {
        QFETCH(QString, tur);
        QFETCH(bool, acik);
        QFETCH(int, rol);
        QFETCH(QString, eylem);
        QWidget sayfa;
        sayfa.resize(300, 200);
        auto* d = qobject_cast<QAbstractButton*>(
            tur == u"yuzen" ? new YuzenDugme(tema::glif::kisiEkle, QStringLiteral("Yeni üye ekle"), &sayfa)
                            : turYap(tur, &sayfa));
        QVERIFY(d);
        d->setEnabled(acik);
        QSignalSpy tiklandi(d, &QAbstractButton::clicked);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(d);
        QCOMPARE(int(a->role()), rol);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QCOMPARE(a->actionInterface()->actionNames().contains(eylem), acik);
        a->actionInterface()->doAction(eylem);
        QCOMPARE(tiklandi.count(), acik ? 1 : 0);
        if (d->isCheckable()) {
            QVERIFY(a->state().checkable);
            QCOMPARE(a->state().checked, acik);
            QCOMPARE(d->isChecked(), acik);
        }
    }

    // A screen's own button class (no Q_OBJECT, so Qt's interface would be taken for it) gets
    // the kit's: its toggle is a click.
    void ekranDugmesi() {
        class Parca : public QAbstractButton {
        public:
            Parca() {
                setCheckable(true);
                setText(QStringLiteral("1.3"));
                erisim::dugmeErisimiKur(this);
            }

        protected:
            void paintEvent(QPaintEvent*) override {}
        } parca;
        QSignalSpy tiklandi(&parca, &QAbstractButton::clicked);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&parca);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("1.3"));
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(tiklandi.count(), 1);
        QVERIFY(a->state().checked);
    }

    // Tab onto each kind: the ring stands around it; a mouse press takes it away; a text
    // field shows its own border instead.
    void odakHalkasi_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<double>("olcek");
        for (double olcek : {1.0, 1.3})
            for (const char* tur :
                 {"dolu", "tehlike", "cizgili", "metin", "cip", "ikon", "satir", "kutucuk", "sekme", "girdi"})
                QTest::addRow("%s %.1f", tur, olcek) << QString::fromLatin1(tur) << olcek;
    }
    void odakHalkasi() {
        QFETCH(QString, tur);
        QFETCH(double, olcek);
        gorunum_ayar::yaziOlcekAyarla(olcek);
        QWidget sayfa;
        sayfa.resize(360, 260);
        QWidget* hedef = tablaGel(sayfa, tur, 24);
        QVERIFY(hedef);
        QVERIFY(hedef->hasFocus());
        QVERIFY(odak_halkasi::klavyede());
        QCOMPARE(halkaVar(hedef), tur != u"girdi");
        QTest::mouseClick(&sayfa, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!odak_halkasi::klavyede());
        QVERIFY(!halkaVar(hedef));
    }

    // Every kind focused in turn, side by side, for a look by eye.
    void odakResmi_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        for (const char* d : {"tr", "en"})
            for (double olcek : {1.0, 1.3})
                QTest::addRow("%s %.1f", d, olcek) << QString::fromLatin1(d) << olcek;
    }
    void odakResmi() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        KuruluDil hizmet;
        if (dil != u"tr") bekle(hizmet.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        const QStringList turler{"dolu", "tehlike", "cizgili", "metin", "cip",
                                 "ikon", "satir",   "kutucuk", "sekme"};
        QList<QImage> resimler;
        for (const QString& tur : turler) {
            QWidget sayfa;
            sayfa.resize(300, 140);
            QWidget* hedef = tablaGel(
                sayfa, tur, 16, tur == u"satir" || tur == u"sekme" ? Qt::Alignment() : Qt::AlignLeading);
            QVERIFY(hedef);
            QVERIFY2(halkaVar(hedef), qPrintable(tur));
            resimler << sayfa.grab().toImage();
        }
        QImage hepsi(resimler[0].width() * 3, resimler[0].height() * 3, QImage::Format_ARGB32);
        hepsi.fill(tema::renk::parsomen);
        QPainter p(&hepsi);
        for (int i = 0; i < resimler.size(); ++i)
            p.drawImage((i % 3) * resimler[0].width(), (i / 3) * resimler[0].height(), resimler[i]);
        p.end();
        QVERIFY(hepsi.save(gorselYolu(QStringLiteral("odak_kit_%1_%2.png").arg(dil).arg(olcek, 0, 'f', 1))));
    }
};

QTEST_MAIN(TstKlavyeErisimi)
#include "tst_klavye_erisimi.moc"
