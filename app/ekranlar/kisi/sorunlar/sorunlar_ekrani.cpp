/*
 * Shows a tree's consistency problems in two lists, open and ignored, and moves a problem from one
 * to the other through the service. Each answer is stored whole in cevap_, and guncelle splits it
 * by the records' "yoksayildi" flag and fills both lists, which share satirYap and satiriDoldur. A
 * row's button calls degistir, which posts the change and reloads. Nothing is moved locally, so
 * the lists show a change only once a new answer has come.
 */
#include "ekranlar/kisi/sorunlar/sorunlar_ekrani.h"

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
#include "ekranlar/kisi/sorunlar/tutarlilik_bandi.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

SorunlarEkrani::SorunlarEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("sorunlarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Tutarlılık sorunları")), true, e); });
    yukle(
        b_, [this] { return oku(); },
        [this](Kayit c) {
            // Stored before guncelle is called, since guncelle reads everything from cevap_, as
            // does satiriDoldur for the right to ignore.
            cevap_ = std::move(c);
            guncelle();
        },
        YuklemeAyari().agaca().eskisiKalsin());
}

QCoro::Task<Kayit> SorunlarEkrani::oku() {
    // With no tree selected the query carries 0 as the tree's id.
    const Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum->agacId().value_or(0)}};
    const Kayit c = co_await b_.api->get(QStringLiteral("tutarlilik"), sorgu, this);
    co_return c;
}

void SorunlarEkrani::kur(QWidget* sayfa) {
    // The desktop form of pulling the list down; only with a list on show.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("sorunlarSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    d->setContentsMargins(0, tema::aralik::olagan, 0, tema::aralik::olagan);
    d->setSpacing(tema::aralik::kucuk);
    // The page's layout has no side margins, so that rows reach from edge to edge. The loose texts
    // get the rows' own horizontal padding here and line up with them.
    auto kenarli = [](QWidget* w) {
        w->setContentsMargins(ListeSatiri::kYatayPay, 0, ListeSatiri::kYatayPay, 0);
        return w;
    };

    auto* not_ =
        Yazi::ikincil(dil::ce(QStringLiteral(
                          "Tarihlerdeki ve aile bağlarındaki olası yanlışlar. Hepsi gerçek hata olmayabilir; "
                          "kontrol edip düzeltin ya da \"Doğru, yok say\" deyin.")),
                      tema::Rol::GovdeKucuk, ic);
    not_->setObjectName(QStringLiteral("sorunNotu"));
    d->addWidget(kenarli(not_));
    sayilar_ = new Yazi(QString(), tema::Rol::Kalin, ic);
    sayilar_->setObjectName(QStringLiteral("sayilar"));
    d->addWidget(kenarli(sayilar_));
    sorunYok_ = Yazi::paragraf(dil::ce(QStringLiteral("Tutarlılık sorunu bulunmadı.")), tema::Rol::Govde, ic);
    sorunYok_->setObjectName(QStringLiteral("sorunYok"));
    d->addWidget(kenarli(sorunYok_));

    acikListe_ = new SatirListesi(ic);
    acikListe_->setObjectName(QStringLiteral("acikSorunlar"));
    d->addWidget(acikListe_);

    yoksayilanBolumu_ = new QWidget(ic);
    yoksayilanBolumu_->setObjectName(QStringLiteral("yoksayilanBolumu"));
    auto* yd = new QVBoxLayout(yoksayilanBolumu_);
    yd->setContentsMargins(0, 0, 0, 0);
    yd->setSpacing(0);
    yoksayilanBasligi_ = new ListeSatiri(QString(), QString(), yoksayilanBolumu_);
    yoksayilanBasligi_->setObjectName(QStringLiteral("yoksayilanBasligi"));
    yoksayilanBasligi_->baslik()->rolAta(tema::Rol::Vurgu);
    connect(yoksayilanBasligi_, &Dokunulur::tiklandi, this,
            [this] { yoksayilanlariAc(!yoksayilanlarAcik_); });
    yd->addWidget(yoksayilanBasligi_);
    yoksayilanListe_ = new SatirListesi(yoksayilanBolumu_);
    yoksayilanListe_->setObjectName(QStringLiteral("yoksayilanSorunlar"));
    yd->addWidget(yoksayilanListe_);
    d->addWidget(yoksayilanBolumu_);
    d->addStretch();

    // Walks over the addresses of the two members, not the lists themselves. Each maker keeps such
    // an address, so a row reads the member as it stands at the click; the address stays valid
    // after the loop because it points into the screen.
    for (SatirListesi** liste : {&acikListe_, &yoksayilanListe_}) {
        (*liste)->anahtarAta([](const Kayit& s) { return s.alan("anahtar"); });
        (*liste)->kur([this, liste](QWidget* e) { return satirYap(e, liste); },
                      [this](ListeSatiri* s, const Kayit& sorun) { satiriDoldur(s, sorun); });
    }
    // Applies the remembered state to the new widgets: a page built again keeps the section as the
    // user left it, and the heading gets its arrow.
    yoksayilanlariAc(yoksayilanlarAcik_);
}

void SorunlarEkrani::guncelle() {
    if (!kuruldu()) return;
    std::vector<Kayit> acik;
    std::vector<Kayit> yoksayilan;
    // Each record goes into exactly one list, in the answer's order. Of three problems with the
    // second ignored, two land in the open list and one in the other, and the heading counts 1.
    for (const Kayit& s : cevap_["sorunlar"].ogeler())
        (s.bayrak("yoksayildi") ? yoksayilan : acik).push_back(s);
    sayilar_->setText(dil::ce(
        QStringLiteral("{h} hata, {u} uyarı"),
        {{QStringLiteral("h"), cevap_["hata"].metin()}, {QStringLiteral("u"), cevap_["uyari"].metin()}}));
    // Looks at the open problems alone: the note also appears when all that remain are ignored.
    sorunYok_->setVisible(acik.empty());
    sayfa_->koruyarak([&] {
        acikListe_->doldur(acik);
        yoksayilanListe_->doldur(yoksayilan);
    });
    // With nothing ignored the heading goes too, while yoksayilanlarAcik_ keeps its value for the
    // next time the section appears.
    yoksayilanBolumu_->setVisible(!yoksayilan.empty());
    yoksayilanBasligi_->baslikAta(dil::ce(QStringLiteral("Yok sayılanlar ({n})"),
                                          {{QStringLiteral("n"), QString::number(yoksayilan.size())}}));
}

void SorunlarEkrani::yoksayilanlariAc(bool acik) {
    yoksayilanlarAcik_ = acik;
    yoksayilanListe_->setVisible(acik);
    // The arrow shows what a click will do, while the description set below tells a screen reader
    // the present state: a closed section has the opening arrow and reads "Kapalı".
    auto* ok =
        new Simge(acik ? tema::glif::daralt : tema::glif::genislet, ListeSatiri::kSimge, tema::renk::gri);
    yoksayilanBasligi_->sondaAta(ok);
    yoksayilanBasligi_->setAccessibleDescription(acik ? dil::ce(QStringLiteral("Açık"))
                                                      : dil::ce(QStringLiteral("Kapalı")));
}

ListeSatiri* SorunlarEkrani::satirYap(QWidget* ebeveyn, SatirListesi** liste) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("sorunSatiri"));
    satir->baslik()->rolAta(tema::Rol::Vurgu);
    // The person is read from the row's record at the click, because a refill may give the row
    // another problem.
    connect(satir, &Dokunulur::tiklandi, this, [this, satir, liste] {
        const qint64 kisiId = (*liste)->kayit(satir).kimlik("kisi_id");
        rota::git(b_, kisi_rotalari::profil, this, kisiId);
    });
    return satir;
}

void SorunlarEkrani::satiriDoldur(ListeSatiri* satir, const Kayit& sorun) {
    // Any kind other than "hata" is drawn as a warning, in amber.
    const bool hata = sorun.alan("tur") == QLatin1String("hata");
    satir->ondeSimgeAta(hata ? tema::glif::hata : tema::glif::sorun,
                        hata ? tema::renk::kirmizi : tema::renk::amber);
    satir->baslikAta(sorun.alan("ad"));
    satir->altBaslikAta(sorun.alan("mesaj"));
    const bool yoksayildi = sorun.bayrak("yoksayildi");
    // The button is made again only when what it says changes.
    const QString dugmeMetni = !cevap_.bayrak("yoksayabilir") ? QString()
                               : yoksayildi                   ? dil::ce(QStringLiteral("Geri getir"))
                                                              : dil::ce(QStringLiteral("Doğru, yok say"));
    // Null when the row has nothing at its end, or something that is not a Dugme.
    auto* eski = qobject_cast<Dugme*>(satir->sonda());
    // The right to ignore belongs to the whole answer, not to one problem. A row kept from an
    // earlier answer loses its button when the right is gone.
    if (dugmeMetni.isEmpty()) {
        if (eski) satir->sondaAta(nullptr);
        return;
    }
    // A kept button still works for a new record, since its handler looks the record up only when
    // clicked.
    if (eski && eski->text() == dugmeMetni) return;
    auto* dugme = new Dugme(dugmeMetni, DugmeTuru::Metin, satir);
    dugme->setObjectName(QStringLiteral("sorunDugmesi"));
    connect(dugme, &QPushButton::clicked, this, [this, satir] {
        // The button does not know which list its row stands in. The open list gives an absent
        // record for a row that is not its own, and then the ignored list is asked.
        auto* liste = acikListe_->kayit(satir).yok() ? yoksayilanListe_ : acikListe_;
        gorev::baslat(degistir(liste->kayit(satir)));
    });
    satir->sondaAta(dugme);
}

// Takes a copy of the record, because the lists may be refilled while the post is under way.
QCoro::Task<void> SorunlarEkrani::degistir(Kayit sorun) {
    auto self = Bekci(this);
    // The flag as it was at the click picks the direction: an ignored problem is brought back, an
    // open one is ignored.
    const QString eylem =
        sorun.bayrak("yoksayildi") ? QStringLiteral("tutarlilik_geri") : QStringLiteral("tutarlilik_yoksay");
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("anahtar", sorun.alan("anahtar"));
    try {
        co_await b_.api->post(eylem, govde, this);
    } catch (...) {
        // After the wait the screen may be gone; then neither the message nor the signal is sent.
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT degisimBitti();
        }
        co_return;
    }
    if (!self) co_return;
    // The reload is awaited: the change ends when the list shows it.
    connect(this, &Ekran::yuklemeBitti, this, &SorunlarEkrani::degisimBitti, Qt::SingleShotConnection);
    // Called after the connection is made, so that the end of this load cannot be missed. Being
    // single-shot, the connection does not turn later refreshes into ends of a change.
    yenidenYukle();
}

namespace sorunlar_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisi_rotalari::sorunlar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new SorunlarEkrani(b)); });
    rotalar.yuvaKaydet(kisi_rotalari::tutarlilikBandi, [](Baglam& b, KisiProfilEkrani& profil) -> QWidget* {
        // The tree and the person are fixed when the band is made; later refreshes ask for the
        // same pair.
        auto* bant = new TutarlilikBandi(b, b.durum->agacId().value_or(0), profil.kisiId());
        // The band asks again each time the profile's answer changes, and the connection ends when
        // either of the two is destroyed.
        QObject::connect(&profil, &KisiProfilEkrani::cevapDegisti, bant, &TutarlilikBandi::yenile);
        return bant;
    });
}

}  // namespace sorunlar_ekrani
