/*
 * Shows the differences a merge left on one person as a list of rows, and posts the user's choice
 * for one of them. farklarAta stores the records and fills the list, which makes its rows with
 * satirYap and fills them with satiriDoldur; a settling button passes its row's current record to
 * coz. While coz waits, the difference's id stays in mesgul_, which satiriDoldur reads to disable
 * that row's buttons. Stored records and busy ids are kept apart, so a new answer can arrive while
 * a settlement is still running.
 */
#include "widgets/birlesme/fark_kutusu.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "widgets/dugme.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/secmeli_parca.h"
#include "widgets/yazi.h"

namespace fark_kutusu {

// Empty text counts as missing, so a choice button reads "Doğrusu: —" rather than ending at the
// colon.
QString deger(const Kayit& k) {
    const QString m = k.metin();
    return m.isEmpty() ? QStringLiteral("—") : m;
}

}  // namespace fark_kutusu

namespace {

constexpr int kSimge = 20;

enum class Tur { Alan, Ebeveyn, Olasi };

// Whatever is neither "alan" nor "ebeveyn" becomes Olasi, an empty or unknown text included, so a
// further kind needs its own test here.
Tur turu(const Kayit& fark) {
    const QString t = fark.alan("tur");
    return t == u"alan" ? Tur::Alan : t == u"ebeveyn" ? Tur::Ebeveyn : Tur::Olasi;
}

// One difference: its heading, what it says and its buttons. The buttons are made again only
// when the kind of difference or the user's rights on it change.
class FarkSatiri : public QFrame {
public:
    explicit FarkSatiri(QWidget* ebeveyn) : QFrame(ebeveyn) {
        setObjectName(QStringLiteral("farkSatiri"));
        tema::turAta(this, tema::Tur::BeyazKutu);
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::satir);
        d->setSpacing(tema::aralik::az);
        auto* ust = new QHBoxLayout;
        ust->setSpacing(0);
        baslik = new Yazi(QString(), tema::Rol::Kalin, this);
        baslik->setObjectName(QStringLiteral("farkBasligi"));
        ust->addWidget(baslik);
        kaynak = Yazi::ikincil(QString(), tema::Rol::Aciklama, this);
        kaynak->setObjectName(QStringLiteral("kaynak"));
        ust->addWidget(kaynak, 1);
        d->addLayout(ust);
        metin = Yazi::paragraf(QString(), tema::Rol::GovdeKucuk, this);
        metin->setObjectName(QStringLiteral("farkMetni"));
        d->addWidget(metin);
        dugmeler = SecmeliParca(d);
    }

    Yazi* baslik;
    Yazi* kaynak;
    Yazi* metin;
    SecmeliParca dugmeler;
    // The kind and rights the present buttons were built for; empty in a new row, so its first
    // fill counts as a change.
    QString sekil;
};

}  // namespace

// Both callbacks are called later without a test, so neither may be an empty std::function.
FarkKutusu::FarkKutusu(Baglam& b, std::function<void()> degisti, std::function<void(qint64)> kisiyeGit,
                       QWidget* ebeveyn)
    : QFrame(ebeveyn), b_(b), degisti_(std::move(degisti)), kisiyeGit_(std::move(kisiyeGit)) {
    setObjectName(QStringLiteral("farkKutusu"));
    tema::turAta(this, tema::Tur::HataKutu);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::kucuk);
    auto* ust = new QHBoxLayout;
    ust->setSpacing(tema::aralik::kucuk);
    ust->addWidget(new Simge(tema::glif::sorun, kSimge, tema::renk::kirmizi, this));
    auto* baslik =
        new Yazi(dil::ce(QStringLiteral("İki ağaçta farklı bilgiler")), tema::Rol::VurguBuyuk, this);
    baslik->setObjectName(QStringLiteral("kutuBasligi"));
    baslik->renkAta(tema::renk::kirmizi);
    ust->addWidget(baslik, 1);
    d->addLayout(ust);
    d->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Ağaçlar birleşince bu kişinin bilgileri iki ağaçta "
                                                       "farklı çıktı. Doğru olanı seçin; hepsi çözülünce ad "
                                                       "ağaçta kırmızı görünmez.")),
                                tema::Rol::GovdeKucuk, this));
    satirlar_ = new SatirListesi(this);
    satirlar_->setObjectName(QStringLiteral("farklar"));
    satirlar_->aralikAta(tema::aralik::kucuk);
    satirlar_->kur([this](QWidget* e) { return satirYap(e); },
                   [this](QWidget* s, const Kayit& fark) { satiriDoldur(s, fark); });
    d->addWidget(satirlar_);
    hide();
}

// Keeps its own copy because mesgulAta refills the rows from it between answers. It leaves mesgul_
// alone, so a difference that is still being settled comes back disabled.
void FarkKutusu::farklarAta(const std::vector<Kayit>& farklar) {
    farklar_ = farklar;
    satirlar_->doldur(farklar_);
    setVisible(!farklar_.empty());
}

QWidget* FarkKutusu::satirYap(QWidget* ebeveyn) { return new FarkSatiri(ebeveyn); }

// A row may have shown another record before, so each kind sets the heading, the text and the
// text's visibility again; a show() left out would keep the text hidden after a solvable Alan.
void FarkKutusu::satiriDoldur(QWidget* w, const Kayit& fark) {
    auto* satir = static_cast<FarkSatiri*>(w);
    const Tur tur = turu(fark);
    const bool cozebilir = fark.bayrak("cozebilir");
    // The right to merge counts only together with the right to settle, so a record with just the
    // former gets no merge button.
    const bool birlestirebilir = cozebilir && fark.bayrak("birlestirebilir");
    const Kayit diger = fark["diger_kisi"];
    const qint64 digerId = diger.kimlik("id");

    const QString kaynak = fark.alan("kaynak_agac");
    satir->kaynak->setVisible(!kaynak.isEmpty());
    if (!kaynak.isEmpty())
        satir->kaynak->setText(QStringLiteral(" · ") +
                               dil::ce(QStringLiteral("\"{a}\" ağacından"), {{QStringLiteral("a"), kaynak}}));
    switch (tur) {
        case Tur::Alan:
            satir->baslik->setText(fark.alan("etiket"));
            satir->metin->setText(fark_kutusu::deger(fark["burada"]) + QStringLiteral(" / ") +
                                  fark_kutusu::deger(fark["diger"]));
            // With the right to settle, the two buttons carry both values and the line would
            // repeat them; without it, this line is the only place they appear.
            satir->metin->setVisible(!cozebilir);
            break;
        case Tur::Ebeveyn:
            satir->baslik->setText(dil::ce(QStringLiteral("Anne-baba")));
            satir->metin->setText(dil::ce(
                QStringLiteral("Bu kişi iki ağaçta farklı anne-babaya bağlı. \"Aile\" sekmesinden yanlış "
                               "olanı çıkarın, sonra \"Düzelttim\" deyin.")));
            satir->metin->show();
            break;
        case Tur::Olasi: {
            // The brackets belong to the inserted year: "1950" gives " (1950)" after the name, and
            // an empty year leaves no empty pair.
            const QString yil = diger.alan("yil");
            satir->baslik->setText(dil::ce(QStringLiteral("Olası aynı kişi")));
            satir->metin->setText(dil::ce(
                QStringLiteral("Ağaçta aynı adla bir kayıt daha var: {ad}{yil}. Aynı kişi mi?"),
                {{QStringLiteral("ad"), diger.alan("ad")},
                 {QStringLiteral("yil"), yil.isEmpty() ? QString() : QStringLiteral(" (") + yil + u')'}}));
            satir->metin->show();
            break;
        }
    }

    // The buttons this difference offers, made again only when that set changes.
    const QString sekil = QString::number(int(tur)) + (cozebilir ? u'c' : u'-') +
                          (birlestirebilir ? u'b' : u'-') + (digerId ? u'k' : u'-');
    // Opening the other record needs no right to settle, only an id. An Olasi with id 7 and no
    // rights has the shape "2--k" and gets "Kaydı aç" alone; an Alan without rights gets no
    // buttons.
    const bool dugmeli = (tur == Tur::Olasi && digerId) || cozebilir;
    if (sekil != satir->sekil) {
        // Drops the old set first, since the builder below runs only when there is none and the
        // old buttons follow the former rights. The busy state is not part of the shape, so the
        // click that starts a settlement disables its button without destroying it.
        satir->dugmeler.ata<QWidget>(false, [] { return nullptr; });
        satir->sekil = sekil;
    }
    auto* kutu = satir->dugmeler.ata<QWidget>(
        dugmeli, [this, satir, tur, cozebilir, birlestirebilir, digerId]() -> QWidget* {
            auto* k = new QWidget;
            k->setObjectName(QStringLiteral("cozumDugmeleri"));
            auto* d = new SarmaDuzeni(k, tema::aralik::kucuk, tema::aralik::kucuk);
            auto dugme = [this, satir, k, d](const char* ad, const QString& yazi, DugmeTuru t,
                                             const QString& secim) {
                auto* dg = new Dugme(yazi, t, k);
                dg->setObjectName(QString::fromLatin1(ad));
                dg->setProperty("secim", secim);
                // The record is looked up at the click, not captured, because the row can be
                // refilled with newer data while its buttons stay.
                connect(dg, &QPushButton::clicked, this,
                        [this, satir, secim] { gorev::baslat(coz(satirlar_->kayit(satir), secim)); });
                d->addWidget(dg);
                return dg;
            };
            switch (tur) {
                case Tur::Alan:
                    // Both are made without text; the loop after the build writes it at each fill,
                    // so changed values show without new buttons.
                    dugme("burada", QString(), DugmeTuru::Dolu, QStringLiteral("burada"));
                    dugme("diger", QString(), DugmeTuru::Cizgili, QStringLiteral("diger"));
                    break;
                case Tur::Ebeveyn:
                    dugme("duzelttim", dil::ce(QStringLiteral("Düzelttim")), DugmeTuru::Metin,
                          QStringLiteral("tamam"));
                    break;
                case Tur::Olasi:
                    if (digerId) {
                        auto* ac = new Dugme(dil::ce(QStringLiteral("Kaydı aç")), DugmeTuru::Metin, k);
                        ac->setObjectName(QStringLiteral("kaydiAc"));
                        connect(ac, &QPushButton::clicked, this, [this, satir] {
                            kisiyeGit_(satirlar_->kayit(satir)["diger_kisi"].kimlik("id"));
                        });
                        d->addWidget(ac);
                    }
                    if (birlestirebilir)
                        dugme("birlestir", dil::ce(QStringLiteral("Aynı kişi — birleştir")), DugmeTuru::Dolu,
                              QStringLiteral("birlestir"));
                    if (cozebilir)
                        dugme("farkli", dil::ce(QStringLiteral("Farklı kişiler")), DugmeTuru::Cizgili,
                              QStringLiteral("farkli"));
                    break;
            }
            return k;
        });
    if (!kutu) return;
    const bool mesgul = mesgul_.contains(fark.kimlik("id"));
    const QList<Dugme*> dugmeler = kutu->findChildren<Dugme*>();
    for (Dugme* dg : dugmeler) {
        if (dg->objectName() == u"kaydiAc") continue;  // never held: it only opens a record
        dg->setEnabled(!mesgul);
        // The object name doubles as the record's key for the value, so renaming either button
        // would break its text.
        if (dg->objectName() == u"burada" || dg->objectName() == u"diger")
            dg->setText(
                dil::ce(QStringLiteral("Doğrusu: {d}"),
                        {{QStringLiteral("d"), fark_kutusu::deger(fark[dg->objectName().toStdString()])}}));
    }
}

// Changes the busy state of one difference and refills the rows from the stored records, which is
// what enables or disables the buttons.
void FarkKutusu::mesgulAta(qint64 id, bool mesgul) {
    if (mesgul)
        mesgul_.insert(id);
    else
        mesgul_.remove(id);
    satirlar_->doldur(farklar_);
}

// Takes the record and the choice by value, as the coroutine outlives the click and the rows may
// be refilled meanwhile. Since the box can be destroyed during either wait, self is tested after
// each before a member is touched.
QCoro::Task<void> FarkKutusu::coz(Kayit fark, QString secim) {
    auto self = Bekci(this);
    const qint64 id = fark.kimlik("id");
    mesgulAta(id, true);
    Kayit govde = Kayit::nesne();
    govde.ata("agac_id", b_.durum->agacId().value_or(0));
    govde.ata("fark_id", id);
    govde.ata("secim", secim);
    // Declared outside the try because it is needed after the busy mark is cleared; it stays empty
    // when the answer names no person, and then degisti_ runs instead of kisiyeGit_.
    std::optional<qint64> kisi;
    try {
        const QString eylem = QStringLiteral("fark_coz");
        const Kayit cevap = co_await b_.api->post(eylem, govde, this);
        if (!self) co_return;
        kisi = cevap["kisi_id"].tamsayi();
        // The tree's red marks follow; a failure of that reload does not undo the settlement.
        try {
            co_await b_.durum->yenile();
        } catch (...) {
        }
    } catch (...) {
        // A failed post frees the row for another try and calls neither callback; if the box is
        // gone, the error is dropped.
        if (self) {
            geri_bildirim::hataGoster(b_, this, std::current_exception());
            mesgulAta(id, false);
            Q_EMIT cozumBitti();
        }
        co_return;
    }
    // The reload was a second wait, and its failure is swallowed above, so both outcomes arrive
    // here.
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Kaydedildi.")));
    mesgulAta(id, false);
    Q_EMIT cozumBitti();
    // Last: either may put another profile, and this box with it, away.
    if (kisi)
        kisiyeGit_(*kisi);
    else
        degisti_();
}
