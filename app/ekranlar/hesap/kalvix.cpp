/*
 * Opens store addresses and shares a text or one file, using the launcher, presenter and share
 * service that Baglam holds. Both openers go through acmayiDene(), which turns a missing launcher
 * or an exception into false, so they can simply try one address after another. Sharing is a
 * coroutine: paylasSec() shows a sheet whose rows close it with a result string, then
 * sistemePaylas() writes the file, if there is one, and hands the content on. The view that asked
 * may vanish during either wait, so it is watched throughout.
 */
#include "ekranlar/hesap/kalvix.h"

#include <QLayout>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "platform/ozel_dosya.h"
#include "platform/platform.h"
#include "widgets/kalvix_logo.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace kalvix {

namespace {

// The results the chooser's rows close the sheet with. paylasSec() takes any other result, an
// empty one included, as giving up and ends without a message.
const QString kMessenger = QStringLiteral("kalvix");
const QString kDiger = QStringLiteral("diger");

// A non-empty `semalar` first asks whether a program handles the address's scheme; an empty one
// skips that question and goes straight to opening.
bool acmayiDene(Baglam& b, const QUrl& adres, const QStringList& semalar = {}) {
    UrlAcici* acici = b.platform.urlAcici;
    if (!acici) return false;
    try {
        if (!semalar.isEmpty() && !acici->isleyiciVar(adres.scheme())) return false;
        return acici->ac(adres, semalar);
    } catch (...) {
        return false;
    }
}

// A row of the chooser: a leading picture and a title, pressed as one.
ListeSatiri* secimSatiri(const char* ad, QWidget* onde, const QString& baslik, const QString& sonuc) {
    auto* satir = new ListeSatiri(baslik);
    satir->setObjectName(QLatin1String(ad));
    satir->baslik()->rolAta(tema::Rol::Vurgu);
    satir->ondeAta(onde);
    satir->setMinimumHeight(56);
    satir->layout()->setContentsMargins(tema::pay::simetrik(tema::aralik::kucuk, tema::aralik::az));
    // `sonuc` is copied into the handler because the reference is only good during this call, long
    // before a press.
    QObject::connect(satir, &Dokunulur::tiklandi, satir, [satir, sonuc] { Gezgin::kapat(satir, sonuc); });
    return satir;
}

QWidget* paylasRozeti() {
    auto* rozet = new Simge(tema::glif::paylas, 22, tema::renk::yesil);
    rozet->zeminAta(tema::renk::acikYesil, 40);
    return rozet;
}

QWidget* seciciIcerigi() {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("paylasSecici"));
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(tema::aralik::dar, 0, tema::aralik::dar, tema::aralik::kucuk);
    duzen->setSpacing(tema::aralik::orta);

    auto* tutamak = new QFrame;
    tema::turAta(tutamak, tema::Tur::Tutamak);
    duzen->addWidget(tutamak, 0, Qt::AlignHCenter);

    duzen->addWidget(new Yazi(dil::ce(QStringLiteral("Paylaş")), tema::Rol::SayfaBasligi));

    auto* not_ = new Yazi(
        dil::ce(QStringLiteral("Paylaştığınız resimdeki adları ve fotoğrafları alıcılar görebilir.")));
    not_->setWordWrap(true);
    not_->renkAta(tema::renk::gri);
    duzen->addWidget(not_);

    duzen->addWidget(secimSatiri("kalvixSecimi", new KalvixLogo(40),
                                 dil::ce(QStringLiteral("Kalvix ile arkadaşlarına gönder")), kMessenger));
    duzen->addWidget(
        secimSatiri("digerSecimi", paylasRozeti(), dil::ce(QStringLiteral("Diğer uygulamalar")), kDiger));
    return icerik;
}

// The system's share road; false when any step failed.
QCoro::Task<bool> sistemePaylas(Paylasim* paylasim, QString metin, std::optional<QByteArray> bayt,
                                QString dosyaAdi) {
    PaylasimIcerigi icerik;
    icerik.metin = metin;
    // A present but empty `bayt` still writes a file; only a missing one leaves the share as text
    // alone.
    if (bayt) {
        // The folder holds at most the last shared file.
        const auto yol =
            ozel_dosya::yerineKaydet(dosyaAdi.isEmpty() ? kVarsayilanAd : dosyaAdi, *bayt, kPaylasKlasoru);
        if (!yol) co_return false;
        icerik.dosyalar << *yol;
    }
    if (!paylasim) co_return false;
    co_await paylasim->paylas(icerik);
    co_return true;
}

}  // namespace

QUrl magazaBaglantisi() {
    QUrl adres(QStringLiteral("market://launch"));
    adres.setQuery(QUrlQuery{{QStringLiteral("id"), kUygulamaKimligi}});
    return adres;
}

QUrl magazaSayfasi() {
    QUrl adres;
    adres.setScheme(QStringLiteral("https"));
    // The host is a build definition and must expand to a string literal, or QStringLiteral does
    // not compile.
    adres.setHost(QStringLiteral(TARNELO_MAGAZA_HOST));
    adres.setPath(QStringLiteral("/store/apps/details"));
    adres.setQuery(QUrlQuery{{QStringLiteral("id"), kUygulamaKimligi}});
    return adres;
}

bool kalvixUygulamaAc(Baglam& b) {
    // The messenger's site opened in its own program, not the browser, has no counterpart on
    // this desktop (only browsers claim https addresses), so that step never opens anything
    // and the store link comes first.
    if (acmayiDene(b, magazaBaglantisi(), {magazaBaglantisi().scheme()})) return true;
    // Also reached when nothing handles the market scheme, so a desktop without a store program
    // ends on the https page.
    return kalvixIndir(b);
}

bool kalvixIndir(Baglam& b) { return acmayiDene(b, magazaSayfasi()); }

QCoro::Task<void> paylasSec(Baglam& b, QWidget* soran, QString metin, std::optional<QByteArray> bayt,
                            QString dosyaAdi, QString) {
    // A weak pointer, since the view can be destroyed while the sheet or the share is open. Once
    // null, it ends the share after the choice, or drops the failure message if the share had
    // already begun.
    QPointer<QWidget> acik(soran);
    try {
        if (!b.sunum) co_return;
        const QVariant secim = co_await b.sunum->altPanel(seciciIcerigi());
        if (!acik) co_return;
        const QString s = secim.toString();
        if (s != kMessenger && s != kDiger) co_return;
        bool oldu = false;
        // Has its own handler so that an exception while writing or sharing becomes the message
        // below; the outer one would swallow it in silence.
        try {
            oldu = co_await sistemePaylas(b.platform.paylasim, metin, std::move(bayt), dosyaAdi);
        } catch (...) {
            oldu = false;
        }
        if (!oldu && acik) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Paylaşılamadı.")), true);
    } catch (...) {
        // Raises nothing: a caller that is not awaiting must never see an error.
    }
}

}  // namespace kalvix
