/*
 * Shows a tree's members and, to those whose role allows inviting, its pending invitations, with
 * actions on both. oku fetches the records, the load stores them in uyeler_ and davetler_, and
 * satirlariDoldur passes them to two row lists. A row can be refilled with another record, so its
 * handlers ask the list for the current one instead of keeping a copy. Actions that change
 * something post to the server and then reload, so the lists change only from a fresh answer. The
 * coroutines hold a Bekci to notice that the screen went away during a wait.
 */
#include "ekranlar/agac/uyeler_ekrani.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/mesajlar/mesajlar.h"
#include "widgets/avatar.h"
#include "widgets/dugme.h"
#include "widgets/duzen.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/rozet.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

namespace uyeler_ekrani {

namespace {

// The lowest rolSv() that works with invitations; oku and guncelle both test it, so the request
// and the share button follow the same limit.
constexpr int kRolDavet = 3;
constexpr int kAvatarBoyut = 20;

QString baslik() { return dil::ce(QStringLiteral("Üyeler ve davetler")); }

// Serves as the note on the page and as the text of the question in uyeIslem, so the rules read
// the same in both places.
QString engelNotu() {
    return dil::ce(QStringLiteral(
        "Engel karşılıklıdır: birbirinizin anılarını ve profil ayrıntılarını görmez, yorum, "
        "etiket ve bildirim alışverişi yapamazsınız. Ortak aile ağacının yapısı ikiniz için de "
        "görünür kalır."));
}

}  // namespace

// Without a kullanici_id there is no account to act on, so the menu is empty. A member who isn't
// blocked gets Mesaj, Sessiz, Engelle, Sikayet; a blocked one gets Sessiz, EngelKaldir, Sikayet.
// uyeyiDoldur compares this list to decide whether a row's menu must be made again, so its order
// counts as well.
QList<Islem> menu(const Kayit& uye) {
    if (uye["kullanici_id"].yok()) return {};
    const bool engelli = uye.bayrak("engelli");
    QList<Islem> l;
    if (!engelli) l << Islem::Mesaj;
    l << Islem::Sessiz << (engelli ? Islem::EngelKaldir : Islem::Engelle) << Islem::Sikayet;
    return l;
}

QString islemMetni(Islem islem) {
    switch (islem) {
        case Islem::Mesaj:
            return dil::ce(QStringLiteral("Mesaj gönder"));
        case Islem::Sessiz:
            return dil::ce(QStringLiteral("Sessize al (bildirimlerini alma)"));
        case Islem::Engelle:
            return dil::ce(QStringLiteral("Engelle"));
        case Islem::EngelKaldir:
            return dil::ce(QStringLiteral("Engeli kaldır"));
        case Islem::Sikayet:
            return dil::ce(QStringLiteral("Bu üyeyi şikâyet et"));
    }
    // Reached by a value that no case handles; leaving out a default label lets the compiler point
    // at an Islem without a text.
    return {};
}

// The first space becomes the T that ISO 8601 puts between date and time, so "YYYY-MM-DD hh:mm:ss"
// can be parsed; text that already has the T passes unchanged. Empty or malformed text gives
// nullopt.
std::optional<QDateTime> sonKullanma(const QString& metin) {
    QString m = metin;
    if (const qsizetype bosluk = m.indexOf(u' '); bosluk >= 0) m[bosluk] = u'T';
    const QDateTime zaman = QDateTime::fromString(m, Qt::ISODate);
    if (!zaman.isValid()) return std::nullopt;
    return zaman;
}

// An invitation is pending while it is neither accepted nor cancelled and ends strictly after
// simdi. One that ends at that very moment is out, and so is one whose end can't be read.
bool bekliyor(const Kayit& davet, const QDateTime& simdi) {
    if (!davet["kabul_at"].yok() || !davet["iptal_at"].yok()) return false;
    const auto son = sonKullanma(davet.alan("son_kullanma"));
    return son && *son > simdi;
}

QString davetAltBasligi(const Bicim& bicim, const Kayit& davet) {
    // The first ten characters are the date part of "YYYY-MM-DD hh:mm:ss"; the time of day is left
    // out of the line.
    const QString tarih =
        yardimci::tarihYaz(bicim, davet.alan("son_kullanma").left(10), QStringLiteral("tam"));
    const QString rol = davet.alan("rol");
    return yardimci::etiket(yardimci::rolEtiket(), rol, rol) + QStringLiteral(" · ") +
           dil::ce(QStringLiteral("{tarih}'e kadar"), {{QStringLiteral("tarih"), tarih}});
}

QString paylasimMetni(const QString& agac, const QString& url) {
    return dil::ce(QStringLiteral("\"{agac}\" aile ağacımıza katıl (Tarnelo): {url}"),
                   {{QStringLiteral("agac"), agac}, {QStringLiteral("url"), url}});
}

}  // namespace uyeler_ekrani

using namespace uyeler_ekrani;

UyelerEkrani::UyelerEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("uyelerEkrani"));
    barAta([](QWidget* e) { return new UstBar(baslik(), true, e); });
    // After a successful block, unblock or mute, uyeIslem only starts a reload and leaves the
    // signal to this connection; without it, a listener would hear nothing.
    connect(this, &Ekran::yuklemeBitti, this, &UyelerEkrani::islemBitti);
    // A failed reload shows its error and keeps the lists it had.
    yukle(
        b_, [this] { return oku(); },
        [this](Okunan o) {
            uyeler_ = std::move(o.uyeler);
            davetler_ = std::move(o.davetler);
            satirlariDoldur();
        },
        YuklemeAyari().agaca().eskisiKalsin());
}

// Asks for the members and then, if the role allows it, for the invitations. A failure of either
// request isn't caught here but passes to whoever awaits the task, so a half-finished read never
// reaches uyeler_ or davetler_.
QCoro::Task<UyelerEkrani::Okunan> UyelerEkrani::oku() {
    if (!b_.api) co_return Okunan{};
    const QString agacId = QString::number(b_.durum ? b_.durum->agacId().value_or(0) : 0);
    const bool davetli = b_.durum && b_.durum->rolSv() >= kRolDavet;
    const Sorgu sorgu{{QStringLiteral("agac_id"), agacId}};
    auto self = Bekci(this);
    Okunan o;
    const Kayit uyeCevap = co_await b_.api->get(QStringLiteral("uyeler"), sorgu, this);
    o.uyeler = uyeCevap["uyeler"].ogeler();
    // The screen may be destroyed during the first wait; the second request would then go through
    // a dead object.
    if (davetli && self) {
        const Kayit davetCevap = co_await b_.api->get(QStringLiteral("davet_listesi"), sorgu, this);
        // Read once, so the whole list is judged against the same moment.
        const QDateTime simdi = b_.saat.simdi();
        for (const Kayit& dv : davetCevap["davetler"].ogeler())
            if (bekliyor(dv, simdi)) o.davetler.push_back(dv);
    }
    co_return o;
}

// Builds the widgets without any records. The pointers stored here are what guncelle and
// satirlariDoldur work on, which is why both check kuruldu() first.
void UyelerEkrani::kur(QWidget* sayfa) {
    bar<UstBar>()->yenileEkle(this, [this] { yenidenYukle(); });

    auto* dis = new QVBoxLayout(sayfa);
    dis->setContentsMargins(0, 0, 0, 0);
    sayfa_ = new KaydirmaSayfasi(sayfa);
    sayfa_->setObjectName(QStringLiteral("uyelerSayfasi"));
    dis->addWidget(sayfa_, 1);
    QWidget* ic = sayfa_->icerik();
    auto* d = sayfa_->duzen();
    // The bottom margin leaves room for the floating button, so the last row can be scrolled clear
    // of it.
    d->setContentsMargins(0, tema::aralik::olagan, 0, YuzenDugme::kAltPay);
    d->setSpacing(tema::aralik::kucuk);

    auto* ipucu =
        Yazi::ikincil(dil::ce(QStringLiteral(
                          "Bir kişinin profiline özel davet için kişinin profilindeki menüden \"Davet et\"i "
                          "kullanın; davetli kişi kendi bilgilerini onaylar.")),
                      tema::Rol::GovdeKucuk, ic);
    ipucu->setObjectName(QStringLiteral("ipucu"));
    ipucu->setContentsMargins(ListeSatiri::kYatayPay, 0, ListeSatiri::kYatayPay, 0);
    d->addWidget(ipucu);

    uyeListesi_ = new SatirListesi(ic);
    uyeListesi_->setObjectName(QStringLiteral("uyeListesi"));
    uyeListesi_->anahtarAta(&uyeAnahtari);
    uyeListesi_->kur([this](QWidget* e) { return uyeSatiriYap(e); },
                     [this](ListeSatiri* s, const Kayit& u) { uyeyiDoldur(s, u); });
    d->addWidget(uyeListesi_);

    auto* engel = Yazi::ikincil(engelNotu(), tema::Rol::GovdeKucuk, ic);
    engel->setObjectName(QStringLiteral("engelNotu"));
    engel->setContentsMargins(ListeSatiri::kYatayPay, tema::aralik::kucuk, ListeSatiri::kYatayPay,
                              tema::aralik::kucuk);
    d->addWidget(engel);

    // Divider, heading and list share one parent, so satirlariDoldur can hide them together when
    // nothing is pending.
    davetBolumu_ = new QWidget(ic);
    davetBolumu_->setObjectName(QStringLiteral("davetBolumu"));
    auto* dd = new QVBoxLayout(davetBolumu_);
    dd->setContentsMargins(0, 0, 0, 0);
    dd->setSpacing(0);
    auto* ayrac = new QFrame(davetBolumu_);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    dd->addWidget(ayrac);
    auto* bekleyen =
        new Yazi(dil::ce(QStringLiteral("Bekleyen davetler")), tema::Rol::BolumBasligi, davetBolumu_);
    bekleyen->setObjectName(QStringLiteral("bekleyenDavetler"));
    bekleyen->setContentsMargins(ListeSatiri::kYatayPay, tema::aralik::olagan, ListeSatiri::kYatayPay,
                                 tema::aralik::dar);
    dd->addWidget(bekleyen);
    davetListesi_ = new SatirListesi(davetBolumu_);
    davetListesi_->setObjectName(QStringLiteral("davetListesi"));
    davetListesi_->kur([this](QWidget* e) { return davetSatiriYap(e); },
                       [this](ListeSatiri* s, const Kayit& dv) { davetiDoldur(s, dv); });
    dd->addWidget(davetListesi_);
    d->addWidget(davetBolumu_);
    d->addStretch();

    const QString paylas = dil::ce(QStringLiteral("Davet bağlantısı paylaş"));
    // A child of the page and not of the scrolled content, so it stays in place while the lists
    // move.
    davetDugmesi_ = new YuzenDugme(tema::glif::paylas, paylas, sayfa, paylas);
    davetDugmesi_->setObjectName(QStringLiteral("davetPaylas"));
    connect(davetDugmesi_, &QToolButton::clicked, this, [this] { gorev::baslat(genelDavet()); });
}

// The role can change after the page was built, so the button's visibility is decided here and not
// in kur. Without a durum the button stays hidden.
void UyelerEkrani::guncelle() {
    if (!kuruldu()) return;
    davetDugmesi_->setVisible(b_.durum && b_.durum->rolSv() >= kRolDavet);
    satirlariDoldur();
}

// Called both when a load succeeds and from guncelle. If records arrive before the page is built,
// they just stay in the members until a later call fills the rows.
void UyelerEkrani::satirlariDoldur() {
    if (!kuruldu()) return;
    sayfa_->koruyarak([this] {
        uyeListesi_->doldur(uyeler_);
        davetListesi_->doldur(davetler_);
        davetBolumu_->setVisible(!davetler_.empty());
    });
}

// The account id comes first, then the person id, then the name. The leading letter keeps the
// kinds apart: account 5 gives "u5" and person 5 gives "k5", which would otherwise be the same
// key. Two entries with neither id and the same name do share a key.
QString UyelerEkrani::uyeAnahtari(const Kayit& uye) {
    if (!uye["kullanici_id"].yok()) return u'u' + QString::number(uye.kimlik("kullanici_id"));
    if (!uye["kisi_id"].yok()) return u'k' + QString::number(uye.kimlik("kisi_id"));
    return u'a' + uye.alan("ad");
}

// Makes an empty row and connects it once; uyeyiDoldur gives it its content. The tap looks up the
// person at that moment, because the row may have been refilled since it was made.
ListeSatiri* UyelerEkrani::uyeSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("uyeSatiri"));
    connect(satir, &Dokunulur::tiklandi, this, [this, satir] {
        const qint64 kisiId = uyeListesi_->kayit(satir).kimlik("kisi_id");
        if (kisiId > 0) rota::git(b_, kisi_rotalari::profil, this, kisiId);
    });
    return satir;
}

// Runs again on rows that are already filled, so it must undo what an earlier record left behind
// as well as add what the new one needs. Picture, badge and row end are replaced only when they
// differ, with the last state remembered in properties and object names.
void UyelerEkrani::uyeyiDoldur(ListeSatiri* satir, const Kayit& uye) {
    const QString basAd = uye.alan("ad");
    satir->baslikAta(uye.bayrak("ben") ? basAd + dil::ce(QStringLiteral(" (siz)")) : basAd);
    satir->altBaslikAta(yardimci::birlestir({uye.alan("rol_etiket"), uye.alan("kisi_ad")}));
    // The picture is made again only when the name it shows changed.
    if (!satir->onde() || satir->onde()->property("ad").toString() != basAd) {
        // The avatar gets a record made of the name alone, so nothing else about the member can
        // affect the picture.
        Kayit rozetKisi = Kayit::nesne();
        rozetKisi.ata("ad", basAd);
        auto* avatar = new Avatar(*b_.bicim, b_.gorseller, rozetKisi, kAvatarBoyut);
        avatar->setProperty("ad", basAd);
        satir->ondeAta(avatar);
    }
    // The badge is found by its object name, which must match the one set below; otherwise each
    // refill would add a badge again and an unblocked member would keep the old one.
    auto* engelli = satir->findChild<Rozet*>(QStringLiteral("engellendi"));
    if (uye.bayrak("engelli") && !engelli) {
        engelli = Rozet::kirmizi(dil::ce(QStringLiteral("Engellendi")));
        engelli->setObjectName(QStringLiteral("engellendi"));
        satir->rozetAta(engelli);
    } else if (!uye.bayrak("engelli") && engelli) {
        satir->rozetAta(nullptr);
    }

    const qint64 kisiId = uye.kimlik("kisi_id");
    // The user's own row has no menu, since none of these actions makes sense toward oneself; it
    // can still lead to the profile.
    const QList<Islem> islemler = uye.bayrak("ben") ? QList<Islem>{} : menu(uye);
    QVariantList girdiler;
    for (const Islem i : islemler) girdiler << int(i);
    // The end of the row: its menu, kept while its entries stay the same, or a chevron.
    const QVariant son =
        islemler.isEmpty() ? QVariant(kisiId > 0 ? QStringLiteral("ileri") : QString()) : QVariant(girdiler);
    // Blocking a member turns the entries from Mesaj, Sessiz, Engelle, Sikayet into Sessiz,
    // EngelKaldir, Sikayet, so the stored value differs and the menu is made anew. A plain reload
    // leaves the value equal and the button untouched. A new row has no end yet and always passes.
    if (!satir->sonda() || satir->property("son") != son) {
        satir->setProperty("son", son);
        if (!islemler.isEmpty()) {
            auto* dugme = new IkonDugme(tema::glif::dahaFazla, dil::ce(QStringLiteral("Seçenekler")), satir);
            dugme->setObjectName(QStringLiteral("secenekler"));
            dugme->setPopupMode(QToolButton::InstantPopup);
            auto* m = new QMenu(dugme);
            m->setObjectName(QStringLiteral("uyeMenusu"));
            tema::turAta(m, tema::Tur::FerahMenu);
            for (const Islem i : islemler) {
                QAction* a = m->addAction(islemMetni(i));
                a->setData(int(i));
                // The menu can stay on a row that now shows another member with the same entries,
                // so the member is read when the entry is chosen; one captured here could be the
                // wrong person.
                connect(a, &QAction::triggered, this,
                        [this, satir, i] { gorev::baslat(uyeIslem(uyeListesi_->kayit(satir), i)); });
            }
            dugme->setMenu(m);
            satir->sondaAta(dugme);
        } else if (kisiId > 0) {
            satir->sondaAta(new IleriSimgesi(20));
        } else {
            satir->sondaAta(nullptr);
        }
    }
    // Set on every fill and apart from the row's end: a row with a menu still opens the profile
    // when its member is linked to a person.
    satir->basilabilirAta(kisiId > 0);
}

ListeSatiri* UyelerEkrani::davetSatiriYap(QWidget* ebeveyn) {
    auto* satir = new ListeSatiri(QString(), QString(), ebeveyn);
    satir->setObjectName(QStringLiteral("davetSatiri"));
    satir->ondeSimgeAta(tema::glif::eposta, tema::renk::yesil);
    // An invitation row has nothing to open; its button is the only control.
    satir->basilabilirAta(false);
    auto* iptal = new Dugme(dil::ce(QStringLiteral("İptal")), DugmeTuru::Metin, satir);
    iptal->setObjectName(QStringLiteral("davetIptal"));
    connect(iptal, &QPushButton::clicked, this,
            [this, satir] { gorev::baslat(iptalEt(davetListesi_->kayit(satir).kimlik("id"))); });
    satir->sondaAta(iptal);
    return satir;
}

// An invitation without a kisi_id isn't tied to a person and is titled as a general one. The
// button placed by davetSatiriYap must already be at the row's end, because it is used without a
// check.
void UyelerEkrani::davetiDoldur(ListeSatiri* satir, const Kayit& davet) {
    const QString ad = davet["kisi_id"].yok() ? dil::ce(QStringLiteral("Genel davet"))
                                              : QString(davet.alan("ad") + u' ' + davet.alan("soyad"));
    satir->baslikAta(ad);
    satir->altBaslikAta(davetAltBasligi(*b_.bicim, davet));
    // The buttons all read the same, so assistive technology needs the title to tell which
    // invitation each one cancels.
    satir->sonda()->setAccessibleDescription(ad);
}

// Takes the record by value, because the coroutine goes on after the caller's record is gone and a
// reload may refill the row meanwhile. Mesaj and Sikayet finish inside the switch; Engelle goes on
// to the request only after a yes, while Sessiz and EngelKaldir go there without a question.
QCoro::Task<void> UyelerEkrani::uyeIslem(Kayit uye, Islem islem) {
    if (!b_.api || uye["kullanici_id"].yok()) co_return;
    auto self = Bekci(this);
    const qint64 kullanici = uye.kimlik("kullanici_id");
    const QString ad = uye.alan("ad");
    const QList<std::pair<QString, QString>> adi{{QStringLiteral("ad"), ad}};
    switch (islem) {
        case Islem::Mesaj:
            // Started as a task of its own and not awaited, so the signal below comes without
            // waiting for the conversation to open.
            gorev::baslat(mesajlar::sohbeteGit(b_, this, kullanici, ad));
            Q_EMIT islemBitti();
            co_return;
        case Islem::Sikayet: {
            // The sheet shows its own outcome; the list stays as it is.
            const SikayetIstegi istek{
                .hedefTur = QStringLiteral("uye"), .hedefId = kullanici, .agacId = std::nullopt};
            co_await rota::ac(b_, hesap_rotalari::sikayetEt, this, istek);
            if (self) Q_EMIT islemBitti();
            co_return;
        }
        case Islem::Engelle: {
            const bool evet = co_await geri_bildirim::onaySor(
                b_, this, dil::ce(QStringLiteral("{ad} kişisini engelle"), adi), engelNotu(),
                dil::ce(QStringLiteral("Engelle")), true);
            // Tested before the answer is looked at, since even a refusal emits a signal from this
            // object.
            if (!self) co_return;
            if (!evet) {
                Q_EMIT islemBitti();
                co_return;
            }
            break;
        }
        default:
            break;
    }
    // Three actions share two endpoints: Sessiz posts "engelle" with tur "sessiz", Engelle posts
    // "engelle" with tur "engel", and EngelKaldir posts "engel_kaldir" with tur "engel".
    const bool kaldir = islem == Islem::EngelKaldir;
    Kayit govde = Kayit::nesne();
    govde.ata("kullanici_id", kullanici);
    govde.ata("tur", islem == Islem::Sessiz ? "sessiz" : "engel");
    const QString eylem = kaldir ? QStringLiteral("engel_kaldir") : QStringLiteral("engelle");
    bool oldu = false;
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        oldu = true;
        geri_bildirim::mesaj(
            b_, islem == Islem::Sessiz
                    ? dil::ce(QStringLiteral("{ad} sessize alındı; bildirimlerini almayacaksınız."), adi)
                : kaldir ? dil::ce(QStringLiteral("Engel kaldırıldı."))
                         : dil::ce(QStringLiteral("{ad} engellendi."), adi));
    } catch (const std::exception& e) {
        // The request can also fail after the screen was destroyed; the error then has no parent
        // to show on and is dropped.
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (!self) co_return;
    // The reload says when the action has ended.
    if (oldu) {
        yenidenYukle();
        co_return;
    }
    // Reached when the request failed: no reload follows, so the end is announced here.
    Q_EMIT islemBitti();
}

// Needs only the id, read from the row at the click. The invitation leaves the list through the
// reload and not by hand, so after a failure it stays visible.
QCoro::Task<void> UyelerEkrani::iptalEt(qint64 davetId) {
    if (!b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("id", davetId);
    const QString eylem = QStringLiteral("davet_iptal");
    try {
        co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        yenidenYukle();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}

// Creates an invitation bound to no person, with a fixed role and channel, then offers the link
// from the answer for sharing. The server has created it before the share step begins.
QCoro::Task<void> UyelerEkrani::genelDavet() {
    if (!b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("rol", "katkici");
    govde.ata("kanal", "link");
    const QString eylem = QStringLiteral("davet_olustur");
    try {
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        // A platform without sharing leaves this null; the invitation then just appears in the
        // list after the reload.
        if (Paylasim* paylasim = b_.platform.paylasim) {
            PaylasimIcerigi icerik;
            icerik.metin = paylasimMetni(b_.durum->agac().alan("ad"), cevap.alan("url"));
            icerik.konu = dil::ce(QStringLiteral("Tarnelo daveti"));
            icerik.tur = QStringLiteral("text/plain");
            // Awaited, so the reload starts only once sharing has returned; the screen may be gone
            // by then, hence the test that follows.
            co_await paylasim->paylas(icerik);
            if (!self) co_return;
        }
        // The new invitation shows under the pending ones.
        yenidenYukle();
    } catch (const std::exception& e) {
        if (self) geri_bildirim::hataGoster(b_, this, e);
    }
    if (self) Q_EMIT islemBitti();
}
