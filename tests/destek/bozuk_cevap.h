#pragma once
// Hostile answers made from a good one: every key removed, and every value replaced by a value
// of each other JSON kind (a real out of every integer's range among them), at every depth and
// in every item of a list; the whole answer too. A screen's test feeds each to the screen and
// checks that it shows its content or its error, never a spinner left turning.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QWidget;
class Ekran;

namespace bozuk_cevap {

struct Bozulma {
    QString ad;  // where and what: "uyeler[1].rol: removed"
    QByteArray govde;
};

QList<Bozulma> bozulmalar(const QByteArray& cevap);

// Qt Test rows, one per mutation of each action's answer: columns "eylem" (the action whose
// answer is replaced) and "govde" (what it answers instead). The other actions keep the
// answers given here.
void satirlar(const QList<std::pair<QString, QByteArray>>& cevaplar);

// Whether a spinner under `kok` is still shown.
bool donuyor(const QWidget* kok);

// Waits until `ekran` has left its loading state and nothing under it spins; false (with the
// reason as a test warning) when that does not happen within `sureMs`.
bool yerlesti(const Ekran* ekran, int sureMs = 5000);
// The same for a form that reads an answer after a press: `mesgul` is the form's busy state.
bool sustu(const QWidget* kok, const std::function<bool()>& mesgul, int sureMs = 5000);

}  // namespace bozuk_cevap
