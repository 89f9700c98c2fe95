#include "api_client/src/model/ondrel_link.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(OndrelLink)
} // namespace ondrel::api_client
