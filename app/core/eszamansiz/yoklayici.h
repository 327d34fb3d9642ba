#pragma once
// The one home of periodic refreshes (a chat every 4 s, the inbox every 15 s, job polls). It is
// owned by its screen and stops with it; while the screen is hidden, or the window inactive,
// it pauses when asked to, and on coming back it refreshes at once and starts counting anew.
// A refresh still running when the next is due is not started twice, unless the poller is
// asked to let them overlap.

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

class Yoklayici : public QObject {
    Q_OBJECT
public:
    struct Secenek {
        bool gizlikenDur = true;   // pause while `sahip` is not visible
        bool pasifkenDur = true;   // pause while the application's window is not active
        bool cakisabilir = false;  // start every tick, even while an earlier refresh still waits
    };

    Yoklayici(QWidget* sahip, std::chrono::milliseconds aralik, std::function<QCoro::Task<void>()> is,
              Secenek secenek);
    Yoklayici(QWidget* sahip, std::chrono::milliseconds aralik, std::function<QCoro::Task<void>()> is)
        : Yoklayici(sahip, aralik, std::move(is), Secenek{}) {}

    void baslat();
    void durdur();
    bool calisiyor() const { return istendi_; }
    // Running now: started and neither paused nor stopped.
    bool etkin() const { return zaman_.isActive(); }
    void aralikAyarla(std::chrono::milliseconds aralik);
    int yoklamaSayisi() const { return sayi_; }

    // Tests shorten every new poller's interval to this when set (milliseconds).
    static inline int testAraligi = 0;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    bool durmali() const;
    void gozden();
    void yokla();

    QPointer<QWidget> sahip_;
    std::function<QCoro::Task<void>()> is_;
    Secenek secenek_;
    QTimer zaman_;
    bool istendi_ = false;
    bool suruyor_ = false;
    bool duraklamis_ = false;
    int sayi_ = 0;
};
