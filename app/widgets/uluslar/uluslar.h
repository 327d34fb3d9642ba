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
#include <optional>
#include <vector>

#include "core/istemci/kayit.h"
#include "core/model/uluslar.h"

class Api;
class Dugme;
class KaydirmaSayfasi;
class QBoxLayout;
class QComboBox;
class QPlainTextEdit;
class TnGirdi;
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

// "Ad ekle": another name of the person, posted as kisi_ad_ekle. Both sheets wait for the
// option labels first; when those fail the error shows over `acan` and no sheet opens (false),
// and when `acan` has gone meanwhile nothing opens either. True only after a save.
QCoro::Task<bool> adEkleSayfasi(Baglam& b, QWidget* acan, qint64 agacId, qint64 kisiId);
// "Kaynak ekle": a source for the person or one fact of them, posted as kaynak_ekle; it may
// point to a document of the tree's archive (kaynak_belgeler, read at each opening; a failed
// read only leaves that choice out).
QCoro::Task<bool> kaynakEkleSayfasi(Baglam& b, QWidget* acan, qint64 agacId, qint64 kisiId);

// What the sheets' bodies are made of: a dropdown under its label, which names it for
// assistive tools; a one-line field that takes at most `enFazla` characters.
QComboBox* secimKutusu(QBoxLayout* d, const QString& baslik, const char* ad, QWidget* ebeveyn);
TnGirdi* girdi(const QString& etiket, int enFazla, const char* ad, QWidget* ebeveyn);
// Posts a sheet's request; a request that could not be read fails as the service's refusal.
QCoro::Task<void> gonder(Api* api, QString eylem, Kayit istek);

// "Çeviri ekle", or "Çeviriyi düzenle" for `mevcut`: a translation of the memory's title and
// text, posted as ani_ceviri_kaydet; an edited translation keeps its language. True only after
// a save.
QCoro::Task<bool> ceviriSayfasi(Baglam& b, qint64 agacId, qint64 aniId, std::optional<Kayit> mevcut = {});

inline constexpr int kCeviriBaslikSiniri = 160;
inline constexpr int kCeviriMetinSiniri = 10000;
inline constexpr int kCeviriMetinSatiri = 6;

inline constexpr int kAdSiniri = 120;
inline constexpr int kDilKoduSiniri = 10;
inline constexpr int kAdNotuSiniri = 160;
inline constexpr int kAciklamaSiniri = 500;
inline constexpr int kKaynakAdiSiniri = 200;
inline constexpr int kSayfaNoSiniri = 100;

}  // namespace uluslar

// The body of "Ad ekle": empty fields, the first name kind, no alphabet ("Belirtilmemiş").
class AdGovdesi : public QWidget {
    Q_OBJECT
public:
    explicit AdGovdesi(const uluslar::Secenekler& secenekler, QWidget* ebeveyn = nullptr);

    // The request, its keys in the service's order. Throws ApiHata "ad_gerekli" when both
    // names are blank.
    Kayit istek(qint64 agacId, qint64 kisiId) const;

private:
    TnGirdi* ad_;
    TnGirdi* soyad_;
    QComboBox* tur_;
    QComboBox* alfabe_;
    TnGirdi* dil_;
    TnGirdi* not_;
};

// The body of "Kaynak ekle": the fact "genel" (else the first, else none), no kind, no
// document; the archive's dropdown only when `belgeler` is not empty.
class KaynakGovdesi : public QWidget {
    Q_OBJECT
public:
    KaynakGovdesi(const uluslar::Secenekler& secenekler, const std::vector<Kayit>& belgeler,
                  QWidget* ebeveyn = nullptr);

    // The request, its keys in the service's order; `medya_id` only for a chosen document.
    // Throws ApiHata "tur_sec" while no kind is chosen.
    Kayit istek(qint64 agacId, qint64 kisiId) const;

    QComboBox* belgeKutusu() const { return belge_; }

private:
    QComboBox* alan_;
    QComboBox* tur_;
    QPlainTextEdit* aciklama_;
    TnGirdi* baslik_;
    TnGirdi* sayfa_;
    QComboBox* belge_ = nullptr;
};

// The body of a memory's translation: the language (`mevcut`'s, else the interface's; a code the
// list lacks is put first; fixed when editing), the title and the text.
class CeviriGovdesi : public QWidget {
    Q_OBJECT
public:
    CeviriGovdesi(const QList<DilBilgisi>& diller, const QString& arayuzDili,
                  const std::optional<Kayit>& mevcut, QWidget* ebeveyn = nullptr);

    // The request, its keys in the service's order. Throws ApiHata "baslik_gerekli" for a blank
    // title.
    Kayit istek(qint64 agacId, qint64 aniId) const;

    QComboBox* dilKutusu() const { return dil_; }

private:
    QComboBox* dil_;
    TnGirdi* baslik_;
    QPlainTextEdit* metin_;
};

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
