/*
 * Builds a Qt file dialog for each request and returns what the user chose, without blocking the
 * event loop. Each request reads the texts afresh, has pencereYap make the dialog, and sets its
 * mode and starting folder, with name filters when opening. It then passes the dialog to sor for
 * one path or hepsiniSor for several. These two wait for the closing and schedule the deletion, so
 * a request must not touch its dialog after handing it over.
 */
#include "platform/qt_dosya_secici.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTreeView>

#include "platform/ozel_dosya.h"
#include "platform/pencere_bekle.h"

namespace {

// The kind of each entry in the detail view. Qt's Turkish translation lacks these words, which
// left "Folder" among Turkish ones. The model asks from its own thread, so the texts are read
// once, here.
class TurSaglayici : public QFileIconProvider {
public:
    explicit TurSaglayici(const PlatformMetinleri& metin)
        : klasor_(metin.klasor),
          kisayol_(metin.kisayol),
          dosya_(metin.dosya),
          uzantili_(metin.uzantiliDosya) {}
    // The order matters: isDir follows links, so a link to a folder is called a folder and only
    // other links reach the second test. For a.tar.gz the suffix is gz, which fills the %1; a name
    // without a suffix gets the plain word.
    QString type(const QFileInfo& bilgi) const override {
        if (bilgi.isDir()) return klasor_;
        if (bilgi.isSymLink()) return kisayol_;
        const QString uzanti = bilgi.suffix();
        return uzanti.isEmpty() ? dosya_ : uzantili_.arg(uzanti);
    }

private:
    const QString klasor_, kisayol_, dosya_, uzantili_;
};

// What the dialog needs beside itself: the kinds above (made after the dialog's model, so
// gone after it) and the detail view's columns, sized once the dialog has built them: every
// column but the name as wide as its header and what it shows, the name taking the rest, so
// the date is never cut.
class PencereDuzeni : public QObject {
public:
    PencereDuzeni(QFileDialog* pencere, const PlatformMetinleri& metin)
        : QObject(pencere), saglayici_(metin) {
        // The dialog does not take ownership of the provider, so it lives as a member of this
        // child object.
        pencere->setIconProvider(&saglayici_);
        pencere->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        // The columns are set at showing and the event is passed on, not consumed. When no tree
        // view of that name is found, the dialog keeps its own layout.
        if (olay->type() == QEvent::Show)
            if (auto* gorunum = nesne->findChild<QTreeView*>(QStringLiteral("treeView"))) {
                QHeaderView* baslik = gorunum->header();
                // Otherwise the last column would stretch as well and share the spare width with
                // the name.
                baslik->setStretchLastSection(false);
                baslik->setSectionResizeMode(0, QHeaderView::Stretch);
                for (int i = 1; i < baslik->count(); ++i)
                    baslik->setSectionResizeMode(i, QHeaderView::ResizeToContents);
            }
        return QObject::eventFilter(nesne, olay);
    }

private:
    TurSaglayici saglayici_;
};

QFileDialog* pencereYap(const QString& baslik, const PlatformMetinleri& metin) {
    auto* pencere = new QFileDialog(QApplication::activeWindow(), baslik);
    pencere->setObjectName(QStringLiteral("dosyaSecici"));
    pencere->setViewMode(QFileDialog::Detail);
    // Not leaked: it is a child of the dialog and is deleted with it.
    new PencereDuzeni(pencere, metin);
    return pencere;
}

}  // namespace

QtDosyaSecici::QtDosyaSecici(MetinKaynagi metinler, QObject* ebeveyn)
    : QObject(ebeveyn), metinler_(std::move(metinler)) {}

// Makes one entry in Qt's filter syntax: the name GEDCOM with the extension ged gives "GEDCOM
// (*.ged)". Characters other than ASCII letters and digits are dropped from extensions, so ".ged"
// gives the same pattern. If no extension is left, the pattern is "*", which shows every file.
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
    // Qt reads the patterns from the parentheses and splits filters at double semicolons, so
    // neither may come from the name.
    ad.remove(u'(').remove(u')').replace(u';', u',');
    return ad.trimmed() + QStringLiteral(" (") + desenler.join(u' ') + u')';
}

// Takes over the dialog, which must not have been opened yet. No path comes back for a cancel, a
// destroyed dialog or an empty selection.
QCoro::Task<std::optional<QString>> QtDosyaSecici::sor(QFileDialog* pencere) {
    QPointer<QFileDialog> korunan(pencere);
    const int sonuc = co_await pencere_bekle::ac(pencere);
    std::optional<QString> yol;
    // Its window may have closed under it.
    if (korunan) {
        // The result code alone does not show that the dialog still exists, as it can be destroyed
        // between finishing and this resumption; hence the guard around reading the selection.
        if (sonuc == QDialog::Accepted && !pencere->selectedFiles().isEmpty())
            yol = pencere->selectedFiles().constFirst();
        pencere->deleteLater();
    }
    co_return yol;
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::dosyaSec(QList<DosyaFiltresi> filtreler) {
    const PlatformMetinleri metin = metinler_();
    auto* pencere = pencereYap(metin.dosyaSec, metin);
    pencere->setFileMode(QFileDialog::ExistingFile);
    QStringList metinler;
    for (const auto& filtre : filtreler) metinler << filtreMetni(filtre);
    // Without filters the dialog keeps its default and lists every file.
    if (!metinler.isEmpty()) pencere->setNameFilters(metinler);
    pencere->setDirectory(acmaKlasoru());
    co_return co_await sor(pencere);
}

// Works as sor does but returns the whole selection; a cancel and a destroyed dialog both give an
// empty list.
QCoro::Task<QStringList> QtDosyaSecici::hepsiniSor(QFileDialog* pencere) {
    QPointer<QFileDialog> korunan(pencere);
    const int sonuc = co_await pencere_bekle::ac(pencere);
    QStringList yollar;
    if (korunan) {
        if (sonuc == QDialog::Accepted) yollar = pencere->selectedFiles();
        pencere->deleteLater();
    }
    co_return yollar;
}

QCoro::Task<QStringList> QtDosyaSecici::dosyalarSec(QList<DosyaFiltresi> filtreler) {
    const PlatformMetinleri metin = metinler_();
    auto* pencere = pencereYap(metin.dosyaSec, metin);
    // Allows a multiple selection, which is why this goes to hepsiniSor: sor would return only the
    // first path.
    pencere->setFileMode(QFileDialog::ExistingFiles);
    QStringList metinler;
    for (const auto& filtre : filtreler) metinler << filtreMetni(filtre);
    if (!metinler.isEmpty()) pencere->setNameFilters(metinler);
    pencere->setDirectory(acmaKlasoru());
    co_return co_await hepsiniSor(pencere);
}

QCoro::Task<std::optional<QString>> QtDosyaSecici::resimSec() {
    const PlatformMetinleri metin = metinler_();
    auto* pencere = pencereYap(metin.resimSec, metin);
    pencere->setFileMode(QFileDialog::ExistingFile);
    pencere->setNameFilters(
        {filtreMetni({metin.resimler,
                      {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                       QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")}})});
    pencere->setDirectory(acmaKlasoru());
    co_return co_await sor(pencere);
}

QString QtDosyaSecici::acmaKlasoru() {
    // A folder that is named but not there would leave the dialog at the file-system root.
    const QString indirilenler = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return !indirilenler.isEmpty() && QFileInfo(indirilenler).isDir() ? indirilenler : QDir::homePath();
}

// Picks the first existing folder by the kind of file: foto.JPG tries Pictures, then Documents,
// then home, while rapor.pdf tries Documents before Pictures. Lower-casing the suffix makes JPG
// match jpg.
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
    const PlatformMetinleri metin = metinler_();
    auto* pencere = pencereYap(metin.kaydet, metin);
    pencere->setAcceptMode(QFileDialog::AcceptSave);
    pencere->setFileMode(QFileDialog::AnyFile);
    // Cleaned here as well, so the dialog does not depend on the caller having done it. This comes
    // before the choice of folder, which reads the extension of the final name.
    const QString ad = ozel_dosya::temizAd(onerilenAd);
    const QString klasor = kayitKlasoru(ad);
    pencere->setDirectory(klasor);
    // Only proposes the name, and the file need not exist; the user can still change both name and
    // folder, so the returned path may differ from it.
    pencere->selectFile(QDir(klasor).filePath(ad));
    co_return co_await sor(pencere);
}
