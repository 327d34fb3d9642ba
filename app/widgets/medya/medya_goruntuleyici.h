#pragma once
// The full view of one media item, on a dark page of its caller's (its texts and icons are
// white): a photo contained and centred, zoomed up to 5 times; the player for a video or a
// recording; the document card with "Belgeyi aç" for anything else.

#include <QImage>
#include <QPointF>
#include <QWidget>

#include "core/istemci/kayit.h"
#include "widgets/ag_gorsel.h"

class Dugme;
class GorselDeposu;
class Yazi;
struct Baglam;

// A photo fitted inside the view and centred; the wheel and the +/- keys zoom (1 to 5 times
// unless told) around the pointer, a drag pans a zoomed photo, 0 fits it again. Inside a page
// that scrolls (kaydirmaIcinde), the wheel zooms only with Ctrl held and otherwise scrolls the page.
class YakinlastirmaGorunumu : public QWidget {
    Q_OBJECT
public:
    YakinlastirmaGorunumu(GorselDeposu* gorseller, const QString& yol, QWidget* ebeveyn = nullptr);

    qreal olcek() const { return olcek_; }
    void olcekAta(qreal olcek, QPointF merkez);
    ag_gorsel::Hal hal() const { return hal_; }
    QString yol() const { return yol_; }
    void kaydirmaIcinde() { kaydirmaIcinde_ = true; }
    // Shows `resim` in place of what is shown, the zoom and pan kept: no blank frame between.
    void resimAta(const QImage& resim);
    const QImage& resim() const { return resim_; }
    // The most it zooms (kEnFazla unless told).
    void enFazlaAta(qreal enFazla) { enFazla_ = enFazla; }
    qreal enFazla() const { return enFazla_; }

    static constexpr qreal kEnFazla = 5;

protected:
    void paintEvent(QPaintEvent*) override;
    void wheelEvent(QWheelEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;

private:
    QRectF resimAlani() const;
    void kaydirmaSinirla();

    QString yol_;
    bool kaydirmaIcinde_ = false;
    ag_gorsel::Hal hal_ = ag_gorsel::Hal::Yukleniyor;
    QImage resim_;
    qreal olcek_ = 1;
    qreal enFazla_ = kEnFazla;
    QPointF kaydirma_;
    QPointF surukleme_;
};

// The player of a video or a recording. The desktop build has no media player: its start
// fails at once and it shows the notice that sends the user to the phone or the web site. It
// never starts again.
class Oynatici : public QWidget {
    Q_OBJECT
public:
    explicit Oynatici(const Kayit& ogesi, QWidget* ebeveyn = nullptr);

    bool basarisiz() const { return basarisiz_; }
    Yazi* uyari() const { return uyari_; }

private:
    bool basarisiz_ = true;
    Yazi* uyari_;
};

class MedyaGoruntuleyici : public QWidget {
    Q_OBJECT
public:
    MedyaGoruntuleyici(Baglam& b, Kayit ogesi, QWidget* ebeveyn = nullptr);

    // Which of the three it shows (one is set).
    YakinlastirmaGorunumu* foto() const { return foto_; }
    Oynatici* oynatici() const { return oynatici_; }
    Dugme* belgeDugmesi() const { return belgeDugmesi_; }

    static constexpr int kBelgeIkonu = 64;

private:
    Baglam& b_;
    Kayit ogesi_;
    YakinlastirmaGorunumu* foto_ = nullptr;
    Oynatici* oynatici_ = nullptr;
    Dugme* belgeDugmesi_ = nullptr;
};
