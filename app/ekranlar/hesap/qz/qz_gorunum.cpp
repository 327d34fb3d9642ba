/*
 * Supplies the building blocks of the qz pages: a gradient ground with a centred scrolling column,
 * a card, painted controls, and the checks applied to an e-mail field. A framed page comes from
 * cerceveKur(), which calls zeminKur(), adds badge and titles, and ends in kartKur(); the caller
 * then fills the returned card layout. Inputs are made without a parent by girdiYap() and placed
 * by wrapping them in a QzAlan, which shows either a hint or an error below. The layouts returned
 * here belong to their widgets, so callers reach the parent for new children through
 * parentWidget().
 */
#include "ekranlar/hesap/qz/qz_gorunum.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace {

constexpr int kSutunGenisligi = 460;
constexpr int kDugmeYuksekligi = 56;
// Marks the icon action that QzAlan adds, so a later wrapper can tell it from other actions on the
// same input.
const char* const kSimgeOzelligi = "qzSimge";

// The gradient runs corner to corner of the given rectangle, so the page ground and a small button
// each show all three colours.
QLinearGradient egim(const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, tema::renk::qzMor);
    g.setColorAt(0.55, tema::renk::pembe);
    g.setColorAt(1, tema::renk::qzTuruncu);
    return g;
}

// The colour is taken by value, so the caller's own stays opaque.
QColor solgun(QColor renk, int alfa) {
    renk.setAlpha(alfa);
    return renk;
}

}  // namespace

QzZemin::QzZemin(QWidget* ebeveyn) : QWidget(ebeveyn) { setObjectName(QStringLiteral("qzZemin")); }

void QzZemin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), egim(rect()));
}

// The layout holds only the hidden ring; icon and label are drawn in paintEvent(), which is why
// they take no part in the layout.
QzGradDugme::QzGradDugme(const QString& yazi, char32_t glif, QWidget* ebeveyn)
    : QPushButton(yazi, ebeveyn), glif_(glif) {
    setCursor(Qt::PointingHandCursor);
    setFont(tema::stil(tema::Rol::Vurgu).yazi);
    setMinimumHeight(kDugmeYuksekligi);
    setMaximumHeight(kDugmeYuksekligi);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    halka_ = new DonenHalka(22, tema::renk::beyaz, this);
    halka_->hide();
    d->addWidget(halka_, 0, Qt::AlignCenter);
}

void QzGradDugme::mesgulAta(bool mesgul) {
    mesgul_ = mesgul;
    // Ending the busy state always enables the button, so a caller that wants it disabled for
    // another reason must do that afterwards.
    setEnabled(!mesgul);
    halka_->setVisible(mesgul);
    update();
}

void QzGradDugme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath yol;
    yol.addRoundedRect(r, 16, 16);
    p.fillPath(yol, egim(r));
    // Painting replaces the style's own drawing, so keyboard focus has to be drawn here. The ring
    // sits 3 px further in, and its radius of 13 is 16 - 3, which keeps the corners concentric.
    if (hasFocus()) {
        p.setPen(QPen(tema::renk::beyaz, 2));
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 13, 13);
    }
    // Ground and focus ring stay while busy; only icon and label are left out, so the spinner
    // stands alone.
    if (mesgul_) return;
    const int simge = 22;
    const QFontMetrics fm(font());
    const int bosluk = 10;
    const int yaziGen = fm.horizontalAdvance(text()) + 2;  // rounding must not cut it short
    // Icon, gap and label are centred as one group. In a 300 px button a 120 px label gives 22 +
    // 10 + 122 = 154, starting at x = 73 with the text at 105. In a 200 px button a long label is
    // capped at 176, leaving 144 px for elided text and 12 px free at each side.
    const int toplam = std::min(width() - 24, simge + bosluk + yaziGen);
    const int x0 = (width() - toplam) / 2;
    const bool ters = layoutDirection() == Qt::RightToLeft;
    // Right-to-left swaps the two: the icon takes the right end of the group and the text starts
    // at x0.
    const QRect simgeYeri(ters ? x0 + toplam - simge : x0, (height() - simge) / 2, simge, simge);
    const QRect yaziYeri(ters ? x0 : x0 + simge + bosluk, 0, toplam - simge - bosluk, height());
    p.drawPixmap(simgeYeri, tema::ikonResmi(glif_, simge, tema::renk::beyaz, devicePixelRatioF()));
    p.setFont(font());
    p.setPen(tema::renk::beyaz);
    p.drawText(yaziYeri, Qt::AlignVCenter | Qt::AlignHCenter,
               fm.elidedText(text(), Qt::ElideRight, yaziYeri.width()));
}

QzUyari::QzUyari(QWidget* ebeveyn) : QFrame(ebeveyn), renk_(tema::renk::qzKirmizi) {
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::orta));
    d->setSpacing(tema::aralik::orta);
    simge_ = new Simge(tema::glif::hata, 20, renk_, this);
    yazi_ = new Yazi(QString(), tema::Rol::GovdeKucuk, this);
    yazi_->setWordWrap(true);
    yazi_->setObjectName(QStringLiteral("uyariMetni"));
    d->addWidget(simge_, 0, Qt::AlignTop);
    d->addWidget(yazi_, 1);
}

// Text, colour, icon and accessible name change together, so a screen reader gets the same message
// as the eye; the repaint is for the frame, which is tinted from renk_.
void QzUyari::ata(const QString& metin, const QColor& renk, char32_t glif) {
    renk_ = renk;
    simge_->glifAta(glif, renk);
    yazi_->setText(metin);
    yazi_->renkAta(renk);
    setAccessibleName(metin);
    update();
}

QString QzUyari::metin() const { return yazi_->text(); }

void QzUyari::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 px border wholly inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(solgun(renk_, 0x59), 1));
    p.setBrush(solgun(renk_, 0x17));
    p.drawRoundedRect(r, 12, 12);
}

QzAlan::QzAlan(TnGirdi* girdi, const QString& etiket, char32_t glif, QWidget* ebeveyn)
    : QWidget(ebeveyn), girdi_(girdi) {
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::dar);
    girdi_->etiketAta(etiket);
    // Made once, placed at every build: the sign of the last build steps aside.
    for (QAction* a : girdi_->actions()) {
        // Only marked actions are removed, so others on the input survive a rebuild. The loop
        // walks the list that actions() returned by value, so removing from the input does not
        // disturb it.
        if (a->property(kSimgeOzelligi).toBool()) {
            girdi_->removeAction(a);
            a->deleteLater();
        }
    }
    QAction* simge = girdi_->addAction(tema::ikon(glif, tema::renk::qzMor), QLineEdit::LeadingPosition);
    simge->setProperty(kSimgeOzelligi, true);
    // Adding the input to this layout makes it a child of this wrapper, taking it from any earlier
    // one. It is then destroyed with the wrapper unless it is moved out first.
    d->addWidget(girdi_);
    alt_ = new Yazi(QString(), tema::Rol::Dipnot, this);
    // The name derives from the input's, which must therefore be set before wrapping; an input
    // named "ad" gets a line named "adAlt".
    alt_->setObjectName(girdi_->objectName() + QStringLiteral("Alt"));
    alt_->setWordWrap(true);
    alt_->hide();
    d->addWidget(alt_);
}

// Setting a hint also clears an error being shown, since the line is redrawn through hataAta()
// with none.
void QzAlan::notAta(const QString& metin) {
    not_ = metin;
    hataAta(std::nullopt);
}

// An error takes the place of the hint, and nullopt brings the hint back. With neither text the
// line is hidden and takes no space. The same text goes to the accessible description.
void QzAlan::hataAta(const std::optional<QString>& hata) {
    tema::turAta(girdi_, hata ? tema::Tur::QzGirdiHata : tema::Tur::QzGirdi);
    girdi_->setAccessibleDescription(hata.value_or(not_));
    const QString metin = hata.value_or(not_);
    alt_->setText(metin);
    alt_->renkAta(hata ? tema::renk::qzKirmizi : tema::renk::gri);
    alt_->setVisible(!metin.isEmpty());
}

namespace qz_gorunum {

// Returns the layout of the centred column, not of the page, so that callers add below what is
// already there.
QVBoxLayout* zeminKur(const QzHesap& h, QWidget* sayfa, bool geriDugmesi) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* zemin = new QzZemin(sayfa);
    dis->addWidget(zemin);
    auto* izgara = new QGridLayout(zemin);
    izgara->setContentsMargins(0, 0, 0, 0);

    auto* kaydirma = new OrtaSutunSayfasi(kSutunGenisligi, zemin);
    kaydirma->setObjectName(QStringLiteral("qzKaydirma"));
    // The page opens on its first field, not on the scroll area around it.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // The scroll page paints the window's ground, which would hide the gradient behind it.
    QPalette seffaf = kaydirma->palette();
    seffaf.setColor(QPalette::Window, Qt::transparent);
    kaydirma->setPalette(seffaf);
    kaydirma->duzen()->setContentsMargins(tema::aralik::ferah, tema::aralik::formUstu, tema::aralik::ferah,
                                          tema::aralik::dev);
    kaydirma->duzen()->addStretch(1);
    kaydirma->sutun()->setObjectName(QStringLiteral("qzSutun"));
    QVBoxLayout* d = kaydirma->sutunDuzeni();
    // Page and back button share this single grid cell, which lets the button float over the
    // scrolling column.
    izgara->addWidget(kaydirma, 0, 0);

    if (geriDugmesi) {
        // Over the column's top margin, at the start of the top edge.
        auto* ust = new QWidget(zemin);
        auto* ud = new QHBoxLayout(ust);
        ud->setContentsMargins(tema::pay::esit(tema::aralik::kucuk));
        const bool ters = QApplication::layoutDirection() == Qt::RightToLeft;
        auto* geri = new IkonDugme(ters ? tema::glif::geriTers : tema::glif::geri,
                                   h.tr(QStringLiteral("Geri")), ust, tema::renk::beyaz);
        geri->setObjectName(QStringLiteral("geriDugmesi"));
        tema::turAta(geri, tema::Tur::QzGeri);
        // The button is also the context object, so the connection ends with it and the captured
        // pointer cannot outlive it.
        QObject::connect(geri, &QToolButton::clicked, geri, [geri] { Gezgin::kapat(geri); });
        ud->addWidget(geri);
        // The alignment keeps the strip at its own size in the corner; filling the cell, it would
        // lie over the page and take its clicks.
        izgara->addWidget(ust, 0, 0, Qt::AlignTop | Qt::AlignLeading);
        ust->raise();
    }
    return d;
}

QVBoxLayout* kartKur(QBoxLayout* sutun, QWidget* ebeveyn) {
    auto* kart = new QFrame(ebeveyn);
    kart->setObjectName(QStringLiteral("qzKart"));
    tema::turAta(kart, tema::Tur::QzKart);
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(tema::aralik::buyuk, tema::aralik::buyuk, tema::aralik::buyuk, tema::aralik::ferah);
    d->setSpacing(tema::aralik::rahat);
    sutun->addWidget(kart);
    return d;
}

// Badge and titles stand on the gradient in white, above the card. The returned layout is the
// card's, so what the caller adds lands inside the card.
QVBoxLayout* cerceveKur(const QzHesap& h, QWidget* sayfa, const QString& baslik, const QString& altBaslik,
                        char32_t glif) {
    QVBoxLayout* sutun = zeminKur(h, sayfa, true);
    QWidget* ebeveyn = sutun->parentWidget();
    auto* rozet = new Simge(glif, 40, tema::renk::beyaz, ebeveyn);
    rozet->setObjectName(QStringLiteral("qzRozet"));
    rozet->zeminAta(QBrush(tema::renk::qzRozet), 84);
    sutun->addWidget(rozet, 0, Qt::AlignHCenter);
    auto* b = new Yazi(baslik, tema::Rol::Gosterim, ebeveyn);
    b->setObjectName(QStringLiteral("qzBaslik"));
    b->renkAta(tema::renk::beyaz);
    b->setAlignment(Qt::AlignHCenter);
    b->setWordWrap(true);
    sutun->addWidget(b);
    auto* a = new Yazi(altBaslik, tema::Rol::Govde, ebeveyn);
    a->setObjectName(QStringLiteral("qzAltBaslik"));
    a->renkAta(tema::renk::beyaz);
    a->setAlignment(Qt::AlignHCenter);
    a->setWordWrap(true);
    sutun->addWidget(a);
    sutun->addSpacing(tema::aralik::kucuk);
    return kartKur(sutun, ebeveyn);
}

Dugme* cizgiliDugme(const QString& yazi, char32_t glif, QWidget* ebeveyn) {
    auto* d = new Dugme(yazi, DugmeTuru::Cizgili, ebeveyn);
    tema::turAta(d, tema::Tur::QzCizgili);
    d->setIcon(tema::ikon(glif, tema::renk::qzMor));
    return d;
}

Dugme* metinDugmesi(const QString& yazi, QWidget* ebeveyn) {
    auto* d = new Dugme(yazi, DugmeTuru::Metin, ebeveyn);
    tema::turAta(d, tema::Tur::QzMetin);
    return d;
}

// Both widgets are built hidden at the head of the form, so an alert can later be shown in place
// without rebuilding or inserting anything.
FormBasi formBasiKur(const QzHesap& h, QVBoxLayout* form, QWidget* kart) {
    FormBasi bas{};
    bas.uyari = new QzUyari(kart);
    bas.uyari->setObjectName(QStringLiteral("uyari"));
    bas.uyari->hide();
    form->addWidget(bas.uyari);
    bas.onayYeniden =
        cizgiliDugme(h.tr(QStringLiteral("Onay e-postasını yeniden gönder")), tema::glif::gelenKutusu, kart);
    bas.onayYeniden->setObjectName(QStringLiteral("onayYeniden"));
    bas.onayYeniden->hide();
    form->addWidget(bas.onayYeniden);
    return bas;
}

TnGirdi* girdiYap(const char* ad) {
    // No parent is given: the caller owns the input until a layout takes it in.
    auto* g = new TnGirdi(QString());
    g->setObjectName(QLatin1String(ad));
    g->setMinimumHeight(52);
    tema::turAta(g, tema::Tur::QzGirdi);
    return g;
}

// Returns the message to show, or nullopt when the text passes. Outer spaces are ignored; exactly
// one @ is needed, with text before it and a dot inside the part after it, so a domain without a
// dot is refused. The pattern is static and built once.
std::optional<QString> epostaDenetle(const QzHesap& h, const QString& metin) {
    static const QRegularExpression desen(QStringLiteral(R"(^[^@\s]+@[^@\s]+\.[^@\s]+$)"));
    const QString t = metin.trimmed();
    if (t.isEmpty()) return h.tr(QStringLiteral("E-posta adresinizi yazın."));
    if (!desen.match(t).hasMatch()) return h.tr(QStringLiteral("Geçerli bir e-posta girin."));
    return std::nullopt;
}

QString epostaGidecek(const QString& metin) { return metin.trimmed().toLower(); }

Kayit epostaAlanlari(const QString& metin) {
    Kayit alanlar = Kayit::nesne();
    alanlar.ata("eposta", epostaGidecek(metin));
    return alanlar;
}

// Keeps a reply that carries no code (nullopt) apart from one whose code is an empty text.
std::optional<QString> kodu(const Kayit& yanit) {
    const Kayit kod = yanit["kod"];
    return kod.yok() ? std::nullopt : std::optional<QString>(kod.metin());
}

}  // namespace qz_gorunum
