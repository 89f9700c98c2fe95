#pragma once

#include "api_client/src/model/notification_settings.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The fields of a change to the signed-in user; every field may be left out of the body.
#define ONDREL_WIRE_FIELDS_UpdateUser(F)                                                           \
    F(QString, firstName, "first_name", optionalNullable)                                          \
    F(QString, lastName, "last_name", optionalNullable)                                            \
    F(QString, imageUrl, "image_url", optionalNullable)                                            \
    F(bool, isVerified, "is_verified", optionalNullable)                                           \
    F(wire::Number, lastSeenTs, "last_seen_ts", optionalNullable)                                  \
    F(wire::Number, timezoneOffsetMinutes, "timezone_offset_minutes", optionalNullable)            \
    F(wire::Map<QString>, settings, "settings", optional)                                          \
    F(NotificationSettings, notificationSettings, "notification_settings", optionalNullable)
ONDREL_WIRE_RECORD(UpdateUser)

} // namespace ondrel::api_client
