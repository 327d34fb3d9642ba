#pragma once
// A small coloured badge: a fully rounded pill holding an optional icon and a short text, only
// as wide as its content. Three named variants fix the colours of approvals (green), waits
// (gold) and requested corrections (red); other badges pass colours of their own.

#include <QColor>
#include <QString>
#include <QWidget>

#include "core/cerceve/tema.h"

class Kayit;

class Rozet : public QWidget {
    Q_OBJECT
public:
    // `ikon` is a glyph of the icon font (tema::glif), 0 for none.
    Rozet(QString metin, QColor zemin, QColor renk, char32_t ikon = 0, QWidget* ebeveyn = nullptr);

    static Rozet* yesil(const QString& metin, char32_t ikon = 0, QWidget* ebeveyn = nullptr);
    static Rozet* altin(const QString& metin, char32_t ikon = 0, QWidget* ebeveyn = nullptr);
    static Rozet* kirmizi(const QString& metin, QWidget* ebeveyn = nullptr);

    QString metin() const { return metin_; }
    // New words for a kept badge (a count that changed).
    void metinAta(const QString& metin);
    QColor zemin() const { return zemin_; }
    QColor renk() const { return renk_; }
    char32_t ikon() const { return ikon_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal kYaricap = 99;
    static constexpr int kYatayBosluk = 9;
    static constexpr int kDikeyBosluk = 3;
    static constexpr int kIkonBoyut = 13;
    static constexpr int kIkonAralik = 4;
    static QFont yazi();  // the badges' role, tema::Rol::EtiketKucuk

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString metin_;
    QColor zemin_;
    QColor renk_;
    char32_t ikon_;
};

namespace yardimci {
// The approval badge of a person record, from `bagli` (linked to a member's account) and
// `onay_durum`; null when the record has none. The caller owns the badge.
Rozet* onayRozet(const Kayit& kisi, QWidget* ebeveyn = nullptr);
}  // namespace yardimci
