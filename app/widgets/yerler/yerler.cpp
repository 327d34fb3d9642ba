/*
 * Edits one place of a person's life in a sheet: a record fills form fields, and the fields are
 * read back as the write request. yerSayfasi chooses adding or updating by whether it was given a
 * record, then hands uluslar::sayfa two callbacks, one building the YerGovdesi and one sending its
 * istek. The constructor and istek name the record's keys separately, so a field added or renamed
 * has to change in both. The chosen kind steers the cemetery fields twice, in what is shown and in
 * what is sent.
 */
#include "widgets/yerler/yerler.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "core/model/yerler.h"
#include "widgets/satirli_alan.h"
#include "widgets/tn_girdi.h"
#include "widgets/uluslar/uluslar.h"
#include "widgets/yazi.h"

namespace yerler {

QList<uluslar::Ulke> ulkeSecenekleri() {
    // Sorting works on a local list, so the table keeps its own order; the stable sort leaves
    // entries of equal name as the table has them.
    QList<uluslar::Ulke> sirali = uluslar::ulkeTablosu();
    // QString's operator< compares UTF-16 units, as the list is meant to be ordered.
    std::stable_sort(sirali.begin(), sirali.end(),
                     [](const uluslar::Ulke& a, const uluslar::Ulke& b) { return a.ad < b.ad; });
    return sirali;
}

// `yer` is taken by value and so lives in the coroutine's frame across the co_await, while `b` is
// only a reference and has to outlive the returned task.
QCoro::Task<bool> yerSayfasi(Baglam& b, qint64 agacId, qint64 kisiId, Kayit yer) {
    const bool yeni = !yer.nesneMi();
    QString baslik = yeni ? dil::ce(QStringLiteral("Yer ekle")) : dil::ce(QStringLiteral("Yeri düzenle"));
    const QString eylem = yeni ? QStringLiteral("kisi_yer_ekle") : QStringLiteral("kisi_yer_guncelle");
    auto govde = std::make_shared<QPointer<YerGovdesi>>();
    // The body does not exist until this callback runs, yet the save callback needs it too. Both
    // share one QPointer through the shared_ptr: this one fills it, the other reads it.
    uluslar::GovdeKurucu kur = [govde, yer](QWidget* sayfa) -> QWidget* {
        // Parented to the sheet's widget, the body is destroyed with it and the QPointer then
        // turns null by itself.
        auto* g = new YerGovdesi(yer, sayfa);
        *govde = g;
        return g;
    };
    // The request is read from the fields as "Kaydet" is pressed, and the post has no owner: a
    // sheet dismissed meanwhile does not stop the save.
    uluslar::KayitEylemi kaydet = [api = b.api, govde, eylem, agacId, kisiId] {
        // With the body already gone an empty record is passed on, rather than a dangling pointer
        // being read.
        return uluslar::gonder(api, eylem, *govde ? (*govde)->istek(agacId, kisiId) : Kayit());
    };
    const bool kaydedildi = co_await uluslar::sayfa(b, std::move(baslik), std::move(kur), std::move(kaydet));
    co_return kaydedildi;
}

}  // namespace yerler

namespace {

// A place's date as the field shows it. A date with no precision word is its year alone, where
// yardimci's reading takes none for a full date.
QString tarihMetni(const Kayit& yer, std::string_view tarih, std::string_view hassasiyet) {
    const QString kelime = yer.alan(hassasiyet);
    return yardimci::tarihGirdi(yer.alan(tarih), kelime.isEmpty() ? QStringLiteral("yil") : kelime);
}

}  // namespace

YerGovdesi::YerGovdesi(const Kayit& yer, QWidget* ebeveyn) : QWidget(ebeveyn), yer_(yer) {
    setObjectName(QStringLiteral("yerGovdesi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    auto* not1 = Yazi::ikincil(
        dil::ce(QStringLiteral("Konumlar yalnız ülke / şehir düzeyinde tutulur; adres ve canlı konum yok.")),
        tema::Rol::GovdeKucuk, this);
    not1->setObjectName(QStringLiteral("konumNotu"));
    d->addWidget(not1);

    tur_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Tür")), "tur", this);
    const QString varolanTur = yer.alan("tur");
    // count() read before addItem is the index the new entry will get: a match on the third kind
    // gives 2. It stays -1 for a new place or a kind not in the list, and "yasadi" is chosen then.
    int turSirasi = -1;
    for (const auto& [anahtar, etiket] : yerler::yerTurleri()) {
        if (anahtar == varolanTur) turSirasi = tur_->count();
        tur_->addItem(etiket, anahtar);
    }
    tur_->setCurrentIndex(turSirasi >= 0 ? turSirasi : tur_->findData(QStringLiteral("yasadi")));

    ulke_ = uluslar::secimKutusu(d, dil::ce(QStringLiteral("Ülke")), "ulke", this);
    // Long names are cut with an ellipsis rather than widening the sheet.
    ulke_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ulke_->addItem(dil::ce(QStringLiteral("Belirtilmemiş")), QString());
    for (const uluslar::Ulke& u : yerler::ulkeSecenekleri())
        ulke_->addItem(yerler::bayrak(u.iso) + u' ' + u.ad, u.iso);
    // Casing is QString's own, locale-free: codes never meet a Turkish "ı".
    const int ulkeSirasi = ulke_->findData(yer.alan("ulke").toUpper());
    // findData gives -1 for a code the list does not hold, and that falls back to entry 0,
    // "Belirtilmemiş".
    ulke_->setCurrentIndex(ulkeSirasi > 0 ? ulkeSirasi : 0);

    bolge_ = uluslar::girdi(dil::ce(QStringLiteral("Bölge / il")), yerler::kBolgeSiniri, "bolge", this);
    sehir_ =
        uluslar::girdi(dil::ce(QStringLiteral("Şehir / ilçe / köy")), yerler::kSehirSiniri, "sehir", this);
    yerelAd_ = uluslar::girdi(dil::ce(QStringLiteral("Yerel adı (isteğe bağlı)")), yerler::kYerelAdSiniri,
                              "yerel_ad", this);
    yerelAd_->ipucuAta(dil::ce(QStringLiteral("Aile içinde bilinen adı")));
    tarihiAd_ = uluslar::girdi(dil::ce(QStringLiteral("Tarihî adı (isteğe bağlı)")), yerler::kTarihiAdSiniri,
                               "tarihi_ad", this);
    tarihiAd_->ipucuAta(dil::ce(QStringLiteral("Örn. Selanik, Konstantiniyye")));
    for (auto* g : {bolge_, sehir_, yerelAd_, tarihiAd_}) d->addWidget(g);

    auto* tarihler = new QHBoxLayout;
    tarihler->setSpacing(tema::aralik::olagan);
    baslangic_ =
        uluslar::girdi(dil::ce(QStringLiteral("Başlangıç")), yerler::kTarihSiniri, "baslangic", this);
    baslangic_->ipucuAta(dil::ce(QStringLiteral("1950 veya 12.03.1950")));
    bitis_ = uluslar::girdi(dil::ce(QStringLiteral("Bitiş")), yerler::kTarihSiniri, "bitis", this);
    bitis_->ipucuAta(QStringLiteral("1972"));
    // Equal stretch factors share the row's width evenly between the two dates.
    tarihler->addWidget(baslangic_, 1);
    tarihler->addWidget(bitis_, 1);
    d->addLayout(tarihler);

    // The two cemetery fields sit in a widget of their own, so mezarGuncelle can show or hide
    // both, with their spacing, in one call.
    mezar_ = new QWidget(this);
    mezar_->setObjectName(QStringLiteral("mezarAlanlari"));
    auto* m = new QVBoxLayout(mezar_);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(tema::aralik::olagan);
    mezarlik_ =
        uluslar::girdi(dil::ce(QStringLiteral("Mezarlık")), yerler::kMezarlikSiniri, "mezarlik", mezar_);
    mezarBolum_ = uluslar::girdi(dil::ce(QStringLiteral("Ada / parsel / bölüm")), yerler::kMezarBolumSiniri,
                                 "mezar_bolum", mezar_);
    m->addWidget(mezarlik_);
    m->addWidget(mezarBolum_);
    d->addWidget(mezar_);

    auto* notEtiketi = new Yazi(dil::ce(QStringLiteral("Not (isteğe bağlı)")), tema::Rol::Dipnot, this);
    notEtiketi->renkAta(tema::renk::gri);
    d->addWidget(notEtiketi);
    not_ = new SatirliAlan(2, yerler::kNotSiniri, this);
    not_->setObjectName(QStringLiteral("not"));
    not_->setAccessibleName(notEtiketi->text());
    notEtiketi->setBuddy(not_);
    d->addWidget(not_);

    // These fields take the record's text as it stands. The dates are left out because tarihMetni
    // must first format them by their precision, and the note because it is filled through
    // setPlainText.
    const std::pair<TnGirdi*, const char*> metinler[] = {
        {bolge_, "bolge"},        {sehir_, "sehir"},       {yerelAd_, "yerel_ad"},
        {tarihiAd_, "tarihi_ad"}, {mezarlik_, "mezarlik"}, {mezarBolum_, "mezar_bolum"}};
    for (const auto& [alan, anahtar] : metinler) alan->setText(yer.alan(anahtar));
    baslangic_->setText(tarihMetni(yer, "baslangic", "baslangic_hassasiyet"));
    bitis_->setText(tarihMetni(yer, "bitis", "bitis_hassasiyet"));
    not_->setPlainText(yer.alan("not"));

    // Connected only after the kind has been preselected, so filling the box does not call
    // mezarGuncelle while mezar_ is still unset. The direct call below then sets the first state.
    // Later changes made in code through turKutusu() raise the signal as well.
    connect(tur_, &QComboBox::currentIndexChanged, this, [this] { mezarGuncelle(); });
    mezarGuncelle();
}

QString YerGovdesi::tur() const { return tur_->currentData().toString(); }

QString YerGovdesi::ulke() const { return ulke_->currentData().toString(); }

void YerGovdesi::mezarGuncelle() { mezar_->setVisible(tur() == u"mezar"); }

// Builds the request from the fields as they stand, sending every key even when its text is empty
// or unchanged. Dates go as typed, without a precision key.
Kayit YerGovdesi::istek(qint64 agacId, qint64 kisiId) const {
    const bool mezar = tur() == u"mezar";
    Kayit k = Kayit::nesne();
    k.ata("agac_id", agacId);
    k.ata("kisi_id", kisiId);
    // The id is copied as the record holds it; its presence is what sets an update apart from an
    // addition.
    if (yer_.nesneMi()) k.ata("id", yer_["id"]);
    k.ata("tur", tur());
    k.ata("ulke", ulke());
    k.ata("bolge", bolge_->text().trimmed());
    k.ata("sehir", sehir_->text().trimmed());
    k.ata("yerel_ad", yerelAd_->text().trimmed());
    k.ata("tarihi_ad", tarihiAd_->text().trimmed());
    k.ata("baslangic", baslangic_->text().trimmed());
    k.ata("bitis", bitis_->text().trimmed());
    k.ata("not", not_->toPlainText().trimmed());
    // Decided by the kind, not by visibility: text typed under "mezar" before switching to another
    // kind is still in the field but goes out empty.
    k.ata("mezarlik", mezar ? mezarlik_->text().trimmed() : QString());
    k.ata("mezar_bolum", mezar ? mezarBolum_->text().trimmed() : QString());
    return k;
}
