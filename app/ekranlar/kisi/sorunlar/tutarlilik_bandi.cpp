/*
 * A band that lists one person's open consistency problems and takes no room when there are none.
 * yenile starts a numbered read, oku waits for the answer and drops it if a newer read has begun,
 * and uygula turns the rest into text lines and decides whether the band is seen. A failed read
 * hides it without a message.
 */
#include "ekranlar/kisi/sorunlar/tutarlilik_bandi.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "widgets/satir_listesi.h"
#include "widgets/yazi.h"

namespace tutarlilik_bandi {

std::vector<Kayit> acikSorunlar(const Kayit& cevap) {
    std::vector<Kayit> acik;
    for (const Kayit& s : cevap["sorunlar"].ogeler())
        if (!s.bayrak("yoksayildi")) acik.push_back(s);
    return acik;
}

}  // namespace tutarlilik_bandi

TutarlilikBandi::TutarlilikBandi(Baglam& b, qint64 agacId, qint64 kisiId, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), agacId_(agacId), kisiId_(kisiId) {
    setObjectName(QStringLiteral("tutarlilikBandi"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::esit(tema::aralik::orta));
    d->setSpacing(tema::aralik::az);
    baslik_ = new Yazi(QString(), tema::Rol::Kalin, this);
    baslik_->setObjectName(QStringLiteral("bantBasligi"));
    d->addWidget(baslik_);
    satirlar_ = new SatirListesi(this);
    satirlar_->setObjectName(QStringLiteral("bantSatirlari"));
    // Keyed by place: a line is only text, and the same message may stand twice.
    satirlar_->anahtarAta([](const Kayit& s) { return s.alan("sira"); });
    satirlar_->kur([](QWidget* e) { return Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, e); },
                   [](Yazi* y, const Kayit& s) { y->setText(QStringLiteral("• ") + s.alan("mesaj")); });
    d->addWidget(satirlar_);
    // Hidden before the first read starts, so that no empty band shows while the answer is
    // awaited.
    hide();
    yenile();
}

// The number is raised before the read begins. If read 2 starts while read 1 waits, the answer of
// read 1 finds okumaNo_ at 2 and leaves without a change or a signal.
void TutarlilikBandi::yenile() { gorev::baslat(oku(++okumaNo_)); }

QCoro::Task<void> TutarlilikBandi::oku(int no) {
    // The band may be destroyed during the wait, so this is tested before any member is read.
    QPointer<TutarlilikBandi> self(this);
    if (!b_.api) co_return;
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId_}, {QStringLiteral("kisi_id"), kisiId_}};
    Kayit cevap;
    bool oldu = true;
    try {
        cevap = co_await b_.api->get(QStringLiteral("tutarlilik"), sorgu, this);
    } catch (...) {
        oldu = false;
    }
    if (!self || no != okumaNo_) co_return;
    if (oldu) {
        uygula(cevap);
    } else {
        // Lines from an earlier answer must not stand for a state that could not be read.
        acik_.clear();
        hide();
    }
    Q_EMIT okundu();
}

void TutarlilikBandi::uygula(const Kayit& cevap) {
    acik_ = tutarlilik_bandi::acikSorunlar(cevap);
    std::vector<Kayit> satirlar;
    satirlar.reserve(acik_.size());
    for (size_t i = 0; i < acik_.size(); ++i) {
        Kayit s = Kayit::nesne();
        // Two equal messages get the places 0 and 1 and so stay separate rows.
        s.ata("sira", qint64(i));
        s.ata("mesaj", acik_[i].alan("mesaj"));
        satirlar.push_back(s);
    }
    const QString baslik =
        QStringLiteral("⚠ ") + dil::ce(QStringLiteral("{n} tutarlılık uyarısı"),
                                       {{QStringLiteral("n"), QString::number(acik_.size())}});
    baslik_->setText(baslik);
    setAccessibleName(baslik);
    satirlar_->doldur(satirlar);
    setVisible(!acik_.empty());
}

// Fills the rounded ground behind the child texts.
void TutarlilikBandi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    yol.addRoundedRect(QRectF(rect()), kYaricap, kYaricap);
    p.fillPath(yol, tema::renk::solukSari);
}
