#pragma once
// Buttons by kind. Their look is the theme's (the "tnTur" property its style sheet selects
// on); their accessible name is their words, or an icon button's tooltip.

#include <QPushButton>
#include <QToolButton>

#include "core/cerceve/tema.h"

enum class DugmeTuru {
    Dolu,     // green, for the one main action of a page
    Tehlike,  // filled red, for confirming a removal
    Cizgili,  // outlined, for a second action
    Metin,    // plain green words, for a minor action
    Cip,      // fully rounded, checkable: a filter or a choice among few

    TehlikeCizgili,  // outlined in red, for leaving something
    Gradyan,         // filled with the green-to-copper gradient, for a page's signature action
};

class Dugme : public QPushButton {
    Q_OBJECT
public:
    explicit Dugme(const QString& yazi, DugmeTuru tur = DugmeTuru::Dolu, QWidget* ebeveyn = nullptr);

    DugmeTuru tur() const { return tur_; }
    void turAta(DugmeTuru tur);

    // Words that may be longer than the room given (a surname in them): cut with an ellipsis
    // when the button is laid out narrower than it asks, the whole words then in its tooltip.
    // Its accessible name stays the whole words.
    void kisaltAta();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void kisaltmayiGuncelle();

    DugmeTuru tur_;
    QString tamMetin_;  // set by kisaltAta: the words before any cut
};

// An icon without words (a top bar's action, a refresh): its tooltip is its accessible name.
class IkonDugme : public QToolButton {
    Q_OBJECT
public:
    IkonDugme(char32_t glif, const QString& ipucu, QWidget* ebeveyn = nullptr,
              const QColor& renk = tema::renk::yesil);

    void ipucuAta(const QString& ipucu);
    // The tooltip shows `tuslar` after the name (the name itself stays as it is).
    void tuslarAta(const QKeySequence& tuslar);
    void glifAta(char32_t glif, const QColor& renk = tema::renk::yesil);

    static constexpr int kIkon = 24;

protected:
    void changeEvent(QEvent* olay) override;

private:
    void zeminiDuzTut();
};
