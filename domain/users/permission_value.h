#pragma once

#include "domain/core/enum_table.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace ondrel {

// One permission of a workspace or conversation. The texts are the service's; note the plural
// "add-channels-workspace" and "view-guests-workspace", and "-channel" for conversations.
enum class PermissionValue {
    AddMembersWorkspace,
    EditDescriptionWorkspace,
    EditNameWorkspace,
    AddChannelWorkspace,
    EditImageWorkspace,
    CanDeleteWorkspace,
    CanLeaveWorkspace,
    ViewAdminsWorkspace,
    ViewGuestWorkspace,
    ViewMembersWorkspace,
    CanLeaveConversation,
    AddMembersConversation,
    ViewMembersConversation,
    ViewGuestsConversation,
    EditImageConversation,
    EditNameConversation,
    EditDescriptionConversation,
    CanDeleteConversation,
    ViewDescriptionConversation,
    ViewIsPrivateConversation,
    RemoveMembersConversation,
    CanSendMessagesConversation,
    EditVisibilityConversation,
    Unknown,
};

inline constexpr EnumTable<PermissionValue, 23> kPermissionValueTexts{{
    {PermissionValue::AddMembersWorkspace, "add-members-workspace"},
    {PermissionValue::EditDescriptionWorkspace, "edit-description-workspace"},
    {PermissionValue::EditNameWorkspace, "edit-name-workspace"},
    {PermissionValue::AddChannelWorkspace, "add-channels-workspace"},
    {PermissionValue::EditImageWorkspace, "edit-image-workspace"},
    {PermissionValue::CanDeleteWorkspace, "can-delete-workspace"},
    {PermissionValue::CanLeaveWorkspace, "can-leave-workspace"},
    {PermissionValue::ViewAdminsWorkspace, "view-admins-workspace"},
    {PermissionValue::ViewGuestWorkspace, "view-guests-workspace"},
    {PermissionValue::ViewMembersWorkspace, "view-members-workspace"},
    {PermissionValue::CanLeaveConversation, "can-leave-channel"},
    {PermissionValue::AddMembersConversation, "add-members-channel"},
    {PermissionValue::ViewMembersConversation, "view-members-channel"},
    {PermissionValue::ViewGuestsConversation, "view-guests-channel"},
    {PermissionValue::EditImageConversation, "edit-image-channel"},
    {PermissionValue::EditNameConversation, "edit-name-channel"},
    {PermissionValue::EditDescriptionConversation, "edit-description-channel"},
    {PermissionValue::CanDeleteConversation, "can-delete-channel"},
    {PermissionValue::ViewDescriptionConversation, "view-description-channel"},
    {PermissionValue::ViewIsPrivateConversation, "view-isprivate-channel"},
    {PermissionValue::RemoveMembersConversation, "remove-members-channel"},
    {PermissionValue::CanSendMessagesConversation, "can-send-messages-channel"},
    {PermissionValue::EditVisibilityConversation, "edit-visibility-channel"},
}};

// Exact match (case and hyphens matter); any other text is `Unknown`.
PermissionValue permissionValueFromString(QStringView text);
// The service text; `Unknown` writes "unknown", which is none of the known texts.
QString permissionValueText(PermissionValue value);

// What decided a permission's value.
enum class Reason { systemLimitation, quotaExceeded, userPermission };

inline constexpr EnumTable<Reason, 3> kReasonNames{{
    {Reason::systemLimitation, "systemLimitation"},
    {Reason::quotaExceeded, "quotaExceeded"},
    {Reason::userPermission, "userPermission"},
}};

// Any text other than the first two names (an unknown one included) is `userPermission`.
Reason reasonFromName(QStringView name);

struct OndrelSettingValue
{
    bool value = false;
    Reason reason = Reason::userPermission;

    bool operator==(const OndrelSettingValue&) const = default;
};

// The permission settings of a workspace or conversation, in insertion order. Setting a
// permission that is already there replaces its value in place, so several unrecognised texts of
// one answer end as one `Unknown` entry holding the last value.
class SettingsMap
{
public:
    using Entry = std::pair<PermissionValue, OndrelSettingValue>;

    void set(PermissionValue key, OndrelSettingValue value);
    std::optional<OndrelSettingValue> value(PermissionValue key) const;
    bool contains(PermissionValue key) const { return value(key).has_value(); }
    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Same keys with equal values; the order takes no part.
    bool operator==(const SettingsMap& other) const;

private:
    QList<Entry> m_entries = {};
};

} // namespace ondrel
