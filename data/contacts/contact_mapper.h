#pragma once

#include "domain/contacts/contact.h"
#include "domain/contacts/contact_lookup_info.h"
#include "domain/contacts/contact_profile.h"
#include "domain/core/json_utils.h"
#include "second_api_client/models/contact.h"
#include "second_api_client/models/contact_lookup_info.h"
#include "second_api_client/models/public_contact_info.h"
#include "second_api_client/models/user_profile_v3.h"

#include <QList>

namespace ondrel {

// Contacts between the service's records and the domain, and between a `Contact` and its record
// map: the sixteen keys "userId", "firstName", "lastName", "imageUrl", "workspaceIds",
// "workspaceRoles", "isPhoneContact", "hasOndrelAccount", "primaryIdentity",
// "optionalIdentities", "phoneContactIdentifier", "phoneContactCustomName", "lastUpdatedAt",
// "userType", "lastSeenAt", "timezoneOffsetMinutes", always all written, in this order. The
// contacts table's columns are that map's values, so the row and the earlier document store keep
// one encoding. Times are whole milliseconds since the epoch (rounded down), read back as local
// times. Pure conversions.
class ContactMapper
{
public:
    // A missing image is the default avatar; an unknown user type is a user. A service contact
    // has an account and is no phone contact.
    static Contact fromSwaggerContact(const second_api_client::Contact& contact);
    static QList<Contact>
    fromSwaggerListContact(const wire::List<second_api_client::Contact>& contacts);
    // Only the id, the entries and the chat handle (the first personal link) are known.
    static ContactProfile fromSwaggerUserProfileV3(const second_api_client::UserProfileV3& profile);
    // A missing image stays missing.
    static PublicContactInfo
    fromSwaggerPublicContactInfo(const QString& userId,
                                 const second_api_client::PublicContactInfo& contact);
    static ContactLookupInfo toDomain(const second_api_client::ContactLookupInfo& info);

    static json::Json toSembast(const Contact& contact);
    // Fails on a required key that is missing or of another kind, and on a user or identity type
    // name outside its enum.
    static Result<Contact> fromSembast(const json::Json& map);
    // "type" (the type's name), "value", "label" (text or null).
    static json::Json contactIdentityToSembast(const ContactIdentity& identity);
    static Result<ContactIdentity> contactIdentityFromSembast(const json::Json& map);
};

} // namespace ondrel
