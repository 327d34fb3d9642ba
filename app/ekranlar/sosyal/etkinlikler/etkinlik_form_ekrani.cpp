/*
 * Keeps the times, zone, visibility and branch as members, while title, place and description stay
 * in their input fields until saving. The constructor fills this state from the record, kur builds
 * the page around it, and guncelle copies it onto the widgets after a change. A click on either
 * time row starts sec, which runs a date dialog and then a time dialog; the save button starts
 * kaydet, which checks the entries, posts them and closes the form on success. Both coroutines can
 * outlast the form, so they test a QPointer after an await before touching members. The UTC mark
 * on the stored times only holds their fields: they are not instants, and their zone is in dilim_.
 */
#include "ekranlar/sosyal/etkinlikler/etkinlik_form_ekrani.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/etkinlikler.h"
#include "core/model/yardimci.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "platform/saat.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satirli_alan.h"
#include "widgets/tn_girdi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {
constexpr int kBaslikSiniri = 160;
constexpr int kYerSiniri = 200;
// Given both to the field and to the counter below it, so the two agree on the limit.
constexpr int kAciklamaSiniri = 5000;
constexpr int kYilPayi = 5;

// A wall-clock time held by its fields alone (kept in UTC so no daylight-saving gap moves it).
QDateTime duvar(const QDate& gun, const QTime& saat) {
    // Seconds are dropped because the form shows and picks whole minutes: 18:30:45 becomes 18:30.
    return QDateTime(gun, QTime(saat.hour(), saat.minute()), QTimeZone::utc());
}

// A time without zone read as written; one with a zone by the fields it names.
std::optional<QDateTime> duvarOku(const QString& metin) {
    // The added Z makes a text without zone parse as UTC, so its fields come back unchanged:
    // "2024-05-01T18:30" gives 18:30 on any device. A text ending in "+03:00" does not parse with
    // the Z added, and the second try reads it as it stands, again giving the hour written. An
    // empty text fails both and gives none.
    QDateTime okunan = QDateTime::fromString(metin + QLatin1Char('Z'), Qt::ISODateWithMs);
    if (!okunan.isValid()) okunan = QDateTime::fromString(metin, Qt::ISODateWithMs);
    if (!okunan.isValid()) return std::nullopt;
    return duvar(okunan.date(), okunan.time());
}

// An instant as the wall clock of `dilim`.
std::optional<QDateTime> dilimde(const QString& metin, const QTimeZone& dilim) {
    // The text must name its zone or offset, as Qt reads one without as the device's local time.
    // With 15:30Z and a zone three hours ahead of UTC the result holds 18:30.
    const QDateTime an = QDateTime::fromString(metin, Qt::ISODateWithMs);
    if (!an.isValid()) return std::nullopt;
    const QDateTime orada = an.toTimeZone(dilim);
    return duvar(orada.date(), orada.time());
}

// The button row shared by both pickers. `secilen` runs only when Tamam is clicked, so it reads
// the pick as it stands then; the handler keeps its own copy because the reference ends with this
// call. Vazgeç closes without a value, which sec takes as a cancel.
QWidget* secimDugmeleri(QWidget* icerik, const std::function<QVariant()>& secilen) {
    auto* sira = new QWidget(icerik);
    auto* d = new QHBoxLayout(sira);
    d->setContentsMargins(0, 0, 0, 0);
    d->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, sira);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* tamam = new Dugme(dil::ce(QStringLiteral("Tamam")), DugmeTuru::Dolu, sira);
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setDefault(true);
    QObject::connect(tamam, &QPushButton::clicked, tamam,
                     [tamam, secilen] { Gezgin::kapat(tamam, secilen()); });
    d->addWidget(vazgec);
    d->addWidget(tamam);
    return sira;
}
}  // namespace

// The record is moved into kayit_, so duzenleme_ must test kayit_ and not the parameter; this
// works because kayit_ is declared before it. The five inputs are made here rather than in kur,
// which lets them be filled before a page exists and placed again by a later kur.
EtkinlikFormEkrani::EtkinlikFormEkrani(Baglam& b, Kayit etkinlik, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      kayit_(std::move(etkinlik)),
      duzenleme_(!kayit_.yok()),
      dilim_(etkinlikler::cihazSaatDilimi(b.saat)),
      baslik_(kalici(new TnGirdi(QString()))),
      yer_(kalici(new TnGirdi(QString()))),
      aciklama_(kalici(new SatirliAlan(1, 4, kAciklamaSiniri, nullptr))),
      dilimSecici_(kalici(new QComboBox)),
      kolSecici_(kalici(new QComboBox)) {
    setObjectName(QStringLiteral("etkinlikFormEkrani"));
    baslik_->setObjectName(QStringLiteral("baslikAlani"));
    baslik_->setMaxLength(kBaslikSiniri);
    yer_->setObjectName(QStringLiteral("yer"));
    yer_->setMaxLength(kYerSiniri);
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    dilimSecici_->setObjectName(QStringLiteral("dilim"));
    kolSecici_->setObjectName(QStringLiteral("kol"));

    if (duzenleme_) {
        baslik_->setText(kayit_.alan("baslik"));
        aciklama_->setPlainText(kayit_.alan("aciklama"));
        yer_->setText(kayit_.alan("yer"));
        const QString tz = kayit_.alan("saat_dilimi");
        const auto yerel = duvarOku(kayit_.alan("baslangic_yerel"));
        // The stored wall clock is used only together with its zone name, since one without the
        // other does not fix a moment. If either is lacking, dilim_ stays the device's zone and
        // the UTC fields are converted instead. An end that cannot be read leaves bitis_ empty,
        // meaning no end.
        if (yerel && !tz.isEmpty()) {
            baslangic_ = yerel;
            bitis_ = duvarOku(kayit_.alan("bitis_yerel"));
            dilim_ = tz;
        } else {
            // The instants as the wall clock of the zone that will be sent with them, so that an
            // untouched save names the same instants wherever the device is.
            const QTimeZone tahmin(dilim_.toUtf8());
            baslangic_ = dilimde(kayit_.alan("baslangic_utc"), tahmin);
            bitis_ = dilimde(kayit_.alan("bitis_utc"), tahmin);
        }
        // Any other stored value leaves the default, "aile".
        if (kayit_.alan("gorunurluk") == u"kol") gorunurluk_ = QStringLiteral("kol");
        kolId_ = kayit_["gorunurluk_kol_id"].tamsayi();
    }

    // activated comes only from the user's choice, so the setCurrentIndex in guncelle does not
    // write back here. Changing the zone leaves the entered times alone: 18:30 stays 18:30, now
    // meant in the new zone.
    connect(dilimSecici_, &QComboBox::activated, this, [this](int sira) {
        if (sira >= 0) dilim_ = dilimSecici_->itemText(sira);
    });
    connect(kolSecici_, &QComboBox::activated, this, [this](int sira) {
        // The first entry, "Seçiniz", carries no data, so choosing it clears the branch.
        const QVariant v = kolSecici_->itemData(sira);
        kolId_ = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
    });

    barAta([this](QWidget* e) {
        auto* bar = new UstBar(duzenleme_ ? dil::ce(QStringLiteral("Etkinliği düzenle"))
                                          : dil::ce(QStringLiteral("Yeni etkinlik")),
                               true, e);
        bar->baslik()->setObjectName(QStringLiteral("baslik"));
        return bar;
    });
    icerikGoster();
}

QString EtkinlikFormEkrani::goster(const std::optional<QDateTime>& an) const {
    if (!an) return dil::ce(QStringLiteral("Seçin"));
    const QDate g = an->date();
    // tarihYaz is given the day as zero-padded year-month-day text, such as 2024-05-01; the time
    // follows after the dot.
    const QString gun = QStringLiteral("%1-%2-%3")
                            .arg(g.year())
                            .arg(g.month(), 2, 10, QLatin1Char('0'))
                            .arg(g.day(), 2, 10, QLatin1Char('0'));
    return yardimci::tarihYaz(*b_.bicim, gun, QStringLiteral("tam")) + QStringLiteral(" · ") +
           an->time().toString(QStringLiteral("HH:mm"));
}

void EtkinlikFormEkrani::kur(QWidget* sayfa) {
    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    const std::vector<Kayit> kollar = veri ? veri->kollar() : std::vector<Kayit>();
    // A branch that is not in the current list is forgotten, as the selector could not show it.
    // With visibility "kol", kaydet then asks for a branch before it sends anything. Without tree
    // data the list is empty, so any branch is dropped.
    if (kolId_ && std::none_of(kollar.begin(), kollar.end(),
                               [this](const Kayit& k) { return k.kimlik("id") == *kolId_; }))
        kolId_.reset();

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    auto* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::esit(tema::aralik::genis));
    d->setSpacing(tema::aralik::olagan);
    QWidget* ic = kaydirma->icerik();

    baslik_->etiketAta(dil::ce(QStringLiteral("Etkinlik adı *")));
    baslik_->ipucuAta(dil::ce(QStringLiteral("Örn. Bayram buluşması")));
    d->addWidget(baslik_);

    baslangicSatiri_ = new ListeSatiri(dil::ce(QStringLiteral("Başlangıç *")), {}, ic);
    baslangicSatiri_->setObjectName(QStringLiteral("baslangic"));
    baslangicSatiri_->ondeSimgeAta(tema::glif::saat, tema::renk::yesil);
    connect(baslangicSatiri_, &Dokunulur::tiklandi, this, [this] { gorev::baslat(sec(true)); });
    d->addWidget(baslangicSatiri_);

    bitisSatiri_ = new ListeSatiri(dil::ce(QStringLiteral("Bitiş (isteğe bağlı)")), {}, ic);
    bitisSatiri_->setObjectName(QStringLiteral("bitis"));
    bitisSatiri_->ondeSimgeAta(tema::glif::saat, tema::renk::gri);
    kaldir_ = new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Kaldır")));
    kaldir_->setObjectName(QStringLiteral("kaldir"));
    connect(kaldir_, &QToolButton::clicked, this, [this] {
        bitis_.reset();
        guncelle();
    });
    bitisSatiri_->sondaAta(kaldir_);
    connect(bitisSatiri_, &Dokunulur::tiklandi, this, [this] { gorev::baslat(sec(false)); });
    d->addWidget(bitisSatiri_);

    auto* dilimBasligi = new Yazi(dil::ce(QStringLiteral("Saat dilimi")), tema::Rol::Dipnot, ic);
    dilimBasligi->setBuddy(dilimSecici_);
    d->addWidget(dilimBasligi);
    QStringList secenekler = etkinlikler::saatDilimleri();
    // A zone outside the offered list is put first, so that findText in guncelle finds it;
    // otherwise the selector would show no choice for an event that has one.
    if (!secenekler.contains(dilim_)) secenekler.prepend(dilim_);
    // The selector outlives the page, so without clearing it a second kur would list each zone
    // twice.
    dilimSecici_->clear();
    dilimSecici_->addItems(secenekler);
    dilimSecici_->setAccessibleName(dil::ce(QStringLiteral("Saat dilimi")));
    d->addWidget(dilimSecici_);
    d->addWidget(Yazi::ikincil(dil::ce(QStringLiteral("Seçtiğiniz saat bu saat dilimine göre kaydedilir.")),
                               tema::Rol::Aciklama, ic));

    yer_->etiketAta(dil::ce(QStringLiteral("Yer")));
    yer_->ipucuAta(dil::ce(QStringLiteral("Örn. Dedemin köy evi")));
    d->addWidget(yer_);

    auto* aciklamaBasligi = new Yazi(dil::ce(QStringLiteral("Açıklama")), tema::Rol::Dipnot, ic);
    aciklamaBasligi->setBuddy(aciklama_);
    d->addWidget(aciklamaBasligi);
    aciklama_->setAccessibleName(dil::ce(QStringLiteral("Açıklama")));
    d->addWidget(aciklama_);
    d->addWidget(karakter_sayaci::yap(aciklama_, kAciklamaSiniri, ic));

    d->addWidget(new Yazi(dil::ce(QStringLiteral("Kimler görebilir?")), tema::Rol::Vurgu, ic));
    auto* cipler = new QWidget(ic);
    auto* cd = new QHBoxLayout(cipler);
    cd->setContentsMargins(0, 0, 0, 0);
    cd->setSpacing(tema::aralik::kucuk);
    tumAile_ = new Dugme(dil::ce(QStringLiteral("Tüm aile")), DugmeTuru::Cip, cipler);
    tumAile_->setObjectName(QStringLiteral("gorunurluk_aile"));
    kol_ = new Dugme(dil::ce(QStringLiteral("Bir aile kolu")), DugmeTuru::Cip, cipler);
    kol_->setObjectName(QStringLiteral("gorunurluk_kol"));
    // Offered without any branches too when the event is already limited to one, so that its
    // present visibility stays on view.
    kol_->setVisible(!kollar.empty() || gorunurluk_ == u"kol");
    for (const auto& [dugme, deger] : {std::pair{tumAile_, "aile"}, std::pair{kol_, "kol"}}) {
        dugme->setCheckable(true);
        // A checkable button flips itself on a click, so clicking the chosen chip would uncheck
        // it. guncelle sets both chips from gorunurluk_ again, which keeps exactly the chosen one
        // checked.
        connect(dugme, &QPushButton::clicked, this, [this, deger = QString::fromLatin1(deger)] {
            gorunurluk_ = deger;
            guncelle();
        });
        cd->addWidget(dugme);
    }
    cd->addStretch();
    d->addWidget(cipler);

    kolAlani_ = new QWidget(ic);
    auto* kd = new QVBoxLayout(kolAlani_);
    kd->setContentsMargins(0, 0, 0, 0);
    kd->setSpacing(tema::aralik::ince);
    auto* kolBasligi = new Yazi(dil::ce(QStringLiteral("Aile kolu")), tema::Rol::Dipnot, kolAlani_);
    kolBasligi->setBuddy(kolSecici_);
    kd->addWidget(kolBasligi);
    kolSecici_->clear();
    // Must stay at index 0 and without data: guncelle falls back to that index when there is no
    // branch, and the selector's handler reads the missing data as none.
    kolSecici_->addItem(dil::ce(QStringLiteral("Seçiniz")));
    for (const Kayit& k : kollar) kolSecici_->addItem(k.alan("ad"), k.kimlik("id"));
    kolSecici_->setAccessibleName(dil::ce(QStringLiteral("Aile kolu")));
    kd->addWidget(kolSecici_);
    d->addWidget(kolAlani_);

    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, ic);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setIcon(tema::ikon(tema::glif::onayIsareti, tema::renk::beyaz));
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydet()); });
    d->addWidget(kaydet_);
    d->addStretch();
    duzen->addWidget(kaydirma);
}

void EtkinlikFormEkrani::guncelle() {
    // kaydet_ is the last widget pointer kur sets, so once it is there the others used below are
    // too.
    if (!kaydet_) return;
    baslangicSatiri_->altBaslikAta(goster(baslangic_));
    bitisSatiri_->altBaslikAta(goster(bitis_));
    kaldir_->setVisible(bitis_.has_value());
    dilimSecici_->setCurrentIndex(dilimSecici_->findText(dilim_));
    tumAile_->setChecked(gorunurluk_ == u"aile");
    kol_->setChecked(gorunurluk_ == u"kol");
    kolAlani_->setVisible(gorunurluk_ == u"kol");
    // findData gives -1 for an id not listed; max turns that into 0, the "Seçiniz" entry.
    kolSecici_->setCurrentIndex(kolId_ ? std::max(0, kolSecici_->findData(*kolId_)) : 0);
    // Disabled while a request runs, so a second click cannot send the event twice.
    kaydet_->setEnabled(!mesgul_);
}

QCoro::Task<> EtkinlikFormEkrani::sec(bool baslangicMi) {
    QPointer<EtkinlikFormEkrani> self(this);
    // Plain locals before each await: g++ 12 mishandles a conditional's temporaries in a coroutine.
    std::optional<QDateTime> verilen = baslangic_;
    // The end picker opens at the end if there is one, else at the start. With a start on 1 May at
    // 18:30 and no end it opens there, close to the likely answer; with neither, it opens today at
    // 14:00.
    if (!baslangicMi && bitis_) verilen = bitis_;
    const QDate bugun = b_.saat.yerel(b_.saat.simdi()).date();
    const QDate ilkGun = verilen ? verilen->date() : bugun;
    const QTime ilkSaat = verilen ? verilen->time() : QTime(14, 0);
    auto* tarih = etkinlik_form_ekrani::tarihIcerigi(ilkGun, bugun);
    const QVariant gun = co_await b_.sunum->diyalog(tarih);
    // self comes first because the form may be gone after the dialog. A cancelled dialog gives no
    // date, and the method returns with nothing changed.
    if (!self || !gun.canConvert<QDate>() || !gun.toDate().isValid()) co_return;
    auto* saatIcerigi = etkinlik_form_ekrani::saatIcerigi(ilkSaat);
    const QVariant saat = co_await b_.sunum->diyalog(saatIcerigi);
    // Cancelling here also discards the day just picked: the time is stored only when both parts
    // are known, so no half-changed value remains.
    if (!self || !saat.canConvert<QTime>() || !saat.toTime().isValid()) co_return;
    (baslangicMi ? baslangic_ : bitis_) = duvar(gun.toDate(), saat.toTime());
    guncelle();
}

QCoro::Task<> EtkinlikFormEkrani::kaydet() {
    QPointer<EtkinlikFormEkrani> self(this);
    QString eksik;
    // The checks run in the form's order and only the first lack is reported. A refusal sends
    // nothing and does not emit kaydetBitti.
    if (baslik_->text().trimmed().isEmpty())
        eksik = dil::ce(QStringLiteral("Etkinliğe bir ad verin."));
    else if (!baslangic_)
        eksik = dil::ce(QStringLiteral("Etkinliğin tarih ve saatini girin."));
    else if (gorunurluk_ == u"kol" && !kolId_)
        eksik = dil::ce(QStringLiteral("Bir aile kolu seçin."));
    if (!eksik.isEmpty()) {
        geri_bildirim::mesaj(b_, eksik, true);
        co_return;
    }
    etkinlikler::Yazim y;
    y.agacId = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    // Set only for an edit, matching the choice of endpoint below.
    if (duzenleme_) y.id = kayit_["id"];
    y.baslik = baslik_->text();
    y.aciklama = aciklama_->toPlainText();
    const QDateTime baslangic = baslangic_.value_or(QDateTime());  // checked above
    y.baslangic = etkinlikler::duvarSaati(baslangic.date(), baslangic.time());
    // Without an end, y.bitis keeps its initial value.
    if (const std::optional<QDateTime> bitis = bitis_)
        y.bitis = etkinlikler::duvarSaati(bitis->date(), bitis->time());
    y.saatDilimi = dilim_;
    y.yer = yer_->text();
    y.gorunurluk = gorunurluk_;
    y.kolId = kolId_.value_or(0);
    const Kayit govde = etkinlikler::govde(y);
    // Set before the await, so the button is already disabled when control returns to the event
    // loop.
    mesgul_ = true;
    guncelle();
    bool tamam = false;
    try {
        co_await b_.api->post(
            duzenleme_ ? QStringLiteral("etkinlik_guncelle") : QStringLiteral("etkinlik_ekle"), govde, this);
        tamam = true;
    } catch (...) {
        // A failure leaves the form open with its entries, ready for another try.
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    // Must precede the member accesses below, on success as well as on failure. `tamam` is a
    // local, so it carries the outcome past this shared clean-up.
    if (!self) co_return;
    mesgul_ = false;
    guncelle();
    Q_EMIT kaydetBitti();
    if (tamam) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Etkinlik kaydedildi.")));
        Gezgin::kapat(this, true);
    }
}

namespace etkinlik_form_ekrani {

QWidget* tarihIcerigi(const QDate& gun, const QDate& bugun) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("tarihSec"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* takvim = new QCalendarWidget(icerik);
    takvim->setObjectName(QStringLiteral("takvim"));
    // The range is set before the selection, which is clamped to it. With today in 2024 it runs
    // from 1 January 2019 to 1 January 2029, so an event in 2010 opens at 1 January 2019.
    takvim->setDateRange(QDate(bugun.year() - kYilPayi, 1, 1), QDate(bugun.year() + kYilPayi, 1, 1));
    // A day out of the range leaves the calendar at the range's nearest end, still pickable.
    takvim->setSelectedDate(std::clamp(gun, takvim->minimumDate(), takvim->maximumDate()));
    takvim->setGridVisible(false);
    d->addWidget(takvim);
    d->addWidget(secimDugmeleri(icerik, [takvim] { return QVariant(takvim->selectedDate()); }));
    // Double-clicking a day or pressing Enter on it picks it at once, without Tamam.
    QObject::connect(takvim, &QCalendarWidget::activated, takvim,
                     [takvim](const QDate& g) { Gezgin::kapat(takvim, g); });
    takvim->setFocus();
    return icerik;
}

QWidget* saatIcerigi(const QTime& saat) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("saatSec"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* kutu = new QTimeEdit(QTime(saat.hour(), saat.minute()), icerik);
    kutu->setObjectName(QStringLiteral("saat"));
    kutu->setDisplayFormat(QStringLiteral("HH:mm"));
    kutu->setAccessibleName(dil::ce(QStringLiteral("Saat")));
    d->addWidget(kutu);
    d->addWidget(secimDugmeleri(icerik, [kutu] { return QVariant(kutu->time()); }));
    // editingFinished comes on Enter but also when the box loses focus. Without the hasFocus test,
    // moving to Vazgeç would close the dialog with a time instead of cancelling it.
    QObject::connect(kutu, &QAbstractSpinBox::editingFinished, kutu, [kutu] {
        if (kutu->hasFocus()) Gezgin::kapat(kutu, kutu->time());
    });
    kutu->setFocus();
    return icerik;
}

void kaydet(Rotalar& rotalar) {
    // The page's result is a bool, matching the true that EtkinlikFormEkrani::kaydet closes with.
    // A record that is none opens the form for a new event.
    rotalar.kaydet(sosyal_rotalari::etkinlikForm, [](Baglam& b, QWidget*, Kayit etkinlik) {
        return rota::sayfa<bool>(b, new EtkinlikFormEkrani(b, std::move(etkinlik)));
    });
}

}  // namespace etkinlik_form_ekrani
