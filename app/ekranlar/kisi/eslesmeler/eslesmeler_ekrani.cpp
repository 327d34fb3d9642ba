/*
 * Reads three kinds of request from the service, sorts them into six lists and lets the user
 * answer or withdraw them. A load runs oku(), which fetches, then uygula(), which sorts the
 * answers into kayitlar_; guncelle() pours kayitlar_ into the widgets that kur() built. A button
 * on a card or row finds its record through its list and starts yanit() or iptal(), which post and
 * then ask for a fresh load through islemiBitir(). The lists and kayitlar_ share the index Liste,
 * and mesgul_ holds the requests under answer, so that any redraw in between keeps their buttons
 * disabled.
 */
#include "ekranlar/kisi/eslesmeler/eslesmeler_ekrani.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/birlesme/birlesme_bolumu.h"
#include "widgets/capraz_kart.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace eslesmeler_ekrani {

// The result is for display only, since it is translated; code that decides on a state must
// compare the raw word, as gidenSatiriDoldur() does with kBekliyor. The same raw word reads
// differently by kind: "reddedildi" gives "Farklı kişi" for a match but "İzin verilmedi" for a
// view request.
QString durumEtiketi(Tur tur, const QString& durum) {
    if (durum == u"bekliyor") return dil::ce(QStringLiteral("Yanıt bekleniyor"));
    if (durum == u"onaylandi") {
        switch (tur) {
            case Tur::Eslesme:
                return dil::ce(QStringLiteral("Onaylandı"));
            case Tur::Katilma:
                return dil::ce(QStringLiteral("Kabul edildi"));
            case Tur::Erisim:
                return dil::ce(QStringLiteral("İzin verildi"));
        }
    }
    // Both inner switches return for each value of Tur, so a known state does not reach the last
    // return. A new kind without a case here would fall through and show the raw word.
    if (durum == u"reddedildi") {
        switch (tur) {
            case Tur::Eslesme:
                return dil::ce(QStringLiteral("Farklı kişi"));
            case Tur::Katilma:
                return dil::ce(QStringLiteral("Kabul edilmedi"));
            case Tur::Erisim:
                return dil::ce(QStringLiteral("İzin verilmedi"));
        }
    }
    return durum;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisi_rotalari::eslesmeler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new EslesmelerEkrani(b)); });
}

}  // namespace eslesmeler_ekrani

namespace {

using Tur = eslesmeler_ekrani::Tur;

// The raw state as the service sends it, not the label that durumEtiketi() makes of it.
const QString kBekliyor = QStringLiteral("bekliyor");

Yazi* baslikYap(const QString& metin, QWidget* ebeveyn) {
    auto* y = new Yazi(metin, tema::Rol::AraBaslik, ebeveyn);
    y->setWordWrap(true);
    return y;
}

// A heading over its list, in a part of its own that shows only with its list.
QWidget* bolumYap(const QString& baslik, SatirListesi* liste, QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::az);
    d->addWidget(baslikYap(baslik, w));
    // kur() creates the lists under the page's content, so the list is moved into this part first;
    // hiding the part then hides heading and list together.
    liste->setParent(w);
    d->addWidget(liste);
    return w;
}

// A join or view request that came in: who asks, what for, their note and the two answers.
class IstekKarti : public QFrame {
public:
    // Builds the card without any request data; istekKartiDoldur() puts that in later and may do
    // so again for another record. The place for the optional note is made between the text and
    // the answers, so the order of these steps is the order on the card.
    explicit IstekKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("istekKarti"));
        tema::turAta(this, tema::Tur::Kart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::kart);
        d->setSpacing(tema::aralik::az);
        ad = new Yazi(QString(), tema::Rol::Kalin, this);
        ad->setObjectName(QStringLiteral("isteyen"));
        d->addWidget(ad);
        metin = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, this);
        metin->setObjectName(QStringLiteral("istekMetni"));
        d->addWidget(metin);
        not_ = SecmeliParca(d);
        auto* sira = new QHBoxLayout;
        sira->setContentsMargins(0, tema::aralik::dar, 0, 0);
        sira->setSpacing(tema::aralik::kucuk);
        kabul = new Dugme(dil::ce(QStringLiteral("Kabul et")), DugmeTuru::Dolu, this);
        kabul->setObjectName(QStringLiteral("kabulEt"));
        red = new Dugme(dil::ce(QStringLiteral("Reddet")), DugmeTuru::TehlikeCizgili, this);
        red->setObjectName(QStringLiteral("reddet"));
        sira->addWidget(kabul);
        sira->addWidget(red);
        sira->addStretch();
        d->addLayout(sira);
    }

    Yazi* ad;
    Yazi* metin;
    SecmeliParca not_;
    Dugme* kabul;
    Dugme* red;
};

// Under a match request's card: who asks about whom, the question and the two answers.
class EslesmeSorusu : public QWidget {
public:
    // Made without a parent, because eslesmeKartiYap() hands it to the CaprazKart that shows it.
    // The click handlers are connected there too, where the card needed to look up the record is
    // known.
    EslesmeSorusu() {
        setObjectName(QStringLiteral("eslesmeSorusu"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, tema::aralik::dar, 0, 0);
        d->setSpacing(tema::aralik::az);
        soran = Yazi::ikincil(QString(), tema::Rol::Aciklama, this);
        soran->setObjectName(QStringLiteral("soran"));
        d->addWidget(soran);
        d->addWidget(new Yazi(dil::ce(QStringLiteral("Bu aynı kişi mi?")), tema::Rol::Vurgu, this));
        auto* sira = new QHBoxLayout;
        sira->setSpacing(tema::aralik::kucuk);
        evet = new Dugme(dil::ce(QStringLiteral("Evet, aynı kişi")), DugmeTuru::Dolu, this);
        evet->setObjectName(QStringLiteral("evet"));
        hayir = new Dugme(dil::ce(QStringLiteral("Hayır, farklı")), DugmeTuru::Cizgili, this);
        hayir->setObjectName(QStringLiteral("hayir"));
        sira->addWidget(evet);
        sira->addWidget(hayir);
        sira->addStretch();
        d->addLayout(sira);
    }

    Yazi* soran;
    Dugme* evet;
    Dugme* hayir;
};

}  // namespace

// Starts the first load at once, so its answer can arrive before kur() has built any widget;
// uygula() allows for that. The Baglam is held by reference and must outlive the screen.
EslesmelerEkrani::EslesmelerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("eslesmelerEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Eşleşme istekleri")), true, e); });
    // The frame keeps only the newest load's answers; every outcome ends in the list.
    yukle(
        b_, [this] { return oku(); }, [this](const Okunan& o) { uygula(o); });
}

// Fetches the three answers one after another and throws nothing for a failed read: the first
// read's error travels in Okunan::hata and ends the load, while a failure of the other two leaves
// an empty Kayit. So when the view requests cannot be read, the match and join requests still
// appear.
QCoro::Task<EslesmelerEkrani::Okunan> EslesmelerEkrani::oku() {
    auto self = Bekci(this);
    Okunan o;
    const QString capraz = QStringLiteral("capraz_eslesmeler");
    const QString erisim = QStringLiteral("erisim_talepler");
    const QString katilma = QStringLiteral("katilma_talepler");
    const Sorgu bos;
    try {
        o.capraz = co_await b_.api->get(capraz, bos, this);
    } catch (...) {
        o.hata = std::current_exception();
        co_return o;
    }
    // The screen may be destroyed while a read is out. The next read uses b_ and this, so the
    // guard is asked after each wait that another read follows.
    if (!self) co_return o;
    // The error is dropped on purpose: o.erisim keeps its empty value and uygula() gets no records
    // from it. The join requests below are read the same way.
    try {
        o.erisim = co_await b_.api->get(erisim, bos, this);
    } catch (...) {
    }
    if (!self) co_return o;
    try {
        o.katilma = co_await b_.api->get(katilma, bos, this);
    } catch (...) {
    }
    co_return o;
}

void EslesmelerEkrani::uygula(const Okunan& o) {
    // Leaves before kayitlar_ is touched, which is what keeps the earlier records on the screen
    // after a failed first read.
    if (o.hata) {
        geri_bildirim::hataGoster(b_, this, o.hata);
        return;
    }
    // The section reloads beside the lists; this load does not wait for it.
    if (bolum_) gorev::baslat(bolum_->yukle());
    // Each answer holds its incoming requests under "gelen" and its sent ones under "giden", so
    // three answers fill six lists.
    kayitlar_[GelenEslesme] = o.capraz["gelen"].ogeler();
    // Sent match requests carry no id: each is keyed by its place.
    kayitlar_[GidenEslesme].clear();
    for (const Kayit& g : o.capraz["giden"].ogeler()) {
        Kayit k = g.kopya();
        // The size is taken before the push, so the first record gets 0 + 1 = 1 and the second 2.
        // These numbers serve the list alone and must not be sent to the service; the rows of this
        // list have no button that could do so.
        k.ata("id", qint64(kayitlar_[GidenEslesme].size()) + 1);
        kayitlar_[GidenEslesme].push_back(k);
    }
    kayitlar_[GelenKatilma] = o.katilma["gelen"].ogeler();
    kayitlar_[GidenKatilma] = o.katilma["giden"].ogeler();
    kayitlar_[GelenErisim] = o.erisim["gelen"].ogeler();
    kayitlar_[GidenErisim] = o.erisim["giden"].ogeler();
    // Before kur() the widget pointers are still null. The records wait in kayitlar_ for a later
    // guncelle().
    if (kuruldu()) guncelle();
}

// Creates the widgets of one build and overwrites the pointers of the build before it. Nothing is
// filled here: the lists get only their make and fill functions, and the records come with
// guncelle().
void EslesmelerEkrani::kur(QWidget* sayfa) {
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("eslesmelerSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::olagan);

    // All six lists must exist before the steps below, which give them names and functions and
    // then place them in the page in an order other than that of the enum.
    for (int i = 0; i < ListeSayisi; ++i) {
        listeler_[i] = new SatirListesi(ic);
        listeler_[i]->aralikAta(tema::aralik::kucuk);
    }
    const std::pair<Liste, const char*> adlar[] = {
        {GelenEslesme, "gelenEslesmeler"}, {GidenEslesme, "gidenEslesmeler"},
        {GelenKatilma, "gelenKatilmalar"}, {GidenKatilma, "gidenKatilmalar"},
        {GelenErisim, "gelenErisimler"},   {GidenErisim, "gidenErisimler"}};
    // Names are paired with their list explicitly, so reordering the enum cannot shift a name onto
    // another list.
    for (const auto& [liste, ad] : adlar) listeler_[liste]->setObjectName(QString::fromLatin1(ad));
    listeler_[GelenEslesme]->kur([this](QWidget* e) { return eslesmeKartiYap(e); },
                                 [this](QWidget* k, const Kayit& i) { eslesmeKartiDoldur(k, i); });
    listeler_[GidenEslesme]->kur(
        [this](QWidget* e) { return gidenSatiriYap(e, Tur::Eslesme); },
        [this](QWidget* s, const Kayit& i) { gidenSatiriDoldur(s, i, Tur::Eslesme); });
    // The join and view lists share one card and differ by kind alone. The kind is copied into the
    // lambdas because they are called long after this loop has ended.
    for (const auto& [liste, tur] :
         {std::pair{GelenKatilma, Tur::Katilma}, std::pair{GelenErisim, Tur::Erisim}})
        listeler_[liste]->kur([this, tur = tur](QWidget* e) { return istekKartiYap(e, tur); },
                              [this, tur = tur](QWidget* k, const Kayit& i) { istekKartiDoldur(k, i, tur); });
    for (const auto& [liste, tur] :
         {std::pair{GidenKatilma, Tur::Katilma}, std::pair{GidenErisim, Tur::Erisim}})
        listeler_[liste]->kur(
            [this, tur = tur](QWidget* e) { return gidenSatiriYap(e, tur); },
            [this, tur = tur](QWidget* s, const Kayit& i) { gidenSatiriDoldur(s, i, tur); });

    bolum_ = new BirlesmeBolumu(b_, ic);
    d->addWidget(bolum_);
    d->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Başka ailelerin ağaçlarındaki kayıtlarla \"aynı kişi\" "
                                             "eşleşmeleri. Bağ yalnız iki taraf da onaylarsa kurulur.")),
                      tema::Rol::Aciklama, ic));
    // The parts made by bolumYap() disappear with their heading when their list is empty. The two
    // match lists below keep their headings and show a line of text in place of the missing
    // records.
    katilmaBolumu_ =
        bolumYap(dil::ce(QStringLiteral("Ağacınıza katılmak isteyenler")), listeler_[GelenKatilma], ic);
    katilmaBolumu_->setObjectName(QStringLiteral("katilmaBolumu"));
    d->addWidget(katilmaBolumu_);

    d->addWidget(baslikYap(dil::ce(QStringLiteral("Size gelen istekler")), ic));
    gelenYok_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Yanıt bekleyen istek yok.")), tema::Rol::GovdeKucuk, ic);
    gelenYok_->setObjectName(QStringLiteral("gelenYok"));
    d->addWidget(gelenYok_);
    d->addWidget(listeler_[GelenEslesme]);

    d->addWidget(baslikYap(dil::ce(QStringLiteral("Gönderdiğiniz istekler")), ic));
    gidenYok_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Henüz istek göndermediniz.")), tema::Rol::GovdeKucuk, ic);
    gidenYok_->setObjectName(QStringLiteral("gidenYok"));
    d->addWidget(gidenYok_);
    d->addWidget(listeler_[GidenEslesme]);

    erisimBolumu_ =
        bolumYap(dil::ce(QStringLiteral("Ağacınızı görmek isteyenler")), listeler_[GelenErisim], ic);
    erisimBolumu_->setObjectName(QStringLiteral("erisimBolumu"));
    d->addWidget(erisimBolumu_);
    gidenKatilmaBolumu_ =
        bolumYap(dil::ce(QStringLiteral("Gönderdiğiniz katılma istekleri")), listeler_[GidenKatilma], ic);
    gidenKatilmaBolumu_->setObjectName(QStringLiteral("gidenKatilmaBolumu"));
    d->addWidget(gidenKatilmaBolumu_);
    gidenErisimBolumu_ =
        bolumYap(dil::ce(QStringLiteral("Gönderdiğiniz görme izni istekleri")), listeler_[GidenErisim], ic);
    gidenErisimBolumu_->setObjectName(QStringLiteral("gidenErisimBolumu"));
    d->addWidget(gidenErisimBolumu_);
    d->addStretch();
}

// Redraws from kayitlar_ and mesgul_ without asking the service, so it can be called whenever
// either has changed. Change them first and call it afterwards, or the widgets show the old state.
void EslesmelerEkrani::guncelle() {
    if (!kuruldu()) return;
    sayfa_->koruyarak([this] {
        // One index picks both the list and its records, which is why the two arrays must keep the
        // order of Liste.
        for (int i = 0; i < ListeSayisi; ++i) listeler_[i]->doldur(kayitlar_[i]);
    });
    katilmaBolumu_->setVisible(!kayitlar_[GelenKatilma].empty());
    gelenYok_->setVisible(kayitlar_[GelenEslesme].empty());
    gidenYok_->setVisible(kayitlar_[GidenEslesme].empty());
    erisimBolumu_->setVisible(!kayitlar_[GelenErisim].empty());
    gidenKatilmaBolumu_->setVisible(!kayitlar_[GidenKatilma].empty());
    gidenErisimBolumu_->setVisible(!kayitlar_[GidenErisim].empty());
}

// Makes a card before it has a record, so no id can be captured here. The handler asks the list at
// the moment of the click which record the card stands for, and so answers the one shown.
QWidget* EslesmelerEkrani::istekKartiYap(QWidget* ebeveyn, Tur tur) {
    auto* kart = new IstekKarti(ebeveyn);
    const Liste liste = tur == Tur::Katilma ? GelenKatilma : GelenErisim;
    for (const auto& [dugme, evet] : {std::pair{kart->kabul, true}, std::pair{kart->red, false}})
        connect(dugme, &QPushButton::clicked, this, [this, kart, tur, liste, evet = evet] {
            gorev::baslat(yanit(tur, listeler_[liste]->kayit(kart).kimlik("id"), evet));
        });
    return kart;
}

// The cast holds because this function is paired in kur() with istekKartiYap(), which makes
// nothing but IstekKarti. A record may follow another on the same card, so each text and both
// buttons are set on every call.
void EslesmelerEkrani::istekKartiDoldur(QWidget* w, const Kayit& istek, Tur tur) {
    auto* kart = static_cast<IstekKarti*>(w);
    kart->ad->setText(istek.alan("isteyen"));
    kart->metin->setText(
        tur == Tur::Katilma
            ? dil::ce(
                  QStringLiteral("\"{agac}\" ağacınızdaki {ad} kişisinin kendisi olduğunu söylüyor. Kabul "
                                 "ederseniz ağaca katkıcı olarak katılır, bu profile bağlanır ve aile "
                                 "üyeleriyle mesajlaşabilir."),
                  {{QStringLiteral("agac"), istek.alan("agac")}, {QStringLiteral("ad"), istek.alan("kisi")}})
            : dil::ce(QStringLiteral(
                          "\"{agac}\" ağacının tamamını görmek istiyor. Kabul ederseniz izleyici olur: "
                          "görür ama değiştiremez. İzni Üyeler sayfasından istediğiniz zaman geri "
                          "alabilirsiniz."),
                      {{QStringLiteral("agac"), istek.alan("agac")}}));
    const QString not_ = istek.alan("not");
    // The note's widget is wanted only when the text is not empty, and the pointer is tested
    // before use. A note such as Merhaba is shown as “Merhaba”.
    if (auto* y = kart->not_.ata<Yazi>(!not_.isEmpty(), [] {
            auto* n = Yazi::paragraf(QString(), tema::Rol::NotSatiri);
            n->setObjectName(QStringLiteral("not"));
            n->renkAta(tema::renk::gri);
            return n;
        }))
        y->setText(QStringLiteral("“") + not_ + QStringLiteral("”"));
    // Kind and id together name a request, so answering join request 5 does not disable view
    // request 5.
    const bool mesgul = mesgulMu(tur, istek.kimlik("id"));
    kart->kabul->setEnabled(!mesgul);
    kart->red->setEnabled(!mesgul);
}

// The question is handed to the card, and eslesmeKartiDoldur() gets it back through sonda() with a
// cast. Putting another widget there would break that cast.
QWidget* EslesmelerEkrani::eslesmeKartiYap(QWidget* ebeveyn) {
    auto* soru = new EslesmeSorusu;
    auto* kart = new CaprazKart(soru, ebeveyn);
    kart->setObjectName(QStringLiteral("eslesmeKarti"));
    for (const auto& [dugme, evet] : {std::pair{soru->evet, true}, std::pair{soru->hayir, false}})
        connect(dugme, &QPushButton::clicked, this, [this, kart, evet = evet] {
            gorev::baslat(yanit(Tur::Eslesme, listeler_[GelenEslesme]->kayit(kart).kimlik("id"), evet));
        });
    return kart;
}

// Uses two levels of the record: the nested "kart" fills the card itself, while the asker, the
// user's own person and the id come from the request around it.
void EslesmelerEkrani::eslesmeKartiDoldur(QWidget* w, const Kayit& istek) {
    auto* kart = static_cast<CaprazKart*>(w);
    kart->doldur(istek["kart"]);
    auto* soru = static_cast<EslesmeSorusu*>(kart->sonda());
    soru->soran->setText(dil::ce(
        QStringLiteral("{kim}, sizin ağacınızdaki {ad} için soruyor:"),
        {{QStringLiteral("kim"), istek.alan("isteyen")}, {QStringLiteral("ad"), istek.alan("benim_kisi")}}));
    const bool mesgul = mesgulMu(Tur::Eslesme, istek.kimlik("id"));
    soru->evet->setEnabled(!mesgul);
    soru->hayir->setEnabled(!mesgul);
}

QWidget* EslesmelerEkrani::gidenSatiriYap(QWidget* ebeveyn, Tur tur) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("gidenSatiri"));
    satir->sikAta();
    // A sent match request cannot be withdrawn here, so its row ends without a button, and the
    // code below deals with two kinds only.
    if (tur == Tur::Eslesme) return satir;
    // Made once; shown only while the request waits.
    auto* geriCek = new Dugme(dil::ce(QStringLiteral("Geri çek")), DugmeTuru::Metin);
    geriCek->setObjectName(QStringLiteral("geriCek"));
    const Liste liste = tur == Tur::Katilma ? GidenKatilma : GidenErisim;
    connect(geriCek, &QPushButton::clicked, this, [this, satir, tur, liste] {
        gorev::baslat(iptal(tur, listeler_[liste]->kayit(satir).kimlik("id")));
    });
    satir->sondaAta(geriCek);
    return satir;
}

// Match and join rows are titled with the person and add the tree after the state when there is
// one, as in "Onaylandı · Aile". A view request concerns a whole tree, so the tree is its title
// and the state stands alone.
void EslesmelerEkrani::gidenSatiriDoldur(QWidget* w, const Kayit& istek, Tur tur) {
    auto* satir = static_cast<ListeSatiri*>(w);
    const QString durum = eslesmeler_ekrani::durumEtiketi(tur, istek.alan("durum"));
    switch (tur) {
        case Tur::Eslesme: {
            satir->baslikAta(istek.alan("kisi"));
            const QString hedef = istek.alan("hedef_agac");
            satir->altBaslikAta(hedef.isEmpty() ? durum : durum + QStringLiteral(" · ") + hedef);
            return;
        }
        case Tur::Katilma: {
            satir->baslikAta(istek.alan("kisi"));
            const QString agac = istek.alan("agac");
            satir->altBaslikAta(agac.isEmpty() ? durum : durum + QStringLiteral(" · ") + agac);
            break;
        }
        case Tur::Erisim:
            satir->baslikAta(istek.alan("agac"));
            satir->altBaslikAta(durum);
            break;
    }
    // Set in both directions, because a row whose request was waiting can be filled again with one
    // that is settled. Match rows have returned above.
    if (satir->sonda()) satir->sonda()->setVisible(istek.alan("durum") == kBekliyor);
}

// Runs from the click to the start of the reload. The parameters and locals live in the coroutine
// and stay valid across the wait, but the screen may not, so self is asked before any member is
// used again.
QCoro::Task<void> EslesmelerEkrani::yanit(Tur tur, qint64 id, bool evet) {
    auto self = Bekci(this);
    const std::pair<Tur, qint64> anahtar{tur, id};
    // The key goes in and the redraw follows before the post is sent, so both buttons are already
    // disabled while the answer is on its way and a second press cannot send another.
    mesgul_.insert(anahtar);
    guncelle();
    QString eylem;
    QString not_;
    // Picks the service action and the message for success. The message is shown only after the
    // post has gone through.
    switch (tur) {
        case Tur::Eslesme:
            eylem = QStringLiteral("capraz_eslesme_yanit");
            not_ = evet ? dil::ce(QStringLiteral("Eşleşme onaylandı."))
                        : dil::ce(QStringLiteral("Farklı kişi olarak bildirildi."));
            break;
        case Tur::Erisim:
            eylem = QStringLiteral("erisim_yanit");
            not_ = evet ? dil::ce(QStringLiteral("İzin verildi; artık ağacınızı görebilir."))
                        : dil::ce(QStringLiteral("İstek reddedildi."));
            break;
        case Tur::Katilma:
            eylem = QStringLiteral("katilma_yanit");
            not_ = evet ? dil::ce(QStringLiteral("Kabul edildi; artık ağacınızın üyesi."))
                        : dil::ce(QStringLiteral("İstek reddedildi."));
            break;
    }
    Kayit govde = Kayit::nesne();
    govde.ata("id", id);
    // The decision travels as the word "evet" or "hayir", not as a boolean.
    govde.ata("karar", evet ? "evet" : "hayir");
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (...) {
        // After a failure the lists are not reloaded. The key must be erased before guncelle(),
        // which reads it, so that the buttons work again and the user can retry; the signal comes
        // last, when the screen has settled.
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            mesgul_.erase(anahtar);
            guncelle();
            Q_EMIT islemBitti();
        }
        co_return;
    }
    // b_ is a member, so even the message needs a living screen.
    if (!self) co_return;
    geri_bildirim::mesaj(b_, not_);
    islemiBitir(anahtar);
}

// Expects Katilma or Erisim: any kind other than Katilma is posted as a view request's withdrawal.
// gidenSatiriYap() keeps to this by giving match rows no button.
QCoro::Task<void> EslesmelerEkrani::iptal(Tur tur, qint64 id) {
    auto self = Bekci(this);
    const QString eylem =
        tur == Tur::Katilma ? QStringLiteral("katilma_iptal") : QStringLiteral("erisim_iptal");
    Kayit govde = Kayit::nesne();
    govde.ata("id", id);
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (...) {
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT islemBitti();
        }
        co_return;
    }
    // No key was put into mesgul_, so there is none to release; the reload alone brings the row's
    // new state.
    if (self) islemiBitir(std::nullopt);
}

// Connected before the reload is asked for, so that its end cannot be missed. The connection
// serves once; a lasting one would emit islemBitti() again after each later load.
void EslesmelerEkrani::islemiBitir(std::optional<std::pair<Tur, qint64>> anahtar) {
    // The busy key goes once the reload this answer asked for has ended.
    connect(
        this, &Ekran::yuklemeBitti, this,
        [this, anahtar] {
            if (anahtar) mesgul_.erase(*anahtar);
            // uygula() may have redrawn while the key was still held, so a card that is still
            // listed would stay disabled without this second redraw. It also covers a reload that
            // failed and kept the old lists.
            guncelle();
            Q_EMIT islemBitti();
        },
        Qt::SingleShotConnection);
    yenidenYukle();
}
