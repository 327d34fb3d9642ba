#include "core/cerceve/gezgin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/gizli_sayfalar.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/mesaj_cubugu.h"
#include "core/cerceve/odak_sirasi.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/soz.h"
#include "core/model/dil.h"

namespace {

void odakVer(QWidget* sayfa, QWidget* yedek) {
    if (!sayfa) return;
    if (auto* w = sayfa->focusWidget(); w && w->isVisible())
        w->setFocus();
    else if (auto* ilk = odak_sirasi::ilk(sayfa))
        ilk->setFocus();
    else
        yedek->setFocus();
}
}  // namespace

Gezgin::Gezgin(QWidget* ebeveyn) : QWidget(ebeveyn), yigin_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("gezgin"));
    gizli_sayfalar::kur();
    // It holds the focus only when no page has a control for it (so Esc still reaches it); a
    // Tab stop of its own would be an invisible one.
    setFocusPolicy(Qt::ClickFocus);
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(yigin_);
    kokIcerikAyarla(new QWidget);

    // Back, as in a browser: what Esc does on the top page or layer, wherever the focus is
    // (the tree canvas and the lists keep plain arrows for themselves).
    auto* geri = new QShortcut(geriTuslari(), this);
    geri->setContext(Qt::WidgetWithChildrenShortcut);
    connect(geri, &QShortcut::activated, this, &Gezgin::geriGit);
}

QKeySequence Gezgin::geriTuslari() { return QKeySequence(Qt::ALT | Qt::Key_Left); }

void Gezgin::geriGit() {
    const auto acik = katmanlar();
    for (auto it = acik.crbegin(); it != acik.crend(); ++it) {
        if (!(*it)->isVisible()) continue;
        // The layer decides, as for Esc: one that must be answered stays.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(*it, &esc);
        return;
    }
    pop();
}

Gezgin::~Gezgin() {
    // Openers resume from the event loop, after this navigator is gone, each with null: the
    // pages' promises go unkept.
    for (auto& s : sayfalar_) s.widget->disconnect(this);
    sayfalar_.clear();
    for (auto* k : katmanlar()) k->disconnect(this);
}

void Gezgin::kokIcerikAyarla(QWidget* icerik) {
    QWidget* eski = kok_;
    if (!icerik) icerik = new QWidget;
    kok_ = icerik;
    yigin_->insertWidget(0, icerik);
    gorunum_ayar::olcekUygula(icerik);
    if (eski) {
        yigin_->removeWidget(eski);
        eski->hide();
        eski->deleteLater();
    }
    guncelleIc();
}

QWidget* Gezgin::kokIcerik() const { return kok_; }

QWidget* Gezgin::ust() const { return sayfalar_.empty() ? kok_.data() : sayfalar_.back().widget; }

QList<QWidget*> Gezgin::sayfalar() const {
    QList<QWidget*> liste;
    liste.reserve(qsizetype(sayfalar_.size()));
    for (const Sayfa& s : sayfalar_) liste.append(s.widget);
    return liste;
}

bool Gezgin::oneGetir(QWidget* sayfa) {
    auto it = std::find_if(sayfalar_.begin(), sayfalar_.end(),
                           [sayfa](const Sayfa& s) { return s.widget == sayfa; });
    if (it == sayfalar_.end()) return false;
    std::rotate(it, it + 1, sayfalar_.end());
    guncelleIc();
    return true;
}

QFuture<QVariant> Gezgin::ekle_(QWidget* sayfa) {
    auto sonucSozu = soz::yeni();
    auto gelecek = sonucSozu.future();
    if (!sayfa) {
        soz::ver(sonucSozu);
        return gelecek;
    }
    sayfalar_.push_back({sayfa, std::move(sonucSozu), QApplication::focusWidget()});
    yigin_->addWidget(sayfa);
    connect(sayfa, &QObject::destroyed, this, [this, sayfa] { sayfaGitti(sayfa); });
    gorunum_ayar::olcekUygula(sayfa);
    return gelecek;
}

QCoro::Task<QVariant> Gezgin::push(QWidget* sayfa) {
    auto gelecek = ekle_(sayfa);
    guncelleIc();
    return soz::bekle(std::move(gelecek));
}

void Gezgin::pop(const QVariant& sonuc) {
    if (sayfalar_.empty()) return;
    cikar(sayfalar_.size() - 1, sonuc);
    guncelleIc();
}

QCoro::Task<QVariant> Gezgin::replace(QWidget* sayfa) {
    // The new page goes in first, so the stack never shows what lies beneath for a moment.
    auto gelecek = ekle_(sayfa);
    if (sayfa && sayfalar_.size() >= 2) {
        // The new page stands where the old one stood: closing it goes back to the same control.
        sayfalar_.back().acan = sayfalar_[sayfalar_.size() - 2].acan;
        cikar(sayfalar_.size() - 2, {});
        donusOdagi_ = nullptr;
    }
    guncelleIc();
    return soz::bekle(std::move(gelecek));
}

void Gezgin::ilkineDon() {
    while (!sayfalar_.empty()) cikar(sayfalar_.size() - 1, {});
    guncelleIc();
}

void Gezgin::cikar(std::size_t sira, const QVariant& sonuc) {
    Sayfa s = std::move(sayfalar_[sira]);
    sayfalar_.erase(sayfalar_.begin() + std::ptrdiff_t(sira));
    donusOdagi_ = s.acan;
    s.widget->disconnect(this);
    for (auto* k : katmanlar())
        if (k->sahipSayfa() == s.widget) k->kapat();
    yigin_->removeWidget(s.widget);
    s.widget->hide();
    s.widget->deleteLater();
    soz::ver(s.sonucSozu, sonuc);
}

void Gezgin::sayfaGitti(QWidget* sayfa) {
    auto it = std::find_if(sayfalar_.begin(), sayfalar_.end(),
                           [sayfa](const Sayfa& s) { return s.widget == sayfa; });
    if (it == sayfalar_.end()) return;
    // Its promise goes unkept with it: the opener gets null.
    donusOdagi_ = it->acan;
    sayfalar_.erase(it);
    guncelleIc();
}

void Gezgin::guncelleIc() {
    const QPointer<QWidget> donus = std::exchange(donusOdagi_, nullptr);
    QWidget* ustSayfa = ust();
    if (ustSayfa && yigin_->currentWidget() != ustSayfa) yigin_->setCurrentWidget(ustSayfa);
    // A layer belongs to the page it was opened over: hidden while another page covers it,
    // closed when its page goes.
    Katman* ustKatman = nullptr;
    const auto yiginda = [this](QWidget* w) {
        return w && (w == kok_ || std::any_of(sayfalar_.begin(), sayfalar_.end(),
                                              [w](const Sayfa& s) { return s.widget == w; }));
    };
    for (auto* k : katmanlar()) {
        if (!yiginda(k->sahipSayfa())) {
            k->kapat();
            continue;
        }
        const bool gorunur = k->sahipSayfa() == ustSayfa;
        k->setVisible(gorunur);
        if (gorunur) {
            k->raise();
            ustKatman = k;
        }
    }
    if (mesaj_) {
        mesajYerlestir();  // the new top page may have a bar at its bottom, or lack one
        mesaj_->raise();
    }
    if (ustKatman) {
        if (auto* odak = QApplication::focusWidget(); !odak || !ustKatman->isAncestorOf(odak))
            ustKatman->setFocus();
    } else if (isVisible()) {
        // Hiding the page that held the focus moved it on to whatever came next in the chain
        // (the first tab): the opener, still there, gets it back.
        if (donus && donus->isVisible() && ustSayfa && ustSayfa->isAncestorOf(donus))
            donus->setFocus();
        else
            odakVer(ustSayfa, this);
    }
    Q_EMIT degisti();
}

void Gezgin::odakKaybolduysa() {
    // A closed layer gives the focus back to its opener itself; when that one is gone, the
    // focus would stay on the hidden layer, out of every key's reach.
    if (!isVisible()) return;
    if (QWidget* odak = QApplication::focusWidget(); odak && odak->isVisible()) return;
    const auto acik = katmanlar();
    for (auto it = acik.crbegin(); it != acik.crend(); ++it) {
        if ((*it)->isVisible()) {
            (*it)->setFocus();
            return;
        }
    }
    odakVer(ust(), this);
}

QList<Katman*> Gezgin::katmanlar() const {
    QList<Katman*> sonuc;
    for (auto* c : children())
        if (auto* k = qobject_cast<Katman*>(c); k && !k->kapali()) sonuc.append(k);
    return sonuc;
}

QFuture<QVariant> Gezgin::katmanAc(Katman::Tur tur, QWidget* icerik, KatmanSecenek secenek) {
    auto sonucSozu = soz::yeni();
    auto gelecek = sonucSozu.future();
    auto* katman = new Katman(tur, icerik, secenek, std::move(sonucSozu), ust(), this);
    connect(katman, &Katman::kapandi, this, &Gezgin::odakKaybolduysa);
    gorunum_ayar::olcekUygula(katman);
    katman->setGeometry(rect());
    katman->show();
    guncelleIc();
    return gelecek;
}

QCoro::Task<QVariant> Gezgin::diyalog(QWidget* icerik, KatmanSecenek secenek) {
    return soz::bekle(katmanAc(Katman::Tur::Diyalog, icerik, secenek));
}

QCoro::Task<QVariant> Gezgin::altPanel(QWidget* icerik, KatmanSecenek secenek) {
    return soz::bekle(katmanAc(Katman::Tur::AltPanel, icerik, secenek));
}

bool Gezgin::kapat(QWidget* icindeki, const QVariant& sonuc) {
    for (QWidget* w = icindeki; w; w = w->parentWidget()) {
        if (auto* k = qobject_cast<Katman*>(w)) {
            k->kapat(sonuc);
            return true;
        }
        QWidget* ebeveyn = w->parentWidget();
        auto* gezgin = ebeveyn ? qobject_cast<Gezgin*>(ebeveyn->parentWidget()) : nullptr;
        if (!gezgin || ebeveyn != gezgin->yigin_) continue;
        for (std::size_t i = 0; i < gezgin->sayfalar_.size(); ++i) {
            if (gezgin->sayfalar_[i].widget == w) {
                gezgin->cikar(i, sonuc);
                gezgin->guncelleIc();
                return true;
            }
        }
        return false;  // the root content
    }
    return false;
}

namespace {
// The back arrow in the theme's icon set and green, as every other action of a top bar; it
// points the other way in a right-to-left page.
class GeriDugmesi : public QToolButton {
public:
    explicit GeriDugmesi(QWidget* ebeveyn) : QToolButton(ebeveyn) {
        setIconSize(QSize(kIkon, kIkon));
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        ikonAta();
    }
    static constexpr int kIkon = 24;  // as the kit's icon buttons

protected:
    void changeEvent(QEvent* olay) override {
        if (olay->type() == QEvent::LayoutDirectionChange) ikonAta();
        QToolButton::changeEvent(olay);
    }

private:
    void ikonAta() {
        setIcon(tema::ikon(layoutDirection() == Qt::RightToLeft ? tema::glif::geriTers : tema::glif::geri));
    }
};
}  // namespace

QToolButton* Gezgin::geriDugmesi(QWidget* ebeveyn) {
    auto* dugme = new GeriDugmesi(ebeveyn);
    dugme->setObjectName(QStringLiteral("geriDugmesi"));
    const QString ad = dil::ce(QStringLiteral("Geri"));
    kisayol::ipucuAta(dugme, ad, geriTuslari());
    dugme->setAccessibleName(ad);
    QObject::connect(dugme, &QToolButton::clicked, dugme, [dugme] { Gezgin::kapat(dugme); });
    return dugme;
}

void Gezgin::mesajGoster(const QString& metin, bool hata) {
    if (mesaj_) delete mesaj_.data();
    auto* cubuk = new MesajCubugu(metin, hata, this);
    mesaj_ = cubuk;
    gorunum_ayar::olcekUygula(cubuk);
    mesajYerlestir();
    cubuk->show();
    cubuk->raise();
    QTimer::singleShot(mesajSuresiMs, cubuk, [cubuk] { cubuk->deleteLater(); });
}

void Gezgin::mesajYerlestir() {
    if (!mesaj_) return;
    const int gen = std::min(width() - 32, 560);
    const int yuk = mesaj_->hasHeightForWidth() ? mesaj_->heightForWidth(gen) : mesaj_->sizeHint().height();
    // Above an open sheet, so it never hides the sheet's buttons.
    int alt = height() - 24;
    for (auto* k : katmanlar())
        if (k->isVisible() && k->tur() == Katman::Tur::AltPanel)
            alt = std::min(alt, k->panel()->geometry().top() - 12);
    // Above the top page's bottom navigation bar, so it never covers the tab labels.
    if (QWidget* sayfa = ust()) {
        const QString altBar = tema::turAdi(tema::Tur::AltBar);
        for (auto* w : sayfa->findChildren<QWidget*>())
            if (w->isVisible() && w->property(tema::turOzelligi).toString() == altBar)
                alt = std::min(alt, w->mapTo(this, QPoint(0, 0)).y() - 12);
    }
    mesaj_->setGeometry((width() - gen) / 2, std::max(0, alt - yuk), gen, yuk);
}

void Gezgin::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Escape && !sayfalar_.empty()) {
        pop();
        olay->accept();
        return;
    }
    QWidget::keyPressEvent(olay);
}

void Gezgin::resizeEvent(QResizeEvent* olay) {
    QWidget::resizeEvent(olay);
    for (auto* k : katmanlar()) k->setGeometry(rect());
    mesajYerlestir();
}
