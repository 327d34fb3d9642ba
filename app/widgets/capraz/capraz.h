#pragma once
// The check against other families' trees: persons there who look like one person of the
// user's tree, each decided by the user as the same person (a match request to the other tree)
// or a different one (the service stops asking). Runs silently after an add and by hand from
// the profile's menu.

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/istemci/kayit.h"

class CaprazKart;
struct Baglam;

// The dialog's content: the grey note, one card per candidate in the answer's order and
// "Kapat". Each candidate's decision lives here, by its position, as long as the dialog.
class CaprazDiyalogu : public QWidget {
    Q_OBJECT
public:
    CaprazDiyalogu(Baglam& b, qint64 agacId, qint64 kisiId, std::vector<Kayit> adaylar,
                   QWidget* ebeveyn = nullptr);

    // A candidate's state: empty (undecided), "gonderiliyor", "istendi" or "farkli".
    QString durum(int sira) const { return durumlar_.value(sira); }
    const QList<CaprazKart*>& kartlar() const { return kartlar_; }

    // Sends the decision for the candidate at `sira`; several may run at once.
    QCoro::Task<void> karar(int sira, bool ayni);

Q_SIGNALS:
    void kararBitti(int sira);  // after each answer or failure (for tests)

private:
    void kartiDoldur(int sira);

    Baglam& b_;
    qint64 agacId_;
    qint64 kisiId_;
    std::vector<Kayit> adaylar_;
    QMap<int, QString> durumlar_;
    QList<CaprazKart*> kartlar_;
};

namespace capraz {

// Reads the candidates of `kisiId` and, when there are any, shows the dialog over `soran`
// until it closes. A silent check (`elle` false) shows nothing on a failed read or without
// candidates; one started by hand shows the error or that nobody was found. Ends at once when
// `soran` goes meanwhile.
QCoro::Task<void> caprazKontrol(Baglam& b, QWidget* soran, qint64 agacId, qint64 kisiId, bool elle = false);

}  // namespace capraz
