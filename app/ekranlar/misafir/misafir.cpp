#include "ekranlar/misafir/misafir.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/model/agac_veri.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "core/cerceve/gezgin.h"
#include "core/model/misafir_veri.h"
#include "core/cerceve/sunum.h"
#include "core/cerceve/tema.h"
#include "ekranlar/misafir/misafir_ekrani.h"

MisafirOturumu::MisafirOturumu(const Baglam& acan, QObject* ebeveyn)
    : QObject(ebeveyn), durum_(new Durum(nullptr, nullptr, &bicim_, this)) {
    baglam_ = acan;
    baglam_.api = nullptr;
    baglam_.durum = durum_;
    baglam_.bicim = &bicim_;
    veriKur();
    // The sample is translated as it is built; the screens update from the refilled state.
    connect(Dil::i(), &Dil::degisti, this, &MisafirOturumu::veriKur);
}

// The state goes before the formats it reads.
MisafirOturumu::~MisafirOturumu() { delete durum_; }

MisafirOturumu* MisafirOturumu::of(const Baglam& b) {
    return b.durum ? qobject_cast<MisafirOturumu*>(b.durum->parent()) : nullptr;
}

void MisafirOturumu::ekranAta(MisafirEkrani* ekran) { ekran_ = ekran; }

void MisafirOturumu::veriKur() {
    durum_->yerelAgacKur(misafir_veri::misafirAgac(),
                         std::make_shared<const AgacVeri>(misafir_veri::misafirHam()));
}

void MisafirOturumu::bitir(bool kayit) {
    // The guest screen first, so that its opener gets `kayit` and not the null of the rest.
    if (ekran_) Gezgin::kapat(ekran_, kayit);
    ekran_ = nullptr;
    if (baglam_.gezgin) baglam_.gezgin->ilkineDon();
}

namespace {

QLinearGradient misafirGecisi(const QRectF& alan) {
    QLinearGradient gecis(alan.topLeft(), alan.bottomRight());
    gecis.setColorAt(0, tema::renk::yesil);
    gecis.setColorAt(1, tema::renk::bakir);
    return gecis;
}

// The open padlock on a round badge at the top of the lock dialog.
class KilitRozeti : public QWidget {
public:
    explicit KilitRozeti(QWidget* ebeveyn) : QWidget(ebeveyn) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF alan = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(misafirGecisi(alan));
        p.drawEllipse(alan);
        const QPixmap glif = tema::ikonResmi(tema::glif::kilitAcik, 30, Qt::white, devicePixelRatioF());
        p.drawPixmap(QPointF((width() - 30) / 2.0, (height() - 30) / 2.0), glif);
    }
};

QLabel* ortaliMetin(const QString& metin, QWidget* ebeveyn) {
    auto* e = new QLabel(metin, ebeveyn);
    e->setTextFormat(Qt::PlainText);
    e->setWordWrap(true);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QPushButton* dugme(const QString& metin, tema::Tur tur, const QString& ad, QWidget* ebeveyn) {
    auto* d = new QPushButton(metin, ebeveyn);
    d->setObjectName(ad);
    tema::turAta(d, tur);
    return d;
}

// Buttons side by side, centred, or one under the other when the row does not fit.
class DugmeSirasi : public QWidget {
public:
    explicit DugmeSirasi(QWidget* ebeveyn) : QWidget(ebeveyn) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    void ekle(QPushButton* d) {
        d->setParent(this);
        dugmeler_.append(d);
        updateGeometry();
    }
    QSize sizeHint() const override {
        int gen = 0, yuk = 0;
        for (auto* d : dugmeler_) {
            gen += d->sizeHint().width() + (gen ? kAra : 0);
            yuk = std::max(yuk, d->sizeHint().height());
        }
        return {gen, yuk};
    }
    QSize minimumSizeHint() const override {
        int gen = 0;
        for (auto* d : dugmeler_) gen = std::max(gen, d->sizeHint().width());
        return {gen, heightForWidth(gen)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int gen) const override {
        if (gen >= sizeHint().width()) return sizeHint().height();
        int yuk = 0;
        for (auto* d : dugmeler_) yuk += d->sizeHint().height() + (yuk ? kAra : 0);
        return yuk;
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const bool sira = width() >= sizeHint().width();
        int x = (width() - sizeHint().width()) / 2, y = 0;
        for (auto* d : dugmeler_) {
            const QSize h = d->sizeHint();
            QRect r = sira ? QRect(x, (height() - h.height()) / 2, h.width(), h.height())
                           : QRect((width() - h.width()) / 2, y, h.width(), h.height());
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
    if (auto* oturum = MisafirOturumu::of(b))
        oturum->bitir(kayit);
    else if (b.gezgin)
        b.gezgin->ilkineDon();
}

QWidget* kilitIcerigi(const QString& ozellik) {
    auto* icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("misafirKilit"));
    icerik->setMaximumWidth(460);
    auto* duzen = new QVBoxLayout(icerik);
    duzen->setContentsMargins(8, 8, 8, 8);
    duzen->setSpacing(12);
    duzen->addWidget(new KilitRozeti(icerik), 0, Qt::AlignHCenter);

    auto* baslik = ortaliMetin(dil::ce(QStringLiteral("Bu özellik için ücretsiz hesap oluşturun")), icerik);
    baslik->setObjectName(QStringLiteral("kilitBaslik"));
    baslik->setFont(tema::serif(19, 700));
    baslik->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::yesil.name()));
    duzen->addWidget(baslik);

    if (!ozellik.isEmpty()) {
        auto* ad = ortaliMetin(ozellik, icerik);
        ad->setObjectName(QStringLiteral("kilitOzellik"));
        ad->setFont(tema::sans(14, 700));
        ad->setStyleSheet(QStringLiteral("color: %1;").arg(tema::renk::bakir.name()));
        duzen->addWidget(ad);
    }

    auto* metin =
        ortaliMetin(dil::ce(QStringLiteral(
                        "Misafir modunda yalnızca örnek ağaca göz atabilirsiniz. Kendi ağacınızı kurmak, "
                        "kişi eklemek, anı paylaşmak ve ailenizle mesajlaşmak için ücretsiz kaydolun.")),
                    icerik);
    metin->setObjectName(QStringLiteral("kilitMetin"));
    tema::turAta(metin, tema::Tur::IkincilMetin);
    duzen->addWidget(metin);

    auto* dugmeler = new DugmeSirasi(icerik);
    auto* vazgec =
        dugme(dil::ce(QStringLiteral("Vazgeç")), tema::Tur::MetinDugme, QStringLiteral("vazgec"), icerik);
    auto* giris = dugme(dil::ce(QStringLiteral("Giriş yap")), tema::Tur::CizgiliDugme,
                        QStringLiteral("girisYap"), icerik);
    auto* kayit = dugme(dil::ce(QStringLiteral("Ücretsiz kaydol")), tema::Tur::DoluDugme,
                        QStringLiteral("ucretsizKaydol"), icerik);
    QObject::connect(vazgec, &QPushButton::clicked, icerik, [vazgec] { Gezgin::kapat(vazgec); });
    QObject::connect(giris, &QPushButton::clicked, icerik,
                     [giris] { Gezgin::kapat(giris, QStringLiteral("giris")); });
    QObject::connect(kayit, &QPushButton::clicked, icerik,
                     [kayit] { Gezgin::kapat(kayit, QStringLiteral("kayit")); });
    dugmeler->ekle(vazgec);
    dugmeler->ekle(giris);
    dugmeler->ekle(kayit);
    duzen->addSpacing(4);
    duzen->addWidget(dugmeler);
    return icerik;
}

QCoro::Task<> kilit(Baglam& b, QWidget* soran, QString ozellik) {
    QPointer<QWidget> self(soran);
    if (!b.sunum) co_return;
    const QVariant secim = co_await b.sunum->diyalog(kilitIcerigi(ozellik));
    if (!self || secim.isNull()) co_return;
    bitir(b, secim.toString() == QLatin1String("kayit"));
}

}  // namespace misafir

MisafirSerit::MisafirSerit(Baglam& b, QWidget* ebeveyn) : QWidget(ebeveyn), b_(b) {
    setObjectName(QStringLiteral("misafirSerit"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QString yazi =
        dil::ce(QStringLiteral("Misafir modundasınız — kendi ağacınızı kurmak için kaydolun"));
    setAccessibleName(yazi);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(14, 8, 10, 8);
    duzen->setSpacing(10);
    auto* goz = new QLabel(this);
    goz->setPixmap(tema::ikonResmi(tema::glif::goz, 18, Qt::white));
    duzen->addWidget(goz);
    auto* metin = new QLabel(yazi, this);
    metin->setObjectName(QStringLiteral("seritMetni"));
    metin->setTextFormat(Qt::PlainText);
    metin->setWordWrap(true);
    metin->setFont(tema::sans(12.5, 600));
    metin->setStyleSheet(QStringLiteral("color: white;"));
    duzen->addWidget(metin, 1);
    auto* hap = new QLabel(dil::ce(QStringLiteral("Kaydol")), this);
    hap->setObjectName(QStringLiteral("seritKaydol"));
    hap->setFont(tema::sans(12, 700));
    hap->setStyleSheet(QStringLiteral("background: white; color: %1; border-radius: 11px; padding: 3px 12px;")
                           .arg(tema::renk::bakir.name()));
    duzen->addWidget(hap);
}

void MisafirSerit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient gecis(QPointF(0, 0), QPointF(width(), 0));
    gecis.setColorAt(layoutDirection() == Qt::RightToLeft ? 1 : 0, tema::renk::yesil);
    gecis.setColorAt(layoutDirection() == Qt::RightToLeft ? 0 : 1, tema::renk::bakir);
    p.fillRect(rect(), gecis);
}

void MisafirSerit::mousePressEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton)
        olay->accept();
    else
        QWidget::mousePressEvent(olay);
}

void MisafirSerit::mouseReleaseEvent(QMouseEvent* olay) {
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        misafir::bitir(b_, true);
}

void MisafirSerit::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter || olay->key() == Qt::Key_Space) {
        misafir::bitir(b_, true);
        return;
    }
    QWidget::keyPressEvent(olay);
}

OrnekRozet::OrnekRozet(QWidget* ebeveyn)
    : Rozet(dil::ce(QStringLiteral("Örnek ağaç")), QColor::fromRgba(kZemin), QColor::fromRgba(kRenk),
            tema::glif::isilti, ebeveyn) {
    setObjectName(QStringLiteral("ornekRozet"));
}
