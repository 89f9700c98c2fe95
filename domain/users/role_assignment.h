#pragma once

#include "domain/core/json_utils.h"
#include "domain/users/collaborator.h"

namespace ondrel {

// The role a conversation invite or a role assignment asks for; wire texts equal the names.
enum class Role { guest, member, owner, creator, admin, unknown };

inline constexpr EnumTable<Role, 6> kRoleNames{{
    {Role::guest, "guest"},
    {Role::member, "member"},
    {Role::owner, "owner"},
    {Role::creator, "creator"},
    {Role::admin, "admin"},
    {Role::unknown, "unknown"},
}};

// The Role named like the collaborator role's wire text.
Role roleFromCollaboratorRole(CollaboratorRole role);

// What identifies an invitee; wire texts equal the names.
enum class UniqueValueType { emailAddress, phoneNumber, userGuid };

inline constexpr EnumTable<UniqueValueType, 3> kUniqueValueTypeNames{{
    {UniqueValueType::emailAddress, "emailAddress"},
    {UniqueValueType::phoneNumber, "phoneNumber"},
    {UniqueValueType::userGuid, "userGuid"},
}};

// Sent to the service when members' roles or their requiredness in a meeting change.
struct RoleAssignment
{
    UniqueValueType valueType = UniqueValueType::userGuid;
    QString uniqueValue = {};
    Role role = Role::member;
    bool requiredForActiveSpan = false;

    // All four keys, always: "value_type", "unique_value", "role", "required_for_active_span".
    json::Json toJson() const;
};

} // namespace ondrel
