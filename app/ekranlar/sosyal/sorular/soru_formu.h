#pragma once
// Asking the family's elders a new question: the text (up to 1000 characters), optionally an
// old photo uploaded the moment it is picked, and optionally the person it is about. Pushed
// over the questions page; it closes with true once the question was sent.

#include <QAbstractListModel>
#include <QComboBox>
#include <QCoroTask>
#include <memory>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class AgacVeri;
class Bicim;
class Dugme;
class QFrame;
class QListView;
class QProgressBar;
class SatirliAlan;
class Yazi;
struct Baglam;

namespace soru_formu {

// Positions in `kisiler` by each person's birth-date text compared code unit by code unit, an
// undated person counting as "9999"; people with equal texts keep the tree's order.
std::vector<quint32> kisiSirasi(const std::vector<Kayit>& kisiler);

// An upload's bar: running without an end while nothing is sent yet, then the part sent.
void ilerlemeAta(QProgressBar* cubuk, double oran);

}  // namespace soru_formu

// The related-person choices: "—" (no one) first, then the people in birth-date order. Names
// are made only for the rows a view asks for, so a tree of any size opens at once.
class IlgiliKisiModeli : public QAbstractListModel {
    Q_OBJECT
public:
    IlgiliKisiModeli(std::shared_ptr<const AgacVeri> veri, const Bicim* bicim, QObject* ebeveyn = nullptr);

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& sira, int rol) const override;
    // The person's id on `satir`; none for "—".
    std::optional<qint64> kisiId(int satir) const;

private:
    std::shared_ptr<const AgacVeri> veri_;
    const Bicim* bicim_;
    std::vector<quint32> sira_;
};

// The choice's box. Its list is a plain list view over the model: the stock one measures every
// entry's text for its width, which over a large tree takes whole seconds.
class IlgiliKisiKutusu : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;
    QFrame* acilir() const { return acilir_; }

    static constexpr int kGorunenSatir = 8;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void sec(const QModelIndex& sira);

    QFrame* acilir_ = nullptr;
    QListView* liste_ = nullptr;
};

class SoruFormu : public Ekran {
    Q_OBJECT
public:
    explicit SoruFormu(Baglam& b, QWidget* ebeveyn = nullptr);

    const std::optional<Kayit>& foto() const { return foto_; }
    // None while no upload runs, otherwise the part sent so far.
    std::optional<double> ilerleme() const { return ilerleme_; }
    std::optional<qint64> ilgiliKisi() const;
    IlgiliKisiModeli* kisiler() const { return kisiler_; }

    QCoro::Task<void> fotoSec();
    QCoro::Task<void> gonder();

    static constexpr int kEnFazla = 1000;
    // What the picker hands on: at most this wide, as a JPEG of this quality.
    static constexpr int kFotoGenislik = 3000;
    static constexpr int kFotoKalite = 92;
    static constexpr int kOnizlemeBoyu = 180;

Q_SIGNALS:
    void yuklemeSondu();  // after each photo upload has ended, either way (for tests)

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& b_;
    std::optional<Kayit> foto_;
    std::optional<double> ilerleme_;
    IlgiliKisiModeli* kisiler_;
    SatirliAlan* metin_;      // kept across builds, with its text
    IlgiliKisiKutusu* kisi_;  // kept across builds, with its choice

    // The content of this build.
    Dugme* fotoDugmesi_ = nullptr;
    QProgressBar* cubuk_ = nullptr;
    SecmeliParca onizleme_;
    Dugme* gonderDugmesi_ = nullptr;
};
