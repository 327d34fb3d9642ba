/*
 * Lays media out as a horizontal strip of pages and reports the index of a pressed one through
 * basildi(). A row list makes and fills the pages; genislikleriAta() then sizes them, after each
 * fill and each resize. A lone item takes the full width with square corners, while two or more
 * get a share of it, side insets and rounded corners.
 */
#include "ekranlar/ani/ani_detay/medya_seridi.h"

#include <QHBoxLayout>
#include <QPainterPath>
#include <QRegion>
#include <QScrollBar>
#include <cmath>

#include "core/cerceve/tema.h"
#include "widgets/dokunulur.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/satir_listesi.h"

namespace {

// One page: the tile, inset and clipped round when it shares the strip.
class MedyaSayfasi : public Dokunulur {
public:
    explicit MedyaSayfasi(QWidget* ebeveyn) : Dokunulur(ebeveyn) {
        setObjectName(QStringLiteral("medyaSayfasi"));
        auto* d = new QHBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
    }
    // Fills once; later calls return at once. That suffices because the list's key holds the id
    // and the thumbnail, so a change in either brings a new page.
    void doldur(GorselDeposu* gorseller, const Kayit& medya) {
        if (kucuk_) return;
        kucuk_ = new MedyaKucuk(gorseller, medya, 0, this);
        // Lets presses fall through the tile to the page, which is what emits tiklandi().
        kucuk_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout()->addWidget(kucuk_);
        setAccessibleName(medya.alan("ad").isEmpty() ? medya.alan("tur") : medya.alan("ad"));
    }
    void payAta(bool paylasimli) {
        paylasimli_ = paylasimli;
        const int p = paylasimli ? MedyaSeridi::kPay : 0;
        layout()->setContentsMargins(p, 0, p, 0);
        maskele();
    }
    MedyaKucuk* kucuk() const { return kucuk_; }

protected:
    void resizeEvent(QResizeEvent* olay) override {
        Dokunulur::resizeEvent(olay);
        maskele();
    }

private:
    // The mask is a fixed region in the tile's own coordinates, so it is cut again whenever the
    // page is resized or its share changes. A resize can come before doldur(), when there is no
    // tile yet.
    void maskele() {
        if (!kucuk_) return;
        if (!paylasimli_) {
            kucuk_->clearMask();
            return;
        }
        QPainterPath yol;
        yol.addRoundedRect(QRectF(QPointF(), QSizeF(kucuk_->size())), MedyaSeridi::kYaricap,
                           MedyaSeridi::kYaricap);
        kucuk_->setMask(QRegion(yol.toFillPolygon().toPolygon()));
    }

    MedyaKucuk* kucuk_ = nullptr;
    bool paylasimli_ = false;
};

}  // namespace

MedyaSeridi::MedyaSeridi(GorselDeposu* gorseller, QWidget* ebeveyn)
    : QWidget(ebeveyn), gorseller_(gorseller) {
    setObjectName(QStringLiteral("medyaSeridi"));
    setFixedHeight(kYukseklik);
    auto* d = new QHBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    kaydirma_ = new KaydirmaSayfasi(this, KaydirmaSayfasi::Yon::Yatay);
    kaydirma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_ = new SatirListesi(kaydirma_->icerik(), Qt::Horizontal);
    // A page is one item as it stands: a new thumbnail makes its tile anew.
    liste_->anahtarAta([](const Kayit& m) -> QString { return m.alan("id") + u'|' + m.alan("kucuk"); });
    liste_->kur(
        [this](QWidget* e) {
            auto* s = new MedyaSayfasi(e);
            connect(s, &Dokunulur::tiklandi, this, [this, s] {
                // The index is looked up at the press, not captured when the page is made: after
                // an earlier item is removed, the page that was at 2 must report 1.
                for (int i = 0; i < liste_->sayi(); ++i)
                    if (liste_->satir(i) == s) Q_EMIT basildi(i);
            });
            return s;
        },
        [this](MedyaSayfasi* s, const Kayit& m) { s->doldur(gorseller_, m); });
    kaydirma_->duzen()->addWidget(liste_);
    kaydirma_->duzen()->addStretch();
    d->addWidget(kaydirma_);
}

void MedyaSeridi::doldur(const std::vector<Kayit>& medya) {
    liste_->doldur(medya);
    // Must follow the fill: it goes over the rows that now exist, and a change from one item to
    // two alters the width and insets of the old page as well.
    genislikleriAta();
}

int MedyaSeridi::sayi() const { return liste_->sayi(); }

QWidget* MedyaSeridi::sayfa(int sira) const { return liste_->satir(sira); }

void MedyaSeridi::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    genislikleriAta();
}

void MedyaSeridi::genislikleriAta() {
    const int n = liste_->sayi();
    const int tam = width();
    const int genislik = n >= 2 ? int(std::lround(tam * kSayfaOrani)) : tam;
    for (int i = 0; i < n; ++i) {
        // The cast holds because the factory given to kur() makes nothing but MedyaSayfasi.
        auto* s = static_cast<MedyaSayfasi*>(liste_->satir(i));
        s->setFixedSize(genislik, kYukseklik);
        s->payAta(n >= 2);
    }
}
