// The ask-the-family chat: the context sent with a question (a JSON text of the last three
// answered pairs), an answer's marks and their escaping, the conversation rebuilt at opening,
// asking with its limits, a failed job, the keyboard's send while a job runs, the suggestion
// chips, the scroll to the end, the route and the look.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>

#include "core/cerceve/tema.h"
#include "destek/bozuk_cevap.h"
#include "destek/dil_olcek.h"
#include "destek/oturum.h"
#include "destek/resim.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/yz/aileye_sor_ekrani.h"
#include "ekranlar/ani/yz/grad_buton.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/yazi.h"

using namespace std::chrono_literals;

namespace as = aileye_sor_ekrani;
using Parca = as::Parca;
using Tur = as::Parca::Tur;

Q_DECLARE_METATYPE(QList<as::Girdi>)
Q_DECLARE_METATYPE(QList<as::Parca>)

namespace {

QByteArray isler(const QByteArray& ogeler) { return R"({"ok":true,"isler":[)" + ogeler + "]}"; }

QByteArray hazir(int id, const QByteArray& soru, const QByteArray& yanit) {
    return R"({"id":)" + QByteArray::number(id) + R"(,"tur":"sohbet","durum":"hazir","soru":")" + soru +
           R"(","sonuc":{"metin":")" + yanit + R"("}})";
}

// "soru → yanit" per entry, "soru → -" for one without an answer.
QStringList ozet(const QList<as::Girdi>& sohbet) {
    QStringList l;
    for (const auto& g : sohbet) l << g.soru + QStringLiteral(" → ") + g.yanit.value_or(QStringLiteral("-"));
    return l;
}

// The start's body as the chat sends it: the tree, the question and the context as a text.
QByteArray soruGovdesi(const QString& soru, const QString& gecmis) {
    Kayit k = Kayit::nesne();
    k.ata("agac_id", 5);
    k.ata("soru", soru);
    k.ata("gecmis", gecmis);
    return k.yaz();
}

QString parcaYazisi(const QList<Parca>& p) {
    QStringList l;
    for (const Parca& x : p)
        l << (x.tur == Tur::Kisi
                  ? QStringLiteral("kisi#%1").arg(x.kisiId)
                  : (x.tur == Tur::Ani ? QStringLiteral("ani:") : QStringLiteral("metin:")) + x.metin);
    return l.join(u'|');
}

}  // namespace

class TstAileyeSorEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<Oturum> o;
    AileyeSorEkrani* ekran = nullptr;
    int sonIs = 100;                          // the id the next start answer gives
    QHash<QString, QList<QByteArray>> polls;  // a job's answers in turn by id, the last one for ever
    QList<qint64> acilanProfiller;

    void ac(const QByteArray& islerim = isler("")) {
        o->servis.yanitla("yz_islerim", YerelYanit::json(islerim));
        o->gezgin->show();
        rota::git(o->baglam, ani_rotalari::aileyeSor, nullptr);
        ekran = qobject_cast<AileyeSorEkrani*>(o->gezgin->ust());
        QVERIFY(ekran);
        QSignalSpy devralindi(ekran, &AileyeSorEkrani::devralindi);
        QVERIFY(devralindi.wait());
        QVERIFY(QTest::qWaitForWindowExposed(o->gezgin.get()));
    }
    QPlainTextEdit* alan() const { return ekran->findChild<QPlainTextEdit*>(QStringLiteral("soruAlani")); }
    GradButon* sorDugmesi() const { return ekran->findChild<GradButon*>(QStringLiteral("sor")); }
    QString durum() const {
        auto* y = ekran->findChild<Yazi*>(QStringLiteral("durum"));
        return y->isVisibleTo(ekran) ? y->text() : QString();
    }
    // Asks `soru` with the button; its job answers with `cevaplar` (JSON of `is`) in turn.
    void sor(const QString& soru, const QList<QByteArray>& cevaplar) {
        polls.insert(QString::number(sonIs), cevaplar);
        alan()->setPlainText(soru);
        QSignalSpy bitti(ekran, &AileyeSorEkrani::soruBitti);
        QTest::mouseClick(sorDugmesi(), Qt::LeftButton);
        QTRY_COMPARE(bitti.size(), 1);
    }
    void sorVeYanitla(const QString& soru, const QString& yanit) {
        const int id = sonIs;
        sor(soru, {hazir(id, soru.toUtf8(), yanit.toUtf8())});
        QTRY_VERIFY(!ekran->sohbet().isEmpty() && ekran->sohbet().last().yanit == yanit);
    }
    QByteArray sonSoru() const {
        const auto l = o->servis.istekler("yz_sohbet_iste");
        return l.isEmpty() ? QByteArray() : l.last().govde;
    }

private Q_SLOTS:
    void initTestCase() {
        tema::uygula(*qApp);
        qRegisterMetaType<QList<as::Girdi>>();
    }
    void init() {
        o = std::make_unique<Oturum>();
        if (QTest::currentTestFunction() == QByteArrayView("gorsel")) dilOlcekUygula(o->dil);
        o->yukle();
        sonIs = 100;
        polls.clear();
        acilanProfiller.clear();
        YzTakip::testGecikmesi = [](std::chrono::milliseconds) -> std::chrono::milliseconds { return 20ms; };
        o->rotalar.degistir(kisi_rotalari::profil, [this](Baglam&, QWidget*, qint64 id) -> QCoro::Task<Yok> {
            acilanProfiller << id;
            co_return Yok{};
        });
        o->servis.isleyiciKoy([this](const YerelIstek& i) -> std::optional<YerelYanit> {
            if (i.eylem() == u"yz_sohbet_iste")
                return YerelYanit::json(R"({"ok":true,"id":)" + QByteArray::number(sonIs++) +
                                        R"(,"sira":0})");
            if (i.eylem() != u"yz_is") return std::nullopt;
            QList<QByteArray>& l = polls[i.deger(QStringLiteral("id"))];
            if (l.isEmpty()) return YerelYanit::json(R"({"ok":true,"is":{"durum":"isleniyor"}})");
            const QByteArray is = l.size() > 1 ? l.takeFirst() : l.first();
            return YerelYanit::json(R"({"ok":true,"is":)" + is + "}");
        });
        o->servis.kayitlariSil();
    }
    void cleanup() {
        ekran = nullptr;
        o.reset();
        YzTakip::testGecikmesi = {};
        gorunum_ayar::yaziOlcekAyarla(1.0);
    }

    // The context: the last three answered entries in showing order, none unanswered, as a
    // JSON text; "[]" with none.
    void gecmis_data() {
        QTest::addColumn<QList<as::Girdi>>("sohbet");
        QTest::addColumn<QString>("gecmis");
        QTest::newRow("none") << QList<as::Girdi>{} << "[]";
        QTest::newRow("unanswered only") << QList<as::Girdi>{{1, "a", std::nullopt}} << "[]";
        QTest::newRow("skips the unanswered")
            << QList<as::Girdi>{{1, "a", "A"}, {2, "b", std::nullopt}, {3, "c", "C"}}
            << R"([{"soru":"a","yanit":"A"},{"soru":"c","yanit":"C"}])";
        QTest::newRow("last three of five")
            << QList<as::Girdi>{{1, "1", "1"}, {2, "2", "2"}, {3, "3", "3"}, {4, "4", "4"}, {5, "5", "5"}}
            << R"([{"soru":"3","yanit":"3"},{"soru":"4","yanit":"4"},{"soru":"5","yanit":"5"}])";
        QTest::newRow("quotes and lines") << QList<as::Girdi>{{1, "\"Dede\"?", "Ali\nVeli"}}
                                          << "[{\"soru\":\"\\\"Dede\\\"?\",\"yanit\":\"Ali\\nVeli\"}]";
    }
    void gecmis() {
        QFETCH(QList<as::Girdi>, sohbet);
        QFETCH(QString, gecmis);
        QCOMPARE(as::gecmis(sohbet), gecmis);
    }

    // On the wire: the first question's context is "[]", and after five answered pairs the
    // sixth carries pairs 3, 4 and 5 as a JSON string, not an array.
    void gecmisGovdesi() {
        ac();
        sorVeYanitla(QStringLiteral("S-1"), QStringLiteral("Y1"));
        QCOMPARE(sonSoru(), QByteArray(R"({"agac_id":5,"soru":"S-1","gecmis":"[]"})"));
        for (int i = 2; i <= 5; ++i)
            sorVeYanitla(QStringLiteral("S-%1").arg(i), QStringLiteral("Y%1").arg(i));
        sor(QStringLiteral("  S-6 "), {});
        QCOMPARE(
            sonSoru(),
            soruGovdesi(
                "S-6",
                R"([{"soru":"S-3","yanit":"Y3"},{"soru":"S-4","yanit":"Y4"},{"soru":"S-5","yanit":"Y5"}])"));
        // A string on the wire, not a nested array.
        QVERIFY(sonSoru().contains("\"gecmis\":\"[{\\\"soru\\\":\\\"S-3\\\""));
    }

    // The markup: "**" dropped first, a mark takes the white space before it, a person mark is
    // the icon with its id, a memory mark " 📷"; marks of another form stay text.
    void parcalar_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<QString>("parcalar");
        QTest::newRow("the example") << "Ali **Kaya** [#12] idi. [anı:5] Sonra"
                                     << "metin:Ali Kaya|kisi#12|metin: idi.|ani: 📷|metin: Sonra";
        QTest::newRow("lines and tabs before a mark") << "Ali\n\t [#3]"
                                                      << "metin:Ali|kisi#3";
        QTest::newRow("unicode space")
            << QStringLiteral("Ali\u00a0\u2003[#3].") << "metin:Ali|kisi#3|metin:.";
        QTest::newRow("marks at once") << "[#1][#2] [anı:9]"
                                       << "kisi#1|kisi#2|ani: 📷";
        QTest::newRow("bold split across a mark") << "*[#4]*"
                                                  << "metin:*|kisi#4|metin:*";
        QTest::newRow("bold joins a mark") << "[*#4*]"
                                           << "metin:[*#4*]";
        QTest::newRow("bold removed first") << "[**#4**]"
                                            << "kisi#4";
        QTest::newRow("other forms stay") << "[ANI:5] [#x] [# 3] [anı:] [#٣]"
                                          << "metin:[ANI:5] [#x] [# 3] [anı:] [#٣]";
        QTest::newRow("plain") << "Bilinmiyor."
                               << "metin:Bilinmiyor.";
        QTest::newRow("empty") << ""
                               << "";
    }
    void parcalar() {
        QFETCH(QString, yanit);
        QFETCH(QString, parcalar);
        QCOMPARE(parcaYazisi(as::parcalar(yanit)), parcalar);
    }

    // What our rich text shows: an answer's markup of its own is text, the marks our links.
    void html_data() {
        QTest::addColumn<QString>("yanit");
        QTest::addColumn<QString>("gorunen");
        QTest::addColumn<QStringList>("baglar");
        QTest::newRow("the example") << "Ali **Kaya** [#12] idi. [anı:5] Sonra"
                                     << "Ali Kaya👤 idi. 📷 Sonra" << QStringList{"kisi:12"};
        QTest::newRow("an image tag") << "<img src=x> [#2]"
                                      << "<img src=x>👤" << QStringList{"kisi:2"};
        QTest::newRow("a link of its own")
            << R"(<a href="https://x.invalid">tıkla</a> &amp;)"
            << R"(<a href="https://x.invalid">tıkla</a> &amp;)" << QStringList{};
        QTest::newRow("lines kept") << "Bir\n\nİki"
                                    << "Bir\n\nİki" << QStringList{};
    }
    void html() {
        QFETCH(QString, yanit);
        QFETCH(QString, gorunen);
        QFETCH(QStringList, baglar);
        const QString h = as::html(as::parcalar(yanit));
        QTextDocument d;
        d.setHtml(h);
        QCOMPARE(d.toPlainText(), gorunen);
        QStringList bulunan;
        for (QTextBlock blok = d.begin(); blok.isValid(); blok = blok.next())
            for (auto it = blok.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor()) bulunan << it.fragment().charFormat().anchorHref();
        QCOMPARE(bulunan, baglar);
        QVERIFY(!h.contains(QStringLiteral("<img")));
    }

    // The conversation rebuilt at opening: the answered of the three newest jobs, oldest
    // first, then the running one with its status and the button off; a failed read leaves
    // it empty with the suggestions.
    void acilis_data() {
        QTest::addColumn<QByteArray>("cevap");
        QTest::addColumn<QStringList>("sohbet");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("dugme");
        QTest::addColumn<bool>("oneriler");
        const QString isleniyor = QStringLiteral(
            "✨ Yapay zekâ çalışıyor; bu 1–3 dakika sürebilir. Sayfadan ayrılabilirsiniz, hazır olunca "
            "bildirim gelir.");
        QTest::newRow("the example") << isler(hazir(5, "Q5", "A5") + "," + hazir(4, "Q4", "A4") +
                                              R"(,{"id":3,"durum":"isleniyor","soru":"Q3"},)" +
                                              hazir(2, "Q2", "A2"))
                                     << QStringList{"Q4 → A4", "Q5 → A5", "Q3 → -"} << isleniyor << false
                                     << false;
        QTest::newRow("running beyond the three")
            << isler(hazir(5, "Q5", "A5") + "," + R"({"id":4,"durum":"hata","soru":"Q4"},)" +
                     hazir(3, "Q3", "A3") + R"(,{"id":2,"durum":"kuyruk","sira":3,"soru":"Q2"})")
            << QStringList{"Q3 → A3", "Q5 → A5", "Q2 → -"} << "⏳ Sırada: 3 istek önünüzde" << false << false;
        QTest::newRow("a result that is no map")
            << isler(R"({"id":5,"durum":"hazir","soru":"Q5","sonuc":"A5"})") << QStringList{} << "" << true
            << true;
        QTest::newRow("none") << isler("") << QStringList{} << "" << true << true;
        QTest::newRow("failed read") << QByteArray(R"({"ok":false,"error":"x","message":"Olmadı"})")
                                     << QStringList{} << "" << true << true;
    }
    void acilis() {
        QFETCH(QByteArray, cevap);
        QFETCH(QStringList, sohbet);
        QFETCH(QString, durum);
        QFETCH(bool, dugme);
        QFETCH(bool, oneriler);
        ac(cevap);
        const auto okuma = o->servis.istekler("yz_islerim").value(0);
        QCOMPARE(okuma.deger(QStringLiteral("agac_id")), QStringLiteral("5"));
        QCOMPARE(okuma.deger(QStringLiteral("tur")), QStringLiteral("sohbet"));
        QVERIFY(!okuma.sorguDegeri(QStringLiteral("hedef_id")));
        QCOMPARE(ozet(ekran->sohbet()), sohbet);
        QStringList gorulen;
        for (auto* s : ekran->findChildren<Yazi*>(QStringLiteral("soru")))
            if (s->isVisibleTo(ekran)) gorulen << s->text();
        QCOMPARE(gorulen.size(), sohbet.size());
        QCOMPARE(this->durum(), durum);
        QCOMPARE(sorDugmesi()->isEnabled(), dugme);
        QCOMPARE(ekran->findChild<QWidget*>(QStringLiteral("oneriler"))->isVisibleTo(ekran), oneriler);
        QVERIFY(o->sunum.gunluk().isEmpty());
    }

    // An answer on screen: its person marks carry the person's name as a plain tooltip ("" for
    // an id not in the tree) and open that id's profile; its own markup shows as text.
    void yanitGorunumu() {
        ac(isler(hazir(5, "Kim?", R"(Ali **Kaya** [#2] idi. [#99] <img src=x> [anı:5] Sonra)")));
        auto* y = ekran->findChild<YanitYazisi*>(QStringLiteral("yanit"));
        QVERIFY(y);
        QCOMPARE(y->textFormat(), Qt::RichText);
        QTextDocument d;
        d.setHtml(y->text());
        QCOMPARE(d.toPlainText(), QStringLiteral("Ali Kaya👤 idi.👤 <img src=x> 📷 Sonra"));
        QCOMPARE(y->ipucu(QStringLiteral("kisi:2")), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(y->ipucu(QStringLiteral("kisi:99")), QString());
        Q_EMIT y->linkHovered(QStringLiteral("kisi:2"));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Ayşe Yılmaz"));
        Q_EMIT y->linkActivated(QStringLiteral("kisi:99"));
        Q_EMIT y->linkActivated(QStringLiteral("kisi:2"));
        QTRY_COMPARE(acilanProfiller, (QList<qint64>{99, 2}));
        // By keyboard: Tab reaches the first mark, Enter opens its person.
        acilanProfiller.clear();
        y->setFocus();
        QTRY_VERIFY(y->hasFocus());
        QTest::keyClick(y, Qt::Key_Tab);
        QTest::keyClick(y, Qt::Key_Return);
        QTRY_COMPARE(acilanProfiller, QList<qint64>{2});
    }

    // Asking: fewer than three characters after trimming send nothing; three do, trimmed;
    // the field is cleared once the start is accepted, the entry waits with its status and the
    // button is off; a refused start is shown and the question stays in the field.
    void sor_data() {
        QTest::addColumn<QString>("soru");
        QTest::addColumn<int>("durumKodu");  // 0: nothing is sent
        QTest::addColumn<QStringList>("sohbet");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("gunluk");
        QTest::newRow("two characters") << "ab " << 0 << QStringList{} << "ab " << QStringList{};
        QTest::newRow("three") << " abc\n" << 200 << QStringList{"abc → -"} << "" << QStringList{};
        QTest::newRow("refused") << "Kimler?" << 429 << QStringList{} << "Kimler?"
                                 << QStringList{"mesaj hata: Çok fazla soru."};
    }
    void sor() {
        QFETCH(QString, soru);
        QFETCH(int, durumKodu);
        QFETCH(QStringList, sohbet);
        QFETCH(QString, alan);
        QFETCH(QStringList, gunluk);
        ac();
        if (durumKodu != 200 && durumKodu != 0)
            o->servis.yanitla(
                "yz_sohbet_iste",
                YerelYanit::json(R"({"ok":false,"error":"x","message":"Çok fazla soru."})", durumKodu));
        if (durumKodu == 429) o->servis.isleyiciKoy({});
        sor(soru, {R"({"id":100,"durum":"isleniyor"})"});
        QCOMPARE(o->servis.istekler("yz_sohbet_iste").size(), durumKodu == 0 ? 0 : 1);
        QCOMPARE(ozet(ekran->sohbet()), sohbet);
        QCOMPARE(this->alan()->toPlainText(), alan);
        QCOMPARE(o->sunum.gunluk(), gunluk);
        QCOMPARE(sorDugmesi()->isEnabled(), sohbet.isEmpty());
        if (!sohbet.isEmpty()) {
            QCOMPARE(sonSoru(), QByteArray(R"({"agac_id":5,"soru":"abc","gecmis":"[]"})"));
            QVERIFY(!durum().isEmpty());
            QVERIFY(!ekran->findChild<QWidget*>(QStringLiteral("oneriler"))->isVisibleTo(ekran));
        }
    }

    // A failed job takes its question away; its red failure text stays and asking is free.
    void hata() {
        ac();
        sorVeYanitla(QStringLiteral("Önce"), QStringLiteral("Tamam"));
        // The failing poll comes well after the send, so the question is seen while it runs.
        YzTakip::testGecikmesi = [](std::chrono::milliseconds) -> std::chrono::milliseconds { return 400ms; };
        sor(QStringLiteral("Dedem kim?"),
            {R"({"id":101,"durum":"isleniyor"})", R"({"id":101,"durum":"hata"})"});
        QCOMPARE(ozet(ekran->sohbet()), (QStringList{"Önce → Tamam", "Dedem kim? → -"}));
        QTRY_COMPARE(ozet(ekran->sohbet()), QStringList{"Önce → Tamam"});
        QCOMPARE(durum(), QStringLiteral("Yapay zekâ yanıt veremedi."));
        QCOMPARE(ekran->findChild<Yazi*>(QStringLiteral("durum"))->renk(), tema::renk::kirmizi);
        QVERIFY(sorDugmesi()->isEnabled());
    }

    // The field's send key goes while a job runs: the earlier question is left without its
    // answer, no longer followed, and out of the next context. Shift+Enter breaks the line.
    void klavyeGonderimi() {
        ac();
        sor(QStringLiteral("Birinci"), {R"({"id":100,"durum":"isleniyor"})"});
        QTRY_VERIFY(!o->servis.istekler("yz_is").isEmpty());
        QVERIFY(!sorDugmesi()->isEnabled());
        alan()->setFocus();
        QTest::keyClicks(alan(), QStringLiteral("Ikinci"));
        QTest::keyClick(alan(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(alan(), QStringLiteral("satir"));
        QCOMPARE(alan()->toPlainText(), QStringLiteral("Ikinci\nsatir"));
        polls.insert(QStringLiteral("101"), {hazir(101, "Ikinci satir", "Cevap")});
        QSignalSpy bitti(ekran, &AileyeSorEkrani::soruBitti);
        QTest::keyClick(alan(), Qt::Key_Return);
        QVERIFY(bitti.wait());
        QTRY_COMPARE(ozet(ekran->sohbet()), (QStringList{"Birinci → -", "Ikinci\nsatir → Cevap"}));
        // The first job is asked for no more.
        const qsizetype birinciSoruldu = o->servis.istekler("yz_is").size();
        polls.insert(QStringLiteral("100"), {hazir(100, "Birinci", "Gec")});
        QTest::qWait(150);
        for (const auto& i : o->servis.istekler("yz_is").mid(birinciSoruldu))
            QCOMPARE(i.deger(QStringLiteral("id")), QStringLiteral("101"));
        QCOMPARE(ozet(ekran->sohbet()).first(), QStringLiteral("Birinci → -"));
        sor(QStringLiteral("Üçüncü"), {});
        QCOMPARE(sonSoru(), soruGovdesi("Üçüncü", R"([{"soru":"Ikinci\nsatir","yanit":"Cevap"}])"));
    }

    // The chips stand only while the conversation is empty; a press fills the field, in the
    // chosen language, and sends nothing. The field keeps 600 characters.
    void oneriler() {
        ac();
        const auto cipler = ekran->findChildren<QPushButton*>(QStringLiteral("oneri"));
        QCOMPARE(cipler.size(), 3);
        QStringList metinler;
        for (auto* c : cipler) metinler << c->text();
        QCOMPARE(metinler, (QStringList{"Dedemin kardeşleri kimler?", "Ailemizde en uzun yaşayan kim?",
                                        "Annemin tarafında kaç kuşak biliniyor?"}));
        QTest::mouseClick(cipler[1], Qt::LeftButton);
        QCOMPARE(alan()->toPlainText(), QStringLiteral("Ailemizde en uzun yaşayan kim?"));
        QTest::qWait(50);
        QVERIFY(o->servis.istekler("yz_sohbet_iste").isEmpty());
        alan()->setPlainText(QString(700, u'a'));
        QCOMPARE(alan()->toPlainText().size(), AileyeSorEkrani::kEnFazlaHarf);
        QCOMPARE(alan()->placeholderText(), QStringLiteral("Örn. Dedemin kardeşleri kimler?"));
        sorVeYanitla(QStringLiteral("Ailemizde en uzun yaşayan kim?"), QStringLiteral("Ali"));
        QVERIFY(!ekran->findChild<QWidget*>(QStringLiteral("oneriler"))->isVisibleTo(ekran));
    }

    // The list runs to its end once an answer is laid out, over 250 ms, easing out.
    void asagi() {
        QByteArray cok;
        for (int i = 3; i >= 1; --i)
            cok += (cok.isEmpty() ? "" : ",") +
                   hazir(i, "Soru " + QByteArray::number(i),
                         "Uzun bir yanıt " +
                             QByteArray("ki satırlar boyunca sürer ve sayfayı doldurur. ").repeated(8));
        ac(isler(cok));
        auto* cubuk = ekran->findChild<QScrollArea*>(QStringLiteral("sohbetListesi"))->verticalScrollBar();
        QVERIFY(cubuk->maximum() > 0);
        QTRY_COMPARE(cubuk->value(), cubuk->maximum());
        auto* kayma = ekran->findChild<QPropertyAnimation*>();
        QCOMPARE(kayma->duration(), AileyeSorEkrani::kKaydirmaMs);
        const QEasingCurve e = kayma->easingCurve();
        QVERIFY(e.valueForProgress(0.25) > 0.35);
        QCOMPARE(e.valueForProgress(1.0), 1.0);
        sorVeYanitla(QStringLiteral("Bir daha"),
                     QStringLiteral("Yine ") + QStringLiteral("uzun bir yanıt. ").repeated(20));
        QTRY_COMPARE(cubuk->value(), cubuk->maximum());
    }

    // Hostile opening answers: the chat takes up what it can read and stays usable.
    void bozukCevaplar_data() {
        bozuk_cevap::satirlar(
            {{QStringLiteral("yz_islerim"), isler(hazir(5, "Q5", "A5 [#2] [anı:1]") +
                                                  R"(,{"id":4,"durum":"kuyruk","sira":1,"soru":"Q4"})")}});
    }
    void bozukCevaplar() {
        QFETCH(QByteArray, govde);
        ac(govde);
        QVERIFY(ekran->sohbet().size() <= 2);
        alan()->setPlainText(QStringLiteral("Yine sor"));
        QSignalSpy bitti(ekran, &AileyeSorEkrani::soruBitti);
        QTest::keyClick(alan(), Qt::Key_Return);
        QTRY_COMPARE(bitti.size(), 1);
        QCOMPARE(ekran->sohbet().last().soru, QStringLiteral("Yine sor"));
    }

    void gorsel_data() { dilOlcekSatirlari(); }
    void gorsel() {
        QFETCH(QString, dil);
        QFETCH(double, olcek);
        const QString ek = dil + (olcek == 1.0 ? QStringLiteral("_1_0") : QStringLiteral("_1_3"));
        ac();
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aileye_sor_bos_") + ek).isEmpty());
        o->gezgin->pop();
        QTRY_COMPARE(o->gezgin->derinlik(), 1);
        ac(isler(R"({"id":3,"durum":"isleniyor","soru":"Annemin tarafında kaç kuşak biliniyor?"},)" +
                 hazir(2, "Dedemin kardeşleri kimler?",
                       "Dedeniz **Ali Yılmaz** [#1] için ağaçta iki kardeş var: Ayşe [#2] ve Can [#3]. "
                       "Düğün fotoğrafında birlikteler. [anı:7]")));
        QTest::qWait(400);
        QVERIFY(!resimKaydet(o->gezgin.get(), QStringLiteral("aileye_sor_sohbet_") + ek).isEmpty());
    }
};

QTEST_MAIN(TstAileyeSorEkrani)
#include "tst_aileye_sor_ekrani.moc"
