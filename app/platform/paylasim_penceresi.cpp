/*
 * Shows what is about to be shared in a modal dialog and carries out the button pressed. paylas
 * builds the dialog and awaits its closing, while the handlers work on their own copies of
 * Parcalar, which holds the texts and guarded pointers they need. A handler that succeeds accepts
 * the dialog, which lets paylas go on; one that fails shows its message and leaves the dialog open
 * for another try. Saving runs as a coroutine of its own that asks for a place and calls kopyala
 * for each file in turn.
 */
#include "platform/paylasim_penceresi.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "platform/ozel_dosya.h"
#include "platform/pencere_bekle.h"

namespace {

// Counted in UTF-16 units: a text of 500 is shown whole, one of 501 as its first 500 and an
// ellipsis.
constexpr int onizlemeUzunlugu = 500;
// The measures of the application's own dialogs, which this window stands beside: their inner
// margin, the space between their parts and between stacked buttons, and their width.
constexpr int kKenar = 20;
constexpr int kAralik = 12;
constexpr int kDugmeAraligi = 8;
constexpr int kEnAzGenislik = 360;
constexpr int kEnFazlaGenislik = 560;

// The theme's style sheet selects its look on this property; the kinds are named as the theme
// names them (core/cerceve/tema.h), which this layer does not include.
void turAta(QWidget* w, const char* tur) {
    // Set while the widget is being built, so that the style sheet finds it at the first polish; a
    // later change would need a repolish to show.
    w->setProperty("tnTur", QLatin1String(tur));
    w->setAttribute(Qt::WA_StyledBackground, true);
}

// The pointers are guarded because the copy held by a waiting farkliKaydet can outlive the dialog.
struct Parcalar {
    PlatformMetinleri metin;
    QPointer<QDialog> pencere;
    QPointer<QLabel> durum;
    QList<QPointer<QPushButton>> dugmeler;
};

// Kapat is in the list too, so no button of the dialog works while a save is under way.
void mesgul(const Parcalar& p, bool evet) {
    for (const auto& d : p.dugmeler)
        if (d) d->setEnabled(!evet);
}

void hataGoster(const Parcalar& p, const QString& metin) {
    if (!p.durum) return;
    p.durum->setText(metin);
    p.durum->show();
}

// Started from a button, awaited by nobody: it checks the dialog after every wait and lets
// nothing escape.
QCoro::Task<void> farkliKaydet(Parcalar p, DosyaSecici* secici, QStringList dosyalar) {
    try {
        mesgul(p, true);
        // Gives the buttons back on every way out: cancel, failed copy, exception or success.
        // mesgul skips those already destroyed.
        auto birak = qScopeGuard([p] { mesgul(p, false); });
        for (const QString& dosya : dosyalar) {
            const auto hedef = co_await secici->kayitYeri(ozel_dosya::temizAd(QFileInfo(dosya).fileName()));
            // A cancel ends the whole run: with three files and a cancel at the second, the first
            // copy stays on disk, the third is not asked about and the dialog remains open.
            if (!p.pencere || !hedef) co_return;
            if (!PaylasimPenceresi::kopyala(dosya, *hedef)) {
                hataGoster(p, p.metin.kaydedilemedi);
                co_return;
            }
        }
        if (p.pencere) p.pencere->accept();
    } catch (...) {
        hataGoster(p, p.metin.kaydedilemedi);
    }
}

void panoyaKopyala(const Parcalar& p, Pano* pano, const PaylasimIcerigi& icerik) {
    if (icerik.dosyalar.size() == 1 && QImageReader(icerik.dosyalar.first()).canRead()) {
        const QImage resim(icerik.dosyalar.first());
        // canRead does not decode the whole picture, so a damaged image can pass it and still load
        // as null; it then goes to the clipboard as a file.
        if (!resim.isNull()) {
            pano->resimKoy(resim);
            p.pencere->accept();
            return;
        }
    }
    if (!icerik.dosyalar.isEmpty())
        pano->dosyalarKoy(icerik.dosyalar);
    else
        pano->metinKoy(icerik.metin);
    p.pencere->accept();
}

void varsayilanlaAc(const Parcalar& p, DosyaAcici* acici, const QStringList& dosyalar) {
    bool hepsi = true;
    // The call stands left of && so that it runs for every file; with the operands swapped, the
    // first failure would skip the rest.
    for (const QString& dosya : dosyalar) hepsi = acici->ac(dosya) && hepsi;
    if (hepsi)
        p.pencere->accept();
    else
        hataGoster(p, p.metin.acilamadi);
}

QString ozet(const PaylasimIcerigi& icerik) {
    QStringList satirlar;
    if (!icerik.metin.isEmpty()) {
        QString metin = icerik.metin;
        if (metin.size() > onizlemeUzunlugu) metin = metin.left(onizlemeUzunlugu) + QStringLiteral("…");
        satirlar << metin;
    }
    for (const QString& dosya : icerik.dosyalar) satirlar << QFileInfo(dosya).fileName();
    return satirlar.join(u'\n');
}

}  // namespace

PaylasimPenceresi::PaylasimPenceresi(DosyaSecici* secici, Pano* pano, DosyaAcici* acici,
                                     MetinKaynagi metinler, QObject* ebeveyn)
    : QObject(ebeveyn), secici_(secici), pano_(pano), acici_(acici), metinler_(std::move(metinler)) {}

// QSaveFile writes beside the target and replaces it only at commit, so each early return leaves
// an existing file as it was. The mode is narrowed before the first byte is written.
bool PaylasimPenceresi::kopyala(const QString& kaynak, const QString& hedef) {
    QFile girdi(kaynak);
    if (!girdi.open(QIODevice::ReadOnly)) return false;
    QSaveFile cikti(hedef);
    if (!cikti.open(QIODevice::WriteOnly) || ::fchmod(cikti.handle(), 0600) != 0) return false;
    QByteArray parca;
    // Reads 1 MiB at a time: 2.5 MiB takes three reads and a fourth, empty one that ends the loop.
    // An empty source commits an empty file.
    while (!(parca = girdi.read(1 << 20)).isEmpty())
        if (cikti.write(parca) != parca.size()) return false;
    // An empty read means the end or a failure alike; without this test a source that broke off
    // half-way would be committed as complete.
    if (girdi.error() != QFileDevice::NoError) return false;
    return cikti.commit();
}

QCoro::Task<void> PaylasimPenceresi::paylas(PaylasimIcerigi icerik) {
    if (icerik.dosyalar.isEmpty() && icerik.metin.isEmpty()) co_return;

    const PlatformMetinleri metin = metinler_();
    auto* pencere = new QDialog(QApplication::activeWindow());
    pencere->setObjectName(QStringLiteral("paylasimPenceresi"));
    pencere->setWindowTitle(metin.paylas);
    turAta(pencere, "pencere");
    pencere->setMinimumWidth(kEnAzGenislik);
    pencere->setMaximumWidth(kEnFazlaGenislik);
    auto* duzen = new QVBoxLayout(pencere);
    duzen->setContentsMargins(kKenar, kKenar, kKenar, kKenar);
    duzen->setSpacing(kAralik);

    auto* baslik = new QLabel(icerik.konu.isEmpty() ? metin.paylas : icerik.konu, pencere);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setWordWrap(true);
    turAta(baslik, "pencereBasligi");
    duzen->addWidget(baslik);

    auto* icerikEtiketi = new QLabel(ozet(icerik), pencere);
    icerikEtiketi->setObjectName(QStringLiteral("icerik"));
    icerikEtiketi->setTextFormat(Qt::PlainText);
    icerikEtiketi->setWordWrap(true);
    icerikEtiketi->setTextInteractionFlags(Qt::TextSelectableByMouse);
    duzen->addWidget(icerikEtiketi);

    auto* durum = new QLabel(pencere);
    durum->setObjectName(QStringLiteral("durum"));
    durum->setTextFormat(Qt::PlainText);
    durum->setWordWrap(true);
    durum->hide();
    duzen->addWidget(durum);

    // The ways to share one under the other, as the entries of a sheet; "Kapat" at the foot.
    Parcalar parcalar{metin, pencere, durum, {}};
    auto* eylemler = new QVBoxLayout;
    eylemler->setSpacing(kDugmeAraligi);
    duzen->addLayout(eylemler);
    auto dugme = [&](const char* ad, const QString& metin) {
        auto* d = new QPushButton(metin, pencere);
        d->setObjectName(QString::fromLatin1(ad));
        d->setAccessibleName(metin);
        // Push buttons in a QDialog are auto-default, and Enter could then press one the user had
        // not chosen.
        d->setAutoDefault(false);
        parcalar.dugmeler << d;
        return d;
    };
    QPushButton* kaydet = nullptr;
    QPushButton* ac = nullptr;
    if (!icerik.dosyalar.isEmpty()) {
        kaydet = dugme("farkliKaydet", metin.farkliKaydet);
        ac = dugme("varsayilanlaAc", metin.varsayilanlaAc);
        eylemler->addWidget(kaydet);
        eylemler->addWidget(ac);
    }
    auto* kopya = dugme("panoyaKopyala", metin.panoyaKopyala);
    eylemler->addWidget(kopya);
    auto* kapat = dugme("kapat", metin.kapat);
    connect(kapat, &QPushButton::clicked, pencere, &QDialog::reject);
    duzen->addWidget(kapat, 0, Qt::AlignTrailing);

    // Connected only after the last button is made: the lambdas copy parcalar, and a button added
    // later would be missing from their lists. They capture the services and not this object.
    if (kaydet)
        connect(kaydet, &QPushButton::clicked, pencere,
                [parcalar, secici = secici_, dosyalar = icerik.dosyalar] {
                    farkliKaydet(parcalar, secici, dosyalar);
                });
    if (ac)
        connect(ac, &QPushButton::clicked, pencere, [parcalar, acici = acici_, dosyalar = icerik.dosyalar] {
            varsayilanlaAc(parcalar, acici, dosyalar);
        });
    connect(kopya, &QPushButton::clicked, pencere,
            [parcalar, pano = pano_, icerik] { panoyaKopyala(parcalar, pano, icerik); });

    // The parent window can destroy the dialog during the wait, and then there is nothing left to
    // delete.
    QPointer<QDialog> korunan(pencere);
    co_await pencere_bekle::ac(pencere);
    if (korunan) korunan->deleteLater();
}
