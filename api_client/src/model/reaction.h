#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One kind of reaction that the service offers; the id is under "id", not "_id".
#define ONDREL_WIRE_FIELDS_Reaction(F)                                                             \
    F(QString, id, "id", required)                                                                 \
    F(QString, nameValue, "name", required)                                                        \
    F(QString, imageUrl, "image_url", required)                                                    \
    F(QString, code, "code", required)                                                             \
    F(QString, reactionTts, "reaction_tts", required)
ONDREL_WIRE_RECORD(Reaction)

} // namespace ondrel::api_client
