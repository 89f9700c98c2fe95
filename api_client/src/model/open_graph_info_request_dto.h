#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The address whose page metadata the link-preview lookup extracts.
#define ONDREL_WIRE_FIELDS_OpenGraphInfoRequestDto(F) F(QString, url, "url", required)
ONDREL_WIRE_RECORD(OpenGraphInfoRequestDto)

} // namespace ondrel::api_client
