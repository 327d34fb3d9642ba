/*
 * Handles the confirming of a person's details: asking the person by phone number, letting users
 * approve their own profile, and deciding on correction requests that wait. The request runs as a
 * coroutine that opens a dialog, posts the number and reports the outcome. The two widgets read
 * the profile's current answer, show or hide themselves by it, and refill at each cevapDegisti.
 * Their writes go through KisiProfilEkrani::is, while onayIste posts by itself because it must
 * look into the answer before it can tell success from failure.
 */
#include "ekranlar/kisi/kisi_profil/kisi_onay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kisi/kisi_profil/kisi_eylemleri.h"
#include "ekranlar/kisi/kisi_profil/kisi_profil_ekrani.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/kalvix_logo.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace kisi_onay {

namespace {

constexpr int kKalvixLogo = 24;

// A missing value becomes a dash, so a field that had no value before still reads as a change, as
// in "— → İzmir".
QString degerMetni(const Kayit& d) { return d.yok() ? QStringLiteral("—") : d.metin(); }

}  // namespace

// For people who cannot confirm through an account of their own: the user may edit, and the person
// is not linked, not recorded as dead and not yet approved. Any `onay_durum` other than exactly
// "onaylandi" passes, an empty one included.
bool onayIstenebilir(const Kayit& kisi, const Kayit& yetki) {
    return yetki.bayrak("duzenle") && !kisi.bayrak("bagli") && kisi.alan("vefat_durum") != u"vefat" &&
           kisi.alan("onay_durum") != u"onaylandi";
}

// Returns a widget without a parent for the caller to hand to the dialog. It closes with the
// trimmed number, or with no value when the user cancels.
QWidget* onayIsteIcerigi() {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("onayIste"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Onay iste")), tema::Rol::KartBasligi, w);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    d->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral("Kişiye \"Bu kişi sizseniz onaylayın\" bağlantısı gönderilir. Hesap açması "
                               "gerekmez; onaylarsa ağaçtaki yaprağı koyu yeşil olur.")),
        tema::Rol::Govde, w));
    auto* kutu = new QFrame(w);
    kutu->setObjectName(QStringLiteral("kalvixKutusu"));
    tema::turAta(kutu, tema::Tur::Kart);
    auto* kd = new QHBoxLayout(kutu);
    kd->setContentsMargins(tema::pay::satir);
    kd->setSpacing(tema::aralik::kucuk);
    kd->addWidget(new KalvixLogo(kKalvixLogo, 0, kutu), 0, Qt::AlignTop);
    kd->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Onay isteği yalnız Kalvix ile gönderilir. Kişinin "
                                                        "Kalvix'te kayıtlı cep telefonu numarasını yazın.")),
                                 tema::Rol::GovdeKucuk, kutu),
                  1);
    d->addWidget(kutu);
    auto* telefon = new TnGirdi(dil::ce(QStringLiteral("Cep telefonu (Kalvix'te kayıtlı)")), w);
    telefon->setObjectName(QStringLiteral("telefon"));
    telefon->setAccessibleName(telefon->etiket());
    // This guides the input method's keyboard and does not check the text; whatever stands in the
    // field is passed on, apart from the spaces trimmed at its ends.
    telefon->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    d->addWidget(telefon);
    // Focused as soon as the dialog shows it.
    QTimer::singleShot(0, telefon, [telefon] { telefon->setFocus(); });

    auto* sira = new QHBoxLayout;
    sira->setSpacing(tema::aralik::kucuk);
    sira->addStretch();
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, w);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    QObject::connect(vazgec, &QPushButton::clicked, vazgec, [vazgec] { Gezgin::kapat(vazgec); });
    auto* gonder = new Dugme(dil::ce(QStringLiteral("Kalvix ile gönder")), DugmeTuru::Dolu, w);
    gonder->setObjectName(QStringLiteral("gonder"));
    gonder->setIcon(QIcon(KalvixLogo::kResim));
    QObject::connect(gonder, &QPushButton::clicked, gonder,
                     [gonder, telefon] { Gezgin::kapat(gonder, telefon->text().trimmed()); });
    // Enter goes through the send button's click, so both ways close the dialog with the same
    // value.
    QObject::connect(telefon, &QLineEdit::returnPressed, gonder, &QPushButton::click);
    sira->addWidget(vazgec);
    sira->addWidget(gonder);
    d->addLayout(sira);
    return w;
}

// Ends quietly when there is no presenter or service, when the dialog gives nothing, or when the
// profile is gone after a wait.
QCoro::Task<void> onayIste(Baglam& b, KisiProfilEkrani& profil) {
    if (!b.sunum || !b.api) co_return;
    auto self = Bekci(&profil);
    const QVariant sonuc = co_await b.sunum->diyalog(onayIsteIcerigi());
    if (!self) co_return;
    const QString hedef = sonuc.toString().trimmed();
    // Cancelling and sending an empty field both arrive here as an empty string, and neither posts
    // anything.
    if (hedef.isEmpty()) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b.durum->agacId().value_or(0));
    govde.ata("kisi_id", profil.kisiId());
    govde.ata("hedef", hedef);
    const QString eylem = QStringLiteral("onay_istek_gonder");
    // Declared outside the try block because the answer is read after it; the catch branch
    // returns, so the code below sees only the answer of a call that succeeded.
    Kayit cevap;
    try {
        cevap = co_await b.api->post(eylem, govde, &profil);
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b, &profil, e);
        co_return;
    }
    if (!self) co_return;
    // The call can succeed and still report that nothing was sent. That case shows its own message
    // and leaves the profile without a reload.
    if (!cevap.bayrak("gonderildi")) {
        geri_bildirim::mesaj(
            b, dil::ce(QStringLiteral("Onay isteği gönderilemedi; bilgileri kontrol edip tekrar deneyin.")),
            true);
        co_return;
    }
    // Shows the masked target from the answer, not the number the user typed.
    geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Onay isteği Kalvix üzerinden gönderildi: {h}"),
                                    {{QStringLiteral("h"), cevap.alan("hedef_maske")}}));
    // Started on its own and not awaited, so this coroutine ends while the reload may still be
    // running.
    gorev::baslat(profil.sonra());
}

// One line per changed field, then the note in quotation marks if there is one. A field
// `dogum_yeri` holding ["Bursa", "İzmir"] with the note "Nüfusa göre" gives "dogum_yeri: Bursa →
// İzmir" and below it “Nüfusa göre”.
QString duzeltmeSatirlari(const Kayit& talep) {
    QStringList satirlar;
    for (const Kayit::Alan& a : talep["alanlar"].alanlar()) {
        QString satir = a.anahtar + QStringLiteral(": ");
        // The first item of the list is the old value and the second the new one. A value that is
        // not a list leaves just the field's key and the colon.
        if (a.deger.listeMi())
            satir += degerMetni(a.deger[0]) + QStringLiteral(" → ") + degerMetni(a.deger[1]);
        satirlar << satir;
    }
    if (const QString not_ = talep.alan("aciklama"); !not_.isEmpty())
        satirlar << QStringLiteral("“") + not_ + QStringLiteral("”");
    return satirlar.join(u'\n');
}

}  // namespace kisi_onay

// Keeps the profile by reference, so the profile must outlive the box. Box and buttons are built
// once; later answers change only whether the box is visible.
OnayKutusu::OnayKutusu(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn)
    : QWidget(ebeveyn), profil_(profil) {
    setObjectName(QStringLiteral("onayKutusu"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(tema::aralik::genis, 0, tema::aralik::genis, tema::aralik::kucuk);
    auto* kutu = new QFrame(this);
    tema::turAta(kutu, tema::Tur::Istem);
    dis->addWidget(kutu);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::orta);
    d->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Bu sizin profiliniz. Bilgileriniz doğru mu?")),
                                tema::Rol::Kalin, kutu));
    auto* sira = new QHBoxLayout;
    sira->setSpacing(tema::aralik::kucuk);
    auto* dogru = new Dugme(dil::ce(QStringLiteral("✔ Bilgilerim doğru")), DugmeTuru::Dolu, kutu);
    dogru->setObjectName(QStringLiteral("bilgilerimDogru"));
    auto* duzelt = new Dugme(dil::ce(QStringLiteral("Düzelt")), DugmeTuru::Cizgili, kutu);
    duzelt->setObjectName(QStringLiteral("duzelt"));
    sira->addWidget(dogru, 1);
    sira->addWidget(duzelt, 1);
    d->addLayout(sira);

    // The body is built at the click, with the ids of that moment, and copied into the job, which
    // therefore needs nothing of this widget while it runs.
    connect(dogru, &QPushButton::clicked, this, [&b, &profil] {
        Kayit govde = Kayit::nesne();
        govde.ata("agac_id", b.durum->agacId().value_or(0));
        govde.ata("kisi_id", profil.kisiId());
        gorev::baslat(profil.is(
            [&b, &profil, govde]() -> QCoro::Task<void> {
                const QString eylem = QStringLiteral("onayla");
                co_await b.api->post(eylem, govde, &profil);
            },
            dil::ce(QStringLiteral("Bilgileriniz onaylandı. Teşekkürler!"))));
    });
    connect(duzelt, &QPushButton::clicked, this,
            [&b, &profil] { gorev::baslat(kisi_eylemleri::duzenleAc(b, profil)); });
    connect(&profil, &KisiProfilEkrani::cevapDegisti, this, [this] { doldur(); });
    doldur();
}

// The right `onayla` alone decides, so the box goes away as soon as an answer comes without it.
void OnayKutusu::doldur() { setVisible(profil_.yetki().bayrak("onayla")); }

DuzeltmeTalepleri::DuzeltmeTalepleri(Baglam& b, KisiProfilEkrani& profil, QWidget* ebeveyn)
    : QWidget(ebeveyn), b_(b), profil_(profil) {
    setObjectName(QStringLiteral("duzeltmeTalepleri"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    liste_ = new SatirListesi;
    // The list takes two functions: the first builds an empty row without knowing its record, the
    // second writes a record into a row. Anything that depends on the record belongs in the
    // second.
    liste_->kur(
        [this](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            auto* sonda = new QWidget(s);
            auto* sd = new QHBoxLayout(sonda);
            sd->setContentsMargins(0, 0, 0, 0);
            sd->setSpacing(tema::aralik::dar);
            auto* kabul = new IkonDugme(tema::glif::onayIsareti, dil::ce(QStringLiteral("Kabul et")), sonda,
                                        tema::renk::yesil);
            kabul->setObjectName(QStringLiteral("kabul"));
            auto* red = new IkonDugme(tema::glif::iptal, dil::ce(QStringLiteral("Reddet")), sonda,
                                      tema::renk::kirmizi);
            red->setObjectName(QStringLiteral("red"));
            sd->addWidget(kabul);
            sd->addWidget(red);
            s->sondaAta(sonda);
            // The handler remembers the row and not a record, because a row can be refilled with
            // newer data; karar looks the record up at the click.
            connect(kabul, &QToolButton::clicked, this, [this, s] { karar(s, true); });
            connect(red, &QToolButton::clicked, this, [this, s] { karar(s, false); });
            return s;
        },
        [](ListeSatiri* s, const Kayit& t) {
            s->baslikAta(t["talep_eden"].metin());
            s->altBaslikAta(kisi_onay::duzeltmeSatirlari(t));
            // Hides both buttons together when the user may read the request but not decide on it.
            s->sonda()->setVisible(t.bayrak("karar_verebilir"));
        });
    dis->addWidget(new Bolum(dil::ce(QStringLiteral("Bekleyen düzeltme talepleri")), liste_, nullptr, this));
    connect(&profil, &KisiProfilEkrani::cevapDegisti, this, [this] { doldur(); });
    doldur();
}

// With no waiting requests the whole section disappears, heading included.
void DuzeltmeTalepleri::doldur() {
    const std::vector<Kayit> talepler = profil_.cevap()["duzeltmeler"].ogeler();
    liste_->doldur(talepler);
    setVisible(!talepler.empty());
}

void DuzeltmeTalepleri::karar(const QWidget* satir, bool kabul) {
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    // The id comes from the record the row holds now, and is read before the job starts, so a
    // later refill of the list cannot change which request is decided.
    govde.ata("id", liste_->kayit(satir)["id"]);
    govde.ata("karar", kabul ? QStringLiteral("kabul") : QStringLiteral("red"));
    // Local references let the job capture these two instead of `this`, so it does not depend on
    // this widget while it waits for the service.
    Baglam& b = b_;
    KisiProfilEkrani& profil = profil_;
    gorev::baslat(profil_.is(
        [&b, &profil, govde]() -> QCoro::Task<void> {
            const QString eylem = QStringLiteral("duzeltme_karar");
            co_await b.api->post(eylem, govde, &profil);
        },
        kabul ? dil::ce(QStringLiteral("Uygulandı.")) : dil::ce(QStringLiteral("Reddedildi."))));
}
