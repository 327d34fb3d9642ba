#pragma once
// Notification targets to screens. A target is "kind" or "kind/id" (a notification's `hedef`,
// a push message's target); the route it names is opened over whatever the navigator shows.

#include <QString>
#include <functional>
#include <optional>

struct Baglam;
class QWidget;

namespace yonlendir {

// What a target opens: the route's name, and the opening of that route with its argument.
struct Hedef {
    QString ad;
    std::function<void(Baglam& b, QWidget* kimden)> ac;
};

// The route `hedef` names; none for an unknown kind, the empty text, or a kind that needs an
// id without one. Kinds are compared exactly; only the first two parts of a split at "/" count.
std::optional<Hedef> coz(const QString& hedef);

// Opens the screen of `hedef` without waiting for it. Nothing happens without a view asking,
// for a target that names no screen, or when that screen is not in this build.
void hedefeGit(Baglam& b, QWidget* kimden, const QString& hedef);

}  // namespace yonlendir
