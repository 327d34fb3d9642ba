#include "ekranlar/kabuk/kabuk_seritleri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/cerceve/tema.h"
#include "core/model/yardimci.h"
#include "widgets/dokunulur.h"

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
QLabel* ikonEtiketi(char32_t kod, const QColor& renk, QWidget* ebeveyn) {
    auto* l = new QLabel(ebeveyn);
    l->setPixmap(tema::ikonResmi(kod, 16, renk));
    l->setFixedSize(16, 16);
    return l;
}

QLabel* metinEtiketi(const QString& metin, const QFont& yazi, const QColor& renk, QWidget* ebeveyn) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setObjectName(QStringLiteral("seritMetni"));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(yazi);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

constexpr char32_t kBulutYok = 0xe2c1;        // cloud_off
constexpr char32_t kKaliciSil = 0xe92b;       // delete_forever
constexpr char32_t kKilitliTelefon = 0xe0dc;  // phonelink_lock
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
    const QColor amber = QColor::fromRgba(0xFF6B5200);
    const QColor solukSari = QColor::fromRgba(0xFFFDF6E3);
    QFrame* serit = nullptr;
    if (s.tur == Tur::Telefon) {
        auto* d = new Dokunulur(this);
        d->setAccessibleName(s.metin);
        connect(d, &Dokunulur::tiklandi, this, &KabukSeritleri::telefonDogrulaIstendi);
        serit = d;
    } else {
        serit = new QFrame(this);
    }
    const char* ad = s.tur == Tur::Cevrimdisi ? "serit_cevrimdisi"
                     : s.tur == Tur::Silme    ? "serit_silme"
                                              : "serit_telefon";
    serit->setObjectName(QLatin1String(ad));
    const QColor zemin = s.tur == Tur::Silme ? tema::renk::kirmiziZemin : solukSari;
    serit->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border: none; }").arg(QLatin1String(ad), zemin.name()));

    auto* satir = new QHBoxLayout(serit);
    satir->setContentsMargins(14, 8, 14, 8);
    satir->setSpacing(8);
    switch (s.tur) {
        case Tur::Cevrimdisi:
            satir->addWidget(ikonEtiketi(kBulutYok, amber, serit));
            satir->addWidget(metinEtiketi(s.metin, tema::sans(12.5), amber, serit), 1);
            break;
        case Tur::Silme: {
            satir->addWidget(ikonEtiketi(kKaliciSil, tema::renk::kirmizi, serit));
            satir->addWidget(metinEtiketi(s.metin, tema::sans(13, 600), tema::renk::kirmizi, serit), 1);
            if (s.iptalVar) {
                auto* iptal = new QPushButton(dil::ce(QStringLiteral("Silmeyi iptal et")), serit);
                iptal->setObjectName(QStringLiteral("silmeyiIptalEt"));
                tema::turAta(iptal, tema::Tur::MetinDugme);
                iptal->setEnabled(!mesgul);
                connect(iptal, &QPushButton::clicked, this, &KabukSeritleri::silmeIptalIstendi);
                satir->addWidget(iptal);
            }
            break;
        }
        case Tur::Telefon: {
            satir->addWidget(ikonEtiketi(kKilitliTelefon, amber, serit));
            satir->addWidget(metinEtiketi(s.metin, tema::sans(13, 600), amber, serit), 1);
            auto* simdi = metinEtiketi(dil::ce(QStringLiteral("Şimdi doğrula")), tema::sans(13, 700),
                                       tema::renk::yesil, serit);
            simdi->setObjectName(QStringLiteral("simdiDogrula"));
            simdi->setWordWrap(false);
            satir->addWidget(simdi);
            break;
        }
    }
    return serit;
}
