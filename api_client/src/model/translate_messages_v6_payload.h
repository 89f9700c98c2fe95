#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// Asks for messages to be translated into a language; the ids go under "ids".
#define ONDREL_WIRE_FIELDS_TranslateMessagesV6Payload(F)                                           \
    F(wire::List<QString>, ids, "ids", always)                                                     \
    F(QString, language, "language", required)
ONDREL_WIRE_RECORD(TranslateMessagesV6Payload)

} // namespace ondrel::api_client
