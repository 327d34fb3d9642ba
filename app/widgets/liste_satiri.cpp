/*
 * Lays a row out as one horizontal line whose text column takes the spare width, with replaceable
 * views before it, after it and at the title. Replacing a view deletes the old one, so a pointer
 * got from onde(), sonda() or rozet() is good only until the next change of that slot. Texts
 * should go through baslikAta and altBaslikAta, which keep the accessible name and description in
 * step with the labels.
 */
#include "widgets/liste_satiri.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/yazi.h"

ListeSatiri::ListeSatiri(const QString& baslik, const QString& altBaslik, QWidget* ebeveyn)
    : Dokunulur(ebeveyn),
      duzen_(new QHBoxLayout(this)),
      metinler_(new QVBoxLayout),
      baslik_(new Yazi({}, tema::Rol::GovdeBuyuk)),
      altBaslik_(new Yazi({}, tema::Rol::Aciklama)) {
    duzen_->setContentsMargins(kYatayPay, kDikeyPay, kYatayPay, kDikeyPay);
    duzen_->setSpacing(tema::aralik::rahat);
    baslik_->setObjectName(QStringLiteral("satirBaslik"));
    baslik_->setWordWrap(true);
    altBaslik_->setObjectName(QStringLiteral("satirAltBaslik"));
    altBaslik_->setWordWrap(true);
    altBaslik_->renkAta(tema::renk::gri);
    metinler_->setContentsMargins(0, 0, 0, 0);
    metinler_->setSpacing(tema::aralik::kil);
    metinler_->addWidget(baslik_);
    metinler_->addWidget(altBaslik_);
    duzen_->addLayout(metinler_, 1);
    baslikAta(baslik);
    altBaslikAta(altBaslik);
}

// `eski` is the slot's own member, updated here. Deleting a widget also takes it out of the
// layout, so `sira` counts without it. `yeni` must not be the view already in the slot, since that
// one is deleted first.
void ListeSatiri::yerDegistir(QWidget*& eski, QWidget* yeni, int sira) {
    delete eski;
    eski = yeni;
    if (yeni) duzen_->insertWidget(sira, yeni, 0, Qt::AlignVCenter);
}

void ListeSatiri::ondeAta(QWidget* gorunum) { yerDegistir(onde_, gorunum, 0); }

void ListeSatiri::ondeSimgeAta(char32_t glif, const QColor& renk) { ondeAta(new Simge(glif, kSimge, renk)); }

// At the end (-1): a count taken before the old view goes would point past the end.
void ListeSatiri::sondaAta(QWidget* gorunum) { yerDegistir(sonda_, gorunum, -1); }

void ListeSatiri::baslikAta(const QString& baslik) {
    baslik_->setText(baslik);
    setAccessibleName(baslik);
}

void ListeSatiri::altBaslikAta(const QString& altBaslik) {
    altBaslik_->setText(altBaslik);
    altBaslik_->setVisible(!altBaslik.isEmpty());
    setAccessibleDescription(altBaslik);
}

void ListeSatiri::sikAta(int dikey) { duzen_->setContentsMargins(0, dikey, 0, dikey); }

void ListeSatiri::rozetAta(QWidget* rozet, RozetYeri yer) {
    delete rozet_;
    rozet_ = rozet;
    if (!rozet) return;
    if (yer == RozetYeri::Alt) {
        metinler_->addWidget(rozet, 0, Qt::AlignLeading);
        return;
    }
    // Made once, for the first badge beside the title, and then kept. removeWidget only takes the
    // title out of the column; the label itself lives on and moves into the new line.
    if (!baslikSirasi_) {
        baslikSirasi_ = new QHBoxLayout;
        baslikSirasi_->setContentsMargins(0, 0, 0, 0);
        baslikSirasi_->setSpacing(tema::aralik::kucuk);
        metinler_->removeWidget(baslik_);
        metinler_->insertLayout(0, baslikSirasi_);
        baslikSirasi_->addWidget(baslik_);
        baslikSirasi_->addStretch(1);
    }
    // Position 1 is between the title and the stretch, which keeps the badge close to the title.
    baslikSirasi_->insertWidget(1, rozet, 0, Qt::AlignVCenter);
}
