#pragma once

#include "api_client/src/model/specified_access_type_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One entry of a share link's access list: a kind of target and the identities of that kind.
#define ONDREL_WIRE_FIELDS_SpecifiedAccess(F)                                                      \
    F(SpecifiedAccessTypeEnum, type, "type", required)                                             \
    F(wire::List<QString>, ids, "ids", always)
ONDREL_WIRE_RECORD(SpecifiedAccess)

} // namespace ondrel::api_client
