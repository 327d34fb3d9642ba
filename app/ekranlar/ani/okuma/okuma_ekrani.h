#pragma once
// The reading of one photo or document of the gallery: the current reading with its script,
// suggestions to accept or reject, a form to write or correct it, the earlier versions, a
// question to the family and a request to volunteer readers; for a photo also an AI reading and
// an AI estimate of when it was taken, followed as jobs. What the user may do is what the
// answer's rights say.
//
// A reload fills the reading field (and both script choices) from the loaded reading only while
// the field still holds what the last load put there: an unsaved edit is never dropped by one.

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"
#include "widgets/satirli_alan.h"

class Dugme;
class QCheckBox;
class QComboBox;
class QFrame;
class QPlainTextEdit;
class SatirListesi;
class TarihKarti;
class Yazi;
class YzTakip;
struct Baglam;

class OkumaEkrani : public Ekran {
    Q_OBJECT
public:
    OkumaEkrani(Baglam& b, Kayit medya, QWidget* ebeveyn = nullptr);
    ~OkumaEkrani() override;

    // The state, for tests.
    const Kayit& cevap() const { return cevap_; }
    const Kayit& is() const { return is_; }
    const Kayit& tarih() const { return tarih_; }
    bool mesgul() const { return mesgul_; }
    QString yazi() const { return yazi_; }
    QString yzYazi() const { return yzYazi_; }
    const YzTakip* takip() const { return takip_.get(); }
    // The opening read of jobs has ended (a document reads none).
    bool islerOkundu() const { return islerOkundu_; }

    static constexpr int kEnFazlaMetin = 20000;
    static constexpr qreal kEnFazlaYakinlik = 6;
    static constexpr int kResimYuksekligi = 300;

Q_SIGNALS:
    // An action, an AI start or the opening read of jobs ended, whatever came of it.
    void isBitti();

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    QCoro::Task<Kayit> oku();
    void uygula(const Kayit& cevap);
    bool foto() const;
    QString yaziEtiketi(const QString& kod) const;
    Kayit govde() const;
    // A family or volunteer action: busy meanwhile, `basari` told after it, then a reload.
    QCoro::Task<void> calistir(std::function<QCoro::Task<Kayit>()> eylem, QString basari,
                               std::function<void()> basarida = {});
    QCoro::Task<void> gonulluIste();
    QCoro::Task<void> yzIste(QString eylem, Kayit ek);
    void yzIzle(qint64 id, const Kayit& is);
    QCoro::Task<void> yzYukle();
    void mesgulGuncelle();
    void yzGuncelle();
    void yaziSecimiGuncelle(QComboBox* secim, const QString& kod);

    Baglam& b_;
    Kayit medya_;
    Kayit cevap_;
    QString yazi_ = QStringLiteral("osmanlica");
    QString yzYazi_ = QStringLiteral("osmanlica");
    QString yuklenenMetin_;       // what the last load put in the field
    bool alanYenilensin_ = true;  // the next load fills the field whatever it holds
    bool mesgul_ = false;
    bool islerOkundu_ = false;
    Kayit is_;
    Kayit tarih_;
    std::unique_ptr<YzTakip> takip_;

    SatirliAlan* alan_ = kalici(new SatirliAlan(5, 14, kEnFazlaMetin, nullptr));
    QWidget* okumaYok_ = nullptr;
    QFrame* guncelKart_ = nullptr;
    Yazi* guncelBaslik_ = nullptr;
    Yazi* guncelMetin_ = nullptr;
    SatirListesi* oneriler_ = nullptr;
    QWidget* form_ = nullptr;
    QComboBox* yaziSecimi_ = nullptr;
    Yazi* alanEtiketi_ = nullptr;
    Dugme* kaydet_ = nullptr;
    QWidget* yzYaziSatiri_ = nullptr;
    QComboBox* yzYaziSecimi_ = nullptr;
    Dugme* yzOkut_ = nullptr;
    Dugme* yzTarih_ = nullptr;
    Yazi* yzDurum_ = nullptr;
    TarihKarti* tarihKarti_ = nullptr;
    Dugme* aileden_ = nullptr;
    Dugme* gonullu_ = nullptr;
    Yazi* acikIstek_ = nullptr;
    Dugme* istekKapat_ = nullptr;
    Dugme* gecmisDugmesi_ = nullptr;
    SatirListesi* gecmis_ = nullptr;
};

// The content of the volunteer dialog: the notice, the script (from "osmanlica"), an optional
// note and the consent without which "Yardım iste" stays off. It closes with the chosen script
// and the trimmed note (a map of "yazi" and "not"), or with nothing.
class GonulluIcerigi : public QWidget {
    Q_OBJECT
public:
    explicit GonulluIcerigi(const Kayit& yaziTurleri, QWidget* ebeveyn = nullptr);

    QComboBox* yazi() const { return yazi_; }
    QString yaziKodu() const { return yaziKodu_; }
    QPlainTextEdit* notAlani() const { return notAlani_; }
    QCheckBox* onay() const { return onay_; }
    Dugme* iste() const { return iste_; }

    static constexpr int kEnFazlaNot = 500;

private:
    QString yaziKodu_ = QStringLiteral("osmanlica");
    QComboBox* yazi_;
    QPlainTextEdit* notAlani_;
    QCheckBox* onay_;
    Dugme* iste_;
};
