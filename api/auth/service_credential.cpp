#include "api/auth/service_credential.h"

#include "api/auth/auth_credential_resolver.h"
#include "api/auth/credential_store.h"
#include "api/http/http_request_options.h"

namespace ondrel {

ServiceCredentialStep::ServiceCredentialStep(std::shared_ptr<AuthCredentialResolver> resolver,
                                             std::shared_ptr<CredentialStore> store)
    : m_resolver(std::move(resolver)), m_store(std::move(store))
{}

QCoro::Task<std::optional<CredentialHeader>>
ServiceCredentialStep::headerFor(CredentialQuery query) const
{
    if (!isSameOrigin(query.url, query.serviceBase)) {
        co_return std::nullopt;
    }
    if (!m_resolver) {
        if (query.hasHvToken || !m_store) {
            co_return std::nullopt;
        }
        const std::optional<QString> token = m_store->getHvToken();
        if (!token) {
            co_return std::nullopt;
        }
        co_return CredentialHeader{kHvTokenHeader, *token};
    }
    const RequestCredential credential = co_await m_resolver->resolve(
        query.hasAuthorization, query.hasHvToken, query.url, query.context);
    if (const std::optional<QString> bearer = credential.authorizationHeader()) {
        co_return CredentialHeader{kAuthorizationHeader, *bearer};
    }
    if (credential.kind == RequestCredentialKind::hvToken && credential.token) {
        co_return CredentialHeader{kHvTokenHeader, *credential.token};
    }
    co_return std::nullopt;
}

} // namespace ondrel
