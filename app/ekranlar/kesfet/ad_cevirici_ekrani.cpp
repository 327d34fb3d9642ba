/*
 * Sends a typed name to the server and shows its reading in Latin letters. Enter or the button
 * calls cevir, which starts sor; sor stores the answer in cevap_ and guncelle draws the result
 * from it. guncelle runs before and after the request, so the button follows mesgul_. A failed
 * request leaves cevap_ as it was.
 */
#include "ekranlar/kesfet/ad_cevirici_ekrani.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/renkli_baslik.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

// The input field is configured here and only placed in the layout by kur, so its settings and its
// connection to cevir do not depend on the content being built.
AdCeviriciEkrani::AdCeviriciEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("adCeviriciEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Ad çevirici")), true, e); });
    alan_->setObjectName(QStringLiteral("ad"));
    alan_->setMaxLength(kEnFazla);
    alan_->setFont(tema::stil(tema::Rol::CeviriAlani).yazi);
    connect(alan_, &QLineEdit::returnPressed, this, &AdCeviriciEkrani::cevir);
}

void AdCeviriciEkrani::cevir() {
    const QString ad = alan_->text().trimmed();
    // The disabled button does not stop the Enter key in the field, so mesgul_ is tested here as
    // well; without it a second request could start while one is running. A name of spaces alone
    // is trimmed to nothing and ignored.
    if (ad.isEmpty() || mesgul_) return;
    gorev::baslat(sor(ad));
}

// The name is taken by value because the coroutine outlives the call in cevir, whose local string
// is gone after the first suspension.
QCoro::Task<void> AdCeviriciEkrani::sor(QString ad) {
    // Becomes null if the screen is destroyed during the request; no member may be touched after
    // the wait without testing it.
    const QPointer<AdCeviriciEkrani> bekci(this);
    mesgul_ = true;
    guncelle();
    const Sorgu s{{QStringLiteral("q"), ad}};
    const QString eylem = QStringLiteral("harf_cevir");
    try {
        Kayit c = co_await b_.api->get(eylem, s, this);
        if (bekci) cevap_ = std::move(c);
    } catch (...) {
        // The answer before stays on show.
        if (bekci) geri_bildirim::hataGoster(b_, this, std::current_exception());
    }
    // Reached after success and failure alike, so the button is enabled again and ceviriBitti is
    // sent in both cases.
    if (!bekci) co_return;
    mesgul_ = false;
    guncelle();
    Q_EMIT ceviriBitti();
}

// Builds the input panel, the result block inside it and two explanatory paragraphs. The result
// labels start empty; guncelle fills them and decides which are visible.
void AdCeviriciEkrani::kur(QWidget* sayfa) {
    auto* kaydirma = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = kaydirma->duzen();
    QWidget* ic = kaydirma->icerik();

    auto* panel = new QFrame(ic);
    panel->setObjectName(QStringLiteral("ceviriPaneli"));
    tema::turAta(panel, tema::Tur::KesfetKart);
    auto* pd = new QVBoxLayout(panel);
    pd->setContentsMargins(tema::pay::kart);
    pd->setSpacing(tema::aralik::kucuk);
    const QString etiket = dil::ce(QStringLiteral("Ad (ör. {o})"),
                                   {{QStringLiteral("o"), QStringLiteral("محمد علي, Иван Петров, Γιώργος")}});
    pd->addWidget(new Yazi(etiket, tema::Rol::Dipnot, panel));
    alan_->setAccessibleName(etiket);
    pd->addWidget(alan_);
    pd->addWidget(karakter_sayaci::yap(alan_, panel));
    cevirDugmesi_ = new QPushButton(dil::ce(QStringLiteral("Çevir")), panel);
    cevirDugmesi_->setObjectName(QStringLiteral("cevir"));
    tema::turAta(cevirDugmesi_, tema::Tur::KesfetHap);
    connect(cevirDugmesi_, &QPushButton::clicked, this, &AdCeviriciEkrani::cevir);
    pd->addWidget(cevirDugmesi_);

    sonuc_ = new QWidget(panel);
    sonuc_->setObjectName(QStringLiteral("sonuc"));
    auto* sd = new QVBoxLayout(sonuc_);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(tema::aralik::dar);
    zatenLatin_ =
        Yazi::paragraf(dil::ce(QStringLiteral("Bu ad zaten Latin harfli.")), tema::Rol::Govde, sonuc_);
    zatenLatin_->setObjectName(QStringLiteral("zatenLatin"));
    sd->addWidget(zatenLatin_);
    latin_ = Yazi::paragraf(QString(), tema::Rol::CeviriSonucu, sonuc_);
    latin_->setObjectName(QStringLiteral("latin"));
    // Lets the user select and copy the converted name with the mouse or the keyboard.
    latin_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sd->addWidget(latin_);
    alfabe_ = Yazi::ikincil(QString(), tema::Rol::GovdeKucuk, sonuc_);
    alfabe_->setObjectName(QStringLiteral("alfabe"));
    sd->addWidget(alfabe_);
    digerleri_ = Yazi::paragraf(QString(), tema::Rol::Govde, sonuc_);
    digerleri_->setObjectName(QStringLiteral("digerYazimlar"));
    sd->addWidget(digerleri_);
    pd->addWidget(sonuc_);
    sutun->addWidget(panel);

    sutun->addWidget(new RenkliBaslik(dil::ce(QStringLiteral("Nasıl çalışır?")), tema::Rol::RenkliKart, ic));
    sutun->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Arap harfleri ünlüleri yazmaz; bu yüzden yaygın adlar bir sözlükten okunur: örneğin محمد "
            "\"Mehmet\" ya da \"Muhammed\" okunabilir. Sözlükte olmayan adlar yaklaşık okunur. Kiril, Yunan, "
            "Ermeni ve Gürcü harfleri Türkçe okunuşlarına göre çevrilir.")),
        tema::Rol::Govde, ic));
    sutun->addWidget(Yazi::paragraf(
        dil::ce(QStringLiteral(
            "Ağaç içindeki arama ve \"Ağacımı bul\" artık farklı yazımları da bulur: \"Mekhmet\" ya da محمد "
            "yazınca \"Mehmet\" de çıkar. Bir kişinin adını kendi alfabesiyle yazılmış hâliyle profildeki "
            "\"Alternatif adlar\" bölümüne ekleyebilirsiniz.")),
        tema::Rol::Govde, ic));
    sutun->addStretch(1);
}

// Does nothing until kur has made the widgets, and hides the whole result block until the first
// answer.
void AdCeviriciEkrani::guncelle() {
    if (!sonuc_) return;
    cevirDugmesi_->setEnabled(!mesgul_);
    sonuc_->setVisible(cevap_.has_value());
    if (!cevap_) return;
    const Kayit& c = *cevap_;
    // "Latn" is the standard script code for Latin. Such a name needs no conversion, so only the
    // notice is shown and the reading, the alphabet and the other spellings are hidden.
    const bool latinZaten = c.alan("alfabe") == u"Latn";
    zatenLatin_->setVisible(latinZaten);
    latin_->setVisible(!latinZaten);
    latin_->setText(c.alan("latin"));
    // Falls back to the script code when the answer has no readable name for the alphabet.
    QString alfabe = c["alfabe_ad"].yok() ? c.alan("alfabe") : c.alan("alfabe_ad");
    if (c["yaklasik"].dogru()) alfabe += QStringLiteral(" · ") + dil::ce(QStringLiteral("yaklaşık okunuş"));
    alfabe_->setText(alfabe);
    alfabe_->setVisible(!latinZaten);
    QStringList diger;
    const std::vector<Kayit> varyantlar = c["varyantlar"].ogeler();
    // Starts at 1, so the first variant is left out of the list: "Mehmet" and "Muhammed" give
    // "Diğer yazımlar: Muhammed". With one variant or none the list is empty, and the size test
    // below hides the line so the label does not stand alone.
    for (size_t i = 1; i < varyantlar.size(); ++i) diger << varyantlar[i].metin();
    digerleri_->setText(dil::ce(QStringLiteral("Diğer yazımlar:")) + u' ' + diger.join(QStringLiteral(", ")));
    digerleri_->setVisible(!latinZaten && varyantlar.size() > 1);
}
