/*
 * Decides whether an address may go to the desktop and reports how that ended. dene() does the
 * work: it checks the address, asks isleyiciVar() about schemes other than http and https, and
 * then calls the opener. ac() reduces its result to yes or no.
 */
#include "platform/sistem_url_acici.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Expects lower case: isleyiciVar() lowers the scheme first, while xdgIsleyiciVar() takes it as
// given and refuses "MAILTO".
bool gecerliSema(const QString& sema) {
    static const QRegularExpression bicim(QStringLiteral("^[a-z][a-z0-9+.-]{0,31}$"));
    return bicim.match(sema).hasMatch();
}

}  // namespace

SistemUrlAcici::SistemUrlAcici(QObject* ebeveyn, Acici acici, IsleyiciSorgu sorgu)
    : QObject(ebeveyn), acici_(std::move(acici)), sorgu_(std::move(sorgu)) {
    if (!acici_) acici_ = [](const QUrl& adres) { return QDesktopServices::openUrl(adres); };
    if (!sorgu_) sorgu_ = &SistemUrlAcici::xdgIsleyiciVar;
}

bool SistemUrlAcici::ac(const QUrl& adres, const QStringList& izinliSemalar) {
    return dene(adres, izinliSemalar) == Sonuc::Acildi;
}

UrlAcici::Sonuc SistemUrlAcici::dene(const QUrl& adres, const QStringList& izinliSemalar) {
    if (!adres.isValid()) return Sonuc::Hata;
    const QString sema = adres.scheme().toLower();
    if (sema == u"http" || sema == u"https") {
        if (adres.host().isEmpty()) return Sonuc::Hata;
    } else if (!izinliSemalar.contains(sema, Qt::CaseInsensitive) || !isleyiciVar(sema)) {
        return Sonuc::Hata;
    }
    // Acilmadi means the address passed the checks but the opener declined it; Hata means it was
    // never tried.
    return acici_(adres) ? Sonuc::Acildi : Sonuc::Acilmadi;
}

bool SistemUrlAcici::isleyiciVar(const QString& sema) const {
    const QString ad = sema.toLower();
    return gecerliSema(ad) && sorgu_(ad);
}

bool SistemUrlAcici::xdgIsleyiciVar(const QString& sema) {
    if (!gecerliSema(sema)) return false;
    QProcess sorgu;
    sorgu.setProcessChannelMode(QProcess::SeparateChannels);
    sorgu.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/") + sema});
    // Blocks the calling thread for up to 3 s; a program that cannot be started also ends here as
    // "no handler".
    if (!sorgu.waitForFinished(3000)) {
        sorgu.kill();
        sorgu.waitForFinished(500);
        return false;
    }
    return sorgu.exitStatus() == QProcess::NormalExit && sorgu.exitCode() == 0 &&
           !sorgu.readAllStandardOutput().trimmed().isEmpty();
}
