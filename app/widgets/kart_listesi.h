#pragma once
// The body of a screen whose list of cards is reloaded in place under controls that stay (a
// filter): a spinner in the list's place while it loads, then the cards as keyed rows on a
// scroll page, or the empty state when there are none. Refilling keeps the reader's place.

#include <QStackedWidget>
#include <vector>

#include "core/istemci/kayit.h"
#include "widgets/kaydirma_sayfasi.h"
#include "widgets/satir_listesi.h"

class KartListesi : public QStackedWidget {
    Q_OBJECT
public:
    // The empty state's glyph and text; `sayfaAdi` names the scroll page.
    KartListesi(char32_t bosIkon, const QString& bosMetin, const QString& sayfaAdi,
                QWidget* ebeveyn = nullptr);

    // The cards; set them up with kur() before the first goster().
    SatirListesi* kartlar() const { return kartlar_; }
    KaydirmaSayfasi* sayfa() const { return sayfa_; }
    // Scrolls on `pay` past the last card, so a floating button never covers it.
    void altPayAta(int pay);

    // The spinner while `yukluyor`; otherwise the cards of `kayitlar` (or the empty state).
    void goster(bool yukluyor, const std::vector<Kayit>& kayitlar);

private:
    KaydirmaSayfasi* sayfa_;
    QWidget* bos_;
    SatirListesi* kartlar_;
};
