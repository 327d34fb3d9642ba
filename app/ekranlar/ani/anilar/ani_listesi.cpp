/*
 * Shows memories as a list view whose rows carry live widgets, and loads them page by page. The
 * model puts one outer row before the memories and one after, and the view asks the delegate for
 * row heights, which the list measures on cards. yenile is the one loader: it empties or extends
 * the model, and the model's signals then lead to kartlariEsle, which makes cards for the rows
 * near the view and drops the others. A load counter lets only the newest reply write, and a timer
 * flag joins many scroll and layout signals into one pass.
 */
#include "ekranlar/ani/anilar/ani_listesi.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"

namespace ani_listesi {

// The tints repeat in order: were there 4 of them, the card at index 5 would take the second. The
// index must not be negative, since % would keep its sign and read before the array.
QColor yilTonu(qsizetype sira) {
    constexpr qsizetype tonSayisi = std::size(tema::renk::yilTonlari);
    return tema::renk::yilTonlari[sira % tonSayisi];
}

}  // namespace ani_listesi

// ---- The model ----

int AniModeli::rowCount(const QModelIndex& ust) const { return ust.isValid() ? 0 : int(anilar_.size()) + 2; }

// The outer rows answer every role with an empty value, as their widgets show all they have.
QVariant AniModeli::data(const QModelIndex& sira, int rol) const {
    const auto ani = aniSirasi(sira.row());
    if (!ani) return {};
    if (rol == Qt::DisplayRole) return anilar_[*ani].alan("baslik");
    if (rol == Qt::UserRole) return anilar_[*ani].kimlik("id");
    return {};
}

// Inverse of satiri: with 3 memories, rows 1 to 3 give 0 to 2, while rows 0 and 4 give none.
std::optional<qsizetype> AniModeli::aniSirasi(int satir) const {
    if (satir < 1 || satir > qsizetype(anilar_.size())) return std::nullopt;
    return satir - 1;
}

// The reset makes the view release all its row widgets, the outer two included, so the modelReset
// handler has to place those again.
void AniModeli::bosalt() {
    beginResetModel();
    anilar_.clear();
    endResetModel();
}

// The new rows go in before the lower outer row. With 3 memories held and 2 new, rows 4 and 5 are
// inserted and the outer row moves from 4 to 6. An empty page returns early, because an insert
// whose last row lies before its first is not allowed.
void AniModeli::ekle(const std::vector<Kayit>& yeniler) {
    if (yeniler.empty()) return;
    const int ilk = altSatir();
    beginInsertRows({}, ilk, ilk + int(yeniler.size()) - 1);
    anilar_.insert(anilar_.end(), yeniler.begin(), yeniler.end());
    endInsertRows();
}

void AniModeli::satirDegisti(qsizetype aniSirasi) {
    const QModelIndex i = index(satiri(aniSirasi));
    Q_EMIT dataChanged(i, i);
}

// ---- The delegate: rows as tall as their widgets; the widgets draw themselves ----

class AniListesi::Temsilci : public QStyledItemDelegate {
public:
    explicit Temsilci(AniListesi* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& sira) const override {
        return {liste_->kartGenisligi(), liste_->satirYuksekligi(sira.row())};
    }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    // The outer rows' widgets are the list's own and come back after a reset; cards go.
    void destroyEditor(QWidget* editor, const QModelIndex&) const override {
        // Deletion waits for the event loop, so a card whose own signal led to the reset is not
        // destroyed while that signal is still running.
        if (editor != liste_->ust_ && editor != liste_->alt_) editor->deleteLater();
    }
    // sizeHintChanged belongs to the delegate, so the list has to go through here to make the view
    // ask for a row's height again.
    void boyutDegisti(const QModelIndex& sira) { Q_EMIT sizeHintChanged(sira); }

private:
    AniListesi* liste_;
};

// ---- The list ----

AniListesi::AniListesi(Baglam& b, Sorgu parametreler, QString eylem, QWidget* ustKisim, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      b_(b),
      parametreler_(std::move(parametreler)),
      eylem_(std::move(eylem)),
      model_(new AniModeli(this)),
      gorunum_(new ListeGorunumu(this)),
      temsilci_(new Temsilci(this)),
      ust_(new QWidget),
      alt_(new QWidget),
      ustKisim_(ustKisim) {
    setObjectName(QStringLiteral("aniListesi"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins({});
    gorunum_->setObjectName(QStringLiteral("aniGorunumu"));
    tema::turAta(gorunum_, tema::Tur::Sayfa);
    gorunum_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    gorunum_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gorunum_->setResizeMode(QListView::Adjust);
    gorunum_->setSelectionMode(QAbstractItemView::NoSelection);
    gorunum_->setSpacing(tema::aralik::kucuk);
    gorunum_->setItemDelegate(temsilci_);
    gorunum_->setModel(model_);
    gorunum_->anahtarRolAta(Qt::UserRole);
    duzen->addWidget(gorunum_);

    auto* ustDuzen = new QVBoxLayout(ust_);
    ustDuzen->setContentsMargins({});
    ustDuzen->setSpacing(tema::aralik::kucuk);
    if (ustKisim) ustDuzen->addWidget(ustKisim);
    hataKutusu_ = new BosDurum(tema::glif::bulutYok, {}, nullptr, ust_);
    hataKutusu_->setObjectName(QStringLiteral("aniHata"));
    ustDuzen->addWidget(hataKutusu_);
    bosKutusu_ =
        new BosDurum(tema::glif::album,
                     dil::ce(QStringLiteral("Henüz anı yok. Bir fotoğraf, bir hikâye ya da dedenizin sesi…")),
                     nullptr, ust_);
    bosKutusu_->setObjectName(QStringLiteral("aniBos"));
    ustDuzen->addWidget(bosKutusu_);

    auto* altDuzen = new QVBoxLayout(alt_);
    altDuzen->setContentsMargins({});
    halka_ = new DonenHalka(24, tema::renk::yesil, alt_);
    halka_->setObjectName(QStringLiteral("aniHalka"));
    altDuzen->addWidget(halka_, 0, Qt::AlignHCenter);
    dahaFazla_ = new Dugme(dil::ce(QStringLiteral("Daha fazla anı")), DugmeTuru::Metin, alt_);
    dahaFazla_->setObjectName(QStringLiteral("dahaFazlaAni"));
    connect(dahaFazla_, &QPushButton::clicked, this, [this] { gorev::baslat(yenile(true)); });
    altDuzen->addWidget(dahaFazla_, 0, Qt::AlignHCenter);
    altDuzen->addSpacing(tema::aralik::listeSonu);

    // Connected after setModel, so on a reset the view's own handler runs first and releases the
    // old widgets; only then are the outer ones placed on the new rows.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        disSatirlariYerlestir();
        kartlariEsleSonra();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, &AniListesi::kartlariEsleSonra);
    connect(gorunum_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AniListesi::kartlariEsleSonra);
    connect(gorunum_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AniListesi::kartlariEsleSonra);
    gorunum_->viewport()->installEventFilter(this);
    connect(gorunum_, &QAbstractItemView::clicked, this, [this](const QModelIndex& sira) {
        // An outer row gives no memory and a row out of view has no card, so a click there does
        // nothing.
        const auto ani = model_->aniSirasi(sira.row());
        if (auto* k = ani ? kart(*ani) : nullptr) k->bas();
    });

    // A tree switch reloads after the frame that shows it.
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this,
                [this] { QTimer::singleShot(0, this, &AniListesi::agacDenetle); });
    if (b_.api)
        connect(b_.api, &Api::aniDegisti, this, [this] {
            // On the next turn: the write that raised the counter (a card's like) finishes
            // with the rows it knows first.
            QTimer::singleShot(0, this, [this] {
                // Until a tree has been selected there is nothing to reload; agacDenetle starts
                // that first load.
                if (sonAgacId_) gorev::baslat(yenile());
            });
        });
    disSatirlariYerlestir();
    durumGuncelle();
    // The first load runs after the first frame.
    QTimer::singleShot(0, this, &AniListesi::agacDenetle);
}

// The outer rows' widgets are the viewport's children once placed, and go with it.
AniListesi::~AniListesi() = default;

// Reloads only for a tree other than the last one loaded. Having no tree leaves sonAgacId_ alone,
// so going from tree 5 to none and back to 5 loads once. The id is stored before the load starts,
// so a failed load is not repeated from here.
void AniListesi::agacDenetle() {
    const auto agac = b_.durum ? b_.durum->agacId() : std::nullopt;
    if (!agac || agac == sonAgacId_) return;
    sonAgacId_ = agac;
    gorev::baslat(yenile());
}

// Compares the pairs as text, such as "tur=foto", in their order, so the same pairs in another
// order count as different.
void AniListesi::parametreAta(Sorgu parametreler) {
    auto metni = [](const Sorgu& s) {
        QStringList parcalar;
        for (const auto& [ad, deger] : s) parcalar << ad + u'=' + deger.toString();
        return parcalar.join(u'&');
    };
    // Must come before the move below, which takes the contents of the argument.
    const bool farkli = metni(parametreler) != metni(parametreler_);
    parametreler_ = std::move(parametreler);
    if (farkli) gorev::baslat(yenile());
}

// Each call takes the next number, and after the wait a call goes on only if its number is still
// the newest: if load 4 starts while 3 is waiting, the reply to 3 is dropped. The list may be
// destroyed during the wait, so no member is touched afterwards until self has been tested.
QCoro::Task<void> AniListesi::yenile(bool ekle) {
    QPointer<AniListesi> self(this);
    const int no = ++nesil_;
    yukleniyor_ = true;
    hata_.reset();
    if (!ekle) model_->bosalt();
    durumGuncelle();
    Sorgu sorgu = parametreler_;
    const auto agac = b_.durum ? b_.durum->agacId() : std::nullopt;
    sorgu.append({QStringLiteral("agac_id"), agac ? QVariant(*agac) : QVariant()});
    // The model is already empty here for a first page, so the offset is 0; with 40 memories held,
    // an append asks from 40.
    sorgu.append({QStringLiteral("ofset"), QVariant(qint64(model_->anilar().size()))});
    std::optional<Kayit> cevap;
    std::optional<QString> hata;
    try {
        // Thrown inside the try, so a missing api takes the same path as a failed request and its
        // text reaches the error box.
        if (!b_.api) throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("İşlem başarısız.")));
        // A copy in the coroutine's frame stays valid even if eylemAta changes the member or the
        // list goes during the wait.
        const QString eylem = eylem_;
        cevap = co_await b_.api->get(eylem, sorgu, this);
    } catch (const IptalEdildi&) {
        // A cancelled load leaves all state as it is and does not emit yuklemeBitti.
        co_return;
    } catch (...) {
        hata = geri_bildirim::hataMetni(std::current_exception());
    }
    if (!self || no != nesil_) co_return;
    if (cevap) {
        model_->ekle((*cevap)["anilar"].ogeler());
        devam_ = cevap->bayrak("devam");
    } else {
        // After a failed append the rows and devam_ stay as they were, so the button comes back
        // and the same page can be asked for again.
        hata_ = hata;
    }
    yukleniyor_ = false;
    durumGuncelle();
    Q_EMIT yuklemeBitti();
}

// Derives what the outer rows show from the load state, so it must run after each change to that
// state. The empty note needs a finished load with neither a failure nor a memory.
void AniListesi::durumGuncelle() {
    hataKutusu_->setVisible(hata_.has_value());
    if (hata_) hataKutusu_->metinEtiketi()->setText(*hata_);
    bosKutusu_->setVisible(!yukleniyor_ && !hata_ && model_->anilar().empty());
    halka_->setVisible(yukleniyor_);
    dahaFazla_->setVisible(devam_ && !yukleniyor_);
    // Showing or hiding parts changes the heights of both outer rows, and the view keeps the old
    // ones until told.
    boyutDegisti(0);
    boyutDegisti(model_->altSatir());
}

// Call only while these two rows have no widget, as at the start or after a reset: setIndexWidget
// deletes the widget it replaces, which here would be ust_ or alt_ itself.
void AniListesi::disSatirlariYerlestir() {
    gorunum_->setIndexWidget(model_->index(0), ust_);
    gorunum_->setIndexWidget(model_->index(model_->altSatir()), alt_);
}

// The view puts its spacing on both sides of a row: a 360 pixel viewport with a spacing of 8
// leaves 344. The floor of 1 covers a viewport narrower than the spacing.
int AniListesi::kartGenisligi() const {
    return std::max(1, gorunum_->viewport()->width() - 2 * gorunum_->spacing());
}

// The outer rows are measured on every call, since their content changes with the load state;
// memory rows are answered from yukseklikler_ when a height is known.
int AniListesi::satirYuksekligi(int satir) {
    const int genislik = kartGenisligi();
    auto disYukseklik = [genislik](QWidget* w) {
        w->ensurePolished();
        return std::max(0, w->hasHeightForWidth() ? w->heightForWidth(genislik) : w->sizeHint().height());
    };
    if (satir == 0) return disYukseklik(ust_);
    const auto ani = model_->aniSirasi(satir);
    if (!ani) return disYukseklik(alt_);
    // Heights hold for one width only, so a new width turns all of them back to 0, not measured.
    if (genislik != olcumGenisligi_) {
        yukseklikler_.assign(model_->anilar().size(), 0);
        olcumGenisligi_ = genislik;
    }
    // After an append the new slots start at 0 and the heights already known stay.
    if (yukseklikler_.size() < model_->anilar().size()) yukseklikler_.resize(model_->anilar().size(), 0);
    int& yukseklik = yukseklikler_[std::size_t(*ani)];
    if (yukseklik > 0) return yukseklik;
    if (auto* k = kart(*ani)) {
        yukseklik = k->heightForWidth(genislik);
    } else {
        // A card made only to be measured, with the look a card in the view has.
        AniKarti olcu(b_, model_->anilar()[std::size_t(*ani)], ani_listesi::yilTonu(*ani));
        // Applies the style first, so that fonts and margins count in the height.
        olcu.ensurePolished();
        yukseklik = olcu.heightForWidth(genislik);
    }
    return yukseklik;
}

// Forgets a memory row's height, then has the view ask again, which measures it anew. For an outer
// row only the signal matters, as its height is not kept.
void AniListesi::boyutDegisti(int satir) {
    if (const auto ani = model_->aniSirasi(satir); ani && std::size_t(*ani) < yukseklikler_.size())
        yukseklikler_[std::size_t(*ani)] = 0;
    temsilci_->boyutDegisti(model_->index(satir));
}

AniKarti* AniListesi::kart(qsizetype aniSirasi) const {
    return qobject_cast<AniKarti*>(gorunum_->indexWidget(model_->index(model_->satiri(aniSirasi))));
}

AniKarti* AniListesi::kartYap(qsizetype aniSirasi, QWidget* ebeveyn) {
    auto* k =
        new AniKarti(b_, model_->anilar()[std::size_t(aniSirasi)], ani_listesi::yilTonu(aniSirasi), ebeveyn);
    // Follows the row when others are inserted and turns invalid on a reset, so a late signal from
    // a card waiting for deletion cannot touch the wrong memory.
    const QPersistentModelIndex sira = model_->index(model_->satiri(aniSirasi));
    connect(k, &AniKarti::degisti, this, [this] { gorev::baslat(yenile()); });
    connect(k, &AniKarti::begeniDegisti, this, [this, sira] {
        if (const auto ani = sira.isValid() ? model_->aniSirasi(sira.row()) : std::nullopt)
            model_->satirDegisti(*ani);
    });
    connect(k, &AniKarti::boyutDegisti, this, [this, sira] {
        if (sira.isValid()) boyutDegisti(sira.row());
    });
    return k;
}

// However many signals arrive in one turn, one pass is scheduled. The flag is cleared before the
// pass, so a layout change that the pass itself causes can schedule the next one.
void AniListesi::kartlariEsleSonra() {
    if (eslemeBekliyor_) return;
    eslemeBekliyor_ = true;
    QTimer::singleShot(0, this, [this] {
        eslemeBekliyor_ = false;
        kartlariEsle();
    });
}

// Finds the first and last row in view by position and widens the range by one row each way: with
// rows 3 to 6 in view, rows 2 to 7 hold cards. If no row is found, the range falls back to the
// whole list on that side.
void AniListesi::kartlariEsle() {
    const QRect alan = gorunum_->viewport()->rect();
    const int son = model_->rowCount() - 1;
    QModelIndex ilkSira = gorunum_->indexAt(alan.topLeft() + QPoint(alan.width() / 2, 1));
    QModelIndex sonSira = gorunum_->indexAt(QPoint(alan.width() / 2, alan.bottom() - 1));
    // Between rows (the spacing) indexAt finds none: step on to the next row that it finds.
    for (int y = 1; !ilkSira.isValid() && y < alan.height(); y += tema::aralik::kucuk)
        ilkSira = gorunum_->indexAt(QPoint(alan.width() / 2, y));
    for (int y = alan.bottom() - 1; !sonSira.isValid() && y > 0; y -= tema::aralik::kucuk)
        sonSira = gorunum_->indexAt(QPoint(alan.width() / 2, y));
    const int ilk = ilkSira.isValid() ? std::max(0, ilkSira.row() - 1) : 0;
    const int sonGorunen = sonSira.isValid() ? std::min(son, sonSira.row() + 1) : son;
    // Cards that left the view go; the rows in view get theirs.
    for (qsizetype i = 0; i < qsizetype(model_->anilar().size()); ++i) {
        // Only memory rows are visited, so the outer widgets are never removed here. Setting a
        // null widget deletes the card.
        const int satir = model_->satiri(i);
        if (satir >= ilk && satir <= sonGorunen) continue;
        if (gorunum_->indexWidget(model_->index(satir)))
            gorunum_->setIndexWidget(model_->index(satir), nullptr);
    }
    for (int satir = ilk; satir <= sonGorunen; ++satir) {
        const auto ani = model_->aniSirasi(satir);
        // A card already in place is kept, and with it its own state, such as the translation
        // switch.
        if (!ani || kart(*ani)) continue;
        auto* k = kartYap(*ani, gorunum_->viewport());
        gorunum_->setIndexWidget(model_->index(satir), k);
        // A card in the view may stand taller or shorter than the one it was measured on.
        const int yukseklik = k->heightForWidth(kartGenisligi());
        // Signals only on a difference, so the passes stop once the heights agree. The delegate is
        // called directly because the list's own boyutDegisti would set the height just stored
        // back to 0.
        if (std::size_t(*ani) < yukseklikler_.size() && yukseklikler_[std::size_t(*ani)] != yukseklik) {
            yukseklikler_[std::size_t(*ani)] = yukseklik;
            temsilci_->boyutDegisti(model_->index(satir));
        }
    }
}

// A resize or a first show can bring other rows into view without any scrolling. The event is only
// observed and still reaches the view.
bool AniListesi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == gorunum_->viewport() && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show))
        kartlariEsleSonra();
    return QWidget::eventFilter(nesne, olay);
}
