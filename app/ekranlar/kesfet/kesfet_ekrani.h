#pragma once
// The discover hub, opened from the More tab: twelve cards in a fixed order whatever the role or
// tree, ten opening a screen and two a help page of the service in the browser.

#include <QList>
#include <QPointer>

#include "core/cerceve/ekran.h"

class Dokunulur;
class KaydirmaSayfasi;
struct Baglam;

class KesfetEkrani : public Ekran {
    Q_OBJECT
public:
    explicit KesfetEkrani(Baglam& b, QWidget* ebeveyn = nullptr);

    // The cards of the current build, top to bottom.
    QList<Dokunulur*> kartlar() const;

protected:
    void kur(QWidget* sayfa) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    Baglam& b_;
    QList<QPointer<Dokunulur>> kartlar_;
    QPointer<KaydirmaSayfasi> sayfa_;
};
