#pragma once
// The message inbox: one row per conversation with its last message, its age, the unread badge
// and the seen note. It reloads every 15 seconds while open, also under a chat or the picker,
// and starts new conversations from the member picker. Rows are a model keyed by the other
// user's account, so a reload keeps the list's place, the current row and the focus.

#include <QCoroTask>
#include <optional>
#include <vector>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class ListeGorunumu;
class MesajKutusuModeli;
class Rotalar;
class Yoklayici;
class YuzenDugme;
struct Baglam;

class MesajlarEkrani : public Ekran {
    Q_OBJECT
public:
    explicit MesajlarEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    MesajKutusuModeli* model() const { return model_; }
    ListeGorunumu* liste() const { return liste_; }
    Yoklayici* yoklayici() const { return yoklayici_; }
    // Asks for the members one may write to, offers them in the picker and opens the chat with
    // the one chosen; a failure is shown.
    QCoro::Task<> yeniMesaj();

protected:
    void kur(QWidget* sayfa) override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    QCoro::Task<std::optional<Kayit>> oku();
    bool uygula(const std::optional<Kayit>& cevap);
    QCoro::Task<> sohbetAc(qint64 kullaniciId, QString ad);

    Baglam& b_;
    // None until the first answer; empty after a failed first load.
    std::optional<std::vector<Kayit>> satirlar_;
    MesajKutusuModeli* model_;
    ListeGorunumu* liste_;
    YuzenDugme* yeni_;
    Yoklayici* yoklayici_;
};

namespace mesajlar_ekrani {
// Registers sosyal_rotalari::mesajlar, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace mesajlar_ekrani
