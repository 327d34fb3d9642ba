#pragma once
// The local service every client test talks to: a real HTTP server on 127.0.0.1 that answers
// each path and `action` from a script and records every request it received.

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

using BaslikListesi = QList<std::pair<QByteArray, QByteArray>>;

struct YerelYanit {
    int durum = 200;
    QByteArray govde = R"({"ok":true})";
    BaslikListesi basliklar = {{"Content-Type", "application/json"}};
    int gecikmeMs = 0;      // answer after this long
    bool kopar = false;     // close the connection without an answer
    bool cevapsiz = false;  // never answer (the connection stays open)
    bool yarida = false;    // the headers and half the body, then nothing (the connection stays open)
    // The headers and half the body, then the connection closes: a drop that the client's
    // network stack cannot take for an unanswered request and send again by itself.
    bool yaridaKopar = false;
    // In place of `govde`, this many made-up bytes (byte i is i % 251), written as the
    // connection drains instead of held: a download far larger than the test should hold.
    qint64 uretilenBoyut = 0;

    static YerelYanit json(QByteArray govde, int durum = 200) {
        YerelYanit y;
        y.govde = std::move(govde);
        y.durum = durum;
        return y;
    }
};

struct YerelIstek {
    QByteArray yontem;  // "GET", "POST"
    QString yol;
    QString sorgu;  // the query as it came on the wire, still percent-encoded
    QList<std::pair<QString, QString>> sorguOgeleri;  // its items in order, still encoded
    BaslikListesi basliklar;
    QByteArray govde;  // empty in the records when longer than the service's govdeSiniriAta
    qsizetype govdeBoyu = 0;

    // The query's `action`; for a JSON body without one in the query (the account panel), the
    // body's `action`.
    QString eylem() const;
    std::optional<QString> sorguDegeri(const QString& ad) const;  // decoded
    QString deger(const QString& ad) const { return sorguDegeri(ad).value_or(QString()); }
    bool baslikVar(const QByteArray& ad) const;
    QByteArray baslik(const QByteArray& ad) const;  // case-insensitive name
};

class YerelServis : public QAbstractHttpServer {
    Q_OBJECT
public:
    static inline const QString kYol = QStringLiteral("/api/tarnelo/tarnelo-api");

    explicit YerelServis(QObject* ebeveyn = nullptr);
    ~YerelServis() override;

    QString koken() const;  // http://127.0.0.1:<port>
    quint16 port() const { return port_; }

    // The answer to every request of `eylem` on `yol` until replaced.
    void yanitla(const QString& eylem, const YerelYanit& yanit, const QString& yol = kYol);
    // One answer, used once before the standing ones (several queue up in order).
    void birKezYanitla(const QString& eylem, const YerelYanit& yanit, const QString& yol = kYol);
    // Asked first for every request; none falls through to the scripted answers.
    void isleyiciKoy(std::function<std::optional<YerelYanit>(const YerelIstek&)> isleyici);
    // For whatever nothing else answers; initially {"ok":true}.
    void varsayilanYanit(const YerelYanit& yanit) { varsayilan_ = yanit; }
    // Requests of `eylem` on `yol` wait for their answer until birak: a test acts while one is
    // under way, then lets it go.
    void tut(const QString& eylem, const QString& yol = kYol);
    // Sends the held answers of `eylem` (those the client still waits for) and holds no more;
    // gives how many requests were held.
    int birak(const QString& eylem, const QString& yol = kYol);

    // Bodies longer than `bayt` are not kept in the records, only their length: a test of a
    // large upload keeps what it needs of them itself, in its isleyiciKoy.
    void govdeSiniriAta(qsizetype bayt) { govdeSiniri_ = bayt; }

    const QList<YerelIstek>& istekler() const { return istekler_; }
    QList<YerelIstek> istekler(const QString& eylem) const;
    void kayitlariSil() { istekler_.clear(); }
    // Connections the client closed while their request still waited for its answer.
    int yanitlanmadanKapanan() const { return yanitlanmadanKapanan_; }

    // "No network": stops listening and cuts every open connection. baslat() listens again on
    // the same port.
    void durdur();
    bool baslat();
    bool calisiyor() const;

Q_SIGNALS:
    void istekGeldi();

protected:
    bool handleRequest(const QHttpServerRequest& istek, QTcpSocket* soket) override;
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    YerelYanit yanitBul(const YerelIstek& istek);
    static void yaz(QTcpSocket* soket, const YerelYanit& yanit);
    static void uret(QTcpSocket* soket, const YerelYanit& yanit);

    QTcpServer* sunucu_ = nullptr;
    quint16 port_ = 0;
    QHash<QString, YerelYanit> kalici_;
    QHash<QString, QList<YerelYanit>> birKez_;
    std::function<std::optional<YerelYanit>(const YerelIstek&)> isleyici_;
    YerelYanit varsayilan_;
    QList<YerelIstek> istekler_;
    QHash<QTcpSocket*, int> bekleyen_;                      // requests not yet answered, per connection
    QHash<QString, QList<std::function<void()>>> tutulan_;  // per held action, its answers
    int yanitlanmadanKapanan_ = 0;
    qsizetype govdeSiniri_ = -1;  // none
};
