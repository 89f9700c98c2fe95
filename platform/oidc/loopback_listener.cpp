#include "platform/oidc/loopback_listener.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace ondrel::oidc {

namespace {

// A request line and headers larger than this are not a browser's redirect.
constexpr qsizetype kMaxRequestBytes = 16 * 1024;

void answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& type,
            const QByteArray& body)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!type.isEmpty()) {
        head += "Content-Type: " + type + "\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) +
            "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}

} // namespace

LoopbackListener::LoopbackListener(QUrl redirectUri, QByteArray successPage, OnRedirect onRedirect)
    : m_redirectUri(std::move(redirectUri)), m_successPage(std::move(successPage)),
      m_onRedirect(std::move(onRedirect))
{}

LoopbackListener::~LoopbackListener()
{
    close();
}

OidcResult<std::unique_ptr<LoopbackListener>>
LoopbackListener::listen(const QUrl& redirectUri, QByteArray successPage, OnRedirect onRedirect)
{
    std::unique_ptr<LoopbackListener> listener(
        new LoopbackListener(redirectUri, std::move(successPage), std::move(onRedirect)));
    if (!listener->bind(static_cast<quint16>(std::max(0, redirectUri.port(0))))) {
        return std::unexpected(OidcError{
            .kind = OidcErrorKind::transport,
            .message = QStringLiteral("Could not listen for the sign-in redirect on port %1")
                           .arg(redirectUri.port(0))});
    }
    return listener;
}

bool LoopbackListener::bind(quint16 port)
{
    auto v4 = std::make_unique<QTcpServer>();
    if (!v4->listen(QHostAddress::LocalHost, port)) {
        return false;
    }
    const quint16 bound = v4->serverPort();
    m_servers.push_back(std::move(v4));
    // "localhost" may resolve to ::1 first; a machine without IPv6 loopback keeps only 127.0.0.1.
    auto v6 = std::make_unique<QTcpServer>();
    if (v6->listen(QHostAddress::LocalHostIPv6, bound)) {
        m_servers.push_back(std::move(v6));
    }
    m_redirectUri.setPort(bound);
    for (const auto& server : m_servers) {
        QTcpServer* raw = server.get();
        QObject::connect(raw, &QTcpServer::newConnection, raw, [this, raw] { accept(raw); });
    }
    return true;
}

void LoopbackListener::accept(QTcpServer* server)
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        // The answer must outlive the listener: the login closes it as soon as the redirect
        // arrived, while the success page may still be on its way to the browser.
        socket->setParent(nullptr);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (socket->property("answered").toBool()) {
                socket->readAll();
                return;
            }
            QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
            if (buffer.size() > kMaxRequestBytes) {
                socket->setProperty("answered", true);
                answer(socket, 431, "Request Header Fields Too Large", {}, {});
                return;
            }
            if (!buffer.contains("\r\n\r\n")) {
                socket->setProperty("request", buffer);
                return;
            }
            socket->setProperty("answered", true);
            const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
            const QUrl target = requestLine.size() == 3
                                    ? QUrl(QString::fromLatin1(requestLine[1]), QUrl::StrictMode)
                                    : QUrl();
            if (requestLine.value(0) != "GET" || !target.isValid() ||
                target.path() != m_redirectUri.path()) {
                answer(socket, 404, "Not Found", {}, {});
                return;
            }
            const QUrlQuery query(target);
            const bool isRedirect = query.hasQueryItem(QStringLiteral("code")) ||
                                    query.hasQueryItem(QStringLiteral("error"));
            if (!isRedirect || m_delivered) {
                answer(socket, 204, "No Content", {}, {});
                return;
            }
            m_delivered = true;
            answer(socket, 200, "OK", "text/html; charset=utf-8", m_successPage);
            if (m_onRedirect) {
                m_onRedirect(query);
            }
        });
    }
}

void LoopbackListener::close()
{
    for (const auto& server : m_servers) {
        server->close();
    }
    m_servers.clear();
}

} // namespace ondrel::oidc
