/*
 * Shows the user's conversations and keeps them fresh. The refresh button, a timer and the return
 * from a chat all ask for a reload, in which oku() fetches the inbox and uygula() puts it into the
 * model and tells whether there are rows to show. satirlar_ has no value until a first load has
 * ended, which sets a failed first load apart from later ones. A pressed row and the member picker
 * both end in sohbetAc().
 */
#include "ekranlar/sosyal/mesajlar/mesajlar_ekrani.h"

#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kisi_secici.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu.h"
#include "ekranlar/sosyal/mesajlar/mesaj_kutusu_satiri.h"
#include "ekranlar/sosyal/mesajlar/mesajlar.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/liste_gorunumu.h"
#include "widgets/ust_bar.h"
#include "widgets/yuzen_dugme.h"

namespace {

// Shared by the model, which orders the pictures, and the delegate, which paints them.
constexpr qreal kYaricap = 25;
constexpr auto kAralik = std::chrono::seconds(15);

}  // namespace

MesajlarEkrani::MesajlarEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), model_(new MesajKutusuModeli(b.gorseller, kYaricap, this)) {
    setObjectName(QStringLiteral("mesajlarEkrani"));
    // The refresh stands in every page's bar, so the empty state reloads as the list does.
    barAta([this](QWidget* e) {
        auto* bar = new UstBar(dil::ce(QStringLiteral("Mesajlar")), true, e);
        bar->baslik()->setObjectName(QStringLiteral("baslik"));
        bar->yenileEkle(e, [this] { yenidenYukle(); });
        return bar;
    });
    // Made once here rather than in kur(), which only lays it into the page it is given; the
    // model, delegate and connections are thus set a single time.
    auto* liste = new ListeGorunumu;
    liste->sayfaListesiKur();
    liste->anahtarRolAta(MesajKutusuModeli::KimlikRol);
    liste->aciklamaRolAta(MesajKutusuModeli::OnizlemeRol);
    liste->altPayAta(YuzenDugme::kAltPay);
    liste_ = kalici(liste);
    liste_->setObjectName(QStringLiteral("mesajKutusu"));
    liste_->setModel(model_);
    // With true the delegate draws the dividers and also the preview line.
    liste_->setItemDelegate(new MesajKutusuSatiri(kYaricap, true, liste_));
    connect(liste_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        // The id and the name are taken out of the index before the chat opens, because a reload
        // under the chat may change the rows.
        gorev::baslat(sohbetAc(i.data(MesajKutusuModeli::KimlikRol).toLongLong(), i.data().toString()));
    });

    // Over the content and the empty state alike, so it stands on its own, not in a build.
    yeni_ = new YuzenDugme(tema::glif::duzenle, dil::ce(QStringLiteral("Yeni mesaj")), this,
                           dil::ce(QStringLiteral("Yeni mesaj")));
    yeni_->setObjectName(QStringLiteral("yeniMesaj"));
    connect(yeni_, &QToolButton::clicked, this, [this] { gorev::baslat(yeniMesaj()); });

    // Row heights come from font metrics, so a new text scale calls for a new layout.
    if (b_.durum) connect(b_.durum, &Durum::yaziOlcekDegisti, this, [liste] { liste->yerlesimYenile(); });
    yukle(
        b_, [this] { return oku(); }, [this](const std::optional<Kayit>& c) { return uygula(c); });
    // Keeps reloading under a chat or the picker, and while the window is in the background.
    yoklayici_ = new Yoklayici(
        this, kAralik,
        [this]() -> QCoro::Task<void> {
            // Only asks for the reload; the timer's task does not wait for the answer.
            yenidenYukle();
            co_return;
        },
        Yoklayici::Secenek{.gizlikenDur = false, .pasifkenDur = false});
    yoklayici_->baslat();
}

// Gives no value both without a service and after a failure, which uygula() takes as "keep what is
// there". The exception ends here and is not passed on to the load that called it.
QCoro::Task<std::optional<Kayit>> MesajlarEkrani::oku() {
    QPointer<MesajlarEkrani> self(this);
    if (!b_.api) co_return std::nullopt;
    try {
        Kayit cevap = co_await b_.api->get(QStringLiteral("mesaj_kutusu"), {}, this);
        // The application's unread count follows the inbox.
        if (self && b_.durum) gorev::baslat(b_.durum->mesajSay());
        co_return cevap;
    } catch (...) {
        const auto hata = std::current_exception();
        // Only a failed first load is told; later ones keep the rows shown.
        if (self && !satirlar_) {
            // Marks the first load as over, so that the next failure, perhaps one timer step of 15
            // seconds later, is not told again.
            satirlar_.emplace();
            geri_bildirim::hataGoster(b_, this, hata);
        }
    }
    co_return std::nullopt;
}

// After a failed reload the model is left alone: with three rows shown the result is still true
// and they stay. After a failed first load it is empty and the result is false.
bool MesajlarEkrani::uygula(const std::optional<Kayit>& cevap) {
    if (cevap) {
        std::vector<Kayit> satirlar;
        // A row opens a chat by its account; one without an integer account cannot.
        for (Kayit& s : (*cevap)["sohbetler"].ogeler())
            if (s["kullanici_id"].tamsayiMi()) satirlar.push_back(std::move(s));
        // Copied before the move on the next line, which empties the local list.
        satirlar_ = satirlar;
        model_->ayarla(std::move(satirlar));
    } else if (!satirlar_) {
        // Reached when oku() had no service to ask, as its own handler has not set the value then.
        satirlar_.emplace();
    }
    yeni_->raise();
    return model_->rowCount() > 0;
}

void MesajlarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    liste_->setAccessibleName(dil::ce(QStringLiteral("Mesajlar")));
    duzen->addWidget(liste_);
    yeni_->raise();
}

// Only the empty state gets its own page, with a button that does the same as the floating one;
// the other states keep the base class's page.
void MesajlarEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal != Hal::Bos) {
        Ekran::halSayfasiKur(sayfa, hal);
        return;
    }
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(tema::pay::esit(tema::aralik::dev));
    auto* gonder = new Dugme(dil::ce(QStringLiteral("Mesaj gönder")), DugmeTuru::Dolu);
    gonder->setObjectName(QStringLiteral("mesajGonder"));
    connect(gonder, &QPushButton::clicked, this, [this] { gorev::baslat(yeniMesaj()); });
    const QString metin =
        dil::ce(QStringLiteral("Ailenizle yazışın")) + QLatin1Char('\n') +
        dil::ce(QStringLiteral("Aynı aile ağacındaki üyelere özel mesaj gönderebilirsiniz."));
    duzen->addStretch();
    duzen->addWidget(new BosDurum(tema::glif::sohbetler, metin, gonder, sayfa));
    duzen->addStretch();
    // The page is built after the floating button and would otherwise cover it.
    yeni_->raise();
}

// Fetches the members, lets one be picked and opens the chat. The screen may go during each of
// these waits, so self is checked before it is used again.
QCoro::Task<> MesajlarEkrani::yeniMesaj() {
    if (!b_.api) co_return;
    QPointer<MesajlarEkrani> self(this);
    try {
        const Kayit cevap = co_await b_.api->get(QStringLiteral("mesaj_kisiler"), {}, this);
        if (!self) co_return;
        const std::optional<Kayit> kisi =
            co_await mesaj_kisi_secici::sec(b_, this, cevap["kisiler"].ogeler());
        // A dismissed picker ends the task without a message.
        if (!self || !kisi) co_return;
        const auto kullanici = (*kisi)["kullanici_id"].tamsayi();
        if (!kullanici) co_return;
        co_await sohbetAc(*kullanici, kisi->alan("ad"));
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, self, std::current_exception());
    }
}

QCoro::Task<> MesajlarEkrani::sohbetAc(qint64 kullaniciId, QString ad) {
    QPointer<MesajlarEkrani> self(this);
    co_await mesajlar::sohbeteGit(b_, this, kullaniciId, std::move(ad));
    // The chat may have read or added messages, so the rows are fetched at once instead of at the
    // next timer step.
    if (self) yenidenYukle();
}

namespace mesajlar_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::mesajlar,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new MesajlarEkrani(b)); });
}

}  // namespace mesajlar_ekrani
