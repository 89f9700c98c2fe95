#pragma once

#include "domain/agents/agent_enums.h"

#include <QString>
#include <optional>

namespace ondrel {

// An account the user connected to a connector.
struct ConnectorAccount
{
    QString id = {};
    QString provider = {};
    QString displayName = {};
    ConnectorAccountStatus status = ConnectorAccountStatus::unknown;
    bool restUploadsAuthorized = false;
    ConnectorDegradation degradation = ConnectorDegradation::unknown;
    std::optional<QString> iconUrl = {};

    // Only an active account that is not marked for reconnecting works as it is.
    bool needsReconnect() const
    {
        return status != ConnectorAccountStatus::active ||
               degradation == ConnectorDegradation::needsReconnect;
    }

    bool operator==(const ConnectorAccount&) const = default;
};

// The answer of claiming a connector account.
struct ConnectorClaim
{
    ConnectorAccount account = {};
    // Never empty when present.
    std::optional<QString> restRedirectUrl = {};

    bool operator==(const ConnectorClaim&) const = default;
};

} // namespace ondrel
