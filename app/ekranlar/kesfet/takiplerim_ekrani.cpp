/*
 * Lists the people the user follows in the selected tree and lets the user stop following one. The
 * constructor sets up a load whose reply is kept in kisiler_; kur builds the widgets and guncelle
 * copies kisiler_ into them. The reply may come before the widgets exist, so the reply callback
 * and guncelle both test liste_. A row carries its person in the "kisiId" property, which its
 * click handlers read; birak writes the change and then loads the list again.
 */
#include "ekranlar/kesfet/takiplerim_ekrani.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

// Gives a null QVariant when there is no state object or no tree is selected. birak tests for that
// null to leave agac_id out of its body, while the load puts the value in its query as it is.
QVariant agacDegeri(const Baglam& b) {
    const std::optional<qint64> agac = b.durum ? b.durum->agacId() : std::nullopt;
    return agac ? QVariant(*agac) : QVariant();
}

}  // namespace

TakiplerimEkrani::TakiplerimEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("takiplerimEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Takip ettiklerim")), true, e); });
    yukle(
        b_,
        [this] {
            const Sorgu s{{QStringLiteral("agac_id"), agacDegeri(b_)}};
            return b_.api->get(QStringLiteral("takiplerim"), s, this);
        },
        [this](const Kayit& c) {
            kisiler_ = c["kisiler"].ogeler();
            if (liste_) guncelle();
        },
        YuklemeAyari().eskisiKalsin().agaca());
}

void TakiplerimEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();
    sutun->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Bu kişilerin bilgisi değişince size bildirim gelir.")),
                      tema::Rol::GovdeKucuk, ic));
    bos_ = Yazi::paragraf(
        dil::ce(QStringLiteral("Kimseyi takip etmiyorsunuz. Bir kişinin profilinde \"Takip et\" deyin.")),
        tema::Rol::GovdeBuyuk, ic);
    bos_->setObjectName(QStringLiteral("bosMetni"));
    sutun->addWidget(bos_);
    liste_ = new SatirListesi(ic);
    liste_->setObjectName(QStringLiteral("takipler"));
    liste_->anahtarAta([](const Kayit& k) { return QString::number(k.kimlik("kisi_id")); });
    liste_->kur(
        [this](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            s->setObjectName(QStringLiteral("takipSatiri"));
            auto* birakDugme = new Dugme(dil::ce(QStringLiteral("Takibi bırak")), DugmeTuru::Metin, s);
            birakDugme->setObjectName(QStringLiteral("takibiBirak"));
            s->sondaAta(birakDugme);
            // The id is read at the click, not captured here: the row is made empty, and the
            // filler below sets its person later.
            connect(birakDugme, &QPushButton::clicked, this,
                    [this, s] { gorev::baslat(birak(s->property("kisiId").toLongLong())); });
            connect(s, &Dokunulur::tiklandi, this,
                    [this, s] { kesfet::kisiAc(b_, this, s->property("kisiId").toLongLong()); });
            return s;
        },
        [this](ListeSatiri* s, const Kayit& k) {
            s->setProperty("kisiId", k.kimlik("kisi_id"));
            const QString ad = k.alan("ad");
            s->baslikAta(ad);
            // The picture is made again only when what it shows changed.
            const QString resim = k.alan("foto") + u'\n' + ad;
            // A new row has no "resim" value, which reads as an empty string, while the key holds
            // at least the line break. So the first fill makes the picture even when photo and
            // name are both empty.
            if (s->property("resim").toString() != resim || !s->onde()) {
                s->setProperty("resim", resim);
                s->ondeAta(new kesfet::KesfetAvatar(b_, k.alan("foto"), ad));
            }
        });
    sutun->addWidget(liste_);
    sutun->addStretch(1);
}

void TakiplerimEkrani::guncelle() {
    if (!liste_) return;
    bos_->setVisible(kisiler_.empty());
    liste_->doldur(kisiler_);
}

QCoro::Task<void> TakiplerimEkrani::birak(qint64 kisiId) {
    // The screen may be gone by the time the write ends; after the await, b_ and the other members
    // may be touched only while bekci is set.
    const QPointer<TakiplerimEkrani> bekci(this);
    Kayit govde = Kayit::nesne();
    const QVariant agac = agacDegeri(b_);
    if (!agac.isNull()) govde.ata("agac_id", agac.toLongLong());
    govde.ata("kisi_id", kisiId);
    try {
        co_await oturum_isleri::yaz(b_, QStringLiteral("takip_birak"), govde);
    } catch (...) {
        if (bekci) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    // The row is not taken out here; the reload brings the list as the service has it. A failed
    // write returns above and leaves the list alone.
    if (bekci) yenidenYukle();
}
