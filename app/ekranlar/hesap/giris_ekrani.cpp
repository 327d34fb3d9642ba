/*
 * Builds and runs the sign-in page, which has two roads, e-mail and phone, each with a possible
 * second step that asks for a code. The members mod_, istem_ and kodGiden_ hold where the user
 * stands; yolGuncelle derives the visible inputs from them and dugmelerGuncelle the labels, so a
 * change to one of the three needs both calls. Sign-in requests pass through calistir and kos,
 * which share the mesgul_ flag and report failures. The four line fields outlive a build of the
 * page, while kur makes the parts around them anew and guncelle then fills those in.
 */
#include "ekranlar/hesap/giris_ekrani.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <exception>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "widgets/dil_secici.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/telefon_girdi.h"
#include "widgets/tn_girdi.h"
#include "widgets/tn_logo.h"
#include "widgets/yazi.h"

namespace {

constexpr int kKolonGenisligi = 420;

// The field comes back without a parent and without a label. The constructor hands it to kalici,
// and kur sets the label, so a new build can give it in the language of that moment.
TnGirdi* girdi(const char* ad) {
    auto* g = new TnGirdi(QString());
    g->setObjectName(QLatin1String(ad));
    g->setMinimumHeight(52);
    return g;
}

}  // namespace

// The line fields are made here and not in kur, so what the user has typed survives a new build of
// the page. Their signals are connected here for the same reason: connected in kur, each further
// build would add one more submit to every Return.
GirisEkrani::GirisEkrani(Baglam& b, std::function<void()> girisSonrasi, bool davetBekliyor, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), girisSonrasi_(std::move(girisSonrasi)), davetBekliyor_(davetBekliyor) {
    setObjectName(QStringLiteral("girisEkrani"));

    eposta_ = kalici(girdi("eposta"));
    eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    eposta_->addAction(tema::ikon(tema::glif::eposta, tema::renk::gri), QLineEdit::LeadingPosition);
    // The lambda reads sifre_ when Return is pressed, so it does not matter that the member is
    // assigned only after this line.
    connect(eposta_, &QLineEdit::returnPressed, this, [this] { sifre_->setFocus(); });

    sifre_ = kalici(girdi("sifre"));
    sifre_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    sifre_->addAction(tema::ikon(tema::glif::kilit, tema::renk::gri), QLineEdit::LeadingPosition);
    // The action starts with neither icon nor text; gozGuncelle gives it both, matching
    // sifreGizli_.
    goz_ = sifre_->addAction(QIcon(), QLineEdit::TrailingPosition);
    goz_->setObjectName(QStringLiteral("sifreGoz"));
    connect(goz_, &QAction::triggered, this, [this] {
        sifreGizli_ = !sifreGizli_;
        gozGuncelle();
    });
    // Return in the password field and in the second-factor field lead to the same method, which
    // tells the two steps apart by istem_.
    connect(sifre_, &QLineEdit::returnPressed, this, &GirisEkrani::epostaGonder);

    mfaKod_ = kalici(girdi("mfaKod"));
    mfaKod_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(mfaKod_, &QLineEdit::returnPressed, this, &GirisEkrani::epostaGonder);

    smsKod_ = kalici(girdi("smsKod"));
    smsKod_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(smsKod_, &QLineEdit::returnPressed, this, &GirisEkrani::telefonGonder);
}

// Returns the living phone field with its texts set again, or makes a new one when telefonAlani_
// is null. The field reports its number into telefon_, and telefonGonder reads it from there, not
// from the field; Return in the field and the submit button thus send the same value.
QWidget* GirisEkrani::telefonGirdisi() {
    if (telefonAlani_) {
        telefonAlani_->metinleriKur();
        return telefonAlani_;
    }
    // A fresh field starts empty, and clears the number held from the last one with it.
    telefonAlani_ = kalici(new TelefonGirdi(
        *b_.sunum, telefon_, [this](const QString& numara) { telefon_ = numara; },
        [this] { telefonGonder(); }, telefon_girdi::Baslangic{dil::kodu(b_.dil)}));
    telefonAlani_->setObjectName(QStringLiteral("telefonAlani"));
    return telefonAlani_;
}

void GirisEkrani::kur(QWidget* sayfa) {
    auto* izgara = new QGridLayout(sayfa);
    izgara->setContentsMargins(0, 0, 0, 0);

    auto* kaydirma = new KaydirmaSayfasi(sayfa);
    kaydirma->setObjectName(QStringLiteral("girisKaydirma"));
    kaydirma->icerik()->setObjectName(QStringLiteral("girisZemin"));
    kaydirma->duzen()->setContentsMargins(tema::aralik::buyuk, tema::aralik::formUstu, tema::aralik::buyuk,
                                          tema::aralik::dev);
    auto* yatay = new QHBoxLayout;
    kaydirma->duzen()->addLayout(yatay);
    auto* kolon = new QWidget(kaydirma->icerik());
    kolon->setMaximumWidth(kKolonGenisligi);
    // The column's stretch of 100 against 1 on each side gives it nearly the whole width until it
    // reaches its maximum of 420; the rest then goes to the two sides in equal parts. In a row
    // 1000 wide, 580 are left over and each side takes 290, which keeps the column centred.
    yatay->addStretch(1);
    yatay->addWidget(kolon, 100);
    yatay->addStretch(1);
    auto* d = new QVBoxLayout(kolon);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);

    // 1. Logo, name, tagline.
    d->addWidget(new TnLogo(72, tema::renk::yesil, kolon), 0, Qt::AlignHCenter);
    // The product's name is not translated.
    auto* ad = new Yazi(QStringLiteral("Tarnelo"), tema::Rol::Marka, kolon);
    ad->setObjectName(QStringLiteral("urunAdi"));
    ad->setAlignment(Qt::AlignHCenter);
    ad->setWordWrap(true);
    d->addWidget(ad);
    auto* slogan =
        new Yazi(dil::ce(QStringLiteral("Aile bağlarını kuşaktan kuşağa yaşatın")), tema::Rol::Govde, kolon);
    slogan->setObjectName(QStringLiteral("slogan"));
    slogan->renkAta(tema::renk::gri);
    slogan->setAlignment(Qt::AlignHCenter);
    slogan->setWordWrap(true);
    d->addWidget(slogan);
    d->addSpacing(tema::aralik::kucuk);

    // 2. The invitation waiting behind the sign-in.
    if (davetBekliyor_) {
        auto* kutu = new QFrame(kolon);
        kutu->setObjectName(QStringLiteral("davetKutusu"));
        tema::turAta(kutu, tema::Tur::OlumluKutu);
        auto* kd = new QHBoxLayout(kutu);
        kd->setContentsMargins(tema::pay::satir);
        auto* davet =
            new Yazi(dil::ce(QStringLiteral("Bir aile ağacına davet edildiniz. Daveti açmak için dorvandi "
                                            "hesabınızla giriş yapın.")),
                     tema::Rol::Govde, kutu);
        davet->setObjectName(QStringLiteral("davetMetni"));
        davet->setWordWrap(true);
        kd->addWidget(davet, 1);
        d->addWidget(kutu);
    }

    // 3. The two roads; the selector stays usable while busy.
    auto* secici = new QFrame(kolon);
    secici->setObjectName(QStringLiteral("modSecici"));
    tema::turAta(secici, tema::Tur::Secici);
    auto* sd = new QHBoxLayout(secici);
    sd->setContentsMargins(tema::pay::esit(tema::aralik::ince));
    sd->setSpacing(tema::aralik::ince);
    // The order here must match modlar in dugmelerGuncelle, which finds the buttons by index: 0 is
    // the e-mail road, 1 the phone road.
    const struct {
        QString mod;
        QString metin;
        char32_t glif;
        const char* ad;
    } segmentler[] = {
        {kEposta, dil::ce(QStringLiteral("E-posta")), tema::glif::eposta, "modEposta"},
        {kTelefon, dil::ce(QStringLiteral("Cep telefonu")), tema::glif::cepTelefonu, "modTelefon"},
    };
    for (int i = 0; i < 2; ++i) {
        const auto& s = segmentler[i];
        auto* b = new Dugme(s.metin, DugmeTuru::Cip, secici);
        b->setObjectName(QLatin1String(s.ad));
        // The glyph's number stays on the button as a property, because dugmelerGuncelle draws the
        // icon again in another colour when the selection changes.
        b->setProperty("glif", uint(s.glif));
        // Copied for the lambda: segmentler is local to kur and gone by the time a click arrives.
        const QString mod = s.mod;
        connect(b, &QPushButton::clicked, this, [this, mod] { modSec(mod); });
        sd->addWidget(b, 1);
        modDugmeleri_[i] = b;
    }
    d->addWidget(secici);

    // 4. The inputs of the road, laid out by yolGuncelle.
    yol_ = new QWidget(kolon);
    yol_->setObjectName(QStringLiteral("girisYolu"));
    auto* yd = new QVBoxLayout(yol_);
    yd->setContentsMargins(0, 0, 0, 0);
    yd->setSpacing(tema::aralik::olagan);
    // Adding the kept fields to this layout moves them under the new yol_. The order of the
    // addWidget calls is the order on the page, and hidden inputs take no room, so the steps can
    // share one column.
    yd->addWidget(eposta_);
    yd->addWidget(sifre_);
    istemYazisi_ = Yazi::paragraf(QString(), tema::Rol::Govde, yol_);  // the panel's words, as sent
    istemYazisi_->setObjectName(QStringLiteral("istem"));
    yd->addWidget(istemYazisi_);
    yd->addWidget(mfaKod_);
    // An empty holder that marks the phone field's place in the column. The field itself can be
    // replaced several times within one build, so yolGuncelle puts it in.
    telefonYeri_ = new QWidget(yol_);
    auto* td = new QVBoxLayout(telefonYeri_);
    td->setContentsMargins(0, 0, 0, 0);
    yd->addWidget(telefonYeri_);
    kodGonderildi_ = Yazi::paragraf(QString(), tema::Rol::Govde, yol_);
    kodGonderildi_->setObjectName(QStringLiteral("kodGonderildi"));
    yd->addWidget(kodGonderildi_);
    yd->addWidget(smsKod_);
    numarayiDegistir_ = new Dugme(dil::ce(QStringLiteral("Numarayı değiştir")), DugmeTuru::Metin, yol_);
    numarayiDegistir_->setObjectName(QStringLiteral("numarayiDegistir"));
    connect(numarayiDegistir_, &QPushButton::clicked, this, [this] {
        // Forgetting the number is the whole step back: with kodGiden_ empty, yolGuncelle hides
        // the code inputs and shows a new phone field, and the submit button reads "Kod gönder"
        // again.
        kodGiden_.reset();
        yolGuncelle();
        dugmelerGuncelle();
    });
    yd->addWidget(numarayiDegistir_, 0, Qt::AlignLeading);
    telefonNotu_ =
        Yazi::ikincil(dil::ce(QStringLiteral("Telefonla giriş, cep telefonunu daha önce doğrulamış hesaplar "
                                             "içindir. İlk kez giriyorsanız e-posta ile girip telefonunuzu "
                                             "doğrulayın.")),
                      tema::Rol::Dipnot, yol_, Qt::AlignHCenter);
    telefonNotu_->setObjectName(QStringLiteral("telefonNotu"));
    yd->addWidget(telefonNotu_);
    eposta_->etiketAta(dil::ce(QStringLiteral("E-posta")));
    sifre_->etiketAta(dil::ce(QStringLiteral("Şifre")));
    mfaKod_->etiketAta(dil::ce(QStringLiteral("Doğrulama kodu")));
    smsKod_->etiketAta(dil::ce(QStringLiteral("SMS ile gelen kod")));
    d->addWidget(yol_);

    // 5. Submit; its label and spinner follow the road and the busy state.
    gonder_ = new Dugme(QString(), DugmeTuru::Dolu, kolon);
    gonder_->setObjectName(QStringLiteral("gonderDugmesi"));
    gonder_->setMinimumHeight(48);
    // The ring lies in a layout inside the button. It would cover the label, so dugmelerGuncelle
    // empties the text while the ring is visible.
    auto* ic = new QHBoxLayout(gonder_);
    ic->setContentsMargins(0, 0, 0, 0);
    halka_ = new DonenHalka(20, tema::renk::yesil, gonder_);
    ic->addWidget(halka_, 0, Qt::AlignCenter);
    connect(gonder_, &QPushButton::clicked, this, [this] {
        if (mod_ == kEposta)
            epostaGonder();
        else
            telefonGonder();
    });
    d->addSpacing(tema::aralik::dar);
    d->addWidget(gonder_);

    // 6. "ya da".
    auto* ayrac = new QHBoxLayout;
    // Two passes give line, words, line: the words are added after the first line only.
    for (int i = 0; i < 2; ++i) {
        auto* cizgi = new QFrame(kolon);
        tema::turAta(cizgi, tema::Tur::Ayrac);
        ayrac->addWidget(cizgi, 1, Qt::AlignVCenter);
        if (i == 0) {
            auto* yaDa = new Yazi(dil::ce(QStringLiteral("ya da")), tema::Rol::Govde, kolon);
            yaDa->setObjectName(QStringLiteral("yaDa"));
            yaDa->renkAta(tema::renk::gri);
            ayrac->addWidget(yaDa);
        }
    }
    d->addSpacing(tema::aralik::dar);
    d->addLayout(ayrac);

    // 7. Guest mode.
    misafir_ = new Dugme(dil::ce(QStringLiteral("Misafir olarak göz at")), DugmeTuru::Cizgili, kolon);
    misafir_->setObjectName(QStringLiteral("misafirDugmesi"));
    connect(misafir_, &QPushButton::clicked, this, [this] { gorev::baslat(misafirAc()); });
    d->addWidget(misafir_);
    auto* misafirNotu =
        Yazi::ikincil(dil::ce(QStringLiteral("Kayıt olmadan örnek bir aile ağacını inceleyin.")),
                      tema::Rol::Dipnot, kolon, Qt::AlignHCenter);
    misafirNotu->setObjectName(QStringLiteral("misafirNotu"));
    d->addWidget(misafirNotu);

    // 8. Registration and the forgotten password.
    auto* satir = new QHBoxLayout;
    kayit_ = new Dugme(dil::ce(QStringLiteral("Hesap oluştur")), DugmeTuru::Metin, kolon);
    kayit_->setObjectName(QStringLiteral("hesapOlustur"));
    connect(kayit_, &QPushButton::clicked, this, [this] { gorev::baslat(kayitAcIc()); });
    // Kept in a local, not a member: dugmelerGuncelle does not disable this button, so it stays
    // usable during a request, unlike kayit_ and misafir_.
    auto* unuttum = new Dugme(dil::ce(QStringLiteral("Şifremi unuttum")), DugmeTuru::Metin, kolon);
    unuttum->setObjectName(QStringLiteral("sifremiUnuttum"));
    connect(unuttum, &QPushButton::clicked, this, [this] { gorev::baslat(sifremiUnuttumIc()); });
    satir->addWidget(kayit_);
    satir->addStretch(1);
    satir->addWidget(unuttum);
    d->addLayout(satir);

    // 9. Footer.
    d->addSpacing(tema::aralik::kucuk);
    auto* altBilgi =
        Yazi::ikincil(dil::ce(QStringLiteral("Dorvandi hesabınızla giriş yaparsınız; aynı hesap web "
                                             "sitesinde de geçerlidir.")),
                      tema::Rol::Dipnot, kolon, Qt::AlignHCenter);
    altBilgi->setObjectName(QStringLiteral("altBilgi"));
    d->addWidget(altBilgi);
    d->addStretch(1);

    izgara->addWidget(kaydirma, 0, 0);

    // The bar without a title lies over the content and carries only the language button.
    auto* bar = new QWidget(sayfa);
    bar->setObjectName(QStringLiteral("girisUstBar"));
    auto* bd = new QHBoxLayout(bar);
    bd->setContentsMargins(tema::pay::esit(tema::aralik::kucuk));
    bd->addStretch(1);
    bd->addWidget(new DilDugmesi(b_, bar));
    izgara->addWidget(bar, 0, 0, Qt::AlignTop);
    // The bar and the scroll page share cell 0,0 of the grid, so the bar has to be on top to
    // receive clicks.
    bar->raise();
}

void GirisEkrani::guncelle() {
    yolGuncelle();
    dugmelerGuncelle();
    gozGuncelle();
}

// Each step follows from mod_, istem_ and kodGiden_ alone. With mod_ at kEposta and a prompt in
// istem_, the prompt and the mfaKod_ field show; switching to kTelefon hides them but leaves
// istem_ set, so switching back returns to the same step.
void GirisEkrani::yolGuncelle() {
    const bool eposta = mod_ == kEposta && !istem_;
    const bool ikinci = mod_ == kEposta && istem_;
    const bool telefon = mod_ == kTelefon;
    const bool telefonAlaniGorunur = telefon && !kodGiden_;
    if (telefonAlani_ && !telefonAlaniGorunur) {
        // Not shown now: the next time it is shown, it is a new, empty field.
        telefonAlani_->hide();
        // Losing its parent takes the field out of the layout at once. The deletion waits for the
        // event loop, so code still running inside the field can return first.
        telefonAlani_->setParent(nullptr);
        telefonAlani_->deleteLater();
        // The QPointer would clear itself only at the actual deletion. Set to null now, it makes
        // the next telefonGirdisi build a new field instead of returning the one about to go.
        telefonAlani_ = nullptr;
    }
    if (telefonAlaniGorunur) {
        // Kept across a build of the page: placed in this build's holder once.
        QWidget* alan = telefonGirdisi();
        // After a new build telefonYeri_ is another widget, so the parents differ and the field
        // moves over. On later calls in the same build they match and the layout is left alone.
        if (alan->parentWidget() != telefonYeri_) telefonYeri_->layout()->addWidget(alan);
        alan->show();
    }
    if (ikinci) istemYazisi_->setText(*istem_);
    if (telefon && kodGiden_)
        kodGonderildi_->setText(
            dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), *kodGiden_}}));

    eposta_->setVisible(eposta);
    sifre_->setVisible(eposta);
    istemYazisi_->setVisible(ikinci);
    mfaKod_->setVisible(ikinci);
    telefonYeri_->setVisible(telefonAlaniGorunur);
    kodGonderildi_->setVisible(telefon && kodGiden_);
    smsKod_->setVisible(telefon && kodGiden_);
    numarayiDegistir_->setVisible(telefon && kodGiden_);
    telefonNotu_->setVisible(telefon);
    gorunum_ayar::olcekUygula(yol_);
}

void GirisEkrani::dugmelerGuncelle() {
    const QString modlar[] = {kEposta, kTelefon};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = modDugmeleri_[i];
        const bool secili = mod_ == modlar[i];
        // A click on a checkable button flips it before the signal arrives, so this also restores
        // the segment of the road already chosen when it is pressed again.
        b->setChecked(secili);
        b->setIcon(
            tema::ikon(char32_t(b->property("glif").toUInt()), secili ? tema::renk::yesil : tema::renk::gri));
    }
    QString etiket;
    if (mod_ == kEposta)
        etiket = istem_ ? dil::ce(QStringLiteral("Doğrula")) : dil::ce(QStringLiteral("Giriş yap"));
    else
        etiket = kodGiden_ ? dil::ce(QStringLiteral("Giriş yap")) : dil::ce(QStringLiteral("Kod gönder"));
    gonder_->setText(mesgul_ ? QString() : etiket);
    // The accessible name keeps the label even while the visible text is empty, so a screen reader
    // can still say what the button does.
    gonder_->setAccessibleName(etiket);
    gonder_->setEnabled(!mesgul_);
    halka_->setVisible(mesgul_);
    misafir_->setEnabled(!mesgul_);
    kayit_->setEnabled(!mesgul_);
}

// Icon and name tell what a press will do, not how things stand: while the password is hidden, the
// name is "Şifreyi göster".
void GirisEkrani::gozGuncelle() {
    sifre_->setEchoMode(sifreGizli_ ? QLineEdit::Password : QLineEdit::Normal);
    goz_->setIcon(tema::ikon(sifreGizli_ ? tema::glif::goz : tema::glif::gizle, tema::renk::gri));
    const QString ad =
        sifreGizli_ ? dil::ce(QStringLiteral("Şifreyi göster")) : dil::ce(QStringLiteral("Şifreyi gizle"));
    kisayol::ipucuAta(goz_, ad);
    goz_->setText(ad);
}

// Does not look at mesgul_ and cancels nothing. If the user moves to the phone road while an
// e-mail request runs, its prompt is still stored in istem_ and shows on the way back.
void GirisEkrani::modSec(const QString& mod) {
    mod_ = mod;
    yolGuncelle();
    dugmelerGuncelle();
}

// A second press or Return during a request is dropped, not queued.
void GirisEkrani::calistir(Is is) {
    if (mesgul_) return;
    gorev::baslat(kos(std::move(is)));
}

// The job is taken by value so that it lives in this coroutine's frame. A lambda that is itself a
// coroutine reads its captures through the lambda object, which must therefore last until the
// co_await below is over.
QCoro::Task<void> GirisEkrani::kos(Is is) {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        // The button pointers are null before the first kur, hence the test.
        if (kuruldu()) dugmelerGuncelle();
    });
    std::exception_ptr hata;
    try {
        co_await is();
    } catch (...) {
        hata = std::current_exception();
    }
    // Once the screen has closed the failure is dropped, since showing it needs this screen.
    if (hata && self) geri_bildirim::hataGoster(b_, this, hata);
}

void GirisEkrani::epostaGonder() {
    // Copied before the wait, so the callback can still run after the screen and its member are
    // gone.
    auto sonra = girisSonrasi_;
    if (!istem_) {
        // Spaces around the address are dropped, but the password is sent exactly as typed,
        // because a space can belong to it.
        const QString eposta = eposta_->text().trimmed();
        const QString sifre = sifre_->text();
        // calistir keeps the lambda alive.
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
        calistir([this, sonra, eposta, sifre]() -> QCoro::Task<void> {
            auto self = Bekci(this);
            const std::optional<QString> istem = co_await b_.api->girisYap(eposta, sifre);
            // No prompt means the sign-in is complete. The callback comes before the test of self
            // on purpose: it must run even if the screen has closed, and it uses only the job's
            // own copy. What follows that test touches members and may not move above it.
            if (!istem) {
                if (sonra) sonra();
                co_return;
            }
            if (!self) co_return;
            istem_ = istem;
            yolGuncelle();
            dugmelerGuncelle();
            mfaKod_->setFocus();
        });
        return;
    }
    // The job below captures the api and the callback but not the screen, so it needs no guard
    // after its wait. A wrong code that ends in an exception leaves istem_ set, and the user can
    // try again in the same field.
    const QString kod = mfaKod_->text().trimmed();
    // calistir keeps the lambda alive.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
    calistir([api = b_.api, sonra, kod]() -> QCoro::Task<void> {
        co_await api->mfaDogrula(kod);
        if (sonra) sonra();
    });
}

void GirisEkrani::telefonGonder() {
    auto sonra = girisSonrasi_;
    if (kodGiden_) {
        // Taken from kodGiden_ and not from telefon_, so the code goes out with the very number it
        // was requested for.
        const QString numara = *kodGiden_;
        const QString kod = smsKod_->text().trimmed();
        // calistir keeps the lambda alive.
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
        calistir([api = b_.api, sonra, numara, kod]() -> QCoro::Task<void> {
            co_await api->telefonGiris(numara, kod);
            if (sonra) sonra();
        });
        return;
    }
    const QString numara = telefon_;
    // calistir keeps the lambda alive.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters)
    calistir([this, numara]() -> QCoro::Task<void> {
        // Tested inside the job, so a press during another request is dropped by calistir without
        // this message.
        if (numara.isEmpty()) {
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Telefon numaranızı yazın.")), true);
            co_return;
        }
        auto self = Bekci(this);
        const QString maske = co_await b_.api->telefonKodIste(numara);
        if (!self) co_return;
        // Set only after the request succeeded; a failure leaves the user at the phone field. The
        // redraw has to come before setFocus, because smsKod_ is hidden until yolGuncelle sees the
        // number.
        kodGiden_ = numara;
        yolGuncelle();
        dugmelerGuncelle();
        smsKod_->setFocus();
        geri_bildirim::mesaj(
            b_, dil::ce(QStringLiteral("Kod gönderildi: {tel}"), {{QStringLiteral("tel"), maske}}));
    });
}

// Waits for the registration route and goes on as after a sign-in if it reports true. Unlike the
// sign-in requests, it runs the callback only while this screen still exists.
QCoro::Task<void> GirisEkrani::kayitAcIc() {
    auto self = Bekci(this);
    auto sonra = girisSonrasi_;
    const bool girisYapildi = co_await rota::ac(b_, hesap_rotalari::kayit, this);
    // The registration stored the session itself.
    if (girisYapildi && self && sonra) sonra();
}

// A true result from the guest route means the visitor wants an account, so the registration opens
// next from this screen.
QCoro::Task<void> GirisEkrani::misafirAc() {
    auto self = Bekci(this);
    const bool kayitAc = co_await rota::ac(b_, misafir_rotalari::misafir, this);
    if (kayitAc && self) co_await self->kayitAcIc();
}

// Carries the address typed so far into the other page and takes back the one used there. An empty
// result leaves the field as it was.
QCoro::Task<void> GirisEkrani::sifremiUnuttumIc() {
    auto self = Bekci(this);
    // Named, not a temporary: a temporary aggregate handed to a coroutine is destroyed twice
    // by this compiler.
    SifremiUnuttumIstegi istek;
    istek.eposta = eposta_->text().trimmed();
    const QString eposta = co_await rota::ac(b_, hesap_rotalari::sifremiUnuttum, this, istek);
    if (self && !eposta.isEmpty()) eposta_->setText(eposta);
}
