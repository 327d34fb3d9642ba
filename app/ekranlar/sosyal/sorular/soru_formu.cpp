/*
 * Lets a user write a question for the family, with an optional photo and an optional person from
 * the tree. `fotoSec` picks, prepares and uploads the photo at once, and `gonder` later sends just
 * its id along with the text and the person. The two share `ilerleme_`, set while an upload runs,
 * and `foto_`, set once it has succeeded; `guncelle` derives the visible parts from them, and
 * `gonder` refuses to run during an upload. The person box works on a sorted index over the tree's
 * own records, built to stay quick with very many people.
 */
#include "ekranlar/sosyal/sorular/soru_formu.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/foto_hazirla.h"
#include "core/model/yardimci.h"
#include "platform/platform.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace soru_formu {

// Gives positions in `kisiler`, not records. Birth dates are compared as text, and a person
// without one gets "9999" and so comes after the usual years: dates "1950", none, "1920" give 2,
// 0, 1. The stable sort leaves people with equal dates in the order of the tree.
std::vector<quint32> kisiSirasi(const std::vector<Kayit>& kisiler) {
    // The keys are read once: a tree of 100,000 would otherwise look each up some two million times.
    std::vector<std::pair<QString, quint32>> anahtarlar;
    anahtarlar.reserve(kisiler.size());
    const QString tarihsiz = QStringLiteral("9999");
    for (quint32 i = 0; i < quint32(kisiler.size()); ++i) {
        const Kayit& d = kisiler[i]["dogum_tarih"];
        anahtarlar.emplace_back(d.yok() ? tarihsiz : d.metin(), i);
    }
    std::stable_sort(anahtarlar.begin(), anahtarlar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<quint32> sira;
    sira.reserve(anahtarlar.size());
    for (const auto& a : anahtarlar) sira.push_back(a.second);
    return sira;
}

// A range of 0 to 0 makes QProgressBar show a busy indicator, used until there is real progress to
// show. Otherwise the share is scaled to 1000 steps: 0.25 gives 250, and anything above 1 stays at
// 1000.
void ilerlemeAta(QProgressBar* cubuk, double oran) {
    constexpr int kAdim = 1000;
    if (oran <= 0) {
        cubuk->setRange(0, 0);
        return;
    }
    cubuk->setRange(0, kAdim);
    cubuk->setValue(int(std::clamp(oran, 0.0, 1.0) * kAdim));
}

}  // namespace soru_formu

// Replaces the popup of QComboBox with a plain list in a frame of its own. It is built at the
// first opening and reused afterwards, and it works on the box's model, so a row in the list is
// the same row in the box.
void IlgiliKisiKutusu::showPopup() {
    if (!acilir_) {
        acilir_ = new QFrame(this, Qt::Popup);
        acilir_->setObjectName(QStringLiteral("kisiListesi"));
        acilir_->setFrameShape(QFrame::StyledPanel);
        auto* d = new QVBoxLayout(acilir_);
        d->setContentsMargins(0, 0, 0, 0);
        liste_ = new QListView(acilir_);
        // Rows of one height: the list places any number of them without measuring each.
        liste_->setUniformItemSizes(true);
        liste_->setModel(model());
        liste_->installEventFilter(this);
        d->addWidget(liste_);
        // Depending on the platform's style a single click may raise both signals. The second call
        // then sets the same row and hides a popup already hidden, so nothing changes.
        connect(liste_, &QListView::activated, this, [this](const QModelIndex& i) { sec(i); });
        connect(liste_, &QListView::clicked, this, [this](const QModelIndex& i) { sec(i); });
    }
    const QModelIndex simdiki = model()->index(currentIndex(), 0);
    liste_->setCurrentIndex(simdiki);
    // `sizeHintForRow` gives -1 when there is no such row; the lower bound keeps the height from
    // turning negative.
    const int satir = std::max(1, liste_->sizeHintForRow(0));
    // As tall as its rows up to `kGorunenSatir`, beyond which the list scrolls; the frame's width
    // is added for the top and the bottom edge.
    acilir_->setFixedSize(width(),
                          satir * std::min(kGorunenSatir, model()->rowCount()) + 2 * acilir_->frameWidth());
    acilir_->move(mapToGlobal(QPoint(0, height())));
    acilir_->show();
    liste_->scrollTo(simdiki);
    // The list takes the focus so that arrow keys, Enter and Escape reach it; Escape is caught in
    // `eventFilter`.
    liste_->setFocus(Qt::PopupFocusReason);
}

void IlgiliKisiKutusu::hidePopup() {
    if (acilir_) acilir_->hide();
}

// Returning true ends the handling of Escape here, so the key closes the popup and goes no
// further.
bool IlgiliKisiKutusu::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == liste_ && olay->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Escape) {
        hidePopup();
        return true;
    }
    return QComboBox::eventFilter(nesne, olay);
}

void IlgiliKisiKutusu::sec(const QModelIndex& sira) {
    setCurrentIndex(sira.row());
    hidePopup();
}

// The model shares ownership of the tree's data, so the positions in `sira_` stay valid as long as
// it lives. Without data `sira_` is empty and the row for "no person" is all there is.
IlgiliKisiModeli::IlgiliKisiModeli(std::shared_ptr<const AgacVeri> veri, const Bicim* bicim, QObject* ebeveyn)
    : QAbstractListModel(ebeveyn), veri_(std::move(veri)), bicim_(bicim) {
    if (veri_) sira_ = soru_formu::kisiSirasi(veri_->kisiler());
}

// One row more than there are people, for the "—" at the top. A valid parent gives 0, as a flat
// list has no children.
int IlgiliKisiModeli::rowCount(const QModelIndex& ust) const {
    return ust.isValid() ? 0 : int(sira_.size()) + 1;
}

QVariant IlgiliKisiModeli::data(const QModelIndex& sira, int rol) const {
    if (!sira.isValid() || sira.row() >= rowCount()) return {};
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole) {
        if (sira.row() == 0) return QStringLiteral("—");
        // Row 0 is "—", so row r belongs to `sira_[r - 1]`: with the order 2, 0, 1 the first row
        // below the dash shows person 2.
        const Kayit& kisi = veri_->kisiler()[sira_[size_t(sira.row() - 1)]];
        return bicim_ ? yardimci::adSoyad(*bicim_, kisi) : kisi.alan("ad");
    }
    if (rol == Qt::UserRole) {
        const std::optional<qint64> id = kisiId(sira.row());
        return id ? QVariant(*id) : QVariant();
    }
    return {};
}

// Row 0 and the -1 of a box without a selection both give no person, so `ilgiliKisi` can pass
// `currentIndex()` on unchecked.
std::optional<qint64> IlgiliKisiModeli::kisiId(int satir) const {
    if (satir <= 0 || satir > int(sira_.size())) return std::nullopt;
    return veri_->kisiler()[sira_[size_t(satir - 1)]].kimlik("id");
}

// The text field and the person box are made here and not in `kur`, so what they hold can be read
// whether or not the page has been built.
SoruFormu::SoruFormu(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      // Sorted once as the form opens; the tree's data does not change under an open form.
      kisiler_(new IlgiliKisiModeli(b.durum ? b.durum->veri() : nullptr, b.bicim, this)),
      metin_(kalici(new SatirliAlan(2, 4, kEnFazla, nullptr))),
      kisi_(kalici(new IlgiliKisiKutusu)) {
    setObjectName(QStringLiteral("soruFormu"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Soru ekle")), true, e); });
    metin_->setObjectName(QStringLiteral("soruMetni"));
    kisi_->setObjectName(QStringLiteral("ilgiliKisi"));
    // Measuring every name for the box's width would read the whole tree.
    kisi_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box's own hidden list lays out its rows too: of one height, it need not measure each.
    auto* gizli = new QListView(kisi_);
    gizli->setUniformItemSizes(true);
    kisi_->setView(gizli);
    kisi_->setModel(kisiler_);
}

std::optional<qint64> SoruFormu::ilgiliKisi() const { return kisiler_->kisiId(kisi_->currentIndex()); }

void SoruFormu::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    duzen->addWidget(kaydirma);
    QBoxLayout* d = kaydirma->duzen();
    d->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::genis));
    d->setSpacing(tema::aralik::olagan);
    QWidget* ic = kaydirma->icerik();

    auto* metinEtiketi = new Yazi(dil::ce(QStringLiteral("Sorunuz *")), tema::Rol::Dipnot, ic);
    metinEtiketi->setBuddy(metin_);
    d->addWidget(metinEtiketi);
    metin_->setPlaceholderText(
        dil::ce(QStringLiteral("Bu fotoğrafta kimler var? Ne zaman ve nerede çekilmiş olabilir?")));
    metin_->setAccessibleName(metinEtiketi->text());
    d->addWidget(metin_);
    d->addWidget(karakter_sayaci::yap(metin_, kEnFazla, ic), 0, Qt::AlignRight);

    fotoDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Eski bir fotoğraf ekle (isteğe bağlı)")), DugmeTuru::Cizgili, ic);
    fotoDugmesi_->setObjectName(QStringLiteral("fotoSec"));
    fotoDugmesi_->setIcon(tema::ikon(tema::glif::fotografEkle, tema::renk::yesil));
    connect(fotoDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(fotoSec()); });
    d->addWidget(fotoDugmesi_);
    cubuk_ = new QProgressBar(ic);
    cubuk_->setObjectName(QStringLiteral("yukleme"));
    cubuk_->setTextVisible(false);
    d->addWidget(cubuk_);
    onizleme_ = SecmeliParca(d);

    auto* kisiEtiketi =
        new Yazi(dil::ce(QStringLiteral("İlgili kişi (isteğe bağlı)")), tema::Rol::Dipnot, ic);
    kisiEtiketi->setBuddy(kisi_);
    d->addWidget(kisiEtiketi);
    kisi_->setAccessibleName(kisiEtiketi->text());
    d->addWidget(kisi_);

    gonderDugmesi_ = new Dugme(dil::ce(QStringLiteral("Soruyu gönder")), DugmeTuru::Dolu, ic);
    gonderDugmesi_->setObjectName(QStringLiteral("gonder"));
    connect(gonderDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(gonder()); });
    d->addWidget(gonderDugmesi_);
    d->addStretch();
}

// Shows one of three states: the pick button with no photo, the bar during an upload, the preview
// once `foto_` is set. Sending is held back during an upload, as the photo's id is not known yet.
void SoruFormu::guncelle() {
    const bool yukluyor = ilerleme_.has_value();
    fotoDugmesi_->setVisible(!foto_ && !yukluyor);
    cubuk_->setVisible(yukluyor);
    if (yukluyor) soru_formu::ilerlemeAta(cubuk_, *ilerleme_);
    onizleme_.ata<MedyaKucuk>(foto_.has_value(), [this] {
        auto* k = new MedyaKucuk(b_.gorseller, *foto_);
        k->setObjectName(QStringLiteral("onizleme"));
        k->setFixedHeight(kOnizlemeBoyu);
        return k;
    });
    gonderDugmesi_->setEnabled(!yukluyor);
}

QCoro::Task<void> SoruFormu::fotoSec() {
    DosyaSecici* secici = b_.platform.dosyaSecici;
    // One upload at a time and one photo per question: a running upload or a photo already there
    // ends the call.
    if (!secici || !b_.api || ilerleme_ || foto_) co_return;
    auto self = Bekci(this);
    const std::optional<QString> secilen = co_await secici->resimSec();
    if (!self || !secilen) co_return;
    const QString& kaynak = *secilen;
    const qint64 agacId = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    // Set before the preparation starts, so the busy bar covers that stage too; the upload's
    // callback then replaces the 0 with real shares.
    ilerleme_ = 0.0;
    if (kuruldu()) guncelle();
    try {
        // `kaynak` is captured by value, so the work has its own copy of the path and does not
        // depend on this coroutine's variables.
        auto is = arka_plan::calistir([kaynak] {
            return foto_hazirla::hazirla(kaynak, kFotoGenislik, kFotoKalite, QStringLiteral("soru"));
        });
        const foto_hazirla::HazirFoto hazir = co_await std::move(is);
        if (!self) co_return;
        // The callback is handed over to the upload and may be called after the form is gone; the
        // QPointer is null by then and the call does nothing.
        const QPointer<SoruFormu> bu(this);
        auto ilerleme = [bu](double oran) {
            if (!bu) return;
            bu->ilerleme_ = oran;
            if (bu->kuruldu()) bu->guncelle();
        };
        Kayit medya = co_await b_.api->medyaYukle(agacId, hazir.yol, this, std::move(ilerleme));
        if (!self) co_return;
        foto_ = std::move(medya);
    } catch (const std::exception& e) {
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
    }
    // Reached after success and after a reported error. With `foto_` still empty `guncelle` brings
    // the pick button back, so the user can try again.
    ilerleme_.reset();
    if (kuruldu()) guncelle();
    Q_EMIT yuklemeSondu();
}

// Text made of blanks alone is not sent. The photo and the person go into the body only when they
// are present, so the service sees no empty fields for them.
QCoro::Task<void> SoruFormu::gonder() {
    if (!b_.api || ilerleme_) co_return;
    const QString metin = metin_->toPlainText().trimmed();
    if (metin.isEmpty()) co_return;
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    if (const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt)
        govde.ata("agac_id", *agacId);
    govde.ata("metin", metin);
    if (foto_) govde.ata("medya_id", (*foto_)["id"]);
    if (const std::optional<qint64> kisi = ilgiliKisi()) govde.ata("ilgili_kisi_id", *kisi);
    try {
        const QString eylem = QStringLiteral("soru_ekle");
        co_await b_.api->post(eylem, govde, this);
    } catch (const std::exception& e) {
        // The form stays open with its text, photo and person, so the same question can be sent
        // again without a new upload.
        if (self) geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Sorunuz aileye iletildi.")));
    // Closes with true, which tells the opener that a question was sent.
    Gezgin::kapat(this, true);
}
