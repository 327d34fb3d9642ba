// The memory detail against the local service: the tag buttons and the translation rights by
// role, the comment that is blank or refused, where a document comes from, updates in place
// after each reload, the failed reload that stays, delete, the gallery it opens; pictures in
// both languages at two text scales.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/uluslar.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/ani/ani_detay/ani_detay_ekrani.h"
#include "ekranlar/ani/ani_detay/medya_seridi.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// The answer of a memory of tree 5 with the fields of `ek` (",key:value..." as in an object)
// added or put in place of its own.
QByteArray ani(const QByteArray& ek = {}) {
    // The base answer carries all three rights and belongs to someone else, so a test names just
    // the fields it changes. The parse result is dereferenced unchecked, so this literal must stay
    // valid JSON.
    Kayit a = *Kayit::ayristir(
        R"({"id":21,"baslik":"Düğün","metin":"Köyde, bahar.","tarih":"1960-05-01",)"
        R"("tarih_hassasiyet":"tam","yer":"Siverek","ekleyen":"Ayşe","benim":false,"medya":[],)"
        R"("etiketler":[],"yorumlar":[],"begendim":false,"begeni":2,"incelemede":false,)"
        R"("yetki":{"duzenle":true,"sil":true,"sikayet":true}})");
    if (!ek.isEmpty()) {
        // Drops the first character, the comma that callers write so the fragment also reads as a
        // continuation: `,"benim":true` becomes `{"benim":true}`. A fragment without the leading
        // comma would lose its opening quote instead.
        const Kayit yeni = *Kayit::ayristir("{" + ek.mid(1) + "}");
        for (const Kayit::Alan& alan : yeni.alanlar()) {
            const std::string anahtar = alan.anahtar.toStdString();
            // The merge is one level deep, so an object is replaced whole. Passing
            // `"yetki":{"duzenle":true}` leaves no "sil" or "sikayet" right behind, which galeri()
            // relies on.
            a.ata(anahtar, alan.deger);
        }
    }
    return R"({"ok":true,"ani":)" + a.yaz() + "}";
}

// Searches by object name through all descendants and gives null when nothing matches. Most
// callers dereference the result at once, so a renamed widget crashes the test instead of failing
// it. Names that repeat per row, such as "yorumSil", have to be looked up from the row, not from
// the screen.
template <class T>
T* bul(QWidget* e, const char* ad) {
    return e->findChild<T*>(QLatin1String(ad));
}

}  // namespace

// Each test runs in its own session: init() builds it, ac() opens the memory screen in it, and
// cleanup() destroys it. Tests set the service's answers and the replies to questions before they
// click, then compare the request bodies, the log of what was shown and the widgets.
class TstAniDetayEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Stays empty while the screen is open and takes the route's result when it closes, so having
    // a value is itself the proof of closing.
    std::optional<bool> donen;
    // Requests caught by the gallery route that init() installs, in the order they were made.
    QList<ani_rotalari::GaleriIstegi> galeriler;
    // What that route gives back. It is read when the gallery opens, so a test has to set it
    // before pressing a page.
    bool galeriSonucu = false;

    // Stays suspended at the co_await for as long as the screen is open, which is why ac() starts
    // it and does not wait for it.
    static QCoro::Task<void> acIc(TstAniDetayEkrani* t) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, ani_rotalari::detay, nullptr, qint64(21));
        // The screen may end only when cleanup() tears the session down. By then the test object
        // holds no session or another one, and the comparison keeps that late result out of the
        // next test's `donen`.
        if (t->o.get() == o) t->donen = s;
    }
    // The session at role level `seviye`, the memory answered as `cevap`, the screen loaded.
    AniDetayEkrani* ac(const QByteArray& cevap, int seviye = 3) {
        // The role level comes from the tree's answer, so it has to be in place before the session
        // loads. Id 5 is the "agac_id" expected in the request bodies below.
        o->agacYanitla(QByteArray(R"({"id":5,"ad":"Yılmaz ailesi","rol_seviye":)") +
                       QByteArray::number(seviye) + "}");
        o->yukle();
        // Opening the screen starts its load, so the memory's answer must be set first.
        o->servis.yanitla("ani_getir", YerelYanit::json(cevap));
        donen.reset();
        gorev::baslat(acIc(this));
        // Read straight after the start, without running the event loop: the screen is expected to
        // be on top as soon as the coroutine first suspends. Another widget there, or none, gives
        // null, which the callers catch with QVERIFY.
        auto* e = qobject_cast<AniDetayEkrani*>(o->gezgin->ust());
        if (!e) return nullptr;
        // A load that has already ended will not signal again, and waiting for it would run into
        // the timeout. No events run between this check and the spy, so the signal cannot slip
        // past.
        if (e->yukluyor()) {
            QSignalSpy bitti(e, &Ekran::yuklemeBitti);
            if (!bitti.wait()) return nullptr;
        }
        return e;
    }
    // Waits for the change under way and the reload it started, if any.
    static bool isBekle(AniDetayEkrani* e, QSignalSpy& is) {
        // The caller creates the spy before the click, so a signal that came early is already
        // counted and no wait is needed. False means that the change, or the reload after it,
        // timed out.
        if (is.isEmpty() && !is.wait()) return false;
        // The change may signal its end while the reload is still running. A refused change starts
        // no reload and falls through to true.
        if (e->yukluyor()) {
            QSignalSpy bitti(e, &Ekran::yuklemeBitti);
            return bitti.wait();
        }
        return true;
    }
    QList<YerelIstek> istekler(const char* eylem) const { return o->servis.istekler(QLatin1String(eylem)); }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // One minute is far longer than the waits in these tests, so a message should not time out
        // in the middle of one. The member is static, so setting it once covers every session.
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() {
        o = std::make_unique<Oturum>();
        galeriler.clear();
        galeriSonucu = false;
        // Replaces the real gallery with one that notes the request and returns at once. The
        // request is taken by value, so the coroutine owns its copy.
        o->rotalar.degistir(ani_rotalari::galeri,
                            [this](Baglam&, QWidget*, ani_rotalari::GaleriIstegi istek) -> QCoro::Task<bool> {
                                galeriler << istek;
                                co_return galeriSonucu;
                            });
        o->gezgin->show();
        // The tests read real widths, scroll ranges and isVisible(), which mean little before the
        // window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    void cleanup() {
        // The text scale is not part of the session, so destroying the session would not undo it.
        // Without this line a scaled picture row would affect whatever test follows.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        // Runs events still queued after the teardown, before the next init() builds a new
        // session.
        QCoreApplication::processEvents();
    }

    // Who may decide shows "Onayla" and a red "Ben değilim", even on their own tag; only the
    // tagged person's own "Kaldır"; both refusals post "red".
    void etiketDugmeleri_data() {
        // A fragment put at the end of the tag object, after a comma that is already there. Unlike
        // the argument of ani(), it therefore starts without one.
        QTest::addColumn<QByteArray>("etiket");
        QTest::addColumn<QStringList>("dugmeler");
        QTest::addColumn<QString>("basilan");
        QTest::addColumn<QString>("karar");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("decides, own") << QByteArray(R"("karar_verebilir":true,"kendisi":true)")
                                      << QStringList{"onayla", "benDegilim"} << "benDegilim"
                                      << "red"
                                      << "Etiket kaldırıldı.";
        QTest::newRow("own only") << QByteArray(R"("kendisi":true)") << QStringList{"kaldir"} << "kaldir"
                                  << "red"
                                  << "Etiket kaldırıldı.";
        QTest::newRow("decides") << QByteArray(R"("karar_verebilir":true)")
                                 << QStringList{"onayla", "benDegilim"} << "onayla"
                                 << "onay"
                                 << "Etiket onaylandı.";
        // The number 1 is not the boolean true: a right given this way counts as absent, and no
        // button shows.
        QTest::newRow("neither") << QByteArray(R"("karar_verebilir":1)") << QStringList{} << ""
                                 << ""
                                 << "";
    }
    void etiketDugmeleri() {
        QFETCH(QByteArray, etiket);
        QFETCH(QStringList, dugmeler);
        QFETCH(QString, basilan);
        QFETCH(QString, karar);
        QFETCH(QString, mesaj);
        AniDetayEkrani* e =
            ac(ani(R"(,"etiketler":[{"id":8,"kisi_id":2,"ad":"Ayşe","durum":"bekliyor",)" + etiket + "}]"));
        QVERIFY(e);
        auto* satir = bul<SatirListesi>(e, "etiketler")->satir(0);
        QStringList gorunen;
        // Collects the names in this fixed order, so the "dugmeler" column must list them in the
        // same order. Visibility is taken relative to the row, so being scrolled out of sight does
        // not matter.
        for (const char* ad : {"onayla", "benDegilim", "kaldir"})
            if (bul<Dugme>(satir, ad)->isVisibleTo(satir)) gorunen << QLatin1String(ad);
        QCOMPARE(gorunen, dugmeler);
        QCOMPARE(static_cast<ListeSatiri*>(satir)->altBaslik()->text(),
                 QStringLiteral("Kişinin onayı bekleniyor"));
        // The row without buttons ends here, since there is nothing to press.
        if (basilan.isEmpty()) return;
        if (basilan == u"benDegilim")
            QCOMPARE(bul<Dugme>(satir, "benDegilim")->tur(), DugmeTuru::TehlikeCizgili);
        o->servis.yanitla("etiket_karar", YerelYanit::json(R"({"ok":true})"));
        QSignalSpy is(e, &AniDetayEkrani::isBitti);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the lookup.
        bul<Dugme>(satir, basilan.toLatin1().constData())->click();
        QVERIFY(isBekle(e, is));
        QCOMPARE(istekler("etiket_karar").size(), 1);
        // Bodies are compared byte for byte, so the order of the keys matters as well as their
        // values.
        QCOMPARE(istekler("etiket_karar")[0].govde,
                 QStringLiteral(R"({"agac_id":5,"etiket_id":8,"karar":"%1"})").arg(karar).toUtf8());
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj: ") + mesaj);
        // One load from opening and one reload after the decision.
        QCOMPARE(istekler("ani_getir").size(), 2);
    }

    // Level 1 on another's memory: rows cannot be pressed, no "Çeviri ekle", the delete icon on
    // the user's own translation alone; the memory's author and level 4 delete any; level 2
    // manages but deletes only its own. Without translations the section shows only to those
    // who manage.
    void ceviriHaklari_data() {
        QTest::addColumn<int>("seviye");
        QTest::addColumn<bool>("benim");
        QTest::addColumn<bool>("cevirili");
        QTest::addColumn<bool>("bolum");
        QTest::addColumn<bool>("yonetir");
        QTest::addColumn<QList<bool>>("silinir");  // mine, the other
        // The first flag is for the translation with "ekleyen_id" 4, the session's user, and the
        // second for the one with 9. Here only the first may be deleted; being the memory's author
        // turns the second to true as well, even at level 1.
        QTest::newRow("level 1") << 1 << false << true << true << false << QList<bool>{true, false};
        QTest::newRow("level 1, author") << 1 << true << true << true << true << QList<bool>{true, true};
        QTest::newRow("level 2") << 2 << false << true << true << true << QList<bool>{true, false};
        QTest::newRow("level 4") << 4 << false << true << true << true << QList<bool>{true, true};
        QTest::newRow("level 1, none") << 1 << false << false << false << false << QList<bool>{};
        // With nothing to list, the section still shows, because it holds the add button that this
        // level may use.
        QTest::newRow("level 2, none") << 2 << false << false << true << true << QList<bool>{};
    }
    void ceviriHaklari() {
        QFETCH(int, seviye);
        QFETCH(bool, benim);
        QFETCH(bool, cevirili);
        QFETCH(bool, bolum);
        QFETCH(bool, yonetir);
        QFETCH(QList<bool>, silinir);
        QByteArray ek = QByteArray(R"(,"benim":)") + (benim ? "true" : "false");
        if (cevirili)
            ek += R"(,"ceviriler":[{"dil":"en","baslik":"Wedding","ekleyen":"Ali","ekleyen_id":4},)"
                  R"({"dil":"ar","baslik":"زفاف","ekleyen":"Can","ekleyen_id":9}])";
        AniDetayEkrani* e = ac(ani(ek), seviye);
        QVERIFY(e);
        QCOMPARE(bul<QWidget>(e, "ceviriBolumu")->isVisibleTo(e), bolum);
        QCOMPARE(bul<Dugme>(e, "ceviriEkle")->isVisibleTo(e), yonetir);
        auto* liste = bul<SatirListesi>(e, "ceviriler");
        // The flags double as the expected row count: two with translations, none without. A
        // mismatch returns here, so the index into `silinir` below stays in range.
        QCOMPARE(liste->sayi(), int(silinir.size()));
        for (int i = 0; i < liste->sayi(); ++i) {
            auto* satir = static_cast<ListeSatiri*>(liste->satir(i));
            QCOMPARE(satir->basilabilir(), yonetir);
            // The widget at the end of the row is the delete icon. It is checked apart from
            // whether the row can be pressed, as level 2 may press a row it cannot delete.
            QCOMPARE(satir->sonda()->isVisibleTo(satir), silinir[i]);
        }
        // The code "en" appears as the language's name, followed by the translated title.
        if (cevirili)
            QCOMPARE(static_cast<ListeSatiri*>(liste->satir(0))->baslik()->text(),
                     QStringLiteral("English · Wedding"));
    }

    // Spaces alone send nothing and stay; a comment empties the field at once and goes
    // trimmed; one the service refuses comes back into the empty field.
    void yorum_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<bool>("kabul");
        QTest::addColumn<QByteArray>("giden");  // "" for nothing sent
        QTest::addColumn<QString>("kalan");
        QTest::newRow("spaces") << "   " << true << QByteArray() << "   ";
        QTest::newRow("sent") << "  Ne güzel gün  " << true
                              << QByteArray(R"({"agac_id":5,"ani_id":21,"metin":"Ne güzel gün"})") << "";
        QTest::newRow("refused") << "  Ne güzel gün  " << false
                                 << QByteArray(R"({"agac_id":5,"ani_id":21,"metin":"Ne güzel gün"})")
                                 << "Ne güzel gün";
    }
    void yorum() {
        QFETCH(QString, girdi);
        QFETCH(bool, kabul);
        QFETCH(QByteArray, giden);
        QFETCH(QString, kalan);
        AniDetayEkrani* e = ac(ani());
        QVERIFY(e);
        QCOMPARE(bul<Yazi>(e, "ilkYorum")->isVisibleTo(e), true);
        // For the row of spaces this answer is never used, since no request should go out.
        o->servis.yanitla("yorum_ekle", kabul ? YerelYanit::json(R"({"ok":true})")
                                              : YerelYanit::json(R"({"ok":false,"message":"Olmadı"})"));
        // Holding the reply keeps the request open, so the emptied field can be seen before the
        // outcome is known. With an instant refusal the text might already be back.
        o->servis.tut(QStringLiteral("yorum_ekle"));
        e->yorumAlani()->setText(girdi);
        QSignalSpy is(e, &AniDetayEkrani::isBitti);
        bul<Dugme>(e, "gonder")->click();
        if (giden.isEmpty()) {
            // There is no signal to wait for when nothing happens, so a short pause gives a
            // wrongly sent request time to arrive.
            QTest::qWait(50);
            QVERIFY(istekler("yorum_ekle").isEmpty());
            QCOMPARE(e->yorumAlani()->text(), kalan);
            return;
        }
        QCOMPARE(e->yorumAlani()->text(), QString());
        // The request must have reached the service before the reply is let go. This shows that
        // the field was emptied without waiting for the answer.
        QTRY_COMPARE(istekler("yorum_ekle").size(), 1);
        o->servis.birak(QStringLiteral("yorum_ekle"));
        QVERIFY(isBekle(e, is));
        QCOMPARE(istekler("yorum_ekle")[0].govde, giden);
        // A refused comment returns in its trimmed form: "  Ne güzel gün  " comes back as "Ne
        // güzel gün", the text that was sent.
        QCOMPARE(e->yorumAlani()->text(), kalan);
        // A refusal leaves the count at the one load from opening, while an accepted comment adds
        // a reload.
        QCOMPARE(istekler("ani_getir").size(), kabul ? 2 : 1);
        if (!kabul) QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Olmadı"));
    }

    // The country and the language of the document, each only when given.
    void belge_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QString>("metin");  // "" for none shown
        // An empty string counts as not given, just like the null in the next row, so no separator
        // is left hanging.
        QTest::newRow("country alone")
            << QByteArray(R"(,"kaynak_ulke":"TR","kaynak_dil":"")") << "Belge: " + uluslar::ulkeAd("TR");
        // The language code is matched in either case: "EN" gives "English".
        QTest::newRow("language alone")
            << QByteArray(R"(,"kaynak_ulke":null,"kaynak_dil":"EN")") << "Belge: English";
        // The lower-case country code "sy" gives the same name as "SY". The code "ar" is shown as
        // it stands, not as a language name.
        QTest::newRow("both") << QByteArray(R"(,"kaynak_ulke":"sy","kaynak_dil":"ar")")
                              << "Belge: " + uluslar::ulkeAd("SY") + " · ar";
        QTest::newRow("neither") << QByteArray(R"(,"kaynak_ulke":"","kaynak_dil":null)") << "";
    }
    void belge() {
        QFETCH(QByteArray, ek);
        QFETCH(QString, metin);
        AniDetayEkrani* e = ac(ani(ek));
        QVERIFY(e);
        auto* b = bul<Yazi>(e, "aniBelge");
        QCOMPARE(b->isVisibleTo(e), !metin.isEmpty());
        if (!metin.isEmpty()) QCOMPARE(b->text(), metin);
    }

    // A translation shows its title in the bar and again large; the switch shows the memory's
    // own. The grey line names the author. A like reloads the memory into what is on show: no
    // rebuild, the rows, the place on the page and the comment being typed all stay.
    void yerindeGuncelleme() {
        // The translation's text is null, so the text widget must hide while the translation is on
        // show. The same fragment is used again for the reload, so only the like differs between
        // the two answers.
        const QByteArray ek =
            R"(,"ceviri":{"baslik":"Wedding","metin":null},"ceviri_diller":["en"],)"
            R"("yorumlar":[{"id":1,"kullanici":"Can","metin":"Güzel","olusturma":null,"sil":true}])";
        AniDetayEkrani* e = ac(ani(ek));
        QVERIFY(e);
        // The screen holds several bars at once, and findChild could return a hidden one.
        // isVisible() needs the exposed window from init().
        UstBar* bar = nullptr;  // the content's, not a state page's
        for (auto* u : e->findChildren<UstBar*>())
            if (u->isVisible()) bar = u;
        QVERIFY(bar);
        QCOMPARE(bar->baslik()->text(), QStringLiteral("Wedding"));
        QVERIFY(bul<Yazi>(e, "buyukBaslik")->isVisibleTo(e));
        QVERIFY(!bul<Yazi>(e, "aniMetni")->isVisibleTo(e));
        // Only the end is compared, which leaves the day and month format open.
        QVERIFY(bul<Yazi>(e, "aniTarih")->text().endsWith(QStringLiteral("1960 · Siverek · Ayşe")));
        auto* ozgun = bul<Dugme>(e, "ozgunDugmesi");
        QCOMPARE(ozgun->text(), QStringLiteral("Özgün metni göster"));
        // The switch works on data already loaded, so the new texts are expected right after the
        // click, without waiting.
        ozgun->click();
        QCOMPARE(bar->baslik()->text(), QStringLiteral("Düğün"));
        QCOMPARE(bul<Yazi>(e, "aniMetni")->text(), QStringLiteral("Köyde, bahar."));
        QCOMPARE(ozgun->text(), QStringLiteral("Çeviriyi göster"));

        // A low window forces the page to scroll. The layout has to run before the scroll range is
        // read, or the maximum could still be that of the old size.
        o->gezgin->resize(420, 300);
        QCoreApplication::processEvents();
        auto* kaydirma = e->kaydirma()->verticalScrollBar();
        QVERIFY(kaydirma->maximum() > 0);
        // The middle is chosen because a jump to either end would then be noticed; a page left at
        // the top would hide a reset to 0.
        kaydirma->setValue(kaydirma->maximum() / 2);
        const int yer = kaydirma->value();
        e->yorumAlani()->setText(QStringLiteral("yazılıyor"));
        // The row's address is kept to prove identity: a rebuilt row with equal text would look
        // the same but be another widget.
        QWidget* yorumSatiri = bul<SatirListesi>(e, "yorumlar")->satir(0);
        const int kurulum = e->kurulumSayisi();

        // Set only now, so the first load had 2 likes and the reload brings 3. The "3 beğeni"
        // below therefore proves that the new answer was drawn.
        o->servis.yanitla("ani_getir", YerelYanit::json(ani(ek + R"(,"begendim":true,"begeni":3)")));
        QSignalSpy is(e, &AniDetayEkrani::isBitti);
        bul<Dugme>(e, "begeniDugmesi")->click();
        QVERIFY(isBekle(e, is));
        QCOMPARE(istekler("begen")[0].govde, QByteArray(R"({"agac_id":5,"ani_id":21})"));
        QCOMPARE(bul<Dugme>(e, "begeniDugmesi")->text(), QStringLiteral("3 beğeni"));
        QCOMPARE(e->kurulumSayisi(), kurulum);
        QCOMPARE(bul<SatirListesi>(e, "yorumlar")->satir(0), yorumSatiri);
        QCOMPARE(kaydirma->value(), yer);
        QCOMPARE(e->yorumAlani()->text(), QStringLiteral("yazılıyor"));
        // The reload brings the translation again, yet the reader's choice of the original must
        // survive it.
        QVERIFY(e->ozgun());
        QCOMPARE(o->sunum.gunluk(), QStringList());
    }

    // A reload that fails replaces the screen for good, with no retry.
    void hataKalir() {
        AniDetayEkrani* e = ac(ani());
        QVERIFY(e);
        // The failing answer is put in after the screen has loaded, so it is the reload caused by
        // the like that fails.
        o->servis.yanitla("ani_getir", YerelYanit::json(R"({"ok":false,"message":"Anı bulunamadı."})"));
        QSignalSpy is(e, &AniDetayEkrani::isBitti);
        bul<Dugme>(e, "begeniDugmesi")->click();
        QVERIFY(isBekle(e, is));
        QCOMPARE(e->hal(), Ekran::Hal::Hata);
        QCOMPARE(e->halMetni(), QStringLiteral("Anı bulunamadı."));
        // A retry button may exist as long as it stays hidden; only one that shows fails the test.
        for (const QPushButton* d : e->findChildren<QPushButton*>())
            QVERIFY(!d->isVisibleTo(e) || d->text() != u"Tekrar dene");
    }

    // Delete asks with the memory's own title, then closes with true; a "no" sends nothing.
    void sil_data() {
        QTest::addColumn<bool>("evet");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void sil() {
        QFETCH(bool, evet);
        // With a translation on show the screen is titled "Wedding", so finding "Düğün" in the
        // question proves that the original title is used.
        AniDetayEkrani* e = ac(ani(R"(,"ceviri":{"baslik":"Wedding"})"));
        QVERIFY(e);
        // Queued before the click, because the question takes its reply from here.
        o->sunum.cevaplar << evet;
        o->servis.yanitla("ani_sil", YerelYanit::json(R"({"ok":true})"));
        bul<IkonDugme>(e, "sil")->click();
        if (evet) {
            // The screen has closed by this point and may be gone, so this branch does not touch
            // `e` again.
            QTRY_VERIFY(donen.has_value());
            QCOMPARE(*donen, true);
            QCOMPARE(istekler("ani_sil")[0].govde, QByteArray(R"({"agac_id":5,"ani_id":21})"));
        } else {
            QTest::qWait(50);
            QVERIFY(istekler("ani_sil").isEmpty());
            QCOMPARE(o->gezgin->ust(), e);
        }
        const auto& sorulan = o->sunum.gosterilenler.first();
        QCOMPARE(sorulan.baslik, QStringLiteral("Anıyı sil"));
        QCOMPARE(sorulan.metin, QStringLiteral("\"Düğün\" silinecek. Yönetici geri alabilir."));
        QVERIFY(sorulan.tehlike);
    }

    // A media page opens the gallery at it, editable from level 2, with the memory's id only
    // when the memory may be edited; true back reloads. One item fills the strip, more take
    // 0.88 of it each.
    void galeri_data() {
        QTest::addColumn<int>("seviye");
        QTest::addColumn<bool>("duzenle");
        QTest::addColumn<int>("adet");
        QTest::newRow("level 3, editable memory") << 3 << true << 3;
        // A single item at level 1 covers the other side of three choices at once: full width, a
        // gallery that cannot be edited, and no memory id.
        QTest::newRow("level 1, not editable") << 1 << false << 1;
    }
    void galeri() {
        QFETCH(int, seviye);
        QFETCH(bool, duzenle);
        QFETCH(int, adet);
        QStringList ogeler;
        // Both `%1` marks take the same number, so ids and paths run from 1 to `adet`.
        for (int i = 0; i < adet; ++i)
            ogeler << QStringLiteral(R"({"id":%1,"tur":"foto","buyuk":"/m/%1"})").arg(i + 1);
        // The two-argument arg() fills both places in one pass, so a percent sign inside the media
        // text would not be replaced again. The rights object holds "duzenle" alone, which is why
        // the delete icon must be hidden below.
        AniDetayEkrani* e =
            ac(ani(QStringLiteral(R"(,"medya":[%1],"yetki":{"duzenle":%2})")
                       .arg(ogeler.join(u','), duzenle ? QStringLiteral("true") : QStringLiteral("false"))
                       .toUtf8()),
               seviye);
        QVERIFY(e);
        QCOMPARE(bul<IkonDugme>(e, "duzenle")->isVisibleTo(e), duzenle);
        QVERIFY(!bul<IkonDugme>(e, "sil")->isVisibleTo(e));
        auto* serit = bul<MedyaSeridi>(e, "medyaSeridi");
        QCOMPARE(serit->height(), MedyaSeridi::kYukseklik);
        QCOMPARE(serit->sayi(), adet);
        // With a strip 400 wide, one item takes 400 and each of several takes 352, leaving the
        // edge of the next page in sight.
        const int beklenen = adet == 1 ? serit->width() : int(std::lround(serit->width() * 0.88));
        QCOMPARE(serit->sayfa(0)->width(), beklenen);
        galeriSonucu = true;
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        auto* sayfa = qobject_cast<Dokunulur*>(serit->sayfa(adet - 1));
        sayfa->bas();
        QTRY_COMPARE(galeriler.size(), 1);
        QCOMPARE(galeriler[0].medyalar.size(), adet);
        // The last page is pressed, so with three items the gallery must start at index 2; a start
        // stuck at 0 would be caught.
        QCOMPARE(galeriler[0].baslangic, adet - 1);
        // Editing in the gallery follows the role level, while the memory id below follows the
        // memory's own right.
        QCOMPARE(galeriler[0].duzenlenebilir, seviye >= 2);
        QCOMPARE(galeriler[0].aniId, duzenle ? std::optional<qint64>(21) : std::nullopt);
        QVERIFY(bitti.wait());
        QCOMPARE(istekler("ani_getir").size(), 2);
    }

    // The other controls: what each asks, sends and says, and whether the memory reloads. A
    // comment goes without a question; a translation's row edits it silently; the edit opens
    // the memory form with the loaded memory alone and reloads whatever it gives.
    void kontroller_data() {
        QTest::addColumn<QString>("kontrol");
        QTest::addColumn<QVariantList>("cevaplar");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QByteArray>("giden");  // "" for nothing posted
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<int>("yukleme");  // loads of the memory in the end
        QTest::newRow("delete comment") << "yorumSil" << QVariantList{} << "yorum_sil"
                                        << QByteArray(R"({"agac_id":5,"id":1})") << QStringList{} << 2;
        QTest::newRow("delete translation")
            << "ceviriSil" << QVariantList{true} << "ani_ceviri_sil"
            << QByteArray(R"({"agac_id":5,"ani_id":21,"dil":"en"})")
            << QStringList{"onaySor tehlike: Çeviriyi sil / Sil", "mesaj: Çeviri silindi."} << 2;
        // The question is still logged when the reply is no, but nothing is posted and the load
        // count stays at 1.
        QTest::newRow("keep translation")
            << "ceviriSil" << QVariantList{false} << "ani_ceviri_sil" << QByteArray()
            << QStringList{"onaySor tehlike: Çeviriyi sil / Sil"} << 1;
        QTest::newRow("edit translation") << "ceviriSatiri" << QVariantList{true} << "" << QByteArray()
                                          << QStringList{"altPanel: uluslarSayfasi"} << 2;
        QTest::newRow("edit memory") << "duzenle" << QVariantList{} << "" << QByteArray() << QStringList{}
                                     << 2;
    }
    void kontroller() {
        QFETCH(QString, kontrol);
        QFETCH(QVariantList, cevaplar);
        QFETCH(QString, eylem);
        QFETCH(QByteArray, giden);
        QFETCH(QStringList, gunluk);
        QFETCH(int, yukleme);
        QList<AcilanRota> formlar;
        // The form route is replaced by one that records its argument and gives false, so the
        // reload expected for "duzenle" cannot depend on a saved form.
        rotaKaydet(o->rotalar, ani_rotalari::form, formlar, false);
        AniDetayEkrani* e =
            ac(ani(R"(,"ceviriler":[{"dil":"en","baslik":"Wedding","ekleyen_id":4}],)"
                   R"("yorumlar":[{"id":1,"kullanici":"Can","metin":"Güzel","olusturma":null,"sil":true}])"));
        QVERIFY(e);
        // Replies are used up by questions and panels alike: for "ceviriSatiri" the true is the
        // result of the sheet, not of a confirmation.
        o->sunum.cevaplar = cevaplar;
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        auto* ceviri = static_cast<ListeSatiri*>(bul<SatirListesi>(e, "ceviriler")->satir(0));
        if (kontrol == u"yorumSil")
            bul<IkonDugme>(bul<SatirListesi>(e, "yorumlar")->satir(0), "yorumSil")->click();
        if (kontrol == u"ceviriSil") bul<IkonDugme>(ceviri, "ceviriSil")->click();
        if (kontrol == u"ceviriSatiri") ceviri->bas();
        if (kontrol == u"duzenle") bul<IkonDugme>(e, "duzenle")->click();
        // Rows that expect a reload can wait for its signal. The one that expects none can only
        // pause and then count.
        if (yukleme > 1)
            QVERIFY(bitti.wait());
        else
            QTest::qWait(50);
        QCOMPARE(istekler("ani_getir").size(), yukleme);
        if (!eylem.isEmpty()) {
            const auto gidenler = o->servis.istekler(eylem);
            QCOMPARE(gidenler.size(), giden.isEmpty() ? 0 : 1);
            if (!giden.isEmpty()) QCOMPARE(gidenler[0].govde, giden);
        }
        // The whole log is compared, so an extra message fails the row too; deleting a comment
        // must leave it empty.
        QCOMPARE(o->sunum.gunluk(), gunluk);
        if (kontrol == u"ceviriSil")
            QCOMPARE(o->sunum.gosterilenler[0].metin, QStringLiteral("English çevirisi silinecek."));
        if (kontrol == u"duzenle") {
            QCOMPARE(formlar.size(), 1);
            // any_cast throws if the route was opened with another type of argument.
            const auto istek = std::any_cast<ani_rotalari::AniFormIstegi>(formlar[0].arguman);
            QCOMPARE(istek.ani->kimlik("id"), 21);
            // The request type can also carry people, media and an event, and from this screen
            // they must all be empty.
            QVERIFY(istek.kisiler.isEmpty() && istek.medyalar.isEmpty() && !istek.etkinlikId);
        }
    }

    // "Çeviri ekle" that saved says so and reloads; the report menu opens the report sheet.
    void ceviriEkleVeSikayet() {
        AniDetayEkrani* e = ac(ani());
        QVERIFY(e);
        o->sunum.cevaplar << true;
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        bul<Dugme>(e, "ceviriEkle")->click();
        QVERIFY(bitti.wait());
        // The opened sheet is logged too, so the message is looked for anywhere in the log.
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Çeviri kaydedildi.")));
        QCOMPARE(istekler("ani_getir").size(), 2);
        QCOMPARE(e->menu()->actions().size(), 1);
        QCOMPARE(e->menu()->actions()[0]->text(), QStringLiteral("Şikâyet et"));
        // The translation sheet has already been recorded, so the report sheet is recognised by
        // the count growing past this value.
        const int panel = int(o->sunum.gosterilenler.size());
        e->menu()->actions()[0]->trigger();
        QTRY_VERIFY(o->sunum.gosterilenler.size() > panel);
        QCOMPARE(o->sunum.gosterilenler.last().tur, QStringLiteral("altPanel"));
    }

    void resim_data() { dilOlcekSatirlari(); }
    void resim() {
        // Set before the screen is built, so that its texts and sizes are made in the row's
        // language and scale from the start.
        dilOlcekUygula(o->dil);
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        // Tall enough to bring most of a long page into one picture.
        o->gezgin->resize(480, 1500);
        // Fills as many sections as possible in one picture: photo and sound, privacy and review
        // marks, a document line, a translation, both kinds of tag buttons and a reported comment.
        AniDetayEkrani* e = ac(ani(
            R"(,"medya":[{"id":1,"tur":"foto"},{"id":2,"tur":"ses","sure":125}],"gorunurluk":"ozel",)"
            R"("incelemede":true,"kaynak_ulke":"TR","kaynak_dil":"ar","ceviri":{"baslik":"Wedding","metin":"In the village."},)"
            R"("ceviri_diller":["en"],"benim":true,)"
            R"("etiketler":[{"id":8,"kisi_id":2,"ad":"Ayşe","durum":"bekliyor","karar_verebilir":true},)"
            R"({"id":9,"kisi_id":1,"ad":"Ali","kendisi":true}],)"
            R"("ceviriler":[{"dil":"en","baslik":"Wedding","ekleyen":"Ali","ekleyen_id":4,"guncelleme":"2024-01-02 10:00:00"}],)"
            R"("yorumlar":[{"id":1,"kullanici":"Can","metin":"Ne güzel!","olusturma":"2024-01-02 10:00:00",)"
            R"("incelemede":true,"sikayet":true,"sil":true}])"));
        QVERIFY(e);
        // Gives layout and painting time to settle before the window is captured.
        QTest::qWait(50);
        // An empty result means that no picture was saved. The language and scale in the name keep
        // the rows from overwriting one another.
        QVERIFY(
            !resimKaydet(o->gezgin.get(), QStringLiteral("ani_detay_%1_%2").arg(dil).arg(olcek)).isEmpty());
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// below for the slots to be found and run.
QTEST_MAIN(TstAniDetayEkrani)
#include "tst_ani_detay_ekrani.moc"
