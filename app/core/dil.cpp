/*
 * Substitutes named values into a text.
 */
#include "core/dil.h"

namespace dil {

QString ce(const QString& turkce, const Degerler& degerler) {
    QString sonuc = turkce;
    // Later pairs also match inside values already inserted.
    for (const auto& [ad, deger] : degerler) sonuc.replace(u'{' + ad + u'}', deger);
    return sonuc;
}

}  // namespace dil
