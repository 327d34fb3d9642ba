#pragma once
// Guards for coroutines that run in a view.
//
//     auto self = Bekci(this);
//     auto cevap = co_await api.get(...);
//     if (!self) co_return;            // the view is gone: touch nothing, show nothing
//     self->liste_ = cevap;
//
//     if (mesgul_) co_return;
//     MesgulTutucu mesgul(this, mesgul_, [this] { yenidenKur(); });
//     co_await ...;                    // released on every path, error or not

#include <QObject>
#include <QPointer>
#include <functional>

// A watch on a view across co_await: false once the view is destroyed.
template <class T>
class Bekci {
public:
    explicit Bekci(T* gorunum) : gorunum_(gorunum) {}
    explicit operator bool() const { return !gorunum_.isNull(); }
    bool gitti() const { return gorunum_.isNull(); }
    T* operator->() const { return gorunum_.data(); }
    T* get() const { return gorunum_.data(); }

private:
    QPointer<T> gorunum_;
};

// Sets a busy flag of `sahip` for its own lifetime. The flag is cleared, and `degisti` called
// after each change, only while `sahip` lives, so a view closed meanwhile is never touched.
class MesgulTutucu {
public:
    MesgulTutucu(QObject* sahip, bool& bayrak, std::function<void()> degisti = {})
        : sahip_(sahip), bayrak_(bayrak), degisti_(std::move(degisti)) {
        bayrak_ = true;
        if (degisti_) degisti_();
    }
    ~MesgulTutucu() {
        if (!sahip_) return;
        bayrak_ = false;
        if (degisti_) degisti_();
    }
    MesgulTutucu(const MesgulTutucu&) = delete;
    MesgulTutucu& operator=(const MesgulTutucu&) = delete;

private:
    QPointer<QObject> sahip_;
    bool& bayrak_;
    std::function<void()> degisti_;
};
