#pragma once
// The guest screen: the sample family of the guest context, under the guest strip, in three
// tabs (the sample tree, the people list, the feature tour) that all stay alive.

#include <QList>
#include <QPointer>

#include "core/cerceve/baglam.h"
#include "core/cerceve/ekran.h"
#include "core/model/durum.h"

class AltSekmeCubugu;
class MisafirKisiSatiri;
class QStackedWidget;
class Yazi;
class YuzenDugme;

class MisafirEkrani : public Ekran {
    Q_OBJECT
public:
    // `b` is the guest context (MisafirOturumu::baglam()).
    explicit MisafirEkrani(Baglam& b, QWidget* ebeveyn = nullptr);
    ~MisafirEkrani() override;

    Baglam& baglam() const { return b_; }
    // The guest state: the sample tree and its data, everything else at its start value.
    Durum* durum() const { return b_.durum; }
    int sekme() const { return sekme_; }
    void sekmeSec(int sira);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& b_;
    QStackedWidget* sekmeler_;
    AltSekmeCubugu* cubuk_ = nullptr;
    QPointer<Ekran> kisiler_, kesfet_;
    int sekme_ = 0;
};

// The guest people list: every sample person by birth date.
class MisafirKisiler : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKisiler(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;
    void guncelle() override;

private:
    Baglam& b_;
    YuzenDugme* ekle_;
    Yazi* sayi_ = nullptr;
    QList<MisafirKisiSatiri*> satirlar_;
};

// The feature tour: what an account offers, every card locked.
class MisafirKesfet : public Ekran {
    Q_OBJECT
public:
    explicit MisafirKesfet(Baglam& b, QWidget* ebeveyn = nullptr);

protected:
    void kur(QWidget* sayfa) override;

private:
    Baglam& b_;
};
