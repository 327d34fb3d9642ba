/*
 * Turns the shared state into a list of strips and shows that list as rows. seritler decides which
 * strips apply and writes their translated texts; goster drops a list equal to the one on show,
 * and otherwise converts the entries to records for the SatirListesi base. The base calls back
 * into seritYap to make a row and seritDoldur to fill it, matching rows to records by the strip's
 * kind. Clicks leave as signals, so the view itself sends no request.
 */
#include "ekranlar/kabuk/kabuk_seritleri.h"

#include <QHBoxLayout>

#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/secmeli_parca.h"
#include "widgets/yazi.h"

namespace kabuk_seritleri {

// "2025-03-05 14:30:00" has 19 characters: the first 10 give the date, and the 5 from index 11
// give "14:30". A value of 10 to 15 characters gives the date alone.
QString silmeTarihi(const Bicim& bicim, const QString& silmePlanlanan) {
    if (silmePlanlanan.size() < 10) return {};
    QString tarih = yardimci::tarihYaz(bicim, silmePlanlanan.left(10), QStringLiteral("tam"));
    // "YYYY-MM-DD HH:MM…": hours and minutes, without the seconds.
    if (silmePlanlanan.size() >= 16) tarih += u' ' + silmePlanlanan.mid(11, 5);
    return tarih;
}

// The three conditions are independent, so the list holds between zero and three strips and no
// kind twice, which the row key relies on.
QList<Serit> seritler(const Durum& durum, const Bicim& bicim, bool cevrimdisi) {
    QList<Serit> liste;
    if (cevrimdisi)
        liste.append(
            {Tur::Cevrimdisi, dil::ce(QStringLiteral("Çevrimdışı — son kaydedilen bilgiler gösteriliyor"))});
    const QString tarih = silmeTarihi(bicim, durum.agac().alan("silme_planlanan"));
    if (!tarih.isEmpty())
        liste.append({Tur::Silme,
                      dil::ce(QStringLiteral("Bu ağaç {tarih} tarihinde silinecek."),
                              {{QStringLiteral("tarih"), tarih}}),
                      durum.agac().alan("rol") == u"sahip"});
    if (!durum.telefonOnayli())
        liste.append(
            {Tur::Telefon, dil::ce(QStringLiteral("Kendi ağacınızda değişiklik yapabilirsiniz. Ailenizle "
                                                  "paylaşmak için cep telefonunuzu doğrulayın."))});
    return liste;
}

}  // namespace kabuk_seritleri

using kabuk_seritleri::Serit;
using kabuk_seritleri::Tur;

namespace {
constexpr char32_t kKaliciSil = 0xe92b;  // delete_forever

// Reads back the number goster stored for the kind; both sides must use the same field.
Tur turu(const Kayit& k) { return Tur(k.kimlik("tur")); }
}  // namespace

// One strip; a kind's strip stays that kind, so its first fill sets what the kind decides.
class KabukSeritleri::SeritSatiri : public Dokunulur {
public:
    // Lays out only what the strips share. The glyph, colour and text role given here are
    // provisional until seritDoldur knows the kind.
    explicit SeritSatiri(QWidget* ebeveyn) : Dokunulur(ebeveyn) {
        auto* satir = new QHBoxLayout(this);
        satir->setContentsMargins(tema::pay::simetrik(tema::aralik::rahat, tema::aralik::kucuk));
        satir->setSpacing(tema::aralik::kucuk);
        simge = new Simge(0, 16, tema::renk::amber, this);
        satir->addWidget(simge);
        metin = new Yazi(QString(), tema::Rol::VurguKucuk, this);
        metin->setObjectName(QStringLiteral("seritMetni"));
        metin->setWordWrap(true);
        satir->addWidget(metin, 1);
        iptal = SecmeliParca(satir);
        simdi = SecmeliParca(satir);
    }

    Simge* simge;
    Yazi* metin;
    SecmeliParca iptal;  // the deletion strip's, for the tree's owner
    SecmeliParca simdi;  // the phone strip's "Şimdi doğrula"
};

KabukSeritleri::KabukSeritleri(QWidget* ebeveyn) : SatirListesi(ebeveyn) {
    // With the kind as key, a strip keeps its row when others come or go: with deletion and phone
    // on show the keys are "1" and "2", and going offline adds "0" above them.
    anahtarAta([](const Kayit& k) { return QString::number(k.kimlik("tur")); });
    kur([this](QWidget* e) { return seritYap(e); },
        [this](SeritSatiri* serit, const Kayit& s) { seritDoldur(serit, s); });
}

bool KabukSeritleri::goster(const QList<Serit>& seritler, bool mesgul) {
    // gosterilen_ starts without a value, so the first call goes through even for an empty list
    // and hides the view. mesgul is compared too, because the same strips may need their button
    // switched.
    if (gosterilen_ && seritler == *gosterilen_ && mesgul == mesgul_) return false;
    gosterilen_ = seritler;
    // Must be set before doldur, since seritDoldur reads the member and not the argument.
    mesgul_ = mesgul;
    std::vector<Kayit> kayitlar;
    for (const Serit& s : seritler) {
        Kayit k = Kayit::nesne();
        k.ata("tur", int(s.tur));
        k.ata("metin", s.metin);
        k.ata("iptal", s.iptalVar);
        kayitlar.push_back(std::move(k));
    }
    doldur(kayitlar);
    setVisible(!seritler.isEmpty());
    return true;
}

KabukSeritleri::SeritSatiri* KabukSeritleri::seritYap(QWidget* ebeveyn) {
    auto* serit = new SeritSatiri(ebeveyn);
    // Connected for each strip, whatever its kind; seritDoldur makes only the phone strip
    // pressable, so the others do not ask for the verification.
    connect(serit, &Dokunulur::tiklandi, this, &KabukSeritleri::telefonDogrulaIstendi);
    return serit;
}

void KabukSeritleri::seritDoldur(SeritSatiri* serit, const Kayit& s) {
    const Tur tur = turu(s);
    const QString metin = s.alan("metin");
    // An empty object name marks a row that was never filled. The name, style, glyph and colours
    // depend on the kind alone, which the key keeps fixed for the row, so they are set once.
    if (serit->objectName().isEmpty()) {
        serit->setObjectName(tur == Tur::Cevrimdisi ? QLatin1String("serit_cevrimdisi")
                             : tur == Tur::Silme    ? QLatin1String("serit_silme")
                                                    : QLatin1String("serit_telefon"));
        tema::turAta(serit, tur == Tur::Silme ? tema::Tur::HataSeridi : tema::Tur::UyariSeridi);
        serit->basilabilirAta(tur == Tur::Telefon);
        const QColor renk = tur == Tur::Silme ? tema::renk::kirmizi : tema::renk::amber;
        serit->simge->glifAta(tur == Tur::Cevrimdisi ? tema::glif::bulutYok
                              : tur == Tur::Silme    ? kKaliciSil
                                                     : tema::glif::telefonKilit,
                              renk);
        serit->metin->rolAta(tur == Tur::Cevrimdisi ? tema::Rol::Aciklama : tema::Rol::VurguKucuk);
        serit->metin->renkAta(renk);
    }
    serit->metin->setText(metin);
    if (tur == Tur::Telefon) serit->setAccessibleName(metin);
    // Decided on each fill, not just the first: the deletion strip can stay while the selected
    // tree changes to one the user does not own, and the button must then go.
    if (auto* iptal = serit->iptal.ata<Dugme>(tur == Tur::Silme && s.bayrak("iptal"), [&] {
            auto* d = new Dugme(QString(), DugmeTuru::Metin, serit);
            d->setObjectName(QStringLiteral("silmeyiIptalEt"));
            connect(d, &QPushButton::clicked, this, &KabukSeritleri::silmeIptalIstendi);
            return d;
        })) {
        iptal->setText(dil::ce(QStringLiteral("Silmeyi iptal et")));
        iptal->setEnabled(!mesgul_);
    }
    if (auto* simdi = serit->simdi.ata<Yazi>(tur == Tur::Telefon, [&] {
            auto* y = new Yazi(QString(), tema::Rol::VurguKucuk, serit);
            y->setObjectName(QStringLiteral("simdiDogrula"));
            y->renkAta(tema::renk::yesil);
            return y;
        }))
        simdi->setText(dil::ce(QStringLiteral("Şimdi doğrula")));
}
