#pragma once

#include "platform/oidc/oidc_types.h"

#include <QByteArray>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;

namespace ondrel::oidc {

// The redirect target of a browser login: a small HTTP listener on the loopback addresses only
// (127.0.0.1 and ::1, never every interface), answering only GET of the redirect path.
//
// A request there carrying "code" or "error" is the provider's redirect: it is handed on once and
// answered with the page given. One carrying neither (a wake-up sent by the application itself)
// is nothing: answered with no content, handed nowhere. Anything else is answered 404.
class LoopbackListener
{
public:
    using OnRedirect = std::function<void(const QUrlQuery& query)>;

    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Listens on the port of `redirectUri` (0 picks a free one). Fails when the port is taken.
    static OidcResult<std::unique_ptr<LoopbackListener>>
    listen(const QUrl& redirectUri, QByteArray successPage, OnRedirect onRedirect);

    // The redirect URI with the port actually listened on.
    QUrl redirectUri() const { return m_redirectUri; }
    // Stops listening and drops open connections; the port is free afterwards.
    void close();

private:
    LoopbackListener(QUrl redirectUri, QByteArray successPage, OnRedirect onRedirect);
    bool bind(quint16 port);
    void accept(QTcpServer* server);

    QUrl m_redirectUri;
    QByteArray m_successPage;
    OnRedirect m_onRedirect;
    bool m_delivered = false;
    std::vector<std::unique_ptr<QTcpServer>> m_servers;
};

} // namespace ondrel::oidc
