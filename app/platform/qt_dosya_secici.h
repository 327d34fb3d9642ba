#pragma once
// File, image and save pickers as Qt's file dialogs, shown window-modal and awaited.

#include <QObject>

#include "platform/platform.h"

class QFileDialog;

class QtDosyaSecici : public QObject, public DosyaSecici {
    Q_OBJECT
public:
    explicit QtDosyaSecici(MetinKaynagi metinler, QObject* ebeveyn = nullptr);
    QCoro::Task<std::optional<QString>> dosyaSec(QList<DosyaFiltresi> filtreler) override;
    QCoro::Task<std::optional<QString>> resimSec() override;
    QCoro::Task<QStringList> dosyalarSec(QList<DosyaFiltresi> filtreler) override;
    QCoro::Task<std::optional<QString>> kayitYeri(QString onerilenAd) override;

    // "GEDCOM (*.ged)"; extensions are reduced to letters and digits so that no caller's
    // text can change the filter's syntax.
    static QString filtreMetni(const DosyaFiltresi& filtre);
    // Where choosing a file to open starts: the user's downloads folder, else the home folder.
    static QString acmaKlasoru();
    // Where saving `ad` starts: the user's pictures folder for a picture, the documents folder
    // otherwise, the other of the two when that one is missing, else the home folder.
    static QString kayitKlasoru(const QString& ad);

private:
    static QCoro::Task<std::optional<QString>> sor(QFileDialog* pencere);
    static QCoro::Task<QStringList> hepsiniSor(QFileDialog* pencere);

    MetinKaynagi metinler_;
};
