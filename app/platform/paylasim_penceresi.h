#pragma once
// Sharing on a desktop without a share sheet: a small modal dialog that saves the file(s)
// elsewhere, copies the content to the clipboard or opens the file(s) with their program.

#include <QObject>

#include "platform/platform.h"

class PaylasimPenceresi : public QObject, public Paylasim {
    Q_OBJECT
public:
    PaylasimPenceresi(DosyaSecici* secici, Pano* pano, DosyaAcici* acici, MetinKaynagi metinler,
                      QObject* ebeveyn = nullptr);

    // Completes when the dialog closes; nothing is shown when there is nothing to share.
    QCoro::Task<void> paylas(PaylasimIcerigi icerik) override;

    // Copies `kaynak` to `hedef` atomically, owner-only; false when any step fails.
    static bool kopyala(const QString& kaynak, const QString& hedef);

private:
    DosyaSecici* secici_;
    Pano* pano_;
    DosyaAcici* acici_;
    MetinKaynagi metinler_;
};
