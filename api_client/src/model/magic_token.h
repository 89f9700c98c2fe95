#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A magic link's one-time code and token (camel-case "magicToken"), both credentials never
// printed, and the code entries left.
#define ONDREL_WIRE_FIELDS_MagicToken(F)                                                           \
    F(QString, code, "code", required, wire::secret)                                               \
    F(QString, magicToken, "magicToken", required, wire::secret)                                   \
    F(wire::Number, attemptsLeft, "attempts_left", required)
ONDREL_WIRE_RECORD(MagicToken)

} // namespace ondrel::api_client
