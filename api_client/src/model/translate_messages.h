#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for messages to be translated into a language.
#define ONDREL_WIRE_FIELDS_TranslateMessages(F)                                                    \
    F(wire::List<QString>, messageIds, "message_ids", always)                                      \
    F(QString, language, "language", required)
ONDREL_WIRE_RECORD(TranslateMessages)

} // namespace ondrel::api_client
