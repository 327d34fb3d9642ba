/*
 * Looks up Turkish source texts in the chosen language and keeps that language's texts up to date.
 * baslat or sec picks the code, uygula rebuilds the text map from the base file and the cached
 * pack, and indirIc merges and stores a newer pack. Lookups by translate and cevir go through bul;
 * without an entry the Turkish text is shown. dil::ce asks QCoreApplication, so it sees these
 * texts only while a Dil is installed as translator. baglan has to come first, or neither
 * preferences nor network are used.
 */
#include "core/model/dil.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "core/istemci/ag_yaniti.h"
#include "core/istemci/api.h"
#include "core/istemci/kayit.h"
#include "platform/platform.h"

namespace dil {

QString ce(const QString& turkce, const Degerler& degerler) {
    QString sonuc = QCoreApplication::translate(kBaglam, turkce.toUtf8().constData());
    // Fills named placeholders after translation, so a translation may move them: "{ad} geldi"
    // with ad = Ali gives "Ali geldi".
    for (const auto& [ad, deger] : degerler) sonuc.replace(u'{' + ad + u'}', deger);
    return sonuc;
}

QString gecerliKod() {
    const QString kod = QCoreApplication::translate(kKodBaglami, kKodMetni);
    // Unanswered, translate() gives the text back.
    return kod == QLatin1String(kKodMetni) ? QStringLiteral("tr") : kod;
}

QString kodu(const Dil* hizmet) { return hizmet ? hizmet->kod() : QStringLiteral("tr"); }

QString buyukHarf(const QString& metin, const QString& dilKodu) {
    // QString::toUpper knows no language: it would give "I" for a Turkish "i".
    return QLocale(QString(dilKodu).replace(u'-', u'_')).toUpper(metin);
}

}  // namespace dil

Dil::Dil(QObject* ebeveyn) : QTranslator(ebeveyn), diller_(yerlesikDiller()) {}

QList<DilBilgisi> Dil::yerlesikDiller() {
    return {{QStringLiteral("tr"), QStringLiteral("Türkçe"), false},
            {QStringLiteral("en"), QStringLiteral("English"), false}};
}

// Either pointer may be null: without ag nothing is downloaded, and without tercihler nothing is
// read from or written to the preferences.
void Dil::baglan(QString koken, QNetworkAccessManager* ag, Tercihler* tercihler) {
    while (koken.endsWith(u'/')) koken.chop(1);
    koken_ = std::move(koken);
    ag_ = ag;
    tercihler_ = tercihler;
}

const QStringList& Dil::sagdanSolaKodlar() {
    static const QStringList kodlar = {QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("he"),
                                       QStringLiteral("ps"), QStringLiteral("sd"), QStringLiteral("ug"),
                                       QStringLiteral("ur"), QStringLiteral("yi"), QStringLiteral("dv"),
                                       QStringLiteral("ckb")};
    return kodlar;
}

// 32-bit FNV-1a over the UTF-8 bytes; the product wraps by design. The packs are looked up by this
// key, so changing the computation would leave every text without its translation.
QString Dil::anahtarHesapla(const QString& metin) {
    quint32 h = 0x811c9dc5u;
    const QByteArray baytlar = metin.toUtf8();
    for (const char c : baytlar) {
        // The cast matters where char is signed: a byte above 127, as in "ş", would otherwise be
        // sign-extended and alter the upper bits.
        h ^= quint8(c);
        h *= 16777619u;
    }
    // Padded to eight hex digits, so a hash of 0x1a2b becomes "tn.00001a2b".
    return QStringLiteral("tn.%1").arg(h, 8, 16, QLatin1Char('0'));
}

// Remembers each computed key. The key depends on the text alone, so the cache stays valid when
// the language changes.
QString Dil::anahtar(const QString& metin) const {
    auto it = anahtarlar_.constFind(metin);
    if (it != anahtarlar_.constEnd()) return *it;
    return *anahtarlar_.insert(metin, anahtarHesapla(metin));
}

std::optional<QString> Dil::bul(const QString& metin) const {
    // Turkish is the source language and needs no lookup. An empty translation below counts as
    // missing, so a gap in a pack shows the source text instead of a blank.
    if (kod_ == u"tr") return std::nullopt;
    auto it = metinler_.constFind(anahtar(metin));
    if (it == metinler_.constEnd() || it->isEmpty()) return std::nullopt;
    return *it;
}

QString Dil::translate(const char* baglam, const char* kaynak, const char*, int) const {
    // This special pair answers with the language code, which is how dil::gecerliKod learns it
    // without holding a Dil.
    if (baglam && kaynak && qstrcmp(baglam, dil::kKodBaglami) == 0 && qstrcmp(kaynak, dil::kKodMetni) == 0)
        return kod_;
    // A null string tells Qt that this translator has no answer, so texts of other contexts go on
    // to other translators or stay as they are.
    if (!baglam || !kaynak || qstrcmp(baglam, dil::kBaglam) != 0) return {};
    return bul(QString::fromUtf8(kaynak)).value_or(QString());
}

QString Dil::cevir(const QString& metin, const dil::Degerler& degerler) const {
    QString sonuc = bul(metin).value_or(metin);
    for (const auto& [ad, deger] : degerler) sonuc.replace(u'{' + ad + u'}', deger);
    return sonuc;
}

QString Dil::yerelKodu(const QLocale& yerel) {
    // Keeps the language part alone: "de_AT" gives "de", and the "C" locale ends up as "en".
    const QString kod = yerel.name().section(u'_', 0, 0).toLower();
    if (kod.isEmpty() || kod == u"c" || kod == u"posix") return QStringLiteral("en");
    return kod;
}

void Dil::listeYukle(const Kayit& liste) {
    // An empty or malformed list leaves the present one in place, so there is always a language to
    // choose.
    if (!liste.listeMi() || liste.boyut() == 0) return;
    QList<DilBilgisi> yeni;
    for (const Kayit& oge : liste.ogeler()) yeni.append({oge.alan("kod"), oge.alan("ad"), oge.bayrak("rtl")});
    diller_ = yeni;
}

void Dil::metinlereKat(const Kayit& nesne) {
    // Overwrites keys already present, so the source merged last wins.
    for (const auto& alan : nesne.alanlar()) metinler_.insert(alan.anahtar, alan.deger.metin());
}

QCoro::Task<void> Dil::baslat(QLocale yerel) {
    QString kod = tercihler_ ? tercihler_->metin(kSecilenAnahtar).value_or(QString()) : QString();
    if (kod.isEmpty()) kod = yerelKodu(yerel);
    // yerelKodu drops script and territory, so Traditional Chinese has to be recognised from the
    // locale itself: zh_TW becomes "zh-hant".
    if (kod == u"zh" && (yerel.script() == QLocale::TraditionalHanScript ||
                         yerel.territory() == QLocale::Taiwan || yerel.territory() == QLocale::HongKong)) {
        kod = QStringLiteral("zh-hant");
    }
    // The list is loaded before uygula runs, because uygula reads the right-to-left flags from it.
    if (tercihler_) {
        // An undecodable stored list keeps the built-in one.
        if (const auto liste = tercihler_->metin(kListeAnahtari)) {
            if (const auto k = Kayit::ayristir(liste->toUtf8())) listeYukle(*k);
        }
    }
    // Shows the cached texts without waiting for the network; the download started next is not
    // awaited, so baslat ends while it may still be running.
    co_await uygula(kod, false);
    auto arkaPlan = indirIc(kod);  // refreshed in the background
    Q_UNUSED(arkaPlan);
}

QCoro::Task<void> Dil::sec(QString kod) {
    // Saved before the download, so the choice lasts even if the network fails.
    if (tercihler_) tercihler_->metinYaz(kSecilenAnahtar, kod);
    co_await uygula(kod, true);
}

QCoro::Task<void> Dil::uygula(QString kod, bool indir) {
    kod_ = kod;
    rtl_ = sagdanSolaKodlar().contains(kod);
    for (const auto& d : std::as_const(diller_)) {
        if (d.kod == kod && d.rtl) rtl_ = true;
    }
    // Cleared first, or keys missing from the new language would still show the previous one.
    metinler_.clear();
    if (kod != u"tr") {
        // Read once per process and shared by later language changes; a failed read is remembered
        // too and not tried again.
        static const std::optional<Kayit> taban = [] {
            QFile dosya(kTabanDosyasi);
            if (!dosya.open(QIODevice::ReadOnly)) return std::optional<Kayit>();
            return Kayit::ayristir(dosya.readAll());
        }();
        // The base goes in first and the cached pack over it, so the base shows only where the
        // pack has no entry.
        if (taban && taban->nesneMi()) metinlereKat(*taban);
        if (tercihler_) {
            if (const auto paket = tercihler_->metin(kPaketOnek + kod)) {
                const auto k = Kayit::ayristir(paket->toUtf8());
                if (k && k->nesneMi()) metinlereKat(*k);
            }
        }
    }
    // Emitted before the download, so screens redraw at once with what is held locally.
    Q_EMIT degisti();
    if (indir) co_await indirIc(kod);
}

QCoro::Task<void> Dil::indirIc(QString kod) {
    if (!ag_) co_return;
    try {
        QUrl adres(koken_ + Api::kYol);
        // The code is percent-encoded by hand, and strict mode takes the query as already encoded.
        adres.setQuery(QStringLiteral("action=dil&dil=") + QString::fromLatin1(QUrl::toPercentEncoding(kod)),
                       QUrl::StrictMode);
        QNetworkRequest istek(adres);
        // Only Accept: the pack is the same for everyone, so neither token nor language goes.
        istek.setRawHeader("Accept", "application/json");
        // Cookies are neither sent nor stored, and a redirect is not followed.
        istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        const auto yanit = co_await ag_yaniti::bekle(ag_->get(istek), indirmeSuresi_);
        if (!yanit.geldi) co_return;
        const auto cevap = Kayit::ayristir(yanit.govde);
        if (!cevap || !cevap->nesneMi() || !cevap->bayrak("ok")) co_return;

        const Kayit liste = (*cevap)["diller"];
        if (liste.listeMi()) {
            listeYukle(liste);
            if (tercihler_) tercihler_->metinYaz(kListeAnahtari, QString::fromUtf8(liste.yaz()));
        }
        const Kayit metinler = (*cevap)["metinler"];
        if (metinler.nesneMi()) {
            if (tercihler_) tercihler_->metinYaz(kPaketOnek + kod, QString::fromUtf8(metinler.yaz()));
            // A late pack of a language no longer shown is kept, not merged.
            if (kod == kod_ && kod != u"tr") metinlereKat(metinler);
        }
        // The language may have changed during the wait, so the code is compared again; only the
        // pack of the language on show may set the direction and cause a redraw.
        if (kod == kod_) {
            rtl_ = cevap->bayrak("rtl");
            Q_EMIT degisti();
        }
    } catch (...) {
        // Without the pack the cached texts stay; nothing is reported.
    }
}
