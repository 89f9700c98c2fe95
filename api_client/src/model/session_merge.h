#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// The body that merges two accounts: the service token of each. It holds secrets and is never
// logged.
#define ONDREL_WIRE_FIELDS_SessionMerge(F)                                                         \
    F(QString, hvtoken1, "hvtoken1", required, wire::secret)                                       \
    F(QString, hvtoken2, "hvtoken2", required, wire::secret)
ONDREL_WIRE_RECORD(SessionMerge)

} // namespace ondrel::api_client
