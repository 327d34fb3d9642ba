#pragma once
// The look the shared account screens share, apart from the application's theme: the
// diagonal violet-pink-orange page, the white card, the gradient button, the message line and
// a field with its note or error under it; and the e-mail check of both forms. Every text they
// show has been through the module's catalogue (QzHesap::tr) already; the few texts of their
// own go through the one the page hands in.

#include <QColor>
#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/istemci/kayit.h"

class DonenHalka;
class QBoxLayout;
class QVBoxLayout;
class Simge;
class TnGirdi;
class Yazi;
class Dugme;
class QzHesap;

// The page's gradient, corner to corner.
class QzZemin : public QWidget {
    Q_OBJECT
public:
    explicit QzZemin(QWidget* ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The page's one main action: full width, 56 high, on the gradient; a white spinner instead
// of its words while busy, when a press does nothing.
class QzGradDugme : public QPushButton {
    Q_OBJECT
public:
    QzGradDugme(const QString& yazi, char32_t glif, QWidget* ebeveyn = nullptr);

    void mesgulAta(bool mesgul);
    bool mesgul() const { return mesgul_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    char32_t glif_;
    bool mesgul_ = false;
    DonenHalka* halka_;
};

// A line of words with an icon, in one colour on a faint tint of it with a thin line of it.
class QzUyari : public QFrame {
    Q_OBJECT
public:
    explicit QzUyari(QWidget* ebeveyn = nullptr);

    void ata(const QString& metin, const QColor& renk, char32_t glif);
    QString metin() const;
    QColor renk() const { return renk_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor renk_;
    Simge* simge_;
    Yazi* yazi_;
};

// A text field with its note (grey) or its check's message (red) under it. The field is the
// screen's own, kept across builds; this only places it.
class QzAlan : public QWidget {
    Q_OBJECT
public:
    QzAlan(TnGirdi* girdi, const QString& etiket, char32_t glif, QWidget* ebeveyn = nullptr);

    void notAta(const QString& not_);
    // The check's message, none when it passed.
    void hataAta(const std::optional<QString>& hata);
    Yazi* altYazi() const { return alt_; }

private:
    TnGirdi* girdi_;
    Yazi* alt_;
    QString not_;
};

namespace qz_gorunum {

// Lays the gradient into `sayfa` with a centred scrolling column at most 460 wide, and a back
// button at the top's start when asked; gives the column's layout.
QVBoxLayout* zeminKur(const QzHesap& h, QWidget* sayfa, bool geriDugmesi);
// The page of the forms: the column with the icon in its badge, the title, the line under it
// and the white card; gives the card's layout, for the form.
QVBoxLayout* cerceveKur(const QzHesap& h, QWidget* sayfa, const QString& baslik, const QString& altBaslik,
                        char32_t glif);
// The white card in `sutun`; gives its layout.
QVBoxLayout* kartKur(QBoxLayout* sutun, QWidget* ebeveyn);

// An outlined or a plain-words button in the module's violet.
Dugme* cizgiliDugme(const QString& yazi, char32_t glif, QWidget* ebeveyn);
Dugme* metinDugmesi(const QString& yazi, QWidget* ebeveyn);

// The top of both forms: the message line and the resend of the confirmation link, both
// hidden until an answer asks for them; the caller connects the resend.
struct FormBasi {
    QzUyari* uyari;
    Dugme* onayYeniden;
};
FormBasi formBasiKur(const QzHesap& h, QVBoxLayout* form, QWidget* kart);

// The field both forms make: an input held across builds.
TnGirdi* girdiYap(const char* ad);

// The e-mail check of both forms: the message of a failed check, none when it passes.
std::optional<QString> epostaDenetle(const QzHesap& h, const QString& metin);
// The address as it is sent: trimmed and in lower case.
QString epostaGidecek(const QString& metin);
// The fields of a request that names only the address, as it is sent.
Kayit epostaAlanlari(const QString& metin);
// An answer's `kod` as text, none when it has none.
std::optional<QString> kodu(const Kayit& yanit);

}  // namespace qz_gorunum
