/*
 * Lets the user pick one person from a searchable list and hands the choice back to a waiting
 * coroutine. KisiSecici owns the model and turns clicks, Enter and the optional button into two
 * signals. sec wraps it in a sheet, turns those signals into the value the sheet is closed with,
 * and decodes that value after the wait.
 */
#include "ekranlar/kisiler/kisi_secici.h"

#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "widgets/arama_girdisi.h"
#include "widgets/dugme.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/yazi.h"

KisiSecici::KisiSecici(Baglam& b, const QString& baslik, const QString& otomatik, QWidget* ebeveyn)
    : QWidget(ebeveyn), model_(new KisiListesiModeli(*b.bicim, b.gorseller, this)) {
    setObjectName(QStringLiteral("kisiSecici"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, 0);
    duzen->setSpacing(tema::aralik::kucuk);

    auto* baslikYazisi = new Yazi(baslik, tema::Rol::SayfaBasligi, this);
    duzen->addWidget(baslikYazisi);

    const QString ipucu = dil::ce(QStringLiteral("İsim ara…"));
    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(QStringLiteral("kisiArama"));
    arama_->yerTutucuAta(ipucu);
    duzen->addWidget(arama_);

    if (!otomatik.isEmpty()) {
        auto* oto = new Dugme(otomatik, DugmeTuru::Metin, this);
        oto->setObjectName(QStringLiteral("otomatik"));
        connect(oto, &QPushButton::clicked, this, &KisiSecici::otomatikSecildi);
        duzen->addWidget(oto, 0, Qt::AlignLeading);
    }

    liste_ = new ListeGorunumu(this);
    liste_->setObjectName(QStringLiteral("kisiSecimListesi"));
    liste_->setAccessibleName(baslik);
    liste_->anahtarRolAta(KisiListesiModeli::KimlikRol);
    liste_->aciklamaRolAta(KisiListesiModeli::AltBaslikRol);
    liste_->sayfaListesiKur();
    liste_->setModel(model_);
    liste_->setItemDelegate(new KisiSatiri(liste_));
    duzen->addWidget(liste_, 1);
    arama_->listeyeBagla(liste_);

    // The tree is read once, here; the picker does not follow later changes of the state.
    if (b.durum) model_->veriAyarla(b.durum->veri());
    connect(arama_, &QLineEdit::textChanged, this, [this](const QString& metin) {
        // The text is trimmed and lower-cased before it reaches the model, and the filter stays on
        // "tumu", so only the search narrows the list.
        model_->suz(QStringLiteral("tumu"), kisi_listesi::kucukHarf(metin.trimmed()));
    });
    // Enter picks the highlighted row, or the first one found.
    connect(arama_, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex i = liste_->currentIndex();
        satirSec(i.isValid() ? i.row() : 0);
    });
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { satirSec(i.row()); });
}

void KisiSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    arama_->setFocus();
}

void KisiSecici::satirSec(int satir) {
    // Enter with no highlighted row asks for row 0, which does not exist when the search found no
    // one; then nothing is emitted and the sheet stays open.
    if (satir < 0 || satir >= model_->rowCount()) return;
    Q_EMIT kisiSecildi(model_->kimlik(satir));
}

namespace kisi_secici {

// The session's context outlives every sheet.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
QCoro::Task<std::optional<qint64>> sec(Baglam& b, QWidget* sahip, QString baslik, QString otomatik) {
    QPointer<QWidget> acik(sahip);
    // Checked before the picker is made, as it has no parent until altPanel takes it.
    if (!acik || !b.sunum || !b.bicim) co_return std::nullopt;
    auto* secici = new KisiSecici(b, baslik, otomatik);
    // Multiplying first keeps the integer division exact enough: a window 900 high gives 720,
    // while 8 / 10 alone would be 0.
    secici->setFixedHeight(acik->window()->height() * 8 / 10);
    QObject::connect(secici, &KisiSecici::kisiSecildi, secici,
                     [secici](qint64 id) { Gezgin::kapat(secici, QVariant::fromValue(id)); });
    QObject::connect(secici, &KisiSecici::otomatikSecildi, secici,
                     [secici] { Gezgin::kapat(secici, QVariant::fromValue(kOtomatik)); });
    // When the owner is destroyed the sheet closes without a value, which ends the wait below. The
    // picker as context object drops the connection if it goes first.
    QObject::connect(acik.data(), &QObject::destroyed, secici, [secici] { Gezgin::kapat(secici); });
    const QVariant secim = co_await b.sunum->altPanel(secici);
    // The type tells a choice from a plain close. toLongLong() on an empty variant would give 0,
    // which is kOtomatik, so closing the sheet would pass for the automatic choice.
    if (!acik || secim.typeId() != QMetaType::LongLong) co_return std::nullopt;
    co_return secim.toLongLong();
}

}  // namespace kisi_secici
