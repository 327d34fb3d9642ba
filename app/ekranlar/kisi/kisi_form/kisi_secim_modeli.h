#pragma once
// The people a person form's pickers offer: one list of the tree's people sorted by name,
// shared by every picker of the form, and per picker a view of it that keeps the genders it
// asks for behind a first entry naming no one. A tree of a hundred thousand people is sorted
// once; a picker walks a vector of row numbers, and a row's text is written only when drawn.

#include <QAbstractListModel>
#include <QString>
#include <memory>
#include <vector>

#include "core/istemci/kayit.h"

class AgacVeri;
class Bicim;

class KisiSecimModeli : public QObject {
    Q_OBJECT
public:
    // `bicim` writes the names and outlives the model (the session's).
    KisiSecimModeli(const Bicim& bicim, std::shared_ptr<const AgacVeri> veri, QObject* ebeveyn = nullptr);

    int sayi() const { return int(yerler_.size()); }
    // The person at place `i` of the name order, their full name and gender ('E', 'K', 'B' or
    // 0 for any other word).
    const Kayit& kisi(int i) const;
    const QString& adSoyad(int i) const { return yerler_[size_t(i)].ad; }
    char cinsiyet(int i) const { return yerler_[size_t(i)].cinsiyet; }

private:
    struct Yer {
        QString ad;
        int kayit;  // place in the tree's list
        char cinsiyet;
    };
    const Bicim& bicim_;
    std::shared_ptr<const AgacVeri> veri_;
    std::vector<Yer> yerler_;  // by name
};

class KisiSecimListesi : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int KimlikRol = Qt::UserRole + 1;  // qint64, 0 for the first entry

    // Everyone (`cinsiyet` 0), or those of that gender ('E', 'K') and those of unknown gender.
    KisiSecimListesi(const KisiSecimModeli& kaynak, char cinsiyet, QObject* ebeveyn = nullptr);

    // The row of person `id`; 0 (the first entry) for none or one the list lacks.
    int satir(qint64 id) const;
    qint64 kimlik(int satir) const;

    int rowCount(const QModelIndex& ust = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    const KisiSecimModeli& kaynak_;
    std::vector<int> yerler_;  // places in the source's name order
};
