#pragma once

#include "api_client/src/model/live_scan_mode.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A change to the watched conversations: only what is set is written, an empty list included.
#define ONDREL_WIRE_FIELDS_UpdateLiveScanPayload(F)                                                \
    F(LiveScanMode, mode, "mode", optional)                                                        \
    F(bool, includeDirectMessages, "include_direct_messages", optional)                            \
    F(wire::List<QString>, conversationIds, "conversation_ids", optional)
ONDREL_WIRE_RECORD(UpdateLiveScanPayload)

} // namespace ondrel::api_client
