#pragma once
// The place sheet: adds a place of a person's life or changes one (the record `yer`), at the
// level of country, region and town only. The person profile opens it for a place of its
// answer's `kisi.yerler`, or with none to add one, and reloads itself after a true result.

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include "core/istemci/kayit.h"
#include "core/model/uluslar.h"

class QComboBox;
class TnGirdi;
class QPlainTextEdit;
struct Baglam;

namespace yerler {

// The sheet over the session's window: "Yer ekle" for a none `yer`, else "Yeri düzenle" for
// it. Sends kisi_yer_ekle or kisi_yer_guncelle with `agacId` and `kisiId`; true only when that
// succeeded while the sheet was open.
QCoro::Task<bool> yerSayfasi(Baglam& b, qint64 agacId, qint64 kisiId, Kayit yer = {});

// The country table by English name, compared unit by unit (no collation: the Åland Islands
// come last), as the sheet offers it.
QList<uluslar::Ulke> ulkeSecenekleri();

inline constexpr int kYerelAdSiniri = 160;
inline constexpr int kSehirSiniri = 120;
inline constexpr int kBolgeSiniri = 120;
inline constexpr int kTarihiAdSiniri = 160;
inline constexpr int kTarihSiniri = 10;
inline constexpr int kMezarlikSiniri = 160;
inline constexpr int kMezarBolumSiniri = 80;
inline constexpr int kNotSiniri = 1000;

}  // namespace yerler

// The sheet's body, prefilled from `yer` (none: a new place). The cemetery fields show only
// while the kind is "mezar"; hidden, they keep their text but are sent empty.
class YerGovdesi : public QWidget {
    Q_OBJECT
public:
    explicit YerGovdesi(const Kayit& yer, QWidget* ebeveyn = nullptr);

    // The write request, its keys in the service's order; `id` only for an existing place.
    Kayit istek(qint64 agacId, qint64 kisiId) const;

    QString tur() const;   // the chosen kind's key
    QString ulke() const;  // the chosen ISO-2 code, "" for "Belirtilmemiş"
    QComboBox* turKutusu() const { return tur_; }
    QComboBox* ulkeKutusu() const { return ulke_; }

private:
    void mezarGuncelle();

    Kayit yer_;
    QComboBox* tur_;
    QComboBox* ulke_;
    TnGirdi* bolge_;
    TnGirdi* sehir_;
    TnGirdi* yerelAd_;
    TnGirdi* tarihiAd_;
    TnGirdi* baslangic_;
    TnGirdi* bitis_;
    QWidget* mezar_;
    TnGirdi* mezarlik_;
    TnGirdi* mezarBolum_;
    QPlainTextEdit* not_;
};
