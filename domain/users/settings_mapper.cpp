#include "domain/users/settings_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

SettingsMap SettingsMapper::fromSwagger(const QList<SwaggerSetting>& settings)
{
    SettingsMap map;
    for (const SwaggerSetting& setting : settings) {
        map.set(
            permissionValueFromString(setting.permission),
            {.value = setting.value, .reason = reasonFromName(setting.reason.value_or(QString()))});
    }
    return map;
}

SettingsMap SettingsMapperV2::fromSwagger(const QList<SwaggerSetting>& settings)
{
    SettingsMap map;
    for (const SwaggerSetting& setting : settings) {
        const QString name = setting.reason.value_or(QString()).split(QLatin1Char('.')).last();
        map.set(permissionValueFromString(setting.permission),
                {.value = setting.value, .reason = reasonFromName(name)});
    }
    return map;
}

json::Json SettingsMapper::toSembast(const SettingsMap& settings)
{
    json::Json out = json::object();
    for (const auto& [key, setting] : settings.entries()) {
        json::Json member = json::object();
        json::put(member, "value", setting.value);
        json::put(member, "reason", enumToText(kReasonNames, setting.reason));
        out[permissionValueText(key).toStdString()] = std::move(member);
    }
    return out;
}

Result<SettingsMap> SettingsMapper::fromSembast(const json::Json& stored)
{
    SettingsMap map;
    if (stored.is_null()) {
        return map;
    }
    json::JsonReader top(stored, QStringLiteral("settings"));
    if (!top.ok()) {
        return top.finish(map);
    }
    for (const auto& [key, member] : stored.items()) {
        const QString permission = QString::fromStdString(key);
        json::JsonReader r(member, QStringLiteral("setting \"%1\"").arg(permission));
        const bool value = r.boolean("value");
        const QString reason = r.string("reason");
        if (!r.ok()) {
            return failure(*r.error());
        }
        map.set(permissionValueFromString(permission),
                {.value = value, .reason = reasonFromName(reason)});
    }
    return map;
}

} // namespace ondrel
