/*
 * Works out which actions a user may take on a person, from the person record and the rights
 * record, and runs the chosen one as a coroutine. Menu entries and several of the tab's buttons
 * meet in sec, which maps an entry's value to its flow; the edit and approval buttons start theirs
 * directly. A flow mostly asks first, through a dialog, sheet or form, and then posts with the
 * tree and person ids. The profile can be destroyed while the question is open, so flows that go
 * on afterwards hold a Bekci on it and test that before using it again.
 */
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/foto_hazirla.h"
#include "core/model/yardimci.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_profil/kisi_onay.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/mesajlar/mesajlar.h"
#include "platform/platform.h"
#include "widgets/capraz/capraz.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/yazi.h"

namespace kisi_eylemleri {

namespace {

// With no tree id in the state this gives 0, so the request bodies below carry agac_id 0 instead
// of lacking the field.
qint64 agacIdOf(const Baglam& b) { return b.durum->agacId().value_or(0); }

// The form over the profile; whatever it gives, the profile follows the service then.
QCoro::Task<void> formAc(Baglam& b, KisiProfilEkrani& profil, KisiFormIstegi istek) {
    // The guard has to be taken before the wait: the form can outlive the profile, and sonra may
    // run only on a profile that still exists.
    auto self = Bekci(&profil);
    co_await rota::ac(b, kisi_rotalari::form, &profil, std::move(istek));
    if (self) co_await profil.sonra();
}

// Needs no guard, because nothing touches the profile once the report screen has closed.
QCoro::Task<void> sikayetEt(Baglam& b, KisiProfilEkrani& profil) {
    SikayetIstegi istek{QStringLiteral("kisi"), profil.kisiId(), {}};
    co_await rota::ac(b, hesap_rotalari::sikayetEt, &profil, std::move(istek));
}

// Posts `eylem` with the tree and the person; for KisiProfilEkrani::is.
std::function<QCoro::Task<void>()> kisiIsi(Baglam& b, KisiProfilEkrani& profil, const char* eylem) {
    // The body is filled here, when the job is made, so the ids are those of that moment even if
    // the job starts later.
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacIdOf(b));
    govde.ata("kisi_id", profil.kisiId());
    const QString ad = QLatin1String(eylem);
    // The lambda is a coroutine and reads its captures from the closure, not from its own frame,
    // so whoever holds the returned function must keep it alive until the job has finished. b and
    // profil are held by reference and must last as long.
    return [&b, &profil, govde, ad]() -> QCoro::Task<void> { co_await b.api->post(ad, govde, &profil); };
}

}  // namespace

// The order of the tests is the order on screen. With only `duzenle` set and an unlinked person
// the list is foto, capraz; with no right set and an unlinked person it is duzeltme alone.
QList<Secenek> menuGirisleri(const Kayit& kisi, const Kayit& yetki) {
    const bool duzenle = yetki.bayrak("duzenle");
    QList<Secenek> g;
    if (duzenle) g.append({QStringLiteral("foto"), dil::ce(QStringLiteral("Fotoğrafı değiştir"))});
    if (yetki.bayrak("davet"))
        g.append({QStringLiteral("davet"), dil::ce(QStringLiteral("Davet et (bağlantı paylaş)"))});
    if (duzenle) g.append({QStringLiteral("capraz"), dil::ce(QStringLiteral("Başka ağaçlarda ara"))});
    // Asking for a correction is for those who can neither edit nor suggest; KisiEylemleri::doldur
    // shows its correction button by the same rule, so change both together.
    if (!duzenle && !yetki.bayrak("duzenle_oneri"))
        g.append({QStringLiteral("duzeltme"), dil::ce(QStringLiteral("Düzeltme iste"))});
    if (yetki.bayrak("bag_kaldir"))
        g.append({QStringLiteral("bag_kaldir"), dil::ce(QStringLiteral("Bu profil ben değilim"))});
    if (mesajlasilabilir(kisi)) g.append({QStringLiteral("mesaj"), dil::ce(QStringLiteral("Mesaj gönder"))});
    if (yetki.bayrak("sikayet")) g.append({QStringLiteral("sikayet"), dil::ce(QStringLiteral("Şikâyet et"))});
    if (yetki.bayrak("sil")) g.append({QStringLiteral("sil"), dil::ce(QStringLiteral("Sil"))});
    return g;
}

bool mesajlasilabilir(const Kayit& kisi) {
    // All three must hold: a linked account, not the user's own, and a `maske` other than exactly
    // "gizli". The menu entry and the message button both rely on this test.
    return kisi.bayrak("bagli") && !kisi.bayrak("kendisi") && kisi.alan("maske") != u"gizli";
}

QList<Secenek> davetRolleri(const QString& agacRol) {
    // The first entry is also the preselected one, since a combo box makes the first item added
    // its current item. Reordering this list changes the default role of an invitation.
    QList<Secenek> r{{QStringLiteral("katkici"), dil::ce(QStringLiteral("Katkıcı"))},
                     {QStringLiteral("editor"), dil::ce(QStringLiteral("Editör"))},
                     {QStringLiteral("izleyici"), dil::ce(QStringLiteral("İzleyici"))}};
    if (agacRol == u"sahip") r.append({QStringLiteral("yonetici"), dil::ce(QStringLiteral("Yönetici"))});
    return r;
}

// The names in braces are filled from the pairs: for `ad` "Ayşe" the text opens with "Merhaba
// Ayşe" and ends with the url. A translation has to keep both placeholders.
QString davetMetni(const Kayit& kisi, const QString& url) {
    return dil::ce(
        QStringLiteral("Merhaba {ad}, Tarnelo'ndeki aile ağacımıza davetlisin. Bilgilerini kontrol "
                       "edip onaylar mısın? {url}"),
        {{QStringLiteral("ad"), kisi.alan("ad")}, {QStringLiteral("url"), url}});
}

// The rights are read once, at the time of the call; the entries do not change by themselves if
// the profile's answer changes later.
void menuDoldur(Baglam& b, KisiProfilEkrani& profil, QMenu& menu) {
    for (const auto& [deger, etiket] : menuGirisleri(profil.kisi(), profil.yetki())) {
        QAction* a = menu.addAction(etiket);
        a->setObjectName(deger);
        // With the profile as context the connection ends when the profile is destroyed, so the
        // captured reference is not used after that. The value is copied into the lambda because
        // the loop variable is gone by the time of the click.
        QObject::connect(a, &QAction::triggered, &profil,
                         [&b, &profil, deger = deger] { gorev::baslat(sec(b, profil, deger)); });
    }
}

// `deger` is taken by value so that it lives in the coroutine's frame across the waits. The
// strings must match those of menuGirisleri and of the buttons' bagla calls; a value that matches
// none ends without doing anything.
QCoro::Task<void> sec(Baglam& b, KisiProfilEkrani& profil, QString deger) {
    if (deger == u"foto") {
        co_await foto(b, profil);
    } else if (deger == u"davet") {
        co_await davet(b, profil);
    } else if (deger == u"capraz") {
        // Not awaited by the profile, and nothing reloads after it.
        gorev::baslat(capraz::caprazKontrol(b, &profil, agacIdOf(b), profil.kisiId(), true));
    } else if (deger == u"duzeltme") {
        co_await duzeltmeIste(b, profil);
    } else if (deger == u"bag_kaldir") {
        co_await bagKaldir(b, profil);
    } else if (deger == u"mesaj") {
        co_await mesajlar::kisiyeMesaj(b, &profil, profil.kisiId());
    } else if (deger == u"sikayet") {
        co_await sikayetEt(b, profil);
    } else if (deger == u"sil") {
        co_await sil(b, profil);
    }
}

// Serves both the suggest and the edit button: `istek.oneri` tells the form which of the two it
// is, read from the rights at the time of the click.
QCoro::Task<void> duzenleAc(Baglam& b, KisiProfilEkrani& profil) {
    const Kayit yetki = profil.yetki();
    KisiFormIstegi istek;
    istek.kisi = profil.kisi().kopya();
    istek.oneri = yetki.bayrak("duzenle_oneri");
    istek.ozelSecebilir = yetki.bayrak("ozel_secebilir");
    co_await formAc(b, profil, std::move(istek));
}

// Sets only the correction flag; the suggestion and private-choice fields keep the defaults of
// KisiFormIstegi.
QCoro::Task<void> duzeltmeIste(Baglam& b, KisiProfilEkrani& profil) {
    KisiFormIstegi istek;
    istek.kisi = profil.kisi().kopya();
    istek.duzeltme = true;
    co_await formAc(b, profil, std::move(istek));
}

// Each step can end the flow quietly: no presenter or picker on this platform, the sheet closed
// without a choice, no picture picked, or the profile gone in the meantime.
QCoro::Task<void> foto(Baglam& b, KisiProfilEkrani& profil) {
    if (!b.sunum || !b.platform.dosyaSecici) co_return;
    auto self = Bekci(&profil);
    auto* kaynaklar = new QWidget;
    kaynaklar->setObjectName(QStringLiteral("fotoKaynagi"));
    auto* kd = new QVBoxLayout(kaynaklar);
    kd->setContentsMargins(0, tema::aralik::kucuk, 0, tema::aralik::kucuk);
    auto* galeri = new ListeSatiri(dil::ce(QStringLiteral("Galeri")), {}, kaynaklar);
    galeri->setObjectName(QStringLiteral("galeri"));
    galeri->ondeSimgeAta(tema::glif::fotograflar, tema::renk::yesil);
    // The value given to kapat becomes the result of altPanel below, which is how a tap on the row
    // reaches the waiting coroutine.
    QObject::connect(galeri, &Dokunulur::tiklandi, galeri,
                     [galeri] { Gezgin::kapat(galeri, QStringLiteral("galeri")); });
    kd->addWidget(galeri);
    KatmanSecenek secenek;
    secenek.enFazlaYuzde = kKaynakPaneliYuzde;
    const QVariant kaynak = co_await b.sunum->altPanel(kaynaklar, secenek);
    // The guard comes first in the test, and closing the sheet in some other way gives a value
    // that is not "galeri".
    if (!self || kaynak.toString() != u"galeri") co_return;
    const std::optional<QString> secilen = co_await b.platform.dosyaSecici->resimSec();
    if (!self || !secilen) co_return;
    const QString& dosya = *secilen;
    const qint64 agacId = agacIdOf(b);
    const qint64 kisiId = profil.kisiId();
    // Path and ids are copied into the closure, so the upload keeps the target it had when the
    // picture was picked.
    std::function<QCoro::Task<void>()> yukle = [&b, &profil, dosya, agacId, kisiId]() -> QCoro::Task<void> {
        // The work given to arka_plan captures only its own copy of the path and touches no
        // widget; keep it so, as widgets belong to the GUI thread.
        auto hazirlik = arka_plan::calistir([dosya] {
            return foto_hazirla::hazirla(dosya, kFotoGenislik, kFotoKalite, QStringLiteral("profil"));
        });
        const foto_hazirla::HazirFoto hazir = co_await std::move(hazirlik);
        const QString yol = hazir.yol;
        co_await b.api->fotoYukle(agacId, kisiId, yol, &profil);
    };
    const QString basari = dil::ce(QStringLiteral("Fotoğraf güncellendi."));
    // The profile runs the job and receives the success text with it, so there is no try block
    // here as there is in davet and sil.
    co_await profil.is(std::move(yukle), basari);
}

// Returns a widget without a parent, so the caller must hand it on; davet passes it straight to
// the dialog.
QWidget* davetIcerigi(const Bicim& bicim, const Kayit& kisi, const QString& agacRol) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("davet"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = Yazi::paragraf(dil::ce(QStringLiteral("{ad} kişisini davet et"),
                                          {{QStringLiteral("ad"), yardimci::adSoyad(bicim, kisi)}}),
                                  tema::Rol::KartBasligi, w);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    d->addWidget(
        Yazi::paragraf(dil::ce(QStringLiteral("Davetli kişi bu profile bağlanır, bilgilerini görür ve "
                                              "onaylar ya da düzeltme ister.")),
                       tema::Rol::Govde, w));
    d->addWidget(new Yazi(dil::ce(QStringLiteral("Yetki")), tema::Rol::Dipnot, w));
    auto* roller = new QComboBox(w);
    roller->setObjectName(QStringLiteral("rol"));
    roller->setAccessibleName(dil::ce(QStringLiteral("Yetki")));
    // The label is shown and the value is kept as item data. Choosing "Editör" closes the dialog
    // with "editor", which davet sends as `rol`, so translating the labels leaves the request
    // unchanged.
    for (const auto& [deger, etiket] : davetRolleri(agacRol)) roller->addItem(etiket, deger);
    d->addWidget(roller);
    auto* sira = new QHBoxLayout;
    sira->setSpacing(tema::aralik::kucuk);
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, w);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* olustur = new Dugme(dil::ce(QStringLiteral("Bağlantı oluştur")), DugmeTuru::Dolu, w);
    olustur->setObjectName(QStringLiteral("olustur"));
    QObject::connect(olustur, &QPushButton::clicked, olustur,
                     [olustur, roller] { Gezgin::kapat(olustur, roller->currentData()); });
    sira->addWidget(vazgec);
    sira->addWidget(olustur);
    d->addLayout(sira);
    return w;
}

// Posts by itself and not through KisiProfilEkrani::is, since it needs the answer's url and leaves
// the profile as it is. The person record is taken before the dialog opens and used again for the
// share text.
QCoro::Task<void> davet(Baglam& b, KisiProfilEkrani& profil) {
    if (!b.sunum || !b.api) co_return;
    auto self = Bekci(&profil);
    const Kayit kisi = profil.kisi();
    const QString agacRol = b.durum->agac().alan("rol");
    const QVariant rol = co_await b.sunum->diyalog(davetIcerigi(*b.bicim, kisi, agacRol));
    // A cancelled dialog gives an empty value, so no invitation is created at the service.
    if (!self || rol.toString().isEmpty()) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacIdOf(b));
    govde.ata("kisi_id", profil.kisiId());
    govde.ata("rol", rol.toString());
    govde.ata("kanal", "link");
    const QString eylem = QStringLiteral("davet_olustur");
    try {
        const Kayit cevap = co_await b.api->post(eylem, govde, &profil);
        if (!self) co_return;
        if (b.platform.paylasim) {
            PaylasimIcerigi icerik;
            icerik.metin = davetMetni(kisi, cevap.alan("url"));
            icerik.konu = dil::ce(QStringLiteral("Tarnelo daveti"));
            icerik.tur = QStringLiteral("text/plain");
            // Still inside the try block, so an exception while sharing is reported like one from
            // the post, although the invitation already exists by then.
            co_await b.platform.paylasim->paylas(std::move(icerik));
        }
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b, &profil, e);
    }
}

// The name for the question is read before the wait. Nothing is posted unless the user agrees and
// the profile is still there.
QCoro::Task<void> bagKaldir(Baglam& b, KisiProfilEkrani& profil) {
    auto self = Bekci(&profil);
    const QString ad = yardimci::adSoyad(*b.bicim, profil.kisi());
    const QString baslik = dil::ce(QStringLiteral("Bu profil ben değilim"));
    const QString metin =
        dil::ce(QStringLiteral(
                    "{ad} profiliyle hesabınız arasındaki bağ kaldırılacak. Ağaçta üye olarak kalırsınız."),
                {{QStringLiteral("ad"), ad}});
    const QString evetYazisi = dil::ce(QStringLiteral("Bağı kaldır"));
    const bool evet = co_await geri_bildirim::onaySor(b, &profil, baslik, metin, evetYazisi, true);
    if (!self || !evet) co_return;
    auto is = kisiIsi(b, profil, "profil_bagini_kaldir");
    const QString basari = dil::ce(QStringLiteral("Profil bağı kaldırıldı."));
    co_await profil.is(std::move(is), basari);
}

// Does its own error handling because success closes the profile, whereas bagKaldir leaves it open
// and lets KisiProfilEkrani::is carry out the job.
QCoro::Task<void> sil(Baglam& b, KisiProfilEkrani& profil) {
    auto self = Bekci(&profil);
    const QString ad = yardimci::adSoyad(*b.bicim, profil.kisi());
    const QString baslik = dil::ce(QStringLiteral("Kişiyi sil"));
    const QString metin =
        dil::ce(QStringLiteral("{ad} silinecek. Yönetici geri alabilir."), {{QStringLiteral("ad"), ad}});
    const QString evetYazisi = dil::ce(QStringLiteral("Sil"));
    const bool evet = co_await geri_bildirim::onaySor(b, &profil, baslik, metin, evetYazisi, true);
    if (!self || !evet) co_return;
    try {
        const auto is = kisiIsi(b, profil, "kisi_sil");
        co_await is();
        if (!self) co_return;
        // The order is delete, refresh the shared state, then close. An exception from either of
        // the first two skips the close, so the profile stays open with the error shown over it.
        co_await b.durum->yenile();
        if (self) Gezgin::kapat(&profil);
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b, &profil, e);
    }
}

}  // namespace kisi_eylemleri

// Keeps the profile by reference, so the profile has to outlive this widget. All buttons are made
// once and stay; doldur only shows or hides them.
KisiEylemleri::KisiEylemleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn)
    : QWidget(ebeveyn), profil_(profil) {
    setObjectName(QStringLiteral("kisiEylemleri"));
    auto* d = new SarmaDuzeni(this, tema::aralik::kucuk, tema::aralik::kucuk);
    d->setContentsMargins(tema::aralik::genis, tema::aralik::kucuk, tema::aralik::genis, tema::aralik::kucuk);
    const auto dugme = [this, d](const char* ad, const QString& yazi, DugmeTuru tur, char32_t glif,
                                 const QColor& renk) {
        auto* x = new Dugme(yazi, tur, this);
        x->setObjectName(QLatin1String(ad));
        x->setIcon(tema::ikon(glif, renk));
        d->addWidget(x);
        return x;
    };
    const QColor beyaz = tema::renk::beyaz;
    oneri_ = dugme("oneri", dil::ce(QStringLiteral("Değişiklik öner")), DugmeTuru::Dolu, tema::glif::inceleme,
                   beyaz);
    duzenle_ = dugme("duzenle", dil::ce(QStringLiteral("Bilgileri düzenle")), DugmeTuru::Dolu,
                     tema::glif::duzenle, beyaz);
    duzeltme_ = dugme("duzeltme", dil::ce(QStringLiteral("Düzeltme iste")), DugmeTuru::Cizgili,
                      tema::glif::inceleme, tema::renk::yesil);
    onayIste_ = dugme("onayIste", dil::ce(QStringLiteral("Onay iste")), DugmeTuru::Cizgili,
                      tema::glif::okunmusPosta, tema::renk::yesil);
    mesaj_ = dugme("mesaj", dil::ce(QStringLiteral("Mesaj gönder")), DugmeTuru::Cizgili, tema::glif::sohbet,
                   tema::renk::yesil);
    bagKaldir_ = dugme("bagKaldir", dil::ce(QStringLiteral("Bu profil ben değilim")),
                       DugmeTuru::TehlikeCizgili, tema::glif::kisiYok, tema::renk::kirmizi);
    sikayet_ = dugme("sikayet", dil::ce(QStringLiteral("Şikâyet et")), DugmeTuru::Metin, tema::glif::bayrak,
                     tema::renk::gri);

    // Ties a button to the menu entry of the same value, so both run the same flow through sec.
    // The value is copied into a QString for the click handler, which runs long after this
    // constructor.
    const auto bagla = [this, &b, &profil](Dugme* x, const char* deger) {
        const QString d = QLatin1String(deger);
        connect(x, &QPushButton::clicked, this,
                [&b, &profil, d] { gorev::baslat(kisi_eylemleri::sec(b, profil, d)); });
    };
    // Suggesting and editing share one handler, because duzenleAc decides between them from the
    // rights.
    connect(oneri_, &QPushButton::clicked, this,
            [&b, &profil] { gorev::baslat(kisi_eylemleri::duzenleAc(b, profil)); });
    connect(duzenle_, &QPushButton::clicked, this,
            [&b, &profil] { gorev::baslat(kisi_eylemleri::duzenleAc(b, profil)); });
    bagla(duzeltme_, "duzeltme");
    connect(onayIste_, &QPushButton::clicked, this,
            [&b, &profil] { gorev::baslat(kisi_onay::onayIste(b, profil)); });
    bagla(mesaj_, "mesaj");
    bagla(bagKaldir_, "bag_kaldir");
    bagla(sikayet_, "sikayet");
    connect(&profil, &KisiProfilEkrani::cevapDegisti, this, [this] { doldur(); });
    // Fills once for the answer the profile may already have; the signal above covers later ones.
    doldur();
}

// Exactly one of the first three buttons shows, and suggesting wins: with both `duzenle_oneri` and
// `duzenle` set only the suggest button appears, with `duzenle` alone the edit button, with
// neither the correction button. The other four are decided independently of one another.
void KisiEylemleri::doldur() {
    const Kayit kisi = profil_.kisi();
    const Kayit yetki = profil_.yetki();
    const bool oneri = yetki.bayrak("duzenle_oneri");
    const bool duzenle = yetki.bayrak("duzenle");
    oneri_->setVisible(oneri);
    duzenle_->setVisible(!oneri && duzenle);
    duzeltme_->setVisible(!oneri && !duzenle);
    onayIste_->setVisible(kisi_onay::onayIstenebilir(kisi, yetki));
    mesaj_->setVisible(kisi_eylemleri::mesajlasilabilir(kisi));
    bagKaldir_->setVisible(yetki.bayrak("bag_kaldir"));
    sikayet_->setVisible(yetki.bayrak("sikayet"));
}
