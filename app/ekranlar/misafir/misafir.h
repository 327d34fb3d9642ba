#pragma once
// The guest mode's frame: the exit road back to the sign-in screen, the lock that every
// action changing data or reaching people opens, and the strip and badge that mark guest
// screens. The guest mode sends nothing to the service.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

#include "widgets/rozet.h"

class Misafir {
public:
    Misafir() = delete;

    // The exit callback of the guest screen that is open (true: the user wants to register).
    using Cikis = std::function<void(bool kayit)>;
    // `sahip` is the guest screen that set it; when that screen goes without bitir (the usual
    // back action) birak empties the slot, so no callback outlives the guest mode.
    static void cikisAta(Cikis cikis, const void* sahip = nullptr) {
        _cikis = std::move(cikis);
        _sahip = sahip;
    }
    static void birak(const void* sahip) {
        if (sahip && _sahip == sahip) cikisAta(nullptr);
    }
    static bool cikisVar() { return bool(_cikis); }

    // Ends the guest mode: takes the callback out of its slot, closes every page above the
    // first one (the sign-in screen), then calls the callback, so whatever it opens lies over
    // the sign-in screen and not over guest screens.
    static void bitir(bool kayit = false);

private:
    static inline Cikis _cikis;
    static inline const void* _sahip = nullptr;
};

namespace misafir {

// The lock dialog for `ozellik` (already translated; may be empty). Picking sign-in or
// registration ends the guest mode, unless `baglam` is gone by then; closing it does nothing.
QCoro::Task<> misafirKilit(QWidget* baglam, QString ozellik);

// The dialog's content (objectName "misafirKilit"), closing with "giris", "kayit" or nothing.
QWidget* kilitIcerigi(const QString& ozellik);

// Registers the openers of ekran_acicilar::ad::misafir, misafirKilit and misafirProfil.
void acicilariKaydet();

}  // namespace misafir

// The strip above every guest screen; a click anywhere on it ends the guest mode for
// registration.
class MisafirSerit : public QWidget {
    Q_OBJECT
public:
    explicit MisafirSerit(QWidget* ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
};

// The badge "Örnek ağaç" of the guest screens' headers.
class OrnekRozet : public Rozet {
    Q_OBJECT
public:
    explicit OrnekRozet(QWidget* ebeveyn = nullptr);

    static constexpr QRgb kZemin = 0xFFFBE9DA;
    static constexpr QRgb kRenk = 0xFFB5651D;
};
