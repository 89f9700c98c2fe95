#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The name a direct message takes when it becomes a named conversation.
#define ONDREL_WIRE_FIELDS_ConvertDmIntoNamedConversationDto(F)                                    \
    F(QString, nameValue, "name", required)
ONDREL_WIRE_RECORD(ConvertDmIntoNamedConversationDto)

} // namespace ondrel::api_client
