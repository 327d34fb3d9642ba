#pragma once
// Adding a person (alone or as a relative of one already in the tree), editing one,
// suggesting a change to a profile tied to a family member, or asking the managers for a
// correction: one form, its mode taken from what the opener passes (KisiFormIstegi). It reads
// the selected tree from the shared state when it opens and does not follow it.
//
// Every row is made once; a choice shows or hides the rows it governs (the death rows, the
// relation's rows, the "ozel" privacy entry), so typed text, focus and scroll stay. The save
// writes the person through the service and closes the form with true, or puts the new
// person's profile in its place.

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "ekranlar/kisi/kisi_rotalari.h"

class AgacVeri;
class DonenHalka;
class Dugme;
class KaydirmaSayfasi;
class KisiSecimListesi;
class KisiSecimModeli;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class SatirListesi;
class TnGirdi;
class Yazi;
struct Baglam;

class KisiFormEkrani : public Ekran {
    Q_OBJECT
public:
    enum class Kip { Ekle, Duzenle, Oneri, Duzeltme };

    KisiFormEkrani(Baglam& b, KisiFormIstegi istek, QWidget* ebeveyn = nullptr);
    ~KisiFormEkrani() override;

    Kip kip() const { return kip_; }
    QString baslik() const;
    // The person write map: 18 text keys in the service's order.
    Kayit deger() const;
    // The relation of a new person: "iliski_tur" "yok", or the relation and its details.
    Kayit iliskiParam() const;
    // The write map taken when the form was filled (edit modes), what a correction compares.
    const Kayit& ilkDeger() const { return ilkDeger_; }
    bool mesgul() const { return mesgul_; }
    // The similar-person check of the edit modes: what the service named, and the timer that
    // runs the next check after the name stops changing (null when the form checks nothing).
    const std::vector<Kayit>& benzerler() const { return benzerler_; }
    QTimer* benzerSaati() const { return benzerSaati_; }

    // The calendar dialog's content: 1 January 1700 to `bugun`, opened at 1 January 1970;
    // its result is the picked QDate.
    static QWidget* takvimIcerigi(const QDate& bugun);

Q_SIGNALS:
    // A press of the save button has ended, whatever its outcome, while the form is open.
    void kayitBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    struct Secim {
        QString deger;
        QString etiket;
    };
    // The text of a field by its key, as typed.
    QString alan(const QString& anahtar) const;
    TnGirdi* girdi(const QString& anahtar);
    void baslangicDegerleri();
    void iliskiSec(const QString& iliski);
    QButtonGroup* cipler(QWidget* ebeveyn, const char* onek, const QList<Secim>& secenekler, QString& deger);
    QComboBox* secici(const char* ad, const QString& baslik, QWidget* ebeveyn);
    QWidget* tarihSatiri(const QString& onek, QWidget* ebeveyn);
    QWidget* kisiSecici(const char* ad, const QString& baslik, char cinsiyet, qint64& secili,
                        QWidget* ebeveyn);
    void gizlilikGuncelle();
    void cipleriGuncelle(QButtonGroup* grup, const QString& deger);
    void mesgulGuncelle();

    QCoro::Task<void> takvimAc(QString onek);
    QCoro::Task<void> fotoSec();
    QCoro::Task<void> kaydet();
    QCoro::Task<void> duzeltmeGonder(qint64 agacId, Kayit deger);
    QCoro::Task<void> guncelleGonder(qint64 agacId, Kayit deger);
    QCoro::Task<void> ekle(qint64 agacId, Kayit deger, bool onayli);
    QCoro::Task<void> mevcuduBagla(qint64 agacId, qint64 kisiId, QString ad);
    // A follow-up request: its failure is shown and gives none; `kesildi` is set when the form
    // went meanwhile.
    QCoro::Task<std::optional<Kayit>> dene(QString eylem, Kayit govde, bool* kesildi);
    // The free-standing form's picks linked to `hedefId`: whether any link was made.
    QCoro::Task<bool> secilenleriBagla(qint64 agacId, qint64 hedefId, bool* kesildi);
    // The tree reloaded, `not_` shown, and the form replaced by the profile of `kisiId`.
    // `yeniKisi`: a person just added, checked against other trees before the profile opens.
    QCoro::Task<void> yenileVeGec(qint64 kisiId, QString not_, bool yeniKisi = false);
    void kapat();

    QString benzerAnahtari() const;
    QCoro::Task<void> benzerYukle();
    void benzerZamanla();
    void benzerGuncelle();
    QWidget* benzerSatiriYap(QWidget* ebeveyn);
    void benzerSatiriDoldur(QWidget* satir, const Kayit& kisi);
    QCoro::Task<void> farkli(Kayit kisi);
    QCoro::Task<void> birlestir(Kayit kisi);

    Baglam& b_;
    const KisiFormIstegi istek_;
    Kip kip_;
    Kayit hedef_;  // the person the new one is related to; none when unknown or not given
    std::shared_ptr<const AgacVeri> veri_;

    // The fields by key, kept across builds.
    QHash<QString, TnGirdi*> girdiler_;
    QPlainTextEdit* biyografi_;
    QPlainTextEdit* aciklama_;
    QString ikinciAd_;

    QString cinsiyet_ = QStringLiteral("B");
    QString vefatDurum_ = QStringLiteral("yasiyor");
    QString dogumHassasiyet_ = QStringLiteral("tam");
    QString vefatHassasiyet_ = QStringLiteral("tam");
    QString gizlilik_ = QStringLiteral("aile");
    QString iliski_;
    QString bag_ = QStringLiteral("biyolojik");
    QString aileTur_ = QStringLiteral("resmi_nikah");
    QString bitisNeden_;
    std::optional<qint64> digerEbeveyn_;
    qint64 anne_ = 0;
    qint64 baba_ = 0;
    qint64 es_ = 0;
    QString foto_;
    bool mesgul_ = false;
    Kayit ilkDeger_ = Kayit::nesne();
    std::unique_ptr<KisiSecimModeli> kisiler_;  // the free-standing form's pickers share it
    std::vector<Kayit> benzerler_;
    bool birlestirebilir_ = false;
    QTimer* benzerSaati_ = nullptr;
    QString sonBenzerAnahtari_;

    // Of the current build.
    KaydirmaSayfasi* sayfa_ = nullptr;
    QButtonGroup* cinsiyetler_ = nullptr;
    QButtonGroup* vefatDurumlari_ = nullptr;
    QButtonGroup* iliskiler_ = nullptr;
    QComboBox* gizlilikSecici_ = nullptr;
    QHash<QString, QComboBox*> hassasiyetler_;
    QWidget* vefatSatirlari_ = nullptr;
    Yazi* iliskiNotu_ = nullptr;
    QWidget* bagSatiri_ = nullptr;
    QComboBox* bagSecici_ = nullptr;
    QWidget* digerEbeveynSatiri_ = nullptr;
    QComboBox* digerEbeveynSecici_ = nullptr;
    QWidget* esSatirlari_ = nullptr;
    QComboBox* aileTurSecici_ = nullptr;
    QComboBox* bitisSecici_ = nullptr;
    QToolButton* fotoDugmesi_ = nullptr;
    Dugme* kaydetDugmesi_ = nullptr;
    DonenHalka* halka_ = nullptr;
    QWidget* benzerBolumu_ = nullptr;
    SatirListesi* benzerListesi_ = nullptr;
};
