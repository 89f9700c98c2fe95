#pragma once

#include "domain/core/call_context.h"

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace ondrel {

class AuthCredentialResolver;
class CredentialStore;

// A request as the credential step sees it.
struct CredentialQuery
{
    // Where the request goes.
    QUrl url = {};
    // The client's base URL: the service's own origin.
    QUrl serviceBase = {};
    // The credential headers the request carries already.
    bool hasAuthorization = false;
    bool hasHvToken = false;
    // The call's context (an agent's bearer travels in it).
    CallContext context = {};
};

// The request extra (`RequestExtra::values`) a client sets when this step gave the request its
// credential header; a header the caller set leaves it unset. The 401 handling replays only such
// requests as the signed-in user.
inline QString credentialFromStackExtra()
{
    return QStringLiteral("ond_credential_from_stack");
}

// The one header the step adds: `Authorization` with a bearer, or `hvtoken`.
struct CredentialHeader
{
    QString name = {};
    QString value = {};

    bool operator==(const CredentialHeader&) const = default;
};

// Both REST clients' credential step: which credential header a request gets, if any.
//
// The service's credential goes only to the service's own origin (scheme, host and port of the
// base URL): a URL taken from data that points elsewhere is fetched without one. For the service
// the resolver decides (AuthCredentialResolver::resolve); without a resolver the stored service
// token goes in `hvtoken` unless the request has one. The answer is never a header the request
// carries already, so adding it replaces nothing.
class ServiceCredentialStep
{
public:
    // Either may be null: without a resolver the stored token is sent, without a store nothing.
    ServiceCredentialStep(std::shared_ptr<AuthCredentialResolver> resolver,
                          std::shared_ptr<CredentialStore> store);

    QCoro::Task<std::optional<CredentialHeader>> headerFor(CredentialQuery query) const;

private:
    std::shared_ptr<AuthCredentialResolver> m_resolver;
    std::shared_ptr<CredentialStore> m_store;
};

} // namespace ondrel
