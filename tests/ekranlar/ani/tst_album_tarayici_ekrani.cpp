// The album scanner: a page picked and its corners found, handles dragged and kept on the page,
// turns and the boost, crops kept as private files and removed, and the upload of every crop
// into a new memory (progress, a refused upload, the retry, the memory form taking its place).
#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/cerceve/tema.h"
#include "core/istemci/kayit.h"
#include "core/model/durum.h"
#include "destek/dosya_modu.h"
#include "destek/resim.h"
#include "destek/rota_kaydi.h"
#include "destek/sayfa_oturumu.h"
#include "destek/sentetik_album.h"
#include "ekranlar/ani/album_tarayici/album_duzenleyici.h"
#include "ekranlar/ani/album_tarayici/album_tarayici_ekrani.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "widgets/anahtar.h"
#include "widgets/yazi.h"

using album_tarayici::Koseler;

namespace {

// The corners the editor's handles stand on, back in the page's pixels.
Koseler tutamakYerleri(AlbumDuzenleyici* d) {
    Koseler k{};
    for (int i = 0; i < 4; ++i) {
        const QPointF merkez = QRectF(d->tutamak(i)->geometry()).center();
        k[size_t(i)] = (merkez - d->konum()) / d->olcek();
    }
    return k;
}

double sapma(const Koseler& a, const Koseler& b) {
    double s = 0;
    for (size_t i = 0; i < 4; ++i) s = std::max(s, QLineF(a[i], b[i]).length());
    return s;
}

}  // namespace

class TstAlbumTarayiciEkrani : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;
    QTemporaryDir klasor;
    QString sayfaYolu;
    Koseler sayfaKoseleri{};
    QList<AcilanRota> acilanlar;
    int baslaSayisi = 0;
    int reddedilecek = 0;  // the start of this upload (counted from 1) is refused once

    AlbumTarayiciEkrani* ac() {
        QWidget* once = o->gezgin->ust();
        rota::git(o->baglam, ani_rotalari::albumTarayici, nullptr);
        if (!QTest::qWaitFor([&] { return o->gezgin->ust() != once; })) return nullptr;
        return qobject_cast<AlbumTarayiciEkrani*>(o->gezgin->ust());
    }
    template <class T>
    static T* bul(QWidget* ekran, const char* ad) {
        return ekran->findChild<T*>(QString::fromLatin1(ad));
    }
    static bool bekleBitti(AlbumTarayiciEkrani* e, const std::function<void()>& yap) {
        QSignalSpy bitti(e, &AlbumTarayiciEkrani::isBitti);
        yap();
        return bitti.count() > 0 || bitti.wait(10000);
    }
    // A page picked and its corners found.
    bool sayfaSec(AlbumTarayiciEkrani* e, const QString& yol, const char* dugme = "galeridenSec") {
        o->platform.dosyaSecici.cevaplar.push_back(yol);
        return bekleBitti(e, [&] { bul<QPushButton>(e, dugme)->click(); });
    }
    bool kirp(AlbumTarayiciEkrani* e) {
        return bekleBitti(e, [&] { bul<QPushButton>(e, "kirp")->click(); });
    }
    QStringList baslaAdlari() const {
        QStringList adlar;
        for (const YerelIstek& i : o->servis.istekler("yukleme_basla"))
            adlar << Kayit::ayristir(i.govde)->alan("ad");
        return adlar;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        QVERIFY(klasor.isValid());
        sayfaKoseleri = sentetik_album::donukDikdortgen({2000, 1000}, 0.7, 3);
        sayfaYolu = klasor.filePath(QStringLiteral("sayfa.png"));
        QVERIFY(sentetik_album::ciz({{2000, 1000}, sayfaKoseleri, 6, false, 5}).save(sayfaYolu));
    }
    void init() {
        o = sayfa_oturumu::ac();
        QVERIFY(o);
        acilanlar.clear();
        baslaSayisi = 0;
        reddedilecek = 0;
        rotaKaydet(o->rotalar, ani_rotalari::form, acilanlar, true);
        // Each start answers an upload id and half the file as the chunk; each end the media
        // item of that upload.
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() == u"yukleme_basla") {
                ++baslaSayisi;
                if (baslaSayisi == reddedilecek)
                    return YerelYanit::json(R"({"ok":false,"error":"kota","message":"Arşiv dolu."})");
                const qint64 boyut = Kayit::ayristir(i.govde)->kimlik("boyut");
                return YerelYanit::json(QStringLiteral(R"({"ok":true,"id":"y%1","parca_boyut":%2})")
                                            .arg(baslaSayisi)
                                            .arg((boyut + 1) / 2)
                                            .toUtf8());
            }
            if (i.eylem() == u"yukleme_bitir") {
                const QString id = Kayit::ayristir(i.govde)->alan("id").mid(1);
                return YerelYanit::json(
                    QStringLiteral(R"({"ok":true,"medya":{"id":%1,"tur":"foto"}})").arg(id).toUtf8());
            }
            return std::nullopt;
        });
    }
    void cleanup() { sayfa_oturumu::kapat(o); }

    // Reached through its route; a cancelled pick leaves the intro as it was.
    void giris_data() { sayfa_oturumu::resimSatirlari(); }
    void giris() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = sayfa_oturumu::resimHazirla(*o, dil, olcek);
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(bul<QPushButton>(e, "fotografCek")->isVisible());
        QVERIFY(bul<QPushButton>(e, "galeridenSec")->isVisible());
        QVERIFY(!bul<QWidget>(e, "kirpimSeridi")->isVisible());
        bul<QPushButton>(e, "fotografCek")->click();
        QTRY_COMPARE(o->platform.dosyaSecici.istekler.size(), 1);
        QCOMPARE(o->platform.dosyaSecici.istekler[0].tur, QStringLiteral("resimSec"));
        QCoreApplication::processEvents();
        QVERIFY(e->sayfa().isNull());
        QVERIFY(!e->mesgul());
        QVERIFY(bul<QPushButton>(e, "galeridenSec")->isEnabled());
        QVERIFY(!resimKaydet(e, QStringLiteral("album_tarayici_giris_") + ek).isEmpty());
    }

    // The page is found on the picture and the handles stand on its corners; after a crop they
    // jump to the centre box, the angle goes and the boost keeps its setting.
    void kirpmaSonrasi() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        QCOMPARE(e->sayfa().size(), QSize(2000, 1000));
        auto* duzenleyici = bul<AlbumDuzenleyici>(e, "duzenleyici");
        QVERIFY(duzenleyici->isVisible());
        // Within (3 + √(2k)) working pixels (k = 4 here), each 2000/240 page pixels.
        QVERIFY2(sapma(e->koseler(), sayfaKoseleri) <= (3 + std::sqrt(8.0)) * 2000 / 240.0,
                 qPrintable(QString::number(sapma(e->koseler(), sayfaKoseleri))));
        QVERIFY(sapma(tutamakYerleri(duzenleyici), e->koseler()) <= 1 / duzenleyici->olcek());
        QVERIFY(!resimKaydet(e, QStringLiteral("album_tarayici_duzenleyici")).isEmpty());

        bul<QToolButton>(e, "dondur")->click();
        QCOMPARE(bul<Yazi>(e, "aci")->text(), QStringLiteral("90°"));
        auto* anahtar = bul<Anahtar>(e, "canlandir");
        QVERIFY(anahtar->isChecked());
        anahtar->click();
        QVERIFY(!e->canlandir());

        QVERIFY(kirp(e));
        QCOMPARE(e->kirpimDosyalari().size(), 1);
        const Koseler merkez{QPointF(500, 250), QPointF(1500, 250), QPointF(1500, 750), QPointF(500, 750)};
        QCOMPARE(e->koseler(), merkez);
        QVERIFY(sapma(tutamakYerleri(duzenleyici), merkez) <= 1 / duzenleyici->olcek());
        QCOMPARE(e->ceyrek(), 0);
        QVERIFY(!bul<Yazi>(e, "aci")->isVisible());
        QVERIFY(!anahtar->isChecked());
        QVERIFY(!e->canlandir());
        QCOMPARE(o->sunum.gunluk().last(),
                 QStringLiteral("mesaj: Fotoğraf kırpıldı. Aynı sayfadan bir başkasını seçebilir ya da yeni "
                                "sayfa çekebilirsiniz."));
        // A private file: the crop turned a quarter, the page's marked part straightened.
        const QString dosya = e->kirpimDosyalari().first();
        QVERIFY(QFileInfo(dosya).fileName().startsWith(QStringLiteral("album-")));
        QCOMPARE(dosyaModu(dosya), 0600);
        QCOMPARE(dosyaModu(QFileInfo(dosya).absolutePath()), 0700);
        QImage kirpim(dosya);
        QVERIFY(kirpim.height() > kirpim.width());
        QVERIFY(bul<QWidget>(e, "kirpimSeridi")->isVisible());
        QCOMPARE(bul<QPushButton>(e, "aniyaEkle")->text(), QStringLiteral("1 fotoğrafı anıya ekle"));
        QVERIFY(!resimKaydet(e, QStringLiteral("album_tarayici_kirpim")).isEmpty());
    }

    // A handle stops at the page's edge, however far it is pushed.
    void tutamakSiniri_data() {
        QTest::addColumn<int>("kose");
        QTest::addColumn<int>("tus");
        QTest::addColumn<QPointF>("beklenen");  // NaN for the coordinate that does not move
        const double yok = std::nan("");
        QTest::newRow("top-left to the left edge") << 0 << int(Qt::Key_Left) << QPointF(0, yok);
        QTest::newRow("top-left to the top edge") << 0 << int(Qt::Key_Up) << QPointF(yok, 0);
        QTest::newRow("bottom-right to the right edge") << 2 << int(Qt::Key_Right) << QPointF(2000, yok);
        QTest::newRow("bottom-right to the bottom edge") << 2 << int(Qt::Key_Down) << QPointF(yok, 1000);
    }
    void tutamakSiniri() {
        QFETCH(int, kose);
        QFETCH(int, tus);
        QFETCH(QPointF, beklenen);
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        auto* tutamak = bul<AlbumDuzenleyici>(e, "duzenleyici")->tutamak(kose);
        const QPointF once = e->koseler()[size_t(kose)];
        for (int i = 0; i < 40; ++i) QTest::keyClick(tutamak, Qt::Key(tus), Qt::ShiftModifier);
        const QPointF yer = e->koseler()[size_t(kose)];
        QCOMPARE(yer.x(), std::isnan(beklenen.x()) ? once.x() : beklenen.x());
        QCOMPARE(yer.y(), std::isnan(beklenen.y()) ? once.y() : beklenen.y());
    }

    // A drag moves the corner by the pointer's way divided by the page's scale.
    void tutamakSurukleme() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        auto* d = bul<AlbumDuzenleyici>(e, "duzenleyici");
        KoseTutamagi* t = d->tutamak(1);
        const QPointF once = e->koseler()[1];
        const QPoint merkez = t->rect().center();
        QMouseEvent bas(QEvent::MouseButtonPress, merkez, t->mapToGlobal(merkez), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &bas);
        const QPoint hedef = merkez + QPoint(-30, 20);
        QMouseEvent tasi(QEvent::MouseMove, hedef, t->mapToGlobal(hedef), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(t, &tasi);
        const QPointF beklenen = once + QPointF(-30, 20) / d->olcek();
        QVERIFY(QLineF(e->koseler()[1], beklenen).length() < 1e-6);
    }

    void dondur_data() {
        QTest::addColumn<int>("basma");
        QTest::addColumn<QString>("aci");
        QTest::newRow("once") << 1 << QStringLiteral("90°");
        QTest::newRow("twice") << 2 << QStringLiteral("180°");
        QTest::newRow("three times") << 3 << QStringLiteral("270°");
        QTest::newRow("four times: back to none") << 4 << QString();
    }
    void dondur() {
        QFETCH(int, basma);
        QFETCH(QString, aci);
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        for (int i = 0; i < basma; ++i) bul<QToolButton>(e, "dondur")->click();
        QCOMPARE(e->ceyrek(), basma % 4);
        QCOMPARE(bul<Yazi>(e, "aci")->text(), aci);
        QCOMPARE(bul<Yazi>(e, "aci")->isVisible(), !aci.isEmpty());
    }

    // A picture that does not open leaves the page, its corners and its turn as they were.
    void acilamayanFotograf() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        bul<QToolButton>(e, "dondur")->click();
        const Koseler once = e->koseler();
        const QString bozuk = klasor.filePath(QStringLiteral("bozuk.jpg"));
        QFile f(bozuk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no picture here");
        f.close();
        QVERIFY(sayfaSec(e, bozuk, "yeniSayfa"));
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Fotoğraf açılamadı."));
        QCOMPARE(e->sayfa().size(), QSize(2000, 1000));
        QCOMPARE(e->koseler(), once);
        QCOMPARE(e->ceyrek(), 1);
        QVERIFY(!e->mesgul());
    }

    // Corners that leave nothing to straighten give no crop: the message, and corners and
    // crops stay.
    void kirpilamaz() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        auto* d = bul<AlbumDuzenleyici>(e, "duzenleyici");
        // Every corner pushed into the page's top-left corner.
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 40; ++i) {
                QTest::keyClick(d->tutamak(k), Qt::Key_Left, Qt::ShiftModifier);
                QTest::keyClick(d->tutamak(k), Qt::Key_Up, Qt::ShiftModifier);
            }
        const Koseler once = e->koseler();
        QCOMPARE(once[2], QPointF(0, 0));
        QVERIFY(kirp(e));
        QCOMPARE(o->sunum.gunluk().last(),
                 QStringLiteral("mesaj hata: Kırpılamadı; köşeleri kontrol edip tekrar deneyin."));
        QCOMPARE(e->koseler(), once);
        QVERIFY(e->kirpimDosyalari().isEmpty());
        QVERIFY(!e->mesgul());
    }

    // Removing a crop deletes its file; removing the last hides the strip and the button.
    void kirpimKaldir() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        QVERIFY(kirp(e));
        QVERIFY(kirp(e));
        const QStringList dosyalar = e->kirpimDosyalari();
        QCOMPARE(dosyalar.size(), 2);
        QCOMPARE(bul<QPushButton>(e, "aniyaEkle")->text(), QStringLiteral("2 fotoğrafı anıya ekle"));
        bul<QWidget>(e, "kirpim1")->findChild<QToolButton*>(QStringLiteral("kirpimKaldir"))->click();
        QVERIFY(!QFile::exists(dosyalar[0]));
        QCOMPARE(e->kirpimDosyalari(), QStringList{dosyalar[1]});
        QCOMPARE(bul<QPushButton>(e, "aniyaEkle")->text(), QStringLiteral("1 fotoğrafı anıya ekle"));
        bul<QWidget>(e, "kirpim2")->findChild<QToolButton*>(QStringLiteral("kirpimKaldir"))->click();
        QVERIFY(!QFile::exists(dosyalar[1]));
        QVERIFY(!bul<QWidget>(e, "kirpimSeridi")->isVisible());
        QVERIFY(!bul<QPushButton>(e, "aniyaEkle")->isVisible());
    }

    // Closing the scanner leaves none of its crops on the disk.
    void kapatinca() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        QVERIFY(kirp(e));
        QVERIFY(kirp(e));
        const QStringList dosyalar = e->kirpimDosyalari();
        for (const QString& d : dosyalar) QVERIFY(QFile::exists(d));
        QPointer<AlbumTarayiciEkrani> izle(e);
        o->gezgin->pop();
        QTRY_VERIFY(!izle);
        for (const QString& d : dosyalar) QVERIFY2(!QFile::exists(d), qPrintable(d));
    }

    // With no tree selected the upload button does nothing: nothing is sent, the crop stays.
    void agacYokken() {
        sayfa_oturumu::kapat(o);
        o = std::make_unique<Oturum>();
        o->servis.yanitla("agac_listesi", YerelYanit::json(R"({"ok":true,"agaclar":[]})"));
        o->yukle();
        QVERIFY(!o->durum->agacId());
        o->gezgin->kokIcerikAyarla(new QWidget);
        o->gezgin->show();
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        QVERIFY(kirp(e));
        o->servis.kayitlariSil();
        bul<QPushButton>(e, "aniyaEkle")->click();
        QTest::qWait(50);
        QVERIFY(!e->ilerleme());
        QVERIFY(o->servis.istekler("yukleme_basla").isEmpty());
        QCOMPARE(e->kirpimDosyalari().size(), 1);
    }

    // Three crops; the second upload is refused: the error, the editor back with all three;
    // a new press uploads all three again, and the memory form takes the scanner's place with
    // the media items in crop order.
    void yukleme() {
        AlbumTarayiciEkrani* e = ac();
        QVERIFY(e);
        QVERIFY(sayfaSec(e, sayfaYolu));
        for (int i = 0; i < 3; ++i) QVERIFY(kirp(e));
        const QStringList dosyalar = e->kirpimDosyalari();
        auto* ekle = bul<QPushButton>(e, "aniyaEkle");
        QCOMPARE(ekle->text(), QStringLiteral("3 fotoğrafı anıya ekle"));

        reddedilecek = 2;
        auto* halka = bul<QProgressBar>(e, "ilerleme");
        QSignalSpy ilerleme(halka, &QProgressBar::valueChanged);
        QVERIFY(bekleBitti(e, [&] { ekle->click(); }));
        QCOMPARE(o->sunum.gunluk().last(), QStringLiteral("mesaj hata: Arşiv dolu."));
        QVERIFY(!e->ilerleme());
        QVERIFY(bul<AlbumDuzenleyici>(e, "duzenleyici")->isVisible());
        QCOMPARE(e->kirpimDosyalari(), dosyalar);
        QVERIFY(acilanlar.isEmpty());
        // The first file in two halves: 1/6 then 2/6 of the whole.
        QVERIFY(ilerleme.contains(QVariantList{167}));
        QVERIFY(ilerleme.contains(QVariantList{333}));

        o->servis.kayitlariSil();
        ilerleme.clear();
        QPointer<AlbumTarayiciEkrani> izle(e);
        ekle->click();
        QTRY_COMPARE(acilanlar.size(), 1);
        QCOMPARE(baslaAdlari(), (QStringList{"album-1.png", "album-2.png", "album-3.png"}));
        // Halfway through the second of three: (1 + 0.5) / 3.
        QVERIFY(ilerleme.contains(QVariantList{500}));
        const auto istek = std::any_cast<ani_rotalari::AniFormIstegi>(acilanlar[0].arguman);
        QVERIFY(!istek.ani);
        QVERIFY(istek.kisiler.isEmpty());
        QVERIFY(!istek.etkinlikId);
        QList<qint64> kimlikler;
        for (const Kayit& m : istek.medyalar) kimlikler << m.kimlik("id");
        QCOMPARE(kimlikler, (QList<qint64>{3, 4, 5}));
        QTRY_VERIFY(!izle);
        for (const QString& d : dosyalar) QVERIFY(!QFile::exists(d));
    }
};

QTEST_MAIN(TstAlbumTarayiciEkrani)
#include "tst_album_tarayici_ekrani.moc"
