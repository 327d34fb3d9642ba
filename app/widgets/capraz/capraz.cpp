/*
 * Finds possible matches for a person in other trees and lets the user settle them in a dialog.
 * caprazKontrol reads the candidates and, when the answer holds some, hands a CaprazDiyalogu to
 * the presenter and waits until it closes. In the dialog a button press starts karar, which posts
 * the decision, and kartiDoldur redraws the card from the stored state both before and after the
 * request. One position number ties a candidate to its card and its state, so the lists must keep
 * their order while the dialog lives.
 */
#include "widgets/capraz/capraz.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "widgets/capraz_kart.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/yazi.h"

namespace {

// While sending, the question stays on the card with its buttons off; the other two states replace
// it with a status line. A candidate without an entry in durumlar_ is undecided.
const QString kGonderiliyor = QStringLiteral("gonderiliyor");
const QString kIstendi = QStringLiteral("istendi");
const QString kFarkli = QStringLiteral("farkli");

}  // namespace

CaprazDiyalogu::CaprazDiyalogu(Baglam& b, qint64 agacId, qint64 kisiId, std::vector<Kayit> adaylar,
                               QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), agacId_(agacId), kisiId_(kisiId), adaylar_(std::move(adaylar)) {
    setObjectName(QStringLiteral("caprazKontrol"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Başka bir aile ağacında benzer kişi var")),
                            tema::Rol::KartBasligi, this);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    baslik->setWordWrap(true);
    d->addWidget(baslik);

    auto* sayfa = new KaydirmaSayfasi(this);
    sayfa->setObjectName(QStringLiteral("adaylar"));
    auto* not_ =
        Yazi::paragraf(dil::ce(QStringLiteral(
                           "İsim benzerliği tek başına aynı kişi demek değildir. Anne-baba adlarına bakarak "
                           "karar verin. \"Evet\" derseniz karşı tarafa onay isteği gider; onlar onaylarsa "
                           "bağ kurulur.")),
                       tema::Rol::GovdeKucuk, sayfa->icerik());
    not_->setObjectName(QStringLiteral("caprazNotu"));
    not_->renkAta(tema::renk::gri);
    sayfa->duzen()->addWidget(not_);
    // The position is captured by value in the button handlers and later indexes adaylar_,
    // kartlar_ and durumlar_ alike.
    for (int sira = 0; sira < int(adaylar_.size()); ++sira) {
        // Made without a parent because CaprazKart takes it over and puts it inside its own box.
        auto* sonda = new QWidget;
        auto* sd = new QVBoxLayout(sonda);
        sd->setContentsMargins(0, 0, 0, 0);
        sd->setSpacing(tema::aralik::az);
        auto* durum = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, sonda);
        // These object names repeat on every card, so kartiDoldur looks them up below one card's
        // sonda and not from the dialog.
        durum->setObjectName(QStringLiteral("kararDurumu"));
        sd->addWidget(durum);
        auto* soru = new Yazi(dil::ce(QStringLiteral("Bu aynı kişi mi?")), tema::Rol::Vurgu, sonda);
        soru->setObjectName(QStringLiteral("kararSorusu"));
        sd->addWidget(soru);
        auto* dugmeler = new QWidget(sonda);
        dugmeler->setObjectName(QStringLiteral("kararDugmeleri"));
        auto* sarma = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
        sarma->setContentsMargins(0, 0, 0, 0);
        auto* evet = new Dugme(dil::ce(QStringLiteral("Evet, aynı kişi")), DugmeTuru::Dolu, dugmeler);
        evet->setObjectName(QStringLiteral("ayni"));
        auto* hayir = new Dugme(dil::ce(QStringLiteral("Hayır, farklı")), DugmeTuru::Cizgili, dugmeler);
        hayir->setObjectName(QStringLiteral("farkli"));
        sarma->addWidget(evet);
        sarma->addWidget(hayir);
        sd->addWidget(dugmeler);
        connect(evet, &QPushButton::clicked, this, [this, sira] { gorev::baslat(karar(sira, true)); });
        connect(hayir, &QPushButton::clicked, this, [this, sira] { gorev::baslat(karar(sira, false)); });
        auto* kart = new CaprazKart(adaylar_[size_t(sira)], sonda, sayfa->icerik());
        kart->setAccessibleName(kart->baslik()->text());
        kartlar_.append(kart);
        sayfa->duzen()->addWidget(kart);
        // Comes after the append, since kartiDoldur reads kartlar_ at this position, and after the
        // buttons exist, since it switches them.
        kartiDoldur(sira);
    }
    sayfa->duzen()->addStretch();
    d->addWidget(sayfa, 1);

    auto* kapat = new Dugme(dil::ce(QStringLiteral("Kapat")), DugmeTuru::Metin, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // Closes with an empty result: the decisions have been sent one by one, so there is nothing
    // left to hand back.
    connect(kapat, &QPushButton::clicked, kapat, [kapat] { Gezgin::kapat(kapat, QVariant()); });
    d->addWidget(kapat, 0, Qt::AlignTrailing);
}

// Draws a card from its state alone, so it can be called again at any time. It expects the status
// line, the question and the button row to exist under the card's sonda.
void CaprazDiyalogu::kartiDoldur(int sira) {
    CaprazKart* kart = kartlar_[sira];
    const QString durum = durumlar_.value(sira);
    // A request counts as sent either from the service's own answer or from a press in this
    // dialog. A candidate that arrives with "bekliyor" therefore shows the status line from the
    // start, with no entry in durumlar_, and that wins over kFarkli.
    const bool istendi = adaylar_[size_t(sira)].alan("durum") == u"bekliyor" || durum == kIstendi;
    const bool farkli = !istendi && durum == kFarkli;
    auto* yazi = kart->sonda()->findChild<Yazi*>(QStringLiteral("kararDurumu"));
    yazi->setVisible(istendi || farkli);
    if (istendi)
        yazi->setText(dil::ce(QStringLiteral("Onay isteği gönderildi. Karşı taraf onaylarsa bağ kurulur.")));
    else if (farkli)
        yazi->setText(dil::ce(QStringLiteral("Farklı kişi olarak işaretlendi; bir daha sorulmayacak.")));
    const bool soruluyor = !istendi && !farkli;
    kart->sonda()->findChild<Yazi*>(QStringLiteral("kararSorusu"))->setVisible(soruluyor);
    auto* dugmeler = kart->sonda()->findChild<QWidget*>(QStringLiteral("kararDugmeleri"));
    dugmeler->setVisible(soruluyor);
    // The row is still visible while a decision is being sent, so a second press is stopped by
    // disabling the buttons. When a failure removes the entry, the state is empty again and they
    // come back on.
    for (auto* d : dugmeler->findChildren<Dugme*>()) d->setEnabled(durum.isEmpty());
}

QCoro::Task<void> CaprazDiyalogu::karar(int sira, bool ayni) {
    const QPointer<CaprazDiyalogu> self(this);
    // Set and drawn before the request suspends, so the buttons are already off when control
    // returns to the event loop.
    durumlar_[sira] = kGonderiliyor;
    kartiDoldur(sira);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacId_);
    govde.ata("kisi_id", kisiId_);
    govde.ata("aday", adaylar_[size_t(sira)]["aday"]);
    const QString eylem = ayni ? QStringLiteral("capraz_eslesme_iste") : QStringLiteral("capraz_farkli");
    try {
        co_await b_.api->post(eylem, govde, this);
        // The dialog may have been closed during the wait; after that no member may be touched, b_
        // included. The catch branch checks the same thing first.
        if (!self) co_return;
        durumlar_[sira] = ayni ? kIstendi : kFarkli;
    } catch (const std::exception& e) {
        if (!self) co_return;
        // Back to undecided, so the user can try again.
        durumlar_.remove(sira);
        geri_bildirim::hataGoster(b_, this, e);
    }
    kartiDoldur(sira);
    Q_EMIT kararBitti(sira);
}

namespace capraz {

QCoro::Task<void> caprazKontrol(Baglam& b, QWidget* soran, qint64 agacId, qint64 kisiId, bool elle) {
    if (!b.api) co_return;
    const QPointer<QWidget> bekci(soran);
    const QString eylem = QStringLiteral("capraz_adaylar");
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId}, {QStringLiteral("kisi_id"), kisiId}};
    Kayit cevap;
    try {
        cevap = co_await b.api->get(eylem, sorgu, soran);
    } catch (const std::exception& e) {
        // A silent check swallows the error. One started by hand reports it, provided the asking
        // widget still exists.
        if (elle && bekci) geri_bildirim::hataGoster(b, soran, e);
        co_return;
    }
    // Checked before the answer is used, so no dialog opens for a screen that has gone.
    if (!bekci) co_return;
    std::vector<Kayit> adaylar = cevap["adaylar"].ogeler();
    if (adaylar.empty()) {
        if (elle)
            geri_bildirim::mesaj(b,
                                 dil::ce(QStringLiteral("Başka aile ağaçlarında benzer kişi bulunamadı.")));
        co_return;
    }
    if (!b.sunum) co_return;
    co_await b.sunum->diyalog(new CaprazDiyalogu(b, agacId, kisiId, std::move(adaylar)));
}

}  // namespace capraz
