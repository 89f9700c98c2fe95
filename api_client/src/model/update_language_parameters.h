#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The ids of the catalogue languages the user understands.
#define ONDREL_WIRE_FIELDS_UpdateLanguageParameters(F)                                             \
    F(wire::List<QString>, languages, "languages", always)
ONDREL_WIRE_RECORD(UpdateLanguageParameters)

} // namespace ondrel::api_client
