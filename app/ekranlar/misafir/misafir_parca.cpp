#include "ekranlar/misafir/misafir_parca.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/cerceve/tema.h"
#include "core/model/yardimci.h"
#include "ekranlar/misafir/misafir.h"
#include "widgets/avatar.h"
#include "widgets/ust_bar.h"

namespace misafir_parca {

UstBar* ustBar(Baglam& b, const QString& baslik, QWidget* ebeveyn, bool geri, bool cikis) {
    auto* bar = new UstBar(baslik, geri, ebeveyn);
    if (cikis) {
        auto* c = bar->dugmeEkle(QStringLiteral("misafirCikis"), tema::glif::cikis,
                                 dil::ce(QStringLiteral("Misafir modundan çık")));
        c->setIconSize(QSize(22, 22));
        QObject::connect(c, &QToolButton::clicked, bar, [&b] { misafir::bitir(b, false); });
    }
    return bar;
}

QWidget* avatar(Baglam& b, const Kayit& kisi, qreal boyut, QWidget* ebeveyn) {
    return new Avatar(*b.bicim, kisi, boyut, false, ebeveyn);
}

QString birlestir(const QStringList& parcalar) {
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) dolu << p;
    return dolu.join(QStringLiteral(" · "));
}

}  // namespace misafir_parca

MisafirKisiSatiri::MisafirKisiSatiri(Baglam& b, const Kayit& kisi, qreal avatarBoyut, const QFont& adYazi,
                                     const QString& altYazi, QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), id_(kisi.kimlik("id")) {
    setObjectName(QStringLiteral("kisiSatiri"));
    setProperty("kisiId", id_);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(12, 8, 8, 8);
    duzen->setSpacing(12);
    duzen->addWidget(misafir_parca::avatar(b_, kisi, avatarBoyut, this));
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    ad_ = new QLabel(this);
    ad_->setObjectName(QStringLiteral("satirAdi"));
    ad_->setTextFormat(Qt::PlainText);
    ad_->setFont(adYazi);
    metinler->addWidget(ad_);
    alt_ = new QLabel(this);
    alt_->setObjectName(QStringLiteral("satirAlti"));
    alt_->setTextFormat(Qt::PlainText);
    tema::turAta(alt_, tema::Tur::IkincilMetin);
    metinler->addWidget(alt_);
    duzen->addLayout(metinler, 1);
    auto* ok = new QLabel(this);
    const bool sagdanSola = layoutDirection() == Qt::RightToLeft;
    QPixmap glif = tema::ikonResmi(tema::glif::ileri, 20, tema::renk::gri);
    if (sagdanSola) glif = glif.transformed(QTransform().scale(-1, 1));
    ok->setPixmap(glif);
    duzen->addWidget(ok);
    metinleriAyarla(kisi, altYazi);
}

void MisafirKisiSatiri::metinleriAyarla(const Kayit& kisi, const QString& altYazi) {
    const QString ad = yardimci::adSoyad(*b_.bicim, kisi);
    setAccessibleName(ad);
    setAccessibleDescription(altYazi);
    ad_->setText(ad);
    alt_->setText(altYazi);
    alt_->setVisible(!altYazi.isEmpty());
}

void MisafirKisiSatiri::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton)
        olay->accept();
    else
        QFrame::mousePressEvent(olay);
}

void MisafirKisiSatiri::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint())) Q_EMIT secildi(id_);
}

void MisafirKisiSatiri::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space) {
        Q_EMIT secildi(id_);
        return;
    }
    QFrame::keyPressEvent(olay);
}
