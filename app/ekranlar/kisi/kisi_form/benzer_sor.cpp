/*
 * Builds and shows the dialog for people of the same name, and turns the way it was closed into
 * one optional id. sor hands icerik's widget to the presenter and waits; each button closes the
 * dialog with a value it captured when it was made, and sor reads that value back. The summaries
 * come in two steps, ozetYap for empty labels and ozetDoldur for their text. The two are joined
 * only by the labels' object names, so a name changed in one must change in the other.
 */
#include "ekranlar/kisi/kisi_form/benzer_sor.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "core/model/yardimci.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/yazi.h"

namespace benzer_sor {

namespace {

// Two entries "Ali" and "Veli" give "Ali, Veli"; an empty list gives an empty string, which makes
// ozetDoldur hide the row.
QString liste(const Kayit& deger) {
    QStringList parcalar;
    for (const Kayit& o : deger.ogeler()) parcalar << o.metin();
    return parcalar.join(QStringLiteral(", "));
}

// The result is copied into the click handler, so it must be known when the button is made. The
// button is also the handler's context, so the connection ends with it.
Dugme* kapatan(const char* ad, const QString& yazi, DugmeTuru tur, QWidget* ebeveyn, const QVariant& sonuc) {
    auto* d = new Dugme(yazi, tur, ebeveyn);
    d->setObjectName(QLatin1String(ad));
    QObject::connect(d, &QPushButton::clicked, d, [d, sonuc] { Gezgin::kapat(d, sonuc); });
    return d;
}

QFrame* kart(const Bicim& bicim, const Kayit& k, bool baglanabilir, QWidget* ebeveyn) {
    auto* kart = new QFrame(ebeveyn);
    kart->setObjectName(QStringLiteral("benzerKarti"));
    tema::turAta(kart, tema::Tur::Kart);
    auto* d = new QVBoxLayout(kart);
    d->setContentsMargins(tema::pay::kart);
    d->setSpacing(tema::aralik::dar);
    QWidget* ozet = ozetYap(kart);
    ozetDoldur(ozet, bicim, k);
    d->addWidget(ozet);
    // Such a card returns early without a button, so it cannot close the dialog.
    if (k.bayrak("hedefle_bagli")) {
        d->addWidget(Yazi::paragraf(dil::ce(QStringLiteral("Bu kişi zaten bu şekilde bağlı.")),
                                    tema::Rol::GovdeKucuk, kart));
        return kart;
    }
    // Every card's button carries the same object name; what tells them apart is the record's id,
    // sent as the dialog's result.
    auto* secim = kapatan("ayniKisi",
                          baglanabilir ? dil::ce(QStringLiteral("Aynı kişi, bunu bağla"))
                                       : dil::ce(QStringLiteral("Aynı kişi, profili aç")),
                          DugmeTuru::Cizgili, kart, QVariant(k.kimlik("id")));
    secim->setIcon(tema::ikon(baglanabilir ? tema::glif::baglanti : tema::glif::kisiAra));
    d->addWidget(secim, 0, Qt::AlignTrailing);
    return kart;
}

}  // namespace

QWidget* ozetYap(QWidget* ebeveyn) {
    auto* w = new QWidget(ebeveyn);
    w->setObjectName(QStringLiteral("kisiOzeti"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::dar);
    // The order of these names is the order of the rows on screen.
    for (const char* ad : {"adYillar", "kizlikSoyadi", "dogumYeri", "ebeveynler", "esler", "bagsiz"}) {
        const QLatin1String a(ad);
        auto* y = Yazi::paragraf(QString(),
                                 a == u"adYillar" ? tema::Rol::Kalin
                                 : a == u"bagsiz" ? tema::Rol::EgikKucuk
                                                  : tema::Rol::GovdeKucuk,
                                 w);
        y->setObjectName(a);
        d->addWidget(y);
    }
    return w;
}

// Sets text and visibility of every row on each call, so a summary reused for another record keeps
// nothing of the last one. `ozet` must come from ozetYap: the labels are used without a null test.
void ozetDoldur(QWidget* ozet, const Bicim& bicim, const Kayit& k) {
    const auto satir = [ozet](const char* ad, const QString& metin) {
        auto* y = ozet->findChild<Yazi*>(QLatin1String(ad), Qt::FindDirectChildrenOnly);
        y->setText(metin);
        y->setVisible(!metin.isEmpty());
    };
    const auto alan = [](const QString& turkce, const QString& deger) {
        return deger.isEmpty() ? QString() : dil::ce(turkce, {{QStringLiteral("s"), deger}});
    };
    // With no years the joining space would be left at the end; trimming drops it.
    satir("adYillar", QString(yardimci::adSoyad(bicim, k) + u' ' + yardimci::yillar(k)).trimmed());
    satir("kizlikSoyadi", alan(dil::metin(QStringLiteral("Kızlık soyadı: {s}")), k["kizlik_soyadi"].metin()));
    satir("dogumYeri", alan(dil::metin(QStringLiteral("Doğum yeri: {s}")), k["dogum_yeri"].metin()));
    satir("ebeveynler", alan(dil::metin(QStringLiteral("Anne-babası: {s}")), liste(k["ebeveynler"])));
    satir("esler", alan(dil::metin(QStringLiteral("Eşi: {s}")), liste(k["esler"])));
    // One known parent or spouse is enough to hide this sentence.
    const bool bagsiz = k["ebeveynler"].boyut() == 0 && k["esler"].boyut() == 0;
    satir("bagsiz", bagsiz ? dil::ce(QStringLiteral("Henüz kimseyle bağlı değil.")) : QString());
}

QWidget* icerik(const Bicim& bicim, const QString& mesaj, const std::vector<Kayit>& benzerler,
                bool baglanabilir) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("benzerSor"));
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(tema::aralik::olagan);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Aynı isimde kişi var")), tema::Rol::KartBasligi, w);
    baslik->setObjectName(QStringLiteral("diyalogBasligi"));
    d->addWidget(baslik);
    d->addWidget(Yazi::paragraf(mesaj, tema::Rol::Govde, w));
    // With an empty list only the title, the message and the two buttons remain.
    if (!benzerler.empty()) {
        auto* sayfa = new KaydirmaSayfasi(w);
        sayfa->setObjectName(QStringLiteral("benzerler"));
        sayfa->duzen()->setSpacing(tema::aralik::kucuk);
        for (const Kayit& k : benzerler)
            sayfa->duzen()->addWidget(kart(bicim, k, baglanabilir, sayfa->icerik()));
        sayfa->duzen()->addStretch();
        d->addWidget(sayfa, 1);
    }
    auto* sira = new QHBoxLayout;
    sira->addStretch();
    // The invalid QVariant is what sor takes for a stop; it is not the same as kFarkli, which is a
    // real value of 0.
    sira->addWidget(kapatan("vazgec", dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, w, QVariant()));
    sira->addWidget(kapatan("farkliKisi", dil::ce(QStringLiteral("Farklı kişi, yeni ekle")), DugmeTuru::Dolu,
                            w, QVariant(kFarkli)));
    d->addLayout(sira);
    return w;
}

// `mesaj` and `benzerler` are taken by value, so the coroutine owns them while it waits. `b` is a
// reference and must outlive the dialog.
QCoro::Task<std::optional<qint64>> sor(Baglam& b, QWidget* soran, QString mesaj, std::vector<Kayit> benzerler,
                                       bool baglanabilir) {
    if (!b.sunum) co_return std::nullopt;
    const QPointer<QWidget> bekci(soran);
    const QVariant sonuc = co_await b.sunum->diyalog(icerik(*b.bicim, mesaj, benzerler, baglanabilir));
    // A 0 passes these tests, so kFarkli comes back as a value and not as nullopt.
    if (!bekci || !sonuc.canConvert<qint64>() || sonuc.isNull()) co_return std::nullopt;
    co_return sonuc.toLongLong();
}

}  // namespace benzer_sor
