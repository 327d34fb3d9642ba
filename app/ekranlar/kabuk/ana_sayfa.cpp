#include "ekranlar/kabuk/ana_sayfa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/cerceve/baglam.h"
#include "core/eszamansiz/bekci.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/eszamansiz/gorev.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/model/yardimci.h"
#include "core/cerceve/geri_bildirim.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/dokunulur.h"
#include "widgets/kaydirma_tutucu.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/tn_logo.h"
#include "widgets/ust_bar.h"

namespace {

namespace glif {
constexpr char32_t sohbetBalonu = 0xe0ca;  // chat_bubble
constexpr char32_t ileri = 0xe5cc;         // chevron_right
constexpr char32_t album = 0xe411;         // photo_album
constexpr char32_t yaprak = 0xea35;        // eco
constexpr char32_t cicek = 0xe545;         // local_florist
constexpr char32_t grup = 0xe7ef;          // group
constexpr char32_t kisiEkle = 0xe7fe;      // person_add
}  // namespace glif

const QColor kAmber = QColor::fromRgba(0xFF6B5200);
const QColor kSolukSari = QColor::fromRgba(0xFFFDF6E3);

QLabel* etiket(const QString& metin, const QFont& yazi, const QColor& renk, QWidget* ebeveyn,
               const QString& ad = {}) {
    auto* l = new QLabel(metin, ebeveyn);
    if (!ad.isEmpty()) l->setObjectName(ad);
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

QLabel* ikonEtiketi(char32_t kod, int boyut, const QColor& renk, QWidget* ebeveyn) {
    auto* l = new QLabel(ebeveyn);
    l->setPixmap(tema::ikonResmi(kod, boyut, renk));
    l->setFixedSize(boyut, boyut);
    return l;
}

QLabel* griMetin(const QString& metin, QWidget* ebeveyn, const QString& ad) {
    auto* l = etiket(metin, tema::sans(14), tema::renk::gri, ebeveyn, ad);
    l->setWordWrap(true);
    return l;
}

// A container of a section's items, laid out top to bottom without margins.
QVBoxLayout* kutu(QWidget* ebeveyn, int aralik, QWidget** kutuWidget = nullptr) {
    auto* w = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(aralik);
    if (kutuWidget) *kutuWidget = w;
    return d;
}

// Drops an item at once from the lookups of its screen (out of its parent), and later for good:
// the drop may run from a signal of that very item.
void birak(QWidget* w) {
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// Empties a section's container before its items are laid out again.
void bosalt(QLayout* duzen) {
    while (QLayoutItem* o = duzen->takeAt(0)) {
        if (QWidget* w = o->widget()) birak(w);
        delete o;
    }
}

// Lays an item out in a section that is already on screen: shown now, not on the layout's next
// turn, and at the live text scale.
void yerlestir(QBoxLayout* duzen, QWidget* w) {
    duzen->addWidget(w);
    w->show();
    gorunum_ayar::olcekUygula(w);
}

qint64 sayi(const Kayit& k, std::string_view anahtar) { return k.kimlik(anahtar); }

}  // namespace

AnaSayfa::AnaSayfa(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), _b(b) {
    setObjectName(QStringLiteral("anaSayfa"));
    if (const auto yap = rota::yuva(_b, kabuk_rotalari::durumSerit))
        if (QWidget* serit = yap(_b)) _durumSerit = kalici(serit);
    _medyaKucuk = rota::yuva(_b, kabuk_rotalari::medyaKucuk);
    if (_b.api)
        connect(_b.api, &Api::aniDegisti, this, [this] {
            if (_yukluAgacId) gorev::baslat(_yukle());
        });
    connect(_b.durum, &Durum::sayaclarDegisti, this, &AnaSayfa::_rozetleriGuncelle);
    connect(_b.durum, &Durum::agacDegisti, this, &AnaSayfa::_agacKontrol);
    // A new tree list matters only when it moved the selection (the tree's own signal covers the
    // rest), so a full load fills the sections once.
    connect(_b.durum, &Durum::agaclarDegisti, this, [this] {
        if (_yukluAgacId != _b.durum->agacId()) _agacKontrol();
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, [this] { gorev::baslat(yenile()); });
    _agacKontrol();
}

void AnaSayfa::_agacKontrol() {
    const auto agacId = _b.durum->agacId();
    if (_yukluAgacId != agacId) {
        // Another tree: its counters are never shown under the old tree's name.
        _ozet.reset();
        _yukluAgacId = agacId;
        if (agacId) QTimer::singleShot(0, this, [this] { gorev::baslat(_yukle()); });
    }
    _agacGuncelle();
    _ozetGuncelle();
}

QCoro::Task<void> AnaSayfa::_yukle() {
    const auto istenen = _b.durum->agacId();
    if (!istenen || !_b.api) co_return;
    _yukluAgacId = istenen;
    auto self = Bekci(this);
    const Sorgu sorgu{{QStringLiteral("agac_id"), *istenen}};
    try {
        auto [ozetCevap, aniCevap] =
            co_await gorev::hepsi(_b.api->get(QStringLiteral("ozet"), sorgu, this),
                                  _b.api->get(QStringLiteral("ani_ozet"), sorgu, this));
        if (!self) co_return;
        // Answers for a tree the user has left meanwhile belong to no screen.
        if (_b.durum->agacId() != istenen) co_return;
        _ozet = Kayit::deger(ozetCevap["ozet"].json());
        _aniOzet = aniCevap;
    } catch (const std::exception& e) {
        if (!self || _b.durum->agacId() != istenen) co_return;
        geri_bildirim::hataGoster(_b, this, e);
        co_return;
    }
    _ozetGuncelle();
}

QCoro::Task<void> AnaSayfa::yenile() {
    if (_yenileniyor) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, _yenileniyor, [this] { _yenileGuncelle(); });
    if (auto* serit = dynamic_cast<Yenilenir*>(_durumSerit)) gorev::baslat(serit->yenile());
    gorev::baslat(_b.durum->mesajSay());
    co_await _b.durum->yenile();
    if (!self) co_return;
    co_await _yukle();
}

QCoro::Task<void> AnaSayfa::_mesajlariAc() {
    auto self = Bekci(this);
    const bool var = _b.rotalar && _b.rotalar->var(sosyal_rotalari::mesajlar);
    co_await rota::ac(_b, sosyal_rotalari::mesajlar, this);
    // The inbox may have read messages: count again once it closed, while this screen lives.
    if (self && var) gorev::baslat(_b.durum->mesajSay());
}

QCoro::Task<void> AnaSayfa::_kisiEkle() {
    auto self = Bekci(this);
    // A new person: no record, no target, no relation, every mode off.
    // A named request: GCC 12 destroys a temporary argument of an awaited call twice.
    KisiFormIstegi istek;
    const bool kaydedildi = co_await rota::ac(_b, kisi_rotalari::form, this, istek);
    if (!self || !kaydedildi) co_return;
    // The counters and the latest changes now miss the saved person.
    co_await _yukle();
}

void AnaSayfa::kur(QWidget* sayfa) {
    auto* izgara = new QGridLayout(sayfa);
    izgara->setContentsMargins(0, 0, 0, 0);
    izgara->setSpacing(0);

    auto* govde = new QWidget(sayfa);
    auto* gd = new QVBoxLayout(govde);
    gd->setContentsMargins(0, 0, 0, 0);
    gd->setSpacing(0);
    gd->addWidget(_ustBar(govde));

    _kaydirma = new QScrollArea(govde);
    _kaydirma->setObjectName(QStringLiteral("anaListe"));
    _kaydirma->setWidgetResizable(true);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    _kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget;
    liste->setObjectName(QStringLiteral("anaListeIcerik"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(16, 12, 16, 0);
    ld->setSpacing(0);

    // 1. The statuses strip, when that view is in this build.
    if (_durumSerit) {
        ld->addWidget(_durumSerit);
        ld->addSpacing(12);
    }
    // 2-3. Heading and the tree's name.
    const auto baslikStili = tema::stil(tema::Rol::BaslikBuyuk);
    auto* baslik = etiket(dil::ce(QStringLiteral("Ailemizin hikâyesi burada büyüyor")), baslikStili.yazi,
                          baslikStili.renk, liste, QStringLiteral("baslik"));
    baslik->setWordWrap(true);
    ld->addWidget(baslik);
    QFont italik = tema::serif(15);
    italik.setItalic(true);
    _agacAdi = etiket(QString(), italik, tema::renk::gri, liste, QStringLiteral("agacAdi"));
    ld->addWidget(_agacAdi);
    ld->addSpacing(14);

    // 4. The user's own record waits for their approval (its prompt is laid out when it does).
    QWidget* profil = nullptr;
    _profilKutusu = kutu(liste, 0, &profil);
    _profilKisi.reset();
    ld->addWidget(profil);

    // 5. Until the summary is in, a spinner.
    _ozetYukleniyor = new QWidget(liste);
    auto* yd = new QVBoxLayout(_ozetYukleniyor);
    yd->setContentsMargins(0, 24, 0, 0);
    auto* donen = new QProgressBar(_ozetYukleniyor);
    donen->setObjectName(QStringLiteral("ozetYukleniyor"));
    donen->setRange(0, 0);
    donen->setTextVisible(false);
    donen->setFixedWidth(160);
    donen->setAccessibleName(dil::ce(QStringLiteral("Yükleniyor")));
    yd->addWidget(donen, 0, Qt::AlignHCenter);
    ld->addWidget(_ozetYukleniyor);

    // 6. The summary: tiles, prompts and the three sections.
    auto* od = kutu(liste, 0, &_ozetIcerik);
    od->addWidget(_karolar(_ozetIcerik));
    od->addSpacing(14);
    QWidget* gorevler = nullptr;
    _gorevKutusu = kutu(_ozetIcerik, 0, &gorevler);
    od->addWidget(gorevler);

    QWidget* anilar = nullptr;
    _anilarKutusu = kutu(_ozetIcerik, 0, &anilar);
    _anilarSeridi = new QScrollArea(anilar);
    _anilarSeridi->setObjectName(QStringLiteral("anilarSeridi"));
    _anilarSeridi->setFrameShape(QFrame::NoFrame);
    _anilarSeridi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _anilarSeridi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _anilarSeridi->setWidgetResizable(true);
    _anilarSeridi->setFixedHeight(130 + 12);
    auto* serit = new QWidget;
    serit->setAutoFillBackground(false);
    _anilarSeritDuzeni = new QHBoxLayout(serit);
    _anilarSeritDuzeni->setContentsMargins(0, 0, 0, 0);
    _anilarSeritDuzeni->setSpacing(10);
    _anilarSeridi->setWidget(serit);
    _anilarKutusu->addWidget(_anilarSeridi);
    auto* tumu = new QPushButton(dil::ce(QStringLiteral("Tümü")));
    tumu->setObjectName(QStringLiteral("tumAnilar"));
    connect(tumu, &QPushButton::clicked, this, [this] { Q_EMIT sekmeIstendi(3); });
    auto* bolum = new Bolum(dil::ce(QStringLiteral("Son anılar")), anilar, tumu, _ozetIcerik);
    bolum->setObjectName(QStringLiteral("bolum_son_anilar"));
    od->addWidget(bolum);
    od->addSpacing(12);

    QWidget* gunler = nullptr;
    _ozelGunKutusu = kutu(_ozetIcerik, 6, &gunler);
    bolum = new Bolum(dil::ce(QStringLiteral("Yaklaşan özel günler")), gunler, nullptr, _ozetIcerik);
    bolum->setObjectName(QStringLiteral("bolum_ozel_gunler"));
    od->addWidget(bolum);
    od->addSpacing(12);

    QWidget* degisiklikler = nullptr;
    _degisiklikKutusu = kutu(_ozetIcerik, 8, &degisiklikler);
    bolum = new Bolum(dil::ce(QStringLiteral("Son değişiklikler")), degisiklikler, nullptr, _ozetIcerik);
    bolum->setObjectName(QStringLiteral("bolum_son_degisiklikler"));
    od->addWidget(bolum);
    ld->addWidget(_ozetIcerik);

    // Room below the last entry, so the floating button never covers it.
    ld->addSpacing(90);
    ld->addStretch();
    _kaydirma->setWidget(liste);
    gd->addWidget(_kaydirma, 1);
    izgara->addWidget(govde, 0, 0);

    _uyeEkle = new QPushButton(tema::ikon(glif::kisiEkle, tema::renk::beyaz),
                               dil::ce(QStringLiteral("Üye ekle")), sayfa);
    _uyeEkle->setObjectName(QStringLiteral("uyeEkle"));
    _uyeEkle->setIconSize(QSize(20, 20));
    _uyeEkle->setFont(tema::sans(14, 600));
    _uyeEkle->setCursor(Qt::PointingHandCursor);
    _uyeEkle->setStyleSheet(QStringLiteral("QPushButton#uyeEkle { background: %1; color: white; border: none;"
                                           " border-radius: 16px; padding: 12px 18px; margin: 16px; }")
                                .arg(tema::renk::bakir.name()));
    connect(_uyeEkle, &QPushButton::clicked, this, [this] { gorev::baslat(_kisiEkle()); });
    izgara->addWidget(_uyeEkle, 0, 0, Qt::AlignBottom | Qt::AlignTrailing);
}

void AnaSayfa::guncelle() {
    _rozetleriGuncelle();
    _yenileGuncelle();
    _agacGuncelle();
    _ozetGuncelle();
}

QWidget* AnaSayfa::_ustBar(QWidget* ebeveyn) {
    auto* bar = new UstBar(QStringLiteral("Tarnelo"), false, ebeveyn);
    bar->duzen()->insertWidget(0, new TnLogo(30, tema::renk::yesil, bar));
    bar->duzen()->insertSpacing(1, 8);

    _yenileDugmesi =
        bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    _yenileDugmesi->setFixedSize(40, 40);
    connect(_yenileDugmesi, &QToolButton::clicked, this, [this] { gorev::baslat(yenile()); });

    auto* mesajlar =
        bar->dugmeEkle(QStringLiteral("mesajlar"), glif::sohbetBalonu, dil::ce(QStringLiteral("Mesajlar")));
    mesajlar->setFixedSize(40, 40);
    _mesajRozeti = new SayiRozeti(mesajlar);
    _mesajRozeti->setObjectName(QStringLiteral("mesajRozeti"));
    connect(mesajlar, &QToolButton::clicked, this, [this] { gorev::baslat(_mesajlariAc()); });

    auto* bildirimler = bar->dugmeEkle(QStringLiteral("bildirimler"), tema::glif::bildirim,
                                       dil::ce(QStringLiteral("Bildirimler")));
    bildirimler->setFixedSize(40, 40);
    _bildirimRozeti = new SayiRozeti(bildirimler);
    _bildirimRozeti->setObjectName(QStringLiteral("bildirimRozeti"));
    connect(bildirimler, &QToolButton::clicked, this,
            [this] { rota::git(_b, sosyal_rotalari::bildirimler, this); });
    return bar;
}

void AnaSayfa::_rozetleriGuncelle() {
    if (!kuruldu()) return;
    _mesajRozeti->sayiAta(_b.durum->mesajSayisi());
    _bildirimRozeti->sayiAta(_b.durum->bildirimSayisi());
}

void AnaSayfa::_yenileGuncelle() {
    if (kuruldu()) _yenileDugmesi->setEnabled(!_yenileniyor);
}

void AnaSayfa::_agacGuncelle() {
    if (!kuruldu()) return;
    _agacAdi->setText(_b.durum->agac().alan("ad"));
    _uyeEkle->setVisible(_b.durum->rolSv() >= 2);

    std::optional<qint64> bekleyen;
    if (const auto veri = _b.durum->veri(); veri && veri->benKisiId() && veri->kisiVar(*veri->benKisiId())) {
        const qint64 ben = *veri->benKisiId();
        if (veri->kisiById(ben).alan("onay_durum") != u"onaylandi") bekleyen = ben;
    }
    if (bekleyen == _profilKisi) return;
    _profilKisi = bekleyen;
    bosalt(_profilKutusu);
    if (!bekleyen) return;
    auto* istem =
        _istem(dil::ce(QStringLiteral("Profiliniz onay bekliyor — bilgilerinizi kontrol edip onaylayın.")),
               true, QStringLiteral("profilIstemi"), _profilKutusu->parentWidget());
    const qint64 ben = *bekleyen;
    connect(istem, &Dokunulur::tiklandi, this,
            [this, ben] { rota::git(_b, kisi_rotalari::profil, this, ben); });
    yerlestir(_profilKutusu, istem);
    _profilKutusu->addSpacing(10);
}

void AnaSayfa::_ozetGuncelle() {
    if (!kuruldu()) return;
    _ozetYukleniyor->setVisible(!_ozet);
    _ozetIcerik->setVisible(_ozet.has_value());
    if (!_ozet) return;
    KaydirmaTutucu tut(_kaydirma);
    _karolariDoldur();
    _gorevleriDoldur();
    _anilariDoldur();
    _ozelGunleriDoldur();
    _degisiklikleriDoldur();
}

Dokunulur* AnaSayfa::_istem(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn) {
    auto* istem = new Dokunulur(ebeveyn);
    istem->setObjectName(ad);
    istem->setAccessibleName(metin);
    const QColor yazi = amber ? kAmber : tema::renk::yesil;
    const QColor zemin = amber ? kSolukSari : tema::renk::acikYesil;
    istem->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(ad, zemin.name()));
    auto* d = new QHBoxLayout(istem);
    d->setContentsMargins(14, 12, 10, 12);
    auto* l = etiket(metin, tema::sans(14, 600), yazi, istem, QStringLiteral("istemMetni"));
    l->setWordWrap(true);
    d->addWidget(l, 1);
    d->addWidget(ikonEtiketi(glif::ileri, 20, yazi, istem));
    return istem;
}

QWidget* AnaSayfa::_karolar(QWidget* ebeveyn) {
    struct Karo {
        QString etiket;
        char32_t ikon;
        std::function<void()> eylem;
    };
    auto sekme = [this](int sira) { return [this, sira] { Q_EMIT sekmeIstendi(sira); }; };
    auto kisiler = [this](QString suzgec) {
        return [this, suzgec] { rota::git(_b, agac_rotalari::kisiler, this, suzgec); };
    };
    const QList<Karo> karolar = {
        {dil::ce(QStringLiteral("kişi")), tema::glif::kisiler, sekme(2)},
        {dil::ce(QStringLiteral("kuşak")), tema::glif::soyAgaci, sekme(1)},
        {dil::ce(QStringLiteral("anı")), glif::album, sekme(3)},
        {dil::ce(QStringLiteral("yaşayan")), glif::yaprak, kisiler(QStringLiteral("yasayan"))},
        {dil::ce(QStringLiteral("vefat etmiş")), glif::cicek, kisiler(QStringLiteral("vefat"))},
        {dil::ce(QStringLiteral("üye")), glif::grup, [this] { rota::git(_b, agac_rotalari::uyeler, this); }},
    };
    auto* izgara = new QWidget(ebeveyn);
    izgara->setObjectName(QStringLiteral("karolar"));
    auto* g = new QGridLayout(izgara);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    _karoListesi.clear();
    for (int i = 0; i < karolar.size(); ++i) {
        const Karo& k = karolar[i];
        auto* karo = new Dokunulur(izgara);
        karo->setObjectName(QStringLiteral("karo_%1").arg(i + 1));
        tema::turAta(karo, tema::Tur::Kart);
        auto* d = new QVBoxLayout(karo);
        d->setContentsMargins(12, 12, 12, 12);
        d->setSpacing(4);
        auto* ust = new QHBoxLayout;
        ust->addWidget(ikonEtiketi(k.ikon, 20, tema::renk::yesil, karo));
        ust->addStretch();
        ust->addWidget(ikonEtiketi(glif::ileri, 14, tema::renk::gri, karo));
        d->addLayout(ust);
        d->addWidget(
            etiket(QString(), tema::serif(20, 700), tema::renk::metin, karo, QStringLiteral("karoDeger")));
        d->addWidget(etiket(k.etiket, tema::sans(12), tema::renk::gri, karo, QStringLiteral("karoEtiket")));
        d->addStretch();
        connect(karo, &Dokunulur::tiklandi, this, k.eylem);
        g->addWidget(karo, i / 3, i % 3);
        _karoListesi.append(karo);
    }
    for (int c = 0; c < 3; ++c) g->setColumnStretch(c, 1);
    return izgara;
}

void AnaSayfa::_karolariDoldur() {
    const Kayit& o = *_ozet;
    const qint64 anilar = _aniOzet["son_anilar"].boyut();
    const QString degerler[] = {
        o.metin("kisi", QStringLiteral("0")),
        o.metin("kusak", QStringLiteral("0")),
        anilar < 4 ? QString::number(anilar) : QStringLiteral("4+"),
        o.metin("yasayan", QStringLiteral("0")),
        o.metin("vefat", QStringLiteral("0")),
        o.metin("uye", QStringLiteral("0")),
    };
    for (int i = 0; i < _karoListesi.size(); ++i) {
        Dokunulur* karo = _karoListesi[i];
        karo->findChild<QLabel*>(QStringLiteral("karoDeger"))->setText(degerler[i]);
        karo->setAccessibleName(degerler[i] + u' ' +
                                karo->findChild<QLabel*>(QStringLiteral("karoEtiket"))->text());
    }
}

void AnaSayfa::_gorevleriDoldur() {
    const Kayit& o = *_ozet;
    auto n = [](qint64 x) { return dil::Degerler{{QStringLiteral("n"), QString::number(x)}}; };
    auto git = [this](Rota<> r) { return [this, r] { rota::git(_b, r, this); }; };
    struct Gorev {
        bool kosul;
        QString metin;
        std::function<void()> eylem;
    };
    const qint64 etiket = sayi(_aniOzet, "bekleyen_etiket");
    const qint64 duzeltme = sayi(o, "duzeltme_bekleyen");
    const qint64 soru = sayi(_aniOzet, "acik_soru");
    const QList<Gorev> gorevler = {
        {etiket > 0, dil::ce(QStringLiteral("{n} anıda etiketlendiniz — onayınız bekleniyor"), n(etiket)),
         git(ani_rotalari::etiketlerim)},
        {duzeltme > 0, dil::ce(QStringLiteral("{n} düzeltme talebi karar bekliyor"), n(duzeltme)),
         git(kisi_rotalari::onaylar)},
        {soru > 0, dil::ce(QStringLiteral("{n} soru aile büyüklerinin cevabını bekliyor"), n(soru)),
         git(sosyal_rotalari::sorular)},
        {sayi(o, "kisi") < 3, dil::ce(QStringLiteral("Anne, baba ve eşinizi ekleyerek başlayın")),
         [this] { Q_EMIT sekmeIstendi(1); }},
        {_b.durum->rolSv() >= 3 && sayi(o, "uye") < 2,
         dil::ce(QStringLiteral("Akrabalarınızı davet edin — her kişi kendi bilgisini onaylasın")),
         git(agac_rotalari::uyeler)},
    };
    bosalt(_gorevKutusu);
    int sira = 0;
    for (const Gorev& g : gorevler) {
        if (!g.kosul) continue;
        auto* istem =
            _istem(g.metin, false, QStringLiteral("gorev_%1").arg(sira++), _gorevKutusu->parentWidget());
        connect(istem, &Dokunulur::tiklandi, this, g.eylem);
        yerlestir(_gorevKutusu, istem);
        _gorevKutusu->addSpacing(10);
    }
}

void AnaSayfa::_anilariDoldur() {
    const std::vector<Kayit> anilar = _aniOzet["son_anilar"].ogeler();
    // The strip stays; its cards, and the note of an empty one, are laid out again.
    bosalt(_anilarSeritDuzeni);
    while (_anilarKutusu->count() > 1) {
        QLayoutItem* o = _anilarKutusu->takeAt(1);
        if (QWidget* w = o->widget()) birak(w);
        delete o;
    }
    _anilarSeridi->setVisible(!anilar.empty());
    if (anilar.empty()) {
        yerlestir(_anilarKutusu,
                  griMetin(dil::ce(QStringLiteral("Henüz anı yok. Anılar sekmesinden ilk anıyı ekleyin.")),
                           _anilarKutusu->parentWidget(), QStringLiteral("anilarBos")));
        return;
    }
    QWidget* serit = _anilarSeridi->widget();
    for (const Kayit& ani : anilar) {
        auto* kart = new Dokunulur(serit);
        kart->setObjectName(QStringLiteral("ani_%1").arg(ani.kimlik("id")));
        kart->setFixedWidth(130);
        kart->setAccessibleName(ani.alan("baslik"));
        auto* kd = new QVBoxLayout(kart);
        kd->setContentsMargins(0, 0, 0, 0);
        kd->setSpacing(4);
        const Kayit medya = ani["medya"];
        QWidget* resim = nullptr;
        if (medya.boyut() > 0 && _medyaKucuk) resim = _medyaKucuk(_b, medya[0]);
        if (!resim) {
            auto* zemin = new QLabel;
            zemin->setObjectName(QStringLiteral("aniZemin"));
            zemin->setAlignment(Qt::AlignCenter);
            zemin->setStyleSheet(QStringLiteral("QLabel#aniZemin { background: %1; border-radius: 10px; }")
                                     .arg(tema::renk::kum.name()));
            if (medya.boyut() == 0)
                zemin->setPixmap(tema::ikonResmi(tema::glif::kitap, 28, tema::renk::yesil));
            resim = zemin;
        }
        resim->setParent(kart);
        resim->setFixedSize(130, 88);
        kd->addWidget(resim);
        auto* baslik = etiket({}, tema::sans(13, 600), tema::renk::metin, kart, QStringLiteral("aniBaslik"));
        baslik->setText(baslik->fontMetrics().elidedText(ani.alan("baslik"), Qt::ElideRight, 130));
        kd->addWidget(baslik);
        const QString tarih = ani.alan("tarih");
        if (!tarih.isEmpty())
            kd->addWidget(
                etiket(tarih.left(4), tema::sans(12), tema::renk::gri, kart, QStringLiteral("aniYil")));
        kd->addStretch();
        const qint64 id = ani.kimlik("id");
        connect(kart, &Dokunulur::tiklandi, this,
                [this, id] { rota::git(_b, ani_rotalari::detay, this, id); });
        yerlestir(_anilarSeritDuzeni, kart);
    }
    _anilarSeritDuzeni->addStretch();
}

void AnaSayfa::_ozelGunleriDoldur() {
    const std::vector<Kayit> gunler = (*_ozet)["yaklasan"].ogeler();
    QWidget* kutu = _ozelGunKutusu->parentWidget();
    bosalt(_ozelGunKutusu);
    if (gunler.empty()) {
        yerlestir(_ozelGunKutusu, griMetin(dil::ce(QStringLiteral("Önümüzdeki 30 günde özel gün yok.")), kutu,
                                           QStringLiteral("ozelGunBos")));
        return;
    }
    const auto veri = _b.durum->veri();
    int sira = 0;
    for (const Kayit& g : gunler) {
        const qint64 kisiId = g.kimlik("kisi_id");
        const QString yil = g.alan("yil");
        const QString tur =
            g.alan("tur") == u"dogum_gunu"
                ? dil::ce(QStringLiteral("🎂 {n}. doğum günü"), {{QStringLiteral("n"), yil}})
                : dil::ce(QStringLiteral("🕯 {n}. vefat yıl dönümü"), {{QStringLiteral("n"), yil}});
        const qint64 gun = g.kimlik("gun");
        const QString kalan =
            gun == 0 ? dil::ce(QStringLiteral("Bugün"))
                     : dil::ce(QStringLiteral("{n} gün"), {{QStringLiteral("n"), QString::number(gun)}});
        auto* satir = new Dokunulur(kutu);
        satir->setObjectName(QStringLiteral("ozelGun_%1").arg(sira++));
        satir->setAccessibleName(g.alan("ad") + u' ' + tur);
        auto* sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 4, 0, 4);
        sd->setSpacing(10);
        const Kayit kisi = veri && veri->kisiVar(kisiId) ? veri->kisiById(kisiId) : Kayit();
        sd->addWidget(new Avatar(*_b.bicim, kisi, 18, false, satir));
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        metinler->addWidget(
            etiket(g.alan("ad"), tema::sans(14, 600), tema::renk::metin, satir, QStringLiteral("gunAd")));
        metinler->addWidget(etiket(tur, tema::sans(12.5), tema::renk::gri, satir, QStringLiteral("gunTur")));
        sd->addLayout(metinler, 1);
        sd->addWidget(
            etiket(kalan, tema::sans(13, 600), tema::renk::metin, satir, QStringLiteral("gunKalan")));
        connect(satir, &Dokunulur::tiklandi, this,
                [this, kisiId] { rota::git(_b, kisi_rotalari::profil, this, kisiId); });
        yerlestir(_ozelGunKutusu, satir);
    }
}

void AnaSayfa::_degisiklikleriDoldur() {
    const std::vector<Kayit> hepsi = (*_ozet)["son_degisiklikler"].ogeler();
    QWidget* kutu = _degisiklikKutusu->parentWidget();
    bosalt(_degisiklikKutusu);
    const auto veri = _b.durum->veri();
    for (std::size_t i = 0; i < std::min<std::size_t>(3, hepsi.size()); ++i) {
        const Kayit& k = hepsi[i];
        auto* satir = new Dokunulur(kutu);
        satir->setObjectName(QStringLiteral("degisiklik_%1").arg(i));
        satir->setAccessibleName(k.alan("ozet"));
        auto* sd = new QVBoxLayout(satir);
        sd->setContentsMargins(0, 2, 0, 2);
        sd->setSpacing(2);
        auto* ozet = etiket(k.alan("ozet"), tema::sans(13.5), tema::renk::metin, satir,
                            QStringLiteral("degisiklikOzet"));
        ozet->setWordWrap(true);
        ozet->setMaximumHeight(2 * ozet->fontMetrics().lineSpacing());
        sd->addWidget(ozet);
        sd->addWidget(etiket(
            k.alan("kullanici") + QStringLiteral(" · ") + yardimci::zamanOnce(*_b.bicim, k.alan("zaman")),
            tema::sans(12), tema::renk::gri, satir, QStringLiteral("degisiklikKim")));
        // Only a person still in the tree has a profile to open.
        const qint64 id = k.kimlik("varlik_id");
        const bool acilir = k.alan("varlik") == u"kisi" && veri && veri->kisiVar(id);
        satir->basilabilirAta(acilir);
        if (acilir)
            connect(satir, &Dokunulur::tiklandi, this,
                    [this, id] { rota::git(_b, kisi_rotalari::profil, this, id); });
        yerlestir(_degisiklikKutusu, satir);
    }
}
