#pragma once
// The AI's life-story draft of one person, from the person's record as the profile has it: the
// draft is asked for, followed while it is written, edited and stored as the biography, after
// the biography or in its place. The screen reads the record it was given and never the person
// again; it closes with true after a save.
//
// On opening it takes up the person's running draft job, or, with none, shows the newest ready
// draft. A ready job's draft replaces the field, the user's edits included.

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class GradButon;
class QPushButton;
class SatirliAlan;
class Yazi;
class YzTakip;
struct Baglam;

namespace hayat_hikayesi_ekrani {

// The biography to store: the draft alone, or after the one there is, a blank line between.
QString biyografi(const QString& mevcut, const QString& taslak, bool sonunaEkle);

}  // namespace hayat_hikayesi_ekrani

class HayatHikayesiEkrani : public Ekran {
    Q_OBJECT
public:
    HayatHikayesiEkrani(Baglam& b, Kayit kisi, QWidget* ebeveyn = nullptr);
    ~HayatHikayesiEkrani() override;

    const Kayit& is() const { return is_; }
    bool taslakGosteriliyor() const { return taslakGosterildi_; }
    bool mesgul() const { return mesgul_; }

    static constexpr int kEnAzSatir = 8;
    static constexpr int kEnCokSatir = 30;

Q_SIGNALS:
    // The opening's take-up, a draft request and a save have each ended (for tests).
    void devralindi();
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> devral();
    QCoro::Task<void> iste();
    void izle(qint64 isId);
    QCoro::Task<void> kaydet(bool sonunaEkle);
    std::optional<qint64> agacId() const;
    // The person's biography as given, trimmed.
    QString biyo() const;

    Baglam& b_;
    Kayit kisi_;
    SatirliAlan* taslak_;
    std::unique_ptr<YzTakip> takip_;
    Kayit is_;
    bool taslakGosterildi_ = false;
    bool mesgul_ = false;

    // Of the current build; set by kur().
    GradButon* iste_ = nullptr;
    Yazi* durum_ = nullptr;
    QWidget* taslakAlani_ = nullptr;
    QPushButton* sonunaEkle_ = nullptr;
    QPushButton* yerineKoy_ = nullptr;
};
