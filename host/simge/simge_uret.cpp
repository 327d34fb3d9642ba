// Build tool: renders the program's SVG icon to square PNGs, one per size.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

// Returns 2 for bad usage or a bad size and 1 when reading or writing fails. Sizes are handled in
// order, so PNGs written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: simge_uret <icon.svg> <output folder> <size>...\n", stderr);
        return 2;
    }
    QSvgRenderer cizici(QString::fromLocal8Bit(argv[1]));
    if (!cizici.isValid()) {
        std::fprintf(stderr, "simge_uret: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString klasor = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so the check below catches that too.
        const int boy = QByteArray(argv[i]).toInt();
        if (boy <= 0) return 2;
        QImage resim(boy, boy, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels.
        resim.fill(Qt::transparent);
        QPainter boyaci(&resim);
        boyaci.setRenderHint(QPainter::Antialiasing);
        cizici.render(&boyaci);
        // The painter must let go of the image before it is converted.
        boyaci.end();
        const QString yol = QStringLiteral("%1/tarnelo-%2.png").arg(klasor).arg(boy);
        if (!resim.convertToFormat(QImage::Format_ARGB32).save(yol, "PNG")) {
            std::fprintf(stderr, "simge_uret: cannot write %s\n", qPrintable(yol));
            return 1;
        }
    }
    return 0;
}
