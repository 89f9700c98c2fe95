#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The store bundle id of the production app. A deployment setting (the build's
// ONDREL_LIVE_APP_BUNDLE_ID), not a constant of the code; UTF-8, alive for the whole process.
const char* liveAppBundleId();
// The same id followed by "-qa": the build that testers install.
const char* liveQaAppBundleId();

// Which build of the app registers a device for live mode; the wire texts are the deployment's
// two bundle ids.
#define ONDREL_WIRE_VALUES_PutLiveDevicePayloadBundleIdEnum(V)                                     \
    V(productionApp, liveAppBundleId())                                                            \
    V(qaApp, liveQaAppBundleId())
ONDREL_WIRE_ENUM(PutLiveDevicePayloadBundleIdEnum)

} // namespace ondrel::api_client
