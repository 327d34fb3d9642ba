#pragma once
// One choice among a few shown side by side as the segments of a bordered box (a list's filter):
// each segment a chip, the chosen one checked. Choosing one emits `secildi` with its key.

#include <QFrame>
#include <QList>
#include <QString>
#include <utility>
#include <vector>

class Dugme;

class SecimSeridi : public QFrame {
    Q_OBJECT
public:
    // `secenekler` are (key, label) pairs in order; each segment is named `adOneki` + its key.
    SecimSeridi(const std::vector<std::pair<QString, QString>>& secenekler, const QString& adOneki,
                QWidget* ebeveyn = nullptr);

    // Checks the segment of `anahtar` alone (none for an unknown key); emits nothing.
    void secileniAta(const QString& anahtar);

Q_SIGNALS:
    void secildi(const QString& anahtar);

private:
    QList<Dugme*> dugmeler_;
};
