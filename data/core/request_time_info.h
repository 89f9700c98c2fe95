#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace ondrel {

// Which incremental fetch a sync position belongs to.
enum class RequestTimeInfoType {
    none,
    recentMessages,
    updatedMessages,
    foldersUpdates,
    initialMessages,
    workspacesUpdates,
    updateChannels,
    contacts,
    notes,
    labels,
    aiPrompts,
    aiResponses,
    appUpdates,
    workspaceMembershipBackfill,
    channelMembershipBackfill,
};

inline constexpr EnumTable<RequestTimeInfoType, 15> kRequestTimeInfoTypeNames{{
    {RequestTimeInfoType::none, "none"},
    {RequestTimeInfoType::recentMessages, "recentMessages"},
    {RequestTimeInfoType::updatedMessages, "updatedMessages"},
    {RequestTimeInfoType::foldersUpdates, "foldersUpdates"},
    {RequestTimeInfoType::initialMessages, "initialMessages"},
    {RequestTimeInfoType::workspacesUpdates, "workspacesUpdates"},
    {RequestTimeInfoType::updateChannels, "updateChannels"},
    {RequestTimeInfoType::contacts, "contacts"},
    {RequestTimeInfoType::notes, "notes"},
    {RequestTimeInfoType::labels, "labels"},
    {RequestTimeInfoType::aiPrompts, "aiPrompts"},
    {RequestTimeInfoType::aiResponses, "aiResponses"},
    {RequestTimeInfoType::appUpdates, "appUpdates"},
    {RequestTimeInfoType::workspaceMembershipBackfill, "workspaceMembershipBackfill"},
    {RequestTimeInfoType::channelMembershipBackfill, "channelMembershipBackfill"},
}};

// "recentMessages", ...
QString requestTimeInfoTypeName(RequestTimeInfoType type);
// "RequestTimeInfoType.recentMessages", ...
QString toString(RequestTimeInfoType type);
std::optional<RequestTimeInfoType> requestTimeInfoTypeFromName(QStringView name);

// Where one incremental fetch stopped: the time of its last request that counts as done and, for
// paged feeds, the service's opaque paging cursor. A last request time of 0 or less counts as
// absent everywhere.
struct RequestTimeInfo
{
    // Chosen by the cursor's user: a user id, a conversation id or a fixed key ("contacts-sync").
    QString id;
    RequestTimeInfoType type = RequestTimeInfoType::none;
    // Milliseconds since the Unix epoch (UTC).
    std::optional<qint64> lastRequestTime;
    std::optional<QString> cursor;

    struct Changes
    {
        std::optional<QString> id = {};
        std::optional<RequestTimeInfoType> type = {};
        std::optional<Wrapped<qint64>> lastRequestTime = {};
        std::optional<Wrapped<QString>> cursor = {};
    };
    RequestTimeInfo copyWith(const Changes& changes) const;

    // id + "-" + the type's name: the storage key everywhere.
    QString dbId() const;
    bool hasCursor() const { return cursor && !cursor->isEmpty(); }
    // Whether a time is held; 0 or less counts as none.
    bool hasLastRequestTime() const { return lastRequestTime && *lastRequestTime > 0; }

    // {"id", "type", "lastRequestTime", "cursor"}, all four always written.
    nlohmann::ordered_json toJson() const;
    // "id" must be text and "type" a known name; "lastRequestTime" takes any number (truncated)
    // or null; "cursor" text or null.
    static Result<RequestTimeInfo> fromJson(const nlohmann::ordered_json& json);

    QString toString() const;

    friend bool operator==(const RequestTimeInfo&, const RequestTimeInfo&) = default;
};

} // namespace ondrel
