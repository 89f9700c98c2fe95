#include "api_client/src/model/name.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Name)
} // namespace ondrel::api_client
