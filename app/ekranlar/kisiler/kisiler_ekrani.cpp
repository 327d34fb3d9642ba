/*
 * Shows the people of the tree with a search field, filter chips, a sort button and an add button.
 * The constructor makes the model, the search field and the list; kur lays out a page around them,
 * and guncelle feeds the state's tree to the model. A change of filter, search text or order goes
 * to the model first and then to satirlarGuncelle, which reads the row count back and decides
 * between list, spinner and empty state. The widgets of a build are held by QPointer, as they can
 * go before the screen does.
 */
#include "ekranlar/kisiler/kisiler_ekrani.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/kisiler/kisi_listesi.h"
#include "ekranlar/kisiler/kisi_satiri.h"
#include "ekranlar/kisiler/kisiler_rotalari.h"
#include "widgets/arama_girdisi.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace {

constexpr int kAltBosluk = 90;  // below the last row, so the add button never covers it

QKeySequence aramaTuslari() { return QKeySequence(Qt::CTRL | Qt::Key_F); }

}  // namespace

KisilerEkrani::KisilerEkrani(Baglam& b, QString filtre, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      ilkFiltre_(std::move(filtre)),
      model_(new KisiListesiModeli(*b.bicim, b.gorseller, this)) {
    setObjectName(QStringLiteral("kisilerEkrani"));
    model_->arkadaHazirla(true);
    // The model can finish its rows after veriAyarla has returned, so the count, spinner and empty
    // state are worked out again when it reports.
    connect(model_, &KisiListesiModeli::hazirlandi, this, &KisilerEkrani::satirlarGuncelle);
    aramaGirdi_ = kalici(new AramaGirdisi);
    aramaGirdi_->setObjectName(QStringLiteral("aramaGirdi"));
    connect(aramaGirdi_, &QLineEdit::textChanged, this, &KisilerEkrani::aramaDegisti);

    // A single click or Enter opens a row.
    auto* liste = new ListeGorunumu;
    liste->sayfaListesiKur();
    // Rows are opened, not selected; KisiSatiri marks a row by hover and focus and does not look
    // at a selected state.
    liste->setSelectionMode(QAbstractItemView::NoSelection);
    liste->anahtarRolAta(KisiListesiModeli::KimlikRol);
    liste->aciklamaRolAta(KisiListesiModeli::AltBaslikRol);
    liste->altPayAta(kAltBosluk);
    liste_ = kalici(liste);
    liste_->setObjectName(QStringLiteral("kisiListesi"));
    liste_->setModel(model_);
    liste_->setItemDelegate(new KisiSatiri(liste_));
    aramaGirdi_->listeyeBagla(liste_);
    connect(liste_, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        rota::git(b_, kisi_rotalari::profil, this, model_->kimlik(i.row()));
    });

    // The keys work wherever the focus is while the list is shown (a tab's bar included).
    kisayol::ekle(this, aramaTuslari(), [this] {
        aramaGirdi_->setFocus(Qt::ShortcutFocusReason);
        aramaGirdi_->selectAll();
    });

    if (b_.durum) {
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            // Before the first build there are no chips or counter to update.
            if (kuruldu()) guncelle();
        });
        // The rows' height follows the text scale; the fonts follow by themselves.
        connect(b_.durum, &Durum::yaziOlcekDegisti, this, [liste] { liste->yerlesimYenile(); });
    }
}

QString KisilerEkrani::filtre() {
    // The key given at construction is read once, when first needed.
    if (!f_) f_ = ilkFiltre_;
    return *f_;
}

bool KisilerEkrani::dogumSirasi() const { return model_->dogumSirasi(); }

void KisilerEkrani::filtreSec(const QString& anahtar) {
    f_ = anahtar;
    // f_ must be set first, since filtre() reads it. The current search text goes along, so the
    // two narrow the list together.
    model_->suz(filtre(), arama_);
    ciplerGuncelle();
    satirlarGuncelle();
}

void KisilerEkrani::aramaDegisti(const QString& metin) {
    // Kept in the form the model is given, so that filtreSec and guncelle can pass it on again
    // without the field.
    arama_ = kisi_listesi::kucukHarf(metin.trimmed());
    model_->suz(filtre(), arama_);
    satirlarGuncelle();
}

QCoro::Task<> KisilerEkrani::yenile() {
    // A second press while a refresh runs ends here instead of starting another one.
    if (!b_.durum || yenileniyor_) co_return;
    MesgulTutucu mesgul(this, yenileniyor_, [this] {
        // The button's state is derived from the flag, and the pointer is tested because the page
        // holding the button may be gone by the time the refresh ends.
        if (yenileDugmesi_) yenileDugmesi_->setEnabled(!yenileniyor_);
    });
    co_await b_.durum->yenile();
}

void KisilerEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    // App bar. Pushed from the home screen it has a way back; as a tab it has none.
    if (auto* g = b_.gezgin;
        g && g->ust() != g->kokIcerik() && (g->ust() == this || g->ust()->isAncestorOf(this)))
        itilmis_ = true;
    // itilmis_ was set above when the top page is not the navigator's root and is this screen or
    // holds it. It is never cleared, so a rebuild while another page lies on top still gives the
    // bar its way back.
    auto* bar = new UstBar(dil::ce(QStringLiteral("Kişiler")), itilmis_, sayfa);
    bar->baslik()->setObjectName(QStringLiteral("baslik"));
    yenileDugmesi_ = bar->yenileEkle(sayfa, [this] { gorev::baslat(yenile()); });
    // A page built during a refresh starts with the button disabled; yenile enables it again at
    // the end.
    yenileDugmesi_->setEnabled(b_.durum && !yenileniyor_);
    duzen->addWidget(bar);

    // Search.
    const QString ipucu = dil::ce(QStringLiteral("İsim ara…"));
    aramaGirdi_->yerTutucuAta(ipucu);
    kisayol::ipucuAta(aramaGirdi_, ipucu, aramaTuslari());
    auto* aramaKutusu = new QWidget(sayfa);
    auto* ad = new QHBoxLayout(aramaKutusu);
    ad->setContentsMargins(tema::aralik::genis, tema::aralik::olagan, tema::aralik::genis, tema::aralik::dar);
    ad->addWidget(aramaGirdi_);
    duzen->addWidget(aramaKutusu);

    // Filter chips, scrolling sideways.
    auto* serit = new KaydirmaSayfasi(sayfa, KaydirmaSayfasi::Yon::Yatay);
    serit->setObjectName(QStringLiteral("filtreSeridi"));
    serit->setFixedHeight(48);
    auto* cd = serit->duzen();
    cd->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, 0);
    cd->setSpacing(tema::aralik::kucuk);
    // The chips of an earlier build must not stay in the table beside the new ones.
    cipler_.clear();
    for (const auto& [anahtar, etiket] : kisi_listesi::filtreler()) {
        auto* cip = new Dugme(dil::ce(etiket), DugmeTuru::Cip, serit->icerik());
        cip->setObjectName(QStringLiteral("cip_") + anahtar);
        // The key is copied into the lambda, since the loop's reference is gone by the time the
        // chip is clicked.
        connect(cip, &QPushButton::clicked, this, [this, k = anahtar] { filtreSec(k); });
        cd->addWidget(cip);
        cipler_.insert(anahtar, cip);
    }
    // The stretch takes the spare width, so that a few chips stay together at the start.
    cd->addStretch();
    duzen->addWidget(serit);

    // Count and sort.
    auto* satir = new QWidget(sayfa);
    auto* sd = new QHBoxLayout(satir);
    sd->setContentsMargins(tema::aralik::genis, 0, tema::aralik::kucuk, 0);
    // Counter and sort button start without text; satirlarGuncelle fills in both.
    sayac_ = new Yazi({}, tema::Rol::Govde, satir);
    sayac_->setObjectName(QStringLiteral("sayac"));
    sayac_->renkAta(tema::renk::gri);
    sd->addWidget(sayac_, 1);
    sirala_ = new Dugme({}, DugmeTuru::Metin, satir);
    sirala_->setObjectName(QStringLiteral("siralaDugmesi"));
    sirala_->setIcon(tema::ikon(tema::glif::sirala));
    sirala_->setIconSize(QSize(18, 18));
    connect(sirala_, &QPushButton::clicked, this, [this] {
        model_->dogumSirasiAyarla(!model_->dogumSirasi());
        satirlarGuncelle();
    });
    sd->addWidget(sirala_);
    duzen->addWidget(satir);

    // The list, or the empty state, with the add button floating over it.
    alan_ = new QWidget(sayfa);
    alan_->setObjectName(QStringLiteral("listeAlani"));
    alanDuzeni_ = new QVBoxLayout(alan_);
    alanDuzeni_->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(alan_, 1);
    liste_->setAccessibleName(dil::ce(QStringLiteral("Kişiler")));
    alanDuzeni_->addWidget(liste_);
    // A null bos_ means that the list is in the layout, which satirlarGuncelle relies on, so it is
    // reset together with putting the list back. A null ekle_ makes ekleGuncelle create a button
    // on the new area.
    bos_ = nullptr;
    ekle_ = nullptr;
}

void KisilerEkrani::guncelle() {
    // The data comes before the filter, and both before the updaters, which read the model's row
    // count.
    model_->veriAyarla(b_.durum ? b_.durum->veri() : nullptr);
    model_->suz(filtre(), arama_);
    ciplerGuncelle();
    satirlarGuncelle();
    ekleGuncelle();
}

void KisilerEkrani::ciplerGuncelle() {
    const QString secili = filtre();
    for (auto it = cipler_.cbegin(); it != cipler_.cend(); ++it)
        if (QPushButton* cip = it.value()) cip->setChecked(it.key() == secili);
}

void KisilerEkrani::satirlarGuncelle() {
    // The model's signal or a search text can arrive before kur has made the area; the first
    // guncelle after it catches up.
    if (!alan_) return;
    // This is the count after filter and search, so an empty state can mean an empty tree as well
    // as a search without a match.
    const int n = model_->rowCount();
    // A new tree's keys on the way with nothing shown before: a spinner, not "nobody", and no
    // count until the rows are there to count.
    const bool bekliyor = model_->hazirlaniyor() && n == 0;
    if (bekliyor)
        sayac_->clear();
    else
        sayac_->setText(
            dil::ce(QStringLiteral("{n} kişi bulundu"), {{QStringLiteral("n"), QString::number(n)}}));
    sirala_->setText(model_->dogumSirasi() ? dil::ce(QStringLiteral("Doğum"))
                                           : dil::ce(QStringLiteral("A-Z")));
    // The spinner is made once per wait and kept through repeated calls. Deleting it clears halka_
    // by itself, and deleting a null pointer does nothing.
    if (bekliyor && !halka_) {
        auto* halka = new DonenHalka(28, tema::renk::bakir, alan_);
        halka->setObjectName(QStringLiteral("kisilerHazirlaniyor"));
        alanDuzeni_->insertWidget(0, halka, 0, Qt::AlignCenter);
        halka->show();
        halka_ = halka;
    } else if (!bekliyor) {
        delete halka_.data();
    }
    // While no row is there the list is out of the page and the empty state in its place.
    if (n > 0 && bos_) {
        // The empty state is deleted before the list returns, so the layout holds one of them at a
        // time; a null bos_ then records that the list is back.
        delete bos_.data();
        alanDuzeni_->addWidget(liste_);
        liste_->show();
    } else if (n == 0 && !bos_ && !bekliyor) {
        // Read before the list is hidden, because a hidden widget loses the focus.
        const bool odakListede = liste_->hasFocus();
        alanDuzeni_->removeWidget(liste_);
        liste_->hide();
        // Without a parent the list is outside alan_; addWidget gives it one again when rows come
        // back.
        liste_->setParent(nullptr);
        auto* bos = new QWidget(alan_);
        auto* bd = new QVBoxLayout(bos);
        bd->setContentsMargins(0, 0, 0, 0);
        bd->addSpacing(tema::aralik::aramaBosUstu);
        bd->addWidget(
            new BosDurum(tema::glif::kisiAra, dil::ce(QStringLiteral("Kişi bulunamadı.")), nullptr, bos));
        bd->addStretch();
        alanDuzeni_->addWidget(bos);
        bos->show();
        bos_ = bos;
        // The focus goes to the search field, where the text that left no rows can be changed at
        // once.
        if (odakListede) aramaGirdi_->setFocus();
    }
    // Widgets added later are stacked above their siblings, so the button is lifted over a new
    // list, spinner or empty state.
    if (ekle_) ekle_->raise();
}

void KisilerEkrani::ekleGuncelle() {
    // No state, or a role level below 2, means no add button.
    const bool ekleyebilir = b_.durum && b_.durum->rolSv() >= 2;
    if (!ekleyebilir) {
        // The role can change with the tree, so a button from before is removed; the QPointer
        // becomes null and a later call can make a new one.
        delete ekle_.data();
        return;
    }
    if (ekle_ || !alan_) return;
    auto* ekle = new YuzenDugme(tema::glif::kisiEkle, dil::ce(QStringLiteral("Yeni üye ekle")), alan_);
    ekle->setObjectName(QStringLiteral("ekleDugmesi"));
    connect(ekle, &QToolButton::clicked, this,
            [this] { rota::git(b_, kisi_rotalari::form, this, KisiFormIstegi{}); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    ekle->show();
    ekle_ = ekle;
}

namespace kisiler_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(kisiler_rotalari::kisiler, [](Baglam& b, QWidget*, const QString& filtre) {
        // An empty key would match no chip, so it is replaced by the one for everybody.
        const QString anahtar = filtre.isEmpty() ? QStringLiteral("tumu") : filtre;
        return rota::sayfa<Yok>(b, new KisilerEkrani(b, anahtar));
    });
    rotalar.yuvaKaydet(kisiler_rotalari::kisilerSekmesi,
                       [](Baglam& b) -> QWidget* { return new KisilerEkrani(b, QStringLiteral("tumu")); });
}

}  // namespace kisiler_ekrani
