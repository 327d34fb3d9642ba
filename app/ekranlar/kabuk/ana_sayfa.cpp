#include "core/bicim.h"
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
#include <exception>

#include "core/api.h"
#include "core/yardimci_geri.h"
#include "widgets/avatar.h"
#include "widgets/bolum.h"
#include "widgets/ust_bar.h"
#include "core/api_hata.h"
#include "core/bekci.h"
#include "core/dil.h"
#include "core/durum.h"
#include "core/ekran_acicilar.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/sunum.h"
#include "core/tema.h"
#include "core/yardimci.h"
#include "widgets/dokunulur.h"
#include "widgets/sayi_rozeti.h"
#include "widgets/tn_logo.h"

namespace ana_sayfa {
AnaSayfaYapicilari& yapicilar() {
    static AnaSayfaYapicilari y;
    return y;
}
}  // namespace ana_sayfa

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

QWidget* bolum(const QString& baslik, QWidget* icerik, QPushButton* eylem, QWidget* ebeveyn, const QString& ad) {
    auto* b = new Bolum(baslik, icerik, eylem, ebeveyn);
    b->setObjectName(ad);
    return b;
}

qint64 sayi(const Kayit& k, std::string_view anahtar) { return k.kimlik(anahtar); }

}  // namespace

AnaSayfa::AnaSayfa(Durum* durum, QWidget* ebeveyn) : Ekran(ebeveyn), _durum(durum) {
    setObjectName(QStringLiteral("anaSayfa"));
    if (const auto& yap = ana_sayfa::yapicilar().durumSerit) _durumSerit = kalici(yap(durum));
    if (Api* api = Api::i())
        connect(api, &Api::aniDegisti, this, [this] {
            if (_yukluAgacId) gorev::baslat(_yukle());
        });
    connect(_durum, &Durum::degisti, this, &AnaSayfa::_agacKontrol);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, [this] { gorev::baslat(yenile()); });
    _agacKontrol();
}

void AnaSayfa::_agacKontrol() {
    const auto agacId = _durum->agacId();
    if (_yukluAgacId != agacId) {
        // Another tree: its counters are never shown under the old tree's name.
        _ozet.reset();
        _yukluAgacId = agacId;
        if (agacId) QTimer::singleShot(0, this, [this] { gorev::baslat(_yukle()); });
    }
    yenidenKur();
}

QCoro::Task<void> AnaSayfa::_yukle() {
    const auto istenen = _durum->agacId();
    if (!istenen) co_return;
    _yukluAgacId = istenen;
    Api* api = Api::i();
    auto self = Bekci(this);
    const Sorgu sorgu{{QStringLiteral("agac_id"), *istenen}};
    auto ozetIstegi = api->get(QStringLiteral("ozet"), sorgu);
    auto aniIstegi = api->get(QStringLiteral("ani_ozet"), sorgu);
    std::exception_ptr hata;
    Kayit ozetCevap, aniCevap;
    try {
        ozetCevap = co_await std::move(ozetIstegi);
    } catch (...) {
        hata = std::current_exception();
    }
    try {
        aniCevap = co_await std::move(aniIstegi);
    } catch (...) {
        if (!hata) hata = std::current_exception();
    }
    if (!self) co_return;
    // Answers for a tree the user has left meanwhile belong to no screen.
    if (_durum->agacId() != istenen) co_return;
    if (hata) {
        try {
            std::rethrow_exception(hata);
        } catch (const std::exception& e) {
            yardimci::hataGoster(this, e);
        } catch (...) {
        }
        co_return;
    }
    _ozet = Kayit::deger(ozetCevap["ozet"].json());
    _aniOzet = aniCevap;
    yenidenKur();
}

QCoro::Task<void> AnaSayfa::yenile() {
    if (_yenileniyor) co_return;
    auto self = Bekci(this);
    MesgulTutucu mesgul(this, _yenileniyor, [this] { yenidenKur(); });
    if (_durumSerit && _durumSerit->metaObject()->indexOfMethod("yukle()") >= 0)
        QMetaObject::invokeMethod(_durumSerit, "yukle");
    gorev::baslat(_durum->mesajSay());
    co_await _durum->yenile();
    if (!self) co_return;
    co_await _yukle();
}

void AnaSayfa::_calistir(const Eylem& eylem) {
    if (eylem.sekme >= 0)
        Q_EMIT sekmeIstendi(eylem.sekme);
    else
        ekran_acicilar::ac(eylem.ad, this, eylem.arguman);
}

void AnaSayfa::_mesajlariAc() {
    Gezgin* g = Gezgin::kok();
    const int once = g ? g->derinlik() : 0;
    if (!ekran_acicilar::ac(ekran_acicilar::ad::mesajlar, this)) return;
    // The inbox may have read messages: count again once it closes, while this screen lives.
    if (g && g->derinlik() > once)
        connect(g->ust(), &QObject::destroyed, this, [this] { gorev::baslat(_durum->mesajSay()); });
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

    auto* kaydirma = new QScrollArea(govde);
    kaydirma->setObjectName(QStringLiteral("anaListe"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    ld->addWidget(etiket(_durum->agac().alan("ad"), italik, tema::renk::gri, liste, QStringLiteral("agacAdi")));
    ld->addSpacing(14);

    // 4. The user's own record waits for their approval.
    if (const auto veri = _durum->veri(); veri && veri->benKisiId() && veri->kisiVar(*veri->benKisiId())) {
        const qint64 ben = *veri->benKisiId();
        if (veri->kisiById(ben).alan("onay_durum") != u"onaylandi") {
            auto* istem = _istem(dil::ce(QStringLiteral("Profiliniz onay bekliyor — bilgilerinizi kontrol edip onaylayın.")),
                                 true, QStringLiteral("profilIstemi"), liste);
            connect(static_cast<Dokunulur*>(istem), &Dokunulur::tiklandi, this,
                    [this, ben] { _calistir({-1, ekran_acicilar::ad::kisiProfil, ben}); });
            ld->addWidget(istem);
            ld->addSpacing(10);
        }
    }

    // 5. Until the summary is in, a spinner.
    if (!_ozet) {
        auto* donen = new QProgressBar(liste);
        donen->setObjectName(QStringLiteral("ozetYukleniyor"));
        donen->setRange(0, 0);
        donen->setTextVisible(false);
        donen->setFixedWidth(160);
        donen->setAccessibleName(dil::ce(QStringLiteral("Yükleniyor")));
        ld->addSpacing(24);
        ld->addWidget(donen, 0, Qt::AlignHCenter);
    } else {
        ld->addWidget(_karolar(liste));
        ld->addSpacing(14);
        _gorevler(ld, liste);
        auto* tumu = new QPushButton(dil::ce(QStringLiteral("Tümü")));
        tumu->setObjectName(QStringLiteral("tumAnilar"));
        connect(tumu, &QPushButton::clicked, this, [this] { _calistir({3, {}, {}}); });
        ld->addWidget(bolum(dil::ce(QStringLiteral("Son anılar")), _sonAnilar(liste), tumu, liste,
                            QStringLiteral("bolum_son_anilar")));
        ld->addSpacing(12);
        ld->addWidget(bolum(dil::ce(QStringLiteral("Yaklaşan özel günler")), _ozelGunler(liste), nullptr, liste,
                            QStringLiteral("bolum_ozel_gunler")));
        ld->addSpacing(12);
        ld->addWidget(bolum(dil::ce(QStringLiteral("Son değişiklikler")), _sonDegisiklikler(liste), nullptr, liste,
                            QStringLiteral("bolum_son_degisiklikler")));
    }
    // Room below the last entry, so the floating button never covers it.
    ld->addSpacing(90);
    ld->addStretch();
    kaydirma->setWidget(liste);
    gd->addWidget(kaydirma, 1);
    izgara->addWidget(govde, 0, 0);

    if (_durum->rolSv() >= 2) {
        auto* ekle = new QPushButton(tema::ikon(glif::kisiEkle, tema::renk::beyaz), dil::ce(QStringLiteral("Üye ekle")), sayfa);
        ekle->setObjectName(QStringLiteral("uyeEkle"));
        ekle->setIconSize(QSize(20, 20));
        ekle->setFont(tema::sans(14, 600));
        ekle->setCursor(Qt::PointingHandCursor);
        ekle->setStyleSheet(QStringLiteral("QPushButton#uyeEkle { background: %1; color: white; border: none;"
                                           " border-radius: 16px; padding: 12px 18px; margin: 16px; }")
                                .arg(tema::renk::bakir.name()));
        // A new person: no record, no target, no relation, every mode off.
        connect(ekle, &QPushButton::clicked, this, [this] { _calistir({-1, ekran_acicilar::ad::kisiForm, {}}); });
        izgara->addWidget(ekle, 0, 0, Qt::AlignBottom | Qt::AlignTrailing);
    }
}

QWidget* AnaSayfa::_ustBar(QWidget* ebeveyn) {
    auto* bar = new UstBar(QStringLiteral("Tarnelo"), false, ebeveyn);
    bar->duzen()->insertWidget(0, new TnLogo(30, tema::renk::yesil, bar));
    bar->duzen()->insertSpacing(1, 8);

    auto* yenileD = bar->dugmeEkle(QStringLiteral("yenile"), tema::glif::yenile, dil::ce(QStringLiteral("Yenile")));
    yenileD->setEnabled(!_yenileniyor);
    yenileD->setFixedSize(40, 40);
    connect(yenileD, &QToolButton::clicked, this, [this] { gorev::baslat(yenile()); });

    auto* mesajlar = bar->dugmeEkle(QStringLiteral("mesajlar"), glif::sohbetBalonu, dil::ce(QStringLiteral("Mesajlar")));
    mesajlar->setFixedSize(40, 40);
    auto* mesajRozeti = new SayiRozeti(mesajlar);
    mesajRozeti->setObjectName(QStringLiteral("mesajRozeti"));
    mesajRozeti->sayiAta(_durum->mesajSayisi());
    connect(mesajlar, &QToolButton::clicked, this, &AnaSayfa::_mesajlariAc);

    auto* bildirimler = bar->dugmeEkle(QStringLiteral("bildirimler"), tema::glif::bildirim, dil::ce(QStringLiteral("Bildirimler")));
    bildirimler->setFixedSize(40, 40);
    auto* bildirimRozeti = new SayiRozeti(bildirimler);
    bildirimRozeti->setObjectName(QStringLiteral("bildirimRozeti"));
    bildirimRozeti->sayiAta(_durum->bildirimSayisi());
    connect(bildirimler, &QToolButton::clicked, this,
            [this] { ekran_acicilar::ac(ekran_acicilar::ad::bildirimler, this); });
    return bar;
}

QWidget* AnaSayfa::_istem(const QString& metin, bool amber, const QString& ad, QWidget* ebeveyn) {
    auto* istem = new Dokunulur(ebeveyn);
    istem->setObjectName(ad);
    istem->setAccessibleName(metin);
    const QColor yazi = amber ? kAmber : tema::renk::yesil;
    const QColor zemin = amber ? kSolukSari : tema::renk::acikYesil;
    istem->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(ad, zemin.name()));
    auto* d = new QHBoxLayout(istem);
    d->setContentsMargins(14, 12, 10, 12);
    auto* l = etiket(metin, tema::sans(14, 600), yazi, istem, QStringLiteral("istemMetni"));
    l->setWordWrap(true);
    d->addWidget(l, 1);
    d->addWidget(ikonEtiketi(glif::ileri, 20, yazi, istem));
    return istem;
}

QWidget* AnaSayfa::_karolar(QWidget* ebeveyn) {
    const Kayit& o = *_ozet;
    const qint64 anilar = _aniOzet["son_anilar"].boyut();
    struct Karo {
        QString deger;
        QString etiket;
        char32_t ikon;
        Eylem eylem;
    };
    namespace ad = ekran_acicilar::ad;
    const QList<Karo> karolar = {
        {o.metin("kisi", QStringLiteral("0")), dil::ce(QStringLiteral("kişi")), tema::glif::kisiler, {2, {}, {}}},
        {o.metin("kusak", QStringLiteral("0")), dil::ce(QStringLiteral("kuşak")), tema::glif::soyAgaci, {1, {}, {}}},
        {anilar < 4 ? QString::number(anilar) : QStringLiteral("4+"), dil::ce(QStringLiteral("anı")), glif::album, {3, {}, {}}},
        {o.metin("yasayan", QStringLiteral("0")), dil::ce(QStringLiteral("yaşayan")), glif::yaprak,
         {-1, ad::kisiler, QStringLiteral("yasayan")}},
        {o.metin("vefat", QStringLiteral("0")), dil::ce(QStringLiteral("vefat etmiş")), glif::cicek,
         {-1, ad::kisiler, QStringLiteral("vefat")}},
        {o.metin("uye", QStringLiteral("0")), dil::ce(QStringLiteral("üye")), glif::grup, {-1, ad::uyeler, {}}},
    };
    auto* izgara = new QWidget(ebeveyn);
    izgara->setObjectName(QStringLiteral("karolar"));
    auto* g = new QGridLayout(izgara);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(8);
    for (int i = 0; i < karolar.size(); ++i) {
        const Karo& k = karolar[i];
        auto* karo = new Dokunulur(izgara);
        karo->setObjectName(QStringLiteral("karo_%1").arg(i + 1));
        tema::turAta(karo, tema::Tur::Kart);
        karo->setAccessibleName(k.deger + u' ' + k.etiket);
        auto* d = new QVBoxLayout(karo);
        d->setContentsMargins(12, 12, 12, 12);
        d->setSpacing(4);
        auto* ust = new QHBoxLayout;
        ust->addWidget(ikonEtiketi(k.ikon, 20, tema::renk::yesil, karo));
        ust->addStretch();
        ust->addWidget(ikonEtiketi(glif::ileri, 14, tema::renk::gri, karo));
        d->addLayout(ust);
        d->addWidget(etiket(k.deger, tema::serif(20, 700), tema::renk::metin, karo, QStringLiteral("karoDeger")));
        d->addWidget(etiket(k.etiket, tema::sans(12), tema::renk::gri, karo, QStringLiteral("karoEtiket")));
        d->addStretch();
        const Eylem eylem = k.eylem;
        connect(karo, &Dokunulur::tiklandi, this, [this, eylem] { _calistir(eylem); });
        g->addWidget(karo, i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c) g->setColumnStretch(c, 1);
    return izgara;
}

void AnaSayfa::_gorevler(QLayout* duzen, QWidget* ebeveyn) {
    const Kayit& o = *_ozet;
    namespace ad = ekran_acicilar::ad;
    auto n = [](qint64 x) { return dil::Degerler{{QStringLiteral("n"), QString::number(x)}}; };
    struct Gorev {
        bool kosul;
        QString metin;
        Eylem eylem;
    };
    const qint64 etiket = sayi(_aniOzet, "bekleyen_etiket");
    const qint64 duzeltme = sayi(o, "duzeltme_bekleyen");
    const qint64 soru = sayi(_aniOzet, "acik_soru");
    const QList<Gorev> gorevler = {
        {etiket > 0, dil::ce(QStringLiteral("{n} anıda etiketlendiniz — onayınız bekleniyor"), n(etiket)),
         {-1, ad::etiketlerim, {}}},
        {duzeltme > 0, dil::ce(QStringLiteral("{n} düzeltme talebi karar bekliyor"), n(duzeltme)), {-1, ad::onaylar, {}}},
        {soru > 0, dil::ce(QStringLiteral("{n} soru aile büyüklerinin cevabını bekliyor"), n(soru)), {-1, ad::sorular, {}}},
        {sayi(o, "kisi") < 3, dil::ce(QStringLiteral("Anne, baba ve eşinizi ekleyerek başlayın")), {1, {}, {}}},
        {_durum->rolSv() >= 3 && sayi(o, "uye") < 2,
         dil::ce(QStringLiteral("Akrabalarınızı davet edin — her kişi kendi bilgisini onaylasın")), {-1, ad::uyeler, {}}},
    };
    int sira = 0;
    for (const Gorev& g : gorevler) {
        if (!g.kosul) continue;
        auto* istem = static_cast<Dokunulur*>(_istem(g.metin, false, QStringLiteral("gorev_%1").arg(sira++), ebeveyn));
        const Eylem eylem = g.eylem;
        connect(istem, &Dokunulur::tiklandi, this, [this, eylem] { _calistir(eylem); });
        duzen->addWidget(istem);
        if (auto* kutu = qobject_cast<QVBoxLayout*>(duzen)) kutu->addSpacing(10);
    }
}

QWidget* AnaSayfa::_sonAnilar(QWidget* ebeveyn) {
    const std::vector<Kayit> anilar = _aniOzet["son_anilar"].ogeler();
    if (anilar.empty())
        return griMetin(dil::ce(QStringLiteral("Henüz anı yok. Anılar sekmesinden ilk anıyı ekleyin.")), ebeveyn,
                        QStringLiteral("anilarBos"));
    auto* kaydirma = new QScrollArea(ebeveyn);
    kaydirma->setObjectName(QStringLiteral("anilarSeridi"));
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kaydirma->setWidgetResizable(true);
    auto* serit = new QWidget;
    serit->setAutoFillBackground(false);
    auto* d = new QHBoxLayout(serit);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(10);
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
        if (medya.boyut() > 0 && ana_sayfa::yapicilar().medyaKucuk) resim = ana_sayfa::yapicilar().medyaKucuk(medya[0]);
        if (!resim) {
            auto* zemin = new QLabel;
            zemin->setObjectName(QStringLiteral("aniZemin"));
            zemin->setAlignment(Qt::AlignCenter);
            zemin->setStyleSheet(QStringLiteral("QLabel#aniZemin { background: %1; border-radius: 10px; }").arg(tema::renk::kum.name()));
            if (medya.boyut() == 0) zemin->setPixmap(tema::ikonResmi(tema::glif::kitap, 28, tema::renk::yesil));
            resim = zemin;
        }
        resim->setParent(kart);
        resim->setFixedSize(130, 88);
        kd->addWidget(resim);
        auto* baslik = etiket({}, tema::sans(13, 600), tema::renk::metin, kart, QStringLiteral("aniBaslik"));
        baslik->setText(baslik->fontMetrics().elidedText(ani.alan("baslik"), Qt::ElideRight, 130));
        kd->addWidget(baslik);
        const QString tarih = ani.alan("tarih");
        if (!tarih.isEmpty()) kd->addWidget(etiket(tarih.left(4), tema::sans(12), tema::renk::gri, kart, QStringLiteral("aniYil")));
        kd->addStretch();
        const qint64 id = ani.kimlik("id");
        connect(kart, &Dokunulur::tiklandi, this, [this, id] { _calistir({-1, ekran_acicilar::ad::aniDetay, id}); });
        d->addWidget(kart);
    }
    d->addStretch();
    kaydirma->setWidget(serit);
    kaydirma->setFixedHeight(130 + 12);
    return kaydirma;
}

QWidget* AnaSayfa::_ozelGunler(QWidget* ebeveyn) {
    const std::vector<Kayit> gunler = (*_ozet)["yaklasan"].ogeler();
    if (gunler.empty())
        return griMetin(dil::ce(QStringLiteral("Önümüzdeki 30 günde özel gün yok.")), ebeveyn, QStringLiteral("ozelGunBos"));
    const auto veri = _durum->veri();
    auto* kutu = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    int sira = 0;
    for (const Kayit& g : gunler) {
        const qint64 kisiId = g.kimlik("kisi_id");
        const QString yil = g.alan("yil");
        const QString tur = g.alan("tur") == u"dogum_gunu"
                                ? dil::ce(QStringLiteral("🎂 {n}. doğum günü"), {{QStringLiteral("n"), yil}})
                                : dil::ce(QStringLiteral("🕯 {n}. vefat yıl dönümü"), {{QStringLiteral("n"), yil}});
        const qint64 gun = g.kimlik("gun");
        const QString kalan = gun == 0 ? dil::ce(QStringLiteral("Bugün"))
                                       : dil::ce(QStringLiteral("{n} gün"), {{QStringLiteral("n"), QString::number(gun)}});
        auto* satir = new Dokunulur(kutu);
        satir->setObjectName(QStringLiteral("ozelGun_%1").arg(sira++));
        satir->setAccessibleName(g.alan("ad") + u' ' + tur);
        auto* sd = new QHBoxLayout(satir);
        sd->setContentsMargins(0, 4, 0, 4);
        sd->setSpacing(10);
        const Kayit kisi = veri && veri->kisiVar(kisiId) ? veri->kisiById(kisiId) : Kayit();
        sd->addWidget(new Avatar(kisi, 18, false, satir));
        auto* metinler = new QVBoxLayout;
        metinler->setSpacing(2);
        metinler->addWidget(etiket(g.alan("ad"), tema::sans(14, 600), tema::renk::metin, satir, QStringLiteral("gunAd")));
        metinler->addWidget(etiket(tur, tema::sans(12.5), tema::renk::gri, satir, QStringLiteral("gunTur")));
        sd->addLayout(metinler, 1);
        sd->addWidget(etiket(kalan, tema::sans(13, 600), tema::renk::metin, satir, QStringLiteral("gunKalan")));
        connect(satir, &Dokunulur::tiklandi, this, [this, kisiId] { _calistir({-1, ekran_acicilar::ad::kisiProfil, kisiId}); });
        d->addWidget(satir);
    }
    return kutu;
}

QWidget* AnaSayfa::_sonDegisiklikler(QWidget* ebeveyn) {
    const std::vector<Kayit> hepsi = (*_ozet)["son_degisiklikler"].ogeler();
    auto* kutu = new QWidget(ebeveyn);
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(8);
    const auto veri = _durum->veri();
    for (std::size_t i = 0; i < std::min<std::size_t>(3, hepsi.size()); ++i) {
        const Kayit& k = hepsi[i];
        auto* satir = new Dokunulur(kutu);
        satir->setObjectName(QStringLiteral("degisiklik_%1").arg(i));
        satir->setAccessibleName(k.alan("ozet"));
        auto* sd = new QVBoxLayout(satir);
        sd->setContentsMargins(0, 2, 0, 2);
        sd->setSpacing(2);
        auto* ozet = etiket(k.alan("ozet"), tema::sans(13.5), tema::renk::metin, satir, QStringLiteral("degisiklikOzet"));
        ozet->setWordWrap(true);
        ozet->setMaximumHeight(2 * ozet->fontMetrics().lineSpacing());
        sd->addWidget(ozet);
        sd->addWidget(etiket(k.alan("kullanici") + QStringLiteral(" · ") + yardimci::zamanOnce(Bicim::i(), k.alan("zaman")),
                             tema::sans(12), tema::renk::gri, satir, QStringLiteral("degisiklikKim")));
        // Only a person still in the tree has a profile to open.
        const qint64 id = k.kimlik("varlik_id");
        const bool acilir = k.alan("varlik") == u"kisi" && veri && veri->kisiVar(id);
        satir->basilabilirAta(acilir);
        if (acilir)
            connect(satir, &Dokunulur::tiklandi, this, [this, id] { _calistir({-1, ekran_acicilar::ad::kisiProfil, id}); });
        d->addWidget(satir);
    }
    return kutu;
}
