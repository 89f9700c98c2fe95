#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The service's upload state of an attachment's file; the wire texts are capitalised.
#define ONDREL_WIRE_VALUES_AttachmentStatus(V)                                                     \
    V(initializing, "Initializing")                                                                \
    V(uploading, "Uploading")                                                                      \
    V(uploaded, "Uploaded")                                                                        \
    V(failed, "Failed")
ONDREL_WIRE_ENUM(AttachmentStatus)

} // namespace ondrel::api_client
