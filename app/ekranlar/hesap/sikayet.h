#pragma once
// Complaints: the report sheet every screen opens to report a person, a memory, a comment, a
// question, a member, a message or a status to the tree's managers; the label maps of
// complaint states, decisions and memory visibility; and the two badges built on them.
//
// Other families open the sheet by route (hesap_rotalari::sikayetEt); sikayet::sikayetEt is
// the same for a screen of this family.

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "core/model/yardimci.h"
#include "ekranlar/hesap/hesap_rotalari.h"

class Dugme;
class Kayit;
class QButtonGroup;
class QPlainTextEdit;
class Rotalar;
class Rozet;
class Yazi;
struct Baglam;

namespace sikayet {

// Opens the sheet over `kimden` and, once a complaint was sent, shows its tracking number
// there if it is still open. True only when a complaint was sent.
QCoro::Task<bool> sikayetEt(Baglam& b, QWidget* kimden, SikayetIstegi istek);

// Key to label, in the order the sheet, the decision dialog and the memory form offer them;
// built anew, in the current language, at every call.
yardimci::Etiketler sikayetNedenleri();
yardimci::Etiketler sikayetDurumEtiket();
yardimci::Etiketler sikayetKararEtiket();
yardimci::Etiketler gorunurlukEtiket();

// "İncelemede" with a gavel, in gold: a record under review.
Rozet* incelemedeRozet(QWidget* ebeveyn = nullptr);
// The visibility of a memory record; null for the whole family (also when not given).
Rozet* gorunurlukRozet(const Kayit& ani, QWidget* ebeveyn = nullptr);

// A plain multi-line text field showing `satir` lines that keeps at most `enFazla` characters.
QPlainTextEdit* metinAlani(int satir, int enFazla, QWidget* ebeveyn = nullptr);

inline constexpr int kNotSiniri = 2000;

// Registers the sheet under hesap_rotalari::sikayetEt.
void kaydet(Rotalar& rotalar);

}  // namespace sikayet

// The sheet's content: the reasons, the note, the note on who sees it, and the send button.
// It sends by itself and closes with the tracking number ("" when the service gave none);
// dismissed, it gives nothing.
class SikayetPaneli : public QWidget {
    Q_OBJECT
public:
    SikayetPaneli(Baglam& b, QString hedefTur, qint64 hedefId, std::optional<qint64> agacId,
                  QWidget* ebeveyn = nullptr);

    QString neden() const;  // the chosen reason's key, "" for none
    bool gonderiliyor() const { return gonderiliyor_; }
    Dugme* gonderDugmesi() const { return gonder_; }
    QPlainTextEdit* notAlani() const { return not_; }

Q_SIGNALS:
    void gonderimBitti();  // after each send, failed or not (for tests)

private:
    QCoro::Task<void> gonder();
    void durumGuncelle();

    Baglam& b_;
    QString hedefTur_;
    qint64 hedefId_;
    std::optional<qint64> agacId_;
    bool gonderiliyor_ = false;
    QButtonGroup* nedenler_;
    QPlainTextEdit* not_;
    Dugme* gonder_;
};
