#pragma once
// The main action of the AI screens: bold white words on the title gradient, rounded ends.
// Without an action it stands at half opacity and takes no press.

#include <QPushButton>
#include <functional>

class GradButon : public QPushButton {
    Q_OBJECT
public:
    GradButon(const QString& etiket, std::function<void()> eylem, QWidget* ebeveyn = nullptr);

    // None disables it.
    void eylemAta(std::function<void()> eylem);
    bool eylemVar() const { return bool(eylem_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* olay) override;

private:
    std::function<void()> eylem_;
};
