#pragma once

#include "domain/agents/agent_enums.h"

#include <QList>
#include <QString>
#include <optional>

namespace ondrel {

// How a connector account is exposed in one conversation.
struct ChannelConnectorExposure
{
    QString channelId = {};
    qint64 enabledToolsCount = 0;
    ConnectorWritePolicy writePolicy = ConnectorWritePolicy::confirm;

    bool operator==(const ChannelConnectorExposure&) const = default;
};

// Where a connector account is exposed.
struct ConnectorExposure
{
    QString accountId = {};
    QString provider = {};
    QString displayName = {};
    QList<ChannelConnectorExposure> channels = {};
    std::optional<QString> iconUrl = {};

    bool operator==(const ConnectorExposure&) const = default;
};

} // namespace ondrel
