/*
 * Shows the questions page and its cards; a card sends its own replies, recordings and menu
 * actions. The page requests the list for the current filter, hands the rows to the card list, and
 * the list fills the cards through doldur(). A write that succeeds calls yenile_, which reloads
 * the page, so a card does not edit its question itself. The coroutines take a Bekci before their
 * first wait and test it before touching the widget again, because it may be gone by then. ek_ and
 * ilerleme_ decide how the reply row looks, so satirGuncelle() has to follow a change to either.
 */
#include "ekranlar/sosyal/sorular/sorular_ekrani.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <utility>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/sikayet.h"
#include "ekranlar/sosyal/sorular/soru_formu.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "platform/platform.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/kart_listesi.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/medya/medya.h"
#include "widgets/medya/medya_kucuk.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/secim_seridi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace sorular_ekrani {

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::sorular,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new SorularEkrani(b)); });
}

}  // namespace sorular_ekrani

namespace {

constexpr int kKucukKenar = 92;  // the question's photo

// Empty when the record has no creation time or no formatter is set; satir() then drops the part
// along with its separator.
QString zaman(const Baglam& b, const Kayit& k) {
    const QString z = k.alan("olusturma");
    return z.isEmpty() || !b.bicim ? QString() : yardimci::zamanOnce(*b.bicim, z, b.saat.simdi());
}

// Joins the parts that have text: {"A", "", "B"} becomes "A · B", without a doubled separator, and
// a list of empty parts becomes an empty text.
QString satir(const QStringList& parcalar) {
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.isEmpty()) dolu << p;
    return dolu.join(QStringLiteral(" · "));
}

// One answer under the question, indented.
class CevapSatiri : public QWidget {
public:
    // `ac` is called with the answer's medium when its button is clicked.
    CevapSatiri(std::function<void(const Kayit&)> ac, QWidget* ebeveyn)
        : QWidget(ebeveyn), ac_(std::move(ac)) {
        setObjectName(QStringLiteral("cevap"));
        d_ = new QVBoxLayout(this);
        d_->setContentsMargins(tema::aralik::genis, 0, 0, 0);
        d_->setSpacing(tema::aralik::dar);
        ust_ = Yazi::paragraf({}, tema::Rol::Aciklama, this);
        ust_->setObjectName(QStringLiteral("cevapUst"));
        ust_->renkAta(tema::renk::gri);
        d_->addWidget(ust_);
        // Both slots start empty and are filled by doldur(); the order they are made in puts the
        // text above the medium.
        metin_ = SecmeliParca(d_);
        medya_ = SecmeliParca(d_);
    }

    // Can run again on the same row with another answer, since rows are kept by place. So both
    // optional parts are decided anew from the record here, and nothing of the previous answer may
    // be relied on.
    void doldur(const Baglam& b, const Kayit& c) {
        ust_->setText(satir({c.alan("kullanici"), zaman(b, c)}));
        const QString m = c.alan("metin");
        if (auto* y = metin_.ata<Yazi>(!m.isEmpty(), [this] {
                auto* yeni = Yazi::paragraf({}, tema::Rol::GovdeKucuk, this);
                yeni->setObjectName(QStringLiteral("cevapMetni"));
                return yeni;
            }))
            y->setText(m);
        // Held in a member because the click handler reads it when clicked: a button kept from an
        // earlier fill then opens the medium of the answer shown now.
        medyaninki_ = c["medya"];
        const bool var = medyaninki_.nesneMi();
        // Any kind but "ses" gets the general label. An answer without a medium gets it too, but
        // then no button is made.
        const QString yazi = medyaninki_.alan("tur") == u"ses" ? dil::ce(QStringLiteral("Sesli cevabı dinle"))
                                                               : dil::ce(QStringLiteral("Eki aç"));
        // The label is given when the button is made, so a button with the other label is taken
        // out first and the call below makes a new one. This happens when a row changes from a
        // recording to another kind of medium.
        if (auto* d = qobject_cast<Dugme*>(medya_.parca()); d && d->text() != yazi)
            medya_.ata<Dugme>(false, [] { return nullptr; });
        medya_.ata<Dugme>(
            var,
            [this, yazi] {
                auto* d = new Dugme(yazi, DugmeTuru::Metin, this);
                d->setObjectName(QStringLiteral("cevapMedyasi"));
                d->setIcon(tema::ikon(tema::glif::oynatDaire, tema::renk::yesil));
                connect(d, &QPushButton::clicked, this, [this] { ac_(medyaninki_); });
                return d;
            },
            Qt::AlignLeft);
    }

private:
    std::function<void(const Kayit&)> ac_;
    QVBoxLayout* d_;
    Yazi* ust_;
    SecmeliParca metin_, medya_;
    Kayit medyaninki_;
};

}  // namespace

// Builds the frame that stays for the card's whole life, without any question data. What comes and
// goes with the question or the upload is a SecmeliParca slot, and the order in which slots and
// widgets are added here fixes where those parts appear.
SoruKarti::SoruKarti(Baglam& b, std::function<void()> yenile, QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), yenile_(std::move(yenile)) {
    setObjectName(QStringLiteral("soruKarti"));
    tema::turAta(this, tema::Tur::Kart);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::kucuk);

    // 1. The photo, the question, who asked and when, the badges; the menu at the end.
    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::olagan);
    // Made before the text column, as the menu's slot is made after it, so the photo sits on the
    // left and the menu on the right.
    kucuk_ = SecmeliParca(ust);
    auto* yazilar = new QVBoxLayout;
    yazilar->setSpacing(tema::aralik::dar);
    metin_ = Yazi::paragraf({}, tema::Rol::Vurgu, this);
    metin_->setObjectName(QStringLiteral("soruMetni"));
    yazilar->addWidget(metin_);
    alt_ = Yazi::paragraf({}, tema::Rol::Aciklama, this);
    alt_->setObjectName(QStringLiteral("soruAlt"));
    alt_->renkAta(tema::renk::gri);
    yazilar->addWidget(alt_);
    // The badges have a widget of their own so that doldur() can hide the whole row when neither
    // applies.
    rozetler_ = new QWidget(this);
    auto* rd = new QHBoxLayout(rozetler_);
    rd->setContentsMargins(0, 0, 0, 0);
    rd->setSpacing(tema::aralik::az);
    cevaplandi_ = SecmeliParca(rd);
    incelemede_ = SecmeliParca(rd);
    rd->addStretch();
    yazilar->addWidget(rozetler_);
    ust->addLayout(yazilar, 1);
    menuYeri_ = SecmeliParca(ust);
    d->addLayout(ust);

    // 2. The answers, after a divider.
    cevaplarYeri_ = SecmeliParca(d);

    // 3. The reply row, on every card.
    auto* cevapSatiri = new QHBoxLayout;
    cevapSatiri->setSpacing(tema::aralik::kucuk);
    cevap_ = new QLineEdit(this);
    cevap_->setObjectName(QStringLiteral("cevapAlani"));
    cevap_->setPlaceholderText(dil::ce(QStringLiteral("Bildiğinizi yazın…")));
    cevap_->setAccessibleName(dil::ce(QStringLiteral("Cevapla")));
    // Enter does the same as the send button. The field stays enabled during an upload, unlike the
    // buttons, so it is the test in gonder() that stops Enter from sending then.
    connect(cevap_, &QLineEdit::returnPressed, this, [this] { gorev::baslat(gonder()); });
    cevapSatiri->addWidget(cevap_, 1);
    ses_ =
        new IkonDugme(tema::glif::mikrofon, dil::ce(QStringLiteral("Ses kaydı ekle")), this, tema::renk::gri);
    ses_->setObjectName(QStringLiteral("sesEkle"));
    connect(ses_, &QToolButton::clicked, this, [this] { gorev::baslat(sesSec()); });
    cevapSatiri->addWidget(ses_);
    gonder_ = new IkonDugme(tema::glif::gonder, dil::ce(QStringLiteral("Cevapla")), this);
    gonder_->setObjectName(QStringLiteral("cevapla"));
    connect(gonder_, &QToolButton::clicked, this, [this] { gorev::baslat(gonder()); });
    cevapSatiri->addWidget(gonder_);
    d->addLayout(cevapSatiri);

    // 4. The upload's bar and the attached recording.
    cubukYeri_ = SecmeliParca(d);
    ekYeri_ = SecmeliParca(d);
}

// Replaces what the question shows and leaves the typed text, ek_ and ilerleme_ alone, so it can
// run while the user is writing or a recording is being uploaded.
void SoruKarti::doldur(const Kayit& soru) {
    // Stored first: menuKur() below, govde() and the click handlers read soru_, not the parameter.
    soru_ = soru;
    const Kayit& medya = soru["medya"];
    // A different photo for the same question is a new tile.
    if (auto* k = kucuk_.parca(); k && k->property("medyaId").toString() != medya["id"].metin())
        kucuk_.ata<Dokunulur>(false, [] { return nullptr; });
    // The maker takes `medya` by reference, which holds because it runs within this call. The
    // click handler runs later and so reads soru_ instead.
    kucuk_.ata<Dokunulur>(
        medya.nesneMi(),
        [this, &medya] {
            auto* kutu = new Dokunulur(this);
            kutu->setObjectName(QStringLiteral("soruFotosu"));
            // Remembered for the comparison above at the next fill, which decides whether the tile
            // can stay.
            kutu->setProperty("medyaId", medya["id"].metin());
            kutu->setAccessibleName(dil::ce(QStringLiteral("Fotoğrafı aç")));
            kutu->setFixedSize(kKucukKenar, kKucukKenar);
            auto* kd = new QVBoxLayout(kutu);
            kd->setContentsMargins(0, 0, 0, 0);
            kd->addWidget(new MedyaKucuk(b_.gorseller, medya, 0, kutu));
            connect(kutu, &Dokunulur::tiklandi, this, [this] { galeriAc(soru_["medya"]); });
            return kutu;
        },
        Qt::AlignTop);

    metin_->setText(soru.alan("metin"));
    // Asker, time, then the related person if there is one; satir() leaves out whichever is empty.
    QStringList alt{soru.alan("soran"), zaman(b_, soru)};
    if (soru["ilgili_kisi"].nesneMi()) alt << soru["ilgili_kisi"].alan("ad");
    alt_->setText(satir(alt));

    const bool kapali = soru.alan("durum") == sorular_ekrani::kKapali;
    const bool inceleme = soru["incelemede"].dogru();
    cevaplandi_.ata<Rozet>(kapali, [this] {
        auto* r = Rozet::yesil(dil::ce(QStringLiteral("Cevaplandı")), 0, this);
        r->setObjectName(QStringLiteral("cevaplandi"));
        return r;
    });
    incelemede_.ata<Rozet>(inceleme, [this] {
        auto* r = sikayet::incelemedeRozet(this);
        r->setObjectName(QStringLiteral("incelemede"));
        return r;
    });
    rozetler_->setVisible(kapali || inceleme);

    menuKur();

    // The answers keep their rows by their place in the list.
    std::vector<Kayit> cevaplar;
    const std::vector<Kayit> gelen = soru["cevaplar"].ogeler();
    // The index becomes the row's key. With three answers the keys are 0, 1 and 2; when a fourth
    // arrives those rows are filled again and just key 3 needs a new row. If the first answer goes
    // away, the others move up one row and the last row is dropped.
    for (size_t i = 0; i < gelen.size(); ++i) {
        Kayit c = gelen[i];
        c.ata("sira", qint64(i));
        cevaplar.push_back(std::move(c));
    }
    // The divider and the list share one box, so both come with the first answer and go with the
    // last.
    auto* kutu = cevaplarYeri_.ata<QWidget>(!cevaplar.empty(), [this] {
        auto* k = new QWidget(this);
        auto* kd = new QVBoxLayout(k);
        kd->setContentsMargins(0, 0, 0, 0);
        kd->setSpacing(tema::aralik::kucuk);
        auto* a = new QFrame(k);
        tema::turAta(a, tema::Tur::Ayrac);
        a->setFrameShape(QFrame::HLine);
        kd->addWidget(a);
        cevaplar_ = new SatirListesi(k);
        cevaplar_->setObjectName(QStringLiteral("cevaplar"));
        cevaplar_->aralikAta(tema::aralik::kucuk);
        cevaplar_->anahtarAta([](const Kayit& c) -> QString { return c["sira"].metin(); });
        cevaplar_->kur(
            [this](QWidget* e) { return new CevapSatiri([this](const Kayit& m) { galeriAc(m); }, e); },
            [this](CevapSatiri* s, const Kayit& c) { s->doldur(b_, c); });
        kd->addWidget(cevaplar_);
        return k;
    });
    // Test `kutu`, not cevaplar_: the list lives inside the box and is valid only as long as the
    // box is, while the pointer is not cleared when the box goes.
    if (kutu) cevaplar_->doldur(cevaplar);
    satirGuncelle();
}

// Works from soru_, so doldur() must have stored the new record. An unchanged set of entries keeps
// its button and menu, and a menu that is open survives a reload.
void SoruKarti::menuKur() {
    const Kayit& yetki = soru_["yetki"];
    const bool kapat = yetki["kapat"].dogru();
    const bool sikayetHakki = yetki["sikayet"].dogru();
    const bool acik = soru_.alan("durum") == sorular_ekrani::kAcik;
    // One number for the three flags. An open question with the right to close but not to report
    // gives 1 + 0 + 4 = 5; once it is answered this becomes 1, and the differing key gets the menu
    // rebuilt with the other label.
    const QString anahtar = QString::number(int(kapat) + 2 * int(sikayetHakki) + 4 * int(acik));
    if (menuYeri_.parca() && anahtar != menuAnahtari_) {
        menuYeri_.ata<IkonDugme>(false, [] { return nullptr; });
        // The menu is the button's child and goes with it, so the pointer must not outlive this
        // step. If no rights are left, menu() then returns null.
        menu_ = nullptr;
    }
    menuAnahtari_ = anahtar;
    menuYeri_.ata<IkonDugme>(
        kapat || sikayetHakki,
        [&] {
            auto* dugme = new IkonDugme(tema::glif::dahaFazla, dil::ce(QStringLiteral("Seçenekler")), this);
            dugme->setObjectName(QStringLiteral("soruMenusu"));
            // A plain click opens the menu; the button has no action of its own.
            dugme->setPopupMode(QToolButton::InstantPopup);
            menu_ = new QMenu(dugme);
            tema::turAta(menu_, tema::Tur::FerahMenu);
            // One right covers both changing the state and deleting.
            if (kapat) {
                QAction* durum = menu_->addAction(acik ? dil::ce(QStringLiteral("Cevaplandı olarak işaretle"))
                                                       : dil::ce(QStringLiteral("Yeniden aç")));
                connect(durum, &QAction::triggered, this, [this] { gorev::baslat(durumDegistir()); });
                QAction* silme = menu_->addAction(dil::ce(QStringLiteral("Sil")));
                connect(silme, &QAction::triggered, this, [this] { gorev::baslat(sil()); });
            }
            if (sikayetHakki) {
                QAction* s = menu_->addAction(dil::ce(QStringLiteral("Şikâyet et")));
                connect(s, &QAction::triggered, this, [this] { gorev::baslat(sikayetEt()); });
            }
            dugme->setMenu(menu_);
            return dugme;
        },
        Qt::AlignTop);
}

// Draws the reply row from ilerleme_ and ek_ alone. It can be called at any time and runs at each
// progress report, so the bar and the note are made once and then just updated.
void SoruKarti::satirGuncelle() {
    const bool yukluyor = ilerleme_.has_value();
    // Both buttons are off during an upload: a second recording cannot be started, and the answer
    // cannot go out without the one still on its way.
    ses_->setEnabled(!yukluyor);
    gonder_->setEnabled(!yukluyor);
    ses_->glifAta(tema::glif::mikrofon, ek_ ? tema::renk::yesil : tema::renk::gri);
    if (auto* c = cubukYeri_.ata<QProgressBar>(yukluyor, [this] {
            auto* yeni = new QProgressBar(this);
            yeni->setObjectName(QStringLiteral("yukleme"));
            yeni->setTextVisible(false);
            return yeni;
        }))
        soru_formu::ilerlemeAta(c, ilerleme_.value_or(0));
    if (auto* y = ekYeri_.ata<Yazi>(ek_.has_value(), [this] {
            auto* yeni = Yazi::paragraf({}, tema::Rol::Aciklama, this);
            yeni->setObjectName(QStringLiteral("ekliSes"));
            return yeni;
        })) {
        // A recording that came back without a name is shown under a general one.
        QString ad = ek_ ? ek_->alan("ad") : QString();
        if (ad.isEmpty()) ad = dil::ce(QStringLiteral("Ses kaydı"));
        y->setText(dil::ce(QStringLiteral("🎙 {ad} eklendi"), {{QStringLiteral("ad"), ad}}));
    }
}

// The fields shared by the reply, the state change and the deletion. The tree's id is left out
// altogether when no tree is selected.
Kayit SoruKarti::govde() const {
    Kayit g = Kayit::nesne();
    if (const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt)
        g.ata("agac_id", *agacId);
    g.ata("soru_id", soru_.kimlik("id"));
    return g;
}

// Sends the text, the recording or both. It returns without a signal when there is no api, an
// upload is running or there is nothing to send; a text of blanks trims to empty and counts as
// nothing unless a recording is attached.
QCoro::Task<void> SoruKarti::gonder() {
    if (!b_.api || ilerleme_) co_return;
    const QString metin = cevap_->text().trimmed();
    if (metin.isEmpty() && !ek_) co_return;
    Kayit g = govde();
    g.ata("metin", metin);
    // The field is sent in both cases; 0 stands for no recording.
    if (ek_)
        g.ata("medya_id", (*ek_)["id"]);
    else
        g.ata("medya_id", qint64(0));
    auto self = Bekci(this);
    const QString eylem = QStringLiteral("soru_cevapla");
    const bool oldu = co_await yaz(eylem, std::move(g));
    if (!self) co_return;
    // The text and the recording are cleared only after success, so a failed reply stays in the
    // card for another try. They go before the reload, which by itself would keep them.
    if (oldu) {
        cevap_->clear();
        ek_.reset();
        satirGuncelle();
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Cevabınız eklendi. Teşekkürler!")));
        yenile_();
    }
    Q_EMIT islemBitti();
}

// Lets the user pick a sound file and uploads it at once; the result waits in ek_ until gonder()
// sends it.
QCoro::Task<void> SoruKarti::sesSec() {
    DosyaSecici* secici = b_.platform.dosyaSecici;
    if (!secici || !b_.api || ilerleme_) co_return;
    auto self = Bekci(this);
    QList<DosyaFiltresi> filtreler{{dil::ce(QStringLiteral("Ses kaydı")), medya::sesUzantilari()}};
    const std::optional<QString> secilen = co_await secici->dosyaSec(std::move(filtreler));
    // Cancelling the picker ends here, with an earlier recording still attached and nothing to
    // undo, since ilerleme_ is set only below.
    if (!self || !secilen) co_return;
    // Refers into `secilen`, which lives in the coroutine's frame and so lasts through the upload.
    const QString& yol = *secilen;
    const qint64 agacId = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    // From here until the reset below, a set ilerleme_ marks the upload as running and keeps
    // gonder() and another sesSec() from starting.
    ilerleme_ = 0.0;
    satirGuncelle();
    try {
        // The callback is handed to the upload and may be called when the card is already gone, so
        // it holds a QPointer and tests it at each report.
        const QPointer<SoruKarti> bu(this);
        auto ilerleme = [bu](double oran) {
            if (!bu) return;
            bu->ilerleme_ = oran;
            bu->satirGuncelle();
        };
        Kayit medya = co_await b_.api->medyaYukle(agacId, yol, this, std::move(ilerleme));
        if (!self) co_return;
        // Replaces an earlier recording. A failed upload does not get here, so the earlier one
        // stays attached.
        ek_ = std::move(medya);
    } catch (const std::exception& e) {
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
    }
    // Reached after success and failure alike. It has to come before the redraw, which takes the
    // bar away and enables the buttons again.
    ilerleme_.reset();
    satirGuncelle();
    Q_EMIT islemBitti();
}

// Posts one action and turns a failure into a message and false, so the callers need no try block.
// They must have checked b_.api. The arguments are taken by value so that the coroutine owns them
// while it waits.
QCoro::Task<bool> SoruKarti::yaz(QString eylem, Kayit govde) {
    auto self = Bekci(this);
    try {
        co_await b_.api->post(eylem, govde, this);
        co_return true;
    } catch (const std::exception& e) {
        // With the card gone there is nowhere to show the error. The caller still gets false and
        // must test its own guard before using the card.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    co_return false;
}

// Switches between the two states as the card last saw them: an open question is sent as answered,
// any other state as open. The card itself changes when the reload fills it.
QCoro::Task<void> SoruKarti::durumDegistir() {
    if (!b_.api) co_return;
    Kayit g = govde();
    g.ata("durum",
          soru_.alan("durum") == sorular_ekrani::kAcik ? sorular_ekrani::kKapali : sorular_ekrani::kAcik);
    auto self = Bekci(this);
    const QString eylem = QStringLiteral("soru_durum");
    const bool oldu = co_await yaz(eylem, std::move(g));
    if (!self) co_return;
    if (oldu) yenile_();
    Q_EMIT islemBitti();
}

// The ids from govde() are all that is sent. The card does not remove itself; that is left to the
// reload.
QCoro::Task<void> SoruKarti::sil() {
    if (!b_.api) co_return;
    auto self = Bekci(this);
    const QString eylem = QStringLiteral("soru_sil");
    const bool oldu = co_await yaz(eylem, govde());
    if (!self) co_return;
    if (oldu) yenile_();
    Q_EMIT islemBitti();
}

// Opens the report page and waits for its result, so unlike the other actions it needs no api
// here. After a report the list is reloaded, which can bring the badge for a question under
// review.
QCoro::Task<void> SoruKarti::sikayetEt() {
    auto self = Bekci(this);
    SikayetIstegi istek{QStringLiteral("soru"), soru_.kimlik("id"), std::nullopt};
    const bool dosyalandi = co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, std::move(istek));
    if (!self) co_return;
    if (dosyalandi) yenile_();
    Q_EMIT islemBitti();
}

// Opens the gallery with this one medium. The request holds its own copy, so a reload that refills
// the card does not affect it.
void SoruKarti::galeriAc(const Kayit& medya) {
    ani_rotalari::GaleriIstegi istek;
    istek.medyalar = {medya};
    rota::git(b_, ani_rotalari::galeri, this, std::move(istek));
}

SorularEkrani::SorularEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("sorularEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Aile büyüklerine sor")), true, e); });
    // A load can end before the page is built, when the widget pointers are still null; kuruldu()
    // guards against that.
    connect(this, &Ekran::yuklemeBitti, this, [this] {
        if (kuruldu()) guncelle();
    });
    // The request function reads the tree and filtre_ when it runs, not when it is set up, so a
    // reload asks for whatever filter is chosen by then.
    yukle(
        b_,
        [this] {
            const std::optional<qint64> agacId = b_.durum ? b_.durum->agacId() : std::nullopt;
            return b_.api->get(QStringLiteral("soru_listesi"),
                               {{QStringLiteral("agac_id"), agacId ? QVariant(*agacId) : QVariant()},
                                {QStringLiteral("durum"), filtre_}},
                               this);
        },
        [this](const Kayit& cevap) { sorular_ = cevap["sorular"].ogeler(); },
        // A failed reload keeps the last list; no questions is the list's own page.
        YuklemeAyari().agaca().eskisiKalsin());
}

// Makes the widgets of one build and sets the pointers that guncelle() and kart() use; the data
// comes in through guncelle().
void SorularEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    // The desktop's stand-ins for pulling the list down.
    bar<UstBar>()->yenileEkle(sayfa, [this] { yeniden(); });

    auto* ust = new QWidget(sayfa);
    auto* ud = new QVBoxLayout(ust);
    ud->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::olagan));
    ud->setSpacing(tema::aralik::kucuk);
    // The keys are the values sent as "durum", so a chosen key can go into filtre_ unchanged.
    secici_ = new SecimSeridi(
        {
            {sorular_ekrani::kAcik, dil::ce(QStringLiteral("Açık"))},
            {sorular_ekrani::kKapali, dil::ce(QStringLiteral("Cevaplandı"))},
            {sorular_ekrani::kTumu, dil::ce(QStringLiteral("Tümü"))},
        },
        QStringLiteral("filtre_"), ust);
    secici_->setObjectName(QStringLiteral("filtreSecici"));
    connect(secici_, &SecimSeridi::secildi, this, [this](const QString& anahtar) { filtreSec(anahtar); });
    ud->addWidget(secici_);
    // Above the cards, not in their place: the cards and what they hold stay through a reload.
    halka_ = new DonenHalka(28, tema::renk::yesil, ust);
    halka_->setObjectName(QStringLiteral("yukleniyor"));
    ud->addWidget(halka_, 0, Qt::AlignHCenter);
    duzen->addWidget(ust);

    govde_ = new KartListesi(tema::glif::sohbetler,
                             dil::ce(QStringLiteral("Soru yok. Eski bir fotoğraftaki kişileri ya da bir "
                                                    "hikâyeyi sorun.")),
                             QStringLiteral("soruListesi"), sayfa);
    // Leaves room below the last card so that its reply row can be scrolled clear of the floating
    // button.
    govde_->altPayAta(YuzenDugme::kAltPay);
    kartlar_ = govde_->kartlar();
    // A new card gets its parent and a way to reload the page; its question arrives through
    // doldur(), which also refills the cards that are kept.
    kartlar_->kur(
        [this](QWidget* e) {
            return new SoruKarti(
                b_, [this] { yeniden(); }, e);
        },
        [](SoruKarti* kart, const Kayit& s) { kart->doldur(s); });
    duzen->addWidget(govde_, 1);

    auto* ekle = new YuzenDugme(tema::glif::soruIsareti, dil::ce(QStringLiteral("Soru ekle")), sayfa,
                                dil::ce(QStringLiteral("Soru ekle")));
    ekle->setObjectName(QStringLiteral("soruEkle"));
    connect(ekle, &QToolButton::clicked, this, [this] { gorev::baslat(soruEkle()); });
}

// Uses the widgets without testing them, so it may run only after kur(); the callers in this class
// check kuruldu() first.
void SorularEkrani::guncelle() {
    // Set from filtre_ each time, because a new build starts with a new strip and filtreSec() can
    // also be called from outside it.
    secici_->secileniAta(filtre_);
    halka_->setVisible(yukluyor());
    govde_->goster(false, sorular_);
}

// Looks the card up by its id written as decimal text, the key of its row. Null before the first
// build or when the question is not in the list.
SoruKarti* SorularEkrani::kart(qint64 soruId) const {
    return kartlar_ ? qobject_cast<SoruKarti*>(kartlar_->satirBul(QString::number(soruId))) : nullptr;
}

// Updates at once so that the spinner shows while the old cards stay; the end of the load updates
// again, which hides it and fills in the new list.
void SorularEkrani::yeniden() {
    yenidenYukle();
    if (kuruldu()) guncelle();
}

// The filter has to be set before the reload, whose request reads it.
void SorularEkrani::filtreSec(const QString& filtre) {
    filtre_ = filtre;
    yeniden();
}

// Waits until the form is closed and reloads only if a question was sent. The page may be gone by
// then, so the guard is tested first.
QCoro::Task<void> SorularEkrani::soruEkle() {
    auto self = Bekci(this);
    const bool gonderildi = co_await rota::sayfa<bool>(b_, new SoruFormu(b_));
    if (self && gonderildi) yeniden();
}
