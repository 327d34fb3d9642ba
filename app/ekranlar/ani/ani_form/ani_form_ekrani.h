#pragma once
// Adding a memory to the selected tree or editing one: title, date and its precision, place,
// story, the persons in it, the source document's country and language, who may see it, and
// its files. It reads the selected tree and its data once when it opens and does not follow
// them.
//
// Files go up through the session's upload queue (Baglam::yuklemeler), one at a time in the
// order they were picked, also across picks; each shows a row with its progress until it
// ends. The queue outlives the form: closing the form stops no upload, and what ends after the
// form closed is dropped.
//
// Every part is made once per build; a choice shows or hides what it governs, and the lists
// (tagged persons, members, attached items, upload rows) are keyed rows kept across changes.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "ekranlar/ani/ani_rotalari.h"

class AgacVeri;
class DonenHalka;
class Dugme;
class QButtonGroup;
class QComboBox;
class QPlainTextEdit;
class SatirListesi;
class TnGirdi;
class Yazi;
struct Baglam;

class AniFormEkrani : public Ekran {
    Q_OBJECT
public:
    // A picked file on its way up: waiting or running while it has no error.
    struct Yukleme {
        int no = 0;  // its key among the rows
        QString ad;
        double ilerleme = 0;
        std::optional<QString> hata;
    };

    AniFormEkrani(Baglam& b, ani_rotalari::AniFormIstegi istek, QWidget* ebeveyn = nullptr);
    ~AniFormEkrani() override;

    bool duzenleme() const { return istek_.ani.has_value(); }
    // Whether the visibility is offered (and sent): a new memory, or the right to change it.
    bool gorunurlukSecilebilir() const { return gorSecilebilir_; }
    const QList<qint64>& kisiler() const { return kisiler_; }
    const QList<Kayit>& medyalar() const { return medyalar_; }
    const std::vector<Yukleme>& yuklemeler() const { return yuklemeler_; }
    QString hassasiyet() const { return hassasiyet_; }
    QString kaynakUlke() const { return kaynakUlke_; }
    QString gorunurluk() const { return gorunurluk_; }
    std::optional<qint64> kolId() const { return kolId_; }
    const QList<qint64>& izinliler() const { return izinliler_; }
    bool uyelerYuklu() const { return uyeler_.has_value(); }
    bool mesgul() const { return mesgul_; }

    // The body the save sends, its keys in the service's order.
    Kayit govde() const;

Q_SIGNALS:
    // A press of the save button has ended while the form is open, whatever its outcome.
    void kayitBitti();
    // An upload's outcome was shown (its row went, or it turned red).
    void dosyaBitti();
    // The members' load ended, loaded or failed.
    void uyelerBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    void baslangicDegerleri();
    QWidget* kisilerBolumu(QWidget* ebeveyn);
    QWidget* gorunurlukBolumu(QWidget* ebeveyn);
    QWidget* dosyalarBolumu(QWidget* ebeveyn);
    void kisilerGuncelle();
    void gorunurlukGuncelle();
    void dosyalarGuncelle();
    void mesgulGuncelle();
    void gorunurlukSec(const QString& anahtar);

    QCoro::Task<void> kisiSec();
    QCoro::Task<void> uyeleriYukle();
    QCoro::Task<void> sec(QString kaynak);
    void dosyaEkle(const QStringList& yollar);
    QCoro::Task<void> yukle(qint64 agacId, QString yol, int no);
    QCoro::Task<void> kaydet();

    Baglam& b_;
    const ani_rotalari::AniFormIstegi istek_;
    std::shared_ptr<const AgacVeri> veri_;
    std::optional<qint64> agacId_;
    bool gorSecilebilir_;

    TnGirdi* baslik_;
    TnGirdi* tarih_;
    TnGirdi* yer_;
    QPlainTextEdit* metin_;
    TnGirdi* kaynakDil_;

    QString hassasiyet_ = QStringLiteral("tam");
    QString kaynakUlke_;
    QList<qint64> kisiler_;
    QList<Kayit> medyalar_;
    std::vector<Yukleme> yuklemeler_;
    int sonYukleme_ = 0;
    bool mesgul_ = false;
    QString gorunurluk_ = QStringLiteral("aile");
    std::optional<qint64> kolId_;
    QList<qint64> izinliler_;
    std::optional<std::vector<Kayit>> uyeler_;
    bool uyelerYukleniyor_ = false;
    // Why the last members' load failed, while no list has come: shown with its retry.
    std::optional<QString> uyeHatasi_;

    // Of the current build.
    QComboBox* hassasiyetSecici_ = nullptr;
    QComboBox* ulkeSecici_ = nullptr;
    SatirListesi* kisiCipleri_ = nullptr;
    QButtonGroup* gorunurlukCipleri_ = nullptr;
    QWidget* kolSatiri_ = nullptr;
    QComboBox* kolSecici_ = nullptr;
    QWidget* uyeBolumu_ = nullptr;
    DonenHalka* uyeHalkasi_ = nullptr;
    Yazi* uyeYok_ = nullptr;
    QWidget* uyeHataKutusu_ = nullptr;
    Yazi* uyeHataMetni_ = nullptr;
    SatirListesi* uyeListesi_ = nullptr;
    Yazi* ozelNotu_ = nullptr;
    SatirListesi* ekliler_ = nullptr;
    SatirListesi* yuklemeSatirlari_ = nullptr;
    Dugme* kaydetDugmesi_ = nullptr;
    DonenHalka* halka_ = nullptr;
};
