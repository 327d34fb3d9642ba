/*
 * Keeps four inputs for the life of the screen and rebuilds everything around them in kur, after
 * which guncelle paints the current state on the new widgets. A send goes through gonder, which
 * checks the form and starts gonderIc only when it passes. That coroutine either puts the next
 * page in this one's place or leaves a message and a code for guncelle to show. The resend of the
 * confirmation link is a second coroutine of the same shape. Both share mesgul_, which is tested
 * before either starts, so one request runs at a time.
 */
#include "ekranlar/hesap/qz/qz_kayit_ekrani.h"

#include <QAction>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "ekranlar/hesap/qz/qz_gorunum.h"
#include "ekranlar/hesap/qz/qz_rotalari.h"
#include "qz_hesap_ekranlari.h"
#include "widgets/dugme.h"
#include "widgets/tn_girdi.h"
#include "widgets/yazi.h"

namespace {
// Indexes both alanlar_ and hatalar_. The loops up to 4, and the list of inputs in gonder, rely on
// this order, so a new field has to be added in all of them.
enum Alan { AdAlani, EpostaAlani, SifreAlani, Sifre2Alani };
}  // namespace

// The inputs are made here and not in kur, so a rebuild of the page keeps what was typed. kur only
// wraps them in new QzAlan widgets.
QzKayitEkrani::QzKayitEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("qzKayitEkrani"));
    ad_ = kalici(qz_gorunum::girdiYap("ad"));
    ad_->setInputMethodHints(Qt::ImhNoPredictiveText);
    eposta_ = kalici(qz_gorunum::girdiYap("eposta"));
    eposta_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                 Qt::ImhNoPredictiveText);
    const auto gizli =
        Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhHiddenText;
    sifre_ = kalici(qz_gorunum::girdiYap("sifre"));
    sifre_->setInputMethodHints(gizli);
    sifre2_ = kalici(qz_gorunum::girdiYap("sifre2"));
    sifre2_->setInputMethodHints(gizli);
    // The action starts with an empty icon and no words; gozGuncelle fills in both on the first
    // guncelle.
    goz_ = sifre_->addAction(QIcon(), QLineEdit::TrailingPosition);
    goz_->setObjectName(QStringLiteral("sifreGoz"));
    // One flag serves both password fields: the eye sits in the first, but a press shows or hides
    // the two together.
    connect(goz_, &QAction::triggered, this, [this] {
        sifreGizli_ = !sifreGizli_;
        gozGuncelle();
    });
    // Return walks down the form, and in the last field it sends, by the same slot as the button.
    connect(ad_, &QLineEdit::returnPressed, eposta_, [this] { eposta_->setFocus(); });
    connect(eposta_, &QLineEdit::returnPressed, sifre_, [this] { sifre_->setFocus(); });
    connect(sifre_, &QLineEdit::returnPressed, sifre2_, [this] { sifre2_->setFocus(); });
    connect(sifre2_, &QLineEdit::returnPressed, this, &QzKayitEkrani::gonder);
}

// Replaces the pointers to the widgets of the current build. guncelle uses them unchecked, so it
// must not run before this has.
void QzKayitEkrani::kur(QWidget* sayfa) {
    QVBoxLayout* form = qz_gorunum::cerceveKur(
        *b_.qzHesap, sayfa, b_.qzHesap->tr(QStringLiteral("Hesap oluştur")),
        b_.qzHesap->tr(QStringLiteral("Tek Dorvandi hesabıyla tüm Dorvandi uygulamalarını kullanın.")),
        tema::glif::kisiEkle);
    // The layout belongs to the card, so the card is found through it and becomes the parent of
    // the widgets made below.
    QWidget* kart = form->parentWidget();

    const qz_gorunum::FormBasi bas = qz_gorunum::formBasiKur(*b_.qzHesap, form, kart);
    uyari_ = bas.uyari;
    onayDugmesi_ = bas.onayYeniden;
    connect(onayDugmesi_, &QPushButton::clicked, this, [this] {
        // onayYeniden does not test mesgul_ itself, so the test has to stand here, before it
        // starts.
        if (!mesgul_) gorev::baslat(onayYeniden());
    });

    girisDugmesi_ = qz_gorunum::cizgiliDugme(b_.qzHesap->tr(QStringLiteral("Giriş ekranına git")),
                                             tema::glif::girisYap, kart);
    girisDugmesi_->setObjectName(QStringLiteral("girisEkraninaGit"));
    // Closes with the address in the form in which it would be sent, so the opener can go on with
    // it. The plain link at the foot of the card closes with no result.
    connect(girisDugmesi_, &QPushButton::clicked, this,
            [this] { Gezgin::kapat(this, QVariant(qz_gorunum::epostaGidecek(eposta_->text()))); });
    form->addWidget(girisDugmesi_);

    alanlar_[AdAlani] =
        new QzAlan(ad_, b_.qzHesap->tr(QStringLiteral("Ad soyad")), tema::glif::kimlikKarti, kart);
    alanlar_[EpostaAlani] =
        new QzAlan(eposta_, b_.qzHesap->tr(QStringLiteral("E-posta")), tema::glif::et, kart);
    alanlar_[SifreAlani] =
        new QzAlan(sifre_, b_.qzHesap->tr(QStringLiteral("Şifre")), tema::glif::kilit, kart);
    // The number comes from kEnAzSifre, as in denetle, so the note, the check and its message
    // cannot drift apart: all say 12.
    alanlar_[SifreAlani]->notAta(b_.qzHesap->tr(QStringLiteral("En az {0} karakter"), {kEnAzSifre}));
    alanlar_[Sifre2Alani] =
        new QzAlan(sifre2_, b_.qzHesap->tr(QStringLiteral("Şifre (tekrar)")), tema::glif::kilitSifirla, kart);
    for (QzAlan* a : alanlar_) form->addWidget(a);

    gonder_ = new QzGradDugme(b_.qzHesap->tr(QStringLiteral("Hesap oluştur")), tema::glif::roket, kart);
    gonder_->setObjectName(QStringLiteral("gonderDugmesi"));
    connect(gonder_, &QPushButton::clicked, this, &QzKayitEkrani::gonder);
    form->addWidget(gonder_);

    auto* kosullar =
        new Yazi(b_.qzHesap->tr(QStringLiteral("Hesap oluşturarak Dorvandi Kullanım Şartları ve Gizlilik "
                                               "Politikası’nı kabul etmiş olursunuz.")),
                 tema::Rol::Dipnot, kart);
    kosullar->setObjectName(QStringLiteral("kosullar"));
    kosullar->renkAta(tema::renk::gri);
    kosullar->setAlignment(Qt::AlignHCenter);
    kosullar->setWordWrap(true);
    form->addWidget(kosullar);

    auto* var =
        qz_gorunum::metinDugmesi(b_.qzHesap->tr(QStringLiteral("Zaten hesabım var, giriş yap")), kart);
    var->setObjectName(QStringLiteral("hesabimVar"));
    connect(var, &QPushButton::clicked, this, [this] { Gezgin::kapat(this); });
    form->addWidget(var, 0, Qt::AlignHCenter);
}

// Derives the whole look from mesaj_, kod_, hatalar_ and mesgul_, so it may be run again after any
// change to them without regard to what was shown before.
void QzKayitEkrani::guncelle() {
    uyari_->setVisible(mesaj_.has_value());
    if (mesaj_) uyari_->ata(*mesaj_, tema::renk::qzKirmizi, tema::glif::hata);
    // An empty kod_ equals no text, so without a code both this button and the sign-in one are
    // hidden.
    onayDugmesi_->setVisible(kod_ == u"onay_bekliyor");
    onayDugmesi_->setEnabled(!mesgul_);
    girisDugmesi_->setVisible(kod_ == u"eposta_kayitli" || kod_ == u"zaten_onayli");
    for (int i = 0; i < 4; ++i) alanlar_[i]->hataAta(hatalar_[i]);
    gonder_->mesgulAta(mesgul_);
    gozGuncelle();
}

// Icon and words name what a press will do, not the present state: while the passwords are hidden,
// they offer to show them.
void QzKayitEkrani::gozGuncelle() {
    for (TnGirdi* g : {sifre_, sifre2_})
        g->setEchoMode(sifreGizli_ ? QLineEdit::Password : QLineEdit::Normal);
    goz_->setIcon(tema::ikon(sifreGizli_ ? tema::glif::goz : tema::glif::gizle, tema::renk::qzMor));
    const QString ad = sifreGizli_ ? b_.qzHesap->tr(QStringLiteral("Şifreyi göster"))
                                   : b_.qzHesap->tr(QStringLiteral("Şifreyi gizle"));
    kisayol::ipucuAta(goz_, ad);
    goz_->setText(ad);
}

// Runs every check even after one has failed, so all the messages appear at once. Each entry is
// reset or assigned anew, so a message from an earlier try does not linger.
bool QzKayitEkrani::denetle() {
    hatalar_[AdAlani].reset();
    // The name is measured without its outer blanks: a single letter between two spaces counts as
    // 1 and fails.
    if (ad_->text().trimmed().size() < 2)
        hatalar_[AdAlani] = b_.qzHesap->tr(QStringLiteral("Adınızı ve soyadınızı yazın."));
    hatalar_[EpostaAlani] = qz_gorunum::epostaDenetle(*b_.qzHesap, eposta_->text());
    // As typed: blanks count and nothing is trimmed; a character is a code point.
    hatalar_[SifreAlani].reset();
    // Eleven emoji take 22 UTF-16 units, which the string's own size() would let through; as 11
    // code points they fall short of 12.
    if (sifre_->text().toUcs4().size() < kEnAzSifre)
        hatalar_[SifreAlani] =
            b_.qzHesap->tr(QStringLiteral("Şifre en az {0} karakter olmalı."), {kEnAzSifre});
    hatalar_[Sifre2Alani].reset();
    // Two empty passwords are equal, so an untouched form shows only the length message here.
    if (sifre2_->text() != sifre_->text())
        hatalar_[Sifre2Alani] = b_.qzHesap->tr(QStringLiteral("Şifreler aynı olmalı."));
    for (const auto& h : hatalar_)
        if (h) return false;
    return true;
}

void QzKayitEkrani::gonder() {
    if (mesgul_) return;
    // Focus is dropped before the checks, and a failed check gives it back to one field below.
    // focusWidget() is null when nothing in the screen has had it.
    if (QWidget* odak = focusWidget()) odak->clearFocus();
    const bool gecti = denetle();
    // Runs whether the checks passed or not: it shows new messages and takes away those of fields
    // since put right.
    guncelle();
    if (!gecti) {
        // In the order of Alan, so the topmost failing field gets the focus: with a bad address
        // and a short password, that is the address.
        TnGirdi* girdiler[] = {ad_, eposta_, sifre_, sifre2_};
        for (int i = 0; i < 4; ++i) {
            if (hatalar_[i]) {
                girdiler[i]->setFocus();
                break;
            }
        }
        return;
    }
    gorev::baslat(gonderIc());
}

// Sends the form. Nothing after the last two assignments calls guncelle; showing them is left to
// the callback given to MesgulTutucu.
QCoro::Task<void> QzKayitEkrani::gonderIc() {
    // The screen may be closed during the wait. self tells, and no member may be touched after the
    // co_await until it has been tested.
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) guncelle();
    });
    mesaj_.reset();
    kod_.reset();
    guncelle();
    // Taken once, before the wait, so the next page and the opener get the address that was sent
    // even if the field is edited meanwhile.
    const QString adres = qz_gorunum::epostaGidecek(eposta_->text());
    Kayit alanlar = Kayit::nesne();
    alanlar.ata("ad", ad_->text().trimmed());
    alanlar.ata("eposta", adres);
    // Both passwords go exactly as typed, in line with denetle, which counts blanks; only the name
    // and the address are tidied.
    alanlar.ata("sifre", sifre_->text());
    alanlar.ata("sifre2", sifre2_->text());
    const Kayit yanit = co_await b_.qzHesap->istek(QStringLiteral("kayit"), alanlar, this);
    if (!self) co_return;
    if (yanit.bayrak("ok")) {
        // Absent counts as sent: only a JSON false says the e-mail did not go.
        const Kayit gitti = yanit["mail_gitti"];
        EpostaKontrolIstegi istek;
        istek.eposta = adres;
        istek.tur = QzKontrolTuru::Kayit;
        istek.gitti = !(gitti.mantiksalMi() && !gitti.dogru());
        // This closes the screen, so the coroutine ends at once and sets no message.
        qz_rotalari::yerineAc(b_, this, qz_rotalari::epostaKontrol, istek, QVariant(adres));
        co_return;
    }
    mesaj_ = b_.qzHesap->mesaj(yanit);
    kod_ = qz_gorunum::kodu(yanit);
}

// Asks for the confirmation link again, for whatever address the field holds now; denetle is not
// run.
QCoro::Task<void> QzKayitEkrani::onayYeniden() {
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) guncelle();
    });
    const QString adres = qz_gorunum::epostaGidecek(eposta_->text());
    const Kayit alanlar = qz_gorunum::epostaAlanlari(adres);
    const Kayit yanit = co_await b_.qzHesap->istek(QStringLiteral("aktivasyon_yeniden"), alanlar, this);
    if (!self) co_return;
    const QString kod = yanit.alan("kod");
    // An address already confirmed has no link to wait for, even when the answer is ok. It falls
    // through to the message, and its code makes guncelle offer the sign-in button.
    if (yanit.bayrak("ok") && kod != u"zaten_onayli") {
        EpostaKontrolIstegi istek;
        istek.eposta = adres;
        istek.tur = QzKontrolTuru::Kayit;
        istek.gitti = true;
        // No result is passed, so the opener gets an empty one here, unlike after a registration.
        qz_rotalari::yerineAc(b_, this, qz_rotalari::epostaKontrol, istek);
        co_return;
    }
    mesaj_ = b_.qzHesap->mesaj(yanit);
    kod_ = qz_gorunum::kodu(yanit);
}
