/*
 * Draws one media item in one of two modes, chosen by whether its record carries a `kucuk` value.
 * A picture tile asks the image store for it in the constructor and repaints when the reply sets
 * the state and the image; a box tile loads nothing and paints its icon and label straight away. A
 * failed picture stays a picture tile in the error state and does not turn into the box.
 */
#include "widgets/medya/medya_kucuk.h"

#include <QPainter>
#include <QPainterPath>

#include "core/cerceve/tema.h"
#include "widgets/medya/medya.h"

// tur_ and kucuk_ read ogesi_, not the moved-from parameter, so ogesi_ must stay declared before
// them.
MedyaKucuk::MedyaKucuk(GorselDeposu* gorseller, Kayit ogesi, int ekSayi, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      ogesi_(std::move(ogesi)),
      tur_(ogesi_.alan("tur")),
      kucuk_(ogesi_["kucuk"].yok() ? QString() : ogesi_.alan("kucuk")),
      ekSayi_(ekSayi) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(ekMetni().isEmpty() ? (resimli() ? tur_.toUpper() : etiket()) : ekMetni());
    if (!resimli()) return;
    // Without a store no reply would ever come, so the tile goes to the error state rather than
    // staying at Yukleniyor.
    if (!gorseller) {
        hal_ = ag_gorsel::Hal::Hata;
        return;
    }
    gorseller->iste(kucuk_, this, [this](const QImage& resim) {
        resim_ = resim;
        hal_ = resim.isNull() ? ag_gorsel::Hal::Hata : ag_gorsel::Hal::Hazir;
        update();
    });
}

QColor MedyaKucuk::zemin() const { return tur_ == u"ses" ? tema::renk::solukMavi : tema::renk::solukLila; }

char32_t MedyaKucuk::ikon() const {
    if (resimli()) return tur_ == u"video" ? tema::glif::oynatDaire : 0;
    if (tur_ == u"foto") return tema::glif::foto;
    if (tur_ == u"video") return tema::glif::videoKamera;
    if (tur_ == u"ses") return tema::glif::mikrofon;
    if (tur_ == u"belge") return tema::glif::pdf;
    return tema::glif::dosyaGenel;
}

// A document reads PDF even when it has a duration; a video without one falls back to its kind,
// VIDEO.
QString MedyaKucuk::etiket() const {
    if (resimli()) return {};
    if (tur_ == u"belge") return QStringLiteral("PDF");
    if (!ogesi_["sure"].yok()) return medya::sureYaz(ogesi_["sure"]);
    return tur_.toUpper();
}

QString MedyaKucuk::ekMetni() const { return ekSayi_ > 0 ? QStringLiteral("+%1").arg(ekSayi_) : QString(); }

QSize MedyaKucuk::sizeHint() const { return {130, 88}; }

void MedyaKucuk::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = rect();
    if (kose_ > 0) {
        QPainterPath kenar;
        kenar.addRoundedRect(alan, kose_, kose_);
        p.setClipPath(kenar);
    }
    const QFont ikonYazisi = tema::ikonYazisi(resimli() ? kOynatBoyut : kIkonBoyut);
    const char32_t kod = ikon();
    const QString glif = QString::fromUcs4(&kod, 1);
    if (resimli()) {
        ag_gorsel::ciz(p, alan, hal_, resim_, Qt::KeepAspectRatioByExpanding);
        // The sign waits for the picture, so a loading or failed video shows none.
        if (ikon() != 0 && hal_ == ag_gorsel::Hal::Hazir) {
            p.setFont(ikonYazisi);
            p.setPen(tema::renk::beyaz);
            p.drawText(alan, Qt::AlignCenter, glif);
        }
    } else {
        p.fillRect(alan, zemin());
        const QFont etiketYazisi = tema::cizimYazisi(tema::Rol::Sayac);
        const QFontMetricsF olcu(etiketYazisi);
        // Icon, gap and label are centred as one block: were the gap 2 and the label 16 high, the
        // block would be 46 and start at 21 in a tile 88 high.
        const qreal yukseklik = kIkonBoyut + tema::aralik::kil + olcu.height();
        const qreal ust = alan.center().y() - yukseklik / 2;
        p.setFont(ikonYazisi);
        p.setPen(tema::renk::yesil);
        p.drawText(QRectF(alan.left(), ust, alan.width(), kIkonBoyut), Qt::AlignCenter, glif);
        p.setFont(etiketYazisi);
        p.drawText(QRectF(alan.left(), ust + kIkonBoyut + tema::aralik::kil, alan.width(), olcu.height()),
                   Qt::AlignCenter, etiket());
    }
    if (ekSayi_ > 0) {
        p.fillRect(alan, tema::renk::ekKarartma);
        p.setFont(tema::cizimYazisi(tema::Rol::ArtiSayi));
        p.setPen(tema::renk::beyaz);
        p.drawText(alan, Qt::AlignCenter, ekMetni());
    }
}
