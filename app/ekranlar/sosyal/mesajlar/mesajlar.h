#pragma once
// The ways other screens open a one-to-one chat: with a member's account, or with the account
// behind a person of the selected tree. The chat screen is sosyal_rotalari::sohbet.

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

class QWidget;
struct Baglam;

namespace mesajlar {

// Opens the chat with the user `kullaniciId` shown as `ad` and waits until it closes; then, while
// `kimden` still stands, counts the unread messages again (the chat may have read some).
QCoro::Task<void> sohbeteGit(Baglam& b, QWidget* kimden, qint64 kullaniciId, QString ad);
// Asks the service for the account behind the person `kisiId` of the selected tree and opens
// the chat with it; a person without an account gets a red note instead. A failure is shown;
// nothing reaches the caller.
QCoro::Task<void> kisiyeMesaj(Baglam& b, QWidget* kimden, qint64 kisiId);

}  // namespace mesajlar
