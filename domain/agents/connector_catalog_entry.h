#pragma once

#include "domain/agents/agent_enums.h"

#include <QString>
#include <optional>

namespace ondrel {

// A connector the user may connect.
struct ConnectorCatalogEntry
{
    QString provider = {};
    QString displayName = {};
    bool supportsOauth = false;
    bool supportsRestOauth = false;
    ConnectorKind kind = ConnectorKind::unknown;
    std::optional<QString> iconUrl = {};
    ConnectorAuthType authType = ConnectorAuthType::oauth;
    // The entry belongs to the user.
    bool isOwnerScoped = false;
    bool isSystem = false;

    // OAuth needs the entry's OAuth support; header and none always can; unknown never.
    bool canConnect() const
    {
        switch (authType) {
        case ConnectorAuthType::oauth:
            return supportsOauth;
        case ConnectorAuthType::header:
        case ConnectorAuthType::none:
            return true;
        case ConnectorAuthType::unknown:
            break;
        }
        return false;
    }

    bool operator==(const ConnectorCatalogEntry&) const = default;
};

// An MCP server the user added.
struct CustomConnector
{
    QString id = {};
    QString providerKey = {};
    QString displayName = {};
    QString mcpServerUrl = {};
    ConnectorAuthType authType = ConnectorAuthType::unknown;

    bool operator==(const CustomConnector&) const = default;
};

} // namespace ondrel
