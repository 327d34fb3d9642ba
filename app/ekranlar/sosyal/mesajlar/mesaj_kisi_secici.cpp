/*
 * Lets the user pick one member in a sheet. The search text goes to the model, which leaves the
 * full list as it is and rebuilds gorunen_, the places of the matching members; the view reads its
 * rows through it. A click turns the row back into a place in the full list, and sec() closes the
 * sheet with that number and looks the member up in its own copy.
 */
#include "ekranlar/sosyal/mesajlar/mesaj_kisi_secici.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/dil.h"
#include "core/model/durumlar.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu_satiri.h"
#include "widgets/arama_girdisi.h"
#include "widgets/avatar.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/yazi.h"

namespace {
// The model orders its pictures for this radius and the delegate paints with it, so both must use
// the same value.
constexpr qreal kYaricap = 20;
}

MesajKisiModeli::MesajKisiModeli(std::vector<Kayit> kisiler, GorselDeposu* gorseller, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn),
      kisiler_(std::move(kisiler)),
      resimler_(new AvatarResimleri(gorseller, kYaricap + Avatar::kKenarlik, 2, this)) {
    // Keyed by place: two members may share an account id only in a broken answer.
    for (int i = 0; i < int(kisiler_.size()); ++i) resimler_->iste(i, kisiler_[i]);
    // A picture comes back under its place in the full list, while the search may have moved or
    // hidden the row. With gorunen_ {2, 5}, place 5 redraws row 1 and place 3 redraws nothing.
    connect(resimler_, &AvatarResimleri::geldi, this, [this](qint64 sira) {
        for (int i = 0; i < int(gorunen_.size()); ++i)
            if (gorunen_[i] == sira) Q_EMIT dataChanged(index(i), index(i), {MesajKutusuModeli::FotoRol});
    });
    // Every name contains the empty text, so the model starts with all members.
    suz({});
}

// For the names Ali, Veli and Alev the text "AL" gives gorunen_ {0, 2}, so row 1 is then place 2.
// The change stands between the reset calls, as views must not read rows while the list is
// rebuilt.
void MesajKisiModeli::suz(const QString& arama) {
    const QString aranan = arama.toLower();
    beginResetModel();
    gorunen_.clear();
    for (int i = 0; i < int(kisiler_.size()); ++i)
        if (kisiler_[i].alan("ad").toLower().contains(aranan)) gorunen_.push_back(i);
    endResetModel();
}

int MesajKisiModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(gorunen_.size());
}

// Answers with the role numbers of the inbox model so that one delegate can paint both. The
// preview, age and unread roles fall to the default, and the delegate reads the empty value as no
// text or 0.
QVariant MesajKisiModeli::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= int(gorunen_.size())) return {};
    const Kayit& k = kisi(i.row());
    switch (rol) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return k.alan("ad");
        case MesajKutusuModeli::KimlikRol:
            return k["kullanici_id"].kimlik();
        case MesajKutusuModeli::BasHarfRol:
            return durumlar::basHarfler(k["ad"].metinMi() ? std::optional(k["ad"].metin()) : std::nullopt);
        case MesajKutusuModeli::FotoRol:
            return resimler_->resim(sira(i.row()), k);
        default:
            return {};
    }
}

MesajKisiSecici::MesajKisiSecici(const std::vector<Kayit>& kisiler, GorselDeposu* gorseller, QWidget* ebeveyn)
    : QWidget(ebeveyn), model_(new MesajKisiModeli(kisiler, gorseller, this)) {
    setObjectName(QStringLiteral("mesajKisiSecici"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(tema::aralik::kucuk);
    auto* tutamak = new QFrame(this);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    duzen->addWidget(tutamak, 0, Qt::AlignHCenter);

    const QString ipucu = dil::ce(QStringLiteral("Ara…"));
    arama_ = new AramaGirdisi(this);
    arama_->setObjectName(QStringLiteral("kisiArama"));
    arama_->yerTutucuAta(ipucu);
    duzen->addWidget(arama_);

    if (kisiler.empty()) {
        auto* bos = Yazi::ikincil(
            dil::ce(
                QStringLiteral("Mesaj gönderebileceğiniz başka üye yok. Önce ailenizi ağaca davet edin.")),
            tema::Rol::GovdeKucuk, this, Qt::AlignCenter);
        bos->setObjectName(QStringLiteral("bosMetin"));
        duzen->addStretch();
        duzen->addWidget(bos);
        duzen->addStretch();
        // With nobody to choose from, liste_ stays null and the search field is connected to
        // nothing.
        return;
    }
    liste_ = new ListeGorunumu(this);
    liste_->setObjectName(QStringLiteral("kisiListesi"));
    liste_->setAccessibleName(dil::ce(QStringLiteral("Yeni mesaj")));
    liste_->anahtarRolAta(MesajKutusuModeli::KimlikRol);
    liste_->sayfaListesiKur();
    liste_->setModel(model_);
    liste_->setItemDelegate(new MesajKutusuSatiri(kYaricap, false, liste_));
    duzen->addWidget(liste_, 1);
    arama_->listeyeBagla(liste_);
    connect(arama_, &QLineEdit::textChanged, model_, &MesajKisiModeli::suz);
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // The place in the full list is sent, not the row, which means something else after each
        // search.
        if (i.isValid()) Q_EMIT secildi(model_->sira(i.row()));
    });
}

void MesajKisiSecici::showEvent(QShowEvent* olay) {
    QWidget::showEvent(olay);
    arama_->setFocus();
}

namespace mesaj_kisi_secici {

// The session's context outlives every sheet.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
QCoro::Task<std::optional<Kayit>> sec(Baglam& b, QWidget* sahip, std::vector<Kayit> kisiler) {
    QPointer<QWidget> acik(sahip);
    if (!acik || !b.sunum) co_return std::nullopt;
    auto* secici = new MesajKisiSecici(kisiler, b.gorseller);
    // A window 800 high gives a sheet of 560.
    secici->setFixedHeight(acik->window()->height() * 7 / 10);
    QObject::connect(secici, &MesajKisiSecici::secildi, secici,
                     [secici](int sira) { Gezgin::kapat(secici, sira); });
    // If the owner goes first, the sheet closes without a value and the await below can end.
    QObject::connect(acik.data(), &QObject::destroyed, secici, [secici] { Gezgin::kapat(secici); });
    const QVariant sonuc = co_await b.sunum->altPanel(secici);
    // The type is checked because toInt() of an empty value is 0, which would pick the first
    // member for a dismissed sheet.
    if (!acik || sonuc.typeId() != QMetaType::Int) co_return std::nullopt;
    const int sira = sonuc.toInt();
    if (sira < 0 || sira >= int(kisiler.size())) co_return std::nullopt;
    co_return kisiler[sira];
}

}  // namespace mesaj_kisi_secici
