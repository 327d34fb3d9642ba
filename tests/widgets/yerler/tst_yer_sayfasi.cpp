// The place sheet over the local service: how a place opens (kind, country, dates), what is sent
// for it (keys in order, trimmed, the cemetery only for a grave), the fields' limits, the country
// choices' order; pictures in both languages.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/yerler.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/dugme.h"
#include "widgets/tn_girdi.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"
#include "widgets/yerler/yerler.h"

namespace {
// Opens the place sheet on a JSON fixture, reads or fills its fields by object name, and compares
// what the service receives byte for byte. json() turns the fixture into a Kayit, ac() passes it
// to yerler::yerSayfasi() in a coroutine, and govde() finds the form inside the sheet that opens.
// An empty fixture stands for a new place, any other for one being edited. The sheet's answer
// reaches sonuc once it closes, and a fresh session per test keeps requests and messages apart.
Kayit json(const QByteArray& metin) {
    if (metin.isEmpty()) return {};
    auto k = Kayit::ayristir(metin);
    // A fixture that does not parse is a mistake in the test itself, so the run stops here instead
    // of failing later with a misleading difference.
    if (!k) qFatal("bad fixture: %s", metin.constData());
    return *k;
}
}  // namespace

// Several tests end with the sheet still open and leave it to cleanup() to take it down with the
// session.
class TstYerSayfasi : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    std::unique_ptr<CanliSunum> sunum;
    // Empty while the sheet is open, which is how reddedilince() tells that a refusal did not
    // close it.
    std::optional<bool> sonuc;

    // yer is taken by value, so it belongs to the coroutine's frame and does not depend on the
    // caller's temporary. The 5 and 11 passed on below come back as agac_id and kisi_id in the
    // bodies of gonderilen_data().
    static QCoro::Task<void> acIc(TstYerSayfasi* t, Kayit yer) {
        Oturum* o = t->o.get();
        const bool s = co_await yerler::yerSayfasi(o->baglam, 5, 11, std::move(yer));
        // Skips the write when cleanup() has already dropped the session this coroutine began
        // with.
        if (t->o.get() == o) t->sonuc = s;
    }
    UluslarSayfasi* ac(const QByteArray& yer) {
        sonuc.reset();
        gorev::baslat(acIc(this, json(yer)));
        QCoreApplication::processEvents();
        return qobject_cast<UluslarSayfasi*>(acikIcerik(o->gezgin.get(), QStringLiteral("uluslarSayfasi")));
    }
    // Passes a null sheet through as null, so one QVERIFY on the form covers both.
    static YerGovdesi* govde(UluslarSayfasi* s) { return s ? s->findChild<YerGovdesi*>() : nullptr; }
    // For single-line fields only: the lookup is by type as well as name, and its result is used
    // without a check, so ad must name a QLineEdit in the form.
    static QString alan(YerGovdesi* g, const char* ad) {
        return g->findChild<QLineEdit*>(QLatin1String(ad))->text();
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        o->baglam.sunum = sunum.get();
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    void cleanup() {
        gorunum_ayar::yaziOlcekAyarla(1.0);
        // The session goes before the presentation object that its baglam points to.
        o.reset();
        sunum.reset();
        QCoreApplication::processEvents();
    }

    void acilis_data() {
        QTest::addColumn<QByteArray>("yer");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("ulke");
        QTest::addColumn<QString>("baslangic");
        QTest::addColumn<QString>("bitis");
        QTest::addColumn<bool>("mezar");
        QTest::newRow("new: lived, not specified") << QByteArray() << "Yer ekle"
                                                   << "yasadi"
                                                   << ""
                                                   << ""
                                                   << "" << false;
        // Neither value is kept as it came: "ada" falls back to "yasadi" and "XQ" to the empty
        // choice.
        QTest::newRow("a kind not among the six opens as lived")
            << QByteArray(R"({"id":3,"tur":"ada","ulke":"XQ"})") << "Yeri düzenle"
            << "yasadi"
            << ""
            << ""
            << "" << false;
        // Precision decides how much of the date shows: "tam" turns 1950-03-12 into 12.03.1950,
        // while "ay" drops the day, so 1972-05-01 becomes 05.1972. The country matches despite its
        // lower case.
        QTest::newRow("a grave in Turkey, full date and month")
            << QByteArray(
                   R"({"id":3,"tur":"mezar","ulke":"tr","baslangic":"1950-03-12","baslangic_hassasiyet":"tam",)"
                   R"("bitis":"1972-05-01","bitis_hassasiyet":"ay"})")
            << "Yeri düzenle"
            << "mezar"
            << "TR"
            << "12.03.1950"
            << "05.1972" << true;
        // A missing precision and a null one are treated alike: 1890-02-03 gives 1890 and
        // 1915-04-24 gives 1915.
        QTest::newRow("no precision gives the year")
            << QByteArray(
                   R"({"id":3,"tur":"koken","baslangic":"1890-02-03","bitis":"1915-04-24","bitis_hassasiyet":null})")
            << "Yeri düzenle"
            << "koken"
            << ""
            << "1890"
            << "1915" << false;
        // "yaklasik" is neither day nor month precision, so 1961-10-30 shows as 1961. "1972"
        // claims full precision but has no month or day, and the field stays empty.
        QTest::newRow("any other precision gives the year, a short date nothing")
            << QByteArray(
                   R"({"id":3,"tur":"goc","ulke":"DE","baslangic":"1961-10-30","baslangic_hassasiyet":"yaklasik",)"
                   R"("bitis":"1972","bitis_hassasiyet":"tam"})")
            << "Yeri düzenle"
            << "goc"
            << "DE"
            << "1961"
            << "" << false;
    }
    void acilis() {
        QFETCH(QByteArray, yer);
        QFETCH(QString, baslik);
        QFETCH(QString, tur);
        QFETCH(QString, ulke);
        QFETCH(QString, baslangic);
        QFETCH(QString, bitis);
        QFETCH(bool, mezar);
        UluslarSayfasi* s = ac(yer);
        YerGovdesi* g = govde(s);
        QVERIFY(g);
        QCOMPARE(s->baslik()->text(), baslik);
        QCOMPARE(g->tur(), tur);
        QCOMPARE(g->ulke(), ulke);
        QCOMPARE(alan(g, "baslangic"), baslangic);
        QCOMPARE(alan(g, "bitis"), bitis);
        // isVisible() is true only if all the parents are shown as well, so this check relies on
        // the window that init() has exposed.
        QCOMPARE(g->findChild<QWidget*>(QStringLiteral("mezarAlanlari"))->isVisible(), mezar);
        // Country names are in English even while the sheet's own texts are Turkish.
        if (ulke == u"TR")
            QCOMPARE(g->ulkeKutusu()->currentText(), yerler::bayrak(ulke) + QStringLiteral(" Turkey"));
        if (ulke.isEmpty()) QCOMPARE(g->ulkeKutusu()->currentText(), QStringLiteral("Belirtilmemiş"));
    }

    // What "Kaydet" sends: the keys in the service's order, the texts trimmed, dates as typed,
    // the cemetery only while the kind is a grave; then the sheet closes with true.
    void gonderilen_data() {
        QTest::addColumn<QByteArray>("yer");
        QTest::addColumn<QString>("yeniTur");  // "" keeps the kind
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QByteArray>("govde");
        // Empty fields are sent as "" and not left out, and a new place has no id key.
        QTest::newRow("new place, typed")
            << QByteArray() << ""
            << "kisi_yer_ekle"
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"tur":"yasadi","ulke":"","bolge":"","sehir":"Of",)"
                          R"("yerel_ad":"","tarihi_ad":"","baslangic":"1950","bitis":"1972","not":"",)"
                          R"("mezarlik":"","mezar_bolum":""})");
        // The opening date and city never reach the expected bodies, because gonderilen() types
        // over them; the other fields show that untouched input is sent back.
        const QByteArray mezar =
            R"({"id":9,"tur":"mezar","ulke":"TR","bolge":"İstanbul","sehir":"Şişli","mezarlik":"Zincirlikuyu",)"
            R"("mezar_bolum":"Ada 4","not":"Aile kabri","baslangic":"1990-01-01","baslangic_hassasiyet":"yil"})";
        QTest::newRow("a grave stays one")
            << mezar << ""
            << "kisi_yer_guncelle"
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"id":9,"tur":"mezar","ulke":"TR","bolge":"İstanbul",)"
                          R"("sehir":"Of","yerel_ad":"","tarihi_ad":"","baslangic":"1950","bitis":"1972",)"
                          R"("not":"Aile kabri","mezarlik":"Zincirlikuyu","mezar_bolum":"Ada 4"})");
        // The two cemetery keys stay in the body with empty values, though the hidden fields still
        // hold their text.
        QTest::newRow("a grave made other sends no cemetery")
            << mezar << "diger"
            << "kisi_yer_guncelle"
            << QByteArray(R"({"agac_id":5,"kisi_id":11,"id":9,"tur":"diger","ulke":"TR","bolge":"İstanbul",)"
                          R"("sehir":"Of","yerel_ad":"","tarihi_ad":"","baslangic":"1950","bitis":"1972",)"
                          R"("not":"Aile kabri","mezarlik":"","mezar_bolum":""})");
        // The id came as text and goes back as text, "12" and not 12. " Selanik " is trimmed
        // although nobody touched that field.
        QTest::newRow("unknown kind and country saved as lived, not specified")
            << QByteArray(R"({"id":"12","tur":"ada","ulke":"xq","tarihi_ad":" Selanik "})") << ""
            << "kisi_yer_guncelle"
            << QByteArray(
                   R"({"agac_id":5,"kisi_id":11,"id":"12","tur":"yasadi","ulke":"","bolge":"","sehir":"Of",)"
                   R"("yerel_ad":"","tarihi_ad":"Selanik","baslangic":"1950","bitis":"1972",)"
                   R"("not":"","mezarlik":"","mezar_bolum":""})");
    }
    void gonderilen() {
        QFETCH(QByteArray, yer);
        QFETCH(QString, yeniTur);
        QFETCH(QString, eylem);
        QFETCH(QByteArray, govde);
        UluslarSayfasi* s = ac(yer);
        // The fetched body above has the same name and hides the method, hence this->.
        YerGovdesi* g = this->govde(s);
        QVERIFY(g);
        // The spaces are there to be trimmed: "  Of " must arrive as "Of", " 1950" as "1950" and
        // "1972 " as "1972".
        g->findChild<QLineEdit*>(QStringLiteral("sehir"))->setText(QStringLiteral("  Of "));
        g->findChild<QLineEdit*>(QStringLiteral("baslangic"))->setText(QStringLiteral(" 1950"));
        g->findChild<QLineEdit*>(QStringLiteral("bitis"))->setText(QStringLiteral("1972 "));
        if (!yeniTur.isEmpty()) {
            // findData() gives -1 for a kind the box lacks, which would clear the selection, so
            // yeniTur must be one of the box's item data.
            g->turKutusu()->setCurrentIndex(g->turKutusu()->findData(yeniTur));
            QVERIFY(!g->findChild<QWidget*>(QStringLiteral("mezarAlanlari"))->isVisible());
            // Hidden, not emptied: back on a grave they show what they held.
            QCOMPARE(alan(g, "mezarlik"), json(yer).alan("mezarlik"));
        }
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        // sonuc is set only after the sheet has closed, so by then the request has been recorded
        // and can be read without another wait.
        QTRY_VERIFY(sonuc.has_value());
        QCOMPARE(*sonuc, true);
        const QList<YerelIstek> istekler = o->servis.istekler(eylem);
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].yontem, QByteArray("POST"));
        // Compared as raw bytes, so a change in key order or number format fails here although the
        // JSON would mean the same.
        QCOMPARE(istekler[0].govde, govde);
    }

    // A refusal is shown in the sheet, which keeps its input.
    void reddedilince() {
        // The answer has to be in place before the press. Its "message" is what the user should
        // see, not the code in "error".
        o->servis.yanitla(QStringLiteral("kisi_yer_ekle"),
                          YerelYanit::json(R"({"ok":false,"error":"tarih","message":"Tarih okunamadı."})"));
        UluslarSayfasi* s = ac({});
        YerGovdesi* g = govde(s);
        g->findChild<QLineEdit*>(QStringLiteral("baslangic"))->setText(QStringLiteral("bilinmez"));
        // sonuc stays empty on a refusal, so the end of the save is awaited through this signal.
        QSignalSpy bitti(s, &UluslarSayfasi::kayitBitti);
        QTest::mouseClick(s->kaydetDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
        QVERIFY(sunum->gunluk().contains(QStringLiteral("mesaj hata: Tarih okunamadı.")));
        QVERIFY(!sonuc);
        QVERIFY(s->kaydetDugmesi()->isEnabled());
        QCOMPARE(alan(g, "baslangic"), QStringLiteral("bilinmez"));
    }

    void sinirlar_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<int>("enFazla");
        QTest::newRow("yerel_ad") << "yerel_ad" << 160;
        QTest::newRow("sehir") << "sehir" << 120;
        QTest::newRow("bolge") << "bolge" << 120;
        QTest::newRow("tarihi_ad") << "tarihi_ad" << 160;
        // Ten characters are just enough for the longest form a date opens in, 12.03.1950.
        QTest::newRow("baslangic") << "baslangic" << 10;
        QTest::newRow("bitis") << "bitis" << 10;
        QTest::newRow("mezarlik") << "mezarlik" << 160;
        QTest::newRow("mezar_bolum") << "mezar_bolum" << 80;
        QTest::newRow("not") << "not" << 1000;
    }
    void sinirlar() {
        QFETCH(QString, ad);
        QFETCH(int, enFazla);
        YerGovdesi* g = govde(ac({}));
        QVERIFY(g);
        // Five too many: for a limit of 10, 15 characters go in and 10 must remain.
        const QString uzun(enFazla + 5, u'x');
        // The lookup fails for a multi-line field, which is then tried as QPlainTextEdit. That
        // class has no maximum length of its own, so the form has to cut the text itself, also
        // when it is set from code.
        if (auto* tek = g->findChild<QLineEdit*>(ad)) {
            tek->setText(uzun);
            QCOMPARE(tek->text().size(), enFazla);
        } else {
            auto* cok = g->findChild<QPlainTextEdit*>(ad);
            QVERIFY(cok);
            cok->setPlainText(uzun);
            QCOMPARE(cok->toPlainText().size(), enFazla);
        }
    }

    // "Belirtilmemiş", then every row of the table by English name, unit by unit: Åland last.
    void ulkeSecenekleri() {
        const QList<uluslar::Ulke> sirali = yerler::ulkeSecenekleri();
        QCOMPARE(sirali.size(), uluslar::ulkeTablosu().size());
        QCOMPARE(sirali.first().ad, QStringLiteral("Afghanistan"));
        QCOMPARE(sirali.last().iso, QStringLiteral("AX"));
        // QString compares by UTF-16 value: Å is U+00C5, above Z at U+005A, so Åland follows every
        // name that starts with a plain letter. A locale-aware sort would break this order.
        for (qsizetype i = 1; i < sirali.size(); ++i) QVERIFY(sirali[i - 1].ad <= sirali[i].ad);
        YerGovdesi* g = govde(ac({}));
        QVERIFY(g);
        QComboBox* k = g->ulkeKutusu();
        // The extra item is the unspecified one at index 0, so sirali[i] sits at item i + 1.
        QCOMPARE(k->count(), sirali.size() + 1);
        QCOMPARE(k->itemData(0).toString(), QString());
        QCOMPARE(k->itemText(1), yerler::bayrak(QStringLiteral("AF")) + QStringLiteral(" Afghanistan"));
        QCOMPARE(k->itemData(k->count() - 1).toString(), QStringLiteral("AX"));
        QStringList turler;
        for (int i = 0; i < g->turKutusu()->count(); ++i) turler << g->turKutusu()->itemData(i).toString();
        // "yasadi" is second, yet a new place opens on it, so the form cannot rely on the box's
        // first item as its default.
        QCOMPARE(turler, (QStringList{"dogum", "yasadi", "goc", "koken", "mezar", "diger"}));
    }

    void resim_data() {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<double>("olcek");
        QTest::newRow("tr 1.0") << "tr" << 1.0;
        QTest::newRow("en 1.3") << "en" << 1.3;
    }
    void resim() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // The language is switched, and the switch awaited, before the sheet opens, so its texts
        // are built in that language from the start.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        gorunum_ayar::yaziOlcekAyarla(olcek);
        UluslarSayfasi* s =
            ac(R"({"id":9,"tur":"mezar","ulke":"TR","bolge":"İstanbul","sehir":"Şişli",)"
               R"("mezarlik":"Zincirlikuyu","mezar_bolum":"Ada 4","baslangic":"1990-01-01"})");
        QVERIFY(s);
        QTest::qWait(50);
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("yer_sayfasi_%1_%2").arg(dil).arg(olcek)).isEmpty());
        if (dil == u"en") QCOMPARE(s->baslik()->text(), QStringLiteral("Edit place"));
        // The rest of it, scrolled to "Kaydet".
        auto* kaydirma = s->findChild<QScrollArea*>();
        QVERIFY(kaydirma);
        kaydirma->ensureWidgetVisible(s->kaydetDugmesi());
        // visibleRegion() leaves out what the parents clip, so equal heights mean that the button
        // is fully scrolled into view.
        QVERIFY(s->kaydetDugmesi()->visibleRegion().boundingRect().height() == s->kaydetDugmesi()->height());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("yer_sayfasi_%1_%2_alt").arg(dil).arg(olcek))
                     .isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included here, after the
// class.
QTEST_MAIN(TstYerSayfasi)
#include "tst_yer_sayfasi.moc"
