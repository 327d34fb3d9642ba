/*
 * Lets the user choose two persons and shows the family path the service finds between them. A
 * picked row or the first show leads to ara(), which asks the service and stores the reply in
 * cevap_. guncelle() works out what is visible from cevap_, mesgul_ and the two chosen ids, so
 * state is changed first and guncelle() called after. Searches may overlap, so aramaNo_ numbers
 * them and only the newest may change the state once its reply is in. Each coroutine here rechecks
 * the screen through a QPointer after it was suspended.
 */
#include "ekranlar/kesfet/baglanti_ekrani.h"

#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/kesfet/baglanti_secici.h"
#include "ekranlar/kesfet/kesfet.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

BaglantiEkrani::BaglantiEkrani(Baglam& b, std::optional<qint64> hedef, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), kime_(hedef) {
    setObjectName(QStringLiteral("baglantiEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Bağlantı bulucu")), true, e); });
}

void BaglantiEkrani::showEvent(QShowEvent* olay) {
    Ekran::showEvent(olay);
    // Show events come again whenever the screen reappears. The flag is set even when no target
    // was given, so the automatic search can only belong to the first show.
    if (ilkArama_) return;
    ilkArama_ = true;
    // After the first frame, so the panel shows before the spinner.
    if (kime_) QTimer::singleShot(0, this, &BaglantiEkrani::bul);
}

QString BaglantiEkrani::ad(qint64 kisiId) const {
    const std::shared_ptr<const AgacVeri> veri = b_.durum ? b_.durum->veri() : nullptr;
    if (veri && b_.bicim && veri->kisiVar(kisiId))
        return yardimci::adSoyad(*b_.bicim, veri->kisiById(kisiId));
    // Covers both a tree that is not loaded and an id the loaded tree lacks: 42 is shown as "#42".
    return QStringLiteral("#") + QString::number(kisiId);
}

QCoro::Task<void> BaglantiEkrani::kisiSec(bool kimden) {
    // The picker suspends this coroutine and the screen may be destroyed meanwhile, so no member
    // is touched before bekci is checked. Closing without a choice leaves the pair as it was and
    // starts no search.
    const QPointer<BaglantiEkrani> bekci(this);
    const std::optional<qint64> secim = co_await baglanti_secici::sec(b_, this);
    if (!bekci || !secim) co_return;
    (kimden ? kimden_ : kime_) = *secim;
    // Needed before bul(), which does nothing while the "to" end is unknown; the picked name must
    // show in its row even then.
    guncelle();
    bul();
}

void BaglantiEkrani::bul() {
    if (!kime_) return;
    gorev::baslat(ara());
}

QCoro::Task<void> BaglantiEkrani::ara() {
    if (!kime_) co_return;
    // The pair is read before the await, so a person picked later cannot change this request
    // halfway.
    const qint64 kime = *kime_;
    const QPointer<BaglantiEkrani> bekci(this);
    // With searches 4 and 5 both running, aramaNo_ is 5; the reply to 4 finds 4 != 5 and stops
    // before it touches any state.
    const quint64 no = ++aramaNo_;
    mesgul_ = true;
    guncelle();
    const std::optional<qint64> agac = b_.durum ? b_.durum->agacId() : std::nullopt;
    Sorgu s{{QStringLiteral("agac_id"), agac ? QVariant(*agac) : QVariant()}};
    // While no "from" person is picked the key is left out of the query altogether; the panel
    // shows "Ben" for that case.
    if (kimden_) s.append({QStringLiteral("a"), *kimden_});
    s.append({QStringLiteral("b"), kime});
    std::optional<Kayit> cevap;
    // The failure is kept instead of being shown in the handler, so that the check below comes
    // first and a superseded search raises no message.
    std::exception_ptr hata;
    const QString eylem = QStringLiteral("baglanti_bul");
    try {
        cevap = co_await b_.api->get(eylem, s, this);
    } catch (...) {
        hata = std::current_exception();
    }
    // Only the answer for the pair asked last is shown; it alone ends the spinner.
    if (!bekci || no != aramaNo_) co_return;
    if (hata)
        geri_bildirim::hataGoster(b_, this, hata);
    else
        cevap_ = std::move(cevap);
    mesgul_ = false;
    guncelle();
    Q_EMIT aramaBitti();
}

void BaglantiEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    auto* panel = new QFrame(ic);
    panel->setObjectName(QStringLiteral("kisiPaneli"));
    tema::turAta(panel, tema::Tur::KesfetKart);
    auto* pd = new QVBoxLayout(panel);
    pd->setContentsMargins(tema::pay::kart);
    pd->setSpacing(0);
    // Builds one end of the pair. The row and the edit button in it do the same thing: the button
    // takes no focus and passes its click on to the row, whose tap opens the picker.
    auto satirYap = [&](const char* ad, char32_t glif, const QString& alt, bool kimden) {
        auto* s = new ListeSatiri(QString(), alt, panel);
        s->setObjectName(QString::fromLatin1(ad));
        s->sikAta();
        s->ondeSimgeAta(glif, tema::renk::pembe);
        auto* duzenle = new IkonDugme(tema::glif::duzenle, alt, s);
        duzenle->setFocusPolicy(Qt::NoFocus);
        connect(duzenle, &QToolButton::clicked, s, &Dokunulur::bas);
        s->sondaAta(duzenle);
        // kimden is copied into the handler, because the handler outlives this call.
        connect(s, &Dokunulur::tiklandi, this, [this, kimden] { gorev::baslat(kisiSec(kimden)); });
        pd->addWidget(s);
        return s;
    };
    kimdenSatiri_ = satirYap("kimden", tema::glif::kisi, dil::ce(QStringLiteral("Kimden")), true);
    kimeSatiri_ = satirYap("kime", tema::glif::bayrak, dil::ce(QStringLiteral("Kime")), false);
    sutun->addWidget(panel);

    halka_ = new DonenHalka(28, tema::renk::yesil, ic);
    halka_->setObjectName(QStringLiteral("araniyor"));
    sutun->addWidget(halka_, 0, Qt::AlignHCenter);

    yolYok_ = Yazi::paragraf(dil::ce(QStringLiteral("Bu iki kişi arasında ağaçta bir aile yolu bulunamadı.")),
                             tema::Rol::Govde, ic);
    yolYok_->setObjectName(QStringLiteral("yolYok"));
    sutun->addWidget(yolYok_);

    sonuc_ = new QWidget(ic);
    sonuc_->setObjectName(QStringLiteral("sonuc"));
    auto* sd = new QVBoxLayout(sonuc_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(tema::aralik::kucuk);
    akrabalik_ = new RenkliBaslik(QString(), tema::Rol::Renkli, sonuc_);
    akrabalik_->setObjectName(QStringLiteral("akrabalik"));
    akrabalik_->setWordWrap(true);
    sd->addWidget(akrabalik_);
    adimSayisi_ = new Yazi(QString(), tema::Rol::Govde, sonuc_);
    adimSayisi_->setObjectName(QStringLiteral("adimSayisi"));
    sd->addWidget(adimSayisi_);
    adimlar_ = new SatirListesi(sonuc_);
    adimlar_->setObjectName(QStringLiteral("adimlar"));
    // The key is the step's position, which guncelle() numbers from 0, so it is unique within a
    // path whoever the persons are.
    adimlar_->anahtarAta([](const Kayit& k) -> QString { return k.alan("sira"); });
    // The first function builds an empty step, the second fills it from a record. The second finds
    // the widgets by object name, so "bag" and "adimKisisi" must stay the same in both.
    adimlar_->kur(
        [this](QWidget* e) {
            auto* adim = new QWidget(e);
            adim->setObjectName(QStringLiteral("adim"));
            auto* ad = new QVBoxLayout(adim);
            ad->setContentsMargins(0, 0, 0, 0);
            ad->setSpacing(tema::aralik::dar);
            auto* bag = new Yazi(QString(), tema::Rol::GovdeKucuk, adim);
            bag->setObjectName(QStringLiteral("bag"));
            bag->renkAta(tema::renk::gri);
            bag->setContentsMargins(tema::aralik::buyuk, 0, 0, 0);
            ad->addWidget(bag);
            auto* s = new ListeSatiri(QString(), QString(), adim);
            s->setObjectName(QStringLiteral("adimKisisi"));
            s->sikAta();
            s->baslik()->rolAta(tema::Rol::Kalin);
            // The person's id is read from the row's property at the moment of the tap, since it
            // is not known yet when the row is built.
            connect(s, &Dokunulur::tiklandi, this,
                    [this, s] { kesfet::kisiAc(b_, this, s->property("kisiId").toLongLong()); });
            ad->addWidget(s);
            return adim;
        },
        [this](QWidget* adim, const Kayit& k) {
            auto* bag = adim->findChild<Yazi*>(QStringLiteral("bag"));
            // The label tells how a person is tied to the one above, so the first step, with
            // nobody above it, hides it.
            const bool ilk = k.kimlik("sira") == 0;
            bag->setText(QStringLiteral("↓ ") + k.alan("bag_ad"));
            bag->setVisible(!ilk);
            auto* s = adim->findChild<ListeSatiri*>(QStringLiteral("adimKisisi"));
            s->setProperty("kisiId", k.kimlik("kisi_id"));
            s->baslikAta(k.alan("ad"));
            kesfet::avatarAta(b_, s, k.alan("foto"), k.alan("ad"));
        });
    sd->addWidget(adimlar_);
    sutun->addWidget(sonuc_);
    sutun->addStretch(1);
}

void BaglantiEkrani::guncelle() {
    // Null until kur() has built the page; until then there is nothing to update.
    if (!kimdenSatiri_) return;
    kimdenSatiri_->baslikAta(kimden_ ? ad(*kimden_) : dil::ce(QStringLiteral("Ben")));
    kimeSatiri_->baslikAta(kime_ ? ad(*kime_) : dil::ce(QStringLiteral("Kişi seçin")));
    halka_->setVisible(mesgul_);
    // An answer whose "yol" is not a list means that no path was found. Before the first answer
    // both the result and the "no path" line stay hidden, and while a search runs only the spinner
    // shows.
    const bool yolVar = cevap_ && (*cevap_)["yol"].listeMi();
    yolYok_->setVisible(!mesgul_ && cevap_ && !yolVar);
    sonuc_->setVisible(!mesgul_ && yolVar);
    if (!yolVar) return;
    const QString akrabalik = kesfet::akrabalik((*cevap_)["akrabalik"]);
    akrabalik_->setText(akrabalik);
    akrabalik_->setVisible(!akrabalik.isEmpty());
    const std::vector<Kayit> yol = (*cevap_)["yol"].ogeler();
    // Counts the links, not the persons: a path of 4 persons has 3 steps.
    adimSayisi_->setText(dil::ce(QStringLiteral("{n} adımlık yol"),
                                 {{QStringLiteral("n"), QString::number(qsizetype(yol.size()) - 1)}}));
    // Each person is copied into a new record so that "sira" can be added; it serves as the row
    // key and marks the first step.
    std::vector<Kayit> adimlar;
    adimlar.reserve(yol.size());
    for (size_t i = 0; i < yol.size(); ++i) {
        Kayit k = Kayit::nesne();
        k.ata("sira", qint64(i));
        k.ata("kisi_id", yol[i].kimlik("kisi_id"));
        k.ata("ad", yol[i].alan("ad"));
        k.ata("foto", yol[i].alan("foto"));
        k.ata("bag_ad", yol[i].alan("bag_ad"));
        adimlar.push_back(k);
    }
    adimlar_->doldur(adimlar);
}
