#include "core/model/durum.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/eszamansiz/gorev.h"
#include "core/istemci/api.h"
#include "core/istemci/api_hata.h"
#include "core/model/bicim.h"
#include "core/model/dil.h"
#include "platform/platform.h"

namespace {
const QString agacIdAnahtari = QStringLiteral("agac_id");
const QString yaziOlcekAnahtari = QStringLiteral("yazi_olcek");
}  // namespace

Durum::Durum(Api* api, Tercihler* tercihler, Bicim* bicim, QObject* ebeveyn)
    : QObject(ebeveyn), api_(api), tercihler_(tercihler), bicim_(bicim) {}

QCoro::Task<void> Durum::baslat() {
    if (tercihler_) {
        yaziOlcek_ = yaziOlcekYuvarla(tercihler_->ondalik(yaziOlcekAnahtari).value_or(1.0));
        agacId_ = tercihler_->tamsayi(agacIdAnahtari);
    }
    co_return;
}

QCoro::Task<void> Durum::hepsiniYukle() {
    if (!api_) co_return;  // a state that is not loaded from the service
    yukleniyor_ = true;
    hata_.reset();
    bildir(Yukleme);
    // Counts and loads may still be on their way when the state goes (end of run).
    QPointer<Durum> self(this);
    try {
        const Kayit me = co_await api_->get(QStringLiteral("me"));
        if (!self) co_return;
        kullanici_ = me["kullanici"].kopya();
        if (bicim_) bicim_->uygula(kullanici_["ayarlar"]);

        const Kayit liste = co_await api_->get(QStringLiteral("agac_listesi"));
        if (!self) co_return;
        std::vector<Kayit> agaclar;
        for (const Kayit& a : liste["agaclar"].ogeler()) {
            // A tree that cannot be named by its id could never be selected or loaded.
            if (!a["id"].tamsayiMi()) throw AgacVeriHatasi("tree id is not an integer");
            agaclar.push_back(a.kopya());
        }
        agaclar_ = std::move(agaclar);
        agaclarGeldi_ = true;

        // A stored tree the user no longer has falls back to the first, for this run only.
        const bool bulundu = agacId_ && std::any_of(agaclar_.begin(), agaclar_.end(), [&](const Kayit& a) {
                                 return a["id"].tamsayi() == agacId_;
                             });
        if (!bulundu) {
            agacId_.reset();
            if (!agaclar_.empty()) {
                if (auto id = agaclar_.front()["id"].tamsayi()) agacId_ = *id;
            }
        }
        co_await agacYukle();
        if (!self) co_return;
        bildirimSay();
        mesajSay();
    } catch (const ApiHata& e) {
        if (!self) co_return;
        hata_ = e.mesaj;
    } catch (const IptalEdildi&) {
        // The session ended under the load (sign-out, 401): nothing of it is an error.
        if (!self) co_return;
    } catch (const std::exception&) {
        // A malformed answer: shown like any failed load, so the user can retry or leave,
        // instead of a spinner that never ends.
        if (!self) co_return;
        hata_ = dil::ce(QStringLiteral("Sunucudan geçersiz yanıt."));
    }
    yukleniyor_ = false;
    bildir(Kullanici | Agaclar | Yukleme);
}

QCoro::Task<void> Durum::agacYukle() {
    if (!api_) co_return;
    if (!agacId_) {
        agac_ = Kayit();
        veri_.reset();
        co_return;
    }
    const qint64 istenen = *agacId_;
    const Sorgu sorgu{{QStringLiteral("agac_id"), istenen}};
    QPointer<Durum> self(this);
    // Each answer is read before it may replace its offline copy: a malformed one keeps the
    // good copy and fails here.
    Kayit yeniAgac;
    std::shared_ptr<const AgacVeri> yeniVeri;
    Api::Okuyucu agacOku = [&yeniAgac](const Kayit& cevap) {
        Kayit agac = cevap["agac"].kopya();
        if (!agac["rol_seviye"].yok() && !agac["rol_seviye"].tamsayiMi())
            throw AgacVeriHatasi("rol_seviye is not an integer");
        yeniAgac = std::move(agac);
    };
    Api::Okuyucu veriOku = [&yeniVeri](const Kayit& cevap) {
        yeniVeri = std::make_shared<const AgacVeri>(cevap);
    };
    const QString agacEylemi = QStringLiteral("agac_getir");
    const QString veriEylemi = QStringLiteral("veri");
    try {
        co_await gorev::hepsi(api_->get(agacEylemi, sorgu, nullptr, agacOku),
                              api_->get(veriEylemi, sorgu, nullptr, veriOku));
    } catch (...) {
        // The user moved to another tree meanwhile: its failure is no longer theirs to see.
        if (self && agacId_ != istenen) co_return;
        throw;
    }
    if (!self) co_return;

    // The user moved to another tree meanwhile: this answer no longer belongs on screen.
    if (agacId_ != istenen) co_return;

    agac_ = std::move(yeniAgac);
    veri_ = std::move(yeniVeri);
    bildir(Agac);
}

QCoro::Task<void> Durum::yenile() {
    QPointer<Durum> self(this);
    try {
        co_await agacYukle();
    } catch (const ApiHata& e) {
        if (!self) co_return;
        hata_ = e.mesaj;
        bildir(Yukleme);
    }
}

QCoro::Task<void> Durum::agacSec(qint64 id) {
    agacId_ = id;
    if (tercihler_) tercihler_->tamsayiYaz(agacIdAnahtari, id);
    co_await agacYukle();
}

QCoro::Task<void> Durum::bildirimSay() {
    if (!api_) co_return;
    try {
        QPointer<Durum> self(this);
        const Kayit c = co_await api_->get(QStringLiteral("bildirimler"));
        if (!self) co_return;
        bildirimSayisi_ = c.kimlik("okunmamis");
        bildir(Sayaclar);
    } catch (...) {
        // Counting is best effort: the badge keeps its last value.
    }
}

QCoro::Task<void> Durum::mesajSay() {
    if (!api_) co_return;
    try {
        QPointer<Durum> self(this);
        const Kayit c = co_await api_->get(QStringLiteral("mesaj_sayac"));
        if (!self) co_return;
        const qint64 yeni = c.kimlik("okunmamis");
        if (yeni != mesajSayisi_) {
            mesajSayisi_ = yeni;
            bildir(Sayaclar);
        }
    } catch (...) {
    }
}

void Durum::bildir(int parcalar) {
    if (parcalar & Kullanici) Q_EMIT kullaniciDegisti();
    if (parcalar & Agaclar) Q_EMIT agaclarDegisti();
    if (parcalar & Agac) Q_EMIT agacDegisti();
    if (parcalar & Sayaclar) Q_EMIT sayaclarDegisti();
    if (parcalar & Yukleme) Q_EMIT yuklemeDegisti();
    Q_EMIT degisti();
}

void Durum::temizle() {
    kullanici_ = Kayit();
    agaclar_.clear();
    agaclarGeldi_ = false;
    agac_ = Kayit();
    veri_.reset();
    bildir(Kullanici | Agaclar | Agac | Sayaclar | Yukleme);
}

void Durum::kullaniciAlaniAta(std::string_view anahtar, const Kayit& deger) {
    // A new map: holders of the old user record keep what they were given.
    Kayit yeni = kullanici_.nesneMi() ? kullanici_.kopya() : Kayit::nesne();
    yeni.ata(anahtar, deger);
    kullanici_ = std::move(yeni);
}

void Durum::ayarlarGuncelle(const Kayit& ayarlar) {
    kullaniciAlaniAta("ayarlar", ayarlar);
    if (bicim_) bicim_->uygula(ayarlar);
    bildir(Kullanici);
}

void Durum::telefonGuncelle(const Kayit& telefon) {
    kullaniciAlaniAta("telefon", telefon);
    bildir(Kullanici);
}

QCoro::Task<void> Durum::yaziOlcekAyarla(double x) {
    yaziOlcek_ = yaziOlcekYuvarla(x);
    bildir(0);
    Q_EMIT yaziOlcekDegisti(yaziOlcek_);
    if (tercihler_) tercihler_->ondalikYaz(yaziOlcekAnahtari, yaziOlcek_);
    co_return;
}

int Durum::rolSv() const { return int(agac_.kimlik("rol_seviye")); }

bool Durum::telefonOnayli() const { return kullanici_["telefon"].bayrak("onayli"); }

double Durum::yaziOlcekYuvarla(double x) {
    double enIyi = 1.0;
    double enAz = std::abs(x - 1.0);
    for (double aday : {1.15, 1.3}) {
        const double fark = std::abs(x - aday);
        if (fark < enAz) {
            enAz = fark;
            enIyi = aday;
        }
    }
    return enIyi;
}

void Durum::yerelAgacKur(const Kayit& agac, std::shared_ptr<const AgacVeri> veri) {
    agac_ = agac;
    agacId_ = agac.kimlik("id");
    veri_ = std::move(veri);
    bildir(Agac);
}
