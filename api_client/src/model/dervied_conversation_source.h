#pragma once

#include "api_client/src/model/dervied_conversation_source_type.h"
#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// One source of a derived conversation: an identifier and the kind of thing it identifies.
// The misspelt name is the registry name the service family knows.
#define ONDREL_WIRE_FIELDS_DerviedConversationSource(F)                                            \
    F(DerviedConversationSourceType, type, "type", required)                                       \
    F(QString, value, "value", required)
ONDREL_WIRE_RECORD(DerviedConversationSource)

} // namespace ondrel::api_client
