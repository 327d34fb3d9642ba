/*
 * Runs the guest mode: a session with a sample tree, the dialog that offers an account, and the
 * strip and badge that mark the mode. MisafirOturumu copies the opener's context and swaps in its
 * own state and formats, so screens given that context read the sample. The dialog's two account
 * buttons and the strip all lead to misafir::bitir, which finds the session through the parent of
 * its Durum and ends it. The flag passed along says whether the user wants to register or to sign
 * in.
 */
#include "ekranlar/misafir/misafir.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/cerceve/gezgin.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/misafir_veri.h"
#include "ekranlar/misafir/misafir_ekrani.h"
#include "ekranlar/misafir/misafir_parca.h"
#include "widgets/dugme.h"
#include "widgets/yazi.h"

MisafirOturumu::MisafirOturumu(const Baglam& acan, QObject* ebeveyn)
    : QObject(ebeveyn), durum_(new Durum(nullptr, nullptr, &bicim_, this)) {
    // The whole context is copied first and single members are replaced after it, so the
    // navigator, the presenter and the language stay those of the opener.
    baglam_ = acan;
    baglam_.api = nullptr;
    baglam_.isler = nullptr;  // nothing is sent, so nothing outlives a guest screen
    baglam_.uluslar = nullptr;
    baglam_.durum = durum_;
    baglam_.bicim = &bicim_;
    veriKur();
    // The sample is translated as it is built; the screens update from the refilled state.
    if (baglam_.dil) connect(baglam_.dil, &Dil::degisti, this, &MisafirOturumu::veriKur);
}

// The state goes before the formats it reads.
MisafirOturumu::~MisafirOturumu() { delete durum_; }

MisafirOturumu* MisafirOturumu::of(const Baglam& b) {
    // In an ordinary context the state has another parent or none, and qobject_cast gives null for
    // both; callers use that to tell guest from normal use.
    return b.durum ? qobject_cast<MisafirOturumu*>(b.durum->parent()) : nullptr;
}

void MisafirOturumu::ekranAta(MisafirEkrani* ekran) { ekran_ = ekran; }

void MisafirOturumu::veriKur() {
    // Runs at construction and again on each language change, replacing the contents of the same
    // Durum, so pointers to it stay valid.
    durum_->yerelAgacKur(misafir_veri::misafirAgac(),
                         std::make_shared<const AgacVeri>(misafir_veri::misafirHam()));
}

void MisafirOturumu::bitir(bool kayit) {
    // The guest screen first, so that its opener gets `kayit` and not the null of the rest.
    if (ekran_) Gezgin::kapat(ekran_, kayit);
    // A second call skips the close and only runs ilkineDon.
    ekran_ = nullptr;
    if (baglam_.gezgin) baglam_.gezgin->ilkineDon();
}

namespace {

// Buttons side by side, centred, or one under the other when the row does not fit.
class DugmeSirasi : public QWidget {
public:
    explicit DugmeSirasi(QWidget* ebeveyn) : QWidget(ebeveyn) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The height depends on the width, as buttons that wrap need more of it, and the layout
        // has to be told so.
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    void ekle(QPushButton* d) {
        d->setParent(this);
        dugmeler_.append(d);
        // The size hints are computed from the buttons, so the layout must ask again after each
        // new one.
        updateGeometry();
    }
    QSize sizeHint() const override {
        int gen = 0, yuk = 0;
        for (auto* d : dugmeler_) {
            // The gap is added before every button but the first. Widths of 90, 100 and 130 give
            // 90 + 8 + 100 + 8 + 130 = 336.
            gen += d->sizeHint().width() + (gen ? kAra : 0);
            yuk = std::max(yuk, d->sizeHint().height());
        }
        return {gen, yuk};
    }
    QSize minimumSizeHint() const override {
        int gen = 0;
        // The narrowest useful form is the stack, as wide as its widest button: 130 here, and with
        // buttons 40 high 40 + 8 + 40 + 8 + 40 = 136 tall.
        for (auto* d : dugmeler_) gen = std::max(gen, d->sizeHint().width());
        return {gen, heightForWidth(gen)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int gen) const override {
        // The same test as in resizeEvent, so the height given fits the arrangement drawn: from
        // 336 on it is one row of 40, at 300 a stack of 136.
        if (gen >= sizeHint().width()) return sizeHint().height();
        int yuk = 0;
        for (auto* d : dugmeler_) yuk += d->sizeHint().height() + (yuk ? kAra : 0);
        return yuk;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const bool sira = width() >= sizeHint().width();
        // Both positions advance in the loop, but a row uses only x and a stack only y. At a width
        // of 400 the row starts at (400 - 336) / 2 = 32; in a stack x may be negative and is not
        // used.
        int x = (width() - sizeHint().width()) / 2, y = 0;
        for (auto* d : dugmeler_) {
            const QSize h = d->sizeHint();
            QRect r = sira ? QRect(x, (height() - h.height()) / 2, h.width(), h.height())
                           : QRect((width() - h.width()) / 2, y, h.width(), h.height());
            // In a right-to-left layout the first button of a row comes out at the right end.
            d->setGeometry(QStyle::visualRect(layoutDirection(), rect(), r));
            x += h.width() + kAra;
            y += h.height() + kAra;
        }
    }

private:
    static constexpr int kAra = 8;
    QList<QPushButton*> dugmeler_;
};

}  // namespace

namespace misafir {

void bitir(Baglam& b, bool kayit) {
    // Outside a guest session there is no opener waiting for the flag, so the navigator just goes
    // back and `kayit` is not used.
    if (auto* oturum = MisafirOturumu::of(b))
        oturum->bitir(kayit);
    else if (b.gezgin)
        b.gezgin->ilkineDon();
}

QWidget* kilitIcerigi(const QString& ozellik) {
    // Made without a parent; whoever shows the content takes it over.
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("misafirKilit"));
    icerik->setMaximumWidth(460);
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(tema::pay::esit(tema::aralik::kucuk));
    duzen->setSpacing(tema::aralik::olagan);
    // The open padlock on a round badge going from green to copper.
    const QBrush gecis = misafir_parca::caprazGecis(tema::renk::yesil, tema::renk::bakir);
    auto* kilit = new Simge(tema::glif::kilitAcik, 30, tema::renk::beyaz, icerik);
    kilit->zeminAta(gecis, 64);
    duzen->addWidget(kilit, 0, Qt::AlignHCenter);

    // The texts are collected so that wrapping and centring are set in one place, with or without
    // the line for the feature.
    QList<Yazi*> metinler;
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Bu özellik için ücretsiz hesap oluşturun")),
                            tema::Rol::KartBasligi, icerik);
    baslik->setObjectName(QStringLiteral("kilitBaslik"));
    baslik->renkAta(tema::renk::yesil);
    metinler << baslik;
    if (!ozellik.isEmpty()) {
        auto* ad = new Yazi(ozellik, tema::Rol::Vurgu, icerik);
        ad->setObjectName(QStringLiteral("kilitOzellik"));
        ad->renkAta(tema::renk::bakir);
        metinler << ad;
    }
    auto* metin =
        new Yazi(dil::ce(QStringLiteral(
                     "Misafir modunda yalnızca örnek ağaca göz atabilirsiniz. Kendi ağacınızı kurmak, "
                     "kişi eklemek, anı paylaşmak ve ailenizle mesajlaşmak için ücretsiz kaydolun.")),
                 tema::Rol::Govde, icerik);
    metin->setObjectName(QStringLiteral("kilitMetin"));
    metin->renkAta(tema::renk::gri);
    metinler << metin;
    for (Yazi* y : std::as_const(metinler)) {
        y->setWordWrap(true);
        y->setAlignment(Qt::AlignCenter);
        duzen->addWidget(y);
    }

    auto* dugmeler = new DugmeSirasi(icerik);
    auto* vazgec = new Dugme(dil::ce(QStringLiteral("Vazgeç")), DugmeTuru::Metin, icerik);
    vazgec->setObjectName(QStringLiteral("vazgec"));
    auto* giris = new Dugme(dil::ce(QStringLiteral("Giriş yap")), DugmeTuru::Cizgili, icerik);
    giris->setObjectName(QStringLiteral("girisYap"));
    auto* kayit = new Dugme(dil::ce(QStringLiteral("Ücretsiz kaydol")), DugmeTuru::Dolu, icerik);
    kayit->setObjectName(QStringLiteral("ucretsizKaydol"));
    // The buttons differ in what they close the dialog with: nothing, "giris" or "kayit". kilit
    // reads these back, so the words must match on both sides.
    QObject::connect(vazgec, &QPushButton::clicked, icerik, [vazgec] { Gezgin::kapat(vazgec); });
    QObject::connect(giris, &QPushButton::clicked, icerik,
                     [giris] { Gezgin::kapat(giris, QStringLiteral("giris")); });
    QObject::connect(kayit, &QPushButton::clicked, icerik,
                     [kayit] { Gezgin::kapat(kayit, QStringLiteral("kayit")); });
    dugmeler->ekle(vazgec);
    dugmeler->ekle(giris);
    dugmeler->ekle(kayit);
    duzen->addSpacing(tema::aralik::dar);
    duzen->addWidget(dugmeler);
    return icerik;
}

QCoro::Task<> kilit(Baglam& b, QWidget* soran, QString ozellik) {
    // The asking widget can be destroyed while the dialog is open, so it is watched across the
    // wait.
    QPointer<QWidget> self(soran);
    if (!b.sunum) co_return;
    const QVariant secim = co_await b.sunum->diyalog(kilitIcerigi(ozellik));
    // Without the asker, or without a choice, the guest session goes on as it was.
    if (!self || secim.isNull()) co_return;
    // "kayit" gives true and "giris" false; either one ends the session.
    bitir(b, secim.toString() == QLatin1String("kayit"));
}

}  // namespace misafir

MisafirSerit::MisafirSerit(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirSerit"));
    setCursor(Qt::PointingHandCursor);
    // Lets the strip be reached with Tab, which keyPressEvent needs to work as a button.
    setFocusPolicy(Qt::StrongFocus);
    const QString yazi =
        dil::ce(QStringLiteral("Misafir modundasınız — kendi ağacınızı kurmak için kaydolun"));
    setAccessibleName(yazi);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(tema::aralik::rahat, tema::aralik::kucuk, tema::aralik::orta,
                              tema::aralik::kucuk);
    duzen->setSpacing(tema::aralik::orta);
    duzen->addWidget(new Simge(tema::glif::goz, 18, tema::renk::beyaz, this));
    auto* metin = new Yazi(yazi, tema::Rol::Etiket, this);
    metin->setObjectName(QStringLiteral("seritMetni"));
    metin->setWordWrap(true);
    metin->renkAta(tema::renk::beyaz);
    duzen->addWidget(metin, 1);
    kaydol_ = new Yazi(dil::ce(QStringLiteral("Kaydol")), tema::Rol::Etiket, this);
    kaydol_->setObjectName(QStringLiteral("seritKaydol"));
    kaydol_->renkAta(tema::renk::bakir);
    // paintEvent draws the white shape over the label's whole geometry, so these margins are the
    // space around the word inside it.
    kaydol_->setContentsMargins(tema::pay::simetrik(tema::aralik::olagan, tema::aralik::ince));
    duzen->addWidget(kaydol_);
}

void MisafirSerit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient gecis(QPointF(0, 0), QPointF(width(), 0));
    // The two stops trade places in a right-to-left layout, so green is at the start of the line
    // and copper at the end, where the call to register sits.
    gecis.setColorAt(layoutDirection() == Qt::RightToLeft ? 1 : 0, tema::renk::yesil);
    gecis.setColorAt(layoutDirection() == Qt::RightToLeft ? 0 : 1, tema::renk::bakir);
    p.fillRect(rect(), gecis);
    // The words of the call to register on white, as tall as the strip's words.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tema::renk::beyaz);
    // The label is a direct child, so its geometry is already in the strip's coordinates; children
    // paint after their parent, which puts the word on top of the white.
    p.drawRoundedRect(QRectF(kaydol_->geometry()), 11, 11);
}

void MisafirSerit::mousePressEvent(QMouseEvent* olay) {
    // Accepting the left press makes the strip the receiver of the matching release; other buttons
    // go on to the default handling.
    if (olay->button() == Qt::LeftButton)
        olay->accept();
    else
        QWidget::mousePressEvent(olay);
}

void MisafirSerit::mouseReleaseEvent(QMouseEvent* olay) {
    // Acts on release, so moving off the strip before letting go cancels the click.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        misafir::bitir(b_, true);
}

void MisafirSerit::keyPressEvent(QKeyEvent* olay) {
    // The same result as a click; other keys keep their default handling, so Tab still moves the
    // focus.
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space) {
        misafir::bitir(b_, true);
        return;
    }
    QWidget::keyPressEvent(olay);
}

OrnekRozet::OrnekRozet(QWidget* ebeveyn)
    : Rozet(dil::ce(QStringLiteral("Örnek ağaç")), tema::renk::bakirZemin, tema::renk::bakir,
            tema::glif::isilti, ebeveyn) {
    setObjectName(QStringLiteral("ornekRozet"));
}
