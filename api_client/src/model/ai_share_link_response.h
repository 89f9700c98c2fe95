#pragma once

#include "api_client/src/model/response_by_language.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The result of running an AI prompt over message share links; every key is always written.
#define ONDREL_WIRE_FIELDS_AIShareLinkResponse(F)                                                  \
    F(QString, id, "id", required)                                                                 \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, promptId, "prompt_id", required)                                                    \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)                                        \
    F(wire::List<ResponseByLanguage>, responses, "responses", always)                              \
    F(wire::List<QString>, shareLinkIds, "share_link_ids", always)
ONDREL_WIRE_RECORD(AIShareLinkResponse)

} // namespace ondrel::api_client
