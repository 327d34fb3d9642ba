#pragma once
// Typed routes. A screen family declares each of its screens in its own folder as a
// Rota<Arguman, Sonuc> and registers an opener for it in its one registration function; the
// start-up runs every family's registration from one list (ekranlar/aileler.h). Opening a
// route is awaited and gives the page's result (an editor gives true to its opener, a picker
// what was picked); dismissed, or not in this build, it gives Sonuc{}. A route whose screen
// has not landed tells the user so. A route's key is its object: registering one twice, or two
// of one name, throws RotaCakismasi, which the start-up turns into a fatal error.
//
// Places one family fills inside another's screen (a tab, a strip of the home tab) are a
// Yuva<F>: the filling family registers a maker of signature F, the host screen asks for it and
// keeps its own plain stand-in while there is none.
//
//     namespace kisi_rotalari { inline constexpr Rota<qint64, bool> profil{"kisi_profil"}; }
//     rotalar.kaydet(kisi_rotalari::profil, [](Baglam& b, QWidget*, qint64 id) {
//         return rota::sayfa<bool>(b, new KisiProfilEkrani(b, id));
//     });
//     const bool kaydedildi = co_await rota::ac(b, kisi_rotalari::form, this, istek);
//
// Pass a request struct as a named local: g++ 12 destroys a temporary argument of an awaited
// call twice.

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <any>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "core/cerceve/baglam.h"

// No argument, or no result.
struct Yok {};

// A route's key is its declared object, not its text: a copy keeps pointing to the object it was
// copied from, and the text only names it in messages.
template <class A = Yok, class S = Yok>
struct Rota {
    using Arguman = A;
    using Sonuc = S;
    constexpr explicit Rota(const char* ad_) : ad(ad_), kimlik(this) {}
    const char* ad;
    const void* kimlik;
};

template <class F>
struct Yuva {
    using Imza = F;
    constexpr explicit Yuva(const char* ad_) : ad(ad_), kimlik(this) {}
    const char* ad;
    const void* kimlik;
};

// A view a host screen refreshes with its own refresh (the home tab's status strip).
class Yenilenir {
public:
    virtual ~Yenilenir() = default;
    virtual QCoro::Task<void> yenile() = 0;
};

// A route or place registered twice, or a name two of them share (one would never open).
class RotaCakismasi : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Rotalar {
public:
    template <class A, class S>
    using Acici = std::function<QCoro::Task<S>(Baglam&, QWidget* kimden, A arguman)>;

    // `acici` is any callable of the opener's signature (a lambda will do). Throws
    // RotaCakismasi when `rota` or its name is already registered.
    template <class A, class S, class F>
    void kaydet(const Rota<A, S>& rota, F&& acici) {
        ekle(acicilar_, rota.kimlik, rota.ad, std::any(Acici<A, S>(std::forward<F>(acici))));
    }
    template <class F, class G>
    void yuvaKaydet(const Yuva<F>& yuva, G&& yapici) {
        ekle(yuvalar_, yuva.kimlik, yuva.ad, std::any(std::function<F>(std::forward<G>(yapici))));
    }
    // Puts `acici` in place of what is registered for `rota`, or registers it: a test's stand-in
    // for a screen. Another route of the same name still throws.
    template <class A, class S, class F>
    void degistir(const Rota<A, S>& rota, F&& acici) {
        ekle(acicilar_, rota.kimlik, rota.ad, std::any(Acici<A, S>(std::forward<F>(acici))), true);
    }
    template <class F, class G>
    void yuvaDegistir(const Yuva<F>& yuva, G&& yapici) {
        ekle(yuvalar_, yuva.kimlik, yuva.ad, std::any(std::function<F>(std::forward<G>(yapici))), true);
    }

    // Whether a route of this name is registered (a link that names its screen by text).
    bool var(const QString& ad) const;
    template <class A, class S>
    bool var(const Rota<A, S>& rota) const {
        return aciciIc(rota) != nullptr;
    }

    // The registered opener, null when none is.
    template <class A, class S>
    const Acici<A, S>* aciciIc(const Rota<A, S>& rota) const {
        const auto it = acicilar_.constFind(rota.kimlik);
        return it == acicilar_.constEnd() ? nullptr : std::any_cast<Acici<A, S>>(&it->deger);
    }
    // The maker registered for `yuva`; empty when its family is not in this build.
    template <class F>
    std::function<F> yuva(const Yuva<F>& yuva) const {
        const auto it = yuvalar_.constFind(yuva.kimlik);
        if (it == yuvalar_.constEnd()) return {};
        const auto* f = std::any_cast<std::function<F>>(&it->deger);
        return f ? *f : std::function<F>();
    }

private:
    struct Girdi {
        QString ad;
        std::any deger;
    };
    using Tablo = QHash<const void*, Girdi>;
    static void ekle(Tablo& tablo, const void* kimlik, const char* ad, std::any deger, bool yerine = false);

    Tablo acicilar_;
    Tablo yuvalar_;
};

namespace rota {

// Tells the user that a screen is not in this build.
void yokDe(Baglam& b);

// The maker another family registered for `y`; empty when none did (or there is no registry).
template <class F>
std::function<F> yuva(const Baglam& b, const Yuva<F>& y) {
    return b.rotalar ? b.rotalar->yuva(y) : std::function<F>();
}

// Opens `r` with `arguman` from the view `kimden` and gives the page's result.
template <class A, class S>
QCoro::Task<S> ac(Baglam& b, Rota<A, S> r, QWidget* kimden, A arguman = {}) {
    const auto* acici = b.rotalar ? b.rotalar->aciciIc(r) : nullptr;
    if (!acici) {
        yokDe(b);
        co_return S{};
    }
    co_return co_await (*acici)(b, kimden, std::move(arguman));
}

// Opens `r` without waiting for its result (a tap that only navigates).
void baslatIc(QCoro::Task<void> is);
template <class A, class S>
void git(Baglam& b, Rota<A, S> r, QWidget* kimden, A arguman = {}) {
    baslatIc([](Baglam& b, Rota<A, S> r, QWidget* kimden, A arguman) -> QCoro::Task<void> {
        co_await ac(b, r, kimden, std::move(arguman));
    }(b, r, kimden, std::move(arguman)));
}

// What a page gave at pop, as S: S{} when it gave nothing of that type.
template <class S>
S sonucOku(const QVariant& v) {
    if constexpr (std::is_same_v<S, Yok>) {
        return {};
    } else {
        return v.canConvert<S>() ? v.value<S>() : S{};
    }
}

// The common opener: pushes `sayfa` on the session's navigator and gives its result.
QCoro::Task<QVariant> pushIc(Baglam& b, QWidget* sayfa);
template <class S>
QCoro::Task<S> sayfa(Baglam& b, QWidget* sayfa) {
    co_return sonucOku<S>(co_await pushIc(b, sayfa));
}

}  // namespace rota
