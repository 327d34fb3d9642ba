#pragma once
// Kayit: a handle to one value of a service answer (the service's string-keyed maps).
//
// Copies of a handle share the parsed answer: nothing is copied, and a change made through
// one handle is seen by every holder of the same value (a list and the card that shows one
// of its items). The reading rules live here so that every screen reads alike:
//   - a flag counts only when it is JSON true;
//   - an id is a JSON integer, 0 meaning none (a real number such as 12.5 is no id);
//   - "the text of" a value: texts as they stand, integers without ".0", true/false, and
//     the caller's default for none;
//   - fields and items come in the service's order.
//
// Only Boost.JSON's forward declarations come in here, so that the many files that read
// records never parse it: the members that take or give a boost::json::value are for the
// files that include kayit_json.h.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <boost/json/fwd.hpp>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Kayit {
public:
    struct Alan;

    Kayit() = default;  // none

    // Parses a JSON text; none when it is not JSON.
    static std::optional<Kayit> ayristir(std::string_view metin);
    static std::optional<Kayit> ayristir(const char* metin) { return ayristir(std::string_view(metin)); }
    static std::optional<Kayit> ayristir(const QByteArray& metin) {
        return ayristir(std::string_view(metin.constData(), size_t(metin.size())));
    }
    static Kayit nesne();                      // a new empty map, to be filled in the order a request gives
    static Kayit liste();                      // a new empty list
    static Kayit deger(boost::json::value v);  // a new document holding v

    // Kinds. A missing key and JSON null are both none.
    bool yok() const;
    bool nesneMi() const;
    bool listeMi() const;
    bool metinMi() const;
    bool tamsayiMi() const;  // a JSON integer (not a real, even a whole one)
    bool sayiMi() const;     // integer or real
    bool mantiksalMi() const;

    // Reading. Asking a value of the wrong kind gives none, never throws.
    Kayit operator[](std::string_view anahtar) const;
    Kayit operator[](qsizetype sira) const;
    bool icerir(std::string_view anahtar) const;  // the map has the key (even with null)
    qsizetype boyut() const;                      // fields of a map or items of a list; 0 otherwise

    bool dogru() const;  // JSON true
    bool bayrak(std::string_view anahtar) const;
    std::optional<qint64> tamsayi() const;
    qint64 kimlik() const { return tamsayi().value_or(0); }
    qint64 kimlik(std::string_view anahtar) const;
    std::optional<double> sayi() const;
    QString metin(const QString& yoksa = {}) const;
    QString metin(std::string_view anahtar, const QString& yoksa) const;
    // The text of a field, the empty text for none. A separate name from metin() so that a
    // string literal is never taken for the default.
    QString alan(std::string_view anahtar) const { return metin(anahtar, QString()); }

    // In the service's order.
    std::vector<Kayit> ogeler() const;
    std::vector<Alan> alanlar() const;

    // Writing. On a value of another kind these do nothing.
    Kayit& ata(std::string_view anahtar, boost::json::value v);
    Kayit& ata(std::string_view anahtar, const Kayit& v);
    Kayit& ata(std::string_view anahtar, const QString& v);
    Kayit& ata(std::string_view anahtar, const char* v);
    // Only a real bool becomes a flag: a pointer or a text never turns into one.
    template <std::same_as<bool> B>
    Kayit& ata(std::string_view anahtar, B v) {
        return bayrakAta(anahtar, v);
    }
    Kayit& ata(std::string_view anahtar, qint64 v);
    Kayit& ata(std::string_view anahtar, int v) { return ata(anahtar, qint64(v)); }
    Kayit& ata(std::string_view anahtar, double v);
    Kayit& ekle(boost::json::value v);
    Kayit& ekle(const Kayit& v);
    Kayit& ekle(const QString& v);
    Kayit& ekle(qint64 v);
    void sil(std::string_view anahtar);
    void degistir(boost::json::value v);  // replaces this value in place

    // A copy of the value, detached from the document.
    boost::json::value json() const;
    Kayit kopya() const;  // the same, as a new document
    const boost::json::value* ham() const;
    QByteArray yaz() const;  // compact JSON text, fields in their order
    // The same with each field and item on its own line, two blanks deeper per level.
    QByteArray yazGirintili() const;

    bool ayniDeger(const Kayit& o) const { return ham() == o.ham(); }  // the same shared value
    bool operator==(const Kayit& o) const;

    static boost::json::value json(const QString& s);

private:
    struct Belge;
    struct Yol;
    Kayit(std::shared_ptr<Belge> belge, std::shared_ptr<const Yol> yol, boost::json::value* dugum,
          qsizetype oge = -1);
    std::shared_ptr<const Yol> yolu() const;  // the path to this value, its item step included
    boost::json::value* dugum() const;
    static QString metinOf(const boost::json::value* d, const QString& yoksa);
    static std::optional<qint64> tamsayiOf(const boost::json::value* d);
    Kayit cocuk(std::string anahtar, qsizetype sira, boost::json::value* d) const;
    Kayit& bayrakAta(std::string_view anahtar, bool v);
    void yapiDegisti() const;

    std::shared_ptr<Belge> belge_;
    std::shared_ptr<const Yol> yol_;
    mutable boost::json::value* dugum_ = nullptr;
    mutable quint64 surum_ = 0;
    qsizetype oge_ = -1;  // an item: its place in the list yol_ leads to
};

struct Kayit::Alan {
    QString anahtar;
    Kayit deger;
};
