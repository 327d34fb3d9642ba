/*
 * Turns the service's answer for one month into a list of days, each with a heading band and rows,
 * under a bar that steps through the months. The free function gunler() merges day entries and
 * events, sorts them by day and folds them into one record per day, which GunGrubu then draws. The
 * screen keeps the month in ay_ and its answer in gunler_ and etkinlikler_, and guncelle() redraws
 * from these three. A load reads ay_ when its request is made, so the month has to be set before
 * yenidenYukle() is called. Opening an event waits for its detail to close and then loads the
 * month again.
 */
#include "ekranlar/sosyal/takvim_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kart_listesi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace takvim_ekrani {

// Going back to the first of the month before adding keeps short months from bending the date: 31
// January moved by 1 gives 1 February, and 1 January 2026 moved by -1 gives 1 December 2025. A
// step of 0 only sets the day to 1, which is how the constructor uses it.
QDate kaydir(QDate ay, int adim) { return QDate(ay.year(), ay.month(), 1).addMonths(adim); }

QString ayMetni(QDate ay) { return ay.toString(QStringLiteral("yyyy-MM")); }

namespace {

// The start in local time; none when it cannot be read. A start without a zone is local already.
std::optional<QDateTime> yerelBaslangic(const QString& metin, const QTimeZone& bolge) {
    // A text such as "2026-03-05 19:30" becomes "2026-03-05T19:30" before it is read; the size
    // check keeps at(10) inside the text when it is a date alone.
    QString m = metin.trimmed();
    if (m.size() > 10 && m.at(10) == u' ') m[10] = u'T';
    QDateTime t = QDateTime::fromString(m, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(m, Qt::ISODate);
    if (!t.isValid()) return std::nullopt;
    // Both the day and the hour must be those of `bolge`, since the month filter and the row text
    // use them. "2026-03-31T22:30:00Z" in a zone three hours ahead is 01:30 on 1 April, so it
    // belongs to April.
    if (t.timeSpec() != Qt::LocalTime) t = t.toTimeZone(bolge);
    return t;
}

}  // namespace

std::vector<Kayit> gunler(const std::vector<Kayit>& gunler, const std::vector<Kayit>& etkinlikler, QDate ay,
                          QDate bugun, const QTimeZone& bolge) {
    // The day number is kept beside each row as the key for sorting and grouping; the row itself
    // does not carry it.
    std::vector<std::pair<qint64, Kayit>> satirlar;
    for (const Kayit& g : gunler) {
        const qint64 gun = qint64(g["gun"].sayi().value_or(0));
        // Any `tur` other than "dogum_gunu" is shown as a memorial.
        const bool dogum = g.alan("tur") == u"dogum_gunu";
        // The same `yil` fills both texts: the age reached on a birthday, or the count of years
        // since a death.
        const QString n = g["yil"].metin();
        Kayit s = Kayit::nesne();
        s.ata("tur", dogum ? QStringLiteral("dogum_gunu") : QStringLiteral("anma"));
        s.ata("baslik", g.alan("ad"));
        s.ata("alt",
              dogum ? dil::ce(QStringLiteral("Doğum günü · {n} yaşına giriyor"), {{QStringLiteral("n"), n}})
                    : dil::ce(QStringLiteral("Anma · vefatının {n}. yılı"), {{QStringLiteral("n"), n}}));
        // The key is left out rather than set to 0 when it is no number, because its mere presence
        // makes the row pressable and opens the person.
        if (g["kisi_id"].sayiMi()) s.ata("kisi_id", qint64(g["kisi_id"].sayi().value_or(0)));
        satirlar.emplace_back(gun, std::move(s));
    }
    for (const Kayit& e : etkinlikler) {
        const auto baslangic = yerelBaslangic(e.alan("baslangic_utc"), bolge);
        // Year and month are both compared, so an event of March 2025 stays out of March 2026. The
        // optional is tested first, before its date is read.
        if (!baslangic || baslangic->date().year() != ay.year() || baslangic->date().month() != ay.month())
            continue;
        // An event at 19:30 in a place called "Köy evi" reads "19:30 · Köy evi"; without a place
        // the time stands alone, with no separator.
        QString alt = baslangic->time().toString(QStringLiteral("HH:mm"));
        if (const QString yer = e.alan("yer"); !yer.isEmpty()) alt += QStringLiteral(" · ") + yer;
        Kayit s = Kayit::nesne();
        s.ata("tur", QStringLiteral("etkinlik"));
        s.ata("baslik", e.alan("baslik"));
        s.ata("alt", alt);
        s.ata("id", qint64(e["id"].sayi().value_or(0)));
        satirlar.emplace_back(baslangic->date().day(), std::move(s));
    }
    // The sort has to be stable: day entries were added before events, and rows of the same day
    // keep that order.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const bool buAy = bugun.year() == ay.year() && bugun.month() == ay.month();
    std::vector<std::pair<qint64, Kayit>> gruplar;  // each day with the list of its rows
    // After the sort, equal days lie next to each other, so comparing with the last group is
    // enough: days 3, 3, 7 give two groups, the first with two rows.
    for (auto& [gun, satir] : satirlar) {
        if (gruplar.empty() || gruplar.back().first != gun) gruplar.emplace_back(gun, Kayit::liste());
        gruplar.back().second.ekle(satir);
    }
    std::vector<Kayit> sonuc;
    for (const auto& [gun, liste] : gruplar) {
        Kayit g = Kayit::nesne();
        g.ata("gun", gun);
        // Only the shown date is held to the range. A missing day keeps 0 as its `gun`, sorts
        // first and is written as day 01.
        const int gosterilen = int(std::clamp<qint64>(gun, 1, 31));
        g.ata("tarih", QStringLiteral("%1-%2-%3")
                           .arg(ay.year(), 4, 10, QLatin1Char('0'))
                           .arg(ay.month(), 2, 10, QLatin1Char('0'))
                           .arg(gosterilen, 2, 10, QLatin1Char('0')));
        // The key as given is compared, not the held day, so a group with key 0 is not marked as
        // today on the first of the month.
        g.ata("bugun", buAy && gun == bugun.day());
        g.ata("satirlar", liste);
        sonuc.push_back(std::move(g));
    }
    return sonuc;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::takvim,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new TakvimEkrani(b)); });
}

}  // namespace takvim_ekrani

namespace {

// One day: its heading band and its rows.
class GunGrubu : public QWidget {
public:
    // Builds the empty band and row list once; doldur() fills them and can be called again with
    // another day. `bas` receives the record of a pressed row.
    GunGrubu(QWidget* ebeveyn, std::function<void(const Kayit&)> bas) : QWidget(ebeveyn) {
        setObjectName(QStringLiteral("gun"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(0);
        bant_ = new QFrame(this);
        bant_->setObjectName(QStringLiteral("bant"));
        bant_->setAutoFillBackground(true);
        auto* bd = new QHBoxLayout(bant_);
        bd->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::kucuk));
        baslik_ = new Yazi({}, tema::Rol::Kalin, bant_);
        baslik_->setObjectName(QStringLiteral("gunBasligi"));
        baslik_->renkAta(tema::renk::gri);
        bd->addWidget(baslik_);
        d->addWidget(bant_);
        satirlar_ = new SatirListesi(this);
        satirlar_->setObjectName(QStringLiteral("satirlar"));
        // The key is the row's position, written by doldur(), because a person's id and an event's
        // id may be the same number.
        satirlar_->anahtarAta([](const Kayit& s) -> QString { return s["sira"].metin(); });
        satirlar_->kur(
            [this, bas = std::move(bas)](QWidget* e) {
                auto* s = new ListeSatiri({}, {}, e);
                s->setObjectName(QStringLiteral("takvimSatiri"));
                // The record is looked up at the moment of the press rather than captured here,
                // where the row has not been filled yet.
                connect(s, &Dokunulur::tiklandi, s, [this, s, bas] { bas(satirlar_->kayit(s)); });
                return s;
            },
            [](ListeSatiri* s, const Kayit& k) {
                const QString tur = k.alan("tur");
                s->ondeSimgeAta(tur == u"dogum_gunu" ? tema::glif::pasta
                                : tur == u"anma"     ? tema::glif::cicek
                                                     : tema::glif::etkinlik,
                                tur == u"etkinlik" ? tema::renk::yesil : tema::renk::bakir);
                s->baslikAta(k.alan("baslik"));
                s->altBaslikAta(k.alan("alt"));
                // This mirrors the press handler in TakvimEkrani::kur(): an event opens its detail
                // and a row with `kisi_id` opens the person. A new kind of row needs a change in
                // both places.
                s->basilabilirAta(tur == u"etkinlik" || k.icerir("kisi_id"));
            });
        d->addWidget(satirlar_);
    }

    void doldur(const Bicim& bicim, const Kayit& g) {
        const bool bugun = g["bugun"].dogru();
        QPalette p = bant_->palette();
        p.setColor(QPalette::Window, bugun ? tema::renk::acikYesil : tema::renk::kum);
        bant_->setPalette(p);
        bant_->setProperty("bugun", bugun);
        baslik_->setText(yardimci::tarihYaz(bicim, g.alan("tarih"), QStringLiteral("tam")));
        // Each row is copied before `sira` is written, so the number goes on the copy and not on
        // the day's record. The first row gets 0.
        std::vector<Kayit> satirlar = g["satirlar"].ogeler();
        for (std::size_t i = 0; i < satirlar.size(); ++i) {
            satirlar[i] = satirlar[i].kopya();
            satirlar[i].ata("sira", qint64(i));
        }
        satirlar_->doldur(satirlar);
    }

private:
    QFrame* bant_;
    Yazi* baslik_;
    SatirListesi* satirlar_;
};

}  // namespace

// ay_ is set in the initialiser list, so the load started in the body already asks for the current
// month, taken from the app's clock.
TakvimEkrani::TakvimEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), ay_(takvim_ekrani::kaydir(b.saat.simdi().date(), 0)) {
    setObjectName(QStringLiteral("takvimEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Aile takvimi")), true, e); });
    // Connected before the load starts, so its end is not missed. The check is needed because
    // baslik_ and govde_ stay null until kur() has run.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu()) guncelle();
    });
    yukle(
        b_,
        [this] {
            // Without a selected tree the parameter is passed as an empty QVariant.
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("takvim"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()},
                                {QStringLiteral("ay"), takvim_ekrani::ayMetni(ay_)}},
                               this);
        },
        // Only the newest load is applied, and every month change starts one: the answer is
        // the shown month's.
        [this](const Kayit& cevap) {
            // The answer is only stored here; the redraw follows from yuklemeBitti.
            gunler_ = cevap["gunler"].ogeler();
            etkinlikler_ = cevap["etkinlikler"].ogeler();
        },
        YuklemeAyari().eskisiKalsin().agaca());
}

// Builds the month bar, the divider and the day list once. Texts and days that depend on the month
// are left to guncelle().
void TakvimEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] {
        // The redraw right after the start hands the list the new yukluyor() state without waiting
        // for the answer.
        yenidenYukle();
        guncelle();
    });

    auto* ayCubugu = new QWidget(sayfa);
    auto* ad = new QHBoxLayout(ayCubugu);
    ad->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::kucuk));
    auto* onceki = new IkonDugme(tema::glif::ileriTers, dil::ce(QStringLiteral("Önceki ay")), ayCubugu);
    onceki->setObjectName(QStringLiteral("oncekiAy"));
    connect(onceki, &QToolButton::clicked, this, [this] { kaydir(-1); });
    ad->addWidget(onceki);
    baslik_ = new Yazi({}, tema::Rol::BolumBasligi, ayCubugu);
    baslik_->setObjectName(QStringLiteral("ayBasligi"));
    baslik_->setAlignment(Qt::AlignCenter);
    ad->addWidget(baslik_, 1);
    auto* sonraki = new IkonDugme(tema::glif::ileri, dil::ce(QStringLiteral("Sonraki ay")), ayCubugu);
    sonraki->setObjectName(QStringLiteral("sonrakiAy"));
    connect(sonraki, &QToolButton::clicked, this, [this] { kaydir(1); });
    ad->addWidget(sonraki);
    duzen->addWidget(ayCubugu);
    auto* cizgi = new QFrame(sayfa);
    tema::turAta(cizgi, tema::Tur::Ayrac);
    cizgi->setFixedHeight(1);
    duzen->addWidget(cizgi);

    govde_ = new KartListesi(tema::glif::takvim, dil::ce(QStringLiteral("Bu ay için kayıt yok.")),
                             QStringLiteral("takvimListesi"), sayfa);
    govde_->kartlar()->aralikAta(0);
    // A day's number is unique here, as gunler() makes one group per day.
    govde_->kartlar()->anahtarAta([](const Kayit& g) -> QString { return g["gun"].metin(); });
    govde_->kartlar()->kur(
        [this](QWidget* e) {
            // The kind is tested before `kisi_id`, so an event row is opened by its own `id`.
            return new GunGrubu(e, [this](const Kayit& s) {
                if (s.alan("tur") == u"etkinlik")
                    gorev::baslat(etkinlikAc(s["id"].kimlik()));
                else if (s.icerir("kisi_id"))
                    rota::git(b_, kisi_rotalari::profil, this, s["kisi_id"].kimlik());
            });
        },
        [this](GunGrubu* g, const Kayit& k) { g->doldur(*b_.bicim, k); });
    duzen->addWidget(govde_, 1);
}

// Works out the days afresh from the stored answer on each call, so "today" follows the clock at
// the next redraw. It needs the widgets from kur().
void TakvimEkrani::guncelle() {
    const QStringList aylar = yardimci::aylar();
    // Months count from 1 and the list from 0, so March takes entry 2.
    baslik_->setText(
        dil::ce(QStringLiteral("{ay} {yil}"), {{QStringLiteral("ay"), aylar.value(ay_.month() - 1)},
                                               {QStringLiteral("yil"), QString::number(ay_.year())}}));
    govde_->goster(yukluyor(),
                   takvim_ekrani::gunler(gunler_, etkinlikler_, ay_, b_.saat.simdi().date(), bolge_));
}

// Moves the shown month. It may be called before the page is built; the load then starts all the
// same and only the redraw is skipped.
void TakvimEkrani::kaydir(int adim) {
    ay_ = takvim_ekrani::kaydir(ay_, adim);
    // Another month's days never stand under this month's title, even when its load fails.
    gunler_.clear();
    etkinlikler_.clear();
    yenidenYukle();
    if (kuruldu()) guncelle();
}

// Runs until the detail screen closes. This screen may be destroyed during that wait, so no member
// is touched afterwards until the guard has been checked.
QCoro::Task<void> TakvimEkrani::etkinlikAc(qint64 id) {
    auto self = Bekci(this);
    co_await rota::ac(b_, sosyal_rotalari::etkinlikDetay, this, id);
    if (self) {
        // The event may have been changed in its detail, even moved to another month, so the
        // stored lists are not relied on.
        yenidenYukle();
        guncelle();
    }
}
