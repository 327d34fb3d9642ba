// The exported entry of app.so. All real work lives in app_cekirdek (uygulama.h).
#include <QObject>
#include <QWidget>

#include "main.h"
#include "tarnelo_eklentisi.h"

class TarneloEklenti : public QObject, public TarneloEklentisi {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarneloEklentisi_iid)
    Q_INTERFACES(TarneloEklentisi)

public:
    QWidget* gorunumOlustur(const TarneloBaslatma& baslatma, QWidget* ebeveyn,
                            std::function<void()> ilkKare) override {
        return uygulama::baslat(baslatma, ebeveyn, std::move(ilkKare));
    }
    void kapat() override { uygulama::kapat(); }
};

#include "eklenti.moc"
