#pragma once

#include "domain/contacts/contact_identity.h"
#include "domain/core/json_utils.h"
#include "domain/users/role_assignment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ondrel {

enum class ConversationInviteStatus { sending, sent, error };
inline constexpr EnumTable<ConversationInviteStatus, 3> kConversationInviteStatusNames{{
    {ConversationInviteStatus::sending, "sending"},
    {ConversationInviteStatus::sent, "sent"},
    {ConversationInviteStatus::error, "error"},
}};

// One person picked in a people picker, to be added to a conversation, a workspace or a shared
// voice memo.
struct ConversationInvite
{
    // First name, a space, last name.
    QString name = {};
    // The e-mail address, phone number or user id that identifies the invitee.
    QString uniqueValue = {};
    UniqueValueType valueType = UniqueValueType::userGuid;
    QString imageUrl = {};
    QStringList workspaceIds = {};
    // The address-book entry the invitee came from.
    std::optional<QString> phoneContactIdentifier = {};
    std::optional<ConversationInviteStatus> status = {};
    std::optional<bool> isPhoneContact = {};
    std::optional<bool> hasOndrelAccount = {};
    Role role = Role::member;
    // The invitee's other addresses and numbers; they take no part in equality.
    QList<ContactIdentity> optionalIdentities = {};
    // False for a placeholder that could not be resolved to a person.
    bool isValid = true;
    // The invitee's user id when it is known apart from `uniqueValue`.
    std::optional<QString> ondrelUserIdOverride = {};

    struct Changes
    {
        std::optional<Role> role = {};
        std::optional<ConversationInviteStatus> status = {};
    };
    ConversationInvite copyWith(const Changes& changes) const;

    // The part of the name before the first space (the whole name without one).
    QString firstName() const;
    // Everything after the first space; absent when the name has none.
    std::optional<QString> lastName() const;
    bool isDefaultFirstName() const;
    bool isDefaultLastName() const;
    bool isDefaultSystemName() const { return isDefaultFirstName() || isDefaultLastName(); }
    // The override, else the unique value of a user-id invite, else absent.
    std::optional<QString> ondrelUserId() const;

    // The second REST client's role assignment: "value_type", "unique_value", "role" (its name,
    // null for `unknown`) and "required_for_active_span" true.
    json::Json toSwaggerRoleAssignment() const;
    static json::Json toSwaggerRoleAssignmentList(const QList<ConversationInvite>& invites);

    bool operator==(const ConversationInvite& other) const;
};

} // namespace ondrel
