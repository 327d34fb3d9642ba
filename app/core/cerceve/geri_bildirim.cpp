/*
 * Turns failures into what the user sees: a text, a message through the presenter, or a dialog for
 * the two codes that ask for a verification. hataGoster sorts a failure by type and code, then
 * starts telefonGerekli or yenidenDogrula without waiting for it. The latter shows
 * YenidenDogrulaIcerigi, which requests a code, sends the typed one and closes with true on
 * success. Widgets are watched through QPointer across each wait, while Baglam is held by plain
 * reference and must outlive these coroutines.
 */
#include "core/cerceve/geri_bildirim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"

namespace geri_bildirim {

QString onbellekSilinemediMetni() {
    return dil::ce(
        QStringLiteral("Çevrimdışı kopyalar silinemedi; uygulamanın bir sonraki açılışında silinecek."));
}

QString ayarlarSifirlandiMetni() {
    return dil::ce(QStringLiteral("Kayıtlı ayarlar okunamadı ve sıfırlandı."));
}

namespace {
QString genelHata() { return dil::ce(QStringLiteral("Bir hata oluştu.")); }
}  // namespace

void mesaj(Baglam& b, const QString& metin, bool hata) {
    if (b.sunum) b.sunum->mesaj(metin, hata);
}

QCoro::Task<bool> onaySor(Baglam& b, QWidget* soran, QString baslik, QString metin, QString evet,
                          bool tehlike) {
    // The asker may be deleted while the question is open, so it is watched instead of trusting
    // the raw pointer after the wait.
    QPointer<QWidget> acik(soran);
    if (!b.sunum || !acik) co_return false;
    const bool evetDendi = co_await b.sunum->onaySor(baslik, metin, evet, tehlike);
    // A yes counts only while the asker still exists; if its screen closed in the meantime the
    // answer is false, and the caller does not go on with a dead widget.
    co_return evetDendi&& acik;
}

QString hataMetni(const std::exception_ptr& hata) {
    try {
        // An exception_ptr can only be looked into by throwing it again. A null one skips the
        // throw and ends at the general text.
        if (hata) std::rethrow_exception(hata);
    } catch (const ApiHata& e) {
        return e.mesaj;
    } catch (...) {
    }
    return genelHata();
}

QString kendiMetni(const std::exception_ptr& hata) {
    try {
        if (hata) std::rethrow_exception(hata);
    } catch (const ApiHata& e) {
        return e.mesaj;
    } catch (const std::exception& e) {
        // Unlike hataMetni, this shows the text of other exceptions too, read as UTF-8. ApiHata is
        // caught first so that the service's message wins; an empty what() falls through to the
        // general text.
        if (const QString metin = QString::fromUtf8(e.what()); !metin.isEmpty()) return metin;
    } catch (...) {
    }
    return genelHata();
}

bool ozelHataMi(const std::exception_ptr& hata) {
    try {
        if (hata) std::rethrow_exception(hata);
    } catch (const ApiHata& e) {
        // Keep these codes in step with the branches of hataGoster: Ekran::yuklemeHatasi asks here
        // whether to call it on top of the error page.
        return e.kod == u"telefon_onayi_gerekli" || e.kod == u"yeniden_dogrulama";
    } catch (...) {
    }
    return false;
}

void hataGoster(Baglam& b, QWidget* soran, const std::exception& hata) {
    // A call whose owner went ends quietly.
    if (dynamic_cast<const IptalEdildi*>(&hata)) return;
    const auto* api = dynamic_cast<const ApiHata*>(&hata);
    if (api && api->kod == u"telefon_onayi_gerekli") {
        // Started and left to run, so hataGoster returns before the dialog is answered. The failed
        // action is not repeated afterwards.
        gorev::baslat(telefonGerekli(b, soran));
        return;
    }
    if (api && api->kod == u"yeniden_dogrulama") {
        gorev::baslat(yenidenDogrula(b, soran));
        return;
    }
    // Only the service's message is shown as it is; a std::runtime_error, for example, gives the
    // general text and not its what().
    mesaj(b, api ? api->mesaj : genelHata(), true);
}

void hataGoster(Baglam& b, QWidget* soran, const std::exception_ptr& hata) {
    try {
        if (hata) std::rethrow_exception(hata);
    } catch (const std::exception& e) {
        hataGoster(b, soran, e);
        // Without this return the general message below would follow the one already shown. That
        // line is for a null pointer or a thrown value that is no std::exception.
        return;
    } catch (...) {
    }
    mesaj(b, genelHata(), true);
}

QCoro::Task<> telefonGerekli(Baglam& b, QWidget* soran) {
    QPointer<QWidget> acik(soran);
    const bool evet = co_await onaySor(
        b, soran, dil::ce(QStringLiteral("Cep telefonu doğrulaması gerekli")),
        dil::ce(QStringLiteral("Bu işlem için cep telefonunuzu doğrulayın. Doğrulayana kadar yalnız kendi "
                               "ağacınızda değişiklik yapabilirsiniz.")),
        dil::ce(QStringLiteral("Telefonumu doğrula")));
    if (evet && acik) co_await rota::ac(b, geri_bildirim::telefonDogrula, acik.data());
}

QCoro::Task<bool> yenidenDogrula(Baglam& b, QWidget* soran) {
    QPointer<QWidget> acik(soran);
    if (!b.sunum || !acik) co_return false;
    KatmanSecenek secenek;
    // Only "Vazgeç" or a successful "Doğrula" closes it.
    secenek.disaridanKapanir = false;
    secenek.escKapatir = false;
    const QVariant sonuc = co_await b.sunum->diyalog(new YenidenDogrulaIcerigi(b), secenek);
    // A dismissal or a presenter with no navigator gives no Bool, which counts as not verified, as
    // does an asker that went meanwhile.
    const bool dogrulandi = sonuc.typeId() == QMetaType::Bool && sonuc.toBool() && acik;
    if (dogrulandi) mesaj(b, dil::ce(QStringLiteral("Doğrulandı. İşlemi yeniden deneyin.")));
    co_return dogrulandi;
}

}  // namespace geri_bildirim

// One layout serves both stages, before and after a code was requested. The widgets are made once
// without a parent and adopted through the layout; guncelle then shows the ones that belong to the
// stage.
YenidenDogrulaIcerigi::YenidenDogrulaIcerigi(Baglam& b, QWidget* ebeveyn)
    : QWidget(ebeveyn),
      b_(b),
      gonderildi_(new QLabel),
      kod_(new QLineEdit),
      vazgec_(new QPushButton(dil::ce(QStringLiteral("Vazgeç")))),
      kodGonder_(new QPushButton(dil::ce(QStringLiteral("Kod gönder")))),
      yenidenGonder_(new QPushButton(dil::ce(QStringLiteral("Yeniden gönder")))),
      dogrula_(new QPushButton(dil::ce(QStringLiteral("Doğrula")))) {
    setObjectName(QStringLiteral("yenidenDogrula"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);

    auto* baslik = new QLabel(dil::ce(QStringLiteral("Kimliğinizi doğrulayın")));
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    baslik->setFont(tema::stil(tema::Rol::KartBasligi).yazi);
    baslik->setTextFormat(Qt::PlainText);
    auto* govde = new QLabel(dil::ce(QStringLiteral(
        "Bu hassas işlem için telefonunuza gönderilecek kodla kimliğinizi yeniden doğrulayın.")));
    govde->setObjectName(QStringLiteral("diyalogMetni"));
    govde->setWordWrap(true);
    govde->setTextFormat(Qt::PlainText);
    gonderildi_->setObjectName(QStringLiteral("gonderildi"));
    gonderildi_->setTextFormat(Qt::PlainText);  // the mask comes from the service
    gonderildi_->setWordWrap(true);
    gonderildi_->setFont(tema::stil(tema::Rol::Aciklama).yazi);
    tema::turAta(gonderildi_, tema::Tur::IkincilMetin);

    kod_->setObjectName(QStringLiteral("kod"));
    kod_->setPlaceholderText(dil::ce(QStringLiteral("Doğrulama kodu")));
    kod_->setAccessibleName(kod_->placeholderText());
    // Spaces count too: "123 456" takes 7 of the 8 characters.
    kod_->setMaxLength(8);
    kod_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The input hint only guides an on-screen keyboard; the validator is what keeps other
    // characters out. The field owns it.
    kod_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), kod_));

    duzen->addWidget(baslik);
    duzen->addWidget(govde);
    duzen->addWidget(gonderildi_);
    duzen->addWidget(kod_);

    vazgec_->setObjectName(QStringLiteral("vazgec"));
    kodGonder_->setObjectName(QStringLiteral("kodGonder"));
    yenidenGonder_->setObjectName(QStringLiteral("yenidenGonder"));
    dogrula_->setObjectName(QStringLiteral("dogrula"));
    tema::turAta(vazgec_, tema::Tur::MetinDugme);
    tema::turAta(yenidenGonder_, tema::Tur::MetinDugme);
    tema::turAta(kodGonder_, tema::Tur::DoluDugme);
    tema::turAta(dogrula_, tema::Tur::DoluDugme);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    // Hidden buttons take no room, so the row reads Vazgeç, Kod gönder at first and Vazgeç,
    // Yeniden gönder, Doğrula once a code was sent.
    for (QPushButton* d : {vazgec_, yenidenGonder_, kodGonder_, dogrula_}) {
        // Its own font, so the text scale reaches it once.
        d->setFont(tema::stil(tema::Rol::Vurgu).yazi);
        d->setCursor(Qt::PointingHandCursor);
        dugmeler->addWidget(d);
    }
    duzen->addSpacing(4);
    duzen->addLayout(dugmeler);

    connect(vazgec_, &QPushButton::clicked, this, [this] { Gezgin::kapat(this, false); });
    connect(kodGonder_, &QPushButton::clicked, this, [this] { gorev::baslat(calistir(Adim::KodGonder)); });
    connect(yenidenGonder_, &QPushButton::clicked, this,
            [this] { gorev::baslat(calistir(Adim::YenidenGonder)); });
    connect(dogrula_, &QPushButton::clicked, this, [this] { gorev::baslat(calistir(Adim::Dogrula)); });
    // Must come after the layouts are filled: setVisible(true) on a button still without a parent
    // would open it as a window of its own.
    guncelle();
}

void YenidenDogrulaIcerigi::guncelle() {
    // The stage hangs on whether maske_ is set, not on its text; an empty mask still counts as a
    // sent code.
    const bool istendi = maske_.has_value();
    gonderildi_->setText(dil::ce(QStringLiteral("Kod {tel} numarasına gönderildi."),
                                 {{QStringLiteral("tel"), maske_.value_or(QString())}}));
    gonderildi_->setVisible(istendi);
    kod_->setVisible(istendi);
    kodGonder_->setVisible(!istendi);
    yenidenGonder_->setVisible(istendi);
    dogrula_->setVisible(istendi);
    // Everything is locked during a request, Vazgeç included, so the dialog cannot be cancelled
    // halfway through a step. The casts give the list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(kod_), static_cast<QWidget*>(vazgec_), static_cast<QWidget*>(kodGonder_),
          static_cast<QWidget*>(yenidenGonder_), static_cast<QWidget*>(dogrula_)})
        w->setEnabled(!mesgul_);
}

QCoro::Task<> YenidenDogrulaIcerigi::calistir(Adim adim) {
    // One step at a time: a start during a running request is ignored, and adimBitti is not
    // emitted for it.
    if (mesgul_) co_return;
    QPointer<YenidenDogrulaIcerigi> self(this);
    const QString kod = kod_->text().trimmed();
    // Checked before mesgul_ is set, since leaving later would keep the dialog locked. A field
    // with only spaces trims to empty and sends nothing.
    if (adim == Adim::Dogrula && kod.isEmpty()) co_return;
    mesgul_ = true;
    guncelle();
    // Taken before the request, which may set maske_; the end of the step needs to know how it
    // began.
    const bool ilkIstek = !maske_.has_value();
    try {
        Api* api = b_.api;
        // Thrown so that it takes the same road as other failures: the general message, then the
        // unlocking below.
        if (!api) throw std::runtime_error("no service client");
        if (adim == Adim::Dogrula) {
            Kayit govde = Kayit::nesne();
            govde.ata("kod", kod);
            co_await api->post(QStringLiteral("hassas_dogrula"), govde, this);
            // After each wait no member may be touched until self is checked, as the dialog can go
            // while the request runs.
            if (!self) co_return;
            Gezgin::kapat(this, true);
            // Closing may delete this widget. If it is still there, the step ends through the
            // common lines below.
            if (!self) co_return;
        } else {
            const Kayit cevap = co_await api->post(QStringLiteral("hassas_kod_iste"), Kayit::nesne(), this);
            if (!self) co_return;
            // A resend keeps the mask already on show; only the first request, or a resend with
            // none set, takes it from the answer.
            if (adim == Adim::KodGonder || !maske_) maske_ = cevap.alan("maske");
        }
    } catch (const ApiHata& h) {
        // Only the message: a special code here opens no further dialog.
        if (self) geri_bildirim::mesaj(b_, h.mesaj, true);
    } catch (...) {
        if (self) geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Bir hata oluştu.")), true);
    }
    // Reached after success and failure alike. When the first request fails maske_ stays unset, so
    // the dialog returns to "Kod gönder" and can be tried again.
    if (!self) co_return;
    mesgul_ = false;
    guncelle();
    // After guncelle, because a field that is still disabled does not take the focus. Later steps
    // do not move it here.
    if (ilkIstek && maske_) kod_->setFocus();
    Q_EMIT adimBitti();
}
