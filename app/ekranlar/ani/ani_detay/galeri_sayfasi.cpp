/*
 * Pages through a list of media with one index, `sira_`, as the only state of where it stands. The
 * arrow keys and foot buttons go through kaydir() to siraAta(), which checks the bounds and then
 * has guncelle() set the title, the actions and the viewers from that index. `canli_` maps an
 * index to its viewer and is trimmed and filled again at every update. The two actions open other
 * pages as coroutines and pass on the record shown when they were pressed.
 */
#include "ekranlar/ani/ani_detay/galeri_sayfasi.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "widgets/dugme.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/yazi.h"

namespace {

// The page's dark green, behind the bar and the viewers alike.
class KoyuZemin : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tema::renk::yesil); }
};

IkonDugme* beyazDugme(char32_t glif, const QString& ad, const char* nesneAdi, QWidget* ebeveyn) {
    auto* d = new IkonDugme(glif, ad, ebeveyn, tema::renk::beyaz);
    d->setObjectName(QLatin1String(nesneAdi));
    tema::turAta(d, tema::Tur::KoyuIkon);
    return d;
}

bool fotoMu(const Kayit& m) { return m.alan("tur") == u"foto"; }

}  // namespace

GaleriSayfasi::GaleriSayfasi(Baglam& b, ani_rotalari::GaleriIstegi istek, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), istek_(std::move(istek)) {
    setObjectName(QStringLiteral("galeriSayfasi"));
    // Reads `istek_`, since the parameter has been moved from. A start past the end lands on the
    // last item: 7 of 3 gives 2. An empty list gives 0, because the upper bound is kept from
    // falling to -1, below the lower one.
    sira_ = std::clamp(istek_.baslangic, 0, std::max(0, sayi() - 1));
    // A swipe's keys, turned with the reading direction.
    kisayol::ekle(this, QKeySequence(Qt::Key_Right),
                  [this] { kaydir(layoutDirection() == Qt::RightToLeft ? -1 : 1); });
    kisayol::ekle(this, QKeySequence(Qt::Key_Left),
                  [this] { kaydir(layoutDirection() == Qt::RightToLeft ? 1 : -1); });
}

void GaleriSayfasi::kur(QWidget* sayfa) {
    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    auto* zemin = new KoyuZemin(sayfa);
    dis->addWidget(zemin);
    auto* d = new QVBoxLayout(zemin);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    auto* bar = new QWidget(zemin);
    bar->setObjectName(QStringLiteral("galeriBari"));
    auto* bd = new QHBoxLayout(bar);
    bd->setContentsMargins(tema::aralik::dar, tema::aralik::kucuk, tema::aralik::kucuk, tema::aralik::kucuk);
    bd->setSpacing(tema::aralik::dar);
    // Glyphs are not mirrored with the layout, so the arrows are picked by hand for right-to-left.
    // The layouts do swap the button places themselves, and the steps stay -1 and 1 either way.
    const bool ters = layoutDirection() == Qt::RightToLeft;
    auto* geri = beyazDugme(ters ? tema::glif::geriTers : tema::glif::geri, dil::ce(QStringLiteral("Geri")),
                            "geriDugmesi", bar);
    connect(geri, &QToolButton::clicked, this, [this] { Gezgin::kapat(this); });
    bd->addWidget(geri);
    bd->addSpacing(tema::aralik::kucuk);
    baslik_ = new Yazi(QString(), tema::Rol::GaleriBasligi, bar);
    baslik_->setObjectName(QStringLiteral("galeriBasligi"));
    bd->addWidget(baslik_, 1);
    iyilestir_ =
        beyazDugme(tema::glif::sihirliDegnek, dil::ce(QStringLiteral("İyileştir")), "iyilestir", bar);
    connect(iyilestir_, &QToolButton::clicked, this, [this] { gorev::baslat(iyilestir()); });
    bd->addWidget(iyilestir_);
    okuma_ = beyazDugme(tema::glif::elYazmasi, dil::ce(QStringLiteral("Okuma")), "okuma", bar);
    connect(okuma_, &QToolButton::clicked, this, [this] { gorev::baslat(okumaAc()); });
    bd->addWidget(okuma_);
    d->addWidget(bar);

    sayfalar_ = new QStackedWidget(zemin);
    sayfalar_->setObjectName(QStringLiteral("galeriSayfalari"));
    d->addWidget(sayfalar_, 1);
    // The entries must belong to the stack just made: one left from an earlier build would make
    // sayfalariGuncelle() skip that index, and the new stack would lack its page.
    canli_.clear();

    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(tema::aralik::genis, tema::aralik::kucuk, tema::aralik::genis,
                            tema::aralik::kucuk);
    onceki_ = beyazDugme(ters ? tema::glif::ileri : tema::glif::ileriTers, dil::ce(QStringLiteral("Önceki")),
                         "onceki", zemin);
    connect(onceki_, &QToolButton::clicked, this, [this] { kaydir(-1); });
    sonraki_ = beyazDugme(ters ? tema::glif::ileriTers : tema::glif::ileri,
                          dil::ce(QStringLiteral("Sonraki")), "sonraki", zemin);
    connect(sonraki_, &QToolButton::clicked, this, [this] { kaydir(1); });
    alt->addWidget(onceki_);
    alt->addStretch();
    alt->addWidget(sonraki_);
    d->addLayout(alt);
}

// Does nothing until the content is built, as the widgets are still null; siraAta() may therefore
// come earlier, and its index is picked up by the first update after the build.
void GaleriSayfasi::guncelle() {
    if (!kuruldu()) return;
    const Kayit m = istek_.medyalar.value(sira_);
    const QString tur = m.alan("tur");
    baslik_->setText(QStringLiteral("%1 / %2").arg(sira_ + 1).arg(sayi()));
    iyilestir_->setVisible(istek_.duzenlenebilir && fotoMu(m));
    okuma_->setVisible(tur == u"foto" || tur == u"belge");
    // A single item does not page.
    onceki_->setVisible(sayi() > 1);
    sonraki_->setVisible(sayi() > 1);
    onceki_->setEnabled(sira_ > 0);
    sonraki_->setEnabled(sira_ + 1 < sayi());
    sayfalariGuncelle();
}

void GaleriSayfasi::sayfalariGuncelle() {
    // The page on show and its neighbours keep their viewer (a neighbour's picture is ready when
    // it is paged to); the rest let theirs go, and with it their picture.
    for (auto it = canli_.begin(); it != canli_.end();) {
        // Stepping from 3 to 4 drops 2, keeps 3 and 4, and the loop below makes 5. An entry whose
        // viewer was destroyed elsewhere is null and goes too, so that it can be made again.
        if (std::abs(it->first - sira_) > 1 || !it->second) {
            // Deleted later rather than at once, so a viewer still handling an event is not
            // destroyed under it. The entry leaves the map now, and erase() gives the next valid
            // iterator.
            if (it->second) it->second->deleteLater();
            it = canli_.erase(it);
        } else {
            ++it;
        }
    }
    // The range is cut at both ends: item 0 of 5 makes 0 and 1. With an empty list the upper bound
    // is -1 and nothing is made.
    for (int s = std::max(0, sira_ - 1); s <= std::min(sayi() - 1, sira_ + 1); ++s) {
        if (canli_.contains(s)) continue;
        auto* g = new MedyaGoruntuleyici(b_, istek_.medyalar.at(s), sayfalar_);
        g->setObjectName(QStringLiteral("goruntuleyici_%1").arg(s));
        sayfalar_->addWidget(g);
        canli_[s] = g;
    }
    // Chosen by pointer, not by number: viewers join the stack in the order they are made, so a
    // stack position is not a gallery index. This comes last, once the viewer for `sira_` exists.
    if (auto it = canli_.find(sira_); it != canli_.end() && it->second)
        sayfalar_->setCurrentWidget(it->second);
}

void GaleriSayfasi::siraAta(int sira) {
    // Out-of-range indices are ignored, not clamped, which is what lets kaydir() step past an end
    // without a check of its own. The present index is ignored as well, sparing an update.
    if (sira < 0 || sira >= sayi() || sira == sira_) return;
    sira_ = sira;
    guncelle();
}

void GaleriSayfasi::kaydir(int adim) { siraAta(sira_ + adim); }

IkonDugme* GaleriSayfasi::iyilestirDugmesi() const {
    // isHidden() tells whether guncelle() hid the button itself; isVisible() would also be false
    // while the window is not yet on show.
    return iyilestir_ && !iyilestir_->isHidden() ? iyilestir_ : nullptr;
}

IkonDugme* GaleriSayfasi::okumaDugmesi() const { return okuma_ && !okuma_->isHidden() ? okuma_ : nullptr; }

QList<int> GaleriSayfasi::canliSiralar() const {
    QList<int> s;
    for (const auto& [sira, g] : canli_)
        if (g) s << sira;
    return s;
}

MedyaGoruntuleyici* GaleriSayfasi::goruntuleyici(int sira) const {
    const auto it = canli_.find(sira);
    return it == canli_.end() ? nullptr : it->second.data();
}

QCoro::Task<void> GaleriSayfasi::iyilestir() {
    auto self = Bekci(this);
    // The request is a copy held by the coroutine, so it keeps naming this item whatever happens
    // to the page during the wait.
    ani_rotalari::IyilestirIstegi istek{istek_.medyalar.value(sira_), istek_.aniId};
    const bool kaydedildi = co_await rota::ac(b_, ani_rotalari::fotoIyilestir, this, istek);
    // The page may be gone when the wait ends, so `self` is tested before `this` is used. Leaving
    // without a save keeps the gallery open.
    if (self && kaydedildi) Gezgin::kapat(this, true);
}

QCoro::Task<void> GaleriSayfasi::okumaAc() {
    Kayit medya = istek_.medyalar.value(sira_);
    // Nothing of the page is touched after the wait, so no guard is needed here.
    co_await rota::ac(b_, ani_rotalari::okuma, this, medya);
}
