#pragma once

#include <QString>

namespace ondrel {

// The few fields of a stored conversation that counters need.
struct LightConversationData
{
    QString id = {};
    QString workspaceId = {};
    // 0 when the row has none.
    qint64 unreadCnt = 0;

    bool operator==(const LightConversationData&) const = default;
};

// A conversation the user could join.
struct AvailableConversation
{
    QString id = {};
    // 0 when absent.
    qint64 collaboratorCount = 0;

    bool operator==(const AvailableConversation&) const = default;
};

} // namespace ondrel
