/*
 * Builds the discover hub from one constant table: each row holds an emoji, two Turkish texts and
 * either a function that opens a screen or a path on the service's site. The build walks the
 * table, translates the texts, makes a card of the matching kind and keeps a weak pointer to it.
 * Those pointers then serve the event filter, installed on every card, which scrolls a focused
 * card into view and moves the focus with the arrow keys. A new card therefore needs a new table
 * row and no further code here.
 */
#include "ekranlar/kesfet/kesfet_ekrani.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <functional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/rota.h"
#include "core/cerceve/tema.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "ekranlar/ani/ani_rotalari.h"
#include "ekranlar/kesfet/kesfet.h"
#include "ekranlar/kesfet/kesfet_rotalari.h"
#include "widgets/dokunulur.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/ust_bar.h"

namespace {

// A row sets either `ac` or `webYolu`. The build tests `webYolu` first and calls `ac` without a
// null check, so a row without a path must name a function.
struct HubKarti {
    const char* ikon;
    const char* baslik;    // Turkish, through dil::ce at each build
    const char* aciklama;  // Turkish
    void (*ac)(Baglam&, QWidget*) = nullptr;
    const char* webYolu = nullptr;  // a page of the service's site instead of a screen
};

// Turns a route constant into a plain function of the table's `ac` signature, one instance per
// route. It passes no argument, so it fits the Rota<> routes; a route that takes an argument needs
// its own function, as below.
template <const auto& R>
void git(Baglam& b, QWidget* kimden) {
    rota::git(b, R, kimden);
}

void baglantiAc(Baglam& b, QWidget* kimden) {
    rota::git(b, kesfet_rotalari::baglanti, kimden, std::optional<qint64>());
}

// The cards, in their order; the one place a card is declared.
const std::vector<HubKarti>& tablo() {
    namespace ke = kesfet_rotalari;
    namespace an = ani_rotalari;
    // Made once, on the first call, with the Turkish source texts; translation waits for the
    // build, so the table stays valid when the language changes.
    static const std::vector<HubKarti> t{
        {"🎲", dil::metin("Aile bilgi yarışması"),
         dil::metin("Çocuklar ve büyükler için: ailenizi ne kadar tanıyorsunuz?"), git<ke::oyun>},
        {"⭐", dil::metin("Tanınmış akrabalar"),
         dil::metin("Ailenizin bilinen büyükleri ve size akrabalık yolu."), git<ke::unluler>},
        {"🔗", dil::metin("Bağlantı bulucu"),
         dil::metin("İki kişi arasındaki akrabalık yolunu adım adım görün."), baglantiAc},
        {"👁", dil::metin("Takip ettiklerim"),
         dil::metin("Takip ettiğiniz kişilerde değişiklik olunca haber alırsınız."), git<ke::takiplerim>},
        {"📅", dil::metin("Takvimi telefona aktar"),
         dil::metin("Doğum günleri, anma günleri ve etkinlikler telefon takviminizde."),
         git<ke::takvimAbone>},
        {"🧭", dil::metin("Projeler"),
         dil::metin("Mübadiller, şehitlerimiz, bir köyün aileleri… Ağaçlar arası ortak konu sayfaları."),
         git<ke::projeler>},
        {"✨", dil::metin("Aileye sor (yapay zekâ)"),
         dil::metin("Ağacınız ve anılarınız hakkında doğal dille soru sorun: \"Dedemin kardeşleri kimler?\""),
         git<an::aileyeSor>},
        {"🎞", dil::metin("Slayt videosu"),
         dil::metin("Aile fotoğraflarınızdan, kendi sesinizle anlattığınız bir video hikâye hazırlayın."),
         git<ke::slaytlar>},
        {"📷", dil::metin("Albüm tarayıcı"),
         dil::metin("Eski albüm fotoğraflarını telefonla çekin; kenarlar bulunur, eğiklik düzeltilir, "
                    "renkler canlanır."),
         git<an::albumTarayici>},
        {"🔤", dil::metin("Ad çevirici"),
         dil::metin("Arapça, Osmanlıca, Kiril, Yunanca yazılmış adları Latin harfle okuyun; arama farklı "
                    "yazımları da bulur."),
         git<ke::adCevirici>},
        {"📚", dil::metin("Soy araştırma rehberi"),
         dil::metin("e-Devlet soy bilgisi, nüfus kayıtları, Osmanlı arşivi, mezarlıklar: nereye bakmalı?"),
         nullptr, "/tarnelo-rehber"},
        {"💬", dil::metin("Soru-cevap topluluğu"),
         dil::metin("Takıldığınız yeri sorun; deneyimli araştırmacılar yardım etsin."), nullptr,
         "/forum?k=tarnelo"},
    };
    return t;
}

}  // namespace

KesfetEkrani::KesfetEkrani(Baglam& b, QWidget* ebeveyn) : Ekran(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("kesfetEkrani"));
    barAta([](QWidget* e) { return new UstBar(dil::ce(QStringLiteral("Keşfet")), true, e); });
}

// A weak pointer turns null once its card is deleted, so such entries are left out and the result
// holds live cards.
QList<Dokunulur*> KesfetEkrani::kartlar() const {
    QList<Dokunulur*> l;
    for (const auto& k : kartlar_)
        if (k) l << k;
    return l;
}

void KesfetEkrani::kur(QWidget* sayfa) {
    sayfa_ = KaydirmaSayfasi::sayfayiDoldur(sayfa, tema::aralik::olagan);
    QBoxLayout* sutun = sayfa_->duzen();

    const QString koken = b_.api ? b_.api->koken() : QStringLiteral(TARNELO_ORIGIN);
    // A rebuild starts from an empty list and from number 1, so the cards of an earlier build take
    // no part in the arrow keys.
    kartlar_.clear();
    int sira = 0;
    for (const HubKarti& g : tablo()) {
        const QString baslik = dil::ce(QString::fromUtf8(g.baslik));
        const QString aciklama = dil::ce(QString::fromUtf8(g.aciklama));
        Dokunulur* k = nullptr;
        if (g.webYolu) {
            k = kesfet::webKart(b_, QString::fromUtf8(g.ikon), baslik, aciklama,
                                koken + QString::fromLatin1(g.webYolu), sayfa_->icerik());
        } else {
            k = kesfet::kart(QString::fromUtf8(g.ikon), baslik, aciklama, tema::glif::ileri,
                             sayfa_->icerik());
            connect(k, &Dokunulur::tiklandi, this, [this, ac = g.ac] { ac(b_, this); });
        }
        k->setObjectName(QStringLiteral("kesfetKarti%1").arg(++sira));
        k->installEventFilter(this);
        sutun->addWidget(k);
        kartlar_ << k;
    }
    sutun->addStretch(1);
}

// Up and down move between the cards as Tab does, keeping the focused one in sight.
bool KesfetEkrani::eventFilter(QObject* nesne, QEvent* olay) {
    // Focus is observed here and not consumed: the event goes on to the base class below.
    if (olay->type() == QEvent::FocusIn && sayfa_) {
        if (auto* w = qobject_cast<QWidget*>(nesne)) sayfa_->ensureWidgetVisible(w);
    }
    if (olay->type() != QEvent::KeyPress) return Ekran::eventFilter(nesne, olay);
    const int tus = static_cast<QKeyEvent*>(olay)->key();
    if (tus != Qt::Key_Down && tus != Qt::Key_Up) return Ekran::eventFilter(nesne, olay);
    const QList<Dokunulur*> l = kartlar();
    const qsizetype i = l.indexOf(qobject_cast<Dokunulur*>(nesne));
    if (i < 0) return Ekran::eventFilter(nesne, olay);
    const qsizetype j = tus == Qt::Key_Down ? i + 1 : i - 1;
    // At either end the focus stays where it is and the key is still consumed: with twelve cards,
    // Down on the last gives i = 11 and j = 12, which is outside the list.
    if (j >= 0 && j < l.size()) l[j]->setFocus(Qt::TabFocusReason);
    return true;
}
