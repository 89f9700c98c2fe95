#include "domain/users/permission_value.h"

namespace ondrel {

PermissionValue permissionValueFromString(QStringView text)
{
    return enumFromText(kPermissionValueTexts, text).value_or(PermissionValue::Unknown);
}

QString permissionValueText(PermissionValue value)
{
    if (value == PermissionValue::Unknown) {
        return QStringLiteral("unknown");
    }
    return enumToText(kPermissionValueTexts, value);
}

Reason reasonFromName(QStringView name)
{
    return enumFromText(kReasonNames, name).value_or(Reason::userPermission);
}

void SettingsMap::set(PermissionValue key, OndrelSettingValue value)
{
    for (Entry& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

std::optional<OndrelSettingValue> SettingsMap::value(PermissionValue key) const
{
    for (const Entry& entry : m_entries) {
        if (entry.first == key) {
            return entry.second;
        }
    }
    return std::nullopt;
}

bool SettingsMap::operator==(const SettingsMap& other) const
{
    if (size() != other.size()) {
        return false;
    }
    for (const Entry& entry : m_entries) {
        if (other.value(entry.first) != entry.second) {
            return false;
        }
    }
    return true;
}

} // namespace ondrel
