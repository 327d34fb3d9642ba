#pragma once
// The language service. Every user text is written in Turkish where it is used and shown
// through dil::ce, which looks it up in the chosen language: the language's pack from the
// service, over the English base file, over the Turkish text itself.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <utility>

class QNetworkAccessManager;
class Tercihler;
class Kayit;

namespace dil {

// Named placeholder values; a null QString stands for none and fills in as "".
using Degerler = QList<std::pair<QString, QString>>;

// The Turkish text `turkce` in the current language, its {placeholders} filled in order.
QString ce(const QString& turkce, const Degerler& degerler = {});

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

struct DilBilgisi {
    QString kod;
    QString ad;
    bool rtl = false;
    bool operator==(const DilBilgisi&) const = default;
};

class Dil : public QObject {
    Q_OBJECT
public:
    static inline const QString kSecilenAnahtar = QStringLiteral("tn_dil");
    static inline const QString kListeAnahtari = QStringLiteral("tn_dil_liste");
    static inline const QString kPaketOnek = QStringLiteral("tn_dil_k_");
    static inline const QString kTabanDosyasi = QStringLiteral(":/assets/dil/en.json");

    static Dil* i();

    // Where packs come from and where they are kept. Until this is called the service is
    // Turkish-only and downloads nothing. The manager and the store outlive this object.
    void baglan(QString koken, QNetworkAccessManager* ag, Tercihler* tercihler);
    void indirmeSuresiAyarla(std::chrono::milliseconds sure) { indirmeSuresi_ = sure; }

    QString kod() const { return kod_; }
    bool rtl() const { return rtl_; }
    const QList<DilBilgisi>& diller() const { return diller_; }

    QString cevir(const QString& metin, const dil::Degerler& degerler = {});
    // "tn." + the FNV-1a hash of the text's UTF-8 bytes, remembered per text.
    QString anahtar(const QString& metin);
    static QString anahtarHesapla(const QString& metin);
    static const QStringList& sagdanSolaKodlar();
    // The language code a platform locale stands for ("c"/"posix" are English).
    static QString yerelKodu(const QLocale& yerel);

    // The stored or the system's language, applied from what is cached; the pack is then
    // refreshed in the background.
    QCoro::Task<void> baslat(QLocale yerel = QLocale::system());
    // Stores the choice, applies it at once from the cache, then awaits the fresh pack.
    QCoro::Task<void> sec(QString kod);

    // Back to Turkish with the built-in list, as at the start of a run (tests).
    void sifirla();

Q_SIGNALS:
    void degisti();

private:
    Dil();
    QCoro::Task<void> uygula(QString kod, bool indir);
    QCoro::Task<void> indirIc(QString kod);
    void listeYukle(const Kayit& liste);
    void metinlereKat(const Kayit& nesne);
    static QList<DilBilgisi> yerlesikDiller();

    QString kod_ = QStringLiteral("tr");
    bool rtl_ = false;
    QHash<QString, QString> metinler_;
    QList<DilBilgisi> diller_;
    QHash<QString, QString> anahtarlar_;

    QString koken_;
    QNetworkAccessManager* ag_ = nullptr;
    Tercihler* tercihler_ = nullptr;
    std::chrono::milliseconds indirmeSuresi_{15000};
};
