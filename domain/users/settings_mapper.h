#pragma once

#include "domain/core/json_utils.h"
#include "domain/users/permission_value.h"

namespace ondrel {

// One permission as a REST client's settings model gives it.
struct SwaggerSetting
{
    QString permission = {};
    bool value = false;
    // The second client sends the reason's name; the first an enum value whose name may be
    // qualified ("Reason.quotaExceeded").
    std::optional<QString> reason = {};
};

// Builds settings maps from the second REST client's models, and writes and reads the stored
// form that the conversation and workspace stores keep:
//   {"can-send-messages-channel": {"value": true, "reason": "userPermission"}, ...}
class SettingsMapper
{
public:
    static SettingsMap fromSwagger(const QList<SwaggerSetting>& settings);
    static json::Json toSembast(const SettingsMap& settings);
    // A null value gives an empty map. A member whose "value" is not a boolean or whose "reason"
    // is missing or not a text fails the whole read; no partial map is returned.
    static Result<SettingsMap> fromSembast(const json::Json& stored);
};

// The same for the first REST client's models, whose reason is a qualified enum name.
class SettingsMapperV2
{
public:
    static SettingsMap fromSwagger(const QList<SwaggerSetting>& settings);
};

} // namespace ondrel
