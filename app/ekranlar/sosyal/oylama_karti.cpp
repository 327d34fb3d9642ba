/*
 * Shows one poll as a card and sends the user's vote, or the closing of the poll, to the service.
 * `doldur` keeps the poll in `oylama_` and sets the parts that depend on its state;
 * `secenekleriDoldur` joins that poll with the local choice `secim_` into one record per answer
 * row. A tap changes `secim_` and refills the rows without a request; the choice is sent when
 * `oyVer` posts it. After a successful vote or close the card does not touch its own counts but
 * calls `yenile_`, so the new numbers come from the owner's reload.
 */
#include "ekranlar/sosyal/oylama_karti.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace oylama_karti {

// The length follows `secenekler`, not `oylar`: three answers with `oylar` [3, 1] give 3, 1, 0, so
// a caller may index the result by answer. Counts beyond the last answer are left out.
QList<qint64> sayilar(const Kayit& oylama) {
    const Kayit oylar = oylama["oylar"];
    QList<qint64> l;
    for (qsizetype i = 0; i < oylama["secenekler"].boyut(); ++i)
        l << (i < oylar.boyut() ? qint64(oylar[i].sayi().value_or(0)) : 0);
    return l;
}

// Divides by the sum of `oylar`, which is votes and not voters; the two differ once a person may
// pick several answers. Counts 3 and 1 over three answers give 0.75, 0.25 and 0. The test on
// `toplam` avoids dividing by zero before the first vote.
QList<double> oranlar(const Kayit& oylama) {
    qint64 toplam = 0;
    for (const Kayit& o : oylama["oylar"].ogeler()) toplam += qint64(o.sayi().value_or(0));
    QList<double> l;
    const QList<qint64> sayi = sayilar(oylama);
    for (const qint64 n : sayi) l << (toplam > 0 ? double(n) / double(toplam) : 0.0);
    return l;
}

// With `coklu`, {0, 2} becomes {0} after a tap on 2 and {0, 2, 1} after a tap on 1. Without it, a
// tap on the chosen answer leaves it chosen, so a single choice can be moved but not cleared.
// `secim` is a copy; the caller has to store the result.
QList<int> dokun(QList<int> secim, int i, bool coklu) {
    if (!coklu) return {i};
    if (secim.contains(i))
        secim.removeAll(i);
    else
        secim << i;
    return secim;
}

}  // namespace oylama_karti

namespace {

namespace ok = oylama_karti;

// One answer: the mark while open, its text, its count in bold and its bar below.
class SecenekSatiri : public Dokunulur {
public:
    explicit SecenekSatiri(QWidget* ebeveyn) : Dokunulur(ebeveyn) {
        setObjectName(QStringLiteral("secenek"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, tema::aralik::dar, 0, tema::aralik::dar);
        d->setSpacing(tema::aralik::dar);
        auto* ust = new QHBoxLayout;
        ust->setSpacing(tema::aralik::kucuk);
        isaret_ = SecmeliParca(ust);
        metin_ = Yazi::paragraf({}, tema::Rol::Govde, this);
        metin_->setObjectName(QStringLiteral("metin"));
        ust->addWidget(metin_, 1);
        sayi_ = new Yazi({}, tema::Rol::Kalin, this);
        sayi_->setObjectName(QStringLiteral("sayi"));
        ust->addWidget(sayi_);
        d->addLayout(ust);
        cubuk_ = new QProgressBar(this);
        cubuk_->setObjectName(QStringLiteral("cubuk"));
        cubuk_->setRange(0, 1000);
        cubuk_->setTextVisible(false);
        cubuk_->setMaximumHeight(tema::aralik::kucuk);
        d->addWidget(cubuk_);
    }

    void doldur(const Kayit& s) {
        const bool acik = s["acik"].dogru();
        const bool secili = s["secili"].dogru();
        const bool coklu = s["coklu"].dogru();
        const char32_t glif = coklu ? (secili ? tema::glif::kutuSecili : tema::glif::kutuBos)
                                    : (secili ? tema::glif::secili : tema::glif::secilmemis);
        // The mark exists while the poll is open. Its glyph and `secili` property are set outside
        // the maker because the mark outlives one fill and has to follow later taps.
        if (auto* m = isaret_.ata<Simge>(acik, [this] {
                auto* yeni = new Simge(tema::glif::secilmemis, ListeSatiri::kSimge, tema::renk::yesil, this);
                yeni->setObjectName(QStringLiteral("isaret"));
                return yeni;
            })) {
            m->glifAta(glif, tema::renk::yesil);
            m->setProperty("secili", secili);
        }
        metin_->setText(s.alan("metin"));
        sayi_->setText(s["sayi"].metin());
        // The share in thousandths, to fit the bar's range of 0 to 1000, with the rest cut off:
        // one vote of three gives 333.
        cubuk_->setValue(int(s["oran"].sayi().value_or(0) * 1000));
        basilabilirAta(acik);
        setAccessibleName(s.alan("metin"));
    }

private:
    SecmeliParca isaret_;
    Yazi* metin_;
    Yazi* sayi_;
    QProgressBar* cubuk_;
};

}  // namespace

OylamaKarti::OylamaKarti(Baglam& b, std::function<void()> yenile, QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), yenile_(std::move(yenile)) {
    setObjectName(QStringLiteral("oylamaKarti"));
    tema::turAta(this, tema::Tur::Kart);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::kucuk);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::kucuk);
    ust->addWidget(new Simge(tema::glif::oylama, ListeSatiri::kSimge, tema::renk::bakir, this), 0,
                   Qt::AlignTop);
    soru_ = Yazi::paragraf({}, tema::Rol::Kalin, this);
    soru_->setObjectName(QStringLiteral("soru"));
    ust->addWidget(soru_, 1);
    kapandi_ = SecmeliParca(ust);
    d->addLayout(ust);
    ipucu_ = SecmeliParca(d);
    secenekler_ = new SatirListesi(this);
    secenekler_->setObjectName(QStringLiteral("secenekler"));
    // The index is a stable key here: a tap changes what a row shows, not which answer it stands
    // for.
    secenekler_->anahtarAta([](const Kayit& s) -> QString { return s["i"].metin(); });
    secenekler_->kur(
        [this](QWidget* e) {
            auto* s = new SecenekSatiri(e);
            // The tap reads the index from the record the row holds at that moment rather than
            // from one captured when the row was made, so a refilled row still reports its own
            // answer.
            connect(s, &Dokunulur::tiklandi, this, [this, s] {
                const int i = int(secenekler_->kayit(s)["i"].kimlik());
                secim_ = ok::dokun(secim_, i, oylama_["coklu"].dogru());
                secenekleriDoldur();
            });
            return s;
        },
        [](SecenekSatiri* s, const Kayit& k) { s->doldur(k); });
    d->addWidget(secenekler_);
    auto* alt = new QHBoxLayout;
    alt->setSpacing(tema::aralik::kucuk);
    katilan_ = Yazi::ikincil({}, tema::Rol::Aciklama, this);
    katilan_->setObjectName(QStringLiteral("katilan"));
    alt->addWidget(katilan_, 1);
    kapatDugmesi_ = SecmeliParca(alt);
    oyDugmesi_ = SecmeliParca(alt);
    d->addLayout(alt);
}

void OylamaKarti::doldur(const Kayit& oylama) {
    // Kept because taps, `oyVer` and `kapat` read the poll long after this call has returned.
    oylama_ = oylama.kopya();
    // Entries that are no number or negative are skipped, and repeats are dropped: [2, null, 2]
    // gives {2}. This has to come before `secenekleriDoldur` below, which marks the rows from
    // `secim_`.
    if (ilk_) {
        ilk_ = false;
        for (const Kayit& i : oylama["benim"].ogeler())
            if (const int n = int(i.sayi().value_or(-1)); n >= 0 && !secim_.contains(n)) secim_ << n;
    }
    const bool acik = oylama["acik"].dogru();
    soru_->setText(oylama.alan("soru"));
    kapandi_.ata<Rozet>(!acik, [this] {
        auto* r = new Rozet(dil::ce(QStringLiteral("Kapandı")), tema::renk::kum, tema::renk::gri, 0, this);
        r->setObjectName(QStringLiteral("kapandi"));
        return r;
    });
    ipucu_.ata<Yazi>(acik && oylama["coklu"].dogru(), [this] {
        auto* y =
            Yazi::ikincil(dil::ce(QStringLiteral("Birden fazla seçebilirsiniz")), tema::Rol::Aciklama, this);
        y->setObjectName(QStringLiteral("ipucu"));
        return y;
    });
    secenekleriDoldur();

    QString katilan =
        dil::ce(QStringLiteral("{n} kişi oy verdi"),
                {{QStringLiteral("n"), QString::number(oylama["katilan"].tamsayi().value_or(0))}});
    if (const QString e = oylama.alan("ekleyen"); !e.isEmpty()) katilan += QStringLiteral(" · ") + e;
    katilan_->setText(katilan);
    kapatDugmesi_.ata<Dugme>(oylama["yetki"]["kapat"].dogru(), [this] {
        auto* d = new Dugme(dil::ce(QStringLiteral("Kapat")), DugmeTuru::Metin, this);
        d->setObjectName(QStringLiteral("kapat"));
        connect(d, &QPushButton::clicked, this, [this] { gorev::baslat(kapat()); });
        return d;
    });
    // The label is renewed on each fill. It looks at `benim`, the vote the service holds, so
    // answers ticked but not yet sent do not change it.
    if (auto* d = oyDugmesi_.ata<Dugme>(acik, [this] {
            auto* yeni = new Dugme({}, DugmeTuru::Dolu, this);
            yeni->setObjectName(QStringLiteral("oyVer"));
            connect(yeni, &QPushButton::clicked, this, [this] { gorev::baslat(oyVer()); });
            return yeni;
        }))
        d->setText(oylama["benim"].boyut() > 0 ? dil::ce(QStringLiteral("Oyu güncelle"))
                                               : dil::ce(QStringLiteral("Oy ver")));
}

// Runs after each `doldur` and after each tap. Both helper lists are as long as `secenekler`,
// which is what lets the loop read them with `at(i)`.
void OylamaKarti::secenekleriDoldur() {
    const Kayit secenekler = oylama_["secenekler"];
    const QList<qint64> sayilar = ok::sayilar(oylama_);
    const QList<double> oranlar = ok::oranlar(oylama_);
    std::vector<Kayit> satirlar;
    for (qsizetype i = 0; i < secenekler.boyut(); ++i) {
        Kayit s = Kayit::nesne();
        s.ata("i", qint64(i));
        s.ata("metin", secenekler[i].metin());
        s.ata("sayi", sayilar.at(i));
        s.ata("oran", oranlar.at(i));
        s.ata("secili", secim_.contains(int(i)));
        s.ata("acik", oylama_["acik"].dogru());
        s.ata("coklu", oylama_["coklu"].dogru());
        satirlar.push_back(std::move(s));
    }
    secenekler_->doldur(satirlar);
}

// An empty choice ends with a message and no request. `self` tells after the `co_await` whether
// the card still exists, as a reload may have replaced it meanwhile; no member may be used before
// that test.
QCoro::Task<void> OylamaKarti::oyVer() {
    auto self = Bekci(this);
    if (secim_.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Bir seçenek işaretleyin.")), true);
        Q_EMIT islemBitti();
        co_return;
    }
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("oylama_id", oylama_["id"]);
        Kayit secilen = Kayit::liste();
        // A single choice travels as a list too: {2} is sent as [2].
        for (const int i : secim_) secilen.ekle(qint64(i));
        govde.ata("secenekler", secilen);
        const QString eylem = QStringLiteral("oy_ver");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Oyunuz kaydedildi.")));
        Q_EMIT islemBitti();
        // Comes last, because the reload may replace this card: the signal is out by then and no
        // member is used afterwards.
        if (yenile_) yenile_();
        co_return;
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    // Reached after a failure; a successful vote has already signalled and returned. `secim_` is
    // untouched, so the user can send the same choice again.
    if (self) Q_EMIT islemBitti();
}

// Follows the same course as `oyVer`, but names the poll `id` instead of `oylama_id` and shows no
// message on success: the reload brings the closed state.
QCoro::Task<void> OylamaKarti::kapat() {
    auto self = Bekci(this);
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("id", oylama_["id"]);
        const QString eylem = QStringLiteral("oylama_kapat");
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        Q_EMIT islemBitti();
        if (yenile_) yenile_();
        co_return;
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
