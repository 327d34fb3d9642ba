#pragma once
// The preferences store: one SQLite database (WAL) with a table of key → text, integer or
// real. The file and its folder are the user's alone. Failures give false or none.

#include <QObject>
#include <memory>

#include "platform/platform.h"

class QSqlDatabase;
class QThreadPool;

class SqliteTercihler : public QObject, public Tercihler {
    Q_OBJECT
public:
    // `yol` is the database file; empty means "tercihler.sqlite" in the application's data folder.
    explicit SqliteTercihler(const QString& yol = {}, QObject* ebeveyn = nullptr);
    ~SqliteTercihler() override;

    bool acik() const { return acik_; }
    bool sifirlandi() const override { return sifirlandi_; }
    QString yol() const { return yol_; }

    std::optional<QString> metin(const QString& anahtar) const override;
    std::optional<qint64> tamsayi(const QString& anahtar) const override;
    std::optional<double> ondalik(const QString& anahtar) const override;
    bool metinYaz(const QString& anahtar, const QString& deger) override;
    void metinYazSonra(const QString& anahtar, const QString& deger) override;
    bool tamsayiYaz(const QString& anahtar, qint64 deger) override;
    bool ondalikYaz(const QString& anahtar, double deger) override;
    QStringList anahtarlar(const QString& onek = {}) const override;
    bool sil(const QString& anahtar) override;
    bool onekSil(const QString& onek) override;

private:
    bool ac();
    bool kenaraKoy();  // renames the unreadable database (and its -wal, -shm) out of the way
    QSqlDatabase db() const;
    bool yaz(const QString& anahtar, const QVariant& deger);
    // Lets every write asked for with metinYazSonra land first.
    void sonrakileriBekle() const;
    // The stored value and its SQLite type ("text", "integer", "real"), none when absent.
    std::optional<std::pair<QString, QVariant>> oku(const QString& anahtar) const;

    QString yol_;
    QString baglanti_;
    // One thread at a time, so the writes land in the order they were asked.
    std::unique_ptr<QThreadPool> yazici_;
    bool acik_ = false;
    bool sifirlandi_ = false;
};
