// The people tab: order, search and filters over a small tree, the add button by role, rows
// opening the profile, the state kept across rebuilds and reloads, the list's place kept
// while the user types or the counts change, and the text scale reaching every text once.
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/durum.h"
#include "core/model/misafir_veri.h"
#include "destek/bekle.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "ekranlar/kisiler/kisiler_ekrani.h"

namespace {

// Aydın 1, Çelik 2, Zorlu Ali 3, Zorlu Can 4, Ak 5.
const char* const kAgac = R"({"ok":true,
 "kisiler":[
  {"id":1,"ad":"Zeynep","soyad":"Aydın","dogum_tarih":"1990-05-01","vefat_durum":"yasiyor","kendisi":true,
   "kizlik_soyadi":"Korkmaz"},
  {"id":2,"ad":"Ömer","soyad":"Çelik","vefat_durum":"vefat","bagli":true,"onay_durum":"duzeltme_istendi"},
  {"id":3,"ad":"Ali","soyad":"Zorlu","dogum_tarih":"1950","vefat_durum":"bilinmiyor","bagli":true,
   "onay_durum":"onay_bekliyor"},
  {"id":4,"ad":"Can","soyad":"Zorlu","dogum_tarih":"1950-01-01","bagli":true,"onay_durum":"onaylandi"},
  {"id":5,"ad":"İsmail","soyad":"Ak","lakap":"Tonton","dogum_tarih":null,"vefat_durum":"vefat",
   "vefat_tarih":"2001-02-03"}],
 "aileler":[],"cocuklar":[],
 "akrabalik":{"3":["Dede","Babanın babası","kan"],"4":["Amca"]},
 "ben_kisi_id":1})";

// The parse result is dereferenced without a check, so the text passed in must be valid JSON.
std::shared_ptr<const AgacVeri> veriOf(const char* json) {
    return std::make_shared<const AgacVeri>(*Kayit::ayristir(json));
}

Kayit agacKaydi(int rol) {
    return *Kayit::ayristir(QStringLiteral(R"({"id":7,"ad":"Aile","rol_seviye":%1})").arg(rol).toUtf8());
}

// Ids in the order of the model's rows, after its search, filter and sort, so one comparison
// checks both which people are shown and where.
QList<qint64> kimlikler(const KisiListesiModeli* m) {
    QList<qint64> s;
    for (int i = 0; i < m->rowCount(); ++i) s << m->kimlik(i);
    return s;
}

// Takes any route type through auto, because the profile and form routes may carry different
// argument types. The result is compared with the name kept in a recorded opening.
QString ad(const auto& rota) { return QString::fromLatin1(rota.ad); }

// `n` people, all of surname Zorlu, for a list longer than its view.
std::shared_ptr<const AgacVeri> uzunListe(int n) {
    // Numbering from 1001 keeps the digits at four up to 8999 people, so the text order of the
    // names is also their number order. With n = 0 the list is simply empty.
    QByteArray kisiler;
    for (int i = 1; i <= n; ++i)
        kisiler += QByteArray(i > 1 ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"ad":"Kişi )" +
                   QByteArray::number(1000 + i) + R"(","soyad":"Zorlu"})";
    return veriOf(QByteArray(R"({"kisiler":[)" + kisiler + R"(],"aileler":[],"cocuklar":[]})").constData());
}

}  // namespace

class TstKisilerEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    // Borrowed from the Oturum in o, set again in init() and valid until cleanup() resets o.
    Durum* durum_ = nullptr;
    // Declared after o, so it is also destroyed before it if cleanup() has not run: the screen is
    // built on o->baglam.
    std::unique_ptr<KisilerEkrani> ekran_;
    QList<AcilanRota> acilanlar_;

    // The tree is put in the state before the screen is made, so the first build already has rows.
    // A failing QVERIFY in here returns from this helper alone, and the calling test goes on.
    void ekranKur(const QString& filtre = QStringLiteral("tumu"), int rol = 3) {
        durum_->yerelAgacKur(agacKaydi(rol), veriOf(kAgac));
        ekran_ = std::make_unique<KisilerEkrani>(o->baglam, filtre);
        ekran_->resize(420, 640);
        ekran_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran_.get()));
    }
    template <class T>
    T* bul(const QString& ad) const {
        // Finds by object name and gives null when there is no such child, which tests use to
        // check that a widget is absent. Look a widget up again after a step that may rebuild the
        // screen.
        return ekran_->findChild<T*>(ad);
    }
    QString sayac() const { return bul<QLabel>(QStringLiteral("sayac"))->text(); }

private Q_SLOTS:
    // The theme belongs to the application object shared by all the tests, so it is applied once
    // before the first.
    void initTestCase() { tema::uygula(*qApp); }

    // Runs before each data row too, so no row sees the tree, settings or openings of the one
    // before. acilanlar_ lives in the test object and must be emptied by hand.
    void init() {
        o = std::make_unique<Oturum>();
        durum_ = o->durum.get();
        acilanlar_.clear();
        // Both routes are replaced by recorders that add to one list, so a test can check the
        // order of openings across them.
        rotaKaydet(o->rotalar, kisi_rotalari::profil, acilanlar_);
        rotaKaydet(o->rotalar, kisi_rotalari::form, acilanlar_);
    }
    void cleanup() {
        // The screen goes first, since it works on the context of the Oturum destroyed next.
        ekran_.reset();
        o.reset();
        // The text scale is global and outlives the Oturum, so it is put back even when a scale
        // test stopped half way.
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    void kucukHarf_data() {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("beklenen");
        // Standard Unicode lowering turns İ into i plus a combining dot (U+0307), which would not
        // match a typed "ismail". The result here must be the plain letter.
        QTest::newRow("noktalı büyük İ") << QStringLiteral("İSMAİL") << QStringLiteral("ismail");
        QTest::newRow("noktasız büyük I") << QStringLiteral("ISMAIL") << QStringLiteral("ismail");
        QTest::newRow("Türkçe harfler") << QStringLiteral("ÇĞÖŞÜ ı") << QStringLiteral("çğöşü ı");
        // U+10400 takes two UTF-16 units, so lowering unit by unit would miss it. The pair has to
        // be read as one character to reach U+10428.
        QTest::newRow("BMP dışı") << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428x");
    }
    void kucukHarf() {
        QFETCH(QString, girdi);
        QFETCH(QString, beklenen);
        QCOMPARE(kisi_listesi::kucukHarf(girdi), beklenen);
    }

    // Sorting compares UTF-16 code units: letters with diacritics after z, a bare year before
    // the full dates of that year, missing dates last.
    void siralama() {
        ekranKur();
        auto* m = ekran_->model();
        auto* dugme = bul<QPushButton>(QStringLiteral("siralaDugmesi"));
        QCOMPARE(dugme->text(), QStringLiteral("A-Z"));
        // The surnames run Ak, Aydın, Zorlu, Zorlu, Çelik: k is before y, Ali before Can within
        // Zorlu, and ç (U+00E7) after z (U+007A).
        QCOMPARE(kimlikler(m), (QList<qint64>{5, 1, 3, 4, 2}));
        dugme->click();
        // Looked up again because the click may have replaced the button along with its text.
        dugme = bul<QPushButton>(QStringLiteral("siralaDugmesi"));
        QCOMPARE(dugme->text(), QStringLiteral("Doğum"));
        const QList<qint64> dogum = kimlikler(m);
        // The text "1950" is the start of "1950-01-01" and so sorts before it, then comes
        // "1990-05-01".
        QCOMPARE(dogum.mid(0, 3), (QList<qint64>{3, 4, 1}));
        // Person 2 has no date key and person 5 has a null date. Both belong at the end, but their
        // order between themselves is left open, hence the set.
        QCOMPARE(QSet<qint64>(dogum.begin() + 3, dogum.end()), (QSet<qint64>{2, 5}));
        dugme->click();
        QCOMPARE(kimlikler(m), (QList<qint64>{5, 1, 3, 4, 2}));
    }

    void arama_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QList<qint64>>("beklenen");
        // The outer spaces must not count: " TONTON " has to find the nickname "Tonton" of person
        // 5. As the text goes in one character at a time, the first search is a lone space.
        QTest::newRow("lakap, boşluk ve büyük harf") << QStringLiteral(" TONTON ") << QList<qint64>{5};
        QTest::newRow("noktalı büyük") << QStringLiteral("İSMAİL") << QList<qint64>{5};
        QTest::newRow("küçük") << QStringLiteral("ismail") << QList<qint64>{5};
        QTest::newRow("noktasız büyük") << QStringLiteral("ISMAIL") << QList<qint64>{5};
        QTest::newRow("kızlık soyadı") << QStringLiteral("korkm") << QList<qint64>{1};
        QTest::newRow("kelime ortası") << QStringLiteral("ydı") << QList<qint64>{1};
        // The search text spans the space between the name and the surname, so it matches "Ali
        // Zorlu" where neither field alone would.
        QTest::newRow("ad ve soyad birlikte") << QStringLiteral("ali zor") << QList<qint64>{3};
        QTest::newRow("soyad, A-Z sırasıyla") << QStringLiteral("zorlu") << QList<qint64>{3, 4};
        QTest::newRow("hiçbiri") << QStringLiteral("xyz") << QList<qint64>{};
    }
    void arama() {
        QFETCH(QString, yazilan);
        QFETCH(QList<qint64>, beklenen);
        ekranKur();
        auto* girdi = bul<QLineEdit>(QStringLiteral("aramaGirdi"));
        girdi->setFocus();
        // The number of builds so far. It must be the same after typing, because a rebuild would
        // replace the field the user is typing in and lose its focus.
        const int kurulum = ekran_->kurulumSayisi();
        // One character at a time, as typed (QTest::keyClicks takes Latin-1 only).
        for (const QChar c : yazilan) girdi->insert(QString(c));
        QCOMPARE(ekran_->kurulumSayisi(), kurulum);
        QCOMPARE(kimlikler(ekran_->model()), beklenen);
        QCOMPARE(sayac(), QStringLiteral("%1 kişi bulundu").arg(beklenen.size()));
        auto* liste = bul<QListView>(QStringLiteral("kisiListesi"));
        auto* bos = bul<QLabel>(QStringLiteral("bosDurumMetin"));
        if (beklenen.isEmpty()) {
            // With nothing found the list must be gone from the screen's children, not just
            // hidden, as bul() would still return a hidden one.
            QVERIFY(!liste);
            QVERIFY(bos && bos->isVisible());
            QCOMPARE(bos->text(), QStringLiteral("Kişi bulunamadı."));
        } else {
            QVERIFY(liste && liste->isVisible());
            QVERIFY(!bos);
            // The list shows the rows found, the first at its top.
            QCOMPARE(liste->model()->rowCount(), int(beklenen.size()));
            // The point is in viewport coordinates, just inside the top left corner, so this reads
            // the id of the row really shown there, not just the model's row 0.
            QCOMPARE(liste->indexAt(QPoint(4, 4)).data(KisiListesiModeli::KimlikRol).toLongLong(),
                     beklenen.first());
        }
        // Typing builds nothing again; the field keeps its text, the cursor and the focus.
        QCOMPARE(girdi->text(), yazilan);
        QVERIFY(girdi->hasFocus());
        if (liste) {
            // Down from the search goes on into the rows found.
            QTest::keyClick(girdi, Qt::Key_Down);
            QVERIFY(liste->hasFocus());
            girdi->setFocus();
        }
        // Widening the search again brings the others back.
        girdi->clear();
        QCOMPARE(ekran_->model()->rowCount(), 5);
        // Matters most after the row that finds nobody: the list taken away then must be back and
        // the "nobody found" label gone, still without a rebuild.
        QVERIFY(bul<QListView>(QStringLiteral("kisiListesi"))->isVisible());
        QVERIFY(!bul<QLabel>(QStringLiteral("bosDurumMetin")));
        QCOMPARE(ekran_->kurulumSayisi(), kurulum);
    }

    // A list scrolled down keeps its place and its current row while a search keeps the rows
    // shown, and when the counts change.
    // A large tree's keys are made on the pool: a spinner stands where the list will be, not
    // "nobody found" nor a count of 0; a newer large tree keeps the rows of the one before until
    // its own land.
    void buyukAgacHazirlanir() {
        // The smallest tree expected to take the background path, so the limit itself is tested as
        // belonging to it.
        const int n = int(KisiListesiModeli::kArkaSiniri);
        durum_->yerelAgacKur(agacKaydi(3), uzunListe(n));
        ekran_ = std::make_unique<KisilerEkrani>(o->baglam, QStringLiteral("tumu"));
        ekran_->resize(420, 640);
        ekran_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran_.get()));
        auto* halka = bul<QWidget>(QStringLiteral("kisilerHazirlaniyor"));
        QVERIFY(halka && halka->isVisible());
        // Absent and present but hidden are both accepted here, as the user sees the same.
        QVERIFY(!bul<QWidget>(QStringLiteral("bosDurum")) ||
                !bul<QWidget>(QStringLiteral("bosDurum"))->isVisible());
        // No count claims nobody while the rows are still being made.
        QCOMPARE(sayac(), QString());
        // Waits by running the event loop until the keys made on the pool have reached the model,
        // where a plain QCOMPARE would look just once.
        QTRY_COMPARE(ekran_->model()->rowCount(), n);
        QVERIFY(!bul<QWidget>(QStringLiteral("kisilerHazirlaniyor")));
        QVERIFY(bul<QListView>(QStringLiteral("kisiListesi"))->isVisible());
        QCOMPARE(sayac(), QStringLiteral("%1 kişi bulundu").arg(n));

        // Seven more people make the two trees tell apart by row count alone.
        durum_->yerelAgacKur(agacKaydi(3), uzunListe(n + 7));
        // A plain compare on purpose: it does not run the event loop, so it sees the moment before
        // the new keys land, when the old n rows must still be there.
        QCOMPARE(ekran_->model()->rowCount(), n);
        QVERIFY(!bul<QWidget>(QStringLiteral("kisilerHazirlaniyor")));
        QTRY_COMPARE(ekran_->model()->rowCount(), n + 7);
        // The count is waited for as well, since its label may be updated a little after the rows.
        QTRY_COMPARE(sayac(), QStringLiteral("%1 kişi bulundu").arg(n + 7));
    }

    void kaydirmaKalir_data() {
        QTest::addColumn<QString>("degisim");
        QTest::newRow("satırları tutan arama") << "arama";
        QTest::newRow("sayaç") << "sayac";
    }
    void kaydirmaKalir() {
        QFETCH(QString, degisim);
        durum_->yerelAgacKur(agacKaydi(3), uzunListe(60));
        ekran_ = std::make_unique<KisilerEkrani>(o->baglam, QStringLiteral("tumu"));
        ekran_->resize(420, 640);
        ekran_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran_.get()));
        auto* liste = bul<QListView>(QStringLiteral("kisiListesi"));
        QScrollBar* cubuk = liste->verticalScrollBar();
        // The scroll range is known once the list is laid out, so it is waited for. A maximum
        // above 1000 with 60 rows also means that the bar counts pixels, not rows.
        QTRY_VERIFY(cubuk->maximum() > 1000);
        cubuk->setValue(cubuk->maximum() / 2);
        const int konum = cubuk->value();
        // The id of the top row is kept next to the bar's value, because the same value could show
        // other people if the rows had changed.
        const QModelIndex ust = liste->indexAt(QPoint(4, 4));
        QVERIFY(ust.row() > 10);
        const qint64 ustteki = ust.data(KisiListesiModeli::KimlikRol).toLongLong();
        // The current row is the one under the top row, not the top row itself, so the two are
        // checked apart. The bar's value was read before this, so making the row current must not
        // scroll either.
        liste->setCurrentIndex(ekran_->model()->index(ust.row() + 1));
        const int kurulum = ekran_->kurulumSayisi();

        if (degisim == QLatin1String("arama")) {
            auto* girdi = bul<QLineEdit>(QStringLiteral("aramaGirdi"));
            // All 60 people are named Zorlu, so no letter of the search removes a row and the list
            // has no reason to move.
            for (const QChar c : QStringLiteral("zorlu")) girdi->insert(QString(c));
            QCOMPARE(ekran_->model()->rowCount(), 60);
        } else {
            // The answer is set up before bildirimSay() asks for it. The new unread count of 4 is
            // a change in the state that has nothing to do with the people.
            o->servis.yanitla("bildirimler", YerelYanit::json(R"({"ok":true,"okunmamis":4})"));
            bekle(durum_->bildirimSay());
            QCOMPARE(durum_->bildirimSayisi(), 4);
        }
        // Lets queued updates and layouts run first. Without it the checks could pass before a
        // late change had moved the list.
        QCoreApplication::processEvents();
        QCOMPARE(ekran_->kurulumSayisi(), kurulum);
        QCOMPARE(cubuk->value(), konum);
        QCOMPARE(liste->indexAt(QPoint(4, 4)).data(KisiListesiModeli::KimlikRol).toLongLong(), ustteki);
        QCOMPARE(liste->currentIndex().row(), ust.row() + 1);
    }

    void filtreKurali_data() {
        QTest::addColumn<QString>("kisi");
        QTest::addColumn<QString>("gecenler");
        // The second column names the filters a person passes, in the order of filtreler() and
        // with single spaces, since the test joins its result that way.
        QTest::newRow("yaşıyor") << R"({"vefat_durum":"yasiyor","dogum_tarih":"1990"})"
                                 << "tumu yasayan";
        // An unknown life state counts as living, and so does a missing one in the next row:
        // "vefat" alone takes a person out of "yasayan".
        QTest::newRow("bilinmiyor yaşayanlarda") << R"({"vefat_durum":"bilinmiyor","dogum_tarih":"1990"})"
                                                 << "tumu yasayan";
        QTest::newRow("durumsuz yaşayanlarda") << R"({"dogum_tarih":"1990"})"
                                               << "tumu yasayan";
        QTest::newRow("vefat") << R"({"vefat_durum":"vefat","dogum_tarih":"1990"})"
                               << "tumu vefat";
        QTest::newRow("tarih anahtarı yok") << R"({"vefat_durum":"yasiyor"})"
                                            << "tumu yasayan eksik";
        QTest::newRow("tarih null") << R"({"vefat_durum":"yasiyor","dogum_tarih":null})"
                                    << "tumu yasayan eksik";
        // "eksik" looks for a date that is missing or null. Empty text is a value, so this person
        // does not pass it.
        QTest::newRow("boş metin tarih sayılır") << R"({"vefat_durum":"yasiyor","dogum_tarih":""})"
                                                 << "tumu yasayan";
        QTest::newRow("bağlı, düzeltme istendi")
            << R"({"bagli":true,"onay_durum":"duzeltme_istendi","dogum_tarih":"1"})"
            << "tumu yasayan bekleyen";
        // A linked person without an approval state still counts as waiting. Of the linked rows
        // here, "onaylandi" is the state that ends the waiting.
        QTest::newRow("bağlı, durumsuz") << R"({"bagli":true,"dogum_tarih":"1"})"
                                         << "tumu yasayan bekleyen";
        QTest::newRow("bağlı, onaylandı") << R"({"bagli":true,"onay_durum":"onaylandi","dogum_tarih":"1"})"
                                          << "tumu yasayan";
        // The text "true" is not the boolean true, so this person is not linked and the waiting
        // approval state has no effect.
        QTest::newRow("bağlı metin true değil")
            << R"({"bagli":"true","onay_durum":"onay_bekliyor","dogum_tarih":"1"})"
            << "tumu yasayan";
    }
    void filtreKurali() {
        QFETCH(QString, kisi);
        QFETCH(QString, gecenler);
        // The rule is tested on a bare record, without a screen or a tree, so a failure here
        // points at filtredenGecer itself.
        const Kayit k = *Kayit::ayristir(kisi.toUtf8());
        QStringList gecen;
        for (const auto& f : kisi_listesi::filtreler())
            if (kisi_listesi::filtredenGecer(k, f.first)) gecen << f.first;
        QCOMPARE(gecen.join(u' '), gecenler);
    }

    void filtreCipleri_data() {
        QTest::addColumn<QString>("acilis");
        QTest::addColumn<QString>("tiklanan");
        QTest::addColumn<QList<qint64>>("beklenen");
        // An empty second column means that no chip is clicked, and the filter given to the
        // constructor is tested alone.
        QTest::newRow("ana sayfadan vefat") << "vefat"
                                            << "" << QList<qint64>{5, 2};
        QTest::newRow("ana sayfadan yaşayan") << "yasayan"
                                              << "" << QList<qint64>{1, 3, 4};
        // Person 3 waits for approval and person 2 was asked for a correction, while 4 is approved
        // and drops out. Zorlu comes before Çelik, hence 3, 2.
        QTest::newRow("onay bekleyen") << "tumu"
                                       << "bekleyen" << QList<qint64>{3, 2};
        QTest::newRow("doğum tarihi eksik") << "tumu"
                                            << "eksik" << QList<qint64>{5, 2};
        // Clicking the chosen chip must leave it chosen. A plain checkable button would switch
        // itself off and leave no filter marked.
        QTest::newRow("seçili çipe yeniden") << "vefat"
                                             << "vefat" << QList<qint64>{5, 2};
        QTest::newRow("tümüne dönüş") << "vefat"
                                      << "tumu" << QList<qint64>{5, 1, 3, 4, 2};
    }
    void filtreCipleri() {
        QFETCH(QString, acilis);
        QFETCH(QString, tiklanan);
        QFETCH(QList<qint64>, beklenen);
        ekranKur(acilis);
        if (!tiklanan.isEmpty()) bul<QPushButton>(QStringLiteral("cip_") + tiklanan)->click();
        const QString secili = tiklanan.isEmpty() ? acilis : tiklanan;
        QCOMPARE(ekran_->filtre(), secili);
        for (const auto& f : kisi_listesi::filtreler()) {
            auto* cip = bul<QPushButton>(QStringLiteral("cip_") + f.first);
            QVERIFY(cip);
            // Checked for the whole list of filters, so the chosen chip is on and the others are
            // off.
            QCOMPARE(cip->isChecked(), f.first == secili);
        }
        QCOMPARE(kimlikler(ekran_->model()), beklenen);
        QCOMPARE(sayac(), QStringLiteral("%1 kişi bulundu").arg(beklenen.size()));
    }

    // What a row says: kinship ("Ben" for the user), life span, and the life badge.
    void satirMetinleri() {
        ekranKur();
        auto* m = ekran_->model();
        // The texts are collected by id, so the checks below do not depend on the sort order.
        QHash<qint64, QString> alt;
        QHash<qint64, bool> vefat;
        for (int i = 0; i < m->rowCount(); ++i) {
            const QModelIndex ix = m->index(i);
            alt[m->kimlik(i)] = ix.data(KisiListesiModeli::AltBaslikRol).toString();
            vefat[m->kimlik(i)] = ix.data(KisiListesiModeli::VefatRol).toBool();
        }
        // The dash is left open for a person without a death date, and "1990-05-01" is cut to its
        // year.
        QCOMPARE(alt[1], QStringLiteral("Ben · 1990 –"));
        QCOMPARE(alt[3], QStringLiteral("Dede · 1950 –"));
        // In the tree the kinship entry of person 4 holds just a title, where that of person 3
        // also has a description and a kind.
        QCOMPARE(alt[4], QStringLiteral("1950 –"));  // a kinship of kind "yok" is not shown
        // A missing birth year shows as "?" once there is a death year to show, and with no
        // kinship there is no leading separator.
        QCOMPARE(alt[5], QStringLiteral("? – 2001"));
        QCOMPARE(vefat[3], false);  // "bilinmiyor" reads "Yaşıyor"
        QCOMPARE(vefat[2], true);
        QCOMPARE(m->index(0).data().toString(), QStringLiteral("İsmail Ak"));
        // The life badge is painted, so a screen reader learns of it through the row's accessible
        // text.
        QVERIFY(m->index(0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("Vefat etti")));
    }

    void bosAltBaslik() {
        // With no kinship and no dates the subtitle must be empty, without a stray separator, dash
        // or "?".
        durum_->yerelAgacKur(agacKaydi(1),
                             veriOf(R"({"kisiler":[{"id":9,"ad":"Deniz"}],"aileler":[],"cocuklar":[]})"));
        KisiListesiModeli m(*o->bicim);
        m.veriAyarla(durum_->veri());
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.index(0).data(KisiListesiModeli::AltBaslikRol).toString(), QString());
    }

    void ekleDugmesi_data() {
        QTest::addColumn<int>("rol");
        QTest::addColumn<bool>("var");
        // The button appears from role level 2 upwards, so 1 and 2 are the two sides of the limit.
        QTest::newRow("misafir 0") << 0 << false;
        QTest::newRow("görüntüleyen 1") << 1 << false;
        QTest::newRow("editör 2") << 2 << true;
        QTest::newRow("yönetici 3") << 3 << true;
    }
    void ekleDugmesi() {
        QFETCH(int, rol);
        QFETCH(bool, var);
        ekranKur(QStringLiteral("tumu"), rol);
        auto* ekle = bul<QToolButton>(QStringLiteral("ekleDugmesi"));
        // Without the right the button must not exist at all. A hidden one would still be found
        // and fail here.
        QCOMPARE(ekle != nullptr, var);
        if (!ekle) return;
        QCOMPARE(ekle->toolTip(), QStringLiteral("Yeni üye ekle"));
        QVERIFY(ekle->isVisible());
        // Floating at the bottom end corner of the list.
        const QRect r(ekle->mapTo(ekran_.get(), QPoint(0, 0)), ekle->size());
        // The button may sit inside other widgets, so its corner is first mapped to the screen's
        // coordinates and then held to within 100 pixels of the bottom and right edges.
        QVERIFY(r.bottom() > ekran_->height() - 100 && r.right() > ekran_->width() - 100);
        ekle->click();
        QCOMPARE(acilanlar_.size(), 1);
        QCOMPARE(acilanlar_[0].ad, ad(kisi_rotalari::form));
        // The pointer form of any_cast gives null for an argument of another type, so a wrong
        // request fails the check instead of throwing.
        const auto* istek = std::any_cast<KisiFormIstegi>(&acilanlar_[0].arguman);
        QVERIFY(istek);
        // With no target and no relation the form is asked for a new person who is not tied to
        // anyone.
        QVERIFY(!istek->hedef);
        QVERIFY(istek->iliski.isEmpty());
    }

    // A larger text scale enlarges the chips, the count and the sort button by exactly the
    // scale, as the rest of the page (a button styled by the sheet alone would take it twice),
    // on show and when built again; the painted badge of a row grows with it.
    void yaziOlcegi_data() {
        QTest::addColumn<bool>("kayitli");
        QTest::newRow("chosen while shown") << false;
        // A scale stored by an earlier run is in force before the screen is made.
        QTest::newRow("stored before the screen") << true;
    }
    void yaziOlcegi() {
        QFETCH(bool, kayitli);
        // As the program does: the state's scale is the pages' scale.
        connect(durum_, &Durum::yaziOlcekDegisti, this, [](double x) { gorunum_ayar::yaziOlcekAyarla(x); });
        ekranKur();
        const QStringList adlar{QStringLiteral("cip_tumu"), QStringLiteral("cip_vefat"),
                                QStringLiteral("sayac"), QStringLiteral("siralaDugmesi")};
        // Sizes at scale 1.0 are the base for the later checks, which multiply them instead of
        // relying on fixed point sizes.
        QList<qreal> once;
        for (const QString& a : adlar) once << bul<QWidget>(a)->font().pointSizeF();
        const QString rozet = QStringLiteral("Yaşıyor");
        const QSizeF rozetOnce = kisi_satiri::rozetBoyutu(rozet);

        // Looks the widgets up on each call, since a rebuild may replace them. QVERIFY2 returns
        // from the lambda alone, so the test has to ask currentTestFailed() before going on.
        auto olcekte = [&](double olcek, const char* hal) {
            for (int i = 0; i < adlar.size(); ++i) {
                QWidget* w = bul<QWidget>(adlar[i]);
                QVERIFY2(w && qFuzzyCompare(w->font().pointSizeF(), once[i] * olcek),
                         qPrintable(adlar[i] + QStringLiteral(", ") + QString::fromUtf8(hal)));
            }
        };
        if (kayitli) {
            // As the program shows it: a page of the navigator, in a window made before.
            ekran_.reset();
            // The scale is set while no screen exists, so the next one has to take it up when
            // built and not through the change signal.
            bekle(durum_->yaziOlcekAyarla(1.3));
            ekran_ = std::make_unique<KisilerEkrani>(o->baglam, QStringLiteral("tumu"));
            // ekran_ goes on owning the screen the navigator shows, which is why cleanup() must
            // destroy it before the Oturum.
            o->gezgin->kokIcerikAyarla(ekran_.get());
            o->gezgin->show();
            QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        } else {
            bekle(durum_->yaziOlcekAyarla(1.3));
        }
        olcekte(1.3, "gösterilirken");
        // A rebuild at 1.3 must not scale again: taken twice, the factor would be 1.3 * 1.3 =
        // 1.69.
        ekran_->yenidenKur();
        olcekte(1.3, "yeniden kurulunca");
        if (QTest::currentTestFailed()) return;
        // The painted badge grows as its words do in the badges' role at that scale.
        QFont buyuk = tema::stil(tema::Rol::EtiketKucuk).yazi;
        const double kucukGenislik = QFontMetricsF(buyuk).horizontalAdvance(rozet);
        buyuk.setPointSizeF(buyuk.pointSizeF() * 1.3);
        // Differences are compared, not widths, so the badge's fixed padding drops out and the
        // growth of the words alone remains.
        const double buyume = QFontMetricsF(buyuk).horizontalAdvance(rozet) - kucukGenislik;
        // Makes sure there is a real growth to compare, as two values near zero would agree
        // without showing anything.
        QVERIFY(buyume > 5);
        QCOMPARE(kisi_satiri::rozetBoyutu(rozet).width() - rozetOnce.width(), buyume);

        bekle(durum_->yaziOlcekAyarla(1.0));
        olcekte(1.0, "geri dönünce");
        if (QTest::currentTestFailed()) return;
        // Back at 1.0 the badge must have its first size exactly, so nothing of the larger scale
        // may stay behind in a stored font or size.
        QCOMPARE(kisi_satiri::rozetBoyutu(rozet), rozetOnce);
    }

    void dokunmaProfilAcar() {
        ekranKur();
        auto* liste = bul<QListView>(QStringLiteral("kisiListesi"));
        const auto* m = ekran_->model();
        // In name order rows 0 and 3 are people 5 and 4. Two different rows show that the click
        // opens the row under it and not a fixed or current one.
        for (int satir : {0, 3}) {
            const QRect r = liste->visualRect(m->index(satir));
            QVERIFY(r.isValid());
            // Mouse events go to the viewport, since visualRect() gives its answer in viewport
            // coordinates.
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        }
        liste->setFocus();
        liste->setCurrentIndex(m->index(1));
        // The return key must open the current row, here row 1 with person 1, the same way as a
        // click does.
        QTest::keyClick(liste, Qt::Key_Return);
        QCOMPARE(acilanlar_.size(), 3);
        QList<qint64> acilan;
        for (const auto& a : acilanlar_) {
            QCOMPARE(a.ad, ad(kisi_rotalari::profil));
            // The type is checked through the pointer form first, because the value form below
            // throws on a mismatch.
            QVERIFY(std::any_cast<qint64>(&a.arguman));
            acilan << std::any_cast<qint64>(a.arguman);
        }
        QCOMPARE(acilan, (QList<qint64>{5, 4, 1}));
    }

    // A reload of the tree and a language rebuild keep the search, the filter and the sort.
    void yenidenKurulumdaDurumKalir() {
        ekranKur();
        bul<QPushButton>(QStringLiteral("cip_yasayan"))->click();
        bul<QPushButton>(QStringLiteral("siralaDugmesi"))->click();
        QTest::keyClicks(bul<QLineEdit>(QStringLiteral("aramaGirdi")), QStringLiteral("ZOR"));
        // "yasayan" leaves 1, 3 and 4, and "ZOR" then drops Aydın. By birth "1950" comes before
        // "1950-01-01", so 3 is first.
        QCOMPARE(kimlikler(ekran_->model()), (QList<qint64>{3, 4}));
        // Counts how often the keys were built. It must not grow when the screen is rebuilt on an
        // unchanged tree.
        const int anahtar = ekran_->model()->anahtarKurulumu();

        Ekran::hepsiniYenidenKur();
        QCOMPARE(ekran_->model()->anahtarKurulumu(), anahtar);  // same tree: keys reused

        // The reload brings a third Zorlu, born earlier, and drops Can.
        durum_->yerelAgacKur(agacKaydi(3), veriOf(R"({"kisiler":[
            {"id":4,"ad":"Can","soyad":"Aydın"},{"id":3,"ad":"Ali","soyad":"Zorlu","dogum_tarih":"1950"},
            {"id":8,"ad":"Elif","soyad":"Zorlu","dogum_tarih":"1931-01-01"},
            {"id":9,"ad":"Ece","soyad":"Zorlu","vefat_durum":"vefat"}],"aileler":[],"cocuklar":[]})"));
        // The field keeps the text as typed, while arama() gives the lower-case form the search
        // works with.
        QCOMPARE(bul<QLineEdit>(QStringLiteral("aramaGirdi"))->text(), QStringLiteral("ZOR"));
        QCOMPARE(ekran_->arama(), QStringLiteral("zor"));
        QCOMPARE(ekran_->filtre(), QStringLiteral("yasayan"));
        QVERIFY(ekran_->dogumSirasi());
        // Elif, born in 1931, comes before Ali of 1950. Ece is left out as dead, and Can because
        // his surname is now Aydın.
        QCOMPARE(kimlikler(ekran_->model()), (QList<qint64>{8, 3}));
        QCOMPARE(sayac(), QStringLiteral("2 kişi bulundu"));
        QVERIFY(bul<QPushButton>(QStringLiteral("cip_yasayan"))->isChecked());
    }

    // The name order of the user's settings is part of the search text.
    void adSirasiDegisince() {
        ekranKur();
        QTest::keyClicks(bul<QLineEdit>(QStringLiteral("aramaGirdi")), QStringLiteral("ak ism"));
        // With the name first the search text reads "ismail ak", in which "ak ism" does not occur.
        QCOMPARE(ekran_->model()->rowCount(), 0);
        o->bicim->uygula(*Kayit::ayristir(R"({"ad_sirasi":"soyad_ad"})"));
        Ekran::hepsiniYenidenKur();
        // The typed text was not touched: the rebuild alone makes the search text "ak ismail", and
        // the same search now finds person 5.
        QCOMPARE(kimlikler(ekran_->model()), (QList<qint64>{5}));
        QCOMPARE(ekran_->model()->index(0).data().toString(), QStringLiteral("Ak İsmail"));
    }

    void misafirAilesiResmi() {
        durum_->yerelAgacKur(agacKaydi(2), std::make_shared<const AgacVeri>(misafir_veri::misafirHam()));
        ekran_ = std::make_unique<KisilerEkrani>(o->baglam, QStringLiteral("tumu"));
        ekran_->resize(420, 760);
        ekran_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ekran_.get()));
        // Checks that the whole guest family is in the list before the picture is taken, so an
        // empty screen cannot pass as a good picture.
        QCOMPARE(ekran_->model()->rowCount(), int(durum_->veri()->kisiler().size()));
        QVERIFY(!resimKaydet(ekran_.get(), QStringLiteral("kisiler_misafir")).isEmpty());
        ekran_->setLayoutDirection(Qt::RightToLeft);
        // The screen is rebuilt after the direction changes, so the second picture shows a page
        // built right to left and not just a mirrored one.
        ekran_->yenidenKur();
        QVERIFY(!resimKaydet(ekran_.get(), QStringLiteral("kisiler_misafir_rtl")).isEmpty());
    }
};

QTEST_MAIN(TstKisilerEkrani)
#include "tst_kisiler_ekrani.moc"
