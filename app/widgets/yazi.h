#pragma once
// The text view of every screen. Always plain text: a name, a memory or a language pack's
// text from the service is never read as markup. Font and colour come from a theme role, so
// the text scale and the look follow the theme.

#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QStringList>

#include "core/cerceve/tema.h"

class Yazi : public QLabel {
    Q_OBJECT
public:
    explicit Yazi(const QString& metin = {}, tema::Rol rol = tema::Rol::Govde, QWidget* ebeveyn = nullptr);

    // Body text wrapping at words: a paragraph, an explanation under a heading. `hiza`, when
    // given, in place of the leading edge (Qt::AlignCenter for a centred message).
    static Yazi* paragraf(const QString& metin, tema::Rol rol = tema::Rol::Govde, QWidget* ebeveyn = nullptr,
                          Qt::Alignment hiza = {});
    // The secondary note: a paragraph in grey, smaller than the body by default (a hint under a
    // control, a line standing for an empty list).
    static Yazi* ikincil(const QString& metin, tema::Rol rol = tema::Rol::GovdeKucuk,
                         QWidget* ebeveyn = nullptr, Qt::Alignment hiza = {});

    tema::Rol rol() const { return rol_; }
    void rolAta(tema::Rol rol);
    // One of the theme's named colours (tema::renk) in place of the role's own.
    void renkAta(const QColor& renk);
    QColor renk() const { return renk_; }

    // ---- Texts that may not fit (opt-in; set the text through Yazi::setText) ----
    // At most `enFazlaSatir` lines (wrapped at words when more than one), the last cut with "…";
    // while the text is cut its whole text is the tooltip.
    void kisaltAta(int enFazlaSatir = 1);
    // One line whose font shrinks until the whole text fits: nothing of it, a number least of
    // all, is ever cut away.
    void sigdirAta();
    // `yazi` made smaller in small steps until `metin` fits `genislik` on one line (as it is when
    // it fits already): for a label that must be read whole, never cut, painted ones too.
    static QFont sigan(const QFont& yazi, const QString& metin, qreal genislik);
    // Whether the text as laid out now is cut (kisaltAta) or drawn smaller (sigdirAta).
    bool sigmiyor() const;
    void setText(const QString& metin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int genislik) const override;

protected:
    void changeEvent(QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    // Qt aligns a label by its text's own direction; a page laid out right to left wants its
    // Latin names at the right edge too, so "leading" is turned into the page's side here.
    void hizala();
    // Plain text is the point of this view; rich text is built by our code elsewhere.
    using QLabel::setTextFormat;
    tema::Rol rol_;
    QColor renk_;
    Qt::Alignment istenen_;  // as asked, leading or trailing relative to the page
    Qt::Alignment verilen_;  // what hizala made of it

    enum class Tasma { Sar, Kisalt, Sigdir };
    struct Dizilis {
        QStringList satirlar;
        QFont yazi;
        bool sigmiyor = false;
    };
    Dizilis diz(int genislik) const;
    int yatayPay() const;
    int dikeyPay() const;
    void ipucuGuncelle();
    Tasma tasma_ = Tasma::Sar;
    int enFazlaSatir_ = 1;
    QString verilenIpucu_;  // the tooltip this view set itself, so a caller's own stays
};

// A glyph of the icon font at a fixed size: a row's leading sign, a strip's icon.
class Simge : public QLabel {
    Q_OBJECT
public:
    Simge(char32_t glif, int boyut, const QColor& renk = tema::renk::yesil, QWidget* ebeveyn = nullptr);

    void glifAta(char32_t glif, const QColor& renk);
    // A filled circle `kenar` across behind the glyph (a profile's sign, a sheet's entry, the
    // guest lock's badge); the view takes the circle's size.
    void zeminAta(const QBrush& zemin, int kenar);
    char32_t glif() const { return glif_; }
    QColor renk() const { return renk_; }
    QBrush zemin() const { return zemin_; }

protected:
    void changeEvent(QEvent* olay) override;

private:
    void ciz();
    char32_t glif_;
    int boyut_;
    QColor renk_;
    QBrush zemin_;  // none: the glyph alone
    int kenar_ = 0;
};

// The chevron at the end of a row that opens something: it points along the reading direction,
// and turns when the page's direction changes.
class IleriSimgesi : public Simge {
    Q_OBJECT
public:
    explicit IleriSimgesi(int boyut, const QColor& renk = tema::renk::gri, QWidget* ebeveyn = nullptr);

protected:
    void changeEvent(QEvent* olay) override;

private:
    static char32_t yonunde(Qt::LayoutDirection yon);
};
