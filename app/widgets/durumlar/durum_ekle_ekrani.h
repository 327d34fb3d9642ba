#pragma once
// Writing a new status for the selected tree: a text of up to 500 characters on a colour of the
// tree's list, or a photo from the gallery with an optional caption. Pushed over the window; it
// closes with true once a status was posted, and gives nothing when the user leaves it.

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QStringList>
#include <optional>

#include "core/cerceve/ekran.h"

class Dokunulur;
class DonenHalka;
class Dugme;
class IkonDugme;
class QTextEdit;
class Yazi;
struct Baglam;

class DurumEkleEkrani : public Ekran {
    Q_OBJECT
public:
    // `renkler`: the colour texts to offer, at least one.
    DurumEkleEkrani(Baglam& b, QStringList renkler, QWidget* ebeveyn = nullptr);

    int seciliRenk() const { return secili_; }
    void renkSec(int sira);
    // The photo to send (a JPEG prepared from the picked file), none in the text form.
    const std::optional<QString>& foto() const { return foto_; }
    const QImage& fotoResmi() const { return fotoResmi_; }
    bool mesgul() const { return mesgul_; }
    // What the page is drawn on: the chosen colour, black once a photo is picked.
    QColor zemin() const;

    QCoro::Task<void> fotoSec();
    void medyaKaldir();
    QCoro::Task<void> paylas();

    static constexpr int kEnFazla = 500;
    // What the picker hands on: at most this wide, as a JPEG of this quality.
    static constexpr int kFotoGenislik = 2000;
    static constexpr int kFotoKalite = 88;

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void showEvent(QShowEvent* olay) override;

private:
    void formGuncelle();
    void mesgulGuncelle();

    Baglam& b_;
    QStringList renkler_;
    int secili_ = 0;
    std::optional<QString> foto_;
    QImage fotoResmi_;
    bool mesgul_ = false;
    QTextEdit* metin_;  // kept across builds, with its text

    // The content of this build.
    QWidget* zeminWidget_ = nullptr;
    Dugme* paylasDugmesi_ = nullptr;
    DonenHalka* donen_ = nullptr;
    QWidget* fotoGorunumu_ = nullptr;
    QWidget* ustBosluk_ = nullptr;
    QWidget* altBosluk_ = nullptr;
    QWidget* metinKutusu_ = nullptr;
    QWidget* renkSeridi_ = nullptr;
    QList<Dokunulur*> noktalar_;
    Dugme* kaldirDugmesi_ = nullptr;
};
