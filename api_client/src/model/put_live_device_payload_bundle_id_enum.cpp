#include "api_client/src/model/put_live_device_payload_bundle_id_enum.h"

#include <string>

// Set by api_client/CMakeLists.txt on this file alone.
#ifndef ONDREL_LIVE_APP_BUNDLE_ID
#error "ONDREL_LIVE_APP_BUNDLE_ID names the production app's bundle id"
#endif

namespace ondrel::api_client {

const char* liveAppBundleId()
{
    return ONDREL_LIVE_APP_BUNDLE_ID;
}

const char* liveQaAppBundleId()
{
    static const std::string qa = std::string(liveAppBundleId()) + "-qa";
    return qa.c_str();
}

ONDREL_WIRE_ENUM_DEFINE(PutLiveDevicePayloadBundleIdEnum)
} // namespace ondrel::api_client
