#include "widgets/ulke_secici.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/model/dil.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "widgets/telefon_girdi.h"

using namespace Qt::StringLiterals;

// The rows the current search finds, in table order.
class UlkeModeli : public QAbstractListModel {
public:
    enum { BayrakRolu = Qt::UserRole + 1, KodRolu, SiraRolu };

    explicit UlkeModeli(QObject* ebeveyn) : QAbstractListModel(ebeveyn), _siralar(telefon_girdi::ara({})) {}

    void ara(const QString& arama) {
        beginResetModel();
        _siralar = telefon_girdi::ara(arama);
        endResetModel();
    }

    int rowCount(const QModelIndex& ust = {}) const override {
        return ust.isValid() ? 0 : int(_siralar.size());
    }

    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || i.row() >= _siralar.size()) return {};
        const telefon_girdi::Ulke& u = telefon_girdi::ulkeTablosu()[_siralar[i.row()]];
        switch (rol) {
            case Qt::DisplayRole:
                return u.ad;
            case Qt::AccessibleTextRole:
                return u.ad + u" +"_s + u.kod;
            case BayrakRolu:
                return telefon_girdi::bayrak(u.iso);
            case KodRolu:
                return QString(u'+' + u.kod);
            case SiraRolu:
                return _siralar[i.row()];
            default:
                return {};
        }
    }

private:
    QList<int> _siralar;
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
        o.text.clear();
        QStyle* stil = o.widget ? o.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);  // background, selection

        const QRect r = o.rect;
        auto yer = [&](int x, int genislik) {
            return QStyle::visualRect(o.direction, r, QRect(r.left() + x, r.top(), genislik, r.height()));
        };
        const QString kod = i.data(UlkeModeli::KodRolu).toString();
        const QFontMetrics olcu(o.font);
        const int kodGenisligi = olcu.horizontalAdvance(kod);
        const int bayrakGenisligi = 32, kenar = 16, ara = 12;
        const int adX = kenar + bayrakGenisligi + ara;
        const int adGenisligi = std::max(0, r.width() - adX - ara - kodGenisligi - kenar);

        p->save();
        QFont bayrakYazisi = o.font;
        bayrakYazisi.setFamilies({u"Noto Color Emoji"_s});
        bayrakYazisi.setPointSizeF(16);
        p->setFont(bayrakYazisi);
        p->drawText(yer(kenar, bayrakGenisligi), Qt::AlignCenter, i.data(UlkeModeli::BayrakRolu).toString());
        p->setFont(o.font);
        const bool secili = o.state & QStyle::State_Selected;
        p->setPen(o.palette.color(secili ? QPalette::HighlightedText : QPalette::Text));
        p->drawText(yer(adX, adGenisligi), Qt::AlignLeading | Qt::AlignVCenter,
                    olcu.elidedText(i.data().toString(), Qt::ElideRight, adGenisligi));
        p->setPen(secili ? o.palette.color(QPalette::HighlightedText) : QColor(0x75, 0x75, 0x75));
        p->drawText(yer(r.width() - kenar - kodGenisligi, kodGenisligi), Qt::AlignTrailing | Qt::AlignVCenter,
                    kod);
        p->restore();
    }
};

QIcon aramaSimgesi() {
    QPixmap resim(QSize(24, 24) * qApp->devicePixelRatio());
    resim.setDevicePixelRatio(qApp->devicePixelRatio());
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    QFont simge(u"Material Icons"_s);
    simge.setPixelSize(20);
    p.setFont(simge);
    p.setPen(QColor(0x75, 0x75, 0x75));
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString(QChar(0xE8B6)));  // search
    return QIcon(resim);
}

}  // namespace

UlkeSecici::UlkeSecici(QWidget* ebeveyn) : QWidget(ebeveyn) {
    setObjectName(u"ulkeSecici"_s);
    _arama = new QLineEdit(this);
    _arama->setObjectName(u"ulkeArama"_s);
    _arama->setClearButtonEnabled(true);
    _arama->addAction(aramaSimgesi(), QLineEdit::LeadingPosition);
    _arama->setMinimumHeight(40);
    _arama->installEventFilter(this);

    _model = new UlkeModeli(this);
    _liste = new QListView(this);
    _liste->setObjectName(u"ulkeListesi"_s);
    _liste->setModel(_model);
    _liste->setItemDelegate(new UlkeCizici(_liste));
    _liste->setUniformItemSizes(true);
    _liste->setFrameShape(QFrame::NoFrame);
    _liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(16, 0, 16, 0);
    duzen->setSpacing(8);
    duzen->addWidget(_arama);
    duzen->addWidget(_liste, 1);

    connect(_arama, &QLineEdit::textChanged, this, [this](const QString& metin) { _model->ara(metin); });
    connect(_arama, &QLineEdit::returnPressed, this, [this] {
        // Enter picks the highlighted row, or the first one found.
        const QModelIndex i = _liste->currentIndex();
        satirSec(i.isValid() ? i.row() : 0);
    });
    connect(_liste, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { satirSec(i.row()); });
    connect(_liste, &QAbstractItemView::activated, this, [this](const QModelIndex& i) { satirSec(i.row()); });
    metinleriKur();
}

void UlkeSecici::metinleriKur() {
    const QString ipucu = dil::ce(u"Ülke ya da kod ara…"_s);
    _arama->setPlaceholderText(ipucu);
    _arama->setAccessibleName(ipucu);
    _liste->setAccessibleName(dil::ce(u"Ülkeler"_s));
}

void UlkeSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    _arama->setFocus();
}

bool UlkeSecici::eventFilter(QObject* nesne, QEvent* olay) {
    // Up and down walk the list while the search keeps the keyboard.
    if (nesne == _arama && olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if ((tus == Qt::Key_Down || tus == Qt::Key_Up) && _model->rowCount() > 0) {
            const int simdiki = _liste->currentIndex().isValid() ? _liste->currentIndex().row() : -1;
            const int yeni = std::clamp(simdiki + (tus == Qt::Key_Down ? 1 : -1), 0, _model->rowCount() - 1);
            _liste->setCurrentIndex(_model->index(yeni));
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

void UlkeSecici::satirSec(int satir) {
    if (satir < 0 || satir >= _model->rowCount()) return;
    Q_EMIT secildi(_model->index(satir).data(UlkeModeli::SiraRolu).toInt());
}

namespace ulke_secici {

QCoro::Task<std::optional<int>> sec(Sunum& sunum, QWidget* sahip) {
    QPointer<QWidget> acik(sahip);
    if (!acik) co_return std::nullopt;
    auto* secici = new UlkeSecici;
    secici->setFixedHeight(acik->window()->height() * 8 / 10);
    QObject::connect(secici, &UlkeSecici::secildi, secici,
                     [secici](int sira) { Gezgin::kapat(secici, sira); });
    // The sheet goes with the field that opened it.
    QObject::connect(acik.data(), &QObject::destroyed, secici, [secici] { Gezgin::kapat(secici); });
    const QVariant secim = co_await sunum.altPanel(secici);
    if (!acik || secim.typeId() != QMetaType::Int) co_return std::nullopt;
    co_return secim.toInt();
}

}  // namespace ulke_secici
