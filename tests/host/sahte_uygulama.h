#pragma once
// An in-process application for the window tests: it records what the window asks of it.

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "tarnelo_eklentisi.h"

class SahteUygulama : public TarneloEklentisi {
public:
    bool gorunumVer = true;     // false: answers with no view
    bool hemenIlkKare = false;  // reports the first frame before returning the view
    QStringList gunluk;
    std::function<void()> ilkKare;
    QPointer<QWidget> gorunum;
    QPointer<QLineEdit> alan;  // a field inside the view

    QWidget* gorunumOlustur(const TarneloBaslatma&, QWidget* ebeveyn, std::function<void()> k) override {
        gunluk << QStringLiteral("olustur");
        ilkKare = std::move(k);
        if (hemenIlkKare) ilkKare();
        if (!gorunumVer) return nullptr;
        auto* kok = new QWidget(ebeveyn);
        alan = new QLineEdit(kok);
        (new QVBoxLayout(kok))->addWidget(alan);
        QObject::connect(kok, &QObject::destroyed, [this] { gunluk << QStringLiteral("gorunum-silindi"); });
        gorunum = kok;
        return kok;
    }
    void kapat() override {
        gunluk << (gorunum ? QStringLiteral("kapat-gorunum-duruyor") : QStringLiteral("kapat"));
    }
};
