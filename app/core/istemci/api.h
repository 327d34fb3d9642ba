#pragma once
// The one client of the service. Reads go through get (cached for offline use where allowed),
// writes through post; every failure is thrown as ApiHata.

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit.h"
#include "core/model/dil.h"

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;
class GuvenliDepo;
class Tercihler;

// Query parameters in the order they are sent (the cache key depends on it). A null QVariant
// or an empty text leaves the parameter out; bools travel as "true"/"false".
using Sorgu = QList<std::pair<QString, QVariant>>;
// Text fields of a multipart upload, in the order they are sent.
using FormAlanlari = QList<std::pair<QString, QString>>;

namespace api_giris {
// The account panel's session cookie in one Set-Cookie line, as "name=value"; none when the
// line names none.
std::optional<QString> panelCerezi(QByteArrayView satir);
}  // namespace api_giris

class Api : public QObject {
    Q_OBJECT
public:
    static inline const QString kYol = QStringLiteral("/api/tarnelo/tarnelo-api");
    static inline const QString kTokenAnahtari = QStringLiteral("tn_mobil_token");
    static inline const QString kOnbellekOnek = QStringLiteral("c:");
    // Set when a sign-out could not delete the cached reads; the next start deletes them.
    static inline const QString kOnbellekSilinecek = QStringLiteral("onbellek_silinecek");

    // `koken` is the service origin (https, or http on a loopback address); the manager, the
    // stores and the origin outlive this object.
    Api(QString koken, QNetworkAccessManager* ag, GuvenliDepo* depo, Tercihler* tercihler,
        QObject* ebeveyn = nullptr);
    ~Api() override;

    // Reads the stored session token; any failure of the store means signed out.
    QCoro::Task<void> yukle();
    // The language service whose code every request names (X-TN-Dil); Turkish without one.
    // It outlives this object.
    void dilAyarla(const Dil* dil) { dil_ = dil; }
    // A call given a `sahip` belongs to it: when the owner goes, the reply is aborted, nothing is
    // cached and the call ends with IptalEdildi. A screen's reads and previews are the screen's;
    // work that must outlive a screen is the session's (OturumIsleri::sahip()).
    QCoro::Task<Kayit> post(QString action, Kayit govde = Kayit::nesne(), const QObject* sahip = nullptr);
    // `okuyucu` reads the answer (a fresh or a cached one) and throws when it cannot; a fresh
    // answer is kept for offline use only once it has read it. An answer at least arkaPlanGovde
    // long (a tree of some 7,000 people) is parsed and read on the thread pool: such a reader
    // touches nothing but the answer and what it owns or alone writes.
    static constexpr qsizetype arkaPlanGovde = qsizetype(2) << 20;
    using Okuyucu = std::function<void(const Kayit&)>;
    QCoro::Task<Kayit> get(QString action, Sorgu sorgu = {}, const QObject* sahip = nullptr,
                           Okuyucu okuyucu = {});

    bool tokenVar() const { return token_.has_value(); }
    // Takes effect at once for the next request; then stores or deletes it securely.
    QCoro::Task<void> tokenAyarla(std::optional<QString> token);

    QString koken() const { return koken_; }
    // Whether `adres` is on the service origin (scheme, host and port) and may carry the token:
    // https, or http only on a loopback origin.
    bool kokendeMi(const QUrl& adres) const;
    bool cevrimdisi() const { return cevrimdisi_; }
    int aniSayac() const { return aniSayac_; }
    void aniSayacArtir();

    // ---- Sign-in (api_giris.cpp) ----
    // Every road stores the session token it receives before it returns. The account panel is
    // reached with its own session cookie, set by hand on its requests only.
    static inline const QString kPanelYol = QStringLiteral("/panel-api.php");
    static inline const QString kGoogleDogrulayiciAnahtari = QStringLiteral("tn_google_verifier");

    // E-mail and password. None when signed in; the prompt text (as the panel sent it) when a
    // second-factor code is wanted, to be given to mfaDogrula.
    QCoro::Task<std::optional<QString>> girisYap(QString eposta, QString sifre);
    QCoro::Task<void> mfaDogrula(QString kod);
    // A sign-in code by SMS to an already verified phone ("+" dial code and digits); gives the
    // masked number the service names, "" when it names none.
    QCoro::Task<QString> telefonKodIste(QString telefon);
    QCoro::Task<void> telefonGiris(QString telefon, QString kod);
    // Phone-first registration. `kanal` "kalvix" sends the code through the messenger, any
    // other value by SMS. kayitOl gives whether an e-mail activation is pending; an empty
    // e-mail or password is not sent.
    QCoro::Task<Kayit> kayitKodIste(QString telefon, QString kanal = {});
    QCoro::Task<bool> kayitOl(QString adSoyad, QString eposta, QString kod, QString sifre, QString telefon);
    // Completes a Google sign-in with the code a link brought; the stored verifier is used up
    // whatever the outcome.
    QCoro::Task<void> googleTamamla(QString kod);
    // Signs out here at once (token, panel cookie, every cached answer, the files written for
    // the user in the private folder, the session's pending requests, and `oturumKapandi` for
    // the images), then tells the service under a short deadline without waiting for it; never
    // fails.
    QCoro::Task<void> cikis(std::optional<QString> pushToken = std::nullopt);
    void cikisSuresiAyarla(std::chrono::milliseconds sure) { cikisSuresi_ = sure; }

    bool panelCereziVar() const { return cerez_.has_value(); }
    void panelSuresiAyarla(std::chrono::milliseconds sure) { panelSuresi_ = sure; }
    // ---- end of sign-in ----

    // Run after a 401 answer (the root returns to the sign-in screen).
    std::function<void()> onYetkisiz;

    // The one network manager, for downloads that go beside the client (images).
    QNetworkAccessManager* ag() const { return ag_; }
    // Tracks a reply of such a download too: the session's end and the client's own abort
    // every tracked reply, so no coroutine is left waiting on one for ever.
    QNetworkReply* izle(QNetworkReply* yanit);

    // Deadlines on the whole exchange; tests shorten them.
    void sureleriAyarla(std::chrono::milliseconds yazma, std::chrono::milliseconds okuma);

    // ---- Files and media (api_yukleme.cpp) ----
    // A file is a local path (picked or generated); its name is the path's last part. A file
    // that cannot be read raises DosyaHatasi before anything is sent.

    // Each takes its owner (`sahip`, as post and get do): its going aborts the transfer, which
    // ends with IptalEdildi.

    // One file part under `alanAdi` and the text fields, as multipart to `action`.
    QCoro::Task<Kayit> dosyaGonder(QString action, QString alanAdi, QString dosyaYolu, FormAlanlari alanlar,
                                   const QObject* sahip);
    // A person's photo (`foto_yukle`).
    QCoro::Task<Kayit> fotoYukle(qint64 agacId, qint64 kisiId, QString dosyaYolu, const QObject* sahip);
    // A memory's media file in the service's chunks, one chunk in memory at a time; `ilerleme`
    // gets the share sent (0..1] after each accepted chunk. Returns the stored `medya` record.
    // `ad` is the name the service files it under; empty, the path's last part.
    QCoro::Task<Kayit> medyaYukle(qint64 agacId, QString dosyaYolu, const QObject* sahip,
                                  std::function<void(double)> ilerleme = {}, QString ad = {});
    // The raw bytes of a GEDCOM export (`gedcom_disa_aktar` with `sorgu`).
    QCoro::Task<QByteArray> hamGet(Sorgu sorgu, const QObject* sahip);

    // The full address of a media path: the origin before a path starting with "/", an address
    // starting with "http" as it is; empty (no image) for anything else.
    QString tamUrl(const QString& yol) const;
    // The bearer header while a token is held; only for requests to the service origin.
    QMap<QByteArray, QByteArray> medyaBasliklari() const;
    // The request that fetches a media path: the media headers only on the service origin,
    // and a redirect only within the address's own origin. A null URL when there is no image.
    QNetworkRequest medyaIstegi(const QString& yol) const;

    struct YuklemeSureleri {
        // Multipart, until the answer starts; from there the read deadline runs between its bytes.
        std::chrono::milliseconds dosya{180000};
        std::chrono::milliseconds foto{90000};
        std::chrono::milliseconds parca{120000};  // each chunk
        std::chrono::milliseconds ham{120000};
        std::chrono::milliseconds yenidenDeneme{2000};  // pause before a chunk is sent again
    };
    YuklemeSureleri yuklemeSureleri;
    // Sleeps out the pause before a chunk is sent again: a real timer, which a test may wrap
    // to see each pause asked for.
    std::function<QCoro::Task<void>(std::chrono::milliseconds)> duraklat;

    // Cached answers that a sign-out could not delete are deleted at the next start.
    bool onbellekSilinemedi() const { return onbellekSilinemedi_; }
    // Answers above this size are given to the caller but never kept for offline use.
    static constexpr qint64 kSaklamaSiniri = 48LL * 1024 * 1024;

Q_SIGNALS:
    void cevrimdisiDegisti(bool cevrimdisi);
    void aniDegisti();
    // The session ended (sign-out or 401): whatever was kept for it goes too.
    void oturumKapandi();

private:
    // The request builder's token rule is checked directly: no local service stands on the
    // origins it must refuse.
    friend class ApiTesti;  // test seam

    // The offline set (in the service's order), those of it never stored, and the actions
    // that change memories.
    static const QStringList& cevrimdisiEylemler();
    static const QStringList& saklanmayanEylemler();
    static const QStringList& aniEylemleri();
    static bool saklanir(const QString& action);

    QUrl ucNokta(const QString& sorgu) const;  // the endpoint with an encoded query
    // "action=<a>&k=v…", every value percent-encoded, none and empty values left out.
    static QString sorguMetni(const QString& action, const Sorgu& sorgu);
    // Sets the shared headers; returns the token it attached, for the 401 rule.
    std::optional<QString> baslikIc(QNetworkRequest& istek) const;
    // The envelope check (runs the 401 road); throws ApiHata unless `ok` is true.
    Kayit kontrolIc(const ag_yaniti::Yanit& yanit, const std::optional<QString>& gonderilenToken);
    Kayit kontrolIc(const ag_yaniti::Yanit& yanit, const std::optional<QString>& gonderilenToken,
                    Kayit harita);
    static Kayit jsonIc(const QByteArray& metin);
    static Kayit jsonIc(const std::optional<Kayit>& harita);  // the parse's result

    void cevrimdisiAyarla(bool deger);
    void yetkisiz(const std::optional<QString>& gonderilenToken);
    // The session's end: its pending requests are aborted and nothing they bring is kept.
    void oturumuBitir();
    // Cached reads, the panel cookie, the private folder's files and the session's requests;
    // the token is the caller's.
    void yerelTemizle();
    QCoro::Task<void> cikisBildir(std::optional<QString> token, Kayit govde);
    QNetworkRequest istekIc(const QString& sorgu) const;

    QString koken_;
    QPointer<const Dil> dil_;
    QNetworkAccessManager* ag_;
    GuvenliDepo* depo_;
    Tercihler* tercihler_;
    std::optional<QString> token_;
    bool cevrimdisi_ = false;
    int aniSayac_ = 0;
    // Taken by a request when it is sent and compared when its answer comes: an answer of an
    // ended session is never kept.
    quint64 oturum_ = 0;
    QList<QPointer<QNetworkReply>> bekleyenler_;
    bool onbellekSilinemedi_ = false;
    // Signed out in this run and not signed in again: a read now would go out without the
    // session it belongs to.
    bool cikildi_ = false;
    std::chrono::milliseconds cikisSuresi_{5000};
    std::chrono::milliseconds yazmaSuresi_{60000};
    std::chrono::milliseconds okumaSuresi_{25000};

    // Uploads (api_yukleme.cpp). Both multipart uploads stream the file from disk: `sure` runs
    // until the answer starts, then the read deadline between its bytes; `baglantiHatasi` is
    // the text shown when no answer came.
    QCoro::Task<Kayit> cokParcaliGonder(QString action, QString alanAdi, QString dosyaYolu,
                                        FormAlanlari alanlar, const QObject* sahip,
                                        std::chrono::milliseconds sure, QString baglantiHatasi);

    // Sign-in (api_giris.cpp).
    static inline const QString kCihazAdi = QStringLiteral("windows");  // what the service expects
    // One request to the account panel; its failures as ApiHata (see api_giris.cpp).
    QCoro::Task<Kayit> panel(Kayit istek);
    // The panel cookie that the Set-Cookie headers name, as "name=value"; none when none does.
    static std::optional<QString> cerezBul(const QList<std::pair<QByteArray, QByteArray>>& basliklar);
    QCoro::Task<void> mobilOturumAc(Kayit panelYaniti);
    void panelKapat(const QString& panelToken);
    std::optional<QString> cerez_;
    bool degisimde_ = false;  // the panel's token stands in as ours for the exchange
    std::chrono::milliseconds panelSuresi_{40000};
};
