#pragma once
// The views the person records share across languages and countries: the frame of the sheets
// that add or change one piece of a record (a name, a source, a place, a translation), and the
// row of badges naming the languages a memory is translated into.
//
// A sheet's body is built once; its controls show or hide what they govern themselves. The
// save is the caller's: it reads the fields before its first await, so that it can run to its
// end even when the user dismisses the sheet meanwhile.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

class Dugme;
class Kayit;
class KaydirmaSayfasi;
class Yazi;
struct Baglam;

namespace uluslar {

// Makes the body over the sheet's content widget (its parent to be).
using GovdeKurucu = std::function<QWidget*(QWidget* sayfa)>;
// Saves what the body holds; fails by throwing (an ApiHata: a local check or the service's).
using KayitEylemi = std::function<QCoro::Task<void>()>;

// Opens the sheet: the title, the body and "Kaydet" over the window's bottom edge. True only
// when a save succeeded while it was open; Esc, a click outside or a save still running when
// it went give false. A failed save keeps it open, as typed, and shows the error.
QCoro::Task<bool> sayfa(Baglam& b, QString baslik, GovdeKurucu govde, KayitEylemi kaydet);

// One badge per code, in order: the translate icon and the language's name (uluslar::dilAd
// over the session's languages), grey on beige, wrapping with 4 px between them both ways.
// Items that are not text are taken as their text; an empty list gives an empty row.
QWidget* ceviriDilCipleri(const Baglam& b, const Kayit& kodlar, QWidget* ebeveyn = nullptr);

inline constexpr int kCipAraligi = 4;

}  // namespace uluslar

// The sheet's content: the grip, then, scrolling, the title, the body and "Kaydet".
class UluslarSayfasi : public QWidget {
    Q_OBJECT
public:
    UluslarSayfasi(Baglam& b, const QString& baslik, const uluslar::GovdeKurucu& govde,
                   uluslar::KayitEylemi kaydet, QWidget* ebeveyn = nullptr);

    bool kaydediliyor() const { return kaydediliyor_; }
    Yazi* baslik() const { return baslik_; }
    QWidget* govde() const { return govde_; }
    Dugme* kaydetDugmesi() const { return kaydet_; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void kayitBitti();  // after each failed save (for tests)

private:
    QCoro::Task<void> kaydetBas();
    void durumGuncelle();

    Baglam& b_;
    uluslar::KayitEylemi eylem_;
    bool kaydediliyor_ = false;
    KaydirmaSayfasi* kaydirma_;
    Yazi* baslik_;
    QWidget* govde_ = nullptr;
    Dugme* kaydet_;
};
