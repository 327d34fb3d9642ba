#pragma once
// A person's memories on the profile, with the way to add one with the person tagged for
// members who may add. It reads the role level whenever it is shown, without following it:
// the profile that holds it draws it again when it changes.

#include <QWidget>
#include <optional>

class AniListesi;
class Dugme;
struct Baglam;

class KisiAnilari : public QWidget {
    Q_OBJECT
public:
    KisiAnilari(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

    AniListesi* liste() const { return liste_; }
    Dugme* ekleDugmesi() const { return ekle_; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void yetkiOku();

    Baglam& b_;
    qint64 kisiId_;
    QWidget* bosluk_;
    QWidget* ekleAlani_;
    Dugme* ekle_;
    AniListesi* liste_;
    std::optional<bool> ekleyebilir_;
};
