/*
 * Builds the fixed widgets of an announcement card once and rewrites them on each doldur call, so
 * the same card can show one record after another. The text and the delete button sit in optional
 * slots, each given a condition and a factory at every fill. The delete action is kept in a member
 * that the button reads when pressed.
 */
#include "ekranlar/sosyal/duyuru_karti.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/yazi.h"

namespace duyuru_karti {

QString yazarSatiri(const Bicim& bicim, const Kayit& duyuru, const QDateTime& simdi) {
    QString kim = duyuru.alan("kim");
    if (kim.isEmpty()) kim = duyuru.alan("ekleyen");
    QString zaman = duyuru.alan("zaman");
    if (zaman.isEmpty()) zaman = duyuru.alan("olusturma");
    return kim + QStringLiteral(" · ") + yardimci::zamanOnce(bicim, zaman, simdi);
}

}  // namespace duyuru_karti

DuyuruKarti::DuyuruKarti(QWidget* ebeveyn) : QFrame(ebeveyn) {
    setObjectName(QStringLiteral("duyuruKarti"));
    tema::turAta(this, tema::Tur::Kart);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(tema::pay::satir);
    satir->setSpacing(tema::aralik::olagan);
    ikon_ = new Simge(tema::glif::duyuru, ListeSatiri::kSimge, tema::renk::bakir, this);
    ikon_->setObjectName(QStringLiteral("ikon"));
    satir->addWidget(ikon_, 0, Qt::AlignTop);
    auto* sutun = new QVBoxLayout;
    sutun->setSpacing(tema::aralik::dar);
    baslik_ = Yazi::paragraf({}, tema::Rol::Kalin, this);
    baslik_->setObjectName(QStringLiteral("baslik"));
    sutun->addWidget(baslik_);
    metin_ = SecmeliParca(sutun);
    yazar_ = Yazi::ikincil({}, tema::Rol::Aciklama, this);
    yazar_->setObjectName(QStringLiteral("yazar"));
    sutun->addWidget(yazar_);
    satir->addLayout(sutun, 1);
    sil_ = SecmeliParca(satir);
}

void DuyuruKarti::doldur(const Bicim& bicim, const QDateTime& simdi, const Kayit& duyuru,
                         std::function<void()> sil) {
    const bool sabit = duyuru["sabit"].dogru();
    // A pinned one stands on pale yellow.
    const tema::Tur tur = sabit ? tema::Tur::UyariIstem : tema::Tur::Kart;
    // The kind is set again only when it differs from the one already on the frame, so a refill
    // with the same pin state leaves the styling alone.
    if (property(tema::turOzelligi).toString() != tema::turAdi(tur)) tema::turAta(this, tur);
    ikon_->glifAta(sabit ? tema::glif::raptiye : tema::glif::duyuru, tema::renk::bakir);
    ikon_->setProperty("sabit", sabit);
    baslik_->setText(duyuru.alan("baslik"));
    const QString metin = duyuru.alan("metin");
    // The result is tested because a card without text has no widget here. The text is set outside
    // the factory so that a label kept from an earlier fill gets the new words too.
    if (auto* y = metin_.ata<Yazi>(!metin.isEmpty(), [this] {
            auto* yeni = Yazi::paragraf({}, tema::Rol::Govde, this);
            yeni->setObjectName(QStringLiteral("metin"));
            return yeni;
        }))
        y->setText(metin);
    yazar_->setText(duyuru_karti::yazarSatiri(bicim, duyuru, simdi));
    silEylemi_ = std::move(sil);
    // The member is tested, not the parameter, which has been moved from by now.
    sil_.ata<IkonDugme>(
        bool(silEylemi_),
        [this] {
            auto* d =
                new IkonDugme(tema::glif::sil, dil::ce(QStringLiteral("Sil")), this, tema::renk::kirmizi);
            d->setObjectName(QStringLiteral("sil"));
            connect(d, &QToolButton::clicked, this, [this] {
                // The member is read at the moment of the press, so a button kept across fills
                // runs the latest action and not the one it was made with.
                if (silEylemi_) silEylemi_();
            });
            return d;
        },
        Qt::AlignTop);
}
