// The status compose page over the local service: the text status's JSON body, the photo
// status's form with the prepared picture, the empty status refused before anything is sent,
// the switch between the two forms, one post per busy spell, a refusal, and pictures.
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/durum.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "widgets/dokunulur.h"
#include "widgets/durumlar/durum_ekle_ekrani.h"
#include "widgets/durumlar/durumlar_rotalari.h"

namespace {

struct Sonuc {
    bool bitti = false;
    bool deger = false;
};

QCoro::Task<void> ac(Baglam& b, QWidget* kimden, QStringList renkler, std::shared_ptr<Sonuc> s) {
    s->deger = co_await rota::ac(b, durumlar_rotalari::ekle, kimden, renkler);
    s->bitti = true;
}

// The text fields of a multipart body by name, and the file part's name and bytes.
struct Form {
    QHash<QString, QByteArray> alanlar;
    QString dosyaAlani, dosyaAdi;
    QByteArray dosya;
};
Form formOku(const YerelIstek& i) {
    Form f;
    const QByteArray tur = i.baslik("Content-Type");
    const QByteArray sinir = "--" + tur.mid(tur.indexOf("boundary=") + 9).replace("\"", "");
    qsizetype bas = i.govde.indexOf(sinir);
    static const QRegularExpression ad(QStringLiteral("name=\"([^\"]+)\"(; filename=\"([^\"]*)\")?"));
    while (bas >= 0) {
        const qsizetype govdeBasi = i.govde.indexOf("\r\n\r\n", bas);
        const qsizetype son = i.govde.indexOf("\r\n" + sinir, bas + sinir.size());
        if (govdeBasi < 0 || son < 0) break;
        const QString baslik = QString::fromUtf8(i.govde.mid(bas, govdeBasi - bas));
        const QByteArray icerik = i.govde.mid(govdeBasi + 4, son - govdeBasi - 4);
        const auto m = ad.match(baslik);
        if (m.hasMatch()) {
            if (m.captured(2).isEmpty()) {
                f.alanlar.insert(m.captured(1), icerik);
            } else {
                f.dosyaAlani = m.captured(1);
                f.dosyaAdi = m.captured(3);
                f.dosya = icerik;
            }
        }
        bas = son + 2;
    }
    return f;
}

}  // namespace

class TstDurumEkle : public QObject {
    Q_OBJECT

    QTemporaryDir dosyalar_;
    QString buyukFoto_;
    std::unique_ptr<Oturum> o;
    DurumEkleEkrani* ekran = nullptr;
    std::shared_ptr<Sonuc> sonuc;

    // The page over tree 7 with three colours, pushed as the strip opens it.
    void kur() {
        o->yukle();
        bekle(o->durum->agacSec(7));
        o->gezgin->show();
        sonuc = std::make_shared<Sonuc>();
        gorev::baslat(ac(o->baglam, o->gezgin.get(), {"#111111", "#3FA66B", "#B5562B"}, sonuc));
        QTRY_VERIFY((ekran = qobject_cast<DurumEkleEkrani*>(o->gezgin->ust())));
        QTRY_VERIFY(ekran->findChild<QPushButton*>(QStringLiteral("paylasDugmesi")));
    }
    QTextEdit* metin() const { return ekran->findChild<QTextEdit*>(QStringLiteral("durumMetni")); }
    QPushButton* paylasDugmesi() const {
        return ekran->findChild<QPushButton*>(QStringLiteral("paylasDugmesi"));
    }
    void renkTikla(int i) {
        QTest::mouseClick(ekran->findChild<Dokunulur*>(QStringLiteral("renk_%1").arg(i)), Qt::LeftButton);
    }
    void fotoSec() {
        o->platform.dosyaSecici.cevaplar.push_back(buyukFoto_);
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("galeriDugmesi")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ekran->foto().has_value(), 20000);
    }
    // The body of the one post, once it came.
    QByteArray tekGovde() {
        if (!QTest::qWaitFor([this] { return !o->servis.istekler("durum_ekle").isEmpty(); }, 20000))
            return {};
        const auto istekler = o->servis.istekler("durum_ekle");
        return istekler.size() == 1 ? istekler.constFirst().govde : QByteArray();
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        // A large photo, shaded so that a scaled copy differs from a cut one.
        QImage resim(6000, 4000, QImage::Format_RGB32);
        QPainter p(&resim);
        QLinearGradient g(0, 0, 6000, 4000);
        g.setColorAt(0, QColor(0x3F, 0x61, 0x47));
        g.setColorAt(1, QColor(0xE0, 0x68, 0x2B));
        p.fillRect(resim.rect(), g);
        p.end();
        buyukFoto_ = dosyalar_.filePath(QStringLiteral("tatil günü.png"));
        QVERIFY(resim.save(buyukFoto_, "PNG", 90));
    }
    void init() {
        o = std::make_unique<Oturum>();
        o->servis.yanitla("durum_ekle", YerelYanit::json(R"({"ok":true,"id":31})"));
    }
    void cleanup() {
        ekran = nullptr;
        o.reset();
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The third colour and a text with spaces around it: exactly this body, then the note and
    // the page closes with true.
    void metinDurumu() {
        kur();
        QCOMPARE(ekran->zemin(), QColor(0x11, 0x11, 0x11));
        renkTikla(2);
        QCOMPARE(ekran->seciliRenk(), 2);
        QCOMPARE(ekran->zemin(), QColor(0xB5, 0x56, 0x2B));
        QTRY_VERIFY(metin()->hasFocus());
        QTest::keyClicks(metin(), QStringLiteral(" merhaba "));
        QCOMPARE(ekran->findChild<QLabel*>(QStringLiteral("durumSayaci"))->text(), QStringLiteral("9/500"));
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QCOMPARE(tekGovde(), QByteArray(R"({"agac_id":7,"metin":"merhaba","renk":2})"));
        const YerelIstek istek = o->servis.istekler("durum_ekle").constFirst();
        QCOMPARE(istek.yontem, QByteArray("POST"));
        QTRY_VERIFY(sonuc->bitti);
        QVERIFY(sonuc->deger);
        QCOMPARE(o->sunum.gunluk().constLast(), QStringLiteral("mesaj: Durumunuz paylaşıldı."));
    }

    // A 6000 × 4000 picture is sent as `foto`: a JPEG 2,000 wide at quality 88 under the file's
    // own name, with the fields as text and the caption empty.
    void fotoDurumu() {
        kur();
        renkTikla(2);
        fotoSec();
        QCOMPARE(o->platform.dosyaSecici.istekler.constLast().tur, QStringLiteral("resimSec"));
        QCOMPARE(ekran->zemin(), QColor(Qt::black));
        QVERIFY(!ekran->findChild<QWidget*>(QStringLiteral("renkSeridi"))->isVisible());
        QVERIFY(ekran->findChild<QWidget*>(QStringLiteral("fotoKaldir"))->isVisible());
        QCOMPARE(metin()->placeholderText(), QStringLiteral("Alt yazı ekleyin (isteğe bağlı)"));
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QVERIFY(!tekGovde().isEmpty());
        const Form f = formOku(o->servis.istekler("durum_ekle").constFirst());
        QCOMPARE(f.alanlar.value("agac_id"), QByteArray("7"));
        QCOMPARE(f.alanlar.value("metin"), QByteArray(""));
        QVERIFY(f.alanlar.contains("metin"));
        QCOMPARE(f.alanlar.value("renk"), QByteArray("2"));
        QCOMPARE(f.dosyaAlani, QStringLiteral("foto"));
        QCOMPARE(f.dosyaAdi, QStringLiteral("tatil günü.png"));
        QBuffer okunan;
        okunan.setData(f.dosya);
        QCOMPARE(QImageReader(&okunan).format(), QByteArray("jpeg"));
        const QImage gelen = QImage::fromData(f.dosya);
        QCOMPARE(gelen.size(), QSize(2000, 1333));
        // The same picture at quality 88, byte for byte (another quality gives other bytes).
        const QImage kucuk = QImage(buyukFoto_).scaledToWidth(2000, Qt::SmoothTransformation);
        const auto jpeg = [&kucuk](int kalite) {
            QByteArray v;
            QBuffer b(&v);
            b.open(QIODevice::WriteOnly);
            QImageWriter w(&b, "jpeg");
            w.setQuality(kalite);
            w.write(kucuk.convertToFormat(QImage::Format_RGB32));
            return v;
        };
        QCOMPARE(f.dosya, jpeg(88));
        QVERIFY(f.dosya != jpeg(75));
        QTRY_VERIFY(sonuc->bitti && sonuc->deger);
    }

    // Nothing written and no photo: the note, and the service hears nothing.
    void bosDurum_data() {
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("bos") << QString();
        QTest::newRow("bosluk") << QStringLiteral("   ");
        QTest::newRow("satirlar") << QStringLiteral(" \n \t ");
    }
    void bosDurum() {
        QFETCH(QString, yazilan);
        kur();
        metin()->setPlainText(yazilan);
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(o->sunum.gosterilenler.size(), 1);
        QCOMPARE(o->sunum.gunluk().constFirst(),
                 QStringLiteral("mesaj hata: Bir şey yazın ya da fotoğraf/video seçin."));
        QTest::qWait(50);
        QVERIFY(o->servis.istekler("durum_ekle").isEmpty());
        QCOMPARE(o->gezgin->ust(), ekran);
    }

    // Removing the photo goes back to the text form with the caption and the colour kept, and
    // the caption is posted as a text status.
    void fotoKaldirilir() {
        kur();
        renkTikla(1);
        QTest::keyClicks(metin(), QStringLiteral("deniz"));
        fotoSec();
        QCOMPARE(metin()->toPlainText(), QStringLiteral("deniz"));
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("fotoKaldir")), Qt::LeftButton);
        QVERIFY(!ekran->foto());
        QCOMPARE(ekran->zemin(), QColor(0x3F, 0xA6, 0x6B));
        QVERIFY(ekran->findChild<QWidget*>(QStringLiteral("renkSeridi"))->isVisible());
        QCOMPARE(metin()->placeholderText(), QStringLiteral("Bir şey yazın…"));
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QCOMPARE(tekGovde(), QByteArray(R"({"agac_id":7,"metin":"deniz","renk":1})"));
    }

    // While the post is under way the button is off and turns; a second press sends nothing.
    void mesgulkenBirKez() {
        kur();
        QTest::keyClicks(metin(), QStringLiteral("selam"));
        o->servis.tut("durum_ekle");
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(o->servis.istekler("durum_ekle").size(), 1);
        QVERIFY(ekran->mesgul());
        QVERIFY(!paylasDugmesi()->isEnabled());
        QVERIFY(paylasDugmesi()->text().isEmpty());
        QVERIFY(ekran->findChild<DonenHalka*>(QStringLiteral("paylasDonen"))->isVisible());
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        gorev::baslat(ekran->paylas());
        QTest::qWait(50);
        QCOMPARE(o->servis.istekler("durum_ekle").size(), 1);
        QCOMPARE(o->servis.birak("durum_ekle"), 1);
        QTRY_VERIFY(sonuc->bitti && sonuc->deger);
    }

    // A refusal is shown as its message; the page stays with its text, ready to try again.
    void reddedilir() {
        kur();
        o->servis.yanitla("durum_ekle", YerelYanit::json(R"({"ok":false,"error":"x","message":"Olmadı."})"));
        QTest::keyClicks(metin(), QStringLiteral("selam"));
        QTest::mouseClick(paylasDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(o->sunum.gosterilenler.size(), 1);
        QCOMPARE(o->sunum.gunluk().constFirst(), QStringLiteral("mesaj hata: Olmadı."));
        QCOMPARE(o->gezgin->ust(), ekran);
        QCOMPARE(metin()->toPlainText(), QStringLiteral("selam"));
        QTRY_VERIFY(paylasDugmesi()->isEnabled());
        QCOMPARE(paylasDugmesi()->text(), QStringLiteral("Paylaş"));
        QVERIFY(!sonuc->bitti);
    }

    // At most 500 characters, a paste past it included.
    void sinir() {
        kur();
        metin()->setPlainText(QString(600, u'a'));
        QCOMPARE(metin()->toPlainText().size(), 500);
        QCOMPARE(ekran->findChild<QLabel*>(QStringLiteral("durumSayaci"))->text(), QStringLiteral("500/500"));
    }

    // Leaving by the close button gives no result.
    void kapatilir() {
        kur();
        QTest::mouseClick(ekran->findChild<QAbstractButton*>(QStringLiteral("kapatDugmesi")), Qt::LeftButton);
        QTRY_VERIFY(sonuc->bitti);
        QVERIFY(!sonuc->deger);
        QVERIFY(o->servis.istekler("durum_ekle").isEmpty());
    }

    void resim_data() { dilOlcekSatirlari(); }
    void resim() {
        dilOlcekUygula(o->dil);
        kur();
        o->gezgin->resize(420, 760);
        metin()->setPlainText(QStringLiteral("Bugün bahçede ilk domatesler kızardı"));
        renkTikla(1);
        QTest::qWait(20);
        const QString etiket = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("durum_ekle_metin_") + etiket).isEmpty());
        fotoSec();
        QTest::qWait(20);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("durum_ekle_foto_") + etiket).isEmpty());
    }
};

QTEST_MAIN(TstDurumEkle)
#include "tst_durum_ekle.moc"
