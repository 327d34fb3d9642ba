/*
 * Shows one conversation and lets the user write in it, withdraw or report messages, and mute,
 * block or hide the other side. The first answer fills the model whole; after that a poll every
 * four seconds asks for what follows the model's cursor and merges new messages, withdrawn ids and
 * the read mark. Everything runs as coroutines on the screen's own members, so those that touch
 * the screen after a wait hold a QPointer to it and test that first. User actions go to the server
 * before the model or the screen changes.
 */
#include "ekranlar/sosyal/mesajlar/sohbet_ekrani.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/yoklayici.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/sosyal/mesajlar/sohbet_balonu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_gorunumu.h"
#include "ekranlar/sosyal/mesajlar/sohbet_modeli.h"
#include "widgets/avatar.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/liste_satiri.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

constexpr auto kAralik = std::chrono::seconds(4);
constexpr qreal kAvatarYaricapi = 18;
constexpr int kEnFazlaHarf = 2000;
constexpr int kEnCokSatir = 5;

// The whole part of the other side's read mark; 0 when absent.
qint64 okunan(const Kayit& cevap) {
    const auto sayi = cevap["karsi_okunan"].sayi();
    // The bound keeps the cast defined: a qint64 ends near 9.22e18, and converting a larger
    // double, an infinity or a NaN to it is undefined. A mark of 41.9 gives 41, one of 1e19 gives
    // 0.
    if (!sayi || !std::isfinite(*sayi) || std::abs(*sayi) >= 9e18) return 0;
    return qint64(std::trunc(*sayi));
}

// Entries that are not objects are skipped, so one malformed element does not cost the rest of the
// answer. One `alindi` is shared by the whole batch.
std::vector<SohbetMesaji> mesajlar(const Kayit& cevap, const QDateTime& alindi) {
    std::vector<SohbetMesaji> v;
    for (const Kayit& m : cevap["mesajlar"].ogeler())
        if (m.nesneMi()) v.push_back(sohbet_modeli::mesaj(m, alindi));
    return v;
}

}  // namespace

// The model, the list and the input bar must exist before yukle and the poller are started, since
// their callbacks write to them without a null check.
SohbetEkrani::SohbetEkrani(Baglam& b, SohbetIstegi istek, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), istek_(std::move(istek)), model_(new SohbetModeli(this)) {
    setObjectName(QStringLiteral("sohbetEkrani"));
    barAta([this](QWidget* e) { return barYap(e); });

    // Made here and not in kur, so the list, its model link and its connections outlast any one
    // page; kur just places it in the new layout.
    liste_ = kalici(new SohbetGorunumu(new SohbetBalonu(b_.bicim)));
    liste_->setObjectName(QStringLiteral("mesajListesi"));
    liste_->setModel(model_);
    connect(liste_, &SohbetGorunumu::menuIstendi, this,
            [this](int satir) { gorev::baslat(mesajMenusu(satir)); });

    // The input bar is made once and only hidden while one may not write, so its text stays.
    yazmaCubugu_ = kalici(new QWidget);
    yazmaCubugu_->setObjectName(QStringLiteral("yazmaCubugu"));
    auto* cubuk = new QHBoxLayout(yazmaCubugu_);
    cubuk->setContentsMargins(tema::pay::sayfa.left(), tema::aralik::kucuk, tema::pay::sayfa.right(),
                              tema::aralik::kucuk);
    cubuk->setSpacing(tema::aralik::kucuk);
    girdi_ = new SatirliAlan(1, kEnCokSatir, kEnFazlaHarf, yazmaCubugu_);
    girdi_->setObjectName(QStringLiteral("mesajGirdisi"));
    girdi_->setPlaceholderText(dil::ce(QStringLiteral("Mesaj yazın…")));
    girdi_->setAccessibleName(dil::ce(QStringLiteral("Mesaj yazın…")));
    // Enter starts a new line; only the button sends.
    girdi_->setTabChangesFocus(true);
    cubuk->addWidget(girdi_, 1, Qt::AlignBottom);
    gonderDugmesi_ = new IkonDugme(tema::glif::gonder, dil::ce(QStringLiteral("Gönder")), yazmaCubugu_);
    gonderDugmesi_->setObjectName(QStringLiteral("gonderDugmesi"));
    connect(gonderDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(gonder()); });
    cubuk->addWidget(gonderDugmesi_, 0, Qt::AlignBottom);

    // Bubble heights come from the fonts, which SohbetBalonu picks again when the scale differs,
    // so rows measured at the old scale have to be measured anew.
    if (b_.durum) connect(b_.durum, &Durum::yaziOlcekDegisti, liste_, &SohbetGorunumu::hepsiniOlc);
    yukle(
        b_, [this] { return oku(); }, [this](const Kayit& c) { uygula(c); },
        YuklemeAyari().tekrarsiz().kendiMetniyle().hataKalsin());

    // Polls keep coming under other pages, sheets and dialogs and in the background; a slow
    // answer does not hold the next tick back.
    yoklayici_ = new Yoklayici(
        this, kAralik, [this] { return yokla(); },
        Yoklayici::Secenek{.gizlikenDur = false, .pasifkenDur = false, .cakisabilir = true});
    // Starting before the first answer is in does no harm: yokla returns at once until uygula has
    // set yuklendi_.
    yoklayici_->baslat();
    // Coming back to the app polls right away instead of waiting for the next tick, up to four
    // seconds later.
    if (b_.platform.uygulamaDurumu)
        connect(b_.platform.uygulamaDurumu, &UygulamaDurumu::devamEtti, this,
                [this] { gorev::baslat(yokla()); });
}

// The server's name wins once it has come as text; until then, or when the answer has no usable
// person, the name the chat was opened with stands in.
QString SohbetEkrani::ad() const {
    const QString ad = kisi_.alan("ad");
    return kisi_.nesneMi() && kisi_["ad"].metinMi() ? ad : istek_.ad;
}

// Both kinds of report, of a message and of the member, pass on the person's agac_id, so without a
// whole number there no report is offered.
bool SohbetEkrani::sikayetVar() const { return kisi_.nesneMi() && kisi_["agac_id"].tamsayi().has_value(); }

QWidget* SohbetEkrani::barYap(QWidget* ebeveyn) {
    auto* bar = new UstBar(ad(), true, ebeveyn);
    bar->baslik()->setObjectName(QStringLiteral("baslik"));
    bar->baslik()->kisaltAta(1);
    Kayit kim = kisi_;
    if (!kim.nesneMi()) {
        kim = Kayit::nesne();
        kim.ata("ad", istek_.ad);
    }
    auto* avatar = new YuvarlakAv(b_.gorseller, kim, kAvatarYaricapi, bar);
    avatar->setObjectName(QStringLiteral("sohbetAvatari"));
    bar->duzen()->insertWidget(bar->duzen()->indexOf(bar->baslik()), avatar);

    auto* menuDugmesi = bar->dugmeEkle(QStringLiteral("sohbetMenusu"), tema::glif::dahaFazla,
                                       dil::ce(QStringLiteral("Seçenekler")));
    menuDugmesi->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugmesi);
    menu->setObjectName(QStringLiteral("sohbetSecenekleri"));
    tema::turAta(menu, tema::Tur::FerahMenu);
    QList<std::pair<QString, QString>> girdiler = {
        {QStringLiteral("gizle"), dil::ce(QStringLiteral("Sohbeti sil (yalnız benden)"))},
        {QStringLiteral("sessiz"), dil::ce(QStringLiteral("Sessize al"))},
        {QStringLiteral("engel"), dil::ce(QStringLiteral("Engelle"))},
    };
    // Decided when the bar is built; ustMenu asks sikayetVar() again when the entry is chosen, as
    // kisi_ may have been replaced in between.
    if (sikayetVar()) girdiler.append({QStringLiteral("sikayet"), dil::ce(QStringLiteral("Şikâyet et"))});
    for (const auto& [deger, metin] : girdiler) {
        QAction* a = menu->addAction(metin);
        a->setObjectName(deger);
        a->setData(deger);
        // The key is copied into the lambda because `girdiler` is gone by the time an entry is
        // triggered. It is also what ustMenu compares against, so the two lists of keys must
        // match.
        connect(a, &QAction::triggered, this, [this, d = deger] { gorev::baslat(ustMenu(d)); });
    }
    menuDugmesi->setMenu(menu);
    return bar;
}

// Errors are not caught here, unlike in yokla: a failed first load has to reach yukle. Without an
// api the answer is an empty object.
QCoro::Task<Kayit> SohbetEkrani::oku() {
    if (!b_.api) co_return Kayit::nesne();
    const Sorgu sorgu{{QStringLiteral("kullanici_id"), istek_.kullaniciId}};
    Kayit cevap = co_await b_.api->get(QStringLiteral("mesajlar"), sorgu, this);
    co_return cevap;
}

// Replaces the person, the right to write and all messages at once, whereas yokla merges into what
// is there.
void SohbetEkrani::uygula(const Kayit& cevap) {
    const Kayit kisi = cevap["kisi"];
    kisi_ = kisi.nesneMi() ? kisi : Kayit();
    yazabilir_ = cevap["yazabilir"].dogru();
    model_->ilkYukle(mesajlar(cevap, b_.saat.simdi()), okunan(cevap));
    // Opens the gate for yokla, whose request starts from the model's cursor and so makes sense
    // only after the first load.
    yuklendi_ = true;
    liste_->sonaKaydir();
}

// The notes belong to this page and are made anew with it, while the list and the input bar are
// kept widgets that the layout takes over. Both the empty note and the list get the stretch, as
// guncelle shows just one of them at a time.
void SohbetEkrani::kur(QWidget* sayfa) {
    auto* d = new QVBoxLayout(sayfa);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    bosNotu_ = Yazi::ikincil(dil::ce(QStringLiteral("İlk mesajı siz gönderin 👋")), tema::Rol::GovdeKucuk,
                             sayfa, Qt::AlignCenter);
    bosNotu_->setObjectName(QStringLiteral("bosNotu"));
    d->addWidget(bosNotu_, 1);
    liste_->setAccessibleName(ad());
    d->addWidget(liste_, 1);
    yazamazNotu_ = Yazi::ikincil(
        dil::ce(
            QStringLiteral("Artık ortak bir aile ağacınız olmadığı için bu kişiye mesaj gönderemezsiniz.")),
        tema::Rol::GovdeKucuk, sayfa, Qt::AlignCenter);
    yazamazNotu_->setObjectName(QStringLiteral("yazamazNotu"));
    yazamazNotu_->setContentsMargins(tema::pay::sayfa);
    d->addWidget(yazamazNotu_);
    // The kept input bar still carries the texts from when it was made, so they are set again in
    // the current language.
    girdi_->setPlaceholderText(dil::ce(QStringLiteral("Mesaj yazın…")));
    girdi_->setAccessibleName(dil::ce(QStringLiteral("Mesaj yazın…")));
    gonderDugmesi_->ipucuAta(dil::ce(QStringLiteral("Gönder")));
    d->addWidget(yazmaCubugu_);
    // The language or the text scale may have changed what a row needs.
    liste_->hepsiniOlc();
}

void SohbetEkrani::guncelle() {
    // A poll or a sent message can call this while no page is built, when the notes do not exist.
    if (!kuruldu() || !bosNotu_) return;
    const bool bos = model_->rowCount() == 0;
    bosNotu_->setVisible(bos);
    liste_->setVisible(!bos);
    // Hiding the bar would send the focus on; it comes back with the bar.
    const bool odak = girdi_->hasFocus() || girdiOdakta_;
    yazmaCubugu_->setVisible(yazabilir_);
    yazamazNotu_->setVisible(!yazabilir_);
    // Remembers a focus lost to hiding. If the user is typing when the right to write ends, `odak`
    // is true and the flag is set; when a later poll restores the right, hasFocus() is false but
    // the flag makes `odak` true again, the input gets the focus back and the flag is cleared.
    girdiOdakta_ = !yazabilir_ && odak;
    if (yazabilir_ && odak) girdi_->setFocus(Qt::OtherFocusReason);
    // Follows gonderiyor_, so a refresh caused by a poll during a send does not enable the button
    // early.
    gonderDugmesi_->setEnabled(!gonderiyor_);
}

void SohbetEkrani::halSayfasiKur(QWidget* sayfa, Hal hal) {
    if (hal == Hal::Hata) {
        BosDurum::halSayfasi(sayfa, tema::glif::sohbet, QStringLiteral("hataMetni"));
        return;
    }
    Ekran::halSayfasiKur(sayfa, hal);
}

// Fetches what came after the model's cursor and merges it. Polls may overlap, so two of them can
// have started from the same cursor.
QCoro::Task<> SohbetEkrani::yokla() {
    if (!yuklendi_ || !b_.api) co_return;
    QPointer<SohbetEkrani> self(this);
    const Sorgu sorgu{{QStringLiteral("kullanici_id"), istek_.kullaniciId},
                      {QStringLiteral("sonra_id"), model_->imlec()}};
    Kayit cevap;
    try {
        cevap = co_await b_.api->get(QStringLiteral("mesajlar"), sorgu, this);
    } catch (...) {
        // A failed poll is silent; the next tick tries again.
        co_return;
    }
    // The screen may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self) co_return;
    const int eklenen = model_->yoklamaEkle(mesajlar(cevap, b_.saat.simdi()));
    // Withdrawals come as bare ids, apart from the new messages, because they can concern rows
    // loaded long ago.
    for (const Kayit& id : cevap["silinen"].ogeler())
        if (const auto k = id.tamsayi()) model_->geriAl(*k);
    model_->okunanAta(okunan(cevap));
    const bool yazabilir = cevap["yazabilir"].dogru();
    // The usual poll brings nothing new, and then the widgets and the focus are left alone.
    if (yazabilir != yazabilir_ || eklenen > 0) {
        yazabilir_ = yazabilir;
        guncelle();
    }
    // Only new messages move the list; a withdrawal or a new read mark leaves the user's reading
    // place.
    if (eklenen > 0) liste_->sonaKaydir();
}

QCoro::Task<> SohbetEkrani::gonder() {
    const QString metin = girdi_->toPlainText().trimmed();
    // Text of nothing but white space is not sent, and a second click while a send is under way
    // does nothing.
    if (metin.isEmpty() || gonderiyor_ || !b_.api) co_return;
    QPointer<SohbetEkrani> self(this);
    gonderiyor_ = true;
    gonderDugmesi_->setEnabled(false);
    // Runs on every way out, the early return and a caught error included, so the button cannot
    // stay locked. It refers to `self` and must be declared after it, so that it is destroyed
    // first.
    const auto birak = qScopeGuard([&self] {
        if (!self) return;
        self->gonderiyor_ = false;
        self->gonderDugmesi_->setEnabled(true);
    });
    Kayit govde = Kayit::nesne();
    govde.ata("kullanici_id", istek_.kullaniciId);
    govde.ata("metin", metin);
    try {
        const Kayit cevap = co_await b_.api->post(QStringLiteral("mesaj_gonder"), govde, this);
        if (!self) co_return;
        // Cleared only after the server has accepted the message; on a failure the text stays for
        // another try.
        girdi_->clear();
        const Kayit mesaj = cevap["mesaj"];
        if (mesaj.nesneMi() && model_->gonderildi(sohbet_modeli::mesaj(mesaj, b_.saat.simdi()))) {
            // The first message of an empty chat has to swap the note for the list.
            guncelle();
            liste_->sonaKaydir();
        }
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
}

// Posts an action and shows any error itself, so callers just stop on false. True means the post
// succeeded and the screen still exists. The parameters are taken by value because they must live
// in the coroutine across the wait.
QCoro::Task<bool> SohbetEkrani::yaz(QString eylem, Kayit govde) {
    if (!b_.api) co_return false;
    QPointer<SohbetEkrani> self(this);
    try {
        co_await b_.api->post(eylem, govde, this);
        co_return bool(self);
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    co_return false;
}

QCoro::Task<> SohbetEkrani::mesajMenusu(int satir) {
    if (satir < 0 || satir >= model_->rowCount() || !b_.sunum) co_return;
    // Copied, because polls go on while the sheet is open and the row number may no longer mean
    // the same message afterwards.
    const SohbetMesaji m = model_->mesaj(satir);
    if (m.silindi) co_return;
    QPointer<SohbetEkrani> self(this);
    QWidget* icerik = sohbet_ekrani::mesajSecenekleri(m.ben, sikayetVar());
    // The sheet goes with the chat.
    connect(this, &QObject::destroyed, icerik, [icerik] { Gezgin::kapat(icerik); });
    const QVariant secim = co_await b_.sunum->altPanel(icerik);
    if (!self) co_return;
    // The choice is the object name of the tapped row, handed over by mesajSecenekleri through
    // Gezgin::kapat; closing the sheet without a choice matches neither branch.
    if (secim.toString() == QStringLiteral("geriAl") && m.ben) {
        co_await geriAl(m.id);
    } else if (secim.toString() == QStringLiteral("sikayet") && !m.ben && sikayetVar()) {
        const SikayetIstegi sikayet{QStringLiteral("mesaj"), m.id, kisi_["agac_id"].tamsayi()};
        co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, sikayet);
    }
}

// Works by message id, not by row, and marks the message withdrawn only once the user has
// confirmed and the server has agreed. A refusal or an error leaves the row as it was.
QCoro::Task<> SohbetEkrani::geriAl(qint64 id) {
    QPointer<SohbetEkrani> self(this);
    const QString baslik = dil::ce(QStringLiteral("Mesajı geri al"));
    const QString soru = dil::ce(QStringLiteral("Mesaj iki taraftan da kaldırılır."));
    const QString evet = dil::ce(QStringLiteral("Geri al"));
    const bool onay = co_await geri_bildirim::onaySor(b_, this, baslik, soru, evet, true);
    if (!self || !onay) co_return;
    Kayit govde = Kayit::nesne();
    govde.ata("mesaj_id", id);
    const bool oldu = co_await yaz(QStringLiteral("mesaj_sil"), govde);
    if (!self || !oldu) co_return;
    model_->geriAl(id);
}

QCoro::Task<> SohbetEkrani::ustMenu(QString secim) {
    QPointer<SohbetEkrani> self(this);
    // The name is read before the waits, so the question and the later notice speak of the same
    // name even if kisi_ changes meanwhile.
    const dil::Degerler adi{{QStringLiteral("ad"), ad()}};
    Kayit govde = Kayit::nesne();
    govde.ata("kullanici_id", istek_.kullaniciId);
    if (secim == QStringLiteral("gizle")) {
        const QString baslik = dil::ce(QStringLiteral("Sohbeti sil"));
        const QString soru = dil::ce(
            QStringLiteral("Mesajlar yalnız sizin listenizden kaldırılır; karşı taraf görmeye devam eder."));
        const QString evet = dil::ce(QStringLiteral("Sil"));
        const bool onay = co_await geri_bildirim::onaySor(b_, this, baslik, soru, evet, true);
        if (!self || !onay) co_return;
        const bool oldu = co_await yaz(QStringLiteral("sohbet_sil"), govde);
        if (self && oldu) Gezgin::kapat(this);
    } else if (secim == QStringLiteral("sessiz")) {
        // Muting and blocking are the same server action, told apart by `tur`. Muting asks no
        // confirmation and keeps the chat open, while blocking asks first and closes it.
        govde.ata("tur", "sessiz");
        const bool oldu = co_await yaz(QStringLiteral("engelle"), govde);
        if (self && oldu)
            geri_bildirim::mesaj(
                b_, dil::ce(QStringLiteral("{ad} sessize alındı; bildirimlerini almayacaksınız."), adi));
    } else if (secim == QStringLiteral("engel")) {
        const QString baslik = dil::ce(QStringLiteral("{ad} kişisini engelle"), adi);
        const QString soru =
            dil::ce(QStringLiteral("Engellediğiniz kişi size mesaj gönderemez, durumlarınızı "
                                   "göremez; siz de onunkileri görmezsiniz."));
        const QString evet = dil::ce(QStringLiteral("Engelle"));
        const bool onay = co_await geri_bildirim::onaySor(b_, this, baslik, soru, evet, true);
        if (!self || !onay) co_return;
        govde.ata("tur", "engel");
        const bool oldu = co_await yaz(QStringLiteral("engelle"), govde);
        if (!self || !oldu) co_return;
        // The notice comes before the close, since b_ is reached through this screen.
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Engellendi.")));
        Gezgin::kapat(this);
    } else if (secim == QStringLiteral("sikayet") && sikayetVar()) {
        const SikayetIstegi sikayet{QStringLiteral("uye"), istek_.kullaniciId, kisi_["agac_id"].tamsayi()};
        co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, sikayet);
    }
}

namespace sohbet_ekrani {

// Builds the sheet's content with at most one entry: withdrawing for an own message, even when
// `sikayet` is true, or else reporting if that is possible. It is returned without a parent.
QWidget* mesajSecenekleri(bool ben, bool sikayet) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("mesajMenusu"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, tema::aralik::genis);
    d->setSpacing(0);
    auto* tutamak = new QFrame(icerik);
    tema::turAta(tutamak, tema::Tur::Tutamak);
    d->addWidget(tutamak, 0, Qt::AlignHCenter);
    const auto girdi = [&](const QString& ad, char32_t glif, const QString& metin) {
        auto* satir = new ListeSatiri(metin, {}, icerik);
        satir->setObjectName(ad);
        satir->ondeSimgeAta(glif, tema::renk::metin);
        // The row's name doubles as the sheet's result, so renaming a row here also means changing
        // the comparison in mesajMenusu.
        QObject::connect(satir, &Dokunulur::tiklandi, icerik, [icerik, ad] { Gezgin::kapat(icerik, ad); });
        d->addWidget(satir);
    };
    if (ben)
        girdi(QStringLiteral("geriAl"), tema::glif::geriAl, dil::ce(QStringLiteral("Geri al")));
    else if (sikayet)
        girdi(QStringLiteral("sikayet"), tema::glif::bayrak, dil::ce(QStringLiteral("Şikâyet et")));
    return icerik;
}

void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(sosyal_rotalari::sohbet, [](Baglam& b, QWidget*, SohbetIstegi istek) {
        return rota::sayfa<Yok>(b, new SohbetEkrani(b, std::move(istek)));
    });
}

}  // namespace sohbet_ekrani
