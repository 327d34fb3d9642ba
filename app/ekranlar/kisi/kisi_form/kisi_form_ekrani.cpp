/*
 * Runs the person form in four modes (add, edit, suggest a change, ask for a correction) and sends
 * what was entered to the service. The text inputs are made and loaded in the constructor; kur
 * lays them out beside chips and pickers, whose choices live in members that guncelle writes back
 * to the controls. deger gathers everything into one record, and kaydet sends it down the road of
 * the mode. Coroutines test their Bekci after a wait before they touch the form, which may be gone
 * by then, and mesgul_ keeps a save and a merge from overlapping. While editing, a delayed check
 * feeds a card of similar people, from which two records can be merged or told apart.
 */
#include "ekranlar/kisi/kisi_form/kisi_form_ekrani.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <limits>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kisi/kisi_form/benzer_sor.h"
#include "ekranlar/kisi/kisi_form/kisi_secim_modeli.h"
#include "widgets/capraz/capraz.h"
#include "widgets/dugme.h"
#include "widgets/dugme_halkasi.h"
#include "widgets/etiketli.h"
#include "widgets/kalvix_logo.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace kisi_form_ekrani {

namespace {

constexpr int kKesinlikGenisligi = 118;  // the precision choice beside a date
// In characters; set as the maximum length of both calendar note inputs.
constexpr int kTakvimNotuSiniri = 80;
// Given to the biography's text area. The correction's explanation gets the largest int instead,
// so it has no limit in practice.
constexpr int kBiyografiSiniri = 5000;
constexpr int kKalvixLogo = 24;
constexpr int kSeciciHarfi = 12;
constexpr int kBenzerGecikmesiMs = 700;  // after the last change of the name  // what a person picker is laid
                                         // out for, however long its entries

const QString kYok = QStringLiteral("yok");
const QString kVefat = QStringLiteral("vefat");
const QString kTarihIpucu = dil::metin(QStringLiteral("12.03.1932 veya 1932"));

// The keys the edit modes load into their fields as text.
constexpr std::array kYuklenenler{"ad",
                                  "ikinci_ad",
                                  "soyad",
                                  "kizlik_soyadi",
                                  "lakap",
                                  "dogum_yeri",
                                  "vefat_yeri",
                                  "meslek",
                                  "biyografi",
                                  "dogum_takvim_notu",
                                  "vefat_takvim_notu"};

// Any other code, the empty one included, becomes "tam", so the precision members hold only codes
// that the picker in tarihSatiri has an entry for.
QString hassasiyetOku(const QString& h) {
    return h == u"yaklasik" || h == u"once" || h == u"sonra" ? h : QStringLiteral("tam");
}

// Gives the word as it stands inside the sentence of iliskiNotu_. For kYok or an empty relation it
// is empty, and guncelle hides that sentence then.
QString iliskiKelimesi(const QString& iliski) {
    if (iliski == u"baba") return dil::ce(QStringLiteral("babası"));
    if (iliski == u"anne") return dil::ce(QStringLiteral("annesi"));
    if (iliski == u"es") return dil::ce(QStringLiteral("eşi"));
    if (iliski == u"cocuk") return dil::ce(QStringLiteral("çocuğu"));
    if (iliski == u"kardes") return dil::ce(QStringLiteral("kardeşi"));
    return {};
}

// Two controls side by side, sharing the width.
QWidget* yanYana(QWidget* a, QWidget* b, QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    d->addWidget(a, 1);
    d->addWidget(b, 1);
    return w;
}

// A value without an entry selects the first one. Only the box changes then, not the member behind
// it: the handlers here listen to activated, which Qt sends for the user's choice and not for
// setCurrentIndex.
void seciliYap(QComboBox* kutu, const QVariant& deger) {
    const int i = kutu->findData(deger);
    kutu->setCurrentIndex(i < 0 ? 0 : i);
}

}  // namespace

}  // namespace kisi_form_ekrani

using namespace kisi_form_ekrani;

// The mode is tested in a fixed order: a correction wins over everything, then a missing record
// means an add, and `oneri` counts only for a record that exists. kip_ reads istek_, as the
// parameter has been moved from by then, so istek_ has to be declared before kip_ in the class.
KisiFormEkrani::KisiFormEkrani(Baglam& b, KisiFormIstegi istek, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      istek_(std::move(istek)),
      kip_(istek_.duzeltme     ? Kip::Duzeltme
           : istek_.kisi.yok() ? Kip::Ekle
           : istek_.oneri      ? Kip::Oneri
                               : Kip::Duzenle),
      veri_(b.durum ? b.durum->veri() : nullptr),
      biyografi_(kalici(new SatirliAlan(4, kBiyografiSiniri))),
      aciklama_(kalici(new SatirliAlan(2, std::numeric_limits<int>::max()))) {
    setObjectName(QStringLiteral("kisiFormEkrani"));
    biyografi_->setObjectName(QStringLiteral("biyografi"));
    aciklama_->setObjectName(QStringLiteral("_aciklama"));
    barAta([this](QWidget* e) { return new UstBar(baslik(), true, e); });
    // One input per key, with the key as its object name too. They exist before kur runs, so
    // loading and deger work on them without a layout. The second name has no input here; it lives
    // in ikinciAd_. "_iletisim" is not part of deger and is read by ekle alone.
    for (const char* a :
         {"ad", "soyad", "_iletisim", "kizlik_soyadi", "lakap", "dogum_tarih", "dogum_takvim_notu",
          "dogum_yeri", "vefat_tarih", "vefat_takvim_notu", "vefat_yeri", "meslek", "baslangic"}) {
        auto* g = kalici(new TnGirdi(QString()));
        g->setObjectName(QLatin1String(a));
        girdiler_.insert(QLatin1String(a), g);
    }
    girdi(QStringLiteral("dogum_takvim_notu"))->setMaxLength(kTakvimNotuSiniri);
    girdi(QStringLiteral("vefat_takvim_notu"))->setMaxLength(kTakvimNotuSiniri);
    girdi(QStringLiteral("_iletisim"))->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    for (const char* a : {"dogum_tarih", "vefat_tarih"})
        girdi(QLatin1String(a))->setInputMethodHints(Qt::ImhPreferNumbers);
    // Has to come before baslangicDegerleri, which takes the surname and the other parent from the
    // target.
    if (veri_ && istek_.hedef) hedef_ = veri_->kisiById(*istek_.hedef);
    // Loaded before the name inputs are connected below, so filling them does not count as typing
    // and starts no delayed check.
    baslangicDegerleri();
    // The mother, father and spouse pickers belong to an add with no target. kur tests kisiler_ to
    // decide whether to build them, so this condition is written only here.
    if (kip_ == Kip::Ekle && !istek_.hedef && veri_)
        kisiler_ = std::make_unique<KisiSecimModeli>(*b_.bicim, veri_);
    // benzerSaati_ exists only when similar people are looked for; kur and benzerZamanla take a
    // null timer to mean that this form has no such check.
    if ((kip_ == Kip::Duzenle || kip_ == Kip::Oneri) && !istek_.kisi.bayrak("duzenle_oneri")) {
        benzerSaati_ = new QTimer(this);
        benzerSaati_->setSingleShot(true);
        benzerSaati_->setInterval(kBenzerGecikmesiMs);
        benzerSaati_->setTimerType(Qt::PreciseTimer);  // never earlier than the delay
        connect(benzerSaati_, &QTimer::timeout, this, [this] { gorev::baslat(benzerYukle()); });
        for (const char* a : {"ad", "soyad"}) {
            connect(girdi(QLatin1String(a)), &QLineEdit::textChanged, this, [this] { benzerZamanla(); });
            // A cursor move with an unchanged name does nothing, as benzerZamanla compares the key
            // first. When the name does differ from the last check, moving the cursor starts the
            // wait afresh, so the check holds off while the user is still in the field.
            connect(girdi(QLatin1String(a)), &QLineEdit::cursorPositionChanged, this,
                    [this] { benzerZamanla(); });
        }
        // The first check runs at once with the loaded name. It also stores the key that later
        // changes are compared with.
        gorev::baslat(benzerYukle());
    }
}

KisiFormEkrani::~KisiFormEkrani() = default;

// Gives null for a key that the constructor did not register. Callers use the result without a
// test, so a new key has to be added to the constructor's list first.
TnGirdi* KisiFormEkrani::girdi(const QString& anahtar) { return girdiler_.value(anahtar); }

// One way to read text that is kept in different places: two text areas, one plain member and the
// inputs. An unknown key gives an empty string, the same as an empty field.
QString KisiFormEkrani::alan(const QString& anahtar) const {
    if (anahtar == u"biyografi") return biyografi_->toPlainText();
    if (anahtar == u"_aciklama") return aciklama_->toPlainText();
    if (anahtar == u"ikinci_ad") return ikinciAd_;
    const TnGirdi* g = girdiler_.value(anahtar);
    return g ? g->text() : QString();
}

// An add starts from the relation and the target, the other modes from the record. Only the latter
// take a snapshot for comparing at the end.
void KisiFormEkrani::baslangicDegerleri() {
    iliski_ = istek_.iliski;
    if (kip_ == Kip::Ekle) {
        // The relation settles the gender of a new parent; for the others cinsiyet_ keeps its
        // starting value.
        if (iliski_ == u"baba") cinsiyet_ = QStringLiteral("E");
        if (iliski_ == u"anne") cinsiyet_ = QStringLiteral("K");
        if (!hedef_.yok()) {
            // A new father or sibling starts with the target's surname, a child only when the
            // target is "E". So a child of an "E" target named "Kaya" starts as "Kaya", while the
            // child of a "K" target starts with an empty surname, as do a mother and a spouse.
            if (iliski_ == u"baba" || iliski_ == u"kardes" ||
                (iliski_ == u"cocuk" && hedef_.alan("cinsiyet") == u"E"))
                girdi(QStringLiteral("soyad"))->setText(hedef_.alan("soyad"));
            // Called for a child because it also picks the other parent, which the plain
            // assignment of iliski_ above does not do.
            if (iliski_ == u"cocuk") iliskiSec(iliski_);
        }
        return;
    }
    const Kayit& k = istek_.kisi;
    for (const char* a : kYuklenenler) {
        const QString deger = k.alan(a);
        const QString anahtar = QLatin1String(a);
        // The second name has no field on the form. It is kept as loaded so that deger sends it
        // back; without this a save would send it empty.
        if (anahtar == u"ikinci_ad")
            ikinciAd_ = deger;
        else if (anahtar == u"biyografi")
            biyografi_->setPlainText(deger);
        else
            girdi(anahtar)->setText(deger);
    }
    cinsiyet_ = k.metin("cinsiyet", QStringLiteral("B"));
    vefatDurum_ = k.metin("vefat_durum", QStringLiteral("yasiyor"));
    // The members get the cleaned codes, while tarihGirdi below gets the stored ones.
    dogumHassasiyet_ = hassasiyetOku(k.alan("dogum_hassasiyet"));
    vefatHassasiyet_ = hassasiyetOku(k.alan("vefat_hassasiyet"));
    // The field shows the date as precisely as it was stored, whatever the choice beside it.
    girdi(QStringLiteral("dogum_tarih"))
        ->setText(yardimci::tarihGirdi(k.alan("dogum_tarih"), k.alan("dogum_hassasiyet")));
    girdi(QStringLiteral("vefat_tarih"))
        ->setText(yardimci::tarihGirdi(k.alan("vefat_tarih"), k.alan("vefat_hassasiyet")));
    const QString g = k.alan("gizlilik");
    // Only the two narrower settings are kept as they are; anything else, an empty value included,
    // is read as "aile".
    gizlilik_ = g == u"yalniz_yonetici" || g == u"ozel" ? g : QStringLiteral("aile");
    // Must stay last. The snapshot is taken from the form and not from the record, so what loading
    // itself altered is not seen as a change: an unknown precision read as "tam" is "tam" on both
    // sides when duzeltmeGonder compares.
    ilkDeger_ = deger();
}

// For an add the title follows the relation the form was opened with, not iliski_, so choosing a
// chip later leaves the general title in place.
QString KisiFormEkrani::baslik() const {
    switch (kip_) {
        case Kip::Duzeltme:
            return dil::ce(QStringLiteral("Düzeltme iste"));
        case Kip::Oneri:
            return dil::ce(QStringLiteral("Değişiklik öner"));
        case Kip::Duzenle:
            return dil::ce(QStringLiteral("Bilgileri düzenle"));
        case Kip::Ekle:
            break;
    }
    const QString& i = istek_.iliski;
    if (i == u"baba") return dil::ce(QStringLiteral("Baba ekle"));
    if (i == u"anne") return dil::ce(QStringLiteral("Anne ekle"));
    if (i == u"es") return dil::ce(QStringLiteral("Eş ekle"));
    if (i == u"cocuk") return dil::ce(QStringLiteral("Çocuk ekle"));
    if (i == u"kardes") return dil::ce(QStringLiteral("Kardeş ekle"));
    return dil::ce(QStringLiteral("Yeni Üye Ekle"));
}

// Gathers the form into the record that the save roads send, with the text trimmed. It is also
// used for the snapshot of the loaded state, so both sides of the comparison in duzeltmeGonder go
// through the same rules.
Kayit KisiFormEkrani::deger() const {
    const bool vefat = vefatDurum_ == kVefat;
    const auto temiz = [this](const char* a) { return alan(QLatin1String(a)).trimmed(); };
    Kayit d = Kayit::nesne();
    for (const char* a :
         {"ad", "ikinci_ad", "soyad", "kizlik_soyadi", "lakap", "dogum_yeri", "meslek", "biyografi"})
        d.ata(a, temiz(a));
    d.ata("cinsiyet", cinsiyet_);
    d.ata("vefat_durum", vefatDurum_);
    d.ata("dogum_tarih", temiz("dogum_tarih"));
    d.ata("dogum_hassasiyet", dogumHassasiyet_);
    // Death details go out only while the state is kVefat. If "1932" is typed and the state is
    // then set to "yasiyor", the record carries an empty date, but the input keeps "1932" and it
    // counts again once kVefat is chosen. The precision is sent in either case.
    d.ata("vefat_tarih", vefat ? temiz("vefat_tarih") : QString());
    d.ata("vefat_hassasiyet", vefatHassasiyet_);
    d.ata("vefat_yeri", vefat ? temiz("vefat_yeri") : QString());
    d.ata("gizlilik", gizlilik_);
    // A correction has no calendar note field: the loaded note goes back as it came.
    d.ata("dogum_takvim_notu",
          kip_ == Kip::Duzeltme ? istek_.kisi.alan("dogum_takvim_notu") : temiz("dogum_takvim_notu"));
    d.ata("vefat_takvim_notu", vefat ? temiz("vefat_takvim_notu") : QString());
    return d;
}

// Turns the relation and the choices that belong to it into request fields. Both "baba" and "anne"
// become "ebeveyn": with target 7, "anne" gives iliski_tur "ebeveyn", hedef_id 7 and the kind of
// bond. ekle sends these with the new person, mevcuduBagla with one already in the tree.
Kayit KisiFormEkrani::iliskiParam() const {
    Kayit p = Kayit::nesne();
    // Without a target there is nothing to relate to, so "yok" goes alone and the other fields are
    // left out. mevcuduBagla tests for this value.
    if (iliski_.isEmpty() || iliski_ == kYok || !istek_.hedef) {
        p.ata("iliski_tur", kYok);
        return p;
    }
    const bool ebeveyn = iliski_ == u"baba" || iliski_ == u"anne";
    p.ata("iliski_tur", ebeveyn ? QStringLiteral("ebeveyn") : iliski_);
    p.ata("hedef_id", *istek_.hedef);
    if (ebeveyn) {
        p.ata("bag", bag_);
    } else if (iliski_ == u"cocuk") {
        p.ata("bag", bag_);
        // 0 stands for a parent who is unknown or not recorded, the same value as the last entry
        // of the picker.
        p.ata("es_id", digerEbeveyn_.value_or(0));
    } else if (iliski_ == u"es") {
        p.ata("aile_tur", aileTur_);
        p.ata("baslangic", alan(QStringLiteral("baslangic")).trimmed());
        p.ata("bitis_neden", bitisNeden_);
        p.ata("mevcut_aileye", 1);
    }
    return p;
}

// Sets the relation with what follows from it. Only a parent changes the gender: going from "baba"
// to "es" leaves "E" selected. It updates no control, so a caller on a built form has to run
// guncelle afterwards.
void KisiFormEkrani::iliskiSec(const QString& iliski) {
    iliski_ = iliski;
    if (iliski == u"baba") cinsiyet_ = QStringLiteral("E");
    if (iliski == u"anne") cinsiyet_ = QStringLiteral("K");
    if (iliski == u"cocuk") {
        const std::vector<qint64> esler =
            veri_ && istek_.hedef ? veri_->esler(*istek_.hedef) : std::vector<qint64>();
        // The first spouse is proposed each time "cocuk" is chosen, which replaces an earlier
        // choice of the other parent. With no spouse it is 0, the picker's entry for an unknown
        // one.
        digerEbeveyn_ = esler.empty() ? 0 : esler.front();
    }
}

// The dialog's result is a QDate, or no date when the user gives up; takvimAc tells the two apart
// by the type. `bugun` is passed in and closes the range, so a later day cannot be chosen.
QWidget* KisiFormEkrani::takvimIcerigi(const QDate& bugun) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("takvimSec"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* takvim = new QCalendarWidget(icerik);
    takvim->setObjectName(QStringLiteral("takvim"));
    takvim->setDateRange(QDate(1700, 1, 1), bugun);
    // The calendar opens on this day whatever the form holds, so pressing the accept button at
    // once gives 01.01.1970.
    takvim->setSelectedDate(QDate(1970, 1, 1));
    takvim->setGridVisible(false);
    d->addWidget(takvim);
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* tamam = new Dugme(dil::ce(QStringLiteral("Tamam")), DugmeTuru::Dolu, icerik);
    tamam->setObjectName(QStringLiteral("tamam"));
    const auto sec = [tamam, takvim] { Gezgin::kapat(tamam, takvim->selectedDate()); };
    QObject::connect(tamam, &QPushButton::clicked, tamam, sec);
    // Qt sends activated for a double click or the Enter key on a day; either closes the dialog
    // just as the button does.
    QObject::connect(takvim, &QCalendarWidget::activated, tamam, sec);
    sira->addWidget(vazgec);
    sira->addWidget(tamam);
    d->addLayout(sira);
    return icerik;
}

// `deger` is captured by reference in the click handlers, so it must be a member of the form and
// never a caller's local. The code of a chip is stored only in its object name, after the prefix,
// and cipleriGuncelle reads it back from there.
QButtonGroup* KisiFormEkrani::cipler(QWidget* ebeveyn, const char* onek, const QList<Secim>& secenekler,
                                     QString& deger) {
    auto* grup = new QButtonGroup(ebeveyn);
    grup->setExclusive(true);
    // Onto further runs when the words do not fit side by side (six relations, a large text).
    auto* d = new SarmaDuzeni(ebeveyn, tema::aralik::kucuk, tema::aralik::kucuk);
    d->setContentsMargins(0, 0, 0, 0);
    for (const auto& [kod, etiket] : secenekler) {
        auto* c = new Dugme(etiket, DugmeTuru::Cip, ebeveyn);
        c->setObjectName(QLatin1String(onek) + kod);
        c->setCheckable(true);
        grup->addButton(c);
        // clicked comes from the user and not from setChecked, so the update that guncelle makes
        // does not lead back here.
        connect(c, &QPushButton::clicked, this, [this, &deger, kod = kod] {
            deger = kod;
            guncelle();
        });
        d->addWidget(c);
    }
    return grup;
}

// The box comes out empty and unconnected; the caller adds the entries and the handler that stores
// the choice.
QComboBox* KisiFormEkrani::secici(const char* ad, const QString& baslik, QWidget* ebeveyn) {
    auto* kutu = new QComboBox(ebeveyn);
    kutu->setObjectName(QLatin1String(ad));
    kutu->setAccessibleName(baslik);
    return kutu;
}

// Builds the row for a birth or a death from the prefix alone: "dogum" leads to the input
// "dogum_tarih", the member dogumHassasiyet_ and the button "dogumTakvim". Any other prefix takes
// the labels and the precision of the death.
QWidget* KisiFormEkrani::tarihSatiri(const QString& onek, QWidget* ebeveyn) {
    const bool dogum = onek == u"dogum";
    auto* satir = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    TnGirdi* tarih = girdi(onek + QStringLiteral("_tarih"));
    tarih->etiketAta(dogum ? dil::ce(QStringLiteral("Doğum tarihi"))
                           : dil::ce(QStringLiteral("Vefat tarihi")));
    tarih->ipucuAta(dil::ce(kTarihIpucu));
    d->addWidget(tarih, 1);
    auto* takvim = new IkonDugme(tema::glif::takvim, dil::ce(QStringLiteral("Takvimden seç")), satir);
    takvim->setObjectName(onek + QStringLiteral("Takvim"));
    // The prefix is copied into the handler, as the parameter is gone by the time of the click.
    connect(takvim, &QToolButton::clicked, this, [this, onek] { gorev::baslat(takvimAc(onek)); });
    d->addWidget(takvim);
    const QString etiket = dil::ce(QStringLiteral("Kesinlik"));
    QComboBox* kesinlik = secici(dogum ? "dogum_hassasiyet" : "vefat_hassasiyet", etiket, satir);
    for (const auto& [kod, yazi] :
         QList<Secim>{{QStringLiteral("tam"), dil::ce(QStringLiteral("Kesin"))},
                      {QStringLiteral("yaklasik"), dil::ce(QStringLiteral("Yaklaşık"))},
                      {QStringLiteral("once"), dil::ce(QStringLiteral("Öncesi"))},
                      {QStringLiteral("sonra"), dil::ce(QStringLiteral("Sonrası"))}})
        kesinlik->addItem(yazi, kod);
    QString* hassasiyet =
        dogum ? &dogumHassasiyet_ : &vefatHassasiyet_;  // a member: lives as long as the form
    connect(kesinlik, &QComboBox::activated, this,
            [kesinlik, hassasiyet] { *hassasiyet = kesinlik->currentData().toString(); });
    // Kept under the prefix so that guncelle can show the precision again, for one when takvimAc
    // has set it back to "tam".
    hassasiyetler_.insert(onek, kesinlik);
    auto* kesinlikSutunu = etiketli::sutun(etiket, kesinlik, satir);
    kesinlikSutunu->setFixedWidth(kKesinlikGenisligi);
    d->addWidget(kesinlikSutunu, 0, Qt::AlignBottom);
    return satir;
}

// Needs kisiler_, which it uses without a test, so it may be called only where that exists.
// `secili` is written by the handler long after this returns and must be a member.
QWidget* KisiFormEkrani::kisiSecici(const char* ad, const QString& baslik, char cinsiyet, qint64& secili,
                                    QWidget* ebeveyn) {
    QComboBox* kutu = secici(ad, baslik, ebeveyn);
    // Laid out for a few letters, never for its longest entry: measuring a hundred thousand
    // names would hold up the opening.
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu->setMinimumContentsLength(kSeciciHarfi);
    auto* gorunum = new QListView(kutu);
    // Lets the list take the size of one row for all of them instead of measuring each.
    gorunum->setUniformItemSizes(true);
    gorunum->setTextElideMode(Qt::ElideRight);
    kutu->setView(gorunum);
    auto* liste = new KisiSecimListesi(*kisiler_, cinsiyet, kutu);
    kutu->setModel(liste);
    // The member holds a person's id and the box knows rows: satir turns the id into a row here,
    // and kimlik turns the chosen row back into an id in the handler.
    kutu->setCurrentIndex(liste->satir(secili));
    connect(kutu, &QComboBox::activated, this, [liste, &secili](int i) { secili = liste->kimlik(i); });
    return etiketli::sutun(baslik, kutu, ebeveyn);
}

// Builds the controls and places the inputs made in the constructor. The chosen chips and most
// picker entries are not set here; guncelle does that from the members. Pointers to parts that
// some modes lack are set to null before their branch, so the update methods can tell by them what
// this form has.
void KisiFormEkrani::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("kisiFormSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    d->setContentsMargins(tema::aralik::ferah, tema::aralik::genis, tema::aralik::ferah, tema::aralik::iri);
    d->setSpacing(tema::aralik::olagan);
    const bool ekle = kip_ == Kip::Ekle;
    const bool duzeltme = kip_ == Kip::Duzeltme;
    // Labels an input that already exists and hands it back, so it can be put into the layout in
    // the same expression.
    const auto etiketle = [this](const char* a, const QString& etiket) {
        TnGirdi* g = girdi(QLatin1String(a));
        g->etiketAta(etiket);
        return g;
    };

    // The photo of a new person.
    fotoDugmesi_ = nullptr;
    if (ekle) {
        fotoDugmesi_ = new QToolButton(ic);
        fotoDugmesi_->setObjectName(QStringLiteral("foto"));
        fotoDugmesi_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        fotoDugmesi_->setIconSize(QSize(IkonDugme::kIkon, IkonDugme::kIkon));
        fotoDugmesi_->setAutoRaise(true);
        connect(fotoDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(fotoSec()); });
        d->addWidget(fotoDugmesi_, 0, Qt::AlignHCenter);
    }
    if (kip_ == Kip::Oneri)
        d->addWidget(
            Yazi::ikincil(dil::ce(QStringLiteral("Bu profil bir aile üyesine bağlı. Değişiklikleriniz öneri "
                                                 "olarak profil sahibine gider; o onaylarsa uygulanır.")),
                          tema::Rol::GovdeKucuk, ic));
    if (duzeltme)
        d->addWidget(
            Yazi::ikincil(dil::ce(QStringLiteral("Değiştirilmesi gereken alanları düzeltin; talebiniz ağaç "
                                                 "yöneticisine gider.")),
                          tema::Rol::GovdeKucuk, ic));

    // The relation to the target.
    iliskiler_ = nullptr;
    iliskiNotu_ = nullptr;
    bagSatiri_ = digerEbeveynSatiri_ = esSatirlari_ = nullptr;
    // guncelle tests only iliskiNotu_ before it uses the rows and pickers of this block, so all of
    // them must be made together with it.
    if (ekle && !hedef_.yok()) {
        const QString hedefAdi = yardimci::adSoyad(*b_.bicim, hedef_);
        // Chips appear only when the form was opened without a relation. With one given it is
        // fixed, and just the sentence and the rows that belong to it are shown.
        if (istek_.iliski.isEmpty()) {
            d->addWidget(
                new Yazi(dil::ce(QStringLiteral("{ad} ile ilişkisi"), {{QStringLiteral("ad"), hedefAdi}}),
                         tema::Rol::Vurgu, ic));
            auto* sira = new QWidget(ic);
            sira->setObjectName(QStringLiteral("iliskiCipleri"));
            iliskiler_ = cipler(sira, "iliski_",
                                {{kYok, dil::ce(QStringLiteral("Bağımsız"))},
                                 {QStringLiteral("baba"), dil::ce(QStringLiteral("Babası"))},
                                 {QStringLiteral("anne"), dil::ce(QStringLiteral("Annesi"))},
                                 {QStringLiteral("es"), dil::ce(QStringLiteral("Eşi"))},
                                 {QStringLiteral("cocuk"), dil::ce(QStringLiteral("Çocuğu"))},
                                 {QStringLiteral("kardes"), dil::ce(QStringLiteral("Kardeşi"))}},
                                iliski_);
            // A chip sets the relation and what follows from it, never the surname.
            for (QAbstractButton* c : iliskiler_->buttons())
                connect(c, &QPushButton::clicked, this, [this, c] {
                    // Cuts the seven characters of the prefix off the object name: "iliski_es"
                    // gives "es".
                    iliskiSec(c->objectName().mid(int(qstrlen("iliski_"))));
                    // A second update is needed. The handler from cipler was connected first and
                    // has already run guncelle, before iliskiSec changed the gender and the other
                    // parent.
                    guncelle();
                });
            d->addWidget(sira);
        }
        iliskiNotu_ = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, ic);
        iliskiNotu_->setObjectName(QStringLiteral("iliskiNotu"));
        d->addWidget(iliskiNotu_);

        const QString digerEtiket = dil::ce(QStringLiteral("Diğer ebeveyn"));
        digerEbeveynSecici_ = secici("digerEbeveyn", digerEtiket, ic);
        // veri_ needs no test here, as hedef_ is looked up only through it.
        for (const qint64 es : veri_->esler(istek_.hedef.value_or(0)))
            digerEbeveynSecici_->addItem(yardimci::adSoyad(*b_.bicim, veri_->kisiById(es)), es);
        digerEbeveynSecici_->addItem(dil::ce(QStringLiteral("Bilinmiyor / kayıtlı değil")), qint64(0));
        connect(digerEbeveynSecici_, &QComboBox::activated, this,
                [this] { digerEbeveyn_ = digerEbeveynSecici_->currentData().toLongLong(); });
        digerEbeveynSatiri_ = etiketli::sutun(digerEtiket, digerEbeveynSecici_, ic);
        d->addWidget(digerEbeveynSatiri_);

        const QString bagEtiketi = dil::ce(QStringLiteral("Bağ türü"));
        bagSecici_ = secici("bagTuru", bagEtiketi, ic);
        for (const auto& [kod, yazi] : yardimci::bagEtiket()) bagSecici_->addItem(yazi, kod);
        connect(bagSecici_, &QComboBox::activated, this,
                [this] { bag_ = bagSecici_->currentData().toString(); });
        bagSatiri_ = etiketli::sutun(bagEtiketi, bagSecici_, ic);
        d->addWidget(bagSatiri_);

        // One widget around the marriage rows, so guncelle shows or hides them with a single call.
        esSatirlari_ = new QWidget(ic);
        auto* ed = new QVBoxLayout(esSatirlari_);
        ed->setContentsMargins(0, 0, 0, 0);
        ed->setSpacing(tema::aralik::olagan);
        const QString turEtiketi = dil::ce(QStringLiteral("Evlilik türü"));
        aileTurSecici_ = secici("evlilikTuru", turEtiketi, esSatirlari_);
        for (const auto& [kod, yazi] : yardimci::aileTurEtiket()) aileTurSecici_->addItem(yazi, kod);
        connect(aileTurSecici_, &QComboBox::activated, this,
                [this] { aileTur_ = aileTurSecici_->currentData().toString(); });
        ed->addWidget(etiketli::sutun(turEtiketi, aileTurSecici_, esSatirlari_));
        TnGirdi* baslangic = etiketle("baslangic", dil::ce(QStringLiteral("Evlilik tarihi")));
        baslangic->ipucuAta(QStringLiteral("1955"));
        const QString durumEtiketi = dil::ce(QStringLiteral("Durum"));
        bitisSecici_ = secici("bitisNedeni", durumEtiketi, esSatirlari_);
        for (const auto& [kod, yazi] : yardimci::bitisEtiket()) bitisSecici_->addItem(yazi, kod);
        connect(bitisSecici_, &QComboBox::activated, this,
                [this] { bitisNeden_ = bitisSecici_->currentData().toString(); });
        auto* bitis = etiketli::sutun(durumEtiketi, bitisSecici_, esSatirlari_);
        ed->addWidget(yanYana(baslangic, bitis, esSatirlari_));
        d->addWidget(esSatirlari_);
    }

    d->addWidget(yanYana(etiketle("ad", dil::ce(QStringLiteral("Adı *"))),
                         etiketle("soyad", dil::ce(QStringLiteral("Soyadı"))), ic));

    // Other records of a similar name, while editing.
    benzerBolumu_ = nullptr;
    benzerListesi_ = nullptr;
    if (benzerSaati_) {
        auto* bolum = new QFrame(ic);
        bolum->setObjectName(QStringLiteral("benzerBolumu"));
        tema::turAta(bolum, tema::Tur::Kart);
        auto* bd = new QVBoxLayout(bolum);
        bd->setContentsMargins(tema::pay::kart);
        bd->setSpacing(tema::aralik::dar);
        bd->addWidget(
            Yazi::paragraf(dil::ce(QStringLiteral("Aynı isimde başka kayıt var")), tema::Rol::Kalin, bolum));
        bd->addWidget(Yazi::paragraf(
            dil::ce(QStringLiteral(
                "Aynı kişiyse iki kaydı birleştirin; aile bağları, anılar ve kaynaklar tek kayıtta "
                "toplanır. Farklı kişiyse işaretleyin, bu uyarı bir daha çıkmaz.")),
            tema::Rol::GovdeKucuk, bolum));
        benzerListesi_ = new SatirListesi(bolum);
        benzerListesi_->setObjectName(QStringLiteral("benzerListesi"));
        // The list gets one function that makes a row and one that fills it. A row is therefore
        // made without a record, and its buttons ask the list for the current one.
        benzerListesi_->kur([this](QWidget* e) { return benzerSatiriYap(e); },
                            [this](QWidget* s, const Kayit& k) { benzerSatiriDoldur(s, k); });
        bd->addWidget(benzerListesi_);
        benzerBolumu_ = bolum;
        d->addWidget(bolum);
    }

    // The approval request's phone.
    if (ekle) {
        // The number is not part of the person's record. ekle sends it in a request of its own
        // once the person has an id.
        auto* telefon = new QWidget(ic);
        auto* td = new QHBoxLayout(telefon);
        td->setContentsMargins(0, 0, 0, 0);
        td->setSpacing(tema::aralik::kucuk);
        td->addWidget(new KalvixLogo(kKalvixLogo, 0, telefon), 0, Qt::AlignTop);
        auto* tsutun = new QVBoxLayout;
        tsutun->setSpacing(tema::aralik::dar);
        tsutun->addWidget(etiketle(
            "_iletisim", dil::ce(QStringLiteral("Onay için Kalvix'teki cep telefonu (isteğe bağlı)"))));
        auto* yardim = Yazi::ikincil(
            dil::ce(QStringLiteral(
                "Onay isteği yalnız Kalvix ile gönderilir. Kişiye \"Bu kişi sizseniz onaylayın\" "
                "bağlantısı gider; onaylarsa yaprağı koyu yeşil olur.")),
            tema::Rol::Dipnot, telefon);
        yardim->setObjectName(QStringLiteral("iletisimYardimi"));
        tsutun->addWidget(yardim);
        td->addLayout(tsutun, 1);
        d->addWidget(telefon);
    }

    d->addWidget(yanYana(etiketle("kizlik_soyadi", dil::ce(QStringLiteral("Kızlık soyadı"))),
                         etiketle("lakap", dil::ce(QStringLiteral("Lakap"))), ic));

    auto* cinsiyet = new QWidget(ic);
    cinsiyetler_ = cipler(cinsiyet, "cinsiyet_",
                          {{QStringLiteral("K"), dil::ce(QStringLiteral("Kadın"))},
                           {QStringLiteral("E"), dil::ce(QStringLiteral("Erkek"))},
                           {QStringLiteral("B"), dil::ce(QStringLiteral("Bilinmiyor"))}},
                          cinsiyet_);
    d->addWidget(cinsiyet);

    d->addWidget(tarihSatiri(QStringLiteral("dogum"), ic));
    TnGirdi* dogumNotu =
        etiketle("dogum_takvim_notu", dil::ce(QStringLiteral("Doğum — diğer takvimde (örn. Hicrî)")));
    // Hidden rather than left out, so the input still has its place in the layout. What it holds
    // is not sent in a correction, as duzeltmeGonder drops the calendar notes.
    dogumNotu->setVisible(!duzeltme);
    d->addWidget(dogumNotu);
    TnGirdi* dogumYeri = etiketle("dogum_yeri", dil::ce(QStringLiteral("Doğum yeri")));
    dogumYeri->ipucuAta(dil::ce(QStringLiteral("Köy / ilçe / il")));
    d->addWidget(dogumYeri);

    auto* vefatDurumu = new QWidget(ic);
    vefatDurumlari_ = cipler(vefatDurumu, "vefatDurum_",
                             {{QStringLiteral("yasiyor"), dil::ce(QStringLiteral("Yaşıyor"))},
                              {kVefat, dil::ce(QStringLiteral("Vefat etti"))},
                              {QStringLiteral("bilinmiyor"), dil::ce(QStringLiteral("Bilinmiyor"))}},
                             vefatDurum_);
    d->addWidget(vefatDurumu);
    // Shown only for kVefat, the same condition under which deger sends the texts inside.
    vefatSatirlari_ = new QWidget(ic);
    vefatSatirlari_->setObjectName(QStringLiteral("vefatSatirlari"));
    auto* vd = new QVBoxLayout(vefatSatirlari_);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(tema::aralik::olagan);
    vd->addWidget(tarihSatiri(QStringLiteral("vefat"), vefatSatirlari_));
    TnGirdi* vefatNotu = etiketle("vefat_takvim_notu", dil::ce(QStringLiteral("Vefat — diğer takvimde")));
    vefatNotu->setVisible(!duzeltme);
    vd->addWidget(vefatNotu);
    TnGirdi* vefatYeri = etiketle("vefat_yeri", dil::ce(QStringLiteral("Vefat yeri")));
    vd->addWidget(vefatYeri);
    d->addWidget(vefatSatirlari_);

    d->addWidget(etiketle("meslek", dil::ce(QStringLiteral("Mesleği"))));
    const QString biyografiEtiketi = dil::ce(QStringLiteral("Kısa biyografi"));
    biyografi_->setAccessibleName(biyografiEtiketi);
    d->addWidget(etiketli::sutun(biyografiEtiketi, biyografi_, ic));

    // The free-standing form's family links.
    if (kisiler_) {
        // The three choices are ids with 0 for nobody. They do not go with the person's own
        // request; secilenleriBagla links them afterwards.
        auto* aile =
            new Yazi(dil::ce(QStringLiteral("Aile bağları (isteğe bağlı)")), tema::Rol::BolumBasligi, ic);
        aile->setObjectName(QStringLiteral("aileBaglari"));
        d->addWidget(aile);
        d->addWidget(kisiSecici("anneSecici", dil::ce(QStringLiteral("Anne")), 'K', anne_, ic));
        d->addWidget(kisiSecici("babaSecici", dil::ce(QStringLiteral("Baba")), 'E', baba_, ic));
        d->addWidget(kisiSecici("esSecici", dil::ce(QStringLiteral("Eşi")), '\0', es_, ic));
    }

    const QString gizlilikEtiketi = dil::ce(QStringLiteral("Gizlilik"));
    gizlilikSecici_ = secici("gizlilik", gizlilikEtiketi, ic);
    // Only two of the settings are fixed entries. The third, "ozel", is added and removed by
    // gizlilikGuncelle.
    gizlilikSecici_->addItem(dil::ce(QStringLiteral("Aile üyeleri görebilir")), QStringLiteral("aile"));
    gizlilikSecici_->addItem(dil::ce(QStringLiteral("Ayrıntılar yalnız yöneticilere açık")),
                             QStringLiteral("yalniz_yonetici"));
    connect(gizlilikSecici_, &QComboBox::activated, this, [this] {
        gizlilik_ = gizlilikSecici_->currentData().toString();
        // Run again after a choice because the entries can depend on it. Someone who may not
        // choose "ozel" but opened a record that has it loses that entry on picking "aile".
        gizlilikGuncelle();
    });
    d->addWidget(etiketli::sutun(gizlilikEtiketi, gizlilikSecici_, ic));

    if (duzeltme) {
        const QString etiket = dil::ce(QStringLiteral("Açıklama"));
        aciklama_->setAccessibleName(etiket);
        aciklama_->setPlaceholderText(dil::ce(QStringLiteral("Örn. Nüfus kaydında doğum yılı 1957")));
        d->addWidget(etiketli::sutun(etiket, aciklama_, ic));
    }

    kaydetDugmesi_ = new Dugme(duzeltme             ? dil::ce(QStringLiteral("Talebi gönder"))
                               : kip_ == Kip::Oneri ? dil::ce(QStringLiteral("Öneriyi gönder"))
                                                    : dil::ce(QStringLiteral("Kaydet")),
                               DugmeTuru::Dolu, ic);
    kaydetDugmesi_->setObjectName(QStringLiteral("kaydet"));
    // The ring lies on the save button and takes the place of its icon while mesgul_ is set;
    // mesgulGuncelle swaps the two.
    halka_ = dugme_halkasi::ekle(kaydetDugmesi_, IkonDugme::kIkon - tema::aralik::dar, tema::renk::beyaz);
    connect(kaydetDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydet()); });
    d->addWidget(kaydetDugmesi_);
    d->addStretch();
}

// The code is everything after the first underscore of the object name, so a prefix must have
// exactly one, at its end. Within an exclusive group Qt ignores setChecked(false) on the checked
// chip; the switch happens when the loop reaches the matching one. If no code matches, the chip
// checked before stays checked.
void KisiFormEkrani::cipleriGuncelle(QButtonGroup* grup, const QString& deger) {
    // The relation chips exist only in some forms, and their group is null in the others.
    if (!grup) return;
    for (QAbstractButton* c : grup->buttons()) c->setChecked(c->objectName().section(u'_', 1) == deger);
}

void KisiFormEkrani::gizlilikGuncelle() {
    if (!gizlilikSecici_) return;
    // The private setting is offered to those allowed to choose it, and to anyone while the record
    // has it, as the box could not show the present value otherwise.
    const bool ozel = istek_.ozelSecebilir || gizlilik_ == u"ozel";
    // The position is -1 when the entry is not there. Testing it on both sides keeps repeated
    // calls from adding the entry twice or removing one that is missing.
    const int yer = gizlilikSecici_->findData(QStringLiteral("ozel"));
    if (ozel && yer < 0)
        gizlilikSecici_->addItem(
            dil::ce(QStringLiteral("Yalnız ben (adım ağaçta görünür, ayrıntılar kimseye açık değil)")),
            QStringLiteral("ozel"));
    if (!ozel && yer >= 0) gizlilikSecici_->removeItem(yer);
    // Comes last, because removing an entry can move the box to another row.
    seciliYap(gizlilikSecici_, gizlilik_);
}

// The callback of the busy holder in kaydet and birlestir. It returns before the form is built,
// when the button does not exist yet.
void KisiFormEkrani::mesgulGuncelle() {
    if (!kuruldu()) return;
    kaydetDugmesi_->setEnabled(!mesgul_);
    kaydetDugmesi_->setIcon(mesgul_ ? QIcon() : tema::ikon(tema::glif::kaydet, tema::renk::beyaz));
    halka_->setVisible(mesgul_);
    // The rows of similar people have buttons of their own that follow mesgul_; filling them again
    // is what switches those on or off.
    benzerGuncelle();
}

// Writes the members to the controls, in that direction only. The text inputs are left alone, as
// they hold their own values. Before the form is built it does nothing, so callers need not ask.
void KisiFormEkrani::guncelle() {
    if (!kuruldu()) return;
    cipleriGuncelle(cinsiyetler_, cinsiyet_);
    cipleriGuncelle(vefatDurumlari_, vefatDurum_);
    // No relation and kYok mean the same, and both show the first chip.
    cipleriGuncelle(iliskiler_, iliski_.isEmpty() ? kYok : iliski_);
    seciliYap(hassasiyetler_.value(QStringLiteral("dogum")), dogumHassasiyet_);
    seciliYap(hassasiyetler_.value(QStringLiteral("vefat")), vefatHassasiyet_);
    vefatSatirlari_->setVisible(vefatDurum_ == kVefat);
    gizlilikGuncelle();
    if (iliskiNotu_) {
        const bool var = !iliski_.isEmpty() && iliski_ != kYok;
        iliskiNotu_->setVisible(var);
        iliskiNotu_->setText(dil::ce(QStringLiteral("{ad} kişisinin {iliski} olarak eklenecek."),
                                     {{QStringLiteral("ad"), yardimci::adSoyad(*b_.bicim, hedef_)},
                                      {QStringLiteral("iliski"), iliskiKelimesi(iliski_)}}));
        // The rows match what iliskiParam sends: "baba" and "anne" show the bond alone, "cocuk"
        // the bond and the other parent, "es" the marriage rows, and "kardes" none of them. A
        // field added to one of the two methods needs its counterpart in the other.
        const bool ebeveyn = iliski_ == u"baba" || iliski_ == u"anne";
        bagSatiri_->setVisible(ebeveyn || iliski_ == u"cocuk");
        digerEbeveynSatiri_->setVisible(iliski_ == u"cocuk");
        esSatirlari_->setVisible(iliski_ == u"es");
        seciliYap(bagSecici_, bag_);
        seciliYap(digerEbeveynSecici_, digerEbeveyn_.value_or(0));
        seciliYap(aileTurSecici_, aileTur_);
        seciliYap(bitisSecici_, bitisNeden_);
    }
    if (fotoDugmesi_) {
        const bool var = !foto_.isEmpty();
        fotoDugmesi_->setIcon(tema::ikon(var ? tema::glif::tamam : tema::glif::fotografEkle));
        fotoDugmesi_->setText(var ? QString() : dil::ce(QStringLiteral("Fotoğraf Ekle")));
        // The visible text is empty once a photo is chosen, so the name for screen readers is set
        // separately.
        fotoDugmesi_->setAccessibleName(dil::ce(QStringLiteral("Fotoğraf Ekle")));
    }
    // Ends here because it refreshes the save button and, through benzerGuncelle, the card of
    // similar people; one call to guncelle thus covers the whole form.
    mesgulGuncelle();
}

// `onek` is taken by value, since the coroutine goes on after the handler that passed it has
// returned.
QCoro::Task<void> KisiFormEkrani::takvimAc(QString onek) {
    if (!b_.sunum) co_return;
    auto self = Bekci(this);
    QWidget* icerik = takvimIcerigi(b_.saat.simdi().date());
    const QVariant sonuc = co_await b_.sunum->diyalog(icerik);
    // Giving up brings no QDate, and the field and its precision then stay as they were.
    if (!self || sonuc.typeId() != QMetaType::QDate) co_return;
    // A chosen 12 March 1932 is written as "12.03.1932", the full form that the hint shows. As it
    // names a day, the precision beside it goes back to "tam", and guncelle brings that to the
    // picker.
    girdi(onek + QStringLiteral("_tarih"))->setText(sonuc.toDate().toString(QStringLiteral("dd.MM.yyyy")));
    (onek == u"dogum" ? dogumHassasiyet_ : vefatHassasiyet_) = QStringLiteral("tam");
    guncelle();
}

// Only the path is kept here. ekle uploads the file later, when the new person has an id to attach
// it to. Leaving the chooser without a file keeps an earlier choice.
QCoro::Task<void> KisiFormEkrani::fotoSec() {
    if (!b_.platform.dosyaSecici) co_return;
    auto self = Bekci(this);
    const std::optional<QString> yol = co_await b_.platform.dosyaSecici->resimSec();
    if (!self || !yol) co_return;
    foto_ = *yol;
    guncelle();
}

void KisiFormEkrani::kapat() { Gezgin::kapat(this, true); }

// The one entry for saving in every mode. The road methods let their errors through to this place,
// so a message is shown once and the form stays open with everything typed. kayitBitti follows a
// finished attempt, successful or not, but not a cancelled one or one whose form has gone.
QCoro::Task<void> KisiFormEkrani::kaydet() {
    // Stops a second press while a save or a merge is under way.
    if (mesgul_ || !b_.api) co_return;
    auto self = Bekci(this);
    // The name is the only field tested before sending; one made of spaces counts as empty.
    if (alan(QStringLiteral("ad")).trimmed().isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ad zorunludur.")), true);
        Q_EMIT kayitBitti();
        co_return;
    }
    {
        // Lives until the closing brace of this block, so it is gone by the time kayitBitti is
        // emitted.
        MesgulTutucu mesgul(this, mesgul_, [this] { mesgulGuncelle(); });
        const qint64 agacId = b_.durum->agacId().value_or(0);
        // One map for the whole save, its repeats included.
        Kayit d = deger();
        try {
            // Editing and suggesting share the last branch. They send the same request, and the
            // answer tells whether it was applied or became a suggestion.
            if (kip_ == Kip::Duzeltme)
                co_await duzeltmeGonder(agacId, d);
            else if (kip_ == Kip::Ekle)
                co_await ekle(agacId, d, false);
            else
                co_await guncelleGonder(agacId, d);
        } catch (const IptalEdildi&) {
            // A cancelled request ends quietly, with neither a message nor kayitBitti.
            co_return;
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
        if (!self) co_return;
    }
    Q_EMIT kayitBitti();
}

// Sends only what differs from ilkDeger_, as old and new are compared field by field. A failure
// leaves through the exception to kaydet, so the message and the closing come only after the
// service has accepted.
QCoro::Task<void> KisiFormEkrani::duzeltmeGonder(qint64 agacId, Kayit d) {
    auto self = Bekci(this);
    // Changed fields, a date always with its precision; calendar notes are not corrected.
    const std::vector<Kayit::Alan> alanlar = d.alanlar();
    QSet<QString> degisen;
    // Compared as text, so a field that was emptied counts as changed and is sent empty. That also
    // happens to the death date when the state is changed from kVefat to another.
    for (const Kayit::Alan& a : alanlar)
        if (a.deger.metin() != ilkDeger_.alan(a.anahtar.toStdString())) degisen.insert(a.anahtar);
    for (const char* onek : {"dogum", "vefat"}) {
        const QString tarih = QLatin1String(onek) + QStringLiteral("_tarih");
        const QString hassasiyet = QLatin1String(onek) + QStringLiteral("_hassasiyet");
        // If only the precision of "1932" goes from "tam" to "yaklasik", the set gains dogum_tarih
        // as well, and both "1932" and "yaklasik" are sent.
        if (degisen.contains(tarih) || degisen.contains(hassasiyet)) degisen << tarih << hassasiyet;
    }
    Kayit degisiklik = Kayit::nesne();
    for (const Kayit::Alan& a : alanlar)
        if (degisen.contains(a.anahtar) && !a.anahtar.endsWith(QStringLiteral("_takvim_notu")))
            degisiklik.ata(a.anahtar.toStdString(), a.deger.metin());
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacId);
    govde.ata("kisi_id", istek_.kisi.kimlik("id"));
    govde.ata("alanlar", degisiklik);
    govde.ata("aciklama", aciklama_->toPlainText().trimmed());
    const QString eylem = QStringLiteral("duzeltme_olustur");
    co_await b_.api->post(eylem, govde, this);
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Düzeltme talebiniz yöneticiye gönderildi.")));
    kapat();
}

// Sends the whole record rather than the differences, unlike duzeltmeGonder. When the service
// wants a reason, the user is asked and the same body goes a second time with the answer added.
QCoro::Task<void> KisiFormEkrani::guncelleGonder(qint64 agacId, Kayit d) {
    auto self = Bekci(this);
    Kayit govde = d.kopya();
    govde.ata("agac_id", agacId);
    govde.ata("kisi_id", istek_.kisi.kimlik("id"));
    const QString eylem = QStringLiteral("kisi_guncelle");
    Kayit cevap;
    std::optional<QString> soru;  // the service's question when it asks for a reason
    // C++ does not allow co_await inside a catch handler. The handler therefore only notes the
    // question, and the dialog is opened after it.
    try {
        cevap = co_await b_.api->post(eylem, govde, this);
    } catch (const ApiHata& h) {
        // Every other refusal goes on to kaydet, which shows it.
        if (h.kod != u"gerekce_gerekli") throw;
        soru = h.mesaj;
    }
    if (!self) co_return;
    if (soru) {
        const std::optional<QString> gerekce = co_await kesfet::gerekceSor(b_, this, *soru);
        // Without a reason nothing is sent again; the form stays open and the typing is kept.
        if (!self || !gerekce || gerekce->isEmpty()) co_return;
        Kayit tekrar = govde.kopya();
        tekrar.ata("gerekce", *gerekce);
        // Outside the try above, so a refusal of the repeat is shown by kaydet and does not lead
        // to another question.
        cevap = co_await b_.api->post(eylem, tekrar, this);
        if (!self) co_return;
    }
    // The shared tree data is fetched again before the form closes, so the opener finds the new
    // state when its wait ends.
    co_await b_.durum->yenile();
    if (!self) co_return;
    // The suggestion is tested first, since its message holds whatever was counted. Otherwise the
    // count decides: 0 gives the message that nothing changed, 1 or more that it was saved.
    if (cevap.bayrak("oneri"))
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("Öneriniz profil sahibine gönderildi; o onaylarsa uygulanır.")));
    else if (yardimci::sayim(cevap["degisiklik"]) > 0)
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kaydedildi.")));
    else
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Değişiklik yok.")));
    kapat();
}

// Sends a request whose failure must not end the road. There are three outcomes: an answer;
// nullopt with the error already shown; or nullopt with *kesildi set, when the request was
// cancelled and the caller should stop. The flag is only ever set and never cleared, so it has to
// start as false, and it must live in the caller until the wait is over.
QCoro::Task<std::optional<Kayit>> KisiFormEkrani::dene(QString eylem, Kayit govde, bool* kesildi) {
    auto self = Bekci(this);
    try {
        co_return co_await b_.api->post(eylem, std::move(govde), this);
    } catch (const IptalEdildi&) {
        *kesildi = true;
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    co_return std::nullopt;
}

// Links the people chosen in the free form's pickers to `hedefId`, one request after the other.
// True means that at least one link was made. For person 20 with father 5, no mother and spouse 8,
// two requests go out: 5 as "ebeveyn" and 8 as "es".
QCoro::Task<bool> KisiFormEkrani::secilenleriBagla(qint64 agacId, qint64 hedefId, bool* kesildi) {
    auto self = Bekci(this);
    bool baglandi = false;
    const std::array<std::pair<qint64, const char*>, 3> baglar{
        {{baba_, "ebeveyn"}, {anne_, "ebeveyn"}, {es_, "es"}}};
    for (const auto& [kisi, tur] : baglar) {
        if (kisi == 0) continue;
        Kayit bag = Kayit::nesne();
        bag.ata("agac_id", agacId);
        bag.ata("hedef_id", hedefId);
        bag.ata("kisi_id", kisi);
        bag.ata("iliski_tur", tur);
        bag.ata("bag", "biyolojik");
        const QString eylem = QStringLiteral("iliski_bagla");
        const std::optional<Kayit> cevap = co_await dene(eylem, bag, kesildi);
        // Ends the remaining links when the form has gone or the request was cancelled, and still
        // reports those already made. A plain failure does not stop the loop.
        if (!self || *kesildi) co_return baglandi;
        // Keeps an earlier success when a later link fails.
        baglandi = baglandi || cevap.has_value();
    }
    co_return baglandi;
}

// The common end of an add and of taking an existing person: refresh, tell, close, open the
// profile. A failed refresh is shown but does not keep the user from the profile. An empty `not_`
// shows no message.
QCoro::Task<void> KisiFormEkrani::yenileVeGec(qint64 kisiId, QString not_, bool yeniKisi) {
    auto self = Bekci(this);
    try {
        co_await b_.durum->yenile();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    if (!not_.isEmpty()) geri_bildirim::mesaj(b_, not_);
    if (yeniKisi) {
        // Over the form, awaited: the profile comes after the user is done with the dialog.
        const qint64 agacId = b_.durum->agacId().value_or(0);
        co_await capraz::caprazKontrol(b_, this, agacId, kisiId);
        if (!self) co_return;
    }
    // The opener's wait ends here, with true: it reloads now, under the profile.
    Baglam& b = b_;
    // Closing can take the form and its members away, so what follows uses only the local `b` and
    // the parameter `kisiId`.
    kapat();
    rota::git(b, kisi_rotalari::profil, nullptr, kisiId);
}

// Adds the person, then does what needs the new id. If the service names similar people, the user
// decides: stop, take one of them through mevcuduBagla, or add anyway, for which this method calls
// itself with `onayli` set. `d` is passed by value, so the repeat sends the same record even if
// the fields have changed.
QCoro::Task<void> KisiFormEkrani::ekle(qint64 agacId, Kayit d, bool onayli) {
    auto self = Bekci(this);
    Kayit govde = d.kopya();
    // The relation to the target goes with the person in one request. The links from the free
    // form's pickers follow separately, in secilenleriBagla.
    for (const Kayit::Alan& a : iliskiParam().alanlar()) govde.ata(a.anahtar.toStdString(), a.deger);
    govde.ata("agac_id", agacId);
    if (onayli) govde.ata("onayli", 1);
    const QString eylem = QStringLiteral("kisi_ekle");
    Kayit cevap;
    std::optional<ApiHata> benzer;  // the service named people of the same name
    try {
        cevap = co_await b_.api->post(eylem, govde, this);
    } catch (const ApiHata& h) {
        // Only this code opens the question. The error is kept in `benzer` because the dialog has
        // to be awaited outside the handler.
        if (h.kod != u"benzer_var") throw;
        benzer = h;
    }
    if (!self) co_return;
    if (benzer) {
        const std::vector<Kayit> benzerler = benzer->veri["benzerler"].ogeler();
        // A choice in one of the pickers is enough for the linking words on the cards: taking an
        // existing person then links them to that relative, even when the service's flag is not
        // set.
        const bool baglanabilir = benzer->veri.bayrak("baglanabilir") || baba_ || anne_ || es_;
        const std::optional<qint64> secim =
            co_await benzer_sor::sor(b_, this, benzer->mesaj, benzerler, baglanabilir);
        // The user stopped: nobody was added, and the form stays open as it was.
        if (!self || !secim) co_return;
        if (*secim == benzer_sor::kFarkli) {
            co_await ekle(agacId, d, true);
            co_return;
        }
        QString ad;
        // The dialog gives back an id alone, so the name for the later message is looked up in the
        // list that was shown.
        for (const Kayit& k : benzerler)
            if (k.kimlik("id") == *secim) {
                ad = yardimci::adSoyad(*b_.bicim, k);
                break;
            }
        co_await mevcuduBagla(agacId, *secim, ad);
        co_return;
    }
    const qint64 yeni = cevap.kimlik("kisi_id");

    // The follow-ups never undo the person, who exists from here on: each failure is shown and
    // the road goes on, unless the form went meanwhile.
    bool kesildi = false;
    const QString telefon = alan(QStringLiteral("_iletisim"));
    // The approval request is optional; a number of only spaces counts as none.
    if (!telefon.trimmed().isEmpty()) {
        Kayit onay = Kayit::nesne();
        onay.ata("agac_id", agacId);
        onay.ata("kisi_id", yeni);
        onay.ata("hedef", telefon);
        const QString onayEylemi = QStringLiteral("onay_istek_gonder");
        const std::optional<Kayit> c = co_await dene(onayEylemi, onay, &kesildi);
        if (!self || kesildi) co_return;
        // An answer that was not sent gets its own message here. When there is no answer at all,
        // dene has already shown the error, so nothing more is said.
        if (c && c->bayrak("gonderildi"))
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Onay isteği Kalvix üzerinden gönderildi: {h}"),
                                             {{QStringLiteral("h"), c->alan("hedef_maske")}}));
        else if (c)
            geri_bildirim::mesaj(
                b_,
                dil::ce(QStringLiteral("Onay isteği gönderilemedi; bilgileri kontrol edip tekrar deneyin.")),
                true);
    }
    // The result is not needed: the person was added whether or not the links succeeded.
    co_await secilenleriBagla(agacId, yeni, &kesildi);
    if (!self || kesildi) co_return;
    if (!foto_.isEmpty()) {
        // An upload has its own call, so it cannot go through dene. It follows the same rule: a
        // cancel stops the road, while any other error is shown and the profile still opens.
        try {
            co_await b_.api->fotoYukle(agacId, yeni, foto_, this);
        } catch (const IptalEdildi&) {
            kesildi = true;
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
        if (!self || kesildi) co_return;
    }
    const QString not_ = dil::ce(QStringLiteral("{ad} eklendi."), {{QStringLiteral("ad"), d.alan("ad")}});
    co_await yenileVeGec(yeni, not_, true);
}

// Takes an existing person instead of adding one. Two kinds of links may be made: the relation to
// the form's target, and those chosen in the pickers. If neither applies, the person's profile is
// simply opened.
QCoro::Task<void> KisiFormEkrani::mevcuduBagla(qint64 agacId, qint64 kisiId, QString ad) {
    auto self = Bekci(this);
    bool baglandi = false;
    // The one already in the tree takes the place the new person would have had; a refusal
    // ends the road here, shown by the save.
    const Kayit iliski = iliskiParam();
    if (iliski.alan("iliski_tur") != kYok) {
        Kayit govde = iliski.kopya();
        govde.ata("agac_id", agacId);
        govde.ata("kisi_id", kisiId);
        const QString eylem = QStringLiteral("iliski_bagla");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        baglandi = true;
    }
    bool kesildi = false;
    // The awaited call has to stand on the left. With `baglandi` first, a relation already linked
    // would short-circuit the expression and the chosen relatives would never be sent.
    baglandi = co_await secilenleriBagla(agacId, kisiId, &kesildi) || baglandi;
    if (!self || kesildi) co_return;
    // When nothing was linked the note stays empty, and yenileVeGec then shows no message.
    const QString not_ = baglandi ? dil::ce(QStringLiteral("{ad} bağlandı; yeni kayıt açılmadı."),
                                            {{QStringLiteral("ad"), ad}})
                                  : QString();
    co_await yenileVeGec(kisiId, not_);
}

// The name pair that a check was made for. "Ali " with "Kaya" gives "Ali|Kaya", so spaces around a
// name do not cause another check.
QString KisiFormEkrani::benzerAnahtari() const {
    return alan(QStringLiteral("ad")).trimmed() + u'|' + alan(QStringLiteral("soyad")).trimmed();
}

// Asks for records similar to the name now in the fields. It sends the same trimmed texts that
// make up the key. It does not touch mesgul_, so a check never blocks saving.
QCoro::Task<void> KisiFormEkrani::benzerYukle() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    // Stored before the request: a change back to this key while it is on its way asks nothing.
    sonBenzerAnahtari_ = benzerAnahtari();
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("kisi_id", istek_.kisi.kimlik("id"));
    govde.ata("ad", alan(QStringLiteral("ad")).trimmed());
    govde.ata("soyad", alan(QStringLiteral("soyad")).trimmed());
    const QString eylem = QStringLiteral("kisi_benzer");
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // Applied as they arrive, a late answer too: the service's latest word is shown.
        benzerler_ = cevap["benzerler"].ogeler();
        birlestirebilir_ = cevap.bayrak("birlestirebilir");
        // Comes after both members are set, since the rows read the list and the merge permission
        // while they are filled.
        benzerGuncelle();
    } catch (...) {
        // A failed check leaves the card as it was, silently.
    }
}

// Does nothing when the name is the one last asked about, which is how plain cursor moves are
// filtered out.
void KisiFormEkrani::benzerZamanla() {
    if (!benzerSaati_ || benzerAnahtari() == sonBenzerAnahtari_) return;
    // start on a running timer begins the delay again. Changes at 0 and at 500 ms lead to one
    // check at 1200 ms, not to two.
    benzerSaati_->start();
}

// An answer can arrive before the form is built. It then stays in the members and is shown by the
// next update after kur. With an empty list the whole card is hidden, heading included.
void KisiFormEkrani::benzerGuncelle() {
    if (!kuruldu() || !benzerBolumu_) return;
    benzerListesi_->doldur(benzerler_);
    benzerBolumu_->setVisible(!benzerler_.empty());
}

// Makes a row without a record. Its parts are found later by object name, so the names set here
// must match those that benzerSatiriDoldur looks for.
QWidget* KisiFormEkrani::benzerSatiriYap(QWidget* ebeveyn) {
    auto* satir = new QWidget(ebeveyn);
    satir->setObjectName(QStringLiteral("benzerSatiri"));
    auto* d = new QVBoxLayout(satir);
    d->setContentsMargins(0, tema::aralik::kucuk, 0, 0);
    d->setSpacing(tema::aralik::dar);
    auto* ayrac = new QFrame(satir);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    d->addWidget(ayrac);
    d->addWidget(benzer_sor::ozetYap(satir));
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(tema::aralik::kucuk);
    dugmeler->addStretch();
    auto* birlestirDugmesi =
        new Dugme(dil::ce(QStringLiteral("Aynı kişi, birleştir")), DugmeTuru::Cizgili, satir);
    birlestirDugmesi->setObjectName(QStringLiteral("birlestir"));
    birlestirDugmesi->setIcon(tema::ikon(tema::glif::birlestir));
    // The record is asked for at the moment of the click, not when the row is made, so a row
    // filled again acts on the person it shows now.
    connect(birlestirDugmesi, &QPushButton::clicked, this,
            [this, satir] { gorev::baslat(birlestir(benzerListesi_->kayit(satir))); });
    auto* farkliDugmesi = new Dugme(dil::ce(QStringLiteral("Farklı kişi")), DugmeTuru::Metin, satir);
    farkliDugmesi->setObjectName(QStringLiteral("farkli"));
    connect(farkliDugmesi, &QPushButton::clicked, this,
            [this, satir] { gorev::baslat(farkli(benzerListesi_->kayit(satir))); });
    dugmeler->addWidget(birlestirDugmesi);
    dugmeler->addWidget(farkliDugmesi);
    d->addLayout(dugmeler);
    return satir;
}

// Sets the buttons on every fill, as both the permission and mesgul_ may have changed since the
// last one. Merging is hidden when it is not permitted, and only disabled while the form is busy.
void KisiFormEkrani::benzerSatiriDoldur(QWidget* satir, const Kayit& kisi) {
    benzer_sor::ozetDoldur(satir->findChild<QWidget*>(QStringLiteral("kisiOzeti")), *b_.bicim, kisi);
    auto* birlestirDugmesi = satir->findChild<QPushButton*>(QStringLiteral("birlestir"));
    birlestirDugmesi->setVisible(birlestirebilir_);
    birlestirDugmesi->setEnabled(!mesgul_);
    satir->findChild<QPushButton*>(QStringLiteral("farkli"))->setEnabled(!mesgul_);
}

// Marks the pair as different people and takes the row off the card without asking for a new list.
// If the request fails, the row stays and can be tried again.
QCoro::Task<void> KisiFormEkrani::farkli(Kayit kisi) {
    auto self = Bekci(this);
    const qint64 diger = kisi.kimlik("id");
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("kisi_id", istek_.kisi.kimlik("id"));
    govde.ata("diger_id", diger);
    const QString eylem = QStringLiteral("kisi_farkli");
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // Removed by id and not by position: a check that finished during the wait may have
        // replaced the list. If the person is no longer in it, nothing is removed.
        std::erase_if(benzerler_, [diger](const Kayit& k) { return k.kimlik("id") == diger; });
        benzerGuncelle();
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Farklı kişi olarak işaretlendi.")));
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
}

// Merges the form's record with a similar one after the user agrees, then leaves for the profile
// of the record that remains. `kisi` is taken by value, so the row may be refilled while the
// question is open.
QCoro::Task<void> KisiFormEkrani::birlestir(Kayit kisi) {
    if (mesgul_) co_return;
    auto self = Bekci(this);
    // The name as loaded: the typing is dropped by the merge.
    const QString ad = yardimci::adSoyad(*b_.bicim, istek_.kisi);
    const QString baslik = dil::ce(QStringLiteral("Kayıtları birleştir"));
    const QString metin = dil::ce(
        QStringLiteral(
            "{ad} adlı iki kayıt tek kayıtta birleştirilecek. Geçmiş sayfasından geri alabilirsiniz."),
        {{QStringLiteral("ad"), ad}});
    const QString evetYazisi = dil::ce(QStringLiteral("Birleştir"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetYazisi);
    // mesgul_ is tested again because the question may stay open for a while, and another action
    // can have made the form busy meanwhile.
    if (!self || !evet || mesgul_) co_return;
    MesgulTutucu mesgul(this, mesgul_, [this] { mesgulGuncelle(); });
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("kisi_id", istek_.kisi.kimlik("id"));
    govde.ata("diger_id", kisi.kimlik("id"));
    const QString eylem = QStringLiteral("kisi_birlestir");
    // The service names the record that remains. It need not be the one this form was opened for,
    // so the profile at the end uses this id.
    qint64 kalan = 0;
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        kalan = cevap.kimlik("kisi_id");
        co_await b_.durum->yenile();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kayıtlar birleştirildi.")));
    // The form gives its opener true; the page it uncovers (the merged record's profile) makes
    // way for the survivor's.
    Baglam& b = b_;
    kapat();
    // Only a page with another below it is taken off, so the stack is never emptied. This has to
    // follow kapat, as the form itself would be on top before that.
    if (b.gezgin && b.gezgin->derinlik() > 1) b.gezgin->pop();
    rota::git(b, kisi_rotalari::profil, nullptr, kalan);
}
