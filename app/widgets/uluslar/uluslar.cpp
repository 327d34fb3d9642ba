#include "widgets/uluslar/uluslar.h"

#include <QBoxLayout>
#include <QFrame>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"
#include "core/model/uluslar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/yazi.h"

namespace uluslar {

QCoro::Task<bool> sayfa(Baglam& b, QString baslik, GovdeKurucu govde, KayitEylemi kaydet) {
    if (!b.sunum) co_return false;
    QWidget* icerik = new UluslarSayfasi(b, baslik, govde, std::move(kaydet));
    const QVariant sonuc = co_await b.sunum->altPanel(icerik);
    co_return sonuc.toBool();
}

QWidget* ceviriDilCipleri(const Baglam& b, const Kayit& kodlar, QWidget* ebeveyn) {
    auto* satir = new QWidget(ebeveyn);
    satir->setObjectName(QStringLiteral("ceviriDilCipleri"));
    auto* d = new SarmaDuzeni(satir, kCipAraligi, kCipAraligi);
    d->setContentsMargins(0, 0, 0, 0);
    const QList<DilBilgisi> diller = b.dil ? b.dil->diller() : QList<DilBilgisi>{};
    for (const Kayit& kod : kodlar.ogeler())
        d->addWidget(new Rozet(dilAd(diller, kod.metin()), tema::renk::kum, tema::renk::gri,
                               tema::glif::ceviri, satir));
    return satir;
}

}  // namespace uluslar

UluslarSayfasi::UluslarSayfasi(Baglam& b, const QString& baslik, const uluslar::GovdeKurucu& govde,
                               uluslar::KayitEylemi kaydet, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), eylem_(std::move(kaydet)) {
    setObjectName(QStringLiteral("uluslarSayfasi"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(this);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    d->addWidget(tutamak, 0, Qt::AlignHCenter);

    kaydirma_ = new KaydirmaSayfasi(this);
    auto* k = kaydirma_->duzen();
    k->setSpacing(tema::aralik::olagan);
    baslik_ = new Yazi(baslik, tema::Rol::SayfaBasligi, kaydirma_->icerik());
    baslik_->setObjectName(QStringLiteral("baslik"));
    baslik_->setWordWrap(true);
    k->addWidget(baslik_);
    if (govde) govde_ = govde(kaydirma_->icerik());
    if (govde_) k->addWidget(govde_);
    kaydet_ = new Dugme(dil::ce(QStringLiteral("Kaydet")), DugmeTuru::Dolu, kaydirma_->icerik());
    kaydet_->setObjectName(QStringLiteral("kaydet"));
    connect(kaydet_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydetBas()); });
    k->addWidget(kaydet_);
    d->addWidget(kaydirma_, 1);
    durumGuncelle();
}

QSize UluslarSayfasi::sizeHint() const {
    // As tall as all it holds, so a short sheet is no taller than its content; the layer caps
    // it below the window's top, and the rest scrolls.
    const QSize icerik = kaydirma_->widget()->sizeHint();
    const QSize ust = layout()->itemAt(0)->sizeHint();
    return {icerik.width(), ust.height() + layout()->spacing() + icerik.height()};
}

void UluslarSayfasi::durumGuncelle() { kaydet_->setEnabled(!kaydediliyor_); }

QCoro::Task<void> UluslarSayfasi::kaydetBas() {
    if (kaydediliyor_ || !eylem_) co_return;
    auto self = Bekci(this);
    // Its own copy: the sheet may go while the save runs, and the save must outlive it.
    const uluslar::KayitEylemi eylem = eylem_;
    std::exception_ptr hata;
    {
        MesgulTutucu mesgul(this, kaydediliyor_, [this] { durumGuncelle(); });
        try {
            co_await eylem();
            if (!self) co_return;
            Gezgin::kapat(this, true);
            co_return;
        } catch (const IptalEdildi&) {
            co_return;
        } catch (...) {
            hata = std::current_exception();
        }
    }
    if (!self) co_return;
    geri_bildirim::hataGoster(b_, this, hata);
    Q_EMIT kayitBitti();
}
