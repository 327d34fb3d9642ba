/*
 * Builds a screen's top bar as one horizontal row: an optional back button, the title, then
 * controls in the order they are added.
 */
#include "widgets/ust_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

UstBar::UstBar(const QString& baslik, bool geri, QWidget* ebeveyn)
    : QFrame(ebeveyn),
      duzen_(new QHBoxLayout(this)),
      baslik_(new Yazi(baslik, tema::Rol::SayfaBasligi, this)) {
    setObjectName(QStringLiteral("ustBar"));
    setAttribute(Qt::WA_StyledBackground);
    tema::turAta(this, tema::Tur::UstBar);
    duzen_->setContentsMargins(geri ? 4 : 16, 8, 8, 8);
    duzen_->setSpacing(4);
    if (geri) {
        duzen_->addWidget(Gezgin::geriDugmesi(this));
        // The focus ring stands outside the button, over the layout's spacing; the title keeps
        // clear of it.
        duzen_->addSpacing(kGeriPayi);
    }
    baslik_->setObjectName(QStringLiteral("ustBaslik"));
    tema::turAta(baslik_, tema::Tur::UstBaslik);
    // The title takes the stretch, which pushes whatever is added later to the far end.
    duzen_->addWidget(baslik_, 1);
}

IkonDugme* UstBar::dugmeEkle(const QString& ad, char32_t ikon, const QString& ipucu) {
    auto* d = new IkonDugme(ikon, ipucu, this);
    d->setObjectName(ad);
    duzen_->addWidget(d);
    return d;
}

IkonDugme* UstBar::yenileEkle(QWidget* kapsam, std::function<void()> yenile) {
    IkonDugme* d = dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    d->tuslarAta(QKeySequence(Qt::Key_F5));
    connect(d, &QToolButton::clicked, d, [yenile = std::move(yenile)] { yenile(); });
    // F5 goes through click(), so key and mouse run the same handler. The QPointer covers a
    // shortcut that outlives the button, and isHidden asks only whether the button itself was
    // hidden, not its parents. The destroyed connection below has the shortcut as context, so it
    // lapses if the shortcut goes first.
    QShortcut* f5 = kisayol::ekle(kapsam, QKeySequence(Qt::Key_F5), [d = QPointer<IkonDugme>(d)] {
        if (d && !d->isHidden() && d->isEnabled()) d->click();
    });
    // A bar made again at each build must not leave its F5 behind beside the next one's.
    connect(d, &QObject::destroyed, f5, [f5] { delete f5; });
    return d;
}

void UstBar::ekle(QWidget* w) { duzen_->addWidget(w); }
