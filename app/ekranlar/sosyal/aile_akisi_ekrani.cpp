/*
 * Shows the selected tree's feed as a list in which each item's kind decides the card that draws
 * it. A load asks the service for the feed, keeps the answer in ogeler_ and hands it to the list
 * through guncelle once the page is built. The list matches items by key and has each AkisOgesi
 * filled through doldur, which makes a card or reuses the one it has. Events, question and person
 * rows and the shortcuts go through git, which opens another screen and loads the feed again
 * afterwards; poll and memory cards ask for the reload directly.
 */
#include "ekranlar/sosyal/aile_akisi_ekrani.h"

#include <QColor>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/duyuru_karti.h"
#include "ekranlar/sosyal/oylama_karti.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/etkinlik_karti.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace aile_akisi_ekrani {

QString anahtar(const Kayit& oge) {
    const QString tur = oge.alan("tur");
    // Poll 7 with 3 voters gives "o7-3"; after a fourth vote it is "o7-4", which the list sees as
    // a different item.
    if (tur == u"oylama") return QStringLiteral("o%1-%2").arg(oge.kimlik("id")).arg(oge.kimlik("katilan"));
    if (tur == u"kisi") return tur + u'-' + oge["kisi"]["id"].metin();
    if (tur == u"ani") return tur + u'-' + oge["ani"]["id"].metin();
    // The kind in front keeps equal ids of different kinds apart: announcement 5 is "duyuru-5",
    // event 5 is "etkinlik-5".
    return tur + u'-' + oge["id"].metin();
}

std::optional<qint64> kisiKimligi(const Kayit& oge) {
    const std::optional<double> id = oge["kisi"]["id"].sayi();
    // Out of the integers' range a number names nobody (and would not convert).
    if (!id || !std::isfinite(*id) || std::abs(*id) >= 9.0e18) return std::nullopt;
    // The fraction is cut towards zero, so 12.9 opens person 12. The limit above lies under 2^63,
    // about 9.22e18, so the cast stays in range.
    return qint64(std::trunc(*id));
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::aileAkisi,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new AileAkisiEkrani(b)); });
}

}  // namespace aile_akisi_ekrani

namespace {
constexpr int kAvatarBoyut = 20;
// The memory card's tint in the feed.
constexpr QRgb kAniRengi = 0xFFC9DFB6;
}  // namespace

// The place of one item in the list: it makes its kind's card at the first fill (the kind is
// part of the key, so it never changes) and fills it again at later ones. A card that cannot be
// filled again (a memory, a person's avatar) is made anew only when its record changed.
class AkisOgesi : public QWidget {
    Q_OBJECT
public:
    AkisOgesi(AileAkisiEkrani* ekran, QWidget* ebeveyn) : QWidget(ebeveyn), ekran_(ekran) {
        setObjectName(QStringLiteral("akisOgesi"));
        duzen_ = new QVBoxLayout(this);
        duzen_->setContentsMargins(0, 0, 0, 0);
    }

    QWidget* kart() const { return kart_; }

    // Runs for the first fill and for every refill. The record's serialised form is compared with
    // the previous one; only the memory and person branches use the result, the other cards are
    // simply filled again.
    void doldur(const Kayit& oge) {
        const QString tur = oge.alan("tur");
        const QByteArray yazi = oge.yaz();
        const bool degisti = yazi != son_;
        son_ = yazi;
        Baglam& b = ekran_->b_;
        if (tur == u"duyuru") {
            auto* kart = yap<DuyuruKarti>([this] { return new DuyuruKarti(this); });
            kart->doldur(*b.bicim, b.saat.simdi(), oge);
        } else if (tur == u"etkinlik") {
            // The factory runs inside yap or not at all, so it may hold b by reference. The click
            // handler lives on with the card and asks it for its id at the click, so after a
            // refill it opens the event now shown.
            auto* kart = yap<EtkinlikKarti>([this, &b] {
                auto* k = new EtkinlikKarti(b, this);
                connect(k, &Dokunulur::tiklandi, this, [this, k] {
                    gorev::baslat(ekran_->git(sosyal_rotalari::etkinlikDetay, k->kimlik()));
                });
                return k;
            });
            kart->doldur(oge);
        } else if (tur == u"oylama") {
            auto* kart = yap<OylamaKarti>([this, &b] {
                QPointer<AileAkisiEkrani> ekran(ekran_);
                return new OylamaKarti(
                    b,
                    [ekran] {
                        if (ekran) ekran->yenidenYukle();
                    },
                    this);
            });
            kart->doldur(oge);
        } else if (tur == u"ani") {
            if (!degisti && kart_) return;
            // Dropped first because yap returns an existing card of the same type as it is, and
            // the old memory would stay on view.
            birak();
            // A copy: the card's own changes (a like) stay out of the kept answer.
            const Kayit ani = oge["ani"].nesneMi() ? oge["ani"].kopya() : Kayit::nesne();
            auto* kart = yap<AniKarti>(
                [this, &b, &ani] { return new AniKarti(b, ani, QColor::fromRgba(kAniRengi), this); });
            // Connected once per card, since each pass through here has just built a new one; with
            // the screen as context the connection ends when either side goes.
            connect(kart, &AniKarti::degisti, ekran_, [e = ekran_] { e->yenidenYukle(); });
        } else if (tur == u"soru") {
            auto* satir = satirYap([this] { gorev::baslat(ekran_->git(sosyal_rotalari::sorular, Yok{})); });
            if (!satir->onde()) satir->ondeSimgeAta(tema::glif::soruIsareti, tema::renk::yesil);
            satir->baslikAta(oge.alan("metin"));
            satir->altBaslikAta(altSatir(dil::metin(QStringLiteral("{a} sordu · {z}")), oge));
        } else if (tur == u"kisi") {
            auto* satir = satirYap([this] {
                // The handler is connected only when the row is made, so it looks up the record
                // this place holds at the click instead of keeping the one from the first fill.
                // Without a usable id nothing opens.
                if (const auto id = aile_akisi_ekrani::kisiKimligi(ekran_->govde_->kartlar()->kayit(this)))
                    gorev::baslat(ekran_->git(kisi_rotalari::profil, *id));
            });
            const Kayit kisi = oge["kisi"].nesneMi() ? oge["kisi"] : Kayit::nesne();
            if (degisti || !satir->onde())
                satir->ondeAta(new Avatar(*b.bicim, b.gorseller, kisi, kAvatarBoyut));
            if (!satir->sonda())
                satir->sondaAta(new Simge(isRightToLeft() ? tema::glif::ileriTers : tema::glif::ileri,
                                          ListeSatiri::kSimge, tema::renk::gri));
            satir->baslikAta(yardimci::adSoyad(*b.bicim, kisi));
            satir->altBaslikAta(altSatir(dil::metin(QStringLiteral("{a} ağaca ekledi · {z}")), oge));
            // Only a numeric id opens a profile; the row then reads as a button.
            satir->basilabilirAta(aile_akisi_ekrani::kisiKimligi(oge).has_value());
        }
        // Any other kind: nothing, the place stays empty.
    }

private:
    // Returns the card if it is already a K; otherwise deletes what is there, calls yapici and
    // puts the result in the layout. The cast gives null for an empty pointer as well as for
    // another type, so both cases take the same path and the place holds at most one card.
    template <class K, class Yap>
    K* yap(Yap yapici) {
        if (auto* k = qobject_cast<K*>(kart_.data())) return k;
        birak();
        K* k = yapici();
        kart_ = k;
        duzen_->addWidget(k);
        return k;
    }
    void birak() {
        delete kart_.data();
        kart_ = nullptr;
    }
    // bas is connected only when the row is new and is discarded on a refill, so a handler passed
    // here must not hold anything taken from one particular record.
    template <class Bas>
    ListeSatiri* satirYap(Bas bas) {
        return yap<ListeSatiri>([this, bas = std::move(bas)] {
            auto* s = new ListeSatiri({}, {}, this);
            s->setObjectName(QStringLiteral("akisSatiri"));
            tema::turAta(s, tema::Tur::Kart);
            s->baslik()->kisaltAta(3);
            connect(s, &Dokunulur::tiklandi, this, bas);
            return s;
        });
    }
    QString altSatir(const QString& kalip, const Kayit& oge) const {
        const Baglam& b = ekran_->b_;
        // An item without a time gets an empty {z}, and zamanOnce is not called for it.
        const QString zaman = oge.alan("zaman");
        const QString z = zaman.isEmpty() ? QString() : yardimci::zamanOnce(*b.bicim, zaman, b.saat.simdi());
        return dil::ce(kalip, {{QStringLiteral("a"), oge.alan("kim")}, {QStringLiteral("z"), z}});
    }

    AileAkisiEkrani* ekran_;
    QVBoxLayout* duzen_;
    QPointer<QWidget> kart_;
    // The last filled record in serialised form; empty before the first fill, so that one counts
    // as changed.
    QByteArray son_;
};

AileAkisiEkrani::AileAkisiEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("aileAkisiEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Aile akışı")), true, e); });
    yukle(
        b_,
        [this] {
            // Read when the request is made, so a reload after a change of tree asks for the new
            // one; with no tree selected agac_id carries a null QVariant.
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("akis"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()}}, this);
        },
        // Never the frame's empty page: the shortcuts stay over the list's own empty view.
        [this](const Kayit& cevap) {
            // Kept even when the page is not built yet: govde_ is null until kur has run, so
            // guncelle has to wait for it.
            ogeler_ = cevap["ogeler"].ogeler();
            if (kuruldu()) guncelle();
        },
        YuklemeAyari().eskisiKalsin().agaca());
}

template <class R, class A>
QCoro::Task<void> AileAkisiEkrani::git(R r, A arguman) {
    // r and arguman are taken by value because the coroutine is suspended while the other screen
    // is open, when the caller's temporaries are already gone. This screen may be destroyed in
    // that time too, so after the wait self is checked before anything else is touched.
    QPointer<AileAkisiEkrani> self(this);
    co_await rota::ac(b_, r, this, std::move(arguman));
    // Whatever that screen did, or nothing, the feed follows it.
    if (self) yenidenYukle();
}

// Builds a new strip at each call, since the loading page and the built page each have their own.
QWidget* AileAkisiEkrani::kisayollar(QWidget* ebeveyn) {
    auto* serit = new KaydirmaSayfasi(ebeveyn, KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("kisayollar"));
    serit->duzen()->setSpacing(tema::aralik::dar);
    const auto ekle = [this, serit](const char* ad, char32_t glif, const QString& yazi, auto ac) {
        auto* d = new Dugme(yazi, DugmeTuru::Cip, serit->icerik());
        d->setObjectName(QLatin1String(ad));
        d->setCheckable(false);
        d->setIcon(tema::ikon(glif, tema::renk::yesil));
        connect(d, &QPushButton::clicked, this, ac);
        serit->duzen()->addWidget(d);
    };
    ekle("duyurular", tema::glif::duyuru, dil::ce(QStringLiteral("Duyurular")),
         [this] { gorev::baslat(git(sosyal_rotalari::duyurular, Yok{})); });
    ekle("etkinlikler", tema::glif::etkinlik, dil::ce(QStringLiteral("Etkinlikler")),
         [this] { gorev::baslat(git(sosyal_rotalari::etkinlikler, Yok{})); });
    ekle("oylamalar", tema::glif::oylama, dil::ce(QStringLiteral("Oylamalar")),
         [this] { gorev::baslat(git(sosyal_rotalari::oylamalar, Yok{})); });
    ekle("takvim", tema::glif::takvim, dil::ce(QStringLiteral("Takvim")),
         [this] { gorev::baslat(git(sosyal_rotalari::takvim, Yok{})); });
    serit->duzen()->addStretch();
    // As high as its chips and the thin bar, at whatever text scale this build has.
    serit->setFixedHeight(serit->icerik()->sizeHint().height() +
                          serit->horizontalScrollBar()->sizeHint().height());
    return serit;
}

void AileAkisiEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    govde_ = new KartListesi(tema::glif::akis, dil::ce(QStringLiteral("Akışta henüz bir şey yok.")),
                             QStringLiteral("akisListesi"), sayfa);
    // The shortcuts scroll with the list, above its items.
    govde_->sayfa()->duzen()->insertWidget(0, kisayollar(govde_->sayfa()->icerik()));
    govde_->kartlar()->anahtarAta([](const Kayit& o) -> QString { return aile_akisi_ekrani::anahtar(o); });
    // The first function makes a place without a card; the second fills it, and the card comes
    // into being there.
    govde_->kartlar()->kur([this](QWidget* e) { return new AkisOgesi(this, e); },
                           [](AkisOgesi* oge, const Kayit& o) { oge->doldur(o); });
    duzen->addWidget(govde_, 1);
}

void AileAkisiEkrani::guncelle() { govde_->goster(false, ogeler_); }

void AileAkisiEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    // Only the loading state has a page of its own here; the other states get the base class's.
    if (hal != Hal::Yukleniyor) {
        Ekran::halSayfasiKur(sayfa, hal);
        return;
    }
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(tema::aralik::genis, tema::aralik::dar, tema::aralik::genis, tema::aralik::dar);
    duzen->addWidget(kisayollar(sayfa));
    auto* donen = new DonenHalka(28, tema::renk::yesil, sayfa);
    donen->setObjectName(QStringLiteral("yukleniyor"));
    duzen->addSpacing(tema::aralik::buyuk);
    duzen->addWidget(donen, 0, Qt::AlignHCenter);
    duzen->addStretch();
}

#include "aile_akisi_ekrani.moc"
