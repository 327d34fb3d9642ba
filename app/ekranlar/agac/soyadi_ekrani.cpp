/*
 * Shows anonymous totals for a surname and offers ways to look further from a person's record. ara
 * sends the field's text and keeps the answer in sonuc_ or the error text in hata_; sonucDoldur
 * writes the answer into widgets that kur made empty, and durumGuncelle decides from mesgul_,
 * sonuc_ and hata_ what is visible. A search may start before the page is built, so the steps that
 * touch widgets depend on kuruldu(). KisiDisBaglantilar stands apart: it makes its buttons from
 * one person's record and sends no request itself.
 */
#include "ekranlar/agac/soyadi_ekrani.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "platform/platform.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace soyadi_ekrani {

namespace {

// The surname page's intro always names the service's usual threshold.
constexpr int kEsik = 5;

// The sign marks the figure as rounded: 25 is shown as "~25".
QString yaklasik(const Kayit& sayi) { return u'~' + sayi.metin(); }

// Spellings and places share this label, so both lists look alike.
Yazi* cip(const QString& metin, QWidget* ebeveyn) {
    auto* c = new Yazi(metin, tema::Rol::Etiket, ebeveyn);
    tema::turAta(c, tema::Tur::Cip);
    return c;
}

}  // namespace

// Turns each period's count into a share of the largest one, in the order of the records. Counts
// of 50, 20 and 1 give 1.0, 0.4 and 0.04, the last raised from 0.02 so that its bar can still be
// seen. No periods give an empty list.
QList<double> cubukOranlari(const Kayit& donemler) {
    // Counts stay reals here: a hostile 1e300 must not be forced into an integer, and what is
    // not finite is no count.
    auto kisi = [](const Kayit& d) {
        // A missing count, or one that is not a number, is taken as 0.
        const double n = d["kisi"].sayi().value_or(0);
        return std::isfinite(n) ? n : 0.0;
    };
    // Starting at 1 keeps the division below defined when all counts are 0; each bar then gets the
    // least share, 0.04.
    double enCok = 1;
    for (const Kayit& d : donemler.ogeler()) enCok = std::max(enCok, kisi(d));
    QList<double> oranlar;
    for (const Kayit& d : donemler.ogeler()) oranlar << std::max(kisi(d) / enCok, 0.04);
    return oranlar;
}

void kaydet(Rotalar& rotalar) {
    // The route's argument becomes the screen's first search; an empty one opens the page with an
    // empty field.
    rotalar.kaydet(agac_rotalari::soyadi, [](Baglam& b, QWidget*, const QString& soyad) {
        return rota::sayfa<Yok>(b, new SoyadiEkrani(b, soyad));
    });
    // Registered as a slot and not as a page: it returns a plain widget for another screen to
    // place.
    rotalar.yuvaKaydet(agac_rotalari::kisiDisBaglantilar, [](Baglam& b, const Kayit& kisi) -> QWidget* {
        return new KisiDisBaglantilar(b, kisi);
    });
}

}  // namespace soyadi_ekrani

// Only the height is fixed. The width comes from the layout, and the share is applied to it at
// painting time, so a resize needs no new value.
DonemCubugu::DonemCubugu(double oran, QWidget* ebeveyn) : QWidget(ebeveyn), oran_(oran) {
    setFixedHeight(12);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DonemCubugu::oranAta(double oran) {
    // An unchanged share asks for no repaint.
    if (oran_ == oran) return;
    oran_ = oran;
    update();
}

// Fills the share from the start edge of the text direction. In a bar 200 wide, 0.4 paints 80
// pixels, from x 0, or from x 120 when the layout runs right to left. The radius of 6 is half the
// fixed height, which makes the ends round.
void DonemCubugu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = oran_ * width();
    const double x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
    QPainterPath yol;
    yol.addRoundedRect(QRectF(x, 0, w, height()), 6, 6);
    p.fillPath(yol, tema::renk::yesil);
}

SoyadiEkrani::SoyadiEkrani(Baglam& b, const QString& soyad, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("soyadiEkrani"));
    // Made once and reused by each build, so what the user has typed survives a rebuild.
    alan_ = kalici(new TnGirdi(QString()));
    alan_->setObjectName(QStringLiteral("soyadAlani"));
    // Set before the text, so a longer surname from the caller is cut to 60 characters as well.
    alan_->setMaxLength(60);
    alan_->setText(soyad);
    connect(alan_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(ara()); });
    // ara reads the field, so this has to follow setText. No page exists yet at this point; the
    // result waits in sonuc_ until guncelle fills the page.
    if (!soyad.isEmpty()) gorev::baslat(ara());
}

// Creates the widgets for both kinds of answer, the short note and the full result, without data.
// sonucDoldur later fills one and hides the other.
void SoyadiEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = agac_sayfasi::kur(sayfa, dil::ce(QStringLiteral("Soyadı sayfaları")),
                                       QStringLiteral("soyadiKaydirma"));
    QWidget* ic = kaydirma->icerik();
    QBoxLayout* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::kart);

    auto* giris =
        new Yazi(dil::ce(QStringLiteral("Tüm Tarnelo ağaçlarından toplu ve anonim bilgi: kişi ya da aile "
                                        "adı gösterilmez. Bir soyadı en az {k} farklı ağaçta yoksa "
                                        "hiçbir sayı gösterilmez."),
                         {{QStringLiteral("k"), QString::number(soyadi_ekrani::kEsik)}}),
                 tema::Rol::Aciklama, ic);
    giris->setObjectName(QStringLiteral("giris"));
    giris->renkAta(tema::renk::gri);
    giris->setWordWrap(true);
    d->addWidget(giris);
    d->addSpacing(tema::aralik::kucuk);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(tema::aralik::kucuk);
    // The field outlives the page, so its label is set on each build and follows the current
    // language.
    alan_->etiketAta(dil::ce(QStringLiteral("Soyadı yazın")));
    alan_->setAccessibleName(alan_->etiket());
    satir->addWidget(alan_, 1);
    goster_ = new Dugme(dil::ce(QStringLiteral("Göster")), DugmeTuru::Dolu, ic);
    goster_->setObjectName(QStringLiteral("goster"));
    connect(goster_, &QPushButton::clicked, this, [this] { gorev::baslat(ara()); });
    satir->addWidget(goster_);
    d->addLayout(satir);
    d->addSpacing(tema::aralik::olagan);

    halka_ = new DonenHalka(28, tema::renk::yesil, ic);
    halka_->setObjectName(QStringLiteral("halka"));
    d->addWidget(halka_, 0, Qt::AlignHCenter);
    hataYazisi_ = Yazi::paragraf(QString(), tema::Rol::Govde, ic);
    hataYazisi_->setObjectName(QStringLiteral("aramaHatasi"));
    hataYazisi_->renkAta(tema::renk::kirmizi);
    d->addWidget(hataYazisi_);
    sonucKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("sonuc"));
    // An earlier result under a failed search is dimmed: it answers another surname.
    auto* soluk = new QGraphicsOpacityEffect(sonucKutusu_);
    soluk->setOpacity(0.45);
    // The effect starts disabled; durumGuncelle switches it on only while an older result stands
    // under an error.
    soluk->setEnabled(false);
    sonucKutusu_->setGraphicsEffect(soluk);
    QVBoxLayout* sd = agac_sayfasi::duzen(sonucKutusu_);
    d->addWidget(sonucKutusu_);
    d->addStretch();
    // The field belongs to the screen and not to the new page, so the tab order to the button is
    // stated outright.
    setTabOrder(alan_, goster_);

    // Too few trees: the note alone.
    auto* kart = new QFrame(sonucKutusu_);
    kart->setObjectName(QStringLiteral("yetersiz"));
    tema::turAta(kart, tema::Tur::Kart);
    auto* kd = new QVBoxLayout(kart);
    kd->setContentsMargins(tema::pay::esit(tema::aralik::bol));
    yetersizMetni_ = new Yazi(QString(), tema::Rol::Govde, kart);
    yetersizMetni_->setObjectName(QStringLiteral("yetersizMetni"));
    yetersizMetni_->setWordWrap(true);
    kd->addWidget(yetersizMetni_);
    sd->addWidget(kart);
    yetersiz_ = kart;

    // Enough trees: the counts and the lists the answer holds.
    tam_ = agac_sayfasi::kolon(sonucKutusu_, QString());
    sd->addWidget(tam_);
    QWidget* t = tam_;
    QVBoxLayout* td = agac_sayfasi::duzen(tam_);
    soyadBasligi_ = new Yazi(QString(), tema::Rol::BuyukBaslik, t);
    soyadBasligi_->setObjectName(QStringLiteral("soyadBasligi"));
    td->addWidget(soyadBasligi_);
    td->addSpacing(tema::aralik::kucuk);
    auto* sayilar = new QHBoxLayout;
    sayilar->setSpacing(tema::aralik::orta);
    // These are the answer's field names and serve as object names too. sonucDoldur has the same
    // two in the same order, and the index links key, figure and card, so both arrays must change
    // together.
    const char* anahtarlar[] = {"agac_sayisi", "kisi_sayisi"};
    const QString etiketler[] = {dil::ce(QStringLiteral("aile ağacında geçiyor")),
                                 dil::ce(QStringLiteral("kişi (yaklaşık)"))};
    for (int i = 0; i < 2; ++i) {
        auto* k = new QFrame(t);
        k->setObjectName(QLatin1String(anahtarlar[i]));
        tema::turAta(k, tema::Tur::Kart);
        auto* ks = new QVBoxLayout(k);
        ks->setContentsMargins(tema::pay::kart);
        ks->setSpacing(tema::aralik::kil);
        sayilar_[i] = new Yazi(QString(), tema::Rol::BuyukSayi, k);
        sayilar_[i]->setObjectName(QStringLiteral("sayi"));
        ks->addWidget(sayilar_[i]);
        auto* e = new Yazi(etiketler[i], tema::Rol::Aciklama, k);
        e->setObjectName(QStringLiteral("etiket"));
        e->setWordWrap(true);
        ks->addWidget(e);
        sayilar->addWidget(k, 1);
        sayiKartlari_[i] = k;
    }
    td->addLayout(sayilar);

    yazilislar_ = new SatirListesi(tema::aralik::az, tema::aralik::az, t);
    yazilislar_->setObjectName(QStringLiteral("yazilislar"));
    // A spelling is a bare text and not a record with fields, so the text itself is its key.
    yazilislar_->anahtarAta([](const Kayit& y) { return y.metin(); });
    yazilislar_->kur([](QWidget* e) { return soyadi_ekrani::cip(QString(), e); },
                     [](Yazi* c, const Kayit& y) { c->setText(y.metin()); });
    yazilisBolumu_ = bolumEkle(td, dil::ce(QStringLiteral("Yazılışlar")), yazilislar_, t);

    ulkeler_ = new SatirListesi(t);
    ulkeler_->setObjectName(QStringLiteral("ulkeler"));
    ulkeler_->anahtarAta([](const Kayit& u) { return u.alan("ulke"); });
    ulkeler_->kur(
        [](QWidget* e) {
            auto* r = new ListeSatiri(QString(), {}, e);
            // The row is only for reading here, so it is not made a press target.
            r->basilabilirAta(false);
            r->sikAta();
            auto* sayi = new Yazi(QString(), tema::Rol::Govde, r);
            // The filler finds the figure by this name, as it gets only the row.
            sayi->setObjectName(QStringLiteral("sayi"));
            r->sondaAta(sayi);
            return r;
        },
        [](ListeSatiri* r, const Kayit& u) {
            r->baslik()->setText(uluslar::ulkeAd(u.alan("ulke")));
            r->findChild<Yazi*>(QStringLiteral("sayi"))->setText(soyadi_ekrani::yaklasik(u["kisi"]));
        });
    ulkeBolumu_ = bolumEkle(td, dil::ce(QStringLiteral("Ülkeler")), ulkeler_, t);

    yerler_ = new SatirListesi(tema::aralik::az, tema::aralik::dar, t);
    yerler_->setObjectName(QStringLiteral("yerler"));
    yerler_->anahtarAta([](const Kayit& y) { return y.alan("metin"); });
    yerler_->kur([](QWidget* e) { return soyadi_ekrani::cip(QString(), e); },
                 [](Yazi* c, const Kayit& y) { c->setText(y.alan("metin")); });
    yerBolumu_ = bolumEkle(td, dil::ce(QStringLiteral("Sık geçen yerler")), yerler_, t);

    // Each row holds the label, the bar and the count. The filler writes the texts alone: a bar's
    // length depends on the largest count of the whole list, so sonucDoldur sets it once all rows
    // exist.
    donemler_ = new SatirListesi(t);
    donemler_->setObjectName(QStringLiteral("donemler"));
    donemler_->anahtarAta([](const Kayit& d) { return d["onyil"].metin(); });
    donemler_->kur(
        [](QWidget* e) {
            auto* satir = new QWidget(e);
            auto* sd = new QHBoxLayout(satir);
            sd->setContentsMargins(0, tema::aralik::ince, 0, tema::aralik::ince);
            sd->setSpacing(0);
            auto* onyil = new Yazi(QString(), tema::Rol::Govde, satir);
            onyil->setObjectName(QStringLiteral("onyil"));
            sd->addWidget(onyil);
            sd->addWidget(new DonemCubugu(0, satir), 1);
            sd->addSpacing(tema::aralik::az);
            auto* sayi = new Yazi(QString(), tema::Rol::Dipnot, satir);
            sayi->setObjectName(QStringLiteral("sayi"));
            sd->addWidget(sayi);
            return satir;
        },
        [](QWidget* satir, const Kayit& d) {
            auto* onyil = satir->findChild<Yazi*>(QStringLiteral("onyil"));
            auto* sayi = satir->findChild<Yazi*>(QStringLiteral("sayi"));
            onyil->setText(d["onyil"].metin());
            sayi->setText(soyadi_ekrani::yaklasik(d["kisi"]));
            // The bar has no text of its own, so the row is read out as period and count.
            satir->setAccessibleName(onyil->text() + u' ' + sayi->text());
        });
    donemBolumu_ =
        bolumEkle(td, dil::ce(QStringLiteral("Doğum dönemleri (vefat etmiş kişiler)")), donemler_, t);

    td->addSpacing(tema::aralik::olagan);
    auto* not_ =
        new Yazi(dil::ce(QStringLiteral("Sayılar 5'e yuvarlanır; her satır en az 5 farklı ağaçta görülmüşse "
                                        "gösterilir. Yalnız gizliliği \"aile\" olan kayıtlar sayılır.")),
                 tema::Rol::Dipnot, t);
    not_->setObjectName(QStringLiteral("yuvarlamaNotu"));
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    td->addWidget(not_);
}

// Fills before showing, and gives a new page the answer the screen already holds.
void SoyadiEkrani::guncelle() {
    sonucDoldur();
    durumGuncelle();
}

// Called as the busy state changes, which can be before the first build when the constructor
// starts a search; it then returns, and guncelle does the work later.
void SoyadiEkrani::durumGuncelle() {
    if (!kuruldu()) return;
    goster_->setEnabled(!mesgul_);
    halka_->setVisible(mesgul_);
    sonucKutusu_->setVisible(!mesgul_ && sonuc_.has_value());
    // An error is written on the page only if an earlier result is still there to be explained.
    // With a first search that fails, the message from ara is all there is. With a result and an
    // error, the red text shows and the result is dimmed to 0.45.
    const bool eski = !hata_.isEmpty() && sonuc_.has_value();
    hataYazisi_->setText(hata_);
    hataYazisi_->setVisible(!mesgul_ && eski);
    sonucKutusu_->graphicsEffect()->setEnabled(eski);
}

// Wraps a heading and its content in one widget and returns it, so hiding a part without data
// takes its heading and spacing along.
QWidget* SoyadiEkrani::bolumEkle(QBoxLayout* duzen, const QString& baslik, QWidget* icerik,
                                 QWidget* ebeveyn) {
    auto* bolum = agac_sayfasi::kolon(ebeveyn, QString());
    QVBoxLayout* d = agac_sayfasi::duzen(bolum);
    d->addSpacing(tema::aralik::rahat);
    auto* y = new Yazi(baslik, tema::Rol::AraBaslik, bolum);
    y->setWordWrap(true);
    d->addWidget(y);
    d->addSpacing(tema::aralik::az);
    // The list was made under another parent. It has to move into the part so that it is shown and
    // hidden with it.
    icerik->setParent(bolum);
    d->addWidget(icerik);
    duzen->addWidget(bolum);
    return bolum;
}

// Writes the stored answer into the current widgets; callers make sure that a page exists. Without
// an answer nothing is touched, as durumGuncelle keeps the result box hidden.
void SoyadiEkrani::sonucDoldur() {
    if (!sonuc_) return;
    const Kayit& s = *sonuc_;
    const bool yeterli = s["yeterli"].dogru();
    yetersiz_->setVisible(!yeterli);
    tam_->setVisible(yeterli);
    if (!yeterli) {
        // The threshold in the answer is preferred over the constant, so the note names the one
        // actually applied; only an answer without it falls back to 5.
        const QString esik = s["esik"].yok() ? QString::number(soyadi_ekrani::kEsik) : s["esik"].metin();
        yetersizMetni_->setText(dil::ce(
            QStringLiteral("Bu soyadı için henüz yeterli veri yok (en az {k} farklı aile ağacı gerekir). "
                           "Gizlilik için daha az veride hiçbir şey gösterilmez."),
            {{QStringLiteral("k"), esik}}));
        return;
    }

    soyadBasligi_->setText(s.alan("soyad"));
    const char* anahtarlar[] = {"agac_sayisi", "kisi_sayisi"};
    for (int i = 0; i < 2; ++i) {
        sayilar_[i]->setText(soyadi_ekrani::yaklasik(s[anahtarlar[i]]));
        // The card's parts are separate texts, so the figure and its label are joined into one
        // name for screen readers.
        sayiKartlari_[i]->setAccessibleName(
            sayilar_[i]->text() + u' ' +
            sayiKartlari_[i]->findChild<Yazi*>(QStringLiteral("etiket"))->text());
    }

    const auto yazilislar = s["yazilislar"].ogeler();
    // One spelling is the surname itself: the part shows from two on.
    yazilislar_->doldur(yazilislar.size() >= 2 ? yazilislar : std::vector<Kayit>{});
    yazilisBolumu_->setVisible(yazilislar.size() >= 2);

    const auto ulkeler = s["ulkeler"].ogeler();
    ulkeler_->doldur(ulkeler);
    ulkeBolumu_->setVisible(!ulkeler.empty());

    // Cities and birth places come in two shapes but share one row of chips. Each is wrapped in a
    // record with the single field "metin", which the list uses as key and as text.
    std::vector<Kayit> yerler;
    const auto yer = [&yerler](const QString& metin) {
        Kayit k = Kayit::nesne();
        k.ata("metin", metin);
        yerler.push_back(std::move(k));
    };
    for (const Kayit& y : s["sehirler"].ogeler()) {
        const QString ulke = y.alan("ulke");
        // A city with a country becomes "city, country name"; without one the city stands alone,
        // with no trailing comma.
        yer(ulke.isEmpty() ? y.alan("sehir")
                           : y.alan("sehir") + QStringLiteral(", ") + uluslar::ulkeAd(ulke));
    }
    for (const Kayit& y : s["dogum_yerleri"].ogeler()) yer(y.metin());
    yerler_->doldur(yerler);
    // Either source alone is enough to show the part.
    yerBolumu_->setVisible(!yerler.empty());

    const Kayit donemler = s["donemler"];
    const auto ogeler = donemler.ogeler();
    donemler_->doldur(ogeler);
    donemBolumu_->setVisible(!ogeler.empty());
    // Computed from the same record as the rows, so share i belongs to row i.
    const QList<double> oranlar = soyadi_ekrani::cubukOranlari(donemler);
    // One column for the labels: 52 wide, wider only when a label (or the text scale) needs it.
    QList<Yazi*> etiketler;
    for (int i = 0; i < donemler_->sayi(); ++i) {
        QWidget* satir = donemler_->satir(i);
        satir->findChild<DonemCubugu*>()->oranAta(oranlar.value(i));
        auto* e = satir->findChild<Yazi*>(QStringLiteral("onyil"));
        // Drops the fixed width of an earlier fill, so that a column once widened can become
        // narrow again.
        e->setMinimumWidth(0);
        e->setMaximumWidth(QWIDGETSIZE_MAX);
        etiketler << e;
    }
    int sutun = 52;
    // All labels are measured before any is set, because the bars start in line only if every
    // label has the same width. Labels of 40 and 47 leave the column at 52; one of 60 widens it to
    // 60 for all rows.
    for (Yazi* e : etiketler) sutun = std::max(sutun, e->sizeHint().width());
    for (Yazi* e : etiketler) e->setFixedWidth(sutun);
}

QCoro::Task<void> SoyadiEkrani::ara() {
    const QString soyad = alan_->text().trimmed();
    // Fewer than two characters after trimming, or a search already running, end the call without
    // a message. Enter reaches this even while the button is disabled, so the busy test is needed
    // here too.
    if (soyad.size() < 2 || mesgul_ || !b_.api) co_return;
    auto self = Bekci(this);
    // The callback needs no check for a built page, since durumGuncelle makes it itself.
    MesgulTutucu mesgul(this, mesgul_, [this] { durumGuncelle(); });
    const Sorgu sorgu{{QStringLiteral("soyad"), soyad}};
    const QString eylem = QStringLiteral("soyadi_sayfasi");
    std::exception_ptr hata;
    try {
        Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
        // The screen may have been closed during the wait, and then no member may be touched.
        if (!self) co_return;
        sonuc_ = std::move(cevap);
        // The old error goes only when a new answer is stored, so the text and the dimming stay
        // right until then.
        hata_.clear();
        if (kuruldu()) sonucDoldur();
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (hata) {
        // The text is kept besides being shown, because durumGuncelle needs it to mark the older
        // result. sonuc_ is left alone, so that result stays readable.
        hata_ = geri_bildirim::hataMetni(hata);
        geri_bildirim::hataGoster(b_, this, hata);
    }
}

KisiDisBaglantilar::KisiDisBaglantilar(Baglam& b, const Kayit& kisi, QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(QStringLiteral("kisiDisBaglantilar"));
    const QString soyad = kisi.alan("soyad").trimmed();
    const std::optional<QUrl> adres = familySearchUrl(kisi);
    // With neither a surname nor a search address the widget shrinks to nothing and gets no
    // layout, so it leaves no gap in the page around it.
    if (soyad.isEmpty() && !adres) {
        setFixedSize(0, 0);
        return;
    }
    auto* d = new SarmaDuzeni(this, tema::aralik::kucuk, tema::aralik::az);
    d->setContentsMargins(0, 0, 0, tema::aralik::olagan);
    if (!soyad.isEmpty()) {
        auto* dugme = new Dugme(
            dil::ce(QStringLiteral("\"{s}\" soyadı hakkında toplu bilgi"), {{QStringLiteral("s"), soyad}}),
            DugmeTuru::Cizgili, this);
        dugme->setObjectName(QStringLiteral("soyadiSayfasi"));
        dugme->setIcon(tema::ikon(tema::glif::metinSimgesi));
        dugme->setIconSize(QSize(18, 18));
        dugme->kisaltAta();
        // The surname is copied, while the context is held by reference and must outlive the
        // button.
        connect(dugme, &QPushButton::clicked, this,
                [this, &b, soyad] { rota::git(b, agac_rotalari::soyadi, this, soyad); });
        d->addWidget(dugme);
    }
    if (adres) {
        auto* dugme = new Dugme(dil::ce(QStringLiteral("FamilySearch'te ara")), DugmeTuru::Cizgili, this);
        dugme->setObjectName(QStringLiteral("familySearch"));
        dugme->setIcon(tema::ikon(tema::glif::disaAc));
        dugme->setIconSize(QSize(18, 18));
        const QString aciklama =
            dil::ce(QStringLiteral("Yalnız ad, soyad ve yıllar FamilySearch arama sayfasına aktarılır; "
                                   "siz dokunmadan hiçbir şey gönderilmez."));
        // What would be passed on is told before the press, both as a tip and to screen readers.
        kisayol::ipucuAta(dugme, aciklama);
        dugme->setAccessibleDescription(aciklama);
        // Whether the browser opened is not the view's business.
        connect(dugme, &QPushButton::clicked, this, [&b, u = *adres] {
            if (b.platform.urlAcici) b.platform.urlAcici->ac(u);
        });
        d->addWidget(dugme);
    }
}

// Builds a search address only for a person recorded as dead, whose record has no mask and who has
// both names. For anyone else it returns nothing, and the constructor then makes no button, so no
// living person's data gets into an address.
std::optional<QUrl> KisiDisBaglantilar::familySearchUrl(const Kayit& kisi) {
    if (kisi.alan("vefat_durum") != u"vefat" || !kisi.alan("maske").isEmpty()) return std::nullopt;
    const QString ad = kisi.alan("ad").trimmed();
    const QString soyad = kisi.alan("soyad").trimmed();
    if (ad.isEmpty() || soyad.isEmpty()) return std::nullopt;
    // Reads the year from the first four characters: "1950-03-05" and "1950" both give 1950. A
    // shorter text, or one that does not start with a number, gives no year, and that range is
    // left out of the search.
    const auto yil = [&kisi](std::string_view anahtar) -> std::optional<int> {
        const QString t = kisi.alan(anahtar);
        bool tamam = false;
        const int y = t.size() >= 4 ? t.left(4).toInt(&tamam) : 0;
        return tamam ? std::optional<int>(y) : std::nullopt;
    };
    QList<std::pair<QByteArray, QString>> ogeler{{"q.givenName", ad}, {"q.surname", soyad}};
    // Two years either way allow for inexact records: 1950 searches from 1948 to 1952.
    if (const auto y = yil("dogum_tarih"))
        ogeler << std::pair{QByteArray("q.birthLikeDate.from"), QString::number(*y - 2)}
               << std::pair{QByteArray("q.birthLikeDate.to"), QString::number(*y + 2)};
    if (const auto y = yil("vefat_tarih"))
        ogeler << std::pair{QByteArray("q.deathLikeDate.from"), QString::number(*y - 2)}
               << std::pair{QByteArray("q.deathLikeDate.to"), QString::number(*y + 2)};
    // QUrlQuery would leave "+" as it is, which the site reads as a blank.
    QByteArray sorgu;
    for (const auto& [anahtar, deger] : ogeler) {
        if (!sorgu.isEmpty()) sorgu += '&';
        // Only the values are encoded, as the keys are plain ASCII. In a value a blank becomes
        // "%20", "+" becomes "%2B" and "ş" becomes "%C5%9F", so a name cannot break the query
        // apart.
        sorgu += anahtar + '=' + QUrl::toPercentEncoding(deger);
    }
    QUrl adres(QStringLiteral("https://www.familysearch.org/search/record/results"));
    // The query is plain ASCII by now, so the Latin-1 conversion loses nothing. Strict mode takes
    // the encoding as finished instead of trying to mend it.
    adres.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
    return adres;
}
