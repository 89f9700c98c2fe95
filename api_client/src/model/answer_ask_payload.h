#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The answer to an ask: the chosen action and further values.
#define ONDREL_WIRE_FIELDS_AnswerAskPayload(F)                                                     \
    F(QString, actionId, "action_id", optional)                                                    \
    F(wire::Map<std::optional<wire::JsonValue>>, values, "values", optional)
ONDREL_WIRE_RECORD(AnswerAskPayload)

} // namespace ondrel::api_client
