// The language service: keys, packs over the English base, direction, the background
// refresh against the local service, and the picker.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/gercek_pencere.h"
#include "destek/istemci_duzeni.h"
#include "destek/yerel_servis.h"
#include "widgets/dil_secici.h"

namespace {
// The delay holds the answer back, so that a test can look at the state while the download is
// still running.
YerelYanit paket(QByteArray govde, int gecikmeMs = 0) {
    YerelYanit y = YerelYanit::json(std::move(govde));
    y.gecikmeMs = gecikmeMs;
    return y;
}

// Answers the pack request of each code from a table.
void paketleriKoy(YerelServis& servis, QHash<QString, YerelYanit> yanitlar) {
    // The table is captured by value, because requests arrive after this function has returned.
    servis.isleyiciKoy([yanitlar](const YerelIstek& istek) -> std::optional<YerelYanit> {
        if (istek.eylem() != u"dil") return std::nullopt;
        // A code that is not in the table gets a refusal, which the language service treats as a
        // failed download.
        return yanitlar.value(istek.deger("dil"), YerelYanit::json(R"({"ok":false})"));
    });
}

// The picker's sheet open over `gezgin`, or null.
QWidget* acikSecici(Gezgin& gezgin) {
    // A layer may have no content, hence the null check. Visibility is part of the test too, so a
    // sheet that is hidden but still listed counts as closed.
    for (auto* k : gezgin.katmanlar())
        if (k->icerik() && k->icerik()->objectName() == u"dilSecimi" && k->isVisible()) return k->icerik();
    return nullptr;
}
}  // namespace

// Each test gets a new fixture with a local service, a store of preferences and a language service
// bound to both. Tests prepare the store or the service's answers first, then start or choose a
// language and wait for the returned task. What they compare is the looked-up text, the direction,
// the stored values and the requests that reached the service. The picker tests put the same
// language service into a real window's context.
class DilTesti : public QObject {
    Q_OBJECT

    std::unique_ptr<IstemciDuzeni> o;
    // Points into `o`, so it is valid only between `init` and `cleanup`.
    Dil* d = nullptr;  // the fixture's, installed on the application

private Q_SLOTS:
    void init() {
        o = std::make_unique<IstemciDuzeni>();
        d = &o->dil;
        // Binding comes before any start or choice. Some tests bind again with a null network to
        // keep downloads out.
        d->baglan(o->servis.koken(), &o->ag, &o->tercihler);
    }
    void cleanup() {
        // Cleared before the fixture goes, so the pointer never outlives its target.
        d = nullptr;
        o.reset();
    }

    void anahtar_data() {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("empty") << ""
                               << "tn.811c9dc5";
        QTest::newRow("ascii") << "Tamam"
                               << "tn.f976bce7";
        QTest::newRow("Turkish letters") << "Bir hata oluştu."
                                         << "tn.9dfc2797";
        // The key is worked out from the text with its placeholder unfilled, so one pack entry
        // serves every date.
        QTest::newRow("placeholder") << "Bu ağaç {tarih} tarihinde silinecek."
                                     << "tn.be628050";
    }
    void anahtar() {
        QFETCH(QString, metin);
        QFETCH(QString, anahtar);
        QCOMPARE(Dil::anahtarHesapla(metin), anahtar);
        QCOMPARE(d->anahtar(metin), anahtar);
        // Asked a second time on purpose: a repeated lookup has to give the same key as the first.
        QCOMPARE(d->anahtar(metin), anahtar);
    }

    void cevir_data() {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<dil::Degerler>("degerler");
        QTest::addColumn<QString>("beklenen");
        const QString silinecek = QStringLiteral("Bu ağaç {tarih} tarihinde silinecek.");
        const dil::Degerler tarih = {{"tarih", "1.2.2025"}};
        QTest::newRow("Turkish, filled")
            << "tr" << silinecek << tarih << "Bu ağaç 1.2.2025 tarihinde silinecek.";
        // The stored pack holds this key, and `{tarih}` is filled after the translation is found,
        // so the English sentence gets the same value.
        QTest::newRow("pack, same value")
            << "en" << silinecek << tarih << "This tree will be deleted on 1.2.2025.";
        // The pack does hold this key, but with an empty text. That counts as no translation, and
        // the Turkish source is shown instead of a blank.
        QTest::newRow("empty pack text is missing") << "en"
                                                    << "Tamam" << dil::Degerler{} << "Tamam";
        // The stored pack has no entry for this text, so the English comes from the built-in base.
        QTest::newRow("base under the pack")
            << "en"
            << "Sunucudan geçersiz yanıt." << dil::Degerler{} << "Invalid response from the server.";
        QTest::newRow("pack over the base")
            << "en"
            << "Beklenmeyen yanıt." << dil::Degerler{} << "Unexpected answer.";
        // A null value still replaces its placeholder, with nothing, while a name missing from the
        // values is left as written: "{a} {b}" becomes " {b}".
        QTest::newRow("none fills empty, unknown stays")
            << "tr"
            << "{a} {b}" << dil::Degerler{{"a", QString()}} << " {b}";
        // Nothing is stored for German, and the base under every language but Turkish is English,
        // so English is shown and not the Turkish source.
        QTest::newRow("another language without a pack: base")
            << "de"
            << "Sunucudan geçersiz yanıt." << dil::Degerler{} << "Invalid response from the server.";
        // The English pack in the store does translate this text, but Turkish is the source
        // language and looks nothing up.
        QTest::newRow("Turkish ignores the pack")
            << "tr"
            << "Beklenmeyen yanıt." << dil::Degerler{} << "Beklenmeyen yanıt.";
    }
    void cevir() {
        QFETCH(QString, kod);
        QFETCH(QString, metin);
        QFETCH(dil::Degerler, degerler);
        QFETCH(QString, beklenen);
        // Written before the language is chosen, since choosing is what loads the stored pack.
        o->tercihler.metinYaz("tn_dil_k_en",
                              QStringLiteral(R"({"tn.be628050":"This tree will be deleted on {tarih}.",)"
                                             R"("tn.f976bce7":"","tn.3256f4e7":"Unexpected answer."})"));
        // With no network the result rests on the stored pack and the base, not on an answer from
        // the service.
        d->baglan(o->servis.koken(), nullptr, &o->tercihler);
        bekle(d->sec(kod));
        QCOMPARE(dil::ce(metin, degerler), beklenen);
    }

    void baslat_data() {
        QTest::addColumn<QString>("yerel");
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("kod");
        QTest::newRow("Taiwan") << "zh_TW"
                                << ""
                                << "zh-hant";
        // A stored "zh" does not settle the script; the system's region does, so Hong Kong turns
        // it into "zh-hant".
        QTest::newRow("stored zh in Hong Kong") << "zh_HK"
                                                << "zh"
                                                << "zh-hant";
        QTest::newRow("mainland Chinese") << "zh_CN"
                                          << ""
                                          << "zh";
        QTest::newRow("C locale") << "C"
                                  << ""
                                  << "en";
        // The stored choice goes before the system language.
        QTest::newRow("stored wins") << "tr_TR"
                                     << "de"
                                     << "de";
        QTest::newRow("system Turkish") << "tr_TR"
                                        << ""
                                        << "tr";
    }
    void baslat() {
        QFETCH(QString, yerel);
        QFETCH(QString, saklanan);
        QFETCH(QString, kod);
        // An empty cell means that nothing is stored, which differs from storing an empty code.
        if (!saklanan.isEmpty()) o->tercihler.metinYaz("tn_dil", saklanan);
        bekle(d->baslat(QLocale(yerel)));
        QCOMPARE(d->kod(), kod);
        // The pack is refreshed in the background, without token or language header.
        QTRY_COMPARE(o->servis.istekler().size(), 1);
        const YerelIstek& istek = o->servis.istekler()[0];
        // The whole query is compared, so an added parameter or another order would fail the row.
        QCOMPARE(istek.sorgu, "action=dil&dil=" + QUrl::toPercentEncoding(kod));
        QCOMPARE(istek.baslik("Accept"), QByteArray("application/json"));
        QVERIFY(!istek.baslikVar("X-TN-Dil"));
        QVERIFY(!istek.baslikVar("Authorization"));
    }

    void saklananListe_data() {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("sayi");
        QTest::newRow("list")
            << R"([{"kod":"tr","ad":"Türkçe"},{"kod":"xx","ad":"X","rtl":true},{"kod":"de","ad":"Deutsch"}])"
            << 3;
        // An empty list would leave the user nothing to pick, so the two built-in languages stay.
        // Broken JSON is treated the same way.
        QTest::newRow("empty list keeps built-in") << "[]" << 2;
        QTest::newRow("not JSON keeps built-in") << "[{" << 2;
    }
    void saklananListe() {
        QFETCH(QString, liste);
        QFETCH(int, sayi);
        o->tercihler.metinYaz("tn_dil_liste", liste);
        // The stored "xx" wins over the Turkish locale given below, which makes its direction
        // depend on whether the list was accepted.
        o->tercihler.metinYaz("tn_dil", "xx");
        bekle(d->baslat(QLocale("tr_TR")));
        QCOMPARE(d->diller().size(), sayi);
        QCOMPARE(d->rtl(), sayi == 3);  // "xx" is right to left only by its list entry
    }

    void paketYonuDegistirir() {
        // The pack says left to right while its own list entry for "ar" says right to left. The
        // two disagree so that the checks can tell which one is used, and the delay leaves time to
        // check the state before the pack lands.
        paketleriKoy(
            o->servis,
            {{"ar", paket(R"({"ok":true,"rtl":false,"metinler":{"tn.34691c46":"لغة"},)"
                          R"("diller":[{"kod":"tr","ad":"Türkçe"},{"kod":"ar","ad":"العربية","rtl":true}]})",
                          100)}});
        QSignalSpy bildirim(d, &Dil::degisti);
        // The choice takes effect at once and sends the first signal; the returned task ends
        // later, once the download is dealt with.
        auto secim = d->sec("ar");
        QVERIFY(d->rtl());  // from the fixed set, before the pack arrives
        QCOMPARE(bildirim.size(), 1);
        bekle(std::move(secim));
        QVERIFY(!d->rtl());
        // The second signal comes with the pack, because texts and direction have changed since
        // the first.
        QCOMPARE(bildirim.size(), 2);
        QCOMPARE(dil::ce("Dil"), QString("لغة"));
        QCOMPARE(o->tercihler.metin("tn_dil"), QString("ar"));
        // Just the texts are cached, not the pack's direction. That is why the next start below
        // goes back to the list's flag.
        QCOMPARE(o->tercihler.metin("tn_dil_k_ar"), QString(R"({"tn.34691c46":"لغة"})"));
        // The list that came with the pack replaces the earlier one, and is stored for later
        // starts.
        QCOMPARE(d->diller().size(), 2);
        QCOMPARE(d->diller()[1], (DilBilgisi{"ar", "العربية", true}));
        QVERIFY(o->tercihler.metin("tn_dil_liste"));

        // The next start (a service of its own) applies the cached pack without waiting for
        // the service.
        o->servis.durdur();
        KuruluDil sonraki;
        sonraki.baglan(o->servis.koken(), &o->ag, &o->tercihler);
        // The British locale has no effect here, because "ar" was stored by the choice above.
        bekle(sonraki.baslat(QLocale("en_GB")));
        QCOMPARE(sonraki.kod(), QString("ar"));
        QVERIFY(sonraki.rtl());  // the list's flag until a pack says otherwise
        QCOMPARE(dil::ce("Dil"), QString("لغة"));
    }

    void gecPaketKarismaz() {
        paketleriKoy(o->servis,
                     {{"de", paket(R"({"ok":true,"rtl":true,"metinler":{"tn.34691c46":"Sprache"}})", 300)},
                      {"en", paket(R"({"ok":true,"rtl":false,"metinler":{}})")}});
        auto eski = d->sec("de");
        // Waits until the German request has reached the service. Without this, English could be
        // chosen before there was a download to overtake.
        QTRY_COMPARE(o->servis.istekler().size(), 1);
        bekle(d->sec("en"));
        // The older task is awaited too, so the late pack has certainly arrived when the checks
        // run.
        bekle(std::move(eski));
        QCOMPARE(d->kod(), QString("en"));
        // The German pack claims right to left, so a late pack applied by mistake would show here
        // as well as in the text.
        QVERIFY(!d->rtl());
        QCOMPARE(dil::ce("Dil"), QString("Language"));
        // The late pack is still cached under its own code, ready for the next time German is
        // chosen.
        QCOMPARE(o->tercihler.metin("tn_dil_k_de"), QString(R"({"tn.34691c46":"Sprache"})"));
    }

    void basarisizIndirmeSessiz_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("cevapsiz");
        QTest::newRow("not JSON") << QByteArray("<html>") << false;
        QTest::newRow("ok false") << QByteArray(R"({"ok":false,"rtl":true})") << false;
        // The service stays silent, so the time limit is what ends this download.
        QTest::newRow("no answer in time") << QByteArray() << true;
    }
    void basarisizIndirmeSessiz() {
        QFETCH(QByteArray, govde);
        QFETCH(bool, cevapsiz);
        YerelYanit y = YerelYanit::json(govde);
        y.cevapsiz = cevapsiz;
        paketleriKoy(o->servis, {{"ar", y}});
        // Shortened before the choice so that the silent row fails after 200 ms; the longer limit
        // is put back once the task is over.
        d->indirmeSuresiAyarla(std::chrono::milliseconds(200));
        bekle(d->sec("ar"));
        d->indirmeSuresiAyarla(std::chrono::milliseconds(15000));
        QCOMPARE(d->kod(), QString("ar"));
        // Failure keeps the chosen language: the direction comes from the fixed set, the texts
        // from the English base, and nothing is cached.
        QVERIFY(d->rtl());
        QCOMPARE(dil::ce("Dil"), QString("Language"));
        QVERIFY(!o->tercihler.metin("tn_dil_k_ar"));
    }

    void secici_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QStringList>("gorunen");
        QTest::newRow("no filter") << "" << QStringList{"tr", "en", "de", "ar"};
        // Spaces are trimmed and case is ignored, so "  DEU " finds "Deutsch".
        QTest::newRow("name, any case, trimmed") << "  DEU " << QStringList{"de"};
        QTest::newRow("code") << "ar" << QStringList{"ar"};
        // "Türkçe", "English" and "Deutsch" contain an "e"; neither the Arabic name nor its code
        // does.
        QTest::newRow("name or code") << "e" << QStringList{"tr", "en", "de"};
    }
    void secici() {
        QFETCH(QString, yazilan);
        QFETCH(QStringList, gorunen);
        o->tercihler.metinYaz("tn_dil_liste", R"([{"kod":"tr","ad":"Türkçe"},{"kod":"en","ad":"English"},)"
                                              R"({"kod":"de","ad":"Deutsch"},{"kod":"ar","ad":"العربية"}])");
        bekle(d->baslat(QLocale("tr_TR")));
        // Lets the start's own refresh arrive first, so that the later count of 2 is exact.
        QTRY_COMPARE(o->servis.istekler().size(), 1);

        GercekPencere gp;
        Gezgin& pencere = gp.gezgin;
        Baglam& b = gp.baglam;
        b.dil = d;
        // The sheet opens during this call, while the task stays pending until a language is
        // picked or the sheet is closed.
        auto secim = dil_secici::dilSec(b, pencere.kokIcerik());
        QWidget* sayfa = acikSecici(pencere);
        QVERIFY(sayfa);
        QCOMPARE(sayfa->height(), 480);
        auto* arama = sayfa->findChild<QLineEdit*>("dilArama");
        auto* liste = sayfa->findChild<QListWidget*>("dilListesi");
        QVERIFY(arama && liste);
        QCOMPARE(arama->placeholderText(), QString("Dil ara…"));
        QTest::keyClicks(arama, yazilan);
        QStringList gorulen;
        // The filter hides rows and does not remove them, so positions stay fixed and item 0 is
        // Turkish whatever was typed.
        for (int i = 0; i < liste->count(); ++i) {
            if (!liste->isRowHidden(i)) gorulen << liste->item(i)->data(Qt::UserRole).toString();
        }
        QCOMPARE(gorulen, gorunen);
        // The check mark sits on the current language, here Turkish, and not on the row after it.
        QVERIFY(liste->itemWidget(liste->item(0))->findChild<QLabel*>("dilOnay"));
        QVERIFY(!liste->itemWidget(liste->item(1))->findChild<QLabel*>("dilOnay"));

        // A tap on the current language still chooses it, and refreshes its pack.
        arama->clear();
        // The search had to be cleared first: filters such as "ar" hide this row, and a hidden row
        // has no place to click.
        QListWidgetItem* tr = liste->item(0);
        // Item views take mouse events on their viewport, and the item's rectangle is in viewport
        // coordinates.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(tr).center());
        bekle(std::move(secim));
        QVERIFY(!acikSecici(pencere));
        QCOMPARE(d->kod(), QString("tr"));
        QCOMPARE(o->tercihler.metin("tn_dil"), QString("tr"));
        QCOMPARE(o->servis.istekler().size(), 2);
        QCOMPARE(o->servis.istekler()[1].deger("dil"), QString("tr"));
    }

    void seciciKapanincaDegismez() {
        GercekPencere gp;
        Gezgin& pencere = gp.gezgin;
        Baglam& b = gp.baglam;
        b.dil = d;
        auto secim = dil_secici::dilSec(b, pencere.kokIcerik());
        QVERIFY(acikSecici(pencere));
        // Closing the sheet ends the pending task without a choice, so no code is stored and no
        // pack is requested.
        QTest::keyClick(acikSecici(pencere), Qt::Key_Escape);
        bekle(std::move(secim));
        QVERIFY(!o->tercihler.metin("tn_dil"));
        QVERIFY(o->servis.istekler().isEmpty());
    }

    // The asker going while the sheet is open closes it, and nothing is chosen.
    void soranGidinceKapanir() {
        GercekPencere gp;
        Gezgin& pencere = gp.gezgin;
        Baglam& b = gp.baglam;
        b.dil = d;
        auto* soran = new QWidget(pencere.kokIcerik());
        auto secim = dil_secici::dilSec(b, soran);
        QVERIFY(acikSecici(pencere));
        // The asker is destroyed while the task is pending; the task still has to finish, or the
        // wait below would not succeed.
        delete soran;
        bekle(std::move(secim));
        // Polled, because the sheet may disappear a little after the task has ended.
        QTRY_VERIFY(!acikSecici(pencere));
        QVERIFY(!o->tercihler.metin("tn_dil"));
    }

    void dugme() {
        GercekPencere gp;
        Gezgin& pencere = gp.gezgin;
        Baglam& b = gp.baglam;
        b.dil = d;
        auto* dugmeSahibi = new QWidget;
        pencere.kokIcerikAyarla(dugmeSahibi);
        // Made before any language is chosen, so the tooltip starts as the source text "Dil".
        DilDugmesi& dugme = *new DilDugmesi(b, dugmeSahibi);
        QCOMPARE(dugme.toolTip(), QString("Dil"));
        d->baglan(o->servis.koken(), nullptr, &o->tercihler);
        bekle(d->sec("en"));
        // The same button follows the change of language; it is not built again. The accessible
        // name has to follow as well, for screen readers.
        QCOMPARE(dugme.toolTip(), QString("Language"));
        QCOMPARE(dugme.accessibleName(), QString("Language"));
        dugme.show();
        QTest::mouseClick(&dugme, Qt::LeftButton);
        QTRY_VERIFY(acikSecici(pencere));
        // Closes the sheet without picking anything, so that the test does not end with it open.
        Gezgin::kapat(acikSecici(pencere));
        QTRY_VERIFY(!acikSecici(pencere));
    }
};

// The picker and its button are widgets, so this test needs the full application object.
QTEST_MAIN(DilTesti)
#include "tst_dil.moc"
