#pragma once
// The permission bits of a file or folder (0600, 0700…), or -1 when it cannot be read.

#include <sys/stat.h>

#include <QFile>
#include <QString>

inline int dosyaModu(const QString& yol) {
    struct stat bilgi {};
    if (::stat(QFile::encodeName(yol).constData(), &bilgi) != 0) return -1;
    return int(bilgi.st_mode & 0777);
}
