/*
 * Shows the merge requests and candidate trees of the selected tree and carries out the user's
 * answers to them. yukle reads the server's answers into the member lists, and goster alone turns
 * those lists into visible rows and parts. The buttons start coroutines that post a change and
 * then run yukle again; iste and yanit also keep a key in mesgul_, which holds their buttons
 * disabled through each refill. The widget may be destroyed during any wait, so self is tested
 * after an await before members are used again.
 */
#include "widgets/birlesme/birlesme_bolumu.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "widgets/birlesme/birlesme.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/secmeli_parca.h"
#include "widgets/yazi.h"

namespace {

constexpr int kSimge = 22;
// The one state in which a sent request can be withdrawn. yukle drops the completed ones, so
// gidenSatiriDoldur shows each other state as not accepted.
const QString kBekliyor = QStringLiteral("bekliyor");

// The prefixes keep request ids and tree ids apart in the one set mesgul_: request 7 is "y7" and
// tree 7 is "i7", so one being busy does not disable the other.
QString yanitAnahtari(qint64 id) { return u'y' + QString::number(id); }
QString isteAnahtari(qint64 agacId) { return u'i' + QString::number(agacId); }

// The first `kac` names of a list of texts joined with ", " (all of them for -1).
QString adlar(const Kayit& liste, int kac = -1) {
    QStringList l;
    for (const Kayit& ad : liste.ogeler()) {
        // Checked before adding, so a kac of 2 on the names A, B and C gives "A, B", and 0 gives
        // an empty text.
        if (kac >= 0 && l.size() >= kac) break;
        l << ad.metin();
    }
    return l.join(QStringLiteral(", "));
}

// The sonda of a row: kept while it is what the record asks for (a button with these words,
// or a line), made anew otherwise.
template <class T, class Yap>
T* sondaKoru(ListeSatiri* satir, const QString& yazi, Yap yap) {
    // The cast gives null when the row holds nothing or another kind of widget, so a change from
    // button to line builds a new one. Keeping a fitting widget matters because each goster
    // refills the rows: a button replaced under the user would lose the keyboard focus.
    auto* eski = qobject_cast<T*>(satir->sonda());
    if (eski && eski->text() == yazi) return eski;
    T* yeni = yap();
    satir->sondaAta(yeni);
    return yeni;
}

// An incoming request's card.
class GelenKart : public QFrame {
public:
    // Builds the card once with empty texts. gelenKartiDoldur writes the words at each refill, and
    // gelenKartiYap connects the two buttons, as the card itself knows nothing of the section's
    // requests.
    explicit GelenKart(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("gelenKart"));
        tema::turAta(this, tema::Tur::KesfetKart);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::kart);
        d->setSpacing(tema::aralik::az);
        d->addWidget(new RenkliBaslik(dil::ce(QStringLiteral("Ağaç birleştirme isteği")),
                                      tema::Rol::RenkliKart, this));
        metin = Yazi::paragraf(QString(), tema::Rol::Govde, this);
        metin->setObjectName(QStringLiteral("istekMetni"));
        d->addWidget(metin);
        ortak = Yazi::paragraf(QString(), tema::Rol::Vurgu, this);
        ortak->setObjectName(QStringLiteral("ortak"));
        d->addWidget(ortak);
        sayilar = Yazi::ikincil(QString(), tema::Rol::Aciklama, this);
        sayilar->setObjectName(QStringLiteral("sayilar"));
        d->addWidget(sayilar);
        not_ = SecmeliParca(d);
        auto* sira = new QHBoxLayout;
        sira->setContentsMargins(0, tema::aralik::dar, 0, 0);
        sira->setSpacing(tema::aralik::kucuk);
        kabul = new Dugme(dil::ce(QStringLiteral("Kabul et ve birleştir")), DugmeTuru::Dolu, this);
        kabul->setObjectName(QStringLiteral("kabulEt"));
        red = new Dugme(dil::ce(QStringLiteral("Reddet")), DugmeTuru::TehlikeCizgili, this);
        red->setObjectName(QStringLiteral("reddet"));
        sira->addWidget(kabul);
        sira->addWidget(red);
        sira->addStretch();
        d->addLayout(sira);
    }

    Yazi* metin;
    Yazi* ortak;
    Yazi* sayilar;
    SecmeliParca not_;
    Dugme* kabul;
    Dugme* red;
};

// One read on its own: a failed one counts as an empty answer.
QCoro::Task<Kayit> sessizOku(Api* api, QString eylem, Sorgu sorgu, const QObject* sahip) {
    try {
        const Kayit c = co_await api->get(eylem, sorgu, sahip);
        co_return c;
    } catch (...) {
        co_return Kayit();
    }
}

Yazi* baslikYap(const QString& metin, QWidget* ebeveyn) {
    auto* y = new Yazi(metin, tema::Rol::AraBaslik, ebeveyn);
    y->setWordWrap(true);
    return y;
}

}  // namespace

namespace birlesme_bolumu {

// Builds the content of the request dialog. Its result tells the two ways out apart: sending
// closes it with the note as a QString, giving up closes it without a value, and iste goes on only
// for a QString.
QWidget* istekIcerigi() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("birlesmeIstegi"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Ağaç birleştirme isteği")), tema::Rol::KartBasligi, w);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    d->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "İstek, öteki ağacın sahibine ve yöneticilerine gider. Kabul ederlerse iki ağaç tek "
            "ağaçta toplanır; iki ağaçta farklı olan bilgiler kırmızı işaretlenir.")),
        tema::Rol::Govde, w));
    auto* etiket = new Yazi(dil::ce(QStringLiteral("Kısa not (isteğe bağlı)")), tema::Rol::Dipnot, w);
    etiket->renkAta(tema::renk::gri);
    d->addWidget(etiket);
    auto* alan = new SatirliAlan(2, kNotSiniri, w);
    alan->setObjectName(QStringLiteral("not"));
    alan->setAccessibleName(etiket->text());
    etiket->setBuddy(alan);
    d->addWidget(alan);
    d->addWidget(karakter_sayaci::yap(alan, kNotSiniri, w));

    auto* sira = new QHBoxLayout;
    sira->setSpacing(tema::aralik::kucuk);
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, w);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    // The button passes itself to kapat, so this content needs no reference to the dialog around
    // it.
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* gonder = new Dugme(dil::ce(QStringLiteral("İsteği gönder")), DugmeTuru::Dolu, w);
    gonder->setObjectName(QStringLiteral("gonder"));
    QObject::connect(gonder, &QPushButton::clicked, gonder,
                     [gonder, alan] { Gezgin::kapat(gonder, alan->toPlainText().trimmed()); });
    sira->addWidget(vazgec);
    sira->addWidget(gonder);
    d->addLayout(sira);
    // The content has no parent and is not on screen yet, so the focus waits for the next turn of
    // the event loop. Naming the field as the context drops the call if the field is gone by then.
    QTimer::singleShot(0, alan, [alan] { alan->setFocus(Qt::OtherFocusReason); });
    return w;
}

}  // namespace birlesme_bolumu

// Builds all the parts once, whether or not there is anything to show in them; later changes only
// fill, show or hide them. The row makers and fillers are handed to the lists here, before the
// first goster uses them.
BirlesmeBolumu::BirlesmeBolumu(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("birlesmeBolumu"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    farkKarti_ = new Dokunulur(this);
    farkKarti_->setObjectName(QStringLiteral("farkKarti"));
    tema::turAta(farkKarti_, tema::Tur::HataKutu);
    auto* fd = new QHBoxLayout(farkKarti_);
    fd->setContentsMargins(tema::pay::kart);
    fd->setSpacing(tema::aralik::olagan);
    fd->addWidget(new Simge(tema::glif::sorun, kSimge, tema::renk::kirmizi, farkKarti_), 0, Qt::AlignTop);
    auto* fm = new QVBoxLayout;
    fm->setSpacing(tema::aralik::kil);
    farkBasligi_ = new Yazi(QString(), tema::Rol::Kalin, farkKarti_);
    farkBasligi_->setObjectName(QStringLiteral("farkBasligi"));
    farkBasligi_->renkAta(tema::renk::kirmizi);
    fm->addWidget(farkBasligi_);
    fm->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Ağaçlar birleşince bu kişilerin bilgileri iki ağaçta farklı çıktı; ağaçta kırmızı "
            "görünüyorlar. Doğru olanı seçin.")),
        tema::Rol::Aciklama, farkKarti_));
    fd->addLayout(fm, 1);
    fd->addWidget(new IleriSimgesi(kSimge, tema::renk::kirmizi, farkKarti_), 0, Qt::AlignVCenter);
    // A slot cannot await, so the coroutine is handed to gorev::baslat; the section's other
    // buttons start theirs in the same way.
    connect(farkKarti_, &Dokunulur::tiklandi, this, [this] { gorev::baslat(farklariAc()); });
    d->addWidget(farkKarti_);

    gelenListe_ = new SatirListesi(this);
    gelenListe_->setObjectName(QStringLiteral("gelenIstekler"));
    gelenListe_->aralikAta(tema::aralik::olagan);
    gelenListe_->kur([this](QWidget* e) { return gelenKartiYap(e); },
                     [this](QWidget* k, const Kayit& i) { gelenKartiDoldur(k, i); });
    d->addWidget(gelenListe_);

    adayBolumu_ = new QWidget(this);
    adayBolumu_->setObjectName(QStringLiteral("adayBolumu"));
    auto* ad = new QVBoxLayout(adayBolumu_);
    ad->setContentsMargins(0, 0, 0, 0);
    ad->setSpacing(tema::aralik::az);
    ad->addWidget(baslikYap(dil::ce(QStringLiteral("Aynı aile için başka ağaçlar")), adayBolumu_));
    adayYok_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Ağacınızla ortak kişisi olan başka bir ağaç bulunamadı.")),
                      tema::Rol::GovdeKucuk, adayBolumu_);
    adayYok_->setObjectName(QStringLiteral("adayYok"));
    ad->addWidget(adayYok_);
    adayAciklama_ = Yazi::ikincil(
        dil::ce(QStringLiteral(
            "Bu ağaçlarda sizin ağacınızdaki kişiler de kayıtlı. Ağacın yöneticisine birleştirme "
            "isteği gönderin; kabul ederse aile tek ağaçta toplanır.")),
        tema::Rol::GovdeKucuk, adayBolumu_);
    adayAciklama_->setObjectName(QStringLiteral("adayAciklama"));
    ad->addWidget(adayAciklama_);
    adayListe_ = new SatirListesi(adayBolumu_);
    adayListe_->setObjectName(QStringLiteral("adaylar"));
    // Candidates are told apart by their tree's id, the same one that iste sends as its target and
    // that marks the row as busy.
    adayListe_->anahtarAta([](const Kayit& a) { return QString::number(a.kimlik("agac_id")); });
    adayListe_->kur([this](QWidget* e) { return adaySatiriYap(e); },
                    [this](QWidget* s, const Kayit& a) { adaySatiriDoldur(s, a); });
    ad->addWidget(adayListe_);
    d->addWidget(adayBolumu_);

    gidenBolumu_ = new QWidget(this);
    gidenBolumu_->setObjectName(QStringLiteral("gidenBolumu"));
    auto* gd = new QVBoxLayout(gidenBolumu_);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(tema::aralik::az);
    gd->addWidget(baslikYap(dil::ce(QStringLiteral("Gönderdiğiniz birleştirme istekleri")), gidenBolumu_));
    gidenListe_ = new SatirListesi(gidenBolumu_);
    gidenListe_->setObjectName(QStringLiteral("gidenIstekler"));
    gidenListe_->kur([this](QWidget* e) { return gidenSatiriYap(e); },
                     [this](QWidget* s, const Kayit& i) { gidenSatiriDoldur(s, i); });
    gd->addWidget(gidenListe_);
    d->addWidget(gidenBolumu_);

    auto* ayrac = new QFrame(this);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    ayrac->setFixedHeight(1);
    d->addWidget(ayrac);

    // The lists are still empty, so this first pass hides what has no content until the answers of
    // yukle arrive.
    goster();
    gorev::baslat(yukle());
}

// Reads the requests, the candidates and the differences one after another, and replaces the
// members only when all the answers are in, so goster does not see half of a load.
QCoro::Task<void> BirlesmeBolumu::yukle() {
    auto self = Bekci(this);
    // Each load takes the next number. If load 2 starts while load 1 is waiting, yuklemeNo_ is 2
    // when load 1 finishes, and its answers are dropped.
    const int no = ++yuklemeNo_;
    // Remembered before the first await, so the selection can be compared with it once the answers
    // are here.
    const std::optional<qint64> agac = b_.durum->agacId();
    const QString talepEylemi = QStringLiteral("birlesme_talepler");
    const QString adayEylemi = QStringLiteral("birlesme_adaylar");
    const QString farkEylemi = QStringLiteral("fark_listesi");
    const Sorgu bos;
    const Kayit talepler = co_await sessizOku(b_.api, talepEylemi, bos, this);
    if (!self) co_return;
    Kayit adaylar;
    Kayit farklar;
    // The requests above are read without a tree id, so they come even when no tree is selected.
    // These two reads need one, and without it both records stay empty.
    if (agac) {
        const Sorgu sorgu{{QStringLiteral("agac_id"), *agac}};
        adaylar = co_await sessizOku(b_.api, adayEylemi, sorgu, this);
        if (!self) co_return;
        farklar = co_await sessizOku(b_.api, farkEylemi, sorgu, this);
        if (!self) co_return;
    }
    // A newer load, or another tree selected meanwhile: these answers are not this tree's now.
    if (no == yuklemeNo_ && b_.durum->agacId() == agac) {
        gelen_ = talepler["gelen"].ogeler();
        // Completed requests are left out, since a merge that has taken place leaves nothing to
        // wait for or withdraw.
        giden_.clear();
        for (const Kayit& g : talepler["giden"].ogeler())
            if (g.alan("durum") != u"tamamlandi") giden_.push_back(g);
        adaylar_ = adaylar["adaylar"].ogeler();
        yetki_ = adaylar.bayrak("yetki");
        farkliKisiler_ = farklar["kisiler"].ogeler();
        goster();
    }
    // Sent also when the answers were dropped as outdated, so it tells that this load has ended
    // and not that the lists have changed.
    Q_EMIT yuklendi();
}

// Brings every part in line with the members. It may be called at any time and as often as needed,
// which mesgulAta uses to refresh the buttons without a new read.
void BirlesmeBolumu::goster() {
    // yetki_ counts as content of its own: with it and no candidates the section stays visible and
    // says that no other tree was found. Without it and with four empty lists the whole section
    // disappears.
    const bool bos =
        gelen_.empty() && giden_.empty() && adaylar_.empty() && farkliKisiler_.empty() && !yetki_;
    farkKarti_->setVisible(!farkliKisiler_.empty());
    const QString farkBasligi = dil::ce(QStringLiteral("Farklı bilgili kişiler ({n})"),
                                        {{QStringLiteral("n"), QString::number(farkliKisiler_.size())}});
    farkBasligi_->setText(farkBasligi);
    farkKarti_->setAccessibleName(farkBasligi);
    // Filled even when empty, so rows from an earlier load do not linger in the hidden list.
    gelenListe_->doldur(gelen_);
    gelenListe_->setVisible(!gelen_.empty());
    adayBolumu_->setVisible(!adaylar_.empty() || yetki_);
    adayYok_->setVisible(adaylar_.empty());
    adayAciklama_->setVisible(!adaylar_.empty());
    adayListe_->doldur(adaylar_);
    gidenBolumu_->setVisible(!giden_.empty());
    gidenListe_->doldur(giden_);
    setVisible(!bos);
}

QWidget* BirlesmeBolumu::gelenKartiYap(QWidget* ebeveyn) {
    auto* kart = new GelenKart(ebeveyn);
    // The request is looked up by its card at the moment of the click and not captured here, so a
    // card refilled with another record answers for the one it shows.
    connect(kart->kabul, &QPushButton::clicked, this,
            [this, kart] { gorev::baslat(yanit(gelenListe_->kayit(kart).kimlik("id"), true)); });
    connect(kart->red, &QPushButton::clicked, this,
            [this, kart] { gorev::baslat(yanit(gelenListe_->kayit(kart).kimlik("id"), false)); });
    return kart;
}

void BirlesmeBolumu::gelenKartiDoldur(QWidget* w, const Kayit& istek) {
    // The cast relies on gelenKartiYap being the only maker of this list's rows.
    auto* kart = static_cast<GelenKart*>(w);
    kart->metin->setText(dil::ce(QStringLiteral("{kim}, \"{onlar}\" ağacını sizin \"{biz}\" ağacınızla "
                                                "birleştirmek istiyor."),
                                 {{QStringLiteral("kim"), istek.alan("isteyen")},
                                  {QStringLiteral("onlar"), istek.alan("isteyen_agac")},
                                  {QStringLiteral("biz"), istek.alan("bizim_agac")}}));
    QString ortak =
        dil::ce(QStringLiteral("{n} ortak kişi"), {{QStringLiteral("n"), istek["ortak"].metin()}});
    // The names follow only when there are some: "3 ortak kişi: A, B, C", or just "3 ortak kişi".
    if (const QString ornek = adlar(istek["ornek"]); !ornek.isEmpty()) ortak += QStringLiteral(": ") + ornek;
    kart->ortak->setText(ortak);
    kart->sayilar->setText(dil::ce(
        QStringLiteral(
            "Sizin ağaçta {a} kişi, onlarınkinde {b} kişi var. Kabul ederseniz iki ağaç tek ağaçta "
            "toplanır, aynı kişiler tek kayıt olur; iki ağaçta farklı olan bilgiler kırmızı işaretlenir "
            "ve doğru olanı siz seçersiniz. Birleşmeden önce iki ağacın yedeği alınır."),
        {{QStringLiteral("a"), istek["kisi_biz"].metin()},
         {QStringLiteral("b"), istek["kisi_onlar"].metin()}}));
    const QString not_ = istek.alan("not");
    // The maker sets up an empty line, and the text is written afterwards on whatever ata returns.
    // A card that is refilled thus shows the note of its present request; without a note there is
    // nothing to write on.
    if (auto* y = kart->not_.ata<Yazi>(!not_.isEmpty(), [] {
            auto* n = Yazi::paragraf(QString(), tema::Rol::NotSatiri);
            n->setObjectName(QStringLiteral("not"));
            return n;
        }))
        y->setText(QStringLiteral("“") + not_ + QStringLiteral("”"));
    // The state is read from mesgul_ at each refill; disabling the buttons in the click alone
    // would be undone by the next goster.
    const bool mesgul = mesgul_.contains(yanitAnahtari(istek.kimlik("id")));
    kart->kabul->setEnabled(!mesgul);
    kart->red->setEnabled(!mesgul);
}

QWidget* BirlesmeBolumu::adaySatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("adaySatiri"));
    satir->sikAta();
    satir->ondeSimgeAta(tema::glif::soyAgaci, tema::renk::yesil);
    return satir;
}

// The candidate's durum decides the end of the row: "giden" shows a plain line, as a request is
// already out, "gelen" a button with the words for accepting, and other states a button for
// asking.
void BirlesmeBolumu::adaySatiriDoldur(QWidget* w, const Kayit& aday) {
    auto* satir = static_cast<ListeSatiri*>(w);
    satir->baslikAta(aday.alan("ad"));
    QString alt = dil::ce(
        QStringLiteral("{n} ortak kişi · {k} kişilik ağaç"),
        {{QStringLiteral("n"), aday["ortak"].metin()}, {QStringLiteral("k"), aday["kisi_sayisi"].metin()}});
    // Only two names are listed to keep the line short, as in "3 ortak kişi · 40 kişilik ağaç · A,
    // B".
    if (const QString ornek = adlar(aday["ornek"], 2); !ornek.isEmpty()) alt += QStringLiteral(" · ") + ornek;
    satir->altBaslikAta(alt);
    const QString durum = aday.alan("durum");
    if (durum == u"giden") {
        const QString yazi = dil::ce(QStringLiteral("İstek gönderildi"));
        sondaKoru<Yazi>(satir, yazi, [&] {
            auto* y = Yazi::ikincil(yazi, tema::Rol::Aciklama);
            y->setObjectName(QStringLiteral("istekGonderildi"));
            return y;
        });
        return;
    }
    // Both wordings lead to the same iste, which learns from the server's answer whether the trees
    // were merged at once or a request was sent.
    const QString yazi = durum == u"gelen" ? dil::ce(QStringLiteral("Kabul et ve birleştir"))
                                           : dil::ce(QStringLiteral("Birleştirme iste"));
    auto* dugme = sondaKoru<Dugme>(satir, yazi, [&] {
        auto* d = new Dugme(yazi, DugmeTuru::Cizgili);
        d->setObjectName(QStringLiteral("birlesmeIste"));
        // Connected inside the maker, so a button that sondaKoru keeps is not connected a second
        // time and one click starts one request.
        connect(d, &QPushButton::clicked, this,
                [this, satir] { gorev::baslat(iste(adayListe_->kayit(satir))); });
        return d;
    });
    // Outside the maker, because a kept button has to follow the busy state as well.
    dugme->setEnabled(!mesgul_.contains(isteAnahtari(aday.kimlik("agac_id"))));
}

QWidget* BirlesmeBolumu::gidenSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("gidenSatiri"));
    satir->sikAta();
    return satir;
}

void BirlesmeBolumu::gidenSatiriDoldur(QWidget* w, const Kayit& istek) {
    auto* satir = static_cast<ListeSatiri*>(w);
    satir->baslikAta(istek.alan("agac"));
    const bool bekliyor = istek.alan("durum") == kBekliyor;
    satir->altBaslikAta(bekliyor ? dil::ce(QStringLiteral("Yanıt bekleniyor"))
                                 : dil::ce(QStringLiteral("Kabul edilmedi")));
    if (!bekliyor) {
        // The row may have been filled earlier while its request was still waiting; clearing the
        // end takes away the withdraw button from that time.
        satir->sondaAta(nullptr);
        return;
    }
    sondaKoru<Dugme>(satir, dil::ce(QStringLiteral("Geri çek")), [this, satir] {
        auto* d = new Dugme(dil::ce(QStringLiteral("Geri çek")), DugmeTuru::Metin);
        d->setObjectName(QStringLiteral("geriCek"));
        connect(d, &QPushButton::clicked, this,
                [this, satir] { gorev::baslat(iptal(gidenListe_->kayit(satir).kimlik("id"))); });
        return d;
    });
}

// Changes the set first and then refills all the rows, which is how the buttons learn of it. Keys
// are separate, so one action that ends does not enable the buttons of another still running.
void BirlesmeBolumu::mesgulAta(const QString& anahtar, bool mesgul) {
    if (mesgul)
        mesgul_.insert(anahtar);
    else
        mesgul_.remove(anahtar);
    goster();
}

// The differences may have been settled on the page just opened, so the lists are read again once
// the wait for it is over.
QCoro::Task<void> BirlesmeBolumu::farklariAc() {
    auto self = Bekci(this);
    co_await rota::ac(b_, birlesme::farklar, this);
    if (self) co_await yukle();
}

// Sends a merge request for a candidate after asking for a note. The record is taken by value
// because the rows may be refilled during the waits; without a presenter there is no dialog, and
// nothing happens.
QCoro::Task<void> BirlesmeBolumu::iste(Kayit aday) {
    if (!b_.sunum) co_return;
    auto self = Bekci(this);
    QWidget* icerik = birlesme_bolumu::istekIcerigi();
    const QVariant sonuc = co_await b_.sunum->diyalog(icerik);
    // Cancelling leaves before anything is marked as busy, so there is nothing to undo and
    // islemBitti is not sent.
    if (!self || sonuc.typeId() != QMetaType::QString) co_return;
    const QString anahtar = isteAnahtari(aday.kimlik("agac_id"));
    // No await lies between the dialog's answer and this mark, so the button is already disabled
    // while the request is on its way.
    mesgulAta(anahtar, true);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("hedef_agac_id", aday.kimlik("agac_id"));
    govde.ata("not", sonuc.toString().trimmed());
    try {
        const QString eylem = QStringLiteral("birlesme_iste");
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // A completed answer means the trees are merged already, so it takes the same path as an
        // accepted request; otherwise only the sending is confirmed.
        if (cevap.alan("durum") == u"tamamlandi") {
            co_await birlesme::birlesmeSonucu(b_, this, cevap);
        } else {
            geri_bildirim::mesaj(
                b_, dil::ce(QStringLiteral(
                        "Birleştirme isteğiniz gönderildi. Kabul edilince bildirim alacaksınız.")));
        }
        if (!self) co_return;
        // The lists are renewed while the row is still marked, so the button does not come back
        // for a moment with the old state.
        co_await yukle();
    } catch (...) {
        // A failed post and a failed tree switch both end here. The code then runs on below, so
        // the busy mark is removed after an error too and the user can try again.
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    if (!self) co_return;
    mesgulAta(anahtar, false);
    Q_EMIT islemBitti();
}

// Answers an incoming request. Accepting closes the other tree and is confirmed first; declining
// goes straight to the server.
QCoro::Task<void> BirlesmeBolumu::yanit(qint64 id, bool evet) {
    auto self = Bekci(this);
    if (evet) {
        const QString baslik = dil::ce(QStringLiteral("Ağaçları birleştir"));
        const QString metin = dil::ce(
            QStringLiteral("İki ağaç tek ağaçta toplanacak ve öteki ağaç kapanacak. Bu işlem kolayca geri "
                           "alınamaz (yedek alınır). Devam edilsin mi?"));
        const QString evetMetni = dil::ce(QStringLiteral("Birleştir"));
        const bool onay = co_await geri_bildirim::onaySor(b_, this, baslik, metin, evetMetni);
        if (!self) co_return;
        if (!onay) {
            // Backing out changes nothing, yet it ends the action, so those waiting on islemBitti
            // are told here as well.
            Q_EMIT islemBitti();
            co_return;
        }
    }
    const QString anahtar = yanitAnahtari(id);
    // Marked only after the confirmation, so both buttons of the card stay usable while the
    // question is open. The refill then disables the pair together, and a request being accepted
    // cannot be declined at the same time.
    mesgulAta(anahtar, true);
    Kayit govde = Kayit::nesne();
    govde.ata("id", id);
    govde.ata("karar", evet ? "evet" : "hayir");
    try {
        const QString eylem = QStringLiteral("birlesme_yanit");
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // birlesmeSonucu shows its own message and switches to the remaining tree, so the yukle
        // below already asks for that tree's candidates and differences.
        if (evet)
            co_await birlesme::birlesmeSonucu(b_, this, cevap);
        else
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("İstek reddedildi.")));
        if (!self) co_return;
        co_await yukle();
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    if (!self) co_return;
    // Reached after success and failure alike; leaving the key in the set would keep this
    // request's buttons disabled for as long as the section lives.
    mesgulAta(anahtar, false);
    Q_EMIT islemBitti();
}

// Withdraws a sent request without a question. The row is not removed by hand: it goes when yukle
// brings a list without it, so after a failure it stays where it was.
QCoro::Task<void> BirlesmeBolumu::iptal(qint64 id) {
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("id", id);
    try {
        const QString eylem = QStringLiteral("birlesme_iptal");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        co_await yukle();
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    // Sent after a failure too, once the error has been shown, so it marks the end of the attempt
    // and not its success.
    if (self) Q_EMIT islemBitti();
}
