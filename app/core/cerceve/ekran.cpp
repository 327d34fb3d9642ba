#include "core/cerceve/ekran.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/katman.h"
#include "core/cerceve/odak_sirasi.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"

namespace {
QList<Ekran*>& acik() {
    static QList<Ekran*> liste;
    return liste;
}
}  // namespace

Ekran::Ekran(QWidget* ebeveyn) : QWidget(ebeveyn), yigin_(new QStackedWidget(this)) {
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(yigin_);
    acik().append(this);
}

Ekran::~Ekran() {
    acik().removeOne(this);
    // Kept widgets not placed by any build yet have no parent to delete them.
    for (const auto& k : kalicilar_)
        if (k && !k->parentWidget()) delete k.data();
}

QList<Ekran*> Ekran::acikEkranlar() { return acik(); }

void Ekran::hepsiniYenidenKur() {
    QList<QPointer<Ekran>> ekranlar;
    for (auto* e : acik()) ekranlar.append(e);
    // A build may close other screens; those are skipped.
    for (const auto& e : ekranlar)
        if (e) e->yenidenKur();
}

void Ekran::temizle() {
    for (const auto& k : kalicilar_) {
        if (!k) continue;
        // Out of the old page before it goes, so it survives it; the new build places it.
        k->setParent(nullptr);
    }
    auto birak = [this](QPointer<QWidget>& s) {
        if (!s) return;
        yigin_->removeWidget(s);
        s->hide();
        // Later, not now: the rebuild may run from a signal of a widget on the old page.
        s->setParent(nullptr);
        s->deleteLater();
        s.clear();
    };
    birak(icerik_);
    icerikBari_.clear();
    for (auto& h : halSayfalari_) birak(h);
}

void Ekran::yenidenKur() {
    QWidget* odak = QApplication::focusWidget();
    QPointer<QWidget> korunanOdak;
    for (const auto& k : kalicilar_)
        if (k && odak && (odak == k || k->isAncestorOf(odak))) korunanOdak = odak;
    temizle();
    goster();
    if (korunanOdak && korunanOdak->window() == window()) korunanOdak->setFocus();
}

void Ekran::barAta(std::function<QWidget*(QWidget*)> yap) { barYap_ = std::move(yap); }

QWidget* Ekran::barliSayfa(QWidget* sayfa, QPointer<QWidget>* bar) {
    if (!barYap_) return sayfa;
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    QWidget* b = barYap_(sayfa);
    d->addWidget(b);
    if (bar) *bar = b;
    auto* govde = new QWidget(sayfa);
    govde->setObjectName(QStringLiteral("ekranGovdesi"));
    d->addWidget(govde, 1);
    return govde;
}

void Ekran::icerikKur() {
    auto* sayfa = new QWidget;
    sayfa->setObjectName(QStringLiteral("ekranSayfasi"));
    icerik_ = sayfa;
    ++kurulum_;
    kur(barliSayfa(sayfa, &icerikBari_));
    yigin_->addWidget(sayfa);
    for (const auto& k : kalicilar_)
        if (k && sayfa->isAncestorOf(k) &&
            !(k->isHidden() && k->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            k->show();
    gorunum_ayar::olcekUygula(sayfa);
    guncelle();
}

QWidget* Ekran::halSayfasiIc(Hal hal) {
    auto& yer = halSayfalari_[int(hal)];
    if (!yer) {
        auto* sayfa = new QWidget;
        sayfa->setObjectName(QStringLiteral("halSayfasi"));
        halSayfasiKur(barliSayfa(sayfa, nullptr), hal);
        yigin_->addWidget(sayfa);
        gorunum_ayar::olcekUygula(sayfa);
        yer = sayfa;
    }
    return yer;
}

void Ekran::goster() {
    gosterildi_ = true;
    QWidget* hedef = nullptr;
    if (hal_ == Hal::Icerik) {
        if (!icerik_) icerikKur();
        hedef = icerik_;
    } else {
        hedef = halSayfasiIc(hal_);
        const QString metin = hal_ == Hal::Bos ? dil::ce(halMetni_) : halMetni_;
        for (const char* ad : {"hataMetni", "bosMetni"})
            if (auto* etiket = hedef->findChild<QLabel*>(QLatin1String(ad))) etiket->setText(metin);
        if (auto* tekrar = hedef->findChild<QPushButton*>(QStringLiteral("tekrarDene")))
            tekrar->setVisible(tekrarDeneVar_);
    }
    if (yigin_->currentWidget() != hedef) yigin_->setCurrentWidget(hedef);
    ilkOdagiVer();
}

void Ekran::halSayfasiKur(QWidget* sayfa, Hal hal) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(tema::pay::esit(tema::aralik::dev));
    duzen->addStretch();
    if (hal == Hal::Yukleniyor) {
        auto* donen = new DonenHalka(32, tema::renk::bakir, sayfa);
        donen->setObjectName(QStringLiteral("yukleniyor"));
        duzen->addWidget(donen, 0, Qt::AlignHCenter);
    } else {
        auto* etiket = new QLabel(sayfa);
        etiket->setObjectName(hal == Hal::Hata ? QStringLiteral("hataMetni") : QStringLiteral("bosMetni"));
        etiket->setTextFormat(Qt::PlainText);
        etiket->setWordWrap(true);
        etiket->setAlignment(Qt::AlignCenter);
        duzen->addWidget(etiket);
        if (hal == Hal::Hata) {
            auto* dugme = new QPushButton(dil::ce(QStringLiteral("Tekrar dene")), sayfa);
            dugme->setObjectName(QStringLiteral("tekrarDene"));
            // The kit's outlined kind, through the theme: the frame may not include the kit.
            tema::turAta(dugme, tema::Tur::CizgiliDugme);
            connect(dugme, &QPushButton::clicked, this, [this] { yenidenDene(); });
            duzen->addSpacing(tema::aralik::genis);
            duzen->addWidget(dugme, 0, Qt::AlignHCenter);
        }
    }
    duzen->addStretch();
}

void Ekran::yukleniyorGoster() {
    hal_ = Hal::Yukleniyor;
    halMetni_.clear();
    goster();
}

void Ekran::bosGoster(const QString& turkce) {
    hal_ = Hal::Bos;
    halMetni_ = turkce;
    goster();
}

void Ekran::hataGoster(const QString& metin) {
    tekrarDeneVar_ = true;
    hal_ = Hal::Hata;
    halMetni_ = metin;
    goster();
}

void Ekran::icerikGoster() {
    hal_ = Hal::Icerik;
    halMetni_.clear();
    goster();
}

void Ekran::yukleIc(Baglam& b, Okuyucu oku, const YuklemeAyari& ayar) {
    yuklemeBaglami_ = &b;
    sonYukleme_ = std::move(oku);
    yuklemeAyari_ = ayar;
    yenidenYukle();
}

void Ekran::yenidenYukle() {
    if (!sonYukleme_) return;
    const int no = ++yuklemeNo_;
    yukluyor_ = true;
    yuklemeAgaci_ =
        yuklemeAyari_.agacaBagli && yuklemeBaglami_->durum ? yuklemeBaglami_->durum->agacId() : std::nullopt;
    // A refresh keeps the answer on show; only the first load and a retry show the spinner.
    if (!hataKaldi() && (!cevapVar_ || hal_ == Hal::Hata)) yukleniyorGoster();
    gorev::baslat(yuklemeyiYurut(sonYukleme_, no));
}

// `oku` is a copy held by this frame, so the read it starts may outlive a newer load.
QCoro::Task<> Ekran::yuklemeyiYurut(Okuyucu oku, int no) {
    QPointer<Ekran> self(this);
    Uygulayici uygula;
    std::exception_ptr hata;
    try {
        uygula = co_await oku();
    } catch (const IptalEdildi&) {
        // The screen went, and its requests with it.
        co_return;
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self || no != yuklemeNo_) co_return;
    yukluyor_ = false;
    const bool baskaAgac = yuklemeAyari_.agacaBagli && yuklemeBaglami_->durum &&
                           yuklemeBaglami_->durum->agacId() != yuklemeAgaci_;
    if (baskaAgac || hataKaldi()) {
        // Late for a tree no longer selected, the screen's own reload for the new one follows; a
        // failure that stands for the rest of the screen's life stays whatever came after it.
    } else if (hata) {
        yuklemeHatasi(hata);
    } else if (uygula()) {
        cevapVar_ = true;
        icerikGoster();
    } else {
        cevapVar_ = true;
        bosGoster(yuklemeAyari_.bosMetni);
    }
    Q_EMIT yuklemeBitti();
}

void Ekran::yuklemeHatasi(const std::exception_ptr& hata) {
    Baglam& b = *yuklemeBaglami_;
    if (yuklemeAyari_.eskisiKalir && cevapVar_ && hal_ != Hal::Hata && hal_ != Hal::Yukleniyor) {
        geri_bildirim::hataGoster(b, this, hata);
        return;
    }
    // The phone and re-verification codes open their dialogs over the error page.
    if (geri_bildirim::ozelHataMi(hata)) geri_bildirim::hataGoster(b, this, hata);
    hal_ = Hal::Hata;
    halMetni_ = yuklemeAyari_.kendiMetni ? geri_bildirim::kendiMetni(hata) : geri_bildirim::hataMetni(hata);
    tekrarDeneVar_ = yuklemeAyari_.tekrarDene;
    goster();
}

void Ekran::showEvent(QShowEvent* olay) {
    if (!gosterildi_) goster();
    QWidget::showEvent(olay);
    ilkOdagiVer();
}

void Ekran::ilkOdagiVer() {
    if (odakVerildi_ || hal_ != Hal::Icerik || !isVisible()) return;
    odakVerildi_ = true;
    // A form opens ready to type: its first field takes the focus, also when the content comes
    // after a loading state, unless the focus is on something shown outside this screen (a tab
    // bar the user came from) or already in one of its fields.
    QTimer::singleShot(0, this, [self = QPointer<Ekran>(this)] {
        if (!self || !self->isVisible()) return;
        QWidget* odak = QApplication::focusWidget();
        if (odak && odak->isVisible() && odak->window() == self->window()) {
            const bool icinde = self->isAncestorOf(odak);
            if (!icinde && !odak->isAncestorOf(self)) return;
            if (icinde && odak_sirasi::girdiMi(odak)) return;
        }
        if (QWidget* ilk = odak_sirasi::ilk(self); ilk && odak_sirasi::girdiMi(ilk))
            ilk->setFocus(Qt::OtherFocusReason);
    });
}

bool Ekran::focusNextPrevChild(bool ileri) {
    // Inside a dialog or sheet the layer keeps Tab within itself.
    for (QWidget* u = parentWidget(); u; u = u->parentWidget())
        if (qobject_cast<Katman*>(u)) return QWidget::focusNextPrevChild(ileri);
    return odak_sirasi::tabla(this, ileri) || QWidget::focusNextPrevChild(ileri);
}
