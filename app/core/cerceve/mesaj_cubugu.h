#pragma once
// The short message bar floating above the bottom of the window (Gezgin::mesajGoster).

#include <QColor>
#include <QWidget>

class QLabel;

class MesajCubugu : public QWidget {
    Q_OBJECT
public:
    static inline const QColor kHataRengi{0xB4, 0x23, 0x18};
    static inline const QColor kNotRengi{0x2F, 0x4A, 0x35};

    MesajCubugu(const QString& metin, bool hata, QWidget* ebeveyn);
    QString metin() const;
    bool hata() const { return hata_; }
    QColor zemin() const { return hata_ ? kHataRengi : kNotRengi; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* etiket_;
    bool hata_;
};
