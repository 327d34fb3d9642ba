/*
 * Lists a tree's persons by name, narrows them as the user types and hands back the chosen id. The
 * model keeps a sorted copy of the names and one long lowered text of them all; suz() scans that
 * text and fills gorunen_ with positions in the sorted copy, which the view's rows go through. The
 * delegate paints each row from the model's roles, and asking for the photo role is what starts a
 * photo's loading. sec() puts the widget in a sheet and turns the way it closed into an optional
 * id.
 */
#include "ekranlar/kesfet/baglanti_secici.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStringMatcher>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentMap>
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
#include "ekranlar/kisiler/kisi_listesi.h"
#include "widgets/arama_girdisi.h"
#include "widgets/avatar.h"
#include "widgets/liste_gorunumu.h"

namespace {
// The first four UTF-16 units of `ad`, the first in the highest bits, a missing one as 0: two
// keys compare as the texts' beginnings do.
quint64 onekAnahtari(const QString& ad) {
    // "Ali" gives 0x0041006C00690000. The zero fill makes a short name sort before a longer one
    // that starts with it.
    quint64 k = 0;
    for (qsizetype i = 0; i < 4; ++i) k = (k << 16) | (i < ad.size() ? ad[i].unicode() : 0u);
    return k;
}
}  // namespace

// bicim is kept as a reference and must outlive the model. The photos are prepared for the
// application's pixel ratio, or 1.0 when there is no application object.
BaglantiSeciciModeli::BaglantiSeciciModeli(const Bicim& bicim, GorselDeposu* gorseller, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn),
      bicim_(bicim),
      resimler_(new AvatarResimleri(gorseller, BaglantiSeciciSatiri::kAvatarBoyut,
                                    qApp ? qApp->devicePixelRatio() : 1.0, this)) {
    connect(resimler_, &AvatarResimleri::geldi, this, &BaglantiSeciciModeli::fotoGeldi);
}

BaglantiSeciciModeli::~BaglantiSeciciModeli() = default;

void BaglantiSeciciModeli::veriAyarla(std::shared_ptr<const AgacVeri> veri) {
    veri_ = std::move(veri);
    sirali_.clear();
    tampon_.clear();
    baslar_.clear();
    if (veri_) {
        const std::vector<Kayit>& kisiler = veri_->kisiler();
        sirali_.reserve(kisiler.size());
        const QString adSirasi = bicim_.adSirasi();
        for (quint32 i = 0; i < kisiler.size(); ++i) {
            QString ad = yardimci::adSoyad(adSirasi, kisiler[i]);
            // The key is taken before ad is moved into the entry.
            const quint64 onek = onekAnahtari(ad);
            sirali_.push_back({onek, std::move(ad), i});
        }
        // Plain code-unit order, as the names are written: Turkish letters come after z. The
        // first four units decide most comparisons without reading the texts.
        std::stable_sort(sirali_.begin(), sirali_.end(), [](const Giris& a, const Giris& b) {
            // "Ayşe" and "Ayşen" share their first four units, so the full texts decide and the
            // shorter comes first. Entries with equal names keep the tree's order, as the sort is
            // stable.
            return a.onek != b.onek ? a.onek < b.onek : a.ad < b.ad;
        });
        // The lowered names in that order in one text, each after a separator, so that a
        // search is one scan of contiguous memory; lowered at once, then each name found
        // again by its separator (lowering may change a text's length).
        qsizetype boy = 0;
        for (const Giris& g : sirali_) boy += g.ad.size() + 1;
        QString adlar;
        adlar.reserve(boy);
        for (const Giris& g : sirali_) {
            adlar.append(QChar(u'\0'));
            adlar.append(g.ad);
        }
        // For the lowered names "ali" and "can" the text is \0ali\0can, 8 units long. baslar_
        // becomes 1, 5 and, from the closing entry, 9; name i therefore ends just before baslar_[i
        // + 1] - 1, which is 4 for the first and 8 for the second.
        tampon_ = kisi_listesi::kucukHarf(adlar);
        baslar_.reserve(sirali_.size() + 1);
        const QChar* harfler = tampon_.constData();
        for (qsizetype i = 0; i < tampon_.size(); ++i)
            if (harfler[i].isNull()) baslar_.push_back(i + 1);
        if (baslar_.size() != sirali_.size()) {
            // A name holding the separator itself: each is lowered on its own.
            tampon_.clear();
            baslar_.clear();
            for (const Giris& g : sirali_) {
                tampon_.append(QChar(u'\0'));
                baslar_.push_back(tampon_.size());
                // A separator within the name becomes a space, so that in tampon_ it stands only
                // between names.
                tampon_.append(kisi_listesi::kucukHarf(g.ad).replace(QChar(u'\0'), QChar(u' ')));
            }
        }
        baslar_.push_back(tampon_.size() + 1);  // where a next name would begin
    }
    const QString arama = arama_;
    arama_ = QString(u'\0');  // differs from any typed text, so the rows are chosen again
    suz(arama);
}

void BaglantiSeciciModeli::suz(const QString& metin) {
    if (metin == arama_) return;
    arama_ = metin;
    // The typed text goes through the same lowering as the names, otherwise the two could not be
    // compared unit by unit.
    const QString aranan = kisi_listesi::kucukHarf(metin);
    std::vector<quint32> yeni;
    yeni.reserve(kEnFazla);
    if (aranan.isEmpty()) {
        for (quint32 i = 0; i < sirali_.size() && yeni.size() < size_t(kEnFazla); ++i) yeni.push_back(i);
    } else {
        // The text is walked from front to back, so the hits come out already sorted and the walk
        // can stop at kEnFazla rows.
        const QStringMatcher bulucu(aranan);
        qsizetype bas = 0;
        while (yeni.size() < size_t(kEnFazla)) {
            const qsizetype yer = bulucu.indexIn(tampon_, bas);
            if (yer < 0) break;
            // The name the match begins in; a match running past its end is no match.
            const auto it = std::upper_bound(baslar_.begin(), baslar_.end(), yer);
            const size_t i = size_t(it - baslar_.begin()) - 1;
            const qsizetype son = baslar_[i + 1] - 1;
            if (yer >= baslar_[i] && yer + aranan.size() <= son) {
                yeni.push_back(quint32(i));
                // Goes on at the end of this name, so a name holding the text twice is listed
                // once.
                bas = son;
            } else {
                bas = yer + 1;
            }
        }
    }
    // A keystroke that leaves the same rows causes no reset, which would cost the view its current
    // row.
    if (yeni == gorunen_) return;
    beginResetModel();
    gorunen_ = std::move(yeni);
    endResetModel();
}

qint64 BaglantiSeciciModeli::kimlik(int satir) const {
    // 0 stands for no such row.
    if (satir < 0 || size_t(satir) >= gorunen_.size() || !veri_) return 0;
    // A row leads to its person in three hops: gorunen_ gives the position in sirali_, whose kayit
    // gives the position in the tree's list.
    return veri_->kisiler()[sirali_[gorunen_[size_t(satir)]].kayit].kimlik("id");
}

int BaglantiSeciciModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(gorunen_.size());
}

QVariant BaglantiSeciciModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || size_t(i.row()) >= gorunen_.size() || !veri_) return {};
    const Giris& g = sirali_[gorunen_[size_t(i.row())]];
    const Kayit& k = veri_->kisiler()[g.kayit];
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return g.ad;
        case KimlikRol:
            return k.kimlik("id");
        case BasHarfRol:
            return yardimci::bas(k);
        case FotoRol: {
            const qint64 id = k.kimlik("id");
            // The delegate reads this role while painting, so a photo is asked for once its row is
            // drawn. Until it arrives the pixmap is null; fotoGeldi() then has the row painted
            // again.
            resimler_->iste(id, k);
            return resimler_->resim(id, k);
        }
        default:
            return {};
    }
}

void BaglantiSeciciModeli::fotoGeldi(qint64 kisiId) {
    // At most kEnFazla rows are walked. A photo arriving for a person the search has since hidden
    // matches no row and changes nothing.
    for (int r = 0; r < rowCount(); ++r)
        if (kimlik(r) == kisiId) {
            const QModelIndex i = index(r);
            Q_EMIT dataChanged(i, i, {FotoRol});
        }
}

namespace {
QFont adYazisi() { return tema::cizimYazisi(tema::Rol::Govde); }
}  // namespace

QSize BaglantiSeciciSatiri::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex&) const {
    // The taller of the picture, 2 * 18 = 36, and the text line decides; rounding up keeps a
    // fractional font height from being cut.
    const qreal yukseklik = std::max(2 * kAvatarBoyut, QFontMetricsF(adYazisi()).height());
    return {secenek.rect.width(), int(std::ceil(yukseklik)) + 2 * tema::aralik::kucuk};
}

void BaglantiSeciciSatiri::paint(QPainter* p, const QStyleOptionViewItem& secenek,
                                 const QModelIndex& i) const {
    const QRect satir = secenek.rect;
    const Qt::LayoutDirection yon = secenek.direction;
    // All positions below are worked out left to right and mirrored here within the row for a
    // right-to-left layout.
    auto ayna = [&](const QRectF& r) { return QRectF(QStyle::visualRect(yon, satir, r.toAlignedRect())); };
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setLayoutDirection(yon);
    if (secenek.state & (QStyle::State_MouseOver | QStyle::State_HasFocus)) {
        QColor vurgu = tema::renk::acikYesil;
        // A pressed row gets the full colour, a hovered or focused one 60 % of it.
        vurgu.setAlphaF(secenek.state & QStyle::State_Sunken ? 1.0 : 0.6);
        p->fillRect(satir, vurgu);
    }
    const qreal orta = satir.top() + satir.height() / 2.0;
    const qreal kenar = tema::aralik::genis;
    const QRectF avatar =
        ayna(QRectF(satir.left() + kenar, orta - kAvatarBoyut, 2 * kAvatarBoyut, 2 * kAvatarBoyut));
    avatar::ciz(*p, avatar.center(), kAvatarBoyut, i.data(BaglantiSeciciModeli::BasHarfRol).toString(),
                i.data(BaglantiSeciciModeli::FotoRol).value<QPixmap>());
    const qreal metinSol = satir.left() + kenar + 2 * kAvatarBoyut + kenar;
    // What remains after the picture and its margins; never below zero, even in a very narrow row.
    const qreal genislik = std::max<qreal>(0, satir.right() - kenar - metinSol);
    const QFont y = adYazisi();
    p->setFont(y);
    p->setPen(tema::renk::metin);
    p->drawText(ayna(QRectF(metinSol, satir.top(), genislik, satir.height())),
                Qt::AlignLeading | Qt::AlignVCenter,
                QFontMetricsF(y).elidedText(i.data(Qt::DisplayRole).toString(), Qt::ElideRight, genislik));
    p->restore();
}

// Dereferences b.bicim, so it must be set; sec() checks that before it creates the picker.
BaglantiSecici::BaglantiSecici(Baglam& b, QWidget* ebeveyn)
    : QWidget(ebeveyn), model_(new BaglantiSeciciModeli(*b.bicim, b.gorseller, this)) {
    setObjectName(QStringLiteral("baglantiSecici"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, 0);
    duzen->setSpacing(tema::aralik::kucuk);
    const QString ipucu = dil::ce(QStringLiteral("Kişi ara…"));
    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(QStringLiteral("kisiAra"));
    arama_->yerTutucuAta(ipucu);
    duzen->addWidget(arama_);
    liste_ = new ListeGorunumu(this);
    liste_->setObjectName(QStringLiteral("baglantiKisileri"));
    liste_->setAccessibleName(ipucu);
    liste_->anahtarRolAta(BaglantiSeciciModeli::KimlikRol);
    liste_->sayfaListesiKur();
    liste_->setModel(model_);
    liste_->setItemDelegate(new BaglantiSeciciSatiri(liste_));
    duzen->addWidget(liste_, 1);
    arama_->listeyeBagla(liste_);
    if (b.durum) model_->veriAyarla(b.durum->veri());
    connect(arama_, &QLineEdit::textChanged, model_, &BaglantiSeciciModeli::suz);
    // Enter takes the current row, or the first when none is current. With an empty list
    // satirSec() drops row 0 by its range check.
    connect(arama_, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex i = liste_->currentIndex();
        satirSec(i.isValid() ? i.row() : 0);
    });
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { satirSec(i.row()); });
}

void BaglantiSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    arama_->setFocus();
}

void BaglantiSecici::satirSec(int satir) {
    if (satir < 0 || satir >= model_->rowCount()) return;
    Q_EMIT kisiSecildi(model_->kimlik(satir));
}

namespace baglanti_secici {

// The session's context outlives every sheet.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
QCoro::Task<std::optional<qint64>> sec(Baglam& b, QWidget* sahip) {
    QPointer<QWidget> acik(sahip);
    if (!acik || !b.sunum || !b.bicim) co_return std::nullopt;
    auto* secici = new BaglantiSecici(b);
    // Multiplied before dividing, as these are whole numbers: a window 800 high gives 640.
    secici->setFixedHeight(acik->window()->height() * 8 / 10);
    QObject::connect(secici, &BaglantiSecici::kisiSecildi, secici,
                     [secici](qint64 id) { Gezgin::kapat(secici, QVariant::fromValue(id)); });
    // Closes the sheet when its owner goes, so that the await below ends. secici is the context of
    // both connections, so they end with it.
    QObject::connect(acik.data(), &QObject::destroyed, secici, [secici] { Gezgin::kapat(secici); });
    const QVariant secim = co_await b.sunum->altPanel(secici);
    // Only a choice closes the sheet with a qint64, so any other type means that nobody was
    // picked. The owner is checked again because it may have gone during the wait.
    if (!acik || secim.typeId() != QMetaType::LongLong) co_return std::nullopt;
    co_return secim.toLongLong();
}

}  // namespace baglanti_secici
