#include "widgets/bos_durum.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"

BosDurum::BosDurum(char32_t ikon, const QString& metin, QPushButton* eylem, QWidget* ebeveyn)
    : QWidget(ebeveyn), ikon_(new QLabel), metin_(new QLabel(metin)), eylem_(eylem) {
    setObjectName(QStringLiteral("bosDurum"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(kDisBosluk, kDisBosluk, kDisBosluk, kDisBosluk);
    duzen->setSpacing(0);
    duzen->addStretch(1);

    ikon_->setObjectName(QStringLiteral("bosDurumIkon"));
    ikon_->setPixmap(tema::ikonResmi(ikon, kIkonBoyut, tema::renk::ada));
    ikon_->setAlignment(Qt::AlignCenter);
    duzen->addWidget(ikon_, 0, Qt::AlignHCenter);
    duzen->addSpacing(12);

    metin_->setObjectName(QStringLiteral("bosDurumMetin"));
    metin_->setTextFormat(Qt::PlainText);
    metin_->setWordWrap(true);
    metin_->setAlignment(Qt::AlignCenter);
    metin_->setFont(tema::sans(15));
    metin_->setStyleSheet(QStringLiteral("color: #6B7268; background: transparent;"));
    duzen->addWidget(metin_);

    if (eylem_) {
        tema::turAta(eylem_, tema::Tur::DoluDugme);
        duzen->addSpacing(16);
        duzen->addWidget(eylem_, 0, Qt::AlignHCenter);
    }
    duzen->addStretch(1);
}
