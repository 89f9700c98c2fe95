#pragma once

#include "domain/core/date_time.h"
#include "domain/core/enum_table.h"

#include <QString>
#include <optional>

namespace ondrel {

// The kind of object an entry of the change log is about. Texts the service adds later read as
// `unknown`.
enum class UpdateResource {
    workspace,
    channel,
    folder,
    message,
    user,
    label,
    channelMembership,
    workspaceMembership,
    aiPrompt,
    liveSettings,
    unknown,
};

inline constexpr EnumTable<UpdateResource, 10> kUpdateResourceWireTexts{{
    {UpdateResource::workspace, "workspace"},
    {UpdateResource::channel, "channel"},
    {UpdateResource::folder, "folder"},
    {UpdateResource::message, "message"},
    {UpdateResource::user, "user"},
    {UpdateResource::label, "label"},
    {UpdateResource::channelMembership, "channel_membership"},
    {UpdateResource::workspaceMembership, "workspace_membership"},
    {UpdateResource::aiPrompt, "ai_prompt"},
    {UpdateResource::liveSettings, "live_settings"},
}};

enum class UpdateAction { created, updated, deleted, added, removed, unknown };

inline constexpr EnumTable<UpdateAction, 5> kUpdateActionWireTexts{{
    {UpdateAction::created, "created"},
    {UpdateAction::updated, "updated"},
    {UpdateAction::deleted, "deleted"},
    {UpdateAction::added, "added"},
    {UpdateAction::removed, "removed"},
}};

// The wire text's value; any other text is `unknown`.
UpdateResource updateResourceFromWire(QStringView text);
UpdateAction updateActionFromWire(QStringView text);
// The value's name ("channelMembership"), for log lines.
QString updateResourceName(UpdateResource resource);

// One entry of the service's change log. Built only by the feed mapper; the sync de-duplicates
// entries by `id`.
struct Update
{
    QString id = {};
    DateTime date = {};
    std::optional<QString> workspaceId = {};
    std::optional<QString> channelId = {};
    UpdateResource resource = UpdateResource::unknown;
    UpdateAction action = UpdateAction::unknown;
    // The changed object; for membership and user entries the user's id.
    QString objectId = {};
};

} // namespace ondrel
