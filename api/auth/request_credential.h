#pragma once

#include <QString>
#include <optional>

namespace ondrel {

// The two bearer kinds come first: code that applies a credential tells them from `hvToken` by
// this order.
enum class RequestCredentialKind { agentBearer, userBearer, hvToken, none };

// The one credential a request carries.
struct RequestCredential
{
    RequestCredentialKind kind = RequestCredentialKind::none;
    std::optional<QString> token;

    static const RequestCredential& none();
    static RequestCredential agentBearer(QString token);
    static RequestCredential userBearer(QString token);
    static RequestCredential hvToken(QString token);

    bool isBearer() const { return kind < RequestCredentialKind::hvToken; }
    // "Bearer " + token for the bearer kinds; absent otherwise.
    std::optional<QString> authorizationHeader() const;

    bool operator==(const RequestCredential&) const = default;
};

} // namespace ondrel
