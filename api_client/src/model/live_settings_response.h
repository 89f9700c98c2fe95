#pragma once

#include "api_client/src/model/live_scan_response.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The user's live-mode settings: the default conversation, which conversations are watched, and
// the last change.
#define ONDREL_WIRE_FIELDS_LiveSettingsResponse(F)                                                 \
    F(QString, defaultConversationId, "default_conversation_id", requiredNullable)                 \
    F(LiveScanResponse, scan, "scan", required)                                                    \
    F(DateTime, updatedAt, "updated_at", requiredNullable)                                         \
    F(QString, updatedByDeviceId, "updated_by_device_id", requiredNullable)
ONDREL_WIRE_RECORD(LiveSettingsResponse)

} // namespace ondrel::api_client
