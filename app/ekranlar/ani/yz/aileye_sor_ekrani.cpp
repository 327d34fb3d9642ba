/*
 * Runs a question-and-answer chat over one list, sohbet_, which both the rebuild on opening and
 * each new question append to. After a change guncelle() turns that list into records through
 * satirlar(), and the row widgets fill their bubbles from them. Sending goes from sor(), which
 * starts the job on the service, to bekle(), which adds the row and attaches a follower; the
 * follower's callback later writes the answer into the row or removes it. The free functions above
 * the widgets do the text work: packing earlier answers as context, cutting an answer at its marks
 * and turning the pieces into rich text. Work that resumes after a wait checks that the screen
 * still exists, and the built widgets are touched only once kuruldu() holds.
 */
#include "ekranlar/ani/yz/aileye_sor_ekrani.h"

#include <QCursor>
#include <QEasingCurve>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cerceve/baglam.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/kisayol.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/eszamansiz/oturum_isleri.h"
#include "core/istemci/api.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/yardimci.h"
#include "ekranlar/ani/yz/grad_buton.h"
#include "ekranlar/ani/yz/yz.h"
#include "ekranlar/ani/yz/yz_takip.h"
#include "ekranlar/kisi/kisi_rotalari.h"
#include "widgets/dugme.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/renkli_baslik.h"
#include "widgets/sarma_duzeni.h"
#include "widgets/satir_listesi.h"
#include "widgets/satirli_alan.h"
#include "widgets/secmeli_parca.h"
#include "widgets/ust_bar.h"
#include "widgets/yazi.h"

namespace aileye_sor_ekrani {

namespace {

// html() writes this prefix into links, and YanitYazisi spells the same text out again to
// recognise a link and to key its names. A change here must be made there too, along with the
// length of 5 it cuts off.
constexpr auto kKisiBagi = QLatin1StringView("kisi:");

}  // namespace

// Filters before counting, so unanswered questions do not use up places. The collected pointers
// point into the caller's list and are valid only while it is unchanged, which holds within this
// call.
QString gecmis(const QList<Girdi>& sohbet) {
    QList<const Girdi*> yanitli;
    for (const Girdi& g : sohbet)
        if (g.yanit) yanitli << &g;
    Kayit liste = Kayit::liste();
    // The index is signed so that a short list gives a negative start, which is raised to 0. With
    // five answers the loop runs over 2, 3 and 4; with two it starts at max(0, -1) = 0 and takes
    // both.
    for (qsizetype i = std::max<qsizetype>(0, yanitli.size() - 3); i < yanitli.size(); ++i) {
        Kayit cift = Kayit::nesne();
        cift.ata("soru", yanitli[i]->soru);
        cift.ata("yanit", yanitli[i]->yanit.value_or(QString()));
        liste.ekle(cift);
    }
    return QString::fromUtf8(liste.yaz());
}

// Walks the matches from left to right, and son holds the end of the last one. "**Ali** [#12]
// geldi" first loses its stars, then gives the text "Ali", a person piece with id 12 and the text
// " geldi".
QList<Parca> parcalar(QString yanit) {
    yanit.remove(QStringLiteral("**"));
    // The service's white space is any Unicode space, its digits are ASCII ones.
    static const QRegularExpression isaret(QStringLiteral(
        R"([\s\x{00A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000}\x{FEFF}]*)"
        R"((?:\[#([0-9]+)\]|\[anı:[0-9]+\]))"));
    QList<Parca> sonuc;
    qsizetype son = 0;
    for (auto it = isaret.globalMatch(yanit); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Skipped when a mark opens the answer or directly follows another, so no empty text piece
        // is made.
        if (m.capturedStart() > son)
            sonuc.append({Parca::Tur::Metin, yanit.mid(son, m.capturedStart() - son), 0});
        // Group 1 exists only in the person form, so it tells the two marks apart. An id too large
        // for 64 bits becomes 0, as toLongLong() returns 0 on failure.
        if (m.hasCaptured(1))
            sonuc.append({Parca::Tur::Kisi, QStringLiteral("👤"), m.captured(1).toLongLong()});
        else
            sonuc.append({Parca::Tur::Ani, QStringLiteral(" 📷"), 0});
        son = m.capturedEnd();
    }
    // The text after the last mark; an answer without marks comes out whole here, and an empty one
    // gives no pieces.
    if (son < yanit.size()) sonuc.append({Parca::Tur::Metin, yanit.mid(son), 0});
    return sonuc;
}

QString html(const QList<Parca>& parcalar) {
    // Rich text would otherwise fold line breaks and runs of spaces, so pre-wrap keeps the
    // answer's own line layout.
    QString h = QStringLiteral("<p style=\"white-space:pre-wrap\">");
    for (const Parca& p : parcalar) {
        if (p.tur == Parca::Tur::Kisi)
            h += QStringLiteral("<a href=\"") + kKisiBagi + QString::number(p.kisiId) +
                 QStringLiteral("\" style=\"text-decoration:none\">") + p.metin.toHtmlEscaped() +
                 QStringLiteral("</a>");
        else
            h += p.metin.toHtmlEscaped();
    }
    return h + QStringLiteral("</p>");
}

// Without tree data the name is empty, and the mark then shows no tooltip though its link still
// works.
QString kisiAdi(const AgacVeri* veri, qint64 id) {
    if (!veri) return {};
    // The given name first, whatever the name-order setting says.
    return yardimci::adSoyad(u"ad_soyad", veri->kisiById(id));
}

}  // namespace aileye_sor_ekrani

namespace as = aileye_sor_ekrani;

YanitYazisi::YanitYazisi(QWidget* ebeveyn) : QLabel(ebeveyn) {
    setObjectName(QStringLiteral("yanit"));
    // Rich text of our own making: every piece of the answer is escaped (aileye_sor_ekrani::html).
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this off, the label reports a pressed link through linkActivated instead of handing it
    // to the desktop.
    setOpenExternalLinks(false);
    const tema::YaziStili s = tema::stil(tema::Rol::Govde);
    setFont(s.yazi);
    connect(this, &QLabel::linkActivated, this, [this](const QString& bag) {
        // "kisi:" is five characters long, so "kisi:42" leaves "42" and the signal carries 42.
        // Links with another prefix are ignored.
        if (bag.startsWith(QLatin1StringView("kisi:"))) Q_EMIT kisiSecildi(bag.mid(5).toLongLong());
    });
    // Qt sends an empty link when the pointer leaves a mark; it has no name in the hash, so the
    // tooltip is hidden by the same path.
    connect(this, &QLabel::linkHovered, this, [this](const QString& bag) {
        const QString ad = ipucu(bag);
        if (ad.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), kisayol::duzIpucu(ad), this);
    });
}

// Names are looked up here, while the answer is being set, and copied into the hash, so the tree
// pointer is not kept. Refilling with the same answer returns early when it has person marks,
// which spares the label a new layout at each refresh of the list.
void YanitYazisi::doldur(const QString& yanit, const AgacVeri* veri) {
    if (yanit == yanit_ && !adlar_.isEmpty()) return;
    yanit_ = yanit;
    const QList<as::Parca> p = as::parcalar(yanit);
    // Names of the previous answer must go first, or its marks would still count in the early
    // return above.
    adlar_.clear();
    for (const as::Parca& parca : p)
        if (parca.tur == as::Parca::Tur::Kisi)
            adlar_.insert(QStringLiteral("kisi:") + QString::number(parca.kisiId),
                          as::kisiAdi(veri, parca.kisiId));
    setText(as::html(p));
}

namespace {

// A bubble of the conversation: a question on the AI gradient, an answer white with a light
// border.
class Balon : public QFrame {
public:
    Balon(bool soru, QWidget* ebeveyn) : QFrame(ebeveyn), soru_(soru) {
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(tema::pay::simetrik(tema::aralik::rahat, tema::aralik::orta));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side puts the one-pixel border on pixel centres and keeps
        // it within the widget, where it would otherwise be cut or blurred.
        const QRectF alan = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath yol;
        yol.addRoundedRect(alan, tema::olcu::kartYaricap, tema::olcu::kartYaricap);
        if (soru_) {
            p.fillPath(yol, RenkliBaslik::gradyan(alan));
        } else {
            p.fillPath(yol, tema::renk::beyaz);
            p.setPen(QPen(tema::renk::kenar, 1));
            p.drawPath(yol);
        }
    }

private:
    bool soru_;
};

// One entry: the question at the trailing side, the answer under it at the leading side.
class GirdiSatiri : public QWidget {
public:
    explicit GirdiSatiri(QWidget* ebeveyn) : QWidget(ebeveyn) {
        setObjectName(QStringLiteral("girdi"));
        auto* d = new QVBoxLayout(this);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(tema::aralik::kucuk);
        soruBalonu_ = new Balon(true, this);
        soru_ = Yazi::paragraf({}, tema::Rol::Govde, soruBalonu_);
        soru_->setObjectName(QStringLiteral("soru"));
        soru_->renkAta(tema::renk::beyaz);
        soruBalonu_->layout()->addWidget(soru_);
        // Side by side with a stretch rather than aligned, so that a bubble's words wrap to its
        // width and it grows to their height.
        auto* sd = new QHBoxLayout;
        sd->addStretch(1);
        sd->addWidget(soruBalonu_);
        d->addLayout(sd);
        auto* yd = new QHBoxLayout;
        yanit_ = SecmeliParca(yd);
        yd->addStretch(1);
        d->addLayout(yd);
    }
    // Builds the answer's label inside the given bubble. It must be set before the first doldur()
    // with an answer, since calling an empty function throws; the list's row factory in kur() does
    // so.
    std::function<YanitYazisi*(QWidget*)> yanitYap;

    void doldur(const Kayit& girdi, const AgacVeri* veri) {
        soru_->setText(girdi.alan("soru"));
        // satirlar() leaves the field out until there is an answer, so a waiting question has no
        // answer bubble.
        const bool var = !girdi["yanit"].yok();
        if (auto* balon = yanit_.ata<Balon>(var, [this] {
                auto* b = new Balon(false, this);
                b->layout()->addWidget(yanitYap(b));
                return b;
            }))
            balon->findChild<YanitYazisi*>()->doldur(girdi.alan("yanit"), veri);
        // A bubble just built has had no resize event yet, so the limit is applied here as well as
        // in resizeEvent().
        genislikAyarla();
    }

protected:
    void resizeEvent(QResizeEvent* olay) override {
        QWidget::resizeEvent(olay);
        genislikAyarla();
    }

private:
    // A bubble takes at most four fifths of the row, as wide as its words below that.
    void genislikAyarla() {
        // A row 500 pixels wide limits both bubbles to 400.
        const int enFazla = width() * 4 / 5;
        soruBalonu_->setMaximumWidth(enFazla);
        if (QWidget* b = yanit_.parca()) b->setMaximumWidth(enFazla);
    }

    Balon* soruBalonu_;
    Yazi* soru_;
    SecmeliParca yanit_;
};

// The questions offered while the conversation is empty, in Turkish.
QStringList oneriler() {
    return {dil::metin(QStringLiteral("Dedemin kardeşleri kimler?")),
            dil::metin(QStringLiteral("Ailemizde en uzun yaşayan kim?")),
            dil::metin(QStringLiteral("Annemin tarafında kaç kuşak biliniyor?"))};
}

}  // namespace

// The question field is made here and only placed by kur(), so it belongs to the screen and not to
// one build of the page. Its key presses come to eventFilter(). The delayed start is tied to this
// object, so it is dropped if the screen is destroyed first.
AileyeSorEkrani::AileyeSorEkrani(Baglam& b, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), soru_(kalici(new SatirliAlan(1, kEnCokSatir, kEnFazlaHarf, nullptr))) {
    setObjectName(QStringLiteral("aileyeSorEkrani"));
    soru_->setObjectName(QStringLiteral("soruAlani"));
    soru_->installEventFilter(this);
    barAta([](QWidget* e) {
        return new UstBar(QStringLiteral("✨ ") + dil::ce(QStringLiteral("Aileye sor")), true, e);
    });
    // The conversation is rebuilt once the screen has been drawn.
    QTimer::singleShot(0, this, [this] { gorev::baslat(devral()); });
}

// Defined here, where YzTakip is a complete type, because the unique_ptr member must be able to
// delete it; the header only declares the class.
AileyeSorEkrani::~AileyeSorEkrani() = default;

std::optional<qint64> AileyeSorEkrani::agacId() const { return b_.durum ? b_.durum->agacId() : std::nullopt; }

// Builds the widgets without any conversation data; guncelle() fills them from the members.
// Pointers stored here belong to this build alone.
void AileyeSorEkrani::kur(QWidget* sayfa) {
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    liste_ = new KaydirmaSayfasi(sayfa);
    liste_->setObjectName(QStringLiteral("sohbetListesi"));
    duzen->addWidget(liste_, 1);
    QBoxLayout* d = liste_->duzen();
    d->setContentsMargins(tema::pay::sayfa);
    d->setSpacing(tema::aralik::olagan);
    QWidget* ic = liste_->icerik();

    auto* bilgi = new QFrame(ic);
    bilgi->setObjectName(QStringLiteral("bilgiKarti"));
    tema::turAta(bilgi, tema::Tur::KesfetKart);
    auto* bd = new QVBoxLayout(bilgi);
    bd->setContentsMargins(tema::pay::kart);
    auto* bilgiYazisi = Yazi::paragraf(
        dil::ce(QStringLiteral("Ağacınız ve anılarınız hakkında doğal dille soru sorun.")) + u' ' +
            dil::ce(
                QStringLiteral("Yanıtlar yalnız sizin görebildiğiniz ağaç bilgilerine dayanır. Gizli kişiler "
                               "hakkında bilgi verilmez.")) +
            QStringLiteral("\n\n") + yz::yzNot(),
        tema::Rol::GovdeKucuk, bilgi);
    bilgiYazisi->setObjectName(QStringLiteral("bilgi"));
    bd->addWidget(bilgiYazisi);
    d->addWidget(bilgi);

    girdiler_ = new SatirListesi(ic);
    girdiler_->setObjectName(QStringLiteral("girdiler"));
    girdiler_->aralikAta(tema::aralik::olagan);
    girdiler_->kur(
        [this](QWidget* e) {
            auto* s = new GirdiSatiri(e);
            // The row makes its label late, when its answer arrives, so the connection to the
            // profile route is made at that moment and for each label.
            s->yanitYap = [this](QWidget* ebeveyn) {
                auto* y = new YanitYazisi(ebeveyn);
                connect(y, &YanitYazisi::kisiSecildi, this,
                        [this](qint64 id) { rota::git(b_, kisi_rotalari::profil, this, id); });
                return y;
            };
            return s;
        },
        [this](GirdiSatiri* s, const Kayit& g) {
            // The tree data is passed only for the length of this call; without a state the marks
            // get no names.
            s->doldur(g, b_.durum ? b_.durum->veri().get() : nullptr);
        });
    d->addWidget(girdiler_);

    durum_ = Yazi::paragraf({}, tema::Rol::GovdeKucuk, ic);
    durum_->setObjectName(QStringLiteral("durum"));
    d->addWidget(durum_);

    oneriler_ = new QWidget(ic);
    oneriler_->setObjectName(QStringLiteral("oneriler"));
    auto* od = new SarmaDuzeni(oneriler_, tema::aralik::kucuk, tema::aralik::kucuk);
    od->setContentsMargins(0, 0, 0, 0);
    for (const QString& oneri : oneriler()) {
        const QString metin = dil::ce(oneri);
        auto* cip = new Dugme(metin, DugmeTuru::Cip, oneriler_);
        cip->setObjectName(QStringLiteral("oneri"));
        cip->setCheckable(false);
        // A long question in a narrow window is cut, whole in its tooltip.
        cip->kisaltAta();
        cip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // A suggestion only fills the field, so it can be edited before it is sent. setPlainText()
        // leaves the cursor at the start, hence the move to the end.
        connect(cip, &QPushButton::clicked, this, [this, metin] {
            soru_->setPlainText(metin);
            soru_->moveCursor(QTextCursor::End);
            soru_->setFocus();
        });
        od->addWidget(cip);
    }
    d->addWidget(oneriler_);
    d->addStretch();

    // The input row stays under the list.
    auto* girdi = new QFrame(sayfa);
    girdi->setObjectName(QStringLiteral("girdiSatiri"));
    tema::turAta(girdi, tema::Tur::AltBar);
    auto* gd = new QHBoxLayout(girdi);
    gd->setContentsMargins(tema::pay::simetrik(tema::aralik::genis, tema::aralik::kucuk));
    gd->setSpacing(tema::aralik::kucuk);
    soru_->setPlaceholderText(dil::ce(QStringLiteral("Örn. Dedemin kardeşleri kimler?")));
    soru_->setAccessibleName(soru_->placeholderText());
    gd->addWidget(soru_, 1);
    sor_ = new GradButon(dil::ce(QStringLiteral("Sor")), {}, girdi);
    sor_->setObjectName(QStringLiteral("sor"));
    // Keeps the button at the foot of the row while the field beside it grows with more lines.
    gd->addWidget(sor_, 0, Qt::AlignBottom);
    duzen->addWidget(girdi);

    // The list owns the animation, so it goes away together with the scroll bar it drives.
    kaydirma_ = new QPropertyAnimation(liste_->verticalScrollBar(), "value", liste_);
    kaydirma_->setDuration(kKaydirmaMs);
    QEasingCurve egri(QEasingCurve::BezierSpline);
    // The ease-out of the look: a cubic from (0, 0) through (0, 0) and (0.58, 1) to (1, 1).
    egri.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    kaydirma_->setEasingCurve(egri);
    // Rows laid out while it runs move the end further: the scroll follows.
    connect(liste_->verticalScrollBar(), &QScrollBar::rangeChanged, kaydirma_, [this](int, int enCok) {
        // Limited to a running scroll, so that a later change of length does not pull a reader who
        // has scrolled up back to the end.
        if (kaydirma_->state() == QAbstractAnimation::Running) kaydirma_->setEndValue(enCok);
    });
}

std::vector<Kayit> AileyeSorEkrani::satirlar() const {
    std::vector<Kayit> l;
    l.reserve(size_t(sohbet_.size()));
    for (const as::Girdi& g : sohbet_) {
        Kayit k = Kayit::nesne();
        // The entry's number identifies the row across refills, while its position may shift when
        // a failed question is removed.
        k.ata("id", qint64(g.no));
        k.ata("soru", g.soru);
        if (g.yanit) k.ata("yanit", *g.yanit);
        l.push_back(k);
    }
    return l;
}

// Uses the widgets of the current build without checking them, so callers outside the base class
// test kuruldu() first.
void AileyeSorEkrani::guncelle() {
    liste_->koruyarak([this] { girdiler_->doldur(satirlar()); });
    const QString durum = yz::yzDurumMetni(is_);
    durum_->setText(durum);
    durum_->setVisible(!durum.isEmpty());
    durum_->renkAta(yz::yzHatali(is_) ? tema::renk::kirmizi : tema::renk::gri);
    oneriler_->setVisible(sohbet_.isEmpty());
    // The two parts cover successive stages: mesgul_ while the start request is on its way, then
    // the job's own record until it ends.
    const bool bekler = mesgul_ || yz::yzCalisiyor(is_);
    // While waiting the button gets an empty action. This holds back the button alone; the send
    // key goes through eventFilter() and does not look at it.
    sor_->eylemAta(bekler ? std::function<void()>() : [this] { gorev::baslat(sor()); });
}

bool AileyeSorEkrani::eventFilter(QObject* nesne, QEvent* olay) {
    // The field's send key asks at once, whatever is under way; Shift+Enter breaks the line.
    if (nesne == soru_ && olay->type() == QEvent::KeyPress) {
        const auto* t = static_cast<QKeyEvent*>(olay);
        if ((t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) &&
            !(t->modifiers() & Qt::ShiftModifier)) {
            gorev::baslat(sor());
            // Consuming the event keeps the field from also inserting a line break. Only Shift is
            // tested, so Enter with Ctrl sends as well.
            return true;
        }
    }
    return Ekran::eventFilter(nesne, olay);
}

// Finished jobs become answered rows at once, and an unfinished one goes through bekle() just like
// a newly sent question, so it ends up as the last row with a follower.
QCoro::Task<void> AileyeSorEkrani::devral() {
    auto self = Bekci(this);
    const auto agac = agacId();
    try {
        // Thrown into the handler below, so a missing tree ends like a failed read and
        // devralindi() is still emitted.
        if (!agac || !b_.api) throw std::runtime_error("no tree");
        const Sorgu sorgu{{QStringLiteral("agac_id"), *agac},
                          {QStringLiteral("tur"), QStringLiteral("sohbet")}};
        const Kayit cevap = co_await b_.api->get(QStringLiteral("yz_islerim"), sorgu, this);
        // The screen may have been closed during the wait; no member may be used before this
        // check.
        if (!self) co_return;
        const yz::Devralim d = yz::sohbetDevral(cevap["isler"]);
        for (const Kayit& is : d.hazirlar)
            sohbet_.append({++sonNo_, is.alan("soru"), is["sonuc"].alan("metin")});
        if (!d.izlenecek.yok()) bekle(d.izlenecek.kimlik("id"), d.izlenecek.alan("soru"), d.izlenecek);
        // bekle() refreshes only when there is a job to follow, so rows made from finished jobs
        // alone need this call.
        if (kuruldu()) guncelle();
        asagi();
    } catch (...) {
        // The opening's read fails silently: the chat starts empty.
    }
    if (self) Q_EMIT devralindi();
}

// The text and the tree are read before the wait, so the request and the new row carry the same
// question whatever is typed meanwhile. Questions under three characters after trimming are not
// sent: "ne" has two, so only the end signal follows.
QCoro::Task<void> AileyeSorEkrani::sor() {
    auto self = Bekci(this);
    const QString soru = soru_->toPlainText().trimmed();
    const auto agac = agacId();
    if (soru.size() < 3 || !agac) {
        Q_EMIT soruBitti();
        co_return;
    }
    {
        // The inner block ends the busy state, with its refresh, before soruBitti() is emitted;
        // listeners then see the flag already cleared.
        MesgulTutucu mesgul(this, mesgul_, [this] {
            if (kuruldu()) guncelle();
        });
        try {
            Kayit govde = Kayit::nesne();
            govde.ata("agac_id", *agac);
            govde.ata("soru", soru);
            // Packed before bekle() adds the new row, so a question is never part of its own
            // context.
            govde.ata("gecmis", as::gecmis(sohbet_));
            const Kayit cevap = co_await oturum_isleri::yaz(b_, QStringLiteral("yz_sohbet_iste"), govde);
            if (!self) co_return;
            const qint64 isId = yz::isKimligi(cevap);
            // Cleared only after the service has accepted the question; on a failure the text
            // stays in the field for another try.
            soru_->clear();
            bekle(isId, soru, yz::baslangicKaydi(cevap));
            asagi();
        } catch (const std::exception& e) {
            if (self) geri_bildirim::hataGoster(b_, this, e);
        }
    }
    if (self) Q_EMIT soruBitti();
}

// Adds the question as an unanswered row and makes its job the one that is followed. The refresh
// comes before the follower exists, so the question and its status show without waiting for a
// first record.
void AileyeSorEkrani::bekle(qint64 isId, const QString& soru, const Kayit& is) {
    const int no = ++sonNo_;
    sohbet_.append({no, soru, std::nullopt});
    is_ = is;
    // Dropping the previous follower first leaves a single job that can write to is_ and to the
    // conversation.
    takip_.reset();
    if (kuruldu()) guncelle();
    const auto agac = agacId();
    if (!agac) return;
    // The callback keeps the row's number instead of its index. Numbers only grow and are not
    // reused: after question 3 fails and is removed, the next one is 4.
    takip_ = std::make_unique<YzTakip>(b_, this, *agac, isId, [this, no](const Kayit& kayit) {
        // Stored before the refresh below, because the status line and the button are both derived
        // from it.
        is_ = kayit;
        const QString durum = kayit.alan("durum");
        for (qsizetype i = 0; i < sohbet_.size(); ++i) {
            if (sohbet_[i].no != no) continue;
            // A finished record without a result object leaves the row unanswered; statuses other
            // than these two change only the status line.
            if (durum == u"hazir" && kayit["sonuc"].nesneMi())
                sohbet_[i].yanit = kayit["sonuc"].alan("metin");
            else if (durum == u"hata")
                sohbet_.removeAt(i);
            break;
        }
        if (kuruldu()) guncelle();
        asagi();
        Q_EMIT isGuncellendi();
    });
}

// Can be called repeatedly: a scroll under way is stopped and a new one starts from the bar's
// present position, so the view does not jump back.
void AileyeSorEkrani::asagi() {
    // After the next layout, when the list's end is where it will be.
    QTimer::singleShot(0, this, [this] {
        // The build is checked when the timer fires and not when it is set, since a request may
        // come before the page has been built.
        if (!kuruldu() || !kaydirma_) return;
        QScrollBar* cubuk = liste_->verticalScrollBar();
        kaydirma_->stop();
        kaydirma_->setStartValue(cubuk->value());
        kaydirma_->setEndValue(cubuk->maximum());
        kaydirma_->start();
    });
}
