// A stand-in for the application, loaded by the real program in the host's process tests. It
// writes what it sees to standard output, one line per fact, and behaves as TARNELO_DENEME says:
// "bos" gives no view; anything else reports its first frame, then closes the window once shown.
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

#include "tarnelo_eklentisi.h"

namespace {

void yaz(const QString& satir) {
    std::fputs(qPrintable(satir + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString boyut(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The view: once it has painted into the window's buffer, it reports the window and closes it
// as a user would. The buffer's size is the window's size in physical pixels.
class Gorunum : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter boyaci(this);
        if (raporlandi) return;
        raporlandi = true;
        QSize fiziksel;
        QPaintDevice* tampon = boyaci.paintEngine()->paintDevice();
        if (tampon->devType() == QInternal::Image) fiziksel = static_cast<QImage*>(tampon)->size();
        QWidget* pencere = window();
        yaz(QStringLiteral("gosterildi baslik=%1 dpr=%2 mantiksal=%3 fiziksel=%4 konum=%5,%6")
                .arg(pencere->windowTitle())
                .arg(pencere->windowHandle()->devicePixelRatio())
                .arg(boyut(pencere->size()), boyut(fiziksel))
                .arg(pencere->x())
                .arg(pencere->y()));
        QTimer::singleShot(0, pencere, &QWidget::close);
    }

private:
    bool raporlandi = false;
};

}  // namespace

class DenemeEklenti : public QObject, public TarneloEklentisi {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarneloEklentisi_iid)
    Q_INTERFACES(TarneloEklentisi)

public:
    QWidget* gorunumOlustur(const TarneloBaslatma& baslatma, QWidget* ebeveyn,
                            std::function<void()> ilkKare) override {
        QStringList onaltili;
        for (const QByteArray& a : baslatma.argumanlar) onaltili << QString::fromLatin1(a.toHex());
        yaz(QStringLiteral("argumanlar %1 [%2]").arg(baslatma.argumanlar.size()).arg(onaltili.join(',')));
        yaz(QStringLiteral("baslatma %1 %2").arg(baslatma.varlikKlasoru, baslatma.kutuphaneYolu));
        QStringList boylar;
        for (QSize s : QApplication::windowIcon().availableSizes()) boylar << QString::number(s.width());
        yaz(QStringLiteral("bilgi %1 %2 %3 %4 simge=%5 yuvarlama=%6")
                .arg(QCoreApplication::applicationName(), QGuiApplication::applicationDisplayName(),
                     QCoreApplication::applicationVersion(), QGuiApplication::desktopFileName(),
                     boylar.join(','))
                .arg(int(QGuiApplication::highDpiScaleFactorRoundingPolicy())));
        if (qgetenv("TARNELO_DENEME") == "bos") return nullptr;

        auto* kok = new Gorunum(ebeveyn);
        QObject::connect(kok, &QObject::destroyed, [] { yaz(QStringLiteral("gorunum-silindi")); });
        yaz(QStringLiteral("gorunur %1").arg(int(ebeveyn->isVisible())));
        // Some event-loop turns pass before the first frame, as with a real view.
        QTimer::singleShot(50, kok, [ebeveyn, ilkKare = std::move(ilkKare)] {
            yaz(QStringLiteral("gorunur %1").arg(int(ebeveyn->isVisible())));
            yaz(QStringLiteral("ilkKare"));
            ilkKare();
        });
        return kok;
    }

    void kapat() override { yaz(QStringLiteral("kapat")); }
};

#include "deneme_eklenti.moc"
