/*
 * Rebuilds the page whenever something it depends on changes: the filter, the search text, the
 * sort order and the tree data each end in yenidenKur, and kur then loads the model, narrows it
 * and lays out the bar, search field, chips, count and list. The search field, the list view and
 * the model are made once in the constructor and reused by each build, so typed text and sort
 * order outlive the page around them. Rows and the add button open other screens by name through
 * ekran_acicilar, and acicilariKaydet registers this screen the same way.
 */
#include "ekranlar/agac/kisiler_ekrani.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/bekci.h"
#include "core/dil.h"
#include "core/durum.h"
#include "core/ekran_acicilar.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/tema.h"
#include "widgets/ust_bar.h"
#include "ekranlar/agac/kisi_listesi.h"
#include "ekranlar/agac/kisi_satiri.h"
#include "widgets/bos_durum.h"

namespace {

constexpr int kAltBosluk = 90;  // below the last row, so the add button never covers it

// The list: single click or Enter opens a row; it scrolls on past the last row by kAltBosluk.
class KisiListeGorunumu : public QListView {
public:
    KisiListeGorunumu() {
        setUniformItemSizes(true);
        // Pixel steps are what make the range set in updateGeometries valid; per-item scrolling
        // would count that range in rows.
        setVerticalScrollMode(ScrollPerPixel);
        setSelectionMode(NoSelection);
        setEditTriggers(NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setMouseTracking(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    }
    // The scheduling call is protected in Qt's item view, so this opens it to kur. The layout is
    // deferred, and with it the new scroll range.
    void yerlesimYenile() { scheduleDelayedItemsLayout(); }

protected:
    // Widens the range the base class has just computed, so the base call must come first. With no
    // model or no rows the base range stands.
    void updateGeometries() override {
        QListView::updateGeometries();
        const int satirlar = model() ? model()->rowCount() : 0;
        if (satirlar == 0) return;
        // One row's height stands for all, which holds because the item sizes are uniform. 20 rows
        // of 60 pixels give 20 * 60 + 90 = 1290; in a viewport 600 high the bar then runs from 0
        // to 690. Content shorter than the viewport gives 0, never a negative range.
        const int icerik = satirlar * sizeHintForRow(0) + kAltBosluk;
        verticalScrollBar()->setRange(0, std::max(0, icerik - viewport()->height()));
    }
    // Enter is turned into the clicked signal, so keyboard and mouse share the one handler
    // connected in the constructor. Without a current row the key goes on to the base class.
    void keyPressEvent(QKeyEvent* olay) override {
        if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && currentIndex().isValid()) {
            Q_EMIT clicked(currentIndex());
            return;
        }
        QListView::keyPressEvent(olay);
    }
};

// Keeps a floating button at the bottom end corner of its parent.
class KoseYerlestirici : public QObject {
public:
    // The button must already have a parent, since its resize events are what this watches. Being
    // the button's child, the helper is deleted together with it and needs no owner elsewhere.
    KoseYerlestirici(QWidget* dugme) : QObject(dugme), dugme_(dugme) { dugme->parentWidget()->installEventFilter(this); }
    void yerlestir() {
        QWidget* ust = dugme_->parentWidget();
        const QSize b = dugme_->size();
        const int y = ust->height() - b.height() - 16;
        // move() takes plain left-based coordinates that Qt does not mirror, so right-to-left is
        // handled here. In a parent 400 wide and 600 high, a 56 pixel button lands at x 328, y
        // 528, or at x 16 when the layout runs right to left.
        const int x = ust->layoutDirection() == Qt::RightToLeft ? 16 : ust->width() - b.width() - 16;
        dugme_->move(x, y);
        dugme_->raise();
    }

protected:
    // Returning false lets the parent handle its own event as usual; this only listens.
    bool eventFilter(QObject*, QEvent* olay) override {
        if (olay->type() == QEvent::Resize || olay->type() == QEvent::LayoutDirectionChange) yerlestir();
        return false;
    }

private:
    QWidget* dugme_;
};

}  // namespace

KisilerEkrani::KisilerEkrani(Durum* durum, QString filtre, QWidget* ebeveyn)
    : Ekran(ebeveyn), durum_(durum), ilkFiltre_(std::move(filtre)), model_(new KisiListesiModeli(this)) {
    setObjectName(QStringLiteral("kisilerEkrani"));
    aramaGirdi_ = kalici(new QLineEdit);
    aramaGirdi_->setObjectName(QStringLiteral("aramaGirdi"));
    aramaGirdi_->setClearButtonEnabled(true);
    aramaGirdi_->addAction(tema::ikon(tema::glif::ara, tema::renk::gri), QLineEdit::LeadingPosition);
    // Each edit of the text rebuilds the page, which works only because the field itself is not
    // part of what is rebuilt.
    connect(aramaGirdi_, &QLineEdit::textChanged, this, &KisilerEkrani::aramaDegisti);

    auto* liste = new KisiListeGorunumu;
    liste_ = kalici(liste);
    liste_->setObjectName(QStringLiteral("kisiListesi"));
    liste_->setModel(model_);
    liste_->setItemDelegate(new KisiSatiri(liste_));
    // Receives mouse clicks and the clicks made from Enter. The row number is turned into the
    // person's key at that moment, so it is read against the model's present filter and order.
    connect(liste_, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        ekran_acicilar::ac(ekran_acicilar::ad::kisiProfil, this, model_->kimlik(i.row()));
    });

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut works only while focus is on this screen or inside it, so other screens can
    // have their own F5.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { gorev::baslat(yenile()); });

    // A screen without a Durum is allowed: it then shows an empty list, a disabled refresh button
    // and no add button.
    if (durum_) {
        connect(durum_, &Durum::degisti, this, &KisilerEkrani::yenidenKur);
        connect(durum_, &Durum::yaziOlcekDegisti, this, &KisilerEkrani::yenidenKur);
    }
}

// Until a chip is chosen this answers the constructor's key. After filtreSec has stored another,
// ilkFiltre_ is not looked at again.
QString KisilerEkrani::filtre() {
    // The key given at construction is read once, when first needed.
    if (!f_) f_ = ilkFiltre_;
    return *f_;
}

bool KisilerEkrani::dogumSirasi() const { return model_->dogumSirasi(); }

void KisilerEkrani::filtreSec(const QString& anahtar) {
    f_ = anahtar;
    yenidenKur();
}

void KisilerEkrani::aramaDegisti(const QString& metin) {
    // The text is normalised once here, so kur can hand it to the model as it is. "  Ali " becomes
    // "ali", and blanks alone become an empty search.
    arama_ = kisi_listesi::kucukHarf(metin.trimmed());
    yenidenKur();
}

// A second call during a running refresh ends at once, so the button and F5 cannot start two. The
// holder gets the flag and a callback that rebuilds the page, because the refresh button's enabled
// state is read from yenileniyor_ only in kur.
QCoro::Task<> KisilerEkrani::yenile() {
    if (!durum_ || yenileniyor_) co_return;
    MesgulTutucu mesgul(this, yenileniyor_, [this] { yenidenKur(); });
    co_await durum_->yenile();
}

void KisilerEkrani::kur(QWidget* sayfa) {
    // Data first, then the filter: the row count taken further down must be that of the narrowed
    // list.
    model_->veriAyarla(durum_ ? durum_->veri() : nullptr);
    model_->suz(filtre(), arama_);
    // The cast holds because the constructor gives liste_ no other type. A fresh layout is asked
    // for since the view outlives the page and may still have the geometry of the former rows.
    static_cast<KisiListeGorunumu*>(liste_)->yerlesimYenile();
    liste_->viewport()->update();

    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    // App bar. Pushed from the home screen it has a way back; as a tab it has none.
    if (auto* g = Gezgin::kok(); g && g->ust() != g->kokIcerik() && (g->ust() == this || g->ust()->isAncestorOf(this)))
        itilmis_ = true;
    // itilmis_ is set but never cleared. If the page is rebuilt while another screen lies on top,
    // the test above fails, and the remembered value still keeps the way back.
    auto* bar = new UstBar(dil::ce(QStringLiteral("Kişiler")), itilmis_, sayfa);
    bar->baslik()->setObjectName(QStringLiteral("baslik"));
    auto* yenileDugmesi = bar->dugmeEkle(QStringLiteral("yenileDugmesi"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    yenileDugmesi->setEnabled(durum_ && !yenileniyor_);
    connect(yenileDugmesi, &QToolButton::clicked, this, [this] { gorev::baslat(yenile()); });
    duzen->addWidget(bar);

    // Search.
    const QString ipucu = dil::ce(QStringLiteral("İsim ara…"));
    aramaGirdi_->setPlaceholderText(ipucu);
    aramaGirdi_->setAccessibleName(ipucu);
    auto* aramaKutusu = new QWidget(sayfa);
    auto* ad = new QHBoxLayout(aramaKutusu);
    ad->setContentsMargins(16, 12, 16, 4);
    ad->addWidget(aramaGirdi_);
    duzen->addWidget(aramaKutusu);

    // Filter chips, scrolling sideways.
    auto* serit = new QScrollArea(sayfa);
    serit->setObjectName(QStringLiteral("filtreSeridi"));
    serit->setFixedHeight(48);
    serit->setFrameShape(QFrame::NoFrame);
    serit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    serit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    serit->setWidgetResizable(true);
    // A thin bar: chips scroll sideways by wheel or drag without a bulky scroll bar.
    serit->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                        "QScrollBar:horizontal { height: 4px; background: transparent; }"
                                        "QScrollBar::handle:horizontal { background: %1; border-radius: 2px; }"
                                        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
                             .arg(tema::renk::kenar.name()));
    auto* cipler = new QWidget;
    cipler->setObjectName(QStringLiteral("cipler"));
    cipler->setStyleSheet(QStringLiteral("#cipler { background: transparent; }"));
    auto* cd = new QHBoxLayout(cipler);
    cd->setContentsMargins(16, 0, 16, 0);
    cd->setSpacing(8);
    const QString secili = filtre();
    // The chips are made anew on each build, so the checked state comes from the stored key and
    // not from the button that was pressed.
    for (const auto& [anahtar, etiket] : kisi_listesi::filtreler()) {
        auto* cip = new QPushButton(dil::ce(etiket), cipler);
        cip->setObjectName(QStringLiteral("cip_") + anahtar);
        tema::turAta(cip, tema::Tur::Cip);
        cip->setCheckable(true);
        cip->setChecked(anahtar == secili);
        cip->setCursor(Qt::PointingHandCursor);
        if (anahtar == secili)
            cip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-color: %1; }")
                                   .arg(tema::renk::yesil.name(), tema::renk::beyaz.name()));
        else
            cip->setStyleSheet(QStringLiteral("QPushButton { color: %1; }").arg(tema::renk::metin.name()));
        // The key is copied into the handler, which runs long after the loop variable is gone.
        connect(cip, &QPushButton::clicked, this, [this, k = anahtar] { filtreSec(k); });
        cd->addWidget(cip);
    }
    cd->addStretch();
    serit->setWidget(cipler);
    duzen->addWidget(serit);

    // Count and sort.
    const int n = model_->rowCount();
    auto* satir = new QWidget(sayfa);
    auto* sd = new QHBoxLayout(satir);
    sd->setContentsMargins(16, 0, 8, 0);
    auto* sayac = new QLabel(dil::ce(QStringLiteral("{n} kişi bulundu"), {{QStringLiteral("n"), QString::number(n)}}), satir);
    sayac->setObjectName(QStringLiteral("sayac"));
    sayac->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::gri.name()));
    sd->addWidget(sayac, 1);
    // The label names the order in force, not the one a click would switch to.
    auto* sirala = new QPushButton(model_->dogumSirasi() ? dil::ce(QStringLiteral("Doğum")) : QStringLiteral("A-Z"), satir);
    sirala->setObjectName(QStringLiteral("siralaDugmesi"));
    tema::turAta(sirala, tema::Tur::MetinDugme);
    sirala->setIcon(tema::ikon(tema::glif::sirala));
    sirala->setIconSize(QSize(18, 18));
    connect(sirala, &QPushButton::clicked, this, [this] {
        model_->dogumSirasiAyarla(!model_->dogumSirasi());
        yenidenKur();
    });
    sd->addWidget(sirala);
    duzen->addWidget(satir);

    // The list, or the empty state, with the add button floating over it.
    auto* alan = new QWidget(sayfa);
    alan->setObjectName(QStringLiteral("listeAlani"));
    auto* ld = new QVBoxLayout(alan);
    ld->setContentsMargins(0, 0, 0, 0);
    // With no match the list is left out of the layout and the empty state takes its place; the
    // view itself is kept for a later build that has rows.
    if (n > 0) {
        liste_->setAccessibleName(dil::ce(QStringLiteral("Kişiler")));
        ld->addWidget(liste_);
    } else {
        ld->addSpacing(80);
        ld->addWidget(new BosDurum(tema::glif::kisiAra, dil::ce(QStringLiteral("Kişi bulunamadı.")), nullptr, alan));
        ld->addStretch();
    }
    duzen->addWidget(alan, 1);

    if (durum_ && durum_->rolSv() >= 2) {
        // The button is a child of the area but in no layout, so it floats over the rows and
        // KoseYerlestirici alone places it.
        auto* ekle = new QToolButton(alan);
        ekle->setObjectName(QStringLiteral("ekleDugmesi"));
        const QString ipucuEkle = dil::ce(QStringLiteral("Yeni üye ekle"));
        ekle->setToolTip(ipucuEkle);
        ekle->setAccessibleName(ipucuEkle);
        ekle->setIcon(tema::ikon(tema::glif::kisiEkle, tema::renk::beyaz));
        ekle->setIconSize(QSize(24, 24));
        // The size must be fixed before the button is placed, because the corner is computed from
        // it.
        ekle->setFixedSize(56, 56);
        ekle->setCursor(Qt::PointingHandCursor);
        ekle->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 16px; }"
                                           "QToolButton:hover { background: %2; }")
                                .arg(tema::renk::bakir.name(), tema::renk::bakir.lighter(112).name()));
        connect(ekle, &QToolButton::clicked, this, [this] {
            ekran_acicilar::ac(ekran_acicilar::ad::kisiForm, this, ekran_acicilar::KisiFormIstegi{});
        });
        (new KoseYerlestirici(ekle))->yerlestir();
    }
}

namespace kisiler_ekrani {

void acicilariKaydet(Durum* durum) {
    // The opener is stored and may run much later; the weak pointer lets it do nothing once the
    // Durum is gone.
    QPointer<Durum> d(durum);
    ekran_acicilar::kaydet(ekran_acicilar::ad::kisiler, [d](QWidget*, const std::any& arguman) {
        auto* g = Gezgin::kok();
        if (!g || !d) return;
        // The pointer form of any_cast gives null for an empty argument or another type instead of
        // throwing. Such a call, like one with an empty string, opens the list with "tumu".
        const QString* filtre = std::any_cast<QString>(&arguman);
        const QString anahtar = filtre && !filtre->isEmpty() ? *filtre : QStringLiteral("tumu");
        gorev::baslat(g->push(new KisilerEkrani(d, anahtar)));
    });
}

}  // namespace kisiler_ekrani
