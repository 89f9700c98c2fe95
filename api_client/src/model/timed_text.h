#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One time-coded piece of a message text: the words and their span in milliseconds from the start
// of the audio.
#define ONDREL_WIRE_FIELDS_TimedText(F)                                                            \
    F(QString, t, "t", required)                                                                   \
    F(wire::Number, s, "s", required)                                                              \
    F(wire::Number, e, "e", required)
ONDREL_WIRE_RECORD(TimedText)

} // namespace ondrel::api_client
