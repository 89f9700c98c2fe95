#pragma once

#include "api_client/src/model/update_live_scan_payload.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A change to the live-mode settings: only what is set is written. An unset default conversation
// is never written as null, so this body cannot clear it; clearing takes a body with an explicit
// null.
#define ONDREL_WIRE_FIELDS_UpdateLiveSettingsPayload(F)                                            \
    F(QString, defaultConversationId, "default_conversation_id", optionalNullable)                 \
    F(UpdateLiveScanPayload, scan, "scan", optional)
ONDREL_WIRE_RECORD(UpdateLiveSettingsPayload)

} // namespace ondrel::api_client
