/*
 * Turns job records and answers of the service into what the AI screens show: status words, the
 * running and failed states, and the jobs to take up on opening. The free functions keep no state
 * of their own and go by the words in `durum`: "kuyruk", "isleniyor", "hazir" and "hata"; a job
 * with another word counts as neither running, ready nor failed. TarihKarti builds its labels
 * once, and doldur refills them through tarihDonemi and guvenEtiketi.
 */
#include "ekranlar/ani/yz/yz.h"

#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/yazi.h"

namespace yz {

namespace {

QString durumu(const Kayit& is) { return is.alan("durum"); }

bool hazir(const Kayit& is) { return durumu(is) == u"hazir"; }

// A `sonuc` that is not a map is ignored everywhere.
bool sonucluHazir(const Kayit& is) { return hazir(is) && is["sonuc"].nesneMi(); }

// The first match in list order, which is the newest since the list runs newest first. An empty
// record tells the caller that nothing runs.
Kayit ilkCalisan(const std::vector<Kayit>& isler) {
    for (const Kayit& is : isler)
        if (yzCalisiyor(is)) return is;
    return {};
}

}  // namespace

QString yzDurumMetni(const Kayit& is) {
    if (!is.nesneMi()) return {};
    const QString durum = durumu(is);
    if (durum == u"kuyruk") {
        // A place that gives no number counts as 0, and fractions are cut toward zero: 2.9 reads
        // as 2, while 0.4 and -3 both lead to the plain "queued" words.
        const double sira = is["sira"].sayi().value_or(0);
        // Beyond ±1e15 a place in the queue means nothing, and casting it would be undefined.
        const qint64 n = std::isfinite(sira) && std::fabs(sira) < 1e15 ? qint64(std::trunc(sira)) : 0;
        if (n <= 0) return QStringLiteral("⏳ ") + dil::ce(QStringLiteral("Sıraya alındı…"));
        return QStringLiteral("⏳ ") + dil::ce(QStringLiteral("Sırada: {n} istek önünüzde"),
                                              {{QStringLiteral("n"), QString::number(n)}});
    }
    if (durum == u"isleniyor")
        return QStringLiteral("✨ ") +
               dil::ce(QStringLiteral("Yapay zekâ çalışıyor; bu 1–3 dakika sürebilir. "
                                      "Sayfadan ayrılabilirsiniz, hazır olunca bildirim gelir."));
    if (durum == u"hata") {
        const Kayit hata = is["hata"];
        return hata.yok() ? dil::ce(QStringLiteral("Yapay zekâ yanıt veremedi.")) : hata.metin();
    }
    return {};
}

bool yzCalisiyor(const Kayit& is) {
    if (!is.nesneMi()) return false;
    const QString durum = durumu(is);
    return durum == u"kuyruk" || durum == u"isleniyor";
}

bool yzHatali(const Kayit& is) { return is.nesneMi() && durumu(is) == u"hata"; }

QString yzNot() {
    return dil::ce(
        QStringLiteral("Kendi sunucumuzdaki yapay zekâ ile hazırlanır; bilgileriniz dışarıya "
                       "gönderilmez. Yapay zekâ hata yapabilir: kaydetmeden önce okuyup düzeltin."));
}

// Throws instead of returning a made-up id, since a tracker started with one would poll a job
// nobody asked for.
qint64 isKimligi(const Kayit& cevap) {
    const std::optional<qint64> id = cevap["id"].tamsayi();
    if (!id) throw std::runtime_error("the job id is not an integer");
    return *id;
}

// The id is not copied, so the caller reads it with isKimligi and hands it to the tracker. A
// missing place is left out, which makes yzDurumMetni show the plain queued words.
Kayit baslangicKaydi(const Kayit& cevap, const QString& tur) {
    Kayit is = Kayit::nesne();
    is.ata("durum", "kuyruk");
    if (!cevap["sira"].yok()) is.ata("sira", cevap["sira"]);
    if (!tur.isEmpty()) is.ata("tur", tur);
    return is;
}

// Both searches share one pass and don't affect each other: a running job does not hide a ready
// date estimate, unlike in hikayeDevral.
Devralim okumaDevral(const Kayit& isler) {
    Devralim d;
    // Set by the newest ready date job even when its result is not a map, so an older estimate is
    // not shown in its place.
    bool tarihBakildi = false;
    for (const Kayit& is : isler.ogeler()) {
        const QString tur = is.alan("tur");
        if (tur != u"okuma" && tur != u"tarih") continue;
        if (d.izlenecek.yok() && yzCalisiyor(is)) d.izlenecek = is;
        if (!tarihBakildi && tur == u"tarih" && hazir(is)) {
            tarihBakildi = true;
            if (is["sonuc"].nesneMi()) d.hazirlar.push_back(is);
        }
    }
    return d;
}

Devralim hikayeDevral(const Kayit& isler) {
    Devralim d;
    const auto ogeler = isler.ogeler();
    d.izlenecek = ilkCalisan(ogeler);
    // With a new draft on its way, no older one is offered.
    if (!d.izlenecek.yok()) return d;
    for (const Kayit& is : ogeler)
        if (hazir(is)) {
            if (is["sonuc"].nesneMi()) d.hazirlar.push_back(is);
            // Stands outside the map test on purpose: the newest ready job decides alone, and if
            // its result can't be used, no older draft steps in.
            break;
        }
    return d;
}

Devralim sohbetDevral(const Kayit& isler) {
    Devralim d;
    const auto ogeler = isler.ogeler();
    d.izlenecek = ilkCalisan(ogeler);
    // The limit counts jobs, not ready ones. Of five jobs, indexes 2, 1 and 0 are tested in that
    // order, which turns newest first into oldest first; with only index 1 ready, one job is
    // returned. The test comes before the decrement, so an empty list never enters the loop.
    const auto ilkUc = std::min<size_t>(3, ogeler.size());
    for (size_t i = ilkUc; i-- > 0;)
        if (sonucluHazir(ogeler[i])) d.hazirlar.push_back(ogeler[i]);
    return d;
}

// Without a start the period is unknown even if an end was sent. Otherwise the ends are compared
// as text: "1950" and "1950" give one value, "1950" and "1960" give "1950–1960".
QString tarihDonemi(const Kayit& sonuc) {
    const Kayit baslangic = sonuc["baslangic"];
    if (baslangic.yok()) return dil::ce(QStringLiteral("Tahmin edilemedi"));
    const Kayit bitis = sonuc["bitis"];
    // An end left out reads as a single value, as an end equal to the start does.
    if (bitis.yok() || bitis.metin() == baslangic.metin()) return baslangic.metin();
    return baslangic.metin() + u'–' + bitis.metin();
}

QString guvenEtiketi(const QString& guven) {
    // Holds the Turkish source words, not translations, so it can be static while the label is
    // translated anew at each call.
    static const QStringList bilinen = {dil::metin(QStringLiteral("düşük")),
                                        dil::metin(QStringLiteral("orta")),
                                        dil::metin(QStringLiteral("yüksek"))};
    return bilinen.contains(guven) ? dil::ce(guven) : guven;
}

TarihKarti* yzTarihKarti(const Kayit& sonuc, QWidget* ebeveyn) { return new TarihKarti(sonuc, ebeveyn); }

}  // namespace yz

TarihKarti::TarihKarti(const Kayit& sonuc, QWidget* ebeveyn)
    : QFrame(ebeveyn),
      donem_(new Yazi({}, tema::Rol::VurguBuyuk)),
      guven_(new Yazi({}, tema::Rol::Aciklama)),
      aciklama_(Yazi::paragraf({}, tema::Rol::Govde)) {
    tema::turAta(this, tema::Tur::KesfetKart);
    setObjectName(QStringLiteral("tarihKarti"));
    donem_->setObjectName(QStringLiteral("tarihDonemi"));
    guven_->setObjectName(QStringLiteral("tarihGuveni"));
    aciklama_->setObjectName(QStringLiteral("tarihAciklamasi"));
    guven_->renkAta(tema::renk::gri);
    donem_->setWordWrap(true);
    guven_->setWordWrap(true);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::pay::kart);
    duzen->setSpacing(tema::aralik::az);
    auto* satir = new QHBoxLayout;
    satir->setSpacing(0);
    satir->addWidget(donem_, 0, Qt::AlignBottom);
    satir->addWidget(guven_, 1, Qt::AlignBottom);
    duzen->addLayout(satir);
    duzen->addWidget(aciklama_);
    duzen->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Yapay zekâ tahminidir; kesin tarih için arka yazı, "
                                             "belge ya da büyüklerinize danışın.")),
                      tema::Rol::Dipnot));
    // Filled after the layout has made the labels children of the card: doldur may show them, and
    // a widget shown without a parent opens as a window of its own.
    doldur(sonuc);
}

void TarihKarti::doldur(const Kayit& sonuc) {
    donem_->setText(QStringLiteral("📅 ") + yz::tarihDonemi(sonuc));
    const bool verildi = !sonuc["baslangic"].yok();
    // Set in both directions because the card is reused: a confidence hidden for an unknown period
    // has to come back with the next estimate.
    guven_->setVisible(verildi);
    if (verildi)
        guven_->setText(QStringLiteral("  (") +
                        dil::ce(QStringLiteral("güven: {g}"),
                                {{QStringLiteral("g"), yz::guvenEtiketi(sonuc.alan("guven"))}}) +
                        u')');
    const QString metin = sonuc.alan("metin");
    aciklama_->setText(metin);
    aciklama_->setVisible(!metin.isEmpty());
}
