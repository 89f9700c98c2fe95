#pragma once

#include "domain/core/json_utils.h"
#include "domain/core/result.h"
#include "domain/core/wrapped.h"
#include "domain/library/json_value.h"

#include <QString>
#include <optional>

namespace ondrel {

// The user's own customisation of their personal link in one workspace. The screens keep their
// choices ("source", "medium", "campaign", "wg", "vanity", "target", "personalize_url") in
// `settings`, a JSON object.
struct PersonalizedOndrelLink
{
    std::optional<QString> workspaceGuid = {};
    std::optional<JsonValue> settings = {};

    struct Changes
    {
        std::optional<Wrapped<QString>> workspaceGuid = {};
        std::optional<Wrapped<JsonValue>> settings = {};
    };
    PersonalizedOndrelLink copyWith(const Changes& changes) const;

    // {"workspaceGuid": text or null, "settings": the object unchanged or null}.
    json::Json toJson() const;
    // A key of another JSON kind fails the read.
    static Result<PersonalizedOndrelLink> fromJson(const json::Json& value);

    bool operator==(const PersonalizedOndrelLink&) const = default;
};

} // namespace ondrel
