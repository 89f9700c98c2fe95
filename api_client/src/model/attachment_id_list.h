#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A list of attachment ids; absent, it reads as empty.
#define ONDREL_WIRE_FIELDS_AttachmentIdList(F) F(wire::List<QString>, ids, "ids", always)
ONDREL_WIRE_RECORD(AttachmentIdList)

} // namespace ondrel::api_client
