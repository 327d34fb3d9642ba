/*
 * Lists the selected tree's correction requests as cards under a filter strip and sends the user's
 * decisions on them. A load runs through oku, which tags its answer with the filter; the
 * constructor's callback keeps that answer only if the filter still stands, and the end of the
 * load calls guncelle to hand the list to the card list. Cards are made by kartYap and filled,
 * again and again, by kartiDoldur. filtre_ is what the user wants to see, listeFiltresi_ what the
 * held cards were loaded for, and the two differ while a new filter loads. A decision posts,
 * refreshes the shared state and then starts a reload.
 */
#include "ekranlar/kisi/onaylar/onaylar_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/secim_seridi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace onaylar_ekrani {

namespace {
// Has to stay equal to the strip's first key and to the value filtre_ starts with: kartiDoldur
// compares against it before it offers the decision buttons.
const QString kBekliyor = QStringLiteral("bekliyor");

// The result goes into rich text, so an outside value is escaped here: "A & B" becomes "A &amp;
// B". The placeholder is our own text and goes in as it is.
QString degerMetni(const Kayit& d) {
    return d.yok() ? dil::ce(QStringLiteral("(boş)")) : d.metin().toHtmlEscaped();
}
}  // namespace

QList<std::pair<QString, QString>> alanAd() {
    // A local table, not a static one: the labels are looked up again on each call and so follow
    // the language in force.
    const std::pair<const char*, QString> tablo[] = {
        {"ad", dil::metin(QStringLiteral("Ad"))},
        {"ikinci_ad", dil::metin(QStringLiteral("İkinci ad"))},
        {"soyad", dil::metin(QStringLiteral("Soyad"))},
        {"kizlik_soyadi", dil::metin(QStringLiteral("Kızlık soyadı"))},
        {"lakap", dil::metin(QStringLiteral("Lakap"))},
        {"cinsiyet", dil::metin(QStringLiteral("Cinsiyet"))},
        {"dogum_tarih", dil::metin(QStringLiteral("Doğum tarihi"))},
        {"dogum_hassasiyet", dil::metin(QStringLiteral("Doğum kesinliği"))},
        {"dogum_yeri", dil::metin(QStringLiteral("Doğum yeri"))},
        {"vefat_durum", dil::metin(QStringLiteral("Durum"))},
        {"vefat_tarih", dil::metin(QStringLiteral("Vefat tarihi"))},
        {"vefat_hassasiyet", dil::metin(QStringLiteral("Vefat kesinliği"))},
        {"vefat_yeri", dil::metin(QStringLiteral("Vefat yeri"))},
        {"meslek", dil::metin(QStringLiteral("Meslek"))},
        {"biyografi", dil::metin(QStringLiteral("Biyografi"))},
        {"gizlilik", dil::metin(QStringLiteral("Gizlilik"))},
    };
    QList<std::pair<QString, QString>> l;
    // The keys are plain ASCII, so reading them as Latin-1 loses nothing.
    for (const auto& [anahtar, etiket] : tablo) l.append({QString::fromLatin1(anahtar), dil::ce(etiket)});
    return l;
}

QString degisimMetni(const QString& anahtar, const Kayit& eskiYeni) {
    // A field that the table does not know is shown under its raw key instead of being dropped;
    // the key is escaped below like the values.
    QString etiket = anahtar;
    for (const auto& [a, e] : alanAd())
        if (a == anahtar) etiket = e;
    // All five texts go in through one arg call. Chained calls would scan the text already put in,
    // and a value holding "%5" would then be taken for a place to fill. The pre-wrap style keeps
    // line breaks and repeated spaces inside the values. For "ad" with the pair Ali, Veli the line
    // reads "Ad: Ali  →  Veli" when the label is left untranslated.
    return QStringLiteral(
               "<span style=\"white-space:pre-wrap\"><span style=\"font-weight:600\">%1: </span>"
               "<span style=\"text-decoration:line-through;color:%2\">%3</span>  →  "
               "<span style=\"font-weight:700;color:%4\">%5</span></span>")
        .arg(etiket.toHtmlEscaped(), tema::renk::kirmizi.name(), degerMetni(eskiYeni[0]),
             tema::renk::yesil.name(), degerMetni(eskiYeni[1]));
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisi_rotalari::onaylar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new OnaylarEkrani(b)); });
}

}  // namespace onaylar_ekrani

namespace {

// One request: its person, who asked and when, the changes, the reason and the decision.
class OnayKarti : public QFrame {
public:
    // Builds only the frame of the card, without any record's text. What depends on the request is
    // written by kartiDoldur, which may run many times on the same card.
    explicit OnayKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("onayKarti"));
        tema::turAta(this, tema::Tur::Kart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::kart);
        d->setSpacing(tema::aralik::kucuk);
        kisi = new Dokunulur(this);
        kisi->setObjectName(QStringLiteral("kisiAdi"));
        auto* kd = new QHBoxLayout(kisi);
        kd->setContentsMargins(0, 0, 0, 0);
        kd->setSpacing(tema::aralik::kucuk);
        ad = new Yazi(QString(), tema::Rol::VurguBuyuk, kisi);
        ad->setObjectName(QStringLiteral("ad"));
        kd->addWidget(ad);
        rozet = SecmeliParca(kd);
        kd->addStretch();
        d->addWidget(kisi);
        alt = Yazi::ikincil(QString(), tema::Rol::Aciklama, this);
        alt->setObjectName(QStringLiteral("talepEden"));
        d->addWidget(alt);
        degisimler = new SatirListesi(this);
        degisimler->setObjectName(QStringLiteral("degisimler"));
        // The key is the field's name, which kartiDoldur writes into each line's record next to
        // the finished text.
        degisimler->anahtarAta([](const Kayit& k) { return k.alan("anahtar"); });
        degisimler->kur(
            [](QWidget* e) {
                // Rich text of our own making: every value in it is escaped (degisimMetni).
                auto* l = new QLabel(e);
                l->setObjectName(QStringLiteral("degisim"));
                l->setTextFormat(Qt::RichText);
                l->setWordWrap(true);
                l->setFont(tema::stil(tema::Rol::Govde).yazi);
                return l;
            },
            [](QLabel* l, const Kayit& k) { l->setText(k.alan("metin")); });
        d->addWidget(degisimler);
        aciklama = SecmeliParca(d);
        dugmeler = SecmeliParca(d);
    }

    // Public because the screen writes straight into them when it fills a card. The plain pointers
    // are children of the card and die with it; the three SecmeliParca members hold parts that
    // only some requests have.
    Dokunulur* kisi;
    Yazi* ad;
    SecmeliParca rozet;
    Yazi* alt;
    SatirListesi* degisimler;
    SecmeliParca aciklama;
    SecmeliParca dugmeler;
};

}  // namespace

OnaylarEkrani::OnaylarEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("onaylarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Onaylar ve düzeltmeler")), true, e); });
    // The stored list reaches the cards here and not in the load's callback, so the end of the
    // load also redraws when an answer was dropped for its filter.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu()) guncelle();
    });
    // If "bekliyor" was asked for and the user picks "red" before the answer comes, the tag no
    // longer equals filtre_ and the held list stays untouched.
    yukle(
        b_, [this] { return oku(); },
        [this](const Okunan& o) {
            // Tied to the filter that asked: an answer for another filter is never shown.
            if (o.filtre != filtre_) return;
            // The list and its filter change together, so that listeFiltresi_ describes the cards
            // at every moment.
            talepler_ = o.cevap["talepler"].ogeler();
            listeFiltresi_ = o.filtre;
        },
        YuklemeAyari().agaca().eskisiKalsin());
    // The filter stands from the start; the list area alone shows the first load's spinner.
    icerikGoster();
}

QCoro::Task<OnaylarEkrani::Okunan> OnaylarEkrani::oku() {
    // The filter is copied before the wait, since filtreSec may change filtre_ meanwhile. The same
    // copy goes into the query and the tag, so the tag names what was really asked.
    Okunan o{filtre_, {}};
    const Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum->agacId().value_or(0)},
                      {QStringLiteral("durum"), o.filtre}};
    o.cevap = co_await b_.api->get(QStringLiteral("duzeltme_listesi"), sorgu, this);
    // Without its list the answer is a failure, shown as any other.
    if (!o.cevap["talepler"].listeMi()) throw std::runtime_error("talepler");
    co_return o;
}

void OnaylarEkrani::filtreSec(const QString& filtre) {
    // Set before the reload, because oku reads filtre_ for its query. The guncelle that follows
    // moves the strip's mark and shows the loading state at once, without waiting for the answer;
    // before the page is built it is skipped.
    filtre_ = filtre;
    yenidenYukle();
    if (kuruldu()) guncelle();
}

void OnaylarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    auto* ust = new QWidget(sayfa);
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::olagan));
    // The keys are also the values sent as "durum", so they are not free to rename; only the
    // labels are for the user.
    secici_ = new SecimSeridi(
        {
            {QStringLiteral("bekliyor"), dil::ce(QStringLiteral("Bekleyen"))},
            {QStringLiteral("kabul"), dil::ce(QStringLiteral("Kabul"))},
            {QStringLiteral("red"), dil::ce(QStringLiteral("Red"))},
        },
        QStringLiteral("filtre_"), ust);
    secici_->setObjectName(QStringLiteral("filtreSecici"));
    connect(secici_, &SecimSeridi::secildi, this, [this](const QString& anahtar) { filtreSec(anahtar); });
    ud->addWidget(secici_);
    duzen->addWidget(ust);

    govde_ = new KartListesi(tema::glif::denetim, dil::ce(QStringLiteral("Kayıt yok.")),
                             QStringLiteral("onayListesi"), sayfa);
    // Borrowed from govde_, and kept to find the record behind a card when it is clicked.
    kartlar_ = govde_->kartlar();
    kartlar_->kur([this](QWidget* e) { return kartYap(e); },
                  [this](QWidget* kart, const Kayit& t) { kartiDoldur(kart, t); });
    duzen->addWidget(govde_, 1);
}

void OnaylarEkrani::guncelle() {
    if (!kuruldu()) return;
    secici_->secileniAta(filtre_);
    govde_->goster(yukluyor(), talepler_);
}

QWidget* OnaylarEkrani::kartYap(QWidget* ebeveyn) {
    auto* kart = new OnayKarti(ebeveyn);
    // The record is looked up at the click, not captured: a card can be filled with another
    // request after it was made, and a captured person would then be the wrong one.
    connect(kart->kisi, &Dokunulur::tiklandi, this, [this, kart] {
        rota::git(b_, kisi_rotalari::profil, this, kartlar_->kayit(kart).kimlik("kisi_id"));
    });
    return kart;
}

void OnaylarEkrani::kartiDoldur(QWidget* w, const Kayit& talep) {
    // The cast holds because kartYap is the only maker given to this list and it makes nothing but
    // OnayKarti.
    auto* kart = static_cast<OnayKarti*>(w);
    kart->ad->setText(talep.alan("kisi_ad"));
    kart->kisi->setAccessibleName(talep.alan("kisi_ad"));
    kart->rozet.ata<Rozet>(talep.bayrak("profilim"), []() -> QWidget* {
        auto* r = Rozet::yesil(dil::ce(QStringLiteral("Sizin profiliniz")), tema::glif::kisi);
        r->setObjectName(QStringLiteral("profilim"));
        return r;
    });
    // The age is worked out at the time of filling and stands still until the card is filled
    // again.
    kart->alt->setText(talep.alan("talep_eden") + QStringLiteral(" · ") +
                       yardimci::zamanOnce(*b_.bicim, talep.alan("olusturma"), b_.saat.simdi()));
    std::vector<Kayit> satirlar;
    for (const auto& alan : talep["alanlar"].alanlar()) {
        // Only a list can be read as an old and new pair by degisimMetni; a field in another shape
        // gets no line.
        if (!alan.deger.listeMi()) continue;
        Kayit s = Kayit::nesne();
        s.ata("anahtar", alan.anahtar);
        s.ata("metin", onaylar_ekrani::degisimMetni(alan.anahtar, alan.deger));
        satirlar.push_back(s);
    }
    kart->degisimler->doldur(satirlar);
    const QString aciklama = talep.alan("aciklama");
    auto yeniAciklama = []() -> QWidget* {
        auto* a = Yazi::paragraf(QString(), tema::Rol::Govde);
        a->setObjectName(QStringLiteral("aciklama"));
        return a;
    };
    // The maker leaves the text empty and it is set on every fill, since the paragraph may remain
    // from the card's former request.
    if (auto* y = kart->aciklama.ata<Yazi>(!aciklama.isEmpty(), yeniAciklama))
        y->setText(QStringLiteral("“") + aciklama + QStringLiteral("”"));
    // Asks listeFiltresi_ and not filtre_: after a switch from "bekliyor" to "kabul" the cards
    // held are still the pending ones until the answer comes. The request's own flag must allow
    // the decision too.
    const bool karar = listeFiltresi_ == onaylar_ekrani::kBekliyor && talep.bayrak("karar_verebilir");
    // The maker captures the card and not the request, because the buttons may outlast the record
    // they were made for.
    kart->dugmeler.ata<QWidget>(karar, [this, kart]() -> QWidget* {
        auto* satir = new QWidget;
        satir->setObjectName(QStringLiteral("kararDugmeleri"));
        auto* d = new QHBoxLayout(satir);
        d->setContentsMargins(0, tema::aralik::kucuk, 0, 0);
        d->setSpacing(tema::aralik::kucuk);
        auto* kabul = new Dugme(dil::ce(QStringLiteral("Kabul et")), DugmeTuru::Dolu, satir);
        kabul->setObjectName(QStringLiteral("kabulEt"));
        auto* red = new Dugme(dil::ce(QStringLiteral("Reddet")), DugmeTuru::TehlikeCizgili, satir);
        red->setObjectName(QStringLiteral("reddet"));
        for (auto* dg : {kabul, red}) {
            // With the width hint ignored and equal stretch, both buttons take half of the row
            // however long their labels are.
            dg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            d->addWidget(dg, 1);
        }
        connect(kabul, &QPushButton::clicked, this,
                [this, kart] { gorev::baslat(kararVer(kartlar_->kayit(kart), QStringLiteral("kabul"))); });
        connect(red, &QPushButton::clicked, this,
                [this, kart] { gorev::baslat(kararVer(kartlar_->kayit(kart), QStringLiteral("red"))); });
        return satir;
    });
}

// Both arguments are taken by value: the coroutine goes on after its waits, when the card may hold
// another record or be gone.
QCoro::Task<void> OnaylarEkrani::kararVer(Kayit talep, QString karar) {
    // Tells after each wait whether the screen still lives; no member may be touched before it is
    // asked.
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("id", talep.kimlik("id"));
    govde.ata("karar", karar);
    try {
        co_await b_.api->post(QStringLiteral("duzeltme_karar"), govde, this);
        if (!self) co_return;
        co_await b_.durum->yenile();
    } catch (...) {
        // The failure path also emits kararBitti, so whoever waits for the end of the decision is
        // not left waiting.
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT kararBitti();
        }
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, karar == u"kabul" ? dil::ce(QStringLiteral("Uygulandı."))
                                               : dil::ce(QStringLiteral("Reddedildi.")));
    // The reload starts first, so that guncelle already finds the screen loading when it redraws.
    yenidenYukle();
    if (kuruldu()) guncelle();
    Q_EMIT kararBitti();
}
