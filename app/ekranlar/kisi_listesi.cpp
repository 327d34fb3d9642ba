/*
 * Turns the people of a tree into the rows of a Qt list, filtered, searched and sorted. The free
 * functions derive each person's search text, sort keys and filter result; the model stores these
 * per person when a tree or name order arrives. A change of filter, search or sort then works on
 * the stored keys and rebuilds or narrows gorunen_, the positions of the rows shown. Row reads go
 * from gorunen_ through satirlar_ to the person's record in veri_, so these three must stay in
 * step, and each change to them is wrapped in a model reset.
 */
#include "ekranlar/kisi_listesi.h"

#include <algorithm>

#include "core/bicim.h"
#include "core/dil.h"
#include "core/yardimci.h"

namespace kisi_listesi {

QString kucukHarf(QStringView metin) {
    QString sonuc;
    sonuc.reserve(metin.size());
    const qsizetype n = metin.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = metin[i];
        if (c.unicode() < 0x80) {
            sonuc.append(c.unicode() >= 'A' && c.unicode() <= 'Z' ? QChar(c.unicode() + 32) : c);
            continue;
        }
        // A character outside the basic plane takes two units, so the pair is joined before
        // mapping and its second unit skipped. A lone surrogate goes through as its own code.
        char32_t kod = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && metin[i + 1].isLowSurrogate()) {
            kod = QChar::surrogateToUcs4(c, metin[i + 1]);
            ++i;
        }
        // The simple one-to-one mapping. Qt leaves a character with a special mapping as it is
        // (QString::toLower gives İ as "i" and a combining dot); İ is the only one whose
        // lower case is language-independent, and its simple lower case is "i".
        sonuc.append(QChar::fromUcs4(kod == 0x130 ? U'i' : QChar::toLower(kod)));
    }
    return sonuc;
}

const QList<std::pair<QString, QString>>& filtreler() {
    // A filter's position here is also its bit number in a row's mask, and "tumu" must stay first
    // because filtreSirasi falls back to position 0.
    static const QList<std::pair<QString, QString>> liste = {
        {QStringLiteral("tumu"), QStringLiteral("Tümü")},
        {QStringLiteral("yasayan"), QStringLiteral("Yaşayanlar")},
        {QStringLiteral("vefat"), QStringLiteral("Vefat Edenler")},
        {QStringLiteral("bekleyen"), QStringLiteral("Onay bekleyen")},
        {QStringLiteral("eksik"), QStringLiteral("Doğum tarihi eksik")},
    };
    return liste;
}

bool filtreVar(const QString& anahtar) {
    return std::any_of(filtreler().begin(), filtreler().end(), [&](const auto& f) { return f.first == anahtar; });
}

// Anyone not marked "vefat" counts as living, so those two filters split the whole list. A key
// without a branch, "tumu" included, lets the person pass.
bool filtredenGecer(const Kayit& kisi, QStringView anahtar) {
    if (anahtar == u"yasayan") return kisi.alan("vefat_durum") != u"vefat";
    if (anahtar == u"vefat") return kisi.alan("vefat_durum") == u"vefat";
    if (anahtar == u"bekleyen") return kisi.bayrak("bagli") && kisi.alan("onay_durum") != u"onaylandi";
    // Missing or null; an empty text is a value.
    if (anahtar == u"eksik") return kisi["dogum_tarih"].yok();
    return true;
}

// The spaces between the parts keep a search word without a space from matching across the end of
// one name and the start of the next.
QString aramaMetni(const Kayit& kisi) {
    return kucukHarf(yardimci::adSoyad(kisi) + u' ' + kisi.alan("lakap") + u' ' + kisi.alan("kizlik_soyadi"));
}

QString adAnahtari(const Kayit& kisi) { return kucukHarf(kisi.alan("soyad") + u' ' + kisi.alan("ad")); }

// Keys compare as text, so the fallback "9999" sorts after a date such as "1950".
QString dogumAnahtari(const Kayit& kisi) { return kisi.metin("dogum_tarih", QStringLiteral("9999")); }

}  // namespace kisi_listesi

namespace {
int filtreSirasi(const QString& anahtar) {
    const auto& f = kisi_listesi::filtreler();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].first == anahtar) return i;
    return 0;
}
}  // namespace

KisiListesiModeli::KisiListesiModeli(QObject* ebeveyn) : QAbstractListModel(ebeveyn) {}

void KisiListesiModeli::veriAyarla(std::shared_ptr<const AgacVeri> veri) {
    // The search text holds the display name, whose order is the user's choice.
    const QString adSirasi = Bicim::i().adSirasi();
    // The tree is compared by pointer, not by content. When both match, the keys and sorted orders
    // are kept and just the row selection is made again.
    const bool ayni = veri == veri_ && adSirasi == adSirasi_;
    beginResetModel();
    if (!ayni) {
        veri_ = std::move(veri);
        adSirasi_ = adSirasi;
        anahtarlariKur();
    }
    secimiYap(false);
    endResetModel();
}

void KisiListesiModeli::anahtarlariKur() {
    ++anahtarKurulumu_;
    satirlar_.clear();
    adSira_.clear();
    dogumSira_.clear();
    // Without a tree the rows stay empty, and so does the selection made from them, so kisi()
    // returns before it would dereference veri_.
    if (!veri_) return;
    const auto& kisiler = veri_->kisiler();
    const auto& f = kisi_listesi::filtreler();
    satirlar_.reserve(kisiler.size());
    for (size_t i = 0; i < kisiler.size(); ++i) {
        const Kayit& k = kisiler[i];
        // Bit j is set when filter j passes. An unlinked deceased person without a birth date
        // passes filters 0, 2 and 4, giving 1 + 4 + 16 = 21. The eight bits leave room for eight
        // filters.
        quint8 bitler = 0;
        for (int j = 0; j < f.size(); ++j)
            if (kisi_listesi::filtredenGecer(k, f[j].first)) bitler |= quint8(1u << j);
        satirlar_.push_back({quint32(i), bitler, kisi_listesi::aramaMetni(k), kisi_listesi::adAnahtari(k),
                             kisi_listesi::dogumAnahtari(k)});
    }
}

// The order of the sort in force, made on first use. QString's operator< compares UTF-16 code
// units, without any language's collation. Equal keys keep the answer order.
const std::vector<quint32>& KisiListesiModeli::sira() {
    auto& s = dogumSirasi_ ? dogumSira_ : adSira_;
    // A differing size means the order is not made yet. This relies on anahtarlariKur clearing
    // both orders whenever it rebuilds the rows.
    if (s.size() != satirlar_.size()) {
        s.resize(satirlar_.size());
        for (size_t i = 0; i < s.size(); ++i) s[i] = quint32(i);
        const QString Satir::*anahtar = dogumSirasi_ ? &Satir::dogum : &Satir::ad;
        std::stable_sort(s.begin(), s.end(),
                         [&](quint32 a, quint32 b) { return satirlar_[a].*anahtar < satirlar_[b].*anahtar; });
    }
    return s;
}

void KisiListesiModeli::secimiYap(bool daralt) {
    const quint8 bit = quint8(1u << filtreSirasi(filtre_));
    auto gecer = [&](quint32 i) {
        const Satir& s = satirlar_[i];
        return (s.filtre & bit) && (arama_.isEmpty() || s.arama.contains(arama_));
    };
    if (daralt) {
        // Erasing keeps the remaining rows in their sorted order, so narrowing needs no walk over
        // the whole list.
        std::erase_if(gorunen_, [&](quint32 i) { return !gecer(i); });
        return;
    }
    gorunen_.clear();
    for (quint32 i : sira())
        if (gecer(i)) gorunen_.push_back(i);
}

// The match is case-sensitive against lower-cased texts, so the search must arrive lower-cased.
// Going from "al" to "ali" under the same filter narrows the shown rows; going back, or changing
// the filter, selects from everyone again.
void KisiListesiModeli::suz(const QString& filtre, const QString& arama) {
    if (filtre == filtre_ && arama == arama_) return;
    // A longer search that holds the last one can only drop rows of those shown.
    const bool daralt = filtre == filtre_ && arama.contains(arama_);
    filtre_ = filtre;
    arama_ = arama;
    beginResetModel();
    secimiYap(daralt);
    endResetModel();
}

void KisiListesiModeli::dogumSirasiAyarla(bool dogum) {
    if (dogum == dogumSirasi_) return;
    dogumSirasi_ = dogum;
    beginResetModel();
    // A full selection is needed, since narrowing would keep the old order.
    secimiYap(false);
    endResetModel();
}

// A row out of range gives a shared empty record, so callers always get a valid reference. A
// reference to a real person belongs to the tree held and should not be kept past the next
// veriAyarla.
const Kayit& KisiListesiModeli::kisi(int satir) const {
    static const Kayit yok;
    if (satir < 0 || size_t(satir) >= gorunen_.size()) return yok;
    return veri_->kisiler()[satirlar_[gorunen_[size_t(satir)]].kayit];
}

qint64 KisiListesiModeli::kimlik(int satir) const { return kisi(satir).kimlik("id"); }

// The list is flat, so a valid parent has no children.
int KisiListesiModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(gorunen_.size()); }

QVariant KisiListesiModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Kayit& k = kisi(i.row());
    switch (rol) {
    case Qt::DisplayRole:
        return yardimci::adSoyad(k);
    case AltBaslikRol: {
        const qint64 id = k.kimlik("id");
        QString akrabalik;
        // The user's own record is labelled before any kinship lookup.
        if (k.bayrak("kendisi"))
            akrabalik = dil::ce(QStringLiteral("Ben"));
        else if (veri_->akrTur(id) != u"yok")
            akrabalik = veri_->akrAd(id);
        QStringList parcalar;
        // Empty parts are left out, so no separator dangles when kinship or years are missing.
        for (const QString& p : {akrabalik, yardimci::yillar(k)})
            if (!p.isEmpty()) parcalar << p;
        return parcalar.join(QStringLiteral(" · "));
    }
    case VefatRol:
        return k.alan("vefat_durum") == u"vefat";
    case KimlikRol:
        return k.kimlik("id");
    case BasHarfRol:
        return yardimci::bas(k);
    case Qt::AccessibleTextRole: {
        QStringList parcalar{yardimci::adSoyad(k)};
        const QString alt = data(i, AltBaslikRol).toString();
        if (!alt.isEmpty()) parcalar << alt;
        parcalar << (data(i, VefatRol).toBool() ? dil::ce(QStringLiteral("Vefat etti")) : dil::ce(QStringLiteral("Yaşıyor")));
        return parcalar.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> KisiListesiModeli::roleNames() const {
    // Starting from the base names keeps Qt's standard roles available beside the added ones.
    auto r = QAbstractListModel::roleNames();
    r.insert(AltBaslikRol, "altBaslik");
    r.insert(VefatRol, "vefat");
    r.insert(KimlikRol, "kimlik");
    r.insert(BasHarfRol, "basHarf");
    return r;
}
