#pragma once
// A person's life as a timeline of family events, with the historical events of the same
// years, as the service lays it out. Read once; a failure stays in the body.

#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Dokunulur;
class SatirListesi;
class Yazi;
struct Baglam;

// One event of the timeline: the kind's mark on a disc and, under it, the line down to the
// row's bottom, so the lines of rows laid one under another join into one; beside them the
// date with the age and the event's text. As tall as its text at any width.
class ZamanSatiri : public QWidget {
    Q_OBJECT
public:
    explicit ZamanSatiri(QWidget* ebeveyn = nullptr);

    // The mark of a kind: "👶", "🕊", … and "•" for a kind it does not know.
    static QString isaret(const QString& tur);
    // The date line: the date and, when the age is known, " · " and "{n} yaşında".
    static QString tarihSatiri(const Kayit& olay);

    void doldur(const Kayit& olay);
    QString isaret() const { return isaret_; }
    bool tarihMi() const { return tarih_; }
    // The disc's bounds and the line's, in the row's coordinates, as painted.
    QRectF disk() const;
    QRectF cizgi() const;
    Dokunulur* metinler() const { return metinler_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int genislik) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kDisk = 32;

Q_SIGNALS:
    void kisiAcildi(qint64 kisiId);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* olay) override;

private:
    void kenarlariAta();

    QString isaret_;
    bool tarih_ = false;
    qint64 kisiId_ = 0;
    Dokunulur* metinler_;
    Yazi* tarihYazisi_;
    Yazi* metin_;
};

class ZamanCizelgesiEkrani : public Ekran {
    Q_OBJECT
public:
    ZamanCizelgesiEkrani(Baglam& b, qint64 kisiId, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& b_;
    qint64 kisiId_;
    std::optional<Kayit> cevap_;
    Yazi* eksikDogum_ = nullptr;
    SatirListesi* olaylar_ = nullptr;
};
