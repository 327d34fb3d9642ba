/*
 * Answers HTTP requests on the loopback address from a script. Each request is turned into a
 * record and its answer is chosen on arrival; the answer is then written at once, after a delay,
 * when a hold is released, or not at all. Scripts and holds are both keyed by path and action
 * together. Responses are written to the socket by hand, which is what allows cut, stalled and
 * generated bodies. The count of waiting answers per connection tells a client that gave up from
 * one that was served.
 */
#include "destek/yerel_servis.h"

#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "core/istemci/kayit.h"

namespace {
// The line break keeps the two parts apart, so "a" with "bc" and "ab" with "c" give different
// keys.
QString anahtar(const QString& yol, const QString& eylem) { return yol + u'\n' + eylem; }

QByteArray nedenMetni(int durum) {
    switch (durum) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}
}  // namespace

// Names are compared decoded, and the first match wins. An item without "=" gives an empty string,
// which differs from the nullopt of an absent one. A plus sign stays a plus sign.
std::optional<QString> YerelIstek::sorguDegeri(const QString& ad) const {
    for (const auto& [a, d] : sorguOgeleri) {
        if (QUrl::fromPercentEncoding(a.toUtf8()) == ad) return QUrl::fromPercentEncoding(d.toUtf8());
    }
    return std::nullopt;
}

QString YerelIstek::eylem() const {
    // An action in the query wins even when it is empty; the body is parsed only when the query
    // has none.
    if (auto sorgudaki = sorguDegeri(QStringLiteral("action"))) return *sorgudaki;
    const auto govdedeki = Kayit::ayristir(govde);
    return govdedeki ? govdedeki->alan("action") : QString();
}

bool YerelIstek::baslikVar(const QByteArray& ad) const {
    for (const auto& [a, d] : basliklar) {
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// An absent header and an empty one both come back empty; baslikVar tells them apart. Of repeated
// headers the first is given.
QByteArray YerelIstek::baslik(const QByteArray& ad) const {
    for (const auto& [a, d] : basliklar) {
        if (a.compare(ad, Qt::CaseInsensitive) == 0) return d;
    }
    return {};
}

YerelServis::YerelServis(QObject* ebeveyn) : QAbstractHttpServer(ebeveyn) {
    sunucu_ = new QTcpServer(this);
    // Port 0 lets the system pick a free port, so several services can run side by side.
    if (!sunucu_->listen(QHostAddress::LocalHost, 0)) qFatal("local service: cannot listen");
    port_ = sunucu_->serverPort();
    bind(sunucu_);
}

// Cutting the connections here, while the members still exist, lets the disconnect handlers update
// their counts.
YerelServis::~YerelServis() { durdur(); }

QString YerelServis::koken() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void YerelServis::yanitla(const QString& eylem, const YerelYanit& yanit, const QString& yol) {
    kalici_.insert(anahtar(yol, eylem), yanit);
}

void YerelServis::birKezYanitla(const QString& eylem, const YerelYanit& yanit, const QString& yol) {
    birKez_[anahtar(yol, eylem)].append(yanit);
}

void YerelServis::isleyiciKoy(std::function<std::optional<YerelYanit>(const YerelIstek&)> isleyici) {
    isleyici_ = std::move(isleyici);
}

// The key's presence is the hold itself, even while its list is empty.
void YerelServis::tut(const QString& eylem, const QString& yol) { tutulan_.insert(anahtar(yol, eylem), {}); }

int YerelServis::birak(const QString& eylem, const QString& yol) {
    // Taken out before anything is sent, so the hold is already over and the loop runs on a list
    // of its own.
    const QList<std::function<void()>> gonderiler = tutulan_.take(anahtar(yol, eylem));
    for (const auto& gonder : gonderiler) gonder();
    return int(gonderiler.size());
}

QList<YerelIstek> YerelServis::istekler(const QString& eylem) const {
    QList<YerelIstek> sonuc;
    for (const auto& i : istekler_) {
        // Compares the action alone, so requests on different paths are gathered together.
        if (i.eylem() == eylem) sonuc.append(i);
    }
    return sonuc;
}

void YerelServis::durdur() {
    sunucu_->close();
    // Kept-alive connections would go on answering; a stopped service answers nothing. That
    // includes a connection the client opened but has not sent on yet, so every connection
    // this service holds goes, not only those that asked.
    for (auto* s : findChildren<QTcpSocket*>()) s->abort();
}

// Takes the earlier port again, so addresses built from koken() stay valid; false if the port can
// no longer be had. Scripts, holds and records outlive the stop.
bool YerelServis::baslat() {
    if (sunucu_->isListening()) return true;
    return sunucu_->listen(QHostAddress::LocalHost, port_);
}

bool YerelServis::calisiyor() const { return sunucu_->isListening(); }

// The handler comes first, then the queued single answers, then the standing one, then the
// default. A single answer is used up when the request arrives, even if it is sent much later.
YerelYanit YerelServis::yanitBul(const YerelIstek& istek) {
    if (isleyici_) {
        if (auto y = isleyici_(istek)) return *y;
    }
    const QString k = anahtar(istek.yol, istek.eylem());
    auto sira = birKez_.find(k);
    if (sira != birKez_.end() && !sira->isEmpty()) return sira->takeFirst();
    auto kalici = kalici_.constFind(k);
    if (kalici != kalici_.constEnd()) return *kalici;
    return varsayilan_;
}

void YerelServis::yaz(QTcpSocket* soket, const YerelYanit& yanit) {
    if (yanit.uretilenBoyut > 0) {
        uret(soket, yanit);
        return;
    }
    QByteArray metin = "HTTP/1.1 " + QByteArray::number(yanit.durum) + ' ' + nedenMetni(yanit.durum) + "\r\n";
    for (const auto& [ad, deger] : yanit.basliklar) metin += ad + ": " + deger + "\r\n";
    // The length is that of the whole body even when half is sent: a body of 11 bytes announces 11
    // and sends 5, so the client knows that more is due.
    metin += "Content-Length: " + QByteArray::number(yanit.govde.size()) + "\r\n\r\n";
    metin += yanit.yarida || yanit.yaridaKopar ? yanit.govde.left(yanit.govde.size() / 2) : yanit.govde;
    soket->write(metin);
}

void YerelServis::uret(QTcpSocket* soket, const YerelYanit& yanit) {
    QByteArray baslik =
        "HTTP/1.1 " + QByteArray::number(yanit.durum) + ' ' + nedenMetni(yanit.durum) + "\r\n";
    for (const auto& [ad, deger] : yanit.basliklar) baslik += ad + ": " + deger + "\r\n";
    baslik += "Content-Length: " + QByteArray::number(yanit.uretilenBoyut) + "\r\n\r\n";
    soket->write(baslik);
    static constexpr qint64 kParca = 256 * 1024;
    // The pattern repeats every 251 bytes: a chunk starting at a multiple of 251 is the same.
    static constexpr qint64 kAdim = kParca - kParca % 251;
    // 256 KiB is 262144, which leaves 100 over 251, so a chunk holds 262044 bytes. Every full
    // chunk thus starts at the pattern's beginning, and one buffer serves the whole download.
    auto kalip = std::make_shared<QByteArray>(kAdim, Qt::Uninitialized);
    for (qint64 i = 0; i < kAdim; ++i) (*kalip)[i] = char(i % 251);
    // Shared because the function below is copied into the connection: both copies must advance
    // the same count.
    auto gonderilen = std::make_shared<qint64>(0);
    const qint64 toplam = yanit.uretilenBoyut;
    auto pompala = [soket, kalip, gonderilen, toplam] {
        // Stops once 1 MiB is waiting, so at most about 1.25 MiB is queued whatever the total.
        // After the last byte the loop no longer runs, so later writes on this connection add
        // nothing.
        while (*gonderilen < toplam && soket->bytesToWrite() < 4 * kParca) {
            const qint64 n = qMin(kAdim, toplam - *gonderilen);
            soket->write(kalip->constData(), n);
            *gonderilen += n;
        }
    };
    connect(soket, &QTcpSocket::bytesWritten, soket, pompala);
    pompala();
}

bool YerelServis::handleRequest(const QHttpServerRequest& istek, QTcpSocket* soket) {
    YerelIstek kayit;
    switch (istek.method()) {
        case QHttpServerRequest::Method::Get:
            kayit.yontem = "GET";
            break;
        case QHttpServerRequest::Method::Post:
            kayit.yontem = "POST";
            break;
        case QHttpServerRequest::Method::Put:
            kayit.yontem = "PUT";
            break;
        case QHttpServerRequest::Method::Delete:
            kayit.yontem = "DELETE";
            break;
        case QHttpServerRequest::Method::Head:
            kayit.yontem = "HEAD";
            break;
        default:
            kayit.yontem = "OTHER";
            break;
    }
    kayit.yol = istek.url().path();
    kayit.sorgu = istek.url().query(QUrl::FullyEncoded);
    if (!kayit.sorgu.isEmpty()) {
        // Split while still encoded, so an encoded "&" or "=" inside a value does not break it.
        // Only the first "=" divides: "a=b=c" gives "a" and "b=c".
        for (const QString& parca : kayit.sorgu.split(u'&')) {
            const qsizetype esit = parca.indexOf(u'=');
            if (esit < 0)
                kayit.sorguOgeleri.append({parca, QString()});
            else
                kayit.sorguOgeleri.append({parca.left(esit), parca.mid(esit + 1)});
        }
    }
    for (const auto& [ad, deger] : istek.headers()) kayit.basliklar.append({ad, deger});
    kayit.govde = istek.body();
    kayit.govdeBoyu = kayit.govde.size();
    // Recorded before the answer is looked up, so a handler already finds this request in the
    // records.
    istekler_.append(kayit);

    const YerelYanit yanit = yanitBul(kayit);
    // Comes after the answer is chosen, because the handler and the action lookup may need the
    // body. The length was stored earlier and remains.
    if (govdeSiniri_ >= 0 && kayit.govdeBoyu > govdeSiniri_) {
        istekler_.last().govde.clear();
        kayit.govde.clear();
    }
    // The socket may be deleted before a delayed or held answer goes out; this pointer then reads
    // null and the answer is dropped.
    QPointer<QTcpSocket> s(soket);
    Q_EMIT istekGeldi();

    auto gonder = [this, s, yanit] {
        if (!s) return;
        // Counted down before the socket is touched: abort() reports the disconnect at once, and a
        // close made by the service itself would otherwise count this request as abandoned.
        if (int& n = bekleyen_[s.data()]; n > 0) --n;
        if (yanit.kopar) {
            s->abort();
        } else {
            yaz(s, yanit);
            // Unlike abort(), this lets the bytes already queued go out first, so the client does
            // receive the half body.
            if (yanit.yaridaKopar) s->disconnectFromHost();
        }
    };
    // Looked up after the signal, so a slot called directly by istekGeldi can still hold this very
    // request.
    const auto tutulan = tutulan_.find(anahtar(kayit.yol, kayit.eylem()));
    if (yanit.cevapsiz || yanit.gecikmeMs > 0 || tutulan != tutulan_.end()) {
        // Connects only when the count rises from zero. If it has fallen back to zero and rises
        // again, a second handler is added, but the first one to run removes the entry, so a
        // closed connection is counted once, however many requests were waiting on it.
        if (bekleyen_[soket]++ == 0) {
            connect(soket, &QTcpSocket::disconnected, this, [this, soket] {
                if (bekleyen_.value(soket) > 0) ++yanitlanmadanKapanan_;
                bekleyen_.remove(soket);
            });
        }
    }
    // A hold goes before the delay: once released, the answer is sent without waiting gecikmeMs.
    if (tutulan != tutulan_.end()) {
        tutulan->append(gonder);
        return true;
    }
    // Returning true marks the request as handled, though nothing is written and the connection
    // stays open.
    if (yanit.cevapsiz) return true;
    if (yanit.gecikmeMs > 0)
        QTimer::singleShot(yanit.gecikmeMs, this, gonder);
    else
        gonder();
    return true;
}
