#pragma once
// A plain multi-line text field that stays a given number of lines high in whatever font the
// text scale gives it, or grows with its text between two numbers of lines (scrolling past the
// larger), and keeps at most a given number of characters; Tab leaves it.

#include <QPlainTextEdit>

class SatirliAlan : public QPlainTextEdit {
    Q_OBJECT
public:
    SatirliAlan(int satir, int enFazla, QWidget* ebeveyn = nullptr);
    SatirliAlan(int enAzSatir, int enCokSatir, int enFazla, QWidget* ebeveyn);

    // How many lines high it stands now.
    int gorunenSatir() const;

protected:
    void changeEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void boyAyarla();
    int satir_;
    int enCokSatir_;
};
