#pragma once

// Causes standing in for the failure types of the HTTP, sign-in and cloud layers, which live above
// this module.
#include "domain/core/ondrel_error.h"

namespace ondrel::testing_causes {

class RequestFailure final : public ErrorCause
{
public:
    RequestFailure(std::optional<int> status, bool transport = false, bool handled = false)
        : m_status(status), m_transport(transport), m_handled(handled)
    {}
    QString toString() const override
    {
        return m_transport ? QStringLiteral("connection timed out")
                           : QStringLiteral("HTTP %1").arg(m_status.value_or(0));
    }
    QString typeName() const override { return QStringLiteral("RequestFailure"); }
    std::optional<int> httpStatus() const override { return m_status; }
    bool isTransportFailure() const override { return m_transport; }
    bool wasHandledByInterceptor() const override { return m_handled; }

private:
    std::optional<int> m_status;
    bool m_transport;
    bool m_handled;
};

class RefreshFailure final : public ErrorCause
{
public:
    RefreshFailure(CausePtr inner, bool rejectedGrant)
        : m_inner(std::move(inner)), m_rejected(rejectedGrant)
    {}
    QString toString() const override { return QStringLiteral("refresh failed"); }
    CausePtr judgedCause() const override { return m_inner; }
    bool isExpectedFailure() const override { return m_rejected; }

private:
    CausePtr m_inner;
    bool m_rejected;
};

class OidcFailure final : public ErrorCause
{
public:
    explicit OidcFailure(CausePtr inner) : m_inner(std::move(inner)) {}
    QString toString() const override { return QStringLiteral("oidc failed"); }
    bool isTransportFailure() const override { return m_inner && m_inner->isTransportFailure(); }

private:
    CausePtr m_inner;
};

class CloudOffline final : public ErrorCause
{
public:
    QString toString() const override { return QStringLiteral("installations/app-offline"); }
    bool isExpectedFailure() const override { return true; }
};

inline CausePtr request(std::optional<int> status, bool transport = false, bool handled = false)
{
    return std::make_shared<RequestFailure>(status, transport, handled);
}

inline OndrelError apiError(int code, CausePtr cause = nullptr)
{
    return OndrelError{.message = QStringLiteral("Api error."),
                       .type = OndrelErrorType::apiError,
                       .code = code,
                       .cause = std::move(cause)};
}

} // namespace ondrel::testing_causes
