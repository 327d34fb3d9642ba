#pragma once
// Keeps a scroll area where it is while an update lays part of its content out again. New
// word-wrapped rows first take a height from their size hint, so the content can be shorter for
// one layout pass; without this, the view is pulled up to the shorter end and stays there.
//
//     { KaydirmaTutucu tut(kaydirma_); bolumuDoldur(); }

#include <QPointer>
#include <QScrollArea>

class KaydirmaTutucu {
public:
    explicit KaydirmaTutucu(QScrollArea* alan);
    ~KaydirmaTutucu();
    KaydirmaTutucu(const KaydirmaTutucu&) = delete;
    KaydirmaTutucu& operator=(const KaydirmaTutucu&) = delete;

    static constexpr int kTutmaMs = 500;  // how long the place is held against late passes

private:
    QPointer<QScrollArea> alan_;
    int dikey_ = 0;
    int yatay_ = 0;
};
