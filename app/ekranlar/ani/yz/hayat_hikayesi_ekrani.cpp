/*
 * Takes one person's draft from a job on the service to a stored biography. The opening's read or
 * a request yields a job id, izle polls that job, and each record it delivers lands in is_;
 * guncelle then derives the status line, the buttons' actions and the draft's visibility from is_,
 * taslakGosterildi_ and mesgul_. The draft field is made in the constructor and the other widgets
 * in kur, so results may arrive before the page is built and guncelle is called only once
 * kuruldu() holds. The coroutines test a Bekci after each wait before they touch the screen again.
 */
#include "ekranlar/ani/yz/hayat_hikayesi_ekrani.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/yz/grad_buton.h"
#include "ekranlar/ani/yz/yz.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satirli_alan.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace hayat_hikayesi_ekrani {

QString biyografi(const QString& mevcut, const QString& taslak, bool sonunaEkle) {
    // Both texts are trimmed first, so a biography of spaces alone counts as none. Appending " B"
    // to "A " gives "A", a blank line and "B"; appending it to "  " gives just "B".
    const QString eski = mevcut.trimmed();
    const QString yeni = taslak.trimmed();
    return sonunaEkle && !eski.isEmpty() ? eski + QStringLiteral("\n\n") + yeni : yeni;
}

}  // namespace hayat_hikayesi_ekrani

namespace hh = hayat_hikayesi_ekrani;

// The field is created here and not in kur, because devral and the tracker write the draft into it
// without asking whether the page has been built.
HayatHikayesiEkrani::HayatHikayesiEkrani(Baglam& b, Kayit kisi, QWidget* ebeveyn)
    : Ekran(ebeveyn),
      b_(b),
      kisi_(std::move(kisi)),
      taslak_(kalici(new SatirliAlan(kEnAzSatir, kEnCokSatir, std::numeric_limits<int>::max(), nullptr))) {
    setObjectName(QStringLiteral("hayatHikayesiEkrani"));
    taslak_->setObjectName(QStringLiteral("taslak"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Hayat hikâyesi taslağı")), true, e); });
    // The open jobs are asked for once the screen has been drawn.
    QTimer::singleShot(0, this, [this] { gorev::baslat(devral()); });
}

HayatHikayesiEkrani::~HayatHikayesiEkrani() = default;

// None without a state or a chosen tree. devral, iste, izle and kaydet each stop on none, so no
// request leaves without a tree id.
std::optional<qint64> HayatHikayesiEkrani::agacId() const {
    return b_.durum ? b_.durum->agacId() : std::nullopt;
}

QString HayatHikayesiEkrani::biyo() const { return kisi_.alan("biyografi").trimmed(); }

void HayatHikayesiEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::genis);
    QBoxLayout* d = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    // The header card.
    auto* kart = new QFrame(ic);
    kart->setObjectName(QStringLiteral("baslikKarti"));
    tema::turAta(kart, tema::Tur::KesfetKart);
    auto* kd = new QVBoxLayout(kart);
    kd->setContentsMargins(tema::pay::kart);
    kd->setSpacing(tema::aralik::kucuk);
    // The given name first, whatever the name-order setting says.
    auto* ad = Yazi::paragraf(yardimci::adSoyad(u"ad_soyad", kisi_), tema::Rol::VurguBuyuk, kart);
    ad->setObjectName(QStringLiteral("ad"));
    kd->addWidget(ad);
    kd->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Kişinin ağaçtaki bilgileri, aile bağları ve etiketlendiği anılardan akıcı bir "
            "hayat hikâyesi taslağı yazılır. Bilinmeyen hiçbir şey eklenmez; taslağı düzenleyip "
            "isterseniz biyografiye aktarırsınız.")),
        tema::Rol::Govde, kart));
    auto* not_ = Yazi::ikincil(yz::yzNot(), tema::Rol::Dipnot, kart);
    not_->setObjectName(QStringLiteral("yzNot"));
    kd->addWidget(not_);
    // Starts with neither words nor action, hence disabled; guncelle supplies both.
    iste_ = new GradButon({}, {}, kart);
    iste_->setObjectName(QStringLiteral("iste"));
    kd->addWidget(iste_, 0, Qt::AlignLeading);
    durum_ = Yazi::paragraf({}, tema::Rol::GovdeKucuk, kart);
    durum_->setObjectName(QStringLiteral("durum"));
    kd->addWidget(durum_);
    d->addWidget(kart);

    // The draft, once there is one.
    taslakAlani_ = new QWidget(ic);
    taslakAlani_->setObjectName(QStringLiteral("taslakAlani"));
    auto* td = new QVBoxLayout(taslakAlani_);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(tema::aralik::olagan);
    auto* etiket = new Yazi(dil::ce(QStringLiteral("Taslak")), tema::Rol::Dipnot, taslakAlani_);
    etiket->renkAta(tema::renk::gri);
    etiket->setBuddy(taslak_);
    taslak_->setAccessibleName(etiket->text());
    td->addWidget(etiket);
    td->addWidget(taslak_);
    // The save buttons are chosen once per build, from the record as given. With a biography,
    // appending gets the gradient button and replacing the plain one; without one, a single
    // gradient button stores the draft.
    if (!biyo().isEmpty()) {
        auto* uyari =
            Yazi::paragraf(dil::ce(QStringLiteral("Bu kişinin zaten bir biyografisi var. \"Sonuna ekle\" "
                                                  "mevcut metni korur.")),
                           tema::Rol::GovdeKucuk, taslakAlani_);
        uyari->setObjectName(QStringLiteral("biyografiVar"));
        uyari->renkAta(tema::renk::gri);
        td->addWidget(uyari);
        auto* ekle = new GradButon(dil::ce(QStringLiteral("Biyografinin sonuna ekle")), {}, taslakAlani_);
        ekle->setObjectName(QStringLiteral("sonunaEkle"));
        td->addWidget(ekle);
        sonunaEkle_ = ekle;
        yerineKoy_ =
            new Dugme(dil::ce(QStringLiteral("Biyografinin yerine koy")), DugmeTuru::Cizgili, taslakAlani_);
        // Only the plain button is connected here. A GradButon runs the action guncelle hands it,
        // so connecting that kind as well would call kaydet twice for one click.
        connect(yerineKoy_, &QPushButton::clicked, this, [this] { gorev::baslat(kaydet(false)); });
    } else {
        // Reset explicitly, so that guncelle cannot reach a button of an earlier build.
        sonunaEkle_ = nullptr;
        yerineKoy_ = new GradButon(dil::ce(QStringLiteral("Biyografiye kaydet")), {}, taslakAlani_);
    }
    yerineKoy_->setObjectName(QStringLiteral("yerineKoy"));
    td->addWidget(yerineKoy_);
    d->addWidget(taslakAlani_);
    d->addStretch();
}

void HayatHikayesiEkrani::guncelle() {
    iste_->setText(QStringLiteral("✨ ") + (taslakGosterildi_ ? dil::ce(QStringLiteral("Yeniden hazırla"))
                                                             : dil::ce(QStringLiteral("Taslak hazırla"))));
    iste_->updateGeometry();
    // A job that is queued or at work blocks a new request just as a call under way does. When the
    // opening's read fails, is_ stays none and the button can be pressed.
    const bool bos = mesgul_ || yz::yzCalisiyor(is_);
    iste_->eylemAta(bos ? std::function<void()>() : [this] { gorev::baslat(iste()); });
    const QString durum = yz::yzDurumMetni(is_);
    durum_->setText(durum);
    durum_->setVisible(!durum.isEmpty());
    durum_->renkAta(yz::yzHatali(is_) ? tema::renk::kirmizi : tema::renk::metin);
    taslakAlani_->setVisible(taslakGosterildi_);
    // The save buttons wait only for a call under way.
    const auto kaydetme = [this](bool ekle) {
        return std::function<void()>([this, ekle] { gorev::baslat(kaydet(ekle)); });
    };
    // The cast gives null both for an absent append button, which is then left alone, and for the
    // plain replace button, which needs only its enabled state because its click is already
    // connected.
    if (auto* g = qobject_cast<GradButon*>(sonunaEkle_))
        g->eylemAta(mesgul_ ? std::function<void()>() : kaydetme(true));
    if (auto* g = qobject_cast<GradButon*>(yerineKoy_))
        g->eylemAta(mesgul_ ? std::function<void()>() : kaydetme(false));
    else
        yerineKoy_->setEnabled(!mesgul_);
}

// A running job wins over ready ones: it is followed and no older draft is shown. A missing tree
// or API throws into the handler below and so ends like a failed read. While the screen lives,
// devralindi goes out in each of these cases.
QCoro::Task<void> HayatHikayesiEkrani::devral() {
    auto self = Bekci(this);
    const auto agac = agacId();
    try {
        if (!agac || !b_.api) throw std::runtime_error("no tree");
        const Sorgu sorgu{{QStringLiteral("agac_id"), *agac},
                          {QStringLiteral("tur"), QStringLiteral("hikaye")},
                          {QStringLiteral("hedef_id"), kisi_.kimlik("id")}};
        const Kayit cevap = co_await b_.api->get(QStringLiteral("yz_islerim"), sorgu, this);
        if (!self) co_return;
        const yz::Devralim d = yz::hikayeDevral(cevap["isler"]);
        if (!d.izlenecek.yok()) {
            // The listed record is stored at once, so the status can be shown before izle's first
            // poll has answered.
            is_ = d.izlenecek;
            izle(d.izlenecek.kimlik("id"));
        } else if (!d.hazirlar.empty()) {
            // hikayeDevral offers at most one ready job, so the front one is the whole list.
            taslak_->setPlainText(d.hazirlar.front()["sonuc"].alan("metin"));
            taslakGosterildi_ = true;
        }
        if (kuruldu()) guncelle();
    } catch (...) {
        // The opening's read fails silently: the screen starts as if there were no job.
    }
    if (self) Q_EMIT devralindi();
}

QCoro::Task<void> HayatHikayesiEkrani::iste() {
    auto self = Bekci(this);
    const auto agac = agacId();
    // A press during another call, or without a tree, ends here and emits no islemBitti.
    if (mesgul_ || !agac) co_return;
    {
        // The braces bound the holder's life: it is gone before islemBitti goes out below, so its
        // hold on mesgul_ has ended by the time a listener looks.
        MesgulTutucu mesgul(this, mesgul_, [this] {
            if (kuruldu()) guncelle();
        });
        try {
            Kayit govde = Kayit::nesne();
            govde.ata("agac_id", *agac);
            govde.ata("kisi_id", kisi_.kimlik("id"));
            const Kayit cevap = co_await oturum_isleri::yaz(b_, QStringLiteral("yz_hikaye_iste"), govde);
            if (!self) co_return;
            // Throws when the id is not an integer. Because it is read before is_ is written, such
            // an answer leaves the shown record as it was and ends in the error message.
            const qint64 isId = yz::isKimligi(cevap);
            is_ = yz::baslangicKaydi(cevap);
            izle(isId);
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (self) Q_EMIT islemBitti();
}

void HayatHikayesiEkrani::izle(qint64 isId) {
    const auto agac = agacId();
    if (!agac) return;
    // The old tracker stops before the new one starts.
    takip_.reset();
    // The callback may capture the bare screen: the tracker is a member and goes with it, and a
    // poll answered after that calls nothing.
    takip_ = std::make_unique<YzTakip>(b_, this, *agac, isId, [this](const Kayit& is) {
        is_ = is;
        // A ready record whose result is not a map changes the status alone; the field and its
        // visibility stay as they are.
        if (is.alan("durum") == u"hazir" && is["sonuc"].nesneMi()) {
            taslak_->setPlainText(is["sonuc"].alan("metin"));
            taslakGosterildi_ = true;
        }
        if (kuruldu()) guncelle();
    });
}

QCoro::Task<void> HayatHikayesiEkrani::kaydet(bool sonunaEkle) {
    auto self = Bekci(this);
    const auto agac = agacId();
    const QString taslak = taslak_->toPlainText().trimmed();
    // A blank draft sends nothing, so replacing cannot empty the stored biography.
    if (taslak.isEmpty() || mesgul_ || !agac) co_return;
    {
        MesgulTutucu mesgul(this, mesgul_, [this] {
            if (kuruldu()) guncelle();
        });
        try {
            Kayit govde = Kayit::nesne();
            govde.ata("agac_id", *agac);
            govde.ata("kisi_id", kisi_.kimlik("id"));
            // The service gets the whole text, joined here from the biography the screen was
            // given, and not just the addition.
            govde.ata("biyografi", hh::biyografi(biyo(), taslak, sonunaEkle));
            co_await oturum_isleri::yaz(b_, QStringLiteral("kisi_guncelle"), govde);
            if (!self) co_return;
            geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Biyografi kaydedildi.")));
            // Emitted before the screen is closed, while it surely exists; the return then skips
            // the emit at the end.
            Q_EMIT islemBitti();
            Gezgin::kapat(this, true);
            co_return;
        } catch (const std::exception& e) {
            // A refusal, a reason the service asks for included, is shown as any failure.
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (self) Q_EMIT islemBitti();
}
