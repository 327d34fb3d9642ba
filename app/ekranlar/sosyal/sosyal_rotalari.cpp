#include "ekranlar/sosyal/sosyal_rotalari.h"

#include "ekranlar/hesap/hesap_rotalari.h"
#include "ekranlar/hesap/kalvix.h"
#include "ekranlar/kabuk/kabuk_rotalari.h"
#include "ekranlar/sosyal/aile_akisi_ekrani.h"
#include "ekranlar/sosyal/bildirimler/bildirimler_ekrani.h"
#include "ekranlar/sosyal/duyurular_ekrani.h"
#include "ekranlar/sosyal/etkinlikler/etkinlik_detay_ekrani.h"
#include "ekranlar/sosyal/etkinlikler/etkinlik_form_ekrani.h"
#include "ekranlar/sosyal/etkinlikler/etkinlikler_ekrani.h"
#include "ekranlar/sosyal/mesajlar/mesajlar_ekrani.h"
#include "ekranlar/sosyal/mesajlar/sohbet_ekrani.h"
#include "ekranlar/sosyal/oylamalar_ekrani.h"
#include "ekranlar/sosyal/sorular/sorular_ekrani.h"
#include "ekranlar/sosyal/takvim_ekrani.h"
#include "ekranlar/sosyal/tebrik/tebrik_ekrani.h"
#include "widgets/durumlar/durum_ekle_ekrani.h"
#include "widgets/durumlar/durum_izleyici.h"
#include "widgets/durumlar/durum_serit.h"
#include "widgets/durumlar/durumlar_rotalari.h"

namespace sosyal_rotalari {

void kaydet(Rotalar& rotalar) {
    rotalar.yuvaKaydet(kabuk_rotalari::durumSerit, [](Baglam& b) -> QWidget* { return new DurumSerit(b); });
    rotalar.kaydet(durumlar_rotalari::ekle, [](Baglam& b, QWidget*, QStringList renkler) {
        return rota::sayfa<bool>(b, new DurumEkleEkrani(b, std::move(renkler)));
    });

    // The message inbox.
    mesajlar_ekrani::kaydet(rotalar);

    // The chat.
    sohbet_ekrani::kaydet(rotalar);

    // The notifications and the events list.
    bildirimler_ekrani::kaydet(rotalar);
    etkinlikler_ekrani::kaydet(rotalar);

    // An event's detail, with its replies and album, and the form that adds or edits one.
    etkinlik_detay_ekrani::kaydet(rotalar);
    etkinlik_form_ekrani::kaydet(rotalar);

    // The questions to the elders, with the new-question form.
    sorular_ekrani::kaydet(rotalar);

    // Announcements, polls and the family calendar.
    duyurular_ekrani::kaydet(rotalar);
    oylamalar_ekrani::kaydet(rotalar);
    takvim_ekrani::kaydet(rotalar);

    // The status viewer, with the report sheet and the share chooser of the account family.
    rotalar.kaydet(durumlar_rotalari::izleyici, [](Baglam& b, QWidget*, DurumIzleyiciIstegi istek) {
        DurumIzleyici::Yollar yollar;
        yollar.sikayetEt = [&b](QWidget* kimden, qint64 durumId) {
            SikayetIstegi sikayet{QStringLiteral("durum"), durumId, std::nullopt};
            return rota::ac(b, hesap_rotalari::sikayetEt, kimden, std::move(sikayet));
        };
        yollar.paylas = [&b](QWidget* kimden, QString metin, std::optional<QByteArray> bayt, QString dosyaAdi,
                             QString tur) {
            return kalvix::paylasSec(b, kimden, std::move(metin), std::move(bayt), std::move(dosyaAdi),
                                     std::move(tur));
        };
        return rota::sayfa<Yok>(b, new DurumIzleyici(b, std::move(istek), std::move(yollar)));
    });

    // The family feed, the one way into the announcements, and the newborn greetings.
    aile_akisi_ekrani::kaydet(rotalar);
    tebrik_ekrani::kaydet(rotalar);
}

}  // namespace sosyal_rotalari
