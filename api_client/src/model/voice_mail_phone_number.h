#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A number available for a voicemail line, with its display name and country; the keys are camel
// case.
#define ONDREL_WIRE_FIELDS_VoiceMailPhoneNumber(F)                                                 \
    F(QString, friendlyName, "friendlyName", required)                                             \
    F(QString, phoneNumber, "phoneNumber", required)                                               \
    F(QString, isoCountry, "isoCountry", required)
ONDREL_WIRE_RECORD(VoiceMailPhoneNumber)

} // namespace ondrel::api_client
