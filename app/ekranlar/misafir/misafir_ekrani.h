#pragma once
// The guest screen: the sample family in a state of its own, under the guest strip, in three
// tabs (the sample tree, the people list, the feature tour) that all stay alive.

#include <QPointer>
#include <functional>
#include <memory>

#include "core/durum.h"
#include "core/ekran.h"

class QStackedWidget;
class QToolButton;

class MisafirEkrani : public Ekran {
    Q_OBJECT
public:
    explicit MisafirEkrani(std::function<void(bool kayit)> onCikis, QWidget* ebeveyn = nullptr);
    ~MisafirEkrani() override;

    // The guest state: the sample tree and its data, everything else at its start value.
    Durum* durum() const { return _durum.get(); }
    int sekme() const { return _sekme; }
    void sekmeSec(int sira);

    // Makes the tree tab in its guest form over the guest state; set at start-up. Without it
    // the tab is an empty page.
    static inline std::function<QWidget*(Durum* durum, QWidget* ebeveyn)> agacSekmesiYap;

protected:
    void kur(QWidget* sayfa) override;

private:
    // Fills the guest state with the sample in the language in use.
    void _veriKur();
    void _dilDegisti();

    std::unique_ptr<Durum> _durum;
    QStackedWidget* _sekmeler;
    QPointer<Ekran> _kisiler, _kesfet;
    int _sekme = 0;
};

// The guest people list: every sample person by birth date.
class MisafirKisiler : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKisiler(Durum* durum, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _dugmeYerlestir();

    QPointer<Durum> _durum;
    class QScrollArea* _kaydirma;
    QToolButton* _ekle;
};

// The feature tour: what an account offers, every card locked.
class MisafirKesfet : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKesfet(QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;

private:
    class QScrollArea* _kaydirma;
};
