#include "app/core/websocket/handshake_auth.h"

#include "platform/async/detached.h"

#include <nlohmann/json.hpp>

namespace ondrel {
namespace {

nlohmann::ordered_json authOf(const std::optional<HandshakeCredential>& credential)
{
    return credential ? credential->toJson() : nlohmann::ordered_json();
}

} // namespace

std::shared_ptr<HandshakeAuth> HandshakeAuth::create(Deps deps, Clock& clock)
{
    return std::shared_ptr<HandshakeAuth>(new HandshakeAuth(std::move(deps), clock));
}

HandshakeAuth::HandshakeAuth(Deps deps, Clock& clock)
    : m_deps(std::move(deps)), m_clock(clock), m_created(clock.now())
{}

void HandshakeAuth::call(SocketIoClient::AuthAnswer answer)
{
    const int call = ++m_calls;
    if (std::exchange(m_firstCall, false) && m_clock.now() - m_created <= kReuseWindow) {
        answer(authOf(m_deps.credential));
        return;
    }
    runDetached(answerLater(shared_from_this(), call, std::move(answer)),
                QStringLiteral("answering a socket handshake"));
}

QCoro::Task<void> HandshakeAuth::answerLater(std::shared_ptr<HandshakeAuth> self, int call,
                                             SocketIoClient::AuthAnswer answer)
{
    std::optional<HandshakeCredential> credential = self->m_deps.credential;
    LoggedError failure;
    try {
        auto resolving = self->m_deps.resolve();
        const auto resolved = co_await withTimeout(self->m_clock, std::move(resolving),
                                                   std::chrono::milliseconds(kResolveTimeout));
        if (resolved) {
            credential = *resolved;
        } else {
            failure = OndrelError{.message = QStringLiteral("resolving the credential took "
                                                            "longer than %1 s")
                                                 .arg(kResolveTimeout.count())};
        }
    } catch (...) {
        failure = LoggedError(causeFromCurrentException());
    }
    if (failure) {
        // The first credential stays: a refresh that failed once may work at the next handshake.
        credential = self->m_deps.credential;
        if (self->m_deps.onError) {
            self->m_deps.onError(failure);
        }
    }
    if (call == self->m_calls && self->m_deps.isCurrent && self->m_deps.isCurrent()) {
        answer(authOf(credential));
    }
}

} // namespace ondrel
