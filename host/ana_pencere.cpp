#include "ana_pencere.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "baslik_temasi.h"

namespace {

const QPoint konum(10, 10);
const QSize boyut(1280, 820);

}  // namespace

AnaPencere::AnaPencere(TarneloBaslatma baslatma, TarneloEklentisi* uygulama, SistemTemasi* tema)
    : baslatma_(std::move(baslatma)), uygulama_(uygulama), tema_(tema ? tema : new SistemTemasi) {
    tema_->setParent(this);
    connect(tema_, &SistemTemasi::okundu, this, &AnaPencere::temaUygula);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
}

AnaPencere::~AnaPencere() { birak(); }

bool AnaPencere::olustur() {
    setWindowTitle(QStringLiteral("Tarnelo"));
    QScreen* ekran = QGuiApplication::screenAt(konum);
    setScreen(ekran ? ekran : QGuiApplication::primaryScreen());
    // Logical pixels: Qt scales them by the screen's device pixel ratio.
    move(konum);
    resize(boyut);
    tema_->oku();

    QWidget* kok = nullptr;
    if (uygulama_) {
        uygulamaBasladi_ = true;
        QPointer<AnaPencere> ben(this);
        kok = uygulama_->gorunumOlustur(baslatma_, this, [ben] {
            if (ben) ben->ilkKareGeldi();
        });
    }
    if (!kok) {
        std::fputs("Failed to create view controller.\n", stderr);
        std::fflush(stderr);
        return false;
    }
    kok_ = kok;
    layout()->addWidget(kok);
    setFocusProxy(kok);
    kok->setFocus();
    return true;
}

void AnaPencere::ilkKareGeldi() {
    // Posted, so a view that reports its first frame while it is still being built is shown
    // only after olustur has finished; a view already gone shows nothing.
    QTimer::singleShot(0, this, [this] {
        if (kok_) show();
    });
}

bool AnaPencere::event(QEvent* olay) {
    if (olay->type() == QEvent::WindowActivate && kok_) {
        // Qt gives the focus back to the window's last focus widget right after this; when that
        // lies outside the view (or there is none), the view takes it.
        QWidget* odak = focusWidget();
        if (!odak || (odak != kok_ && !kok_->isAncestorOf(odak))) kok_->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(olay);
}

void AnaPencere::closeEvent(QCloseEvent* olay) {
    birak();
    QWidget::closeEvent(olay);
}

void AnaPencere::birak() {
    if (birakildi_) return;
    birakildi_ = true;
    // The view goes first: it may still call into the services that kapat releases.
    delete kok_.data();
    if (uygulamaBasladi_) uygulama_->kapat();
}

void AnaPencere::temaUygula(SistemTemasi::Tema tema) {
    baslikTemasi_ = tema;
    baslik_temasi::yaz(this, tema);
}
