/*
 * Shows the slide videos of a tree as cards and lets each be played, shared as a file, shared with
 * or withdrawn from the family, or deleted. A load runs oku(), its answer is kept in videolar_,
 * and guncelle() hands that list to kartlar_, which builds cards with kartYap() and fills them
 * with kartDoldur(). While a video is still queued or in progress, a timer loads the list again.
 * Changes go through gonder(), which reloads on success instead of editing the cards. Coroutines
 * that use the screen after a wait check their Bekci first, because the screen may have been
 * destroyed meanwhile.
 */
#include "ekranlar/kesfet/slaytlar_ekrani.h"

#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/eszamansiz/yoklayici.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "platform/ozel_dosya.h"
#include "platform/platform.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya.h"
#include "widgets/medya/medya_goruntuleyici.h"
#include "widgets/renkli_baslik.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace slaytlar_ekrani {

namespace {

// What one read takes from the network at most: the reply holds no more than this either, so
// a long video never sits in memory.
constexpr qint64 kParca = 256 * 1024;

// Covers both a refused address and an answer other than 200, so either reaches the user as the
// same translated text.
ApiHata indirilemedi() {
    return ApiHata(QStringLiteral("indir"), dil::ce(QStringLiteral("Video indirilemedi.")));
}

}  // namespace

// A missing or zero length drops its part instead of showing an empty one, so such a video gets
// three parts, not four. Any "paylasim" value other than "aile" reads as private.
QString bilgiSatiri(const Kayit& v) {
    QStringList parcalar;
    parcalar << dil::ce(QStringLiteral("{n} fotoğraf"), {{QStringLiteral("n"), v.alan("slayt_sayisi")}});
    const std::optional<double> sure = v["sure"].sayi();
    if (sure && *sure > 0) parcalar << medya::sureYaz(sure);
    parcalar << v.alan("olusturan");
    parcalar << (v.alan("paylasim") == u"aile" ? dil::ce(QStringLiteral("Aileyle paylaşıldı"))
                                               : dil::ce(QStringLiteral("Yalnız siz görüyorsunuz")));
    return parcalar.join(QStringLiteral(" · "));
}

// Decides both whether the list reloads itself and whether a card shows its status line. A new
// waiting status has to be added here and given its text in kartDoldur().
bool bekliyor(const Kayit& v) {
    const QString durum = v.alan("durum");
    return durum == u"kuyruk" || durum == u"isleniyor";
}

// Streams the video to a private file and returns its path. Every failure is an exception that
// surfaces at the caller's co_await: IptalEdildi when the transfer was cancelled or the owner is
// gone, another type for the rest. A null `sahip` means that no owner can cancel the download.
QCoro::Task<QString> indir(Api* api, QString yol, qint64 id, const QObject* sahip) {
    // Without an api the request stays empty, and its empty address is refused below before `api`
    // would be dereferenced.
    const QNetworkRequest istek = api ? api->medyaIstegi(yol) : QNetworkRequest();
    // The media headers go only to the service, and nothing is fetched from anywhere else.
    if (istek.url().isEmpty() || !api->kokendeMi(istek.url())) throw indirilemedi();
    // Turns null when the owner is destroyed during the wait. After that wait the raw `sahip` is
    // only compared with null, never dereferenced.
    const QPointer<const QObject> sahibi(sahip);
    ozel_dosya::AkisDosyasi dosya(QStringLiteral("tarnelo-video-%1.mp4").arg(id), kVideoKlasoru);
    // Checked before the request is sent, so a file that cannot be opened costs no network
    // traffic.
    if (!dosya.saglam()) throw std::runtime_error("video dosyası açılamadı");
    QNetworkReply* yanit = api->izle(api->ag()->get(istek));
    yanit->setReadBufferSize(kParca);
    // Asked anew each time, since the status is unknown until the headers arrive; until then it
    // reads as 0.
    const auto durum = [yanit] { return yanit->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); };
    // Empties the buffer completely on each call: with a limited read buffer, the reply stops
    // taking data from the network while the buffer is full.
    const auto oku = [yanit, &dosya, durum] {
        while (yanit->bytesAvailable() > 0) {
            const QByteArray parca = yanit->read(kParca);
            // Another status's body is no video: it is read away, never written.
            if (durum() == 200) dosya.yaz(parca);
        }
    };
    const QMetaObject::Connection okuma = QObject::connect(yanit, &QIODevice::readyRead, yanit, oku);
    bool iptal = false;
    QMetaObject::Connection izleme;
    if (sahip) {
        // A widget tells of its end while its pointers still answer: the abort waits for the
        // event loop, so nothing resumes inside its destructor. `iptal` lives in this frame,
        // which disconnects before it ends.
        izleme = QObject::connect(
            sahip, &QObject::destroyed, yanit, [yanit, &iptal] {  // clazy:exclude=lambda-in-connect
                iptal = true;
                QMetaObject::invokeMethod(yanit, &QNetworkReply::abort, Qt::QueuedConnection);
            });
    }
    // A reply that has already finished will not emit finished() again, so waiting for it then
    // would never end.
    if (!yanit->isFinished()) {
        auto bitti = qCoro(yanit, &QNetworkReply::finished);
        co_await std::move(bitti);
    }
    // No suspension follows, so from here on `iptal` can no longer change.
    QObject::disconnect(izleme);
    // Picks up bytes still buffered when the reply finished. After a cancel the rest is not
    // wanted.
    if (!iptal) oku();
    const int sonDurum = durum();
    const QNetworkReply::NetworkError hata = yanit->error();
    // The slot holds a reference to `dosya`, which ends with this frame, while the reply lives on
    // until the event loop deletes it.
    QObject::disconnect(okuma);
    // Deferred because this code may be running inside the reply's own finished() signal, where a
    // direct delete would destroy the sender.
    yanit->deleteLater();
    // Tested before the status, because an aborted reply may already carry a 200 and would
    // otherwise be reported as a broken transfer.
    if (iptal || (sahip && !sahibi) || hata == QNetworkReply::OperationCanceledError) throw IptalEdildi();
    // The status goes before the general error check because Qt also sets an error for HTTP
    // failures. A 404 gives indirilemedi(); a host that cannot be reached leaves status 0 with an
    // error and counts as a lost connection.
    if (sonDurum != 200) {
        if (sonDurum == 0 && hata != QNetworkReply::NoError) throw std::runtime_error("bağlantı koptu");
        throw indirilemedi();
    }
    // A 200 only proves that the headers came: a connection cut halfway through the body ends
    // here, so a partial video is never returned.
    if (hata != QNetworkReply::NoError) throw std::runtime_error("aktarım yarıda kaldı");
    const std::optional<QString> kayitli = dosya.bitir();
    if (!kayitli) throw std::runtime_error("video dosyası yazılamadı");
    co_return *kayitli;
}

}  // namespace slaytlar_ekrani

namespace {

// The player's page: the title over a black ground, the media view below.
class OynatmaSayfasi : public Ekran {
    Q_OBJECT
public:
    // Copies what it needs out of `video`, so the page does not depend on the caller's record
    // afterwards. The title is captured by value for the same reason.
    OynatmaSayfasi(Baglam& b, const Kayit& video) : b_(b), ogesi_(Kayit::nesne()) {
        setObjectName(QStringLiteral("slaytOynatma"));
        ogesi_.ata("tur", "video");
        ogesi_.ata("url", video.alan("video"));
        const QString baslik = video.alan("baslik");
        barAta([baslik](QWidget* e) { return new UstBar(baslik, true, e); });
    }

protected:
    void kur(QWidget* sayfa) override {
        auto* d = new QVBoxLayout(sayfa);
        d->setContentsMargins(0, 0, 0, 0);
        auto* zemin = new SiyahZemin(sayfa);
        zemin->setObjectName(QStringLiteral("siyahZemin"));
        auto* zd = new QVBoxLayout(zemin);
        zd->setContentsMargins(0, 0, 0, 0);
        zd->addWidget(new MedyaGoruntuleyici(b_, ogesi_, zemin), 1);
        d->addWidget(zemin, 1);
    }

private:
    // Has no signals or slots of its own and so does without Q_OBJECT, which moc does not accept
    // in a nested class.
    class SiyahZemin : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), tema::renk::siyah); }
    };

    Baglam& b_;
    Kayit ogesi_;
};

// `ad` becomes the object name by which kartDoldur() finds the button again. A `glif` of 0 leaves
// the button without an icon.
Dugme* kartDugmesi(const QString& metin, char32_t glif, const char* ad, QWidget* ebeveyn) {
    auto* d = new Dugme(metin, DugmeTuru::Cizgili, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    if (glif) d->setIcon(tema::ikon(glif));
    return d;
}

}  // namespace

SlaytlarEkrani::SlaytlarEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("slaytlarEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Slayt videoları")), true, e); });
    // Armed by a load that leaves a video waiting, stopped by every load: one reload per wait.
    yoklayici_ = new Yoklayici(
        this, std::chrono::milliseconds(kYenilemeMs),
        [this]() -> QCoro::Task<void> {
            yenidenYukle();
            co_return;
        },
        Yoklayici::Secenek{.gizlikenDur = false, .pasifkenDur = false});
    // Over the content and the loading page alike: it is always there.
    auto* yeni = new YuzenDugme(tema::glif::ekle, dil::ce(QStringLiteral("Yeni video")), this,
                                dil::ce(QStringLiteral("Yeni video")));
    yeni->setObjectName(QStringLiteral("yeniVideo"));
    connect(yeni, &QToolButton::clicked, this, [this] { gorev::baslat(yeniVideo()); });
    // The loading and content pages are siblings of the button, and a sibling created later is
    // stacked above it; raising it after each load keeps it visible and clickable.
    connect(this, &Ekran::yuklemeBitti, yeni, &QWidget::raise);
    yukle(
        b_, [this] { return oku(); },
        [this](const Kayit& cevap) {
            // Set even when the service returns no videos, which lets guncelle() tell an empty
            // list from one that has not been loaded.
            videolar_ = cevap["videolar"].ogeler();
            bool bekleyen = false;
            for (const Kayit& v : *videolar_) bekleyen = bekleyen || slaytlar_ekrani::bekliyor(v);
            // One waiting video is enough: with statuses "hazir", "kuyruk", "hazir" the timer
            // starts. Once none waits it is not started again, and the reloading ends.
            if (bekleyen) yoklayici_->baslat();
            // An answer can come before kur() has made the views; the list then just stays in
            // videolar_.
            if (kuruldu()) guncelle();
        },
        // Before any list the error page with its retry; later a note, the list kept. A failed
        // load arms nothing: it was stopped when the load began.
        YuklemeAyari().agaca().eskisiKalsin());
}

QCoro::Task<Kayit> SlaytlarEkrani::oku() {
    // Has to come before the await: when the user refreshes during a wait, the old timer would
    // otherwise fire a second load on top of this one.
    yoklayici_->durdur();
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    // The key is present even when no tree is selected; its value is then an invalid QVariant.
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()}};
    const QString eylem = QStringLiteral("slayt_liste");
    // Nothing after this await touches the screen, which is why there is no Bekci here. Code added
    // below that uses members would need one.
    const Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
    co_return cevap;
}

// Builds the empty views only; the records come in through guncelle(). The notice for an empty
// list and the card list share one column.
void SlaytlarEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("slaytListesi"));
    duzen->addWidget(sayfa_, 1);
    QBoxLayout* sutun = sayfa_->duzen();
    QMargins pay = tema::pay::sayfa;
    // Room under the last card for the floating button.
    pay.setBottom(YuzenDugme::kAltPay);
    sutun->setContentsMargins(pay);
    sutun->setSpacing(tema::aralik::olagan);
    QWidget* ic = sayfa_->icerik();

    auto* bos = new QFrame(ic);
    bos->setObjectName(QStringLiteral("bosKart"));
    tema::turAta(bos, tema::Tur::KesfetKart);
    auto* bd = new QVBoxLayout(bos);
    bd->setContentsMargins(tema::pay::kart);
    bd->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral("Henüz video yok. Fotoğrafları seçin, altlarına birkaç söz yazın, isterseniz "
                               "kendi sesinizle anlatın; video birkaç dakikada hazır olur.")),
        tema::Rol::Govde, bos));
    bos_ = bos;
    sutun->addWidget(bos_);

    kartlar_ = new SatirListesi(ic);
    kartlar_->setObjectName(QStringLiteral("slaytKartlari"));
    kartlar_->aralikAta(tema::aralik::olagan);
    // The first function makes a blank card, the second writes a record into it. Whatever depends
    // on a record belongs in the second, since the first is not given one.
    kartlar_->kur([this](QWidget* e) { return kartYap(e); },
                  [this](QWidget* k, const Kayit& v) { kartDoldur(k, v); });
    sutun->addWidget(kartlar_);
    sutun->addStretch(1);
}

void SlaytlarEkrani::guncelle() {
    if (!kartlar_) return;
    const std::vector<Kayit> l = videolar_.value_or(std::vector<Kayit>());
    sayfa_->koruyarak([&] {
        // Before the first successful load both the notice and the list stay empty, so "no videos
        // yet" is not claimed while that is still unknown.
        bos_->setVisible(videolar_ && l.empty());
        kartlar_->doldur(l);
    });
}

// The buttons capture the card, not a record, and ask kartlar_ for its record at the moment of the
// click. They therefore act on what the card holds after the latest fill.
QWidget* SlaytlarEkrani::kartYap(QWidget* ebeveyn) {
    auto* kart = new QFrame(ebeveyn);
    kart->setObjectName(QStringLiteral("slaytKarti"));
    tema::turAta(kart, tema::Tur::KesfetKart);
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::az);
    auto* baslik = new RenkliBaslik(QString(), tema::Rol::RenkliListe, kart);
    baslik->setObjectName(QStringLiteral("baslik"));
    d->addWidget(baslik);
    auto* bilgi = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, kart);
    bilgi->setObjectName(QStringLiteral("bilgi"));
    bilgi->renkAta(tema::renk::gri);
    d->addWidget(bilgi);
    auto* durum = Yazi::paragraf(QString(), tema::Rol::Govde, kart);
    durum->setObjectName(QStringLiteral("durum"));
    d->addWidget(durum);
    auto* hata = Yazi::paragraf(QString(), tema::Rol::Govde, kart);
    hata->setObjectName(QStringLiteral("hata"));
    hata->renkAta(tema::renk::kirmizi);
    d->addWidget(hata);

    auto* dugmeler = new QWidget(kart);
    dugmeler->setObjectName(QStringLiteral("dugmeler"));
    auto* sarma = new SarmaDuzeni(dugmeler, tema::aralik::kucuk, tema::aralik::kucuk);
    Dugme* izle = kartDugmesi(dil::ce(QStringLiteral("İzle")), tema::glif::oynatDaire, "izle", dugmeler);
    connect(izle, &QPushButton::clicked, this, [this, kart] { oynat(kartlar_->kayit(kart)); });
    Dugme* paylasDugmesi =
        kartDugmesi(dil::ce(QStringLiteral("Paylaş")), tema::glif::paylas, "paylas", dugmeler);
    connect(paylasDugmesi, &QPushButton::clicked, this,
            [this, kart] { gorev::baslat(paylas(kartlar_->kayit(kart))); });
    Dugme* aile = kartDugmesi(QString(), 0, "aileDugmesi", dugmeler);
    connect(aile, &QPushButton::clicked, this, [this, kart] {
        const Kayit v = kartlar_->kayit(kart);
        Kayit alanlar = Kayit::nesne();
        alanlar.ata("id", v["id"]);
        // Sends the opposite of the loaded state: "aile" becomes "ozel", anything else becomes
        // "aile". The button's text in kartDoldur() tests the same field and must stay in step.
        alanlar.ata("paylasim", v.alan("paylasim") == u"aile" ? "ozel" : "aile");
        gorev::baslat(gonder(QStringLiteral("slayt_paylasim"), alanlar));
    });
    auto* silDugmesi = new IkonDugme(tema::glif::sil, dil::ce(QStringLiteral("Sil")), dugmeler);
    silDugmesi->setObjectName(QStringLiteral("sil"));
    connect(silDugmesi, &QToolButton::clicked, this,
            [this, kart] { gorev::baslat(sil(kartlar_->kayit(kart))); });
    // The casts give the braced list a single element type; Dugme* and IkonDugme* alone would not
    // let it be deduced.
    for (QWidget* w : {static_cast<QWidget*>(izle), static_cast<QWidget*>(paylasDugmesi),
                       static_cast<QWidget*>(aile), static_cast<QWidget*>(silDugmesi)})
        sarma->addWidget(w);
    d->addWidget(dugmeler);
    return kart;
}

// Finds the parts by the object names set in kartYap() and uses them without a null check, so a
// name changed in one place only leads to a null dereference. Visibility is set in both directions
// each time, so that a card filled again keeps nothing from its previous record.
void SlaytlarEkrani::kartDoldur(QWidget* kart, const Kayit& v) {
    const QString baslik = v.alan("baslik");
    kart->findChild<RenkliBaslik*>(QStringLiteral("baslik"))->setText(baslik);
    const QString bilgi = slaytlar_ekrani::bilgiSatiri(v);
    kart->findChild<Yazi*>(QStringLiteral("bilgi"))->setText(bilgi);
    const QString durum = v.alan("durum");
    auto* durumYazi = kart->findChild<Yazi*>(QStringLiteral("durum"));
    if (durum == u"kuyruk")
        durumYazi->setText(QStringLiteral("⏳ ") + dil::ce(QStringLiteral("Sırada bekliyor…")));
    else if (durum == u"isleniyor")
        durumYazi->setText(QStringLiteral("⏳ ") + dil::ce(QStringLiteral("Hazırlanıyor…")));
    // For other statuses the text is not rewritten; hiding the label keeps an earlier waiting text
    // from showing.
    durumYazi->setVisible(slaytlar_ekrani::bekliyor(v));
    auto* hata = kart->findChild<Yazi*>(QStringLiteral("hata"));
    hata->setVisible(durum == u"hata");
    if (durum == u"hata")
        hata->setText(QStringLiteral("⚠ ") + dil::ce(QStringLiteral("Hazırlanamadı:")) + u' ' +
                      v.alan("hata"));

    // Playing and sharing depend on the video's address being there, not on the status text.
    const bool videoVar = !v["video"].yok();
    const bool benim = v["benim"].dogru();
    kart->findChild<QWidget*>(QStringLiteral("izle"))->setVisible(videoVar);
    kart->findChild<QWidget*>(QStringLiteral("paylas"))->setVisible(videoVar);
    auto* aile = kart->findChild<Dugme*>(QStringLiteral("aileDugmesi"));
    aile->setText(v.alan("paylasim") == u"aile" ? dil::ce(QStringLiteral("Paylaşımı kaldır"))
                                                : dil::ce(QStringLiteral("Aileyle paylaş")));
    // All three must hold: the user's own video, finished, and marked by the service as suitable
    // for the family.
    aile->setVisible(benim && durum == u"hazir" && v["aileye_uygun"].dogru());
    // Without session state the level is 0, which leaves deletion to the video's owner. Otherwise
    // level 4 and up may delete other people's videos too: 3 does not see the button there, 4
    // does.
    const int rol = b_.durum ? b_.durum->rolSv() : 0;
    kart->findChild<QWidget*>(QStringLiteral("sil"))->setVisible(benim || rol >= 4);
    kart->setAccessibleName(baslik);
    kart->setAccessibleDescription(bilgi);
}

// Sends one change to the service together with the current tree. The arguments are taken by value
// because the coroutine outlives the call that started it. islemBitti() is emitted on success and
// on failure, but not once the screen is gone.
QCoro::Task<void> SlaytlarEkrani::gonder(QString eylem, Kayit alanlar) {
    auto self = Bekci(this);
    const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
    Kayit govde = Kayit::nesne();
    if (agacId) govde.ata("agac_id", *agacId);
    for (const auto& a : alanlar.alanlar()) govde.ata(a.anahtar.toStdString(), a.deger);
    try {
        co_await oturum_isleri::yaz(b_, eylem, govde);
    } catch (...) {
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT islemBitti();
        }
        co_return;
    }
    if (!self) co_return;
    yenidenYukle();
    Q_EMIT islemBitti();
}

// Emits islemBitti() itself only when the user declines; after a yes gonder() does it, so the
// signal comes once either way.
QCoro::Task<void> SlaytlarEkrani::sil(Kayit video) {
    auto self = Bekci(this);
    const QString baslik = dil::ce(QStringLiteral("Video silinsin mi?"));
    const QString metin = dil::ce(QStringLiteral("Bu işlem geri alınamaz."));
    const bool evet = co_await geri_bildirim::onaySor(b_, this, baslik, metin);
    if (!self) co_return;
    if (!evet) {
        Q_EMIT islemBitti();
        co_return;
    }
    Kayit alanlar = Kayit::nesne();
    alanlar.ata("id", video["id"]);
    co_await gonder(QStringLiteral("slayt_sil"), alanlar);
}

// Downloads the whole video first, then offers the file to the platform's share service. Works on
// its own copy of the record, as the list may be reloaded during the download.
QCoro::Task<void> SlaytlarEkrani::paylas(Kayit video) {
    auto self = Bekci(this);
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Video indiriliyor…")));
    const QString yol = video.alan("video");
    const qint64 id = video.kimlik("id");
    QString dosya;
    try {
        // Passing `this` as the owner ties the download to the screen: destroying the screen
        // aborts it, and the handler below then finds `self` empty and ends without a message.
        dosya = co_await slaytlar_ekrani::indir(b_.api, yol, id, this);
    } catch (...) {
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            Q_EMIT islemBitti();
        }
        co_return;
    }
    if (!self) co_return;
    // Where the platform provides no share service this step is skipped, and islemBitti() still
    // follows.
    if (b_.platform.paylasim) {
        PaylasimIcerigi icerik;
        icerik.dosyalar = QStringList{dosya};
        icerik.konu = video.alan("baslik");
        icerik.tur = QStringLiteral("video/mp4");
        co_await b_.platform.paylasim->paylas(std::move(icerik));
    }
    if (self) Q_EMIT islemBitti();
}

QCoro::Task<void> SlaytlarEkrani::yeniVideo() {
    auto self = Bekci(this);
    // The empty optional stands for no particular person, so the form offers photos of the whole
    // tree.
    co_await rota::ac(b_, kesfet_rotalari::slaytYeni, this, std::optional<qint64>());
    // Whatever the form did, the list may have a new video.
    if (self) yenidenYukle();
}

// A record without a video address is ignored, so calling this for an unfinished video opens no
// page.
void SlaytlarEkrani::oynat(const Kayit& video) {
    if (video["video"].yok()) return;
    gorev::baslat(rota::sayfa<Yok>(b_, new OynatmaSayfasi(b_, video)));
}

#include "slaytlar_ekrani.moc"
