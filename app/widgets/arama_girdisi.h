#pragma once
// The search field over a list: a leading magnifier, a clear button, and its hint read out as its
// name. Tied to a list, the arrow keys reach the list from the field, so the list is searched and
// walked without the mouse.

#include <QLineEdit>
#include <QPointer>

class QAbstractItemView;

class AramaGirdisi : public QLineEdit {
    Q_OBJECT
public:
    explicit AramaGirdisi(QWidget* ebeveyn = nullptr);

    // The hint shown while the field is empty, which is its accessible name as well.
    void yerTutucuAta(const QString& metin);

    enum class Oklar {
        ListeyeGec,   // Down hands the keyboard to the list, whose own keys take over
        ListedeYuru,  // Up and Down move the list's current row while the field keeps the keyboard
    };
    // Nothing happens while the list has no rows.
    void listeyeBagla(QAbstractItemView* liste, Oklar oklar = Oklar::ListeyeGec);

protected:
    void keyPressEvent(QKeyEvent* olay) override;

private:
    QPointer<QAbstractItemView> liste_;
    Oklar oklar_ = Oklar::ListeyeGec;
};
