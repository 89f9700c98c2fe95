#include "domain/contacts/conversation_invite.h"

#include "domain/core/string_extensions.h"

#include <nlohmann/json.hpp>

namespace ondrel {

ConversationInvite ConversationInvite::copyWith(const Changes& changes) const
{
    ConversationInvite copy = *this;
    copy.role = pick(changes.role, role);
    if (changes.status) {
        copy.status = changes.status;
    }
    return copy;
}

QString ConversationInvite::firstName() const
{
    const qsizetype space = name.indexOf(u' ');
    return space < 0 ? name : name.left(space);
}

std::optional<QString> ConversationInvite::lastName() const
{
    const qsizetype space = name.indexOf(u' ');
    if (space < 0) {
        return std::nullopt;
    }
    return name.mid(space + 1);
}

bool ConversationInvite::isDefaultFirstName() const
{
    const QString first = firstName();
    return first.isEmpty() || first == u"Phone" || first == u"Email" || isValidPhoneFormat(first) ||
           isEmail(first);
}

bool ConversationInvite::isDefaultLastName() const
{
    const std::optional<QString> last = lastName();
    return !last || last->isEmpty() || *last == u"Phone" || *last == u"Email";
}

std::optional<QString> ConversationInvite::ondrelUserId() const
{
    if (ondrelUserIdOverride) {
        return ondrelUserIdOverride;
    }
    if (valueType == UniqueValueType::userGuid) {
        return uniqueValue;
    }
    return std::nullopt;
}

json::Json ConversationInvite::toSwaggerRoleAssignment() const
{
    json::Json out = json::object();
    json::putEnum(out, "value_type", kUniqueValueTypeNames, valueType);
    json::put(out, "unique_value", uniqueValue);
    if (role == Role::unknown) {
        json::put(out, "role", json::Json());
    } else {
        json::putEnum(out, "role", kRoleNames, role);
    }
    json::put(out, "required_for_active_span", true);
    return out;
}

json::Json ConversationInvite::toSwaggerRoleAssignmentList(const QList<ConversationInvite>& invites)
{
    json::Json list = json::Json::array();
    for (const ConversationInvite& invite : invites) {
        list.push_back(invite.toSwaggerRoleAssignment());
    }
    return list;
}

bool ConversationInvite::operator==(const ConversationInvite& other) const
{
    return name == other.name && uniqueValue == other.uniqueValue && valueType == other.valueType &&
           imageUrl == other.imageUrl && workspaceIds == other.workspaceIds &&
           phoneContactIdentifier == other.phoneContactIdentifier && status == other.status &&
           isPhoneContact == other.isPhoneContact && hasOndrelAccount == other.hasOndrelAccount &&
           role == other.role && isValid == other.isValid &&
           ondrelUserIdOverride == other.ondrelUserIdOverride;
}

} // namespace ondrel
