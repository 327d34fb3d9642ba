#pragma once
// The searchable country list of the phone field, and the sheet that shows it.

#include <QWidget>
#include <functional>

class QDialog;
class QLineEdit;
class QListView;
class UlkeModeli;

// Search field over the list of countries; made as plain content so any sheet can host it.
class UlkeSecici : public QWidget {
    Q_OBJECT
public:
    explicit UlkeSecici(QWidget* ebeveyn = nullptr);
    // Sets the user texts again in the current language; the search stays.
    void metinleriKur();

Q_SIGNALS:
    // The chosen row, as an index into telefon_girdi::ulkeTablosu.
    void secildi(int sira);

protected:
    void showEvent(QShowEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void satirSec(int satir);

    QLineEdit* _arama;
    QListView* _liste;
    UlkeModeli* _model;
};

namespace ulke_secici {

// Shows the picker in a modal sheet rising from the bottom of `sahip`'s window, 80 % of its
// height; Esc or a click outside closes it without a choice. `secildi` runs once, with the
// chosen row, and never after `sahip` is gone (the sheet closes with it).
QDialog* ac(QWidget* sahip, std::function<void(int sira)> secildi);

}  // namespace ulke_secici
