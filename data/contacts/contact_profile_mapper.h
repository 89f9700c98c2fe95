#pragma once

#include "domain/contacts/contact_profile.h"
#include "domain/core/json_utils.h"

namespace ondrel {

class Clock;

// Another user's profile page as the document store keeps it: "id", "firstName", "lastName",
// "image", "settings", "email", "phone", "chatHandle", "timezoneOffsetMinutes", "lastSeenTs" and
// "lastUpdatedAt" (the time of writing) always, then "identities", "entries" and "statistics"
// only when the profile has them. Identities are the `UserIdentity` maps, entries
// "entryGuid", "groupCd", "typeCd", "labelTxt", "valueTxt", "alsoSupportsMask". Pure
// conversions but for the clock.
class ContactProfileMapper
{
public:
    static json::Json toSembast(const ContactProfile& profile, const Clock& clock);
    // Needs a text "id" and "firstName"; "lastUpdatedAt" is not read. An identity whose
    // "isVerified" is null or missing reads with that field unset.
    static Result<ContactProfile> fromSembast(const json::Json& map);
};

} // namespace ondrel
