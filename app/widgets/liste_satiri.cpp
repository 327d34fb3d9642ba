#include "widgets/liste_satiri.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/yazi.h"

ListeSatiri::ListeSatiri(const QString& baslik, const QString& altBaslik, QWidget* ebeveyn)
    : Dokunulur(ebeveyn),
      duzen_(new QHBoxLayout(this)),
      baslik_(new Yazi({}, tema::Rol::GovdeBuyuk)),
      altBaslik_(new Yazi({}, tema::Rol::Aciklama)) {
    duzen_->setContentsMargins(kYatayPay, kDikeyPay, kYatayPay, kDikeyPay);
    duzen_->setSpacing(14);
    baslik_->setObjectName(QStringLiteral("satirBaslik"));
    baslik_->setWordWrap(true);
    altBaslik_->setObjectName(QStringLiteral("satirAltBaslik"));
    altBaslik_->setWordWrap(true);
    altBaslik_->renkAta(tema::renk::gri);
    auto* metinler = new QVBoxLayout;
    metinler->setContentsMargins(0, 0, 0, 0);
    metinler->setSpacing(2);
    metinler->addWidget(baslik_);
    metinler->addWidget(altBaslik_);
    duzen_->addLayout(metinler, 1);
    baslikAta(baslik);
    altBaslikAta(altBaslik);
}

void ListeSatiri::yerDegistir(QWidget*& eski, QWidget* yeni, int sira) {
    delete eski;
    eski = yeni;
    if (yeni) duzen_->insertWidget(sira, yeni, 0, Qt::AlignVCenter);
}

void ListeSatiri::ondeAta(QWidget* gorunum) { yerDegistir(onde_, gorunum, 0); }

void ListeSatiri::ondeSimgeAta(char32_t glif, const QColor& renk) { ondeAta(new Simge(glif, kSimge, renk)); }

void ListeSatiri::sondaAta(QWidget* gorunum) { yerDegistir(sonda_, gorunum, duzen_->count()); }

void ListeSatiri::baslikAta(const QString& baslik) {
    baslik_->setText(baslik);
    setAccessibleName(baslik);
}

void ListeSatiri::altBaslikAta(const QString& altBaslik) {
    altBaslik_->setText(altBaslik);
    altBaslik_->setVisible(!altBaslik.isEmpty());
    setAccessibleDescription(altBaslik);
}
