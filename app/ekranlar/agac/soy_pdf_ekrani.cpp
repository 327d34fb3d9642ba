/*
 * Takes the user from a PDF to new people in the tree with two service calls. sec uploads the
 * chosen document and keeps the answer in onizleme_, whose presence decides which of the two
 * halves built by kur is visible. uygula sends back the answer's confirmation value with the
 * numbers of the unticked rows, then closes the screen. Both hold mesgul_ during their request, so
 * neither starts while the other's is running. The numbers in atlanan_ are places in the preview's
 * list, so rows must be filled in the answer's own order.
 */
#include "ekranlar/agac/soy_pdf_ekrani.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "platform/platform.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace soy_pdf_ekrani {

QString tarihMetni(const QString& tarih, const QString& hassasiyet) {
    if (hassasiyet == u"yil") return tarih.left(4);
    // Cutting a short text by position would leave holes: "1950-03" would come out as ".03.1950".
    if (tarih.size() < 10) return tarih;
    // Only the first ten characters count, so a time after the date is dropped.
    return tarih.mid(8, 2) + u'.' + tarih.mid(5, 2) + u'.' + tarih.left(4);
}

// Builds the line from parts joined by " · ", leaving out an unknown birth date. A father born in
// 1920 and dead in 1985, both known by year only and not yet in the tree, reads as kinship,
// "1920", "† 1985" and the text for a new person.
QString altBaslik(const Kayit& kisi) {
    QStringList parcalar{kisi["yakinlik"].metin()};
    const QString dogum = kisi.alan("dogum_tarih");
    if (!dogum.isEmpty()) parcalar << tarihMetni(dogum, kisi.alan("dogum_hassasiyet"));
    // A death without a date still gets its "† " sign, so the person is not taken for living.
    if (kisi["vefat"].dogru()) {
        const QString vefat = kisi.alan("vefat_tarih");
        parcalar << QStringLiteral("† ") +
                        (vefat.isEmpty() ? QString() : tarihMetni(vefat, kisi.alan("vefat_hassasiyet")));
    }
    const QString mevcut = kisi["mevcut"].metin();
    parcalar << (mevcut.isEmpty()
                     ? dil::ce(QStringLiteral("Yeni kişi"))
                     : dil::ce(QStringLiteral("{ad} ile eşleşecek"), {{QStringLiteral("ad"), mevcut}}));
    return parcalar.join(QStringLiteral(" · "));
}

void kaydet(Rotalar& rotalar) {
    // The page's result type is bool, matching the true that uygula closes it with.
    rotalar.kaydet(agac_rotalari::soyPdf,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<bool>(b, new SoyPdfEkrani(b)); });
}

}  // namespace soy_pdf_ekrani

void AtlananSiralar::ayarla(int sira, bool atla) {
    // Removing first keeps each number in the list at most once: skipping row 3 twice still sends
    // a single 3, and ticking a row that was not skipped changes nothing.
    siralar_.removeAll(sira);
    if (atla) siralar_.append(sira);
}

SoyPdfEkrani::SoyPdfEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("soyPdfEkrani"));
}

// Both halves are built on each call and start without data; guncelle fills them and shows the
// right one. A preview already read therefore survives a rebuild, as it lives in the members and
// not in the widgets.
void SoyPdfEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = agac_sayfasi::kur(sayfa, dil::ce(QStringLiteral("e-Devlet soy belgesinden ağaç kur")),
                                       QStringLiteral("soyPdfKaydirma"));
    QWidget* ic = kaydirma->icerik();
    QBoxLayout* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::sayfa);

    // Before a preview.
    giris_ = agac_sayfasi::kolon(ic, QStringLiteral("giris"), tema::aralik::orta);
    QVBoxLayout* gd = agac_sayfasi::duzen(giris_);
    auto* tanitim =
        new Yazi(dil::ce(QStringLiteral("Kendi indirdiğiniz \"Alt-Üst Soy Bilgisi\" belgesindeki kişileri ve "
                                        "aile bağlarını ağaca ekler.")),
                 tema::Rol::GovdeBuyuk, giris_);
    tanitim->setWordWrap(true);
    gd->addWidget(tanitim);
    const char* adimlar[] = {
        dil::metin("e-Devlet'e girin ve \"Alt-Üst Soy Bilgisi Sorgulama\" hizmetini açın."),
        dil::metin("Sonucu PDF olarak indirin."),
        dil::metin("PDF'i aşağıdan seçin; önce bir önizleme gösterilir, onaylamadan hiçbir şey eklenmez.")};
    int n = 0;
    for (const char* adim : adimlar) {
        // The number goes before the translated text and also into the object name, so the steps
        // run from "1. " and adim1 to "3. " and adim3.
        auto* y = new Yazi(QStringLiteral("%1. ").arg(++n) + dil::ce(QString::fromUtf8(adim)),
                           tema::Rol::Govde, giris_);
        y->setObjectName(QStringLiteral("adim%1").arg(n));
        y->setWordWrap(true);
        gd->addWidget(y);
    }
    auto* kutu = new QFrame(giris_);
    kutu->setObjectName(QStringLiteral("gizlilik"));
    tema::turAta(kutu, tema::Tur::OlumluKutu);
    auto* kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(tema::pay::satir);
    auto* gizlilik = new Yazi(
        dil::ce(QStringLiteral("T.C. kimlik numaraları okunmaz, saklanmaz ve gösterilmez. PDF okunur "
                               "okunmaz sunucudan silinir. Yalnız ad, soyad, doğum ve ölüm bilgisi "
                               "ile yakınlık derecesi alınır.")),
        tema::Rol::GovdeKucuk, kutu);
    gizlilik->setWordWrap(true);
    kd->addWidget(gizlilik);
    gd->addWidget(kutu);
    oku_ = new Dugme(dil::ce(QStringLiteral("Belgeyi oku")), DugmeTuru::Dolu, giris_);
    oku_->setObjectName(QStringLiteral("belgeyiOku"));
    okuHalkasi_ = agac_sayfasi::halkaKoy(oku_);
    connect(oku_, &QPushButton::clicked, this, [this] { gorev::baslat(sec()); });
    gd->addSpacing(tema::aralik::az);
    gd->addWidget(oku_);
    d->addWidget(giris_);

    // With a preview.
    onizlemeSayfasi_ = agac_sayfasi::kolon(ic, QStringLiteral("onizlemeSayfasi"), tema::aralik::kucuk);
    QVBoxLayout* od2 = agac_sayfasi::duzen(onizlemeSayfasi_);
    ozet_ = new Yazi(QString(), tema::Rol::Govde, onizlemeSayfasi_);
    ozet_->setObjectName(QStringLiteral("ozet"));
    ozet_->setWordWrap(true);
    od2->addWidget(ozet_);
    satirlar_ = new SatirListesi(onizlemeSayfasi_);
    // The preview's people have no id: a person is the record as read, once per time it comes.
    satirlar_->anahtarAta([](const Kayit& k) { return QString::fromUtf8(k.yaz()); });
    // The first function makes an empty row, the second writes a person into it. They meet in the
    // row's "sira" property, which the filler sets and the box's handler reads.
    satirlar_->kur(
        [this](QWidget* e) {
            auto* satir = new ListeSatiri({}, {}, e);
            satir->baslik()->rolAta(tema::Rol::Kalin);
            satir->sikAta(tema::aralik::az);
            QCheckBox* kutu = agac_sayfasi::kutuKoy(satir, QStringLiteral("isaret"), false);
            // The number is looked up at the moment of the toggle, since the row has none yet when
            // this is connected. A ticked box means the person is added, so the value is turned
            // round for the skip list.
            connect(kutu, &QCheckBox::toggled, this, [this, satir](bool secili) {
                atlanan_.ayarla(satir->property("sira").toInt(), !secili);
            });
            // The row is a press target of its own, for the mouse and for the box's neighbours.
            connect(satir, &Dokunulur::tiklandi, kutu, &QCheckBox::toggle);
            // The box takes the keyboard focus; a focusable row would make Tab stop twice per
            // person.
            satir->setFocusPolicy(Qt::NoFocus);
            return satir;
        },
        [this](ListeSatiri* satir, const Kayit& k) {
            // Filled in the answer's order: the row's place is its number in the preview.
            const int sira = doldurulan_++;
            satir->setObjectName(QStringLiteral("kisi%1").arg(sira));
            satir->setProperty("sira", sira);
            satir->baslikAta(k.alan("ad") + u' ' + k.alan("soyad"));
            satir->altBaslikAta(soy_pdf_ekrani::altBaslik(k));
            auto* kutu = qobject_cast<QCheckBox*>(satir->onde());
            kutu->setAccessibleName(satir->baslik()->text());
            kutu->setAccessibleDescription(satir->altBaslik()->text());
            // Setting the box from stored state must not look like the user's own tick, which
            // would write back to atlanan_ through the toggled handler.
            const QSignalBlocker sessiz(kutu);
            kutu->setChecked(!atlanan_.atlaniyor(sira));
        });
    od2->addWidget(satirlar_);
    ekle_ = new Dugme(dil::ce(QStringLiteral("Ağaca ekle")), DugmeTuru::Dolu, onizlemeSayfasi_);
    ekle_->setObjectName(QStringLiteral("agacaEkle"));
    connect(ekle_, &QPushButton::clicked, this, [this] { gorev::baslat(uygula()); });
    od2->addWidget(ekle_);
    d->addWidget(onizlemeSayfasi_);
    d->addStretch();
}

void SoyPdfEkrani::guncelle() {
    // Rows are filled before the half that holds them is shown.
    onizlemeDoldur();
    mesgulGuncelle();
}

// Sets visibility and enabled state from onizleme_ and mesgul_ alone and leaves the rows
// untouched. It uses the widgets of the current build, which is why the callbacks in sec and
// uygula ask kuruldu() first.
void SoyPdfEkrani::mesgulGuncelle() {
    giris_->setVisible(!onizleme_);
    onizlemeSayfasi_->setVisible(onizleme_.has_value());
    oku_->setEnabled(!mesgul_);
    // While the document is read the ring stands where the icon was.
    oku_->setIcon(mesgul_ ? QIcon() : tema::ikon(tema::glif::pdf, tema::renk::beyaz));
    okuHalkasi_->setVisible(mesgul_);
    ekle_->setEnabled(!mesgul_);
}

void SoyPdfEkrani::onizlemeDoldur() {
    const auto kisiler = onizleme_ ? (*onizleme_)["kisiler"].ogeler() : std::vector<Kayit>();
    // The row filler counts upwards from here, so the reset has to precede every fill. Otherwise a
    // second fill of three people would number them 3 to 5, and the wrong people would be skipped.
    doldurulan_ = 0;
    // Without a preview the list is empty, which clears rows left from before.
    satirlar_->doldur(kisiler);
    if (!onizleme_) return;
    ozet_->setText(
        dil::ce(QStringLiteral("{n} kişi bulundu; {y} tanesi yeni eklenecek, diğerleri ağaçtaki kayıtlarla "
                               "eşleşecek. Eklemek istemediklerinizin işaretini kaldırın."),
                {{QStringLiteral("n"), QString::number(kisiler.size())},
                 {QStringLiteral("y"), (*onizleme_)["yeni"].metin()}}));
}

QCoro::Task<void> SoyPdfEkrani::sec() {
    // A preview already held also ends the call, so a document cannot replace the one being
    // confirmed.
    if (mesgul_ || onizleme_ || !b_.api || !b_.platform.dosyaSecici) co_return;
    // The screen can be closed while the coroutine waits, so self is tested after each wait before
    // a member is used.
    auto self = Bekci(this);
    const QList<DosyaFiltresi> filtreler{{QStringLiteral("PDF"), {QStringLiteral("pdf")}}};
    const std::optional<QString> yol = co_await b_.platform.dosyaSecici->dosyaSec(filtreler);
    if (!self || !yol) co_return;
    // Busy starts only once a file has been chosen; closing the dialog without one leaves the page
    // as it was.
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) mesgulGuncelle();
    });
    const FormAlanlari alanlar{{QStringLiteral("agac_id"), QString::number(b_.durum->agacId().value_or(0))}};
    const QString eylem = QStringLiteral("soy_pdf_onizle");
    const QString alan = QStringLiteral("pdf");
    // The exception is carried out of the catch block, so the check for a closed screen comes
    // before the message for every way of ending.
    std::exception_ptr hata;
    try {
        // The preview is the screen's: leaving it drops the upload.
        Kayit cevap = co_await b_.api->dosyaGonder(eylem, alan, *yol, alanlar, this);
        if (!self) co_return;
        onizleme_ = std::move(cevap);
        // Skips from before would point at people of another list. They are cleared before the
        // rows are filled, because the filler reads them, so each person starts ticked.
        atlanan_.temizle();
        if (kuruldu()) onizlemeDoldur();
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
}

QCoro::Task<void> SoyPdfEkrani::uygula() {
    if (mesgul_ || !onizleme_ || !b_.api) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) mesgulGuncelle();
    });
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    // The answer's own confirmation value goes back unchanged, which ties this request to the
    // preview the user saw.
    govde.ata("onay", (*onizleme_)["onay"]);
    Kayit atla = Kayit::liste();
    // Unticking row 4 and then row 1 sends [4, 1]; with nothing unticked the list is sent empty.
    for (int s : atlanan_.siralar()) atla.ekle(qint64(s));
    govde.ata("atla", atla);
    const QString eylem = QStringLiteral("soy_pdf_uygula");
    std::exception_ptr hata;
    try {
        // The session's work: the tree gains the people and reloads even if the screen closes.
        const Kayit cevap = co_await oturum_isleri::yazVeYenile(b_, eylem, govde);
        // With the screen gone there is nobody to tell and nothing to close; the write itself has
        // already been done.
        if (!self) co_return;
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("{e} kişi eklendi, {s} kişi eşleşti, {b} aile bağı kuruldu."),
                        {{QStringLiteral("e"), cevap["eklenen"].metin()},
                         {QStringLiteral("s"), cevap["eslesen"].metin()},
                         {QStringLiteral("b"), cevap["bag"].metin()}}));
        Gezgin::kapat(this, true);
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    // Only a failure comes this far, since success returns inside the try block. The preview and
    // the skips are kept, so the user can press the button again.
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
}
