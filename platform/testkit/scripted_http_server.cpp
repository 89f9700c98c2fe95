#include "platform/testkit/scripted_http_server.h"

#include "platform/testkit/test_support.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

namespace ondrel::testkit {
namespace {

constexpr qsizetype maxHeadBytes = 1 << 20;

enum class Parse { incomplete, complete, malformed };

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray headerValue(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

bool hasHeaderNamed(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& header : headers) {
        if (sameName(header.first, name)) {
            return true;
        }
    }
    return false;
}

// Decodes a chunked body starting at `from`; sets `end` just past the final blank line.
Parse dechunk(const QByteArray& buffer, qsizetype from, QByteArray& body, qsizetype& end)
{
    qsizetype at = from;
    body.clear();
    for (;;) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", at);
        if (lineEnd < 0) {
            return Parse::incomplete;
        }
        QByteArray sizeText = buffer.mid(at, lineEnd - at);
        if (const qsizetype semicolon = sizeText.indexOf(';'); semicolon >= 0) {
            sizeText.truncate(semicolon);
        }
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0) {
            return Parse::malformed;
        }
        at = lineEnd + 2;
        if (size == 0) {
            // Trailer lines (ignored), then a blank line.
            for (;;) {
                const qsizetype trailerEnd = buffer.indexOf("\r\n", at);
                if (trailerEnd < 0) {
                    return Parse::incomplete;
                }
                const bool blank = trailerEnd == at;
                at = trailerEnd + 2;
                if (blank) {
                    end = at;
                    return Parse::complete;
                }
            }
        }
        if (buffer.size() < at + size + 2) {
            return Parse::incomplete;
        }
        body += buffer.mid(at, size);
        if (buffer.mid(at + size, 2) != "\r\n") {
            return Parse::malformed;
        }
        at += size + 2;
    }
}

// Takes one complete request off the front of `buffer`.
Parse parseRequest(QByteArray& buffer, RecordedRequest& request)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return buffer.size() > maxHeadBytes ? Parse::malformed : Parse::incomplete;
    }
    request.raw = buffer.left(headEnd + 2);
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    request.requestLine = lines.value(0).trimmed();
    const QList<QByteArray> parts = request.requestLine.split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || parts[1].isEmpty()) {
        return Parse::malformed;
    }
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
    const qsizetype question = request.target.indexOf('?');
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    request.headers.clear();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            return Parse::malformed;
        }
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    const qsizetype bodyStart = headEnd + 4;
    qsizetype end = bodyStart;
    if (headerValue(request.headers, "Transfer-Encoding").toLower().contains("chunked")) {
        const Parse parsed = dechunk(buffer, bodyStart, request.body, end);
        if (parsed != Parse::complete) {
            return parsed;
        }
    } else if (hasHeaderNamed(request.headers, "Content-Length")) {
        bool ok = false;
        const qlonglong length = headerValue(request.headers, "Content-Length").toLongLong(&ok);
        if (!ok || length < 0) {
            return Parse::malformed;
        }
        if (buffer.size() < bodyStart + length) {
            return Parse::incomplete;
        }
        request.body = buffer.mid(bodyStart, length);
        end = bodyStart + length;
    } else {
        request.body.clear();
    }
    buffer.remove(0, end);
    return Parse::complete;
}

bool wantsClose(const RecordedRequest& request)
{
    const QByteArray connection = request.header("Connection").toLower();
    if (request.version == "HTTP/1.0") {
        return !connection.contains("keep-alive");
    }
    return connection.contains("close");
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace

struct ScriptedHttpServer::Connection
{
    int index = 0;
    QByteArray buffer;
    std::deque<RecordedRequest> waiting;
    bool answering = false; // a delayed answer is on its way; later requests wait for it
};

ScriptedResponse ScriptedResponse::json(int status, QByteArray body)
{
    ScriptedResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::text(int status, QByteArray body)
{
    ScriptedResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::closeConnection()
{
    ScriptedResponse response;
    response.closeWithoutAnswer = true;
    return response;
}

ScriptedResponse ScriptedResponse::withHeader(QByteArray name, QByteArray value) &&
{
    headers.append({std::move(name), std::move(value)});
    return std::move(*this);
}

ScriptedResponse ScriptedResponse::withDelay(std::chrono::milliseconds wait) &&
{
    delay = wait;
    return std::move(*this);
}

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    return headerValue(headers, name);
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    return hasHeaderNamed(headers, name);
}

ScriptedHttpServer::ScriptedHttpServer(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)),
      m_default(ScriptedResponse::text(404, "no scripted response"))
{
    connect(m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qFatal("ScriptedHttpServer cannot listen on 127.0.0.1: %s",
               qPrintable(m_server->errorString()));
    }
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    for (auto& [socket, connection] : m_connections) {
        socket->disconnect(this);
        socket->abort();
    }
}

QUrl ScriptedHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl ScriptedHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery);
}

quint16 ScriptedHttpServer::port() const
{
    return m_server->serverPort();
}

void ScriptedHttpServer::enqueue(ScriptedResponse response)
{
    m_queue.push_back(std::move(response));
}

void ScriptedHttpServer::enqueue(QByteArray method, QByteArray path, ScriptedResponse response)
{
    m_routeScripts.push_back({std::move(method), std::move(path), std::move(response)});
}

void ScriptedHttpServer::setDefaultResponse(ScriptedResponse response)
{
    m_default = std::move(response);
}

void ScriptedHttpServer::clear()
{
    m_routeScripts.clear();
    m_queue.clear();
    m_requests.clear();
}

bool ScriptedHttpServer::waitForRequests(int count, std::chrono::milliseconds timeout)
{
    return waitUntil([this, count] { return requestCount() >= count; }, timeout);
}

void ScriptedHttpServer::onNewConnection()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        auto connection = std::make_unique<Connection>();
        connection->index = ++m_connectionsAccepted;
        m_connections.emplace(socket, std::move(connection));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); });
        if (socket->bytesAvailable() > 0) {
            onReadyRead(socket);
        }
    }
}

void ScriptedHttpServer::onReadyRead(QTcpSocket* socket)
{
    const auto found = m_connections.find(socket);
    if (found == m_connections.end()) {
        return;
    }
    Connection& connection = *found->second;
    connection.buffer += socket->readAll();
    for (;;) {
        RecordedRequest request;
        const Parse parsed = parseRequest(connection.buffer, request);
        if (parsed == Parse::incomplete) {
            break;
        }
        if (parsed == Parse::malformed) {
            socket->write(
                "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        request.connection = connection.index;
        m_requests.append(request);
        connection.waiting.push_back(std::move(request));
    }
    serveNext(socket);
}

void ScriptedHttpServer::serveNext(QTcpSocket* socket)
{
    for (;;) {
        const auto found = m_connections.find(socket);
        if (found == m_connections.end()) {
            return;
        }
        Connection& connection = *found->second;
        if (connection.answering || connection.waiting.empty()) {
            return;
        }
        RecordedRequest request = std::move(connection.waiting.front());
        connection.waiting.pop_front();
        ScriptedResponse response = takeResponse(request);
        if (response.delay.count() > 0) {
            connection.answering = true;
            QTimer::singleShot(response.delay, socket, [this, socket, request, response] {
                const auto again = m_connections.find(socket);
                if (again == m_connections.end()) {
                    return;
                }
                again->second->answering = false;
                answer(socket, request, response);
                serveNext(socket);
            });
            return;
        }
        answer(socket, request, response);
    }
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const RecordedRequest& request,
                                const ScriptedResponse& response)
{
    if (response.closeWithoutAnswer) {
        socket->disconnectFromHost();
        return;
    }
    const bool close = wantsClose(request) ||
                       headerValue(response.headers, "Connection").toLower().contains("close");
    const bool noBody = request.method == "HEAD" || response.status == 204 ||
                        response.status == 304 || response.status < 200;
    const bool chunked = response.chunkSize > 0 && !noBody;

    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
    }
    if (!hasHeaderNamed(response.headers, "Content-Length") &&
        !hasHeaderNamed(response.headers, "Transfer-Encoding") && response.status != 204 &&
        response.status >= 200) {
        out += chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                       : "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    if (close && !hasHeaderNamed(response.headers, "Connection")) {
        out += "Connection: close\r\n";
    }
    out += "\r\n";
    if (!noBody) {
        if (chunked) {
            for (qsizetype at = 0; at < response.body.size(); at += response.chunkSize) {
                const QByteArray piece = response.body.mid(at, response.chunkSize);
                out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
            }
            out += "0\r\n\r\n";
        } else {
            out += response.body;
        }
    }
    socket->write(out);
    if (close) {
        socket->disconnectFromHost();
    }
}

void ScriptedHttpServer::drop(QTcpSocket* socket)
{
    if (m_connections.erase(socket) > 0) {
        socket->deleteLater();
    }
}

ScriptedResponse ScriptedHttpServer::takeResponse(const RecordedRequest& request)
{
    for (auto it = m_routeScripts.begin(); it != m_routeScripts.end(); ++it) {
        const bool methodMatches = it->method.isEmpty() || it->method == request.method;
        const bool pathMatches =
            it->path.contains('?') ? it->path == request.target : it->path == request.path;
        if (methodMatches && pathMatches) {
            ScriptedResponse response = std::move(it->response);
            m_routeScripts.erase(it);
            return response;
        }
    }
    if (!m_queue.empty()) {
        ScriptedResponse response = std::move(m_queue.front());
        m_queue.pop_front();
        return response;
    }
    return m_default;
}

} // namespace ondrel::testkit
