#pragma once
// The tree canvas: a view onto one AgacSahnesi that pans and zooms. The widget is only the
// viewport, never the canvas's size (a large tree is millions of pixels wide); each paint
// draws what meets the exposed rectangle through the scene's index.
//
// Mouse drag and the wheel pan (Shift+wheel sideways), Ctrl+wheel zooms about the pointer,
// + and − zoom about the middle, Ctrl+arrows pan.
// Keyboard: one card holds the focus (ringed; the view follows it). Tab and Shift+Tab go
// through the cards in reading order and then on out of the canvas, the arrows go to the
// nearest card that way (they pan while there is no card), Enter or Space does what a tap does,
// the context-menu key or Shift+F10 what a right click does. The zoom runs from 0.15 to 2.5 and the
// view may go 400 beyond each edge of the canvas. Fit and centre set the view as asked.
// The photos of the cards a paint shows are asked for then; each one that arrives repaints
// only its cards.

#include <QHash>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTransform>
#include <QWidget>
#include <memory>
#include <optional>

#include "agac/agac_sahnesi.h"
#include "widgets/erisim.h"

class AvatarResimleri;
class GorselDeposu;
class QAccessibleInterface;

class AgacTuvali : public QWidget {
    Q_OBJECT
public:
    static constexpr double enAzOlcek = 0.15;
    static constexpr double enCokOlcek = 2.5;
    static constexpr double kenarPay = 400;

    // The cards' photos come from `gorseller` (none: initials only).
    explicit AgacTuvali(GorselDeposu* gorseller = nullptr, QWidget* ebeveyn = nullptr);
    ~AgacTuvali() override;

    // The scene shown; the view keeps its transformation.
    void sahneAyarla(std::shared_ptr<AgacSahnesi> sahne);
    AgacSahnesi* sahne() const { return sahne_.get(); }
    // The cards' photos: asked for the cards a paint shows, kept for every scene shown here.
    AvatarResimleri* resimler() const { return resimler_; }

    // screen = canvas × scale + translation.
    QTransform donusum() const { return donusum_; }
    void donusumAyarla(const QTransform& t);
    double olcek() const { return donusum_.m11(); }

    // The whole canvas centred across, 8 from the top, never enlarged; none when the view has
    // no size or the bounds are empty.
    static std::optional<QTransform> sigdir(QSizeF gorunum, const agac_duzen::Sinir& sinir);
    // One card's centre half-way across and at 1/2.6 of the height, at 95 %.
    static QTransform ortala(QSizeF gorunum, const agac_duzen::Sinir& sinir,
                             const agac_duzen::DugumKonum& kart);

    // Moves by `fark` screen pixels / zooms by `carpan` keeping `odak` (screen) in place; both
    // keep the view within the limits.
    void kaydir(QPointF fark);
    void yakinlastir(double carpan, QPointF odak);

    QPointF tuvaleCevir(QPointF ekranNoktasi) const;
    AgacSahnesi::Isabet isabet(QPointF ekranNoktasi) const;
    // The card's area in widget coordinates (for the accessible items).
    QRect kartEkranAlani(quint32 kart) const;
    // Cards that meet the view, in the layout's order: what assistive technology is offered.
    const std::vector<quint32>& gorunenKartlar() const;
    // Runs what a tap on card `kart` does (the accessible items' press).
    void karttaDokun(quint32 kart);
    // Runs what a right click on card `kart` does.
    void kartMenusuAc(quint32 kart);

    // The card with the keyboard focus (a position in kartlar), kept across new scenes by its
    // person; the view is moved so that a newly focused card is fully shown.
    std::optional<quint32> odakKart() const { return odak_; }
    void odakAta(quint32 kart);

Q_SIGNALS:
    void kartaDokunuldu(qint64 kisiId);
    void ustDugmesineDokunuldu(qint64 kisiId);
    void gizliCipeDokunuldu(qint64 kisiId);
    // A right click on a card, or the context-menu key on the focused one.
    void kartMenusuIstendi(qint64 kisiId);
    void donusumDegisti();

protected:
    bool event(QEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseMoveEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void wheelEvent(QWheelEvent* olay) override;
    void keyPressEvent(QKeyEvent* olay) override;
    void contextMenuEvent(QContextMenuEvent* olay) override;
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    bool focusNextPrevChild(bool ileri) override;

private:
    friend class AgacTuvaliErisim;
    QTransform sinirla(QTransform t) const;
    void degisti();
    void dokun(const AgacSahnesi::Isabet& i);
    void fotoGeldi(qint64 kisiId);
    // The cards in reading order (rows top to bottom, each in the page's direction).
    const std::vector<quint32>& okumaSirasi() const;
    // The nearest card from the focused one towards `yon` (a screen direction).
    std::optional<quint32> yondaki(QPointF yon) const;
    void gorunurYap(quint32 kart);
    QRect odakHalkasiAlani(quint32 kart) const;
    QAccessibleInterface* kartErisimi(quint32 kart);

    std::shared_ptr<AgacSahnesi> sahne_;
    AvatarResimleri* resimler_;
    QTransform donusum_;
    std::optional<QPointF> basilan_;
    QPointF sonFare_;
    bool surukleniyor_ = false;
    mutable std::vector<quint32> gorunen_;
    mutable bool gorunenGecerli_ = false;
    CizilenOgeler erisimler_;  // the accessible cards made so far
    std::optional<quint32> odak_;
    mutable std::vector<quint32> sira_;
    mutable bool siraGecerli_ = false;
};
