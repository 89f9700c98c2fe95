#include "domain/library/personalized_ondrel_link.h"

#include <nlohmann/json.hpp>

namespace ondrel {

PersonalizedOndrelLink PersonalizedOndrelLink::copyWith(const Changes& changes) const
{
    return PersonalizedOndrelLink{
        .workspaceGuid = pick(changes.workspaceGuid, workspaceGuid),
        .settings = pick(changes.settings, settings),
    };
}

json::Json PersonalizedOndrelLink::toJson() const
{
    json::Json out = json::object();
    json::put(out, "workspaceGuid", workspaceGuid);
    json::put(out, "settings", settings ? settings->json() : json::Json());
    return out;
}

Result<PersonalizedOndrelLink> PersonalizedOndrelLink::fromJson(const json::Json& value)
{
    json::JsonReader r(value, QStringLiteral("PersonalizedOndrelLink"));
    PersonalizedOndrelLink link{.workspaceGuid = r.optString("workspaceGuid")};
    if (const json::Json* settings = r.find("settings"); settings && r.ok()) {
        if (!settings->is_object()) {
            r.fail(QStringLiteral("key \"settings\" is not an object"));
        } else {
            link.settings = JsonValue(*settings);
        }
    }
    return r.finish(std::move(link));
}

} // namespace ondrel
