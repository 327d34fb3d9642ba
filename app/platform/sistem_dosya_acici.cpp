/*
 * Turns away folders and missing paths, then hands the file's absolute path to the desktop.
 */
#include "platform/sistem_dosya_acici.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool SistemDosyaAcici::ac(const QString& yol) {
    const QFileInfo bilgi(yol);
    if (!bilgi.isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(bilgi.absoluteFilePath()));
}
