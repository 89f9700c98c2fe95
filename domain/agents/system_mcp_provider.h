#pragma once

#include "domain/agents/agent_enums.h"

#include <QString>
#include <optional>

namespace ondrel {

// An MCP server offered as a connector.
struct SystemMcpProvider
{
    QString id = {};
    QString providerKey = {};
    QString displayName = {};
    QString mcpServerUrl = {};
    ConnectorAuthType authType = ConnectorAuthType::oauth;
    // The credential header's name and value prefix.
    std::optional<QString> headerName = {};
    std::optional<QString> valuePrefix = {};
    bool enabled = false;
    // Available to every user.
    bool isGlobal = false;
    // Provided by the service rather than by a user.
    bool isSystem = false;
    // The OAuth client is registered statically.
    bool hasStaticClient = false;
    std::optional<QString> iconUrl = {};

    bool operator==(const SystemMcpProvider&) const = default;
};

// The registration of an MCP server the user enters. `clientSecret` is a secret: it never goes
// into a log, a crash report or a plain store.
struct SystemMcpRegistration
{
    QString providerKey = {};
    QString displayName = {};
    QString mcpServerUrl = {};
    std::optional<QString> authType = {};
    std::optional<QString> headerName = {};
    std::optional<QString> valuePrefix = {};
    std::optional<QString> iconUrl = {};
    bool isGlobal = false;
    std::optional<QString> clientId = {};
    std::optional<QString> clientSecret = {};
    std::optional<QString> scope = {};

    bool operator==(const SystemMcpRegistration&) const = default;
};

} // namespace ondrel
