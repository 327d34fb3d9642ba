#pragma once
// The board of volunteer readers: a switch to become or stop being one, and the open reading
// requests of any family, each with its document's image and a field for a suggested reading.
// It shows no tree, family or person, and none of its calls names a tree.
//
// Text typed into a request's field is kept by the request's id for the screen's life, so a
// reload (after any send) neither drops it nor moves it to another request. Sends have no busy
// flag: each press sends, and every success reloads.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class Anahtar;
class KaydirmaSayfasi;
class SatirListesi;
class Yazi;
struct Baglam;

namespace okuma_panosu_ekrani {

// A request's key: its id truncated to an integer, as the service may send it as a real.
qint64 istekNo(const Kayit& istek);
// The card's header: the script's label (the code itself without one) and the count.
QString baslik(const Kayit& yaziTurleri, const Kayit& istek);

}  // namespace okuma_panosu_ekrani

class OkumaPanosuEkrani : public Ekran {
    Q_OBJECT
public:
    explicit OkumaPanosuEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    const Kayit& cevap() const { return cevap_; }
    // The text typed for a request so far.
    QString taslak(qint64 istekNo) const { return taslaklar_.value(istekNo); }

    // The largest zoom of a document's image.
    static constexpr qreal kEnFazlaYakinlik = 6;
    static constexpr int kGorselBoyu = 260;

Q_SIGNALS:
    // After each action has ended, its reload included when it succeeded (for tests).
    void islemBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> gonulluAta(bool acik);
    QCoro::Task<void> oneriGonder(Kayit istek);
    // Reloads and signals the end of the action once the reload has ended.
    void yenileVeBitir();

    Baglam& b_;
    Kayit cevap_;
    std::vector<Kayit> istekler_;
    QHash<qint64, QString> taslaklar_;

    // Of the current build; set by kur().
    KaydirmaSayfasi* sayfa_ = nullptr;
    Anahtar* gonullu_ = nullptr;
    Yazi* istekYok_ = nullptr;
    SatirListesi* kartlar_ = nullptr;
};
