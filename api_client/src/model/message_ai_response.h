#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A reference from a version-6 message to an AI response made from it, with the prompt used.
#define ONDREL_WIRE_FIELDS_MessageAIResponse(F)                                                    \
    F(QString, id, "id", required)                                                                 \
    F(QString, promptId, "prompt_id", required)
ONDREL_WIRE_RECORD(MessageAIResponse)

} // namespace ondrel::api_client
