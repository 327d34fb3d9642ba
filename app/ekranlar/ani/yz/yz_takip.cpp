#include "ekranlar/ani/yz/yz_takip.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "core/cerceve/baglam.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "core/istemci/api.h"

struct YzTakip::Ic {
    Api* api = nullptr;
    Saat saat;
    QPointer<QWidget> sahip;
    qint64 agacId = 0;
    qint64 isId = 0;
    GeriCagri geriCagri;
    QDateTime baslangic;
    bool durdu = false;
    QPointer<Yoklayici> yoklayici;
};

namespace {

using Ic = std::shared_ptr<YzTakip::Ic>;

void kur(YzTakip::Ic& ic, std::chrono::milliseconds gecikme) {
    if (ic.durdu || !ic.yoklayici) return;
    ic.yoklayici->aralikAyarla(YzTakip::testGecikmesi ? YzTakip::testGecikmesi(gecikme) : gecikme);
    ic.yoklayici->baslat();
}

// The cycle holds the tracker's state itself, so a tracker dropped while its poll is on its way
// leaves nothing dangling: the answer finds the stopped flag and ends.
QCoro::Task<void> tur(Ic ic) {
    if (ic->durdu || !ic->sahip || !ic->api) co_return;
    // The poller's timer repeats; each cycle arms the next one itself.
    if (ic->yoklayici) ic->yoklayici->durdur();
    auto sonraki = YzTakip::kHataAraligi;
    try {
        Sorgu sorgu{{QStringLiteral("agac_id"), ic->agacId}, {QStringLiteral("id"), ic->isId}};
        auto okuma = ic->api->get(QStringLiteral("yz_is"), std::move(sorgu), ic->sahip.data());
        const Kayit cevap = co_await std::move(okuma);
        if (ic->durdu) co_return;
        Kayit is = cevap["is"];
        if (!is.nesneMi()) is = Kayit::nesne();
        ic->geriCagri(is);
        const QString durum = is.alan("durum");
        if (durum == u"hazir" || durum == u"hata") {
            ic->durdu = true;
            co_return;
        }
        const qint64 dakika = ic->baslangic.msecsTo(ic->saat.simdi()) / 60000;
        if (dakika >= YzTakip::kSinirDakika) {
            // The screen is not told: the last record it was given stays on show.
            ic->durdu = true;
            co_return;
        }
        sonraki = durum == u"isleniyor" ? YzTakip::kIsleniyorAraligi : YzTakip::kBekleAraligi;
    } catch (...) {
        // A failed read or a failing callback: asked again, without the bound.
    }
    kur(*ic, sonraki);
}

QCoro::Task<void> yeniden(std::weak_ptr<YzTakip::Ic> zayif) {
    Ic ic = zayif.lock();
    if (!ic) co_return;
    co_await tur(std::move(ic));
}

}  // namespace

YzTakip::YzTakip(Baglam& b, QWidget* sahip, qint64 agacId, qint64 isId, GeriCagri geriCagri)
    : ic_(std::make_shared<Ic>()) {
    ic_->api = b.api;
    ic_->saat = b.saat;
    ic_->sahip = sahip;
    ic_->agacId = agacId;
    ic_->isId = isId;
    ic_->geriCagri = std::move(geriCagri);
    ic_->baslangic = b.saat.simdi();
    std::weak_ptr<Ic> zayif = ic_;
    ic_->yoklayici = new Yoklayici(
        sahip, kBekleAraligi, [zayif] { return yeniden(zayif); },
        Yoklayici::Secenek{.gizlikenDur = false, .pasifkenDur = false});
    gorev::baslat(tur(ic_));
}

YzTakip::~YzTakip() {
    iptal();
    if (ic_->yoklayici) ic_->yoklayici->deleteLater();
}

void YzTakip::iptal() {
    ic_->durdu = true;
    if (ic_->yoklayici) ic_->yoklayici->durdur();
}

bool YzTakip::durdu() const { return ic_->durdu; }

qint64 YzTakip::isId() const { return ic_->isId; }
