#pragma once

#include "api_client/src/model/get_user_ids_by_reverse_lookup_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A reverse look-up of users by e-mail addresses, phone numbers or names. Each list is written
// only once set; a set empty list is written as `[]`.
#define ONDREL_WIRE_FIELDS_GetUserIdsByReverseLookup(F)                                            \
    F(GetUserIdsByReverseLookupTypeEnum, type, "type", required)                                   \
    F(wire::List<QString>, emails, "emails", optional)                                             \
    F(wire::List<QString>, phones, "phones", optional)                                             \
    F(wire::List<QString>, names, "names", optional)
ONDREL_WIRE_RECORD(GetUserIdsByReverseLookup)

} // namespace ondrel::api_client
