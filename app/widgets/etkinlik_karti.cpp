/*
 * Builds an event card once and rewrites it on every fill. The constructor lays out the icon
 * beside a column of title, time, place and badges, all still empty. doldur then sets every text
 * and decides anew which optional parts show, so one card can take a different record without
 * traces of the last.
 */
#include "widgets/etkinlik_karti.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/etkinlikler.h"
#include "core/model/yardimci.h"
#include "widgets/rozet.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/yazi.h"

namespace {
constexpr int kIkon = 28;
}  // namespace

EtkinlikKarti::EtkinlikKarti(const Baglam& b, QWidget* ebeveyn)
    : Dokunulur(ebeveyn),
      bicim_(*b.bicim),
      saat_(b.saat),
      baslik_(new Yazi({}, tema::Rol::Kalin)),
      zaman_(Yazi::ikincil({}, tema::Rol::Aciklama)),
      yer_(new Yazi({}, tema::Rol::GovdeKucuk)),
      geliyor_(Rozet::yesil({})),
      belki_(new Rozet({}, tema::renk::kum, tema::renk::metin)),
      yanit_(Rozet::altin({})) {
    setObjectName(QStringLiteral("etkinlikKarti"));
    tema::turAta(this, tema::Tur::Kart);
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::olagan);
    // Aligned to the top, so the icon stays beside the title when wrapped text makes the column
    // taller.
    d->addWidget(new Simge(tema::glif::etkinlik, kIkon, tema::renk::yesil, this), 0, Qt::AlignTop);
    auto* sutun = new QVBoxLayout;
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(tema::aralik::dar);
    baslik_->setObjectName(QStringLiteral("etkinlikBaslik"));
    baslik_->setWordWrap(true);
    zaman_->setObjectName(QStringLiteral("etkinlikZaman"));
    yer_->setObjectName(QStringLiteral("etkinlikYer"));
    yer_->setWordWrap(true);
    sutun->addWidget(baslik_);
    sutun->addWidget(zaman_);
    sutun->addWidget(yer_);
    auto* rozetler = new QWidget(this);
    auto* sarma = new SarmaDuzeni(rozetler, tema::aralik::az, tema::aralik::az);
    geliyor_->setObjectName(QStringLiteral("geliyorRozeti"));
    belki_->setObjectName(QStringLiteral("belkiRozeti"));
    yanit_->setObjectName(QStringLiteral("yanitRozeti"));
    for (Rozet* r : {geliyor_, belki_, yanit_}) sarma->addWidget(r);
    sutun->addSpacing(tema::aralik::kil);
    sutun->addWidget(rozetler);
    // The three texts were made without a parent; they become the card's children here, when its
    // layout adopts the column.
    d->addLayout(sutun, 1);
}

void EtkinlikKarti::doldur(const Kayit& etkinlik) {
    etkinlik_ = etkinlik;
    baslik_->setText(etkinlik.alan("baslik"));
    zaman_->setText(etkinlikler::etkinlikZamanSatiri(bicim_, saat_, etkinlik));
    const QString yer = etkinlik.alan("yer");
    yer_->setText(yer);
    // Set both ways on each fill, since an earlier record may have hidden the line.
    yer_->setVisible(!yer.isEmpty());

    const Kayit katilim = etkinlik["katilim"];
    const qint64 geliyor = yardimci::sayim(katilim["geliyor"]);
    geliyor_->metinAta(
        dil::ce(QStringLiteral("{n} geliyor"), {{QStringLiteral("n"), QString::number(geliyor)}}));
    const qint64 belki = yardimci::sayim(katilim["belki"]);
    belki_->metinAta(dil::ce(QStringLiteral("{n} belki"), {{QStringLiteral("n"), QString::number(belki)}}));
    // Zero is treated differently for the two counts: with 0 coming and 0 maybe, the first badge
    // still shows its 0 and this one is hidden.
    belki_->setVisible(belki != 0);
    const Kayit yanit = etkinlik["benim_yanit"]["yanit"];
    // Without a reply the badge keeps its old text, which does no harm because the same test hides
    // it below.
    if (!yanit.yok()) {
        const QString deger = yanit.metin();
        yanit_->metinAta(yardimci::etiket(etkinlikler::yanitEtiket(), deger, deger));
    }
    yanit_->setVisible(!yanit.yok());
    // Reads the time back from its label, so this has to come after that text is set. Title and
    // time together are what a screen reader gets for the whole card.
    setAccessibleName(yardimci::birlestir({etkinlik.alan("baslik"), zaman_->text()}));
}
