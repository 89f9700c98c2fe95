#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A request to run an AI prompt over message share links.
#define ONDREL_WIRE_FIELDS_CreateShareLinkAIResponse(F)                                            \
    F(QString, promptId, "prompt_id", required)                                                    \
    F(wire::List<QString>, shareLinkIds, "share_link_ids", always)                                 \
    F(QString, language, "language", optional)
ONDREL_WIRE_RECORD(CreateShareLinkAIResponse)

} // namespace ondrel::api_client
