#pragma once
// The recording presenter whose sheets and dialogs open for real on a navigator, so that a test
// works their content with the keyboard and the mouse; messages and questions stay recorded.

#include <QPointer>

#include "core/cerceve/gezgin.h"
#include "destek/kayitli_sunum.h"

class CanliSunum : public KayitliSunum {
public:
    explicit CanliSunum(Gezgin* gezgin = nullptr) : gezgin_(gezgin) {}
    void gezginAyarla(Gezgin* gezgin) { gezgin_ = gezgin; }

    QCoro::Task<QVariant> diyalog(QWidget* icerik, KatmanSecenek secenek = {}) override {
        kaydet(QStringLiteral("diyalog"), icerik);
        co_return co_await gezgin_->diyalog(icerik, secenek);
    }
    QCoro::Task<QVariant> altPanel(QWidget* icerik, KatmanSecenek secenek = {}) override {
        kaydet(QStringLiteral("altPanel"), icerik);
        co_return co_await gezgin_->altPanel(icerik, secenek);
    }

private:
    void kaydet(const QString& tur, QWidget* icerik) {
        gosterilenler.append({tur, icerik ? icerik->objectName() : QString(), {}, {}, false, false});
    }
    QPointer<Gezgin> gezgin_;
};

// The content named `ad` of a dialog or sheet open on `gezgin`; null when none is.
inline QWidget* acikIcerik(Gezgin* gezgin, const QString& ad) {
    for (Katman* k : gezgin->katmanlar())
        if (k->icerik() && k->icerik()->objectName() == ad) return k->icerik();
    return nullptr;
}
