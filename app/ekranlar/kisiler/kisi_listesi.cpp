#include "ekranlar/kisiler/kisi_listesi.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QStringMatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <numeric>

#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "widgets/avatar.h"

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
    static const QList<std::pair<QString, QString>> liste = {
        {QStringLiteral("tumu"), dil::metin(QStringLiteral("Tümü"))},
        {QStringLiteral("yasayan"), dil::metin(QStringLiteral("Yaşayanlar"))},
        {QStringLiteral("vefat"), dil::metin(QStringLiteral("Vefat Edenler"))},
        {QStringLiteral("bekleyen"), dil::metin(QStringLiteral("Onay bekleyen"))},
        {QStringLiteral("eksik"), dil::metin(QStringLiteral("Doğum tarihi eksik"))},
    };
    return liste;
}

bool filtreVar(const QString& anahtar) {
    return std::any_of(filtreler().begin(), filtreler().end(),
                       [&](const auto& f) { return f.first == anahtar; });
}

quint8 filtreBitleri(const Kayit& kisi) {
    const bool vefat = kisi.alan("vefat_durum") == u"vefat";
    const bool bekleyen = kisi.bayrak("bagli") && kisi.alan("onay_durum") != u"onaylandi";
    // Missing or null; an empty text is a value.
    const bool eksik = kisi["dogum_tarih"].yok();
    // Bits in the order of filtreler(): tumu, yasayan, vefat, bekleyen, eksik.
    return quint8(1u | (vefat ? 4u : 2u) | (bekleyen ? 8u : 0u) | (eksik ? 16u : 0u));
}

bool filtredenGecer(const Kayit& kisi, QStringView anahtar) {
    const auto& f = filtreler();
    for (int i = 0; i < f.size(); ++i)
        if (f[i].first == anahtar) return filtreBitleri(kisi) & (1u << i);
    return true;
}

QString aramaMetni(const Bicim& bicim, const Kayit& kisi) { return aramaMetni(bicim.adSirasi(), kisi); }

QString aramaMetni(QStringView adSirasi, const Kayit& kisi) {
    return kucukHarf(QString(yardimci::adSoyad(adSirasi, kisi) + u' ' + kisi.alan("lakap") + u' ' +
                             kisi.alan("kizlik_soyadi")));
}

QString adAnahtari(const Kayit& kisi) {
    return kucukHarf(QString(kisi.alan("soyad") + u' ' + kisi.alan("ad")));
}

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

KisiListesiModeli::KisiListesiModeli(const Bicim& bicim, GorselDeposu* gorseller, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn),
      bicim_(&bicim),
      resimler_(new AvatarResimleri(gorseller, kisi_satiri::kAvatarBoyut,
                                    qApp ? qApp->devicePixelRatio() : 1.0, this)) {
    connect(resimler_, &AvatarResimleri::geldi, this, &KisiListesiModeli::fotoGeldi);
}

void KisiListesiModeli::fotoGeldi(qint64 kisiId) {
    int satir = fotoSatiri_.value(kisiId, -1);
    if (satir < 0 || satir >= rowCount() || kimlik(satir) != kisiId) {
        satir = -1;
        for (int r = 0; r < rowCount() && satir < 0; ++r)
            if (kimlik(r) == kisiId) satir = r;
    }
    if (satir < 0) return;  // no longer listed
    const QModelIndex i = index(satir);
    Q_EMIT dataChanged(i, i, {FotoRol});
}

void KisiListesiModeli::veriAyarla(std::shared_ptr<const AgacVeri> veri) {
    // The search text holds the display name, whose order is the user's choice.
    const QString adSirasi = bicim_->adSirasi();
    if (bekleyen_ && veri == istenenVeri_ && adSirasi == istenenSira_) return;
    if (veri == veri_ && adSirasi == adSirasi_ && anahtarKurulumu_ > 0) {
        bekleyen_ = 0;  // what is shown is what is asked: a job under way is dropped
        return;
    }
    if (arkada_ && veri && veri->kisiler().size() >= kArkaSiniri) {
        istenenVeri_ = veri;
        istenenSira_ = adSirasi;
        bekleyen_ = ++istek_;
        gorev::baslat(arkadaYap(bekleyen_, std::move(veri), adSirasi));
        return;
    }
    bekleyen_ = 0;
    beginResetModel();
    fotoSatiri_.clear();
    resimler_->hatalariUnut();  // a reload may bring a photo that failed before
    veri_ = std::move(veri);
    adSirasi_ = adSirasi;
    anahtarlariKur();
    gorunen_ = secim(false);
    endResetModel();
}

QCoro::Task<> KisiListesiModeli::arkadaYap(quint64 no, std::shared_ptr<const AgacVeri> veri,
                                           QString adSirasi) {
    const QPointer<KisiListesiModeli> self(this);
    auto is = arka_plan::calistir([veri, adSirasi] { return hazirla(veri, adSirasi, true); });
    Hazirlik h = co_await std::move(is);
    if (!self || no != bekleyen_) co_return;
    bekleyen_ = 0;
    uygula(std::move(h));
    Q_EMIT hazirlandi();
}

KisiListesiModeli::Hazirlik KisiListesiModeli::hazirla(std::shared_ptr<const AgacVeri> veri, QString adSirasi,
                                                       bool arama) {
    Hazirlik h;
    h.veri = std::move(veri);
    h.adSirasi = std::move(adSirasi);
    h.arama = arama;
    const auto& kisiler = h.veri->kisiler();
    h.satirlar.resize(kisiler.size());
    // Each person's keys are their own: parts of the list side by side on Qt's pool, each with
    // its own piece of the search buffer, joined in order afterwards.
    constexpr size_t kParca = 4096;
    const size_t parcaSayisi = (kisiler.size() + kParca - 1) / kParca;
    std::vector<QString> parcalar(parcaSayisi);
    QList<int> siralar(qsizetype(parcaSayisi), 0);
    std::iota(siralar.begin(), siralar.end(), 0);
    QtConcurrent::blockingMap(QThreadPool::globalInstance(), siralar, [&](int p) {
        const size_t bas = size_t(p) * kParca, son = std::min(bas + kParca, kisiler.size());
        QString& tampon = parcalar[size_t(p)];
        for (size_t i = bas; i < son; ++i) {
            Satir& s = h.satirlar[i];
            s = {quint32(i), 0, 0, 0, kisi_listesi::adAnahtari(kisiler[i]), {}};
            if (!arama) continue;
            s.aramaBas = quint32(tampon.size());
            tampon += kisi_listesi::aramaMetni(h.adSirasi, kisiler[i]);
            s.aramaSon = quint32(tampon.size());
            tampon += u'\n';
        }
    });
    if (arama) {
        qsizetype boy = 0;
        for (const QString& t : parcalar) boy += t.size();
        h.aramaTamponu.reserve(boy);
        for (size_t p = 0; p < parcaSayisi; ++p) {
            const auto kayma = quint32(h.aramaTamponu.size());
            for (size_t i = p * kParca; i < std::min((p + 1) * kParca, kisiler.size()); ++i) {
                h.satirlar[i].aramaBas += kayma;
                h.satirlar[i].aramaSon += kayma;
            }
            h.aramaTamponu += parcalar[p];
        }
    }
    h.adSira = siraYap(h.satirlar, &Satir::ad);
    return h;
}

void KisiListesiModeli::uygula(Hazirlik h) {
    beginResetModel();
    fotoSatiri_.clear();
    resimler_->hatalariUnut();
    veri_ = std::move(h.veri);
    adSirasi_ = std::move(h.adSirasi);
    ++anahtarKurulumu_;
    satirlar_ = std::move(h.satirlar);
    aramaTamponu_ = std::move(h.aramaTamponu);
    adSira_ = std::move(h.adSira);
    dogumSira_.clear();
    aramaHazir_ = h.arama;
    filtreHazir_ = dogumHazir_ = false;
    gorunen_ = secim(false);
    endResetModel();
}

void KisiListesiModeli::anahtarlariKur() {
    ++anahtarKurulumu_;
    satirlar_.clear();
    aramaTamponu_.clear();
    adSira_.clear();
    dogumSira_.clear();
    aramaHazir_ = filtreHazir_ = dogumHazir_ = false;
    if (!veri_) return;
    // The first rows shown need the name key alone; the search texts, the filter bits and the
    // birth keys are made on the first search, chip and birth-date sort.
    const auto& kisiler = veri_->kisiler();
    satirlar_.reserve(kisiler.size());
    for (size_t i = 0; i < kisiler.size(); ++i)
        satirlar_.push_back({quint32(i), 0, 0, 0, kisi_listesi::adAnahtari(kisiler[i]), {}});
}

void KisiListesiModeli::aramaKur() {
    if (aramaHazir_ || !veri_) return;
    aramaHazir_ = true;
    aramaYap(satirlar_, aramaTamponu_, *veri_, bicim_->adSirasi());
}

void KisiListesiModeli::aramaYap(std::vector<Satir>& satirlar, QString& tampon, const AgacVeri& veri,
                                 QStringView adSirasi) {
    for (Satir& s : satirlar) {
        s.aramaBas = quint32(tampon.size());
        tampon += kisi_listesi::aramaMetni(adSirasi, veri.kisiler()[s.kayit]);
        s.aramaSon = quint32(tampon.size());
        tampon += u'\n';
    }
}

void KisiListesiModeli::filtreKur() {
    if (filtreHazir_ || !veri_) return;
    filtreHazir_ = true;
    for (Satir& s : satirlar_) s.filtre = kisi_listesi::filtreBitleri(veri_->kisiler()[s.kayit]);
}

void KisiListesiModeli::dogumKur() {
    if (dogumHazir_ || !veri_) return;
    dogumHazir_ = true;
    for (Satir& s : satirlar_) s.dogum = kisi_listesi::dogumAnahtari(veri_->kisiler()[s.kayit]);
}

namespace {
// The first sixteen UTF-16 code units of a key as two numbers that order like the text, so
// nearly every comparison of a sort is an integer comparison in a compact array (a full
// date fits; a name rarely ties that far). A shorter text is padded with zeros, which puts
// it before every longer text with the same start, as the text comparison does.
struct Onek {
    unsigned __int128 ust = 0, alt = 0;
    auto operator<=>(const Onek&) const = default;
};
Onek onek(const QString& s) {
    Onek n;
    for (qsizetype i = 0; i < 16; ++i) {
        unsigned __int128& parca = i < 8 ? n.ust : n.alt;
        parca = (parca << 16) | (i < s.size() ? s[i].unicode() : 0u);
    }
    return n;
}
}  // namespace

// The order of the sort in force, made on first use. Keys compare by UTF-16 code units, as
// QString's operator< does, without any language's collation. Equal keys keep the answer order.
const std::vector<quint32>& KisiListesiModeli::sira() {
    auto& s = dogumSirasi_ ? dogumSira_ : adSira_;
    if (s.size() != satirlar_.size()) {
        if (dogumSirasi_) dogumKur();
        s = siraYap(satirlar_, dogumSirasi_ ? &Satir::dogum : &Satir::ad);
    }
    return s;
}

std::vector<quint32> KisiListesiModeli::siraYap(const std::vector<Satir>& satirlar, QString Satir::*anahtar) {
    struct Oge {
        Onek onek;
        quint32 satir;
    };
    std::vector<Oge> ogeler(satirlar.size());
    for (size_t i = 0; i < ogeler.size(); ++i) ogeler[i] = {onek(satirlar[i].*anahtar), quint32(i)};
    // Integers first; then only a run of equal prefixes whose texts may still differ (one
    // longer than the prefix, or of another length: a zero unit ties too) is sorted again
    // by its full texts. The order is the same as one sort by text and answer order.
    std::sort(ogeler.begin(), ogeler.end(), [](const Oge& a, const Oge& b) {
        return a.onek != b.onek ? a.onek < b.onek : a.satir < b.satir;
    });
    for (size_t bas = 0; bas < ogeler.size();) {
        const qsizetype boy = (satirlar[ogeler[bas].satir].*anahtar).size();
        bool farkli = boy > 16;
        size_t son = bas + 1;
        for (; son < ogeler.size() && ogeler[son].onek == ogeler[bas].onek; ++son)
            farkli = farkli || (satirlar[ogeler[son].satir].*anahtar).size() != boy;
        if (farkli && son - bas > 1)
            std::sort(ogeler.begin() + qsizetype(bas), ogeler.begin() + qsizetype(son),
                      [&](const Oge& a, const Oge& b) {
                          const int k =
                              QStringView(satirlar[a.satir].*anahtar).compare(satirlar[b.satir].*anahtar);
                          return k != 0 ? k < 0 : a.satir < b.satir;
                      });
        bas = son;
    }
    std::vector<quint32> sonuc(ogeler.size());
    for (size_t i = 0; i < ogeler.size(); ++i) sonuc[i] = ogeler[i].satir;
    return sonuc;
}

void KisiListesiModeli::aramaTara(std::vector<bool>& bulunan) const {
    bulunan.assign(satirlar_.size(), false);
    const QStringMatcher arayici(arama_);
    const QStringView tampon(aramaTamponu_);
    qsizetype konum = 0;
    while ((konum = arayici.indexIn(tampon, konum)) >= 0) {
        // The person whose text holds the match; the rest of that text is skipped.
        const auto it = std::upper_bound(satirlar_.begin(), satirlar_.end(), quint32(konum),
                                         [](quint32 k, const Satir& s) { return k < s.aramaBas; });
        const Satir& s = *(it - 1);
        bulunan[size_t(it - 1 - satirlar_.begin())] = true;
        konum = qsizetype(s.aramaSon) + 1;
    }
}

std::vector<quint32> KisiListesiModeli::secim(bool daralt) {
    const int filtre = filtreSirasi(filtre_);
    const quint8 bit = quint8(1u << filtre);
    if (filtre != 0) filtreKur();  // every person passes the first, "tumu"
    if (!arama_.isEmpty()) aramaKur();
    std::vector<quint32> yeni;
    if (daralt) {
        // Few rows left: each one's own text is searched.
        const QStringMatcher arayici(arama_);
        const QStringView tampon(aramaTamponu_);
        yeni.reserve(gorunen_.size());
        for (quint32 i : gorunen_) {
            const Satir& s = satirlar_[i];
            if (arayici.indexIn(tampon.sliced(s.aramaBas, s.aramaSon - s.aramaBas)) >= 0) yeni.push_back(i);
        }
        return yeni;
    }
    std::vector<bool> bulunan;
    if (!arama_.isEmpty()) aramaTara(bulunan);
    for (quint32 i : sira())
        if ((filtre == 0 || (satirlar_[i].filtre & bit)) && (arama_.isEmpty() || bulunan[i]))
            yeni.push_back(i);
    return yeni;
}

void KisiListesiModeli::goster(std::vector<quint32> yeni) {
    if (yeni == gorunen_) return;
    beginResetModel();
    gorunen_ = std::move(yeni);
    endResetModel();
}

void KisiListesiModeli::suz(const QString& filtre, const QString& arama) {
    if (filtre == filtre_ && arama == arama_) return;
    // A longer search that holds the last one can only drop rows of those shown; while many
    // are shown, one scan of the whole buffer is the quicker way.
    const bool daralt = filtre == filtre_ && !arama_.isEmpty() && arama.contains(arama_) &&
                        gorunen_.size() * 4 < satirlar_.size();
    filtre_ = filtre;
    arama_ = arama;
    goster(secim(daralt));
}

void KisiListesiModeli::dogumSirasiAyarla(bool dogum) {
    if (dogum == dogumSirasi_) return;
    dogumSirasi_ = dogum;
    goster(secim(false));
}

const Kayit& KisiListesiModeli::kisi(int satir) const {
    static const Kayit yok;
    if (satir < 0 || size_t(satir) >= gorunen_.size()) return yok;
    return veri_->kisiler()[satirlar_[gorunen_[size_t(satir)]].kayit];
}

qint64 KisiListesiModeli::kimlik(int satir) const { return kisi(satir).kimlik("id"); }

int KisiListesiModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(gorunen_.size());
}

QVariant KisiListesiModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Kayit& k = kisi(i.row());
    switch (rol) {
        case Qt::DisplayRole:
            return yardimci::adSoyad(*bicim_, k);
        case AltBaslikRol: {
            const qint64 id = k.kimlik("id");
            QString akrabalik;
            if (k.bayrak("kendisi"))
                akrabalik = dil::ce(QStringLiteral("Ben"));
            else if (veri_->akrTur(id) != u"yok")
                akrabalik = veri_->akrAd(id);
            QStringList parcalar;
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
        case FotoRol: {
            const qint64 id = k.kimlik("id");
            fotoSatiri_.insert(id, i.row());
            resimler_->iste(id, k);
            return resimler_->resim(id, k);
        }
        case Qt::AccessibleTextRole: {
            QStringList parcalar{yardimci::adSoyad(*bicim_, k)};
            const QString alt = data(i, AltBaslikRol).toString();
            if (!alt.isEmpty()) parcalar << alt;
            parcalar << (data(i, VefatRol).toBool() ? dil::ce(QStringLiteral("Vefat etti"))
                                                    : dil::ce(QStringLiteral("Yaşıyor")));
            return parcalar.join(QStringLiteral(", "));
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> KisiListesiModeli::roleNames() const {
    auto r = QAbstractListModel::roleNames();
    r.insert(AltBaslikRol, "altBaslik");
    r.insert(VefatRol, "vefat");
    r.insert(KimlikRol, "kimlik");
    r.insert(BasHarfRol, "basHarf");
    r.insert(FotoRol, "foto");
    return r;
}
