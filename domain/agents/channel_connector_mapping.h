#pragma once

#include "domain/agents/agent_enums.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

// One tool a connector offers.
struct ConnectorTool
{
    QString name = {};
    ToolAccess access = ToolAccess::unknown;
    std::optional<QString> description = {};

    bool operator==(const ConnectorTool&) const = default;
};

// The settings of one connector account in one conversation.
struct ChannelConnectorMapping
{
    QString id = {};
    QString connectorAccountId = {};
    ConnectorWritePolicy writePolicy = ConnectorWritePolicy::confirm;
    QStringList enabledTools = {};
    QStringList autoApprovedTools = {};

    bool isAutoApproved(const QString& toolName) const
    {
        return autoApprovedTools.contains(toolName);
    }

    bool operator==(const ChannelConnectorMapping&) const = default;
};

// A tool as an agent's tool list shows it, with the connector that provides it.
struct AgentTool
{
    QString tool = {};
    QString accountId = {};
    QString provider = {};
    QString displayName = {};
    ToolAccess access = ToolAccess::unknown;
    bool enabled = false;
    std::optional<ConnectorWritePolicy> writePolicy = {};
    bool autoApproved = false;

    bool operator==(const AgentTool&) const = default;
};

} // namespace ondrel
