#pragma once

#include "api_client/src/model/request_attachment.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The attachments added to one message; the list is written even when empty.
#define ONDREL_WIRE_FIELDS_AddAttachments(F)                                                       \
    F(wire::List<RequestAttachment>, attachments, "attachments", always)
ONDREL_WIRE_RECORD(AddAttachments)

} // namespace ondrel::api_client
