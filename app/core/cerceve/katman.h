#pragma once
// A modal layer over the navigator: a dialog centred in the window, or a sheet rising from its
// bottom edge. It dims what lies beneath, keeps the keyboard inside itself, and ends with one
// result: the value given to kapat, or null when it was dismissed.

#include <QPointer>
#include <QPromise>
#include <QVariant>
#include <QWidget>

class QFrame;
class QVariantAnimation;

struct KatmanSecenek {
    bool disaridanKapanir = true;  // a click on the dimmed area closes it without a result
    bool escKapatir = true;        // Esc closes it without a result
    int enFazlaYuzde = 90;         // a sheet's height at most, in per cent of the window's
};

class Katman : public QWidget {
    Q_OBJECT
public:
    enum class Tur { Diyalog, AltPanel };

    // Takes `icerik` as its own; it is deleted when the layer closes. `sonucSozu` gets the result.
    Katman(Tur tur, QWidget* icerik, KatmanSecenek secenek, QPromise<QVariant> sonucSozu, QWidget* sahipSayfa,
           QWidget* ebeveyn);
    ~Katman() override;

    // Closes the layer with `sonuc`; later calls change nothing.
    void kapat(const QVariant& sonuc = {});
    bool kapali() const { return kapali_; }

    Tur tur() const { return tur_; }
    QWidget* icerik() const { return icerik_; }
    QFrame* panel() const { return panel_; }
    // The page that was on top when the layer opened; the layer shows only while it is on top
    // and closes with it.
    QWidget* sahipSayfa() const { return sahip_; }

    // Duration of the sheet's rise; tests may set 0.
    static inline int yukselmeSuresiMs = 160;

Q_SIGNALS:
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
    void yerlestir();

    Tur tur_;
    KatmanSecenek secenek_;
    QPromise<QVariant> sonucSozu_;
    QPointer<QWidget> sahip_;
    QPointer<QWidget> oncekiOdak_;
    QPointer<QWidget> icerik_;
    QFrame* panel_ = nullptr;
    QVariantAnimation* yukselme_ = nullptr;
    double kayma_ = 0;  // 1: still below the window's edge, 0: risen
    bool kapali_ = false;
};
