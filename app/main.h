#pragma once
// Start-up of the application and its root view, the sign-in gate.

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/cerceve/baglam.h"
#include "tarnelo_eklentisi.h"

class Gezgin;

namespace uygulama {

// Builds the root view under `ebeveyn` and starts the application; `ilkKare` runs once the
// first page is ready to show.
QWidget* baslat(const TarneloBaslatma& baslatma, QWidget* ebeveyn, std::function<void()> ilkKare);
// Releases the services that live for the whole run (after the root view is gone).
void kapat();

// The root view: the sign-in screen while no session token is held, the shell otherwise;
// it handles incoming links, the follow-up after every sign-in, and the 401 road. The screens
// the gate shows come from their families' slots (a plain page while one is not registered).
class TarneloUygulama : public QWidget {
    Q_OBJECT
public:
    // `b` outlives the view; its navigator becomes this view's.
    explicit TarneloUygulama(Baglam& b, QWidget* ebeveyn = nullptr);
    ~TarneloUygulama() override;

    Gezgin* gezgin() const { return gezgin_; }
    bool girisYapildi() const { return girisYapildi_; }
    const std::optional<QString>& bekleyenDavet() const { return bekleyenDavet_; }

    // Starts listening to links and, with a stored token, schedules the follow-up.
    void calistir();
    // Handles `baglanti` at once, or, while another is handled (a sign-in it completes, the
    // load of the screen it opened), keeps it as the one that waits, in place of any before.
    void baglantiIsle(const QUrl& baglanti);
    // Whether a link is being handled.
    bool baglantiIsleniyor() const { return baglantiIsleniyor_; }
    // Given to the sign-in screen: the token is stored, show the shell and load.
    void girisYapildiBildir();

Q_SIGNALS:
    // The follow-up after a sign-in finished (tests wait on it).
    void girisSonrasiBitti();

private:
    void kur();
    void dilDegisti();
    QCoro::Task<void> girisSonrasi();
    QCoro::Task<void> googleTamamla(QString kod);
    // Handles `ilk`, then each link that came to wait meanwhile.
    QCoro::Task<void> baglantilariYurut(QUrl ilk);
    QCoro::Task<void> tekBaglanti(QUrl baglanti);

    Baglam& b_;
    Gezgin* gezgin_;
    bool girisYapildi_;
    std::optional<QString> bekleyenDavet_;
    // A flood of links neither stacks screens nor queues requests: one is handled, one waits.
    bool baglantiIsleniyor_ = false;
    std::optional<QUrl> siradakiBaglanti_;
};

}  // namespace uygulama
