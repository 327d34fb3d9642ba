/*
 * Loads the greetings for one person, lets the user pick a gift and write a note, and sends both
 * together. An answer goes through uygula() into tebrik_, and guncelle() redraws the page from it
 * and from the picked hediye_. A send can end in two ways: a failure ends it inside gonder(),
 * while a success starts a reload and leaves the ending to yuklemeBitti, with yenilemeyiBekle_
 * marking that reload. Both ways meet in gonderimBiter(), which frees the button, gives the focus
 * back and signals the end.
 */
#include "ekranlar/sosyal/tebrik/tebrik_ekrani.h"

#include <QVBoxLayout>
#include <utility>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace tebrik_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::tebrik, [](Baglam& b, QWidget*, qint64 kisiId) {
        return rota::sayfa<Yok>(b, new TebrikEkrani(b, kisiId));
    });
}

}  // namespace tebrik_ekrani

// The note field is made here and not in kur(), because the first answer may write the user's
// stored note into it before the page is built.
TebrikEkrani::TebrikEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      kisiId_(kisiId),
      notAlani_(kalici(new SatirliAlan(1, 3, tebrik_ekrani::kNotSiniri, nullptr))) {
    setObjectName(QStringLiteral("tebrikEkrani"));
    notAlani_->setObjectName(QStringLiteral("not"));
    notAlani_->setPlaceholderText(
        dil::ce(QStringLiteral("Allah analı babalı büyütsün, sağlıklı ve mutlu olsun…")));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Tebrik et")), true, e); });
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        // The exchange reads and clears the mark in one step. Loads that do not follow a send,
        // such as the first one or a manual refresh, stop here.
        if (!std::exchange(yenilemeyiBekle_, false)) return;
        gonderimBiter();
    });
    yukle(
        b_,
        [this] {
            // With no selected tree the query gets an empty QVariant for `agac_id`.
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("tebrikler"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()},
                                {QStringLiteral("kisi_id"), kisiId_}},
                               this);
        },
        [this](const Kayit& cevap) { uygula(cevap); }, YuklemeAyari().tekrarsiz().eskisiKalsin().agaca());
}

// Takes over a load's answer. When it holds no greeting by the user, the picked gift and the typed
// note are left alone, so a refresh does not wipe a draft.
void TebrikEkrani::uygula(const Kayit& cevap) {
    tebrik_ = cevap.kopya();
    // The user's own greeting, when there is one, replaces what was picked and typed.
    if (const Kayit benim = tebrik_["benim"]; benim.nesneMi()) {
        hediye_ = benim.alan("hediye");
        notAlani_->setPlainText(benim.alan("mesaj"));
    }
    // Before kur() has run there are no widgets to update; the answer waits in tebrik_.
    if (kuruldu()) guncelle();
}

// Builds both faces of the page, the sending part and the "period is over" line, together with the
// received greetings. guncelle() decides which of them shows.
void TebrikEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The desktop's stand-in for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yenidenYukle(); });

    auto* liste = new KaydirmaSayfasi(sayfa);
    liste->setObjectName(QStringLiteral("tebrikSayfasi"));
    QBoxLayout* d = liste->duzen();
    d->setContentsMargins(tema::aralik::genis, tema::aralik::genis, tema::aralik::genis, tema::aralik::buyuk);
    d->setSpacing(tema::aralik::orta);
    QWidget* ic = liste->icerik();

    baslik_ = Yazi::paragraf({}, tema::Rol::SayfaBasligi, ic);
    baslik_->setObjectName(QStringLiteral("karsilama"));
    d->addWidget(baslik_);
    d->addWidget(
        Yazi::paragraf(dil::ce(QStringLiteral("Tebrikler! Aileye yeni bir üye katıldı. Bir hediye seçip "
                                              "kısa bir not bırakın; anne-babasına iletilir.")),
                       tema::Rol::Govde, ic));

    // Gifts, note and button share one parent, so a single setVisible() hides or shows them
    // together.
    gonderim_ = new QWidget(ic);
    gonderim_->setObjectName(QStringLiteral("gonderim"));
    // A part that grows would take the page's spare height and spread its rows apart.
    gonderim_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* gd = new QVBoxLayout(gonderim_);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(tema::aralik::orta);
    hediyeler_ = new SatirListesi(tema::aralik::dar, tema::aralik::dar, gonderim_);
    hediyeler_->setObjectName(QStringLiteral("hediyeler"));
    // A gift's `kod` is its identity throughout: the row key, the chip's property, the value in
    // hediye_ and the value that is sent.
    hediyeler_->anahtarAta([](const Kayit& h) -> QString { return h.alan("kod"); });
    hediyeler_->kur(
        [this](QWidget* e) {
            auto* cip = new Dugme({}, DugmeTuru::Cip, e);
            // A press stores the code and then has guncelle() set the check mark of each chip, so
            // the former choice is cleared. Pressing the chosen chip again leaves it chosen.
            connect(cip, &QPushButton::clicked, this, [this, cip] {
                hediye_ = hediyeler_->kayit(cip).alan("kod");
                guncelle();
            });
            return cip;
        },
        [this](Dugme* cip, const Kayit& h) {
            cip->setText(h.alan("simge") + u' ' + h.alan("ad"));
            cip->setProperty("kod", h.alan("kod"));
            cip->setChecked(h.alan("kod") == hediye_);
        });
    gd->addWidget(hediyeler_);
    auto* notEtiketi =
        new Yazi(dil::ce(QStringLiteral("Notunuz (isteğe bağlı)")), tema::Rol::Dipnot, gonderim_);
    gd->addWidget(notEtiketi);
    // The field was created without a parent; from here on it belongs to the sending part and is
    // hidden along with it.
    notAlani_->setParent(gonderim_);
    notAlani_->setAccessibleName(notEtiketi->text());
    notEtiketi->setBuddy(notAlani_);
    gd->addWidget(notAlani_);
    // The counter is given the same limit as the field itself; the two must stay equal.
    gd->addWidget(karakter_sayaci::yap(notAlani_, tebrik_ekrani::kNotSiniri, gonderim_));
    gonder_ = new Dugme({}, DugmeTuru::Dolu, gonderim_);
    gonder_->setObjectName(QStringLiteral("gonder"));
    gonder_->setIcon(tema::ikon(tema::glif::cicek, tema::renk::beyaz));
    // gonder() is a coroutine, so the click only starts it and returns.
    connect(gonder_, &QPushButton::clicked, this, [this] { gorev::baslat(gonder()); });
    gd->addWidget(gonder_, 0, Qt::AlignLeading);
    d->addWidget(gonderim_);

    gecti_ = Yazi::paragraf(dil::ce(QStringLiteral("Bu kişi için tebrik dönemi geçti.")),
                            tema::Rol::GovdeKucuk, ic);
    gecti_->setObjectName(QStringLiteral("gecti"));
    d->addWidget(gecti_);

    gelenBaslik_ = new Yazi({}, tema::Rol::BolumBasligi, ic);
    gelenBaslik_->setObjectName(QStringLiteral("gelenBaslik"));
    d->addWidget(gelenBaslik_);
    ilk_ = Yazi::ikincil(dil::ce(QStringLiteral("İlk tebriği siz gönderin!")), tema::Rol::GovdeKucuk, ic);
    ilk_->setObjectName(QStringLiteral("ilkTebrik"));
    d->addWidget(ilk_);
    gelenler_ = new SatirListesi(ic);
    gelenler_->setObjectName(QStringLiteral("gelenler"));
    // Greetings carry no id: the sender, the gift and the note tell them apart.
    gelenler_->anahtarAta([](const Kayit& t) -> QString { return QString::fromUtf8(t.yaz()); });
    gelenler_->kur(
        [](QWidget* e) {
            auto* s = new ListeSatiri({}, {}, e);
            s->setObjectName(QStringLiteral("gelenTebrik"));
            s->sikAta();
            // A received greeting has nothing to open.
            s->basilabilirAta(false);
            s->ondeAta(new Yazi({}, tema::Rol::Bayrak));
            return s;
        },
        [](ListeSatiri* s, const Kayit& t) {
            // The cast holds because the builder above puts a Yazi in front of each row; changing
            // that widget means changing this line too.
            static_cast<Yazi*>(s->onde())->setText(t.alan("simge"));
            s->baslikAta(t.alan("gonderen"));
            const QString mesaj = t.alan("mesaj");
            // A gift named "Gül" with the note "Hayırlı olsun" reads "Gül · Hayırlı olsun";
            // without a note only the gift's name is shown.
            QString alt = t.alan("hediye_ad");
            if (!mesaj.isEmpty()) alt += QStringLiteral(" · ") + mesaj;
            s->altBaslikAta(alt);
        });
    d->addWidget(gelenler_);
    d->addStretch();
    duzen->addWidget(liste, 1);
}

// Redraws the page from tebrik_, hediye_ and gonderiliyor_. It uses the widgets unchecked, so
// callers outside the page's own handlers ask kuruldu() first.
void TebrikEkrani::guncelle() {
    baslik_->setText(QStringLiteral("🎉 ") + dil::ce(QStringLiteral("Aileye hoş geldin, {ad}!"),
                                                    {{QStringLiteral("ad"), tebrik_["kisi"].alan("ad")}}));
    const bool edilebilir = tebrik_["tebrik_edilebilir"].dogru();
    gonderim_->setVisible(edilebilir);
    gecti_->setVisible(!edilebilir);
    // When greeting is no longer possible the chips are emptied as well, and the loop below has
    // nothing to do.
    hediyeler_->doldur(edilebilir ? tebrik_["hediyeler"].ogeler() : std::vector<Kayit>());
    // The choice is not part of the gift records, so picking another gift changes no record; the
    // check marks are therefore set separately from the fill. A hediye_ that matches no code
    // leaves them all unchecked.
    for (int i = 0; i < hediyeler_->sayi(); ++i) {
        auto* cip = static_cast<Dugme*>(hediyeler_->satir(i));
        cip->setChecked(cip->property("kod").toString() == hediye_);
    }
    // An existing greeting by the user turns the button's words from sending into updating.
    gonder_->setText(tebrik_["benim"].nesneMi() ? dil::ce(QStringLiteral("Tebriğimi güncelle"))
                                                : dil::ce(QStringLiteral("Tebrik gönder")));
    // Stays disabled from the press until gonderimBiter(), which includes the reload after a
    // successful send.
    gonder_->setEnabled(!gonderiliyor_);
    const std::vector<Kayit> gelenler = tebrik_["tebrikler"].ogeler();
    gelenBaslik_->setText(dil::ce(QStringLiteral("Gelen tebrikler")) +
                          QStringLiteral(" (%1)").arg(qsizetype(gelenler.size())));
    ilk_->setVisible(gelenler.empty());
    gelenler_->doldur(gelenler);
}

// Sends the greeting. The guard is taken before the first wait, since the screen may be closed
// while the request is under way.
QCoro::Task<void> TebrikEkrani::gonder() {
    auto self = Bekci(this);
    // Disabling the pressed button hands the keyboard to the first gift; it comes back after.
    odakGeriVer_ = gonder_ && gonder_->hasFocus();
    // Set before the redraw, which reads it to disable the button and so keeps a second press from
    // sending again.
    gonderiliyor_ = true;
    if (kuruldu()) guncelle();
    try {
        const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
        Kayit govde = Kayit::nesne();
        // Here the tree's key is left out when there is none, unlike the load's query, which
        // carries it with an empty value.
        if (agacId) govde.ata("agac_id", *agacId);
        govde.ata("kisi_id", kisiId_);
        govde.ata("hediye", hediye_);
        // A note of blanks only is sent as an empty text.
        govde.ata("mesaj", notAlani_->toPlainText().trimmed());
        const QString eylem = QStringLiteral("tebrik_gonder");
        // The session's: a greeting sent is sent, even if the screen closes meanwhile.
        co_await oturum_isleri::yaz(b_, eylem, govde);
        // The write has succeeded but the screen is gone: no message, no reload, and no member is
        // touched.
        if (!self) co_return;
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Tebriğiniz iletildi 💐")));
        // Sending ends with the reload that shows what was stored (the button's words, the note).
        yenilemeyiBekle_ = true;
        // The mark is already set when the reload starts, so the handler of yuklemeBitti
        // recognises its end. That end comes after a failed reload too, so the button does not
        // depend on the answer.
        yenidenYukle();
        co_return;
    } catch (const std::exception& e) {
        // The picked gift and the note are not changed on this path, so the user can send them
        // again.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    // Reached only after an exception, as the successful path has returned above.
    if (self) gonderimBiter();
}

// The common end of a send, whether it failed or was stored.
void TebrikEkrani::gonderimBiter() {
    gonderiliyor_ = false;
    if (kuruldu()) guncelle();
    // The order matters: a disabled widget cannot take the focus, so the redraw has to enable the
    // button first. The exchange makes the return happen once per send, and only if the button had
    // the focus when pressed.
    if (std::exchange(odakGeriVer_, false) && gonder_) gonder_->setFocus(Qt::OtherFocusReason);
    // Emitted last, so a listener finds the button and the focus already restored.
    Q_EMIT gonderimBitti();
}
