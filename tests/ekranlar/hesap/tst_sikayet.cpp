// The report sheet over the local service: what it sends, when it may send, what the caller gets
// back and shows, a refusal that keeps the input; the label maps and the two badges; keyboard
// and assistive use; pictures in both languages and scales.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <optional>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "destek/canli_sunum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "widgets/bilgi_kutusu.h"
#include "widgets/dugme.h"
#include "widgets/rozet.h"

// Drives the real sheet with synthetic clicks and keys inside a shown window, against canned
// service replies. A test queues a reply with o->servis.yanitla, opens the sheet through ac(),
// works on it through panel(), neden() and sec(), then reads three records: sonuc for the caller's
// result, o->servis.istekler for what was sent, and sunum->gunluk() for what was shown. Init
// builds o, sunum and kok anew for each test, so nothing sent or logged carries over. A reply must
// be queued before the press that needs it, and the event loop must run before sonuc can be read.
class TstSikayet : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The context in o holds only a raw pointer to this, so it has to outlive o; cleanup resets
    // them in that order.
    std::unique_ptr<CanliSunum> sunum;
    std::optional<bool> sonuc;  // what the opener got, once the sheet has closed
    QWidget* kok = nullptr;

    // Takes istek by value so the coroutine frame keeps its own copy across the wait; ac()'s local
    // is gone by then.
    static QCoro::Task<void> acIc(TstSikayet* t, SikayetIstegi istek) {
        Oturum* o = t->o.get();
        const bool s = co_await rota::ac(o->baglam, hesap_rotalari::sikayetEt, t->kok, istek);
        // The session is compared with the one the sheet was opened in. When o has been reset
        // meanwhile, t->o is already null, so a late finish leaves sonuc alone instead of leaking
        // a result into the next test.
        if (t->o.get() == o) t->sonuc = s;
    }
    // Clears the last result, starts the task without waiting for it, and lets the event loop run
    // once so the sheet can appear. Returns null when no sheet is found, which is why callers wrap
    // it in QVERIFY.
    SikayetPaneli* ac(const QString& tur, qint64 id, std::optional<qint64> agacId = {}) {
        sonuc.reset();
        SikayetIstegi istek{tur, id, agacId};
        gorev::baslat(acIc(this, istek));
        QCoreApplication::processEvents();
        return panel();
    }
    // Searches by object name on each call and keeps no pointer, so after the sheet has closed the
    // answer is null rather than a stale address.
    SikayetPaneli* panel() const {
        return o->gezgin->findChild<SikayetPaneli*>(QStringLiteral("sikayetPaneli"));
    }
    // Needs an open sheet, since panel() is used unchecked; a key with no button gives null.
    QRadioButton* neden(const QString& anahtar) const {
        return panel()->findChild<QRadioButton*>(QStringLiteral("neden_") + anahtar);
    }
    void sec(const QString& anahtar) {
        QRadioButton* r = neden(anahtar);
        QVERIFY(r);
        QTest::mouseClick(r, Qt::LeftButton);
        QVERIFY(r->isChecked());
    }
    // Waits for the end of a sending that leaves the sheet open, where sonuc never gets a value to
    // wait on. Call it right after the press: the spy only catches a signal emitted after it is
    // made. The extra event round lets work queued behind the signal finish.
    void bitsin() {
        QSignalSpy bitti(panel(), &SikayetPaneli::gonderimBitti);
        QVERIFY(bitti.wait(5000));
        QCoreApplication::processEvents();
    }
    // Reads the latest request only. No request, or a body that does not parse, gives an empty
    // Kayit, so a comparison fails instead of crashing.
    Kayit gonderilen() const {
        const auto istekler = o->servis.istekler(QStringLiteral("sikayet_et"));
        return istekler.isEmpty() ? Kayit() : Kayit::ayristir(istekler.last().govde).value_or(Kayit());
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // A static member, so this one minute value holds for every test in the run.
        Gezgin::mesajSuresiMs = 60000;
    }
    void init() {
        o = std::make_unique<Oturum>();
        sunum = std::make_unique<CanliSunum>(o->gezgin.get());
        // Set before yukle(), so whatever loading shows already goes to the recording presenter.
        o->baglam.sunum = sunum.get();
        o->yukle();
        kok = new QWidget;
        kok->setObjectName(QStringLiteral("kok"));
        o->gezgin->kokIcerikAyarla(kok);
        o->gezgin->resize(480, 900);
        o->gezgin->show();
        // Clicks and focus need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    void cleanup() {
        // The scale is not part of o, so a value set by resimler would otherwise reach the next
        // test.
        gorunum_ayar::yaziOlcekAyarla(1.0);
        o.reset();
        sunum.reset();
        QCoreApplication::processEvents();
    }

    // Every table in its order, key to label; the reasons are the sheet's choices in that order.
    void etiketler_data() {
        QTest::addColumn<QString>("tablo");
        // The position in the table; etiketler uses it as an index, so rows must follow the
        // table's own order from 0.
        QTest::addColumn<int>("sira");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("etiket");
        const std::pair<const char*, const char*> nedenler[] = {
            {"taklit", "Sahte ya da taklit profil"},
            {"izinsiz_paylasim", "İzinsiz fotoğraf / bilgi paylaşımı"},
            {"taciz", "Taciz ya da rahatsız edici davranış"},
            {"yanlis_bag", "Yanlış aile bağlantısı"},
            {"konum", "Konum / güvenlik riski"},
            {"hesap", "Hesap ele geçirilmiş olabilir"},
            {"spam", "İstenmeyen içerik (spam)"},
            {"diger", "Diğer"}};
        int i = 0;
        for (const auto& [k, e] : nedenler)
            QTest::addRow("neden %s", k) << "neden" << i++ << QString::fromUtf8(k) << QString::fromUtf8(e);
        QTest::newRow("durum acik") << "durum" << 0 << "acik"
                                    << "İnceleniyor";
        // Shares its label with acik: two states on the service's side read the same to the user,
        // so only the key tells these rows apart.
        QTest::newRow("durum inceleniyor") << "durum" << 1 << "inceleniyor"
                                           << "İnceleniyor";
        QTest::newRow("durum karara_baglandi") << "durum" << 2 << "karara_baglandi"
                                               << "Karara bağlandı";
        QTest::newRow("durum reddedildi") << "durum" << 3 << "reddedildi"
                                          << "Şikâyet yerinde bulunmadı";
        QTest::newRow("durum itiraz") << "durum" << 4 << "itiraz"
                                      << "İtiraz incelemede";
        QTest::newRow("karar kaldir") << "karar" << 0 << "kaldir"
                                      << "İçerik kaldırıldı";
        QTest::newRow("karar gizli_tut") << "karar" << 1 << "gizli_tut"
                                         << "İçerik gizli tutuluyor";
        QTest::newRow("karar reddet") << "karar" << 2 << "reddet"
                                      << "İşlem gerekmedi";
        QTest::newRow("karar kisitla") << "karar" << 3 << "kisitla"
                                       << "Üye izleyiciye düşürüldü";
        QTest::newRow("gorunurluk aile") << "gorunurluk" << 0 << "aile"
                                         << "Tüm aile";
        QTest::newRow("gorunurluk kol") << "gorunurluk" << 1 << "kol"
                                        << "Bir aile kolu";
        QTest::newRow("gorunurluk kisiler") << "gorunurluk" << 2 << "kisiler"
                                            << "Seçili kişiler";
        QTest::newRow("gorunurluk ozel") << "gorunurluk" << 3 << "ozel"
                                         << "Yalnız ben";
    }
    void etiketler() {
        QFETCH(QString, tablo);
        QFETCH(int, sira);
        QFETCH(QString, anahtar);
        QFETCH(QString, etiket);
        // The last branch takes every other name, which among the rows is only gorunurluk.
        const yardimci::Etiketler e = tablo == u"neden"   ? sikayet::sikayetNedenleri()
                                      : tablo == u"durum" ? sikayet::sikayetDurumEtiket()
                                      : tablo == u"karar" ? sikayet::sikayetKararEtiket()
                                                          : sikayet::gorunurlukEtiket();
        // The final 4 serves both karar and gorunurluk. Checking the size first keeps e[sira] in
        // range and makes an entry added without a row here fail.
        const int boyut = tablo == u"neden" ? 8 : tablo == u"durum" ? 5 : 4;
        QCOMPARE(e.size(), boyut);
        QCOMPARE(e[sira].first, anahtar);
        QCOMPARE(e[sira].second, etiket);
        if (tablo != u"neden") return;
        // The sheet offers them in this order, none chosen.
        QVERIFY(ac(QStringLiteral("kisi"), 1));
        const auto secenekler = panel()->findChildren<QRadioButton*>();
        QCOMPARE(secenekler.size(), 8);
        // For the taciz row, sira is 2, so the third radio button found must be named neden_taciz.
        QCOMPARE(secenekler[sira]->objectName(), QStringLiteral("neden_") + anahtar);
        QCOMPARE(secenekler[sira]->accessibleName(), etiket);
        QVERIFY(!secenekler[sira]->isChecked());
    }

    // The labels follow the language at each call; a value without a label stands as it is.
    void etiketlerDileUyar() {
        bekle(o->dil.sec(QStringLiteral("en")));
        QCOMPARE(yardimci::etiket(sikayet::sikayetDurumEtiket(), QStringLiteral("acik")),
                 QString("Under review"));
        // "sil" is none of the four decision keys, so the third argument comes back as the text.
        QCOMPARE(
            yardimci::etiket(sikayet::sikayetKararEtiket(), QStringLiteral("sil"), QStringLiteral("sil")),
            QString("sil"));
    }

    void gorunurlukRozet_data() {
        QTest::addColumn<QByteArray>("ani");
        QTest::addColumn<QString>("metin");  // "" for no badge
        QTest::newRow("missing") << QByteArray(R"({"id":1})") << "";
        QTest::newRow("null") << QByteArray(R"({"gorunurluk":null})") << "";
        QTest::newRow("empty") << QByteArray(R"({"gorunurluk":""})") << "";
        // This value has a label, "Tüm aile", yet gets no badge: what the whole family sees needs
        // no mark.
        QTest::newRow("aile") << QByteArray(R"({"gorunurluk":"aile"})") << "";
        QTest::newRow("kol") << QByteArray(R"({"gorunurluk":"kol"})") << "Bir aile kolu";
        QTest::newRow("ozel") << QByteArray(R"({"gorunurluk":"ozel"})") << "Yalnız ben";
        QTest::newRow("no label") << QByteArray(R"({"gorunurluk":"xyz"})") << "xyz";
    }
    void gorunurlukRozet() {
        QFETCH(QByteArray, ani);
        QFETCH(QString, metin);
        // The badge is made without a parent, so the test owns it. The parse result is used
        // unchecked, so each row must hold valid JSON.
        std::unique_ptr<Rozet> r(sikayet::gorunurlukRozet(*Kayit::ayristir(ani)));
        QCOMPARE(r != nullptr, !metin.isEmpty());
        if (!r) return;
        QCOMPARE(r->metin(), metin);
        QCOMPARE(r->ikon(), tema::glif::kilit);
        // Colours are 0xAARRGGBB; the leading FF means fully opaque.
        QCOMPARE(r->zemin().rgba(), 0xFFEFE7D6u);
        QCOMPARE(r->renk().rgba(), 0xFF6B7268u);
    }

    void incelemedeRozet() {
        std::unique_ptr<Rozet> r(sikayet::incelemedeRozet());
        QCOMPARE(r->metin(), QString("İncelemede"));
        QCOMPARE(r->ikon(), tema::glif::tokmak);
        QCOMPARE(r->zemin().rgba(), 0xFFF7ECCBu);
        QCOMPARE(r->renk().rgba(), 0xFF7A5B00u);
    }

    // The body as sent, the answer's number in the caller's message, and true for the caller.
    void gonder_data() {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("agac");  // 0: none given
        QTest::addColumn<QString>("neden");
        // The trailing underscore is needed because "not" is a reserved word in C++.
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("mesaj");
        // No tree is given, so the body carries 5, the selected one. The three spaces trim to an
        // empty note, which is still sent as a field, and with no number in the answer the message
        // simply ends after the colon and space.
        QTest::newRow("spaces, no number, selected tree")
            << "mesaj" << qint64(7) << qint64(0) << "spam"
            << "   " << QByteArray(R"({"ok":true})")
            << QByteArray(R"({"agac_id":5,"hedef_tur":"mesaj","hedef_id":7,"neden":"spam","aciklama":""})")
            << "Şikâyetiniz alındı. Takip numarası: ";
        // The given tree 9 wins over the selected 5. Trimming takes the outer spaces and the
        // newline but keeps the space inside "çok kötü".
        QTest::newRow("note trimmed, partner's tree")
            << "uye" << qint64(44) << qint64(9) << "taciz"
            << "  çok kötü \n"
            << QByteArray(R"({"ok":true,"no":"S-120"})")
            << QByteArray(
                   R"({"agac_id":9,"hedef_tur":"uye","hedef_id":44,"neden":"taciz","aciklama":"çok kötü"})")
            << "Şikâyetiniz alındı. Takip numarası: S-120";
        QTest::newRow("number as integer")
            << "ani" << qint64(3) << qint64(0) << "diger"
            << "" << QByteArray(R"({"ok":true,"no":120})")
            << QByteArray(R"({"agac_id":5,"hedef_tur":"ani","hedef_id":3,"neden":"diger","aciklama":""})")
            << "Şikâyetiniz alındı. Takip numarası: 120";
    }
    void gonder() {
        QFETCH(QString, tur);
        QFETCH(qint64, id);
        QFETCH(qint64, agac);
        QFETCH(QString, neden);
        QFETCH(QString, not_);
        QFETCH(QByteArray, cevap);
        QFETCH(QByteArray, govde);
        QFETCH(QString, mesaj);
        o->servis.yanitla("sikayet_et", YerelYanit::json(cevap));
        // Turns the table's 0 into "no tree", so 0 itself never reaches the request.
        QVERIFY(ac(tur, id, agac ? std::optional<qint64>(agac) : std::nullopt));
        panel()->notAlani()->setPlainText(not_);
        // A note alone does not make a complaint.
        QVERIFY(!panel()->gonderDugmesi()->isEnabled());
        sec(neden);
        QVERIFY(panel()->gonderDugmesi()->isEnabled());
        QTest::mouseClick(panel()->gonderDugmesi(), Qt::LeftButton);
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(*sonuc);
        QVERIFY(!panel());
        QCOMPARE(o->servis.istekler(QStringLiteral("sikayet_et")).size(), 1);
        // Both sides are parsed records, so the layout of the JSON text does not matter.
        QCOMPARE(gonderilen(), *Kayit::ayristir(govde));
        // The whole log is compared, so an extra or doubled message fails as well as a missing
        // one.
        QCOMPARE(sunum->gunluk(), (QStringList{"altPanel: sikayetPaneli", "mesaj: " + mesaj}));
    }

    // Refused: the sheet stays with the same reason and note, the service's words in red, and
    // the button may be pressed again.
    void reddedilir() {
        o->servis.yanitla("sikayet_et",
                          YerelYanit::json(R"({"ok":false,"error":"x","message":"Zaten şikâyet ettiniz."})"));
        QVERIFY(ac(QStringLiteral("kisi"), 2));
        sec(QStringLiteral("yanlis_bag"));
        panel()->notAlani()->setPlainText(QStringLiteral("baba yanlış"));
        QTest::mouseClick(panel()->gonderDugmesi(), Qt::LeftButton);
        // Read straight after the press, before the event loop runs again, while the answer cannot
        // have been handled yet.
        QVERIFY(!panel()->gonderDugmesi()->isEnabled());  // while sending
        bitsin();
        QVERIFY(panel());
        QVERIFY(!sonuc);
        QCOMPARE(panel()->neden(), QString("yanlis_bag"));
        QCOMPARE(panel()->notAlani()->toPlainText(), QString("baba yanlış"));
        QVERIFY(panel()->gonderDugmesi()->isEnabled());
        QCOMPARE(sunum->gunluk(),
                 (QStringList{"altPanel: sikayetPaneli", "mesaj hata: Zaten şikâyet ettiniz."}));
        // A new answer for the same call; the second press sends the kept reason and note without
        // entering them again.
        o->servis.yanitla("sikayet_et", YerelYanit::json(R"({"ok":true,"no":"7"})"));
        QTest::mouseClick(panel()->gonderDugmesi(), Qt::LeftButton);
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(*sonuc);
        // One refused and one accepted: the refusal caused no resend of its own.
        QCOMPARE(o->servis.istekler(QStringLiteral("sikayet_et")).size(), 2);
    }

    // Closed without sending: false, nothing shown, nothing sent; a new sheet starts empty.
    void vazgecilir() {
        QVERIFY(ac(QStringLiteral("soru"), 2));
        sec(QStringLiteral("spam"));
        // The key goes to a button inside the sheet, so it has to travel up from there to close
        // it.
        QTest::keyClick(panel()->gonderDugmesi(), Qt::Key_Escape);
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(!*sonuc);
        QCOMPARE(sunum->gunluk(), QStringList{"altPanel: sikayetPaneli"});
        QVERIFY(o->servis.istekler(QStringLiteral("sikayet_et")).isEmpty());
        QVERIFY(ac(QStringLiteral("soru"), 2));
        QCOMPARE(panel()->neden(), QString());
    }

    // The caller's screen went while the sheet was open: still true, but no message on a
    // screen that is gone.
    void arayanGitti() {
        // A separate widget under kok, so that it can be deleted while kok and the sheet stay
        // alive.
        auto* arayan = new QWidget(kok);
        sonuc.reset();
        std::optional<bool> s;
        gorev::baslat([&]() -> QCoro::Task<void> {
            SikayetIstegi istek{QStringLiteral("durum"), 4, std::nullopt};
            s = co_await sikayet::sikayetEt(o->baglam, arayan, istek);
        });
        QCoreApplication::processEvents();
        QVERIFY(panel());
        // Must come after the sheet has opened and before the press, so the answer arrives with
        // the caller already gone.
        delete arayan;
        sec(QStringLiteral("diger"));
        QTest::mouseClick(panel()->gonderDugmesi(), Qt::LeftButton);
        QTRY_VERIFY(s.has_value());
        QVERIFY(*s);
        // Only the opening is logged; in gonder the same success adds a "mesaj" entry.
        QCOMPARE(sunum->gunluk(), QStringList{"altPanel: sikayetPaneli"});
    }

    // The words of a choice press it as well.
    void yaziylaSecilir() {
        QVERIFY(ac(QStringLiteral("kisi"), 1));
        const auto yazilar = panel()->findChildren<QLabel*>(QStringLiteral("nedenYazisi"));
        QCOMPARE(yazilar.size(), 8);
        // Index 6 is the seventh reason, spam, counting from taklit at 0.
        QTest::mouseClick(yazilar[6], Qt::LeftButton);
        QCOMPARE(panel()->neden(), QString("spam"));
        QVERIFY(panel()->gonderDugmesi()->isEnabled());
    }

    // A pasted note keeps its first 2000 characters.
    void notSiniri() {
        QVERIFY(ac(QStringLiteral("kisi"), 1));
        // Set in one go, not typed, so a limit that only watched key presses would miss it. Of
        // 2100 characters the last 100 must go.
        panel()->notAlani()->setPlainText(QString(2100, u'a'));
        QCOMPARE(panel()->notAlani()->toPlainText().size(), sikayet::kNotSiniri);
    }

    // By keyboard: Tab reaches the reasons, Space picks one, Tab on to the note and the
    // button, which the assistive press action sends.
    void klavyeVeErisim() {
        o->servis.yanitla("sikayet_et", YerelYanit::json(R"({"ok":true,"no":"1"})"));
        QVERIFY(ac(QStringLiteral("kisi"), 1));
        QRadioButton* ilk = neden(QStringLiteral("taklit"));
        ilk->setFocus();
        QTest::keyClick(ilk, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), neden(QStringLiteral("izinsiz_paylasim")));
        // The reason is compared only after Space, so whether Down alone already picks it is left
        // open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(panel()->neden(), QString("izinsiz_paylasim"));
        // Six more reasons follow this one, yet a single Tab lands on the note: the group counts
        // as one stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel()->notAlani());
        QCOMPARE(QAccessible::queryAccessibleInterface(panel()->notAlani())->text(QAccessible::Name),
                 QString("Açıklama (isteğe bağlı)"));
        // A plain text edit takes Tab as a character by default; here it has to move the focus on,
        // or a keyboard user would be stuck in the note.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel()->gonderDugmesi());
        auto* eylem = QAccessible::queryAccessibleInterface(panel()->gonderDugmesi())->actionInterface();
        QVERIFY(eylem);
        // Goes through the accessibility interface instead of a click, as a screen reader would,
        // and must lead to the same sending.
        eylem->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(sonuc.has_value());
        QVERIFY(*sonuc);
    }

    void resimler_data() { dilOlcekSatirlari(); }
    void resimler() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        if (dil != u"tr") bekle(o->dil.sec(dil));
        // Set before the sheet opens, so the sheet is built at this scale; cleanup puts it back to
        // 1.0.
        gorunum_ayar::yaziOlcekAyarla(olcek);
        QVERIFY(ac(QStringLiteral("kisi"), 1));
        sec(QStringLiteral("konum"));
        panel()->notAlani()->setPlainText(QStringLiteral("Adresimizi paylaşmış."));
        QTest::qWait(50);
        // An empty result counts as a failure to save. The name carries language and scale, such
        // as sikayet_paneli_en_1.5, so rows do not overwrite each other.
        QVERIFY(
            !resimKaydet(o->gezgin.get(), "sikayet_paneli_" + dil + u'_' + QString::number(olcek)).isEmpty());
        // The style's own size is expected to stay unscaled: a 10 point style at scale 1.5 must
        // give a 15 point button, scaled once and not twice.
        QCOMPARE(panel()->gonderDugmesi()->font().pointSizeF(),
                 tema::stil(tema::Rol::Vurgu).yazi.pointSizeF() * olcek);
        auto* kutu = panel()->findChild<BilgiKutusu*>();
        QVERIFY(kutu && kutu->isVisible());
        if (dil == u"en") QCOMPARE(panel()->gonderDugmesi()->text(), QString("Send the report"));
    }
};

QTEST_MAIN(TstSikayet)
#include "tst_sikayet.moc"
