#pragma once
// The thumbnail tile of one media item: its picture (a play sign over a video's), or a tinted
// box with the kind's icon and a label; "+N" over it for the further items it stands for. It
// fills what its parent gives it (130 × 88 on the home tab, a third of a card's mosaic).

#include <QImage>
#include <QString>
#include <QWidget>

#include "core/istemci/kayit.h"
#include "widgets/ag_gorsel.h"

class GorselDeposu;

class MedyaKucuk : public QWidget {
    Q_OBJECT
public:
    MedyaKucuk(GorselDeposu* gorseller, Kayit ogesi, int ekSayi = 0, QWidget* ebeveyn = nullptr);

    // What the tile shows, for the reader of its parts (and for tests).
    bool resimli() const { return !kucuk_.isEmpty(); }
    QColor zemin() const;     // the box behind a tile without a picture
    char32_t ikon() const;    // the box's icon, or the play sign over a video's picture (0: none)
    QString etiket() const;   // the box's label ("" over a picture)
    QString ekMetni() const;  // "+N", "" for none
    ag_gorsel::Hal hal() const { return hal_; }

    QSize sizeHint() const override;
    // Rounds the tile's corners (none unless set).
    void koseAta(qreal yaricap) {
        kose_ = yaricap;
        update();
    }

    static constexpr int kOynatBoyut = 38;
    static constexpr int kIkonBoyut = 28;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kayit ogesi_;
    QString tur_;
    QString kucuk_;
    int ekSayi_;
    ag_gorsel::Hal hal_ = ag_gorsel::Hal::Yukleniyor;
    QImage resim_;
    qreal kose_ = 0;
};
