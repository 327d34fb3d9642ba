#pragma once
// The one seam between the program and the application library: the program fills
// TarneloBaslatma, loads data/app.so and asks it for the root view.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>
#include <functional>

class QWidget;

struct TarneloBaslatma {
    QString varlikKlasoru;         // <program folder>/data/assets
    QString kutuphaneYolu;         // <program folder>/data/app.so
    QByteArray girisNoktasi;       // empty: the default entry
    QList<QByteArray> argumanlar;  // UTF-8, program path left out; the application reads none
};

class TarneloEklentisi {
public:
    virtual ~TarneloEklentisi() = default;
    // Builds the root view as a child of `ebeveyn`; `ilkKare` is called once the view has
    // been built and can be shown. Null when the application cannot start.
    virtual QWidget* gorunumOlustur(const TarneloBaslatma& baslatma, QWidget* ebeveyn,
                                    std::function<void()> ilkKare) = 0;
    // Releases the application's long-lived services; called after the root view is gone.
    virtual void kapat() = 0;
};

#define TarneloEklentisi_iid "com.tarnelo.TarneloEklentisi/1.0"
Q_DECLARE_INTERFACE(TarneloEklentisi, TarneloEklentisi_iid)
