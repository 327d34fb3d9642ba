#pragma once
// A text box of several lines: it stays `satir` lines high in whatever font the text scale
// gives it, Tab leaves it, and what is typed or pasted beyond `enFazla` characters is cut
// (0: no limit). No counter is shown.

#include <QPlainTextEdit>

class SatirliAlan : public QPlainTextEdit {
    Q_OBJECT
public:
    SatirliAlan(int satir, int enFazla, QWidget* ebeveyn = nullptr);

    int enFazla() const { return enFazla_; }

protected:
    void changeEvent(QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void boyAyarla();
    int satir_;
    int enFazla_;
};
