// Files and media of the service client: multipart and chunked uploads, the raw download,
// and the addresses and headers of media.

#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "core/istemci/api.h"
#include "core/istemci/dosya_hatasi.h"
#include "core/model/dil.h"

namespace {

// A name inside a quoted header parameter: quotes and backslashes escaped, line breaks gone,
// so a file name cannot add parameters or headers of its own.
QByteArray tirnakla(const QString& metin) {
    QByteArray b = metin.toUtf8();
    b.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + b + '"';
}

// The file to send, open for reading; the multipart body reads it from disk as it goes out.
std::unique_ptr<QFile> dosyaAc(const QString& yol) {
    auto dosya = std::make_unique<QFile>(yol);
    if (!dosya->open(QIODevice::ReadOnly)) throw DosyaHatasi(yol, dosya->errorString());
    return dosya;
}

// Takes `icerik` as its own: the file lives as long as the body that streams it.
QHttpMultiPart* cokParcali(const FormAlanlari& alanlar, const QString& dosyaAlani, const QString& dosyaAdi,
                           std::unique_ptr<QFile> icerik) {
    auto* govde = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [ad, deger] : alanlar) {
        QHttpPart parca;
        parca.setRawHeader("Content-Disposition", "form-data; name=" + tirnakla(ad));
        parca.setBody(deger.toUtf8());
        govde->append(parca);
    }
    QHttpPart dosya;
    dosya.setRawHeader("Content-Disposition",
                       "form-data; name=" + tirnakla(dosyaAlani) + "; filename=" + tirnakla(dosyaAdi));
    dosya.setRawHeader("Content-Type", "application/octet-stream");
    dosya.setBodyDevice(icerik.get());
    icerik.release()->setParent(govde);
    govde->append(dosya);
    return govde;
}

// The deadline of an upload: `baslangic` until the answer starts (a large file on a slow line
// may take long to send), then `baytArasi` between its bytes, so an answer that stalls halfway
// ends as a silent service does.
void yuklemeSuresi(QNetworkReply* yanit, std::chrono::milliseconds baslangic,
                   std::chrono::milliseconds baytArasi) {
    auto* zamanlayici = new QTimer(yanit);
    zamanlayici->setSingleShot(true);
    QObject::connect(zamanlayici, &QTimer::timeout, yanit, &QNetworkReply::abort);
    const auto yenile = [zamanlayici, baytArasi] { zamanlayici->start(baytArasi); };
    QObject::connect(yanit, &QNetworkReply::metaDataChanged, zamanlayici, yenile);
    QObject::connect(yanit, &QIODevice::readyRead, zamanlayici, yenile);
    zamanlayici->start(baslangic);
}

// Long enough never to fire before the deadline of yuklemeSuresi.
constexpr std::chrono::hours kSinirsiz{24 * 365};

}  // namespace

QString Api::tamUrl(const QString& yol) const {
    if (yol.startsWith(u"http")) return yol;
    if (yol.startsWith(u'/')) return koken_ + yol;
    return {};
}

QMap<QByteArray, QByteArray> Api::medyaBasliklari() const {
    QMap<QByteArray, QByteArray> basliklar;
    if (token_ && kokendeMi(QUrl(koken_))) basliklar.insert("Authorization", "Bearer " + token_->toUtf8());
    return basliklar;
}

QNetworkRequest Api::medyaIstegi(const QString& yol) const {
    const QUrl adres(tamUrl(yol));
    if (!adres.isValid() || (adres.scheme() != u"https" && adres.scheme() != u"http") ||
        adres.host().isEmpty())
        return QNetworkRequest();
    QNetworkRequest istek(adres);
    istek.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    istek.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (kokendeMi(adres)) {
        const auto basliklar = medyaBasliklari();
        for (auto it = basliklar.cbegin(); it != basliklar.cend(); ++it)
            istek.setRawHeader(it.key(), it.value());
        // The token stays on the origin: a redirect elsewhere is not followed.
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::SameOriginRedirectPolicy);
    } else {
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return istek;
}

QCoro::Task<Kayit> Api::dosyaGonder(QString action, QString alanAdi, QString dosyaYolu, FormAlanlari alanlar,
                                    const QObject* sahip) {
    return cokParcaliGonder(std::move(action), std::move(alanAdi), std::move(dosyaYolu), std::move(alanlar),
                            sahip, yuklemeSureleri.dosya,
                            dil::ce(QStringLiteral("Dosya yüklenemedi: bağlantı sorunu.")));
}

QCoro::Task<Kayit> Api::fotoYukle(qint64 agacId, qint64 kisiId, QString dosyaYolu, const QObject* sahip) {
    FormAlanlari alanlar = {{QStringLiteral("agac_id"), QString::number(agacId)},
                            {QStringLiteral("kisi_id"), QString::number(kisiId)}};
    return cokParcaliGonder(QStringLiteral("foto_yukle"), QStringLiteral("foto"), std::move(dosyaYolu),
                            std::move(alanlar), sahip, yuklemeSureleri.foto,
                            dil::ce(QStringLiteral("Fotoğraf yüklenemedi: bağlantı sorunu.")));
}

QCoro::Task<Kayit> Api::cokParcaliGonder(QString action, QString alanAdi, QString dosyaYolu,
                                         FormAlanlari alanlar, const QObject* sahip,
                                         std::chrono::milliseconds sure, QString baglantiHatasi) {
    std::unique_ptr<QFile> icerik = dosyaAc(dosyaYolu);
    const quint64 oturum = oturum_;
    QPointer<Api> self(this);
    QNetworkRequest istek(ucNokta(sorguMetni(action, {})));
    const auto token = baslikIc(istek);
    QHttpMultiPart* govde = cokParcali(alanlar, alanAdi, QFileInfo(dosyaYolu).fileName(), std::move(icerik));
    QNetworkReply* yanit = izle(ag_->post(istek, govde));
    govde->setParent(yanit);
    yuklemeSuresi(yanit, sure, okumaSuresi_);
    const ag_yaniti::Yanit sonuc = co_await ag_yaniti::bekle(yanit, kSinirsiz, sahip);
    if (sonuc.iptal || (self && oturum != oturum_)) throw IptalEdildi();
    if (!self || !sonuc.geldi) throw ApiHata(QStringLiteral("baglanti"), baglantiHatasi);
    co_return kontrolIc(sonuc, token);
}

QCoro::Task<Kayit> Api::medyaYukle(qint64 agacId, QString dosyaYolu, const QObject* sahip,
                                   std::function<void(double)> ilerleme, QString ad) {
    QFile dosya(dosyaYolu);
    if (!dosya.open(QIODevice::ReadOnly)) throw DosyaHatasi(dosyaYolu, dosya.errorString());
    const qint64 boyut = dosya.size();

    Kayit baslat = Kayit::nesne();
    baslat.ata("agac_id", agacId);
    baslat.ata("ad", ad.isEmpty() ? QFileInfo(dosyaYolu).fileName() : ad);
    baslat.ata("boyut", boyut);
    // The owner may go during a pause between chunks, when no reply watches it.
    const bool sahipli = sahip != nullptr;
    const QPointer<const QObject> sahibi(sahip);
    QPointer<Api> self(this);
    const quint64 kimlik = oturum_;
    auto surmeli = [&] {
        if ((sahipli && !sahibi) || (self && kimlik != oturum_)) throw IptalEdildi();
        if (!self)
            throw ApiHata(
                QStringLiteral("baglanti"),
                dil::ce(QStringLiteral("Yükleme kesildi. Bağlantınızı kontrol edip tekrar deneyin.")));
    };
    const Kayit oturum = co_await post(QStringLiteral("yukleme_basla"), baslat, sahip);
    const QString id = oturum["id"].metinMi() ? oturum["id"].metin() : QString();
    const std::optional<double> parcaSayi = oturum["parca_boyut"].sayi();
    // Without an id the chunks would go nowhere, and a chunk size of zero or less would never
    // end: refuse before sending anything.
    if (id.isEmpty() || !parcaSayi || !(*parcaSayi >= 1) || *parcaSayi > 9.0e15)
        throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("İşlem başarısız.")));
    const qint64 parcaBoyut = qint64(*parcaSayi);

    qint64 konum = 0;
    int sira = 0;
    while (konum < boyut) {
        // The last chunk's reply goes at the event loop's next turn, and the copy of the chunk
        // it holds with it: the next chunk is read only after that, so one is held at a time.
        if (sira > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        surmeli();
        const qint64 son = qMin(konum + parcaBoyut, boyut);
        // Read only now, so one chunk at a time is held.
        if (!dosya.seek(konum)) throw DosyaHatasi(dosyaYolu, dosya.errorString());
        const QByteArray parca = dosya.read(son - konum);
        if (parca.size() != son - konum) throw DosyaHatasi(dosyaYolu, dosya.errorString());

        const QUrl adres =
            ucNokta(sorguMetni(QStringLiteral("yukleme_parca"), {{QStringLiteral("agac_id"), agacId},
                                                                 {QStringLiteral("id"), id},
                                                                 {QStringLiteral("sira"), sira}}));
        for (int deneme = 0;; ++deneme) {
            QNetworkRequest istek(adres);
            const auto token = baslikIc(istek);
            istek.setRawHeader("Content-Type", "application/octet-stream");
            const ag_yaniti::Yanit sonuc =
                co_await ag_yaniti::bekle(izle(ag_->post(istek, parca)), yuklemeSureleri.parca, sahip);
            if (sonuc.iptal) throw IptalEdildi();
            surmeli();
            if (sonuc.geldi) {
                kontrolIc(sonuc, token);  // a refused chunk ends the upload at once
                break;
            }
            if (deneme == 2) {
                throw ApiHata(
                    QStringLiteral("baglanti"),
                    dil::ce(QStringLiteral("Yükleme kesildi. Bağlantınızı kontrol edip tekrar deneyin.")));
            }
            co_await duraklat(yuklemeSureleri.yenidenDeneme);
            surmeli();
        }
        surmeli();
        if (ilerleme) ilerleme(double(son) / double(boyut));
        ++sira;
        konum += parcaBoyut;
    }

    Kayit bitir = Kayit::nesne();
    bitir.ata("agac_id", agacId);
    bitir.ata("id", id);
    const Kayit cevap = co_await post(QStringLiteral("yukleme_bitir"), bitir, sahip);
    co_return cevap["medya"].kopya();
}

QCoro::Task<QByteArray> Api::hamGet(Sorgu sorgu, const QObject* sahip) {
    QNetworkRequest istek(ucNokta(sorguMetni(QStringLiteral("gedcom_disa_aktar"), sorgu)));
    const auto token = baslikIc(istek);
    QNetworkReply* yanit = izle(ag_->get(istek));
    auto tur = std::make_shared<QByteArray>();
    QObject::connect(yanit, &QNetworkReply::metaDataChanged, yanit,
                     [yanit, tur] { *tur = yanit->rawHeader("Content-Type"); });
    const quint64 oturum = oturum_;
    QPointer<Api> self(this);
    const ag_yaniti::Yanit sonuc =
        co_await ag_yaniti::bekle(yanit, yuklemeSureleri.ham, sahip, ag_yaniti::kBuyukSinir);
    if (sonuc.iptal || (self && oturum != oturum_)) throw IptalEdildi();
    if (!self || !sonuc.geldi) {
        throw ApiHata(QStringLiteral("baglanti"),
                      dil::ce(QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin.")));
    }
    if (sonuc.durum < 400 && !tur->toLower().contains("json")) co_return sonuc.govde;
    kontrolIc(sonuc, token);
    if (sonuc.durum < 400) co_return sonuc.govde;
    throw ApiHata(QStringLiteral("hata"), dil::ce(QStringLiteral("İşlem başarısız.")));
}
