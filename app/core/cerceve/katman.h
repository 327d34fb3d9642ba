#pragma once
// A modal layer over the navigator: a dialog centred in the window, or a sheet rising from its
// bottom edge. It dims what lies beneath, keeps the keyboard inside itself, and ends with one
// result: the value given to kapat, or null when it was dismissed.

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class Bekleme;
class QFrame;
class QVariantAnimation;

struct KatmanSecenek {
    bool disaridanKapanir = true;  // a click on the dimmed area closes it without a result
    bool escKapatir = true;        // Esc closes it without a result
};

class Katman : public QWidget {
    Q_OBJECT
public:
    enum class Tur { Diyalog, AltPanel };

    // Takes `icerik` as its own; it is deleted when the layer closes.
    Katman(Tur tur, QWidget* icerik, KatmanSecenek secenek, std::shared_ptr<Bekleme> bekleme,
           QWidget* sahipSayfa, QWidget* ebeveyn);
    ~Katman() override;

    // Closes the layer with `sonuc`; later calls change nothing.
    void kapat(const QVariant& sonuc = {});
    bool kapali() const { return _kapali; }

    Tur tur() const { return _tur; }
    QWidget* icerik() const { return _icerik; }
    QFrame* panel() const { return _panel; }
    // The page that was on top when the layer opened; the layer shows only while it is on top
    // and closes with it.
    QWidget* sahipSayfa() const { return _sahip; }

    // Duration of the sheet's rise; tests may set 0.
    static inline int yukselmeSuresiMs = 160;

signals:
    void kapandi();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    bool focusNextPrevChild(bool ileri) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void _yerlestir();

    Tur _tur;
    KatmanSecenek _secenek;
    std::shared_ptr<Bekleme> _bekleme;
    QPointer<QWidget> _sahip;
    QPointer<QWidget> _oncekiOdak;
    QPointer<QWidget> _icerik;
    QFrame* _panel = nullptr;
    QVariantAnimation* _yukselme = nullptr;
    double _kayma = 0;  // 1: still below the window's edge, 0: risen
    bool _kapali = false;
};
