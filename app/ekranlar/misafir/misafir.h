#pragma once
// The guest mode's frame: the exit road back to the sign-in screen, the lock that every
// action changing data or reaching people opens, and the strip and badge that mark guest
// screens. The guest mode sends nothing to the service.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/cerceve/baglam.h"
#include "core/model/bicim.h"
#include "widgets/rozet.h"

class Durum;
class Gezgin;
class MisafirEkrani;
class Yazi;

// One guest mode: the sample family in a state of its own, its own default formats, and the
// guest context over them (no api; the presenter, navigator, platform and routes are those of
// the context that opened it). Its state is its child, so a guest screen reaches the session
// from its context alone (of()). The guest route's opener holds it until the guest screen has
// closed; nothing of it outlives the guest mode.
class MisafirOturumu : public QObject {
    Q_OBJECT
public:
    explicit MisafirOturumu(const Baglam& acan, QObject* ebeveyn = nullptr);
    ~MisafirOturumu() override;

    // The session whose guest context `b` is; null for any other context.
    static MisafirOturumu* of(const Baglam& b);

    Baglam& baglam() { return baglam_; }
    Durum* durum() const { return durum_; }

    // The guest screen whose closing ends the session; its opener gets what bitir gives.
    void ekranAta(MisafirEkrani* ekran);

    // Ends the guest mode: closes the guest screen with `kayit` (true: the user wants to
    // register) and every other page above the first one (the sign-in screen). The opener
    // resumes after all of them went, so whatever it opens lies over the sign-in screen.
    void bitir(bool kayit);

private:
    // Fills the state with the sample in the language in use.
    void veriKur();

    Bicim bicim_;
    Durum* durum_;
    Baglam baglam_;
    QPointer<MisafirEkrani> ekran_;
};

namespace misafir {

// Ends the guest mode of `b` (see MisafirOturumu::bitir); outside one, only closes every page
// above the first one.
void bitir(Baglam& b, bool kayit);

// The lock dialog for `ozellik` (already translated; may be empty), through the context's
// presenter. Picking sign-in or registration ends the guest mode, unless `soran` is gone by
// then; closing it does nothing.
QCoro::Task<> kilit(Baglam& b, QWidget* soran, QString ozellik);

// The dialog's content (objectName "misafirKilit"), closing with "giris", "kayit" or nothing.
QWidget* kilitIcerigi(const QString& ozellik);

}  // namespace misafir

// The strip above every guest screen; a click anywhere on it ends the guest mode for
// registration.
class MisafirSerit : public QWidget {
    Q_OBJECT
public:
    explicit MisafirSerit(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    Baglam& b_;
    Yazi* kaydol_;  // the pill the strip draws behind
};

// The badge "Örnek ağaç" of the guest screens' headers.
class OrnekRozet : public Rozet {
    Q_OBJECT
public:
    explicit OrnekRozet(QWidget* ebeveyn = nullptr);
};
