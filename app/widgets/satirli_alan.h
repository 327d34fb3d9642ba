#pragma once
// A plain multi-line text field that stays a given number of lines high in whatever font the
// text scale gives it (or grows with its text up to a further number) and keeps at most a given
// number of characters; Tab leaves it.

#include <QPlainTextEdit>

class SatirliAlan : public QPlainTextEdit {
    Q_OBJECT
public:
    SatirliAlan(int satir, int enFazla, QWidget* ebeveyn = nullptr);
    // From `satir` lines high it grows with its text up to `enCokSatir`, then scrolls.
    void buyumeAta(int enCokSatir);

protected:
    void changeEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void boyAyarla();
    int satir_;
    int enCokSatir_ = 0;
};
