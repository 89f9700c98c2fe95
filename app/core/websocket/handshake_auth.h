#pragma once

#include "app/core/websocket/socket_handshake_credential.h"
#include "domain/core/ondrel_logger.h"
#include "platform/async/clock.h"
#include "platform/socketio/socket_io_client.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ondrel {

// The auth provider of one client socket, asked before each of its handshakes (the first and
// every reconnection the client makes by itself).
//
// The first handshake within 15 s of the socket's making gets the credential resolved then; any
// other resolves it again, for at most 10 s, falling back to that first credential when resolving
// fails. A handshake is answered only while it is the socket's latest and the socket is still
// the provider's current one; otherwise it gets no answer and the client drops it.
class HandshakeAuth : public std::enable_shared_from_this<HandshakeAuth>
{
public:
    using Resolve = std::function<QCoro::Task<std::optional<HandshakeCredential>>()>;

    static constexpr std::chrono::seconds kResolveTimeout{10};
    static constexpr std::chrono::seconds kReuseWindow{15};

    struct Deps
    {
        // Resolved when the socket was made; may be none.
        std::optional<HandshakeCredential> credential;
        Resolve resolve;
        std::function<bool()> isCurrent;
        std::function<void(const LoggedError& error)> onError;
    };

    static std::shared_ptr<HandshakeAuth> create(Deps deps, Clock& clock);

    void call(SocketIoClient::AuthAnswer answer);
    int calls() const { return m_calls; }

private:
    HandshakeAuth(Deps deps, Clock& clock);
    static QCoro::Task<void> answerLater(std::shared_ptr<HandshakeAuth> self, int call,
                                         SocketIoClient::AuthAnswer answer);

    Deps m_deps;
    Clock& m_clock;
    SysTime m_created;
    bool m_firstCall = true;
    int m_calls = 0;
};

} // namespace ondrel
