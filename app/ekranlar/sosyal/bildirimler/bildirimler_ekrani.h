#pragma once
// The user's notifications from every tree and from the account. Opening one marks it read and
// opens what it points to, making its tree the selected one first when it is another of the
// user's trees; an account-level one opens the security screen. "Tümü okundu" marks them all.
// The rows are a model keyed by id, so a reload keeps the list's place and its current row.

#include <QCoroTask>

#include "core/cerceve/ekran.h"
#include "core/istemci/kayit.h"

class BildirimModeli;
class ListeGorunumu;
class Rotalar;
struct Baglam;

class BildirimlerEkrani : public Ekran {
    Q_OBJECT
public:
    explicit BildirimlerEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    BildirimModeli* model() const { return model_; }
    ListeGorunumu* liste() const { return liste_; }
    // Opens the notification of `satir` (its read mark, the tree switch, its target).
    QCoro::Task<> ac(int satir);
    QCoro::Task<> tumuOkundu();

protected:
    void kur(QWidget* sayfa) override;
    void halSayfasiKur(QWidget* sayfa, Hal hal) override;

private:
    Baglam& b_;
    BildirimModeli* model_;
    ListeGorunumu* liste_;
};

namespace bildirimler_ekrani {
// Registers sosyal_rotalari::bildirimler, pushed on the session's navigator.
void kaydet(Rotalar& rotalar);
}  // namespace bildirimler_ekrani
