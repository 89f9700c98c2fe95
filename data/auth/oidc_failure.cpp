#include "data/auth/oidc_failure.h"

namespace ondrel {

OndrelError OidcFailure::toOndrelError(const oidc::OidcError& error)
{
    return OndrelError::fromException(std::make_shared<OidcFailure>(error), error.toString());
}

const oidc::OidcError* OidcFailure::of(const OndrelError& error)
{
    const auto* failure = dynamic_cast<const OidcFailure*>(error.cause.get());
    return failure ? &failure->error() : nullptr;
}

KeycloakRefreshFailureCause::KeycloakRefreshFailureCause(CausePtr inner)
    : m_inner(std::move(inner)), m_failure(describe(m_inner))
{}

QString KeycloakRefreshFailureCause::toString() const
{
    return QStringLiteral("KeycloakRefreshFailure: ") +
           (m_inner ? m_inner->toString() : QStringLiteral("null"));
}

KeycloakRefreshFailure KeycloakRefreshFailureCause::describe(const CausePtr& inner)
{
    const ErrorCause* cause = inner.get();
    if (const OndrelError* wrapped = cause ? cause->asOndrelError() : nullptr) {
        cause = wrapped->cause.get();
    }
    if (const auto* failure = dynamic_cast<const OidcFailure*>(cause)) {
        return {.isOidcError = true,
                .errorCode = failure->error().code,
                .message = failure->error().message};
    }
    return {.isOidcError = false,
            .errorCode = std::nullopt,
            .message = cause ? cause->toString() : QString()};
}

} // namespace ondrel
