#include "ekranlar/sosyal/bildirimler/bildirimler_ekrani.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/bildirimler/bildirim_listesi.h"
#include "ekranlar/sosyal/bildirimler/bildirimler.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "ekranlar/yonlendir.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/ust_bar.h"

namespace {
const QString kEslesmeler = QStringLiteral("eslesmeler");
}  // namespace

BildirimlerEkrani::BildirimlerEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), model_(new BildirimModeli(*b.bicim, b.saat, this)) {
    setObjectName(QStringLiteral("bildirimlerEkrani"));
    // In every page's bar, so the empty state reloads and marks as the list does.
    barAta([this](QWidget* e) {
        auto* bar = new UstBar(dil::ce(QStringLiteral("Bildirimler")), true, e);
        bar->baslik()->setObjectName(QStringLiteral("baslik"));
        // Three controls follow it: at a large text scale the title gives way, not the window.
        bar->baslik()->kisaltAta();
        bar->yenileEkle(e, [this] { yenidenYukle(); });
        auto* eslesme = bar->dugmeEkle(QStringLiteral("eslesmeIstekleri"), tema::glif::grup,
                                       dil::ce(QStringLiteral("Eşleşme istekleri")));
        // By its route, not as a target: pressed while the matches are not in this build, it says so.
        connect(eslesme, &QToolButton::clicked, this,
                [this] { rota::git(b_, kisi_rotalari::eslesmeler, this); });
        auto* tumu = new Dugme(dil::ce(QStringLiteral("Tümü okundu")), DugmeTuru::Metin, bar);
        tumu->setObjectName(QStringLiteral("tumuOkundu"));
        connect(tumu, &QPushButton::clicked, this, [this] { gorev::baslat(tumuOkundu()); });
        bar->ekle(tumu);
        return bar;
    });
    liste_ = kalici(new ListeGorunumu);
    liste_->setObjectName(QStringLiteral("bildirimListesi"));
    liste_->anahtarRolAta(BildirimModeli::KimlikRol);
    liste_->aciklamaRolAta(BildirimModeli::AltYaziRol);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setMouseTracking(true);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setWordWrap(true);
    liste_->viewport()->setAutoFillBackground(false);  // the page's own background, as the empty state has
    liste_->setModel(model_);
    liste_->setItemDelegate(new BildirimSatiri(liste_));
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) gorev::baslat(ac(i.row()));
    });
    if (b_.durum) connect(b_.durum, &Durum::yaziOlcekDegisti, liste_, [this] { liste_->doItemsLayout(); });
    yukle(
        b_, [this] { return b_.api->get(QStringLiteral("bildirimler"), {}, this); },
        [this](const Kayit& c) {
            model_->ayarla(c["bildirimler"].ogeler());
            return model_->rowCount() > 0;
        },
        // A failed reload is told as a note over the rows shown; a failed first load is the
        // error page with its retry.
        YuklemeAyari().bos(dil::metin(QStringLiteral("Bildirim yok."))).eskisiKalsin());
}

void BildirimlerEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    liste_->setAccessibleName(dil::ce(QStringLiteral("Bildirimler")));
    duzen->addWidget(liste_);
}

void BildirimlerEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal == Hal::Bos)
        BosDurum::halSayfasi(sayfa, tema::glif::bildirimCizgi, QStringLiteral("bosMetni"));
    else
        Ekran::halSayfasiKur(sayfa, hal);
}

QCoro::Task<> BildirimlerEkrani::ac(int satir) {
    if (satir < 0 || satir >= model_->rowCount()) co_return;
    QPointer<BildirimlerEkrani> self(this);
    // The row's own handle: a reload meanwhile does not take the mark from a row still shown.
    Kayit bildirim = model_->kayit(satir);
    const qint64 kimlik = bildirim.kimlik("id");
    if (!bildirim["okundu"].dogru() && b_.api) {
        try {
            Kayit govde = Kayit::nesne();
            govde.ata("id", bildirim["id"]);
            co_await b_.api->post(QStringLiteral("bildirim_okundu"), govde, this);
            if (!self) co_return;
            bildirim.ata("okundu", true);
            model_->satirDegisti(model_->satirBul(kimlik));
            if (b_.durum) gorev::baslat(b_.durum->bildirimSay());
        } catch (...) {
            // A failed mark is not told: the row stays unread and its target opens all the same.
        }
        if (!self) co_return;
    }

    const qint64 agac = bildirimler::agac(bildirim);
    const QString hedef = bildirim.alan("hedef");
    if (hedef == kEslesmeler) {
        yonlendir::hedefeGit(b_, this, hedef);
        co_return;
    }
    if (agac != 0 && !hedef.startsWith(QStringLiteral("guvenlik"))) {
        Durum* durum = b_.durum;
        bool uyeAgaci = false;
        if (durum)
            for (const Kayit& a : durum->agaclar())
                if (a.kimlik("id") == agac) uyeAgaci = true;
        if (uyeAgaci && durum->agacId() != agac) {
            // The state's own work: it goes on when this screen closes; only the target is skipped.
            try {
                co_await durum->agacSec(agac);
            } catch (...) {
                // A failed switch is not told: the target opens in the tree that is selected.
            }
            if (!self) co_return;
        }
        yonlendir::hedefeGit(b_, this, hedef);
        co_return;
    }
    rota::git(b_, hesap_rotalari::guvenlik, this);
}

QCoro::Task<> BildirimlerEkrani::tumuOkundu() {
    if (!b_.api) co_return;
    QPointer<BildirimlerEkrani> self(this);
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("hepsi", 1);
        co_await b_.api->post(QStringLiteral("bildirim_okundu"), govde, this);
        if (!self) co_return;
        if (b_.durum) gorev::baslat(b_.durum->bildirimSay());
        yenidenYukle();
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
}

namespace bildirimler_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::bildirimler,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new BildirimlerEkrani(b)); });
}

}  // namespace bildirimler_ekrani
