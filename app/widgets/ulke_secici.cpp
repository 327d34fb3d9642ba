/*
 * Shows a searchable country list and returns the chosen row's index in the country table. Typing
 * refills the model with the matching table indices, and the delegate draws each row from the
 * model's roles. A click, an activation or Enter all go through satirSec, which turns the visible
 * row into a table index and emits it. The coroutine at the end puts the widget in a sheet, closes
 * the sheet with that index and hands it to the caller, or nothing when no choice was made or the
 * opening field is gone.
 */
#include "widgets/ulke_secici.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "widgets/arama_girdisi.h"
#include "widgets/telefon_girdi.h"

using namespace Qt::StringLiterals;

// The rows the current search finds, in table order.
class UlkeModeli : public QAbstractListModel {
public:
    enum { BayrakRolu = Qt::UserRole + 1, KodRolu, SiraRolu };

    explicit UlkeModeli(QObject* ebeveyn) : QAbstractListModel(ebeveyn), siralar_(telefon_girdi::ara({})) {}

    void ara(const QString& arama) {
        // The reset makes the view drop its current row, which belonged to the old result.
        beginResetModel();
        siralar_ = telefon_girdi::ara(arama);
        endResetModel();
    }

    int rowCount(const QModelIndex& ust = {}) const override {
        return ust.isValid() ? 0 : int(siralar_.size());
    }

    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || i.row() >= siralar_.size()) return {};
        // Two steps: the visible row gives a table index, and that gives the country. If a search
        // leaves table rows 3 and 17, visible row 1 is table row 17, which is also what SiraRolu
        // returns.
        const telefon_girdi::Ulke& u = telefon_girdi::ulkeTablosu()[siralar_[i.row()]];
        switch (rol) {
            case Qt::DisplayRole:
                return u.ad;
            case Qt::AccessibleTextRole:
                return QString(u.ad + u" +"_s + u.kod);
            case BayrakRolu:
                return telefon_girdi::bayrak(u.iso);
            case KodRolu:
                return QString(u'+' + u.kod);
            case SiraRolu:
                return siralar_[i.row()];
            default:
                return {};
        }
    }

private:
    QList<int> siralar_;
};

namespace {

// Flag, name, and the dial code in grey at the trailing edge.
class UlkeCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& i) const override {
        return {QStyledItemDelegate::sizeHint(secenek, i).width(), 48};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& i) const override {
        QStyleOptionViewItem o = secenek;
        initStyleOption(&o, i);
        // With the text emptied the style paints only the row's background and selection; the
        // texts are drawn below in their own places.
        o.text.clear();
        QStyle* stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);  // background, selection

        const QRect r = o.rect;
        // Takes x from the leading edge; visualRect mirrors it in right-to-left layouts.
        auto yer = [&](int x, int genislik) {
            return QStyle::visualRect(o.direction, r, QRect(r.left() + x, r.top(), genislik, r.height()));
        };
        const QString kod = i.data(UlkeModeli::KodRolu).toString();
        const QFontMetrics olcu(o.font);
        const int kodGenisligi = olcu.horizontalAdvance(kod);
        const int bayrakGenisligi = 32, kenar = 16, ara = 12;
        const int adX = kenar + bayrakGenisligi + ara;
        // In a row 320 wide with a code 30 wide, the name starts at 60 and gets 202, ending 12
        // before the code at 274. In a very narrow row it is held at 0 instead of going negative.
        const int adGenisligi = std::max(0, r.width() - adX - ara - kodGenisligi - kenar);

        p->save();
        p->setFont(tema::bayrakYazisi(o.font, tema::Bayrak::Satir));
        p->drawText(yer(kenar, bayrakGenisligi), Qt::AlignCenter, i.data(UlkeModeli::BayrakRolu).toString());
        p->setFont(o.font);
        const bool secili = o.state & QStyle::State_Selected;
        p->setPen(o.palette.color(secili ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(yer(adX, adGenisligi), Qt::AlignLeading | Qt::AlignVCenter,
                    olcu.elidedText(i.data().toString(), Qt::ElideRight, adGenisligi));
        p->setPen(secili ? o.palette.color(QPalette::HighlightedText) : tema::renk::gri);
        p->drawText(yer(r.width() - kenar - kodGenisligi, kodGenisligi), Qt::AlignTrailing | Qt::AlignVCenter,
                    kod);
        p->restore();
    }
};

}  // namespace

UlkeSecici::UlkeSecici(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(u"ulkeSecici"_s);
    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(u"ulkeArama"_s);
    arama_->setMinimumHeight(40);

    model_ = new UlkeModeli(this);
    liste_ = new QListView(this);
    liste_->setObjectName(u"ulkeListesi"_s);
    liste_->setModel(model_);
    liste_->setItemDelegate(new UlkeCizici(liste_));
    // Holds because the delegate gives every row the height 48, and spares the view from measuring
    // each one.
    liste_->setUniformItemSizes(true);
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    arama_->listeyeBagla(liste_, AramaGirdisi::Oklar::ListedeYuru);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 0, 16, 0);
    duzen->setSpacing(8);
    duzen->addWidget(arama_);
    duzen->addWidget(liste_, 1);

    connect(arama_, &QLineEdit::textChanged, this, [this](const QString& metin) { model_->ara(metin); });
    connect(arama_, &QLineEdit::returnPressed, this, [this] {
        // Enter picks the highlighted row, or the first one found.
        const QModelIndex i = liste_->currentIndex();
        // With nothing found, row 0 does not exist; satirSec turns it away and the sheet stays
        // open.
        satirSec(i.isValid() ? i.row() : 0);
    });
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { satirSec(i.row()); });
    connect(liste_, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { satirSec(i.row()); });
    metinleriKur();
}

void UlkeSecici::metinleriKur() {
    const QString ipucu = dil::ce(u"Ülke ya da kod ara…"_s);
    arama_->yerTutucuAta(ipucu);
    liste_->setAccessibleName(dil::ce(u"Ülkeler"_s));
}

void UlkeSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    // The user can type a search at once, without clicking the field first.
    arama_->setFocus();
}

void UlkeSecici::satirSec(int satir) {
    if (satir < 0 || satir >= model_->rowCount()) return;
    // Emits the table index, as the visible row number means nothing once the search changes.
    Q_EMIT secildi(model_->index(satir).data(UlkeModeli::SiraRolu).toInt());
}

namespace ulke_secici {

// The session's presenter outlives every sheet.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
QCoro::Task<std::optional<int>> sec(Sunum& sunum, QWidget* sahip) {
    // The owner may be destroyed during the wait below, so it is followed by a guarded pointer and
    // tested again afterwards.
    QPointer<QWidget> acik(sahip);
    if (!acik) co_return std::nullopt;
    auto* secici = new UlkeSecici;
    // Eight tenths of the window's height, 640 for a window of 800, taken once on opening. The
    // fixed height also keeps the sheet from shrinking as a search shortens the list.
    secici->setFixedHeight(acik->window()->height() * 8 / 10);
    QObject::connect(secici, &UlkeSecici::secildi, secici,
                     [secici](int sira) { Gezgin::kapat(secici, sira); });
    // The sheet goes with the field that opened it.
    QObject::connect(acik.data(), &QObject::destroyed, secici, [secici] { Gezgin::kapat(secici); });
    const QVariant secim = co_await sunum.altPanel(secici);
    // Only an int counts as a choice. Index 0 is a valid one, so the type is tested and not the
    // value.
    if (!acik || secim.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return secim.toInt();
}

}  // namespace ulke_secici
