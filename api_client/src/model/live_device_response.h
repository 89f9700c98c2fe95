#pragma once

#include "api_client/src/model/live_platform.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One device registered for live mode; all eight keys are written, the four nullable ones as null
// while unset. The bundle id is free text here.
#define ONDREL_WIRE_FIELDS_LiveDeviceResponse(F)                                                   \
    F(QString, deviceId, "device_id", required)                                                    \
    F(LivePlatform, platform, "platform", required)                                                \
    F(QString, bundleId, "bundle_id", requiredNullable)                                            \
    F(bool, isLive, "is_live", required)                                                           \
    F(DateTime, liveSince, "live_since", requiredNullable)                                         \
    F(DateTime, lastSeenAt, "last_seen_at", requiredNullable)                                      \
    F(DateTime, expiresAt, "expires_at", requiredNullable)                                         \
    F(bool, receivesPttPush, "receives_ptt_push", required)
ONDREL_WIRE_RECORD(LiveDeviceResponse)

} // namespace ondrel::api_client
