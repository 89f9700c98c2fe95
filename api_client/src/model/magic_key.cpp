#include "api_client/src/model/magic_key.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MagicKey)
} // namespace ondrel::api_client
