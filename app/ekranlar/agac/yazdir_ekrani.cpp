/*
 * Turns the choices gathered in secim_ into one request and hands the answered address to the
 * platform's opener. The controls write into secim_ as they are used, and guncelle with its
 * helpers writes the state back into the widgets, so a rebuilt page shows the same choices.
 * olustur takes a snapshot through parametreler, awaits the answer, checks it with acilacakAdres
 * and keeps the text in acilmayan_ when nothing opens it. The widget pointers belong to the
 * current build, so code that can run outside one asks kuruldu() first.
 */
#include "ekranlar/agac/yazdir_ekrani.h"

#include <QButtonGroup>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/agac/agac_sayfasi.h"
#include "ekranlar/kisiler/kisi_secici.h"
#include "platform/platform.h"
#include "widgets/anahtar.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/yazi.h"

namespace yazdir_ekrani {

namespace {

// Must stay equal to the book's tur in kTurler: parametreler, secimGuncelle and kisiGuncelle
// compare against it to treat the book differently from the other two kinds.
const QString kKitap = QStringLiteral("kitap");

// tur is both the value sent to the service and the tail of the row's object name. baslik and
// aciklama are source texts that pass through ceT while the page is built, so they come out in the
// language of that build.
struct Tur {
    const char* tur;
    const char* baslik;
    const char* aciklama;
};
constexpr Tur kTurler[] = {
    {"poster", dil::metin("Soy ağacı posteri"), dil::metin("Seçtiğiniz kişi ve torunları; A4'ten A0'a")},
    {"yelpaze", dil::metin("Atalar yelpazesi"), dil::metin("Bir kişinin 2–7 kuşak atası, yelpaze biçiminde")},
    {"kitap", dil::metin("Aile kitabı"), dil::metin("Kuşak kuşak herkesin bilgileri ve hikâyeleri (A4 PDF)")},
};
// Each entry is sent, shown and used in a chip's object name as it stands. The default in
// YazdirSecimi has to be one of them, or no paper chip would start checked.
constexpr const char* kKagitlar[] = {"A4", "A3", "A2", "A1", "A0"};
// The first of each pair is the value sent, the second the label on its chip.
constexpr std::pair<const char*, const char*> kBicimler[] = {{"pdf", "PDF"}, {"svg", "SVG"}};

// The tables hold UTF-8 bytes, so they are decoded as such; reading them as Latin-1 would break
// letters such as "ğ" and the lookup of the text.
QString ceT(const char* turkce) { return dil::ce(QString::fromUtf8(turkce)); }

}  // namespace

// Overrides are made in the query and not in the selection. With tur "kitap", bicim "svg" and kok
// 12 the query says "pdf" and has no kok_kisi_id; going back to "poster" sends "svg" and 12 again.
Sorgu parametreler(qint64 agacId, const YazdirSecimi& s) {
    const bool kitap = s.tur == kKitap;
    Sorgu sorgu{{QStringLiteral("agac_id"), agacId},
                {QStringLiteral("tur"), s.tur},
                {QStringLiteral("kagit"), s.kagit},
                {QStringLiteral("bicim"), kitap ? QStringLiteral("pdf") : s.bicim},
                {QStringLiteral("nesil"), s.nesil},
                {QStringLiteral("tarih_gizle"), s.tarihGizle ? 1 : 0}};
    if (s.kok && !kitap) sorgu.append({QStringLiteral("kok_kisi_id"), *s.kok});
    return sorgu;
}

// Joins with "&", so `url` must already carry a query: an ending "?a=1" becomes "?a=1&s=2".
// Working on the text leaves the encoding of the service's address untouched.
QString adresMetni(const QString& url, bool onizle) { return onizle ? url + QStringLiteral("&s=2") : url; }

// The result is none for an address that must not be opened; olustur turns that into an error
// instead of calling the opener.
std::optional<QUrl> acilacakAdres(const Api& api, const QString& url, bool onizle) {
    const QUrl adres = QUrl::fromEncoded(adresMetni(url, onizle).toUtf8(), QUrl::TolerantMode);
    // These tests apply whatever the scheme. A relative address has no scheme to judge, a file
    // address has an empty host, and a name before "@" in the authority makes userInfo non-empty;
    // each of them ends here.
    if (!adres.isValid() || adres.isRelative() || adres.host().isEmpty() || !adres.userInfo().isEmpty())
        return std::nullopt;
    // kokendeMi is asked just for the other schemes, since https passes with any host.
    if (adres.scheme() != u"https" && !api.kokendeMi(adres)) return std::nullopt;
    return adres;
}

// The route takes no argument, hence Yok; the screen is made without a parent and passed to
// rota::sayfa.
void kaydet(Rotalar& rotalar) {
    rotalar.kaydet(agac_rotalari::yazdir,
                   [](Baglam& b, QWidget*, Yok) { return rota::sayfa<Yok>(b, new YazdirEkrani(b)); });
}

}  // namespace yazdir_ekrani

// Builds no widgets; it prepares the selection that kur and guncelle later show. When the tree
// data is not loaded yet, kok stays empty and the field reads "Otomatik seç".
YazdirEkrani::YazdirEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("yazdirEkrani"));
    // The root is the own person once; later changes of the tree data leave it.
    if (b_.durum)
        if (const auto veri = b_.durum->veri()) secim_.kok = veri->benKisiId();
    // New tree data can change the chosen person's name or remove them from the list, so the field
    // is written again. Before the first build kisi_ is still null, hence the test of kuruldu().
    if (b_.durum)
        connect(b_.durum, &Durum::agacDegisti, this, [this] {
            if (kuruldu()) kisiGuncelle();
        });
}

// Creates and connects the widgets of one build; texts, checks and visibility that depend on the
// state are left to guncelle. Handlers are connected with `this` as context, so they end with the
// screen.
void YazdirEkrani::kur(QWidget* sayfa) {
    using namespace yazdir_ekrani;
    // The rows are appended below. Without this, a second build would leave the earlier build's
    // pointers in the list and secimGuncelle would walk over them.
    turler_.clear();
    auto* kaydirma =
        agac_sayfasi::kur(sayfa, dil::ce(QStringLiteral("Yazdır")), QStringLiteral("yazdirKaydirma"));
    QWidget* ic = kaydirma->icerik();
    QBoxLayout* d = kaydirma->duzen();
    d->setContentsMargins(tema::aralik::genis, tema::aralik::kucuk, tema::aralik::genis, tema::aralik::buyuk);
    d->setSpacing(tema::aralik::orta);

    // The object name "tur_" plus the kind is what secimGuncelle later matches against secim_.tur,
    // so the two must be changed together.
    for (const auto& t : kTurler) {
        auto* satir = new ListeSatiri(ceT(t.baslik), ceT(t.aciklama), ic);
        satir->setObjectName(QStringLiteral("tur_") + QLatin1String(t.tur));
        satir->sikAta(tema::aralik::az);
        satir->ondeSimgeAta(tema::glif::secilmemis, tema::renk::gri);
        // No button group ties these rows together: secimGuncelle redraws all of them, which is
        // how the earlier choice loses its mark. The kind is captured as a string of its own
        // because the loop variable is gone by the time of a tap.
        connect(satir, &Dokunulur::tiklandi, this, [this, tur = QString::fromLatin1(t.tur)] {
            secim_.tur = tur;
            secimGuncelle();
        });
        d->addWidget(satir);
        turler_ << satir;
    }
    auto* ayrac = new QFrame(ic);
    tema::turAta(ayrac, tema::Tur::Ayrac);
    ayrac->setFixedHeight(1);
    d->addWidget(ayrac);

    // Label and field share one container so that kisiGuncelle can hide both at once.
    kisiKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("kisiKutusu"), tema::aralik::az);
    QVBoxLayout* kd = agac_sayfasi::duzen(kisiKutusu_);
    kisiEtiketi_ = new Yazi(QString(), tema::Rol::Vurgu, kisiKutusu_);
    kd->addWidget(kisiEtiketi_);
    // A tree may hold thousands: the choice is a field that opens a search over them.
    kisi_ = new Dugme(QString(), DugmeTuru::Cizgili, kisiKutusu_);
    kisi_->setObjectName(QStringLiteral("kisiSec"));
    kisi_->setIcon(tema::ikon(tema::glif::kisiAra, tema::renk::yesil));
    // A slot cannot await, so the coroutine is started as a task of its own.
    connect(kisi_, &QPushButton::clicked, this, [this] { gorev::baslat(kisiSec()); });
    kd->addWidget(kisi_);
    d->addWidget(kisiKutusu_);

    nesilKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("nesilKutusu"), tema::aralik::az);
    QVBoxLayout* nd = agac_sayfasi::duzen(nesilKutusu_);
    nesilEtiketi_ = new Yazi(QString(), tema::Rol::Vurgu, nesilKutusu_);
    nesilEtiketi_->setObjectName(QStringLiteral("nesilEtiketi"));
    nd->addWidget(nesilEtiketi_);
    nesil_ = new QSlider(Qt::Horizontal, nesilKutusu_);
    nesil_->setObjectName(QStringLiteral("nesil"));
    // Agrees with the 2–7 generations promised in kTurler. QSlider clamps what lies outside, while
    // secim_.nesil would keep and send the unclamped number.
    nesil_->setRange(2, 7);
    nesil_->setSingleStep(1);
    nesil_->setPageStep(1);
    nesil_->setTickPosition(QSlider::TicksBelow);
    nesil_->setTickInterval(1);
    // Connected after setRange on purpose: raising the minimum to 2 moves a fresh slider from 0 to
    // 2, and that change would otherwise overwrite the stored number of generations, 5 by default.
    connect(nesil_, &QSlider::valueChanged, this, [this](int n) {
        secim_.nesil = n;
        nesilEtiketi_->setText(
            dil::ce(QStringLiteral("Kuşak sayısı: {n}"), {{QStringLiteral("n"), QString::number(n)}}));
        nesil_->setAccessibleName(nesilEtiketi_->text());
    });
    nd->addWidget(nesil_);
    d->addWidget(nesilKutusu_);

    // The paper and the format chips go and come together.
    kagitKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("kagitKutusu"), tema::aralik::orta);
    // Builds one row of exclusive chips. `alan` points at the member of YazdirSecimi to write, so
    // the same code serves kagit and bicim. The chips listen to clicked, which setChecked does not
    // emit, so secimGuncelle can check them without writing back into the selection.
    const auto cipler = [this](const QList<std::pair<QString, QString>>& secenekler, const QString& onek,
                               QString YazdirSecimi::*alan) {
        auto* kutu = new QWidget(kagitKutusu_);
        auto* sd = new SarmaDuzeni(kutu, tema::aralik::az, tema::aralik::az);
        auto* grup = new QButtonGroup(kutu);
        for (const auto& [deger, ad] : secenekler) {
            auto* cip = new Dugme(ad, DugmeTuru::Cip, kutu);
            // For paper this gives "kagit_A3", the name secimGuncelle rebuilds from the selection
            // to find the checked chip.
            cip->setObjectName(onek + deger);
            cip->setCheckable(true);
            grup->addButton(cip);
            // Captured by a name of its own: clazy's clang cannot capture a structured binding.
            connect(cip, &QPushButton::clicked, this, [this, alan, deger = deger] { secim_.*alan = deger; });
            sd->addWidget(cip);
        }
        agac_sayfasi::duzen(kagitKutusu_)->addWidget(kutu);
        return grup;
    };
    QList<std::pair<QString, QString>> kagitlar, bicimler;
    for (const char* k : kKagitlar) kagitlar.append({QString::fromLatin1(k), QString::fromLatin1(k)});
    for (const auto& [bicim, ad] : kBicimler)
        bicimler.append({QString::fromLatin1(bicim), QString::fromLatin1(ad)});
    kagitlar_ = cipler(kagitlar, QStringLiteral("kagit_"), &YazdirSecimi::kagit);
    bicimler_ = cipler(bicimler, QStringLiteral("bicim_"), &YazdirSecimi::bicim);
    d->addWidget(kagitKutusu_);

    tarihGizle_ = new Anahtar(dil::ce(QStringLiteral("Yaşayan kişilerin tarihlerini yazma")),
                              dil::ce(QStringLiteral("Basılı kopya başkalarının eline geçebilir.")), ic);
    tarihGizle_->setObjectName(QStringLiteral("tarihGizle"));
    // toggled also fires when the code sets the switch, which is why secimGuncelle blocks its
    // signals while doing so.
    connect(tarihGizle_, &Anahtar::toggled, this, [this](bool acik) { secim_.tarihGizle = acik; });
    d->addWidget(tarihGizle_);

    olustur_ = new Dugme(dil::ce(QStringLiteral("Oluştur ve aç")), DugmeTuru::Dolu, ic);
    olustur_->setObjectName(QStringLiteral("olustur"));
    halka_ = agac_sayfasi::halkaKoy(olustur_);
    // Both this button and the preview run the same coroutine; the flag decides whether the
    // preview suffix is added to the address.
    connect(olustur_, &QPushButton::clicked, this, [this] { gorev::baslat(olustur(false)); });
    d->addWidget(olustur_);
    onizle_ = new Dugme(dil::ce(QStringLiteral("İlk sayfayı önizle")), DugmeTuru::Metin, ic);
    onizle_->setObjectName(QStringLiteral("onizle"));
    connect(onizle_, &QPushButton::clicked, this, [this] { gorev::baslat(olustur(true)); });
    d->addWidget(onizle_, 0, Qt::AlignHCenter);

    // Hidden as long as acilmayan_ is empty; acilmayanGuncelle shows it after an address could not
    // be opened.
    adresKutusu_ = agac_sayfasi::kolon(ic, QStringLiteral("adresKutusu"), tema::aralik::az);
    QVBoxLayout* ad = agac_sayfasi::duzen(adresKutusu_);
    auto* acilmadi = new Yazi(dil::ce(QStringLiteral("Tarayıcı açılamadı. Bağlantıyı kopyalayıp tarayıcınıza "
                                                     "yapıştırabilirsiniz.")),
                              tema::Rol::Govde, adresKutusu_);
    acilmadi->setWordWrap(true);
    ad->addWidget(acilmadi);
    adres_ = new Yazi(QString(), tema::Rol::Dipnot, adresKutusu_);
    adres_->setObjectName(QStringLiteral("adres"));
    adres_->setWordWrap(true);
    adres_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ad->addWidget(adres_);
    auto* kopyala = new Dugme(dil::ce(QStringLiteral("Kopyala")), DugmeTuru::Metin, adresKutusu_);
    kopyala->setObjectName(QStringLiteral("kopyala"));
    // Reads acilmayan_ at the moment of the click, so the button needs no new connection when a
    // later request leaves another address.
    connect(kopyala, &QPushButton::clicked, this, [this] {
        if (b_.platform.pano) b_.platform.pano->metinKoy(acilmayan_);
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kopyalandı.")));
    });
    ad->addWidget(kopyala, 0, Qt::AlignLeft);
    d->addWidget(adresKutusu_);

    // A local despite its trailing underscore: plain `not` is an operator word in C++ and cannot
    // name a variable.
    auto* not_ =
        new Yazi(dil::ce(QStringLiteral("Çıktı sunucuda hazırlanır ve tarayıcıda açılır; bağlantı 10 dakika "
                                        "geçerlidir ve yalnız sizin görebildiğiniz bilgileri içerir.")),
                 tema::Rol::Dipnot, ic);
    not_->setObjectName(QStringLiteral("not"));
    not_->renkAta(tema::renk::gri);
    not_->setWordWrap(true);
    d->addWidget(not_);
    d->addStretch();
}

// Brings a fresh build in line with the state. secimGuncelle calls kisiGuncelle a second time,
// because the field's accessible name is copied from a label that it has just set.
void YazdirEkrani::guncelle() {
    kisiGuncelle();
    secimGuncelle();
    mesgulGuncelle();
    acilmayanGuncelle();
}

// An empty acilmayan_ clears the text and hides the box, so one method serves both the failure and
// the start of a new request.
void YazdirEkrani::acilmayanGuncelle() {
    adres_->setText(acilmayan_);
    adres_->setAccessibleName(acilmayan_);
    adresKutusu_->setVisible(!acilmayan_.isEmpty());
}

// Writes secim_ into the widgets and never the other way round. Hidden controls are updated too,
// so they are right as soon as a change of kind shows them.
void YazdirEkrani::secimGuncelle() {
    const bool kitap = secim_.tur == yazdir_ekrani::kKitap;
    for (ListeSatiri* s : turler_) {
        // With secim_.tur "kitap", the row named "tur_kitap" is the one that matches.
        const bool secili = s->objectName() == QStringLiteral("tur_") + secim_.tur;
        if (auto* simge = qobject_cast<Simge*>(s->onde()))
            simge->glifAta(secili ? tema::glif::secili : tema::glif::secilmemis,
                           secili ? tema::renk::yesil : tema::renk::gri);
        s->setProperty("secili", secili);
        s->setAccessibleDescription(s->altBaslik()->text());
    }
    kisiEtiketi_->setText(secim_.tur == u"yelpaze" ? dil::ce(QStringLiteral("Kimin ataları?"))
                                                   : dil::ce(QStringLiteral("En üstteki kişi")));
    // Must follow the label's text above, which kisiGuncelle copies into the field's accessible
    // name.
    kisiGuncelle();
    nesilKutusu_->setVisible(secim_.tur == u"yelpaze");
    {
        // Blocks valueChanged, whose handler would write secim_.nesil back. The handler also sets
        // the label, so the label is set by hand after the block.
        const QSignalBlocker kilit(nesil_);
        nesil_->setValue(secim_.nesil);
    }
    nesilEtiketi_->setText(
        dil::ce(QStringLiteral("Kuşak sayısı: {n}"), {{QStringLiteral("n"), QString::number(secim_.nesil)}}));
    nesil_->setAccessibleName(nesilEtiketi_->text());
    kagitKutusu_->setVisible(!kitap);
    for (QAbstractButton* c : kagitlar_->buttons())
        c->setChecked(c->objectName() == QStringLiteral("kagit_") + secim_.kagit);
    for (QAbstractButton* c : bicimler_->buttons())
        c->setChecked(c->objectName() == QStringLiteral("bicim_") + secim_.bicim);
    {
        // Keeps the toggled handler from answering a change that came from secim_ itself.
        const QSignalBlocker kilit(tarihGizle_);
        tarihGizle_->setChecked(secim_.tarihGizle);
    }
    // The preview belongs to the book alone.
    onizle_->setVisible(kitap);
}

// Handles a missing state object, data not yet loaded and an empty tree alike: kisiVar is false
// and the whole box is hidden.
void YazdirEkrani::kisiGuncelle() {
    const auto veri = b_.durum ? b_.durum->veri() : nullptr;
    const bool kisiVar = veri && !veri->kisiler().empty();
    // The own person may be missing from the list: the id is still sent, "Otomatik seç" shows.
    const bool listede = kisiVar && secim_.kok && veri->kisiVar(*secim_.kok);
    // listede guards both dereferences: it is true only with data present and a root set. Without
    // b_.bicim no name can be formed, so the automatic text stands in.
    kisi_->setText(listede && b_.bicim ? yardimci::adSoyad(*b_.bicim, veri->kisiById(*secim_.kok))
                                       : dil::ce(QStringLiteral("Otomatik seç")));
    kisi_->setAccessibleName(kisiEtiketi_->text());
    kisi_->setAccessibleDescription(kisi_->text());
    kisiKutusu_->setVisible(secim_.tur != yazdir_ekrani::kKitap && kisiVar);
}

// Lets the user pick the root person; the choice is stored even if the page is not built when the
// answer comes.
QCoro::Task<void> YazdirEkrani::kisiSec() {
    auto self = Bekci(this);
    const auto secilen =
        co_await kisi_secici::sec(b_, this, kisiEtiketi_->text(), dil::ce(QStringLiteral("Otomatik seç")));
    // A dismissed picker gives no value and leaves the root as it was. That differs from
    // kOtomatik, which clears it.
    if (!self || !secilen) co_return;
    secim_.kok = *secilen == kisi_secici::kOtomatik ? std::nullopt : std::optional<qint64>(*secilen);
    if (kuruldu()) kisiGuncelle();
}

// One flag governs both buttons, so a preview and the full document cannot be requested at once.
// The icon gives way to the ring on the same button.
void YazdirEkrani::mesgulGuncelle() {
    olustur_->setEnabled(!mesgul_);
    olustur_->setIcon(mesgul_ ? QIcon() : tema::ikon(tema::glif::yazdir, tema::renk::beyaz));
    halka_->setVisible(mesgul_);
    onizle_->setEnabled(!mesgul_);
}

QCoro::Task<void> YazdirEkrani::olustur(bool onizle) {
    // The buttons are disabled while busy, but the flag is what really turns a second call away.
    if (mesgul_ || !b_.api || !b_.durum) co_return;
    auto self = Bekci(this);
    // Holds mesgul_ for the rest of the coroutine, whichever way it ends.
    MesgulTutucu mesgul(this, mesgul_, [this] {
        if (kuruldu()) mesgulGuncelle();
    });
    // Taken before the await, so choices changed while the request runs belong to the next one.
    const Sorgu sorgu = yazdir_ekrani::parametreler(b_.durum->agacId().value_or(0), secim_);
    const QString eylem = QStringLiteral("cikti_baglanti");
    // An address left from an earlier request disappears before the new one starts.
    acilmayan_.clear();
    if (kuruldu()) acilmayanGuncelle();
    // The error is carried out of the handler and shown after the check of self, so every failure
    // takes a single path.
    std::exception_ptr hata;
    try {
        const Kayit cevap = co_await b_.api->get(eylem, sorgu, this);
        // `this` may be gone after the await, so this comes before any member is touched.
        if (!self) co_return;
        const QString url = cevap.alan("url");
        const auto adres = yazdir_ekrani::acilacakAdres(*b_.api, url, onizle);
        // An address that is refused ends like a failed request; its text is not offered for
        // copying.
        if (!adres) throw std::runtime_error("adres");
        // Nothing opened it: the user may still paste it, as the service wrote it, into a browser.
        if (!b_.platform.urlAcici || !b_.platform.urlAcici->ac(*adres)) {
            acilmayan_ = yazdir_ekrani::adresMetni(url, onizle);
            if (kuruldu()) acilmayanGuncelle();
        }
    } catch (...) {
        hata = std::current_exception();
    }
    if (!self) co_return;
    if (hata) geri_bildirim::hataGoster(b_, this, hata);
}
