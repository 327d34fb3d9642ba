/*
 * Finds translatable texts by pattern, without parsing C++. One expression matches a call with its
 * run of adjacent literals, a second splits that run, and each piece is unescaped before joining,
 * so the result is the text the program would look up.
 */
#include "destek/dil_tarayici.h"

#include <QRegularExpression>

namespace dil_tarayici {

static QString kacisCoz(const QString& govde) {
    QString sonuc;
    for (qsizetype i = 0; i < govde.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (govde[i] != u'\\' || i + 1 == govde.size()) {
            sonuc += govde[i];
            continue;
        }
        // Takes both characters of the pair, so an escaped backslash followed by n does not become
        // a newline.
        const QChar c = govde[++i];
        if (c == u'n')
            sonuc += u'\n';
        else if (c == u't')
            sonuc += u'\t';
        else if (c == u'"' || c == u'\\' || c == u'\'')
            sonuc += c;
        else
            sonuc += u'\\' + QString(c);
    }
    return sonuc;
}

QList<Bulunan> metinleriBul(const QString& kaynak, const QString& dosya) {
    static const QString literal = QStringLiteral(R"re((?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")re");
    // Group 1 holds only the literals, without the wrapper; a call given a variable does not
    // match.
    static const QRegularExpression cagri(
        QStringLiteral(
            R"re(\bdil::(?:ce|metin)\(\s*(?:QStringLiteral\(\s*|QString::fromUtf8\(\s*|QString\(\s*)?((?:)re") +
        literal + QStringLiteral(R"re(\s*)+))re"));
    static const QRegularExpression parca(QStringLiteral(R"re((?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)")re"));
    QList<Bulunan> sonuc;
    auto it = cagri.globalMatch(kaynak);
    while (it.hasNext()) {
        const auto m = it.next();
        QString metin;
        auto p = parca.globalMatch(m.captured(1));
        while (p.hasNext()) metin += kacisCoz(p.next().captured(1));
        // Counts the newlines before the call, so a text on a later line is reported where its
        // call starts.
        const int satir = int(kaynak.left(m.capturedStart()).count(u'\n')) + 1;
        sonuc.append({metin, dosya + u':' + QString::number(satir)});
    }
    return sonuc;
}
}  // namespace dil_tarayici
