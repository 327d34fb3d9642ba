#include "ekranlar/kabuk/kabuk_seritleri.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

namespace kabuk_seritleri {

QString silmeTarihi(const Bicim& bicim, const QString& silmePlanlanan) {
    if (silmePlanlanan.size() < 10) return {};
    QString tarih = yardimci::tarihYaz(bicim, silmePlanlanan.left(10), QStringLiteral("tam"));
    // "YYYY-MM-DD HH:MM…": hours and minutes, without the seconds.
    if (silmePlanlanan.size() >= 16) tarih += u' ' + silmePlanlanan.mid(11, 5);
    return tarih;
}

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
}  // namespace

KabukSeritleri::KabukSeritleri(QWidget* ebeveyn) : QWidget(ebeveyn), duzen_(new QVBoxLayout(this)) {
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(0);
}

bool KabukSeritleri::goster(const QList<Serit>& seritler, bool mesgul) {
    if (gosterilen_ && seritler == *gosterilen_ && mesgul == mesgul_) return false;
    gosterilen_ = seritler;
    mesgul_ = mesgul;
    while (QLayoutItem* o = duzen_->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    for (const Serit& s : seritler) {
        QWidget* w = seritYap(s, mesgul);
        duzen_->addWidget(w);
        w->show();  // now, not on the layout's next turn
    }
    setVisible(!seritler.isEmpty());
    return true;
}

QWidget* KabukSeritleri::seritYap(const Serit& s, bool mesgul) {
    QFrame* serit = nullptr;
    if (s.tur == Tur::Telefon) {
        auto* d = new Dokunulur(this);
        d->setAccessibleName(s.metin);
        connect(d, &Dokunulur::tiklandi, this, &KabukSeritleri::telefonDogrulaIstendi);
        serit = d;
    } else {
        serit = new QFrame(this);
    }
    const QLatin1String ad = s.tur == Tur::Cevrimdisi ? QLatin1String("serit_cevrimdisi")
                             : s.tur == Tur::Silme    ? QLatin1String("serit_silme")
                                                      : QLatin1String("serit_telefon");
    serit->setObjectName(ad);
    tema::turAta(serit, s.tur == Tur::Silme ? tema::Tur::HataSeridi : tema::Tur::UyariSeridi);

    auto* satir = new QHBoxLayout(serit);
    satir->setContentsMargins(tema::pay::simetrik(tema::aralik::rahat, tema::aralik::kucuk));
    satir->setSpacing(tema::aralik::kucuk);
    const QColor renk = s.tur == Tur::Silme ? tema::renk::kirmizi : tema::renk::amber;
    const char32_t glif = s.tur == Tur::Cevrimdisi ? tema::glif::bulutYok
                          : s.tur == Tur::Silme    ? kKaliciSil
                                                   : tema::glif::telefonKilit;
    satir->addWidget(new Simge(glif, 16, renk, serit));
    auto* metin =
        new Yazi(s.metin, s.tur == Tur::Cevrimdisi ? tema::Rol::Aciklama : tema::Rol::VurguKucuk, serit);
    metin->setObjectName(QStringLiteral("seritMetni"));
    metin->renkAta(renk);
    metin->setWordWrap(true);
    satir->addWidget(metin, 1);
    if (s.tur == Tur::Silme && s.iptalVar) {
        auto* iptal = new Dugme(dil::ce(QStringLiteral("Silmeyi iptal et")), DugmeTuru::Metin, serit);
        iptal->setObjectName(QStringLiteral("silmeyiIptalEt"));
        iptal->setEnabled(!mesgul);
        connect(iptal, &QPushButton::clicked, this, &KabukSeritleri::silmeIptalIstendi);
        satir->addWidget(iptal);
    }
    if (s.tur == Tur::Telefon) {
        auto* simdi = new Yazi(dil::ce(QStringLiteral("Şimdi doğrula")), tema::Rol::VurguKucuk, serit);
        simdi->setObjectName(QStringLiteral("simdiDogrula"));
        simdi->renkAta(tema::renk::yesil);
        satir->addWidget(simdi);
    }
    return serit;
}
