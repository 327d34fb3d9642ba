#pragma once
// A long list of service records as a model, keyed by each record's id (or another key): a reload updates the
// rows whose record changed, inserts and removes the others and moves the rest into the answer's
// order, so a view over it keeps its scroll offset, its current row and its focus. A record
// changed in place (a row marked read) is told for its row alone.

#include <QAbstractListModel>
#include <QList>
#include <vector>

#include "core/istemci/kayit.h"

class KayitModeli : public QAbstractListModel {
    Q_OBJECT
public:
    explicit KayitModeli(QObject* ebeveyn = nullptr) : QAbstractListModel(ebeveyn) {}

    // Takes the answer's records in its order; a doubled key keeps its first row.
    void ayarla(std::vector<Kayit> kayitlar);
    const Kayit& kayit(int satir) const { return satirlar_.at(satir); }
    // The row of the record with this key; -1 for none.
    int satirBul(qint64 kimlik) const;
    // The record of `satir` was changed through its handle.
    void satirDegisti(int satir);

    int rowCount(const QModelIndex& ust = {}) const override;

protected:
    // What tells one record from another across reloads: its `id` unless a list says otherwise.
    virtual qint64 anahtar(const Kayit& k) const { return k.kimlik("id"); }

private:
    QList<Kayit> satirlar_;
};
