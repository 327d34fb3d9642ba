/*
 * Shows the account's privacy and security page: settings, blocked and muted people, complaints
 * and open sessions. The free functions turn the server's loose values into Ayarlar and back. The
 * constructor loads four answers together into members, and guncelle carries those into the
 * widgets that kur made. Controls for the settings write to ayarlar_, which is sent by ayarKaydet
 * alone; the row actions go through islem and, when they succeed, reload the page instead of
 * editing the lists. The signal islemBitti marks the end of a load or of an action that stopped
 * with a message.
 */
#include "ekranlar/hesap/guvenlik_ekrani.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <tuple>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/hesap/verilerim.h"
#include "widgets/anahtar.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace guvenlik_ekrani {

// For settings that are on unless switched off: only false, 0 and "0" turn them off. A value of
// another kind gives true, and so does the number 2, for which acikIse gives false.
bool kapaliDegilse(const Kayit& deger) {
    if (deger.mantiksalMi()) return deger.dogru();
    if (deger.sayiMi()) return deger.sayi().value_or(1) != 0;
    if (deger.metinMi()) return deger.metin() != u"0";
    return true;
}

// The counterpart for settings that need a clear yes: only true, 1 and "1" count. An unknown value
// therefore reads as no consent, where kapaliDegilse would read it as on.
bool acikIse(const Kayit& deger) {
    if (deger.mantiksalMi()) return deger.dogru();
    if (deger.sayiMi()) return deger.sayi().value_or(0) == 1;
    if (deger.metinMi()) return deger.metin() == u"1";
    return false;
}

// A text outside the allowed list becomes the empty string, which the page's selectors offer as
// "Dilime göre". A value this page does not know thus falls back to the language's own form.
QString gecerliSecim(const Kayit& deger, const QStringList& gecerli) {
    if (!deger.metinMi()) return {};
    const QString m = deger.metin();
    return gecerli.contains(m) ? m : QString();
}

// The first two settings default to on and onay_kalvix to off; the choice of reader function for
// each field is what decides this.
Ayarlar oku(const Kayit& ayarlar) {
    return {.pushOnizleme = kapaliDegilse(ayarlar["push_onizleme"]),
            .haftalikOzet = kapaliDegilse(ayarlar["haftalik_ozet"]),
            .onayKalvix = acikIse(ayarlar["onay_kalvix"]),
            .tarihBicimi = gecerliSecim(ayarlar["tarih_bicimi"], kTarihBicimleri),
            .adSirasi = gecerliSecim(ayarlar["ad_sirasi"], kAdSiralari)};
}

namespace {
const char* bir(bool b) { return b ? "1" : "0"; }
}  // namespace

// The form for the request, with switches as "1" and "0". Reading it back through oku gives the
// same switches: "0" is off for kapaliDegilse and "1" is on for acikIse.
Kayit govde(const Ayarlar& a) {
    Kayit k = Kayit::nesne();
    k.ata("push_onizleme", bir(a.pushOnizleme));
    k.ata("haftalik_ozet", bir(a.haftalikOzet));
    k.ata("onay_kalvix", bir(a.onayKalvix));
    k.ata("tarih_bicimi", a.tarihBicimi);
    k.ata("ad_sirasi", a.adSirasi);
    return k;
}

// The same settings with real booleans, for the app's own state when the server's answer to a save
// carries no settings object.
Kayit kayit(const Ayarlar& a) {
    Kayit k = Kayit::nesne();
    k.ata("push_onizleme", a.pushOnizleme);
    k.ata("haftalik_ozet", a.haftalikOzet);
    k.ata("onay_kalvix", a.onayKalvix);
    k.ata("tarih_bicimi", a.tarihBicimi);
    k.ata("ad_sirasi", a.adSirasi);
    return k;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(hesap_rotalari::guvenlik,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new GuvenlikEkrani(b)); });
}

namespace {

// A list of the page with the grey line that stands for it while it is empty.
QWidget* liste(SatirListesi*& satirlar, Yazi*& yok, const QString& yokMetni) {
    // Has no parent yet; the caller places it in a section. The list and the grey line are handed
    // out through the two reference parameters, because listelerGuncelle fills the one and shows
    // or hides the other later.
    auto* w = new QWidget;
    auto* duzen = new QVBoxLayout(w);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    satirlar = new SatirListesi(w);
    satirlar->layout()->setSpacing(tema::aralik::kucuk);
    duzen->addWidget(satirlar);
    yok = Yazi::ikincil(yokMetni, tema::Rol::Govde, w);
    duzen->addWidget(yok);
    return w;
}

// The card of one complaint, made once for its id and filled again at every reload.
class SikayetKarti : public QFrame {
public:
    explicit SikayetKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
        tema::turAta(this, tema::Tur::Kart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::orta));
        d->setSpacing(tema::aralik::dar);
        ust_ = new QHBoxLayout;
        ust_->setSpacing(tema::aralik::kucuk);
        baslik_ = new Yazi({}, tema::Rol::Vurgu, this);
        baslik_->setObjectName(QStringLiteral("baslik"));
        baslik_->setWordWrap(true);
        ust_->addWidget(baslik_, 1);
        d->addLayout(ust_);
        // The four optional parts are set up in reading order: time, decision, reason, appeal.
        // Each gets its widget in doldur, when the complaint has something to show there.
        zaman_ = SecmeliParca(d);
        karar_ = SecmeliParca(d);
        gerekce_ = SecmeliParca(d);
        itiraz_ = SecmeliParca(d);
    }
    // Made by the list's maker, which connects it; null when the complaint cannot be appealed.
    std::function<Dugme*(QWidget*)> itirazYap;

    // Runs on a new card and again on the same card at each reload, so every part must be set or
    // removed here, whatever the earlier record left behind. itirazYap has to be assigned before a
    // complaint that can be appealed arrives, since calling an empty std::function throws.
    void doldur(const Bicim& bicim, const QDateTime& simdi, const Kayit& s) {
        setObjectName(QStringLiteral("sikayet_%1").arg(s.alan("id")));
        // The id stands in for a missing number: a complaint with id 41 and no "no" is titled "#41
        // · " and its reason.
        const QString no = s.icerir("no") && !s["no"].yok() ? s.alan("no") : s.alan("id");
        baslik_->setText(u'#' + no + QStringLiteral(" · ") + s.alan("neden_etiket"));
        const QString durum = s.alan("durum");
        // The code is passed as the fallback too, so a state without a label shows its raw code
        // instead of nothing.
        const QString durumYazi = yardimci::etiket(sikayet::sikayetDurumEtiket(), durum, durum);
        // A badge has no text of its own to change: one with another text takes its place.
        if (!rozet_ || rozet_->metin() != durumYazi) {
            // Deleting a null pointer does nothing, so the first fill needs no case of its own.
            // The new badge joins the end of the row, to the right of the stretching title in a
            // left-to-right layout.
            delete rozet_;
            rozet_ = new Rozet(durumYazi, tema::renk::kum, tema::renk::gri, 0, this);
            ust_->addWidget(rozet_, 0, Qt::AlignTop);
        }
        const QString zaman = s.alan("olusturma");
        // The maker sets only the fixed look. The text is written below whenever a widget comes
        // back, so a reused one also follows the new record, and the relative time is worked out
        // anew.
        if (auto* z = zaman_.ata<Yazi>(!zaman.isEmpty(), [this] {
                auto* y = new Yazi({}, tema::Rol::Dipnot, this);
                y->setObjectName(QStringLiteral("zaman"));
                y->renkAta(tema::renk::gri);
                return y;
            }))
            z->setText(yardimci::zamanOnce(bicim, zaman, simdi));
        const QString karar = s.alan("karar");
        if (auto* k = karar_.ata<Yazi>(!karar.isEmpty(), [this] {
                auto* y = new Yazi({}, tema::Rol::VurguKucuk, this);
                y->setObjectName(QStringLiteral("karar"));
                y->setWordWrap(true);
                return y;
            }))
            k->setText(dil::ce(
                QStringLiteral("Karar: {k}"),
                {{QStringLiteral("k"), yardimci::etiket(sikayet::sikayetKararEtiket(), karar, karar)}}));
        const QString gerekce = s.alan("karar_gerekce");
        if (auto* g = gerekce_.ata<Yazi>(!gerekce.isEmpty(), [this] {
                auto* y = new Yazi({}, tema::Rol::Aciklama, this);
                y->setObjectName(QStringLiteral("gerekce"));
                y->renkAta(tema::renk::gri);
                y->setWordWrap(true);
                return y;
            }))
            g->setText(dil::ce(QStringLiteral("Gerekçe: {g}"), {{QStringLiteral("g"), gerekce}}));
        // The button needs no text update, so the result is ignored; its handler looks up the
        // card's record when clicked.
        itiraz_.ata<Dugme>(
            s.bayrak("itiraz_edilebilir"), [this] { return itirazYap(this); }, Qt::AlignTrailing);
    }

private:
    QHBoxLayout* ust_;
    Yazi* baslik_;
    Rozet* rozet_ = nullptr;
    SecmeliParca zaman_;
    SecmeliParca karar_;
    SecmeliParca gerekce_;
    SecmeliParca itiraz_;
};

// A switch with its title and the line that explains it.
Anahtar* anahtarSatiri(QVBoxLayout* d, const char* ad, const QString& baslik, const QString& alt) {
    auto* anahtar = new Anahtar(baslik, alt);
    anahtar->setObjectName(QLatin1String(ad));
    d->addWidget(anahtar);
    return anahtar;
}

QComboBox* secimSatiri(QVBoxLayout* d, const char* ad, const QString& baslik,
                       const QList<std::pair<QString, QString>>& secenekler) {
    auto* etiket = new Yazi(baslik, tema::Rol::Dipnot);
    etiket->renkAta(tema::renk::gri);
    d->addWidget(etiket);
    auto* kutu = new QComboBox;
    kutu->setObjectName(QLatin1String(ad));
    kutu->setAccessibleName(baslik);
    // The stored value travels as the item's data beside the visible text. The handlers read it
    // with currentData and ayarlarGuncelle finds it with findData, so neither depends on the
    // translated words.
    for (const auto& [deger, yazi] : secenekler) kutu->addItem(yazi, deger);
    // Ties the label to the box, so a shortcut in the label's text would move the focus there.
    etiket->setBuddy(kutu);
    d->addWidget(kutu);
    return kutu;
}

// The appeal's dialog; its result is the text when "Gönder" was pressed.
QWidget* itirazIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("itirazIcerigi"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::rahat);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Karara itiraz et")), tema::Rol::KartBasligi, icerik);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    auto* alan = sikayet::metinAlani(4, sikayet::kNotSiniri, icerik);
    alan->setObjectName(QStringLiteral("itirazMetni"));
    alan->setPlaceholderText(dil::ce(QStringLiteral("İtirazınızın gerekçesini yazın")));
    alan->setAccessibleName(alan->placeholderText());
    d->addWidget(alan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // Closes with a bool. itiraz accepts only a QString result, so this counts as a cancel and not
    // as an empty appeal.
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec, false); });
    auto* gonder = new Dugme(dil::ce(QStringLiteral("Gönder")), DugmeTuru::Dolu, icerik);
    gonder->setObjectName(QStringLiteral("gonder"));
    // The text travels as the result: the dialog's content is gone once it closes.
    QObject::connect(gonder, &QPushButton::clicked, gonder,
                     [gonder, alan] { Gezgin::kapat(gonder, alan->toPlainText()); });
    dugmeler->addWidget(vazgec);
    dugmeler->addWidget(gonder);
    d->addLayout(dugmeler);
    return icerik;
}

}  // namespace

}  // namespace guvenlik_ekrani

using namespace guvenlik_ekrani;

GuvenlikEkrani::GuvenlikEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("guvenlikEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Gizlilik ve güvenlik")), true, e); });
    // The end of a load also counts as the end of an action, because a successful action finishes
    // by reloading.
    connect(this, &Ekran::yuklemeBitti, this, &GuvenlikEkrani::islemBitti);
    yukle(
        b_, [this] { return oku(); },
        [this](const std::tuple<Kayit, Kayit, Kayit, Kayit>& cevap) {
            // The names follow the order in which oku asks: settings, blocks, complaints,
            // sessions. All four have the same type, so a swapped pair would still compile.
            const auto& [ayar, engel, sikayet, oturum] = cevap;
            // The namespace is spelled out because the member oku hides the free function of the
            // same name.
            ayarlar_ = guvenlik_ekrani::oku(ayar["ayarlar"]);
            engeller_ = engel["engeller"].ogeler();
            sikayetler_ = sikayet["sikayetler"].ogeler();
            oturumlar_ = oturum["oturumlar"].ogeler();
            yuklendi_ = true;
            // The answer can arrive before the page is built, when the widgets guncelle writes to
            // do not exist yet.
            if (kuruldu()) guncelle();
        },
        // A failed reload keeps the last good answer on show; the message bar tells of it.
        YuklemeAyari().eskisiKalsin());
}

// Asks for all four lists and returns their answers as one tuple. The tree's id goes with the
// complaints request alone, and only when a tree is chosen; otherwise that query stays empty like
// the others.
QCoro::Task<std::tuple<Kayit, Kayit, Kayit, Kayit>> GuvenlikEkrani::oku() {
    Sorgu bos;
    Sorgu agac;
    if (const auto id = b_.durum ? b_.durum->agacId() : std::nullopt)
        agac.append({QStringLiteral("agac_id"), *id});
    co_return co_await gorev::hepsi(b_.api->get(QStringLiteral("ayarlar"), bos, this),
                                    b_.api->get(QStringLiteral("engellerim"), bos, this),
                                    b_.api->get(QStringLiteral("sikayetlerim"), agac, this),
                                    b_.api->get(QStringLiteral("oturumlar"), bos, this));
}

// Makes the widgets and their handlers but fills in no data; that is left to guncelle. The
// handlers of the settings only record the choice in ayarlar_, and nothing is sent before "Kaydet"
// is pressed.
void GuvenlikEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("guvenlikSayfasi"));
    duzen->addWidget(sayfa_, 1);
    QBoxLayout* d = sayfa_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::genis);

    // Notifications and display.
    auto* ayar = new QWidget;
    auto* ad = new QVBoxLayout(ayar);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(tema::aralik::kucuk);
    pushOnizleme_ = anahtarSatiri(
        ad, "pushOnizleme", dil::ce(QStringLiteral("Kilit ekranında bildirim içeriğini göster")),
        dil::ce(QStringLiteral("Kapalıyken telefonunuzda yalnız \"Yeni bir bildiriminiz var\" görünür.")));
    connect(pushOnizleme_, &Anahtar::toggled, this, [this](bool a) { ayarlar_.pushOnizleme = a; });
    haftalikOzet_ = anahtarSatiri(
        ad, "haftalikOzet", dil::ce(QStringLiteral("Haftalık aile özeti")),
        dil::ce(QStringLiteral(
            "Haftada bir ailenizdeki yeni anıları, etkinlikleri ve doğum günlerini özetleyen bildirim.")));
    connect(haftalikOzet_, &Anahtar::toggled, this, [this](bool a) { ayarlar_.haftalikOzet = a; });
    const QString dilime = dil::ce(QStringLiteral("Dilime göre"));
    QList<std::pair<QString, QString>> bicimler;
    // The empty entry of the list shows as "Dilime göre" but keeps the empty string as its value;
    // the other formats show as they are written.
    for (const QString& b : kTarihBicimleri) bicimler.append({b, b.isEmpty() ? dilime : b});
    tarihBicimi_ = secimSatiri(ad, "tarihBicimi", dil::ce(QStringLiteral("Tarih biçimi")), bicimler);
    // activated fires for a choice made by the user and not for setCurrentIndex, so
    // ayarlarGuncelle can set the box without coming back here.
    connect(tarihBicimi_, &QComboBox::activated, this,
            [this] { ayarlar_.tarihBicimi = tarihBicimi_->currentData().toString(); });
    adSirasi_ = secimSatiri(ad, "adSirasi", dil::ce(QStringLiteral("Ad sırası")),
                            {{QString(), dilime},
                             {kAdSiralari[1], dil::ce(QStringLiteral("Ad Soyad"))},
                             {kAdSiralari[2], dil::ce(QStringLiteral("Soyad Ad"))}});
    connect(adSirasi_, &QComboBox::activated, this,
            [this] { ayarlar_.adSirasi = adSirasi_->currentData().toString(); });
    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, ayar);
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    kaydet_->setIcon(tema::ikon(tema::glif::kaydet, tema::renk::beyaz));
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(ayarKaydet()); });
    ad->addSpacing(tema::aralik::dar);
    ad->addWidget(kaydet_, 0, Qt::AlignLeading);
    d->addWidget(new Bolum(dil::ce(QStringLiteral("Bildirim ve görünüm")), ayar));

    auto* engeller =
        new Bolum(dil::ce(QStringLiteral("Engellediklerim")),
                  liste(engelListesi_, engelYok_,
                        dil::ce(QStringLiteral("Engellediğiniz ya da sessize aldığınız kimse yok."))));
    engeller->setObjectName(QStringLiteral("engeller"));
    d->addWidget(engeller);
    // An account both blocked and muted has two entries: each is its own row.
    engelListesi_->anahtarAta([](const Kayit& e) -> QString {
        // The kind is part of the key: user 7, both muted and blocked, gives "sessiz_7" and
        // "engel_7". By the id alone the two entries would collide.
        return (e.alan("tur") == u"sessiz" ? QStringLiteral("sessiz_") : QStringLiteral("engel_")) +
               QString::number(e.kimlik("kullanici_id"));
    });
    engelListesi_->kur(
        [this](QWidget* e) {
            auto* satir = new ListeSatiri({}, {}, e);
            satir->basilabilirAta(false);
            satir->sikAta();
            auto* kaldir = new Dugme(dil::ce(QStringLiteral("Kaldır")), DugmeTuru::Metin);
            kaldir->setObjectName(QStringLiteral("kaldir"));
            connect(kaldir, &QPushButton::clicked, this,
                    [this, satir] { gorev::baslat(engelKaldir(engelListesi_->kayit(satir))); });
            satir->sondaAta(kaldir);
            return satir;
        },
        [this](ListeSatiri* satir, const Kayit& e) { engelDoldur(satir, e); });

    auto* sikayetler = new Bolum(dil::ce(QStringLiteral("Şikâyetlerim ve hakkımdaki kararlar")),
                                 liste(sikayetListesi_, sikayetYok_, dil::ce(QStringLiteral("Kayıt yok."))));
    sikayetler->setObjectName(QStringLiteral("sikayetler"));
    d->addWidget(sikayetler);
    sikayetListesi_->anahtarAta([](const Kayit& s) { return s.alan("id"); });
    sikayetListesi_->kur(
        [this](QWidget* e) {
            auto* kart = new SikayetKarti(e);
            // The maker is set before the card is first filled. It captures the card, so the
            // button it makes later can ask the list for the record the card holds at that moment.
            kart->itirazYap = [this, kart](QWidget* ebeveyn) {
                auto* d = new Dugme(dil::ce(QStringLiteral("Karara itiraz et")), DugmeTuru::Metin, ebeveyn);
                d->setObjectName(QStringLiteral("itiraz"));
                d->setIcon(tema::ikon(tema::glif::geriAl));
                connect(d, &QPushButton::clicked, this,
                        [this, kart] { gorev::baslat(itiraz(sikayetListesi_->kayit(kart))); });
                return d;
            };
            return kart;
        },
        [this](SikayetKarti* kart, const Kayit& s) { kart->doldur(*b_.bicim, b_.saat.simdi(), s); });

    QWidget* oturumlar = liste(oturumListesi_, oturumYok_, dil::ce(QStringLiteral("Kayıt yok.")));
    oturumListesi_->layout()->setSpacing(tema::aralik::dar);
    oturumListesi_->anahtarAta([](const Kayit& o) { return o.alan("id"); });
    // The row maker always gives a close button; oturumDoldur swaps it for a badge when the row
    // turns out to be this device.
    oturumListesi_->kur(
        [this](QWidget* e) {
            auto* satir = new ListeSatiri({}, {}, e);
            satir->basilabilirAta(false);
            satir->sikAta();
            // Most sessions are another device's: the row is made whole with its button.
            satir->sondaAta(oturumKapatDugmesi(satir));
            return satir;
        },
        [this](ListeSatiri* satir, const Kayit& o) { oturumDoldur(satir, o); });
    digerleri_ =
        new Dugme(dil::ce(QStringLiteral("Diğer tüm cihazlardan çık")), DugmeTuru::Cizgili, oturumlar);
    digerleri_->setObjectName(QStringLiteral("digerleriniKapat"));
    digerleri_->setIcon(tema::ikon(tema::glif::cikis, tema::renk::kirmizi));
    connect(digerleri_, &QPushButton::clicked, this, [this] { gorev::baslat(digerleriniKapat()); });
    // Goes into the layout that liste made, below the rows and the grey line, so it belongs to the
    // same section and scrolls with it.
    oturumlar->layout()->addWidget(digerleri_);
    oturumlar->layout()->setAlignment(digerleri_, Qt::AlignLeading);
    auto* ob = new Bolum(dil::ce(QStringLiteral("Açık oturumlar")), oturumlar);
    ob->setObjectName(QStringLiteral("oturumlar"));
    d->addWidget(ob);
    // The account's data and the ways out.
    d->addWidget(new VerilerimBolumu(b_, sayfa_->icerik()));
    d->addStretch();
}

void GuvenlikEkrani::guncelle() {
    ayarlarGuncelle();
    listelerGuncelle();
}

// Copies ayarlar_ into the controls. It changes no setting itself, so it can run at any time after
// kur.
void GuvenlikEkrani::ayarlarGuncelle() {
    // setChecked emits toggled when the state changes, which would write the value straight back
    // into ayarlar_. The boxes need no blocker because they listen to activated.
    const QSignalBlocker b1(pushOnizleme_), b2(haftalikOzet_);
    pushOnizleme_->setChecked(ayarlar_.pushOnizleme);
    haftalikOzet_->setChecked(ayarlar_.haftalikOzet);
    // findData gives -1 for a value that is not in the box. qMax turns this into 0, the first
    // entry, so the box does not end up blank.
    tarihBicimi_->setCurrentIndex(qMax(0, tarihBicimi_->findData(ayarlar_.tarihBicimi)));
    adSirasi_->setCurrentIndex(qMax(0, adSirasi_->findData(ayarlar_.adSirasi)));
    // Until a load succeeded there is nothing true to send back.
    kaydet_->setEnabled(yuklendi_ && !kaydediliyor_);
}

void GuvenlikEkrani::listelerGuncelle() {
    sayfa_->koruyarak([this] {
        engelListesi_->doldur(engeller_);
        engelYok_->setVisible(engeller_.empty());
        sikayetListesi_->doldur(sikayetler_);
        sikayetYok_->setVisible(sikayetler_.empty());
        oturumListesi_->doldur(oturumlar_);
        oturumYok_->setVisible(oturumlar_.empty());
        // Shown when at least one session is not this device. With a single session on this
        // device, or with no sessions, any_of is false and the button is hidden.
        digerleri_->setVisible(std::any_of(oturumlar_.begin(), oturumlar_.end(),
                                           [](const Kayit& o) { return !o.bayrak("bu_cihaz"); }));
    });
}

void GuvenlikEkrani::engelDoldur(ListeSatiri* satir, const Kayit& e) {
    const bool sessiz = e.alan("tur") == u"sessiz";
    const QString olusturma = e.alan("olusturma");
    QString alt = sessiz ? dil::ce(QStringLiteral("Sessize alındı")) : dil::ce(QStringLiteral("Engellendi"));
    // Without a date the line stops after "Engellendi" or "Sessize alındı", with no dangling
    // separator.
    if (!olusturma.isEmpty())
        alt += QStringLiteral(" · ") + yardimci::zamanOnce(*b_.bicim, olusturma, b_.saat.simdi());
    satir->setObjectName(QStringLiteral("engel_%1").arg(e.kimlik("kullanici_id")));
    satir->baslikAta(e.alan("ad"));
    satir->altBaslikAta(alt);
    satir->ondeSimgeAta(sessiz ? tema::glif::sessiz : tema::glif::engel, tema::renk::gri);
    // Each row's button reads "Kaldır"; the person's name as its description tells a screen reader
    // which row it belongs to.
    satir->sonda()->setAccessibleDescription(e.alan("ad"));
}

// Fills a row that may have shown another state before. Besides the texts it checks the trailing
// widget, which is a badge for this device and a close button for the others.
void GuvenlikEkrani::oturumDoldur(ListeSatiri* satir, const Kayit& o) {
    const bool bu = o.bayrak("bu_cihaz");
    const QString zaman = o.alan("son_kullanim");
    QString alt =
        dil::ce(QStringLiteral("Son kullanım: {z}"),
                {{QStringLiteral("z"),
                  zaman.isEmpty() ? QString() : yardimci::zamanOnce(*b_.bicim, zaman, b_.saat.simdi())}});
    if (const QString ip = o.alan("ip"); !ip.isEmpty()) alt += QStringLiteral(" · ") + ip;
    satir->setObjectName(QStringLiteral("oturum_%1").arg(o.alan("id")));
    satir->baslikAta(o.alan("cihaz"));
    satir->altBaslikAta(alt);
    satir->ondeSimgeAta(bu ? tema::glif::cepTelefonu : tema::glif::cihazlar,
                        bu ? tema::renk::yesil : tema::renk::gri);
    // The trailing view changes only with the session's kind, so a focused button stays.
    if (bu && !qobject_cast<Rozet*>(satir->sonda())) {
        satir->sondaAta(Rozet::yesil(dil::ce(QStringLiteral("Bu cihaz"))));
    } else if (!bu && !qobject_cast<Dugme*>(satir->sonda())) {
        satir->sondaAta(oturumKapatDugmesi(satir));
    }
    if (!bu) satir->sonda()->setAccessibleDescription(o.alan("cihaz"));
}

// Used both when a row is made and when a row changes from badge to button. The handler looks up
// the row's current record, so it closes the session shown at the time of the click.
Dugme* GuvenlikEkrani::oturumKapatDugmesi(ListeSatiri* satir) {
    auto* kapat = new Dugme(dil::ce(QStringLiteral("Oturumu kapat")), DugmeTuru::Metin);
    kapat->setObjectName(QStringLiteral("oturumKapat"));
    connect(kapat, &QPushButton::clicked, this,
            [this, satir] { gorev::baslat(oturumKapat(oturumListesi_->kayit(satir))); });
    return kapat;
}

QCoro::Task<void> GuvenlikEkrani::ayarKaydet() {
    // Before the first good load ayarlar_ holds no values from the server, and saving would
    // overwrite the stored ones with defaults. The kaydediliyor_ test stops a second save while
    // one runs.
    if (!yuklendi_ || kaydediliyor_ || !b_.api) co_return;
    auto self = Bekci(this);
    std::exception_ptr hata;
    {
        // The block ends the busy state before the error is shown and islemBitti is sent, so
        // whoever hears the signal finds the button usable again.
        MesgulTutucu mesgul(this, kaydediliyor_, [this] {
            if (kuruldu()) kaydet_->setEnabled(yuklendi_ && !kaydediliyor_);
        });
        // A copy of what is sent: the switches stay live during the wait and may change ayarlar_,
        // but the shared state must receive the values the server was given.
        const Ayarlar gonderilen = ayarlar_;
        const Kayit istek = govde(gonderilen);
        const QString eylem = QStringLiteral("ayarlar_kaydet");
        try {
            const Kayit cevap = co_await b_.api->post(eylem, istek, this);
            // After the wait the screen may be gone, and b_ is one of its members, so nothing may
            // be touched before this test.
            if (!self) co_return;
            const Kayit yeni = cevap["ayarlar"];
            // The server's own version wins when the answer has one; otherwise the values just
            // sent are taken as saved.
            if (b_.durum) b_.durum->ayarlarGuncelle(yeni.nesneMi() ? yeni.kopya() : kayit(gonderilen));
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ayarlar kaydedildi.")));
        } catch (const IptalEdildi&) {
            throw;  // the page went: nothing more to do or show
        } catch (...) {
            hata = std::current_exception();
        }
    }
    if (!self) co_return;
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT islemBitti();
}

// The common path of the row actions: posts and returns the answer, or shows the error and returns
// nullopt, so callers need no handler of their own. On failure it sends islemBitti itself; on
// success the signal comes from the reload that bittiYenile starts. Callers must have checked
// b_.api first. The parameters are taken by value, so they last through the wait.
QCoro::Task<std::optional<Kayit>> GuvenlikEkrani::islem(QString eylem, Kayit govde) {
    auto self = Bekci(this);
    std::exception_ptr hata;
    try {
        Kayit cevap = co_await b_.api->post(eylem, govde, this);
        co_return cevap;
    } catch (const IptalEdildi&) {
        throw;  // the page went: nothing more to do or show
    } catch (...) {
        hata = std::current_exception();
    }
    if (self) {
        geri_bildirim::hataGoster(b_, this, hata);
        Q_EMIT islemBitti();
    }
    co_return std::nullopt;
}

// The lists are not edited by hand after an action; the reload brings in what the server now
// holds.
void GuvenlikEkrani::bittiYenile(const QString& tamam) {
    geri_bildirim::mesaj(b_, tamam);
    yenidenYukle();
}

QCoro::Task<void> GuvenlikEkrani::engelKaldir(Kayit engel) {
    if (!b_.api) co_return;
    Kayit g = Kayit::nesne();
    g.ata("kullanici_id", engel.kimlik("kullanici_id"));
    // Sent along with the id because one account can be both blocked and muted, and only the
    // chosen entry is to go.
    g.ata("tur", engel["tur"]);
    const QString eylem = QStringLiteral("engel_kaldir");
    auto self = Bekci(this);
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("Kaldırıldı."));
    bittiYenile(tamam);
}

// Asks for the reason in a dialog, then sends it with the complaint's id. The record is taken by
// value, so a reload behind the open dialog cannot change which complaint is meant.
QCoro::Task<void> GuvenlikEkrani::itiraz(Kayit sikayet) {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QVariant sonuc = co_await b_.sunum->diyalog(itirazIcerigi());
    // Only "Gönder" gives a text. "Vazgeç" gives a bool, and the method then ends without a
    // message or a signal.
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    const QString metin = sonuc.toString().trimmed();
    // Tested after trimming, so a reason of spaces alone is refused too. No request is made in
    // this case, which is why islemBitti is sent here.
    if (metin.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("İtiraz gerekçesi boş olamaz.")), true);
        Q_EMIT islemBitti();
        co_return;
    }
    Kayit g = Kayit::nesne();
    g.ata("id", sikayet["id"]);
    g.ata("metin", metin);
    const QString eylem = QStringLiteral("sikayet_itiraz");
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("İtirazınız alındı."));
    bittiYenile(tamam);
}

QCoro::Task<void> GuvenlikEkrani::oturumKapat(Kayit oturum) {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Oturumu kapat"));
    const QString metin = dil::ce(QStringLiteral("{cihaz} cihazındaki oturum kapatılacak."),
                                  {{QStringLiteral("cihaz"), oturum.alan("cihaz")}});
    const QString evetYazi = dil::ce(QStringLiteral("Kapat"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetYazi);
    // The question may stay open for long, so the screen is checked again along with the answer; a
    // refusal ends here with nothing sent.
    if (!evet || !self) co_return;
    Kayit g = Kayit::nesne();
    g.ata("id", oturum["id"]);
    const QString eylem = QStringLiteral("oturum_kapat");
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    const QString tamam = dil::ce(QStringLiteral("Oturum kapatıldı."));
    bittiYenile(tamam);
}

// Closes all sessions but this one after a question. The request carries no ids: its body is an
// empty object, and the action's name says it all.
QCoro::Task<void> GuvenlikEkrani::digerleriniKapat() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Diğer tüm cihazlardan çık"));
    const QString metin = dil::ce(QStringLiteral("Bu cihaz dışındaki tüm oturumlarınız kapatılacak."));
    const QString evetYazi = dil::ce(QStringLiteral("Çıkış yap"));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetYazi, true);
    if (!evet || !self) co_return;
    const QString eylem = QStringLiteral("diger_oturumlari_kapat");
    const Kayit g = Kayit::nesne();
    const auto cevap = co_await islem(eylem, g);
    if (!cevap || !self) co_return;
    // The number comes from the answer and not from the rows on show, which may be out of date; an
    // answer of 3 reads "3 oturum kapatıldı."
    const QString n = QString::number(yardimci::sayim((*cevap)["kapatilan"]));
    const QString tamam = dil::ce(QStringLiteral("{n} oturum kapatıldı."), {{QStringLiteral("n"), n}});
    bittiYenile(tamam);
}
