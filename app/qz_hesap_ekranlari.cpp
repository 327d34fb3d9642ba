/*
 * Posts JSON requests to one server origin and shows texts in the user's language. baglan() comes
 * first: without an accepted origin and a network manager, requests come back as a network failure
 * and no catalogue is fetched. hazirla() picks the language and waits a limited time for
 * dilYukle(), which fills the cache and the current catalogue; tr() and mesaj() then read that
 * catalogue. istek() reports network failures as records with "ok" false, so a caller handles one
 * kind of result.
 */
#include "qz_hesap_ekranlari.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <memory>

#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/soz.h"
#include "core/istemci/ag_yaniti.h"
#include "core/istemci/baglanti_kurallari.h"

namespace qz_hesap {

namespace {

// The address of `yol` on `koken`; none when the origin is not one we send to.
std::optional<QUrl> adres(const QString& koken, const QString& yol, const QString& sorgu = {}) {
    if (!baglanti_kurallari::kokenGuvenli(QUrl(koken))) return std::nullopt;
    QUrl u(koken + yol);
    if (!sorgu.isEmpty()) u.setQuery(sorgu, QUrl::StrictMode);
    return u;
}

// No cookies either way and no redirect followed: what the request carries (a password)
// stays on the origin.
QNetworkRequest yalinIstek(const QUrl& u) {
    QNetworkRequest r(u);
    r.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    r.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return r;
}

// Keeps a value from splitting the query: "a&b" becomes "a%26b".
QString kodla(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }

// The message stays in the source language here; mesaj() translates it when it is shown.
Kayit agYaniti(const QString& mesajMetni) {
    Kayit y = Kayit::nesne();
    y.ata("ok", false);
    y.ata("kod", QStringLiteral("ag"));
    y.ata("mesaj", mesajMetni);
    return y;
}

}  // namespace

// Cuts at the first "-" or "_": in "zh_Hant-TW" they stand at 7 and 2, so the smaller wins and
// "zh" is left. With one of them absent (-1), the larger index is the real one.
QString kisa(const QString& kod) {
    const QString kucuk = kod.toLower();
    const qsizetype tire = kucuk.indexOf(u'-');
    const qsizetype alt = kucuk.indexOf(u'_');
    qsizetype kes = -1;
    if (tire >= 0 && alt >= 0)
        kes = std::min(tire, alt);
    else
        kes = std::max(tire, alt);
    return kes >= 0 ? kucuk.left(kes) : kucuk;
}

}  // namespace qz_hesap

using namespace qz_hesap;

QzHesap::QzHesap(QString uygulama, std::function<QString()> dil, QObject* ebeveyn)
    : QObject(ebeveyn), uygulama_(std::move(uygulama)), dil_(std::move(dil)) {}

void QzHesap::baglan(QString koken, QNetworkAccessManager* ag) {
    while (koken.endsWith(u'/')) koken.chop(1);
    koken_ = std::move(koken);
    ag_ = ag;
}

QCoro::Task<void> QzHesap::hazirla() {
    QString kod;
    try {
        kod = dil_ ? kisa(dil_()) : QStringLiteral("tr");
    } catch (...) {
        kod = QStringLiteral("tr");
    }
    // A language whose load failed is not in the cache, so the next call tries it again even
    // though sonDil_ already names it.
    if (sonDil_ == kod && (kod == u"tr" || onbellek_.contains(kod))) co_return;
    // The load belongs to nobody: cut short here, it still selects its catalogue later.
    auto hazir = std::make_shared<QPromise<void>>();
    hazir->start();
    const QFuture<void> gelecek = hazir->future();
    // The lambda captures nothing: its object is gone after this statement, while parameters are
    // copied into the coroutine's frame and outlive the suspension.
    gorev::baslat(
        [](QPointer<QzHesap> self, QString kod, std::shared_ptr<QPromise<void>> h) -> QCoro::Task<void> {
            if (self) co_await self->dilYukle(kod);
            h->finish();
        }(this, kod, hazir));
    // Load or timer, whichever is first, ends the wait; the later finish() changes nothing. The
    // application is the timer's context, so it fires even when this object is gone.
    if (!gelecek.isFinished())
        QTimer::singleShot(sureler.hazirlik, QCoreApplication::instance(), [hazir] { hazir->finish(); });
    co_await soz::bekle(gelecek);
}

QCoro::Task<void> QzHesap::dilYukle(QString kod) {
    kod = kisa(kod);
    sonDil_ = kod;
    if (kod.isEmpty() || kod == u"tr") {
        katalog_.clear();
        co_return;
    }
    if (const auto it = onbellek_.constFind(kod); it != onbellek_.constEnd()) {
        katalog_ = *it;
        co_return;
    }
    const auto u =
        adres(koken_, kKatalogYolu,
              QStringLiteral("app=") + kodla(kKatalogUygulamasi) + QStringLiteral("&dil=") + kodla(kod));
    if (!u || !ag_) co_return;
    QPointer<QzHesap> self(this);
    try {
        const QNetworkRequest r = yalinIstek(*u);
        const ag_yaniti::Yanit yanit = co_await ag_yaniti::bekle(ag_->get(r), sureler.katalog, this);
        // This object may have been destroyed during the wait, so self is tested before any member
        // is touched.
        if (!self || !yanit.geldi) co_return;
        const auto cevap = Kayit::ayristir(yanit.govde);
        if (!cevap || !cevap->nesneMi()) co_return;
        const Kayit metinler = (*cevap)["messages"];
        // An empty catalogue is not cached, which leaves the language open to another try.
        if (!metinler.nesneMi() || metinler.boyut() == 0) co_return;
        Katalog yeni;
        for (const auto& alan : metinler.alanlar()) yeni.insert(alan.anahtar, alan.deger.metin());
        onbellek_.insert(kod, yeni);
        katalog_ = std::move(yeni);
    } catch (...) {
        // A catalogue that cannot be had leaves the one in use.
    }
}

// The source text is the key and also the fallback. Arguments fill numbered places: "{0}/{1}" with
// 3 and 5 gives "3/5".
QString QzHesap::tr(const QString& metin, const QVariantList& argumanlar) const {
    const auto it = katalog_.constFind(metin);
    QString sonuc = it == katalog_.constEnd() ? metin : *it;
    for (qsizetype i = 0; i < argumanlar.size(); ++i) {
        const QVariant& a = argumanlar[i];
        sonuc.replace(u'{' + QString::number(i) + u'}', a.toString());
    }
    return sonuc;
}

QCoro::Task<Kayit> QzHesap::istek(QString action, Kayit alanlar, const QObject* sahip) {
    const QString kopuk =
        QStringLiteral("Bağlantı kurulamadı. İnternet bağlantınızı kontrol edip tekrar deneyin.");
    const auto u = adres(koken_, kKayitYolu);
    if (!u || !ag_) co_return agYaniti(kopuk);
    Kayit govde = Kayit::nesne();
    govde.ata("action", action);
    govde.ata("app", uygulama_);
    for (const auto& alan : alanlar.alanlar()) govde.ata(alan.anahtar.toStdString(), alan.deger);
    QNetworkRequest r = yalinIstek(*u);
    r.setRawHeader("Content-Type", "application/json");
    r.setRawHeader("Accept", "application/json");
    ag_yaniti::Yanit yanit;
    // Noted before the wait: afterwards a null sahibi alone could not tell a destroyed owner from
    // a request that never had one.
    const bool sahipli = sahip != nullptr;
    QPointer<const QObject> sahibi(sahip);
    QPointer<QzHesap> self(this);
    try {
        const QByteArray metin = govde.yaz();
        QNetworkReply* cevap = ag_->post(r, metin);
        // Without an asking screen the module owns the reply; a reply that outlives the module
        // is for nobody.
        yanit = co_await ag_yaniti::bekle(cevap, sureler.istek, sahip ? sahip : this);
    } catch (...) {
        co_return agYaniti(kopuk);
    }
    if ((sahipli && !sahibi) || !self) co_return agYaniti(kopuk);  // for nobody
    if (yanit.zamanAsimi) {
        co_return agYaniti(
            QStringLiteral("Sunucu yanıt vermedi. İnternet bağlantınızı kontrol edip tekrar deneyin."));
    }
    // The status is not looked at: a JSON object is the answer, whatever came with it.
    if (yanit.geldi) {
        const auto cevap = Kayit::ayristir(yanit.govde);
        if (cevap && cevap->nesneMi()) co_return *cevap;
    }
    co_return agYaniti(kopuk);
}

// "mesaj" wins over "message"; either is looked up in the catalogue and shown as it came when no
// translation exists.
QString QzHesap::mesaj(const Kayit& yanit) const {
    if (!yanit["mesaj"].yok()) return tr(yanit["mesaj"].metin());
    if (!yanit["message"].yok()) return tr(yanit["message"].metin());
    return tr(QStringLiteral("Bir sorun oluştu."));
}
