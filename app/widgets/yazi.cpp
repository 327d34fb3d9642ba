/*
 * Draws text labels that wrap, shorten with an ellipsis or shrink to fit, and icon glyphs as
 * pixmaps. Wrapping is left to QLabel; for the other two modes diz lays the text out for a width,
 * and painting, the overflow test and the multi-line height work from its result, so they agree.
 * Changes of text, font or size refresh the tooltip that shows a shortened text in full.
 */
#include "widgets/yazi.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include "core/cerceve/kisayol.h"

Yazi::Yazi(const QString& metin, tema::Rol rol, QWidget* ebeveyn) : QLabel(ebeveyn), rol_(rol) {
    // Set before the text, because QLabel's default format would detect markup and render it.
    QLabel::setTextFormat(Qt::PlainText);
    setText(metin);
    rolAta(rol);
    hizala();
}

Yazi* Yazi::paragraf(const QString& metin, tema::Rol rol, QWidget* ebeveyn, Qt::Alignment hiza) {
    auto* y = new Yazi(metin, rol, ebeveyn);
    y->setWordWrap(true);
    if (hiza) y->setAlignment(hiza);
    return y;
}

Yazi* Yazi::ikincil(const QString& metin, tema::Rol rol, QWidget* ebeveyn, Qt::Alignment hiza) {
    Yazi* y = paragraf(metin, rol, ebeveyn, hiza);
    y->renkAta(tema::renk::gri);
    return y;
}

QFont Yazi::sigan(const QFont& yazi, const QString& metin, qreal genislik) {
    return tema::sigan(yazi, metin, genislik);
}

// Turns left and right, which Qt treats as leading and trailing, into absolute sides for the
// current direction. istenen_ keeps the wish and verilen_ the value last applied; without the
// pair, a side computed for one direction would be taken for the wish at the next change.
void Yazi::hizala() {
    // An alignment set since by the caller is the new wish.
    if (alignment() != verilen_) istenen_ = alignment();
    Qt::Alignment a = istenen_;
    if (!(a & Qt::AlignAbsolute) && (a & (Qt::AlignLeft | Qt::AlignRight))) {
        const bool bas = a & Qt::AlignLeft;
        // Left in a right-to-left layout gives true == true, so the text goes right; right gives
        // true == false, so it goes left.
        const bool sag = (layoutDirection() == Qt::RightToLeft) == bas;
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute | (sag ? Qt::AlignRight : Qt::AlignLeft);
    }
    verilen_ = a;
    setAlignment(a);
}

void Yazi::changeEvent(QEvent* olay) {
    if (olay->type() == QEvent::LayoutDirectionChange) hizala();
    QLabel::changeEvent(olay);
    if (olay->type() == QEvent::FontChange) ipucuGuncelle();
}

// Replaces a colour set earlier, so a caller wanting another colour must call renkAta after this,
// as ikincil does.
void Yazi::rolAta(tema::Rol rol) {
    rol_ = rol;
    const tema::YaziStili s = tema::stil(rol);
    setFont(s.yazi);
    renkAta(s.renk);
}

// Setting a role without naming a group changes it for all groups, so the disabled label gets this
// colour too.
void Yazi::renkAta(const QColor& renk) {
    renk_ = renk;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, renk);
    p.setColor(QPalette::Text, renk);
    setPalette(p);
}

// ---- Texts that may not fit ----

void Yazi::kisaltAta(int enFazlaSatir) {
    tasma_ = Tasma::Kisalt;
    // Zero or a negative count becomes one line; diz relies on having a last line to cut.
    enFazlaSatir_ = std::max(1, enFazlaSatir);
    updateGeometry();
    ipucuGuncelle();
    update();
}

void Yazi::sigdirAta() {
    tasma_ = Tasma::Sigdir;
    updateGeometry();
    ipucuGuncelle();
    update();
}

// QLabel::setText is not virtual: the tooltip follows only when the call is made through a Yazi.
void Yazi::setText(const QString& metin) {
    QLabel::setText(metin);
    ipucuGuncelle();
}

int Yazi::yatayPay() const {
    const QMargins m = contentsMargins();
    return m.left() + m.right() + 2 * margin();
}

int Yazi::dikeyPay() const {
    const QMargins m = contentsMargins();
    return m.top() + m.bottom() + 2 * margin();
}

// Returns the lines, the font to draw them in and whether the text overflowed, without changing
// the label.
Yazi::Dizilis Yazi::diz(int genislik) const {
    Dizilis d;
    d.yazi = font();
    const QString metin = text();
    // Still yields one line, so the height calculations have something to count.
    if (metin.isEmpty() || genislik <= 0) {
        d.satirlar << metin;
        return d;
    }
    if (tasma_ == Tasma::Sigdir) {
        // Measured with the unshrunk font, so it reports that shrinking was needed.
        d.sigmiyor = QFontMetricsF(d.yazi).horizontalAdvance(metin) > genislik;
        d.yazi = sigan(d.yazi, metin, genislik);
        d.satirlar << metin;
        return d;
    }
    const QFontMetrics fm(d.yazi);
    QTextLayout dizgi(metin, d.yazi);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    dizgi.setTextOption(secenek);
    dizgi.beginLayout();
    for (int i = 0; i < enFazlaSatir_; ++i) {
        QTextLine satir = dizgi.createLine();
        if (!satir.isValid()) break;
        satir.setLineWidth(genislik);
        if (i == enFazlaSatir_ - 1) {
            // The last line takes the rest, cut at the width.
            QString kalan = metin.mid(satir.textStart());
            kalan.replace(u'\n', u' ');
            // elidedText returns the text unchanged when it fits, so a difference means something
            // was cut.
            const QString kesik = fm.elidedText(kalan, Qt::ElideRight, genislik);
            d.sigmiyor = kesik != kalan;
            d.satirlar << kesik;
        } else {
            // Trimming drops the space at the break, which would otherwise shift right-aligned or
            // centred lines.
            d.satirlar << metin.mid(satir.textStart(), satir.textLength()).trimmed();
        }
    }
    dizgi.endLayout();
    return d;
}

bool Yazi::sigmiyor() const {
    return tasma_ != Tasma::Sar && diz(contentsRect().width() - 2 * margin()).sigmiyor;
}

void Yazi::ipucuGuncelle() {
    if (tasma_ != Tasma::Kisalt) return;
    // Only a tooltip of our own is replaced or taken away.
    if (!toolTip().isEmpty() && toolTip() != verilenIpucu_) return;
    kisayol::ipucuAta(this, sigmiyor() ? text() : QString());
    // Read back from the widget, so the ownership test above compares against what was really set.
    verilenIpucu_ = toolTip();
}

QSize Yazi::sizeHint() const {
    if (tasma_ == Tasma::Sar) return QLabel::sizeHint();
    const QFontMetrics fm(font());
    const int genislik = fm.horizontalAdvance(text()) + yatayPay();
    return {genislik, tasma_ == Tasma::Kisalt && enFazlaSatir_ > 1 ? heightForWidth(genislik)
                                                                   : fm.height() + dikeyPay()};
}

QSize Yazi::minimumSizeHint() const {
    if (tasma_ == Tasma::Sar) return QLabel::minimumSizeHint();
    const QFontMetrics fm(font());
    // Room for the ellipsis, or for a digit drawn small.
    return {fm.horizontalAdvance(QStringLiteral("…")) + yatayPay(), fm.height() + dikeyPay()};
}

bool Yazi::hasHeightForWidth() const {
    if (tasma_ == Tasma::Sar) return QLabel::hasHeightForWidth();
    return tasma_ == Tasma::Kisalt && enFazlaSatir_ > 1;
}

// `genislik` includes the margins, diz wants it without. Three lines with a line spacing of 20 and
// a leading of 2 need 3 * 20 - 2 = 58 plus margins, as no leading follows the last line.
int Yazi::heightForWidth(int genislik) const {
    if (tasma_ == Tasma::Sar) return QLabel::heightForWidth(genislik);
    const QFontMetrics fm(font());
    const qsizetype satirlar = tasma_ == Tasma::Kisalt ? diz(genislik - yatayPay()).satirlar.size() : 1;
    return int(std::max<qsizetype>(1, satirlar)) * fm.lineSpacing() - fm.leading() + dikeyPay();
}

void Yazi::resizeEvent(QResizeEvent* olay) {
    QLabel::resizeEvent(olay);
    ipucuGuncelle();
}

void Yazi::paintEvent(QPaintEvent* olay) {
    if (tasma_ == Tasma::Sar) {
        QLabel::paintEvent(olay);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    const QRect alan = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Dizilis d = diz(alan.width());
    const QFontMetrics fm(d.yazi);
    p.setFont(d.yazi);
    p.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
    const int yukseklik = int(d.satirlar.size()) * fm.lineSpacing() - fm.leading();
    // hizala has already made the side absolute, so this does not mirror it a second time.
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    int y = alan.top();
    // QRect::bottom() lies one short of the edge, hence the + 1. In an area 40 high from 0, a
    // block of 30 starts at 10 when bottom-aligned and at 5 when centred.
    if (a & Qt::AlignBottom)
        y = alan.bottom() + 1 - yukseklik;
    else if (!(a & Qt::AlignTop))
        y = alan.top() + (alan.height() - yukseklik) / 2;
    for (const QString& satir : d.satirlar) {
        const QRect kutu(alan.left(), y, alan.width(), fm.height());
        p.drawText(kutu, int((a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine), satir);
        y += fm.lineSpacing();
    }
}

Simge::Simge(char32_t glif, int boyut, const QColor& renk, QWidget* ebeveyn)
    : QLabel(ebeveyn), glif_(glif), boyut_(boyut), renk_(renk) {
    setFixedSize(boyut, boyut);
    setAlignment(Qt::AlignCenter);
    ciz();
}

void Simge::glifAta(char32_t glif, const QColor& renk) {
    glif_ = glif;
    renk_ = renk;
    ciz();
}

void Simge::changeEvent(QEvent* olay) {
    // Moved to a screen of another pixel ratio: draw the glyph again at its new sharpness.
    if (olay->type() == QEvent::ScreenChangeInternal) ciz();
    QLabel::changeEvent(olay);
}

// An empty brush brings back the bare glyph at its own size, and `kenar` then has no effect on the
// size.
void Simge::zeminAta(const QBrush& zemin, int kenar) {
    zemin_ = zemin;
    kenar_ = kenar;
    setFixedSize(zemin.style() != Qt::NoBrush ? QSize(kenar, kenar) : QSize(boyut_, boyut_));
    ciz();
}

void Simge::ciz() {
    const qreal oran = devicePixelRatioF();
    const QPixmap glif = tema::ikonResmi(glif_, boyut_, renk_, oran);
    if (zemin_.style() == Qt::NoBrush) {
        setPixmap(glif);
        return;
    }
    // The pixmap is sized in device pixels but painted in logical ones: side 40 at ratio 1.5 gives
    // 60 pixels, and a glyph of 24 is inset by (40 - 24) / 2 = 8.
    QPixmap resim(QSize(kenar_, kenar_) * oran);
    resim.setDevicePixelRatio(oran);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(zemin_);
    p.drawEllipse(QRectF(0, 0, kenar_, kenar_));
    const qreal pay = (kenar_ - boyut_) / 2.0;
    p.drawPixmap(QPointF(pay, pay), glif);
    // Painting must end before the pixmap is handed to the label.
    p.end();
    setPixmap(resim);
}

IleriSimgesi::IleriSimgesi(int boyut, const QColor& renk, QWidget* ebeveyn)
    : Simge(tema::glif::ileri, boyut, renk, ebeveyn) {
    // The base constructor drew the left-to-right glyph; this corrects it for the actual
    // direction.
    glifAta(yonunde(layoutDirection()), renk);
}

char32_t IleriSimgesi::yonunde(Qt::LayoutDirection yon) {
    return yon == Qt::RightToLeft ? tema::glif::ileriTers : tema::glif::ileri;
}

void IleriSimgesi::changeEvent(QEvent* olay) {
    // Redraws only when the direction calls for the other glyph, and keeps the current colour.
    if (olay->type() == QEvent::LayoutDirectionChange && glif() != yonunde(layoutDirection()))
        glifAta(yonunde(layoutDirection()), renk());
    Simge::changeEvent(olay);
}
