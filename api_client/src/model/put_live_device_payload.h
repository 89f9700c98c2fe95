#pragma once

#include "api_client/src/model/apns_environment.h"
#include "api_client/src/model/live_platform.h"
#include "api_client/src/model/put_live_device_payload_bundle_id_enum.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Registers a device for live mode with the push credentials that reach it. Only the platform is
// required; the two push tokens are credentials, hidden by the text form.
#define ONDREL_WIRE_FIELDS_PutLiveDevicePayload(F)                                                 \
    F(LivePlatform, platform, "platform", required)                                                \
    F(QString, appVersion, "app_version", optional)                                                \
    F(QString, pttPushToken, "ptt_push_token", optionalNullable, wire::secret)                     \
    F(QString, pttChannelId, "ptt_channel_id", optional)                                           \
    F(QString, fcmToken, "fcm_token", optionalNullable, wire::secret)                              \
    F(PutLiveDevicePayloadBundleIdEnum, bundleId, "bundle_id", optionalNullable)                   \
    F(ApnsEnvironment, apnsEnvironment, "apns_environment", optional)
ONDREL_WIRE_RECORD(PutLiveDevicePayload)

} // namespace ondrel::api_client
