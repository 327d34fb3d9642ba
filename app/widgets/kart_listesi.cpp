/*
 * Switches between a spinner page and a scroll page that holds both the empty state and the cards.
 * The constructor builds all of it up front, and goster only picks the page, refills the rows and
 * shows or hides the empty state.
 */
#include "widgets/kart_listesi.h"

#include <QVBoxLayout>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/tema.h"
#include "widgets/bos_durum.h"

// bos_ is created inside sayfa_'s content, so sayfa_ must stay declared before it in the class.
KartListesi::KartListesi(char32_t bosIkon, const QString& bosMetin, const QString& sayfaAdi, QWidget* ebeveyn)
    : QStackedWidget(ebeveyn), sayfa_(new KaydirmaSayfasi), bos_(new QWidget(sayfa_->icerik())) {
    setObjectName(QStringLiteral("govde"));
    auto* bekle = new QWidget;
    auto* bd = new QVBoxLayout(bekle);
    auto* halka = new DonenHalka(28, tema::renk::yesil, bekle);
    halka->setObjectName(QStringLiteral("yukleniyor"));
    bd->addWidget(halka, 0, Qt::AlignCenter);
    // Added first, so the spinner is index 0 and the scroll page below index 1; goster relies on
    // this order.
    addWidget(bekle);

    sayfa_->setObjectName(sayfaAdi);
    sayfa_->duzen()->setContentsMargins(tema::aralik::genis, tema::aralik::dar, tema::aralik::genis,
                                        tema::aralik::buyuk);
    auto* bosDuzen = new QVBoxLayout(bos_);
    bosDuzen->setContentsMargins(0, 0, 0, 0);
    bosDuzen->addSpacing(tema::aralik::bosUstu);
    auto* bos = new BosDurum(bosIkon, bosMetin, nullptr, bos_);
    bos->setObjectName(QStringLiteral("bos"));
    bosDuzen->addWidget(bos);
    sayfa_->duzen()->addWidget(bos_);
    kartlar_ = new SatirListesi(sayfa_->icerik());
    kartlar_->setObjectName(QStringLiteral("kartlar"));
    kartlar_->aralikAta(tema::aralik::orta);
    sayfa_->duzen()->addWidget(kartlar_);
    // Takes the spare height, so a few cards stay at the top instead of spreading out.
    sayfa_->duzen()->addStretch();
    addWidget(sayfa_);
}

void KartListesi::altPayAta(int pay) {
    QMargins m = sayfa_->duzen()->contentsMargins();
    m.setBottom(pay);
    sayfa_->duzen()->setContentsMargins(m);
}

void KartListesi::goster(bool yukluyor, const std::vector<Kayit>& kayitlar) {
    setCurrentIndex(yukluyor ? 0 : 1);
    // Runs while loading too, so the records passed with the spinner also replace the rows. Both
    // changes sit inside koruyarak because each alters the content's height, and the scroll
    // position is held across them together.
    sayfa_->koruyarak([&] {
        kartlar_->doldur(kayitlar);
        bos_->setVisible(kayitlar.empty());
    });
}
