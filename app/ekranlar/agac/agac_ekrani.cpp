#include "core/bicim.h"
#include "ekranlar/agac/agac_ekrani.h"

#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "agac/agac_sahnesi.h"
#include "agac/agac_tuvali.h"
#include "core/agac_veri.h"
#include "core/bekci.h"
#include "core/dil.h"
#include "core/durum.h"
#include "core/ekran_acicilar.h"
#include "core/gezgin.h"
#include "core/gorev.h"
#include "core/sunum.h"
#include "core/tema.h"
#include "widgets/ust_bar.h"
#include "core/yardimci.h"
#include "widgets/avatar.h"
#include "widgets/rozet.h"

using namespace agac_duzen;

namespace {

QLabel* yaziEtiketi(const QString& metin, const QFont& yazi, const QColor& renk, QWidget* ebeveyn) {
    auto* l = new QLabel(metin, ebeveyn);
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, renk);
    l->setPalette(p);
    return l;
}

// What the summary sheet's buttons ask for once it has closed.
const QString profilAc = QStringLiteral("profil");
const QString buradanBaslat = QStringLiteral("kok");
const QString akrabaOnek = QStringLiteral("akraba:");

}  // namespace

AgacEkrani::AgacEkrani(Durum* durum, bool misafirModu, QWidget* ebeveyn)
    : Ekran(ebeveyn), durum_(durum), misafirModu_(misafirModu), tuval_(kalici(new AgacTuvali)) {
    setObjectName(QStringLiteral("agacEkrani"));
    connect(durum_, &Durum::degisti, this, [this] { yenidenKur(); });
    connect(tuval_, &AgacTuvali::kartaDokunuldu, this, [this](qint64 kisi) {
        seciliAyarla(kisi);
        ozetGoster(kisi);
    });
    connect(tuval_, &AgacTuvali::ustDugmesineDokunuldu, this, &AgacEkrani::ustleriGoster);
    connect(tuval_, &AgacTuvali::gizliCipeDokunuldu, this, &AgacEkrani::kokYap);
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
    else if (agac.icerir("kok_kisi_id") && agac["kok_kisi_id"].tamsayiMi() && veri.kisiVar(agac.kimlik("kok_kisi_id")))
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

    const auto veri = durum_->veri();
    const std::optional<qint64> kok = veri ? kokBul(*veri, durum_->agac(), kokSecimi_, kusakSayisi_) : std::nullopt;

    duzen->addWidget(ustBarKur(sayfa, kok.has_value()));
    duzen->addWidget(ciplerKur(sayfa));

    auto* govde = new QWidget(sayfa);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(govde, 1);

    if (!kok) {
        tuval_->hide();
        sonDuzen_.reset();
        auto* bos = new QWidget(govde);
        bos->setObjectName(QStringLiteral("agacBos"));
        auto* b = new QVBoxLayout(bos);
        b->addStretch();
        auto* ikon = new QLabel(bos);
        ikon->setPixmap(tema::ikonResmi(tema::glif::soyAgaci, 48, tema::renk::ada));
        ikon->setAlignment(Qt::AlignCenter);
        b->addWidget(ikon);
        auto* metin = yaziEtiketi(dil::ce(QStringLiteral("Ağaçta henüz kişi yok.")), tema::sans(14), tema::renk::gri, bos);
        metin->setAlignment(Qt::AlignCenter);
        b->addWidget(metin);
        b->addStretch();
        izgara->addWidget(bos, 0, 0);
    } else {
        izgara->addWidget(tuval_, 0, 0);
        tuval_->show();
        duzenAdimi(*kok);
    }

    if (durum_->rolSv() >= 2 || misafirModu_) {
        auto* ekle = new QToolButton(govde);
        ekle->setObjectName(QStringLiteral("uyeEkleDugmesi"));
        ekle->setIcon(tema::ikon(tema::glif::ekle, tema::renk::beyaz));
        ekle->setIconSize(QSize(26, 26));
        ekle->setFixedSize(56, 56);
        ekle->setToolTip(dil::ce(QStringLiteral("Üye ekle")));
        ekle->setAccessibleName(ekle->toolTip());
        ekle->setStyleSheet(QStringLiteral("QToolButton { background: #2F4A35; border: none; border-radius: 16px; }"
                                           "QToolButton:hover { background: #3F6147; }"));
        connect(ekle, &QToolButton::clicked, this, &AgacEkrani::uyeEkle);
        // Floats over the canvas at the trailing bottom corner; placed at every resize.
        ekle_ = ekle;
        govde_ = govde;
        govde->installEventFilter(this);
        ekleYerlestir();
        ekle->raise();
    }
}

void AgacEkrani::ekleYerlestir() {
    if (!ekle_ || !govde_) return;
    constexpr int pay = 16;
    const int y = govde_->height() - ekle_->height() - pay;
    const int x = govde_->layoutDirection() == Qt::RightToLeft ? pay : govde_->width() - ekle_->width() - pay;
    ekle_->move(x, y);
}

QWidget* AgacEkrani::ustBarKur(QWidget* sayfa, bool kokVar) {
    auto* bar = new UstBar(misafirModu_ ? dil::ce(QStringLiteral("Örnek ağaç")) : dil::ce(QStringLiteral("Aile Ağacım")),
                           false, sayfa);
    bar->setObjectName(QStringLiteral("agacUstBar"));
    bar->baslik()->setObjectName(QStringLiteral("agacBaslik"));

    if (misafirModu_) {
        auto* cik = bar->dugmeEkle(QStringLiteral("misafirCikis"), tema::glif::cikis, dil::ce(QStringLiteral("Misafir modundan çık")));
        connect(cik, &QToolButton::clicked, this, &AgacEkrani::misafirdenCikildi);
    }

    auto* kusak = bar->dugmeEkle(QStringLiteral("kusakMenusu"), tema::glif::katmanlar, dil::ce(QStringLiteral("Kuşak sayısı")));
    kusak->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(kusak);
    auto* grup = new QActionGroup(menu);
    for (int n = 2; n <= 8; ++n) {
        QAction* a = menu->addAction(dil::ce(QStringLiteral("{n} kuşak"), {{QStringLiteral("n"), QString::number(n)}}));
        a->setObjectName(QStringLiteral("kusak_%1").arg(n));
        a->setCheckable(true);
        a->setChecked(n == kusakSayisi_);
        grup->addAction(a);
        connect(a, &QAction::triggered, this, [this, n] { kusakSayisiAyarla(n); });
    }
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 40px; padding: 0 24px; }"));
    kusak->setMenu(menu);

    auto* paylasD = bar->dugmeEkle(QStringLiteral("paylasDugmesi"), tema::glif::paylas, dil::ce(QStringLiteral("Ağacı paylaş")));
    paylasD->setEnabled(kokVar && !paylasiliyor_);
    connect(paylasD, &QToolButton::clicked, this, &AgacEkrani::paylas);

    auto* sigdirD = bar->dugmeEkle(QStringLiteral("sigdirDugmesi"), tema::glif::sigdir, dil::ce(QStringLiteral("Ekrana sığdır")));
    connect(sigdirD, &QToolButton::clicked, this, &AgacEkrani::sigdir);

    auto* bul = bar->dugmeEkle(QStringLiteral("beniBulDugmesi"), tema::glif::konumum, dil::ce(QStringLiteral("Beni bul")));
    connect(bul, &QToolButton::clicked, this, &AgacEkrani::beniBul);
    return bar;
}

QWidget* AgacEkrani::ciplerKur(QWidget* sayfa) {
    auto* alan = new QScrollArea(sayfa);
    alan->setObjectName(QStringLiteral("kokCipleri"));
    alan->setFixedHeight(52);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* icerik = new QWidget(alan);
    auto* s = new QHBoxLayout(icerik);
    s->setContentsMargins(12, 8, 12, 8);
    s->setSpacing(8);

    QList<std::pair<QString, QString>> secenekler{
        {dil::ce(QStringLiteral("Baba tarafı")), QStringLiteral("baba")},
        {dil::ce(QStringLiteral("Anne tarafı")), QStringLiteral("anne")},
        {dil::ce(QStringLiteral("Benden başla")), QStringLiteral("ben")},
    };
    if (const auto veri = durum_->veri())
        for (const Kayit& kol : veri->kollar()) secenekler.append({kol.alan("ad"), QStringLiteral("kol:") + kol.alan("id")});
    for (const auto& [etiket, secim] : secenekler) {
        auto* cip = new QPushButton(etiket, icerik);
        cip->setObjectName(QStringLiteral("kokCipi_") + secim);
        tema::turAta(cip, tema::Tur::Cip);
        cip->setCheckable(true);
        cip->setChecked(secim == kokSecimi_);
        if (cip->isChecked())
            cip->setStyleSheet(QStringLiteral("QPushButton { background: #2F4A35; color: #FFFFFF; border-color: #2F4A35; }"));
        else
            cip->setStyleSheet(QStringLiteral("QPushButton { color: #1F2A22; }"));
        const QString sec = secim;
        connect(cip, &QPushButton::clicked, this, [this, sec] { kokSecimiAyarla(sec); });
        s->addWidget(cip);
    }
    s->addStretch();
    alan->setWidget(icerik);
    return alan;
}

void AgacEkrani::duzenAdimi(qint64 kok) {
    veri_ = durum_->veri();
    gorunumBoyutu_ = tuval_->size();
    sonDuzen_ = std::make_shared<const Duzen>(duzenHesapla(*veri_, kok, kusakSayisi_));
    const QString imza = QStringLiteral("%1:%2:%3")
                             .arg(qsizetype(veri_->kisiler().size()))
                             .arg(sonDuzen_->konumlar.size())
                             .arg(kok);
    const bool degisti = imza_ && *imza_ != imza;
    imza_ = imza;

    auto sahne = std::make_shared<AgacSahnesi>(sonDuzen_, veri_);
    sahne->seciliAyarla(secili_);
    tuval_->sahneAyarla(std::move(sahne));

    if (gorunumBekliyor_ || degisti) {
        gorunumBekliyor_ = false;
        std::optional<qint64> ortalanan;
        if (secili_ && !degisti && sonDuzen_->konum(*secili_)) ortalanan = secili_;
        // After the frame: the canvas has its size by then.
        auto duzen = sonDuzen_;
        QTimer::singleShot(0, this, [this, duzen, ortalanan] { gorunumUygula(duzen, ortalanan); });
    }
}

void AgacEkrani::gorunumUygula(std::shared_ptr<const Duzen> duzen, std::optional<qint64> ortalanan) {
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
    if (nesne == govde_ && olay->type() == QEvent::Resize) ekleYerlestir();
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
    yenidenKur();
}

void AgacEkrani::kusakSayisiAyarla(int n) {
    kusakSayisi_ = std::clamp(n, 2, 8);
    gorunumBekliyor_ = true;
    yenidenKur();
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
    const auto veri = durum_->veri();
    const std::optional<qint64> ben = veri ? veri->benKisiId() : std::nullopt;
    if (!ben) {
        sunum::al().mesaj(dil::ce(QStringLiteral("Ağaçta sizi gösteren profil seçilmemiş.")), true);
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
    secili_ = *ben;
    gorunumBekliyor_ = true;
    yenidenKur();
}

void AgacEkrani::ustleriGoster(qint64 kisiId) {
    const auto veri = durum_->veri();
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
        ekran_acicilar::ac(ekran_acicilar::ad::misafirKilit, this, QStringLiteral("Üye ekle"));
        return;
    }
    ekran_acicilar::ac(ekran_acicilar::ad::kisiForm, this, ekran_acicilar::KisiFormIstegi{secili_, {}});
}

void AgacEkrani::akrabaEkle(qint64 kisiId, const QString& iliski) {
    if (misafirModu_) {
        ekran_acicilar::ac(ekran_acicilar::ad::misafirKilit, this, QStringLiteral("Akraba ekle"));
        return;
    }
    ekran_acicilar::ac(ekran_acicilar::ad::kisiForm, this, ekran_acicilar::KisiFormIstegi{kisiId, iliski});
}

void AgacEkrani::paylas() {
    if (paylasiliyor_ || !sonDuzen_) return;
    if (misafirModu_) {
        ekran_acicilar::ac(ekran_acicilar::ad::misafirKilit, this, QStringLiteral("Ağacı paylaş"));
        return;
    }
    ekran_acicilar::ac(ekran_acicilar::ad::agacResmi, this, durum_->agac().alan("ad"));
}

void AgacEkrani::paylasiliyorAyarla(bool p) {
    if (paylasiliyor_ == p) return;
    paylasiliyor_ = p;
    if (auto* d = findChild<QToolButton*>(QStringLiteral("paylasDugmesi"))) d->setEnabled(!p && sonDuzen_);
}

void AgacEkrani::ozetGoster(qint64 kisiId) {
    const auto veri = durum_->veri();
    if (!veri || !veri->kisiVar(kisiId)) return;
    const Kayit& kisi = veri->kisiById(kisiId);
    const QString akrAd = veri->akrAd(kisiId), aciklama = veri->akrAciklama(kisiId);

    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("agacOzet"));
    icerik->setStyleSheet(QStringLiteral("#agacOzet { background: #FFFDF8; }"));
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(18, 8, 18, 18);
    d->setSpacing(0);

    auto* satir = new QHBoxLayout;
    auto* avatar = new Avatar(kisi, 30, false, icerik);
    avatar->setObjectName(QStringLiteral("ozetAvatar"));
    satir->addWidget(avatar, 0, Qt::AlignTop);
    satir->addSpacing(12);
    auto* sutun = new QVBoxLayout;
    auto* ad = yaziEtiketi(yardimci::adSoyad(Bicim::i(), kisi), tema::serif(20, 700), tema::renk::metin, icerik);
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
        auto* a = yaziEtiketi(akrabalik, tema::sans(14, 600), QColor::fromRgba(0xFF3F6147), icerik);
        a->setObjectName(QStringLiteral("ozetAkrabalik"));
        sutun->addWidget(a);
    }
    sutun->addWidget(yaziEtiketi(yardimci::yillar(kisi), tema::sans(14), tema::renk::gri, icerik));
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
    auto* profil = new QPushButton(tema::ikon(tema::glif::kisi, tema::renk::beyaz), dil::ce(QStringLiteral("Profili aç")), icerik);
    profil->setObjectName(QStringLiteral("ozetProfil"));
    tema::turAta(profil, tema::Tur::DoluDugme);
    sonuclu(profil, profilAc);
    d->addWidget(profil);

    if (durum_->rolSv() >= 2 || misafirModu_) {
        d->addSpacing(12);
        auto* baslik = yaziEtiketi(dil::ce(QStringLiteral("Akraba ekle")), tema::sans(14, 700), tema::renk::metin, icerik);
        d->addWidget(baslik);
        d->addSpacing(6);
        auto* dugmeler = new QHBoxLayout;
        dugmeler->setSpacing(8);
        const std::pair<const char*, const char*> iliskiler[] = {
            {"Baba", "baba"}, {"Anne", "anne"}, {"Eş", "es"}, {"Çocuk", "cocuk"}, {"Kardeş", "kardes"}};
        for (const auto& [metin, anahtar] : iliskiler) {
            auto* b = new QPushButton(QStringLiteral("+ ") + dil::ce(QString::fromUtf8(metin)), icerik);
            b->setObjectName(QStringLiteral("ozetAkraba_") + QLatin1String(anahtar));
            tema::turAta(b, tema::Tur::CizgiliDugme);
            sonuclu(b, akrabaOnek + QLatin1String(anahtar));
            dugmeler->addWidget(b);
        }
        dugmeler->addStretch();
        d->addLayout(dugmeler);
    }
    d->addSpacing(8);
    auto* baslat = new QPushButton(tema::ikon(tema::glif::agac), dil::ce(QStringLiteral("Ağacı bu kişiden başlat")), icerik);
    baslat->setObjectName(QStringLiteral("ozetBaslat"));
    tema::turAta(baslat, tema::Tur::MetinDugme);
    sonuclu(baslat, buradanBaslat);
    d->addWidget(baslat, 0, Qt::AlignLeading);

    gorev::baslat([](Bekci<AgacEkrani> self, QWidget* icerik, qint64 kisiId) -> QCoro::Task<> {
        const QVariant sonuc = co_await sunum::al().altPanel(icerik);
        if (!self) co_return;
        const QString s = sonuc.toString();
        if (s == profilAc) {
            if (self->misafirModu_)
                ekran_acicilar::ac(ekran_acicilar::ad::misafirProfil, self.get(), kisiId);
            else
                ekran_acicilar::ac(ekran_acicilar::ad::kisiProfil, self.get(), kisiId);
        } else if (s == buradanBaslat) {
            self->kokYap(kisiId);
        } else if (s.startsWith(akrabaOnek)) {
            self->akrabaEkle(kisiId, s.mid(akrabaOnek.size()));
        }
    }(Bekci<AgacEkrani>(this), icerik, kisiId));
}
