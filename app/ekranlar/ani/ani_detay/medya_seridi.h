#pragma once
// The memory detail's media pager: one tile a page, 260 high. A lone item fills the width; with
// more each page takes 0.88 of it, the tile 4 in from either side and rounded, so the next
// page shows at the edge. It scrolls sideways; a tile is pressed (click, Enter, Space) to open
// the gallery at its item. Its pages are keyed by the items, so a reload keeps where it stands.

#include <QWidget>
#include <vector>

#include "core/istemci/kayit.h"

class GorselDeposu;
class KaydirmaSayfasi;
class SatirListesi;

class MedyaSeridi : public QWidget {
    Q_OBJECT
public:
    explicit MedyaSeridi(GorselDeposu* gorseller, QWidget* ebeveyn = nullptr);

    void doldur(const std::vector<Kayit>& medya);
    int sayi() const;
    // The tile of page `sira` (for tests and the reader of its parts).
    QWidget* sayfa(int sira) const;

    static constexpr int kYukseklik = 260;
    static constexpr double kSayfaOrani = 0.88;
    static constexpr int kPay = 4;
    static constexpr int kYaricap = 12;

Q_SIGNALS:
    void basildi(int sira);

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    void genislikleriAta();

    GorselDeposu* gorseller_;
    KaydirmaSayfasi* kaydirma_;
    SatirListesi* liste_;
};
