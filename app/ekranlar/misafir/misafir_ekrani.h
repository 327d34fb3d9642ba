#pragma once
// The guest screen: the sample family of the guest context, under the guest strip, in three
// tabs (the sample tree, the people list, the feature tour) that all stay alive.

#include <QList>
#include <QPointer>

#include "core/cerceve/baglam.h"
#include "core/model/durum.h"
#include "core/cerceve/ekran.h"

class AltSekmeCubugu;
class MisafirKisiSatiri;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;

class MisafirEkrani : public Ekran {
    Q_OBJECT
public:
    // `b` is the guest context (MisafirOturumu::baglam()).
    explicit MisafirEkrani(Baglam& b, QWidget* ebeveyn = nullptr);
    ~MisafirEkrani() override;

    Baglam& baglam() const { return _b; }
    // The guest state: the sample tree and its data, everything else at its start value.
    Durum* durum() const { return _b.durum; }
    int sekme() const { return _sekme; }
    void sekmeSec(int sira);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& _b;
    QStackedWidget* _sekmeler;
    AltSekmeCubugu* _cubuk = nullptr;
    QPointer<Ekran> _kisiler, _kesfet;
    int _sekme = 0;
};

// The guest people list: every sample person by birth date.
class MisafirKisiler : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKisiler(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    void _dugmeYerlestir();

    Baglam& _b;
    QScrollArea* _kaydirma;
    QToolButton* _ekle;
    QLabel* _sayi = nullptr;
    QList<MisafirKisiSatiri*> _satirlar;
};

// The feature tour: what an account offers, every card locked.
class MisafirKesfet : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKesfet(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;

private:
    Baglam& _b;
    QScrollArea* _kaydirma;
};
