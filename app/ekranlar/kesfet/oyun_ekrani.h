#pragma once
// The family quiz: ten questions the service makes from the selected tree, asked one by one,
// scored with a streak bonus; the final score is sent once and the tree's best players shown.

#include <QPointer>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class AgGorsel;
class QProgressBar;
class QTimer;
class RenkliBaslik;
class SatirListesi;
class Yazi;
struct Baglam;

class OyunEkrani : public Ekran {
    Q_OBJECT
public:
    explicit OyunEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // A new game: everything back to the start and a fresh set of questions ("Yeniden oyna").
    void basla();
    // Answers the current question with option `secenek`; ignored once it is answered.
    void sec(int secenek);

    // The pauses after a right and a wrong answer before the next question; tests shorten them.
    void duraklamalarAta(int dogruMs, int yanlisMs);

    // The medal of the end view for `puan` out of `soruSayisi` questions.
    static QString madalya(int puan, int soruSayisi);

    int puan() const { return puan_; }
    int seri() const { return seri_; }
    int sira() const { return sira_; }
    bool duraklamada() const;

    static constexpr int kSoruSayisi = 10;
    static constexpr int kEnAzSoru = 3;
    static constexpr int kFotoBoyu = 220;
    static constexpr int kFotoYaricap = 18;

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void ilerle();
    void skorGonder();
    void fotoGoster(const Kayit& soru);
    bool dogruMu(const Kayit& soru, int secenek) const;

    Baglam& b_;
    std::vector<Kayit> sorular_;
    std::vector<Kayit> tablo_;
    int sira_ = 0;
    int puan_ = 0;
    int seri_ = 0;
    std::optional<int> secilen_;
    QTimer* duraklama_;
    int dogruMs_ = 900;
    int yanlisMs_ = 1700;

    QWidget* soruKutu_ = nullptr;
    Yazi* sayac_ = nullptr;
    RenkliBaslik* puanYazi_ = nullptr;
    QProgressBar* ilerleme_ = nullptr;
    QWidget* fotoKutu_ = nullptr;
    QPointer<AgGorsel> foto_;
    Yazi* soru_ = nullptr;
    SatirListesi* secenekler_ = nullptr;
    Yazi* sonuc_ = nullptr;
    QWidget* sonKutu_ = nullptr;
    QWidget* yenidenOyna_ = nullptr;
    Yazi* madalya_ = nullptr;
    RenkliBaslik* skor_ = nullptr;
    Yazi* tabloBasligi_ = nullptr;
    SatirListesi* tabloListe_ = nullptr;
};
