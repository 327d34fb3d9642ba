// A shown person profile taking a new answer of `kisi_getir` in place (goal: at most 5 ms): a
// person with 10 other names, 10 places and 10 sources, 2 parent families and 3 partner families
// of 5 children each. The selected tab, the scroll position and the build must stay
// (bench/README.md).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>

#include "destek/oturum.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ortak/ana.h"
#include "widgets/kaydirma_sayfasi.h"

namespace {

// Each `arg` call fills the lowest-numbered marker left, so the order of the calls must follow %1,
// %2, %3. The name goes into the JSON unescaped, so it must hold no quote or backslash.
QByteArray kisiHaritasi(int id, const QString& ad) {
    return QStringLiteral(
               R"({"id":%1,"ad":"%2","soyad":"Yılmaz","dogum_tarih":"1960-01-0%3","vefat_durum":"yasiyor"})")
        .arg(id)
        .arg(ad)
        .arg(id % 9 + 1)
        .toUtf8();
}

// The answer; `tur` changes the occupation and the biography, so every apply has work to do.
QByteArray cevap(int tur) {
    QByteArray adlar, yerler, kaynaklar, ebeveyn, es;
    // Each item opens with a QByteArray holding the separator, empty for the first. This keeps the
    // arrays free of a leading comma and makes the `+` chain join byte arrays rather than bare
    // literals.
    for (int i = 0; i < 10; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        adlar += QByteArray(i ? "," : "") + R"({"id":)" + n + R"(,"ad":"Ad )" + n +
                 R"(","soyad":"Soyad","alfabe":"latn","dil":"tr","tur":"takma","not":"","sil":true})";
        yerler += QByteArray(i ? "," : "") + R"({"id":)" + n + R"(,"ad":"Yer )" + n +
                  R"(","tur":"yasadi","sil":true})";
        kaynaklar +=
            QByteArray(i ? "," : "") + R"({"id":)" + n +
            R"(,"tur":"belge","alan":"dogum_tarih","baslik":"Kaynak )" + n +
            R"(","sayfa":"3","aciklama":"","ekleyen":"Ayşe","olusturma":"2024-05-01 10:00:00","sil":false})";
    }
    // Ids stay distinct across the families: parents take 100 to 103, children 200 + 10 * i + c
    // (the second family has 210 to 214) and partners 300 to 302. More than ten children in a
    // family would run into the next one's ids.
    for (int i = 0; i < 2; ++i)
        ebeveyn += QByteArray(i ? "," : "") + R"({"es1":)" + kisiHaritasi(100 + 2 * i, "Baba") +
                   R"(,"es2":)" + kisiHaritasi(101 + 2 * i, "Anne") + R"(,"bag1":"biyolojik","bag2":"uvey"})";
    for (int i = 0; i < 3; ++i) {
        QByteArray cocuklar;
        for (int c = 0; c < 5; ++c)
            cocuklar += QByteArray(c ? "," : "") + kisiHaritasi(200 + 10 * i + c, "Çocuk");
        es +=
            QByteArray(i ? "," : "") + R"({"es":)" + kisiHaritasi(300 + i, "Eş") +
            R"(,"tur":"resmi_nikah","baslangic_tarih":"1985-06-01","baslangic_hassasiyet":"tam","bitis_neden":"","cocuklar":[)" +
            cocuklar + "]}";
    }
    const QByteArray meslek = tur ? QByteArray("Doktor") : QByteArray("Öğretmen");
    // The names, places and sources close inside `kisi`, while both family lists sit at the top
    // level beside it. A piece moved across the `]}` lands in the wrong object.
    return QByteArray(
               R"({"ok":true,"kisi":{"id":1,"ad":"Ali","ikinci_ad":"Rıza","soyad":"Yılmaz","kizlik_soyadi":"","lakap":"Hoca",)"
               R"("cinsiyet":"E","dogum_tarih":"1950-03-12","dogum_hassasiyet":"tam","dogum_yeri":"Trabzon",)"
               R"("vefat_durum":"yasiyor","meslek":")") +
           meslek + R"(","biyografi":"Uzun yıllar )" + meslek +
           R"( olarak çalıştı.","maske":"","kendisi":false,"bagli":true,"onay_durum":"onaylandi","adlar":[)" +
           adlar + R"(],"yerler":[)" + yerler + R"(],"kaynaklar":[)" + kaynaklar +
           R"(]},"yetki":{"duzenle":true},"akrabalik":{"tur":"kan","ad":"Dedeniz","aciklama":"babanızın babası"},)"
           R"("olusturan":"Ayşe","ebeveyn_aileleri":[)" +
           ebeveyn + R"(],"es_aileleri":[)" + es + "]}";
}

void BM_ProfilGuncelleme(benchmark::State& state) {
    Oturum o;
    o.servis.yanitla("bagli_agaclar", YerelYanit::json(R"({"ok":true,"baglantilar":[]})"));
    o.servis.yanitla("kisi_getir", YerelYanit::json(cevap(0)));
    o.yukle();
    o.gezgin->resize(420, 500);
    auto* e = new KisiProfilEkrani(o.baglam, 1);
    o.gezgin->kokIcerikAyarla(e);
    o.gezgin->show();
    while (e->yukluyor() || e->hal() != Ekran::Hal::Icerik)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The scroll range depends on the layout, so pending events run before the maximum is read.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    auto* kaydirma = e->bilgiler()->verticalScrollBar();
    // Halfway down, a jump to the top or to the end would both change the value compared after the
    // loop.
    kaydirma->setValue(kaydirma->maximum() / 2);
    const int konum = kaydirma->value();
    const int kurulum = e->kurulumSayisi();
    // Parsed ahead to keep JSON work out of the timing. The screen already shows `cevap(0)`, so
    // `cevap(1)` comes first and each apply differs from what is shown.
    const Kayit cevaplar[2] = {*Kayit::ayristir(cevap(1)), *Kayit::ayristir(cevap(0))};

    int tur = 0;
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        e->cevapUygula(cevaplar[tur]);
        // What the update leaves for the layout is part of showing it.
        QApplication::processEvents();
        state.SetIterationTime(double(saat.nsecsElapsed()) * 1e-9);
        tur ^= 1;
    }
    // Compared after the loop with the values taken before it, so the checks add nothing to the
    // measured times.
    if (e->kurulumSayisi() != kurulum || kaydirma->value() != konum ||
        e->sekmeler()->currentIndex() != KisiProfilEkrani::BilgilerSekmesi)
        state.SkipWithError("the profile was built again, or lost its tab or scroll position");
    state.counters["ekran_kurulumu"] = e->kurulumSayisi() - kurulum;
}
// Manual time makes the benchmark count the seconds passed to `SetIterationTime`, so only the
// apply and its event processing are reported.
BENCHMARK(BM_ProfilGuncelleme)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ana::calistir(argc, argv); }
