#include "data/contacts/contact_mapper.h"

#include "data/contacts/user_mapper.h"
#include "domain/users/profile_settings.h"
#include "domain/workspaces/workspace_role_mapper.h"

#include <nlohmann/json.hpp>

namespace ondrel {

namespace {

// The role's value name; the service's unrecognised role keeps the codec's name for it.
QString roleNameOf(second_api_client::WorkspaceRoleRole role)
{
    using Role = second_api_client::WorkspaceRoleRole;
    switch (role) {
    case Role::admin:
        return QStringLiteral("admin");
    case Role::owner:
        return QStringLiteral("owner");
    case Role::creator:
        return QStringLiteral("creator");
    case Role::member:
        return QStringLiteral("member");
    case Role::guest:
        return QStringLiteral("guest");
    default:
        return QStringLiteral("swaggerGeneratedUnknown");
    }
}

WorkspaceRole workspaceRoleFromSwagger(const second_api_client::WorkspaceRole& role)
{
    return WorkspaceRole{.workspaceId = role.workspaceId(),
                         .role = roleNameOf(role.role()),
                         .joinedAt = role.joinedAt(),
                         .sortOrder = role.sortOrder()};
}

std::optional<qint64> millisecondsOf(const std::optional<DateTime>& time)
{
    return time ? std::optional<qint64>(time->millisecondsSinceEpoch()) : std::nullopt;
}

std::optional<DateTime> localTimeOf(std::optional<qint64> milliseconds)
{
    return milliseconds
               ? std::optional<DateTime>(DateTime::fromMillisecondsSinceEpoch(*milliseconds))
               : std::nullopt;
}

} // namespace

Contact ContactMapper::fromSwaggerContact(const second_api_client::Contact& contact)
{
    QList<WorkspaceRole> roles;
    for (const second_api_client::WorkspaceRole& role : contact.workspaceRoles()) {
        roles.append(workspaceRoleFromSwagger(role));
    }
    QStringList workspaceIds;
    for (const QString& id : contact.workspaceGuids()) {
        workspaceIds.append(id);
    }
    Contact fields;
    fields.userId = contact.userGuid();
    fields.workspaceIds = workspaceIds;
    fields.workspaceRoles = roles;
    fields.isPhoneContact = false;
    fields.hasOndrelAccount = true;
    fields.lastUpdatedAt = contact.lastUpdatedAt();
    fields.userType = contact.userType() == second_api_client::ContactUserType::bot
                          ? ContactUserType::bot
                          : ContactUserType::user;
    return Contact::make(
        std::move(fields), contact.firstName(), contact.lastName(),
        contact.imageUrl().value_or(ProfileSettings::current()->defaultAvatarUrl()));
}

QList<Contact>
ContactMapper::fromSwaggerListContact(const wire::List<second_api_client::Contact>& contacts)
{
    QList<Contact> out;
    out.reserve(contacts.size());
    for (const second_api_client::Contact& contact : contacts) {
        out.append(fromSwaggerContact(contact));
    }
    return out;
}

ContactProfile
ContactMapper::fromSwaggerUserProfileV3(const second_api_client::UserProfileV3& profile)
{
    ContactProfile out;
    out.id = profile.userId();
    out.firstName = QString();
    out.lastName = QString();
    out.identities = QList<UserIdentity>();
    out.entries = UserMapper::fromSwaggerUserEntryDtoList(profile.entries());
    const auto links = profile.ondrelLinks();
    if (!links.isEmpty()) {
        out.chatHandle = links.at(0);
    }
    return out;
}

PublicContactInfo
ContactMapper::fromSwaggerPublicContactInfo(const QString& userId,
                                            const second_api_client::PublicContactInfo& contact)
{
    PublicContactInfo out;
    out.id = userId;
    out.firstName = contact.firstName();
    out.lastName = contact.lastName();
    out.imageUrl = contact.imageUrl();
    return out;
}

ContactLookupInfo ContactMapper::toDomain(const second_api_client::ContactLookupInfo& info)
{
    return ContactLookupInfo{.hashedValue = info.hashedValue(),
                             .existingUserId = info.existingUserId(),
                             .registeredForNotifications = info.registeredForNotifications()};
}

json::Json ContactMapper::contactIdentityToSembast(const ContactIdentity& identity)
{
    json::Json map = json::object();
    json::putEnum(map, "type", kContactIdentityTypeNames, identity.type);
    json::put(map, "value", identity.value);
    json::put(map, "label", identity.label);
    return map;
}

Result<ContactIdentity> ContactMapper::contactIdentityFromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("ContactIdentity"));
    ContactIdentity identity{.type = r.enumValue("type", kContactIdentityTypeNames),
                             .value = r.string("value"),
                             .label = r.optString("label")};
    return r.finish(std::move(identity));
}

json::Json ContactMapper::toSembast(const Contact& contact)
{
    json::Json roles = json::Json::array();
    for (const WorkspaceRole& role : contact.workspaceRoles) {
        roles.push_back(WorkspaceRoleMapper::toSembast(role));
    }
    json::Json identities = json::Json::array();
    for (const ContactIdentity& identity : contact.optionalIdentities) {
        identities.push_back(contactIdentityToSembast(identity));
    }
    json::Json map = json::object();
    json::put(map, "userId", contact.userId);
    json::put(map, "firstName", contact.presentedFirstName());
    json::put(map, "lastName", contact.presentedLastName());
    json::put(map, "imageUrl", contact.displayImageUrl());
    json::put(map, "workspaceIds", contact.workspaceIds);
    json::put(map, "workspaceRoles", roles);
    json::put(map, "isPhoneContact", contact.isPhoneContact);
    json::put(map, "hasOndrelAccount", contact.hasOndrelAccount);
    json::put(map, "primaryIdentity",
              contact.primaryIdentity ? contactIdentityToSembast(*contact.primaryIdentity)
                                      : json::Json());
    json::put(map, "optionalIdentities", identities);
    json::put(map, "phoneContactIdentifier", contact.phoneContactIdentifier);
    json::put(map, "phoneContactCustomName", contact.phoneContactCustomName);
    json::put(map, "lastUpdatedAt", millisecondsOf(contact.lastUpdatedAt));
    json::putEnum(map, "userType", kContactUserTypeNames, contact.userType);
    json::put(map, "lastSeenAt", millisecondsOf(contact.lastSeenAt));
    json::put(map, "timezoneOffsetMinutes", contact.timezoneOffsetMinutes);
    return map;
}

Result<Contact> ContactMapper::fromSembast(const json::Json& map)
{
    json::JsonReader r(map, QStringLiteral("Contact"));
    const std::function<Result<WorkspaceRole>(const json::Json&)> readRole =
        &WorkspaceRoleMapper::fromSembast;
    const std::function<Result<ContactIdentity>(const json::Json&)> readIdentity =
        &ContactMapper::contactIdentityFromSembast;
    QList<WorkspaceRole> roles = r.recordList<WorkspaceRole>("workspaceRoles", readRole);
    QStringList workspaceIds = r.stringList("workspaceIds");
    const QString userId = r.string("userId");
    const QString firstName = r.string("firstName");
    const std::optional<QString> lastName = r.optString("lastName");
    const QString imageUrl = r.string("imageUrl");
    const bool isPhoneContact = r.boolean("isPhoneContact");
    const bool hasOndrelAccount = r.boolean("hasOndrelAccount");
    std::optional<ContactIdentity> primary =
        r.optRecord<ContactIdentity>("primaryIdentity", readIdentity);
    if (r.ok() && !r.has("optionalIdentities")) {
        r.fail(QStringLiteral("key \"optionalIdentities\" is missing"));
    }
    QList<ContactIdentity> optional =
        r.recordList<ContactIdentity>("optionalIdentities", readIdentity);
    const ContactUserType userType =
        r.optEnumValue("userType", kContactUserTypeNames).value_or(ContactUserType::user);
    Contact fields;
    fields.userId = userId;
    fields.workspaceIds = std::move(workspaceIds);
    fields.workspaceRoles = std::move(roles);
    fields.isPhoneContact = isPhoneContact;
    fields.hasOndrelAccount = hasOndrelAccount;
    fields.primaryIdentity = std::move(primary);
    fields.optionalIdentities = std::move(optional);
    fields.phoneContactIdentifier = r.optString("phoneContactIdentifier");
    fields.phoneContactCustomName = r.optString("phoneContactCustomName");
    fields.lastUpdatedAt = localTimeOf(r.optInteger("lastUpdatedAt"));
    fields.userType = userType;
    fields.lastSeenAt = localTimeOf(r.optInteger("lastSeenAt"));
    fields.timezoneOffsetMinutes = r.optInteger("timezoneOffsetMinutes");
    return r.finish(Contact::make(std::move(fields), firstName, lastName, imageUrl));
}

} // namespace ondrel
