// The view kit, each view drawn left to right and right to left at text scale 1.0 and 1.3:
// where its parts stand, what size its words take, what an assistive tool can do with it.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "destek/ipucu.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {
QString gorselYolu(const QString& ad) {
    const QString kok = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath());
    QDir().mkpath(kok + QStringLiteral("/gorseller"));
    return kok + QStringLiteral("/gorseller/") + ad;
}

QAccessibleActionInterface* eylemleri(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->actionInterface() : nullptr;
}
}  // namespace

class TstGorunumKiti : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
    }

    void yonVeOlcek_data() {
        QTest::addColumn<Qt::LayoutDirection>("yon");
        QTest::addColumn<double>("olcek");
        QTest::newRow("ltr 1.0") << Qt::LeftToRight << 1.0;
        QTest::newRow("rtl 1.0") << Qt::RightToLeft << 1.0;
        QTest::newRow("ltr 1.3") << Qt::LeftToRight << 1.3;
        QTest::newRow("rtl 1.3") << Qt::RightToLeft << 1.3;
    }
    // One page holding every kit view, as a screen would build it.
    void yonVeOlcek() {
        QFETCH(Qt::LayoutDirection, yon);
        QFETCH(double, olcek);
        gorunum_ayar::yonAyarla(yon);
        gorunum_ayar::yaziOlcekAyarla(olcek);
        const bool rtl = yon == Qt::RightToLeft;

        QWidget sayfa;
        sayfa.resize(420, 640);
        auto* dis = new QVBoxLayout(&sayfa);
        dis->setContentsMargins(0, 0, 0, 0);
        auto* kaydirma = new KaydirmaSayfasi(&sayfa);
        dis->addWidget(kaydirma);
        auto* baslik = new Yazi(QStringLiteral("Ailemiz <b>Demir</b>"), tema::Rol::SayfaBasligi);
        baslik->setWordWrap(true);
        auto* govde = new Yazi(QStringLiteral("Dede Hüseyin · 1931–2004"), tema::Rol::Govde);
        auto* dolu = new Dugme(QStringLiteral("Kaydet"), DugmeTuru::Dolu);
        auto* cip = new Dugme(QStringLiteral("Yaşayanlar"), DugmeTuru::Cip);
        auto* seritSayfasi = new KaydirmaSayfasi(nullptr, KaydirmaSayfasi::Yon::Yatay);
        QList<Dugme*> dugmeler{dolu, cip};
        for (auto [yazi, tur] :
             {std::pair{"Sil", DugmeTuru::Tehlike}, std::pair{"Vazgeç", DugmeTuru::Cizgili},
              std::pair{"Atla", DugmeTuru::Metin}}) {
            dugmeler << new Dugme(QString::fromUtf8(yazi), tur);
            seritSayfasi->duzen()->addWidget(dugmeler.last());
        }
        auto* ikon = new IkonDugme(tema::glif::yenile, QStringLiteral("Yenile"));
        auto* satir = new ListeSatiri(QStringLiteral("Bildirimler"), QStringLiteral("3 yeni"));
        satir->ondeSimgeAta(tema::glif::bildirim, tema::renk::yesil);
        satir->sondaAta(new Simge(tema::glif::ileri, 20, tema::renk::gri));
        for (QWidget* w :
             std::initializer_list<QWidget*>{baslik, govde, dolu, cip, seritSayfasi, ikon, satir})
            kaydirma->duzen()->addWidget(w);
        kaydirma->duzen()->addStretch();
        auto* yuzen = new YuzenDugme(tema::glif::kisiEkle, QStringLiteral("Yeni üye ekle"), &sayfa,
                                     QStringLiteral("Üye ekle"));
        // What the navigator does for every page it shows.
        gorunum_ayar::olcekUygula(&sayfa);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QCOMPARE(sayfa.layoutDirection(), yon);

        // Words take the role's size times the live scale, whoever set the font.
        QCOMPARE(baslik->font().pointSizeF(), tema::stil(tema::Rol::SayfaBasligi).yazi.pointSizeF() * olcek);
        QCOMPARE(govde->font().pointSizeF(), tema::stil(tema::Rol::Govde).yazi.pointSizeF() * olcek);
        const qreal taban = tema::stil(tema::Rol::Vurgu).yazi.pointSizeF();
        for (Dugme* d : dugmeler) QCOMPARE(d->font().pointSizeF(), taban * olcek);
        QCOMPARE(baslik->palette().color(QPalette::WindowText), tema::renk::yesil);
        // Markup in a text is shown as it stands.
        QCOMPARE(baslik->textFormat(), Qt::PlainText);

        // The row's icon leads: at the start of the reading direction.
        const QRect simge = satir->onde()->geometry();
        const QRect yazi = satir->baslik()->geometry();
        const QRect son = satir->sonda()->geometry();
        QVERIFY2(rtl ? simge.left() > yazi.right() : simge.right() < yazi.left(),
                 "leading icon at the start");
        QVERIFY2(rtl ? son.right() < yazi.left() : son.left() > yazi.right(), "trailing view at the end");
        // A sideways strip runs in the reading direction too.
        const int ilk = dugmeler[2]->geometry().center().x(), ikinci = dugmeler[3]->geometry().center().x();
        QVERIFY2(rtl ? ilk > ikinci : ilk < ikinci, "strip starts at the leading edge");
        // Its words start at the page's leading edge too, whatever their own direction.
        QCOMPARE(bool(satir->baslik()->alignment() & Qt::AlignRight), rtl);
        QCOMPARE(bool(govde->alignment() & Qt::AlignRight), rtl);

        // The floating button sits at the trailing bottom corner and grows with its words.
        const QRect f = yuzen->geometry();
        QCOMPARE(f.bottom(), sayfa.height() - 1 - YuzenDugme::kPay);
        if (rtl)
            QCOMPARE(f.left(), YuzenDugme::kPay);
        else
            QCOMPARE(f.right(), sayfa.width() - 1 - YuzenDugme::kPay);
        QVERIFY(f.width() > YuzenDugme::kKenar);
        QVERIFY(yuzen->isVisible());
        // It follows its parent's size.
        sayfa.resize(360, 500);
        QTRY_COMPARE(yuzen->geometry().bottom(), 500 - 1 - YuzenDugme::kPay);
        if (!rtl) QCOMPARE(yuzen->geometry().right(), 360 - 1 - YuzenDugme::kPay);

        sayfa.grab().save(gorselYolu(QStringLiteral("kit_%1_%2.png")
                                         .arg(rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                                         .arg(olcek, 0, 'f', 1)));
    }

    void yuzenDugmeYonDegisince() {
        QWidget ust;
        ust.resize(300, 400);
        auto* d = new YuzenDugme(tema::glif::ekle, QStringLiteral("Ekle"), &ust);
        ust.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ust));
        QCOMPARE(d->geometry().right(), 300 - 1 - YuzenDugme::kPay);
        ust.setLayoutDirection(Qt::RightToLeft);
        QTRY_COMPARE(d->geometry().left(), YuzenDugme::kPay);
        // An icon alone is a square; its tooltip names it.
        QCOMPARE(d->size(), QSize(YuzenDugme::kKenar, YuzenDugme::kKenar));
        QCOMPARE(d->accessibleName(), QStringLiteral("Ekle"));
        // A page made later over the same parent does not bury it.
        auto* ortu = new QWidget(&ust);
        ortu->setGeometry(ust.rect());
        ortu->show();
        QWidget* ustteki = ust.childAt(d->geometry().center());
        QVERIFY(ustteki == d || d->isAncestorOf(ustteki));
    }

    void dugmeTurleri_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("temaAdi");
        QTest::addColumn<bool>("secilebilir");
        QTest::newRow("filled") << int(DugmeTuru::Dolu) << "dolu" << false;
        QTest::newRow("danger") << int(DugmeTuru::Tehlike) << "tehlike" << false;
        QTest::newRow("outlined") << int(DugmeTuru::Cizgili) << "cizgili" << false;
        QTest::newRow("text") << int(DugmeTuru::Metin) << "metin" << false;
        QTest::newRow("chip") << int(DugmeTuru::Cip) << "cip" << true;
        QTest::newRow("gradient") << int(DugmeTuru::Gradyan) << "gradyan" << false;
    }
    void dugmeTurleri() {
        QFETCH(int, tur);
        QFETCH(QString, temaAdi);
        QFETCH(bool, secilebilir);
        Dugme d(QStringLiteral("Devam"), DugmeTuru(tur));
        QCOMPARE(d.property(tema::turOzelligi).toString(), temaAdi);
        QCOMPARE(d.isCheckable(), secilebilir);
        // Its words are what a screen reader says.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&d);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Devam"));
        // A kind changed later restyles it.
        d.turAta(DugmeTuru::Cizgili);
        QCOMPARE(d.property(tema::turOzelligi).toString(), QStringLiteral("cizgili"));
    }

    // The gradient kind runs from the theme's green at its start to its copper at its end.
    void gradyanDugme() {
        Dugme d(QStringLiteral("Kırp"), DugmeTuru::Gradyan);
        d.resize(300, 52);
        const QImage resim = d.grab().toImage();
        auto yakin = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) <
                   40;
        };
        const int y = resim.height() / 2;
        const QColor bas = resim.pixelColor(8, y), son = resim.pixelColor(resim.width() - 8, y);
        QVERIFY2(yakin(bas, tema::renk::yesil), qPrintable(bas.name()));
        QVERIFY2(yakin(son, tema::renk::bakir), qPrintable(son.name()));
    }

    // Every tooltip the kit sets shows its text as given, whatever markup it looks like: an icon
    // button's name, an elided label's whole text, any widget's with its keys.
    void ipucuDuzMetin_data() { ipucu::dusmanMetinler(); }
    void ipucuDuzMetin() {
        QFETCH(QString, metin);
        QWidget pano;
        auto* d = new QHBoxLayout(&pano);
        auto* ikon = new IkonDugme(tema::glif::yenile, metin, &pano);
        auto* y = new Yazi(QString(), tema::Rol::Govde, &pano);
        y->kisaltAta();
        y->setText(metin + QStringLiteral(" ve uzayıp giden bir ad"));
        y->setFixedWidth(60);
        auto* kutu = new QWidget(&pano);
        kisayol::ipucuAta(kutu, metin, QKeySequence(Qt::CTRL | Qt::Key_F));
        for (QWidget* w : {static_cast<QWidget*>(ikon), static_cast<QWidget*>(y), kutu}) d->addWidget(w);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        QVERIFY(y->sigmiyor());
        QCOMPARE(ipucu::gorunen(ikon), metin);
        QCOMPARE(ipucu::gorunen(y), y->text());
        QCOMPARE(ipucu::gorunen(kutu), metin + QStringLiteral(" (Ctrl+F)"));
        // The accessible name stays the text itself.
        QCOMPARE(ikon->accessibleName(), metin);
    }

    // A button that may be cut shows its whole words while they fit, else as many as fit with
    // an ellipsis and the whole words in its tooltip; a hostile text stays plain there too.
    void kisalanDugme_data() {
        QTest::addColumn<QString>("metin");
        QTest::newRow("duz") << QStringLiteral("\"Yılmazoğulları\" soyadı hakkında toplu bilgi");
        QTest::newRow("isaretli") << QStringLiteral("<b>Kalın</b> soyadı hakkında toplu bilgi");
    }
    void kisalanDugme() {
        QFETCH(QString, metin);
        QWidget pano;
        auto* d = new Dugme(metin, DugmeTuru::Cizgili, &pano);
        d->kisaltAta();
        const int tam = d->sizeHint().width();
        pano.resize(tam + 40, 80);
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        d->setGeometry(0, 0, tam, d->sizeHint().height());
        QCOMPARE(d->text(), metin);
        QVERIFY(d->toolTip().isEmpty());

        d->setGeometry(0, 0, tam / 2, d->sizeHint().height());
        QVERIFY2(d->text().endsWith(QChar(0x2026)), qPrintable(d->text()));
        QVERIFY(d->text().size() < metin.size());
        // The words drawn fit the room the button has.
        QVERIFY(d->fontMetrics().horizontalAdvance(d->text()) <=
                d->fontMetrics().horizontalAdvance(metin) - tam / 2);
        QCOMPARE(ipucu::gorunen(d), metin);
        QCOMPARE(d->accessibleName(), metin);
        // Its wish stays the whole words, so a wider room brings them back.
        QCOMPARE(d->sizeHint().width(), tam);
        QVERIFY(d->minimumSizeHint().width() < tam / 2);
        d->setGeometry(0, 0, tam, d->sizeHint().height());
        QCOMPARE(d->text(), metin);
        QVERIFY(d->toolTip().isEmpty());
    }

    void ikonDugmesiAdi() {
        IkonDugme d(tema::glif::yenile, QStringLiteral("Yenile"));
        QCOMPARE(d.toolTip(), QStringLiteral("Yenile"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&d)->text(QAccessible::Name),
                 QStringLiteral("Yenile"));
        d.ipucuAta(QStringLiteral("Refresh"));
        QCOMPARE(d.accessibleName(), QStringLiteral("Refresh"));
    }

    void yaziRoluVeRengi() {
        Yazi y(QStringLiteral("x"), tema::Rol::Dipnot);
        QCOMPARE(y.font().pointSizeF(), tema::stil(tema::Rol::Dipnot).yazi.pointSizeF());
        y.renkAta(tema::renk::gri);
        QCOMPARE(y.palette().color(QPalette::WindowText), tema::renk::gri);
        y.rolAta(tema::Rol::KartBasligi);
        QCOMPARE(y.font().family(), tema::serifAile());
        QCOMPARE(y.palette().color(QPalette::WindowText), tema::renk::metin);
        // Rich-looking text from the service draws as its characters, not as markup.
        y.setText(QStringLiteral("<img src=x>"));
        y.adjustSize();
        QVERIFY(y.sizeHint().width() > QFontMetrics(y.font()).horizontalAdvance(QStringLiteral("<img")));
    }

    void yaziSigmayinca_data() {
        QTest::addColumn<int>("satir");  // 0: shrinks to fit; n: at most n lines
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("sigmiyor");
        const QString uzun =
            QStringLiteral("Ayşe Yılmaz'ın doğum tarihi ve doğum yeri güncellendi, iki fotoğraf eklendi");
        QTest::newRow("one line, fits") << 1 << "Ayşe eklendi" << 300 << false;
        QTest::newRow("one line, cut") << 1 << uzun << 160 << true;
        QTest::newRow("two lines, fits in two") << 2 << uzun << 420 << false;
        QTest::newRow("two lines, cut") << 2 << uzun << 160 << true;
        QTest::newRow("number, fits") << 0 << "2157" << 200 << false;
        QTest::newRow("number, shrinks") << 0 << "1234567890" << 60 << true;
    }
    // A text that does not fit ends with an ellipsis and tells its whole self in its tooltip; a
    // number is drawn smaller, never cut.
    void yaziSigmayinca() {
        QFETCH(int, satir);
        QFETCH(QString, metin);
        QFETCH(int, genislik);
        QFETCH(bool, sigmiyor);
        QWidget pano;
        pano.setAutoFillBackground(true);
        auto* y = new Yazi(QString(), satir ? tema::Rol::GovdeKucuk : tema::Rol::KartBasligi, &pano);
        if (satir)
            y->kisaltAta(satir);
        else
            y->sigdirAta();
        y->setText(metin);
        const QFontMetrics fm(y->font());
        y->resize(genislik,
                  y->heightForWidth(genislik) > 0 ? y->heightForWidth(genislik) : y->sizeHint().height());
        pano.resize(genislik, y->height());
        pano.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pano));
        QCOMPARE(y->sigmiyor(), sigmiyor);
        QCOMPARE(y->text(), metin);  // what it holds is whole; only the drawing is cut
        // Never taller than the lines it may take.
        if (satir) QVERIFY(y->height() <= satir * fm.lineSpacing());
        QCOMPARE(y->toolTip(), satir && sigmiyor ? metin : QString());
        // Its hints let a layout give it less room than its whole text asks for.
        QVERIFY(y->minimumSizeHint().width() < fm.horizontalAdvance(metin));

        // What it draws stays inside it; a number drawn smaller is shorter, not cut at the edge.
        const QImage r = pano.grab().toImage();
        const QRgb zemin = r.pixel(0, 0);
        int sag = -1, ust = r.height(), alt = -1;
        for (int py = 0; py < r.height(); ++py)
            for (int px = 0; px < r.width(); ++px)
                if (r.pixel(px, py) != zemin) {
                    sag = std::max(sag, px);
                    ust = std::min(ust, py);
                    alt = std::max(alt, py);
                }
        QVERIFY(sag >= 0);
        if (!satir && sigmiyor)
            QVERIFY2((alt - ust + 1) / r.devicePixelRatio() < fm.capHeight(), "drawn smaller");
        pano.grab().save(
            gorselYolu(QStringLiteral("kit_yazi_%1.png")
                           .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(','))));

        // Given room, the whole text shows again and the tooltip goes.
        y->resize(2000, y->height());
        QCOMPARE(y->sigmiyor(), false);
        QCOMPARE(y->toolTip(), QString());
        // A tooltip of the caller's own is left alone.
        y->setToolTip(QStringLiteral("kendi"));
        y->resize(genislik, y->height());
        QCOMPARE(y->toolTip(), QStringLiteral("kendi"));
    }

    void satirErisimi() {
        ListeSatiri satir(QStringLiteral("Ayarlar"), QStringLiteral("Dil, yazı boyutu"));
        QSignalSpy basildi(&satir, &Dokunulur::tiklandi);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&satir);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ayarlar"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("Dil, yazı boyutu"));
        QAccessibleActionInterface* e = eylemleri(&satir);
        QVERIFY(e);
        QVERIFY(e->actionNames().contains(QAccessibleActionInterface::pressAction()));
        e->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(basildi.count(), 1);
        QTest::keyClick(&satir, Qt::Key_Return);
        QCOMPARE(basildi.count(), 2);

        // A row that only shows something offers nothing to press.
        satir.basilabilirAta(false);
        QCOMPARE(satir.focusPolicy(), Qt::NoFocus);
        QVERIFY(!eylemleri(&satir)->actionNames().contains(QAccessibleActionInterface::pressAction()));
        eylemleri(&satir)->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(basildi.count(), 2);

        // No line under it: the title stands alone.
        satir.altBaslikAta({});
        QVERIFY(satir.altBaslik()->isHidden());
        // Replacing the leading view removes the old one.
        satir.ondeSimgeAta(tema::glif::kilit, tema::renk::yesil);
        QPointer<QWidget> ilk = satir.onde();
        satir.ondeSimgeAta(tema::glif::bilgi, tema::renk::yesil);
        QVERIFY(!ilk);
        QCOMPARE(satir.findChildren<Simge*>().size(), 1);
    }

    // A glyph on a round backdrop: the view is the circle's size, the circle's colour inside it,
    // nothing at its corners, the glyph's colour somewhere within.
    void simgeZemini() {
        Simge s(tema::glif::kisi, 28, tema::renk::beyaz);
        QCOMPARE(s.size(), QSize(28, 28));
        s.zeminAta(tema::renk::yesil, 48);
        QCOMPARE(s.size(), QSize(48, 48));
        QCOMPARE(s.zemin().color(), tema::renk::yesil);
        const QImage r = s.pixmap().toImage();
        const qreal oran = r.devicePixelRatio();
        const auto nokta = [&](int x, int y) { return r.pixelColor(int(x * oran), int(y * oran)); };
        QCOMPARE(nokta(0, 0).alpha(), 0);
        QCOMPARE(nokta(47, 47).alpha(), 0);
        QCOMPARE(nokta(3, 24).rgb(), tema::renk::yesil.rgb());
        bool glif = false;
        for (int y = 10; y < 38 && !glif; ++y)
            for (int x = 10; x < 38 && !glif; ++x) glif = nokta(x, y).rgb() == tema::renk::beyaz.rgb();
        QVERIFY(glif);
        // The glyph changes and the backdrop stays.
        s.glifAta(tema::glif::ekle, tema::renk::beyaz);
        QCOMPARE(s.size(), QSize(48, 48));
        QCOMPARE(s.pixmap().toImage().pixelColor(int(3 * oran), int(24 * oran)).rgb(),
                 tema::renk::yesil.rgb());
    }

    // A page longer than its window: its scroll bar is drawn as any other scroll bar is, and
    // around it the window's background shows through.
    void kaydirmaCubugu() {
        QWidget pencere;
        pencere.resize(400, 240);
        auto* d = new QHBoxLayout(&pencere);
        auto* sayfa = new KaydirmaSayfasi(&pencere);
        auto* duz = new QScrollArea(&pencere);
        duz->setWidgetResizable(true);
        duz->setFrameShape(QFrame::NoFrame);
        auto* duzIcerik = new QWidget;
        auto* duzDuzen = new QVBoxLayout(duzIcerik);
        for (int i = 0; i < 40; ++i) {
            sayfa->duzen()->addWidget(new Yazi(QStringLiteral("Satır %1").arg(i)));
            duzDuzen->addWidget(new Yazi(QStringLiteral("Satır %1").arg(i)));
        }
        duz->setWidget(duzIcerik);
        d->addWidget(sayfa);
        d->addWidget(duz);
        pencere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QTRY_VERIFY(sayfa->verticalScrollBar()->isVisible() && duz->verticalScrollBar()->isVisible());
        const QImage r = pencere.grab().toImage();
        const auto renk = [&](QWidget* w, QPoint p) {
            const QPoint q = w->mapTo(&pencere, p) * r.devicePixelRatio();
            return r.pixelColor(q).rgb();
        };
        for (int y : {20, 120, 200}) {
            const QPoint p(sayfa->verticalScrollBar()->width() / 2, y);
            QCOMPARE(renk(sayfa->verticalScrollBar(), p), renk(duz->verticalScrollBar(), p));
        }
        QCOMPARE(renk(sayfa->viewport(), QPoint(sayfa->viewport()->width() - 4, 4)),
                 tema::renk::parsomen.rgb());
    }

    // A section refilled under the reader leaves the page where it was.
    void kaydirmaKorunur() {
        KaydirmaSayfasi sayfa;
        sayfa.resize(300, 200);
        auto doldur = [&](int n) {
            while (QLayoutItem* o = sayfa.duzen()->takeAt(0)) {
                delete o->widget();
                delete o;
            }
            for (int i = 0; i < n; ++i) {
                auto* y = new Yazi(
                    QStringLiteral("Satır %1 — uzun bir metin, sarılarak birkaç satır tutar").arg(i));
                y->setWordWrap(true);
                sayfa.duzen()->addWidget(y);
            }
        };
        doldur(60);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QCOMPARE(sayfa.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QTRY_VERIFY(sayfa.verticalScrollBar()->maximum() > 600);
        sayfa.verticalScrollBar()->setValue(500);
        sayfa.koruyarak([&] { doldur(60); });
        QTest::qWait(50);
        QCOMPARE(sayfa.verticalScrollBar()->value(), 500);

        KaydirmaSayfasi serit(nullptr, KaydirmaSayfasi::Yon::Yatay);
        QCOMPARE(serit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(serit.property(tema::turOzelligi).toString(), QStringLiteral("serit"));
    }
};

QTEST_MAIN(TstGorunumKiti)
#include "tst_gorunum_kiti.moc"
