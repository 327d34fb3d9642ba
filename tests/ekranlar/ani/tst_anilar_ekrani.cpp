// The memories tab, the tagged-in screen and a person's memories, against the local service.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_listesi.h"
#include "ekranlar/ani/anilar/anilar_ekrani.h"
#include "ekranlar/ani/anilar/etiketlerim_ekrani.h"
#include "ekranlar/ani/anilar/kisi_anilari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

// The title is spliced in unescaped, so it must not contain a quote or a backslash. devam is
// false: the single memory is the whole list.
QByteArray sayfa(const QByteArray& baslik) {
    return R"({"ok":true,"devam":false,"anilar":[{"id":1,"baslik":")" + baslik +
           R"(","metin":"Köyün meydanında üç gün süren düğün.","tarih":"1960-05-01","yer":"Sivas","ekleyen":"Ali","medya":[],"etiketler":[],"yorum_sayisi":0,"begeni":1}]})";
}

}  // namespace

// Both list actions have a one-memory answer ready before any screen is built, so a test needs to
// set up only what differs. As in the list's own test, each data row has a fresh session.
class AnilarEkraniTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;
    // Kept whole, not as text, so that a test can unpack the argument the form was opened with.
    QList<AcilanRota> formlar;
    QStringList acilanlar;

    QStringList sorgular(const QString& eylem) const {
        QStringList s;
        for (const auto& i : o->servis.istekler(eylem)) s << i.sorgu;
        return s;
    }
    // The tree answered again at the role level `seviye`, and the shared state told.
    void seviyeAta(int seviye) {
        // Reloading the tree is what makes the new level known; after the wait the shared state
        // holds it and its followers have been told.
        o->agacYanitla(R"({"id":5,"ad":"Yılmaz ailesi","rol":"uye","rol_seviye":)" +
                       QByteArray::number(seviye) + "}");
        bekle(o->durum->agacYukle());
    }
    // Returns the tab with its first load finished, or null if that never ends. QVERIFY cannot be
    // used in a function that returns a value, so each caller checks the pointer itself.
    std::unique_ptr<AnilarEkrani> sekme() {
        auto e = std::make_unique<AnilarEkrani>(o->baglam);
        e->resize(420, 860);
        e->show();
        QSignalSpy bitti(e->liste(), &AniListesi::yuklemeBitti);
        if (!bitti.wait()) return nullptr;
        return e;
    }
    template <class T>
    static T* bul(QWidget* w, const QString& ad) {
        return w->findChild<T*>(ad);
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        o->yukle();
        formlar.clear();
        acilanlar.clear();
        o->servis.yanitla("ani_listesi", YerelYanit::json(sayfa("Düğün")));
        o->servis.yanitla("etiketlerim", YerelYanit::json(sayfa("Bayram")));
        // By default the form closes as not saved. A test that needs a save registers the route
        // again with `true`, and the later registration counts.
        rotaKaydet(o->rotalar, ani_rotalari::form, formlar, false);
        rotaKaydet(o->rotalar, sosyal_rotalari::sorular, acilanlar);
    }
    void cleanup() { o.reset(); }

    // The add buttons follow the role level: the tab at once, a person's memories when shown again.
    void seviye_data() {
        QTest::addColumn<int>("ilk");
        QTest::addColumn<int>("sonra");
        // The buttons need level 2 or more: the rows cross that limit upwards, cross it downwards,
        // and stay above it.
        QTest::newRow("1 → 2") << 1 << 2;
        QTest::newRow("2 → 1") << 2 << 1;
        QTest::newRow("3 → 3") << 3 << 3;
    }
    void seviye() {
        QFETCH(int, ilk);
        QFETCH(int, sonra);
        seviyeAta(ilk);
        auto e = sekme();
        QVERIFY(e);
        KisiAnilari k(o->baglam, 3);
        k.resize(420, 600);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        auto* ekle = bul<YuzenDugme>(e.get(), "aniEkle");
        QVERIFY(ekle);
        QCOMPARE(ekle->isVisible(), ilk >= 2);
        QCOMPARE(k.ekleDugmesi()->isVisible(), ilk >= 2);
        // Moves the tab off its default kind, so that a rebuild by the level change would show as
        // a lost choice.
        e->findChild<QPushButton*>("cip_video")->click();
        // The tab's first page, the person's and the tab's videos.
        QTRY_COMPARE(o->servis.istekler("ani_listesi").size(), 3);
        const int kurulum = e->kurulumSayisi();

        seviyeAta(sonra);
        // No wait in between: the button has already followed when seviyeAta returns.
        QCOMPARE(ekle->isVisible(), sonra >= 2);
        // Nothing else of the tab moved: not built again, the kind kept, no reload.
        QCOMPARE(e->kurulumSayisi(), kurulum);
        QCOMPARE(e->tur(), QString("video"));
        QVERIFY(e->findChild<QPushButton*>("cip_video")->isChecked());
        // A short wait, so that an unwanted reload would be counted.
        QTest::qWait(20);
        QCOMPARE(o->servis.istekler("ani_listesi").size(), 3);
        // The person's section does not follow; it reads the level when next shown.
        QCOMPARE(k.ekleDugmesi()->isVisible(), ilk >= 2);
        // Hiding and showing again is what makes the section read the level anew.
        k.hide();
        k.show();
        QCOMPARE(k.ekleDugmesi()->isVisible(), sonra >= 2);
    }

    // A chip reloads the list from the first page with its kind; "Tümü" sends no kind at all.
    void turler_data() {
        QTest::addColumn<QStringList>("cipler");
        QTest::addColumn<QStringList>("beklenen");  // the list's queries after the first
        QTest::newRow("videolar") << QStringList{"video"}
                                  << QStringList{"action=ani_listesi&tur=video&agac_id=5&ofset=0"};
        QTest::newRow("videolar, tümü") << QStringList{"video", "tumu"}
                                        << QStringList{"action=ani_listesi&tur=video&agac_id=5&ofset=0",
                                                       "action=ani_listesi&agac_id=5&ofset=0"};
        // The chip already chosen asks for nothing. In the same way, the second click in the next
        // row adds no query.
        QTest::newRow("seçili olan") << QStringList{"tumu"} << QStringList{};
        QTest::newRow("hikâye iki kez") << QStringList{"hikaye", "hikaye"}
                                        << QStringList{"action=ani_listesi&tur=hikaye&agac_id=5&ofset=0"};
    }
    void turler() {
        QFETCH(QStringList, cipler);
        QFETCH(QStringList, beklenen);
        auto e = sekme();
        QVERIFY(e);
        QCOMPARE(sorgular("ani_listesi"), QStringList{"action=ani_listesi&agac_id=5&ofset=0"});
        QString son = "tumu";
        for (const auto& c : cipler) {
            // The clicks follow each other without waiting for answers, yet each change of kind
            // sends its own query.
            e->findChild<QPushButton*>("cip_" + c)->click();
            son = c;
        }
        // Needed for the rows that expect few or no queries: the comparison below passes as soon
        // as it matches, so a surplus query must have had time to arrive first.
        QTest::qWait(20);
        QTRY_COMPARE(sorgular("ani_listesi").mid(1), beklenen);
        for (const auto& [tur, etiket] : anilar_ekrani::turler()) {
            // The kind for everything is an empty text, and its chip is named cip_tumu. Just the
            // chip clicked last may be checked.
            const QString ad = tur.isEmpty() ? QStringLiteral("tumu") : tur;
            QCOMPARE(e->findChild<QPushButton*>("cip_" + ad)->isChecked(), ad == son);
        }
    }

    // The add button opens an empty form; only a save reloads the list.
    void ekle_data() {
        QTest::addColumn<bool>("kaydedildi");
        QTest::newRow("kaydedildi") << true;
        QTest::newRow("vazgeçildi") << false;
    }
    void ekle() {
        QFETCH(bool, kaydedildi);
        rotaKaydet(o->rotalar, ani_rotalari::form, formlar, kaydedildi);
        auto e = sekme();
        QVERIFY(e);
        bul<YuzenDugme>(e.get(), "aniEkle")->click();
        QTRY_COMPARE(formlar.size(), 1);
        // any_cast throws if the route was opened with an argument of another type.
        const auto istek = std::any_cast<ani_rotalari::AniFormIstegi>(formlar[0].arguman);
        QVERIFY(!istek.ani && istek.kisiler.isEmpty() && !istek.etkinlikId && istek.medyalar.isEmpty());
        QTest::qWait(50);
        // The first load makes one request; a save adds the reload and makes it two, while a
        // cancelled form leaves it at one.
        QCOMPARE(sorgular("ani_listesi").size(), kaydedildi ? 2 : 1);
    }

    void buyuklereSor() {
        auto e = sekme();
        QVERIFY(e);
        bul<QPushButton>(e.get(), "buyuklereSor")->click();
        // The trailing space is part of the record: the route's name, then an argument that is
        // empty.
        QTRY_COMPARE(acilanlar, QStringList{"sorular "});
    }

    // A person's memories list by the person and open the form with the person tagged; the
    // section does not reload when the form closes, saved or not.
    void kisiAnilari() {
        // The form answers as saved, so the single request at the end shows that this section
        // ignores even a save, unlike the tab.
        rotaKaydet(o->rotalar, ani_rotalari::form, formlar, true);
        KisiAnilari k(o->baglam, 3);
        k.resize(420, 600);
        k.show();
        QSignalSpy bitti(k.liste(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QCOMPARE(sorgular("ani_listesi"), QStringList{"action=ani_listesi&kisi_id=3&agac_id=5&ofset=0"});
        k.ekleDugmesi()->click();
        QTRY_COMPARE(formlar.size(), 1);
        const auto istek = std::any_cast<ani_rotalari::AniFormIstegi>(formlar[0].arguman);
        QVERIFY(!istek.ani && !istek.etkinlikId && istek.medyalar.isEmpty());
        QCOMPARE(istek.kisiler, QList<qint64>{3});
        QTest::qWait(50);
        QCOMPARE(sorgular("ani_listesi").size(), 1);
    }

    // The tagged-in screen opens by its route and lists with no parameter but the tree and offset.
    void etiketlerim() {
        o->gezgin->show();
        // The route is opened from the navigator's root content, so the new screen is then its top
        // one. The cast gives null if another kind of screen lies there.
        rota::git(o->baglam, ani_rotalari::etiketlerim, o->gezgin->kokIcerik());
        auto* e = qobject_cast<EtiketlerimEkrani*>(o->gezgin->ust());
        QVERIFY(e);
        QSignalSpy bitti(e->liste(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QCOMPARE(sorgular("etiketlerim"), QStringList{"action=etiketlerim&agac_id=5&ofset=0"});
        QCOMPARE(e->liste()->anilar().size(), 1u);
        QCOMPARE(bul<Yazi>(e, "etiketNotu")->text(),
                 QString("Bir anıyı açıp etiketi \"Onayla\" ya da \"Ben değilim\" diyerek kaldırın."));
        QCOMPARE(bul<Yazi>(e, "etiketNotu")->parentWidget()->layout()->contentsMargins(),
                 QMargins(14, 14, 14, 14));
    }

    // The shell's tab and the profile's section are filled from this family.
    void yuvalar() {
        // A slot gives back a factory, which tests false if nothing has filled it. The widget it
        // makes has no parent here, so the unique_ptr owns it.
        const auto sekmeYap = rota::yuva(o->baglam, kabuk_rotalari::anilarSekmesi);
        QVERIFY(sekmeYap);
        std::unique_ptr<QWidget> s(sekmeYap(o->baglam));
        QVERIFY(qobject_cast<AnilarEkrani*>(s.get()));
        const auto kisiYap = rota::yuva(o->baglam, ani_rotalari::kisiAnilari);
        QVERIFY(kisiYap);
        // This factory also takes the id of the person whose memories are listed.
        std::unique_ptr<QWidget> k(kisiYap(o->baglam, 2));
        QVERIFY(qobject_cast<KisiAnilari*>(k.get()));
    }

    void resimler_data() {
        QTest::addColumn<QString>("dil");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
    }
    void resimler() {
        QFETCH(QString, dil);
        // The language is changed before any screen is built; the English texts are checked at the
        // end.
        if (dil != u"tr") bekle(o->dil.sec(dil));
        auto e = sekme();
        QVERIFY(e);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(e.get(), "anilar_ekrani_" + dil).isEmpty());
        KisiAnilari k(o->baglam, 3);
        k.resize(420, 500);
        k.show();
        QSignalSpy bitti(k.liste(), &AniListesi::yuklemeBitti);
        QVERIFY(bitti.wait());
        QTest::qWait(50);
        QVERIFY(!resimKaydet(&k, "kisi_anilari_" + dil).isEmpty());
        o->gezgin->show();
        rota::git(o->baglam, ani_rotalari::etiketlerim, o->gezgin->kokIcerik());
        auto* et = qobject_cast<EtiketlerimEkrani*>(o->gezgin->ust());
        QVERIFY(et);
        // Attached after the screen has opened and still in time, since its first answer arrives
        // during the wait.
        QSignalSpy etBitti(et->liste(), &AniListesi::yuklemeBitti);
        QVERIFY(etBitti.wait());
        QTest::qWait(50);
        // The picture is of the whole navigator with the screen in it, while the two before show
        // their widgets alone.
        QVERIFY(!resimKaydet(o->gezgin.get(), "etiketlerim_" + dil).isEmpty());
        if (dil == u"en") {
            QCOMPARE(bul<QPushButton>(e.get(), "cip_video")->text(), QString("Videos"));
            QCOMPARE(k.ekleDugmesi()->text(), QString("Add a memory with this person"));
        }
    }
};

QTEST_MAIN(AnilarEkraniTesti)
#include "tst_anilar_ekrani.moc"
