/*
 * Makes broken variants of a good JSON answer and waits for the widgets fed with them to settle.
 * The answer is parsed once, then changed in place one spot at a time; the whole is serialised
 * after each change and the spot restored before the next. Each variant thus differs from the good
 * answer in a single place. The waiting half polls the busy state and the spinners together while
 * events keep running.
 */
#include "destek/bozuk_cevap.h"

#include <QTest>
#include <QWidget>
#include <boost/json.hpp>

#include "core/cerceve/donen_halka.h"
#include "core/cerceve/ekran.h"

namespace bozuk_cevap {

namespace {

namespace json = boost::json;

// One value of each kind, the out-of-range real and a markup text among them.
std::vector<std::pair<const char*, json::value>> yerineKonanlar() {
    return {{"null", nullptr},
            {"true", true},
            {"-1", std::int64_t(-1)},
            {"1e300", 1e300},
            {"text", json::string("<b>x</b>")},
            {"list", json::array{}},
            {"map", json::object{}}};
}

// Signed and unsigned integers count as one kind, reals as another: 5 is not replaced by -1 but is
// by 1e300, and 1.5 the other way round.
bool ayniTur(const json::value& a, const json::value& b) {
    if (a.is_number() && b.is_number()) return a.is_double() == b.is_double();
    return a.kind() == b.kind();
}

QByteArray yaz(const json::value& v) {
    const std::string s = json::serialize(v);
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Walks `dugum` (inside `kok`) and adds the mutations of everything under it; `yol` names it.
void gez(json::value& kok, json::value& dugum, const QString& yol, QList<Bozulma>& sonuc) {
    // `yer` refers into `kok`, so writing to it changes the tree that is serialised. Every value
    // matches one of the seven replacements and so gets six mutations.
    auto degistir = [&](json::value& yer, const QString& ad) {
        for (auto& [tur, yeni] : yerineKonanlar()) {
            if (ayniTur(yer, yeni)) continue;
            json::value eski = std::move(yer);
            yer = yeni;
            sonuc.append({ad + QStringLiteral(": ") + QLatin1String(tur), yaz(kok)});
            // Put back before the next replacement, or the mutations would pile up.
            yer = std::move(eski);
        }
    };
    if (dugum.is_object()) {
        json::object& nesne = dugum.get_object();
        // Keys copied first: removing and putting back reorders the map's storage.
        std::vector<std::string> anahtarlar;
        for (const auto& alan : nesne) anahtarlar.emplace_back(alan.key());
        for (const std::string& a : anahtarlar) {
            const QString ad = (yol.isEmpty() ? QString() : yol + u'.') + QString::fromStdString(a);
            // Removed: the answer without it, the rest in its order.
            json::object kopya;
            for (const auto& alan : nesne)
                if (alan.key() != a) kopya.emplace(alan.key(), alan.value());
            std::swap(kopya, nesne);
            sonuc.append({ad + QStringLiteral(": removed"), yaz(kok)});
            // The second swap brings back the full object with its keys in their first order.
            std::swap(kopya, nesne);
            // Looked up only now, since at() would throw while the key is out.
            json::value& deger = nesne.at(a);
            degistir(deger, ad);
            gez(kok, deger, ad, sonuc);
        }
    } else if (dugum.is_array()) {
        json::array& dizi = dugum.get_array();
        // Items are replaced and walked into, but not removed.
        for (size_t i = 0; i < dizi.size(); ++i) {
            const QString ad = yol + QStringLiteral("[%1]").arg(i);
            degistir(dizi[i], ad);
            gez(kok, dizi[i], ad, sonuc);
        }
    }
}

}  // namespace

// `cevap` must be valid JSON, as the parser throws otherwise. For {"a":[1]} the result has 19
// entries: 6 for the whole answer, 1 for "a" removed, 6 for "a" replaced and 6 for "a[0]".
QList<Bozulma> bozulmalar(const QByteArray& cevap) {
    json::value kok = json::parse(json::string_view(cevap.constData(), size_t(cevap.size())));
    QList<Bozulma> sonuc;
    // The root is handled here because gez only changes what lies below the node it is given.
    for (auto& [tur, yeni] : yerineKonanlar())
        if (!ayniTur(kok, yeni)) sonuc.append({QStringLiteral("answer: ") + QLatin1String(tur), yaz(yeni)});
    gez(kok, kok, QString(), sonuc);
    return sonuc;
}

void satirlar(const QList<std::pair<QString, QByteArray>>& cevaplar) {
    QTest::addColumn<QString>("eylem");
    QTest::addColumn<QByteArray>("govde");
    for (const auto& [eylem, cevap] : cevaplar)
        for (const Bozulma& b : bozulmalar(cevap))
            QTest::newRow(qPrintable(eylem + QStringLiteral(" ") + b.ad)) << eylem << b.govde;
}

bool donuyor(const QWidget* kok) {
    // Visibility is judged relative to `kok`, so a spinner counts even when `kok` itself is not
    // shown, but not when a parent in between is hidden.
    for (const DonenHalka* h : kok->findChildren<DonenHalka*>())
        if (h->isVisibleTo(kok)) return true;
    return false;
}

bool yerlesti(const Ekran* ekran, int sureMs) {
    // Both conditions are needed: a screen may have left its loading state while a part of it
    // still spins.
    const bool oldu = QTest::qWaitFor(
        [ekran] { return ekran->hal() != Ekran::Hal::Yukleniyor && !donuyor(ekran); }, sureMs);
    if (!oldu)
        qWarning("still %s after %d ms", ekran->hal() == Ekran::Hal::Yukleniyor ? "loading" : "spinning",
                 sureMs);
    return oldu;
}

bool sustu(const QWidget* kok, const std::function<bool()>& mesgul, int sureMs) {
    const bool oldu = QTest::qWaitFor([&] { return !mesgul() && !donuyor(kok); }, sureMs);
    // `mesgul` is asked again after the wait, so the warning tells the state at that moment.
    if (!oldu) qWarning("still %s after %d ms", mesgul() ? "busy" : "spinning", sureMs);
    return oldu;
}

}  // namespace bozuk_cevap
