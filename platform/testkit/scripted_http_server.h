#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QUrl>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace ondrel::testkit {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One scripted answer of ScriptedHttpServer.
struct ScriptedResponse
{
    int status = 200;
    HttpHeaders headers;
    QByteArray body;
    // Real time to wait before answering; only for tests of real network time-outs.
    std::chrono::milliseconds delay{0};
    // Read the request, then close the connection without answering.
    bool closeWithoutAnswer = false;
    // Above 0: send the body with chunked transfer coding, in pieces of this size.
    int chunkSize = 0;

    static ScriptedResponse json(int status, QByteArray body);
    static ScriptedResponse text(int status, QByteArray body);
    static ScriptedResponse closeConnection();
    ScriptedResponse withHeader(QByteArray name, QByteArray value) &&;
    ScriptedResponse withDelay(std::chrono::milliseconds wait) &&;
};

// A request as ScriptedHttpServer received it.
struct RecordedRequest
{
    QByteArray raw;         // request line and header lines as sent, up to the blank line
    QByteArray requestLine; // "GET /a?b=1 HTTP/1.1"
    QByteArray method;
    QByteArray target; // path and query as sent
    QByteArray path;
    QByteArray query; // without the "?"
    QByteArray version;
    HttpHeaders headers; // in order, names as sent
    QByteArray body;     // with any chunked coding removed
    int connection = 0;  // 1 for the first connection accepted, 2 for the next, ...

    // The first value of a header (names compare case-insensitively); empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) that answers from a script. Answers are taken,
// for each request, from the first matching per-route script, else the in-order queue, else the
// default answer (404 unless set). Keeps connections alive, understands chunked request bodies,
// and records every request.
class ScriptedHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject* parent = nullptr);
    ~ScriptedHttpServer() override;

    QUrl baseUrl() const;
    // `pathAndQuery` like "/v1/users?limit=2".
    QUrl url(const QString& pathAndQuery) const;
    quint16 port() const;

    // Answers the next request that no per-route script takes.
    void enqueue(ScriptedResponse response);
    // Answers the next request for `path` (with the query when `path` holds a "?"), with
    // `method` or any method when empty.
    void enqueue(QByteArray method, QByteArray path, ScriptedResponse response);
    void setDefaultResponse(ScriptedResponse response);
    // Forgets queued answers and recorded requests.
    void clear();

    const QList<RecordedRequest>& requests() const { return m_requests; }
    int requestCount() const { return static_cast<int>(m_requests.size()); }
    int connectionCount() const { return m_connectionsAccepted; }
    // Runs the event loop until `count` requests arrived or `timeout` of real time passed.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    struct Connection;
    struct RouteScript
    {
        QByteArray method;
        QByteArray path;
        ScriptedResponse response;
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    void serveNext(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const RecordedRequest& request,
                const ScriptedResponse& response);
    void drop(QTcpSocket* socket);
    ScriptedResponse takeResponse(const RecordedRequest& request);

    QTcpServer* m_server = nullptr;
    std::map<QTcpSocket*, std::unique_ptr<Connection>> m_connections;
    std::deque<RouteScript> m_routeScripts;
    std::deque<ScriptedResponse> m_queue;
    ScriptedResponse m_default;
    QList<RecordedRequest> m_requests;
    int m_connectionsAccepted = 0;
};

} // namespace ondrel::testkit
