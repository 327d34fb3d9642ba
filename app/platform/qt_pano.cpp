/*
 * Puts text, an image or a list of files on the application's clipboard and reads its text back;
 * each write replaces the earlier content.
 */
#include "platform/qt_pano.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

void QtPano::metinKoy(const QString& metin) { QGuiApplication::clipboard()->setText(metin); }

QString QtPano::metin() const { return QGuiApplication::clipboard()->text(); }

void QtPano::resimKoy(const QImage& resim) { QGuiApplication::clipboard()->setImage(resim); }

void QtPano::dosyalarKoy(const QStringList& yollar) {
    auto* veri = new QMimeData;
    QList<QUrl> adresler;
    QStringList tamYollar;
    for (const QString& yol : yollar) {
        tamYollar << QFileInfo(yol).absoluteFilePath();
        adresler << QUrl::fromLocalFile(tamYollar.back());
    }
    veri->setUrls(adresler);
    // The same paths go in as text, one per line, for programs that paste no file addresses.
    veri->setText(tamYollar.join(u'\n'));
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(veri);
}
