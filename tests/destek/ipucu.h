#pragma once
// What a tooltip shows: it is put up by QToolTip itself, and the words are read back from the
// label Qt shows it in, as that label renders them (its text document when Qt took the text
// for rich text, its text as it stands otherwise).
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace ipucu {

// Texts a service or another user may send that Qt would read as markup, and plain ones that
// must stay as they are: the rows of a "metin" column.
inline void dusmanMetinler() {
    QTest::addColumn<QString>("metin");
    QTest::newRow("bold") << QStringLiteral("<b>Kalın</b>");
    QTest::newRow("image") << QStringLiteral("<b>Kalın</b><img src=\"https://kotu.invalid/x.png\">");
    QTest::newRow("link") << QStringLiteral("<a href=\"https://kotu.invalid/\">Tıkla</a> kolu");
    QTest::newRow("entity") << QStringLiteral("&lt;b&gt; kolu");
    QTest::newRow("a tag after words") << QStringLiteral("Ak kolu <i>eğik</i>");
    QTest::newRow("ampersand") << QStringLiteral("Ak & Kara kolu");
    QTest::newRow("plain") << QStringLiteral("Yılmaz kolu");
}

inline QLabel* gosterilen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The words `w`'s tooltip shows, or a null text when none comes up.
inline QString gorunen(QWidget* w) {
    QToolTip::hideText();
    QToolTip::showText(w->mapToGlobal(w->rect().center()), w->toolTip(), w);
    QLabel* etiket = gosterilen();
    if (!etiket) return {};
    const QString sonuc = [etiket] {
        if (auto* belge = etiket->findChild<QTextDocument*>()) return belge->toPlainText();
        return etiket->text();
    }();
    QToolTip::hideText();
    return sonuc;
}

}  // namespace ipucu
