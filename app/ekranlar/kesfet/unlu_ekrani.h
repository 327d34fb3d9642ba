#pragma once
// The tree's famous relatives (persons members marked as well known), each with its kinship to
// the user and a way to the path that joins them. Read once; a failure stays in the body.

#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class SatirListesi;
class Yazi;
struct Baglam;

class UnluEkrani : public Ekran {
    Q_OBJECT
public:
    explicit UnluEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // A row's title: the name, two spaces, the birth year or "?", and "–" with the death year.
    static QString baslik(const Kayit& kisi);
    // Its lines below: "⭐ " with why the person is known, "Size göre: " with the kinship.
    static QStringList altSatirlar(const Kayit& kisi);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& b_;
    std::optional<Kayit> cevap_;
    Yazi* benYok_ = nullptr;
    Yazi* bos_ = nullptr;
    SatirListesi* liste_ = nullptr;
};
