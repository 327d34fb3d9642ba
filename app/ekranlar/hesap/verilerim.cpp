/*
 * Lets the user export their data as JSON, leave the service, or request and withdraw the deletion
 * of their account, each from a button of one section. The buttons start coroutines that ask, call
 * the service and report through the shared context, then emit islemBitti if the section still
 * exists. An export is fetched, written to a file when a share road exists, and shown as text when
 * sharing does not work out. Exporting and leaving are run as work of the session where possible,
 * so they can outlive the screen; a QPointer to the asking widget then decides whether anything
 * may still be shown.
 */
#include "ekranlar/hesap/verilerim.h"

#include <QButtonGroup>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/oturum_kapat.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/istemci/kayit_json.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/diyalog_govdesi.h"
#include "platform/ozel_dosya.h"
#include "platform/platform.h"
#include "widgets/bolum.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

namespace verilerim {

namespace {

// These are both the dialog's answers and the values posted as "katkilar", so changing the text
// changes what the service receives.
const QString kBirak = QStringLiteral("birak");
const QString kSil = QStringLiteral("sil");

// The danger card: the page's card with a red line round it, drawn here so that no style
// sheet reaches it.
class TehlikeKarti : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath yol;
        yol.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), tema::olcu::kartYaricap,
                           tema::olcu::kartYaricap);
        p.fillPath(yol, tema::renk::krem);
        p.setPen(QPen(tema::renk::kirmizi, 1));
        p.drawPath(yol);
    }
};

// The choice in red while it is the one that deletes.
void secimRengi(QRadioButton* secim, bool kirmizi) {
    // Starts from the button's own palette so that its other colours stay. Both text roles are
    // set, so the label changes whichever of them the style draws it with.
    QPalette p = secim->palette();
    const QColor renk = kirmizi ? tema::renk::kirmizi : tema::renk::metin;
    p.setColor(QPalette::WindowText, renk);
    p.setColor(QPalette::ButtonText, renk);
    secim->setPalette(p);
}

}  // namespace

// The export is the reply without its "ok" field, removed from a copy so that the caller's record
// stays as it came. A reply that is not an object is written whole.
QByteArray disaAktarimMetni(const Kayit& cevap) {
    Kayit kopya = cevap.kopya();
    if (kopya.nesneMi()) kopya.sil("ok");
    return kopya.yazGirintili();
}

// Month and day are padded to two digits: month 3 and day 7 give "0307". Two exports on the same
// day get the same name.
QString dosyaAdi(const QDate& gun) {
    return QStringLiteral("tarnelo-verilerim-%1%2%3.json")
        .arg(gun.year())
        .arg(gun.month(), 2, 10, QLatin1Char('0'))
        .arg(gun.day(), 2, 10, QLatin1Char('0'));
}

namespace {

// `json` is filled even when a file was written, because the text is the fallback if sharing fails
// later.
struct Hazirlanan {
    QByteArray json;
    std::optional<QString> yol;  // the file written for the share road, none without one
};

// The read and the file: the file stays in the private folder until the next export replaces
// it, so the share road's "open" and "copy the path" find it after the window returns.
QCoro::Task<Hazirlanan> hazirla(Baglam& b, const QObject* sahip, bool dosyayla) {
    // `sahip` is the owner the request is tied to. The read stands outside the try below, so its
    // failure reaches the caller, while a failed write only costs the file.
    const Kayit cevap = co_await b.api->get(QStringLiteral("verilerimi_indir"), Sorgu{}, sahip);
    Hazirlanan h{disaAktarimMetni(cevap), std::nullopt};
    try {
        if (dosyayla) h.yol = ozel_dosya::yerineKaydet(dosyaAdi(b.saat.simdi().date()), h.json, kKlasor);
    } catch (...) {
        h.yol.reset();  // no file: the text is shown instead
    }
    co_return h;
}

}  // namespace

QCoro::Task<void> verilerimiIndir(Baglam& b, QWidget* soranW) {
    // The widget may be destroyed during any of the waits below, so after each one this pointer is
    // tested instead of using `soranW`.
    QPointer<QWidget> soran(soranW);
    if (!b.api) co_return;
    // Without a share road no file is written at all, and the export goes straight to the text
    // dialog.
    const bool dosyayla = b.platform.paylasim != nullptr;
    Hazirlanan h;
    try {
        // A confirmed export is the session's: closing the screen does not abort it, it only
        // keeps the share from opening.
        if (b.isler)
            h = co_await b.isler->calistir(hazirla(b, b.isler->sahip(), dosyayla));
        else
            h = co_await hazirla(b, soranW, dosyayla);
    } catch (const IptalEdildi&) {
        // Passed on rather than shown: VerilerimBolumu::indir relies on it to leave its members
        // alone.
        throw;
    } catch (const std::exception& e) {
        if (soran) geri_bildirim::hataGoster(b, soran, e);
        co_return;
    }
    if (!soran) co_return;

    // Whatever goes wrong from here on is no error for the user: the text is shown instead.
    bool paylasildi = false;
    // The flag is set only once paylas has returned without throwing. It also carries the outcome
    // out of the try, since the text dialog cannot be awaited inside a catch handler.
    try {
        if (h.yol && b.platform.paylasim) {
            PaylasimIcerigi icerik;
            icerik.dosyalar = {*h.yol};
            icerik.konu = dil::ce(QStringLiteral("Tarnelo verilerim"));
            icerik.tur = QStringLiteral("application/json");
            co_await b.platform.paylasim->paylas(icerik);
            paylasildi = true;
        }
    } catch (...) {
        paylasildi = false;
    }
    // A file no share road took is of no use to anyone.
    if (h.yol && !paylasildi) QFile::remove(*h.yol);
    // The endings: no share road or a failed write leaves no path, so the text is shown; a share
    // that throws has its file removed and the text is shown; a share that returns keeps the file
    // and shows nothing more. `soran` is tested again because sharing was a wait too.
    if (!paylasildi && soran) co_await jsonGoster(b, QString::fromUtf8(h.json));
}

QWidget* jsonIcerigi(Baglam& b, const QString& json) {
    auto* icerik = new QWidget;
    QVBoxLayout* d = diyalog_govdesi::kur(icerik, QStringLiteral("verilerimDiyalogu"),
                                          dil::ce(QStringLiteral("Verilerim")));
    auto* metin = new QPlainTextEdit(icerik);
    metin->setObjectName(QStringLiteral("json"));
    metin->setAccessibleName(dil::ce(QStringLiteral("Verilerim")));
    metin->setReadOnly(true);
    // Has to come after setReadOnly, which sets interaction flags of its own. Keyboard selection
    // lets the text be selected and copied without a mouse.
    metin->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The size comes from the theme and the family from the system's fixed-width font. The hint
    // guides the substitute if that family is missing, and the weight is reset in case the label
    // style is heavier.
    QFont yazi = tema::stil(tema::Rol::EtiketKucuk).yazi;
    yazi.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    yazi.setStyleHint(QFont::Monospace);
    yazi.setWeight(QFont::Normal);
    metin->setFont(yazi);
    metin->setPlainText(json);
    metin->setMinimumHeight(280);
    d->addWidget(metin, 1);

    Pano* pano = b.platform.pano;
    auto* kopyala = new Dugme(dil::ce(QStringLiteral("Kopyala")), DugmeTuru::Metin, icerik);
    kopyala->setObjectName(QStringLiteral("kopyala"));
    // `json` is captured by value, as the click comes long after the reference parameter has gone.
    // Copying leaves the dialog open.
    QObject::connect(kopyala, &QPushButton::clicked, kopyala, [&b, pano, json] {
        if (pano) pano->metinKoy(json);
        geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Kopyalandı.")));
    });
    auto* kapat = diyalog_govdesi::dugme("kapat", dil::ce(QStringLiteral("Kapat")), DugmeTuru::Dolu, icerik,
                                         [] { return QVariant(); });
    kapat->setDefault(true);
    diyalog_govdesi::dugmeSirasi(d, {kopyala, kapat});
    return icerik;
}

// Ends when the dialog closes, so an export shown as text counts as running, with its button
// disabled, until then. The dialog's result is not used.
QCoro::Task<void> jsonGoster(Baglam& b, QString json) {
    if (!b.sunum) co_return;
    co_await b.sunum->diyalog(jsonIcerigi(b, json));
}

QWidget* ayrilIcerigi() {
    auto* icerik = new QWidget;
    QVBoxLayout* d = diyalog_govdesi::kur(
        icerik, QStringLiteral("ayrilDiyalogu"), dil::ce(QStringLiteral("Tarnelo'dan ayrıl")),
        dil::ce(
            QStringLiteral("Tüm ağaçlardan çıkarsınız; profiliniz aile kaydı olarak kalır ama hesabınızdan "
                           "ayrılır. Dorvandi hesabınız silinmez.")));
    auto* grup = new QButtonGroup(icerik);
    auto* birak = new QRadioButton(dil::ce(QStringLiteral("Katkılarım ailede kalsın")), icerik);
    birak->setObjectName(QStringLiteral("birak"));
    auto* sil = new QRadioButton(dil::ce(QStringLiteral("Anı, yorum ve sorularımı da sil")), icerik);
    sil->setObjectName(QStringLiteral("sil"));
    for (QRadioButton* r : {birak, sil}) {
        r->setFont(tema::stil(tema::Rol::Govde).yazi);
        grup->addButton(r);
        d->addWidget(r);
    }
    // The choice that deletes nothing is preset, so confirming without touching the options sends
    // "birak".
    birak->setChecked(true);
    // Choosing the other option unchecks this one, and toggled fires for that as well, so this one
    // connection both sets the red and takes it back.
    QObject::connect(sil, &QRadioButton::toggled, sil, [sil](bool secili) { secimRengi(sil, secili); });

    auto* vazgec = diyalog_govdesi::dugme("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin,
                                          icerik, [] { return QVariant(); });
    // The choice is read when the button is pressed, not when the dialog is built. Cancelling
    // gives an invalid QVariant instead of either answer.
    auto* ayril =
        diyalog_govdesi::dugme("ayril", dil::ce(QStringLiteral("Ayrıl")), DugmeTuru::Tehlike, icerik,
                               [sil] { return QVariant(sil->isChecked() ? kSil : kBirak); });
    diyalog_govdesi::dugmeSirasi(d, {vazgec, ayril});
    return icerik;
}

QCoro::Task<void> ayril(Baglam& b, QWidget* soranW) {
    QPointer<QWidget> soran(soranW);
    if (!b.api || !b.sunum) co_return;
    const QVariant secim = co_await b.sunum->diyalog(ayrilIcerigi());
    // If the screen closed during the question, the answer is dropped before anything has been
    // sent.
    if (!soran) co_return;
    const QString katkilar = secim.toString();
    // Only the two explicit answers go on; a cancelled dialog turns into "" and stops here.
    if (katkilar != kBirak && katkilar != kSil) co_return;
    try {
        Kayit govde = Kayit::nesne();
        govde.ata("katkilar", katkilar);
        // The session's work: once the service has let the user go, the sign-out follows even if
        // the screen has closed meanwhile; only the message needs it open.
        QCoro::Task<> is = [](Baglam& b, Kayit govde, QPointer<QWidget> soran) -> QCoro::Task<> {
            // All this coroutine needs comes in as parameters, which its frame keeps; captures
            // would die with the temporary lambda at the end of the statement. The navigator is
            // noted before the first wait and tested after the sign-out, as it may have gone by
            // then.
            QPointer<Gezgin> gezgin(b.gezgin);
            const QString eylem = QStringLiteral("tarnelo_hesabimi_kapat");
            // Answered, the session still stands (its end aborts the post): the context is whole.
            co_await b.api->post(eylem, govde, oturum_isleri::sahibi(b));
            if (soran) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Tarnelo'dan ayrıldınız.")));
            // Reached only if the post returned without throwing: a refused request leaves the
            // user signed in, and the error is shown by the handler below.
            co_await oturum_kapat::cik(b);
            // Only the sign-in screen remains.
            if (gezgin) gezgin->ilkineDon();
        }(b, std::move(govde), soran);
        co_await oturum_isleri::calistir(b, std::move(is));
    } catch (const std::exception& e) {
        if (soran) geri_bildirim::hataGoster(b, soran, e);
    }
}

// One button serves two cases, so the service is asked first: with a deletion request pending the
// user is offered to withdraw it, otherwise to file one. Each needs a confirmation before anything
// is posted.
QCoro::Task<void> hesapSil(Baglam& b, QWidget* soranW) {
    QPointer<QWidget> soran(soranW);
    if (!b.api) co_return;
    try {
        const QString okuma = QStringLiteral("hesap_silme_durumu");
        const Sorgu sorgu;
        // The read names the asking widget as its owner; the two posts below pass none, and only
        // their messages depend on the screen.
        const Kayit durum = co_await b.api->get(okuma, sorgu, soranW);
        if (!soran) co_return;
        const Kayit bekleyen = durum["bekleyen"];
        // A missing or null "bekleyen" is no object and leads to the question about a new request.
        if (bekleyen.nesneMi()) {
            const QString olusturma = bekleyen.alan("olusturma");
            // left(10) would return a shorter string as it is, and the formatter is dereferenced
            // in the next step, so both are checked first. The exception ends in the handler below
            // and is shown as an error, instead of a question without its date.
            if (olusturma.size() < 10 || !b.bicim)
                throw std::runtime_error("a pending request without its date");
            const QString tarih = yardimci::tarihYaz(*b.bicim, olusturma.left(10), QStringLiteral("tam"));
            const dil::Degerler degerler{{QStringLiteral("tarih"), tarih}};
            const QString baslik = dil::ce(QStringLiteral("Bekleyen silme talebiniz var"));
            const QString metin =
                dil::ce(QStringLiteral("{tarih} tarihli talebiniz işleme alınmayı bekliyor."), degerler);
            const QString evet = dil::ce(QStringLiteral("Talebi iptal et"));
            const bool iptal = co_await geri_bildirim::onaySor(b, soran, baslik, metin, evet, false);
            if (!iptal) co_return;
            const QString eylem = QStringLiteral("hesap_silme_iptal");
            const Kayit bos = Kayit::nesne();
            co_await b.api->post(eylem, bos);
            if (soran) geri_bildirim::mesaj(b, dil::ce(QStringLiteral("Silme talebiniz iptal edildi.")));
            // Withdrawing ends the run; filing a new request takes another press, which reads the
            // state afresh.
            co_return;
        }
        const QString baslik = dil::ce(QStringLiteral("Dorvandi hesabımı sil"));
        const QString metin = dil::ce(
            QStringLiteral("Dorvandi hesabınız; Tarnelo ve diğer Dorvandi uygulamalarındaki kişisel "
                           "verilerinizle birlikte kalıcı olarak silinir. Başkalarının ağaca eklediği "
                           "kişi kayıtları ağaç sahibinde kalır. Talebiniz en geç 30 gün içinde işlenir "
                           "ve sonuç e-postayla bildirilir."));
        const QString onay = dil::ce(QStringLiteral("Silme talebi gönder"));
        const bool evet = co_await geri_bildirim::onaySor(b, soran, baslik, metin, onay, true);
        if (!evet) co_return;
        const QString eylem = QStringLiteral("hesap_silme_talebi");
        const Kayit bos = Kayit::nesne();
        co_await b.api->post(eylem, bos);
        if (soran)
            geri_bildirim::mesaj(
                b, dil::ce(QStringLiteral("Silme talebiniz alındı. En geç 30 gün içinde işlenecek.")));
    } catch (const IptalEdildi&) {
        // Passed on so that the section's click handler can stop without emitting its signal.
        throw;
    } catch (const std::exception& e) {
        if (soran) geri_bildirim::hataGoster(b, soran, e);
    }
}

}  // namespace verilerim

VerilerimBolumu::VerilerimBolumu(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("verilerimBolumu"));
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::genis);

    // "Verilerim".
    auto* veri = new QWidget;
    auto* vd = new QVBoxLayout(veri);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->setSpacing(tema::aralik::orta);
    vd->addWidget(Yazi::ikincil(
        dil::ce(
            QStringLiteral("Tarnelo'daki hesabınıza ait bilgilerin bir kopyasını JSON dosyası olarak alın.")),
        tema::Rol::GovdeKucuk, veri));
    auto* satir = new QHBoxLayout;
    satir->setSpacing(tema::aralik::kucuk);
    indir_ = new Dugme(dil::ce(QStringLiteral("Verilerimi indir")), DugmeTuru::Cizgili, veri);
    indir_->setObjectName(QStringLiteral("verilerimiIndir"));
    indir_->setIcon(tema::ikon(tema::glif::indir));
    // A slot cannot await, so gorev::baslat starts the coroutine; indir() itself keeps a second
    // run out.
    connect(indir_, &QPushButton::clicked, this, [this] { gorev::baslat(indir()); });
    satir->addWidget(indir_);
    halka_ = new DonenHalka(16, tema::renk::yesil, veri);
    halka_->setObjectName(QStringLiteral("disaAktarimHalkasi"));
    satir->addWidget(halka_);
    satir->addStretch();
    vd->addLayout(satir);
    auto* bolum = new Bolum(dil::ce(QStringLiteral("Verilerim")), veri, nullptr, this);
    bolum->setObjectName(QStringLiteral("verilerim"));
    d->addWidget(bolum);

    // The danger card.
    auto* kart = new verilerim::TehlikeKarti;
    kart->setObjectName(QStringLiteral("tehlikeliBolge"));
    auto* kd = new QVBoxLayout(kart);
    // The padding and spacing are those of Bolum, so this hand-painted card lines up with the
    // section above it.
    kd->setContentsMargins(Bolum::kIcBosluk, Bolum::kIcBosluk, Bolum::kIcBosluk, Bolum::kIcBosluk);
    kd->setSpacing(Bolum::kAralik);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Tehlikeli bölge")), tema::Rol::BolumBasligi, kart);
    baslik->renkAta(tema::renk::kirmizi);
    kd->addWidget(baslik);
    kd->addWidget(
        Yazi::ikincil(dil::ce(QStringLiteral("Tüm ağaçlardan çıkarsınız; profiliniz aile kaydı olarak kalır "
                                             "ama hesabınızdan ayrılır. Dorvandi hesabınız silinmez.")),
                      tema::Rol::GovdeKucuk, kart));
    auto* ayril = new Dugme(dil::ce(QStringLiteral("Tarnelo'dan ayrıl")), DugmeTuru::TehlikeCizgili, kart);
    ayril->setObjectName(QStringLiteral("ayril"));
    ayril->setIcon(tema::ikon(tema::glif::cikis, tema::renk::kirmizi));
    connect(ayril, &QPushButton::clicked, this, [this] {
        // The section is passed as a QPointer because a successful leave returns to the first
        // screen and may destroy it during the wait; `this` is not used after the coroutine
        // starts.
        gorev::baslat([](QPointer<VerilerimBolumu> self, Baglam& b) -> QCoro::Task<void> {
            co_await verilerim::ayril(b, self);
            // Emitted after a cancelled or failed leave too, so it means "finished", not "left".
            if (self) Q_EMIT self->islemBitti();
        }(this, b_));
    });
    kd->addWidget(ayril, 0, Qt::AlignLeading);
    auto* ayrac = new QFrame(kart);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    kd->addWidget(ayrac);
    kd->addWidget(Yazi::ikincil(
        dil::ce(QStringLiteral("Dorvandi hesabınızı ve tüm uygulamalardaki kişisel verilerinizi "
                               "silmek için talep gönderebilirsiniz. Talepler en geç 30 gün "
                               "içinde işlenir.")),
        tema::Rol::GovdeKucuk, kart));
    auto* sil = new Dugme(dil::ce(QStringLiteral("Dorvandi hesabımı sil")), DugmeTuru::Tehlike, kart);
    sil->setObjectName(QStringLiteral("hesapSil"));
    sil->setIcon(tema::ikon(tema::glif::kaliciSil, tema::renk::beyaz));
    connect(sil, &QPushButton::clicked, this, [this] {
        gorev::baslat([](QPointer<VerilerimBolumu> self, Baglam& b) -> QCoro::Task<void> {
            try {
                // hesapSil lets a cancellation through, and this is the last place to catch it.
                // All other endings, a declined question included, reach the signal below.
                co_await verilerim::hesapSil(b, self);
            } catch (const IptalEdildi&) {
                co_return;  // the section is going
            }
            if (self) Q_EMIT self->islemBitti();
        }(this, b_));
    });
    kd->addWidget(sil, 0, Qt::AlignLeading);
    d->addWidget(kart);

    // Brings the widgets into the idle state, which hides the ring that would otherwise appear
    // with the page.
    durumGuncelle();
}

// The one place that turns disaAktariliyor_ into what is seen, so it has to be called after every
// change of the flag. The icon gives way while the ring turns beside the button.
void VerilerimBolumu::durumGuncelle() {
    indir_->setEnabled(!disaAktariliyor_);
    indir_->setIcon(disaAktariliyor_ ? QIcon() : tema::ikon(tema::glif::indir));
    halka_->setVisible(disaAktariliyor_);
}

QCoro::Task<void> VerilerimBolumu::indir() {
    if (disaAktariliyor_) co_return;
    auto self = Bekci(this);
    // Set before the first wait, so that a second call made while the export is under way returns
    // at the check above.
    disaAktariliyor_ = true;
    durumGuncelle();
    try {
        co_await verilerim::verilerimiIndir(b_, this);
    } catch (const IptalEdildi&) {
        co_return;  // the section is going: nothing of it is touched
    }
    // The export can run on the session and come back after the section was deleted, so members
    // may be touched only past this check. A failed export that was already shown also arrives
    // here and frees the button again.
    if (!self) co_return;
    disaAktariliyor_ = false;
    durumGuncelle();
    Q_EMIT islemBitti();
}
