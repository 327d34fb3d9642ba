#pragma once
// One memory in full: its media as a pager, the title and text with the translation switch,
// where its document comes from, the tagged persons and their decisions, the translations and
// who may manage them, likes and comments; edit, delete and report as its rights allow.
//
// Every change is posted and followed by a reload that updates what is on show in place, so the
// scroll position and a comment being typed stay. A failed load, the first or any later one,
// replaces the screen for good (no retry). It does not follow the memory counter: it reloads
// after its own changes only. It closes with true after the memory was deleted.

#include <QCoroTask>
#include <QPointer>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/secmeli_parca.h"

class Dugme;
class IkonDugme;
class KaydirmaSayfasi;
class MedyaSeridi;
class QLineEdit;
class QMenu;
class SatirListesi;
class Yazi;
struct Baglam;

class AniDetayEkrani : public Ekran {
    Q_OBJECT
public:
    AniDetayEkrani(Baglam& b, qint64 aniId, QWidget* ebeveyn = nullptr);

    qint64 aniId() const { return aniId_; }
    const Kayit& ani() const { return ani_; }
    bool ozgun() const { return ozgun_; }
    void ozgunAta(bool ozgun);
    // Adds and edits translations: level 2 or more, or the user's own memory.
    bool yonetir() const;
    // Whether the user may delete `ceviri`: its author, the memory's, or level 4 or more.
    bool ceviriSilinir(const Kayit& ceviri) const;

    // Parts for tests; null before the content is built.
    KaydirmaSayfasi* kaydirma() const { return kaydirma_; }
    QLineEdit* yorumAlani() const { return yorum_; }
    QMenu* menu() const { return menu_; }

Q_SIGNALS:
    // A change ended: failed, or posted and its reload started (for tests).
    void isBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    QCoro::Task<Kayit> oku();
    // Posts `eylem` with `parametreler` (made by govde(): the tree first); on success shows `basari` (when
    // given) and reloads; a failure is shown and nothing reloads. Gives whether it went through.
    QCoro::Task<bool> is(QString eylem, Kayit parametreler, QString basari = {});
    QCoro::Task<void> yorumGonder();
    QCoro::Task<void> sil();
    QCoro::Task<void> duzenle();
    QCoro::Task<void> sikayetEt(QString tur, qint64 id);
    QCoro::Task<void> galeriAc(int sira);
    QCoro::Task<void> ceviriAc(std::optional<Kayit> ceviri);
    QCoro::Task<void> ceviriSil(Kayit ceviri);
    void isBaslat(const QString& eylem, Kayit parametreler, const QString& basari = {});
    Kayit govde() const;
    Kayit parametre(const char* anahtar, const Kayit& deger) const;

    QWidget* etiketSatiriYap(QWidget* e);
    QWidget* ceviriSatiriYap(QWidget* e);
    QWidget* yorumSatiriYap(QWidget* e);
    void metinGuncelle();
    void begeniGuncelle();
    qint64 agacId() const;

    Baglam& b_;
    qint64 aniId_;
    Kayit ani_;
    bool ozgun_ = false;

    QLineEdit* yorum_;
    KaydirmaSayfasi* kaydirma_ = nullptr;
    IkonDugme* duzenle_ = nullptr;
    IkonDugme* sil_ = nullptr;
    IkonDugme* menuDugmesi_ = nullptr;
    QMenu* menu_ = nullptr;
    MedyaSeridi* medya_ = nullptr;
    Yazi* tarih_ = nullptr;
    QWidget* rozetler_ = nullptr;
    SecmeliParca gorunurluk_;
    QString gorunurlukAnahtari_;
    QWidget* incelemedeRozeti_ = nullptr;
    QWidget* incelemeKutusu_ = nullptr;
    Yazi* belge_ = nullptr;
    Yazi* buyukBaslik_ = nullptr;
    Yazi* metin_ = nullptr;
    SecmeliParca cipler_;
    QString ciplerAnahtari_;
    Dugme* ozgunDugmesi_ = nullptr;
    QWidget* etiketBolumu_ = nullptr;
    SatirListesi* etiketler_ = nullptr;
    QWidget* ceviriBolumu_ = nullptr;
    SatirListesi* ceviriler_ = nullptr;
    Dugme* ceviriEkle_ = nullptr;
    Dugme* begeni_ = nullptr;
    SatirListesi* yorumlar_ = nullptr;
    Yazi* ilkYorum_ = nullptr;
    Dugme* gonder_ = nullptr;
};
