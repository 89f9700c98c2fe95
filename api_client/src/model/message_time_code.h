#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One time-coded run of words in a version-6 message content; the span is in milliseconds from the
// start of the audio and may arrive as reals.
#define ONDREL_WIRE_FIELDS_MessageTimeCode(F)                                                      \
    F(QString, t, "t", required)                                                                   \
    F(wire::Number, s, "s", required)                                                              \
    F(wire::Number, e, "e", required)
ONDREL_WIRE_RECORD(MessageTimeCode)

} // namespace ondrel::api_client
