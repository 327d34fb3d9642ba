// The messenger helpers: the launch order, the share chooser and its share folder.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gercek_sunum.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "destek/bekle.h"
#include "destek/dosya_modu.h"
#include "destek/gercek_pencere.h"
#include "destek/kayitli_sunum.h"
#include "destek/resim.h"
#include "destek/sahte_platform.h"
#include "ekranlar/hesap/kalvix.h"
#include "platform/ozel_dosya.h"
#include "widgets/kalvix_logo.h"
#include "widgets/liste_satiri.h"

namespace {

// Lists the addresses in the order the fake opener got them, failed attempts included, so a test
// can compare a whole launch sequence at once.
QStringList adresler(const SahteUrlAcici& acici) {
    QStringList s;
    for (const auto& i : acici.istekler) s << i.adres.toString();
    return s;
}

}  // namespace

// Each test calls the kalvix functions through b_, whose platform and presenter are fakes that
// init() rebuilds, and then reads what those fakes recorded. The share folder is a real one on
// disk and outlives a test, so init() removes it too. gercekPanel() and arayanKapandi() put a
// drawing presenter into b_ instead, to press the entries of the sheet itself.
class KalvixTesti : public QObject {
    Q_OBJECT
    QTemporaryDir onbellek_;
    std::unique_ptr<SahtePlatform> platform_;
    std::unique_ptr<KayitliSunum> sunum_;
    Baglam b_;  // the fakes' plug-ins and presenter

    // Worked out on each call, not stored: the cache location is set in initTestCase(), after this
    // object has been constructed.
    QString paylasKlasoru() const { return ozel_dosya::klasor() + u'/' + kalvix::kPaylasKlasoru; }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(onbellek_.isValid());
        // Must come before a test asks for the share folder, so that the files land in the
        // temporary directory and not in the user's own cache.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(onbellek_.path()));
        tema::uygula(*qApp);
    }
    void init() {
        platform_ = std::make_unique<SahtePlatform>();
        sunum_ = std::make_unique<KayitliSunum>();
        // Starts from an empty context, because a test may have cleared the platform or left sunum
        // pointing at a presenter that lived on its own stack.
        b_ = Baglam{};
        b_.platform = platform_->eklentiler();
        b_.sunum = sunum_.get();
        // Some tests check that the folder does not exist, so one left by an earlier test or data
        // row would fail them.
        QDir(paylasKlasoru()).removeRecursively();
    }
    void cleanup() {
        sunum_.reset();
        platform_.reset();
    }

    // isleyiciler are the schemes the fake says have a handler and cevap is its result for each
    // open. cagrilar are the addresses expected, in order, and sonuc is the value returned.
    void acmaSirasi_data() {
        QTest::addColumn<QStringList>("isleyiciler");
        QTest::addColumn<bool>("cevap");
        QTest::addColumn<QStringList>("cagrilar");
        QTest::addColumn<bool>("sonuc");
        const QString magaza = QStringLiteral("market://launch?id=com.kalvix");
        // The host macro is a string literal joined to its neighbours when compiled, so it has to
        // stay a literal.
        const QString sayfa =
            QStringLiteral("https://" TARNELO_MAGAZA_HOST "/store/apps/details?id=com.kalvix");
        // With no handler for "market" the store link is not even tried: the page is the one
        // address in the list.
        QTest::newRow("nothing claims the store link: the store page")
            << QStringList{} << true << QStringList{sayfa} << true;
        QTest::newRow("store link handled") << QStringList{"market"} << true << QStringList{magaza} << true;
        // Both opens give false here, so the store link is tried, then the page, and the failure
        // of the page becomes the result.
        QTest::newRow("store link fails, page fails")
            << QStringList{"market"} << false << QStringList{magaza, sayfa} << false;
        QTest::newRow("nothing opens") << QStringList{} << false << QStringList{sayfa} << false;
    }
    void acmaSirasi() {
        QFETCH(QStringList, isleyiciler);
        QFETCH(bool, cevap);
        QFETCH(QStringList, cagrilar);
        QFETCH(bool, sonuc);
        platform_->urlAcici.isleyiciler = isleyiciler;
        platform_->urlAcici.cevap = cevap;
        QCOMPARE(kalvix::kalvixUygulamaAc(b_), sonuc);
        QCOMPARE(adresler(platform_->urlAcici), cagrilar);
        // The custom scheme is allowed only for the store link itself.
        for (const auto& i : platform_->urlAcici.istekler)
            QCOMPARE(i.izinliSemalar, i.adres.scheme() == u"market" ? QStringList{"market"} : QStringList{});
    }

    // The opener's answer comes back unchanged, first false and then true. No handler is listed,
    // and the address is the web page.
    void indirmeSayfasi() {
        platform_->urlAcici.cevap = false;
        QVERIFY(!kalvix::kalvixIndir(b_));
        platform_->urlAcici.cevap = true;
        QVERIFY(kalvix::kalvixIndir(b_));
        QCOMPARE(adresler(platform_->urlAcici).last(),
                 QStringLiteral("https://" TARNELO_MAGAZA_HOST "/store/apps/details?id=com.kalvix"));
    }

    // Both answers go through one body with the same expectations, so a difference between the two
    // entries in text, file or rights fails one row.
    void ikiGirisAyniYol_data() {
        QTest::addColumn<QString>("secim");
        QTest::newRow("messenger") << "kalvix";
        QTest::newRow("other programs") << "diger";
    }
    void ikiGirisAyniYol() {
        QFETCH(QString, secim);
        QWidget arayan;
        // The queued answer stands in for the pressed entry, so it must be there before
        // paylasSec() asks for it.
        sunum_->cevaplar << secim;
        bekle(kalvix::paylasSec(b_, &arayan, QStringLiteral("Aile Ağacım — Tarnelo"), QByteArray("png"),
                                QStringLiteral("aile-agaci.png")));
        // The log holds the chooser and nothing else: a share that worked shows no message.
        QCOMPARE(sunum_->gunluk(), QStringList{"altPanel: paylasSecici"});
        QCOMPARE(platform_->paylasim.paylasimlar.size(), 1);
        const PaylasimIcerigi& p = platform_->paylasim.paylasimlar.first();
        QCOMPARE(p.metin, QStringLiteral("Aile Ağacım — Tarnelo"));
        QCOMPARE(p.dosyalar, QStringList{paylasKlasoru() + QStringLiteral("/aile-agaci.png")});
        // Read after the task has ended, so the share must leave its file on disk.
        QFile dosya(p.dosyalar.first());
        QVERIFY(dosya.open(QIODevice::ReadOnly));
        QCOMPARE(dosya.readAll(), QByteArray("png"));
        // Only the owner may enter the folder (0700) and read or write the file (0600), since the
        // picture can show names and photos.
        QCOMPARE(dosyaModu(paylasKlasoru()), 0700);
        QCOMPARE(dosyaModu(p.dosyalar.first()), 0600);
    }

    // Each share with a file clears what the one before it left: after a.png and then b.png only
    // b.png remains, while both shares were handed over.
    void sonPaylasimKalir() {
        QWidget arayan;
        sunum_->cevaplar << QStringLiteral("diger") << QStringLiteral("kalvix");
        bekle(kalvix::paylasSec(b_, &arayan, {}, QByteArray("a"), QStringLiteral("a.png")));
        bekle(kalvix::paylasSec(b_, &arayan, {}, QByteArray("b"), QStringLiteral("b.png")));
        // Hidden entries are listed as well, so a leftover whose name starts with a dot would also
        // fail the comparison.
        QCOMPARE(QDir(paylasKlasoru()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"b.png"});
        QCOMPARE(platform_->paylasim.paylasimlar.size(), 2);
        QCOMPARE(platform_->paylasim.paylasimlar.last().metin, QString());
    }

    // Without picture bytes (nullopt) the share carries the text alone, and the folder is not
    // created for nothing.
    void yalnizMetinKlasorAcmaz() {
        QWidget arayan;
        sunum_->cevaplar << QStringLiteral("diger");
        bekle(kalvix::paylasSec(b_, &arayan, QStringLiteral("merhaba"), std::nullopt, {},
                                QStringLiteral("text/plain")));
        QVERIFY(!QFileInfo::exists(paylasKlasoru()));
        QCOMPARE(platform_->paylasim.paylasimlar.size(), 1);
        QCOMPARE(platform_->paylasim.paylasimlar.first().metin, QStringLiteral("merhaba"));
        QVERIFY(platform_->paylasim.paylasimlar.first().dosyalar.isEmpty());
    }

    void vazgecmekHicbirSeyYapmaz_data() {
        QTest::addColumn<QVariant>("cevap");
        // An invalid QVariant is what a closed sheet gives; the other row is a string that matches
        // neither entry.
        QTest::newRow("dismissed") << QVariant();
        QTest::newRow("unknown answer") << QVariant(QStringLiteral("baska"));
    }
    void vazgecmekHicbirSeyYapmaz() {
        QFETCH(QVariant, cevap);
        QWidget arayan;
        sunum_->cevaplar << cevap;
        bekle(kalvix::paylasSec(b_, &arayan, QStringLiteral("x"), QByteArray("x")));
        QCOMPARE(sunum_->gunluk(), QStringList{"altPanel: paylasSecici"});
        QVERIFY(platform_->paylasim.paylasimlar.isEmpty());
        // The file is written only once an entry has been chosen, so giving up leaves no trace on
        // disk.
        QVERIFY(!QFileInfo::exists(paylasKlasoru()));
    }

    void basarisizlik_data() {
        QTest::addColumn<int>("neden");  // 0 no share layer, 1 the folder cannot be made
        QTest::newRow("no share layer") << 0;
        QTest::newRow("folder blocked by a file") << 1;
    }
    void basarisizlik() {
        QFETCH(int, neden);
        // Empties only the context's plug-ins. platform_ itself lives on, so its share list can
        // still be checked below.
        if (neden == 0) b_.platform = {};
        QFile engel(paylasKlasoru());
        // An ordinary file now sits at the folder's path, so the folder cannot be created there.
        if (neden == 1) QVERIFY(engel.open(QIODevice::WriteOnly));
        QWidget arayan;
        sunum_->cevaplar << QStringLiteral("kalvix");
        bekle(kalvix::paylasSec(b_, &arayan, {}, QByteArray("x")));
        // The chooser comes first even when sharing cannot work; the error follows the choice.
        QCOMPARE(sunum_->gunluk(), (QStringList{"altPanel: paylasSecici", "mesaj hata: Paylaşılamadı."}));
        QVERIFY(platform_->paylasim.paylasimlar.isEmpty());
        // init() would not clear this away, because QDir::removeRecursively() does nothing for a
        // path that is not a directory.
        engel.remove();
    }

    // The real sheet: its texts, and a press on an entry shares.
    void gercekPanel() {
        GercekPencere gp({420, 640});
        Gezgin& gezgin = gp.gezgin;
        b_.sunum = &gp.sunum;
        gezgin.kokIcerikAyarla(new QWidget);
        // The task is kept and not awaited yet: it cannot end before an entry of the sheet is
        // pressed.
        auto gorev = kalvix::paylasSec(b_, &gezgin, QStringLiteral("t"), QByteArray("png"));
        QTRY_COMPARE(gezgin.katmanlar().size(), 1);
        QWidget* icerik = gezgin.katmanlar().first()->icerik();
        QCOMPARE(icerik->objectName(), QStringLiteral("paylasSecici"));
        QStringList yazilar;
        for (auto* l : icerik->findChildren<QLabel*>()) yazilar << l->text();
        QVERIFY(yazilar.contains("Paylaş"));
        QVERIFY(yazilar.contains("Paylaştığınız resimdeki adları ve fotoğrafları alıcılar görebilir."));
        QVERIFY(yazilar.contains("Kalvix ile arkadaşlarına gönder"));
        QVERIFY(yazilar.contains("Diğer uygulamalar"));
        QVERIFY(!icerik->findChildren<KalvixLogo*>().isEmpty());
        QCOMPARE(icerik->findChildren<KalvixLogo*>().first()->boyut(), 40.0);
        QVERIFY(!resimKaydet(&gezgin, QStringLiteral("paylas_secici")).isEmpty());
        icerik->findChild<ListeSatiri*>(QStringLiteral("kalvixSecimi"))->bas();
        bekle(std::move(gorev));
        QCOMPARE(platform_->paylasim.paylasimlar.size(), 1);
        // A sheet that is closing may still be in the list, so either an empty list or a closed
        // first layer will do.
        QVERIFY(gezgin.katmanlar().isEmpty() || gezgin.katmanlar().first()->kapali());
    }

    // A caller that closes while the sheet is open gets nothing: no share, no message.
    void arayanKapandi() {
        // A static value, so it stays at 0 for the tests that run after this one.
        Katman::yukselmeSuresiMs = 0;
        b_.platform = {};  // a share would fail and want to say so
        Gezgin gezgin;
        GercekSunum gercek(&gezgin);
        b_.sunum = &gercek;
        gezgin.resize(420, 640);
        gezgin.kokIcerikAyarla(new QWidget);
        gezgin.show();
        // A child of the root content and not the window itself, so it can be deleted while the
        // window and its sheet stay.
        auto* arayan = new QWidget(gezgin.kokIcerik());
        auto gorev = kalvix::paylasSec(b_, arayan, {}, QByteArray("x"));
        QTRY_COMPARE(gezgin.katmanlar().size(), 1);
        delete arayan;
        // The press comes after the caller's death. With a living caller it would lead to a share
        // and, without a platform, to an error message.
        gezgin.katmanlar().first()->icerik()->findChild<ListeSatiri*>(QStringLiteral("digerSecimi"))->bas();
        bekle(std::move(gorev));
        QVERIFY(!gezgin.mesajCubugu());
        QVERIFY(!QFileInfo::exists(paylasKlasoru()));
    }

    void logo() {
        // A picture of 24 with a padding of 12 on each side gives 24 + 2 * 12 = 48. The picture
        // then covers pixels 12 to 35, so (2, 2) is padding, (12, 12) is the corner cut off by the
        // rounding and (18, 18) is already inside. These positions hold for a device pixel ratio
        // of 1.
        KalvixLogo logo(24, 12);
        QCOMPARE(logo.sizeHint(), QSize(48, 48));
        logo.resize(logo.sizeHint());
        const QImage r = logo.grab().toImage();
        // The picture fills the middle; the padding and the rounded corner stay clear.
        QVERIFY(qAlpha(r.pixel(24, 24)) == 255);
        QCOMPARE(qAlpha(r.pixel(2, 2)), 0);
        QCOMPARE(qAlpha(r.pixel(12, 12)), 0);
        QVERIFY(qAlpha(r.pixel(18, 18)) == 255);
    }
};

// Creates the QApplication that initTestCase() styles. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(KalvixTesti)
#include "tst_kalvix.moc"
