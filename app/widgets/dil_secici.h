#pragma once
// Choosing the language: the picker's content, the call that shows it, and the button that
// opens it (sign-in screen, More tab).

#include <QCoroTask>
#include <QWidget>

#include "widgets/dugme.h"

class Dil;
class AramaGirdisi;
class QListWidget;
struct Baglam;

// The picker's content, a plain widget so that a sheet can host it: a search field above the
// offered languages of `dil`, the current one checked.
class DilSecici : public QWidget {
    Q_OBJECT
public:
    explicit DilSecici(const Dil& dil, QWidget* ebeveyn = nullptr);

Q_SIGNALS:
    void secildi(const QString& kod);

private:
    void kurIc();
    void suz(const QString& metin);

    const Dil& dil_;
    AramaGirdisi* arama_;
    QListWidget* liste_;
};

namespace dil_secici {
// Shows the picker of the session's language service as a sheet of its presenter, 80 % of `soran`'s window
// high; the chosen language is applied and its pack awaited (also when it is the current one). Closed
// otherwise, or when `soran` goes meanwhile, it changes nothing.
QCoro::Task<void> dilSec(Baglam& b, QWidget* soran);
}  // namespace dil_secici

class DilDugmesi : public IkonDugme {
    Q_OBJECT
public:
    explicit DilDugmesi(Baglam& b, QWidget* ebeveyn = nullptr);

private:
    void metinleriKur();

    Baglam& b_;
};
