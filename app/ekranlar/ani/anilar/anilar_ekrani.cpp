/*
 * Puts a title bar, a strip of kind chips and the memory list on one page, with an add button over
 * the list. The constructor makes the list, kur builds the widgets around it, and guncelle then
 * sets the chips and the button from the current state. The chosen kind in tur_ drives both the
 * checked chip and the list's parameters. The list does its own loading; this screen only hands it
 * new parameters or asks for a reload after a saved form.
 */
#include "ekranlar/ani/anilar/anilar_ekrani.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_listesi.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/ust_bar.h"
#include "widgets/yuzen_dugme.h"

namespace anilar_ekrani {

// Pairs of the kind's code and its label, in the order of the chips. Built at the first call and
// shared afterwards; the labels pass through dil::ce only when kur makes the chips.
const std::vector<std::pair<QString, QString>>& turler() {
    static const std::vector<std::pair<QString, QString>> liste{
        {QString(), dil::metin(QStringLiteral("Tümü"))},
        {QStringLiteral("foto"), dil::metin(QStringLiteral("Fotoğraflar"))},
        {QStringLiteral("video"), dil::metin(QStringLiteral("Videolar"))},
        {QStringLiteral("ses"), dil::metin(QStringLiteral("Ses kayıtları"))},
        {QStringLiteral("belge"), dil::metin(QStringLiteral("Belgeler"))},
        {QStringLiteral("hikaye"), dil::metin(QStringLiteral("Hikâyeler"))},
    };
    return liste;
}

}  // namespace anilar_ekrani

namespace {
// The constructor and turSec both build the parameters here, so the list compares like with like:
// "foto" gives the single pair tur=foto.
Sorgu turSorgusu(const QString& tur) { return {{QStringLiteral("tur"), tur}}; }
}  // namespace

AnilarEkrani::AnilarEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), liste_(kalici(new AniListesi(b, turSorgusu({})))) {
    setObjectName(QStringLiteral("anilarEkrani"));
    // The role level is part of the selected tree's record.
    if (b_.durum) connect(b_.durum, &Durum::agacDegisti, this, &AnilarEkrani::ekleGuncelle);
}

// Leaves the chips unchecked and the add button's visibility unset; guncelle does both, so it has
// to run after this.
void AnilarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins({});
    duzen->setSpacing(0);

    auto* bar = new UstBar(dil::ce(QStringLiteral("Aile Anıları")), false, sayfa);
    bar->baslik()->setObjectName(QStringLiteral("baslik"));
    auto* sor = new Dugme(dil::ce(QStringLiteral("Büyüklere sor")), DugmeTuru::Metin, bar);
    sor->setObjectName(QStringLiteral("buyuklereSor"));
    sor->setIcon(tema::ikon(tema::glif::soruIsareti));
    connect(sor, &QPushButton::clicked, this, [this] { rota::git(b_, sosyal_rotalari::sorular, this); });
    bar->ekle(sor);
    duzen->addWidget(bar);

    auto* serit = new KaydirmaSayfasi(sayfa, KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("turSeridi"));
    serit->setFixedHeight(48);
    auto* cd = serit->duzen();
    cd->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, 0);
    cd->setSpacing(tema::aralik::kucuk);
    // Entries from an earlier page must go before the new chips are stored under the same codes.
    cipler_.clear();
    for (const auto& [tur, etiket] : anilar_ekrani::turler()) {
        auto* cip = new Dugme(dil::ce(etiket), DugmeTuru::Cip, serit->icerik());
        cip->setObjectName(QStringLiteral("cip_") + (tur.isEmpty() ? QStringLiteral("tumu") : tur));
        // The capture copies the code, so each chip keeps its own after the loop has moved on.
        connect(cip, &QPushButton::clicked, this, [this, t = tur] { turSec(t); });
        cd->addWidget(cip);
        cipler_.insert(tur, cip);
    }
    cd->addStretch();
    duzen->addWidget(serit);

    // The list, with the add button floating over it.
    auto* alan = new QWidget(sayfa);
    alan->setObjectName(QStringLiteral("listeAlani"));
    auto* ad = new QVBoxLayout(alan);
    ad->setContentsMargins({});
    ad->addWidget(liste_);
    duzen->addWidget(alan, 1);
    const QString ekle = dil::ce(QStringLiteral("Anı Ekle"));
    // A child of alan but not in its layout, so it takes no room from the list.
    ekle_ = new YuzenDugme(tema::glif::ekle, ekle, alan, ekle);
    ekle_->setObjectName(QStringLiteral("aniEkle"));
    connect(ekle_, &QToolButton::clicked, this, [this] { gorev::baslat(aniEkle()); });
}

void AnilarEkrani::guncelle() {
    ciplerGuncelle();
    ekleGuncelle();
}

// Pressing "foto" twice reloads once: the second press finds tur_ unchanged and only sets the
// chips again.
void AnilarEkrani::turSec(const QString& tur) {
    if (tur != tur_) {
        tur_ = tur;
        liste_->parametreAta(turSorgusu(tur_));
    }
    // A press on the chosen chip leaves it chosen.
    ciplerGuncelle();
}

// Compares every chip's code with tur_, so choosing one also unchecks the one before.
void AnilarEkrani::ciplerGuncelle() {
    for (auto it = cipler_.cbegin(); it != cipler_.cend(); ++it)
        if (QPushButton* cip = it.value()) cip->setChecked(it.key() == tur_);
}

// Also runs on a tree change, which can come before kur has made the button, hence the null test.
// Level 1 hides the button and level 2 shows it; without a state object it stays hidden.
void AnilarEkrani::ekleGuncelle() {
    if (ekle_) ekle_->setVisible(b_.durum && b_.durum->rolSv() >= 2);
}

// The screen may be closed while the form is open, so self is tested before liste_ is used. Only a
// saved form reloads, from the first page; a cancelled one leaves the list and its scroll position
// alone.
QCoro::Task<> AnilarEkrani::aniEkle() {
    QPointer<AnilarEkrani> self(this);
    const bool kaydedildi = co_await rota::ac(b_, ani_rotalari::form, this, ani_rotalari::AniFormIstegi{});
    if (self && kaydedildi) co_await liste_->yenile();
}
