// Media items: the duration text, the document's name and kind, the opening of a document
// against the local service, the tile and the viewer by kind.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "core/cerceve/tema.h"
#include "destek/dosya_modu.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "platform/ozel_dosya.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/yazi.h"

namespace {

// Checks the media helpers and the two media widgets by feeding them small JSON records, which
// this helper parses; it dereferences the result at once, so the JSON given must parse. The text
// and name tests are pure table comparisons. The opening tests go through the whole path instead:
// a local service answers a request, the bytes may land in the private folder, and the session's
// fake opener and message log show what came of it. The widget tests build a tile or a viewer from
// a record and ask which parts it made, with a few pixels sampled from the tile.
Kayit kayit(const QString& json) { return *Kayit::ayristir(json.toUtf8()); }

// Encodes a real image in memory, so the tests of the file's kind have bytes that Qt can decode
// and not just a signature. The buffer writes straight into `veri`.
QByteArray pngBaytlari() {
    QImage resim(4, 4, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels; filling it gives the encoder defined content.
    resim.fill(Qt::red);
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return veri;
}

// The content type is the same neutral one for every body, so when a PDF is taken and a launcher
// is refused, the difference comes from the bytes and not from the header.
YerelYanit dosyaYaniti(QByteArray govde, int durum = 200) {
    YerelYanit y;
    y.govde = std::move(govde);
    y.durum = durum;
    y.basliklar = {{"Content-Type", "application/octet-stream"}};
    return y;
}

}  // namespace

// Qt runs init() and cleanup() around each data row, so every row gets its own session and an
// emptied document folder, and can compare logs and file lists exactly.
class MedyaTesti : public QObject {
    Q_OBJECT
    std::unique_ptr<Oturum> o;
    QString klasor;

    // Gives bare names, not paths; a folder that does not exist gives an empty list.
    QStringList belgeler() const { return QDir(klasor).entryList(QDir::Files); }

private Q_SLOTS:
    // Has to run before init() asks for the folder: in test mode QStandardPaths answers with
    // separate test locations, away from the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        o = std::make_unique<Oturum>();
        klasor = ozel_dosya::klasor(medya::kBelgeKlasoru);
        // Stops before the loop, since QDir reads an empty path as the working directory and the
        // removal would then aim at names under the root.
        QVERIFY(!klasor.isEmpty());
        // A document kept by an earlier row or run would spoil the exact file lists that belgeAc()
        // compares.
        for (const QString& ad : QDir(klasor).entryList(QDir::Files)) QFile::remove(klasor + u'/' + ad);
    }
    void cleanup() { o.reset(); }

    // Each value is a whole JSON document by itself. The text is whole minutes, a colon and the
    // seconds padded to two digits: 75 is 1 × 60 + 15, so "1:15", while 5 gives "0:05".
    void sureYaz_data() {
        QTest::addColumn<QString>("sure");
        QTest::addColumn<QString>("metin");
        QTest::newRow("75") << "75"
                            << "1:15";
        QTest::newRow("5") << "5"
                           << "0:05";
        QTest::newRow("0") << "0"
                           << "0:00";
        // Minutes do not roll over into hours: 3600 / 60 leaves 60 minutes and 0 seconds.
        QTest::newRow("3600, saat yok") << "3600"
                                        << "60:00";
        // The fraction is dropped; rounding would give 76 seconds and "1:16".
        QTest::newRow("75.9 kesilir") << "75.9"
                                      << "1:15";
        QTest::newRow("null") << "null"
                              << "";
        // The escaped quotes make this a JSON string, and a string of digits is not taken as a
        // number.
        QTest::newRow("metin") << "\"75\""
                               << "";
    }
    void sureYaz() {
        QFETCH(QString, sure);
        QFETCH(QString, metin);
        QCOMPARE(medya::sureYaz(kayit(sure)), metin);
    }

    // One "_" per character, an emoji (two UTF-16 halves) included.
    void belgeAdi_data() {
        QTest::addColumn<QString>("oge");
        QTest::addColumn<QString>("ad");
        // The space, "ğ", "ı" and the brackets each become "_". The three in a row after "ac"
        // stand for "ı", the space and "(".
        QTest::newRow("türkçe ve boşluk") << R"({"ad":"Aile Ağacı (1).pdf"})"
                                          << "Aile_A_ac___1_.pdf";
        QTest::newRow("ad yok") << R"({})"
                                << "belge.pdf";
        QTest::newRow("ad null") << R"({"ad":null})"
                                 << "belge.pdf";
        QTest::newRow("emoji") << R"({"ad":"a😀b.pdf"})"
                               << "a_b.pdf";
        // Dots are kept but slashes are replaced, so what looked like a path up two folders
        // becomes one plain file name.
        QTest::newRow("yol") << R"({"ad":"../../x.pdf"})"
                             << ".._.._x.pdf";
        QTest::newRow("boş") << R"({"ad":""})"
                             << "belge.pdf";
        // "." and ".." consist only of characters that are kept, yet they name directories, so
        // they need the default name as an empty one does.
        QTest::newRow("nokta") << R"({"ad":"."})"
                               << "belge.pdf";
        QTest::newRow("iki nokta") << R"({"ad":".."})"
                                   << "belge.pdf";
    }
    void belgeAdi() {
        QFETCH(QString, oge);
        QFETCH(QString, ad);
        QCOMPARE(medya::belgeAdi(kayit(oge)), ad);
    }

    // Only a PDF or an image Qt reads is handed on, its name ending in its kind.
    void acilabilirAd_data() {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QByteArray>("veri");
        QTest::addColumn<QString>("sonuc");  // "" for refused
        QTest::newRow("pdf") << "rapor.pdf" << QByteArray("%PDF-1.7\n...") << "rapor.pdf";
        QTest::newRow("pdf uzantısız") << "rapor" << QByteArray("%PDF-1.4") << "rapor.pdf";
        // An ending that does not match the content is kept and the right one is added after it,
        // so the last ending is the one that tells the kind.
        QTest::newRow("pdf başka uzantı") << "rapor.desktop" << QByteArray("%PDF-1.4") << "rapor.desktop.pdf";
        // The ending is matched without regard to case; otherwise this would become
        // "foto.PNG.png".
        QTest::newRow("png") << "foto.PNG" << pngBaytlari() << "foto.PNG";
        // The bytes decide, not the name: a PNG called .pdf still gets .png at its end.
        QTest::newRow("png adı pdf") << "belge.pdf" << pngBaytlari() << "belge.pdf.png";
        QTest::newRow("masaüstü girdisi")
            << "belge.pdf" << QByteArray("[Desktop Entry]\nType=Application\nExec=sh -c x\n") << "";
        QTest::newRow("betik") << "belge.pdf" << QByteArray("#!/bin/sh\nrm -rf ~\n") << "";
        // The literal is split because "E" is a hex digit and would be read as part of the \x7f
        // escape. The length is given outright: 1 + 3 + 3 = 7 bytes.
        QTest::newRow("program") << "belge.pdf"
                                 << QByteArray(
                                        "\x7f"
                                        "ELF\x02\x01\x01",
                                        7)
                                 << "";
        QTest::newRow("boş") << "belge.pdf" << QByteArray() << "";
    }
    void acilabilirAd() {
        QFETCH(QString, ad);
        QFETCH(QByteArray, veri);
        QFETCH(QString, sonuc);
        // A refusal is an empty optional, which value_or turns into the "" of the table.
        QCOMPARE(medya::acilabilirAd(ad, veri).value_or(QString()), sonuc);
    }

    // The download against the local service: kept owner-only in the private folder and
    // handed to the opener, or refused with "Belge açılamadı." and nothing handed on.
    void belgeAc_data() {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("ad");  // the file kept; "" for none
        QByteArray pdf("%PDF-1.7\n");
        // The body is 9 bytes of header and 52,428,800 of filler, 52,428,809 in all; belgeAc()
        // compares that size with the file on disk, so a shortened download would show.
        pdf.append(QByteArray(50 * 1024 * 1024, 'x'));
        QTest::newRow("50 MB pdf") << pdf << 200 << "Aile_A_ac___1_.pdf";
        QTest::newRow("masaüstü girdisi") << QByteArray("[Desktop Entry]\nExec=xterm\n") << 200 << "";
        // The error bodies start like a PDF on purpose, so that only the status can be the reason
        // for refusing them.
        QTest::newRow("404") << QByteArray("%PDF-1.7 yok") << 404 << "";
        QTest::newRow("500") << QByteArray("%PDF-1.7 hata") << 500 << "";
        // A success status in HTTP, yet refused too: of the statuses tried here, 200 alone leads
        // to an opened file.
        QTest::newRow("201") << QByteArray("%PDF-1.7") << 201 << "";
    }
    void belgeAc() {
        QFETCH(QByteArray, govde);
        QFETCH(int, durum);
        QFETCH(QString, ad);
        // The token must be in place before the request is made, for the header check below to
        // find it.
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        o->servis.yanitla(QString(), dosyaYaniti(govde, durum), QStringLiteral("/medya/belge"));
        QWidget sahip;
        bekle(medya::belgeAc(o->baglam, &sahip,
                             kayit(R"({"tur":"belge","url":"/medya/belge","ad":"Aile Ağacı (1).pdf"})")));
        const auto istekler = o->servis.istekler();
        // One request whatever the outcome, so an error status is not retried.
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().baslik("Authorization"), QByteArray("Bearer t0k"));
        if (ad.isEmpty()) {
            // A refusal leaves no file behind in the folder, not even a partial one.
            QVERIFY(belgeler().isEmpty());
            QVERIFY(o->platform.dosyaAcici.acilanlar.isEmpty());
            QCOMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Belge açılamadı."});
            return;
        }
        const QString yol = klasor + u'/' + ad;
        QCOMPARE(belgeler(), QStringList{ad});
        // QCOMPARE wants both sides of one type, and QFileInfo::size() is a qint64.
        QCOMPARE(QFileInfo(yol).size(), qint64(govde.size()));
        QCOMPARE(dosyaModu(yol), 0600);
        QCOMPARE(dosyaModu(klasor), 0700);
        QCOMPARE(o->platform.dosyaAcici.acilanlar, QStringList{yol});
        QVERIFY(o->sunum.gunluk().isEmpty());
        // A second opening replaces the file and hands it on again.
        bekle(
            medya::belgeAc(o->baglam, &sahip, kayit(R"({"url":"/medya/belge","ad":"Aile Ağacı (1).pdf"})")));
        QCOMPARE(belgeler(), QStringList{ad});
        QCOMPARE(o->platform.dosyaAcici.acilanlar.size(), 2);
    }

    // A document on another origin goes without the session's header.
    void baskaKokenBasliksiz() {
        // With a token set, a missing header below can only be due to the other origin.
        bekle(o->api->tokenAyarla(QStringLiteral("t0k")));
        YerelServis baska;
        QVERIFY(baska.calisiyor());
        baska.yanitla(QString(), dosyaYaniti("%PDF-1.7"), QStringLiteral("/b.pdf"));
        QWidget sahip;
        const QString oge = QStringLiteral(R"({"url":"%1/b.pdf"})").arg(baska.koken());
        bekle(medya::belgeAc(o->baglam, &sahip, kayit(oge)));
        QCOMPARE(baska.istekler().size(), 1);
        QVERIFY(!baska.istekler().first().baslikVar("Authorization"));
        // The record has no "ad", so the file takes the default name, as in belgeAdi().
        QCOMPARE(o->platform.dosyaAcici.acilanlar, QStringList{klasor + QStringLiteral("/belge.pdf")});
    }

    // A view gone before the answer: nothing is shown, nothing opened.
    void sahipGiderse() {
        YerelYanit y = dosyaYaniti("%PDF-1.7");
        // The delay keeps the answer away until the view has been deleted. The answer itself is a
        // good PDF, which would otherwise be opened.
        y.gecikmeMs = 300;
        o->servis.yanitla(QString(), y, QStringLiteral("/medya/belge"));
        auto* sahip = new QWidget;
        // The task is kept and not awaited at once, which leaves room to delete the view while the
        // call is under way.
        auto is = medya::belgeAc(o->baglam, sahip, kayit(R"({"url":"/medya/belge"})"));
        delete sahip;
        // Runs the call to its end first; checked earlier, the empty logs would prove nothing, as
        // the answer would still be pending.
        bekle(std::move(is));
        QVERIFY(o->platform.dosyaAcici.acilanlar.isEmpty());
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    void kucuk_data() {
        QTest::addColumn<QString>("oge");
        QTest::addColumn<int>("ek");
        QTest::addColumn<QColor>("zemin");
        // 0 stands for no icon.
        QTest::addColumn<uint>("ikon");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("ekMetni");
        const QColor mavi = tema::renk::solukMavi, lila = tema::renk::solukLila;
        QTest::newRow("ses") << R"({"tur":"ses"})" << 0 << mavi << uint(tema::glif::mikrofon) << "SES"
                             << "";
        // 125 seconds is 2 × 60 + 5, so the duration replaces the "SES" label.
        QTest::newRow("ses 125") << R"({"tur":"ses","sure":125})" << 0 << mavi << uint(tema::glif::mikrofon)
                                 << "2:05"
                                 << "";
        // A duration on a document is ignored; the label stays "PDF".
        QTest::newRow("belge 30") << R"({"tur":"belge","sure":30})" << 0 << lila << uint(tema::glif::pdf)
                                  << "PDF"
                                  << "";
        // A null thumbnail counts as none, so the tile falls back to icon and label.
        QTest::newRow("video kucuk null")
            << R"({"tur":"video","kucuk":null})" << 0 << lila << uint(tema::glif::videoKamera) << "VIDEO"
            << "";
        QTest::newRow("foto") << R"({"tur":"foto"})" << 3 << lila << uint(tema::glif::foto) << "FOTO"
                              << "+3";
        // An unknown kind gets the general file icon and its own name in capitals.
        QTest::newRow("bilinmeyen") << R"({"tur":"zip"})" << 0 << lila << uint(tema::glif::dosyaGenel)
                                    << "ZIP"
                                    << "";
        // With a thumbnail the label goes, and a video shows the play icon in place of the camera;
        // the photo in the next row has no icon at all.
        QTest::newRow("video resimli")
            << R"({"tur":"video","kucuk":"/k.jpg"})" << 0 << lila << uint(tema::glif::oynatDaire) << ""
            << "";
        QTest::newRow("foto resimli") << R"({"tur":"foto","kucuk":"/k.jpg"})" << 4 << lila << 0u << ""
                                      << "+4";
    }
    void kucuk() {
        QFETCH(QString, oge);
        QFETCH(int, ek);
        QFETCH(QColor, zemin);
        QFETCH(uint, ikon);
        QFETCH(QString, etiket);
        QFETCH(QString, ekMetni);
        MedyaKucuk k(nullptr, kayit(oge), ek);
        QCOMPARE(k.zemin(), zemin);
        QCOMPARE(uint(k.ikon()), ikon);
        QCOMPARE(k.etiket(), etiket);
        QCOMPARE(k.ekMetni(), ekMetni);
        k.resize(130, 88);
        const QImage resim = k.grab().toImage();
        const QColor nokta = resim.pixelColor(3, 3);
        // The bare background can be sampled only when neither a picture nor the dark layer covers
        // it. The point lies near the corner, away from the icon and the words.
        if (!k.resimli() && ek == 0) QVERIFY(renkYakin(nokta, zemin, 10));
        // The layer of the further items darkens the whole tile.
        if (ek > 0) QVERIFY(nokta.lightness() < zemin.lightness() / 2);
    }

    void goruntuleyici_data() {
        QTest::addColumn<QString>("oge");
        QTest::addColumn<QString>("gosterilen");  // "foto", "oynatici", "belge"
        QTest::addColumn<QString>("ad");
        QTest::newRow("foto") << R"({"tur":"foto","buyuk":"/b.jpg"})"
                              << "foto"
                              << "";
        QTest::newRow("video") << R"({"tur":"video","url":"/v.mp4"})"
                               << "oynatici"
                               << "";
        QTest::newRow("ses") << R"({"tur":"ses","url":"/s.m4a"})"
                             << "oynatici"
                             << "";
        QTest::newRow("belge") << R"({"tur":"belge","url":"/d.pdf","ad":"Tapu.pdf"})"
                               << "belge"
                               << "Tapu.pdf";
        // A kind the viewer does not know is offered as a document. Without a name the view says
        // "Belge", not the file name "belge.pdf" that a download would get.
        QTest::newRow("bilinmeyen, adsız") << R"({"tur":"zip","url":"/d.zip"})"
                                           << "belge"
                                           << "Belge";
    }
    void goruntuleyici() {
        QFETCH(QString, oge);
        QFETCH(QString, gosterilen);
        QFETCH(QString, ad);
        MedyaGoruntuleyici g(o->baglam, kayit(oge));
        // Exactly one of the three parts exists for each record; the accessors of the other two
        // give null, which the blocks below rely on.
        QCOMPARE(g.foto() != nullptr, gosterilen == u"foto");
        QCOMPARE(g.oynatici() != nullptr, gosterilen == u"oynatici");
        QCOMPARE(g.belgeDugmesi() != nullptr, gosterilen == u"belge");
        if (auto* oynatici = g.oynatici()) {
            // No player on the desktop: the notice at once, never a spinner.
            QVERIFY(oynatici->basarisiz());
            QCOMPARE(oynatici->uyari()->text(), QString("Masaüstü sürümünde video henüz oynatılamıyor; "
                                                        "telefondan ya da web sitesinden izleyin."));
            QVERIFY(g.findChildren<QWidget*>(QStringLiteral("halka")).isEmpty());
        }
        if (auto* dugme = g.belgeDugmesi()) {
            QCOMPARE(g.findChild<Yazi*>(QStringLiteral("belgeAdi"))->text(), ad);
            QCOMPARE(dugme->text(), QString("Belgeyi aç"));
            // The button fetches the document (here a 404: the failure is shown).
            dugme->click();
            // The click returns before the download has finished, so the log is polled until the
            // message arrives.
            QTRY_COMPARE(o->sunum.gunluk(), QStringList{"mesaj hata: Belge açılamadı."});
            QCOMPARE(o->servis.istekler().size(), 1);
        }
        if (auto* foto = g.foto()) {
            g.resize(400, 300);
            // The zoom is held between 1.0 and kEnFazla: 9 ends at the upper limit and 0.2 at 1.0.
            // The anchor is the middle of the 400 × 300 viewer.
            foto->olcekAta(9, QPointF(200, 150));
            QCOMPARE(foto->olcek(), YakinlastirmaGorunumu::kEnFazla);
            foto->olcekAta(0.2, QPointF(200, 150));
            QCOMPARE(foto->olcek(), 1.0);
        }
    }

    // The home tab's slot is filled with the tile.
    void evSekmesiYuvasi() {
        const auto yap = rota::yuva(o->baglam, kabuk_rotalari::medyaKucuk);
        QVERIFY(yap);
        // The factory hands back a bare pointer to a widget, which the unique_ptr deletes at the
        // end of the test.
        std::unique_ptr<QWidget> w(yap(o->baglam, kayit(R"({"tur":"ses","sure":65})")));
        auto* k = qobject_cast<MedyaKucuk*>(w.get());
        QVERIFY(k);
        QCOMPARE(k->etiket(), QString("1:05"));
    }

    // Draws the tiles and the viewers side by side and saves them as one picture. Only the saving
    // is checked, not the look.
    void resimler() {
        QWidget sayfa;
        sayfa.setStyleSheet(QStringLiteral("background: #1f2a22;"));
        auto* duzen = new QHBoxLayout(&sayfa);
        for (const char* oge : {R"({"tur":"ses","sure":125})", R"({"tur":"belge"})", R"({"tur":"foto"})",
                                R"({"tur":"video"})"}) {
            // Only the photo tile is given further items, so the picture shows the "+4" layer
            // once.
            auto* k = new MedyaKucuk(nullptr, kayit(QString::fromUtf8(oge)),
                                     QByteArray(oge).contains("foto") ? 4 : 0);
            k->setFixedSize(130, 88);
            duzen->addWidget(k);
        }
        auto* g = new MedyaGoruntuleyici(o->baglam, kayit(R"({"tur":"belge","ad":"Tapu.pdf"})"));
        g->setFixedSize(260, 240);
        duzen->addWidget(g);
        auto* v = new MedyaGoruntuleyici(o->baglam, kayit(R"({"tur":"video"})"));
        v->setFixedSize(260, 240);
        duzen->addWidget(v);
        sayfa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QVERIFY(!resimKaydet(&sayfa, QStringLiteral("medya_kucuk")).isEmpty());
    }
};

// Supplies the main function with the QApplication that widgets need. The moc file is included
// after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MedyaTesti)
#include "tst_medya.moc"
