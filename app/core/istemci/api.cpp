#include "core/istemci/api.h"

#include <QCoroTimer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "core/eszamansiz/arka_plan.h"
#include "core/istemci/baglanti_kurallari.h"
#include "core/model/dil.h"
#include "platform/ozel_dosya.h"
#include "platform/platform.h"

namespace {

QString kodla(const QString& metin) { return QString::fromLatin1(QUrl::toPercentEncoding(metin)); }

std::optional<QString> sorguDegeri(const QVariant& deger) {
    if (!deger.isValid() || deger.isNull()) return std::nullopt;
    if (deger.typeId() == QMetaType::Bool) {
        return deger.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    QString metin = deger.toString();
    if (metin.isEmpty()) return std::nullopt;
    return metin;
}

}  // namespace

Api::Api(QString koken, QNetworkAccessManager* ag, GuvenliDepo* depo, Tercihler* tercihler, QObject* ebeveyn)
    : QObject(ebeveyn), koken_(std::move(koken)), ag_(ag), depo_(depo), tercihler_(tercihler) {
    while (koken_.endsWith(u'/')) koken_.chop(1);
    // A precise timer: a coarse one may end the pause up to a twentieth early.
    duraklat = [](std::chrono::milliseconds sure) -> QCoro::Task<void> {
        QTimer saat;
        saat.setTimerType(Qt::PreciseTimer);
        saat.setSingleShot(true);
        saat.start(sure);
        co_await qCoro(saat).waitForTimeout();
    };
}

Api::~Api() {
    // A request left pending would hold its awaiting coroutines for ever: end them now, as
    // the end of a session does.
    oturumuBitir();
}

QNetworkReply* Api::izle(QNetworkReply* yanit) {
    bekleyenler_.removeIf([](const QPointer<QNetworkReply>& y) { return !y || y->isFinished(); });
    bekleyenler_.append(yanit);
    return yanit;
}

void Api::oturumuBitir() {
    ++oturum_;
    const QList<QPointer<QNetworkReply>> bekleyenler = std::exchange(bekleyenler_, {});
    for (const QPointer<QNetworkReply>& y : bekleyenler)
        if (y && !y->isFinished()) y->abort();
}

void Api::yerelTemizle() {
    cikildi_ = true;
    // The panel's pending sign-in belongs to the session that just ended.
    cerez_.reset();
    oturumuBitir();
    // One account's cached reads must never answer another's.
    onbellekSilinemedi_ = tercihler_ && !tercihler_->onekSil(kOnbellekOnek);
    if (onbellekSilinemedi_ && tercihler_) tercihler_->tamsayiYaz(kOnbellekSilinecek, 1);
    // Exports and shares written for the account go with its session.
    ozel_dosya::bosalt();
    Q_EMIT oturumKapandi();
}

const QStringList& Api::cevrimdisiEylemler() {
    static const QStringList liste = {QStringLiteral("me"),
                                      QStringLiteral("agac_listesi"),
                                      QStringLiteral("agac_getir"),
                                      QStringLiteral("veri"),
                                      QStringLiteral("kisi_getir"),
                                      QStringLiteral("akrabalik"),
                                      QStringLiteral("ara"),
                                      QStringLiteral("ozet"),
                                      QStringLiteral("uyeler"),
                                      QStringLiteral("davet_listesi"),
                                      QStringLiteral("davet_bilgi"),
                                      QStringLiteral("duzeltme_listesi"),
                                      QStringLiteral("gecmis"),
                                      QStringLiteral("kol_listesi"),
                                      QStringLiteral("cop_kutusu"),
                                      QStringLiteral("ani_listesi"),
                                      QStringLiteral("ani_getir"),
                                      QStringLiteral("soru_listesi"),
                                      QStringLiteral("ani_ozet"),
                                      QStringLiteral("etiketlerim"),
                                      QStringLiteral("ani_cop"),
                                      QStringLiteral("bildirimler"),
                                      QStringLiteral("uluslar_secenekler"),
                                      QStringLiteral("goc_haritasi"),
                                      QStringLiteral("akis"),
                                      QStringLiteral("duyurular"),
                                      QStringLiteral("etkinlikler"),
                                      QStringLiteral("etkinlik_getir"),
                                      QStringLiteral("oylamalar"),
                                      QStringLiteral("takvim"),
                                      QStringLiteral("durumlar"),
                                      QStringLiteral("durum_gorenler"),
                                      QStringLiteral("mesaj_kutusu"),
                                      QStringLiteral("mesaj_sayac"),
                                      QStringLiteral("mesajlar"),
                                      QStringLiteral("mesaj_kisiler"),
                                      QStringLiteral("mesaj_hedef")};
    return liste;
}

const QStringList& Api::saklanmayanEylemler() {
    static const QStringList liste = {QStringLiteral("davet_bilgi"),    QStringLiteral("ara"),
                                      QStringLiteral("durum_gorenler"), QStringLiteral("mesaj_sayac"),
                                      QStringLiteral("mesajlar"),       QStringLiteral("mesaj_hedef")};
    return liste;
}

const QStringList& Api::aniEylemleri() {
    static const QStringList liste = {QStringLiteral("ani_ekle"),     QStringLiteral("ani_guncelle"),
                                      QStringLiteral("ani_sil"),      QStringLiteral("ani_geri_al"),
                                      QStringLiteral("etiket_karar"), QStringLiteral("yorum_ekle"),
                                      QStringLiteral("yorum_sil"),    QStringLiteral("begen")};
    return liste;
}

bool Api::saklanir(const QString& action) {
    return cevrimdisiEylemler().contains(action) && !saklanmayanEylemler().contains(action);
}

void Api::sureleriAyarla(std::chrono::milliseconds yazma, std::chrono::milliseconds okuma) {
    yazmaSuresi_ = yazma;
    okumaSuresi_ = okuma;
}

QString Api::sorguMetni(const QString& action, const Sorgu& sorgu) {
    QString metin = QStringLiteral("action=") + kodla(action);
    for (const auto& [ad, deger] : sorgu) {
        const auto d = sorguDegeri(deger);
        if (!d) continue;
        metin += u'&' + kodla(ad) + u'=' + kodla(*d);
    }
    return metin;
}

QUrl Api::ucNokta(const QString& sorgu) const {
    QUrl adres(koken_ + kYol);
    // Strict: the query is already encoded and must reach the wire exactly as the cache key.
    if (!sorgu.isEmpty()) adres.setQuery(sorgu, QUrl::StrictMode);
    return adres;
}

std::optional<QString> Api::baslikIc(QNetworkRequest& istek) const {
    istek.setRawHeader("Accept", "application/json");
    istek.setRawHeader("X-TN-Dil", dil::kodu(dil_).toUtf8());
    // No automatic cookies, and no redirect is followed: a redirect would carry the token
    // wherever the answer points.
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (token_ && kokendeMi(istek.url())) {
        istek.setRawHeader("Authorization", "Bearer " + token_->toUtf8());
        return token_;
    }
    return std::nullopt;
}

bool Api::kokendeMi(const QUrl& adres) const {
    const QUrl koken(koken_);
    if (adres.scheme() != koken.scheme() || adres.host() != koken.host() || adres.port() != koken.port())
        return false;
    // The token travels in plain http only to this machine (local runs and tests).
    return baglanti_kurallari::kokenGuvenli(koken);
}

QNetworkRequest Api::istekIc(const QString& sorgu) const { return QNetworkRequest(ucNokta(sorgu)); }

QCoro::Task<void> Api::yukle() {
    std::optional<QString> okunan;
    try {
        if (depo_) okunan = co_await depo_->oku(kTokenAnahtari);
    } catch (...) {
        okunan.reset();
    }
    if (okunan && okunan->isEmpty()) okunan.reset();
    token_ = okunan;
    // A sign-out that could not delete the cached reads left this mark for us.
    if (tercihler_ && tercihler_->tamsayi(kOnbellekSilinecek).value_or(0) != 0) {
        if (tercihler_->onekSil(kOnbellekOnek)) tercihler_->sil(kOnbellekSilinecek);
    }
}

QCoro::Task<void> Api::tokenAyarla(std::optional<QString> token) {
    token_ = token;
    if (token) cikildi_ = false;
    if (!depo_) co_return;
    try {
        if (token)
            co_await depo_->yaz(kTokenAnahtari, *token);
        else
            co_await depo_->sil(kTokenAnahtari);
    } catch (...) {
        // A store that cannot keep the token still leaves this run signed in or out as asked.
    }
}

void Api::aniSayacArtir() {
    ++aniSayac_;
    Q_EMIT aniDegisti();
}

void Api::cevrimdisiAyarla(bool deger) {
    if (cevrimdisi_ == deger) return;
    cevrimdisi_ = deger;
    Q_EMIT cevrimdisiDegisti(deger);
}

Kayit Api::jsonIc(const QByteArray& metin) { return jsonIc(Kayit::ayristir(metin)); }

Kayit Api::jsonIc(const std::optional<Kayit>& harita) {
    if (harita && harita->nesneMi()) return *harita;
    Kayit hata = Kayit::nesne();
    hata.ata("ok", false);
    hata.ata("message", harita ? dil::ce(QStringLiteral("Beklenmeyen yanıt."))
                               : dil::ce(QStringLiteral("Sunucudan geçersiz yanıt.")));
    return hata;
}

void Api::yetkisiz(const std::optional<QString>& gonderilenToken) {
    // A 401 to a request sent before the current session began says nothing about it.
    if (token_ && gonderilenToken != token_) return;
    // Signed in, the session ends here. Signed out (the panel's exchange included) the 401 is a
    // refused sign-in: the panel's pending sign-in and the second factor still wait.
    if (token_ && !degisimde_)
        yerelTemizle();
    else if (tercihler_)
        tercihler_->onekSil(kOnbellekOnek);  // one account's cached reads never answer another's
    auto silme = tokenAyarla(std::nullopt);  // token gone at once; the store follows
    Q_UNUSED(silme);
    if (onYetkisiz) onYetkisiz();
}

Kayit Api::kontrolIc(const ag_yaniti::Yanit& yanit, const std::optional<QString>& gonderilenToken) {
    return kontrolIc(yanit, gonderilenToken, jsonIc(yanit.govde));
}

Kayit Api::kontrolIc(const ag_yaniti::Yanit& yanit, const std::optional<QString>& gonderilenToken,
                     Kayit harita) {
    if (yanit.durum == 401) yetkisiz(gonderilenToken);
    if (harita.bayrak("ok")) return harita;
    const Kayit kod = harita["error"];
    const Kayit mesaj = harita["message"];
    throw ApiHata(kod.yok() ? QStringLiteral("hata") : kod.metin(),
                  mesaj.yok() ? dil::ce(QStringLiteral("İşlem başarısız.")) : mesaj.metin(), harita);
}

QCoro::Task<Kayit> Api::post(QString action, Kayit govde, const QObject* sahip) {
    QNetworkRequest istek = istekIc(QStringLiteral("action=") + kodla(action));
    const auto token = baslikIc(istek);
    istek.setRawHeader("Content-Type", "application/json");
    const QByteArray metin = govde.nesneMi() || govde.listeMi() ? govde.yaz() : QByteArray("{}");
    QPointer<Api> self(this);
    const quint64 oturum = oturum_;
    const ag_yaniti::Yanit yanit =
        co_await ag_yaniti::bekle(izle(ag_->post(istek, metin)), yazmaSuresi_, sahip);
    if (yanit.iptal || (self && oturum != oturum_)) throw IptalEdildi();
    if (self && yanit.cokBuyuk) cevrimdisiAyarla(false);
    if (yanit.cokBuyuk)
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Sunucudan geçersiz yanıt.")));
    if (!self || !yanit.geldi) {
        throw ApiHata(QStringLiteral("baglanti"),
                      dil::ce(QStringLiteral("İnternet bağlantısı yok. Değişiklik kaydedilemedi.")));
    }
    cevrimdisiAyarla(false);
    Kayit harita = kontrolIc(yanit, token);
    if (aniEylemleri().contains(action)) aniSayacArtir();
    co_return harita;
}

QCoro::Task<Kayit> Api::get(QString action, Sorgu sorgu, const QObject* sahip, Okuyucu okuyucu) {
    // A screen still standing after the sign-out asks for what is no longer anybody's.
    if (cikildi_) throw IptalEdildi();
    const QString metin = sorguMetni(action, sorgu);
    const QString anahtar = kOnbellekOnek + metin;
    QNetworkRequest istek = istekIc(metin);
    const auto token = baslikIc(istek);
    QPointer<Api> self(this);
    const quint64 oturum = oturum_;
    // The tree's data is by far the largest answer.
    const qint64 sinir = action == u"veri" ? ag_yaniti::kBuyukSinir : ag_yaniti::kVarsayilanSinir;
    const ag_yaniti::Yanit yanit =
        co_await ag_yaniti::bekle(izle(ag_->get(istek)), okumaSuresi_, sahip, sinir);
    // Sent under a session that has ended since (sign-out, 401, the client's end): nothing of
    // it is kept or shown.
    if (yanit.iptal || (self && oturum != oturum_)) throw IptalEdildi();
    // The client went away while the answer travelled (end of the run): nothing to read into.
    if (!self) {
        throw ApiHata(QStringLiteral("baglanti"),
                      dil::ce(QStringLiteral("İnternet bağlantısı yok ve bu sayfa daha önce açılmamış.")));
    }
    if (yanit.cokBuyuk) {
        cevrimdisiAyarla(false);
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("Sunucudan geçersiz yanıt.")));
    }
    if (yanit.geldi) {
        // A long answer (a whole tree) is parsed, read and made the text to keep on the pool,
        // the envelope checked here between: the window goes on meanwhile.
        const bool buyuk = yanit.govde.size() >= arkaPlanGovde;
        std::optional<Kayit> ayrik;
        if (buyuk) {
            const QByteArray govde = yanit.govde;
            auto is = arka_plan::calistir([govde] { return Kayit::ayristir(govde); });
            ayrik = co_await std::move(is);
            if (!self || oturum != oturum_) throw IptalEdildi();
        } else {
            ayrik = Kayit::ayristir(yanit.govde);
        }
        Kayit harita = kontrolIc(yanit, token, jsonIc(ayrik));
        cevrimdisiAyarla(false);
        // Kept only while its session lasts (a 401 just now ended it), and only what the
        // reader accepts: a malformed answer must not replace a good offline copy.
        const bool sakla = tercihler_ && saklanir(action) && yanit.govde.size() <= kSaklamaSiniri;
        QString saklanacak;
        if (buyuk) {
            const QByteArray govde = yanit.govde;
            auto is = arka_plan::calistir([okuyucu, harita, sakla, govde] {
                if (okuyucu) okuyucu(harita);
                return sakla ? QString::fromUtf8(govde) : QString();
            });
            saklanacak = co_await std::move(is);
            if (!self || oturum != oturum_) throw IptalEdildi();
        } else {
            if (okuyucu) okuyucu(harita);
            if (sakla) saklanacak = QString::fromUtf8(yanit.govde);
        }
        // A failed write costs only the offline copy, never the fresh answer.
        if (sakla && oturum == oturum_) tercihler_->metinYazSonra(anahtar, saklanacak);
        co_return harita;
    }
    const auto saklanan = tercihler_ ? tercihler_->metin(anahtar) : std::nullopt;
    if (!saklanan) {
        throw ApiHata(QStringLiteral("baglanti"),
                      dil::ce(QStringLiteral("İnternet bağlantısı yok ve bu sayfa daha önce açılmamış.")));
    }
    cevrimdisiAyarla(true);
    const QByteArray saklananMetin = saklanan->toUtf8();
    if (saklananMetin.size() < arkaPlanGovde) {
        Kayit harita = jsonIc(saklananMetin);
        if (okuyucu) okuyucu(harita);
        co_return harita;
    }
    // A copy that is no map gets its error map (and its texts) here.
    auto is = arka_plan::calistir([saklananMetin, okuyucu] {
        std::optional<Kayit> harita = Kayit::ayristir(saklananMetin);
        if (harita && harita->nesneMi() && okuyucu) okuyucu(*harita);
        return harita;
    });
    const std::optional<Kayit> ayrik = co_await std::move(is);
    if (!self || oturum != oturum_) throw IptalEdildi();
    Kayit harita = jsonIc(ayrik);
    if (okuyucu && !(ayrik && ayrik->nesneMi())) okuyucu(harita);
    co_return harita;
}
