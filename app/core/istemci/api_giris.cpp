// The sign-in roads of Api: the account panel (e-mail, password, second factor) exchanged for
// the application's own session, the SMS code, phone-first registration, the Google
// completion, and sign-out.
//
// Nothing here logs: passwords, codes, cookies, verifiers and tokens pass through these calls.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <exception>
#include <stdexcept>

#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "platform/platform.h"

namespace {

const QString kGirisBasarisiz = dil::metin(QStringLiteral("Giriş başarısız."));

// The panel request's own headers: no language, no bearer, and no cookie but the one we set.
// No redirect is followed, so the password and the cookie never travel elsewhere.
QNetworkRequest panelIstegi(const QUrl& adres) {
    QNetworkRequest istek(adres);
    istek.setRawHeader("Content-Type", "application/json");
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return istek;
}

// The panel's `message`, or the given default when there is none.
QString panelMesaji(const Kayit& cevap, const QString& yoksa) {
    const Kayit mesaj = cevap["message"];
    return mesaj.yok() ? yoksa : mesaj.metin();
}

// The session token of a sign-in answer. An answer without a text token is malformed, which
// is no refusal of the service, so it is not an ApiHata.
QString tokenOf(const Kayit& cevap) {
    const Kayit token = cevap["token"];
    if (!token.metinMi() || token.metin().isEmpty())
        throw std::runtime_error("sign-in answer without a token");
    return token.metin();
}

}  // namespace

namespace api_giris {

std::optional<QString> panelCerezi(QByteArrayView satir) {
    // The first name made of letters, digits and "_" that holds "SESS" (PHPSESSID among them),
    // right before "=" and a value up to ";". One pass over the line: a hostile header of any
    // length costs its length, never more.
    const auto kelime = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    const qsizetype n = satir.size();
    qsizetype i = 0;
    while (i < n) {
        if (!kelime(satir[i])) {
            ++i;
            continue;
        }
        const qsizetype bas = i;
        while (i < n && kelime(satir[i])) ++i;
        if (i >= n || satir[i] != '=') continue;
        const QByteArrayView ad = satir.sliced(bas, i - bas);
        if (!ad.contains(QByteArrayView("SESS"))) continue;
        qsizetype son = i + 1;
        while (son < n && satir[son] != ';') ++son;
        if (son == i + 1) continue;
        return QString::fromLatin1(ad) + u'=' + QString::fromLatin1(satir.sliced(i + 1, son - i - 1));
    }
    return std::nullopt;
}

}  // namespace api_giris

std::optional<QString> Api::cerezBul(const QList<std::pair<QByteArray, QByteArray>>& basliklar) {
    for (const auto& [ad, deger] : basliklar) {
        if (ad.compare("set-cookie", Qt::CaseInsensitive) != 0) continue;
        // Qt joins repeated Set-Cookie headers with line breaks: one cookie per line, so a
        // value never runs into the next cookie.
        for (const QByteArray& satir : deger.split('\n')) {
            if (auto cerez = api_giris::panelCerezi(satir)) return cerez;
        }
    }
    return std::nullopt;
}

QCoro::Task<Kayit> Api::panel(Kayit istek) {
    QNetworkRequest ag = panelIstegi(QUrl(koken_ + kPanelYol));
    ag.setRawHeader("Accept", "application/json");
    if (cerez_) ag.setRawHeader("Cookie", cerez_->toUtf8());
    QPointer<Api> self(this);
    const ag_yaniti::Yanit yanit = co_await ag_yaniti::bekle(izle(ag_->post(ag, istek.yaz())), panelSuresi_);
    if (!self || !yanit.geldi) {
        throw ApiHata(QStringLiteral("baglanti"),
                      dil::ce(QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin.")));
    }
    if (auto cerez = cerezBul(yanit.basliklar)) cerez_ = cerez;
    Kayit cevap = jsonIc(yanit.govde);
    // The panel's refusals are looked up like our own texts.
    if (yanit.durum == 429) {
        throw ApiHata(QStringLiteral("cok_fazla"),
                      dil::ce(panelMesaji(cevap, dil::metin(QStringLiteral("Çok fazla deneme.")))), cevap);
    }
    if (yanit.durum >= 400 && !cevap.bayrak("needs_mfa")) {
        QString mesaj = panelMesaji(cevap, kGirisBasarisiz);
        if (yanit.durum == 401 && mesaj == kGirisBasarisiz)
            mesaj = dil::metin(QStringLiteral("E-posta ya da şifre hatalı."));
        throw ApiHata(QStringLiteral("giris"), dil::ce(mesaj), cevap);
    }
    co_return cevap;
}

void Api::panelKapat(const QString& panelToken) {
    QNetworkRequest istek = panelIstegi(QUrl(koken_ + kPanelYol));
    istek.setRawHeader("Authorization", "Bearer " + panelToken.toUtf8());
    Kayit govde = Kayit::nesne();
    govde.ata("action", "logout");
    QNetworkReply* yanit = izle(ag_->post(istek, govde.yaz()));
    // Not awaited and its outcome ignored: the reply only has to be freed.
    QObject::connect(yanit, &QNetworkReply::finished, yanit, &QObject::deleteLater);
}

QCoro::Task<void> Api::mobilOturumAc(Kayit panelYaniti) {
    const Kayit panelToken = panelYaniti["token"];
    if (!panelYaniti.bayrak("ok") || !panelToken.metinMi() || panelToken.metin().isEmpty()) {
        throw ApiHata(QStringLiteral("giris"), dil::ce(panelMesaji(panelYaniti, kGirisBasarisiz)),
                      panelYaniti);
    }
    const QString gecici = panelToken.metin();
    const std::optional<QString> onceki = token_;
    // The exchange is authorised by the panel's token; it is never stored.
    token_ = gecici;
    degisimde_ = true;
    QPointer<Api> self(this);
    std::exception_ptr hata;
    QString yeni;
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("cihaz", kCihazAdi);
        yeni = tokenOf(co_await post(QStringLiteral("mobil_oturum_ac"), govde));
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) {
        if (hata) std::rethrow_exception(hata);
        co_return;
    }
    degisimde_ = false;
    if (hata) {
        // A refused exchange must not leave the panel's token acting as our session.
        if (token_ == gecici) token_ = onceki;
        panelKapat(gecici);
        std::rethrow_exception(hata);
    }
    co_await tokenAyarla(yeni);
    if (self) panelKapat(gecici);
}

QCoro::Task<std::optional<QString>> Api::girisYap(QString eposta, QString sifre) {
    Kayit istek = Kayit::nesne();
    istek.ata("action", "login");
    istek.ata("mail", eposta);
    istek.ata("password", sifre);
    const Kayit cevap = co_await panel(istek);
    if (!cevap.bayrak("needs_mfa")) {
        co_await mobilOturumAc(cevap);
        co_return std::nullopt;
    }
    // The panel's own words, as it sent them; ours when it sent none.
    if (cevap.bayrak("ok"))
        co_return panelMesaji(cevap, dil::ce(QStringLiteral("Size gönderilen kodu girin.")));
    throw ApiHata(QStringLiteral("mfa"),
                  panelMesaji(cevap, dil::ce(QStringLiteral("Doğrulama kodu gönderilemedi."))), cevap);
}

QCoro::Task<void> Api::mfaDogrula(QString kod) {
    Kayit istek = Kayit::nesne();
    istek.ata("action", "mfa_verify");
    istek.ata("code", kod);
    const Kayit cevap = co_await panel(istek);
    co_await mobilOturumAc(cevap);
}

QCoro::Task<QString> Api::telefonKodIste(QString telefon) {
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", telefon);
    const Kayit cevap = co_await post(QStringLiteral("telefon_giris_kod"), govde);
    co_return cevap.alan("maske");
}

QCoro::Task<void> Api::telefonGiris(QString telefon, QString kod) {
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", telefon);
    govde.ata("kod", kod);
    govde.ata("cihaz", kCihazAdi);
    const Kayit cevap = co_await post(QStringLiteral("telefon_giris"), govde);
    const QString token = tokenOf(cevap);
    co_await tokenAyarla(token);
}

QCoro::Task<Kayit> Api::kayitKodIste(QString telefon, QString kanal) {
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", telefon);
    if (kanal == u"kalvix") govde.ata("kanal", "kalvix");
    co_return co_await post(QStringLiteral("telefon_kayit_kod"), govde);
}

QCoro::Task<bool> Api::kayitOl(QString adSoyad, QString eposta, QString kod, QString sifre, QString telefon) {
    Kayit govde = Kayit::nesne();
    govde.ata("telefon", telefon);
    govde.ata("kod", kod);
    govde.ata("ad_soyad", adSoyad);
    if (!eposta.isEmpty()) govde.ata("eposta", eposta);
    if (!sifre.isEmpty()) govde.ata("sifre", sifre);
    govde.ata("cihaz", kCihazAdi);
    const Kayit cevap = co_await post(QStringLiteral("telefon_kayit"), govde);
    const QString token = tokenOf(cevap);
    const bool aktivasyon = cevap.bayrak("eposta_aktivasyon");
    co_await tokenAyarla(token);
    co_return aktivasyon;
}

QCoro::Task<void> Api::googleTamamla(QString kod) {
    std::optional<QString> dogrulayici;
    if (depo_) {
        try {
            dogrulayici = co_await depo_->oku(kGoogleDogrulayiciAnahtari);
        } catch (...) {
            dogrulayici.reset();
        }
        try {
            // Used up now, so the same link cannot complete a second time.
            co_await depo_->sil(kGoogleDogrulayiciAnahtari);
        } catch (...) {
        }
    }
    if (!dogrulayici || dogrulayici->isEmpty()) {
        throw ApiHata(QStringLiteral("google"),
                      dil::ce(QStringLiteral("Google girişi tamamlanamadı. Lütfen yeniden deneyin.")));
    }
    Kayit govde = Kayit::nesne();
    govde.ata("kod", kod);
    govde.ata("verifier", *dogrulayici);
    govde.ata("cihaz", kCihazAdi);
    const Kayit cevap = co_await post(QStringLiteral("google_mobil_tamamla"), govde);
    const QString token = tokenOf(cevap);
    co_await tokenAyarla(token);
}

QCoro::Task<void> Api::cikis(std::optional<QString> pushToken) {
    Kayit govde = Kayit::nesne();
    if (pushToken) govde.ata("push_token", *pushToken);
    const std::optional<QString> token = token_;
    // Here first and at once: a service that hangs, or a window closed meanwhile, must not
    // leave this device signed in or the account's data on disk.
    yerelTemizle();
    QPointer<Api> self(this);
    co_await tokenAyarla(std::nullopt);
    if (!self || !token) co_return;
    // Told afterwards and never awaited: its failure changes nothing here.
    gorev::baslat(cikisBildir(token, std::move(govde)));
}

QCoro::Task<void> Api::cikisBildir(std::optional<QString> token, Kayit govde) {
    QNetworkRequest istek = istekIc(QStringLiteral("action=mobil_cikis"));
    baslikIc(istek);
    istek.setRawHeader("Content-Type", "application/json");
    // The ended session's token names the session the service should close.
    if (token && kokendeMi(istek.url())) istek.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    co_await ag_yaniti::bekle(izle(ag_->post(istek, govde.yaz())), cikisSuresi_);
}
