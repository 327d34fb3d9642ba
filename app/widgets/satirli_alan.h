#pragma once
// A plain multi-line text field that stays a given number of lines high in whatever font the
// text scale gives it (or grows with its text up to `enCokSatir`, then scrolls) and keeps at
// most a given number of characters; Tab leaves it.

#include <QPlainTextEdit>

class SatirliAlan : public QPlainTextEdit {
    Q_OBJECT
public:
    SatirliAlan(int satir, int enFazla, QWidget* ebeveyn = nullptr, int enCokSatir = 0);

    // The lines it stands high now.
    int gorunenSatir() const;

protected:
    void changeEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void boyAyarla();
    int satir_;
    int enCokSatir_;
};
