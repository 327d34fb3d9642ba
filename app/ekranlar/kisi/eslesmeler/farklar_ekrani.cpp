/*
 * Lists the persons whose data differ after a merge and opens a person's profile from a row. oku()
 * fetches the answer, the constructor's second function stores it in kisiler_, and guncelle()
 * shows either the rows or the text for an empty list. profilAc() waits for the opened profile and
 * then loads again. Registration also supplies the box that the profile screen uses to settle the
 * differences, fed from the profile's own answer.
 */
#include "ekranlar/kisi/eslesmeler/farklar_ekrani.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/birlesme/fark_kutusu.h"
#include "widgets/dokunulur.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace farklar_ekrani {

// Goes through all the kinds before choosing, so their order does not matter: "ebeveyn" followed
// by "olasi" still gives "olası aynı kişi". An empty list, or one with other kinds only, gives
// "bilgiler farklı".
QString altBaslik(const Kayit& turler) {
    bool olasi = false;
    bool ebeveyn = false;
    for (const Kayit& t : turler.ogeler()) {
        olasi = olasi || t.metin() == u"olasi";
        ebeveyn = ebeveyn || t.metin() == u"ebeveyn";
    }
    return olasi     ? dil::ce(QStringLiteral("olası aynı kişi"))
           : ebeveyn ? dil::ce(QStringLiteral("anne-baba farklı"))
                     : dil::ce(QStringLiteral("bilgiler farklı"));
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisi_rotalari::farklar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new FarklarEkrani(b)); });
    // The box keeps references to the profile it is made for, so it must not outlive that screen.
    // It reaches the profile through two functions, one to reload it and one to go to another
    // person.
    rotalar.yuvaKaydet(kisi_rotalari::farkKutusu, [](Baglam& b, KisiProfilEkrani& profil) -> QWidget* {
        auto* kutu = new FarkKutusu(
            b, [&profil] { profil.yenidenYukle(); }, [&profil](qint64 id) { profil.kisiyeGit(id); });
        auto doldur = [kutu, &profil] { kutu->farklarAta(profil.cevap()["farklar"].ogeler()); };
        // The box is the connection's context, so the connection ends with it. The direct call
        // below is needed because the profile may already have its answer, and the signal for that
        // one has passed.
        QObject::connect(&profil, &KisiProfilEkrani::cevapDegisti, kutu, doldur);
        doldur();
        return kutu;
    });
}

}  // namespace farklar_ekrani

FarklarEkrani::FarklarEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("farklarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Farklı bilgili kişiler")), true, e); });
    yukle(
        b_, [this] { return oku(); },
        [this](const Okunan& o) {
            // Unlike other lists, a failed read leaves nothing of the old one.
            kisiler_ = o.hata ? std::vector<Kayit>() : o.cevap["kisiler"].ogeler();
            // kisiler_ is replaced first, even if the page is not built yet. The error is shown
            // after the redraw, over a list that is already empty.
            if (kuruldu()) guncelle();
            if (o.hata) geri_bildirim::hataGoster(b_, this, o.hata);
        },
        YuklemeAyari().agaca());
}

// Catches the error and returns it beside the answer, so both outcomes reach the same function.
// With no tree selected, agac_id is sent as 0. Nothing of the screen is used after the wait, so no
// guard is held.
QCoro::Task<FarklarEkrani::Okunan> FarklarEkrani::oku() {
    Okunan o;
    const QString eylem = QStringLiteral("fark_listesi");
    const Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum->agacId().value_or(0)}};
    try {
        o.cevap = co_await b_.api->get(eylem, sorgu, this);
    } catch (...) {
        o.hata = std::current_exception();
    }
    co_return o;
}

void FarklarEkrani::kur(QWidget* sayfa) {
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("farklarSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    // The page has no side margins, so rows span its full width; the note below takes the rows'
    // own side padding to line up with them.
    d->setContentsMargins(0, tema::aralik::olagan, 0, tema::aralik::olagan);
    d->setSpacing(tema::aralik::kucuk);
    auto* not_ = Yazi::ikincil(dil::ce(QStringLiteral("Ağaçlar birleşince bu kişilerin bilgileri iki ağaçta "
                                                      "farklı çıktı. Her birini açıp doğru olanı seçin.")),
                               tema::Rol::Aciklama, ic);
    not_->setContentsMargins(ListeSatiri::kYatayPay, 0, ListeSatiri::kYatayPay, 0);
    d->addWidget(not_);
    // Space and text share one widget, so that a single setVisible() in guncelle() removes both.
    bos_ = new QWidget(ic);
    auto* bd = new QVBoxLayout(bos_);
    bd->setContentsMargins(0, 0, 0, 0);
    bd->addSpacing(tema::aralik::bosUstu);
    auto* bos = Yazi::paragraf(dil::ce(QStringLiteral("Çözülmemiş farklılık yok. 🎉")), tema::Rol::GovdeBuyuk,
                               bos_, Qt::AlignCenter);
    bos->setObjectName(QStringLiteral("farkYok"));
    bd->addWidget(bos);
    d->addWidget(bos_);
    liste_ = new SatirListesi(ic);
    liste_->setObjectName(QStringLiteral("farkliKisiler"));
    // These records are identified by "kisi_id", the same field the click handler reads to open
    // the profile.
    liste_->anahtarAta([](const Kayit& k) { return QString::number(k.kimlik("kisi_id")); });
    liste_->kur(
        [this](QWidget* e) {
            auto* satir = new ListeSatiri(QString(), QString(), e);
            satir->setObjectName(QStringLiteral("farkliKisi"));
            satir->ondeSimgeAta(tema::glif::kisi, tema::renk::kirmizi);
            satir->baslik()->rolAta(tema::Rol::Kalin);
            satir->baslik()->renkAta(tema::renk::kirmizi);
            satir->sondaAta(new IleriSimgesi(ListeSatiri::kSimge));
            // The row is made before it has a record, so the person is looked up at the click.
            connect(satir, &Dokunulur::tiklandi, this,
                    [this, satir] { gorev::baslat(profilAc(liste_->kayit(satir).kimlik("kisi_id"))); });
            return satir;
        },
        [](ListeSatiri* satir, const Kayit& k) {
            satir->baslikAta(k.alan("ad"));
            satir->altBaslikAta(farklar_ekrani::altBaslik(k["turler"]));
        });
    d->addWidget(liste_);
    d->addStretch();
}

void FarklarEkrani::guncelle() {
    if (!kuruldu()) return;
    bos_->setVisible(kisiler_.empty());
    sayfa_->koruyarak([this] { liste_->doldur(kisiler_); });
}

// The wait lasts as long as the profile is open, and this screen may be gone by then, hence the
// guard. The list is reloaded whether or not anything was settled, as the profile's result is not
// looked at.
QCoro::Task<void> FarklarEkrani::profilAc(qint64 kisiId) {
    auto self = Bekci(this);
    co_await rota::ac(b_, kisi_rotalari::profil, this, kisiId);
    if (self) yenidenYukle();
}
