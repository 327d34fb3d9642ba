/*
 * Wraps a Boost.JSON document in light handles that share its ownership, so a copied handle still
 * reads and writes the same data. Text enters through ayristir(), or a fresh value through
 * deger(), and lookups then derive child handles from the root. Reads and writes both go through
 * dugum(), which returns the cached pointer or finds the value again by its path once the
 * document's version has moved on. Lookups of absent or wrongly typed values give empty handles or
 * defaults instead of throwing, and writes that do not fit are ignored. Only json() and kopya()
 * detach data from the shared document.
 */
#include "core/istemci/kayit.h"

#include <boost/json.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace json = boost::json;

// A handle keeps a raw pointer into the document for speed, and its path from the root
// so that it finds its value again after a write has moved storage around (a new key,
// a new item). Every write bumps the document's version; stale pointers re-resolve.
struct Kayit::Belge {
    explicit Belge(json::value v) : kok(std::move(v)) {}  // a move keeps v's storage
    json::value kok;
    quint64 surum = 1;
};

// One step of a path, linked from the value towards the root, so siblings can share their parents'
// steps. The root itself has no step: its path is null.
struct Kayit::Yol {
    std::shared_ptr<const Yol> ust;
    std::string anahtar;  // used when sira < 0
    qsizetype sira = -1;
};

namespace {
// Two spaces per level: depth 3 appends six.
void girinti(std::string& cikti, int derinlik) { cikti.append(std::size_t(derinlik) * 2, ' '); }

// Writes one value at the current position. The caller has already indented its first line, so
// `derinlik` serves only the closing bracket, and children go one level deeper.
void girintiliYaz(std::string& cikti, const json::value& deger, int derinlik) {
    if (const auto* nesne = deger.if_object()) {
        if (nesne->empty()) {
            cikti += "{}";
            return;
        }
        cikti += "{\n";
        bool ilk = true;
        for (const auto& alan : *nesne) {
            if (!ilk) cikti += ",\n";
            ilk = false;
            girinti(cikti, derinlik + 1);
            // Serialized as a JSON string, so quotes and control characters in a key come out
            // escaped.
            cikti += json::serialize(json::string_view(alan.key()));
            cikti += ": ";
            girintiliYaz(cikti, alan.value(), derinlik + 1);
        }
        cikti += '\n';
        girinti(cikti, derinlik);
        cikti += '}';
    } else if (const auto* liste = deger.if_array()) {
        if (liste->empty()) {
            cikti += "[]";
            return;
        }
        cikti += "[\n";
        bool ilk = true;
        for (const auto& oge : *liste) {
            if (!ilk) cikti += ",\n";
            ilk = false;
            girinti(cikti, derinlik + 1);
            girintiliYaz(cikti, oge, derinlik + 1);
        }
        cikti += '\n';
        girinti(cikti, derinlik);
        cikti += ']';
    } else if (deger.is_double()) {
        // The records' own text of a real: the shortest that reads back the same, never
        // passing for an integer.
        cikti += Kayit::deger(deger).metin().toStdString();
    } else {
        cikti += json::serialize(deger);
    }
}

// Null stands for "no such field" and for "not an object" alike, which lets the keyed reads pass
// dugum() in unchecked.
const json::value* alanBul(const json::value* d, std::string_view anahtar) {
    if (!d || !d->is_object()) return nullptr;
    return d->get_object().if_contains(anahtar);
}
}  // namespace

// `surum_` reads the member `belge_`, because the parameter has been moved from by then; `belge_`
// must therefore stay declared before `surum_`.
Kayit::Kayit(std::shared_ptr<Belge> belge, std::shared_ptr<const Yol> yol, json::value* dugum, qsizetype oge)
    : belge_(std::move(belge)),
      yol_(std::move(yol)),
      dugum_(dugum),
      surum_(belge_ ? belge_->surum : 0),
      oge_(oge) {}

// Malformed text gives nullopt, not an exception. Later writes into a parsed document also use its
// arena, which gives back no memory until the whole document goes.
std::optional<Kayit> Kayit::ayristir(std::string_view metin) {
    json::error_code hata;
    // An answer is read far more than written, and dropped whole: its values sit in one
    // growing arena, not in an allocation each. What is copied out leaves the arena (json()).
    json::value v =
        json::parse(metin, hata, json::make_shared_resource<json::monotonic_resource>(metin.size() + 1024));
    if (hata) return std::nullopt;
    return deger(std::move(v));
}

Kayit Kayit::deger(json::value v) {
    auto belge = std::make_shared<Belge>(std::move(v));
    // Taken before `belge` is moved into the handle; the document is on the heap, so the address
    // stays good.
    auto* kok = &belge->kok;
    return Kayit(std::move(belge), nullptr, kok);
}

Kayit Kayit::nesne() { return deger(json::object()); }
Kayit Kayit::liste() { return deger(json::array()); }

// Every access starts here. While the versions match, the cached pointer is returned at no cost;
// otherwise the path is walked and the result cached, even when it is null. Being const does not
// stop it from updating the cache, so one handle must not be read from two threads at once.
json::value* Kayit::dugum() const {
    if (!belge_) return nullptr;
    if (surum_ == belge_->surum) return dugum_;
    // Walk the path again from the root.
    std::vector<const Yol*> adimlar;
    // Steps are linked from leaf to root, so they are collected first and then walked in reverse.
    for (const Yol* y = yol_.get(); y; y = y->ust.get()) adimlar.push_back(y);
    json::value* d = &belge_->kok;
    for (auto it = adimlar.rbegin(); it != adimlar.rend() && d; ++it) {
        const Yol* y = *it;
        if (y->sira < 0) {
            d = d->is_object() ? d->get_object().if_contains(y->anahtar) : nullptr;
        } else {
            // List steps are positional: after a change the handle means whatever now stands at
            // that index, or nothing if the list became shorter.
            d = d->is_array() && size_t(y->sira) < d->get_array().size() ? &d->get_array()[size_t(y->sira)]
                                                                         : nullptr;
        }
    }
    // A list item's own index is not part of `yol_`, so it is applied last.
    if (d && oge_ >= 0)
        d = d->is_array() && size_t(oge_) < d->get_array().size() ? &d->get_array()[size_t(oge_)] : nullptr;
    dugum_ = d;
    surum_ = belge_->surum;
    return d;
}

// The pointer holds only until the next write to the document through any handle.
const json::value* Kayit::ham() const { return dugum(); }

// Turns the index kept beside the path into a real step, needed once something below the item is
// addressed. For liste[2]["ad"], the item holds the list's path and 2; the child's path becomes
// list, 2, "ad".
std::shared_ptr<const Kayit::Yol> Kayit::yolu() const {
    if (oge_ < 0) return yol_;
    auto yol = std::make_shared<Yol>();
    yol->ust = yol_;
    yol->sira = oge_;
    return yol;
}

// An item of a list shares the list's path and keeps its place beside it: the items of a
// list of a hundred thousand records cost no allocation each.
Kayit Kayit::cocuk(std::string anahtar, qsizetype sira, json::value* d) const {
    // An absent value gets no path, so a handle obtained before its key was added does not find it
    // later; look it up again.
    if (!d) return {};
    if (sira >= 0) return Kayit(belge_, yolu(), d, sira);
    auto yol = std::make_shared<Yol>();
    yol->ust = yolu();
    yol->anahtar = std::move(anahtar);
    yol->sira = sira;
    return Kayit(belge_, std::move(yol), d);
}

// True for an explicit null as well as for a missing value; icerir() tells the two apart.
bool Kayit::yok() const {
    const auto* d = dugum();
    return !d || d->is_null();
}
bool Kayit::nesneMi() const {
    const auto* d = dugum();
    return d && d->is_object();
}
bool Kayit::listeMi() const {
    const auto* d = dugum();
    return d && d->is_array();
}
bool Kayit::metinMi() const {
    const auto* d = dugum();
    return d && d->is_string();
}
bool Kayit::mantiksalMi() const {
    const auto* d = dugum();
    return d && d->is_bool();
}
// Narrower than sayiMi(): 5.0 is a number but not an integer here.
bool Kayit::tamsayiMi() const { return tamsayi().has_value(); }
bool Kayit::sayiMi() const {
    const auto* d = dugum();
    return d && d->is_number();
}

Kayit Kayit::operator[](std::string_view anahtar) const {
    auto* d = dugum();
    if (!d || !d->is_object()) return {};
    return cocuk(std::string(anahtar), -1, d->get_object().if_contains(anahtar));
}

Kayit Kayit::operator[](qsizetype sira) const {
    auto* d = dugum();
    if (!d || !d->is_array() || sira < 0 || size_t(sira) >= d->get_array().size()) return {};
    return cocuk({}, sira, &d->get_array()[size_t(sira)]);
}

bool Kayit::icerir(std::string_view anahtar) const { return alanBul(dugum(), anahtar) != nullptr; }

// Counts fields or items; a string or any other scalar gives 0, not its length.
qsizetype Kayit::boyut() const {
    const auto* d = dugum();
    if (!d) return 0;
    if (d->is_object()) return qsizetype(d->get_object().size());
    if (d->is_array()) return qsizetype(d->get_array().size());
    return 0;
}

// Only a JSON true counts; 1 and "true" do not.
bool Kayit::dogru() const {
    const auto* d = dugum();
    return d && d->is_bool() && d->get_bool();
}

std::optional<qint64> Kayit::tamsayi() const { return tamsayiOf(dugum()); }

// Keyed reads skip building a child handle: they run for every card of every layout.
bool Kayit::bayrak(std::string_view anahtar) const {
    const auto* d = alanBul(dugum(), anahtar);
    return d && d->is_bool() && d->get_bool();
}
// 0 covers missing, non-integer and out-of-range values alike, so it cannot be told from a real 0.
qint64 Kayit::kimlik(std::string_view anahtar) const {
    return tamsayiOf(alanBul(dugum(), anahtar)).value_or(0);
}
QString Kayit::metin(std::string_view anahtar, const QString& yoksa) const {
    return metinOf(alanBul(dugum(), anahtar), yoksa);
}

// A real is refused even when whole, and so is an unsigned value above 9223372036854775807, which
// would turn negative in a qint64.
std::optional<qint64> Kayit::tamsayiOf(const json::value* d) {
    if (!d) return std::nullopt;
    if (d->is_int64()) return d->get_int64();
    if (d->is_uint64() && d->get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(d->get_uint64());
    return std::nullopt;
}

std::optional<double> Kayit::sayi() const {
    const auto* d = dugum();
    if (!d || !d->is_number()) return std::nullopt;
    // Integers beyond 2^53 may be rounded here; use tamsayi() where exact digits matter.
    return d->to_number<double>();
}

QString Kayit::metin(const QString& yoksa) const { return metinOf(dugum(), yoksa); }

// The default replaces only a missing value or null; an empty string is returned as empty, and
// other kinds are turned into text.
QString Kayit::metinOf(const json::value* d, const QString& yoksa) {
    if (!d) return yoksa;
    switch (d->kind()) {
        case json::kind::null:
            return yoksa;
        case json::kind::string: {
            const auto& s = d->get_string();
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
        case json::kind::bool_:
            return d->get_bool() ? QStringLiteral("true") : QStringLiteral("false");
        case json::kind::int64:
            return QString::number(d->get_int64());
        case json::kind::uint64:
            return QString::number(d->get_uint64());
        case json::kind::double_: {
            const double x = d->get_double();
            char tampon[64];
            // Gives the shortest text that reads back equal: 2.50 becomes "2.5", 3.0 becomes "3"
            // and gains ".0" below, while 1e+20 already shows it is a real.
            auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, x);
            QString s = QString::fromLatin1(tampon, son - tampon);
            // A whole real keeps its ".0" so it never reads as the integer the service did not send.
            if (std::isfinite(x) && !s.contains(u'.') && !s.contains(u'e')) s += QStringLiteral(".0");
            return s;
        }
        case json::kind::object:
        case json::kind::array: {
            const std::string s = json::serialize(*d);
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
    }
    return yoksa;
}

std::vector<Kayit> Kayit::ogeler() const {
    std::vector<Kayit> sonuc;
    auto* d = dugum();
    if (!d || !d->is_array()) return sonuc;
    auto& dizi = d->get_array();
    sonuc.reserve(dizi.size());
    // Built once and shared by all the items, which differ only in pointer and index. They are
    // live handles into this document, not copies.
    const auto yol = yolu();
    for (size_t i = 0; i < dizi.size(); ++i) sonuc.push_back(Kayit(belge_, yol, &dizi[i], qsizetype(i)));
    return sonuc;
}

std::vector<Kayit::Alan> Kayit::alanlar() const {
    std::vector<Alan> sonuc;
    auto* d = dugum();
    if (!d || !d->is_object()) return sonuc;
    auto& nesne = d->get_object();
    sonuc.reserve(nesne.size());
    for (auto& alan : nesne) {
        const auto k = alan.key();
        sonuc.push_back(
            {QString::fromUtf8(k.data(), qsizetype(k.size())), cocuk(std::string(k), -1, &alan.value())});
    }
    return sonuc;
}

// Makes every handle of the document re-resolve on its next use, the writing one included. A write
// that skips this would leave other handles with dangling pointers.
void Kayit::yapiDegisti() const { ++belge_->surum; }

// Adds the field or replaces its value. On anything but an object nothing happens, and the
// returned handle allows chaining either way.
Kayit& Kayit::ata(std::string_view anahtar, json::value v) {
    auto* d = dugum();
    if (!d || !d->is_object()) return *this;
    d->get_object()[anahtar] = std::move(v);
    yapiDegisti();
    return *this;
}

// The copy is complete before the write begins, so a value from the same document, even this
// object itself, can be assigned.
Kayit& Kayit::ata(std::string_view anahtar, const Kayit& v) { return ata(anahtar, v.json()); }
Kayit& Kayit::ata(std::string_view anahtar, const QString& v) { return ata(anahtar, json(v)); }
Kayit& Kayit::ata(std::string_view anahtar, const char* v) {
    return ata(anahtar, json(QString::fromUtf8(v)));
}
Kayit& Kayit::bayrakAta(std::string_view anahtar, bool v) { return ata(anahtar, json::value(v)); }
Kayit& Kayit::ata(std::string_view anahtar, qint64 v) { return ata(anahtar, json::value(v)); }
Kayit& Kayit::ata(std::string_view anahtar, double v) { return ata(anahtar, json::value(v)); }

Kayit& Kayit::ekle(json::value v) {
    auto* d = dugum();
    if (!d || !d->is_array()) return *this;
    // Growth may relocate all the items, hence the version bump after it.
    d->get_array().push_back(std::move(v));
    yapiDegisti();
    return *this;
}

Kayit& Kayit::ekle(const Kayit& v) { return ekle(v.json()); }
Kayit& Kayit::ekle(const QString& v) { return ekle(json(v)); }
Kayit& Kayit::ekle(qint64 v) { return ekle(json::value(v)); }

void Kayit::sil(std::string_view anahtar) {
    auto* d = dugum();
    if (!d || !d->is_object()) return;
    // erase() moves the last field into the gap; the fields keep the service's order only
    // with the stable form.
    if (d->get_object().stable_erase(anahtar)) yapiDegisti();
}

// Works on any kind, the root included. Handles below the old value are looked up again in the new
// one and turn empty where their path no longer exists.
void Kayit::degistir(json::value v) {
    auto* d = dugum();
    if (!d) return;
    *d = std::move(v);
    yapiDegisti();
}

json::value Kayit::json() const {
    const auto* d = dugum();
    // Into the default storage: a small copy must not keep a whole answer's arena alive.
    return d ? json::value(*d, json::storage_ptr()) : json::value();
}

// An independent document: writes to either side do not reach the other. A missing value becomes a
// new null root.
Kayit Kayit::kopya() const { return deger(json()); }

// Compact text for sending. Reals take the library's own notation here, such as 1.5E0, unlike in
// yazGirintili().
QByteArray Kayit::yaz() const {
    const auto* d = dugum();
    if (!d) return QByteArrayLiteral("null");
    const std::string s = json::serialize(*d);
    return QByteArray(s.data(), qsizetype(s.size()));
}

QByteArray Kayit::yazGirintili() const {
    const auto* d = dugum();
    if (!d) return QByteArrayLiteral("null");
    std::string cikti;
    girintiliYaz(cikti, *d, 0);
    return QByteArray::fromStdString(cikti);
}

// Compares content, not identity. Missing equals null, and the order of an object's fields does
// not matter.
bool Kayit::operator==(const Kayit& o) const {
    const auto* a = dugum();
    const auto* b = o.dugum();
    if (!a || !b) return (!a || a->is_null()) && (!b || b->is_null());
    return *a == *b;
}

json::value Kayit::json(const QString& s) {
    const QByteArray u = s.toUtf8();
    return json::string(std::string_view(u.constData(), size_t(u.size())));
}
