// The new slide video form over the local service: what it asks for and when it shows the card,
// choosing photos (order, badges, the limit, captions, the share flag), the switch to the whole
// tree, the checks before sending, the request as JSON or multipart, a long grid that fetches
// only what is on screen and keeps its tiles across toggles, and the look.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "destek/cok_parcali.h"
#include "destek/dil_olcek.h"
#include "destek/ekran_ac.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "ekranlar/kesfet/slayt_izgarasi.h"
#include "ekranlar/kesfet/slayt_yeni_ekrani.h"
#include "widgets/ag_gorsel.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace {

// `n` candidates with ids from 1, each open to the tree unless listed in `ozel`; the odd ones
// carry a suggested caption, the even ones none.
QByteArray adaylar(int n, const QList<int>& ozel = {}) {
    QJsonArray l;
    for (int i = 1; i <= n; ++i) {
        QJsonObject aday{{"id", i},
                         {"tur", "ani"},
                         {"url", QStringLiteral("/m/%1.png").arg(i)},
                         {"aile", !ozel.contains(i)}};
        aday.insert("yazi", i % 2 ? QJsonValue(QStringLiteral("söz %1").arg(i)) : QJsonValue());
        l.append(aday);
    }
    return QJsonDocument(QJsonObject{{"ok", true}, {"fotograflar", l}}).toJson(QJsonDocument::Compact);
}

// A numeric id and a text id, as a service may mix them.
const QByteArray kKarisik =
    R"({"ok":true,"fotograflar":[{"id":12,"tur":"ani","url":"/m/12.png","yazi":"a ","aile":true},)"
    R"({"id":"p3","tur":"profil","url":"/m/p3.png","yazi":null,"aile":true}]})";

QByteArray png(int tohum) {
    QImage resim(48, 48, QImage::Format_RGB32);
    resim.fill(QColor::fromHsv((tohum * 47) % 360, 120, 210));
    QByteArray b;
    QBuffer tampon(&b);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return b;
}

}  // namespace

class TstSlaytYeniEkrani : public QObject {
    Q_OBJECT

    QTemporaryDir gorselKlasoru;
    QTemporaryDir dosyalar;
    std::unique_ptr<Oturum> o;
    std::unique_ptr<GorselDeposu> gorseller;

    SlaytYeniEkrani* ac(const QByteArray& cevap, std::optional<qint64> kisi = std::nullopt) {
        o->servis.yanitla("slayt_adaylar", YerelYanit::json(cevap));
        auto* e = ekranAc<SlaytYeniEkrani>(*o, kesfet_rotalari::slaytYeni, kisi);
        return e && QTest::qWaitForWindowExposed(o->gezgin.get()) ? e : nullptr;
    }
    static SlaytIzgarasi* izgara(QWidget* e) {
        return e->findChild<SlaytIzgarasi*>(QStringLiteral("adaylar"));
    }
    // A click on the tile of `satir`, where the grid lays it out.
    static void dokun(QWidget* e, int satir) {
        SlaytIzgarasi* g = izgara(e);
        const QRect alan = g->visualRect(g->model()->index(satir, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, alan.center());
    }
    // The grid's badges by candidate row, "" for none.
    static QStringList rozetler(QWidget* e) {
        QStringList l;
        QAbstractItemModel* m = izgara(e)->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            const int sira = m->index(i, 0).data(SlaytAdaylari::SiraRol).toInt();
            l << (sira ? QString::number(sira) : QString());
        }
        return l;
    }
    // The caption rows, top to bottom, as "place:caption".
    static QStringList yazilar(QWidget* e) {
        QStringList l;
        auto* liste = e->findChild<SatirListesi*>(QStringLiteral("yaziListesi"));
        for (int i = 0; i < liste->sayi(); ++i) {
            QWidget* s = liste->satir(i);
            l << s->findChild<Yazi*>(QStringLiteral("sira"))->text() + QLatin1Char(':') +
                     s->findChild<QLineEdit*>(QStringLiteral("yazi"))->text();
        }
        return l;
    }
    static QLineEdit* yaziAlani(QWidget* e, int sira) {
        return e->findChild<SatirListesi*>(QStringLiteral("yaziListesi"))
            ->satir(sira)
            ->findChild<QLineEdit*>(QStringLiteral("yazi"));
    }
    static void yaz(QWidget* e, const char* alan, const QString& metin) {
        auto* g = e->findChild<TnGirdi*>(QLatin1String(alan));
        g->setFocus();
        g->selectAll();
        // As typed (the key simulator has no non-ASCII keys).
        g->insert(metin);
    }
    void gonder(QWidget* e) {
        QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("gonder")), Qt::LeftButton);
        QTest::qWait(50);
    }
    QStringList notlar() const {
        QStringList l;
        for (const auto& g : o->sunum.gosterilenler)
            if (g.tur == u"mesaj") l << (g.hata ? QStringLiteral("hata: ") : QString()) + g.metin;
        return l;
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        gorseller = std::make_unique<GorselDeposu>(gorselKlasoru.path());
        gorseller->temizle();
        gorseller->apiAyarla(o->api.get());
        o->baglam.gorseller = gorseller.get();
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (!i.yol.startsWith(u"/m/")) return std::nullopt;
            YerelYanit y;
            y.govde = png(int(qHash(i.yol) % 360));
            y.basliklar = {{"Content-Type", "image/png"}};
            return y;
        });
        o->gezgin->resize(420, 860);
    }
    void cleanup() {
        o.reset();
        gorseller.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // What is asked for, and whether the form or the card shows, at the two-photo boundary;
    // a person of the tree's data names the video.
    void yukleme_data() {
        QTest::addColumn<int>("sayi");
        QTest::addColumn<qint64>("kisi");  // 0: the whole tree
        QTest::addColumn<bool>("form");
        QTest::addColumn<QString>("kart");  // the card's text, "" when the form shows
        QTest::addColumn<QString>("baslik");
        const QString agac = "Video için ağaçta en az 2 fotoğraf olmalı. Anılar bölümüne fotoğraf ekleyin.";
        const QString kisi =
            "Bu kişiyle ilgili en az 2 fotoğraf gerekiyor (profil fotoğrafı ya da kişinin "
            "etiketlendiği anılardaki fotoğraflar).";
        QTest::newRow("tree, none") << 0 << qint64(0) << false << agac << "";
        QTest::newRow("tree, one") << 1 << qint64(0) << false << agac << "";
        QTest::newRow("tree, two") << 2 << qint64(0) << true << ""
                                   << "";
        QTest::newRow("person, one") << 1 << qint64(2) << false << kisi << "Ayşe Yılmaz";
        QTest::newRow("person, two") << 2 << qint64(2) << true << ""
                                     << "Ayşe Yılmaz";
        QTest::newRow("person not in the tree") << 3 << qint64(99) << true << ""
                                                << "";
    }
    void yukleme() {
        QFETCH(int, sayi);
        QFETCH(qint64, kisi);
        QFETCH(bool, form);
        QFETCH(QString, kart);
        QFETCH(QString, baslik);
        auto* e = ac(adaylar(sayi), kisi ? std::optional<qint64>(kisi) : std::nullopt);
        QVERIFY(e);
        const auto istekler = o->servis.istekler("slayt_adaylar");
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler[0].deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(istekler[0].sorguDegeri("kisi_id"),
                 kisi ? std::optional<QString>(QString::number(kisi)) : std::nullopt);
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("slaytFormu"))->isVisibleTo(e), form);
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("azFotoKarti"))->isVisibleTo(e), !form);
        if (!form) QCOMPARE(e->findChild<Yazi*>(QStringLiteral("azFotoMetni"))->text(), kart);
        // Only with a person is there a whole tree to switch to.
        const char* dugme = form ? "butunAgac" : "butunAgacKart";
        QCOMPARE(e->findChild<Dugme*>(QLatin1String(dugme))->isVisibleTo(e), kisi != 0);
        QCOMPARE(e->findChild<TnGirdi*>(QStringLiteral("baslik"))->text(), baslik);
        QCOMPARE(izgara(e)->model()->rowCount(), sayi);
    }

    // Chosen in order, badges from 1, a removal renumbering the rest in the grid and in the
    // captions, which start as each photo's own suggestion.
    void secim_data() {
        QTest::addColumn<QList<int>>("dokunulan");
        QTest::addColumn<QList<int>>("secim");
        QTest::addColumn<QStringList>("rozet");  // by row of the six candidates
        QTest::addColumn<QStringList>("yazi");
        QTest::newRow("in order of choice")
            << QList<int>{3, 0, 5} << QList<int>{3, 0, 5} << QStringList{"2", "", "", "1", "", "3"}
            << QStringList{"1:", "2:söz 1", "3:"};
        QTest::newRow("first removed")
            << QList<int>{3, 0, 5, 3} << QList<int>{0, 5} << QStringList{"1", "", "", "", "", "2"}
            << QStringList{"1:söz 1", "2:"};
        QTest::newRow("chosen again goes last")
            << QList<int>{2, 4, 2, 2} << QList<int>{4, 2} << QStringList{"", "", "2", "", "1", ""}
            << QStringList{"1:söz 5", "2:söz 3"};
        QTest::newRow("tapped twice")
            << QList<int>{1, 1} << QList<int>{} << QStringList(6, QString()) << QStringList{};
    }
    void secim() {
        QFETCH(QList<int>, dokunulan);
        QFETCH(QList<int>, secim);
        QFETCH(QStringList, rozet);
        QFETCH(QStringList, yazi);
        auto* e = ac(adaylar(6));
        QVERIFY(e);
        for (const int satir : dokunulan) dokun(e, satir);
        QCOMPARE(e->secim(), secim);
        QCOMPARE(rozetler(e), rozet);
        QCOMPARE(yazilar(e), yazi);
        auto* sayi = e->findChild<Yazi*>(QStringLiteral("secilenSayisi"));
        QCOMPARE(sayi->isVisibleTo(e), !secim.isEmpty());
        if (!secim.isEmpty()) QCOMPARE(sayi->text(), QStringLiteral("%1 seçildi").arg(secim.size()));
        QCOMPARE(e->findChild<QWidget*>(QStringLiteral("yazilar"))->isVisibleTo(e), !secim.isEmpty());
    }

    // The second tap of a quick pair arrives as a double click: it toggles as any tap does.
    void ciftTik() {
        auto* e = ac(adaylar(3));
        QVERIFY(e);
        SlaytIzgarasi* g = izgara(e);
        const QPoint yer = g->visualRect(g->model()->index(1, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, yer);
        QCOMPARE(e->secim(), QList<int>{1});
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, yer);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, yer);
        QVERIFY(e->secim().isEmpty());
    }

    // By keyboard Enter toggles the current tile; an assistive tool's press toggles its tile,
    // which it names by number and describes by its place once chosen.
    void klavyeVeErisim() {
        auto* e = ac(adaylar(3));
        QVERIFY(e);
        SlaytIzgarasi* g = izgara(e);
        g->setFocus();
        g->setCurrentIndex(g->model()->index(2, 0));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(e->secim(), QList<int>{2});
        QAccessibleInterface* oge = g->satirErisimi(0);
        QCOMPARE(oge->text(QAccessible::Name), QStringLiteral("Fotoğraf 1"));
        oge->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(e->secim(), (QList<int>{2, 0}));
        QCOMPARE(oge->text(QAccessible::Description), QStringLiteral("2. sırada seçildi"));
    }

    // A caption that was changed, removed and chosen again keeps the changed text.
    void yaziKalir() {
        auto* e = ac(adaylar(4));
        QVERIFY(e);
        dokun(e, 0);
        dokun(e, 1);
        QLineEdit* alan = yaziAlani(e, 0);
        alan->setFocus();
        alan->selectAll();
        QTest::keyClicks(alan, "Dedem");
        dokun(e, 0);
        QCOMPARE(yazilar(e), QStringList{"1:"});
        dokun(e, 0);
        QCOMPARE(yazilar(e), (QStringList{"1:", "2:Dedem"}));
        QCOMPARE(yaziAlani(e, 1)->maxLength(), SlaytYeniEkrani::kYaziSiniri);
    }

    // The 31st photo gives the plain note and is not added; what is sent still has 30.
    void otuzBir() {
        auto* e = ac(adaylar(31));
        QVERIFY(e);
        for (int i = 0; i < 31; ++i) dokun(e, i);
        QCOMPARE(e->secim().size(), 30);
        QVERIFY(!e->secim().contains(30));
        QCOMPARE(notlar(), QStringList{"En çok 30 fotoğraf."});
        yaz(e, "baslik", "T");
        gonder(e);
        QTRY_COMPARE(o->servis.istekler("slayt_olustur").size(), 1);
        const auto govde = QJsonDocument::fromJson(o->servis.istekler("slayt_olustur")[0].govde).object();
        QCOMPARE(QJsonDocument::fromJson(govde["slaytlar"].toString().toUtf8()).array().size(), 30);
    }

    // A photo not open to the tree clears the flag and locks the switch with its line; taking
    // it out unlocks the switch, but the flag stays cleared.
    void paylasim() {
        auto* e = ac(adaylar(3, {2}));
        QVERIFY(e);
        auto* anahtar = e->findChild<Anahtar*>(QStringLiteral("paylasim"));
        auto* uyari = e->findChild<Yazi*>(QStringLiteral("paylasimUyarisi"));
        QVERIFY(anahtar->isEnabled());
        QVERIFY(!uyari->isVisibleTo(e));
        QTest::mouseClick(anahtar, Qt::LeftButton);
        QVERIFY(e->paylas());
        dokun(e, 0);
        QVERIFY(e->paylas());
        dokun(e, 1);
        QVERIFY(!e->paylas());
        QVERIFY(!anahtar->isChecked());
        QVERIFY(!anahtar->isEnabled());
        QVERIFY(uyari->isVisibleTo(e));
        dokun(e, 1);
        QVERIFY(anahtar->isEnabled());
        QVERIFY(!uyari->isVisibleTo(e));
        QVERIFY(!e->paylas());
        QVERIFY(!anahtar->isChecked());
    }

    // The switch keeps the texts, the narration and the flag, asks without the person, and
    // starts a fresh selection whose captions come from the new list.
    void butunAgac() {
        auto* e = ac(adaylar(3), qint64(2));
        QVERIFY(e);
        yaz(e, "altBaslik", "1950");
        o->platform.dosyaSecici.cevaplar.push_back(dosyalar.filePath("anlatim.m4a"));
        QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("sesSec")), Qt::LeftButton);
        QTRY_VERIFY(e->ses());
        QTest::mouseClick(e->findChild<Anahtar*>(QStringLiteral("paylasim")), Qt::LeftButton);
        dokun(e, 0);
        QTest::keyClicks(yaziAlani(e, 0), "!");
        dokun(e, 1);
        o->servis.yanitla("slayt_adaylar",
                          YerelYanit::json(R"({"ok":true,"fotograflar":[)"
                                           R"({"id":40,"tur":"ani","url":"/m/40.png","yazi":"yeni"},)"
                                           R"({"id":41,"tur":"ani","url":"/m/41.png","aile":true}]})"));
        QSignalSpy bitti(e, &Ekran::yuklemeBitti);
        QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("butunAgac")), Qt::LeftButton);
        QVERIFY(bitti.wait());
        const auto istekler = o->servis.istekler("slayt_adaylar");
        QCOMPARE(istekler.size(), 2);
        QVERIFY(!istekler[1].sorguDegeri("kisi_id"));
        QVERIFY(!e->kisi());
        QVERIFY(e->secim().isEmpty());
        QCOMPARE(rozetler(e), (QStringList{"", ""}));
        QVERIFY(!e->findChild<Dugme*>(QStringLiteral("butunAgac"))->isVisibleTo(e));
        QCOMPARE(e->findChild<TnGirdi*>(QStringLiteral("baslik"))->text(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(e->findChild<TnGirdi*>(QStringLiteral("altBaslik"))->text(), QStringLiteral("1950"));
        QCOMPARE(e->ses(), dosyalar.filePath("anlatim.m4a"));
        QVERIFY(e->paylas());
        dokun(e, 0);
        QCOMPARE(yazilar(e), QStringList{"1:yeni"});
        // The new list's first photo is not open to the tree.
        QVERIFY(!e->paylas());
    }

    // The checks before sending, in order; nothing goes out after either.
    void denetim_data() {
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<int>("secilen");
        QTest::addColumn<QString>("not_");
        QTest::newRow("spaces, one photo") << "   " << 1 << "hata: Videoya bir başlık yazın.";
        QTest::newRow("spaces, none") << "   " << 0 << "hata: Videoya bir başlık yazın.";
        QTest::newRow("title, one photo") << "T" << 1 << "hata: En az 2 fotoğraf seçin.";
    }
    void denetim() {
        QFETCH(QString, baslik);
        QFETCH(int, secilen);
        QFETCH(QString, not_);
        auto* e = ac(adaylar(3));
        QVERIFY(e);
        for (int i = 0; i < secilen; ++i) dokun(e, i);
        yaz(e, "baslik", baslik);
        gonder(e);
        QCOMPARE(notlar(), QStringList{not_});
        QVERIFY(o->servis.istekler("slayt_olustur").isEmpty());
        QVERIFY(!e->mesgul());
    }

    // Without a narration a JSON body, with one multipart with the file under `ses`: the same
    // fields in the same order, the ids of the slides as the candidates carried them. The
    // answer's message, or the general one, then the form closes.
    void istek_data() {
        QTest::addColumn<bool>("kisili");
        QTest::addColumn<bool>("paylas");
        QTest::addColumn<bool>("sesli");
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QString>("not_");
        const QByteArray mesajli = R"({"ok":true,"mesaj":"Sıraya alındı."})";
        QTest::newRow("json, person")
            << true << false << false << QByteArray(R"({"ok":true})") << "Video hazırlanıyor.";
        QTest::newRow("json, tree, shared") << false << true << false << mesajli << "Sıraya alındı.";
        QTest::newRow("multipart, person") << true << false << true << mesajli << "Sıraya alındı.";
    }
    void istek() {
        QFETCH(bool, kisili);
        QFETCH(bool, paylas);
        QFETCH(bool, sesli);
        QFETCH(QByteArray, cevap);
        QFETCH(QString, not_);
        o->servis.yanitla("slayt_olustur", YerelYanit::json(cevap));
        auto* e = ac(kKarisik, kisili ? std::optional<qint64>(2) : std::nullopt);
        QVERIFY(e);
        const QString ses = dosyalar.filePath("anlatim.m4a");
        if (sesli) {
            QFile f(ses);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("SES");
            f.close();
            o->platform.dosyaSecici.cevaplar.push_back(ses);
            QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("sesSec")), Qt::LeftButton);
            QTRY_VERIFY(e->ses());
            QCOMPARE(e->findChild<Yazi*>(QStringLiteral("sesAdi"))->text(), QStringLiteral("✓ anlatim.m4a"));
        }
        if (paylas) QTest::mouseClick(e->findChild<Anahtar*>(QStringLiteral("paylasim")), Qt::LeftButton);
        dokun(e, 0);
        dokun(e, 1);
        yaz(e, "baslik", " T ");
        QPointer<SlaytYeniEkrani> bekci(e);
        gonder(e);
        QTRY_VERIFY(!bekci);
        QCOMPARE(notlar(), QStringList{not_});
        const auto istekler = o->servis.istekler("slayt_olustur");
        QCOMPARE(istekler.size(), 1);
        const QByteArray govde = istekler[0].govde;
        const QString slaytlar = QStringLiteral(
            "[{\"tur\":\"ani\",\"id\":12,\"yazi\":\"a\"},{\"tur\":\"profil\",\"id\":\"p3\",\"yazi\":\"\"}]");
        if (!sesli) {
            QByteArray beklenen = "{\"agac_id\":\"5\",\"baslik\":\"T\",\"alt_baslik\":\"\",";
            if (kisili) beklenen += "\"kisi_id\":\"2\",";
            beklenen += "\"paylasim\":\"" + QByteArray(paylas ? "aile" : "ozel") + "\",\"slaytlar\":" +
                        QJsonDocument(QJsonArray{slaytlar}).toJson(QJsonDocument::Compact).mid(1).chopped(1) +
                        "}";
            QCOMPARE(govde, beklenen);
            return;
        }
        QVERIFY(istekler[0].baslik("Content-Type").startsWith("multipart/form-data"));
        QCOMPARE(cok_parcali::alanAdlari(govde),
                 (QStringList{"agac_id", "baslik", "alt_baslik", "kisi_id", "paylasim", "slaytlar", "ses"}));
        QVERIFY(govde.contains("name=\"agac_id\"\r\n\r\n5\r\n"));
        QVERIFY(govde.contains("name=\"kisi_id\"\r\n\r\n2\r\n"));
        QVERIFY(govde.contains("name=\"slaytlar\"\r\n\r\n" + slaytlar.toUtf8() + "\r\n"));
        QVERIFY(govde.contains("name=\"ses\"; filename=\"anlatim.m4a\""));
    }

    // The picker offers the narration kinds; a cancel keeps what was chosen, the close button
    // drops it.
    void sesDosyasi() {
        auto* e = ac(adaylar(2));
        QVERIFY(e);
        auto& secici = o->platform.dosyaSecici;
        secici.cevaplar.push_back(QStringLiteral("/tmp/a.ogg"));
        auto* dugme = e->findChild<Dugme*>(QStringLiteral("sesSec"));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTRY_COMPARE(e->ses(), QStringLiteral("/tmp/a.ogg"));
        QCOMPARE(secici.istekler.size(), 1);
        QCOMPARE(secici.istekler[0].filtreler.size(), 1);
        QCOMPARE(secici.istekler[0].filtreler[0].uzantilar,
                 (QStringList{"m4a", "mp3", "aac", "ogg", "opus", "wav", "webm"}));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTRY_COMPARE(secici.istekler.size(), 2);
        QTest::qWait(20);
        QCOMPARE(e->ses(), QStringLiteral("/tmp/a.ogg"));
        QVERIFY(e->findChild<QWidget*>(QStringLiteral("sesSatiri"))->isVisibleTo(e));
        QTest::mouseClick(e->findChild<QWidget*>(QStringLiteral("sesKaldir")), Qt::LeftButton);
        QVERIFY(!e->ses());
        QVERIFY(!e->findChild<QWidget*>(QStringLiteral("sesSatiri"))->isVisibleTo(e));
    }

    // A failed send leaves the form ready to send again; a failed load shows its error
    // without a retry.
    void hatalar() {
        o->servis.yanitla("slayt_olustur", YerelYanit::json(R"({"ok":false,"message":"Kota doldu."})"));
        auto* e = ac(adaylar(2));
        QVERIFY(e);
        dokun(e, 0);
        dokun(e, 1);
        yaz(e, "baslik", "T");
        gonder(e);
        QTRY_COMPARE(notlar(), QStringList{"hata: Kota doldu."});
        QVERIFY(!e->mesgul());
        QVERIFY(e->findChild<Dugme*>(QStringLiteral("gonder"))->isEnabled());
        QCOMPARE(e->secim(), (QList<int>{0, 1}));

        o->servis.yanitla("slayt_adaylar", YerelYanit::json(R"({"ok":false,"message":"Ağaç bulunamadı."})"));
        o->gezgin->pop();
        auto* ikinci = ekranAc<SlaytYeniEkrani>(*o, kesfet_rotalari::slaytYeni, std::nullopt);
        QVERIFY(ikinci);
        QCOMPARE(ikinci->hal(), Ekran::Hal::Hata);
        QCOMPARE(ikinci->halMetni(), QStringLiteral("Ağaç bulunamadı."));
        QVERIFY(!ikinci->findChild<QPushButton*>(QStringLiteral("tekrarDene")) ||
                !ikinci->findChild<QPushButton*>(QStringLiteral("tekrarDene"))->isVisibleTo(ikinci));
    }

    // 500 candidates: only tiles inside the page's view ask for their thumbnails, scrolling
    // asks for the newly shown ones, and toggles change badges without a new list or new rows.
    void uzunIzgara() {
        auto* e = ac(adaylar(500));
        QVERIFY(e);
        SlaytIzgarasi* g = izgara(e);
        auto* m = qobject_cast<SlaytAdaylari*>(g->model());
        auto* sayfa = e->findChild<KaydirmaSayfasi*>();
        // Three square tiles a row, and the grid as tall as its rows.
        const auto yer = [&](int satir) { return g->visualRect(m->index(satir, 0)); };
        QCOMPARE(yer(2).top(), yer(0).top());
        QCOMPARE(yer(3).top(), yer(0).bottom() + 1);
        QCOMPARE(yer(0).width(), yer(0).height());
        QCOMPARE(yer(499).bottom() + 1, g->height());
        QTRY_VERIFY(m->istenenSayisi() > 0);
        QTest::qWait(50);
        // Which rows show any part inside the page's view.
        const auto gorunenler = [&] {
            QSet<int> l;
            const QRect gorunum = sayfa->viewport()->rect();
            for (int i = 0; i < m->rowCount(); ++i) {
                const QRect alan = g->visualRect(m->index(i, 0));
                const QRect yer(g->viewport()->mapTo(sayfa->viewport(), alan.topLeft()), alan.size());
                if (gorunum.intersects(yer)) l.insert(i);
            }
            return l;
        };
        const auto istenenler = [&] {
            QSet<int> l;
            for (const auto& i : o->servis.istekler())
                if (i.yol.startsWith(u"/m/")) l.insert(i.yol.mid(3).chopped(4).toInt() - 1);
            return l;
        };
        QTRY_VERIFY(!istenenler().isEmpty());
        const QSet<int> ilk = gorunenler();
        QVERIFY(ilk.size() < 60);
        QVERIFY2(ilk.contains(istenenler()), "a thumbnail off screen was fetched");
        QTRY_COMPARE(istenenler().size(), m->istenenSayisi());

        sayfa->verticalScrollBar()->setValue(sayfa->verticalScrollBar()->maximum());
        QTRY_VERIFY(istenenler().contains(499));
        QVERIFY(!istenenler().contains(250));
        QVERIFY((ilk + gorunenler()).contains(istenenler()));

        QSignalSpy sifirlama(m, &QAbstractItemModel::modelReset);
        QSignalSpy eklenen(m, &QAbstractItemModel::rowsInserted);
        QSignalSpy silinen(m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy duzen(m, &QAbstractItemModel::layoutChanged);
        QSignalSpy degisen(m, &QAbstractItemModel::dataChanged);
        const QPersistentModelIndex son(m->index(499, 0));
        const int kurulum = e->kurulumSayisi();
        dokun(e, 497);
        dokun(e, 498);
        dokun(e, 499);
        degisen.clear();
        dokun(e, 497);
        // Only the removed tile and the two renumbered after it.
        QCOMPARE(degisen.size(), 3);
        QCOMPARE(m->index(499, 0).data(SlaytAdaylari::SiraRol).toInt(), 2);
        QCOMPARE(sifirlama.size() + eklenen.size() + silinen.size() + duzen.size(), 0);
        QVERIFY(son.isValid());
        QCOMPARE(izgara(e), g);
        QCOMPARE(g->model(), m);
        QCOMPARE(e->kurulumSayisi(), kurulum);
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        const QString etiket = QString::fromLatin1(QTest::currentDataTag());
        auto* kart = ac(adaylar(1), qint64(2));
        QVERIFY(kart);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("slayt_yeni_kart_%1").arg(etiket)).isEmpty());
        o->gezgin->pop();

        auto* e = ac(adaylar(9, {5}), qint64(2));
        QVERIFY(e);
        dokun(e, 2);
        dokun(e, 0);
        dokun(e, 4);
        yaz(e, "altBaslik", "1950 – 2025 · Siverek");
        auto* izgaraG = izgara(e);
        QTRY_VERIFY([&] {
            for (int i = 0; i < 9; ++i)
                if (ag_gorsel::Hal(izgaraG->model()->index(i, 0).data(SlaytAdaylari::HalRol).toInt()) !=
                    ag_gorsel::Hal::Hazir)
                    return false;
            return true;
        }());
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("slayt_yeni_izgara_%1").arg(etiket)).isEmpty());
        auto* sayfa = e->findChild<KaydirmaSayfasi*>();
        // Nothing is wider than the page, at any text scale.
        QCOMPARE(sayfa->icerik()->width(), sayfa->viewport()->width());
        sayfa->ensureWidgetVisible(e->findChild<QWidget*>(QStringLiteral("yazilar")));
        QTest::qWait(100);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("slayt_yeni_yazilar_%1").arg(etiket)).isEmpty());
        // The narration chosen, the share switch locked by the photo not open to the tree.
        o->platform.dosyaSecici.cevaplar.push_back(QStringLiteral("/tmp/anlatim.m4a"));
        QTest::mouseClick(e->findChild<Dugme*>(QStringLiteral("sesSec")), Qt::LeftButton);
        QTRY_VERIFY(e->ses());
        auto* hazirla = e->findChild<Dugme*>(QStringLiteral("gonder"));
        QTest::qWait(50);
        sayfa->ensureWidgetVisible(hazirla, 0, tema::aralik::buyuk);
        QTest::qWait(50);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("slayt_yeni_alt_%1").arg(etiket)).isEmpty());
    }
};

QTEST_MAIN(TstSlaytYeniEkrani)
#include "tst_slayt_yeni_ekrani.moc"
