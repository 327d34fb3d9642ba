#include "platform/qt_dosya_secici.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/ozel_dosya.h"
#include "platform/pencere_bekle.h"

namespace {

QFileDialog* pencereYap(const QString& baslik) {
    auto* pencere = new QFileDialog(QApplication::activeWindow(), baslik);
    pencere->setObjectName(QStringLiteral("dosyaSecici"));
    return pencere;
}

}  // namespace

QtDosyaSecici::QtDosyaSecici(MetinKaynagi metinler, QObject* ebeveyn)
    : QObject(ebeveyn), metinler_(std::move(metinler)) {}

QString QtDosyaSecici::filtreMetni(const DosyaFiltresi& filtre) {
    QStringList desenler;
    for (const QString& uzanti : filtre.uzantilar) {
        QString temiz;
        for (const QChar c : uzanti)
            if (c.isLetterOrNumber() && c.unicode() < 128) temiz += c;
        if (!temiz.isEmpty()) desenler << QStringLiteral("*.") + temiz;
    }
    if (desenler.isEmpty()) desenler << QStringLiteral("*");
    QString ad = filtre.ad;
    ad.remove(u'(').remove(u')').replace(u';', u',');
    return ad.trimmed() + QStringLiteral(" (") + desenler.join(u' ') + u')';
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::sor(QFileDialog* pencere) {
    QPointer<QFileDialog> korunan(pencere);
    const int sonuc = co_await pencere_bekle::ac(pencere);
    std::optional<QString> yol;
    // Its window may have closed under it.
    if (korunan) {
        if (sonuc == QDialog::Accepted && !pencere->selectedFiles().isEmpty())
            yol = pencere->selectedFiles().constFirst();
        pencere->deleteLater();
    }
    co_return yol;
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::dosyaSec(QList<DosyaFiltresi> filtreler) {
    auto* pencere = pencereYap(metinler_().dosyaSec);
    pencere->setFileMode(QFileDialog::ExistingFile);
    QStringList metinler;
    for (const auto& filtre : filtreler) metinler << filtreMetni(filtre);
    if (!metinler.isEmpty()) pencere->setNameFilters(metinler);
    pencere->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    co_return co_await sor(pencere);
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::resimSec() {
    const PlatformMetinleri metin = metinler_();
    auto* pencere = pencereYap(metin.resimSec);
    pencere->setFileMode(QFileDialog::ExistingFile);
    pencere->setNameFilters(
        {filtreMetni({metin.resimler,
                      {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                       QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")}})});
    pencere->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    co_return co_await sor(pencere);
}

QString QtDosyaSecici::kayitKlasoru(const QString& ad) {
    static const QStringList resimler{QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
    const bool resim = resimler.contains(QFileInfo(ad).suffix().toLower());
    const QStandardPaths::StandardLocation once =
        resim ? QStandardPaths::PicturesLocation : QStandardPaths::DocumentsLocation;
    const QStandardPaths::StandardLocation sonra =
        resim ? QStandardPaths::DocumentsLocation : QStandardPaths::PicturesLocation;
    // A folder that is named but not there would leave the dialog at the file-system root.
    for (const auto yer : {once, sonra}) {
        const QString klasor = QStandardPaths::writableLocation(yer);
        if (!klasor.isEmpty() && QFileInfo(klasor).isDir()) return klasor;
    }
    return QDir::homePath();
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::kayitYeri(QString onerilenAd) {
    auto* pencere = pencereYap(metinler_().kaydet);
    pencere->setAcceptMode(QFileDialog::AcceptSave);
    pencere->setFileMode(QFileDialog::AnyFile);
    const QString ad = ozel_dosya::temizAd(onerilenAd);
    const QString klasor = kayitKlasoru(ad);
    pencere->setDirectory(klasor);
    pencere->selectFile(QDir(klasor).filePath(ad));
    co_return co_await sor(pencere);
}
