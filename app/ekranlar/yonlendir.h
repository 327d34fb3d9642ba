#pragma once
// Notification targets to screens. A target is "kind" or "kind/id" (a notification's `hedef`,
// a push message's target); the screen it names is pushed over whatever the navigator shows.

#include <QString>
#include <any>
#include <optional>

class QWidget;

namespace yonlendir {

// What a target opens: an opener name of ekran_acicilar and its argument.
struct Hedef {
    QString ad;
    std::any arguman;
};

// The screen `hedef` names; none for an unknown kind, the empty text, or a kind that needs an
// id without one. Kinds are compared exactly; only the first two parts of a split at "/" count.
std::optional<Hedef> coz(const QString& hedef);

// Opens the screen of `hedef` without waiting for it. Nothing happens without a context, for a
// target that names no screen, or when that screen is not in this build.
void hedefeGit(QWidget* baglam, const QString& hedef);

}  // namespace yonlendir
