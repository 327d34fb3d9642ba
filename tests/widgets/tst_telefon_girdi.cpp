// The phone field: the country table, what the field reports, the country picker.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/katman.h"
#include "widgets/telefon_girdi.h"
#include "widgets/ulke_secici.h"

using namespace Qt::StringLiterals;
using telefon_girdi::ulkeTablosu;

namespace {

// QTest::keyClicks drops every character outside Latin-1; this types any text, one key each.
void yaz(QWidget* hedef, const QString& metin) {
    // One event goes out for each QChar, so a field that reports on each change gives as many
    // reports as the text has UTF-16 units; bildirim() counts on that.
    for (QChar c : metin)
        QTest::sendKeyEvent(QTest::Click, hedef, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Decomposes the name, drops the combining marks and lowers the case, so "Åland Islands" becomes
// "aland islands". tablo() compares these plain forms to check the table's order.
QString sadelestir(const QString& ad) {
    QString sonuc;
    for (QChar c : ad.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) sonuc += c;
    return sonuc.toLower();
}

// The indexes must be valid rows of ulkeTablosu(), as telefon_girdi::ara() returns them; the names
// come out in the order of the indexes.
QStringList adlar(const QList<int>& siralar) {
    QStringList sonuc;
    for (int i : siralar) sonuc << ulkeTablosu()[i].ad;
    return sonuc;
}

// An owner as the phone screens are: it keeps the reported number and builds the field anew.
struct Sahip {
    // Declared before sunum, which is built with its address, so the window is also destroyed
    // after it.
    Gezgin pencere;
    GercekSunum sunum{&pencere};
    QString numara;
    QStringList bildirimler;
    int gonderim = 0;
    // The widget tree owns the field once kur() has put it in the layout. kur() replaces it, so a
    // pointer to the field or its children goes stale at the next call.
    TelefonGirdi* girdi = nullptr;

    // The field is built before the window shows, so the tests see its first display as a screen
    // would. A window that does not become active gives only a warning, and tests that need no
    // focus can still run.
    explicit Sahip(const telefon_girdi::Baslangic& baslangic = {u"tr"_s, u"tr_TR"_s},
                   bool gonderimVar = true) {
        pencere.resize(420, 640);
        auto* kok = new QWidget;
        (new QVBoxLayout(kok))->addStretch(1);
        pencere.kokIcerikAyarla(kok);
        kur(baslangic, gonderimVar);
        pencere.show();
        pencere.activateWindow();
        if (!QTest::qWaitForWindowActive(&pencere)) qWarning("the window did not become active");
    }
    void kur(const telefon_girdi::Baslangic& baslangic = {u"tr"_s, u"tr_TR"_s}, bool gonderimVar = true) {
        // Deleted at once, not with deleteLater(), so the old field is gone before the new one is
        // built. On the first call the pointer is null and the delete does nothing.
        delete girdi;
        girdi = new TelefonGirdi(
            sunum, numara,
            [this](const QString& n) {
                // The last report becomes the number handed to the next field that kur() builds,
                // while bildirimler keeps the whole sequence, repeats included.
                numara = n;
                bildirimler << n;
            },
            gonderimVar ? TelefonGirdi::Gonderim([this] { ++gonderim; }) : TelefonGirdi::Gonderim(),
            baslangic);
        // Index 0 places the field above the stretch that the constructor added. The cast holds
        // because the constructor gave the root content a QVBoxLayout.
        static_cast<QVBoxLayout*>(pencere.kokIcerik()->layout())->insertWidget(0, girdi);
    }
    // Looked up by object name on each call, since kur() swaps the whole field; the lookup gives
    // null if no child has that name.
    QLineEdit* alan() const { return girdi->findChild<QLineEdit*>(u"numaraAlani"_s); }
    QAbstractButton* buton() const { return girdi->findChild<QAbstractButton*>(u"ulkeButonu"_s); }
    // The country sheet open over the window, or null.
    Katman* panel() const {
        // Both tests are needed to pick out the country sheet: the layer must be a bottom panel
        // and must contain a UlkeSecici.
        for (auto* k : pencere.katmanlar())
            if (k->tur() == Katman::Tur::AltPanel && k->findChild<UlkeSecici*>()) return k;
        return nullptr;
    }
    // Looks for the sheet right after the click, without waiting, so it has to open during the
    // click. Null means either no sheet or one that is not visible; callers check before using it.
    Katman* panelAc() {
        QTest::mouseClick(buton(), Qt::LeftButton);
        Katman* p = panel();
        if (p && !p->isVisible()) return nullptr;
        return p;
    }
};

// Scrolls first because a row outside the viewport has no clickable position there. The click goes
// to the viewport, the widget of an item view that receives the mouse, in whose coordinates
// visualRect() answers.
void satiraTikla(QListView* liste, int satir) {
    const QModelIndex i = liste->model()->index(satir, 0);
    liste->scrollTo(i);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
}

// The current directory is used only when the environment variable is unset. mkpath() also
// succeeds when the folder already exists, so repeated runs write to the same place.
QString ekranYolu(const QString& ad) {
    const QString klasor = qEnvironmentVariable("TARNELO_BUILD", QDir::currentPath()) + u"/ekran"_s;
    QDir().mkpath(klasor);
    return klasor + u'/' + ad;
}

}  // namespace

// Qt Test runs each private slot as a test and takes the rows for X from X_data. Tests that need
// the field build their own Sahip, so no window or report passes from one test or row to the next.
class TstTelefonGirdi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tablo() {
        const auto& tablo = ulkeTablosu();
        QCOMPARE(tablo.size(), 244);
        // Turkey stands first, out of alphabetical order; the fallback of telefon_girdi::ulke()
        // and the first row of the picker both depend on this place.
        QCOMPARE(tablo.first().iso, u"TR"_s);
        QSet<QString> gorulen;
        // Groups ISO codes by dial code. Rows are appended as the table is walked, so each list
        // keeps table order, which the comparison with beklenen also checks.
        QMap<QString, QStringList> kodlar;
        for (const auto& u : tablo) {
            QVERIFY2(QRegularExpression(u"^[A-Z]{2}$"_s).match(u.iso).hasMatch(), qPrintable(u.iso));
            QVERIFY2(QRegularExpression(u"^[0-9]{1,4}$"_s).match(u.kod).hasMatch(), qPrintable(u.iso));
            QVERIFY2(!u.ad.isEmpty(), qPrintable(u.iso));
            QVERIFY2(!gorulen.contains(u.iso), qPrintable(u.iso));
            gorulen.insert(u.iso);
            kodlar[u.kod] << u.iso;
        }
        // Starts at 2 so that the first pair is rows 1 and 2, leaving Turkey at row 0 out of the
        // ordering. The strict comparison also rejects two names that differ only in accents or
        // case.
        for (int i = 2; i < tablo.size(); ++i)
            QVERIFY2(sadelestir(tablo[i - 1].ad) < sadelestir(tablo[i].ad), qPrintable(tablo[i].ad));

        // Exactly these dial codes are shared, by exactly these rows, in table order.
        QMap<QString, QStringList> ortak;
        for (auto it = kodlar.cbegin(); it != kodlar.cend(); ++it)
            if (it.value().size() > 1) ortak.insert(it.key(), it.value());
        // QMap equality ignores the order in which keys were written here, but the order inside
        // each list counts: AX comes before FI because Åland sorts as "aland". The list for "1"
        // has 26 entries, the number arama_data() expects for that query.
        const QMap<QString, QStringList> beklenen = {
            {u"1"_s,
             u"AS AI AG BS BB BM VG CA KY DM DO GD GU JM MS MP PR SX KN LC VC TT TC UM VI US"_s.split(u' ')},
            {u"7"_s, {u"KZ"_s, u"RU"_s}},
            {u"39"_s, {u"IT"_s, u"VA"_s}},
            {u"44"_s, {u"GG"_s, u"IM"_s, u"JE"_s, u"GB"_s}},
            {u"47"_s, {u"NO"_s, u"SJ"_s}},
            {u"61"_s, {u"AU"_s, u"CX"_s, u"CC"_s}},
            {u"212"_s, {u"MA"_s, u"EH"_s}},
            {u"262"_s, {u"YT"_s, u"RE"_s}},
            {u"358"_s, {u"AX"_s, u"FI"_s}},
            {u"590"_s, {u"GP"_s, u"BL"_s, u"MF"_s}},
            {u"599"_s, {u"BQ"_s, u"CW"_s}},
        };
        QCOMPARE(ortak, beklenen);
    }

    // sira is the index in the table, so adding or removing a country shifts the later expected
    // values. The "ci" row also shows that the lookup ignores case.
    void satirlar_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("ad");
        QTest::newRow("accent sorted as plain") << u"AX"_s << 2 << u"358"_s << u"Åland Islands"_s;
        QTest::newRow("typographic apostrophe") << u"ci"_s << 54 << u"225"_s << u"Côte d’Ivoire"_s;
        QTest::newRow("& form") << u"ST"_s << 183 << u"239"_s << u"São Tomé & Príncipe"_s;
        QTest::newRow("St. form") << u"BL"_s << 200 << u"590"_s << u"St. Barthélemy"_s;
        QTest::newRow("last") << u"ZW"_s << 243 << u"263"_s << u"Zimbabwe"_s;
        QTest::newRow("unknown falls back to Turkey") << u"ZZ"_s << 0 << u"90"_s << u"Turkey"_s;
    }
    void satirlar() {
        QFETCH(QString, iso);
        QFETCH(int, sira);
        QFETCH(QString, kod);
        QFETCH(QString, ad);
        const telefon_girdi::Ulke& u = telefon_girdi::ulke(iso);
        // Compares addresses, not contents: the lookup must return a reference to the table's own
        // row, for the fallback as well.
        QCOMPARE(&u, &ulkeTablosu()[sira]);
        QCOMPARE(u.kod, kod);
        QCOMPARE(u.ad, ad);
    }

    // Typed into the real field, one key at a time: every change reports.
    void bildirim_data() {
        QTest::addColumn<QString>("bolge");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("bildirilen");
        // The blanks go first, giving 05321234567, then Turkey's leading zero, and +90 is put in
        // front.
        QTest::newRow("TR drops trunk zero and blanks")
            << u"TR"_s << u"0532 123 45 67"_s << u"+905321234567"_s;
        QTest::newRow("GB keeps its zero") << u"GB"_s << u"07700 900123"_s << u"+4407700900123"_s;
        QTest::newRow("letters and blanks only") << u"TR"_s << u"abc  "_s << QString();
        // A typed country code is not recognised: the digits 90532123 are kept as they are and get
        // a second 90 in front.
        QTest::newRow("country code typed again") << u"TR"_s << u"+90 532 123"_s << u"+9090532123"_s;
        // Only ASCII digits count, so this text has none and the report is empty rather than a
        // bare "+90".
        QTest::newRow("Arabic-Indic digits") << u"TR"_s << u"٠٥٣٢"_s << QString();
        // Turkey drops the whole run of leading zeros, not just one, and with nothing left the
        // report is empty.
        QTest::newRow("TR zeros only") << u"TR"_s << u"000"_s << QString();
        QTest::newRow("US punctuation") << u"US"_s << u"(555) 123-4567"_s << u"+15551234567"_s;
        QTest::newRow("RE shares 262, keeps zero") << u"RE"_s << u"0692"_s << u"+2620692"_s;
    }
    void bildirim() {
        QFETCH(QString, bolge);
        QFETCH(QString, yazilan);
        QFETCH(QString, bildirilen);
        // The language is "en" because "tr" would select Turkey whatever region the locale names.
        Sahip sahip({u"en"_s, u"en_"_s + bolge});
        QCOMPARE(sahip.girdi->ulke().iso, bolge);
        yaz(sahip.alan(), yazilan);
        QCOMPARE(sahip.alan()->text(), yazilan);
        // A key that leaves the number unchanged is reported too: "abc  " gives five reports, each
        // of them empty.
        QCOMPARE(sahip.bildirimler.size(), yazilan.size());
        QCOMPARE(sahip.numara, bildirilen);
        QCOMPARE(sahip.numara, telefon_girdi::numara(sahip.girdi->ulke(), yazilan));
    }

    void arama_data() {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<int>("sayi");
        QTest::addColumn<QStringList>("adlar");
        const QStringList ingiliz = {u"Guernsey"_s, u"Isle of Man"_s, u"Jersey"_s, u"United Kingdom"_s};
        // Five of these match by a "de" inside the name, as in Sweden; Germany has none and is
        // found by its ISO code DE.
        QTest::newRow("de: names and one ISO code")
            << u"de"_s << 6 << QStringList{u"Bangladesh"_s, u"Cape Verde"_s, u"Denmark"_s,
                                           u"Germany"_s,    u"Guadeloupe"_s, u"Sweden"_s};
        QTest::newRow("44") << u"44"_s << 4 << ingiliz;
        QTest::newRow("+44") << u"+44"_s << 4 << ingiliz;
        QTest::newRow("trimmed, upper case") << u"  +44 "_s << 4 << ingiliz;
        QTest::newRow("1: every NANP row") << u"1"_s << 26 << QStringList();
        QTest::newRow("empty lists all") << u"   "_s << 244 << QStringList();
        QTest::newRow("plus alone lists all") << u"+"_s << 244 << QStringList();
        QTest::newRow("accented name") << u"ÅLAND"_s << 1 << QStringList{u"Åland Islands"_s};
        // No name contains "gbr", and an ISO code matches only as a whole, so GB is not found by a
        // longer query that begins with it.
        QTest::newRow("ISO must equal") << u"gbr"_s << 0 << QStringList();
        // The codes 350 to 359 are ten, and 358 is shared by Finland and the Åland Islands, which
        // makes 11 rows.
        QTest::newRow("dial code from its start") << u"35"_s << 11 << QStringList();
    }
    void arama() {
        QFETCH(QString, sorgu);
        QFETCH(int, sayi);
        QFETCH(QStringList, adlar);
        const QList<int> bulunan = telefon_girdi::ara(sorgu);
        QCOMPARE(bulunan.size(), sayi);
        // Rising indexes mean that the results keep table order, with no ranking by how well a row
        // matches.
        QVERIFY(std::is_sorted(bulunan.cbegin(), bulunan.cend()));
        // An empty expected list means that only the count is checked. The :: is needed because
        // QFETCH declares a local adlar that hides the function of the same name.
        if (!adlar.isEmpty()) QCOMPARE(::adlar(bulunan), adlar);
        if (sorgu == u"1")
            for (int i : bulunan) QCOMPARE(ulkeTablosu()[i].kod, u"1"_s);
    }

    void baslangic_data() {
        QTest::addColumn<QString>("dilKodu");
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<QString>("iso");
        QTest::newRow("Turkish whatever the locale") << u"tr"_s << u"de_AT"_s << u"TR"_s;
        QTest::newRow("locale region") << u"de"_s << u"de_AT"_s << u"AT"_s;
        QTest::newRow("C locale") << u"de"_s << u"C"_s << u"TR"_s;
        QTest::newRow("C.UTF-8") << u"en"_s << u"C.UTF-8"_s << u"TR"_s;
        QTest::newRow("no locale") << u"en"_s << QString() << u"TR"_s;
        QTest::newRow("language only") << u"de"_s << u"de"_s << u"TR"_s;
        // A retired region code leads to its successor's row instead of the fallback; the two rows
        // below do the same for DD and BU.
        QTest::newRow("ZR renamed") << u"de"_s << u"xx_ZR"_s << u"CD"_s;
        QTest::newRow("DD renamed") << u"de"_s << u"de_DD"_s << u"DE"_s;
        QTest::newRow("BU renamed") << u"en"_s << u"my-BU"_s << u"MM"_s;
        QTest::newRow("charset and modifier") << u"fr"_s << u"fr_BE.UTF-8@euro"_s << u"BE"_s;
        QTest::newRow("script before region") << u"sr"_s << u"sr_Latn_RS"_s << u"RS"_s;
        QTest::newRow("lower-case region") << u"en"_s << u"en_us"_s << u"US"_s;
        // 419 stands for Latin America as an area, not for a country, so there is no row to choose
        // and Turkey is used.
        QTest::newRow("area code, no country") << u"es"_s << u"es_419"_s << u"TR"_s;
        QTest::newRow("unknown region") << u"en"_s << u"en_QQ"_s << u"TR"_s;
    }
    void baslangic() {
        QFETCH(QString, dilKodu);
        QFETCH(QString, yerel);
        QFETCH(QString, iso);
        QCOMPARE(telefon_girdi::baslangicUlkesi(dilKodu, yerel).iso, iso);
        // The same pair goes through a real field, to show that its constructor picks the country
        // by the same rule as the free function.
        Sahip sahip({dilKodu, yerel});
        QCOMPARE(sahip.girdi->ulke().iso, iso);
    }

    void bayrak_data() {
        QTest::addColumn<QString>("iso");
        QTest::addColumn<QString>("bayrak");
        // Each letter moves to the regional indicator at the same distance from U+1F1E6 as it has
        // from A: T is 19 places on, which gives U+1F1F9.
        QTest::newRow("tr") << u"tr"_s << u"\U0001F1F9\U0001F1F7"_s;
        QTest::newRow("TR") << u"TR"_s << u"\U0001F1F9\U0001F1F7"_s;
        QTest::newRow("gb") << u"Gb"_s << u"\U0001F1EC\U0001F1E7"_s;
        // The shift is applied to any character: "1" lies 16 before A, so the result is 16 before
        // U+1F1E6, that is U+1F1D6.
        QTest::newRow("not checked") << u"1"_s << u"\U0001F1D6"_s;
    }
    void bayrak() {
        QFETCH(QString, iso);
        QFETCH(QString, bayrak);
        QCOMPARE(telefon_girdi::bayrak(iso), bayrak);
    }

    void ilkGosterimBildirmez() {
        Sahip sahip;
        QVERIFY(QTest::qWaitForWindowExposed(&sahip.pencere));
        // Lets queued events run first, so a report that was merely postponed would also be
        // caught.
        QCoreApplication::processEvents();
        QVERIFY(sahip.bildirimler.isEmpty());
        QCOMPARE(sahip.buton()->accessibleDescription(), u"Turkey +90"_s);
        QVERIFY(!sahip.buton()->accessibleName().isEmpty());
        QVERIFY(!sahip.alan()->accessibleName().isEmpty());
    }

    // Shown again empty (the screen made it anew): the owner must not keep the old number.
    void bosYenidenKurmaSifirlar() {
        Sahip sahip;
        yaz(sahip.alan(), u"5321234567"_s);
        QCOMPARE(sahip.numara, u"+905321234567"_s);
        // Cleared so that the list below holds only what the rebuild itself reports.
        sahip.bildirimler.clear();
        sahip.kur();
        // Exactly one empty report, and already there when kur() returns; the new field does not
        // show the number it was given.
        QCOMPARE(sahip.bildirimler, QStringList{QString()});
        QCOMPARE(sahip.numara, QString());
        QCOMPARE(sahip.alan()->text(), QString());
        // Made again while already empty: nothing to reset, nothing said.
        sahip.kur();
        QCOMPARE(sahip.bildirimler.size(), 1);
    }

    void yazmaHerDegisimdeBildirir() {
        Sahip sahip;
        yaz(sahip.alan(), u"05"_s);
        // The first key leaves a lone zero, which is dropped and reported as empty; the second
        // makes "05", reported as +905. Backspace then returns to the lone zero and the empty
        // report.
        QCOMPARE(sahip.bildirimler, (QStringList{QString(), u"+905"_s}));
        QTest::keyClick(sahip.alan(), Qt::Key_Backspace);
        QCOMPARE(sahip.bildirimler.last(), QString());
    }

    void secimBildirir() {
        Sahip sahip;
        yaz(sahip.alan(), u"0532"_s);
        // The counts below are relative to this one, so they measure reports caused by picking and
        // not by the typing above.
        const qsizetype once = sahip.bildirimler.size();

        // The same country again: reported again.
        Katman* panel = sahip.panelAc();
        QVERIFY(panel);
        // Modal: the layer covers the whole window, so nothing beneath takes a click.
        QCOMPARE(panel->geometry(), sahip.pencere.rect());
        auto* arama = panel->findChild<QLineEdit*>(u"ulkeArama"_s);
        QVERIFY(arama);
        QTRY_VERIFY(arama->hasFocus());
        auto* liste = panel->findChild<QListView*>(u"ulkeListesi"_s);
        QCOMPARE(liste->model()->rowCount(), 244);
        QCOMPARE(liste->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), u"Turkey +90"_s);
        satiraTikla(liste, 0);
        QTRY_COMPARE(sahip.bildirimler.size(), once + 1);
        QCOMPARE(sahip.numara, u"+90532"_s);
        QTRY_VERIFY(!sahip.panel());

        // Another country: the number is kept and reported with the new dial code.
        panel = sahip.panelAc();
        // The earlier sheet has closed, so the search field and the list are looked up again in
        // the new one.
        QVERIFY(panel);
        arama = panel->findChild<QLineEdit*>(u"ulkeArama"_s);
        liste = panel->findChild<QListView*>(u"ulkeListesi"_s);
        yaz(arama, u"+44"_s);
        QCOMPARE(liste->model()->rowCount(), 4);
        // The four rows for 44 are Guernsey, Isle of Man, Jersey and United Kingdom in table
        // order, so row 3 is the last.
        satiraTikla(liste, 3);
        QTRY_COMPARE(sahip.girdi->ulke().iso, u"GB"_s);
        QCOMPARE(sahip.alan()->text(), u"0532"_s);
        // The text stays "0532", but the zero that Turkey dropped is now kept, since the number is
        // worked out again by the new country's rule.
        QCOMPARE(sahip.numara, u"+440532"_s);
        // One more report than after the first pick: typing in the sheet's search field adds none.
        QCOMPARE(sahip.bildirimler.size(), once + 2);
        QCOMPARE(sahip.buton()->accessibleDescription(), u"United Kingdom +44"_s);
        QTRY_VERIFY(!sahip.panel());

        // Keyboard: walk down from the search and pick with Enter.
        panel = sahip.panelAc();
        QVERIFY(panel);
        arama = panel->findChild<QLineEdit*>(u"ulkeArama"_s);
        yaz(arama, u"ger"_s);  // Algeria, Germany, Niger, Nigeria
        // The first Down lands on Algeria and the second on Germany. The keys go to the search
        // field, which passes the movement and the pick on to the list.
        QTest::keyClick(arama, Qt::Key_Down);
        QTest::keyClick(arama, Qt::Key_Down);
        QTest::keyClick(arama, Qt::Key_Return);
        QTRY_COMPARE(sahip.girdi->ulke().iso, u"DE"_s);
        QCOMPARE(sahip.numara, u"+490532"_s);
        QCOMPARE(sahip.bildirimler.size(), once + 3);
    }

    void secimsizKapanis() {
        Sahip sahip;
        yaz(sahip.alan(), u"1"_s);
        const QStringList once = sahip.bildirimler;

        Katman* panel = sahip.panelAc();
        QVERIFY(panel);
        QTest::keyClick(panel->findChild<QLineEdit*>(u"ulkeArama"_s), Qt::Key_Escape);
        QTRY_VERIFY(!sahip.panel());

        panel = sahip.panelAc();
        QVERIFY(panel);
        QWidget* icerik = panel->panel();
        // Waits until the sheet has reached the bottom edge, so that its top is at its final place
        // for the check and the click below.
        QTRY_COMPARE(icerik->geometry().bottom(), panel->rect().bottom());
        QVERIFY(icerik->geometry().top() > 10);  // rises from the bottom, window shows above it
        // y = 5 is above the sheet, whose top was just found to be below 10, so the click hits the
        // layer around it and closes without a pick.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() / 2, 5));
        QTRY_VERIFY(!sahip.panel());

        QCOMPARE(sahip.bildirimler, once);
        QCOMPARE(sahip.girdi->ulke().iso, u"TR"_s);
    }

    // The field goes while its sheet is open (the screen made it anew): the sheet closes with it
    // and nothing is reported.
    void alanGidinceKapanir() {
        Sahip sahip;
        // Still empty, because the first display reports nothing; numara is empty too, so the
        // rebuild below has no reset to report.
        const QStringList once = sahip.bildirimler;
        QVERIFY(sahip.panelAc());
        sahip.kur();
        QTRY_VERIFY(!sahip.panel());
        // Gives a report delayed by the closing sheet time to arrive before the lists are
        // compared.
        QTest::qWait(20);
        QCOMPARE(sahip.bildirimler, once);
    }

    void enterGonderir() {
        Sahip sahip;
        yaz(sahip.alan(), u"532"_s);
        QTest::keyClick(sahip.alan(), Qt::Key_Return);
        QCOMPARE(sahip.gonderim, 1);

        // With "tr" the missing locale does not matter. The field gets an empty Gonderim, so Enter
        // must be harmless and add no report: three digits, three reports.
        Sahip gonderimsiz({u"tr"_s, {}}, false);
        yaz(gonderimsiz.alan(), u"532"_s);
        QTest::keyClick(gonderimsiz.alan(), Qt::Key_Return);
        QCOMPARE(gonderimsiz.bildirimler.size(), 3);
        QCOMPARE(gonderimsiz.gonderim, 0);
    }

    // Pictures to look at; the flag must come out in colour, not as two black letters.
    void gorsel() {
        Sahip sahip;
        QVERIFY(QTest::qWaitForWindowExposed(&sahip.pencere));
        yaz(sahip.alan(), u"0532 123 45 67"_s);
        const QImage buton = sahip.buton()->grab().toImage();
        bool renkli = false;
        for (int y = 0; y < buton.height() && !renkli; ++y)
            for (int x = 0; x < buton.width() && !renkli; ++x)
                renkli = buton.pixelColor(x, y).hsvSaturation() > 120;
        QVERIFY(renkli);
        QVERIFY(sahip.girdi->grab().save(ekranYolu(u"telefon_girdi.png"_s)));

        Katman* panel = sahip.panelAc();
        QVERIFY(panel);
        yaz(panel->findChild<QLineEdit*>(u"ulkeArama"_s), u"a"_s);
        QImage resim = sahip.pencere.grab().toImage();
        // The sheet's layer covers the whole window, so drawing it at the origin lines the two
        // pictures up. The temporary painter ends with this statement, before the image is saved.
        QPainter(&resim).drawPixmap(0, 0, panel->grab());
        QVERIFY(resim.save(ekranYolu(u"ulke_secici.png"_s)));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstTelefonGirdi)
#include "tst_telefon_girdi.moc"
