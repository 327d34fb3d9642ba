#pragma once
// Hands addresses to the desktop. Web addresses always go; any other scheme only when the
// caller names it and some program is registered for it, so an address from outside cannot
// start an arbitrary handler.

#include <QObject>
#include <functional>

#include "platform/platform.h"

class SistemUrlAcici : public QObject, public UrlAcici {
    Q_OBJECT
public:
    using Acici = std::function<bool(const QUrl&)>;
    using IsleyiciSorgu = std::function<bool(const QString& sema)>;

    // Tests inject `acici` and `sorgu` so nothing is launched; by default QDesktopServices and
    // the desktop's scheme-handler registry.
    explicit SistemUrlAcici(QObject* ebeveyn = nullptr, Acici acici = {}, IsleyiciSorgu sorgu = {});

    bool ac(const QUrl& adres, const QStringList& izinliSemalar = {}) override;
    Sonuc dene(const QUrl& adres, const QStringList& izinliSemalar = {}) override;
    bool isleyiciVar(const QString& sema) const override;

    // The registered handler of `sema` as xdg-mime reports it; false when there is none.
    static bool xdgIsleyiciVar(const QString& sema);

private:
    Acici acici_;
    IsleyiciSorgu sorgu_;
};
