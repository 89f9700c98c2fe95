#pragma once

#include "api_client/src/model/ondrel_link.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A success flag around the preview record of a link page.
#define ONDREL_WIRE_FIELDS_OndrelLinkResponse(F)                                                   \
    F(bool, success, "success", required)                                                          \
    F(OndrelLink, data, "data", required)
ONDREL_WIRE_RECORD(OndrelLinkResponse)

} // namespace ondrel::api_client
