#include "ekranlar/agac/agac_ekrani.h"

#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/agac/agac_rotalari.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "ekranlar/misafir/misafir_rotalari.h"
#include "widgets/avatar.h"
#include "widgets/bos_durum.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/rozet.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"
#include "widgets/yuzen_dugme.h"

using namespace agac_duzen;

namespace {

QKeySequence kokTuslari() { return QKeySequence(Qt::CTRL | Qt::Key_F); }

// What the summary sheet's buttons ask for once it has closed.
const QString profilAc = QStringLiteral("profil");
const QString buradanBaslat = QStringLiteral("kok");
const QString akrabaOnek = QStringLiteral("akraba:");

}  // namespace

AgacEkrani::AgacEkrani(Baglam& b, bool misafirModu, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), misafirModu_(misafirModu), tuval_(kalici(new AgacTuvali)) {
    setObjectName(QStringLiteral("agacEkrani"));
    // The tree, its record (the role, the default root) and its data: all it shows of the state.
    connect(b_.durum, &Durum::agacDegisti, this, [this] {
        if (kuruldu()) guncelle();
    });
    connect(tuval_, &AgacTuvali::kartaDokunuldu, this, [this](qint64 kisi) {
        seciliAyarla(kisi);
        ozetGoster(kisi);
    });
    connect(tuval_, &AgacTuvali::ustDugmesineDokunuldu, this, &AgacEkrani::ustleriGoster);
    connect(tuval_, &AgacTuvali::gizliCipeDokunuldu, this, &AgacEkrani::kokYap);
    // A card's actions are all on its summary sheet: a right click (or the context-menu key)
    // opens the sheet as a tap does.
    connect(tuval_, &AgacTuvali::kartMenusuIstendi, this, [this](qint64 kisi) {
        seciliAyarla(kisi);
        ozetGoster(kisi);
    });
    // Ctrl+F goes to the root choice.
    kisayol::ekle(this, kokTuslari(), [this] {
        QPushButton* hedef = nullptr;
        for (const auto& c : std::as_const(cipler_))
            if (c && c->isVisible() && (!hedef || (c->isChecked() && !hedef->isChecked()))) hedef = c;
        if (hedef) hedef->setFocus(Qt::ShortcutFocusReason);
    });
    tuval_->installEventFilter(this);
}

std::optional<qint64> AgacEkrani::kokBul(const AgacVeri& veri, const Kayit& agac, const QString& secim,
                                         int kusakSayisi) {
    if (secim.startsWith(QLatin1String("kisi:"))) {
        bool tamam = false;
        const qint64 id = secim.mid(5).toLongLong(&tamam);
        if (tamam && veri.kisiVar(id)) return id;
    }
    if (secim.startsWith(QLatin1String("kol:"))) {
        const QString kolId = secim.mid(4);
        for (const Kayit& kol : veri.kollar()) {
            if (kol.alan("id") != kolId) continue;
            bool tamam = false;
            const qint64 id = kol.alan("kok_kisi_id").toLongLong(&tamam);
            if (tamam && veri.kisiVar(id)) return id;
            break;
        }
    }
    std::optional<qint64> taban;
    if (const auto ben = veri.benKisiId(); ben && veri.kisiVar(*ben))
        taban = *ben;
    else if (agac.icerir("kok_kisi_id") && agac["kok_kisi_id"].tamsayiMi() &&
             veri.kisiVar(agac.kimlik("kok_kisi_id")))
        taban = agac.kimlik("kok_kisi_id");
    else if (!veri.kisiler().empty())
        taban = veri.kisiler().front().kimlik("id");
    if (!taban) return std::nullopt;
    if (secim == QLatin1String("ben")) return taban;
    const QString hat = secim == QLatin1String("anne") ? QStringLiteral("anne") : QStringLiteral("baba");
    return veri.ustAta(*taban, hat, std::clamp(kusakSayisi - 2, 0, 10));
}

void AgacEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    duzen->addWidget(ustBarKur(sayfa));
    duzen->addWidget(ciplerKur(sayfa));

    auto* govde = new QWidget(sayfa);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(govde, 1);

    auto* bos =
        new BosDurum(tema::glif::soyAgaci, dil::ce(QStringLiteral("Ağaçta henüz kişi yok.")), nullptr, govde);
    bos->setObjectName(QStringLiteral("agacBos"));
    izgara->addWidget(bos, 0, 0);
    bos_ = bos;
    izgara->addWidget(tuval_, 0, 0);

    // The add button floats over the canvas at the trailing bottom corner.
    govde_ = govde;
    ekle_ = nullptr;
    // A new build writes the cards anew (the language, the name order) over the same layout.
    sahneEski_ = true;
}

void AgacEkrani::guncelle() {
    const auto veri = b_.durum->veri();
    const std::optional<qint64> kok =
        veri ? kokBul(*veri, b_.durum->agac(), kokSecimi_, kusakSayisi_) : std::nullopt;

    ciplerGuncelle();
    for (const auto& a : std::as_const(kusakEylemleri_))
        if (a) a->setChecked(a->data().toInt() == kusakSayisi_);
    ekleGuncelle();

    if (!kok) {
        tuval_->hide();
        bos_->show();
        sonDuzen_.reset();
        kaynak_.reset();
    } else {
        bos_->hide();
        tuval_->show();
        const qint64 kokId = kok.value_or(0);
        bool degisti = false;
        if (!kaynak_ || kaynak_->veri != veri || kaynak_->kok != kokId || kaynak_->kusak != kusakSayisi_)
            degisti = duzenAdimi(kokId);
        else if (sahneEski_)
            sahneKur();
        sahneEski_ = false;
        if (gorunumBekliyor_ || degisti) {
            gorunumBekliyor_ = false;
            std::optional<qint64> ortalanan;
            if (secili_ && !degisti && sonDuzen_->konum(*secili_)) ortalanan = secili_;
            // After the frame: the canvas has its size by then.
            auto duzen = sonDuzen_;
            QTimer::singleShot(0, this, [this, duzen, ortalanan] { gorunumUygula(duzen, ortalanan); });
        }
    }
    paylasGuncelle();
    if (ekle_) ekle_->raise();
}

void AgacEkrani::ekleGuncelle() {
    if (!govde_) return;
    if (!(b_.durum->rolSv() >= 2 || misafirModu_)) {
        delete ekle_.data();
        return;
    }
    if (ekle_) return;
    auto* ekle = new YuzenDugme(tema::glif::ekle, dil::ce(QStringLiteral("Üye ekle")), govde_);
    ekle->setObjectName(QStringLiteral("uyeEkleDugmesi"));
    // The tree's add is green, not the copper of the lists'.
    tema::turAta(ekle, tema::Tur::YuzenYesil);
    ekle->setIconSize(QSize(26, 26));
    connect(ekle, &QToolButton::clicked, this, &AgacEkrani::uyeEkle);
    ekle_ = ekle;
    ekle->show();
}

void AgacEkrani::paylasGuncelle() {
    if (paylas_) paylas_->setEnabled(sonDuzen_ && !paylasiliyor_);
}

QWidget* AgacEkrani::ustBarKur(QWidget* sayfa) {
    auto* bar = new UstBar(
        misafirModu_ ? dil::ce(QStringLiteral("Örnek ağaç")) : dil::ce(QStringLiteral("Aile Ağacım")), false,
        sayfa);
    bar->setObjectName(QStringLiteral("agacUstBar"));
    bar->baslik()->setObjectName(QStringLiteral("agacBaslik"));

    if (misafirModu_) {
        auto* cik = bar->dugmeEkle(QStringLiteral("misafirCikis"), tema::glif::cikis,
                                   dil::ce(QStringLiteral("Misafir modundan çık")));
        connect(cik, &QToolButton::clicked, this, &AgacEkrani::misafirdenCikildi);
    }

    auto* kusak = bar->dugmeEkle(QStringLiteral("kusakMenusu"), tema::glif::katmanlar,
                                 dil::ce(QStringLiteral("Kuşak sayısı")));
    kusak->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(kusak);
    auto* grup = new QActionGroup(menu);
    kusakEylemleri_.clear();
    for (int n = 2; n <= 8; ++n) {
        QAction* a = menu->addAction(
            dil::ce(QStringLiteral("{n} kuşak"), {{QStringLiteral("n"), QString::number(n)}}));
        a->setObjectName(QStringLiteral("kusak_%1").arg(n));
        a->setCheckable(true);
        a->setData(n);
        grup->addAction(a);
        kusakEylemleri_.append(a);
        connect(a, &QAction::triggered, this, [this, n] { kusakSayisiAyarla(n); });
    }
    tema::turAta(menu, tema::Tur::FerahMenu);
    kusak->setMenu(menu);

    paylas_ = bar->dugmeEkle(QStringLiteral("paylasDugmesi"), tema::glif::paylas,
                             dil::ce(QStringLiteral("Ağacı paylaş")));
    connect(paylas_, &QToolButton::clicked, this, &AgacEkrani::paylas);

    auto* sigdirD = bar->dugmeEkle(QStringLiteral("sigdirDugmesi"), tema::glif::sigdir,
                                   dil::ce(QStringLiteral("Ekrana sığdır")));
    connect(sigdirD, &QToolButton::clicked, this, &AgacEkrani::sigdir);

    auto* bul = bar->dugmeEkle(QStringLiteral("beniBulDugmesi"), tema::glif::konumum,
                               dil::ce(QStringLiteral("Beni bul")));
    connect(bul, &QToolButton::clicked, this, &AgacEkrani::beniBul);
    return bar;
}

QWidget* AgacEkrani::ciplerKur(QWidget* sayfa) {
    auto* alan = new KaydirmaSayfasi(sayfa, KaydirmaSayfasi::Yon::Yatay);
    alan->setObjectName(QStringLiteral("kokCipleri"));
    alan->setFixedHeight(52);
    cipDuzeni_ = alan->duzen();
    cipDuzeni_->setContentsMargins(12, 8, 12, 8);
    cipDuzeni_->setSpacing(8);
    cipDuzeni_->addStretch();
    cipIcerik_ = alan->icerik();
    cipler_.clear();
    cipSecenekleri_.clear();
    return alan;
}

void AgacEkrani::ciplerGuncelle() {
    if (!cipIcerik_) return;
    QList<std::pair<QString, QString>> secenekler{
        {dil::ce(QStringLiteral("Baba tarafı")), QStringLiteral("baba")},
        {dil::ce(QStringLiteral("Anne tarafı")), QStringLiteral("anne")},
        {dil::ce(QStringLiteral("Benden başla")), QStringLiteral("ben")},
    };
    if (const auto veri = b_.durum->veri())
        for (const Kayit& kol : veri->kollar())
            secenekler.append({kol.alan("ad"), QStringLiteral("kol:") + kol.alan("id")});
    // The branches come with the data: the chips are made again only when they differ.
    if (secenekler != cipSecenekleri_) {
        for (const auto& c : std::as_const(cipler_))
            if (c) {
                c->hide();
                c->deleteLater();  // the tap that got here may come from one of them
            }
        cipler_.clear();
        int sira = 0;
        for (const auto& [etiket, secim] : secenekler) {
            auto* cip = new Dugme(etiket, DugmeTuru::Cip, cipIcerik_);
            cip->setObjectName(QStringLiteral("kokCipi_") + secim);
            cip->setToolTip(kisayol::ipucu(etiket, kokTuslari()));
            const QString sec = secim;
            connect(cip, &QPushButton::clicked, this, [this, sec] { kokSecimiAyarla(sec); });
            cipDuzeni_->insertWidget(sira++, cip);
            cip->show();
            cipler_.append(cip);
        }
        cipSecenekleri_ = secenekler;
    }
    for (int i = 0; i < cipler_.size(); ++i)
        if (QPushButton* cip = cipler_[i]) cip->setChecked(cipSecenekleri_[i].second == kokSecimi_);
}

bool AgacEkrani::duzenAdimi(qint64 kok) {
    const auto veri = b_.durum->veri();
    gorunumBoyutu_ = tuval_->size();
    ++duzenSayisi_;
    sonDuzen_ = std::make_shared<const Duzen>(duzenHesapla(*veri, kok, kusakSayisi_));
    kaynak_ = DuzenKaynagi{veri, kok, kusakSayisi_};
    const QString imza = QStringLiteral("%1:%2:%3")
                             .arg(qsizetype(veri->kisiler().size()))
                             .arg(sonDuzen_->konumlar.size())
                             .arg(kok);
    const bool degisti = imza_ && *imza_ != imza;
    imza_ = imza;
    sahneKur();
    return degisti;
}

void AgacEkrani::sahneKur() {
    if (!kaynak_) return;
    auto sahne = std::make_shared<AgacSahnesi>(sonDuzen_, kaynak_->veri, *b_.bicim);
    sahne->seciliAyarla(secili_);
    tuval_->sahneAyarla(std::move(sahne));
}

void AgacEkrani::gorunumUygula(const std::shared_ptr<const Duzen>& duzen, std::optional<qint64> ortalanan) {
    auto uygula = [this, duzen, ortalanan] {
        gorunumBoyutu_ = tuval_->size();
        if (ortalanan) {
            if (const DugumKonum* k = duzen->konum(*ortalanan))
                tuval_->donusumAyarla(AgacTuvali::ortala(gorunumBoyutu_, duzen->sinir, *k));
        } else if (const auto t = AgacTuvali::sigdir(gorunumBoyutu_, duzen->sinir)) {
            tuval_->donusumAyarla(*t);
        }
    };
    if (tuval_->width() <= 0 || tuval_->height() <= 0 || !tuval_->isVisible()) {
        bekleyenGorunum_ = uygula;
        return;
    }
    bekleyenGorunum_ = nullptr;
    uygula();
}

bool AgacEkrani::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == tuval_ && (olay->type() == QEvent::Resize || olay->type() == QEvent::Show)) {
        gorunumBoyutu_ = tuval_->size();
        if (bekleyenGorunum_ && !tuval_->size().isEmpty() && tuval_->isVisible()) {
            auto f = std::move(bekleyenGorunum_);
            bekleyenGorunum_ = nullptr;
            f();
        }
    }
    return Ekran::eventFilter(nesne, olay);
}

void AgacEkrani::kokSecimiAyarla(const QString& secim) {
    kokSecimi_ = secim;
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

void AgacEkrani::kusakSayisiAyarla(int n) {
    kusakSayisi_ = std::clamp(n, 2, 8);
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

void AgacEkrani::kokYap(qint64 kisiId) { kokSecimiAyarla(QStringLiteral("kisi:") + QString::number(kisiId)); }

void AgacEkrani::seciliAyarla(std::optional<qint64> kisiId) {
    secili_ = kisiId;
    if (auto* s = tuval_->sahne()) {
        s->seciliAyarla(kisiId);
        tuval_->update();
    }
}

void AgacEkrani::sigdir() {
    if (!sonDuzen_) return;
    gorunumBoyutu_ = tuval_->size();
    if (const auto t = AgacTuvali::sigdir(gorunumBoyutu_, sonDuzen_->sinir)) tuval_->donusumAyarla(*t);
}

void AgacEkrani::ortala(const DugumKonum& kart) {
    gorunumBoyutu_ = tuval_->size();
    tuval_->donusumAyarla(AgacTuvali::ortala(gorunumBoyutu_, sonDuzen_ ? sonDuzen_->sinir : Sinir{}, kart));
}

void AgacEkrani::beniBul() {
    const auto veri = b_.durum->veri();
    const std::optional<qint64> ben = veri ? veri->benKisiId() : std::nullopt;
    if (!ben) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Ağaçta sizi gösteren profil seçilmemiş.")), true);
        return;
    }
    if (sonDuzen_) {
        if (const DugumKonum* k = sonDuzen_->konum(*ben)) {
            seciliAyarla(*ben);
            ortala(*k);
            return;
        }
    }
    kokSecimi_ = QStringLiteral("baba");
    seciliAyarla(*ben);
    gorunumBekliyor_ = true;
    if (kuruldu()) guncelle();
}

void AgacEkrani::ustleriGoster(qint64 kisiId) {
    const auto veri = b_.durum->veri();
    if (!veri) return;
    std::vector<qint64> adaylar;
    for (const auto& [id, bag] : veri->ebeveynler(kisiId))
        if (bag != QLatin1String("uvey") && bag != QLatin1String("koruyucu")) adaylar.push_back(id);
    if (adaylar.empty()) return;
    const auto erkek = std::find_if(adaylar.begin(), adaylar.end(), [&](qint64 id) {
        return veri->kisiById(id).alan("cinsiyet") == QLatin1String("E");
    });
    kokYap(erkek != adaylar.end() ? *erkek : adaylar.front());
}

void AgacEkrani::uyeEkle() {
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Üye ekle")));
        return;
    }
    rota::git(b_, kisi_rotalari::form, this, KisiFormIstegi{secili_, {}});
}

void AgacEkrani::akrabaEkle(qint64 kisiId, const QString& iliski) {
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Akraba ekle")));
        return;
    }
    rota::git(b_, kisi_rotalari::form, this, KisiFormIstegi{kisiId, iliski});
}

void AgacEkrani::paylas() {
    if (paylasiliyor_ || !sonDuzen_) return;
    if (misafirModu_) {
        rota::git(b_, misafir_rotalari::kilit, this, dil::ce(QStringLiteral("Ağacı paylaş")));
        return;
    }
    rota::git(b_, agac_rotalari::agacResmi, this, AgacResmiIstegi{this, b_.durum->agac().alan("ad")});
}

void AgacEkrani::paylasiliyorAyarla(bool p) {
    if (paylasiliyor_ == p) return;
    paylasiliyor_ = p;
    paylasGuncelle();
}

void AgacEkrani::ozetGoster(qint64 kisiId) {
    const auto veri = b_.durum->veri();
    if (!veri || !veri->kisiVar(kisiId)) return;
    const Kayit& kisi = veri->kisiById(kisiId);
    const QString akrAd = veri->akrAd(kisiId), aciklama = veri->akrAciklama(kisiId);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("agacOzet"));
    icerik->setAutoFillBackground(true);
    QPalette zemin = icerik->palette();
    zemin.setColor(QPalette::Window, tema::renk::krem);
    icerik->setPalette(zemin);
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(18, 8, 18, 18);
    d->setSpacing(0);

    auto* satir = new QHBoxLayout;
    auto* avatar = new Avatar(*b_.bicim, kisi, 30, false, icerik);
    avatar->setObjectName(QStringLiteral("ozetAvatar"));
    satir->addWidget(avatar, 0, Qt::AlignTop);
    satir->addSpacing(12);
    auto* sutun = new QVBoxLayout;
    auto* ad = new Yazi(yardimci::adSoyad(*b_.bicim, kisi), tema::Rol::KartBasligi, icerik);
    ad->setWordWrap(true);
    ad->setObjectName(QStringLiteral("ozetAd"));
    sutun->addWidget(ad);
    QString akrabalik;
    if (kisi.bayrak("kendisi")) {
        akrabalik = dil::ce(QStringLiteral("Siz"));
    } else if (!akrAd.isEmpty() && veri->akrTur(kisiId) != QLatin1String("yok")) {
        akrabalik = akrAd;
        if (!aciklama.isEmpty() && !aciklama.toLower().startsWith(akrAd.toLower()))
            akrabalik += QStringLiteral(" · ") + aciklama;
    }
    if (!akrabalik.isEmpty()) {
        auto* a = new Yazi(akrabalik, tema::Rol::Vurgu, icerik);
        a->setWordWrap(true);
        a->renkAta(tema::renk::cimen);
        a->setObjectName(QStringLiteral("ozetAkrabalik"));
        sutun->addWidget(a);
    }
    auto* yillar = new Yazi(yardimci::yillar(kisi), tema::Rol::Govde, icerik);
    yillar->setWordWrap(true);
    yillar->renkAta(tema::renk::gri);
    sutun->addWidget(yillar);
    satir->addLayout(sutun, 1);
    d->addLayout(satir);
    if (Rozet* rozet = yardimci::onayRozet(kisi, icerik)) {
        rozet->setObjectName(QStringLiteral("ozetOnay"));
        d->addSpacing(8);
        d->addWidget(rozet, 0, Qt::AlignLeading);
    }
    d->addSpacing(14);

    auto sonuclu = [icerik](QPushButton* b, const QString& sonuc) {
        QObject::connect(b, &QPushButton::clicked, icerik, [b, sonuc] { Gezgin::kapat(b, sonuc); });
    };
    auto* profil = new Dugme(dil::ce(QStringLiteral("Profili aç")), DugmeTuru::Dolu, icerik);
    profil->setIcon(tema::ikon(tema::glif::kisi, tema::renk::beyaz));
    profil->setObjectName(QStringLiteral("ozetProfil"));
    sonuclu(profil, profilAc);
    d->addWidget(profil);

    if (b_.durum->rolSv() >= 2 || misafirModu_) {
        d->addSpacing(12);
        auto* baslik = new Yazi(dil::ce(QStringLiteral("Akraba ekle")), tema::Rol::Vurgu, icerik);
        baslik->setWordWrap(true);
        d->addWidget(baslik);
        d->addSpacing(6);
        auto* dugmeler = new QHBoxLayout;
        dugmeler->setSpacing(8);
        const std::pair<const char*, const char*> iliskiler[] = {{dil::metin("Baba"), "baba"},
                                                                 {dil::metin("Anne"), "anne"},
                                                                 {dil::metin("Eş"), "es"},
                                                                 {dil::metin("Çocuk"), "cocuk"},
                                                                 {dil::metin("Kardeş"), "kardes"}};
        for (const auto& [metin, anahtar] : iliskiler) {
            auto* b = new Dugme(QStringLiteral("+ ") + dil::ce(QString::fromUtf8(metin)), DugmeTuru::Cizgili,
                                icerik);
            b->setObjectName(QStringLiteral("ozetAkraba_") + QLatin1String(anahtar));
            sonuclu(b, akrabaOnek + QLatin1String(anahtar));
            dugmeler->addWidget(b);
        }
        dugmeler->addStretch();
        d->addLayout(dugmeler);
    }
    d->addSpacing(8);
    auto* baslat = new Dugme(dil::ce(QStringLiteral("Ağacı bu kişiden başlat")), DugmeTuru::Metin, icerik);
    baslat->setIcon(tema::ikon(tema::glif::agac));
    baslat->setObjectName(QStringLiteral("ozetBaslat"));
    sonuclu(baslat, buradanBaslat);
    d->addWidget(baslat, 0, Qt::AlignLeading);

    gorev::baslat([](Bekci<AgacEkrani> self, Baglam& b, QWidget* icerik, qint64 kisiId) -> QCoro::Task<> {
        const QVariant sonuc = co_await b.sunum->altPanel(icerik);
        if (!self) co_return;
        const QString s = sonuc.toString();
        if (s == profilAc) {
            if (self->misafirModu_)
                rota::git(b, misafir_rotalari::profil, self.get(), kisiId);
            else
                rota::git(b, kisi_rotalari::profil, self.get(), kisiId);
        } else if (s == buradanBaslat) {
            self->kokYap(kisiId);
        } else if (s.startsWith(akrabaOnek)) {
            self->akrabaEkle(kisiId, s.mid(akrabaOnek.size()));
        }
    }(Bekci<AgacEkrani>(this), b_, icerik, kisiId));
}
