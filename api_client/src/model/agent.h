#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// An agent account as the service returns it.
#define ONDREL_WIRE_FIELDS_Agent(F)                                                                \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, username, "username", required)                                                     \
    F(QString, creatorId, "creator_id", required)                                                  \
    F(QString, imageUrl, "image_url", optional)                                                    \
    F(QString, voiceId, "voice_id", optional)                                                      \
    F(DateTime, createdAt, "created_at", required)                                                 \
    F(DateTime, lastUpdatedAt, "last_updated_at", required)
ONDREL_WIRE_RECORD(Agent)

} // namespace ondrel::api_client
