#pragma once
// A chat with the service's AI about the selected tree and its memories. Each question is one
// AI job; the last three answered questions go with the next one as its context. An answer's
// person marks open the person's profile, its memory marks stand as a camera.
//
// The conversation lives only while the screen is open: on opening it is rebuilt from the
// newest jobs. The keyboard's send goes even while a job runs: the question before is then no
// longer followed, stays without an answer, and is left out of the context.

#include <QCoroTask>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class AgacVeri;
class GradButon;
class KaydirmaSayfasi;
class QPropertyAnimation;
class SatirListesi;
class SatirliAlan;
class Yazi;
class YzTakip;
struct Baglam;

namespace aileye_sor_ekrani {

// One question of the conversation and, once there is one, its answer.
struct Girdi {
    int no = 0;  // the row's key for the screen's life
    QString soru;
    std::optional<QString> yanit;
};

// The context of a new question: a JSON text of the last three answered entries, oldest first,
// as {"soru", "yanit"} objects; "[]" with none.
QString gecmis(const QList<Girdi>& sohbet);

// An answer cut into plain text and marks: the bold markers dropped, a person mark and a memory
// mark each taking the white space before it.
struct Parca {
    enum class Tur { Metin, Kisi, Ani };
    Tur tur = Tur::Metin;
    QString metin;      // the text; for a memory " 📷"
    qint64 kisiId = 0;  // for a person mark
};
QList<Parca> parcalar(QString yanit);
// The rich text of an answer built by us: every piece of the answer escaped, a person mark our
// own link "kisi:<id>".
QString html(const QList<Parca>& parcalar);
// "ad soyad" of the person in the tree's data, trimmed; "" for none.
QString kisiAdi(const AgacVeri* veri, qint64 id);

}  // namespace aileye_sor_ekrani

// An answer's text with its person marks: a hover shows the person's name as plain text, a
// press (a click, or Enter on a mark reached by Tab) opens the person.
class YanitYazisi : public QLabel {
    Q_OBJECT
public:
    explicit YanitYazisi(QWidget* ebeveyn = nullptr);
    void doldur(const QString& yanit, const AgacVeri* veri);

    // The tooltip of a mark's link; "" for another link.
    QString ipucu(const QString& bag) const { return adlar_.value(bag); }

Q_SIGNALS:
    void kisiSecildi(qint64 id);

private:
    QString yanit_;
    QHash<QString, QString> adlar_;
};

class AileyeSorEkrani : public Ekran {
    Q_OBJECT
public:
    explicit AileyeSorEkrani(Baglam& b, QWidget* ebeveyn = nullptr);
    ~AileyeSorEkrani() override;

    const QList<aileye_sor_ekrani::Girdi>& sohbet() const { return sohbet_; }
    const Kayit& is() const { return is_; }
    bool mesgul() const { return mesgul_; }

    static constexpr int kEnFazlaHarf = 600;
    static constexpr int kEnCokSatir = 4;
    static constexpr int kKaydirmaMs = 250;

Q_SIGNALS:
    void devralindi();     // the opening's rebuild has ended (for tests)
    void soruBitti();      // a question's start has ended, sent or not
    void isGuncellendi();  // the followed job's record came in

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QCoro::Task<void> devral();
    QCoro::Task<void> sor();
    void bekle(qint64 isId, const QString& soru, const Kayit& is);
    void asagi();
    std::optional<qint64> agacId() const;
    std::vector<Kayit> satirlar() const;

    Baglam& b_;
    SatirliAlan* soru_;
    QList<aileye_sor_ekrani::Girdi> sohbet_;
    int sonNo_ = 0;
    std::unique_ptr<YzTakip> takip_;
    Kayit is_;
    bool mesgul_ = false;

    // Of the current build; set by kur().
    KaydirmaSayfasi* liste_ = nullptr;
    SatirListesi* girdiler_ = nullptr;
    Yazi* durum_ = nullptr;
    QWidget* oneriler_ = nullptr;
    GradButon* sor_ = nullptr;
    QPropertyAnimation* kaydirma_ = nullptr;
};
