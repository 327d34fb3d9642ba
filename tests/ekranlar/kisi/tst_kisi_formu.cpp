// The person form against the local service: its modes, start values and presets, the rows a
// choice shows in place, the pickers' shared model, the write request's raw bodies and the
// save's roads (correction, update with a change reason, add with its follow-ups).
#include <QCalendarWidget>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/model/durum.h"
#include "destek/bekle.h"
#include "destek/canli_sunum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "destek/sayfa_oturumu.h"
#include "ekranlar/kisi/kisi_form/benzer_sor.h"
#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

// Lets ekleGovdesi_data() use the type as a column and QFETCH read it back. The macro has to stand
// at global scope and before that use, so it cannot move into the anonymous namespace below.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// Ali (a man, 1) married to Ayşe (2), their son Can (3); Zeynep (4), a woman without a spouse;
// Deniz (5) of unknown gender; Çağla (6), whose initial sorts after Z by code unit.
const QByteArray kVeri =
    R"({"ok":true,"ben_kisi_id":1,"kisiler":[)"
    R"({"id":1,"ad":"Ali","soyad":"Yılmaz","cinsiyet":"E","dogum_tarih":"1950-01-01"},)"
    R"({"id":2,"ad":"Ayşe","soyad":"Yılmaz","cinsiyet":"K"},{"id":3,"ad":"Can","soyad":"Yılmaz","cinsiyet":"E"},)"
    R"({"id":4,"ad":"Zeynep","soyad":"Kaya","cinsiyet":"K"},{"id":5,"ad":"Deniz","soyad":"Ak","cinsiyet":"B"},)"
    R"({"id":6,"ad":"Çağla","soyad":"Ak","cinsiyet":"K"}],)"
    R"("aileler":[{"id":10,"es1":1,"es2":2,"sira":1}],"cocuklar":[{"aile":10,"kisi":3}]})";

// The 18 keys of the write map, in the service's order, as raw JSON.
QByteArray harita(const QByteArray& ad, const QByteArray& soyad, const QByteArray& cinsiyet,
                  const QByteArray& dogum = {}, const QByteArray& dogumH = "tam") {
    // Gives the keys without outer braces, so a caller puts "{" in front and adds its own tail
    // with the closing brace. The tests compare bodies byte for byte, so the order here is part of
    // what they check. Fields without a parameter hold what an untouched form sends, such as
    // "vefat_durum":"yasiyor" and "gizlilik":"aile".
    return R"("ad":")" + ad + R"(","ikinci_ad":"","soyad":")" + soyad +
           R"(","kizlik_soyadi":"","lakap":"","dogum_yeri":"","meslek":"","biyografi":"","cinsiyet":")" +
           cinsiyet + R"(","vefat_durum":"yasiyor","dogum_tarih":")" + dogum + R"(","dogum_hassasiyet":")" +
           dogumH +
           R"(","vefat_tarih":"","vefat_hassasiyet":"tam","vefat_yeri":"","gizlilik":"aile",)"
           R"("dogum_takvim_notu":"","vefat_takvim_notu":"")";
}

// Can, born on `tarih` with `hassasiyet`.
QByteArray kisiMetni(const QByteArray& tarih, const QByteArray& hassasiyet) {
    return R"({"id":3,"ad":"Can","soyad":"Yılmaz","cinsiyet":"E","dogum_tarih":")" + tarih +
           R"(","dogum_hassasiyet":")" + hassasiyet + "\"}";
}

// Dereferences the parse result at once, so the text must be valid JSON. It may also be an array,
// as benzerKartlari() passes one.
Kayit kayit(const QByteArray& json) { return *Kayit::ayristir(json); }

}  // namespace

class TstKisiFormu : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // The profile route's recorder writes its name and id here, as in "kisi_profil 77", so the
    // tests see which profile a save led to.
    QStringList acilanlar_;
    // The pending result of the form's route. It becomes true when the form ends with its work
    // done and false when it is merely closed. Tests that care move it out and wait for it.
    std::optional<QCoro::Task<bool>> sonuc_;

    // Opens the form by its route and gives it once it is on top.
    KisiFormEkrani* ac(const KisiFormIstegi& istek) {
        // The top page is read right after this line, so the route has to push the form before it
        // first suspends. emplace() drops the result of an earlier form, which kipler() relies on
        // when it opens two in one test.
        sonuc_.emplace(rota::ac(o->baglam, kisi_rotalari::form, nullptr, istek));
        auto* f = qobject_cast<KisiFormEkrani*>(o->gezgin->ust());
        // One turn of the event loop, so that work the form queued while it was built is done
        // before a test looks at it.
        if (f) QTest::qWait(0);
        return f;
    }
    // The default type is enough for questions about visibility; a test that reads or presses a
    // widget names its real type. A missing name gives null.
    template <class T = QWidget>
    T* bul(KisiFormEkrani* f, const char* ad) {
        return f->findChild<T*>(QLatin1String(ad));
    }
    void yaz(KisiFormEkrani* f, const char* ad, const QString& metin) {
        auto* g = bul<TnGirdi>(f, ad);
        // A failed QVERIFY leaves this helper only; the calling test runs on with the failure
        // recorded.
        QVERIFY(g);
        g->setText(metin);
    }
    // Both an empty relation and a set one are used: with "" the form asks for the relation by
    // chips, with a value it takes it as given.
    static KisiFormIstegi hedefli(qint64 hedef, const QString& iliski) {
        KisiFormIstegi i;
        i.hedef = hedef;
        i.iliski = iliski;
        return i;
    }
    static KisiFormIstegi duzenle(const QByteArray& kisi, bool duzeltme = false, bool oneri = false) {
        KisiFormIstegi i;
        i.kisi = kayit(kisi);
        i.duzeltme = duzeltme;
        i.oneri = oneri;
        return i;
    }
    // Presses save and waits for the press to end.
    bool kaydet(KisiFormEkrani* f) {
        // The spy is connected before the click, because a save that is refused straight away may
        // end inside click().
        QSignalSpy bitti(f, &KisiFormEkrani::kayitBitti);
        // A successful save closes the form and may delete it, so the wait also ends when the
        // pointer turns null. After this call `f` may be dangling; tests that go on using the form
        // keep a QPointer of their own.
        QPointer<KisiFormEkrani> g(f);
        bul<QPushButton>(f, "kaydet")->click();
        return QTest::qWaitFor([&] { return !bitti.isEmpty() || !g; });
    }
    // `sira` counts from 0 among the requests of that action. Too few requests give an empty body,
    // so the comparison fails and nothing reads past the list.
    QByteArray govde(const QString& eylem, int sira = 0) {
        const auto istekler = o->servis.istekler(eylem);
        return sira < istekler.size() ? istekler[sira].govde : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = sayfa_oturumu::ac();
        QVERIFY(o);
        // The persons must be in the shared state before a form opens, since its presets, pickers
        // and target come from them; hence the answer first and the refresh awaited after it.
        o->veriYanitla(kVeri);
        bekle(o->durum->yenile());
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar_);
        acilanlar_.clear();
    }
    void cleanup() {
        // The pending route result belongs to a coroutine that works on the session, so it is
        // dropped before the session is closed.
        sonuc_.reset();
        sayfa_oturumu::kapat(o);
    }

    // An edited record's date loads as precisely as it was stored, its precision kept only
    // when the choice offers it; an untouched save sends the field and choice as shown.
    void yukleme_data() {
        // `tarih` and `hassasiyet` are the stored values, `alan` the text in the field, `kesinlik`
        // the code that is sent and `etiket` the word that is shown.
        QTest::addColumn<QString>("tarih");
        QTest::addColumn<QString>("hassasiyet");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("kesinlik");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("tam") << "1932-03-12"
                             << "tam"
                             << "12.03.1932"
                             << "tam"
                             << "Kesin";
        // "ay" cuts the date to month and year, but the choice has no such entry, so it falls back
        // to "tam". The row "yil" does the same with the year alone.
        QTest::newRow("ay") << "1932-03-12"
                            << "ay"
                            << "03.1932"
                            << "tam"
                            << "Kesin";
        QTest::newRow("yaklasik") << "1932-03-12"
                                  << "yaklasik"
                                  << "1932"
                                  << "yaklasik"
                                  << "Yaklaşık";
        QTest::newRow("yil") << "1932-03-12"
                             << "yil"
                             << "1932"
                             << "tam"
                             << "Kesin";
        QTest::newRow("sonra") << "1932-03-12"
                               << "sonra"
                               << "1932"
                               << "sonra"
                               << "Sonrası";
        // A stored date of four characters is not a full date: the field stays empty and an empty
        // date is sent, although a year was there.
        QTest::newRow("kisa") << "1932"
                              << "tam"
                              << ""
                              << "tam"
                              << "Kesin";
    }
    void yukleme() {
        QFETCH(QString, tarih);
        QFETCH(QString, hassasiyet);
        QFETCH(QString, alan);
        QFETCH(QString, kesinlik);
        QFETCH(QString, etiket);
        const QByteArray kisi = kisiMetni(tarih.toUtf8(), hassasiyet.toUtf8());
        auto* f = ac(duzenle(kisi));
        QVERIFY(f);
        QCOMPARE(bul<TnGirdi>(f, "dogum_tarih")->text(), alan);
        QCOMPARE(bul<QComboBox>(f, "dogum_hassasiyet")->currentText(), etiket);
        o->servis.yanitla("kisi_guncelle", YerelYanit::json(R"({"ok":true,"degisiklik":0})"));
        QVERIFY(kaydet(f));
        // The date goes out as the field shows it, "12.03.1932" for the first row and not the
        // stored "1932-03-12". The tree and person ids follow the map.
        QCOMPARE(govde("kisi_guncelle"), "{" +
                                             harita("Can", "Yılmaz", "E", alan.toUtf8(), kesinlik.toUtf8()) +
                                             R"(,"agac_id":5,"kisi_id":3})");
    }

    // What an add starts with: the gender a relation implies, the surname copied from the
    // target where the family name follows, a child's other parent.
    void onAyarlar_data() {
        QTest::addColumn<qint64>("hedef");
        QTest::addColumn<QString>("iliski");
        // The code of the button that must be checked: "E" for a father, "K" for a mother, "B"
        // where the relation does not tell.
        QTest::addColumn<QString>("cinsiyet");
        QTest::addColumn<QString>("soyad");
        QTest::addColumn<QString>("digerEbeveyn");
        QTest::newRow("erkeğin babası") << qint64(1) << "baba"
                                        << "E"
                                        << "Yılmaz"
                                        << "";
        // Same target as the row above, but the surname stays empty: a mother does not get the
        // surname of her child.
        QTest::newRow("erkeğin annesi") << qint64(1) << "anne"
                                        << "K"
                                        << ""
                                        << "";
        // The other parent comes from family 10 of the shared state, in which Ayşe (2) is the
        // spouse of Ali (1).
        QTest::newRow("erkeğin çocuğu") << qint64(1) << "cocuk"
                                        << "B"
                                        << "Yılmaz"
                                        << "Ayşe Yılmaz";
        // A woman's child does not take her surname, and without a spouse the choice still shows,
        // standing on its entry for an unknown parent.
        QTest::newRow("kadının çocuğu, eşsiz") << qint64(4) << "cocuk"
                                               << "B"
                                               << ""
                                               << "Bilinmiyor / kayıtlı değil";
        // Zeynep's surname is copied this time, since a sibling shares it whatever the target's
        // gender.
        QTest::newRow("kardeş") << qint64(4) << "kardes"
                                << "B"
                                << "Kaya"
                                << "";
        QTest::newRow("eş") << qint64(1) << "es"
                            << "B"
                            << ""
                            << "";
    }
    void onAyarlar() {
        QFETCH(qint64, hedef);
        QFETCH(QString, iliski);
        QFETCH(QString, cinsiyet);
        QFETCH(QString, soyad);
        QFETCH(QString, digerEbeveyn);
        auto* f = ac(hedefli(hedef, iliski));
        QVERIFY(f);
        // The byte array is a temporary that lives until the end of the full expression, so its
        // pointer is valid during the call but must not be stored.
        QVERIFY(bul<QPushButton>(f, ("cinsiyet_" + cinsiyet).toLatin1().constData())->isChecked());
        QCOMPARE(bul<TnGirdi>(f, "soyad")->text(), soyad);
        auto* diger = bul<QComboBox>(f, "digerEbeveyn");
        // The combo box is dereferenced in every row, so it exists for each relation and is only
        // hidden where no other parent applies.
        QCOMPARE(diger->isVisibleTo(f), !digerEbeveyn.isEmpty());
        if (!digerEbeveyn.isEmpty()) QCOMPARE(diger->currentText(), digerEbeveyn);
        // With the relation already given the chips are not built at all, rather than built and
        // hidden.
        QCOMPARE(bul<QWidget>(f, "iliskiCipleri"), nullptr);
    }

    // The add request's raw body: the write map, the relation parameters with their integers,
    // the tree. Chips set the relation (and a parent's gender) but never the surname.
    void ekleGovdesi_data() {
        // An empty optional is a form without a target. A target with an empty `iliski` is a
        // different case: the person is known, the relation still open.
        QTest::addColumn<std::optional<qint64>>("hedef");
        QTest::addColumn<QString>("iliski");
        // Chip names separated by commas and pressed in that order, so that a row can also change
        // its mind.
        QTest::addColumn<QString>("cip");
        QTest::addColumn<QByteArray>("beklenen");
        // Zeynep has no spouse, so the other parent goes out as "es_id":0; the key is not left
        // out.
        QTest::newRow("çocuk, eşsiz")
            << std::optional<qint64>(4) << "cocuk"
            << ""
            << "{" + harita("Ece", "", "B") +
                   R"(,"iliski_tur":"cocuk","hedef_id":4,"bag":"biyolojik","es_id":0,"agac_id":5})";
        QTest::newRow("çocuk, eşli")
            << std::optional<qint64>(1) << "cocuk"
            << ""
            << "{" + harita("Ece", "Yılmaz", "B") +
                   R"(,"iliski_tur":"cocuk","hedef_id":1,"bag":"biyolojik","es_id":2,"agac_id":5})";
        // A spouse takes the parameters of a marriage instead of "bag", with "mevcut_aileye" as
        // the number 1 and the untouched fields as empty texts.
        QTest::newRow("eş")
            << std::optional<qint64>(1) << "es"
            << ""
            << "{" + harita("Ece", "", "B") +
                   R"(,"iliski_tur":"es","hedef_id":1,"aile_tur":"resmi_nikah","baslangic":"",)"
                   R"("bitis_neden":"","mevcut_aileye":1,"agac_id":5})";
        // Father and mother both travel as "ebeveyn"; which of the two is meant shows in the
        // gender alone, "E" here.
        QTest::newRow("baba") << std::optional<qint64>(1) << "baba"
                              << ""
                              << "{" + harita("Ece", "Yılmaz", "E") +
                                     R"(,"iliski_tur":"ebeveyn","hedef_id":1,"bag":"biyolojik","agac_id":5})";
        QTest::newRow("kardeş") << std::optional<qint64>(4) << "kardes"
                                << ""
                                << "{" + harita("Ece", "Kaya", "B") +
                                       R"(,"iliski_tur":"kardes","hedef_id":4,"agac_id":5})";
        // The target is known, but no relation is chosen, so "hedef_id" is left out and the body
        // equals that of the free-standing form in the last row.
        QTest::newRow("çipsiz: bağımsız")
            << std::optional<qint64>(1) << ""
            << ""
            << "{" + harita("Ece", "", "B") + R"(,"iliski_tur":"yok","agac_id":5})";
        // The chip sets the gender "K" just as the preset does, yet leaves the surname alone.
        QTest::newRow("çip: annesi")
            << std::optional<qint64>(1) << ""
            << "anne"
            << "{" + harita("Ece", "", "K") +
                   R"(,"iliski_tur":"ebeveyn","hedef_id":1,"bag":"biyolojik","agac_id":5})";
        // The second chip must undo the first: no trace of the child's parameters may remain in
        // the body.
        QTest::newRow("çip: çocuğu, sonra bağımsız")
            << std::optional<qint64>(1) << ""
            << "cocuk,yok"
            << "{" + harita("Ece", "", "B") + R"(,"iliski_tur":"yok","agac_id":5})";
        QTest::newRow("serbest") << std::optional<qint64>() << ""
                                 << ""
                                 << "{" + harita("Ece", "", "B") + R"(,"iliski_tur":"yok","agac_id":5})";
    }
    void ekleGovdesi() {
        QFETCH(std::optional<qint64>, hedef);
        QFETCH(QString, iliski);
        QFETCH(QString, cip);
        QFETCH(QByteArray, beklenen);
        KisiFormIstegi istek;
        istek.hedef = hedef;
        istek.iliski = iliski;
        auto* f = ac(istek);
        QVERIFY(f);
        // A form with a target but no relation starts on the "yok" chip, so saving at once adds an
        // unconnected person.
        if (hedef && iliski.isEmpty()) QVERIFY(bul<QPushButton>(f, "iliski_yok")->isChecked());
        for (const QString& c : cip.split(u',', Qt::SkipEmptyParts))
            bul<QPushButton>(f, ("iliski_" + c).toLatin1().constData())->click();
        // The blanks around the name are there on purpose: the body and the note below both have
        // plain "Ece".
        yaz(f, "ad", QStringLiteral("  Ece "));
        o->servis.yanitla("kisi_ekle", YerelYanit::json(R"({"ok":true,"kisi_id":77})"));
        QVERIFY(kaydet(f));
        QCOMPARE(govde("kisi_ekle"), beklenen);
        QCOMPARE(acilanlar_, QStringList{QStringLiteral("kisi_profil 77")});
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Ece eklendi.")));
        QVERIFY(bekle(std::move(*sonuc_)));
    }

    // A new person like persons of other trees: after the note the check's dialog stands over
    // the form, and the profile opens only once it is closed.
    void caprazKontrolu() {
        // This presentation shows real dialogs over the page stack, where the session's own one
        // answers from a queue. It lives on the stack, so the last line of the test points the
        // context back to the session's.
        CanliSunum canli(o->gezgin.get());
        o->baglam.sunum = &canli;
        auto* f = ac(KisiFormIstegi{});
        QVERIFY(f);
        yaz(f, "ad", QStringLiteral("Ece"));
        o->servis.yanitla("kisi_ekle", YerelYanit::json(R"({"ok":true,"kisi_id":77})"));
        o->servis.yanitla("capraz_adaylar",
                          YerelYanit::json(R"({"ok":true,"adaylar":[{"ad":"Ece Kaya","aday":"a1"}]})"));
        // Pressed directly and not through kaydet(), which waits for the save to end: here the
        // save is still pending while the dialog stands open.
        bul<QPushButton>(f, "kaydet")->click();
        QWidget* diyalog = nullptr;
        // The condition stores the dialog as soon as it is found, so the same pointer can be used
        // below to close it.
        QVERIFY(QTest::qWaitFor(
            [&] { return (diyalog = acikIcerik(o->gezgin.get(), QStringLiteral("caprazKontrol"))); }));
        const auto istekler = o->servis.istekler(QStringLiteral("capraz_adaylar"));
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].deger(QStringLiteral("kisi_id")), QStringLiteral("77"));
        QCOMPARE(canli.gunluk(), (QStringList{"mesaj: Ece eklendi.", "diyalog: caprazKontrol"}));
        // Gives a profile that opens too early the time to show up before its absence is checked.
        QTest::qWait(30);
        QVERIFY(acilanlar_.isEmpty());
        QCOMPARE(o->gezgin->ust(), f);
        diyalog->findChild<QPushButton*>(QStringLiteral("kapat"))->click();
        QTRY_COMPARE(acilanlar_, QStringList{QStringLiteral("kisi_profil 77")});
        QVERIFY(bekle(std::move(*sonuc_)));
        o->baglam.sunum = &o->sunum;
    }

    // A new person's photo: picked once, its circle then shows a check mark; its upload after
    // the add, and the approval request's note. A failed upload is shown and the new profile
    // still opens.
    void fotoVeOnay() {
        QTemporaryDir klasor;
        const QString yol = klasor.filePath(QStringLiteral("foto.jpg"));
        QImage(8, 8, QImage::Format_RGB32).save(yol, "JPG");
        // One path for two presses: the first takes it and the second finds the queue empty, which
        // is how a cancelled pick looks to the form.
        o->platform.dosyaSecici.cevaplar = {yol};
        auto* f = ac(hedefli(1, QStringLiteral("es")));
        QVERIFY(f);
        auto* foto = bul<QToolButton>(f, "foto");
        QCOMPARE(foto->text(), QStringLiteral("Fotoğraf Ekle"));
        foto->click();
        // The words give way once the photo is accepted, so the empty text is the sign that the
        // pick has finished.
        QTRY_VERIFY(foto->text().isEmpty());
        foto->click();  // a cancelled second pick keeps the first
        QTest::qWait(0);
        yaz(f, "ad", QStringLiteral("Ece"));
        // A field whose name begins with an underscore is not part of the write map; its text goes
        // into the separate approval request.
        yaz(f, "_iletisim", QStringLiteral("05551112233"));
        o->servis.yanitla("kisi_ekle", YerelYanit::json(R"({"ok":true,"kisi_id":77})"));
        o->servis.yanitla("onay_istek_gonder",
                          YerelYanit::json(R"({"ok":true,"gonderildi":true,"hedef_maske":"0555***33"})"));
        // The refusal comes after the person was added, so it may not stop the rest: the note
        // about the add and the profile still follow.
        o->servis.yanitla("foto_yukle", YerelYanit::json(R"({"ok":false,"message":"Fotoğraf çok büyük"})"));
        QVERIFY(kaydet(f));
        const auto yukleme = o->servis.istekler(QStringLiteral("foto_yukle"));
        QCOMPARE(yukleme.size(), 1);
        QVERIFY(yukleme[0].govde.contains("foto.jpg"));
        // The order matters: first the approval request's result, then the failed upload, and last
        // the note that the person was added.
        QCOMPARE(o->sunum.gunluk(), (QStringList{"mesaj: Onay isteği Kalvix üzerinden gönderildi: 0555***33",
                                                 "mesaj hata: Fotoğraf çok büyük", "mesaj: Ece eklendi."}));
        QCOMPARE(acilanlar_, QStringList{QStringLiteral("kisi_profil 77")});
    }

    // The modes: the title, the save button's words, the rows each one has; a picture of each
    // in both languages.
    void kipler_data() {
        QTest::addColumn<QString>("kip");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<QStringList>("gorunen");
        // A row counts as absent both when it was never built and when it is hidden, so the lists
        // do not depend on how a mode leaves it out.
        QTest::addColumn<QStringList>("olmayan");
        QTest::newRow("serbest") << "serbest"
                                 << "Yeni Üye Ekle"
                                 << "Kaydet"
                                 << QStringList{"foto", "_iletisim", "dogum_takvim_notu", "anneSecici"}
                                 << QStringList{"_aciklama", "iliskiCipleri"};
        // With a target the chips take the place of the parents' and spouse's pickers, which
        // belong to the form without one.
        QTest::newRow("hedefli") << "hedefli"
                                 << "Yeni Üye Ekle"
                                 << "Kaydet" << QStringList{"foto", "_iletisim", "iliskiCipleri"}
                                 << QStringList{"_aciklama", "anneSecici"};
        QTest::newRow("baba") << "baba"
                              << "Baba ekle"
                              << "Kaydet" << QStringList{"foto", "bagTuru", "iliskiNotu"}
                              << QStringList{"iliskiCipleri", "anneSecici"};
        QTest::newRow("duzenle") << "duzenle"
                                 << "Bilgileri düzenle"
                                 << "Kaydet" << QStringList{"dogum_takvim_notu"}
                                 << QStringList{"foto", "_iletisim", "_aciklama", "anneSecici",
                                                "iliskiCipleri"};
        QTest::newRow("oneri") << "oneri"
                               << "Değişiklik öner"
                               << "Öneriyi gönder" << QStringList{"dogum_takvim_notu"}
                               << QStringList{"foto", "_iletisim", "_aciklama"};
        // A correction asks for an explanation and leaves out the calendar notes, the photo and
        // the contact field.
        QTest::newRow("duzeltme") << "duzeltme"
                                  << "Düzeltme iste"
                                  << "Talebi gönder" << QStringList{"_aciklama"}
                                  << QStringList{"foto", "_iletisim", "dogum_takvim_notu", "anneSecici"};
    }
    void kipler() {
        QFETCH(QString, kip);
        QFETCH(QString, baslik);
        QFETCH(QString, dugme);
        QFETCH(QStringList, gorunen);
        QFETCH(QStringList, olmayan);
        const QByteArray kisi =
            R"({"id":3,"ad":"Can","soyad":"Yılmaz","cinsiyet":"E","vefat_durum":"vefat"})";
        // The last branch takes every remaining name, so a new row in the data needs its own
        // condition here or it silently runs as a correction.
        KisiFormIstegi istek = kip == u"serbest"   ? KisiFormIstegi{}
                               : kip == u"hedefli" ? hedefli(1, {})
                               : kip == u"baba"    ? hedefli(1, QStringLiteral("baba"))
                               : kip == u"duzenle" ? duzenle(kisi)
                               : kip == u"oneri"   ? duzenle(kisi, false, true)
                                                   : duzenle(kisi, true);
        auto* f = ac(istek);
        QVERIFY(f);
        QCOMPARE(f->baslik(), baslik);
        QCOMPARE(bul<QPushButton>(f, "kaydet")->text(), dugme);
        for (const QString& ad : gorunen) {
            auto* w = bul(f, ad.toLatin1().constData());
            QVERIFY2(w && w->isVisibleTo(f), qPrintable(ad));
        }
        for (const QString& ad : olmayan) {
            auto* w = bul(f, ad.toLatin1().constData());
            QVERIFY2(!w || !w->isVisibleTo(f), qPrintable(ad));
        }
        // resimKaydet() returns something empty when there is no picture, so the check makes a
        // failed save fail the test.
        QVERIFY(!resimKaydet(f, QStringLiteral("kisi_formu_") + kip + QStringLiteral("_tr")).isEmpty());
        auto* kaydirma = bul<QScrollArea>(f, "kisiFormSayfasi")->verticalScrollBar();
        // The form is longer than the window, so a second picture is taken from its lower end.
        kaydirma->setValue(kaydirma->maximum());
        QVERIFY(!resimKaydet(f, QStringLiteral("kisi_formu_") + kip + QStringLiteral("_tr_alt")).isEmpty());
        o->gezgin->pop();
        // Closing without a save must give false, the opposite of what the save tests expect from
        // the same result.
        QVERIFY(!bekle(std::move(*sonuc_)));
        // The first form is already closed when the language changes, so the second one is built
        // in English from the start.
        bekle(o->dil.sec(QStringLiteral("en")));
        f = ac(istek);
        QVERIFY(f);
        // The English words are not fixed here; it is enough that the title is no longer the
        // Turkish one.
        QVERIFY(f->baslik() != baslik);  // in English
        QVERIFY(!resimKaydet(f, QStringLiteral("kisi_formu_") + kip + QStringLiteral("_en")).isEmpty());
    }

    // Choices show and hide their rows in the form as built: text stays, nothing is rebuilt; a
    // death status other than "vefat" empties the death's values in the request but keeps its
    // precision, and the request's keys arrive in their order.
    void yerindeGuncelleme() {
        auto* f =
            ac(duzenle(R"({"id":3,"ad":"Can","soyad":"Yılmaz","cinsiyet":"E","vefat_durum":"vefat",)"
                       R"("vefat_tarih":"1990-05-01","vefat_hassasiyet":"yaklasik","vefat_yeri":"Bursa",)"
                       R"("vefat_takvim_notu":"1410","ikinci_ad":"Cem","gizlilik":"ozel"})"));
        QVERIFY(f);
        // The number of times the form was built, taken before the choices. If it is unchanged
        // afterwards, rows were shown and hidden without a new build, which would lose the typed
        // text and the focus.
        const int kurulum = f->kurulumSayisi();
        auto* vefat = bul(f, "vefatSatirlari");
        QVERIFY(vefat->isVisibleTo(f));
        // The stored precision is "yaklasik", so the year alone is shown from 1990-05-01.
        QCOMPARE(bul<TnGirdi>(f, "vefat_tarih")->text(), QStringLiteral("1990"));
        auto* gizlilik = bul<QComboBox>(f, "gizlilik");
        QCOMPARE(gizlilik->count(), 3);  // the loaded "ozel" keeps its entry
        auto* meslek = bul<TnGirdi>(f, "meslek");
        meslek->setFocus();
        QTest::keyClicks(meslek, QStringLiteral("Ogretmen"));
        bul<QPushButton>(f, "vefatDurum_yasiyor")->click();
        QVERIFY(!vefat->isVisibleTo(f));
        QCOMPARE(f->kurulumSayisi(), kurulum);
        QCOMPARE(meslek->text(), QStringLiteral("Ogretmen"));
        QCOMPARE(bul<TnGirdi>(f, "vefat_yeri")->text(), QStringLiteral("Bursa"));  // kept while hidden
        gizlilik->setCurrentIndex(0);
        // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the
        // user, so the test emits it itself.
        Q_EMIT gizlilik->activated(0);
        QCOMPARE(gizlilik->count(), 2);  // "ozel" goes once it is not chosen
        o->servis.yanitla("kisi_guncelle", YerelYanit::json(R"({"ok":true,"degisiklik":2})"));
        QVERIFY(kaydet(f));
        // The place "Bursa" is still in its hidden field but goes out empty, as do the date and
        // the calendar note; "vefat_hassasiyet" alone keeps "yaklasik". The second name, which was
        // not touched, travels with the rest of the map.
        QCOMPARE(govde("kisi_guncelle"),
                 QByteArray(
                     R"({"ad":"Can","ikinci_ad":"Cem","soyad":"Yılmaz","kizlik_soyadi":"","lakap":"",)"
                     R"("dogum_yeri":"","meslek":"Ogretmen","biyografi":"","cinsiyet":"E",)"
                     R"("vefat_durum":"yasiyor","dogum_tarih":"","dogum_hassasiyet":"tam","vefat_tarih":"",)"
                     R"("vefat_hassasiyet":"yaklasik","vefat_yeri":"","gizlilik":"aile",)"
                     R"("dogum_takvim_notu":"","vefat_takvim_notu":"","agac_id":5,"kisi_id":3})"));
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj: Kaydedildi.")));
        QVERIFY(bekle(std::move(*sonuc_)));
    }

    // The free-standing form's three pickers share one name order; each keeps the genders it
    // asks for and those unknown, behind "Seçiniz (varsa)". The picked father and spouse are
    // linked after the add, father first, even when the approval request fails.
    void secicilerVeBaglar() {
        auto* f = ac(KisiFormIstegi{});
        QVERIFY(f);
        const auto metinler = [&](const char* ad) {
            QStringList m;
            auto* k = bul<QComboBox>(f, ad);
            for (int i = 0; i < k->count(); ++i) m << k->itemText(i);
            return m;
        };
        // The order is by code unit, so "Ç" comes after "Z" and Çağla stands last. The years
        // follow the name after a blank, and the blank stays when there are none. Deniz, of
        // unknown gender, is offered both as a mother and as a father.
        QCOMPARE(metinler("anneSecici"),
                 (QStringList{"Seçiniz (varsa)", "Ayşe Yılmaz ", "Deniz Ak ", "Zeynep Kaya ", "Çağla Ak "}));
        QCOMPARE(metinler("babaSecici"),
                 (QStringList{"Seçiniz (varsa)", "Ali Yılmaz 1950 –", "Can Yılmaz ", "Deniz Ak "}));
        // The spouse's picker filters nobody out: six persons and the empty entry.
        QCOMPARE(metinler("esSecici").size(), 7);
        auto* baba = bul<QComboBox>(f, "babaSecici");
        // Index 2 is Can (3) behind the empty entry and Ali. activated() is emitted by hand
        // because a change from code does not send it.
        baba->setCurrentIndex(2);
        Q_EMIT baba->activated(2);
        auto* es = bul<QComboBox>(f, "esSecici");
        // Ali, Ayşe and Can stand before Deniz in the unfiltered list, hence 4 here and 3 in the
        // father's.
        es->setCurrentIndex(4);  // Deniz Ak
        Q_EMIT es->activated(4);
        yaz(f, "ad", QStringLiteral("Ece"));
        yaz(f, "_iletisim", QStringLiteral(" 0555 "));
        o->servis.yanitla("kisi_ekle", YerelYanit::json(R"({"ok":true,"kisi_id":77})"));
        o->servis.yanitla("onay_istek_gonder", YerelYanit::json(R"({"ok":false,"message":"Olmadı"})"));
        QVERIFY(kaydet(f));
        // The contact goes out with its blanks as typed, unlike the name, which is trimmed.
        QCOMPARE(govde("onay_istek_gonder"), QByteArray(R"({"agac_id":5,"kisi_id":77,"hedef":" 0555 "})"));
        // In a link request "hedef_id" is the new person 77 and "kisi_id" the one picked; the
        // spouse's request below has the same shape, "bag" included.
        QCOMPARE(govde("iliski_bagla", 0),
                 QByteArray(
                     R"({"agac_id":5,"hedef_id":77,"kisi_id":3,"iliski_tur":"ebeveyn","bag":"biyolojik"})"));
        QCOMPARE(
            govde("iliski_bagla", 1),
            QByteArray(R"({"agac_id":5,"hedef_id":77,"kisi_id":5,"iliski_tur":"es","bag":"biyolojik"})"));
        // Two and no more: the mother's picker was left on its empty entry and sends nothing.
        QCOMPARE(o->servis.istekler(QStringLiteral("iliski_bagla")).size(), 2);
        QVERIFY(o->sunum.gunluk().contains(QStringLiteral("mesaj hata: Olmadı")));
        QCOMPARE(acilanlar_, QStringList{QStringLiteral("kisi_profil 77")});
    }

    // The calendar opens at 1 January 1970 within 1700 to today; a pick writes the day in full
    // and makes the date exact.
    void takvim() {
        // Today comes in as an argument, so the upper limit can be checked against a fixed day.
        std::unique_ptr<QWidget> icerik(KisiFormEkrani::takvimIcerigi(QDate(2026, 12, 27)));
        auto* t = icerik->findChild<QCalendarWidget*>(QStringLiteral("takvim"));
        QCOMPARE(t->selectedDate(), QDate(1970, 1, 1));
        QCOMPARE(t->minimumDate(), QDate(1700, 1, 1));
        QCOMPARE(t->maximumDate(), QDate(2026, 12, 27));
        auto* f =
            ac(duzenle(R"({"id":3,"ad":"Can","dogum_tarih":"1932-03-12","dogum_hassasiyet":"yaklasik"})"));
        QVERIFY(f);
        // The calendar dialog itself does not open here; its answer is this date.
        o->sunum.cevaplar << QVariant(QDate(1990, 7, 5));
        bul<QToolButton>(f, "dogumTakvim")->click();
        QTRY_COMPARE(bul<TnGirdi>(f, "dogum_tarih")->text(), QStringLiteral("05.07.1990"));
        // The record began as "yaklasik": picking a day must also change the precision, or an
        // exact date would be saved as a rough one.
        QCOMPARE(bul<QComboBox>(f, "dogum_hassasiyet")->currentData().toString(), QStringLiteral("tam"));
    }

    // A correction sends only what changed (a date with its precision), and an empty change
    // all the same.
    void duzeltme_data() {
        QTest::addColumn<QString>("kesinlik");
        QTest::addColumn<QByteArray>("alanlar");
        // Only the precision is changed, yet the date goes along, since the one cannot be read
        // without the other.
        QTest::newRow("kesinlik") << "once"
                                  << QByteArray(R"({"dogum_tarih":"1932","dogum_hassasiyet":"once"})");
        QTest::newRow("hiçbiri") << "" << QByteArray("{}");
    }
    void duzeltme() {
        QFETCH(QString, kesinlik);
        QFETCH(QByteArray, alanlar);
        // The stored "yil" is not among the choices, so the form shows "tam" instead. The row
        // without a change still expects {}, so this replacement must not count as an edit, nor
        // may the calendar note that a correction does not show.
        auto* f = ac(duzenle(R"({"id":3,"ad":"Can","dogum_tarih":"1932-01-01","dogum_hassasiyet":"yil",)"
                             R"("dogum_takvim_notu":"1350"})",
                             true));
        QVERIFY(f);
        if (!kesinlik.isEmpty()) {
            auto* k = bul<QComboBox>(f, "dogum_hassasiyet");
            const int i = k->findData(kesinlik);
            k->setCurrentIndex(i);
            Q_EMIT k->activated(i);
        }
        // The blanks at both ends are dropped in the body below.
        bul<QPlainTextEdit>(f, "_aciklama")->setPlainText(QStringLiteral(" Nüfus kaydı "));
        QVERIFY(kaydet(f));
        QCOMPARE(govde("duzeltme_olustur"),
                 R"({"agac_id":5,"kisi_id":3,"alanlar":)" + alanlar + R"(,"aciklama":"Nüfus kaydı"})");
        QVERIFY(
            o->sunum.gunluk().contains(QStringLiteral("mesaj: Düzeltme talebiniz yöneticiye gönderildi.")));
        QVERIFY(bekle(std::move(*sonuc_)));
    }

    // An update the service wants a reason for: none ends quietly with the form open; a reason
    // repeats the same body with "gerekce" last; a refusal of the repeat shows in red.
    void gerekce_data() {
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QByteArray>("ikinci");  // the repeat's answer; empty: none is sent
        QTest::addColumn<QString>("gunluk");
        QTest::addColumn<bool>("acik");
        QTest::newRow("vazgeç") << QVariant() << QByteArray() << "" << true;
        // A reason made of blanks is treated like a closed dialog: no second request and no note.
        QTest::newRow("boşluk") << QVariant(QStringLiteral("  ")) << QByteArray() << "" << true;
        QTest::newRow("gerekçe") << QVariant(QStringLiteral("nüfus"))
                                 << QByteArray(R"({"ok":true,"degisiklik":0})") << "mesaj: Değişiklik yok."
                                 << false;
        // "oneri" in the answer decides the note: the change was passed on to the profile's owner
        // and not yet applied, so the count of 3 is not reported as saved.
        QTest::newRow("öneri") << QVariant(QStringLiteral("nüfus"))
                               << QByteArray(R"({"ok":true,"oneri":true,"degisiklik":3})")
                               << "mesaj: Öneriniz profil sahibine gönderildi; o onaylarsa uygulanır."
                               << false;
        // The repeat is refused with the same error code. The form must not ask again, which would
        // go round in circles, but show the message; the log expects a single dialog.
        QTest::newRow("ikinci ret")
            << QVariant(QStringLiteral("nüfus"))
            << QByteArray(R"({"ok":false,"error":"gerekce_gerekli","message":"Yine neden?"})")
            << "mesaj hata: Yine neden?" << true;
    }
    void gerekce() {
        QFETCH(QVariant, cevap);
        QFETCH(QByteArray, ikinci);
        QFETCH(QString, gunluk);
        QFETCH(bool, acik);
        auto* f = ac(duzenle(R"({"id":3,"ad":"Can"})"));
        QVERIFY(f);
        QPointer<KisiFormEkrani> g(f);
        // One-time answers are used up in the order they were queued: the first save gets the
        // demand for a reason, the repeat gets `ikinci`.
        o->servis.birKezYanitla(
            "kisi_guncelle",
            YerelYanit::json(R"({"ok":false,"error":"gerekce_gerekli","message":"Neden?"})"));
        if (!ikinci.isEmpty()) o->servis.birKezYanitla("kisi_guncelle", YerelYanit::json(ikinci));
        o->sunum.cevaplar << cevap;
        QVERIFY(kaydet(f));
        const auto istekler = o->servis.istekler(QStringLiteral("kisi_guncelle"));
        QCOMPARE(istekler.size(), ikinci.isEmpty() ? 1 : 2);
        if (!ikinci.isEmpty()) {
            // Cuts off the closing brace and writes the reason in its place: {"a":1} would become
            // {"a":1,"gerekce":"nüfus"}. So the repeat must be the first body with one key added
            // at the end.
            QByteArray tekrar = istekler[0].govde;
            tekrar.chop(1);
            QCOMPARE(istekler[1].govde, tekrar + R"(,"gerekce":"nüfus"})");
        }
        QStringList beklenen{QStringLiteral("diyalog: gerekceSor")};
        if (!gunluk.isEmpty()) beklenen << gunluk;
        QCOMPARE(o->sunum.gunluk(), beklenen);
        // The pointer turns null when the form was closed and deleted, so it tells whether the
        // form is still open.
        QCOMPARE(bool(g), acik);
        // A form that stays open must accept another save.
        if (g) QVERIFY(!g->mesgul());
    }

    // The duplicate dialog's cards: each person's details, a note for one linked to nobody,
    // no button for one already linked so; the buttons' words follow whether the form can link.
    void benzerKartlari_data() {
        QTest::addColumn<QByteArray>("benzerler");
        QTest::addColumn<bool>("baglanabilir");
        QTest::addColumn<QStringList>("satirlar");  // per card, its texts joined by " | "
        QTest::newRow("yok") << QByteArray("[]") << false << QStringList{};
        // The three cards differ in one point each: full details, no relatives, and already
        // linked, where a line of text stands in place of the button.
        QTest::newRow("ayrıntılı")
            << QByteArray(
                   R"([{"id":42,"ad":"Veli","soyad":"Kaya","dogum_tarih":"1930-01-01","kizlik_soyadi":"Ak",)"
                   R"("dogum_yeri":"Bursa","ebeveynler":["Ali Kaya","Su Kaya"],"esler":["Nur"]},)"
                   R"({"id":43,"ad":"Veli","soyad":"Kaya"},{"id":44,"ad":"Veli","hedefle_bagli":true}])")
            << true
            << QStringList{
                   "Veli Kaya 1930 – | Kızlık soyadı: Ak | Doğum yeri: Bursa | Anne-babası: Ali Kaya, Su "
                   "Kaya | "
                   "Eşi: Nur | Aynı kişi, bunu bağla",
                   "Veli Kaya | Henüz kimseyle bağlı değil. | Aynı kişi, bunu bağla",
                   "Veli | Henüz kimseyle bağlı değil. | Bu kişi zaten bu şekilde bağlı."};
        // When the form cannot link, the button offers to open the existing profile instead. The
        // spouse alone is enough to drop the note about having no links.
        QTest::newRow("bağlanamaz") << QByteArray(R"([{"id":43,"ad":"Veli","esler":["Nur"]}])") << false
                                    << QStringList{"Veli | Eşi: Nur | Aynı kişi, profili aç"};
    }
    void benzerKartlari() {
        QFETCH(QByteArray, benzerler);
        QFETCH(bool, baglanabilir);
        QFETCH(QStringList, satirlar);
        // The persons come as a JSON array, whose items are handed over one by one.
        std::unique_ptr<QWidget> w(benzer_sor::icerik(*o->bicim, QStringLiteral("Benzer kişiler var."),
                                                      kayit(benzerler).ogeler(), baglanabilir));
        QStringList kartlar;
        for (auto* k : w->findChildren<QFrame*>(QStringLiteral("benzerKarti"))) {
            QStringList metinler;
            for (auto* c : k->findChildren<QWidget*>()) {
                // The content is never shown, so isVisible() would be false for every text;
                // isHidden() tells apart the ones that were hidden on purpose.
                if (auto* y = qobject_cast<Yazi*>(c); y && !y->isHidden()) metinler << y->text();
                if (auto* d = qobject_cast<QPushButton*>(c)) metinler << d->text();
            }
            kartlar << metinler.join(QStringLiteral(" | "));
        }
        QCOMPARE(kartlar, satirlar);
        w->resize(420, 640);
        // The number of cards goes into the picture's name; the rows have 0, 3 and 1, so no
        // picture overwrites another.
        QVERIFY(!resimKaydet(w.get(), QStringLiteral("kisi_formu_benzer_%1").arg(satirlar.size())).isEmpty());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("vazgec")));
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("farkliKisi")));
    }

    // What follows the duplicate dialog's answer: stopping leaves the form as it was; a
    // different person adds again with "onayli"; an existing person takes the new one's place
    // (its link refused: the road ends there, shown in red) and its profile opens.
    void benzerYaniti_data() {
        QTest::addColumn<QString>("kip");  // "baba" (of Ali) or "serbest"
        QTest::addColumn<bool>("baglanabilir");
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<bool>("bagRet");  // the service refuses iliski_bagla
        QTest::addColumn<QStringList>("istekler");
        QTest::addColumn<QStringList>("gunluk");
        QTest::addColumn<QStringList>("acilan");
        // The closing brace is left off, so that a row can either end the body or add "onayli" as
        // its last key.
        const QByteArray babaEkle = "{" + harita("Veli", "Yılmaz", "E") +
                                    R"(,"iliski_tur":"ebeveyn","hedef_id":1,"bag":"biyolojik","agac_id":5)";
        const QString diyalog = QStringLiteral("diyalog: benzerSor");
        QTest::newRow("vazgeç") << "baba" << true << QVariant() << false
                                << QStringList{"kisi_ekle " + babaEkle + "}"} << QStringList{diyalog}
                                << QStringList{};
        // A dialog answer of 0 means a different person, while a null value means stop. The add is
        // repeated with the same body and "onayli":1 at its end.
        QTest::newRow("farklı kişi") << "baba" << false << QVariant(qint64(0)) << false
                                     << QStringList{"kisi_ekle " + babaEkle + "}",
                                                    "kisi_ekle " + babaEkle + R"(,"onayli":1})"}
                                     << QStringList{diyalog, "mesaj: Veli eklendi."}
                                     << QStringList{"kisi_profil 77"};
        // The link request is the add's relation part with the map of the new person removed and
        // the existing person's id last. No second add may appear.
        QTest::newRow("bunu bağla")
            << "baba" << true << QVariant(qint64(42)) << false
            << QStringList{"kisi_ekle " + babaEkle + "}",
                           R"(iliski_bagla {"iliski_tur":"ebeveyn","hedef_id":1,"bag":"biyolojik","agac_id":5,"kisi_id":42})"}
            << QStringList{diyalog, "mesaj: Veli Kaya bağlandı; yeni kayıt açılmadı."}
            << QStringList{"kisi_profil 42"};
        // The link is still tried although "baglanabilir" is false, since the form has a relation
        // to link by. The refusal leaves the form open and no profile is opened.
        QTest::newRow("bağ reddi")
            << "baba" << false << QVariant(qint64(42)) << true
            << QStringList{"kisi_ekle " + babaEkle + "}",
                           R"(iliski_bagla {"iliski_tur":"ebeveyn","hedef_id":1,"bag":"biyolojik","agac_id":5,"kisi_id":42})"}
            << QStringList{diyalog, "mesaj hata: Bağlanamadı"} << QStringList{};
        // Without a relation there is nothing to link, so choosing the existing person sends no
        // request and shows no note; the profile opens at once.
        QTest::newRow("serbest, profili aç")
            << "serbest" << false << QVariant(qint64(42)) << false
            << QStringList{"kisi_ekle {" + harita("Veli", "", "B") + R"(,"iliski_tur":"yok","agac_id":5})"}
            << QStringList{diyalog} << QStringList{"kisi_profil 42"};
    }
    void benzerYaniti() {
        QFETCH(QString, kip);
        QFETCH(bool, baglanabilir);
        QFETCH(QVariant, cevap);
        QFETCH(bool, bagRet);
        QFETCH(QStringList, istekler);
        QFETCH(QStringList, gunluk);
        QFETCH(QStringList, acilan);
        auto* f = ac(kip == u"baba" ? hedefli(1, QStringLiteral("baba")) : KisiFormIstegi{});
        QVERIFY(f);
        QPointer<KisiFormEkrani> g(f);
        yaz(f, "ad", QStringLiteral("Veli"));
        // The one-time answer comes before the standing one set below, so the first add meets the
        // duplicate and a repeated add succeeds with 77.
        o->servis.birKezYanitla(
            "kisi_ekle",
            YerelYanit::json(
                R"({"ok":false,"error":"benzer_var","message":"Aynı adda kişi var.","baglanabilir":)" +
                QByteArray(baglanabilir ? "true" : "false") +
                R"(,"benzerler":[{"id":42,"ad":"Veli","soyad":"Kaya"}]})"));
        o->servis.yanitla("kisi_ekle", YerelYanit::json(R"({"ok":true,"kisi_id":77})"));
        if (bagRet)
            o->servis.yanitla("iliski_bagla",
                              YerelYanit::json(R"({"ok":false,"error":"hata","message":"Bağlanamadı"})"));
        o->sunum.cevaplar << cevap;
        // Forgets the requests made while the form opened, so the list below starts with the save.
        o->servis.kayitlariSil();
        QVERIFY(kaydet(f));
        QStringList gelen;
        // Both actions are read from the one common list, which keeps the order between them: the
        // add must come before the link.
        for (const auto& i : o->servis.istekler())
            if (i.eylem() == u"kisi_ekle" || i.eylem() == u"iliski_bagla")
                gelen << i.eylem() + u' ' + QString::fromUtf8(i.govde);
        QCOMPARE(gelen, istekler);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(acilanlar_, acilan);
        // The form is still there exactly when no profile was opened.
        QCOMPARE(bool(g), acilan.isEmpty());
        if (g) {
            QVERIFY(!g->mesgul());
            QCOMPARE(bul<TnGirdi>(g, "ad")->text(), QStringLiteral("Veli"));
        }
    }

    // The edit form's similar-person check: one at opening with the loaded names; a blank at
    // the end of a name starts none; a changed letter starts one when the delay after the last
    // keystroke has run out, and none before.
    void benzerKontrolu() {
        o->servis.yanitla(
            "kisi_benzer",
            YerelYanit::json(R"({"ok":true,"benzerler":[{"id":9,"ad":"Can","soyad":"Yılmaz"}]})"));
        auto* f = ac(duzenle(R"({"id":3,"ad":"Can","soyad":"Yılmaz"})"));
        QVERIFY(f);
        const auto sayi = [&] { return o->servis.istekler(QStringLiteral("kisi_benzer")).size(); };
        // The check at opening may arrive a little later, so it is waited for; the counts below
        // build on this first one.
        QTRY_COMPARE(sayi(), 1);
        QCOMPARE(govde("kisi_benzer"),
                 QByteArray(R"({"agac_id":5,"kisi_id":3,"ad":"Can","soyad":"Yılmaz"})"));
        QTRY_VERIFY(bul(f, "benzerBolumu")->isVisibleTo(f));
        QVERIFY(!bul(f, "birlestir")->isVisibleTo(f));  // the service did not say it may merge
        // The timer's length is fixed here because the waits below, 300 ms and at least 700 ms,
        // are chosen around it.
        QCOMPARE(f->benzerSaati()->interval(), 700);
        auto* ad = bul<TnGirdi>(f, "ad");
        ad->setFocus();
        // Puts the cursor behind the last letter without selecting, so the keys that follow add to
        // "Can" and do not replace it.
        ad->end(false);
        QTest::keyClick(ad, Qt::Key_Space);
        // "Can " and "Can" are the same name once trimmed, so there is nothing new to ask.
        QVERIFY(!f->benzerSaati()->isActive());
        QElapsedTimer saat;
        // The first Backspace removes the blank and gives "Can" again, the second leaves "Ca". The
        // letter "m" then makes "Cam", and one request in total may follow, for that last state.
        QTest::keyClick(ad, Qt::Key_Backspace);
        QTest::keyClick(ad, Qt::Key_Backspace);
        // Started before the last key, so the measured time cannot be shorter than the delay that
        // begins with that key.
        saat.start();
        QTest::keyClicks(ad, QStringLiteral("m"));
        QVERIFY(f->benzerSaati()->isActive());
        QTest::qWait(300);
        // The delay is still running at this point; a request here would mean that the form did
        // not wait for the typing to stop.
        QCOMPARE(sayi(), 1);
        QTRY_COMPARE(sayi(), 2);
        QVERIFY(saat.elapsed() >= 700);
        QCOMPARE(govde("kisi_benzer", 1),
                 QByteArray(R"({"agac_id":5,"kisi_id":3,"ad":"Cam","soyad":"Yılmaz"})"));
    }

    // A correction, and a record whose changes go to its owner, ask for nothing.
    void benzerKontrolYok_data() {
        QTest::addColumn<bool>("duzeltme");
        QTest::addColumn<QByteArray>("kisi");
        QTest::newRow("düzeltme") << true << QByteArray(R"({"id":3,"ad":"Can"})");
        // Here the right stands inside the person's record and the form is opened as a plain edit,
        // so the form itself has to notice it.
        QTest::newRow("duzenle_oneri") << false << QByteArray(R"({"id":3,"ad":"Can","duzenle_oneri":true})");
    }
    void benzerKontrolYok() {
        QFETCH(bool, duzeltme);
        QFETCH(QByteArray, kisi);
        auto* f = ac(duzenle(kisi, duzeltme));
        QVERIFY(f);
        // The timer is not even created in these modes, so no later change of a name can start it.
        QCOMPARE(f->benzerSaati(), nullptr);
        yaz(f, "ad", QStringLiteral("Cem"));
        // Longer than the 700 ms of the ordinary delay, so a check that did start would have been
        // sent by now.
        QTest::qWait(800);
        QVERIFY(o->servis.istekler(QStringLiteral("kisi_benzer")).isEmpty());
        QCOMPARE(bul(f, "benzerBolumu"), nullptr);
    }

    // "Farklı kişi" takes the person out of the card (the card goes with the last one); a
    // confirmed merge closes the form and puts the survivor's profile in place of the page
    // under it.
    void benzerKarari() {
        o->servis.yanitla("kisi_benzer",
                          YerelYanit::json(R"({"ok":true,"birlestirebilir":true,)"
                                           R"("benzerler":[{"id":9,"ad":"Can","soyad":"Yılmaz"}]})"));
        o->servis.yanitla("kisi_birlestir", YerelYanit::json(R"({"ok":true,"kisi_id":9})"));
        // The recorder of init() opens no page, so the route is replaced by one that does. The id
        // in the object name shows which profile ended up on top.
        o->rotalar.degistir(kisi_rotalari::profil, [](Baglam& b, QWidget*, qint64 id) {
            auto* sayfa = new QWidget;
            sayfa->setObjectName(QStringLiteral("profil %1").arg(id));
            return rota::sayfa<Yok>(b, sayfa);
        });
        // An extra page under the form, so the merge has something to replace besides the root.
        // Its result is kept in a variable while the page is in use.
        auto alttaki = o->gezgin->push(new QWidget);
        auto* f = ac(duzenle(R"({"id":3,"ad":"Can","soyad":"Yılmaz"})"));
        QVERIFY(f);
        // The section may not exist until the service has answered, so its presence is tested
        // before its visibility.
        QTRY_VERIFY(bul(f, "benzerBolumu") && bul(f, "benzerBolumu")->isVisibleTo(f));
        const int derinlik = o->gezgin->derinlik();
        QVERIFY(bul(f, "birlestir")->isVisibleTo(f));
        resimKaydet(f, QStringLiteral("kisi_formu_benzer_karti"));

        // The first round declines the confirmation: no request may go out and the form must stay
        // on top.
        o->sunum.cevaplar << QVariant(false);
        bul<QPushButton>(f, "birlestir")->click();
        QTRY_COMPARE(o->sunum.gosterilenler.size(), 1);
        // Lets the declined press run to its end before its lack of effect is checked.
        QTest::qWait(0);
        QVERIFY(o->servis.istekler(QStringLiteral("kisi_birlestir")).isEmpty());
        QCOMPARE(o->gezgin->ust(), f);

        o->sunum.cevaplar << QVariant(true);
        bul<QPushButton>(f, "birlestir")->click();
        QTRY_COMPARE(o->gezgin->ust()->objectName(), QStringLiteral("profil 9"));
        QCOMPARE(govde("kisi_birlestir"), QByteArray(R"({"agac_id":5,"kisi_id":3,"diger_id":9})"));
        // The form is gone and the page under it was replaced, not covered, so the stack is one
        // lower than before; pushing the profile on top of that page would have left the depth
        // unchanged.
        QCOMPARE(o->gezgin->derinlik(), derinlik - 1);
        QCOMPARE(o->sunum.gunluk(),
                 (QStringList{"onaySor: Kayıtları birleştir / Birleştir",
                              "onaySor: Kayıtları birleştir / Birleştir", "mesaj: Kayıtlar birleştirildi."}));
        QVERIFY(bekle(std::move(*sonuc_)));
    }
    void farkliKisi() {
        o->servis.yanitla(
            "kisi_benzer",
            YerelYanit::json(R"({"ok":true,"benzerler":[{"id":9,"ad":"Can","soyad":"Yılmaz"}]})"));
        auto* f = ac(duzenle(R"({"id":3,"ad":"Can","soyad":"Yılmaz"})"));
        QVERIFY(f);
        // The button belongs to the card, which is built once the service has answered.
        QTRY_VERIFY(bul(f, "farkli"));
        bul<QPushButton>(f, "farkli")->click();
        QTRY_VERIFY(!bul(f, "benzerBolumu")->isVisibleTo(f));
        QCOMPARE(govde("kisi_farkli"), QByteArray(R"({"agac_id":5,"kisi_id":3,"diger_id":9})"));
        // The card's disappearance alone could be a matter of display; the form's own list must be
        // empty too.
        QVERIFY(f->benzerler().empty());
        QCOMPARE(o->sunum.gunluk(), QStringList{QStringLiteral("mesaj: Farklı kişi olarak işaretlendi.")});
    }

    // No first name: a red note and no request. A second press while the add is on its way
    // sends nothing; closing the form then shows nothing, opens nothing, sends nothing more.
    void kayitKorumalari() {
        auto* f = ac(hedefli(1, QStringLiteral("es")));
        QVERIFY(f);
        yaz(f, "ad", QStringLiteral("   "));
        // kaydet() returns true here as well: the end of a press is signalled even when the save
        // was refused before a request.
        QVERIFY(kaydet(f));
        QCOMPARE(o->sunum.gunluk(), QStringList{QStringLiteral("mesaj hata: Ad zorunludur.")});
        QVERIFY(!f->mesgul());
        yaz(f, "ad", QStringLiteral("Ece"));
        // The contact is filled in so that there would be an approval request to send after the
        // add; otherwise its absence below would prove nothing.
        yaz(f, "_iletisim", QStringLiteral("0555"));
        // The service keeps back its answer until birak(), which holds the save in the middle for
        // as long as the test needs.
        o->servis.tut(QStringLiteral("kisi_ekle"));
        // Drops the red note of the first press, so the empty log at the end speaks for the second
        // part alone.
        o->sunum.gosterilenler.clear();
        auto* dugme = bul<QPushButton>(f, "kaydet");
        dugme->click();
        QTRY_COMPARE(o->servis.istekler(QStringLiteral("kisi_ekle")).size(), 1);
        QVERIFY(f->mesgul());
        QVERIFY(!dugme->isEnabled());
        // The button is disabled by now and click() does nothing on a disabled button, so the
        // count of adds has to stay at 1.
        dugme->click();
        // Closes the form while its request is under way. The route gives false, although the
        // service will still report success.
        o->gezgin->pop();
        QVERIFY(!bekle(std::move(*sonuc_)));
        // The answer now arrives for a form that is gone: the code waiting for it must notice this
        // and stop before the note, the profile and the approval request.
        o->servis.birak(QStringLiteral("kisi_ekle"));
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler(QStringLiteral("kisi_ekle")).size(), 1);
        QVERIFY(o->servis.istekler(QStringLiteral("onay_istek_gonder")).isEmpty());
        QVERIFY(o->sunum.gunluk().isEmpty());
        QVERIFY(acilanlar_.isEmpty());
    }
};

QTEST_MAIN(TstKisiFormu)
#include "tst_kisi_formu.moc"
