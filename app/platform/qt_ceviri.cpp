/*
 * Maps a language code to the name of a Qt translation and keeps at most one such translator
 * installed. kur lets ad choose among the files present, drops the previous translator and then
 * loads the new one.
 */
#include "platform/qt_ceviri.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qt_ceviri {

QString ad(const QString& dilKodu, const std::function<bool(const QString&)>& varMi) {
    const QString kod = dilKodu.toLower();
    // Tested before the code is cut at the hyphen, which would make it zh_CN. varMi is not asked
    // here, so kur relies on load to notice a missing file.
    if (kod == QStringLiteral("zh-hant")) return QStringLiteral("zh_TW");
    const QString dil = kod.section(u'-', 0, 0);
    // Qt names these translations by their country form only.
    QString sonuc = dil;
    if (dil == QStringLiteral("pt")) sonuc = QStringLiteral("pt_BR");
    if (dil == QStringLiteral("zh")) sonuc = QStringLiteral("zh_CN");
    return !dil.isEmpty() && varMi(sonuc) ? sonuc : QStringLiteral("en");
}

QString kur(const QString& dilKodu) {
    // One for the run; the application object may go first, and then it is no longer asked.
    static std::unique_ptr<QTranslator> kurulu;
    const QString klasor = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString secilen = ad(dilKodu, [&](const QString& a) {
        return QFileInfo::exists(klasor + QStringLiteral("/qtbase_") + a + QStringLiteral(".qm"));
    });
    // Removed before the new one is tried, so English or a failed load leaves none installed.
    if (kurulu) {
        QCoreApplication::removeTranslator(kurulu.get());
        kurulu.reset();
    }
    if (secilen == QStringLiteral("en")) return secilen;
    auto yeni = std::make_unique<QTranslator>();
    if (!yeni->load(QStringLiteral("qtbase_") + secilen, klasor)) return QStringLiteral("en");
    QCoreApplication::installTranslator(yeni.get());
    kurulu = std::move(yeni);
    return secilen;
}

}  // namespace qt_ceviri
