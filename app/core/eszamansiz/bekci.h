#pragma once
// Guards for coroutines that run in a view.
//
//     auto self = Bekci(this);
//     auto cevap = co_await api.get(...);
//     if (!self) co_return;            // the view is gone: touch nothing, show nothing
//     self->_liste = cevap;
//
//     if (_mesgul) co_return;
//     MesgulTutucu mesgul(this, _mesgul, [this] { yenidenKur(); });
//     co_await ...;                    // released on every path, error or not

#include <QObject>
#include <QPointer>
#include <functional>

// A watch on a view across co_await: false once the view is destroyed.
template <class T>
class Bekci {
public:
    explicit Bekci(T* gorunum) : _gorunum(gorunum) {}
    explicit operator bool() const { return !_gorunum.isNull(); }
    bool gitti() const { return _gorunum.isNull(); }
    T* operator->() const { return _gorunum.data(); }
    T* get() const { return _gorunum.data(); }

private:
    QPointer<T> _gorunum;
};

// Sets a busy flag of `sahip` for its own lifetime. The flag is cleared, and `degisti` called
// after each change, only while `sahip` lives, so a view closed meanwhile is never touched.
class MesgulTutucu {
public:
    MesgulTutucu(QObject* sahip, bool& bayrak, std::function<void()> degisti = {})
        : _sahip(sahip), _bayrak(bayrak), _degisti(std::move(degisti)) {
        _bayrak = true;
        if (_degisti) _degisti();
    }
    ~MesgulTutucu() {
        if (!_sahip) return;
        _bayrak = false;
        if (_degisti) _degisti();
    }
    MesgulTutucu(const MesgulTutucu&) = delete;
    MesgulTutucu& operator=(const MesgulTutucu&) = delete;

private:
    QPointer<QObject> _sahip;
    bool& _bayrak;
    std::function<void()> _degisti;
};
