#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The service's record of one user. Only its leading plain fields are listed so far (the
// nested identity, settings, entry and environment records join with the user models); members
// not listed are ignored on read, as for any record.
#define ONDREL_WIRE_FIELDS_UserDto(F)                                                              \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, uuid, "uuid", required)                                                             \
    F(QString, firstName, "first_name", optionalNullable)                                          \
    F(QString, lastName, "last_name", optionalNullable)                                            \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, createdBy, "created_by", optionalNullable)                                          \
    F(QString, role, "role", optionalNullable)                                                     \
    F(wire::Number, createdTs, "created_ts", required)                                             \
    F(wire::Number, lastUpdatedTs, "last_updated_ts", required)                                    \
    F(wire::Number, lastSeenTs, "last_seen_ts", required)                                          \
    F(wire::Number, timezoneOffsetMinutes, "timezone_offset_minutes", required)                    \
    F(QString, isVerified, "is_verified", required)                                                \
    F(QString, phoneTxt, "phone_txt", optionalNullable)                                            \
    F(QString, emailTxt, "email_txt", optionalNullable)
ONDREL_WIRE_RECORD(UserDto)

} // namespace ondrel::api_client
