#pragma once

#include "api_client/wire/wire.h"

namespace ondrel::api_client {

// A magic key alone: a credential, never printed.
#define ONDREL_WIRE_FIELDS_MagicKey(F) F(QString, value, "value", required, wire::secret)
ONDREL_WIRE_RECORD(MagicKey)

} // namespace ondrel::api_client
