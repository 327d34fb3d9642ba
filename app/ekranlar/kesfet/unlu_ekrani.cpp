/*
 * Shows the well-known people of the selected tree as cards, each opening the person's page or the
 * path to them. The constructor sets up the load and its reply is kept whole in cevap_; kur builds
 * the two notes and the list, and guncelle fills them from cevap_. baslik and altSatirlar turn a
 * record into text and touch no state. A card's inner row holds the person in "kisiId", set at
 * each fill and read by both click handlers.
 */
#include "ekranlar/kesfet/unlu_ekrani.h"

#include <QFrame>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

UnluEkrani::UnluEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("unluEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Tanınmış akrabalar")), true, e); });
    yukle(
        b_,
        [this] {
            // Read when the request is made, not when the screen is built; with no state object or
            // no tree the value sent is a null QVariant.
            const std::optional<qint64> agac = b_.durum ? b_.durum->agacId() : std::nullopt;
            const Sorgu s{{QStringLiteral("agac_id"), agac ? QVariant(*agac) : QVariant()}};
            return b_.api->get(QStringLiteral("unlu_liste"), s, this);
        },
        [this](const Kayit& c) {
            cevap_ = c;
            if (liste_) guncelle();
        },
        YuklemeAyari().tekrarsiz().kendiMetniyle().hataKalsin());
}

// Years 1873 and 1936 give "Ad  1873–1936"; without a birth year it is "Ad  ?–1936", and without a
// death year "Ad  1873" with no dash.
QString UnluEkrani::baslik(const Kayit& k) {
    QString t = k.alan("ad") + QStringLiteral("  ") +
                (k["dogum_yil"].yok() ? QStringLiteral("?") : k.alan("dogum_yil"));
    if (!k["vefat_yil"].yok()) t += QStringLiteral("–") + k.alan("vefat_yil");
    return t;
}

// Gives none, one or two lines: a missing reason or kinship leaves its line out instead of an
// empty one, so the joined text has no blank line.
QStringList UnluEkrani::altSatirlar(const Kayit& k) {
    QStringList l;
    if (!k.alan("aciklama").isEmpty()) l << QStringLiteral("⭐ ") + k.alan("aciklama");
    const QString a = kesfet::akrabalik(k["akrabalik"]);
    if (!a.isEmpty()) l << dil::ce(QStringLiteral("Size göre: {a}"), {{QStringLiteral("a"), a}});
    return l;
}

void UnluEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();
    sutun->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Ailenin bilinen büyükleri: şehit, âlim, sanatçı, "
                                                           "kurucu… Size akrabalık yolu da gösterilir.")),
                                    tema::Rol::Govde, ic));
    benYok_ = Yazi::ikincil(
        dil::ce(QStringLiteral("Akrabalığın size göre gösterilmesi için ayarlardan kendinizi seçin.")),
        tema::Rol::GovdeKucuk, ic);
    benYok_->setObjectName(QStringLiteral("benYok"));
    sutun->addWidget(benYok_);
    bos_ =
        Yazi::paragraf(dil::ce(QStringLiteral("Henüz tanınmış kişi işaretlenmemiş. Bir kişinin profilinden "
                                              "\"Tanınmış kişi olarak işaretle\" diyebilirsiniz.")),
                       tema::Rol::Govde, ic);
    bos_->setObjectName(QStringLiteral("bosMetni"));
    sutun->addWidget(bos_);
    liste_ = new SatirListesi(ic);
    liste_->setObjectName(QStringLiteral("unluler"));
    liste_->aralikAta(tema::aralik::kucuk);
    liste_->anahtarAta([](const Kayit& k) -> QString { return k.alan("kisi_id"); });
    liste_->kur(
        [this](QWidget* e) {
            auto* kart = new QFrame(e);
            kart->setObjectName(QStringLiteral("unluKarti"));
            tema::turAta(kart, tema::Tur::KesfetKart);
            auto* kd = new QVBoxLayout(kart);
            kd->setContentsMargins(0, 0, 0, 0);
            auto* s = new ListeSatiri(QString(), QString(), kart);
            s->setObjectName(QStringLiteral("unluSatiri"));
            auto* yol = new IkonDugme(tema::glif::yolTarifi, dil::ce(QStringLiteral("Yolu göster")), s);
            yol->setObjectName(QStringLiteral("yoluGoster"));
            s->sondaAta(yol);
            // The button and the row lead to different places: the button to the path screen, a
            // tap on the rest of the row to the person. Both read the id at the click, since the
            // card is made before it has a person.
            connect(yol, &QToolButton::clicked, this, [this, s] {
                rota::git(b_, kesfet_rotalari::baglanti, this,
                          std::optional<qint64>(s->property("kisiId").toLongLong()));
            });
            connect(s, &Dokunulur::tiklandi, this,
                    [this, s] { kesfet::kisiAc(b_, this, s->property("kisiId").toLongLong()); });
            kd->addWidget(s);
            return kart;
        },
        [this](QFrame* kart, const Kayit& k) {
            // The list hands over the outer card, so the row is looked up by the object name given
            // in the maker above. The two names must change together, because the result is used
            // without a test.
            auto* s = kart->findChild<ListeSatiri*>(QStringLiteral("unluSatiri"));
            s->setProperty("kisiId", k.kimlik("kisi_id"));
            s->baslikAta(baslik(k));
            s->altBaslikAta(altSatirlar(k).join(u'\n'));
            kesfet::avatarAta(b_, s, k.alan("foto"), k.alan("ad"));
        });
    sutun->addWidget(liste_);
    sutun->addStretch(1);
}

// cevap_ is none until a reply has come, which keeps "not read yet" apart from "no one marked":
// the empty text is decided only from a real reply. The hint to choose oneself depends on
// ben_kisi_id alone, so it can stand above a filled list.
void UnluEkrani::guncelle() {
    if (!liste_ || !cevap_) return;
    const std::vector<Kayit> kisiler = (*cevap_)["kisiler"].ogeler();
    benYok_->setVisible((*cevap_)["ben_kisi_id"].yok());
    bos_->setVisible(kisiler.empty());
    liste_->doldur(kisiler);
}
