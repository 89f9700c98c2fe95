#include "api_client/src/model/specified_access.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SpecifiedAccess)
} // namespace ondrel::api_client
