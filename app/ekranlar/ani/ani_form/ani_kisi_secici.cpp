/*
 * Lets the user tick persons of a tree in a searchable sheet and gives back the ticked ids. sec
 * puts the ids in a shared list that the sheet and its model both work on, so the result can be
 * read once the sheet has closed. A click goes to the model, which changes that list and reports
 * the row; the delegate then paints the new tick from the model's data. Typing only rebuilds the
 * list of visible rows, so a ticked person hidden by the search stays ticked.
 */
#include "ekranlar/ani/ani_form/ani_kisi_secici.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/agac_veri.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/ani_form/ani_formu.h"
#include "widgets/arama_girdisi.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/liste_gorunumu.h"

namespace {

constexpr qreal kAvatar = 18;  // half the picture's side
constexpr qreal kKutu = 20;    // the tick box

// A person's picture, name over years, and the tick box at the end, mirrored for a
// right-to-left language.
class KisiKutusu : public QStyledItemDelegate {
public:
    KisiKutusu(const AgacVeri* veri, AvatarResimleri* resimler, QObject* ebeveyn)
        : QStyledItemDelegate(ebeveyn), veri_(veri), resimler_(resimler) {}

    // The height is the larger of the picture and two lines of text, plus padding. Room for the
    // years is kept even for a person without any, so all rows are equally high, as
    // setUniformItemSizes in the sheet requires.
    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex&) const override {
        const qreal metin = QFontMetricsF(tema::cizimYazisi(tema::Rol::Vurgu)).height() + tema::aralik::kil +
                            QFontMetricsF(tema::cizimYazisi(tema::Rol::Aciklama)).height();
        const qreal boy = std::max(2 * kAvatar, metin) + 2 * tema::aralik::kucuk;
        return {secenek.rect.width(), int(std::ceil(boy))};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override {
        const QRect satir = secenek.rect;
        const Qt::LayoutDirection yon = secenek.direction;
        // Positions below are worked out as for left-to-right and then flipped inside the row
        // here, so one set of sums serves both directions. A new element must pass through this as
        // well.
        auto ayna = [&](const QRectF& r) {
            return QRectF(QStyle::visualRect(yon, satir, r.toAlignedRect()));
        };
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (secenek.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
            QColor vurgu = tema::renk::acikYesil;
            vurgu.setAlphaF(0.6);
            p->fillRect(satir, vurgu);
        }
        const qreal orta = satir.top() + satir.height() / 2.0;
        const qint64 id = i.data(AniKisiModeli::KimlikRol).toLongLong();
        QPixmap foto;
        if (resimler_ && veri_) {
            const Kayit& kisi = veri_->kisiById(id);
            // The picture is asked for while painting, so a person whose row is never painted
            // causes no request here. When pictures arrive, the geldi signal repaints the viewport
            // and this code picks them up.
            resimler_->iste(id, kisi);
            foto = resimler_->resim(id, kisi);
        }
        const QRectF resim =
            ayna(QRectF(satir.left() + tema::aralik::genis, orta - kAvatar, 2 * kAvatar, 2 * kAvatar));
        avatar::ciz(*p, resim.center(), kAvatar, i.data(AniKisiModeli::BasHarfRol).toString(), foto);

        // QRect::right() is the last pixel inside the row, one less than its edge, hence the + 1.
        const qreal kutuSol = satir.right() + 1 - tema::aralik::genis - kKutu;
        QStyleOptionViewItem kutu = secenek;
        kutu.rect = ayna(QRectF(kutuSol, orta - kKutu / 2, kKutu, kKutu)).toRect();
        // The state is replaced, not extended, so the row's hover and focus do not carry over to
        // the tick box.
        kutu.state =
            QStyle::State_Enabled |
            (i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QStyle* stil = secenek.widget ? secenek.widget->style() : QApplication::style();
        stil->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &kutu, p, secenek.widget);

        const qreal metinSol = satir.left() + tema::aralik::genis + 2 * kAvatar + tema::aralik::rahat;
        // In a very narrow row the box would overlap the start of the text; the width then stops
        // at 0 instead of going negative.
        const qreal genislik = std::max<qreal>(0, kutuSol - tema::aralik::kucuk - metinSol);
        const QFont by = tema::cizimYazisi(tema::Rol::Vurgu), ay = tema::cizimYazisi(tema::Rol::Aciklama);
        const qreal bh = QFontMetricsF(by).height(), ah = QFontMetricsF(ay).height();
        const QString yillar = i.data(AniKisiModeli::YillarRol).toString();
        // A name without years is centred alone; otherwise the name, the gap and the years are
        // centred as one block.
        const qreal ust = yillar.isEmpty() ? orta - bh / 2 : orta - (bh + tema::aralik::kil + ah) / 2;
        const Qt::Alignment hiza = Qt::AlignLeading | Qt::AlignVCenter;
        p->setFont(by);
        p->setPen(tema::renk::metin);
        const QRectF ad = ayna(QRectF(metinSol, ust, genislik, bh));
        p->drawText(ad, int(hiza),
                    QFontMetricsF(by).elidedText(i.data().toString(), Qt::ElideRight, genislik));
        if (!yillar.isEmpty()) {
            p->setFont(ay);
            p->setPen(tema::renk::gri);
            p->drawText(ayna(QRectF(metinSol, ust + bh + tema::aralik::kil, genislik, ah)), int(hiza),
                        yillar);
        }
        p->restore();
    }

private:
    const AgacVeri* veri_;
    AvatarResimleri* resimler_;
};

}  // namespace

AniKisiModeli::AniKisiModeli(const Bicim& bicim, const AgacVeri* veri, std::shared_ptr<QList<qint64>> secili,
                             AvatarResimleri* resimler, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn), veri_(veri), secili_(std::move(secili)), resimler_(resimler) {
    // Without a tree the model stays empty. The search key is made once per person here, so each
    // keystroke only has to compare strings.
    if (veri_) {
        for (const Kayit& k : veri_->kisiler()) {
            const QString ad = yardimci::adSoyad(bicim, k);
            hepsi_.push_back(
                {k.kimlik("id"), ad, ani_formu::aramaAnahtari(ad), yardimci::yillar(k), yardimci::bas(k)});
        }
    }
    // Plain character-code order: "Çağla" after "Zeynep", as the service's other lists show.
    std::stable_sort(hepsi_.begin(), hepsi_.end(), [](const Kisi& a, const Kisi& b) { return a.ad < b.ad; });
    // An empty search matches every name, so this first call fills the visible rows. They are
    // indexes into hepsi_, which therefore must not be reordered without calling suz again.
    suz({});
}

void AniKisiModeli::suz(const QString& arama) {
    const QString anahtar = ani_formu::aramaAnahtari(arama);
    // The visible rows may change only between the begin and end calls, or the view would hold
    // stale indexes. With the names Ali, Ayşe, Can, the search "AY" becomes "ay" and leaves index
    // 1 alone, so row 0 then stands for Ayşe.
    beginResetModel();
    gorunen_.clear();
    for (int s = 0; s < int(hepsi_.size()); ++s)
        if (hepsi_[size_t(s)].anahtar.contains(anahtar)) gorunen_.push_back(s);
    endResetModel();
}

void AniKisiModeli::degistir(int satir) {
    if (satir < 0 || satir >= rowCount()) return;
    const qint64 id = kimlik(satir);
    if (secili_->contains(id))
        secili_->removeAll(id);
    else
        secili_->append(id);
    const QModelIndex i = index(satir);
    // Only the tick has changed: the row keeps its place, and the view needs to repaint just this
    // one.
    Q_EMIT dataChanged(i, i, {Qt::CheckStateRole});
}

// The row must lie within rowCount(), since nothing is checked here; degistir tests it before
// calling.
qint64 AniKisiModeli::kimlik(int satir) const { return hepsi_[size_t(gorunen_[size_t(satir)])].id; }

// A flat list has no children, so a valid parent gets 0 rows.
int AniKisiModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(gorunen_.size()); }

QVariant AniKisiModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount()) return {};
    const Kisi& k = hepsi_[size_t(gorunen_[size_t(i.row())])];
    switch (rol) {
        case Qt::DisplayRole:
            return k.ad;
        // The years double as the description read out by assistive tools, which tells persons of
        // the same name apart.
        case Qt::AccessibleDescriptionRole:
        case YillarRol:
            return k.yillar;
        case KimlikRol:
            return k.id;
        case BasHarfRol:
            return k.bas;
        case Qt::CheckStateRole:
            return secili_->contains(k.id) ? Qt::Checked : Qt::Unchecked;
        default:
            return {};
    }
}

AniKisiSecici::AniKisiSecici(Baglam& b, std::shared_ptr<QList<qint64>> secili, QWidget* ebeveyn)
    : QWidget(ebeveyn), secili_(std::move(secili)) {
    setObjectName(QStringLiteral("aniKisiSecici"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, 0);
    duzen->setSpacing(tema::aralik::kucuk);

    auto* tutamak = new QFrame(this);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    duzen->addWidget(tutamak, 0, Qt::AlignHCenter);

    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(QStringLiteral("kisiArama"));
    arama_->yerTutucuAta(dil::ce(QStringLiteral("Kişi ara…")));
    duzen->addWidget(arama_);

    veri_ = b.durum ? b.durum->veri() : nullptr;
    // The model and the delegate keep this bare pointer, so veri_ has to hold the tree for as long
    // as they use it. It is null when there is no state or no tree data.
    const AgacVeri* veri = veri_.get();
    auto* resimler = new AvatarResimleri(b.gorseller, kAvatar, 2, this);
    model_ = new AniKisiModeli(*b.bicim, veri, secili_, resimler, this);
    liste_ = new ListeGorunumu(this);
    liste_->setObjectName(QStringLiteral("kisiSecimListesi"));
    liste_->setAccessibleName(dil::ce(QStringLiteral("Kişi seç")));
    liste_->anahtarRolAta(AniKisiModeli::KimlikRol);
    liste_->aciklamaRolAta(AniKisiModeli::YillarRol);
    liste_->setUniformItemSizes(true);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->viewport()->setAutoFillBackground(false);
    liste_->setModel(model_);
    liste_->setItemDelegate(new KisiKutusu(veri, resimler, liste_));
    connect(resimler, &AvatarResimleri::geldi, liste_->viewport(), [this] { liste_->viewport()->update(); });
    duzen->addWidget(liste_, 1);
    arama_->listeyeBagla(liste_);

    tamam_ = new Dugme(QString(), DugmeTuru::Dolu, this);
    tamam_->setObjectName(QStringLiteral("tamam"));
    // sec does not look at the value passed on closing: the ticks are already in the shared list,
    // whichever way the sheet closes.
    connect(tamam_, &QPushButton::clicked, this, [this] { Gezgin::kapat(tamam_, true); });
    duzen->addWidget(tamam_);

    connect(arama_, &QLineEdit::textChanged, this, [this](const QString& metin) { model_->suz(metin); });
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // The tick must change before the button is refreshed, because its label counts the shared
        // list.
        model_->degistir(i.row());
        tamamGuncelle();
    });
    tamamGuncelle();
}

QSize AniKisiSecici::sizeHint() const {
    // Beyond any window: the sheet's own limit (three quarters of the window) decides.
    constexpr int kSinirsiz = 100000;
    return {QWidget::sizeHint().width(), kSinirsiz};
}

void AniKisiSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // The search field takes the focus on every show, so the user can type a name at once.
    arama_->setFocus();
}

// The count covers the whole set, not just the visible rows: with 3 persons ticked and a search
// that shows one of them, the label still says 3.
void AniKisiSecici::tamamGuncelle() {
    tamam_->setText(
        dil::ce(QStringLiteral("Tamam ({n})"), {{QStringLiteral("n"), QString::number(secili_->size())}}));
}

namespace ani_kisi_secici {

QCoro::Task<QList<qint64>> sec(Baglam& b, QList<qint64> secili) {
    // The coroutine holds its own share of the list, so it can still read the ticks after the wait
    // even if the sheet's widget is gone. Without a presenter the set comes back unchanged.
    auto calisma = std::make_shared<QList<qint64>>(std::move(secili));
    if (!b.sunum) co_return *calisma;
    KatmanSecenek secenek;
    secenek.enFazlaYuzde = 75;
    auto* icerik = new AniKisiSecici(b, calisma);
    co_await b.sunum->altPanel(icerik, secenek);
    co_return *calisma;
}

}  // namespace ani_kisi_secici
