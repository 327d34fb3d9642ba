#pragma once
// Awaiting a modal dialog. QCoro's signal awaiter never resumes when the dialog is destroyed
// before it finishes (its window closed under it), so this one also resumes on destruction,
// and always from the event loop, never from inside the dialog's own signal.

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <memory>

namespace pencere_bekle {

struct KapanisBekleyici {
    QPointer<QDialog> pencere;
    std::shared_ptr<int> sonuc = std::make_shared<int>(QDialog::Rejected);

    bool await_ready() const noexcept { return !pencere; }
    void await_suspend(std::coroutine_handle<> devam) {
        auto bitti = std::make_shared<bool>(false);
        auto sonuc_ = sonuc;
        auto bitir = [devam, bitti, sonuc_](int kod) {
            if (*bitti) return;
            *bitti = true;
            *sonuc_ = kod;
            QTimer::singleShot(0, QCoreApplication::instance(), [devam] { devam.resume(); });
        };
        QObject::connect(pencere, &QDialog::finished, pencere, bitir);
        QObject::connect(pencere, &QObject::destroyed, [bitir] { bitir(QDialog::Rejected); });
        pencere->open();
    }
    int await_resume() const noexcept { return *sonuc; }
};

// Opens `pencere` window-modal and resumes with its result; Rejected when it was destroyed.
inline KapanisBekleyici ac(QDialog* pencere) { return KapanisBekleyici{pencere}; }

}  // namespace pencere_bekle
