#pragma once
// The language service. Every user text is written in Turkish where it is used and shown
// through dil::ce, which looks it up in the chosen language: the language's pack from the
// service, over the English base file, over the Turkish text itself.
//
// One seam stays free of the session context: dil::ce. Hundreds of texts are written in free
// functions that have no context at hand, so ce asks the application, the way Qt's translate()
// does: the language service is a translator that the start-up (a test's builder) installs on
// the application (QCoreApplication::installTranslator), and ce reads whichever is installed;
// none installed is Turkish. Everything else that needs the language (its code, direction, the
// list to pick from, the service client's language header) reads the context's `dil`.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <chrono>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class Tercihler;
class Kayit;

namespace dil {

// Named placeholder values; a null QString stands for none and fills in as "".
using Degerler = QList<std::pair<QString, QString>>;

// The context under which the language service answers the application's translate().
inline constexpr char kBaglam[] = "tarnelo";
// The context and text under which it answers with its language's code (gecerliKod).
inline constexpr char kKodBaglami[] = "tarnelo.dil";
inline constexpr char kKodMetni[] = "kod";

// The Turkish text `turkce` in the language of the installed service, its {placeholders}
// filled in order.
QString ce(const QString& turkce, const Degerler& degerler = {});

// The code of the installed service's language, the one ce reads in; Turkish without one.
QString gecerliKod();

// `metin` in capitals by the rules of the language `dilKodu` ("tr": "i" → "İ"), whatever the
// system's locale is; every capitalised user text goes through it.
QString buyukHarf(const QString& metin, const QString& dilKodu);

// Marks a Turkish text that is written in one place and shown through dil::ce in another (a
// table of labels, a default handed on): it gives the text back as it is, and the check that
// en.json is complete reads it like a text written inside dil::ce.
template <typename T>
constexpr T metin(T turkce) {
    return turkce;
}

}  // namespace dil

class Dil;

namespace dil {
// The code of `hizmet`'s language; Turkish without a service.
QString kodu(const Dil* hizmet);
}  // namespace dil

struct DilBilgisi {
    QString kod;
    QString ad;
    bool rtl = false;
    bool operator==(const DilBilgisi&) const = default;
};

class Dil : public QTranslator {
    Q_OBJECT
public:
    explicit Dil(QObject* ebeveyn = nullptr);

    static inline const QString kSecilenAnahtar = QStringLiteral("tn_dil");
    static inline const QString kListeAnahtari = QStringLiteral("tn_dil_liste");
    static inline const QString kPaketOnek = QStringLiteral("tn_dil_k_");
    static inline const QString kTabanDosyasi = QStringLiteral(":/assets/dil/en.json");

    // Where packs come from and where they are kept. Until this is called the service is
    // Turkish-only and downloads nothing. The manager and the store outlive this object.
    void baglan(QString koken, QNetworkAccessManager* ag, Tercihler* tercihler);
    void indirmeSuresiAyarla(std::chrono::milliseconds sure) { indirmeSuresi_ = sure; }

    QString kod() const { return kod_; }
    bool rtl() const { return rtl_; }
    const QList<DilBilgisi>& diller() const { return diller_; }

    QString cevir(const QString& metin, const dil::Degerler& degerler = {}) const;
    // "tn." + the FNV-1a hash of the text's UTF-8 bytes, remembered per text.
    QString anahtar(const QString& metin) const;
    // What dil::ce reads once this service is installed on the application: the text of
    // `kaynak` (UTF-8 Turkish) under dil::kBaglam, null (the Turkish text) when it has none.
    QString translate(const char* baglam, const char* kaynak, const char* ayrim = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
    static QString anahtarHesapla(const QString& metin);
    static const QStringList& sagdanSolaKodlar();
    // The language code a platform locale stands for ("c"/"posix" are English).
    static QString yerelKodu(const QLocale& yerel);

    // The stored or the system's language, applied from what is cached; the pack is then
    // refreshed in the background.
    QCoro::Task<void> baslat(QLocale yerel = QLocale::system());
    // Stores the choice, applies it at once from the cache, then awaits the fresh pack.
    QCoro::Task<void> sec(QString kod);

Q_SIGNALS:
    void degisti();

private:
    // The text of `metin` in the language shown; none in Turkish or when it has none.
    std::optional<QString> bul(const QString& metin) const;
    QCoro::Task<void> uygula(QString kod, bool indir);
    QCoro::Task<void> indirIc(QString kod);
    void listeYukle(const Kayit& liste);
    void metinlereKat(const Kayit& nesne);
    static QList<DilBilgisi> yerlesikDiller();

    QString kod_ = QStringLiteral("tr");
    bool rtl_ = false;
    QHash<QString, QString> metinler_;
    QList<DilBilgisi> diller_;
    mutable QHash<QString, QString> anahtarlar_;

    QString koken_;
    QNetworkAccessManager* ag_ = nullptr;
    Tercihler* tercihler_ = nullptr;
    std::chrono::milliseconds indirmeSuresi_{15000};
};
