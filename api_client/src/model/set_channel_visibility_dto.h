#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that sets a conversation's visibility, as plain text.
#define ONDREL_WIRE_FIELDS_SetChannelVisibilityDto(F)                                              \
    F(QString, id, "id", required)                                                                 \
    F(QString, visibility, "visibility", required)
ONDREL_WIRE_RECORD(SetChannelVisibilityDto)

} // namespace ondrel::api_client
