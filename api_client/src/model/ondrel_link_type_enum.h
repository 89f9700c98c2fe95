#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The kind of a link page; the same texts as the workspace kinds.
#define ONDREL_WIRE_VALUES_OndrelLinkTypeEnum(V)                                                   \
    V(standard, "standard")                                                                        \
    V(webcontact, "webcontact")                                                                    \
    V(personallink, "personallink")
ONDREL_WIRE_ENUM(OndrelLinkTypeEnum)

} // namespace ondrel::api_client
