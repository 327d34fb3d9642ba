#pragma once
// The people of the selected tree the user follows (told when their records change), each
// with a way to stop following at once.

#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class SatirListesi;
class Yazi;
struct Baglam;

class TakiplerimEkrani : public Ekran {
    Q_OBJECT
public:
    explicit TakiplerimEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<void> birak(qint64 kisiId);

    Baglam& b_;
    std::vector<Kayit> kisiler_;
    Yazi* bos_ = nullptr;
    SatirListesi* liste_ = nullptr;
};
