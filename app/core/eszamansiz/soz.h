#pragma once
// A result that arrives later, awaited once: Qt's promise and future, awaited through QCoro.
// Pages, sheets and dialogs hold the promise; whoever closes them gives the result. A promise
// destroyed without one ends its future cancelled, which reads as a null result, so the opener
// resumes exactly once whichever way its page went.
//
// Await a future only through bekle: QCoro's own await reads result() of a cancelled future
// that holds none. Never cancel one of these futures from the waiting side (QCoro would then
// wait for it on the spot, blocking the window's thread).

#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QVariant>

namespace soz {

// A promise under way, for one result.
QPromise<QVariant> yeni();

// Gives the result; only the first call counts (true when it did). The waiter resumes from the
// event loop, never inside this call, so the closer finishes its own work first.
bool ver(QPromise<QVariant>& sozu, const QVariant& sonuc = {});

// The result, or null when the promise went without one.
QCoro::Task<QVariant> bekle(QFuture<QVariant> gelecek);
// The end of the work behind `gelecek`, however it ended.
QCoro::Task<> bekle(QFuture<void> gelecek);

}  // namespace soz
