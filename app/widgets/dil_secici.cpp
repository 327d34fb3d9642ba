/*
 * Lets the user pick the interface language and applies the choice. DilDugmesi starts dilSec,
 * which puts a DilSecici in a bottom sheet and waits; a chosen row emits secildi, the sheet closes
 * with the language code as its result, and dilSec passes that code to the language service. The
 * screen and the service are both watched through QPointer because either may go during the wait.
 */
#include "widgets/dil_secici.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/arama_girdisi.h"
#include "widgets/yazi.h"

namespace {
constexpr char32_t kDilGlifi = 0xe894;   // language
constexpr char32_t kOnayGlifi = 0xe5ca;  // check
}  // namespace

DilSecici::DilSecici(const Dil& dil, QWidget* ebeveyn) : QWidget(ebeveyn), dil_(dil) {
    auto* duzen = new QVBoxLayout(this);
    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(QStringLiteral("dilArama"));
    arama_->yerTutucuAta(dil::ce(QStringLiteral("Dil ara…")));
    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("dilListesi"));
    liste_->setAccessibleName(dil::ce(QStringLiteral("Dil")));
    duzen->addWidget(arama_);
    duzen->addWidget(liste_, 1);
    kurIc();
    connect(arama_, &QLineEdit::textChanged, this, &DilSecici::suz);
    // Clicking a row and activating it from the keyboard end in the same signal, which carries the
    // code stored with the row.
    auto sec = [this](QListWidgetItem* oge) { Q_EMIT secildi(oge->data(Qt::UserRole).toString()); };
    connect(liste_, &QListWidget::itemClicked, this, sec);
    connect(liste_, &QListWidget::itemActivated, this, sec);
}

// Adds the rows in the order of dil_.diller(); suz relies on row number and language position
// being the same.
void DilSecici::kurIc() {
    liste_->clear();
    const QString gecerli = dil_.kod();
    for (const DilBilgisi& d : dil_.diller()) {
        auto* oge = new QListWidgetItem(liste_);
        oge->setData(Qt::UserRole, d.kod);
        // The item has no display text of its own, because the row widget draws the words, so the
        // name is given separately for screen readers.
        oge->setData(Qt::AccessibleTextRole, d.ad);
        auto* satir = new QWidget;
        auto* yatay = new QHBoxLayout(satir);
        auto* dikey = new QVBoxLayout;
        auto* kod = new Yazi(d.kod);
        kod->renkAta(tema::renk::gri);
        dikey->addWidget(new Yazi(d.ad));
        dikey->addWidget(kod);
        yatay->addLayout(dikey, 1);
        if (d.kod == gecerli) {
            auto* onay = new Simge(kOnayGlifi, 24, tema::renk::yesil);
            onay->setObjectName(QStringLiteral("dilOnay"));
            yatay->addWidget(onay, 0, Qt::AlignTrailing | Qt::AlignVCenter);
        }
        // A list item does not measure its item widget. The hint is taken once the row is
        // complete, so both text lines and the check mark fit.
        oge->setSizeHint(satir->sizeHint());
        liste_->setItemWidget(oge, satir);
    }
}

// Hides rows and leaves them in place, so positions stay valid. Typing " EN " is reduced to "en",
// which matches the code "en" and names containing those letters; blank input shows all rows
// again.
void DilSecici::suz(const QString& metin) {
    const QString suzgec = metin.trimmed().toLower();
    const auto& diller = dil_.diller();
    for (int i = 0; i < liste_->count() && i < diller.size(); ++i) {
        const bool gorunur = suzgec.isEmpty() || diller[i].ad.contains(suzgec, Qt::CaseInsensitive) ||
                             diller[i].kod.contains(suzgec);
        liste_->setRowHidden(i, !gorunur);
    }
}

namespace dil_secici {

QCoro::Task<void> dilSec(Baglam& b, QWidget* soran) {
    QPointer<QWidget> acik(soran);
    if (!b.sunum || !b.dil || !acik) co_return;
    QPointer<Dil> dil(b.dil);
    auto* icerik = new DilSecici(*dil);
    icerik->setObjectName(QStringLiteral("dilSecimi"));
    // A window 800 pixels high gives a sheet of 640.
    icerik->setFixedHeight(acik->window()->height() * 8 / 10);
    // With icerik as the context object, the connection ends with the content.
    QObject::connect(icerik, &DilSecici::secildi, icerik,
                     [icerik](const QString& kod) { Gezgin::kapat(icerik, kod); });
    // The question goes with the screen that asked it.
    QObject::connect(acik.data(), &QObject::destroyed, icerik, [icerik] { Gezgin::kapat(icerik); });
    const QVariant secim = co_await b.sunum->altPanel(icerik);
    // A sheet closed without a choice gives no string, which becomes an empty code and ends the
    // call below.
    const QString kod = secim.typeId() == QMetaType::QString ? secim.toString() : QString();
    if (!acik || !dil || kod.isEmpty()) co_return;
    co_await dil->sec(kod);
}

}  // namespace dil_secici

DilDugmesi::DilDugmesi(Baglam& b, QWidget* ebeveyn)
    : IkonDugme(kDilGlifi, dil::ce(QStringLiteral("Dil")), ebeveyn), b_(b) {
    setObjectName(QStringLiteral("dilDugmesi"));
    if (b_.dil) connect(b_.dil, &Dil::degisti, this, &DilDugmesi::metinleriKur);
    connect(this, &QToolButton::clicked, this, [this] {
        // The coroutine takes its values as parameters because the lambda object itself is gone
        // after this statement, while parameters live in the coroutine's own frame. Captures would
        // dangle after the first suspension.
        [](Baglam& b, QPointer<DilDugmesi> dugme) -> QCoro::Task<void> {
            try {
                co_await dil_secici::dilSec(b, dugme);
            } catch (...) {
                // A failed choice leaves the language as it was.
            }
        }(b_, this);
    });
}

// Runs when the language changes, so the tooltip and the accessible name follow it.
void DilDugmesi::metinleriKur() { ipucuAta(dil::ce(QStringLiteral("Dil"))); }
