#include "core/ekran.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dil.h"
#include "core/gorunum_ayar.h"

namespace {
QList<Ekran*>& acik() {
    static QList<Ekran*> liste;
    return liste;
}
}  // namespace

Ekran::Ekran(QWidget* ebeveyn) : QWidget(ebeveyn) {
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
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

void Ekran::yenidenKur() {
    QWidget* odak = QApplication::focusWidget();
    QPointer<QWidget> korunanOdak;
    for (const auto& k : _kalicilar) {
        if (!k) continue;
        if (odak && (odak == k || k->isAncestorOf(odak))) korunanOdak = odak;
        // Out of the old page before it goes, so it survives it; the new build places it.
        k->setParent(nullptr);
    }
    if (_sayfa) {
        layout()->removeWidget(_sayfa);
        _sayfa->hide();
        // Later, not now: the build may run from a signal of a widget on the old page. Out of
        // the screen at once, so nothing finds the old widgets meanwhile.
        _sayfa->setParent(nullptr);
        _sayfa->deleteLater();
    }
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("ekranSayfasi"));
    _sayfa = sayfa;
    ++_kurulum;
    if (_hal == Hal::Icerik)
        kur(sayfa);
    else
        halSayfasiKur(sayfa);
    layout()->addWidget(sayfa);
    // Shown now, not on the layout's next turn, so the focus can go back to a kept input.
    sayfa->show();
    for (const auto& k : _kalicilar)
        if (k && isAncestorOf(k) && !(k->isHidden() && k->testAttribute(Qt::WA_WState_ExplicitShowHide)))
            k->show();
    gorunum_ayar::olcekUygula(this);
    layout()->activate();
    if (korunanOdak && korunanOdak->window() == window()) korunanOdak->setFocus();
}

void Ekran::halSayfasiKur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(32, 32, 32, 32);
    duzen->addStretch();
    if (_hal == Hal::Yukleniyor) {
        auto* donen = new QProgressBar(sayfa);
        donen->setObjectName(QStringLiteral("yukleniyor"));
        donen->setRange(0, 0);
        donen->setTextVisible(false);
        donen->setFixedWidth(160);
        donen->setAccessibleName(dil::ce(QStringLiteral("Yükleniyor")));
        duzen->addWidget(donen, 0, Qt::AlignHCenter);
    } else {
        auto* etiket = new QLabel(_hal == Hal::Bos ? dil::ce(_halMetni) : _halMetni, sayfa);
        etiket->setObjectName(_hal == Hal::Hata ? QStringLiteral("hataMetni") : QStringLiteral("bosMetni"));
        etiket->setTextFormat(Qt::PlainText);
        etiket->setWordWrap(true);
        etiket->setAlignment(Qt::AlignCenter);
        duzen->addWidget(etiket);
        if (_hal == Hal::Hata) {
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
    yenidenKur();
}

void Ekran::bosGoster(const QString& turkce) {
    _hal = Hal::Bos;
    _halMetni = turkce;
    yenidenKur();
}

void Ekran::hataGoster(const QString& metin) {
    _hal = Hal::Hata;
    _halMetni = metin;
    yenidenKur();
}

void Ekran::icerikGoster() {
    _hal = Hal::Icerik;
    _halMetni.clear();
    yenidenKur();
}

void Ekran::showEvent(QShowEvent* olay) {
    if (_kurulum == 0) yenidenKur();
    QWidget::showEvent(olay);
}
