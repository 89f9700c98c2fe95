#pragma once

#include "api_client/src/model/user_entry_dto.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A short profile of one user: the id, the profile entries and the user's links.
#define ONDREL_WIRE_FIELDS_UserProfileV3(F)                                                        \
    F(QString, userId, "user_id", required)                                                        \
    F(wire::List<UserEntryDto>, entries, "entries", always)                                        \
    F(wire::List<QString>, ondrelLinks, "ondrel_links", always)
ONDREL_WIRE_RECORD(UserProfileV3)

} // namespace ondrel::api_client
