#pragma once
// The searchable country list of the phone field, and the sheet that shows it.

#include <QCoroTask>
#include <QWidget>
#include <optional>

class Sunum;
class AramaGirdisi;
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

private:
    void satirSec(int satir);

    AramaGirdisi* arama_;
    QListView* liste_;
    UlkeModeli* model_;
};

namespace ulke_secici {

// Shows the picker as a sheet of `sunum` rising from the window's bottom edge, 80 % of
// `sahip`'s window high; Esc or a click outside closes it without a choice. Gives the chosen
// row, none when closed so or when `sahip` went meanwhile (the sheet closes with it).
// `sunum` is the session's presenter, which outlives every screen as the context does.
QCoro::Task<std::optional<int>> sec(Sunum& sunum, QWidget* sahip);

}  // namespace ulke_secici
