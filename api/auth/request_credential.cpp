#include "api/auth/request_credential.h"

namespace ondrel {

const RequestCredential& RequestCredential::none()
{
    static const RequestCredential value;
    return value;
}

RequestCredential RequestCredential::agentBearer(QString token)
{
    return {RequestCredentialKind::agentBearer, std::move(token)};
}

RequestCredential RequestCredential::userBearer(QString token)
{
    return {RequestCredentialKind::userBearer, std::move(token)};
}

RequestCredential RequestCredential::hvToken(QString token)
{
    return {RequestCredentialKind::hvToken, std::move(token)};
}

std::optional<QString> RequestCredential::authorizationHeader() const
{
    if (!isBearer() || !token) {
        return std::nullopt;
    }
    return QStringLiteral("Bearer ") + *token;
}

} // namespace ondrel
