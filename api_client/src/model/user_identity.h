#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One identity under which a user is known to the service. `isVerified` is text ("Y" marks a
// verified identity), not a boolean.
#define ONDREL_WIRE_FIELDS_UserIdentity(F)                                                         \
    F(QString, userGuid, "user_guid", required)                                                    \
    F(QString, providerEmail, "provider_email", optionalNullable)                                  \
    F(QString, provider, "provider", optionalNullable)                                             \
    F(QString, providerUid, "provider_uid", optionalNullable)                                      \
    F(QString, imageUrl, "image_url", optionalNullable)                                            \
    F(QString, firstName, "first_name", optionalNullable)                                          \
    F(QString, lastName, "last_name", optionalNullable)                                            \
    F(QString, isVerified, "is_verified", required)                                                \
    F(QString, providerPhone, "provider_phone", optionalNullable)
ONDREL_WIRE_RECORD(UserIdentity)

} // namespace ondrel::api_client
