/*
 * Composes a status, either words on a coloured background or a photo with an optional caption,
 * and posts it. The page has one widget tree for both forms: kur builds it, and formGuncelle shows
 * or hides parts depending on whether foto_ holds a path. fotoSec and medyaKaldir change foto_ and
 * fotoResmi_ together and then call formGuncelle. The selected colour is kept as a position in
 * renkler_, which zemin turns into a colour for painting and paylas sends as a number. The
 * coroutines check that the page still exists after each wait before touching it.
 */
#include "widgets/durumlar/durum_ekle_ekrani.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "core/cerceve/baglam.h"
#include "core/cerceve/donen_halka.h"
#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/gezgin.h"
#include "core/cerceve/gorunum_ayar.h"
#include "core/cerceve/tema.h"
#include "core/eszamansiz/arka_plan.h"
#include "core/eszamansiz/bekci.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/model/durumlar.h"
#include "core/model/foto_hazirla.h"
#include "widgets/dokunulur.h"
#include "widgets/dugme.h"
#include "widgets/karakter_sayaci.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/yazi.h"

namespace {

// A surface painted in a colour that the page decides (the status's background).
class Zemin : public QWidget {
public:
    // The colour is asked for at every paint, so after a change the page needs no more than
    // update() on this widget.
    Zemin(std::function<QColor()> renk, QWidget* ebeveyn) : QWidget(ebeveyn), renk_(std::move(renk)) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), renk_()); }

private:
    std::function<QColor()> renk_;
};

// Behind the caption over a photo: from transparent at the top to dark at the bottom; nothing in
// the text form.
class AltPerde : public QWidget {
public:
    using QWidget::QWidget;
    // Whoever changes this must also call update(), since a plain field triggers no repaint.
    bool acik = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!acik) return;
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(1, tema::renk::koyuPerde);
        p.fillRect(rect(), g);
    }
};

// The picked photo, whole, in the middle of its place.
class FotoGorunumu : public QWidget {
public:
    // Keeps a pointer to the caller's image and does not own it. The image has to outlive this
    // view, and replacing its content shows at the next paint.
    explicit FotoGorunumu(const QImage* resim, QWidget* ebeveyn) : QWidget(ebeveyn), resim_(resim) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (resim_->isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fits the whole photo without cropping: 1000 by 500 in a place of 400 by 400 becomes 400
        // by 200, drawn 100 pixels from the top. A small photo is enlarged the same way.
        QSizeF boy = QSizeF(resim_->size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
        const QRectF alan(QPointF((width() - boy.width()) / 2, (height() - boy.height()) / 2), boy);
        p.drawImage(alan, *resim_);
    }

private:
    const QImage* resim_;
};

// A colour to choose: a circle in the colour, a thick white line around the chosen one.
class RenkNoktasi : public Dokunulur {
public:
    RenkNoktasi(QColor renk, QWidget* ebeveyn) : Dokunulur(ebeveyn), renk_(renk) { setFixedSize(kCap, kCap); }
    void seciliAta(bool evet) {
        secili_ = evet;
        update();
    }
    static constexpr int kCap = 36;
    static constexpr qreal kKalin = 3;
    static constexpr qreal kInce = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal k = secili_ ? kKalin : kInce;
        p.setPen(QPen(tema::renk::beyaz, k));
        p.setBrush(renk_);
        // A pen is drawn half on each side of the outline, so the circle is inset by half the
        // line. With the 3 pixel line in a 36 pixel square the outline is 33 across, and its outer
        // edge just reaches the border without being cut.
        p.drawEllipse(QRectF(rect()).adjusted(k / 2, k / 2, -k / 2, -k / 2));
    }

private:
    QColor renk_;
    bool secili_ = false;
};

// The field of the status's words: as tall as its text, from one line up to a few.
class DurumGirdisi : public QTextEdit {
public:
    explicit DurumGirdisi(QWidget* ebeveyn = nullptr) : QTextEdit(ebeveyn) {
        setAcceptRichText(false);
        setTabChangesFocus(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The vertical policy is fixed because boyAyarla alone decides the height.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tema::turAta(this, tema::Tur::DurumGirdisi);
        QPalette p = palette();
        p.setColor(QPalette::PlaceholderText, tema::renk::yariBeyaz);
        p.setColor(QPalette::Text, tema::renk::beyaz);
        setPalette(p);
        connect(this, &QTextEdit::textChanged, this, [this] { boyAyarla(); });
    }
    // Sets the centring twice over: as the document's default for text still to come, and on the
    // existing paragraphs.
    void ortala() {
        QTextOption secenek = document()->defaultTextOption();
        secenek.setAlignment(Qt::AlignHCenter);
        document()->setDefaultTextOption(secenek);
        // What is already written takes the centring too.
        QTextCursor c(document());
        c.select(QTextCursor::Document);
        QTextBlockFormat bicim;
        bicim.setAlignment(Qt::AlignHCenter);
        c.mergeBlockFormat(bicim);
    }
    static constexpr int kEnFazlaSatir = 8;

protected:
    void changeEvent(QEvent* olay) override {
        QTextEdit::changeEvent(olay);
        if (olay->type() == QEvent::FontChange) boyAyarla();
    }
    // A new width wraps the words differently, so the height has to be worked out again.
    void resizeEvent(QResizeEvent* olay) override {
        QTextEdit::resizeEvent(olay);
        boyAyarla();
    }

private:
    // Fits the height to the wrapped text, within one line and kEnFazlaSatir lines. With a line of
    // 20 and a margin of 4 on each side, pay is 8 and the range is 28 to 168; text measuring 68
    // gives 68, and text measuring 208 stops at 168 and scrolls.
    void boyAyarla() {
        const int satir = QFontMetrics(font()).lineSpacing();
        const int pay = int(2 * document()->documentMargin());
        // The wrap width must be set before measuring, or the height would belong to another line
        // breaking.
        document()->setTextWidth(viewport()->width());
        const int metin = int(document()->size().height());
        const int boy = qBound(satir + pay, metin, satir * kEnFazlaSatir + pay);
        // Setting the height causes a resize, which calls this again. The comparison ends that
        // round once the height fits.
        if (boy != height()) setFixedHeight(boy);
    }
};

}  // namespace

// The text field exists from construction on, before kur places it on the page, so the length
// limit is connected here once and not with each build.
DurumEkleEkrani::DurumEkleEkrani(Baglam& b, QStringList renkler, QWidget* ebeveyn)
    : Ekran(ebeveyn), b_(b), renkler_(std::move(renkler)), metin_(kalici(new DurumGirdisi)) {
    setObjectName(QStringLiteral("durumEkleEkrani"));
    // Keeps renkler_ from being empty, so there is a colour for the first position and at least
    // one circle to choose.
    if (renkler_.isEmpty()) renkler_ << QString::fromLatin1(durumlar::kVarsayilanRenk);
    metin_->setObjectName(QStringLiteral("durumMetni"));
    connect(metin_, &QTextEdit::textChanged, this, [this] {
        const QString metin = metin_->toPlainText();
        // Setting the cut text fires textChanged again from inside this handler. That inner call
        // finds exactly kEnFazla characters, does nothing, and so ends the recursion.
        if (metin.size() > kEnFazla) {
            // A paste past the limit keeps its start, and the caret stays at the end.
            metin_->setPlainText(metin.left(kEnFazla));
            metin_->moveCursor(QTextCursor::End);
            static_cast<DurumGirdisi*>(metin_)->ortala();
        }
    });
}

// A photo wins over the chosen colour, but secili_ is kept and applies again once the photo is
// removed.
QColor DurumEkleEkrani::zemin() const {
    return foto_ ? tema::renk::siyah : durumlar::renkCoz(renkler_.value(secili_));
}

// A position outside the list is ignored and the old choice stays. Before kur has run there are no
// circles and no background widget, so just the number is stored.
void DurumEkleEkrani::renkSec(int sira) {
    if (sira < 0 || sira >= renkler_.size()) return;
    secili_ = sira;
    for (int i = 0; i < noktalar_.size(); ++i)
        static_cast<RenkNoktasi*>(noktalar_[i])->seciliAta(i == secili_);
    if (zeminWidget_) zeminWidget_->update();
}

void DurumEkleEkrani::kur(QWidget* sayfa) {
    auto* kok = new QVBoxLayout(sayfa);
    kok->setContentsMargins(0, 0, 0, 0);
    zeminWidget_ = new Zemin([this] { return zemin(); }, sayfa);
    zeminWidget_->setObjectName(QStringLiteral("durumZemini"));
    kok->addWidget(zeminWidget_);
    auto* d = new QVBoxLayout(zeminWidget_);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);

    // The bar: the way back, the title and the post button, all white.
    auto* bar = new QWidget(zeminWidget_);
    auto* bd = new QHBoxLayout(bar);
    bd->setContentsMargins(tema::aralik::kucuk, tema::aralik::kucuk, tema::aralik::genis,
                           tema::aralik::kucuk);
    bd->setSpacing(tema::aralik::kucuk);
    auto* kapat = new IkonDugme(tema::glif::kapat, dil::ce(QStringLiteral("Kapat")), bar, tema::renk::beyaz);
    kapat->setObjectName(QStringLiteral("kapatDugmesi"));
    connect(kapat, &QToolButton::clicked, this, [this] { Gezgin::kapat(this); });
    bd->addWidget(kapat);
    auto* baslik = new Yazi(dil::ce(QStringLiteral("Durum paylaş")), tema::Rol::KartBasligi, bar);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->renkAta(tema::renk::beyaz);
    bd->addWidget(baslik, 1);
    paylasDugmesi_ = new Dugme(dil::ce(QStringLiteral("Paylaş")), DugmeTuru::Dolu, bar);
    paylasDugmesi_->setObjectName(QStringLiteral("paylasDugmesi"));
    // Must follow the constructor, which has already given the button the look of DugmeTuru::Dolu;
    // this replaces the look while tur() still reports Dolu.
    tema::turAta(paylasDugmesi_, tema::Tur::BeyazDugme);
    connect(paylasDugmesi_, &QPushButton::clicked, this, [this] { gorev::baslat(paylas()); });
    // A child of the button outside any layout, so mesgulGuncelle has to position it by hand.
    donen_ = new DonenHalka(16, tema::renk::yesil, paylasDugmesi_);
    donen_->setObjectName(QStringLiteral("paylasDonen"));
    donen_->hide();
    bd->addWidget(paylasDugmesi_);
    d->addWidget(bar);

    // The photo, or room above and below the words in the middle.
    fotoGorunumu_ = new FotoGorunumu(&fotoResmi_, zeminWidget_);
    fotoGorunumu_->setObjectName(QStringLiteral("durumFotosu"));
    // The photo and the two spacers each have stretch 1, and hidden widgets take no room. With the
    // photo shown it gets all the spare height; without it the spacers share it equally and the
    // words sit in the middle.
    d->addWidget(fotoGorunumu_, 1);
    ustBosluk_ = new QWidget(zeminWidget_);
    ustBosluk_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    d->addWidget(ustBosluk_, 1);

    metinKutusu_ = new AltPerde(zeminWidget_);
    auto* md = new QVBoxLayout(metinKutusu_);
    md->setContentsMargins(tema::aralik::buyuk, tema::aralik::olagan, tema::aralik::buyuk,
                           tema::aralik::olagan);
    md->setSpacing(tema::aralik::dar);
    metin_->setParent(metinKutusu_);
    md->addWidget(metin_);
    Yazi* sayac = karakter_sayaci::yap(metin_, kEnFazla, metinKutusu_);
    sayac->setObjectName(QStringLiteral("durumSayaci"));
    sayac->renkAta(tema::renk::yariBeyaz);
    md->addWidget(sayac, 0, Qt::AlignTrailing);
    d->addWidget(metinKutusu_);

    altBosluk_ = new QWidget(zeminWidget_);
    altBosluk_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    d->addWidget(altBosluk_, 1);

    // The bottom bar: the colours (or the photo's removal) and the gallery.
    auto* alt = new Zemin([] { return tema::renk::koyuPerde; }, zeminWidget_);
    auto* ad = new QHBoxLayout(alt);
    ad->setContentsMargins(tema::aralik::genis, tema::aralik::olagan, tema::aralik::genis,
                           tema::aralik::olagan);
    ad->setSpacing(tema::aralik::olagan);
    auto* renkKaydirma = new KaydirmaSayfasi(alt, KaydirmaSayfasi::Yon::Yatay);
    renkKaydirma->setObjectName(QStringLiteral("renkSeridi"));
    renkSeridi_ = renkKaydirma;
    // The bar's dark shows through the row of colours.
    QPalette seffaf = renkKaydirma->palette();
    seffaf.setColor(QPalette::Base, Qt::transparent);
    seffaf.setColor(QPalette::Window, Qt::transparent);
    renkKaydirma->setPalette(seffaf);
    renkKaydirma->viewport()->setPalette(seffaf);
    renkKaydirma->duzen()->setSpacing(tema::aralik::orta);
    // Forgets circles of an earlier build, so renkSec marks the ones created below and noktalar_
    // lines up with renkler_.
    noktalar_.clear();
    for (int i = 0; i < renkler_.size(); ++i) {
        auto* nokta = new RenkNoktasi(durumlar::renkCoz(renkler_.at(i)), renkKaydirma->icerik());
        nokta->setObjectName(QStringLiteral("renk_%1").arg(i));
        nokta->setAccessibleName(
            dil::ce(QStringLiteral("Renk {n}"), {{QStringLiteral("n"), QString::number(i + 1)}}));
        connect(nokta, &Dokunulur::tiklandi, this, [this, i] { renkSec(i); });
        renkKaydirma->duzen()->addWidget(nokta);
        noktalar_ << nokta;
    }
    renkKaydirma->duzen()->addStretch(1);
    // Leaves room for the horizontal scroll bar below the circles: a bar 14 pixels high makes the
    // strip 36 + 14 = 50, so a long row of colours can scroll without covering them.
    renkKaydirma->setFixedHeight(RenkNoktasi::kCap +
                                 renkKaydirma->horizontalScrollBar()->sizeHint().height());
    ad->addWidget(renkKaydirma, 1);
    kaldirDugmesi_ = new Dugme(dil::ce(QStringLiteral("Fotoğrafı kaldır")), DugmeTuru::Metin, alt);
    kaldirDugmesi_->setObjectName(QStringLiteral("fotoKaldir"));
    tema::turAta(kaldirDugmesi_, tema::Tur::SeffafMetin);
    kaldirDugmesi_->setIcon(tema::ikon(tema::glif::kapat, tema::renk::beyaz));
    connect(kaldirDugmesi_, &QPushButton::clicked, this, [this] { medyaKaldir(); });
    ad->addWidget(kaldirDugmesi_);
    ad->addStretch(0);
    auto* galeri =
        new IkonDugme(tema::glif::fotograflar, dil::ce(QStringLiteral("Galeri")), alt, tema::renk::beyaz);
    galeri->setObjectName(QStringLiteral("galeriDugmesi"));
    connect(galeri, &QToolButton::clicked, this, [this] { gorev::baslat(fotoSec()); });
    ad->addWidget(galeri);
    d->addWidget(alt);
}

// Brings a built page in line with the stored state. Selecting the current colour again changes
// nothing in the choice, but marks its circle.
void DurumEkleEkrani::guncelle() {
    renkSec(secili_);
    formGuncelle();
    mesgulGuncelle();
}

// Switches between the photo form and the text form; foto_ alone decides. It does nothing before
// the page is built, since the widgets do not exist yet, and guncelle calls it later.
void DurumEkleEkrani::formGuncelle() {
    if (!kuruldu()) return;
    const bool foto = foto_.has_value();
    fotoGorunumu_->setVisible(foto);
    ustBosluk_->setVisible(!foto);
    altBosluk_->setVisible(!foto);
    static_cast<AltPerde*>(metinKutusu_)->acik = foto;
    metinKutusu_->update();
    renkSeridi_->setVisible(!foto);
    kaldirDugmesi_->setVisible(foto);
    auto* girdi = static_cast<DurumGirdisi*>(metin_);
    // A new font also reaches the field's changeEvent, which recomputes its height, so none is set
    // here.
    girdi->setFont(tema::stil(foto ? tema::Rol::DurumAltYazi : tema::Rol::DurumMetni).yazi);
    // A font given after the page was scaled takes the text scale now.
    gorunum_ayar::olcekUygula(girdi);
    girdi->setPlaceholderText(foto ? dil::ce(QStringLiteral("Alt yazı ekleyin (isteğe bağlı)"))
                                   : dil::ce(QStringLiteral("Bir şey yazın…")));
    girdi->ortala();
    zeminWidget_->update();
    fotoGorunumu_->update();
}

void DurumEkleEkrani::mesgulGuncelle() {
    if (!kuruldu()) return;
    paylasDugmesi_->setEnabled(!mesgul_);
    // While busy the button shows a small spinner in place of its words, at the same size.
    const QSize boy = paylasDugmesi_->size();
    paylasDugmesi_->setText(mesgul_ ? QString() : dil::ce(QStringLiteral("Paylaş")));
    if (mesgul_) {
        paylasDugmesi_->setMinimumSize(boy);
        // Centres the ring: in a button of 96 by 40, a ring of 16 goes to 40, 12.
        donen_->move((boy.width() - donen_->width()) / 2, (boy.height() - donen_->height()) / 2);
    } else {
        // Lifts the fixed minimum, so the button follows its words again, for instance after a
        // change of text size.
        paylasDugmesi_->setMinimumSize(0, 0);
    }
    donen_->setVisible(mesgul_);
}

// The focus is given from the event loop after the show event has been handled, not from inside
// it. By then the field may have been deleted or hidden, and both are checked.
void DurumEkleEkrani::showEvent(QShowEvent* olay) {
    Ekran::showEvent(olay);
    // The page opens ready to type.
    QTimer::singleShot(0, metin_, [m = QPointer<QTextEdit>(metin_)] {
        if (m && m->isVisible()) m->setFocus(Qt::OtherFocusReason);
    });
}

// Picks a photo, prepares it on a background thread and then switches the page to the photo form.
// Without a file picker on the platform it does nothing.
QCoro::Task<void> DurumEkleEkrani::fotoSec() {
    DosyaSecici* secici = b_.platform.dosyaSecici;
    if (!secici) co_return;
    auto self = Bekci(this);
    const std::optional<QString> secilen = co_await secici->resimSec();
    // No value means that the user cancelled; the photo chosen before, if there is one, stays.
    if (!self || !secilen) co_return;
    const QString& kaynak = *secilen;
    try {
        // The lambda captures its own copy of the path and no member, so the work can go on even
        // if the page closes.
        auto is = arka_plan::calistir([kaynak] {
            return foto_hazirla::hazirla(kaynak, kFotoGenislik, kFotoKalite, QStringLiteral("durum"));
        });
        foto_hazirla::HazirFoto hazir = co_await std::move(is);
        if (!self) co_return;
        // Path and image are set together, after the preparation has succeeded. A failure
        // therefore leaves the earlier photo and its preview as they were.
        foto_ = hazir.yol;
        fotoResmi_ = std::move(hazir.resim);
    } catch (const std::exception& e) {
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    formGuncelle();
}

// The words stay in the field, so a caption becomes the text of the status.
void DurumEkleEkrani::medyaKaldir() {
    foto_.reset();
    fotoResmi_ = QImage();
    formGuncelle();
}

// Sends the status and closes the page on success. On failure it shows the error and leaves the
// page open with its content, so the user can try again.
QCoro::Task<void> DurumEkleEkrani::paylas() {
    // Stops a second post while one is running, whichever way it was started.
    if (mesgul_ || !b_.api) co_return;
    const qint64 agacId = b_.durum ? b_.durum->agacId().value_or(0) : 0;
    const QString metin = metin_->toPlainText().trimmed();
    // A photo may go without words; without a photo the trimmed text must hold something, so
    // spaces alone are refused.
    if (!foto_ && metin.isEmpty()) {
        geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Bir şey yazın ya da fotoğraf/video seçin.")), true);
        co_return;
    }
    auto self = Bekci(this);
    // Created after the checks above, so a refused attempt never shows the page as busy.
    MesgulTutucu mesgul(this, mesgul_, [this] { mesgulGuncelle(); });
    const QString eylem = QStringLiteral("durum_ekle");
    try {
        if (foto_) {
            const QString alan = QStringLiteral("foto");
            // Copied before the wait, so removing or replacing the photo meanwhile does not change
            // what this upload sends.
            const QString yol = *foto_;
            // Form fields are text, so the numbers are written out: the third colour goes as "2"
            // here and as the number 2 in the other branch.
            const FormAlanlari alanlar{{QStringLiteral("agac_id"), QString::number(agacId)},
                                       {QStringLiteral("metin"), metin},
                                       {QStringLiteral("renk"), QString::number(secili_)}};
            co_await b_.api->dosyaGonder(eylem, alan, yol, alanlar, this);
        } else {
            Kayit govde = Kayit::nesne();
            govde.ata("agac_id", agacId);
            govde.ata("metin", metin);
            govde.ata("renk", secili_);
            co_await b_.api->post(eylem, govde, this);
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        geri_bildirim::hataGoster(b_, this, e);
        co_return;
    }
    if (!self) co_return;
    geri_bildirim::mesaj(b_, dil::ce(QStringLiteral("Durumunuz paylaşıldı.")));
    // The true tells the opener that something was posted; the close button returns no such value.
    Gezgin::kapat(this, true);
}
