// libFuzzer over the migration map's inputs: any bytes as the world outline (decoded from its
// delta format) and, read from the same document's `noktalar`, as the journey records; then the
// view box, projection, grouping, person order, arrows and the tap test the map runs on them.
// Painting is left out: it needs a display's fonts, and it only draws what these computed.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "agac/goc_ressami.h"
#include "core/istemci/kayit.h"

using namespace goc_ressami;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const QByteArray govde(reinterpret_cast<const char*>(veri), qsizetype(boyut));
    auto dunya = dunyaCoz(govde);
    const auto belge = Kayit::ayristir(govde);
    auto noktalar = std::make_shared<std::vector<Nokta>>(belge ? noktalarOku((*belge)["noktalar"])
                                                               : std::vector<Nokta>{});
    // Records are left out, never made up.
    if (belge && qsizetype(noktalar->size()) > (*belge)["noktalar"].boyut()) __builtin_trap();
    const QSizeF alanBoyu(640, 400);
    const QRectF alan = alanBul(*noktalar);
    for (const Nokta& n : *noktalar) (void)izdusum(n, alan, alanBoyu);
    for (const std::optional<double> sinir : {std::optional<double>(), std::optional<double>(1950)}) {
        const QList<int> gosterilen = gosterilenler(*noktalar, sinir);
        (void)yerGruplari(*noktalar, gosterilen);
        for (const QList<int>& yol : kisiYollari(*noktalar, gosterilen))
            for (qsizetype i = 1; i < yol.size(); ++i)
                (void)ok(izdusum((*noktalar)[size_t(yol[i - 1])], alan, alanBoyu),
                         izdusum((*noktalar)[size_t(yol[i])], alan, alanBoyu));
    }
    if (!dunya) return 0;
    Ressam ressam(std::make_shared<const Dunya>(std::move(*dunya)), noktalar);
    for (const Nokta& n : *noktalar) (void)ressam.dokunulan(izdusum(n, ressam.alan(), alanBoyu), alanBoyu);
    return 0;
}
