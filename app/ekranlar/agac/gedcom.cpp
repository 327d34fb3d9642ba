/*
 * Moves family trees in and out as GEDCOM files. An import picks a file, checks its name and size,
 * uploads it under a progress dialog, shows the report and then reloads the session onto the new
 * tree. An export may first ask about living people, then downloads the data, writes it to a
 * private file and hands that to the platform's sharing. Both hold the asking widget in a QPointer
 * and test it after waits, since it can close at any of them. The upload and the reload belong to
 * the session instead, so they go on without that widget.
 */
#include "ekranlar/agac/gedcom.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/diyalog_govdesi.h"
#include "platform/ozel_dosya.h"
#include "platform/platform.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/yazi.h"

namespace gedcom {

namespace {

// The sub-folder of the private per-user folder that holds the exports; a later export of a
// tree of the same name replaces the file.
const QString kKlasor = QStringLiteral("gedcom");
// The export dialog's answers (a dismissal gives none).
constexpr int kYasayanlarsiz = 1;
// Both answers are above 0 because gedcomDisaAktar() uses 0 for a result that is not an int.
constexpr int kYasayanlarla = 2;
// The report's width, and the most its scrolling part takes of the window's height.
constexpr int kRaporGenisligi = 300;
constexpr int kRaporYuksekligi = 440;
// The cap of the warnings list, which scrolls on its own inside the report.
constexpr int kUyariYuksekligi = 180;

QString sayiMetni(qint64 n) { return QString::number(n); }

// Keeps a scroll page as tall as its content at its present width, up to `enFazla`: a short
// report shows whole, with no bar taking width from it; a long one scrolls.
class IcerikYuksekligi : public QObject {
public:
    // Parented to the page it watches, so it goes with the page and the callers need not keep it.
    IcerikYuksekligi(KaydirmaSayfasi* sayfa, int enFazla) : QObject(sayfa), sayfa_(sayfa), enFazla_(enFazla) {
        sayfa->installEventFilter(this);
    }
    // Returns false so that the page still handles the event itself. A resize can change the
    // width, and with it the height that wrapped text needs.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (nesne == sayfa_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) uydur();
        return false;
    }
    // Content 300 high under a cap of 440 gives a minimum of 300; content 900 high gives 440 and
    // scrolls. An unchanged height is skipped, since setting the minimum can itself cause a resize
    // that leads back here.
    void uydur() {
        QLayout* d = sayfa_->duzen();
        const int yukseklik = d->hasHeightForWidth() ? d->totalHeightForWidth(sayfa_->width())
                                                     : sayfa_->icerik()->sizeHint().height();
        const int hedef = qMin(yukseklik, enFazla_);
        if (sayfa_->minimumHeight() != hedef) sayfa_->setMinimumHeight(hedef);
    }

private:
    KaydirmaSayfasi* sayfa_;
    int enFazla_;
};

// A label at the leading side and its number at the trailing side.
QHBoxLayout* sayiSatiri(const char* ad, const QString& etiket, qint64 sayi, QWidget* ebeveyn) {
    auto* satir = new QHBoxLayout;
    satir->addWidget(new Yazi(etiket, tema::Rol::Govde, ebeveyn), 1);
    auto* deger = new Yazi(sayiMetni(sayi), tema::Rol::Vurgu, ebeveyn);
    deger->setObjectName(QLatin1String(ad));
    // Without this a screen reader would meet a bare number with no hint of what it counts.
    deger->setAccessibleName(etiket);
    satir->addWidget(deger, 0, Qt::AlignTrailing);
    return satir;
}

QWidget* ilerlemeIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("gedcomIlerleme"));
    auto* d = new QHBoxLayout(icerik);
    d->setContentsMargins(tema::pay::esit(tema::aralik::kucuk));
    d->setSpacing(tema::aralik::genis);
    d->addWidget(new DonenHalka(24, tema::renk::yesil, icerik));
    auto* metin = new Yazi(dil::ce(QStringLiteral("GEDCOM dosyası aktarılıyor…")), tema::Rol::Govde, icerik);
    metin->setObjectName(QStringLiteral("ilerlemeMetni"));
    d->addWidget(metin, 1);
    // Nothing to press: the focus rests on the words, which a screen reader then reads.
    metin->setFocusPolicy(Qt::StrongFocus);
    return icerik;
}

// The dialog's result is one of the two int answers, or an invalid QVariant for the cancel button,
// which the caller treats like a dismissal.
QWidget* disaAktarmaIcerigi() {
    auto* icerik = new QWidget;
    QVBoxLayout* d = diyalog_govdesi::kur(icerik, QStringLiteral("gedcomDisaAktarma"),
                                          dil::ce(QStringLiteral("GEDCOM olarak dışa aktar")));
    auto* anahtar = new Anahtar(dil::ce(QStringLiteral("Yaşayan kişilerin bilgilerini de ekle")), {}, icerik);
    anahtar->setObjectName(QStringLiteral("yasayanlar"));
    d->addWidget(anahtar);
    auto* not_ =
        Yazi::paragraf(dil::ce(QStringLiteral("Varsayılan olarak yaşayan kişilerin tarih, yer ve notları "
                                              "dosyaya eklenmez; gizli profillerin ayrıntısı hiç yazılmaz.")),
                       tema::Rol::Aciklama, icerik);
    not_->renkAta(tema::renk::gri);
    d->addWidget(not_);
    // The switch travels in the result: the content is gone once the dialog closes.
    auto* aktar = diyalog_govdesi::dugme(
        "disaAktar", dil::ce(QStringLiteral("Dışa aktar")), DugmeTuru::Dolu, icerik,
        [anahtar] { return QVariant(anahtar->isChecked() ? kYasayanlarla : kYasayanlarsiz); });
    aktar->setDefault(true);
    diyalog_govdesi::dugmeSirasi(
        d, {diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik,
                                   [] { return QVariant(); }),
            aktar});
    return icerik;
}

// The id of an import answer: a number taken as an integer; anything else, or none, is no tree.
std::optional<qint64> agacKimligi(const Kayit& deger) {
    if (!deger.sayiMi()) return std::nullopt;
    const qint64 id = yardimci::sayim(deger);
    // Zero and negative numbers are no tree either: 12 gives 12, 0 gives nullopt.
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// The reload after a new tree: the load's own failure lands in Durum's error.
QCoro::Task<void> yenidenYukleIc(Baglam& b, QPointer<QWidget> soran, qint64 id) {
    // Runs on when `soran` has closed, so the session may end meanwhile: the state is watched,
    // and the context is touched only while `soran` stands.
    QPointer<Durum> durum(b.durum);
    if (!durum) co_return;
    try {
        co_await durum->hepsiniYukle();
        // The session may have ended during the load, and then there is no state left to select a
        // tree in.
        if (!durum) co_return;
        // After a failed load the new tree is not selected; the message is shown only while the
        // asking widget stands.
        if (const std::optional<QString> hata = durum->hata()) {
            if (soran) geri_bildirim::mesaj(b, *hata, true);
            co_return;
        }
        co_await durum->agacSec(id);
    } catch (const std::exception& e) {
        if (soran) geri_bildirim::hataGoster(b, soran, e);
    }
}

}  // namespace

// Judges only the name and the size, the name first; the content is not read here. Case does not
// matter, so "AILE.GED" passes while "aile.ged.txt" does not, and a file of exactly kEnBuyukBoyut
// bytes is still accepted.
std::optional<QString> dosyaHatasi(const QString& dosyaAdi, qint64 boyut) {
    if (!dosyaAdi.endsWith(QStringLiteral(".ged"), Qt::CaseInsensitive))
        return dil::ce(QStringLiteral("Lütfen .ged uzantılı bir GEDCOM dosyası seçin."));
    if (boyut > kEnBuyukBoyut) return dil::ce(QStringLiteral("GEDCOM dosyası en fazla 20 MB olabilir."));
    return std::nullopt;
}

// Turns the tree's name into a file name without its extension, dropping control characters and
// those Windows forbids in names rather than replacing them: "Anne/Baba: 1" becomes "AnneBaba 1".
QString disaAktarmaAdi(const Kayit& agac) {
    const QString ad = agac["ad"].metin(QStringLiteral("aile"));
    QString temiz;
    temiz.reserve(ad.size());
    for (const QChar c : ad) {
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c)) continue;
        temiz += c;
    }
    temiz = temiz.trimmed();
    return temiz.isEmpty() ? QStringLiteral("aile") : temiz;
}

// Lists each skipped tag with its count, in the order of the fields: NOTE with 3 and OBJE with 2
// give "NOTE (3), OBJE (2)".
QString etiketSatiri(const Kayit& etiketler) {
    QStringList parcalar;
    for (const Kayit::Alan& a : etiketler.alanlar())
        parcalar << a.anahtar + QStringLiteral(" (") + sayiMetni(yardimci::sayim(a.deger)) + u')';
    return parcalar.join(QStringLiteral(", "));
}

// The same counts added up, so NOTE with 3 and OBJE with 2 give 5; no tags give 0.
qint64 etiketToplami(const Kayit& etiketler) {
    qint64 toplam = 0;
    for (const Kayit::Alan& a : etiketler.alanlar()) toplam += yardimci::sayim(a.deger);
    return toplam;
}

// Builds the report dialog from the service's answer. A report or tag list that is not an object
// is replaced by an empty one, so the lookups below run on an object in either case. The title and
// the button stay outside the scrolling page and so remain in view however long the report is.
QWidget* raporIcerigi(const Kayit& ham) {
    const Kayit rapor = ham.nesneMi() ? ham : Kayit::nesne();
    const Kayit etiketler =
        rapor["atlanan_etiketler"].nesneMi() ? rapor["atlanan_etiketler"] : Kayit::nesne();

    auto* icerik = new QWidget;
    QVBoxLayout* dis = diyalog_govdesi::kur(icerik, QStringLiteral("gedcomRaporu"),
                                            dil::ce(QStringLiteral("İçe aktarma tamamlandı")));
    icerik->setMinimumWidth(kRaporGenisligi);

    auto* sayfa = new KaydirmaSayfasi(icerik);
    sayfa->setObjectName(QStringLiteral("raporSayfasi"));
    QWidget* ic = sayfa->icerik();
    auto* d = sayfa->duzen();
    d->setSpacing(tema::aralik::orta);

    auto* ozet = Yazi::paragraf(dil::ce(QStringLiteral("{x} kişi, {y} aile aktarıldı"),
                                        {{QStringLiteral("x"), sayiMetni(yardimci::sayim(rapor["kisi"]))},
                                         {QStringLiteral("y"), sayiMetni(yardimci::sayim(rapor["aile"]))}}),
                                tema::Rol::VurguBuyuk, ic);
    ozet->setObjectName(QStringLiteral("raporOzeti"));
    d->addWidget(ozet);
    const QString dosya = rapor.alan("dosya");
    if (!dosya.isEmpty()) {
        auto* dosyaYazisi = Yazi::paragraf(dosya, tema::Rol::Dipnot, ic);
        dosyaYazisi->setObjectName(QStringLiteral("raporDosyasi"));
        dosyaYazisi->renkAta(tema::renk::gri);
        d->addWidget(dosyaYazisi);
    }
    d->addLayout(sayiSatiri("anlasilamayanTarih", dil::ce(QStringLiteral("Anlaşılamayan tarih")),
                            yardimci::sayim(rapor["anlasilamayan_tarih"]), ic));
    d->addLayout(sayiSatiri("kirikBaglanti", dil::ce(QStringLiteral("Kırık bağlantı")),
                            yardimci::sayim(rapor["kirik_baglanti"]), ic));
    d->addLayout(sayiSatiri("atlananEtiketler", dil::ce(QStringLiteral("Atlanan etiketler")),
                            etiketToplami(etiketler), ic));
    // The total above is shown even when it is 0; the line naming the tags is added only when
    // there are some.
    if (etiketler.boyut() > 0) {
        auto* satir = Yazi::paragraf(etiketSatiri(etiketler), tema::Rol::Dipnot, ic);
        satir->setObjectName(QStringLiteral("etiketSatiri"));
        satir->renkAta(tema::renk::gri);
        d->addWidget(satir);
    }

    const std::vector<Kayit> uyarilar = rapor["uyarilar"].ogeler();
    if (!uyarilar.empty()) {
        auto* baslik = new Yazi(dil::ce(QStringLiteral("Uyarılar")), tema::Rol::BolumBasligi, ic);
        baslik->setObjectName(QStringLiteral("uyarilarBasligi"));
        d->addWidget(baslik);
        auto* alan = new KaydirmaSayfasi(ic);
        alan->setObjectName(QStringLiteral("uyarilar"));
        // The maximum set here and the minimum from IcerikYuksekligi work together: a short list
        // gets at least the height of its content, a long one stops at 180 and scrolls.
        alan->setMaximumHeight(kUyariYuksekligi);
        alan->duzen()->setSpacing(tema::aralik::dar);
        for (const Kayit& u : uyarilar) {
            auto* satir =
                Yazi::paragraf(QStringLiteral("• ") + u.metin(), tema::Rol::GovdeKucuk, alan->icerik());
            alan->duzen()->addWidget(satir);
        }
        (new IcerikYuksekligi(alan, kUyariYuksekligi))->uydur();
        d->addWidget(alan);
    }

    auto* kapanis =
        Yazi::paragraf(dil::ce(QStringLiteral("Her kişiye \"GEDCOM içe aktarma\" kaynağı eklendi; "
                                              "anlaşılamayan tarihler kaynak notunda korunur.")),
                       tema::Rol::Aciklama, ic);
    kapanis->setObjectName(QStringLiteral("raporNotu"));
    kapanis->renkAta(tema::renk::gri);
    d->addWidget(kapanis);
    d->addStretch();
    (new IcerikYuksekligi(sayfa, kRaporYuksekligi))->uydur();
    // The stretch gives the page the spare height and keeps the button below it.
    dis->addWidget(sayfa, 1);

    auto* tamam = diyalog_govdesi::dugme("tamam", dil::ce(QStringLiteral("Tamam")), DugmeTuru::Dolu, icerik,
                                         [] { return QVariant(); });
    tamam->setDefault(true);
    diyalog_govdesi::dugmeSirasi(dis, {tamam});
    return icerik;
}

// Gives the new tree's id only when the import succeeded and the asking widget still stands.
// nullopt covers a cancelled choice, a refused file, a failed upload, an answer without an id and
// a closed screen, so it does not prove that nothing was imported. A failed reload reports itself
// and the id is still returned.
QCoro::Task<std::optional<qint64>> gedcomIceAktar(Baglam& b, QWidget* soranW, QString ad) {
    QPointer<QWidget> soran(soranW);
    DosyaSecici* secici = b.platform.dosyaSecici;
    if (!secici || !b.api || !b.sunum) co_return std::nullopt;
    const QList<DosyaFiltresi> herTur;  // any file: the name is checked below
    const std::optional<QString> yol = co_await secici->dosyaSec(herTur);
    if (!yol || !soran) co_return std::nullopt;

    const QFileInfo bilgi(*yol);
    if (const auto hata = dosyaHatasi(bilgi.fileName(), bilgi.size())) {
        geri_bildirim::mesaj(b, *hata, true);
        co_return std::nullopt;
    }

    // Neither a click outside nor Esc closes it: it goes when the upload ends.
    QPointer<QWidget> ilerleme = ilerlemeIcerigi();
    // Started without waiting: this dialog ends only when kapat() closes it, so awaiting it here
    // would keep the upload from ever starting.
    gorev::baslat(b.sunum->diyalog(ilerleme, KatmanSecenek{.disaridanKapanir = false, .escKapatir = false}));
    // Used on both ways out of the upload; the QPointer is null if the dialog has already been
    // destroyed.
    auto kapat = [&ilerleme] {
        if (ilerleme) Gezgin::kapat(ilerleme);
    };

    FormAlanlari alanlar;
    const QString temizAd = ad.trimmed();
    // A name of nothing but blanks is left out of the form instead of being sent empty.
    if (!temizAd.isEmpty()) alanlar.append({QStringLiteral("ad"), temizAd});
    const QString eylem = QStringLiteral("gedcom_ice_aktar");
    const QString alan = QStringLiteral("dosya");
    Kayit cevap;
    try {
        // The user's upload is the session's: closing the screen neither aborts it nor skips
        // the reload onto the tree it made.
        cevap = co_await oturum_isleri::calistir(
            b, b.api->dosyaGonder(eylem, alan, *yol, alanlar, oturum_isleri::sahibi(b)));
    } catch (const std::exception& e) {
        kapat();
        if (soran) geri_bildirim::hataGoster(b, soran, e);
        co_return std::nullopt;
    }
    // Closed before the report opens, as the failure path does before its message, so neither has
    // to share the window with a dialog the user cannot dismiss.
    kapat();

    const std::optional<qint64> id = agacKimligi(cevap["agac_id"]);
    // Shown even when the answer carried no tree id. The wait lasts until the user closes the
    // report, so the switch to the new tree does not happen behind it.
    if (soran) co_await b.sunum->diyalog(raporIcerigi(cevap["rapor"]));
    if (!id) co_return std::nullopt;
    // Also runs when the asking widget has closed and the report was skipped, so the imported tree
    // is still loaded and selected.
    co_await oturum_isleri::calistir(b, yenidenYukleIc(b, soran, *id));
    if (!soran) co_return std::nullopt;
    co_return id;
}

// Exports the tree selected in the session. A missing service, a cancelled question or no selected
// tree ends it without a message; failures from the download onwards go through the catch at the
// end.
QCoro::Task<void> gedcomDisaAktar(Baglam& b, QWidget* soranW) {
    QPointer<QWidget> soran(soranW);
    if (!b.api || !b.durum || !b.sunum) co_return;
    bool yasayanlar = false;
    // Below role level 4 the question is skipped and `yasayanlar` stays false.
    if (b.durum->rolSv() >= 4) {
        const QVariant cevap = co_await b.sunum->diyalog(disaAktarmaIcerigi());
        if (!soran) co_return;
        // The cancel button and a dismissal leave no int, so they become 0, match neither answer
        // and end the export here.
        const int secim = cevap.typeId() == QMetaType::Int ? cevap.toInt() : 0;
        if (secim != kYasayanlarsiz && secim != kYasayanlarla) co_return;
        yasayanlar = secim == kYasayanlarla;
    }
    // Read after the dialog, so the export takes the tree that is selected now, not the one
    // selected when the question opened.
    const std::optional<qint64> agacId = b.durum->agacId();
    if (!agacId) co_return;
    geri_bildirim::mesaj(b, dil::ce(QStringLiteral("GEDCOM dosyası hazırlanıyor…")));

    try {
        Sorgu sorgu{{QStringLiteral("agac_id"), *agacId}};
        // Sent only when the switch was on; without the parameter the request asks for the default
        // export.
        if (yasayanlar) sorgu.append({QStringLiteral("yasayanlar"), QStringLiteral("dahil")});
        // The download is the asking screen's: it ends with it.
        const QByteArray veri = co_await b.api->hamGet(sorgu, soranW);
        if (!soran) co_return;
        const QString dosyaAdi = disaAktarmaAdi(b.durum->agac()) + QStringLiteral(".ged");
        const std::optional<QString> yol = ozel_dosya::kaydet(dosyaAdi, veri, kKlasor);
        // Thrown rather than returned, like the missing share service below, so that both reach
        // the user through the same catch as a failed download.
        if (!yol) throw std::runtime_error("the export could not be written");
        Paylasim* paylasim = b.platform.paylasim;
        if (!paylasim) throw std::runtime_error("no share road");
        PaylasimIcerigi icerik;
        // Sharing goes by path, so the file has to be written before this point.
        icerik.dosyalar = {*yol};
        icerik.konu = QFileInfo(*yol).fileName();
        icerik.tur = QStringLiteral("text/plain");
        co_await paylasim->paylas(icerik);
    } catch (const std::exception& e) {
        if (soran) geri_bildirim::hataGoster(b, soran, e);
    }
}

// Makes the export reachable as a route. It hands back an empty Yok whatever happened, because
// gedcomDisaAktar() tells the user about failures itself.
void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::gedcomDisaAktar, [](Baglam& b, QWidget* kimden, Yok) -> QCoro::Task<Yok> {
        co_await gedcomDisaAktar(b, kimden);
        co_return Yok{};
    });
}

}  // namespace gedcom
