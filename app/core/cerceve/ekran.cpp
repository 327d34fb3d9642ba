#include "core/cerceve/ekran.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/model/dil.h"
#include "core/cerceve/gorunum_ayar.h"

namespace {
QList<Ekran*>& acik() {
    static QList<Ekran*> liste;
    return liste;
}
}  // namespace

Ekran::Ekran(QWidget* ebeveyn) : QWidget(ebeveyn), _yigin(new QStackedWidget(this)) {
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(_yigin);
    acik().append(this);
}

Ekran::~Ekran() {
    acik().removeOne(this);
    // Kept widgets not placed by any build yet have no parent to delete them.
    for (const auto& k : _kalicilar)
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

void Ekran::_temizle() {
    for (const auto& k : _kalicilar) {
        if (!k) continue;
        // Out of the old page before it goes, so it survives it; the new build places it.
        k->setParent(nullptr);
    }
    auto birak = [this](QPointer<QWidget>& s) {
        if (!s) return;
        _yigin->removeWidget(s);
        s->hide();
        // Later, not now: the rebuild may run from a signal of a widget on the old page.
        s->setParent(nullptr);
        s->deleteLater();
        s.clear();
    };
    birak(_icerik);
    for (auto& h : _halSayfalari) birak(h);
}

void Ekran::yenidenKur() {
    QWidget* odak = QApplication::focusWidget();
    QPointer<QWidget> korunanOdak;
    for (const auto& k : _kalicilar)
        if (k && odak && (odak == k || k->isAncestorOf(odak))) korunanOdak = odak;
    _temizle();
    _goster();
    if (korunanOdak && korunanOdak->window() == window()) korunanOdak->setFocus();
}

void Ekran::_icerikKur() {
    auto* sayfa = new QWidget;
    sayfa->setObjectName(QStringLiteral("ekranSayfasi"));
    _icerik = sayfa;
    ++_kurulum;
    kur(sayfa);
    _yigin->addWidget(sayfa);
    for (const auto& k : _kalicilar)
        if (k && sayfa->isAncestorOf(k) &&
            !(k->isHidden() && k->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            k->show();
    gorunum_ayar::olcekUygula(sayfa);
    guncelle();
}

QWidget* Ekran::_halSayfasi(Hal hal) {
    auto& yer = _halSayfalari[int(hal)];
    if (!yer) {
        auto* sayfa = new QWidget;
        sayfa->setObjectName(QStringLiteral("halSayfasi"));
        halSayfasiKur(sayfa, hal);
        _yigin->addWidget(sayfa);
        gorunum_ayar::olcekUygula(sayfa);
        yer = sayfa;
    }
    return yer;
}

void Ekran::_goster() {
    _gosterildi = true;
    QWidget* hedef = nullptr;
    if (_hal == Hal::Icerik) {
        if (!_icerik) _icerikKur();
        hedef = _icerik;
    } else {
        hedef = _halSayfasi(_hal);
        const QString metin = _hal == Hal::Bos ? dil::ce(_halMetni) : _halMetni;
        for (const char* ad : {"hataMetni", "bosMetni"})
            if (auto* etiket = hedef->findChild<QLabel*>(QLatin1String(ad))) etiket->setText(metin);
    }
    if (_yigin->currentWidget() != hedef) _yigin->setCurrentWidget(hedef);
}

void Ekran::halSayfasiKur(QWidget* sayfa, Hal hal) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(32, 32, 32, 32);
    duzen->addStretch();
    if (hal == Hal::Yukleniyor) {
        auto* donen = new QProgressBar(sayfa);
        donen->setObjectName(QStringLiteral("yukleniyor"));
        donen->setRange(0, 0);
        donen->setTextVisible(false);
        donen->setFixedWidth(160);
        donen->setAccessibleName(dil::ce(QStringLiteral("Yükleniyor")));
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
            connect(dugme, &QPushButton::clicked, this, [this] { yenidenDene(); });
            duzen->addSpacing(16);
            duzen->addWidget(dugme, 0, Qt::AlignHCenter);
        }
    }
    duzen->addStretch();
}

void Ekran::yukleniyorGoster() {
    _hal = Hal::Yukleniyor;
    _halMetni.clear();
    _goster();
}

void Ekran::bosGoster(const QString& turkce) {
    _hal = Hal::Bos;
    _halMetni = turkce;
    _goster();
}

void Ekran::hataGoster(const QString& metin) {
    _hal = Hal::Hata;
    _halMetni = metin;
    _goster();
}

void Ekran::icerikGoster() {
    _hal = Hal::Icerik;
    _halMetni.clear();
    _goster();
}

void Ekran::showEvent(QShowEvent* olay) {
    if (!_gosterildi) _goster();
    QWidget::showEvent(olay);
}
