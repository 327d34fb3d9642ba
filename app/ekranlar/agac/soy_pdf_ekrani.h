#pragma once
// Adding people and family links from the lineage document of the population registry: the
// service reads the PDF and answers a preview, the user unticks whom not to add, and only the
// confirmation changes the tree. One document per visit: another needs the screen anew.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class QCheckBox;
class QPushButton;
class QVBoxLayout;
class DonenHalka;
class Rotalar;
class SatirListesi;
class Yazi;
struct Baglam;

namespace soy_pdf_ekrani {
// A date as the preview shows it: the year alone for the precision "yil", else day first with
// dots ("1950-03-05" → "05.03.1950"), a text shorter than ten characters as it is. This fixed
// form does not follow the user's date format.
QString tarihMetni(const QString& tarih, const QString& hassasiyet);
// The line under a person's name: kinship, birth, "† " and death, whom it will be matched with.
QString altBaslik(const Kayit& kisi);
// Registers agac_rotalari::soyPdf.
void kaydet(Rotalar& rotalar);
}  // namespace soy_pdf_ekrani

// The skipped rows in the order they were unticked; ticking one again takes it out.
class AtlananSiralar {
public:
    void ayarla(int sira, bool atla);
    bool atlaniyor(int sira) const { return siralar_.contains(sira); }
    const QList<int>& siralar() const { return siralar_; }
    void temizle() { siralar_.clear(); }

private:
    QList<int> siralar_;
};

class SoyPdfEkrani : public Ekran {
    Q_OBJECT
public:
    explicit SoyPdfEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    bool mesgul() const { return mesgul_; }
    const std::optional<Kayit>& onizleme() const { return onizleme_; }
    const AtlananSiralar& atlanan() const { return atlanan_; }

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> sec();
    QCoro::Task<void> uygula();
    void mesgulGuncelle();
    void onizlemeDoldur();

    Baglam& b_;
    bool mesgul_ = false;
    std::optional<Kayit> onizleme_;
    AtlananSiralar atlanan_;

    // Of the current build.
    QWidget* giris_ = nullptr;
    QWidget* onizlemeSayfasi_ = nullptr;
    SatirListesi* satirlar_ = nullptr;
    int doldurulan_ = 0;  // rows filled so far by the reload under way
    Yazi* ozet_ = nullptr;
    QPushButton* oku_ = nullptr;
    DonenHalka* okuHalkasi_ = nullptr;
    QPushButton* ekle_ = nullptr;
};
