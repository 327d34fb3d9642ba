#pragma once
// The form that asks the service for a new slide video: between 2 and 30 of the photos it
// proposes (of one person, or of the whole tree), in the order chosen, a caption under each,
// an optional narration file and whether the finished video is shared with the tree. It closes
// itself after a successful request and gives nothing back.

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/api.h"
#include "core/istemci/kayit.h"

class Anahtar;
class Dugme;
class QLineEdit;
class SatirListesi;
class SlaytAdaylari;
class SlaytIzgarasi;
class TnGirdi;
class Yazi;
struct Baglam;

class SlaytYeniEkrani : public Ekran {
    Q_OBJECT
public:
    SlaytYeniEkrani(Baglam& b, std::optional<qint64> kisiId, QWidget* ebeveyn = nullptr);

    static constexpr int kEnAz = 2;
    static constexpr int kEnCok = 30;
    static constexpr int kBaslikSiniri = 120;
    static constexpr int kAltBaslikSiniri = 160;
    static constexpr int kYaziSiniri = 200;

    // The form's state, as the views show it.
    std::optional<qint64> kisi() const { return kisi_; }
    const QList<int>& secim() const { return secim_; }
    bool paylas() const { return paylas_; }
    bool mesgul() const { return mesgul_; }
    std::optional<QString> ses() const { return ses_; }
    SlaytAdaylari* adaylar() const { return adaylar_; }
    // Every chosen candidate may be seen by the whole tree (true for none chosen).
    bool uygun() const;

    // Toggles the candidate at `sira`.
    void sec(int sira);
    // Leaves the person for the whole tree, once: the texts, the narration and the share flag
    // stay, the selection and the captions go.
    void butunAgac();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<Kayit> oku();
    void uygula(const Kayit& cevap);
    // What depends on the selection: the count, the captions, the share switch.
    void secimGuncelle();
    void sesGuncelle();
    QCoro::Task<void> sesSec();
    QCoro::Task<void> gonder();
    // The request's fields in the order the service reads them, every value a text.
    FormAlanlari alanlar() const;

    Baglam& b_;
    std::optional<qint64> kisi_;
    SlaytAdaylari* adaylar_;
    bool yuklendi_ = false;
    QList<int> secim_;
    // The caption typed for each candidate chosen at least once in this list; it outlives a
    // deselect, so choosing the photo again brings it back.
    QHash<int, QString> yazilar_;
    int nesil_ = 0;  // tells the caption rows of one list of candidates from the next one's
    bool paylas_ = false;
    std::optional<QString> ses_;
    bool mesgul_ = false;

    TnGirdi* baslik_;
    TnGirdi* altBaslik_;

    // This build's views (null before the content is built).
    QPointer<QWidget> kart_;
    QPointer<QWidget> form_;
    Yazi* kartMetni_ = nullptr;
    QWidget* kartDugmesi_ = nullptr;
    Yazi* secilen_ = nullptr;
    QWidget* butunDugmesi_ = nullptr;
    SlaytIzgarasi* izgara_ = nullptr;
    QWidget* yazilarBolumu_ = nullptr;
    SatirListesi* yaziListesi_ = nullptr;
    QWidget* sesSatiri_ = nullptr;
    Yazi* sesAdi_ = nullptr;
    Anahtar* paylasim_ = nullptr;
    Yazi* uyari_ = nullptr;
    Dugme* gonder_ = nullptr;
};
