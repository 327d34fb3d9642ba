#pragma once
// The program's one window: it holds the application's root view and nothing else.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "sistem_temasi.h"
#include "tarnelo_eklentisi.h"

class AnaPencere : public QWidget {
    Q_OBJECT

public:
    // `uygulama` is null when the application library could not be loaded; `tema` defaults to
    // the desktop's portal and becomes the window's child.
    AnaPencere(TarneloBaslatma baslatma, TarneloEklentisi* uygulama, SistemTemasi* tema = nullptr);
    ~AnaPencere() override;

    // Places the window (hidden), follows the desktop's theme and asks the application for its
    // root view; the window shows once the application reports its first frame. False when the
    // application gives no view: the window then never shows.
    bool olustur();

    QWidget* kokGorunum() const { return kok_; }
    // What the title bar was last asked to be; none until the desktop has answered.
    std::optional<SistemTemasi::Tema> baslikTemasi() const { return baslikTemasi_; }

protected:
    bool event(QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

private:
    void temaUygula(SistemTemasi::Tema tema);
    void ilkKareGeldi();
    void birak();

    TarneloBaslatma baslatma_;
    TarneloEklentisi* uygulama_;
    SistemTemasi* tema_;
    QPointer<QWidget> kok_;
    bool uygulamaBasladi_ = false;
    bool birakildi_ = false;
    std::optional<SistemTemasi::Tema> baslikTemasi_;
};
