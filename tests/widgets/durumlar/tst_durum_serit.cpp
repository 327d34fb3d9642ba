// The status strip over the local service: which rings an answer gives and how they look, what
// a ring and its badge open, the reloads in place (same rings, same scroll offset), the answer
// of a tree the user has left, a failed load, the keyboard, the home tab's slot, and pictures.
#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "ekranlar/kabuk/ana_sayfa.h"
#include "widgets/ag_gorsel.h"
#include "widgets/avatar.h"
#include "widgets/durumlar/durum_serit.h"
#include "widgets/durumlar/durumlar_rotalari.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace {

QByteArray grup(const QByteArray& ad, bool goruldu, bool ben = false, int durumSayisi = 1, int ilkId = 1) {
    QByteArray durumlar = "[";
    for (int i = 0; i < durumSayisi; ++i)
        durumlar += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(ilkId + i) +
                    R"(,"tur":"metin","metin":"m","renk":"#3FA66B","goruldu":false,"once_sn":30})";
    durumlar += "]";
    return R"({"ben":)" + QByteArray(ben ? "true" : "false") + R"(,"ad":")" + ad +
           R"(","foto":null,"tumu_goruldu":)" + QByteArray(goruldu ? "true" : "false") + R"(,"durumlar":)" +
           durumlar + "}";
}

QByteArray cevap(const QList<QByteArray>& gruplar, const QByteArray& ek = R"(,"paylasabilir":true)") {
    return R"({"ok":true,"kisiler":[)" + gruplar.join(',') + "]" + ek +
           R"(,"ben":{"ad":"ismail","foto":null}})";
}

QStringList etiketler(DurumSerit* s) {
    QStringList l;
    for (int i = 0; i < s->halkalar()->sayi(); ++i)
        l << static_cast<DurumHalkasi*>(s->halkalar()->satir(i))->etiket()->text();
    return l;
}

DurumHalkasi* halka(DurumSerit* s, int i) { return static_cast<DurumHalkasi*>(s->halkalar()->satir(i)); }

}  // namespace

class TstDurumSerit : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    QList<AcilanRota> acilanlar;
    DurumSerit* serit = nullptr;

    // The strip over tree 5, shown in the window, once its first load has ended.
    void kur(const QByteArray& yanit) {
        o->servis.yanitla("durumlar", YerelYanit::json(yanit));
        o->yukle();
        serit = new DurumSerit(o->baglam);
        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        o->gezgin->kokIcerikAyarla(serit);
        o->gezgin->show();
        QTRY_VERIFY(yuklendi.count() >= 1);
    }
    // Runs a reload to its end.
    void yeniden() {
        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        gorev::baslat(serit->yenile());
        QTRY_VERIFY(yuklendi.count() >= 1);
    }

private Q_SLOTS:
    void initTestCase() { tema::uygula(*qApp); }
    void init() {
        acilanlar.clear();
        o = std::make_unique<Oturum>();
        rotaKaydet(o->rotalar, durumlar_rotalari::izleyici, acilanlar);
        rotaKaydet(o->rotalar, durumlar_rotalari::ekle, acilanlar, false);
    }
    void cleanup() {
        serit = nullptr;
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // No statuses: the add ring alone when the user may post, else nothing at all.
    void bosCevap_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<int>("halkaSayisi");
        QTest::newRow("paylasabilir") << QByteArray(R"(,"paylasabilir":true)") << 1;
        QTest::newRow("paylasabilir_yok") << QByteArray() << 0;
        QTest::newRow("paylasabilir_yanlis") << QByteArray(R"(,"paylasabilir":false)") << 0;
        QTest::newRow("paylasabilir_metin") << QByteArray(R"(,"paylasabilir":"true")") << 0;
    }
    void bosCevap() {
        QFETCH(QByteArray, ek);
        QFETCH(int, halkaSayisi);
        kur(cevap({}, ek));
        QCOMPARE(o->servis.istekler("durumlar").constFirst().deger("agac_id"), QStringLiteral("5"));
        QCOMPARE(serit->halkalar()->sayi(), halkaSayisi);
        if (!halkaSayisi) {
            QCOMPARE(serit->height(), 0);
            return;
        }
        QVERIFY(serit->height() > DurumHalkasi::kDaire);
        DurumHalkasi* h = halka(serit, 0);
        QCOMPARE(h->etiket()->text(), QStringLiteral("Durumun"));
        QCOMPARE(h->gorunum(), DurumHalkasi::Gorunum::Ekle);
        QCOMPARE(h->avatar()->basHarfler(), QStringLiteral("I"));
        QCOMPARE(h->avatar()->width(), 60);
        QVERIFY(h->rozet()->isVisible());
    }

    // Without a selected tree the strip asks for nothing and stands 4 pixels high; a failed
    // load clears what it showed.
    void cevapsiz() {
        o->servis.yanitla("durumlar", YerelYanit::json(cevap({grup("Ayşe", false)})));
        serit = new DurumSerit(o->baglam);  // before the session's data: no tree yet
        o->gezgin->kokIcerikAyarla(serit);
        o->gezgin->show();
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("durumlar").size(), 0);
        QCOMPARE(serit->height(), DurumSerit::kBosYukseklik);

        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        o->yukle();
        QTRY_VERIFY(yuklendi.count() >= 1);
        QCOMPARE(serit->halkalar()->sayi(), 2);
        o->servis.yanitla("durumlar", YerelYanit::json(R"({"ok":false,"error":"x"})"));
        yeniden();
        QVERIFY(!serit->cevap());
        QCOMPARE(serit->halkalar()->sayi(), 0);
        QCOMPARE(serit->height(), DurumSerit::kBosYukseklik);
        QCOMPARE(o->sunum.gosterilenler.size(), 0);
    }

    // The rings of an answer: own group first (no add ring, its badge opens compose), labels
    // by first word, initials of the first and last words, looks by the seen flag; a group
    // without statuses is left out and the indices count the groups shown.
    void halkalar() {
        kur(cevap({grup("Ali", false, true), grup("Ayşe Nur Kaya", true), grup("Boş", false, false, 0),
                   grup("Can", false)}));
        QCOMPARE(etiketler(serit), (QStringList{"Durumun", "Ayşe", "Can"}));
        QCOMPARE(halka(serit, 0)->gorunum(), DurumHalkasi::Gorunum::Gorulmedi);
        QCOMPARE(halka(serit, 1)->gorunum(), DurumHalkasi::Gorunum::Goruldu);
        QCOMPARE(halka(serit, 1)->avatar()->basHarfler(), QStringLiteral("AK"));
        QVERIFY(halka(serit, 0)->rozet()->isVisible());
        QVERIFY(!halka(serit, 1)->rozet()->isVisible());

        QTest::mouseClick(halka(serit, 2), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(acilanlar[0].ad, QStringLiteral("durum_izleyici"));
        const auto istek = std::any_cast<DurumIzleyiciIstegi>(acilanlar[0].arguman);
        QCOMPARE(istek.baslangic, 2);
        QCOMPARE(int(istek.gruplar.size()), 3);
        QCOMPARE(istek.gruplar[2].alan("ad"), QStringLiteral("Can"));
        // The viewer's own copy.
        QVERIFY(!istek.gruplar[2].ayniDeger(serit->cevap()->operator[]("kisiler")[3]));

        QTest::mouseClick(halka(serit, 0)->rozet(), Qt::LeftButton);
        QTRY_COMPARE(acilanlar.size(), 2);
        QCOMPARE(acilanlar[1].ad, QStringLiteral("durum_ekle"));
        QTest::mouseClick(halka(serit, 0), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE(acilanlar.size(), 3);
        QCOMPARE(acilanlar[2].ad, QStringLiteral("durum_izleyici"));
        QCOMPARE(std::any_cast<DurumIzleyiciIstegi>(acilanlar[2].arguman).baslangic, 0);
    }

    // A change of language names the rings again, in place.
    void dilDegisince() {
        kur(cevap({grup("Ayşe", false)}));
        QWidget* ekleHalkasi = serit->halkalar()->satir(0);
        bekle(o->dil.sec(QStringLiteral("en")));
        QCOMPARE(etiketler(serit), (QStringList{"Your status", "Ayşe"}));
        QCOMPARE(serit->halkalar()->satir(0), ekleHalkasi);
        QCOMPARE(ekleHalkasi->accessibleName(), QStringLiteral("Your status"));
        QCOMPARE(halka(serit, 0)->rozet()->accessibleName(), QStringLiteral("Share a status"));
    }

    // Compose is handed the answer's colours (one default when it names none) and the strip
    // reloads only when it posted.
    void ekleRenkleri_data() {
        QTest::addColumn<QByteArray>("ek");
        QTest::addColumn<QStringList>("renkler");
        QTest::addColumn<bool>("paylasildi");
        QTest::newRow("renkler") << QByteArray(",\"paylasabilir\":true,\"renkler\":[\"#111111\",\"#222222\"]")
                                 << QStringList{"#111111", "#222222"} << true;
        QTest::newRow("renksiz") << QByteArray(R"(,"paylasabilir":true)") << QStringList{"#B5562B"} << false;
        QTest::newRow("bos_liste") << QByteArray(",\"paylasabilir\":true,\"renkler\":[]")
                                   << QStringList{"#B5562B"} << true;
    }
    void ekleRenkleri() {
        QFETCH(QByteArray, ek);
        QFETCH(QStringList, renkler);
        QFETCH(bool, paylasildi);
        rotaKaydet(o->rotalar, durumlar_rotalari::ekle, acilanlar, paylasildi);
        kur(cevap({}, ek));
        const int once = int(o->servis.istekler("durumlar").size());
        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        QTest::mouseClick(halka(serit, 0), Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(std::any_cast<QStringList>(acilanlar[0].arguman), renkler);
        if (paylasildi) QTRY_COMPARE(yuklendi.count(), 1);
        QTest::qWait(20);
        QCOMPARE(int(o->servis.istekler("durumlar").size()), once + (paylasildi ? 1 : 0));
    }

    // Forty rings scrolled to the end; the viewer closes and the reload turns one group seen:
    // the offset stays and every ring is the widget it was.
    void yerindeYenilenir() {
        QList<QByteArray> gruplar;
        for (int i = 0; i < 40; ++i)
            gruplar << grup("Kişi" + QByteArray::number(i), false, false, 1, 100 + i);
        kur(cevap(gruplar));
        QCOMPARE(serit->halkalar()->sayi(), 41);
        QScrollBar* cubuk = serit->kaydirma()->horizontalScrollBar();
        QTRY_VERIFY(cubuk->maximum() > 0);
        cubuk->setValue(cubuk->maximum());
        const int konum = cubuk->value();
        QList<QWidget*> once;
        for (int i = 0; i < 41; ++i) once << serit->halkalar()->satir(i);

        gruplar[7] = grup("Kişi7", true, false, 1, 107);
        o->servis.yanitla("durumlar", YerelYanit::json(cevap(gruplar)));
        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        gorev::baslat(serit->ac(7));
        QTRY_COMPARE(yuklendi.count(), 1);
        QCOMPARE(acilanlar.size(), 1);
        for (int i = 0; i < 41; ++i) QCOMPARE(serit->halkalar()->satir(i), once[i]);
        QCOMPARE(halka(serit, 8)->gorunum(), DurumHalkasi::Gorunum::Goruldu);
        QCOMPARE(halka(serit, 9)->gorunum(), DurumHalkasi::Gorunum::Gorulmedi);
        QCOMPARE(cubuk->value(), konum);
    }

    // Tree 4's answer is slow; the switch to tree 9 empties the strip at once; tree 9 answers
    // first, then tree 4's late answer comes and is dropped.
    void gecCevapAtilir() {
        o->servis.yanitla(
            "agac_listesi",
            YerelYanit::json(R"({"ok":true,"agaclar":[{"id":4,"ad":"Dört"},{"id":9,"ad":"Dokuz"}]})"));
        o->agacYanitla(R"({"id":4,"ad":"Dört","rol_seviye":3})");
        o->servis.isleyiciKoy([](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() != u"durumlar") return std::nullopt;
            const bool dort = i.deger("agac_id") == u"4";
            YerelYanit y =
                YerelYanit::json(cevap({grup(dort ? "Dördün Kişisi" : "Dokuzun Kişisi", false)}, {}));
            if (dort) y.gecikmeMs = 1500;
            return y;
        });
        o->yukle();
        QCOMPARE(o->durum->agacId(), std::optional<qint64>(4));
        serit = new DurumSerit(o->baglam);
        o->gezgin->kokIcerikAyarla(serit);
        o->gezgin->show();
        QTRY_COMPARE(o->servis.istekler("durumlar").size(), 1);

        // What the strip shows in the very signal of the switch (heard after the strip's own).
        int halkaAninda = -1, boyAninda = -1;
        connect(o->durum.get(), &Durum::agacDegisti, serit, [&] {
            if (o->durum->agacId() != 9) return;
            halkaAninda = serit->halkalar()->sayi();
            boyAninda = serit->height();
        });
        QSignalSpy yuklendi(serit, &DurumSerit::yuklendi);
        gorev::baslat(o->durum->agacSec(9));
        QTRY_COMPARE(etiketler(serit), QStringList{"Dokuzun"});
        QCOMPARE(halkaAninda, 0);
        QCOMPARE(boyAninda, DurumSerit::kBosYukseklik);
        QCOMPARE(o->servis.istekler("durumlar").at(1).deger("agac_id"), QStringLiteral("9"));
        QCOMPARE(yuklendi.count(), 1);
        QTRY_COMPARE(yuklendi.count(), 2);
        QCOMPARE(etiketler(serit), QStringList{"Dokuzun"});
        QCOMPARE(serit->agacId(), std::optional<qint64>(9));
    }

    // Tab reaches every ring and badge; Enter and Space press them; each reads as a button
    // named by its label, the badge as "Durum paylaş".
    void klavye_data() {
        QTest::addColumn<int>("tus");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("bosluk") << int(Qt::Key_Space);
    }
    void klavye() {
        QFETCH(int, tus);
        kur(cevap({grup("Ali", false, true), grup("Ayşe", false)}));
        DurumHalkasi* ben = halka(serit, 0);
        ben->setFocus();
        QVERIFY(ben->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ben->rozet());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(acilanlar[0].ad, QStringLiteral("durum_ekle"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), halka(serit, 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tus));
        QTRY_COMPARE(acilanlar.size(), 2);
        QCOMPARE(std::any_cast<DurumIzleyiciIstegi>(acilanlar[1].arguman).baslangic, 1);

        QAccessibleInterface* halkaErisimi = QAccessible::queryAccessibleInterface(halka(serit, 1));
        QCOMPARE(halkaErisimi->role(), QAccessible::Button);
        QCOMPARE(halkaErisimi->text(QAccessible::Name), QStringLiteral("Ayşe"));
        QAccessibleInterface* rozetErisimi = QAccessible::queryAccessibleInterface(ben->rozet());
        QCOMPARE(rozetErisimi->role(), QAccessible::Button);
        QCOMPARE(rozetErisimi->text(QAccessible::Name), QStringLiteral("Durum paylaş"));
    }

    // The round avatar asks for a photo whenever `foto` is a text, an empty one too (which then
    // fails); only a null or missing photo shows the initials.
    void yuvarlakAv_data() {
        QTest::addColumn<QByteArray>("kisi");
        QTest::addColumn<bool>("foto");
        QTest::newRow("foto_yok") << QByteArray(R"({"ad":"ismail yıldız"})") << false;
        QTest::newRow("foto_null") << QByteArray(R"({"ad":"ismail yıldız","foto":null})") << false;
        QTest::newRow("foto_bos") << QByteArray(R"({"ad":"ismail yıldız","foto":""})") << true;
        QTest::newRow("foto_var") << QByteArray(R"({"ad":"ismail yıldız","foto":"/m/yok.jpg"})") << true;
    }
    void yuvarlakAv() {
        QFETCH(QByteArray, kisi);
        QFETCH(bool, foto);
        QTemporaryDir onbellek;
        GorselDeposu depo(onbellek.path());
        depo.apiAyarla(o->api.get());
        YuvarlakAv av(&depo, *Kayit::ayristir(kisi), 18);
        QCOMPARE(av.size(), QSize(36, 36));
        QCOMPARE(av.basHarfler(), QStringLiteral("IY"));
        if (foto) {
            QTRY_COMPARE(av.hal(), ag_gorsel::Hal::Hata);
        } else {
            QTest::qWait(20);
            QCOMPARE(depo.istekSayisi(), 0);
            QCOMPARE(av.hal(), ag_gorsel::Hal::Yukleniyor);
        }
    }

    // The home tab carries the strip in its slot; its refresh reloads it.
    void anaSayfada() {
        o->servis.yanitla("durumlar", YerelYanit::json(cevap({grup("Ayşe", false)})));
        o->yukle();
        auto* ana = new AnaSayfa(o->baglam);
        o->gezgin->kokIcerikAyarla(ana);
        o->gezgin->show();
        auto* s = ana->findChild<DurumSerit*>();
        QVERIFY(s);
        QTRY_COMPARE(s->halkalar()->sayi(), 2);
        QVERIFY(s->isVisible());
        // The home tab's Tab order runs through the add ring, its badge and the next ring.
        auto* ekleHalkasi = static_cast<DurumHalkasi*>(s->halkalar()->satir(0));
        ekleHalkasi->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ekleHalkasi->rozet());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s->halkalar()->satir(1));
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("durum_serit_ana_sayfa")).isEmpty());
        const int once = int(o->servis.istekler("durumlar").size());
        bekle(ana->yenile());
        QTRY_COMPARE(int(o->servis.istekler("durumlar").size()), once + 1);
    }

    // The add ring, an own ring with its badge, a seen and an unseen ring, in both languages and
    // text scales.
    void resim_data() { dilOlcekSatirlari(); }
    void resim() {
        dilOlcekUygula(o->dil);
        kur(cevap({grup("Ayşe Nur Kaya", false), grup("Mehmet", true), grup("Zeynep Demir", false)}));
        serit->window()->resize(420, 200);
        QTRY_VERIFY(serit->height() > DurumHalkasi::kDaire);
        QCOMPARE(halka(serit, 0)->etiket()->text(), QTest::currentDataTag()[0] == 't'
                                                        ? QStringLiteral("Durumun")
                                                        : o->dil.cevir(QStringLiteral("Durumun")));
        const QImage resim = serit->grab().toImage();
        // The unseen band's sweep starts in orange at the right; the seen one is plain.
        DurumHalkasi* gorulmedi = halka(serit, 1);
        const QPoint sag =
            gorulmedi->daire()->mapTo(serit, QPoint(DurumHalkasi::kDaire - 2, DurumHalkasi::kDaire / 2));
        QVERIFY(renkYakin(resim.pixelColor(sag), tema::renk::durumTuruncu));
        DurumHalkasi* goruldu = halka(serit, 2);
        const QPoint ust = goruldu->daire()->mapTo(serit, QPoint(DurumHalkasi::kDaire / 2, 1));
        QVERIFY(renkYakin(resim.pixelColor(ust), tema::renk::durumGoruldu));
        QVERIFY(!resimKaydet(serit, QStringLiteral("durum_serit_%1").arg(QTest::currentDataTag())).isEmpty());
    }
};

QTEST_MAIN(TstDurumSerit)
#include "tst_durum_serit.moc"
