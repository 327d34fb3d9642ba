// libFuzzer over the tree answer: any bytes as the body of `veri`, decoded, indexed, queried
// and laid out the way the tree tab does. A malformed answer may be refused with
// AgacVeriHatasi; anything else escaping, a crash or a sanitizer report is a finding.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "agac/agac_duzen.h"
#include "core/istemci/kayit.h"
#include "core/model/agac_veri.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boyut) {
    const auto cevap = Kayit::ayristir(QByteArray(reinterpret_cast<const char*>(veri), qsizetype(boyut)));
    if (!cevap || !cevap->nesneMi()) return 0;
    try {
        const AgacVeri agac(*cevap);
        const auto& kisiler = agac.kisiOzetleri();
        for (size_t i = 0; i < kisiler.size() && i < 64; ++i) {
            const qint64 id = kisiler[i].id;
            (void)agac.esler(id);
            (void)agac.ebeveynler(id);
            (void)agac.cocuklarOf(id);
            (void)agac.ustAta(id, u"baba", 10);
            (void)agac.akrAd(id);
            (void)agac.akrTur(id);
        }
        if (!kisiler.empty()) {
            (void)agac_duzen::duzenHesapla(agac, kisiler.front().id, 8);
            if (const auto ben = agac.benKisiId()) (void)agac_duzen::duzenHesapla(agac, *ben, 3);
        }
    } catch (const AgacVeriHatasi&) {
        // A refused shape: the caller keeps the tree it had.
    }
    return 0;
}
