#include "domain/library/label.h"

#include <nlohmann/json.hpp>

namespace ondrel {

Label Label::copyWith(const Changes& changes) const
{
    Label copy = *this;
    copy.automaticPlaylist = pick(changes.automaticPlaylist, automaticPlaylist);
    return copy;
}

bool Label::isManageableBy(const QString& userId, bool isWorkspaceAdminOrOwner) const
{
    switch (type) {
    case LabelType::personal:
        return creatorId == userId;
    case LabelType::workspace:
        return isWorkspaceAdminOrOwner;
    case LabelType::system:
    case LabelType::reaction:
    case LabelType::unknown:
        return false;
    }
    return false;
}

bool Label::isApplicableTo(const QString& workspaceId) const
{
    switch (type) {
    case LabelType::personal:
        return true;
    case LabelType::workspace:
        return spaceId.has_value() && *spaceId == workspaceId;
    default:
        return false;
    }
}

json::Json Label::toJson() const
{
    json::Json out = json::object();
    json::put(out, "id", id);
    json::put(out, "name", name);
    json::putEnum(out, "behavior", kLabelBehaviorNames, behavior);
    json::putEnum(out, "type", kLabelTypeNames, type);
    json::put(out, "space_id", spaceId);
    json::put(out, "creator_id", creatorId);
    json::put(out, "image_url", imageUrl);
    json::put(out, "automatic_playlist", automaticPlaylist);
    return out;
}

Result<Label> Label::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("Label"));
    Label label{
        .id = r.string("id"),
        .name = r.string("name"),
        .behavior = r.enumValue("behavior", kLabelBehaviorNames),
        .type = r.enumValue("type", kLabelTypeNames),
        .spaceId = r.optString("space_id"),
        .creatorId = r.string("creator_id"),
        .imageUrl = r.optString("image_url"),
        .automaticPlaylist = r.boolean("automatic_playlist"),
    };
    return r.finish(std::move(label));
}

} // namespace ondrel
