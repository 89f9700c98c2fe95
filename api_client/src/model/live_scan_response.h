#pragma once

#include "api_client/src/model/live_scan_mode.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The conversations that live mode watches, as the service reports them; the list is always
// written.
#define ONDREL_WIRE_FIELDS_LiveScanResponse(F)                                                     \
    F(LiveScanMode, mode, "mode", required)                                                        \
    F(bool, includeDirectMessages, "include_direct_messages", required)                            \
    F(wire::List<QString>, conversationIds, "conversation_ids", always)
ONDREL_WIRE_RECORD(LiveScanResponse)

} // namespace ondrel::api_client
