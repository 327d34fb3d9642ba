/*
 * Plays one quiz round on the selected family tree: a single load brings the questions and the
 * best-score table, and the round then runs from memory. An answer goes through sec, which scores
 * it and starts a one-shot pause; the pause's timeout runs ilerle, which moves on or, after the
 * last question, sends the score. The round's state is sira_, secilen_, puan_ and seri_, and
 * guncelle redraws either the question view or the end view from it. Until kur has built the
 * widgets, guncelle returns at once.
 */
#include "ekranlar/kesfet/oyun_ekrani.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/kesfet/kesfet.h"
#include "widgets/ag_gorsel.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/liste_satiri.h"
#include "widgets/renkli_baslik.h"
#include "widgets/satir_listesi.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace {

constexpr int kIlerlemeBoyu = 6;

// Gives 0 when there is no session state or no tree is selected; the requests then carry that 0 as
// `agac_id`.
qint64 agacNo(const Baglam& b) { return b.durum ? b.durum->agacId().value_or(0) : 0; }

// The score belongs to the session and its failure to nobody.
QCoro::Task<void> sessizce(QCoro::Task<Kayit> is) {
    try {
        // The task is a by-value parameter, so the coroutine frame owns it and it outlives the
        // caller, which does not wait. The await has to stay inside the try for a failed write to
        // be caught.
        co_await std::move(is);
    } catch (...) {
        // Not shown: the end view stays as it is.
    }
}

// Records keyed by their place in the answer, for lists whose items carry no id.
std::vector<Kayit> sirali(const std::vector<Kayit>& kayitlar) {
    std::vector<Kayit> l;
    l.reserve(kayitlar.size());
    for (size_t i = 0; i < kayitlar.size(); ++i) {
        Kayit k = Kayit::nesne();
        // This index has three uses: the row's key, the option number that dogruMu compares with
        // `dogru`, and, plus one, the place in the score table.
        k.ata("sira", qint64(i));
        k.ata("deger", kayitlar[i]);
        l.push_back(k);
    }
    return l;
}

// Keys repeat from question to question, the first option being "0" each time. A row filler must
// therefore set everything it shows, and not count on a fresh widget.
QString siraAnahtari(const Kayit& k) { return QString::number(k.kimlik("sira")); }

}  // namespace

OyunEkrani::OyunEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b), duraklama_(new QTimer(this)) {
    setObjectName(QStringLiteral("oyunEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Aile bilgi yarışması")), true, e); });
    // Owned by the screen: closing during a pause ends it, so no score goes out then.
    duraklama_->setSingleShot(true);
    connect(duraklama_, &QTimer::timeout, this, &OyunEkrani::ilerle);
    yukle(
        b_,
        [this] {
            // Ten questions are asked for, but the round's length is what arrives: with four, the
            // counter reads "1 / 4" and the medal limits shrink to match.
            const Sorgu s{{QStringLiteral("agac_id"), agacNo(b_)}, {QStringLiteral("adet"), kSoruSayisi}};
            return b_.api->get(QStringLiteral("oyun_sorular"), s, this);
        },
        [this](const Kayit& c) {
            sorular_ = c["sorular"].ogeler();
            tablo_ = c["skor_tablosu"].ogeler();
            // The first answer can come before kur has run and is then only stored; on a replay
            // the page already stands and is redrawn here.
            if (soruKutu_) guncelle();
            return sorular_.size() >= size_t(kEnAzSoru);
        },
        YuklemeAyari()
            .bos(dil::metin(QStringLiteral(
                "Soru hazırlamak için ağaçta en az birkaç kişi, aile bağı ve doğum bilgisi olmalı.")))
            .tekrarsiz()
            .kendiMetniyle()
            .agaca());
}

// Stopping the timer comes first: a pause left running would call ilerle and push the new game on
// to its second question. The counters are reset before the reload, since the answer's redraw
// reads them.
void OyunEkrani::basla() {
    duraklama_->stop();
    sira_ = 0;
    puan_ = 0;
    seri_ = 0;
    secilen_.reset();
    yukleniyorGoster();
    yenidenYukle();
}

// The values are read when a pause starts, so one already running keeps its length.
void OyunEkrani::duraklamalarAta(int dogruMs, int yanlisMs) {
    dogruMs_ = dogruMs;
    yanlisMs_ = yanlisMs;
}

bool OyunEkrani::duraklamada() const { return duraklama_->isActive(); }

// The limits are averages per question. With ten questions the trophy needs 120 points and the
// second medal 70; with the minimum of three, a faultless game makes 10 + 12 + 14 = 36, exactly
// the trophy's 12 * 3.
QString OyunEkrani::madalya(int puan, int soruSayisi) {
    if (puan >= 12 * soruSayisi) return QStringLiteral("🏆");
    if (puan >= 7 * soruSayisi) return QStringLiteral("🥈");
    return QStringLiteral("🌱");
}

// Only a number names the right option: a `dogru` sent as text matches none.
bool OyunEkrani::dogruMu(const Kayit& soru, int secenek) const {
    // Compared as a double, so a fractional value such as 1.5 matches no option instead of being
    // rounded to one.
    const std::optional<double> dogru = soru["dogru"].sayi();
    return dogru && *dogru == double(secenek);
}

void OyunEkrani::sec(int secenek) {
    // secilen_ stays set through the pause, so a second click neither scores again nor restarts
    // the timer. The second test covers the end view, where sira_ is past the last question.
    if (secilen_ || sira_ >= int(sorular_.size())) return;
    const bool dogru = dogruMu(sorular_[size_t(sira_)], secenek);
    if (dogru) {
        // The bonus uses the streak before this answer: 10 points for the first right one, 12 for
        // the second, up to 20 from the sixth on. Ten right in a row make 170.
        puan_ += 10 + 2 * std::min(seri_, 5);
        ++seri_;
    } else {
        seri_ = 0;
    }
    secilen_ = secenek;
    guncelle();
    duraklama_->start(dogru ? dogruMs_ : yanlisMs_);
}

void OyunEkrani::ilerle() {
    ++sira_;
    secilen_.reset();
    // Equality holds once per round: after the last question sec accepts no answer, so no further
    // pause leads back here.
    if (sira_ == int(sorular_.size())) skorGonder();
    guncelle();
}

void OyunEkrani::skorGonder() {
    if (!b_.api) return;
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", agacNo(b_));
    govde.ata("puan", puan_);
    // Started and not awaited, so the end view appears without waiting for the service.
    gorev::baslat(sessizce(oturum_isleri::yaz(b_, QStringLiteral("oyun_skor"), std::move(govde))));
}

void OyunEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    // guncelle takes a non-null soruKutu_ to mean that the whole page exists and uses the other
    // widgets unchecked, so nothing in this method may call it before the end.
    soruKutu_ = new QWidget(ic);
    soruKutu_->setObjectName(QStringLiteral("soruKutu"));
    auto* sd = new QVBoxLayout(soruKutu_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(tema::aralik::olagan);
    auto* ust = new QHBoxLayout;
    sayac_ = new Yazi(QString(), tema::Rol::Vurgu, soruKutu_);
    sayac_->setObjectName(QStringLiteral("sayac"));
    ust->addWidget(sayac_);
    ust->addStretch(1);
    puanYazi_ = new RenkliBaslik(QString(), tema::Rol::RenkliKart, soruKutu_);
    puanYazi_->setObjectName(QStringLiteral("puan"));
    ust->addWidget(puanYazi_);
    sd->addLayout(ust);
    ilerleme_ = new QProgressBar(soruKutu_);
    ilerleme_->setObjectName(QStringLiteral("ilerleme"));
    ilerleme_->setTextVisible(false);
    ilerleme_->setFixedHeight(kIlerlemeBoyu);
    tema::turAta(ilerleme_, tema::Tur::OyunIlerleme);
    sd->addWidget(ilerleme_);
    fotoKutu_ = new QWidget(soruKutu_);
    fotoKutu_->setObjectName(QStringLiteral("soruFotosu"));
    // With the size fixed, fotoGoster can take the photo's geometry and mask from rect() once,
    // with no resize handling.
    fotoKutu_->setFixedSize(kFotoBoyu, kFotoBoyu);
    sd->addWidget(fotoKutu_, 0, Qt::AlignHCenter);
    soru_ = Yazi::paragraf(QString(), tema::Rol::OyunSoru, soruKutu_, Qt::AlignCenter);
    soru_->setObjectName(QStringLiteral("soru"));
    sd->addWidget(soru_);
    secenekler_ = new SatirListesi(soruKutu_);
    secenekler_->setObjectName(QStringLiteral("secenekler"));
    secenekler_->aralikAta(tema::aralik::kucuk);
    secenekler_->anahtarAta(siraAnahtari);
    secenekler_->kur(
        [this](QWidget* e) {
            auto* d = new QPushButton(e);
            d->setObjectName(QStringLiteral("secenek"));
            d->setFont(tema::stil(tema::Rol::OyunSecenek).yazi);
            d->setCursor(Qt::PointingHandCursor);
            // The option number is read from the button at click time, so this one connection
            // stays right when the button is refilled for another option.
            connect(d, &QPushButton::clicked, this, [this, d] { sec(d->property("sira").toInt()); });
            return d;
        },
        [this](QPushButton* d, const Kayit& k) {
            const int i = int(k.kimlik("sira"));
            d->setProperty("sira", i);
            d->setText(k["deger"].metin());
            tema::Tur tur = tema::Tur::OyunSecenek;
            // The colours carry the answer: a reader of the screen hears it instead.
            QString anlam;
            // Nothing is marked before an answer. With option 2 right and 0 chosen, 2 gets the
            // right style, 0 the wrong one and the others stay plain; a right choice marks just
            // itself.
            if (secilen_ && sira_ < int(sorular_.size())) {
                const Kayit& soru = sorular_[size_t(sira_)];
                if (dogruMu(soru, i)) {
                    tur = tema::Tur::OyunDogru;
                    anlam = dil::ce(QStringLiteral("Doğru cevap"));
                } else if (*secilen_ == i) {
                    tur = tema::Tur::OyunYanlis;
                    anlam = dil::ce(QStringLiteral("Yanlış seçim"));
                }
            }
            d->setAccessibleDescription(anlam);
            if (d->property(tema::turOzelligi).toString() != tema::turAdi(tur)) tema::turAta(d, tur);
        });
    sd->addWidget(secenekler_);
    sonuc_ = Yazi::paragraf(QString(), tema::Rol::KalinBuyuk, soruKutu_, Qt::AlignCenter);
    sonuc_->setObjectName(QStringLiteral("sonuc"));
    sd->addWidget(sonuc_);
    sutun->addWidget(soruKutu_);

    sonKutu_ = new QWidget(ic);
    sonKutu_->setObjectName(QStringLiteral("sonKutu"));
    auto* son = new QVBoxLayout(sonKutu_);
    son->setContentsMargins(0, 0, 0, 0);
    son->setSpacing(tema::aralik::olagan);
    auto* kart = new QFrame(sonKutu_);
    tema::turAta(kart, tema::Tur::KesfetKart);
    auto* kd = new QVBoxLayout(kart);
    kd->setContentsMargins(tema::pay::kart);
    kd->setSpacing(tema::aralik::orta);
    madalya_ = new Yazi(QString(), tema::Rol::OyunMadalya, kart);
    madalya_->setObjectName(QStringLiteral("madalya"));
    kd->addWidget(madalya_, 0, Qt::AlignHCenter);
    skor_ = new RenkliBaslik(QString(), tema::Rol::RenkliSkor, kart);
    skor_->setObjectName(QStringLiteral("skor"));
    kd->addWidget(skor_, 0, Qt::AlignHCenter);
    kd->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Ailenizi her oyunda biraz daha iyi tanıyorsunuz.")),
                                 tema::Rol::Govde, kart, Qt::AlignCenter));
    auto* yeniden = new Dugme(dil::ce(QStringLiteral("Yeniden oyna")), DugmeTuru::Dolu, kart);
    yeniden->setObjectName(QStringLiteral("yenidenOyna"));
    connect(yeniden, &QPushButton::clicked, this, &OyunEkrani::basla);
    yenidenOyna_ = yeniden;
    kd->addWidget(yeniden, 0, Qt::AlignHCenter);
    son->addWidget(kart);
    tabloBasligi_ = new Yazi(dil::ce(QStringLiteral("Ailenin en iyileri")), tema::Rol::KalinBuyuk, sonKutu_);
    tabloBasligi_->setObjectName(QStringLiteral("tabloBasligi"));
    son->addWidget(tabloBasligi_);
    tabloListe_ = new SatirListesi(sonKutu_);
    tabloListe_->setObjectName(QStringLiteral("skorTablosu"));
    tabloListe_->anahtarAta(siraAnahtari);
    tabloListe_->kur(
        [](QWidget* e) {
            auto* s = new ListeSatiri(QString(), QString(), e);
            s->setObjectName(QStringLiteral("skorSatiri"));
            s->sikAta();
            auto* yer = new Yazi(QString(), tema::Rol::Govde, s);
            yer->setObjectName(QStringLiteral("yer"));
            s->ondeAta(yer);
            auto* p = new Yazi(QString(), tema::Rol::Govde, s);
            p->setObjectName(QStringLiteral("skorPuani"));
            s->sondaAta(p);
            return s;
        },
        [](ListeSatiri* s, const Kayit& k) {
            const Kayit satir = k["deger"];
            // The unchecked casts rely on the maker above having put a Yazi at both ends of the
            // row.
            qobject_cast<Yazi*>(s->onde())->setText(QString::number(k.kimlik("sira") + 1) + u'.');
            s->baslikAta(satir.alan("ad"));
            const tema::Rol rol = satir["ben"].dogru() ? tema::Rol::EnKoyu : tema::Rol::Govde;
            if (s->baslik()->rol() != rol) {
                s->baslik()->rolAta(rol);
                // A font set after the page was scaled is at the unscaled size.
                gorunum_ayar::olcekUygula(s->baslik());
            }
            qobject_cast<Yazi*>(s->sonda())->setText(satir.alan("puan"));
        });
    son->addWidget(tabloListe_);
    sutun->addWidget(sonKutu_);
    sutun->addStretch(1);
}

void OyunEkrani::fotoGoster(const Kayit& soru) {
    const Kayit anahtar = soru["foto_anahtar"];
    const QString yol = anahtar.yok() ? QString() : kesfet::foto(agacNo(b_), anahtar.metin(), true);
    // Set before the early return below, so the box also hides for a question without a photo key.
    fotoKutu_->setVisible(!yol.isEmpty());
    // guncelle runs again when a question is answered; the unchanged path keeps the picture
    // instead of loading it a second time.
    if (foto_ && foto_->yol() == yol) return;
    // foto_ is a QPointer, so the delete also nulls it, and a question without a photo leaves no
    // dangling pointer.
    delete foto_;
    if (yol.isEmpty()) return;
    foto_ = new AgGorsel(b_.gorseller, yol, Qt::KeepAspectRatioByExpanding, kFotoBoyu, kFotoBoyu, fotoKutu_);
    foto_->setGeometry(fotoKutu_->rect());
    QPainterPath yuvarlak;
    yuvarlak.addRoundedRect(QRectF(fotoKutu_->rect()), kFotoYaricap, kFotoYaricap);
    foto_->setMask(QRegion(yuvarlak.toFillPolygon().toPolygon()));
    // A child added to a parent that is already visible stays hidden until shown explicitly.
    foto_->show();
}

void OyunEkrani::guncelle() {
    if (!soruKutu_) return;
    const int n = int(sorular_.size());
    const bool bitti = sira_ >= n;
    // Hiding the answered question would hand the keyboard to the back button.
    const bool odakSoruda = bitti && soruKutu_->isAncestorOf(QApplication::focusWidget());
    soruKutu_->setVisible(!bitti);
    sonKutu_->setVisible(bitti);
    if (odakSoruda) yenidenOyna_->setFocus(Qt::OtherFocusReason);
    if (!bitti) {
        const Kayit soru = sorular_[size_t(sira_)];
        sayac_->setText(dil::ce(
            QStringLiteral("Soru {a} / {b}"),
            {{QStringLiteral("a"), QString::number(sira_ + 1)}, {QStringLiteral("b"), QString::number(n)}}));
        puanYazi_->setText(
            dil::ce(QStringLiteral("Puan: {p}"), {{QStringLiteral("p"), QString::number(puan_)}}));
        ilerleme_->setRange(0, n);
        // Counts the question on screen, so the bar is already full while the last one is being
        // asked.
        ilerleme_->setValue(sira_ + 1);
        ilerleme_->setAccessibleName(sayac_->text());
        fotoGoster(soru);
        soru_->setText(soru.alan("soru"));
        secenekler_->doldur(sirali(soru["secenekler"].ogeler()));
        QString satir;
        // sec has already raised seri_ for this answer, so the streak text starts with the second
        // right answer in a row.
        if (secilen_ && dogruMu(soru, *secilen_))
            satir = seri_ >= 2 ? dil::ce(QStringLiteral("Doğru! {n} doğru üst üste 🔥"),
                                         {{QStringLiteral("n"), QString::number(seri_)}})
                               : dil::ce(QStringLiteral("Doğru! 🎉"));
        else if (secilen_)
            satir = dil::ce(QStringLiteral("Olmadı — doğru cevap yeşil."));
        sonuc_->setText(satir);
        sonuc_->setVisible(secilen_.has_value());
        return;
    }
    madalya_->setText(madalya(puan_, n));
    skor_->setText(dil::ce(QStringLiteral("{p} puan!"), {{QStringLiteral("p"), QString::number(puan_)}}));
    tabloBasligi_->setVisible(!tablo_.empty());
    // These rows came with the questions, so they date from before this round's score was sent.
    tabloListe_->doldur(sirali(tablo_));
}
