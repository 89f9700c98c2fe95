#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AuthCredentialResolver;
class KeycloakSessionExpiryHandler;
class LocalRepository;
class OndrelLogger;

// What the socket's handshake carries: exactly one entry, "authorization" with
// "Bearer <access token>", or "hvtoken" with the stored service token. Never logged but by key.
struct HandshakeCredential
{
    QString key = {};
    QString value = {};

    bool operator==(const HandshakeCredential&) const = default;
    // {"<key>": "<value>"}
    nlohmann::ordered_json toJson() const;
};

// Decides the handshake credential: the user's OpenID Connect bearer when the session has one,
// else the stored service token, else none. An OpenID Connect session that turns out to be
// expired is ended instead, and gives none.
class SocketHandshakeCredential
{
public:
    struct Deps
    {
        // The registered resolver, looked up at each resolve; null: no OpenID Connect bearer.
        std::function<std::shared_ptr<AuthCredentialResolver>()> resolver;
        // Holds the stored service token (in the secure store); null: no token.
        std::shared_ptr<LocalRepository> localRepository;
        // Sign-in's handler of an ended session, looked up when one ends; null: none.
        std::function<std::shared_ptr<KeycloakSessionExpiryHandler>()> sessionExpiry;
        // Null: "SocketHandshakeCredential" from the logger factory.
        std::shared_ptr<OndrelLogger> logger;
    };

    explicit SocketHandshakeCredential(Deps deps);

    QCoro::Task<std::optional<HandshakeCredential>> resolve();

private:
    Deps m_deps;
};

} // namespace ondrel
