#pragma once

#include "domain/core/enum_table.h"
#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"

#include <QString>
#include <optional>

namespace ondrel {

// What happens to a label on a message as it is heard.
enum class LabelBehavior { removeOnListenStart, removeWhenHeard, persistent, unknown };
inline constexpr EnumTable<LabelBehavior, 4> kLabelBehaviorNames{{
    {LabelBehavior::removeOnListenStart, "removeOnListenStart"},
    {LabelBehavior::removeWhenHeard, "removeWhenHeard"},
    {LabelBehavior::persistent, "persistent"},
    {LabelBehavior::unknown, "unknown"},
}};

enum class LabelType { personal, workspace, system, reaction, unknown };
inline constexpr EnumTable<LabelType, 5> kLabelTypeNames{{
    {LabelType::personal, "personal"},
    {LabelType::workspace, "workspace"},
    {LabelType::system, "system"},
    {LabelType::reaction, "reaction"},
    {LabelType::unknown, "unknown"},
}};

// A label users put on messages; the playlists show messages by label.
struct Label
{
    QString id = {};
    QString name = {};
    LabelBehavior behavior = LabelBehavior::persistent;
    LabelType type = LabelType::personal;
    // The workspace of a workspace label.
    std::optional<QString> spaceId = {};
    QString creatorId = {};
    std::optional<QString> imageUrl = {};
    bool automaticPlaylist = false;

    struct Changes
    {
        std::optional<bool> automaticPlaylist = {};
    };
    Label copyWith(const Changes& changes) const;

    // A personal label by its creator only; a workspace label by an administrator or owner of its
    // workspace; system, reaction and unknown labels by nobody.
    bool isManageableBy(const QString& userId, bool isWorkspaceAdminOrOwner) const;
    // Personal labels apply everywhere, workspace labels in their own workspace only.
    bool isApplicableTo(const QString& workspaceId) const;

    // The stored form: "id", "name", "behavior", "type", "space_id", "creator_id", "image_url",
    // "automatic_playlist"; enums by value name.
    json::Json toJson() const;
    static Result<Label> fromJson(const json::Json& value);

    bool operator==(const Label&) const = default;
};

} // namespace ondrel
