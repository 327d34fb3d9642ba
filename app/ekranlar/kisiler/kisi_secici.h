#pragma once
// Choosing one person of the selected tree: a search field over the people list's model, so a
// tree of thousands is searched as the people tab searches it, and the sheet that shows it.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class KisiListesiModeli;
class ListeGorunumu;
class AramaGirdisi;
struct Baglam;

class KisiSecici : public QWidget {
    Q_OBJECT
public:
    // `baslik` heads the picker; `otomatik`, when not empty, is a first choice naming no one.
    KisiSecici(Baglam& b, const QString& baslik, const QString& otomatik, QWidget* ebeveyn = nullptr);

    KisiListesiModeli* model() const { return model_; }

Q_SIGNALS:
    void kisiSecildi(qint64 kisiId);
    void otomatikSecildi();

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void satirSec(int satir);

    AramaGirdisi* arama_;
    ListeGorunumu* liste_;
    KisiListesiModeli* model_;
};

namespace kisi_secici {

// What the sheet gives for the choice that names no one.
inline constexpr qint64 kOtomatik = 0;

// Shows the picker as a sheet, 80 % of `sahip`'s window high; Esc or a click outside closes it.
// Gives the chosen person's id or kOtomatik; none when closed without a choice or when
// `sahip` went meanwhile (the sheet goes with it).
QCoro::Task<std::optional<qint64>> sec(Baglam& b, QWidget* sahip, QString baslik, QString otomatik);

}  // namespace kisi_secici
