/*
 * Shows a family tree on a canvas and turns the chosen root, the number of generations and taps on
 * cards into layouts and views. Changes of state or choice meet in guncelle, which finds the root
 * with kokBul and gets a layout, at once for a small tree or in the background for a large one.
 * duzenKur stores the layout with its source, and sahneKur draws the cards from that pair.
 * gorunumUygula then fits or centres the view, or holds it back until the canvas has a size.
 * ozetGoster opens a card's summary sheet and acts on the word it closes with.
 */
#include "ekranlar/agac/agac_ekrani.h"

#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

using namespace agac_duzen;

namespace {

// One source for the root choice's keys: the constructor binds them and ciplerGuncelle shows them
// in the chips' tooltips, so the two cannot drift apart.
QKeySequence kokTuslari() { return QKeySequence(Qt::CTRL | Qt::Key_F); }

// What the summary sheet's buttons ask for once it has closed.
const QString profilAc = QStringLiteral("profil");
const QString buradanBaslat = QStringLiteral("kok");
// A relation key follows the prefix, as in "akraba:baba"; ozetGoster cuts the prefix off again
// before it calls akrabaEkle.
const QString akrabaOnek = QStringLiteral("akraba:");

// Buttons side by side that go on to a new row where the width ends (8 apart both ways),
// each at its own width, in the page's direction. A button wider than the whole row has its
// words cut with an ellipsis, the whole of them as its tooltip.
class SaranSira : public QWidget {
public:
    static constexpr int kAra = 8;
    explicit SaranSira(QWidget* ebeveyn) : QWidget(ebeveyn) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // A layout asks heightForWidth only of a widget whose size policy says so, and the number
        // of rows here depends on the width.
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // The button's text at this moment is kept as its whole words. diz writes the label from that
    // copy, so a text set on the button later from outside is replaced at the next placing.
    void ekle(QPushButton* d) {
        d->setParent(this);
        ogeler_.append({d, d->text()});
        updateGeometry();
    }
    // The wish is one row with every button at its full width; the gap is added from the second
    // button on.
    QSize sizeHint() const override {
        int gen = 0, yuk = 0;
        for (const Oge& o : ogeler_) {
            gen += tamGenislik(o) + (gen ? kAra : 0);
            yuk = std::max(yuk, o.dugme->sizeHint().height());
        }
        return {gen, yuk};
    }
    // The narrowest useful width is that of the widest button, and the height is what the rows
    // take at that width, so no label has to be cut.
    QSize minimumSizeHint() const override {
        int gen = 0;
        for (const Oge& o : ogeler_) gen = std::max(gen, tamGenislik(o));
        return {gen, heightForWidth(gen)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int gen) const override { return diz(gen, false); }

protected:
    bool event(QEvent* olay) override {
        switch (olay->type()) {
            case QEvent::Resize:
            case QEvent::LayoutDirectionChange:
                diz(width(), true);
                break;
            case QEvent::LayoutRequest:  // a button's size changed (a font, a language)
                updateGeometry();
                diz(width(), true);
                break;
            default:
                break;
        }
        return QWidget::event(olay);
    }

private:
    struct Oge {
        QPushButton* dugme;
        QString metin;  // its whole words
    };
    // The button's width with its whole words, whatever it shows now.
    static int tamGenislik(const Oge& o) {
        const QFontMetrics m = o.dugme->fontMetrics();
        // The size hint follows the text shown now, which may be cut. Swapping that text's advance
        // for the whole one's gives a width that stays the same before and after cutting: a hint
        // of 80 with 50 of shown text and 90 of whole text gives 120.
        return o.dugme->sizeHint().width() + m.horizontalAdvance(o.metin) -
               m.horizontalAdvance(o.dugme->text());
    }
    // The height the rows take at `gen`; with `yerlestir`, also puts every button in place.
    int diz(int gen, bool yerlestir) const {
        // x and y are the corner of the next button and satirYuk the height of the tallest one in
        // the current row. With buttons 90, 90 and 60 wide and 40 high in a width of 200, the
        // first two sit at 0 and 98, the third would end at 256 and so starts a row at y = 48, and
        // the result is 88.
        int x = 0, y = 0, satirYuk = 0;
        for (const Oge& o : std::as_const(ogeler_)) {
            const int tam = tamGenislik(o), yuk = o.dugme->sizeHint().height();
            // The floor of 1 keeps the width positive when the row is asked about a width of 0 or
            // less.
            const int g = std::min(tam, std::max(gen, 1));
            // The first button of a row stays there even when it fills the width, so an overlong
            // one leaves no empty row above it.
            if (x > 0 && x + g > gen) {
                x = 0;
                y += satirYuk + kAra;
                satirYuk = 0;
            }
            if (yerlestir) {
                // The button loses tam - g pixels and its frame and icon do not shrink, so the
                // words have to give up the whole difference.
                const QFontMetrics m = o.dugme->fontMetrics();
                const QString gorunen =
                    g < tam ? m.elidedText(o.metin, Qt::ElideRight, m.horizontalAdvance(o.metin) - (tam - g))
                            : o.metin;
                // A new text makes the button ask for a layout, which comes back to event() as a
                // LayoutRequest and runs diz again. Comparing first lets that second round change
                // nothing and the exchange come to rest.
                if (o.dugme->text() != gorunen) {
                    o.dugme->setText(gorunen);
                    kisayol::ipucuAta(o.dugme, gorunen == o.metin ? QString() : o.metin);
                    // The accessible name keeps the whole words, so a screen reader does not read
                    // out the ellipsis.
                    o.dugme->setAccessibleName(o.metin);
                }
                // Positions are computed left to right; visualRect mirrors them within the widget
                // for a right-to-left layout.
                o.dugme->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(x, y, g, yuk)));
            }
            x += g + kAra;
            satirYuk = std::max(satirYuk, yuk);
        }
        return y + satirYuk;
    }
    QList<Oge> ogeler_;
};

// The summary sheet: a grip, then the content scrolling below it; as high as the content
// needs at the sheet's width, up to `enFazla`. Laid out by hand: a layout of its own would
// answer the sheet's height-for-width question in its place.
class OzetIcerigi : public QWidget {
public:
    // The height limit is stored as the widget's maximum height, which heightForWidth reads back,
    // so there is no second copy of it to keep in step.
    explicit OzetIcerigi(int enFazla) : tutamak_(new QFrame(this)), sayfa_(new KaydirmaSayfasi(this)) {
        setMaximumHeight(enFazla);
        tutamak_->setObjectName(QStringLiteral("ozetTutamak"));
        tema::turAta(tutamak_, tema::Tur::Tutamak);
        sayfa_->setObjectName(QStringLiteral("ozetKaydirma"));
        // The content's height is the one for its width; left to its layout, the minimum
        // would be that of its narrowest form and the page would scroll with room to spare.
        sayfa_->icerik()->setMinimumSize(1, 1);
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    KaydirmaSayfasi* sayfa() const { return sayfa_; }
    // Tab moves through the sheet's buttons: the one that takes the focus is scrolled to.
    void odakIzle(QWidget* w) { w->installEventFilter(this); }

    bool hasHeightForWidth() const override { return true; }
    // Grip plus content at this width, cut at the limit. Content of 900 under a limit of 646 gives
    // 646, and the page scrolls the rest.
    int heightForWidth(int gen) const override {
        const QWidget* ic = sayfa_->icerik();
        const int icYuk = ic->hasHeightForWidth() ? ic->heightForWidth(gen) : ic->sizeHint().height();
        return std::min(tutamakYuk() + icYuk, maximumHeight());
    }
    // The height in the hint is computed for the same width the hint names, at least 320, so the
    // two belong together.
    QSize sizeHint() const override {
        const int gen = std::max(sayfa_->icerik()->sizeHint().width(), 320);
        return {gen, heightForWidth(gen)};
    }
    // Only the grip's height is demanded, so the sheet can be squeezed below its content, which
    // then scrolls.
    QSize minimumSizeHint() const override { return {0, tutamakYuk()}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize t = tutamak_->minimumSize();  // the theme gives the grip its size
        tutamak_->setGeometry((width() - t.width()) / 2, 0, t.width(), t.height());
        // The page takes what the grip leaves; the lower bound of 0 covers a sheet lower than its
        // grip.
        sayfa_->setGeometry(0, tutamakYuk(), width(), std::max(0, height() - tutamakYuk()));
    }
    bool event(QEvent* olay) override {
        // The content's size changed: the sheet asks its height again.
        if (olay->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(olay);
    }
    // Watches the buttons handed to odakIzle. The event is passed on after the scroll, so the
    // button still takes the focus as usual.
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::FocusIn && nesne->isWidgetType())
            sayfa_->ensureWidgetVisible(static_cast<QWidget*>(nesne));
        return QWidget::eventFilter(nesne, olay);
    }

private:
    int tutamakYuk() const { return tutamak_->minimumHeight(); }
    QFrame* tutamak_;
    KaydirmaSayfasi* sayfa_;
};

}  // namespace

// The canvas and its connections are made here and not in kur, which only places the canvas in the
// page; a page built again would otherwise connect the same signals twice.
AgacEkrani::AgacEkrani(Baglam& b, bool misafirModu, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), misafirModu_(misafirModu), tuval_(kalici(new AgacTuvali(b.gorseller))) {
    setObjectName(QStringLiteral("agacEkrani"));
    // The tree, its record (the role, the default root) and its data: all it shows of the state.
    connect(b_.durum, &Durum::agacDegisti, this, [this] {
        if (kuruldu()) guncelle();
    });
    connect(tuval_, &AgacTuvali::kartaDokunuldu, this, [this](qint64 kisi) {
        seciliAyarla(kisi);
        ozetGoster(kisi);
    });
    connect(tuval_, &AgacTuvali::ustDugmesineDokunuldu, this, &AgacEkrani::ustleriGoster);
    connect(tuval_, &AgacTuvali::gizliCipeDokunuldu, this, &AgacEkrani::kokYap);
    // A card's actions are all on its summary sheet: a right click (or the context-menu key)
    // opens the sheet as a tap does.
    connect(tuval_, &AgacTuvali::kartMenusuIstendi, this, [this](qint64 kisi) {
        seciliAyarla(kisi);
        ozetGoster(kisi);
    });
    // Ctrl+F goes to the root choice.
    kisayol::ekle(this, kokTuslari(), [this] {
        // The first visible chip is the candidate until a checked one is met, which then keeps the
        // place. After a root was picked from a card no chip is checked, and the focus goes to the
        // first visible one.
        QPushButton* hedef = nullptr;
        for (const auto& c : std::as_const(cipler_))
            if (c && c->isVisible() && (!hedef || (c->isChecked() && !hedef->isChecked()))) hedef = c;
        if (hedef) hedef->setFocus(Qt::ShortcutFocusReason);
    });
    // eventFilter needs the canvas's Resize and Show events to keep the middle in place and to run
    // a view that was held back.
    tuval_->installEventFilter(this);
}

// Resolves the choice to a person who is in the data. A choice that names a person or branch which
// cannot be found does not fail but falls through to the default, the "baba" line; none is
// returned when there is no starting person, or when ustAta finds nobody.
std::optional<qint64> AgacEkrani::kokBul(const AgacVeri& veri, const Kayit& agac, const QString& secim,
                                         int kusakSayisi) {
    if (secim.startsWith(QLatin1String("kisi:"))) {
        bool tamam = false;
        // The id starts after the five characters of the prefix: "kisi:42" gives 42. A text that
        // is not a number leaves tamam false.
        const qint64 id = secim.mid(5).toLongLong(&tamam);
        if (tamam && veri.kisiVar(id)) return id;
    }
    if (secim.startsWith(QLatin1String("kol:"))) {
        const QString kolId = secim.mid(4);
        for (const Kayit& kol : veri.kollar()) {
            // Ids are compared as text. Once the branch is found the search ends, even if its root
            // person is missing from the data, and the default below applies.
            if (kol.alan("id") != kolId) continue;
            bool tamam = false;
            const qint64 id = kol.alan("kok_kisi_id").toLongLong(&tamam);
            if (tamam && veri.kisiVar(id)) return id;
            break;
        }
    }
    // The starting person is the user's own, else the root named in the tree's record, else the
    // first person in the data. The first two count only when the data holds that person.
    std::optional<qint64> taban;
    if (const auto ben = veri.benKisiId(); ben && veri.kisiVar(*ben))
        taban = *ben;
    else if (agac.icerir("kok_kisi_id") && agac["kok_kisi_id"].tamsayiMi() &&
             veri.kisiVar(agac.kimlik("kok_kisi_id")))
        taban = agac.kimlik("kok_kisi_id");
    else if (!veri.kisiler().empty())
        taban = veri.kisiler().front().kimlik("id");
    if (!taban) return std::nullopt;
    if (secim == QLatin1String("ben")) return taban;
    // Everything except "anne" takes the "baba" line here, including a "kisi:" or "kol:" choice
    // that could not be resolved above.
    const QString hat = secim == QLatin1String("anne") ? QStringLiteral("anne") : QStringLiteral("baba");
    // The more generations are shown, the larger the step count given to ustAta: 4 generations
    // give 2 and 2 give 0. With the range kept by kusakSayisiAyarla the value lies between 0 and
    // 6.
    return veri.ustAta(*taban, hat, std::clamp(kusakSayisi - 2, 0, 10));
}

// Builds the widgets without filling them in: chips, checks, the add button and the choice between
// canvas and empty state come from guncelle, which has to run afterwards.
void AgacEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    duzen->addWidget(ustBarKur(sayfa));
    duzen->addWidget(ciplerKur(sayfa));

    // The empty state, the canvas and the ring share one grid cell and so lie on top of each
    // other; visibility and stacking order decide what is seen.
    auto* govde = new QWidget(sayfa);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(govde, 1);

    auto* bos =
        new BosDurum(tema::glif::soyAgaci, dil::ce(QStringLiteral("Ağaçta henüz kişi yok.")), nullptr, govde);
    bos->setObjectName(QStringLiteral("agacBos"));
    izgara->addWidget(bos, 0, 0);
    bos_ = bos;
    izgara->addWidget(tuval_, 0, 0);
    // Turns over the canvas while a large tree is laid out on the thread pool.
    duzenHalkasi_ = new DonenHalka(28, tema::renk::yesil, govde);
    duzenHalkasi_->setObjectName(QStringLiteral("duzenHalkasi"));
    duzenHalkasi_->setAccessibleName(dil::ce(QStringLiteral("Ağaç hazırlanıyor…")));
    izgara->addWidget(duzenHalkasi_, 0, 0, Qt::AlignCenter);
    // A layout may still be on its way when the page is built again, and the new ring then has to
    // turn from the start.
    duzenHalkasi_->setVisible(bool(bekleyen_));

    // The add button floats over the canvas at the trailing bottom corner.
    govde_ = govde;
    // ekleGuncelle creates a button only while this is null, so clearing it gives the new body a
    // button of its own.
    ekle_ = nullptr;
    // A new build writes the cards anew (the language, the name order) over the same layout.
    sahneEski_ = true;
}

// Brings the page in line with the state and the choices. It may be called at any time after kur:
// an unchanged source causes no new layout, and the cards are drawn again only when sahneEski_
// asks for it.
void AgacEkrani::guncelle() {
    const auto veri = b_.durum->veri();
    const std::optional<qint64> kok =
        veri ? kokBul(*veri, b_.durum->agac(), kokSecimi_, kusakSayisi_) : std::nullopt;

    ciplerGuncelle();
    for (const auto& a : std::as_const(kusakEylemleri_))
        if (a) a->setChecked(a->data().toInt() == kusakSayisi_);
    ekleGuncelle();

    if (!kok) {
        tuval_->hide();
        bos_->show();
        // Without this a layout still being computed would land later and put a tree behind the
        // empty state.
        bekleyenBirak();
        // The share button is enabled by the presence of a layout, so dropping it here also turns
        // sharing off in paylasGuncelle below.
        sonDuzen_.reset();
        kaynak_.reset();
    } else {
        bos_->hide();
        tuval_->show();
        const DuzenKaynagi istenen{veri, kok.value_or(0), kusakSayisi_};
        // Compared with what is on screen, not with what is pending. If A is shown, B is being
        // laid out and A is picked again, yeni is false: the other branch drops B and A simply
        // stays.
        const bool yeni = !kaynak_ || !(*kaynak_ == istenen);
        if (yeni && qsizetype(veri->kisiler().size()) >= AgacVeri::arkaPlanKisi) {
            // The layout shown so far stays until the new one is ready.
            arkadaDuzenle(istenen);
            // The old layout stays visible for now, but its cards must already follow a page built
            // anew. Without an earlier source there is nothing to draw.
            if (sahneEski_ && kaynak_) sahneKur();
            sahneEski_ = false;
        } else {
            bekleyenBirak();  // what is on its way no longer matches what is asked
            bool degisti = false;
            if (yeni)
                degisti = duzenAdimi(istenen.kok);
            else if (sahneEski_)
                sahneKur();
            sahneEski_ = false;
            // Called even without a new layout, because a choice may have asked for a fresh view
            // although root and generations came out the same.
            gorunumGuncelle(degisti);
        }
    }
    // Comes after the branches above, since they decide whether there is a layout to share.
    paylasGuncelle();
    if (ekle_) ekle_->raise();
}

// Makes the add button exist exactly when it may be used: with a role level of 2 or more, or in
// guest mode, where uyeEkle leads elsewhere.
void AgacEkrani::ekleGuncelle() {
    if (!govde_) return;
    if (!(b_.durum->rolSv() >= 2 || misafirModu_)) {
        // ekle_ becomes null when the button is deleted, so a role that rises later gets a new
        // one. Deleting a null pointer does nothing.
        delete ekle_.data();
        return;
    }
    if (ekle_) return;
    auto* ekle = new YuzenDugme(tema::glif::ekle, dil::ce(QStringLiteral("Üye ekle")), govde_);
    ekle->setObjectName(QStringLiteral("uyeEkleDugmesi"));
    // The tree's add is green, not the copper of the lists'.
    tema::turAta(ekle, tema::Tur::YuzenYesil);
    ekle->setIconSize(QSize(26, 26));
    connect(ekle, &QToolButton::clicked, this, &AgacEkrani::uyeEkle);
    ekle_ = ekle;
    ekle->show();
}

void AgacEkrani::paylasGuncelle() {
    if (!paylas_) return;
    // Sharing needs a finished layout and no other share in progress; paylas tests the same two
    // conditions.
    paylas_->setEnabled(sonDuzen_ && !paylasiliyor_);
    // isVisibleTo asks whether the ring would show if the button did, so the comparison also holds
    // while the screen itself is hidden. The icon gives way to the ring because both sit in the
    // middle of the button.
    if (paylasHalkasi_ && paylasHalkasi_->isVisibleTo(paylas_) != paylasiliyor_) {
        paylasHalkasi_->setVisible(paylasiliyor_);
        if (paylasiliyor_)
            paylas_->setIcon(QIcon());
        else
            paylas_->glifAta(tema::glif::paylas);
    }
}

QWidget* AgacEkrani::ustBarKur(QWidget* sayfa) {
    auto* bar = new UstBar(
        misafirModu_ ? dil::ce(QStringLiteral("Örnek ağaç")) : dil::ce(QStringLiteral("Aile Ağacım")), false,
        sayfa);
    bar->setObjectName(QStringLiteral("agacUstBar"));
    bar->baslik()->setObjectName(QStringLiteral("agacBaslik"));

    if (misafirModu_) {
        auto* cik = bar->dugmeEkle(QStringLiteral("misafirCikis"), tema::glif::cikis,
                                   dil::ce(QStringLiteral("Misafir modundan çık")));
        connect(cik, &QToolButton::clicked, this, &AgacEkrani::misafirdenCikildi);
    }

    auto* kusak = bar->dugmeEkle(QStringLiteral("kusakMenusu"), tema::glif::katmanlar,
                                 dil::ce(QStringLiteral("Kuşak sayısı")));
    kusak->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(kusak);
    // The group makes the entries exclusive, so checking one count clears the mark of the previous
    // one.
    auto* grup = new QActionGroup(menu);
    // The old actions belong to the menu of an earlier build; guncelle must mark the entries of
    // this one.
    kusakEylemleri_.clear();
    for (int n = 2; n <= 8; ++n) {
        QAction* a = menu->addAction(
            dil::ce(QStringLiteral("{n} kuşak"), {{QStringLiteral("n"), QString::number(n)}}));
        a->setObjectName(QStringLiteral("kusak_%1").arg(n));
        a->setCheckable(true);
        // guncelle reads the count back from here to find the entry to check.
        a->setData(n);
        grup->addAction(a);
        kusakEylemleri_.append(a);
        // triggered is sent for a user's choice but not for setChecked, so the check set by
        // guncelle does not start another round.
        connect(a, &QAction::triggered, this, [this, n] { kusakSayisiAyarla(n); });
    }
    tema::turAta(menu, tema::Tur::FerahMenu);
    kusak->setMenu(menu);

    paylas_ = bar->dugmeEkle(QStringLiteral("paylasDugmesi"), tema::glif::paylas,
                             dil::ce(QStringLiteral("Ağacı paylaş")));
    connect(paylas_, &QToolButton::clicked, this, &AgacEkrani::paylas);
    // The layout exists only to centre the ring inside the button; the button paints its own icon.
    auto* paylasIci = new QHBoxLayout(paylas_);
    paylasIci->setContentsMargins(0, 0, 0, 0);
    paylasHalkasi_ = new DonenHalka(20, tema::renk::yesil, paylas_);
    paylasHalkasi_->setObjectName(QStringLiteral("paylasHalkasi"));
    paylasIci->addWidget(paylasHalkasi_, 0, Qt::AlignCenter);
    paylasHalkasi_->hide();

    auto* sigdirD = bar->dugmeEkle(QStringLiteral("sigdirDugmesi"), tema::glif::sigdir,
                                   dil::ce(QStringLiteral("Ekrana sığdır")));
    connect(sigdirD, &QToolButton::clicked, this, &AgacEkrani::sigdir);

    auto* bul = bar->dugmeEkle(QStringLiteral("beniBulDugmesi"), tema::glif::konumum,
                               dil::ce(QStringLiteral("Beni bul")));
    connect(bul, &QToolButton::clicked, this, &AgacEkrani::beniBul);
    return bar;
}

QWidget* AgacEkrani::ciplerKur(QWidget* sayfa) {
    auto* alan = new KaydirmaSayfasi(sayfa, KaydirmaSayfasi::Yon::Yatay);
    alan->setObjectName(QStringLiteral("kokCipleri"));
    alan->setFixedHeight(52);
    cipDuzeni_ = alan->duzen();
    cipDuzeni_->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::kucuk));
    cipDuzeni_->setSpacing(tema::aralik::kucuk);
    // The stretch stays behind the chips, which are inserted by index in front of it, and so keeps
    // them together at the leading edge.
    cipDuzeni_->addStretch();
    cipIcerik_ = alan->icerik();
    // Emptying both lists makes the comparison in ciplerGuncelle fail, so the new row is filled
    // even if the entries are the same as before.
    cipler_.clear();
    cipSecenekleri_.clear();
    return alan;
}

// Each entry pairs a label with the choice text kokBul understands: three fixed ones, then one
// "kol:" entry for each branch in the data.
void AgacEkrani::ciplerGuncelle() {
    if (!cipIcerik_) return;
    QList<std::pair<QString, QString>> secenekler{
        {dil::ce(QStringLiteral("Baba tarafı")), QStringLiteral("baba")},
        {dil::ce(QStringLiteral("Anne tarafı")), QStringLiteral("anne")},
        {dil::ce(QStringLiteral("Benden başla")), QStringLiteral("ben")},
    };
    if (const auto veri = b_.durum->veri())
        for (const Kayit& kol : veri->kollar())
            secenekler.append({kol.alan("ad"), QStringLiteral("kol:") + kol.alan("id")});
    // The branches come with the data: the chips are made again only when they differ.
    if (secenekler != cipSecenekleri_) {
        for (const auto& c : std::as_const(cipler_))
            if (c) {
                // Deletion waits for the event loop, so hiding takes the old chip out of sight at
                // once and keeps it from standing next to its successor.
                c->hide();
                c->deleteLater();  // the tap that got here may come from one of them
            }
        cipler_.clear();
        int sira = 0;
        for (const auto& [etiket, secim] : secenekler) {
            auto* cip = new Dugme(etiket, DugmeTuru::Cip, cipIcerik_);
            cip->setObjectName(QStringLiteral("kokCipi_") + secim);
            kisayol::ipucuAta(cip, etiket, kokTuslari());
            const QString sec = secim;
            connect(cip, &QPushButton::clicked, this, [this, sec] { kokSecimiAyarla(sec); });
            // Old chips stay in the layout until they are deleted. Counting from 0 puts the new
            // ones in front of them and of the stretch, in the order of the entries.
            cipDuzeni_->insertWidget(sira++, cip);
            cip->show();
            cipler_.append(cip);
        }
        cipSecenekleri_ = secenekler;
    }
    // cipler_ and cipSecenekleri_ run in parallel, index for index. A checkable button toggles
    // itself when clicked, so this also restores the mark when the chip already chosen is tapped;
    // a "kisi:" choice matches no chip and clears them all.
    for (int i = 0; i < cipler_.size(); ++i)
        if (QPushButton* cip = cipler_[i]) cip->setChecked(cipSecenekleri_[i].second == kokSecimi_);
}

// The direct way for trees below the background threshold: the window waits for the result. The
// data must be there, which guncelle ensures by calling this only with a root found in it. Returns
// what duzenKur says about a change.
bool AgacEkrani::duzenAdimi(qint64 kok) {
    const auto veri = b_.durum->veri();
    return duzenKur(std::make_shared<const Duzen>(duzenHesapla(*veri, kok, kusakSayisi_)),
                    DuzenKaynagi{veri, kok, kusakSayisi_});
}

void AgacEkrani::arkadaDuzenle(const DuzenKaynagi& istenen) {
    // guncelle may run again for the same request, for example after a role change; starting over
    // would only delay the result.
    if (bekleyen_ && *bekleyen_ == istenen) return;  // already on its way
    bekleyen_ = istenen;
    if (duzenHalkasi_) {
        duzenHalkasi_->show();
        // The ring shares its cell with the canvas and has to lie above it.
        duzenHalkasi_->raise();
    }
    // The number is this request's ticket. If a second request follows, the counter stands at 2
    // when the first returns with 1, and that result is discarded. bekleyenBirak also raises the
    // counter.
    const quint64 sira = ++arkaPlanSirasi_;
    // gorev::baslat keeps the lambda, captures and all, until it ends.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
    gorev::baslat([self = QPointer<AgacEkrani>(this), istenen, sira]() -> QCoro::Task<void> {
        // The work uses its own copy of the request and no member of the screen, which may change
        // or be destroyed in the meantime.
        auto is = arka_plan::calistir([istenen] {
            return std::make_shared<const Duzen>(duzenHesapla(*istenen.veri, istenen.kok, istenen.kusak));
        });
        std::shared_ptr<const Duzen> duzen = co_await std::move(is);
        // Only the latest request lands; one overtaken or dropped meanwhile is thrown away.
        if (!self || sira != self->arkaPlanSirasi_ || !self->bekleyen_) co_return;
        // Cleared before the result is put in place, so the screen no longer counts as waiting and
        // the same request could be made again.
        self->bekleyen_.reset();
        if (self->duzenHalkasi_) self->duzenHalkasi_->hide();
        // duzenKur runs first, as the argument, and sets sonDuzen_, which gorunumGuncelle and
        // paylasGuncelle then read.
        self->gorunumGuncelle(self->duzenKur(std::move(duzen), istenen));
        self->paylasGuncelle();
        if (self->ekle_) self->ekle_->raise();
    });
}

// Gives up the pending layout without stopping its computation: the changed counter makes the
// result worthless when it arrives.
void AgacEkrani::bekleyenBirak() {
    if (!bekleyen_) return;
    bekleyen_.reset();
    ++arkaPlanSirasi_;
    if (duzenHalkasi_) duzenHalkasi_->hide();
}

// Moves the view only when a choice asked for it or the tree changed, so an ordinary refresh
// leaves the user's pan and zoom alone. Without a layout the request stays noted for the next one.
void AgacEkrani::gorunumGuncelle(bool degisti) {
    if (!(gorunumBekliyor_ || degisti) || !sonDuzen_) return;
    gorunumBekliyor_ = false;
    std::optional<qint64> ortalanan;
    // The selected person is centred only if the tree is still the same and holds a card for them;
    // otherwise the whole tree is fitted.
    if (secili_ && !degisti && sonDuzen_->konum(*secili_)) ortalanan = secili_;
    // After the frame: the canvas has its size by then.
    auto duzen = sonDuzen_;
    // The shared pointer keeps this layout alive even if a newer one replaces it before the timer
    // fires. With this as the context object, the call is dropped when the screen is destroyed.
    QTimer::singleShot(0, this, [this, duzen, ortalanan] { gorunumUygula(duzen, ortalanan); });
}

// Takes over a finished layout, from either path, and tells whether the tree differs from the one
// before.
bool AgacEkrani::duzenKur(std::shared_ptr<const Duzen> duzen, const DuzenKaynagi& kaynak) {
    const auto& veri = kaynak.veri;
    const qint64 kok = kaynak.kok;
    gorunumBoyutu_ = tuval_->size();
    ++duzenSayisi_;
    sonDuzen_ = std::move(duzen);
    // sahneKur reads both sonDuzen_ and kaynak_, so both are set before it is called.
    kaynak_ = kaynak;
    // People in the data, cards in the layout and the root: "120:85:42". A corrected name leaves
    // it unchanged and the view stays put, while an added person makes it "121:86:42" and the tree
    // is fitted again.
    const QString imza = QStringLiteral("%1:%2:%3")
                             .arg(qsizetype(veri->kisiler().size()))
                             .arg(sonDuzen_->konumlar.size())
                             .arg(kok);
    // The first layout has no signature to be compared with and does not count as a change.
    const bool degisti = imza_ && *imza_ != imza;
    imza_ = imza;
    sahneKur();
    return degisti;
}

// Draws the stored layout anew with the data it was computed from, not with the state's current
// data, so that cards and positions match while a newer layout is still pending.
void AgacEkrani::sahneKur() {
    if (!kaynak_) return;
    auto sahne = std::make_shared<AgacSahnesi>(sonDuzen_, kaynak_->veri, *b_.bicim);
    // The selection lives in secili_ and outlasts the scene, so each new scene has to be told
    // about it.
    sahne->seciliAyarla(secili_);
    tuval_->sahneAyarla(std::move(sahne));
}

// The view is wrapped in a function so that it can run now or later; either way it uses the canvas
// size at the time it runs.
void AgacEkrani::gorunumUygula(const std::shared_ptr<const Duzen>& duzen, std::optional<qint64> ortalanan) {
    auto uygula = [this, duzen, ortalanan] {
        gorunumBoyutu_ = tuval_->size();
        if (ortalanan) {
            if (const DugumKonum* k = duzen->konum(*ortalanan))
                tuval_->donusumAyarla(AgacTuvali::ortala(gorunumBoyutu_, duzen->sinir, *k));
        } else if (const auto t = AgacTuvali::sigdir(gorunumBoyutu_, duzen->sinir)) {
            // Reached only when sigdir gives a transform; without one the view stays as it is.
            tuval_->donusumAyarla(*t);
        }
    };
    // Fitting needs the real size, which a hidden or empty canvas does not have. The view is then
    // kept for eventFilter, and a later one replaces it, so the last request wins.
    if (tuval_->width() <= 0 || tuval_->height() <= 0 || !tuval_->isVisible()) {
        bekleyenGorunum_ = uygula;
        return;
    }
    // A view held back earlier is outdated now and must not run at the next resize.
    bekleyenGorunum_ = nullptr;
    uygula();
}

bool AgacEkrani::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == tuval_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) {
        // A new window size keeps what was in the middle of the view in the middle.
        if (olay->type() == QEvent::Resize && !bekleyenGorunum_) {
            const QSize eski = static_cast<QResizeEvent*>(olay)->oldSize();
            // Half the growth on each axis is added: from 800 by 600 to 1000 by 700 the content
            // moves by 100 and 50. A first resize has no valid old size and is left out, and a
            // view held back replaces the shift altogether.
            if (eski.isValid() && !eski.isEmpty() && tuval_->sahne())
                tuval_->kaydir(QPointF(tuval_->width() - eski.width(), tuval_->height() - eski.height()) / 2);
        }
        gorunumBoyutu_ = tuval_->size();
        if (bekleyenGorunum_ && !tuval_->size().isEmpty() && tuval_->isVisible()) {
            // Taken out and cleared before the call, since a moved-from function has no defined
            // content and the tests above rely on null meaning that nothing waits.
            auto f = std::move(bekleyenGorunum_);
            bekleyenGorunum_ = nullptr;
            f();
        }
    }
    return Ekran::eventFilter(nesne, olay);
}

// Keeps the choice even when the page is not built yet. The request for a fresh view also stays
// set until a layout is there to be shown, which for a large tree happens after the background
// work.
void AgacEkrani::kokSecimiAyarla(const QString& secim) {
    kokSecimi_ = secim;
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

void AgacEkrani::kusakSayisiAyarla(int n) {
    // The same limits as the menu's entries: 1 becomes 2 and 12 becomes 8.
    kusakSayisi_ = std::clamp(n, 2, 8);
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

// Uses the prefix that kokBul parses, so person 42 becomes the choice "kisi:42".
void AgacEkrani::kokYap(qint64 kisiId) { kokSecimiAyarla(QStringLiteral("kisi:") + QString::number(kisiId)); }

// Remembered even without a scene, because sahneKur hands the value to the next one. An empty
// value clears the selection.
void AgacEkrani::seciliAyarla(std::optional<qint64> kisiId) {
    secili_ = kisiId;
    if (auto* s = tuval_->sahne()) {
        s->seciliAyarla(kisiId);
        tuval_->update();
    }
}

// Fits at once, unlike the views that go through gorunumUygula, as it answers a button on the
// visible page.
void AgacEkrani::sigdir() {
    if (!sonDuzen_) return;
    gorunumBoyutu_ = tuval_->size();
    if (const auto t = AgacTuvali::sigdir(gorunumBoyutu_, sonDuzen_->sinir)) tuval_->donusumAyarla(*t);
}

void AgacEkrani::ortala(const DugumKonum& kart) {
    gorunumBoyutu_ = tuval_->size();
    tuval_->donusumAyarla(AgacTuvali::ortala(gorunumBoyutu_, sonDuzen_ ? sonDuzen_->sinir : Sinir{}, kart));
}

// Three outcomes: a message if no person in the data is marked as the user, a move to the user's
// card if the layout has it, else a new root.
void AgacEkrani::beniBul() {
    const auto veri = b_.durum->veri();
    const std::optional<qint64> ben = veri ? veri->benKisiId() : std::nullopt;
    if (!ben) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ağaçta sizi gösteren profil seçilmemiş.")), true);
        return;
    }
    if (sonDuzen_) {
        if (const DugumKonum* k = sonDuzen_->konum(*ben)) {
            seciliAyarla(*ben);
            ortala(*k);
            return;
        }
    }
    // The choice is set directly and not through kokSecimiAyarla, because the selection has to be
    // in place before guncelle runs: sahneKur and gorunumGuncelle both read it.
    kokSecimi_ = QStringLiteral("baba");
    seciliAyarla(*ben);
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

// Makes a parent of this person the new root. Parents tied by "uvey" or "koruyucu" are passed
// over, and if no other is left the tree stays as it is.
void AgacEkrani::ustleriGoster(qint64 kisiId) {
    const auto veri = b_.durum->veri();
    if (!veri) return;
    std::vector<qint64> adaylar;
    for (const auto& [id, bag] : veri->ebeveynler(kisiId))
        if (bag != QLatin1String("uvey") && bag != QLatin1String("koruyucu")) adaylar.push_back(id);
    if (adaylar.empty()) return;
    // A parent whose cinsiyet is "E" is preferred, whatever the order; without one the first
    // candidate is taken.
    const auto erkek = std::find_if(adaylar.begin(), adaylar.end(), [&](qint64 id) {
        return veri->kisiById(id).alan("cinsiyet") == QLatin1String("E");
    });
    kokYap(erkek != adaylar.end() ? *erkek : adaylar.front());
}

void AgacEkrani::uyeEkle() {
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Üye ekle")));
        return;
    }
    // The selected person, if there is one, goes along to the form; the relation is left empty,
    // whereas akrabaEkle names it.
    rota::git(b_, kisi_rotalari::form, this, KisiFormIstegi{secili_, {}});
}

void AgacEkrani::akrabaEkle(qint64 kisiId, const QString& iliski) {
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Akraba ekle")));
        return;
    }
    rota::git(b_, kisi_rotalari::form, this, KisiFormIstegi{kisiId, iliski});
}

void AgacEkrani::paylas() {
    // Tested before the guest check, so a tap without a layout or during a share does nothing in
    // either mode.
    if (paylasiliyor_ || !sonDuzen_) return;
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Ağacı paylaş")));
        return;
    }
    // The picture route receives this screen itself together with the tree's name.
    rota::git(b_, agac_rotalari::agacResmi, this, AgacResmiIstegi{this, b_.durum->agac().alan("ad")});
}

// While this is set, paylas refuses to start again and the button shows the ring, so whoever sets
// it has to clear it when the work ends.
void AgacEkrani::paylasiliyorAyarla(bool p) {
    if (paylasiliyor_ == p) return;
    paylasiliyor_ = p;
    paylasGuncelle();
}

// Builds the sheet in one go from the current data, then waits for its answer in a coroutine. An
// id that is no longer in the data opens nothing.
void AgacEkrani::ozetGoster(qint64 kisiId) {
    const auto veri = b_.durum->veri();
    if (!veri || !veri->kisiVar(kisiId)) return;
    const Kayit& kisi = veri->kisiById(kisiId);
    const QString akrAd = veri->akrAd(kisiId), aciklama = veri->akrAciklama(kisiId);

    // The sheet's frame adds its border and margins (34 in all); the whole stays within 85 %
    // of the window it rises in.
    const int pencere = (b_.gezgin ? b_.gezgin->window() : window())->height();
    // A window 800 high gives 680 - 34 = 646; one 200 high would give 136 and gets the minimum of
    // 160 instead.
    auto* icerik = new OzetIcerigi(std::max(160, int(pencere * 0.85) - 34));
    icerik->setObjectName(QStringLiteral("agacOzet"));
    icerik->setAutoFillBackground(true);
    QPalette zemin = icerik->palette();
    zemin.setColor(QPalette::Window, tema::renk::krem);
    icerik->setPalette(zemin);
    QWidget* sayfa = icerik->sayfa()->icerik();
    auto* d = icerik->sayfa()->duzen();
    d->setContentsMargins(tema::aralik::bol, tema::aralik::kucuk, tema::aralik::bol, tema::aralik::bol);
    d->setSpacing(0);

    auto* satir = new QHBoxLayout;
    auto* avatar = new Avatar(*b_.bicim, b_.gorseller, kisi, 30, false, sayfa);
    avatar->setObjectName(QStringLiteral("ozetAvatar"));
    satir->addWidget(avatar, 0, Qt::AlignTop);
    satir->addSpacing(tema::aralik::olagan);
    auto* sutun = new QVBoxLayout;
    auto* ad = new Yazi(yardimci::adSoyad(*b_.bicim, kisi), tema::Rol::KartBasligi, sayfa);
    ad->setWordWrap(true);
    ad->setObjectName(QStringLiteral("ozetAd"));
    sutun->addWidget(ad);
    QString akrabalik;
    // The user's own card says so, whatever relation the data holds; other people get a line only
    // if a relation is known.
    if (kisi.bayrak("kendisi")) {
        akrabalik = dil::ce(QStringLiteral("Siz"));
    } else if (!akrAd.isEmpty() && veri->akrTur(kisiId) != QLatin1String("yok")) {
        akrabalik = akrAd;
        // The explanation is added only if it does not already begin with the relation's name in
        // any case, which would say the same word twice.
        if (!aciklama.isEmpty() && !aciklama.startsWith(akrAd, Qt::CaseInsensitive))
            akrabalik += QStringLiteral(" · ") + aciklama;
    }
    if (!akrabalik.isEmpty()) {
        auto* a = new Yazi(akrabalik, tema::Rol::Vurgu, sayfa);
        a->setWordWrap(true);
        a->renkAta(tema::renk::cimen);
        a->setObjectName(QStringLiteral("ozetAkrabalik"));
        sutun->addWidget(a);
    }
    auto* yillar = new Yazi(yardimci::yillar(kisi), tema::Rol::Govde, sayfa);
    yillar->setWordWrap(true);
    yillar->renkAta(tema::renk::gri);
    yillar->setObjectName(QStringLiteral("ozetYillar"));
    sutun->addWidget(yillar);
    satir->addLayout(sutun, 1);
    d->addLayout(satir);
    // The badge may be null, and then the spacing in front of it is left out too.
    if (Rozet* rozet = yardimci::onayRozet(kisi, sayfa)) {
        rozet->setObjectName(QStringLiteral("ozetOnay"));
        d->addSpacing(tema::aralik::kucuk);
        d->addWidget(rozet, 0, Qt::AlignLeading);
    }
    d->addSpacing(tema::aralik::rahat);

    // Ties a button to the word the sheet closes with, which the coroutine at the end receives,
    // and has the sheet scroll to the button when it takes the focus.
    auto sonuclu = [icerik](QPushButton* b, const QString& sonuc) {
        QObject::connect(b, &QPushButton::clicked, icerik, [b, sonuc] { Gezgin::kapat(b, sonuc); });
        icerik->odakIzle(b);
    };
    auto* profil = new Dugme(dil::ce(QStringLiteral("Profili aç")), DugmeTuru::Dolu, sayfa);
    profil->setIcon(tema::ikon(tema::glif::kisi, tema::renk::beyaz));
    profil->setObjectName(QStringLiteral("ozetProfil"));
    sonuclu(profil, profilAc);
    d->addWidget(profil);

    // The same condition as for the add button on the canvas. Guests see the relations too, but
    // akrabaEkle sends them to another page.
    if (b_.durum->rolSv() >= 2 || misafirModu_) {
        d->addSpacing(tema::aralik::olagan);
        auto* baslik = new Yazi(dil::ce(QStringLiteral("Akraba ekle")), tema::Rol::Vurgu, sayfa);
        baslik->setWordWrap(true);
        d->addWidget(baslik);
        d->addSpacing(tema::aralik::az);
        auto* dugmeler = new SaranSira(sayfa);
        dugmeler->setObjectName(QStringLiteral("ozetAkrabalar"));
        const std::pair<const char*, const char*> iliskiler[] = {{dil::metin("Baba"), "baba"},
                                                                 {dil::metin("Anne"), "anne"},
                                                                 {dil::metin("Eş"), "es"},
                                                                 {dil::metin("Çocuk"), "cocuk"},
                                                                 {dil::metin("Kardeş"), "kardes"}};
        // The label is translated for display while the key stays fixed, so the answer does not
        // depend on the language.
        for (const auto& [metin, anahtar] : iliskiler) {
            auto* b = new Dugme(QStringLiteral("+ ") + dil::ce(QString::fromUtf8(metin)), DugmeTuru::Cizgili,
                                dugmeler);
            b->setObjectName(QStringLiteral("ozetAkraba_") + QLatin1String(anahtar));
            sonuclu(b, akrabaOnek + QLatin1String(anahtar));
            dugmeler->ekle(b);
        }
        d->addWidget(dugmeler);
    }
    d->addSpacing(tema::aralik::kucuk);
    // A row of one button: it keeps its own width, and a long label is cut with an ellipsis where
    // the sheet is too narrow for it.
    auto* baslatSirasi = new SaranSira(sayfa);
    auto* baslat =
        new Dugme(dil::ce(QStringLiteral("Ağacı bu kişiden başlat")), DugmeTuru::Metin, baslatSirasi);
    baslat->setIcon(tema::ikon(tema::glif::agac));
    baslat->setObjectName(QStringLiteral("ozetBaslat"));
    sonuclu(baslat, buradanBaslat);
    baslatSirasi->ekle(baslat);
    d->addWidget(baslatSirasi);
    // Takes up spare height, so the content stays at the top.
    d->addStretch();

    // The lambda captures nothing and gets its values as parameters, because those are kept in the
    // coroutine's frame while the lambda object itself is gone after this statement. The data's
    // record is not used after the wait, only the id.
    gorev::baslat([](Bekci<AgacEkrani> self, Baglam& b, QWidget* icerik, qint64 kisiId) -> QCoro::Task<> {
        const QVariant sonuc = co_await b.sunum->altPanel(icerik);
        if (!self) co_return;
        // An answer without a value becomes an empty text and matches none of the words below, so
        // nothing happens.
        const QString s = sonuc.toString();
        if (s == profilAc) {
            if (self->misafirModu_)
                rota::git(b, misafir_rotalari::profil, self.get(), kisiId);
            else
                rota::git(b, kisi_rotalari::profil, self.get(), kisiId);
        } else if (s == buradanBaslat) {
            self->kokYap(kisiId);
        } else if (s.startsWith(akrabaOnek)) {
            // "akraba:es" hands on "es", the key the button was given above.
            self->akrabaEkle(kisiId, s.mid(akrabaOnek.size()));
        }
    }(Bekci<AgacEkrani>(this), b_, icerik, kisiId));
}
