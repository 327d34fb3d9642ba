/*
 * Loads one event by its id, shows it in sections and sends the user's reply to it. oku fetches
 * the record, the load callback stores it in kayit_, and guncelle writes it to the bar and to the
 * widgets kur has built. kayit_ is assigned only by a load: a reply, an edit or a new memory goes
 * elsewhere first and is followed by a reload, while a deletion closes the screen. The head count
 * kisi_ and the note field hold the user's entry between loads, and yanitla sends both along with
 * the reply.
 */
#include "ekranlar/sosyal/etkinlikler/etkinlik_detay_ekrani.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/etkinlikler.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/ani/anilar/ani_karti.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"
#include "widgets/secim_seridi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {
constexpr int kNotSiniri = 300;
constexpr int kEnCokKisi = 20;

QWidget* sutun(QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    return w;
}

// Takes the label over by reparenting it to the new row, so callers can make it without a parent
// and keep the pointer for later text changes.
QWidget* ikonluSatir(char32_t glif, Yazi* yazi, QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::kucuk);
    d->addWidget(new Simge(glif, 18, tema::renk::yesil, w), 0, Qt::AlignTop);
    yazi->setParent(w);
    d->addWidget(yazi, 1);
    return w;
}

// An album row: the memory card, made again only when its record changed.
struct AlbumSatiri : QWidget {
    explicit AlbumSatiri(QWidget* e) : QWidget(e) {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        kart = SecmeliParca(d);
    }
    SecmeliParca kart;
    // The serialized record the present card was made from; empty until the first fill.
    QByteArray imza;
};
}  // namespace

EtkinlikDetayEkrani::EtkinlikDetayEkrani(Baglam& b, qint64 id, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), id_(id), not_(kalici(new QLineEdit)) {
    setObjectName(QStringLiteral("etkinlikDetayEkrani"));
    // The note field is made here and not in kur because the load callback writes to it, and the
    // first answer can come before the page is built.
    not_->setObjectName(QStringLiteral("not"));
    not_->setMaxLength(kNotSiniri);
    not_->setPlaceholderText(dil::ce(QStringLiteral("Not (isteğe bağlı)")));
    not_->setAccessibleName(dil::ce(QStringLiteral("Not (isteğe bağlı)")));
    barAta([this](QWidget* e) {
        // The title and the rights come with the record; the error and the spinner show neither.
        auto* bar = new UstBar(QString(), true, e);
        bar->baslik()->setObjectName(QStringLiteral("etkinlikBasligi"));
        // Pulling down on a phone; here a button and F5, on the record face only.
        bar->yenileEkle(e, [this] { yenidenYukle(); })->hide();
        auto* duzenle = bar->dugmeEkle(QStringLiteral("duzenleDugmesi"), tema::glif::duzenle,
                                       dil::ce(QStringLiteral("Düzenle")));
        auto* sil =
            bar->dugmeEkle(QStringLiteral("silDugmesi"), tema::glif::sil, dil::ce(QStringLiteral("Sil")));
        duzenle->hide();
        sil->hide();
        // The local buttons hide the methods of the same name, hence the explicit this.
        connect(duzenle, &QToolButton::clicked, this, [this] { gorev::baslat(this->duzenle()); });
        connect(sil, &QToolButton::clicked, this, [this] { gorev::baslat(this->sil()); });
        return bar;
    });
    // Brings the bar and the page up to date when a load ends with the record on show. Before kur,
    // or on another face such as the error, there is nothing to fill.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu() && hal() == Hal::Icerik) guncelle();
    });
    yukle(
        b_, [this] { return oku(); },
        [this](const Kayit& etkinlik) {
            kayit_ = etkinlik;
            const Kayit benim = kayit_["benim_yanit"];
            // With no stored reply the count and the note stay as they are, so what the user has
            // entered but not sent outlasts a reload. With one, both are taken from the record,
            // and a reply without a count stands for one person.
            if (benim.nesneMi()) {
                kisi_ = int(benim["kisi_sayisi"].tamsayi().value_or(1));
                not_->setText(benim.alan("not"));
            }
        },
        YuklemeAyari().agaca().tekrarsiz().kendiMetniyle().hataKalsin());
}

QCoro::Task<Kayit> EtkinlikDetayEkrani::oku() {
    if (!b_.api) co_return Kayit();
    // Without a selected tree the id goes as 0, here and in the posts below.
    const Sorgu sorgu{{QStringLiteral("agac_id"), b_.durum ? b_.durum->agacId().value_or(0) : 0},
                      {QStringLiteral("id"), id_}};
    const Kayit cevap = co_await b_.api->get(QStringLiteral("etkinlik_getir"), sorgu, this);
    Kayit etkinlik = cevap["etkinlik"];
    // Throwing makes an answer without an event a failed load; returned as it is, it would come up
    // as a page of empty fields.
    if (!etkinlik.nesneMi()) throw std::runtime_error("etkinlik_getir: the answer holds no event");
    co_return etkinlik;
}

// Empty while the user has not replied. The reply strip, its click handler and the update button
// all go by this value and not by what was pressed last.
QString EtkinlikDetayEkrani::saklananYanit() const {
    const Kayit benim = kayit_["benim_yanit"];
    return benim.nesneMi() ? benim.alan("yanit") : QString();
}

// Builds every section once, with the changing texts left empty. guncelle fills them later through
// the pointers assigned here, so a widget added to the page needs its line there as well.
void EtkinlikDetayEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("detaySayfasi"));
    auto* d = sayfa_->duzen();
    d->setContentsMargins(tema::pay::esit(tema::aralik::genis));
    d->setSpacing(tema::aralik::orta);
    QWidget* ic = sayfa_->icerik();

    // When and where.
    auto* zaman = sutun(ic);
    baslangic_ = new Yazi({}, tema::Rol::Kalin);
    baslangic_->setObjectName(QStringLiteral("baslangic"));
    zaman->layout()->addWidget(ikonluSatir(tema::glif::saat, baslangic_, zaman));
    bitis_ = new Yazi({}, tema::Rol::Govde, zaman);
    bitis_->setObjectName(QStringLiteral("bitis"));
    zaman->layout()->addWidget(bitis_);
    dilim_ = Yazi::ikincil({}, tema::Rol::GovdeKucuk, zaman);
    dilim_->setObjectName(QStringLiteral("dilim"));
    zaman->layout()->addWidget(dilim_);
    yer_ = Yazi::paragraf({});
    yer_->setObjectName(QStringLiteral("yer"));
    yerSatiri_ = ikonluSatir(tema::glif::konum, yer_, zaman);
    zaman->layout()->addWidget(yerSatiri_);
    ekleyen_ = Yazi::ikincil({}, tema::Rol::GovdeKucuk, zaman);
    ekleyen_->setObjectName(QStringLiteral("ekleyen"));
    zaman->layout()->addWidget(ekleyen_);
    d->addWidget(new Bolum(dil::ce(QStringLiteral("Ne zaman, nerede")), zaman, nullptr, ic));

    aciklama_ = Yazi::paragraf({});
    aciklama_->setObjectName(QStringLiteral("aciklama"));
    aciklamaBolumu_ = new Bolum(dil::ce(QStringLiteral("Açıklama")), aciklama_, nullptr, ic);
    d->addWidget(aciklamaBolumu_);

    // The reply, the head count and the note.
    auto* yanit = sutun(ic);
    std::vector<std::pair<QString, QString>> secenekler;
    for (const auto& [deger, etiket] : etkinlikler::yanitEtiket()) secenekler.emplace_back(deger, etiket);
    yanitlar_ = new SecimSeridi(secenekler, QStringLiteral("yanit_"), yanit);
    yanitlar_->setObjectName(QStringLiteral("yanitlar"));
    connect(yanitlar_, &SecimSeridi::secildi, this, [this](const QString& deger) {
        // The control shows the stored reply until the reload after this one brings the new.
        yanitlar_->secileniAta(saklananYanit());
        // Pressing the reply that is already stored sends nothing; a changed count or note goes
        // out through the update button instead.
        if (deger != saklananYanit()) gorev::baslat(yanitla(deger));
    });
    yanit->layout()->addWidget(yanitlar_);
    auto* sayiSatiri = new QWidget(yanit);
    auto* sd = new QHBoxLayout(sayiSatiri);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(tema::aralik::kucuk);
    sd->addWidget(new Yazi(dil::ce(QStringLiteral("Kaç kişi?")), tema::Rol::Govde, sayiSatiri));
    sd->addStretch();
    eksi_ = new IkonDugme(tema::glif::eksi, dil::ce(QStringLiteral("Bir kişi az")), sayiSatiri);
    eksi_->setObjectName(QStringLiteral("eksi"));
    connect(eksi_, &QToolButton::clicked, this, [this] { kisiDegistir(-1); });
    sd->addWidget(eksi_);
    sayi_ = new Yazi({}, tema::Rol::Kalin, sayiSatiri);
    sayi_->setObjectName(QStringLiteral("kisiSayisi"));
    sd->addWidget(sayi_);
    arti_ = new IkonDugme(tema::glif::ekle, dil::ce(QStringLiteral("Bir kişi fazla")), sayiSatiri);
    arti_->setObjectName(QStringLiteral("arti"));
    connect(arti_, &QToolButton::clicked, this, [this] { kisiDegistir(1); });
    sd->addWidget(arti_);
    yanit->layout()->addWidget(sayiSatiri);
    // Moves the field made in the constructor into the page, with whatever text the load has
    // already put in it.
    not_->setParent(yanit);
    yanit->layout()->addWidget(not_);
    guncelleDugmesi_ =
        new Dugme(dil::ce(QStringLiteral("Kişi sayısını / notu güncelle")), DugmeTuru::Metin, yanit);
    guncelleDugmesi_->setObjectName(QStringLiteral("guncelleDugmesi"));
    // Sends the stored reply again with the present count and note. guncelle hides the button
    // while no reply is stored, so an empty one is not sent from here.
    connect(guncelleDugmesi_, &QPushButton::clicked, this,
            [this] { gorev::baslat(yanitla(saklananYanit())); });
    yanit->layout()->addWidget(guncelleDugmesi_);
    sayim_ = Yazi::ikincil({}, tema::Rol::GovdeKucuk, yanit);
    sayim_->setObjectName(QStringLiteral("sayim"));
    yanit->layout()->addWidget(sayim_);
    gelenler_ = Yazi::paragraf({}, tema::Rol::GovdeKucuk, yanit);
    gelenler_->setObjectName(QStringLiteral("gelenler"));
    yanit->layout()->addWidget(gelenler_);
    d->addWidget(new Bolum(dil::ce(QStringLiteral("Geliyor musunuz?")), yanit, nullptr, ic));

    // The album.
    auto* album = sutun(ic);
    albumBos_ = Yazi::ikincil(dil::ce(QStringLiteral("Henüz anı eklenmemiş.")), tema::Rol::GovdeKucuk, album);
    albumBos_->setObjectName(QStringLiteral("albumBos"));
    album->layout()->addWidget(albumBos_);
    album_ = new SatirListesi(album);
    album_->setObjectName(QStringLiteral("album"));
    album_->aralikAta(tema::aralik::orta);
    album_->kur([](QWidget* e) { return new AlbumSatiri(e); },
                [this](AlbumSatiri* s, const Kayit& ani) {
                    // The whole record serves as the signature: a difference in any field makes a
                    // new card, while an equal record keeps the present one through a reload.
                    const QByteArray imza = ani.yaz();
                    if (s->imza == imza) return;
                    s->imza = imza;
                    // The slot is emptied first because the record enters a card only through its
                    // constructor; a card left in place would go on showing the old one.
                    s->kart.ata<QWidget>(false, [] { return nullptr; });
                    s->kart.ata<AniKarti>(true, [&] {
                        auto* kart = new AniKarti(b_, ani, tema::renk::albumTonu, s);
                        // A change made inside the card reloads the whole event, and the changed
                        // record then arrives with a new signature and replaces the card.
                        connect(kart, &AniKarti::degisti, this, [this] { yenidenYukle(); });
                        return kart;
                    });
                });
    album->layout()->addWidget(album_);
    aniEkle_ = new Dugme(dil::ce(QStringLiteral("Albüme anı ekle")), DugmeTuru::Cizgili, album);
    aniEkle_->setObjectName(QStringLiteral("aniEkle"));
    aniEkle_->setIcon(tema::ikon(tema::glif::fotografEkle));
    connect(aniEkle_, &QPushButton::clicked, this, [this] { gorev::baslat(aniEkle()); });
    album->layout()->addWidget(aniEkle_);
    d->addWidget(new Bolum(dil::ce(QStringLiteral("Etkinlik albümü")), album, nullptr, ic));
    d->addStretch();
    duzen->addWidget(sayfa_);
}

// Writes kayit_ and kisi_ to the widgets and can be called again at any time. The bar comes first,
// as it can be there before the page is.
void EtkinlikDetayEkrani::guncelle() {
    if (auto* bar = this->bar<UstBar>()) {
        bar->baslik()->setText(kayit_.alan("baslik"));
        // One right governs both editing and deleting, and it is read anew from each record, so a
        // reload can take the buttons away again.
        const bool yetki = kayit_["yetki"].bayrak("duzenle");
        for (const char* ad : {"duzenleDugmesi", "silDugmesi"})
            if (auto* dugme = bar->findChild<QWidget*>(QLatin1String(ad))) dugme->setVisible(yetki);
        // The constructor hides this button; it is shown from the first record on.
        if (auto* yenile = bar->findChild<QWidget*>(QStringLiteral("yenile"))) yenile->show();
    }
    if (!sayfa_) return;
    sayfa_->koruyarak([this] {
        baslangic_->setText(etkinlikler::etkinlikZaman(*b_.bicim, b_.saat, kayit_.alan("baslangic_utc")));
        const Kayit bitis = kayit_["bitis_utc"];
        // The end is optional. Its text is set either way, but the line shows only when the record
        // has the field.
        bitis_->setVisible(!bitis.yok());
        bitis_->setText(dil::ce(QStringLiteral("Bitiş: {z}"),
                                {{QStringLiteral("z"), etkinlikler::etkinlikZaman(
                                                           *b_.bicim, b_.saat, kayit_.alan("bitis_utc"))}}));
        dilim_->setText(
            dil::ce(QStringLiteral("Saatler bu cihazın saatine göre gösterilir. Etkinlik saat dilimi: {tz}"),
                    {{QStringLiteral("tz"), kayit_.alan("saat_dilimi")}}));
        yer_->setText(kayit_.alan("yer"));
        yerSatiri_->setVisible(!kayit_.alan("yer").isEmpty());
        const QString ekleyen = kayit_.alan("ekleyen");
        ekleyen_->setText(dil::ce(QStringLiteral("Düzenleyen: {a}"), {{QStringLiteral("a"), ekleyen}}));
        ekleyen_->setVisible(!ekleyen.isEmpty());
        aciklama_->setText(kayit_.alan("aciklama"));
        aciklamaBolumu_->setVisible(!kayit_.alan("aciklama").isEmpty());

        const QString saklanan = saklananYanit();
        yanitlar_->secileniAta(saklanan);
        sayi_->setText(QString::number(kisi_));
        // At 1 only plus works, at 20 only minus. A stored count of 25 is shown as it is, with
        // plus off and minus on.
        eksi_->setEnabled(kisi_ >= 2);
        arti_->setEnabled(kisi_ < kEnCokKisi);
        guncelleDugmesi_->setVisible(!saklanan.isEmpty());
        const Kayit k = kayit_["katilim"];
        // A count missing from the record reads as 0.
        const auto sayi = [&k](const char* ad) { return QString::number(k[ad].tamsayi().value_or(0)); };
        // With geliyor 3, kisi 7, belki 1 and no gelmiyor this gives "3 geliyor (7 kişi) · 1 belki
        // · 0 gelemiyor".
        sayim_->setText(dil::ce(QStringLiteral("{g} geliyor ({k} kişi) · {b} belki · {h} gelemiyor"),
                                {{QStringLiteral("g"), sayi("geliyor")},
                                 {QStringLiteral("k"), sayi("kisi")},
                                 {QStringLiteral("b"), sayi("belki")},
                                 {QStringLiteral("h"), sayi("gelmiyor")}}));
        QStringList gelenler;
        // The entries are plain texts, not records with fields, so they are joined as they come.
        for (const Kayit& g : kayit_["gelenler"].ogeler()) gelenler << g.metin();
        gelenler_->setText(gelenler.join(QStringLiteral(", ")));
        gelenler_->setVisible(!gelenler.isEmpty());

        const std::vector<Kayit> album = kayit_["album"].ogeler();
        albumBos_->setVisible(album.empty());
        album_->doldur(album);
        // Adding to the album takes a role level of at least 2; without a state the button stays
        // hidden.
        aniEkle_->setVisible(b_.durum && b_.durum->rolSv() >= 2);
    });
}

// Changes the count on the screen only. Nothing is sent until yanitla runs, and a reload with a
// stored reply puts the stored count back.
void EtkinlikDetayEkrani::kisiDegistir(int fark) {
    // Only the buttons keep to 1..20: a stored count above comes down one at a time.
    if ((fark < 0 && kisi_ < 2) || (fark > 0 && kisi_ >= kEnCokKisi)) return;
    kisi_ += fark;
    sayi_->setText(QString::number(kisi_));
    // The same bounds as in guncelle, applied at once: going from 20 to 19 turns plus on again,
    // and from 2 to 1 turns minus off.
    eksi_->setEnabled(kisi_ >= 2);
    arti_->setEnabled(kisi_ < kEnCokKisi);
}

// Stores the reply together with the count and the note. The body is complete before the first
// await, so what the user types while the request runs is not part of it. yanit is taken by value
// since the coroutine can outlive the caller's string.
QCoro::Task<> EtkinlikDetayEkrani::yanitla(QString yanit) {
    // Turns null if the screen is closed while the request is pending, so it is tested after the
    // await, on the failure path too.
    QPointer<EtkinlikDetayEkrani> self(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : 0);
    govde.ata("etkinlik_id", id_);
    govde.ata("yanit", yanit);
    govde.ata("kisi_sayisi", kisi_);
    govde.ata("not", not_->text().trimmed());
    try {
        co_await b_.api->post(QStringLiteral("katilim_yanit"), govde, this);
    } catch (...) {
        // After a failure nothing is reloaded: the strip still shows the stored reply, and the
        // entered count and note stay for another try.
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT yanitBitti();
        }
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Yanıtınız kaydedildi.")));
    // This reload is what moves the strip to the new reply. The signal below follows its start,
    // not its end.
    yenidenYukle();
    Q_EMIT yanitBitti();
}

QCoro::Task<> EtkinlikDetayEkrani::duzenle() {
    QPointer<EtkinlikDetayEkrani> self(this);
    Kayit kopya = kayit_;
    const bool kaydedildi = co_await rota::ac(b_, sosyal_rotalari::etkinlikForm, this, kopya);
    // A form left without saving changes nothing, so the page is not loaded again.
    if (self && kaydedildi) yenidenYukle();
}

QCoro::Task<> EtkinlikDetayEkrani::sil() {
    QPointer<EtkinlikDetayEkrani> self(this);
    const bool evet = co_await geri_bildirim::onaySor(
        b_, this, dil::ce(QStringLiteral("Etkinliği sil")),
        dil::ce(QStringLiteral("Etkinlik silinecek; gelmeyi düşünenlere haber verilir.")),
        dil::ce(QStringLiteral("Sil")), true);
    // The screen may have gone while the question was open, and the lines below read its members.
    if (!evet || !self) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum ? b_.durum->agacId().value_or(0) : 0);
    govde.ata("id", id_);
    try {
        co_await b_.api->post(QStringLiteral("etkinlik_sil"), govde, this);
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
        co_return;
    }
    // Closes only once the service has accepted the deletion; after a failure the event stays open
    // under the error.
    if (self) Gezgin::kapat(this, true);
}

QCoro::Task<> EtkinlikDetayEkrani::aniEkle() {
    QPointer<EtkinlikDetayEkrani> self(this);
    ani_rotalari::AniFormIstegi istek;
    // Passes this event's id to the memory form, which otherwise gets a request with its defaults.
    istek.etkinlikId = id_;
    const bool kaydedildi = co_await rota::ac(b_, ani_rotalari::form, this, istek);
    if (self && kaydedildi) yenidenYukle();
}

namespace etkinlik_detay_ekrani {

// The route's argument is the event's id, so each opening makes a screen that loads its own
// record.
void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::etkinlikDetay, [](Baglam& b, QWidget*, qint64 id) {
        return rota::sayfa<Yok>(b, new EtkinlikDetayEkrani(b, id));
    });
}

}  // namespace etkinlik_detay_ekrani
