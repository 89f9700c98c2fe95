#pragma once

#include "domain/users/user_profile_entry.h"
#include "second_api_client/models/user_entry_dto.h"

#include <QList>

namespace ondrel {

// Conversions of the service's user records into the domain's. Pure functions.
class UserMapper
{
public:
    // The group as its lower-case value name ("callme", "emailme", "other", ...; the unknown
    // group gives none), the mask as a whole number (a fraction dropped).
    static UserProfileEntry fromSwaggerUserEntryDto(const second_api_client::UserEntryDto& entry);
    static QList<UserProfileEntry>
    fromSwaggerUserEntryDtoList(const wire::List<second_api_client::UserEntryDto>& entries);
};

} // namespace ondrel
