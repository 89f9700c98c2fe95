#pragma once

#include "api/auth/keycloak_session_manager.h"
#include "domain/core/ondrel_error.h"
#include "platform/oidc/oidc_types.h"

namespace ondrel {

// A failure of the OpenID Connect client carried as the cause of an error value. Never holds a
// token, code or verifier (the client's errors carry none).
class OidcFailure final : public ErrorCause
{
public:
    explicit OidcFailure(oidc::OidcError error) : m_error(std::move(error)) {}

    const oidc::OidcError& error() const { return m_error; }
    QString toString() const override { return m_error.toString(); }
    QString typeName() const override { return QStringLiteral("OidcError"); }
    // The provider could not be reached: daily life, never reported.
    bool isTransportFailure() const override
    {
        return m_error.kind == oidc::OidcErrorKind::transport;
    }

    // The error value of a client failure.
    static OndrelError toOndrelError(const oidc::OidcError& error);
    // The client failure an error value carries, if it carries one.
    static const oidc::OidcError* of(const OndrelError& error);

private:
    oidc::OidcError m_error;
};

// The cause logged with a failed refresh of the session. Its verdict for crash reports is that of
// the failure it wraps, except that a refresh grant the provider rejected ("invalid_grant",
// "invalid_token") is expected and never reported: the session simply ended.
class KeycloakRefreshFailureCause final : public ErrorCause
{
public:
    explicit KeycloakRefreshFailureCause(CausePtr inner);

    QString toString() const override;
    QString typeName() const override { return QStringLiteral("KeycloakRefreshFailure"); }
    bool isExpectedFailure() const override { return m_failure.isRejectedGrant(); }
    CausePtr judgedCause() const override { return m_inner; }

    const KeycloakRefreshFailure& failure() const { return m_failure; }

    // The port's view of a refresh failure.
    static KeycloakRefreshFailure describe(const CausePtr& inner);

private:
    CausePtr m_inner;
    KeycloakRefreshFailure m_failure;
};

} // namespace ondrel
