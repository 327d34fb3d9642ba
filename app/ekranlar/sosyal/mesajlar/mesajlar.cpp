/*
 * Opens one-to-one chats for other screens. kisiyeMesaj() first finds the account behind a person
 * and then goes the way of sohbeteGit(), which opens the chat route, waits for it to close and has
 * the unread messages counted again.
 */
#include "ekranlar/sosyal/mesajlar/mesajlar.h"

#include <QPointer>
#include <QWidget>

#include "core/cerceve/geri_bildirim.h"
#include "core/cerceve/rota.h"
#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/model/dil.h"
#include "core/model/durum.h"
#include "ekranlar/sosyal/sosyal_rotalari.h"

namespace mesajlar {

QCoro::Task<void> sohbeteGit(Baglam& b, QWidget* kimden, qint64 kullaniciId, QString ad) {
    QPointer<QWidget> self(kimden);
    // Without the chat nothing was read, so there is nothing to count again.
    const bool var = b.rotalar && b.rotalar->var(sosyal_rotalari::sohbet);
    const SohbetIstegi istek{.kullaniciId = kullaniciId, .ad = std::move(ad)};
    co_await rota::ac(b, sosyal_rotalari::sohbet, kimden, istek);
    // The count is started as a task of its own, so the caller does not wait for it.
    if (self && var && b.durum) gorev::baslat(b.durum->mesajSay());
}

QCoro::Task<void> kisiyeMesaj(Baglam& b, QWidget* kimden, qint64 kisiId) {
    if (!b.api) co_return;
    QPointer<QWidget> self(kimden);
    try {
        Sorgu sorgu;
        // Without a selected tree the person's id is sent alone.
        if (const auto agac = b.durum ? b.durum->agacId() : std::nullopt)
            sorgu.append({QStringLiteral("agac_id"), *agac});
        sorgu.append({QStringLiteral("kisi_id"), kisiId});
        const Kayit hedef = co_await b.api->get(QStringLiteral("mesaj_hedef"), sorgu, kimden);
        // The screen may have gone during the request; no chat is opened from it then.
        if (!self) co_return;
        const auto kullanici = hedef["kullanici_id"].tamsayi();
        if (!kullanici) {
            geri_bildirim::mesaj(
                b, dil::ce(QStringLiteral("Bu kişinin ağaçta bir hesabı yok; mesaj gönderilemez.")), true);
            co_return;
        }
        const QString ad = hedef.alan("ad");
        // Awaited inside the try, so that a failure while opening the chat is shown by the same
        // handler.
        co_await sohbeteGit(b, kimden, *kullanici, ad);
    } catch (...) {
        if (self) geri_bildirim::hataGoster(b, self, std::current_exception());
    }
}

}  // namespace mesajlar
