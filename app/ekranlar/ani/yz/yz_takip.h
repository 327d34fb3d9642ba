#pragma once
// Follows one AI job on the service: a poll of `yz_is` at once, then 4 s after an answer that
// says "isleniyor" and 6 s after any other unfinished one, until the job is "hazir" or "hata" or
// 21 whole minutes have passed at the end of a successful poll; a failed poll is asked again
// after 10 s without that bound. Each record a poll reads goes to the callback.
//
// Its polls belong to the screen that owns it (`sahip`), paused neither while hidden nor in the
// background: the screen stops it by dropping it or by iptal, and its going aborts a poll on its
// way. A poll answered after the stop calls nothing.
//
//     takip_ = std::make_unique<YzTakip>(b_, this, agacId, isId, [this](const Kayit& is) { ... });

#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>

#include "core/istemci/kayit.h"

class QWidget;
struct Baglam;

class YzTakip {
public:
    using GeriCagri = std::function<void(const Kayit& is)>;

    YzTakip(Baglam& b, QWidget* sahip, qint64 agacId, qint64 isId, GeriCagri geriCagri);
    ~YzTakip();
    YzTakip(const YzTakip&) = delete;
    YzTakip& operator=(const YzTakip&) = delete;

    void iptal();
    // Stopped for good: finished, given up, or iptal.
    bool durdu() const;
    qint64 isId() const;

    static constexpr std::chrono::milliseconds kIsleniyorAraligi{4000};
    static constexpr std::chrono::milliseconds kBekleAraligi{6000};
    static constexpr std::chrono::milliseconds kHataAraligi{10000};
    static constexpr qint64 kSinirDakika = 21;

    // Tests turn each delay asked for into the one the timer runs (and may move their clock by
    // it); unset, the delays run as they are.
    static inline std::function<std::chrono::milliseconds(std::chrono::milliseconds)> testGecikmesi;

    // Its state, shared with the poll on its way, which may end after the tracker is gone.
    struct Ic;

private:
    std::shared_ptr<Ic> ic_;
};
