#pragma once
// The themed text field: white, outlined, with its label inside. The label sits where the
// text goes while the field is empty and unfocused, and floats small above the text once
// the field has focus or text, so a filled form still says what each field holds. A hint
// ("1950 veya 12.03.1950") shows in the empty field only while it has focus, under the label.

#include <QLineEdit>

class TnGirdi : public QLineEdit {
    Q_OBJECT
public:
    explicit TnGirdi(const QString& etiket, QWidget* ebeveyn = nullptr);

    QString etiket() const { return etiket_; }
    void etiketAta(const QString& etiket);
    QString ipucu() const { return ipucu_; }
    void ipucuAta(const QString& ipucu);
    bool etiketYukarida() const { return hasFocus() || !text().isEmpty(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString etiket_;
    QString ipucu_;
};
