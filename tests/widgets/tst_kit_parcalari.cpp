// The kit's smaller pieces the screens share: the spacing scale, the paragraph and the secondary
// note, the centred column, the dense row and its badge slot, the chevron that follows the
// reading direction, the tab label that shrinks to fit, the font of a painted view, the room
// after the top bar's back button, a field's hint, the search field's arrow keys, and the
// discover card and gradient title, and a plain icon button's hover on any card.

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/odak_halkasi.h"
#include "core/cerceve/tema.h"
#include "destek/resim.h"
#include "widgets/alt_sekme_cubugu.h"
#include "widgets/arama_girdisi.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/rozet.h"
#include "widgets/secim_seridi.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// A point of `w` in the coordinates of `kok`.
QRect yerinde(const QWidget* w, const QWidget* kok) { return QRect(w->mapTo(kok, QPoint(0, 0)), w->size()); }

void gosterVeBekle(QWidget* w) {
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QApplication::processEvents();
}

}  // namespace

class TstKitParcalari : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        gorunum_ayar::yonAyarla(Qt::LeftToRight);
    }

    // The scale's names go up with their values: two names for one value, or a swapped pair,
    // would make a screen's "wider" narrower.
    // The discover card: its gradient runs violet-white to orange-white between lilac borders;
    // the title's ink runs from violet at its first letters to orange at its last, in either
    // reading direction, and it wraps rather than being cut.
    // Down from the search reaches the list only when it has rows; walking keeps the keyboard in
    // the field and stops at either end.
    void aramaOklari_data() {
        QTest::addColumn<bool>("yuru");
        QTest::addColumn<int>("satirlar");
        QTest::addColumn<QList<int>>("tuslar");
        QTest::addColumn<bool>("listedeOdak");
        QTest::addColumn<int>("simdiki");
        QTest::newRow("down to the list") << false << 3 << QList<int>{Qt::Key_Down} << true << 0;
        QTest::newRow("empty list keeps the field") << false << 0 << QList<int>{Qt::Key_Down} << false << -1;
        QTest::newRow("walk down") << true << 3 << QList<int>{Qt::Key_Down, Qt::Key_Down} << false << 1;
        QTest::newRow("walk past the end")
            << true << 2 << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << false << 1;
        QTest::newRow("walk up stops at the top")
            << true << 3 << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up} << false << 0;
    }
    void aramaOklari() {
        QFETCH(bool, yuru);
        QFETCH(int, satirlar);
        QFETCH(QList<int>, tuslar);
        QFETCH(bool, listedeOdak);
        QFETCH(int, simdiki);
        QWidget kok;
        auto* d = new QVBoxLayout(&kok);
        auto* arama = new AramaGirdisi;
        arama->yerTutucuAta(QStringLiteral("Ara…"));
        auto* liste = new QListView;
        QStringList ogeler;
        for (int i = 0; i < satirlar; ++i) ogeler << QString::number(i);
        QStringListModel model(ogeler);
        liste->setModel(&model);
        arama->listeyeBagla(liste, yuru ? AramaGirdisi::Oklar::ListedeYuru : AramaGirdisi::Oklar::ListeyeGec);
        d->addWidget(arama);
        d->addWidget(liste);
        gosterVeBekle(&kok);
        kok.activateWindow();
        arama->setFocus();
        QTRY_VERIFY(arama->hasFocus());
        QCOMPARE(arama->accessibleName(), QStringLiteral("Ara…"));
        for (int t : tuslar) QTest::keyClick(QApplication::focusWidget(), Qt::Key(t));
        QCOMPARE(liste->hasFocus(), listedeOdak);
        QCOMPARE(liste->currentIndex().isValid() ? liste->currentIndex().row() : -1, simdiki);
    }

    // A page's list scrolls on past its last row by the pay asked for, at any scroll position
    // and after rows come and go; without one it ends at the last row.
    void listeAltPayi_data() {
        QTest::addColumn<int>("pay");
        QTest::newRow("floating button") << 90;
        QTest::newRow("none") << 0;
    }
    void listeAltPayi() {
        QFETCH(int, pay);
        ListeGorunumu liste;
        liste.sayfaListesiKur();
        QStringList ogeler;
        for (int i = 0; i < 40; ++i) ogeler << QString::number(i);
        QStringListModel model(ogeler);
        liste.setModel(&model);
        liste.altPayAta(pay);
        liste.resize(240, 300);
        gosterVeBekle(&liste);
        auto sonAlti = [&] {
            QScrollBar* c = liste.verticalScrollBar();
            c->setValue(c->maximum());
            QApplication::processEvents();
            return liste.viewport()->height() -
                   (liste.visualRect(model.index(model.rowCount() - 1)).bottom() + 1);
        };
        QCOMPARE(sonAlti(), pay);
        model.removeRows(0, 10);
        QApplication::processEvents();
        QCOMPARE(sonAlti(), pay);
    }

    // One segment is checked at a time; pressing the chosen one again keeps it chosen and says so.
    void secimSeridi() {
        SecimSeridi s(
            {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("b"), QStringLiteral("B")}},
            QStringLiteral("f_"));
        QSignalSpy secilen(&s, &SecimSeridi::secildi);
        auto* a = s.findChild<QPushButton*>(QStringLiteral("f_a"));
        auto* b = s.findChild<QPushButton*>(QStringLiteral("f_b"));
        QVERIFY(a && b);
        s.secileniAta(QStringLiteral("a"));
        QVERIFY(a->isChecked() && !b->isChecked());
        QCOMPARE(secilen.count(), 0);
        b->click();
        QVERIFY(!a->isChecked() && b->isChecked());
        b->click();
        QVERIFY(b->isChecked());
        QCOMPARE(secilen.count(), 2);
        QCOMPARE(secilen.last().at(0).toString(), QStringLiteral("b"));
        s.secileniAta(QStringLiteral("yok"));
        QVERIFY(!a->isChecked() && !b->isChecked());
    }

    void kesfetGorunumu_data() {
        QTest::addColumn<Qt::LayoutDirection>("yon");
        QTest::newRow("ltr") << Qt::LeftToRight;
        QTest::newRow("rtl") << Qt::RightToLeft;
    }
    void kesfetGorunumu() {
        QFETCH(Qt::LayoutDirection, yon);
        gorunum_ayar::yonAyarla(yon);
        QFrame kart;
        tema::turAta(&kart, tema::Tur::KesfetKart);
        auto* d = new QVBoxLayout(&kart);
        auto* baslik = new RenkliBaslik(QStringLiteral("MMMMMMMMMM"), tema::Rol::RenkliSkor);
        d->addWidget(baslik);
        d->addStretch();
        kart.resize(400, 120);
        gosterVeBekle(&kart);
        const QImage k = kart.grab().toImage();
        const int y = k.height() - 24;  // below the text, above the rounded corners
        QCOMPARE(QColor(k.pixel(k.width() / 2, 0)), tema::renk::kesfetKenar);
        const QColor sol = k.pixel(4, y), sag = k.pixel(k.width() - 5, y);
        QVERIFY2(qAbs(sol.red() - 0xF5) <= 3 && qAbs(sol.blue() - 0xFF) <= 3, qPrintable(sol.name()));
        QVERIFY2(qAbs(sag.red() - 0xFF) <= 3 && qAbs(sag.blue() - 0xED) <= 3, qPrintable(sag.name()));

        const QImage r = baslik->grab().toImage();
        // The darkest ink in the first and the last fifth of the painted text.
        auto murekkep = [&](int bas, int son) {
            QColor en(Qt::white);
            for (int x = bas; x < son; ++x)
                for (int yy = 0; yy < r.height(); ++yy) {
                    const QColor c = r.pixel(x, yy);
                    if (c.lightness() < en.lightness()) en = c;
                }
            return en;
        };
        int ilk = r.width(), son = 0;
        for (int x = 0; x < r.width(); ++x)
            for (int yy = 0; yy < r.height(); ++yy)
                if (QColor(r.pixel(x, yy)).lightness() < 200) {
                    ilk = qMin(ilk, x);
                    son = qMax(son, x);
                }
        QVERIFY(son > ilk);
        const int beste = (son - ilk) / 5;
        const QColor bas = murekkep(ilk, ilk + beste), uc = murekkep(son - beste, son + 1);
        QVERIFY2(bas.blue() > bas.red() && bas.blue() > bas.green() + 80, qPrintable(bas.name()));  // violet
        QVERIFY2(uc.red() > 0xE0 && uc.blue() < 0x60, qPrintable(uc.name()));                       // orange

        baslik->setText(QStringLiteral("Ağaç birleştirme isteği Ağaç birleştirme isteği"));
        QVERIFY(baslik->heightForWidth(120) > 2 * QFontMetrics(baslik->font()).height());
    }

    // A plain icon button hovers and presses with the theme's tint on every card: on the discover
    // card's gradient as on a plain page, never black.
    void ikonDugmeUzerinde_data() {
        QTest::addColumn<bool>("basili");
        QTest::newRow("hover") << false;
        QTest::newRow("basili") << true;
    }
    void ikonDugmeUzerinde() {
        QFETCH(bool, basili);
        // The colour inside the bevel, beside the glyph, idle and under the pointer (or pressed).
        auto ciz = [basili](std::optional<tema::Tur> tur) {
            QFrame kart;
            if (tur) tema::turAta(&kart, *tur);
            auto* d = new QVBoxLayout(&kart);
            auto* dugme = new IkonDugme(tema::glif::kapat, QStringLiteral("Kaldır"));
            dugme->setFixedSize(IkonDugme::kIkon * 2, IkonDugme::kIkon * 2);
            d->addWidget(dugme);
            kart.resize(200, 120);
            gosterVeBekle(&kart);
            const QPoint yan(IkonDugme::kIkon / 4, IkonDugme::kIkon);
            // The pointer may still stand where the last row left it.
            QTest::mouseMove(&kart, QPoint(kart.width() - 2, kart.height() - 2));
            dugme->setAttribute(Qt::WA_UnderMouse, false);
            dugme->update();
            QApplication::processEvents();
            const QColor bos = dugme->grab().toImage().pixel(yan);
            QTest::mouseMove(dugme, QPoint(dugme->width() / 2, dugme->height() / 2));
            if (!dugme->underMouse()) dugme->setAttribute(Qt::WA_UnderMouse);  // a platform without a pointer
            if (basili) dugme->setDown(true);
            QApplication::processEvents();
            const QColor ustunde = dugme->grab().toImage().pixel(yan);
            if (tur)
                resimKaydet(&kart,
                            QStringLiteral("ikon_dugme_kartta_") + QLatin1String(QTest::currentDataTag()));
            return std::pair{bos, ustunde};
        };
        const auto [sayfaBos, sayfaUstunde] = ciz(std::nullopt);
        const auto [kartBos, kartUstunde] = ciz(tema::Tur::KesfetKart);
        QVERIFY2(sayfaUstunde != sayfaBos, qPrintable(sayfaUstunde.name()));  // the tint is drawn at all
        QVERIFY2(kartUstunde.lightness() > 150, qPrintable(kartUstunde.name()));
        const auto fark = [](const QColor& a, const QColor& b) {
            return qMax(qAbs(a.red() - b.red()),
                        qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
        };
        QVERIFY2(fark(kartUstunde, sayfaUstunde) <= 3,
                 qPrintable(kartUstunde.name() + QStringLiteral(" / ") + sayfaUstunde.name()));
        QVERIFY(kartBos != kartUstunde);
    }

    void aralikSirali() {
        namespace a = tema::aralik;
        const int sira[] = {a::kil,   a::ince,  a::dar, a::az,    a::kucuk, a::orta, a::olagan,
                            a::rahat, a::genis, a::bol, a::ferah, a::buyuk, a::iri,  a::dev};
        for (size_t i = 1; i < std::size(sira); ++i)
            QVERIFY2(sira[i - 1] < sira[i], qPrintable(QString::number(i)));
        QCOMPARE(tema::pay::sayfa, QMargins(a::genis, a::genis, a::genis, a::buyuk));
    }

    void yaziCesitleri_data() {
        QTest::addColumn<bool>("ikincil");
        QTest::addColumn<tema::Rol>("rol");
        QTest::addColumn<int>("hiza");
        QTest::addColumn<QColor>("renk");
        QTest::newRow("paragraf") << false << tema::Rol::Govde << 0 << tema::stil(tema::Rol::Govde).renk;
        QTest::newRow("paragraf ortali") << false << tema::Rol::SayfaBasligi << int(Qt::AlignCenter)
                                         << tema::stil(tema::Rol::SayfaBasligi).renk;
        QTest::newRow("ikincil") << true << tema::Rol::GovdeKucuk << 0 << tema::renk::gri;
        QTest::newRow("ikincil dipnot ortada")
            << true << tema::Rol::Dipnot << int(Qt::AlignHCenter) << tema::renk::gri;
    }
    // Both wrap at words, take the role's font, and keep their colour and alignment.
    void yaziCesitleri() {
        QFETCH(bool, ikincil);
        QFETCH(tema::Rol, rol);
        QFETCH(int, hiza);
        QFETCH(QColor, renk);
        const QString metin =
            QStringLiteral("Kayıt olmadan örnek bir aile ağacını inceleyin; <b>bu</b> düz yazıdır.");
        QWidget kok;
        Yazi* y = ikincil ? Yazi::ikincil(metin, rol, &kok, Qt::Alignment(hiza))
                          : Yazi::paragraf(metin, rol, &kok, Qt::Alignment(hiza));
        QCOMPARE(y->parentWidget(), &kok);
        QVERIFY(y->wordWrap());
        QCOMPARE(y->textFormat(), Qt::PlainText);
        QCOMPARE(y->font(), tema::stil(rol).yazi);
        QCOMPARE(y->palette().color(QPalette::WindowText), renk);
        if (hiza)
            QCOMPARE(y->alignment() & Qt::AlignHorizontal_Mask,
                     Qt::Alignment(hiza) & Qt::AlignHorizontal_Mask);
        // Narrow, it takes more lines rather than running off.
        const int satir = QFontMetrics(y->font()).height();
        QVERIFY(y->heightForWidth(120) >= 2 * satir);
    }

    void ortaSutun_data() {
        QTest::addColumn<Qt::LayoutDirection>("yon");
        QTest::addColumn<int>("pencere");
        QTest::newRow("dar") << Qt::LeftToRight << 360;
        QTest::newRow("tam") << Qt::LeftToRight << 420 + 2 * tema::aralik::buyuk;
        QTest::newRow("genis") << Qt::LeftToRight << 1000;
        QTest::newRow("genis rtl") << Qt::RightToLeft << 1000;
    }
    // The column takes the page's width up to its own, and the same room stands either side of it.
    void ortaSutun() {
        QFETCH(Qt::LayoutDirection, yon);
        QFETCH(int, pencere);
        gorunum_ayar::yonAyarla(yon);
        OrtaSutunSayfasi sayfa(420);
        sayfa.duzen()->setContentsMargins(tema::aralik::buyuk, 0, tema::aralik::buyuk, 0);
        QCOMPARE(sayfa.sutunDuzeni()->spacing(), tema::aralik::olagan);
        auto* alan = new QWidget(sayfa.sutun());
        alan->setMinimumHeight(40);
        sayfa.sutunDuzeni()->addWidget(alan);
        sayfa.resize(pencere, 300);
        gosterVeBekle(&sayfa);
        const QRect sutun = yerinde(sayfa.sutun(), sayfa.icerik());
        const int ic = sayfa.icerik()->width() - 2 * tema::aralik::buyuk;
        // The room either side is a stretch of 1 against the column's 100: the column fills all but
        // a sliver of a narrow page, and stops at its own width on a wide one.
        if (ic * 100 / 102 >= 420)
            QCOMPARE(sutun.width(), 420);
        else
            QVERIFY2(std::abs(sutun.width() - ic * 100 / 102) <= 1,
                     qPrintable(QString::number(sutun.width())));
        const int bas = sutun.left(), son = sayfa.icerik()->width() - 1 - sutun.right();
        QVERIFY2(std::abs(bas - son) <= 1, qPrintable(QStringLiteral("%1 / %2").arg(bas).arg(son)));
        QCOMPARE(alan->width(), sutun.width());
    }

    // The back button's focus ring, outside the button, keeps a gap to the title.
    void geriDugmesiPayi() {
        UstBar bar(QStringLiteral("Gizlilik ve güvenlik"), true);
        bar.resize(600, 64);
        gosterVeBekle(&bar);
        auto* geri = bar.findChild<QToolButton*>(QStringLiteral("geriDugmesi"));
        QVERIFY(geri);
        const int halka = int(std::ceil(odak_halkasi::kalinlik + odak_halkasi::aralik));
        const int bosluk = bar.baslik()->geometry().left() - (geri->geometry().right() + 1 + halka);
        QVERIFY2(bosluk >= tema::aralik::kucuk, qPrintable(QString::number(bosluk)));
    }

    // F5 presses the bar's refresh button: once per press even after the bar was made again for
    // a new build, and not while the button is hidden or disabled.
    void yenileF5() {
        QWidget sayfa;
        auto* d = new QVBoxLayout(&sayfa);
        auto* alan = new QLineEdit(&sayfa);
        d->addWidget(alan);
        int sayi = 0;
        auto barKur = [&] {
            auto* bar = new UstBar(QStringLiteral("Liste"), false, &sayfa);
            d->insertWidget(0, bar);
            return bar->yenileEkle(&sayfa, [&sayi] { ++sayi; });
        };
        IkonDugme* dugme = barKur();
        QCOMPARE(dugme->objectName(), QStringLiteral("yenile"));
        gosterVeBekle(&sayfa);
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_F5);
        QCOMPARE(sayi, 1);
        delete dugme->parentWidget();
        dugme = barKur();
        QTest::keyClick(alan, Qt::Key_F5);
        QCOMPARE(sayi, 2);
        dugme->setEnabled(false);
        QTest::keyClick(alan, Qt::Key_F5);
        dugme->setEnabled(true);
        dugme->hide();
        QTest::keyClick(alan, Qt::Key_F5);
        QCOMPARE(sayi, 2);
        dugme->show();
        dugme->click();
        QCOMPARE(sayi, 3);
    }

    // The counter follows every change of its field's text, whichever kind of field; once a
    // rebuild took it away, the field that stays changes on without it.
    void karakterSayaci_data() {
        QTest::addColumn<int>("tur");
        QTest::newRow("one line, its own limit") << 0;
        QTest::newRow("plain text") << 1;
        QTest::newRow("rich text field") << 2;
    }
    void karakterSayaci() {
        QFETCH(int, tur);
        QWidget kap;
        QLineEdit satir;
        satir.setMaxLength(120);
        QPlainTextEdit duz;
        QTextEdit zengin;
        const std::function<void(const QString&)> yaz = [&](const QString& m) {
            if (tur == 0) satir.setText(m);
            if (tur == 1) duz.setPlainText(m);
            if (tur == 2) zengin.setPlainText(m);
        };
        Yazi* sayac = tur == 0   ? karakter_sayaci::yap(&satir, &kap)
                      : tur == 1 ? karakter_sayaci::yap(&duz, 120, &kap)
                                 : karakter_sayaci::yap(&zengin, 120, &kap);
        QCOMPARE(sayac->objectName(), QStringLiteral("sayac"));
        QCOMPARE(sayac->text(), QStringLiteral("0/120"));
        yaz(QStringLiteral("Çağla"));
        QCOMPARE(sayac->text(), QStringLiteral("5/120"));
        yaz(QString());
        QCOMPARE(sayac->text(), QStringLiteral("0/120"));
        delete sayac;
        yaz(QStringLiteral("yeniden"));
    }

    // Dense: no sides, a narrow top and bottom, lower than the row it comes from.
    // The hint shows in the empty field only while it has focus: unfocused, the label sits there.
    void girdiIpucu() {
        QWidget kap;
        auto* d = new QVBoxLayout(&kap);
        auto* diger = new QLineEdit(&kap);
        auto* g = new TnGirdi(QStringLiteral("Başlangıç"), &kap);
        g->ipucuAta(QStringLiteral("1950 veya 12.03.1950"));
        d->addWidget(diger);
        d->addWidget(g);
        kap.show();
        QVERIFY(QTest::qWaitForWindowExposed(&kap));
        diger->setFocus();
        QTRY_VERIFY(diger->hasFocus());
        QCOMPARE(g->placeholderText(), QString());
        QCOMPARE(g->accessibleName(), QStringLiteral("Başlangıç"));
        QCOMPARE(g->accessibleDescription(), QStringLiteral("1950 veya 12.03.1950"));
        g->setFocus();
        QTRY_VERIFY(g->hasFocus());
        QCOMPARE(g->placeholderText(), QStringLiteral("1950 veya 12.03.1950"));
        diger->setFocus();
        QTRY_VERIFY(diger->hasFocus());
        QCOMPARE(g->placeholderText(), QString());
    }

    void sikSatir() {
        ListeSatiri olagan(QStringLiteral("Oturumlar"), QStringLiteral("Bu cihaz"));
        ListeSatiri sik(QStringLiteral("Oturumlar"), QStringLiteral("Bu cihaz"));
        sik.sikAta();
        QCOMPARE(sik.layout()->contentsMargins(), QMargins(0, tema::aralik::dar, 0, tema::aralik::dar));
        QVERIFY(sik.sizeHint().height() < olagan.sizeHint().height());
        sik.sikAta(tema::aralik::az);
        QCOMPARE(sik.layout()->contentsMargins(), QMargins(0, tema::aralik::az, 0, tema::aralik::az));
        QCOMPARE(olagan.layout()->contentsMargins(),
                 QMargins(ListeSatiri::kYatayPay, ListeSatiri::kDikeyPay, ListeSatiri::kYatayPay,
                          ListeSatiri::kDikeyPay));
    }

    void rozetYeri_data() {
        QTest::addColumn<Qt::LayoutDirection>("yon");
        QTest::addColumn<ListeSatiri::RozetYeri>("yer");
        QTest::newRow("alt ltr") << Qt::LeftToRight << ListeSatiri::RozetYeri::Alt;
        QTest::newRow("alt rtl") << Qt::RightToLeft << ListeSatiri::RozetYeri::Alt;
        QTest::newRow("yan ltr") << Qt::LeftToRight << ListeSatiri::RozetYeri::Yan;
        QTest::newRow("yan rtl") << Qt::RightToLeft << ListeSatiri::RozetYeri::Yan;
    }
    // Under: below the second line, at the texts' leading edge. Beside: on the title's line,
    // after it in the reading direction. A new badge replaces the old one.
    void rozetYeri() {
        QFETCH(Qt::LayoutDirection, yon);
        QFETCH(ListeSatiri::RozetYeri, yer);
        gorunum_ayar::yonAyarla(yon);
        ListeSatiri satir(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Editör · Ayşe"));
        satir.ondeSimgeAta(tema::glif::kisi, tema::renk::yesil);
        auto* ilk = Rozet::kirmizi(QStringLiteral("Eski"));
        satir.rozetAta(ilk, yer);
        QPointer<QWidget> eski(ilk);
        auto* rozet = Rozet::kirmizi(QStringLiteral("Engelli"));
        satir.rozetAta(rozet, yer);
        QVERIFY(!eski);
        QCOMPARE(satir.rozet(), rozet);
        satir.resize(420, satir.sizeHint().height());
        gosterVeBekle(&satir);
        const QRect r = yerinde(rozet, &satir), b = yerinde(satir.baslik(), &satir),
                    a = yerinde(satir.altBaslik(), &satir);
        const bool ters = yon == Qt::RightToLeft;
        if (yer == ListeSatiri::RozetYeri::Alt) {
            QVERIFY(r.top() > a.bottom());
            QCOMPARE(ters ? r.right() : r.left(), ters ? a.right() : a.left());
        } else {
            QVERIFY(r.top() < b.bottom() && r.bottom() > b.top());
            QVERIFY(r.bottom() < a.top());
            QVERIFY(ters ? r.right() < b.left() : r.left() > b.right());
        }
        QVERIFY(r.right() < satir.width() && r.left() >= 0);
        satir.rozetAta(nullptr);
        QCOMPARE(satir.rozet(), nullptr);
        QVERIFY(satir.findChildren<Rozet*>().isEmpty());
    }

    // The chevron points along the reading direction of where it stands, and turns with it.
    void ileriYonu() {
        QWidget sayfa;
        auto* ok = new IleriSimgesi(20);
        QCOMPARE(ok->glif(), tema::glif::ileri);
        QCOMPARE(ok->renk(), tema::renk::gri);
        sayfa.setLayoutDirection(Qt::RightToLeft);
        ok->setParent(&sayfa);
        QCOMPARE(ok->glif(), tema::glif::ileriTers);
        const qint64 tersResim = ok->pixmap().cacheKey();
        sayfa.setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(ok->glif(), tema::glif::ileri);
        QVERIFY(ok->pixmap().cacheKey() != tersResim);
        // The application's direction reaches it like every page.
        IleriSimgesi kendi(14, tema::renk::yesil);
        gorunum_ayar::yonAyarla(Qt::RightToLeft);
        QCOMPARE(kendi.glif(), tema::glif::ileriTers);
        QCOMPARE(kendi.renk(), tema::renk::yesil);
        QCOMPARE(kendi.size(), QSize(14, 14));
    }

    void sekmeEtiketi_data() {
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("kuculur");
        QTest::newRow("sigar") << QStringLiteral("Kişiler") << 420 << false;
        QTest::newRow("uzun genis") << QStringLiteral("Aile Ağacım ve Akrabalarım") << 1200 << false;
        QTest::newRow("uzun dar") << QStringLiteral("Aile Ağacım ve Akrabalarım") << 420 << true;
        QTest::newRow("cok dar") << QStringLiteral("Aile Ağacım") << 5 * 64 << true;
    }
    // A label too long for its item is drawn smaller, whole; one that fits keeps the bar's size.
    void sekmeEtiketi() {
        QFETCH(QString, etiket);
        QFETCH(int, genislik);
        QFETCH(bool, kuculur);
        QWidget kok;
        auto* d = new QVBoxLayout(&kok);
        d->setContentsMargins(0, 0, 0, 0);
        auto* c =
            new AltSekmeCubugu({{QStringLiteral("a"), tema::glif::ev, QStringLiteral("Ana Sayfa")},
                                {QStringLiteral("b"), tema::glif::soyAgaci, etiket},
                                {QStringLiteral("c"), tema::glif::kisiler, QStringLiteral("Kişiler")},
                                {QStringLiteral("d"), tema::glif::fotograflar, QStringLiteral("Anılar")},
                                {QStringLiteral("e"), tema::glif::dahaFazla, QStringLiteral("Daha Fazla")}},
                               &kok);
        d->addWidget(c);
        kok.resize(genislik, 120);
        gosterVeBekle(&kok);
        for (bool secili : {false, true}) {
            c->seciliAyarla(secili ? 1 : 0);
            const QFont tam = c->dugme(1)->font();
            const QFont f = c->etiketYazisi(1);
            QCOMPARE(f.weight(), secili ? QFont::Bold : QFont::Medium);
            const qreal alan = c->dugme(1)->width() - 4;
            QVERIFY2(QFontMetricsF(f).horizontalAdvance(etiket) <= alan, qPrintable(etiket));
            if (kuculur)
                QVERIFY(f.pointSizeF() < tam.pointSizeF());
            else
                QCOMPARE(f.pointSizeF(), tam.pointSizeF());
            // The other labels are untouched by one that shrinks.
            QCOMPARE(c->etiketYazisi(2).pointSizeF(), tam.pointSizeF());
        }
        QCOMPARE(c->dugme(1)->text(), etiket);
    }

    void cizimYazisi_data() {
        QTest::addColumn<tema::Rol>("rol");
        QTest::addColumn<double>("olcek");
        QTest::addColumn<qreal>("dpi");
        QTest::newRow("rozet 1.0 96") << tema::Rol::EtiketKucuk << 1.0 << qreal(96);
        QTest::newRow("baslik 1.3 96") << tema::Rol::VurguBuyuk << 1.3 << qreal(96);
        QTest::newRow("agac adi 1.0 120") << tema::Rol::AgacAdi << 1.0 << qreal(120);
        QTest::newRow("hap 1.15 144") << tema::Rol::HapAd << 1.15 << qreal(144);
    }
    // A painted text takes the role's family and weight at the scale asked for, and on a device
    // of another density it stands as many device-independent pixels high as on a plain screen.
    void cizimYazisi() {
        QFETCH(tema::Rol, rol);
        QFETCH(double, olcek);
        QFETCH(qreal, dpi);
        const QFont taban = tema::stil(rol).yazi;
        const QFont f = tema::cizimYazisi(rol, olcek, dpi);
        QCOMPARE(f.families(), taban.families());
        QCOMPARE(f.weight(), taban.weight());
        QCOMPARE(f.italic(), taban.italic());

        auto resim = [](qreal noktaSayisi) {
            QImage r(8, 8, QImage::Format_ARGB32);
            r.setDotsPerMeterX(qRound(noktaSayisi / 0.0254));
            r.setDotsPerMeterY(qRound(noktaSayisi / 0.0254));
            return r;
        };
        const QImage duz = resim(96), yogun = resim(dpi);
        QFont beklenen = taban;
        beklenen.setPointSizeF(taban.pointSizeF() * olcek);
        const qreal boy = QFontMetricsF(beklenen, &duz).horizontalAdvance(QStringLiteral("Ayşe Yılmaz"));
        const qreal cizilen = QFontMetricsF(f, &yogun).horizontalAdvance(QStringLiteral("Ayşe Yılmaz"));
        QVERIFY2(std::abs(cizilen - boy) <= 0.02 * boy,
                 qPrintable(QStringLiteral("%1 / %2").arg(cizilen).arg(boy)));

        // The one-argument form follows the live text scale.
        gorunum_ayar::yaziOlcekAyarla(olcek);
        QCOMPARE(tema::cizimYazisi(rol).pointSizeF(), taban.pointSizeF() * olcek);
    }
};

QTEST_MAIN(TstKitParcalari)
#include "tst_kit_parcalari.moc"
