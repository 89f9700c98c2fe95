#include "api_client/src/model/meta.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Meta)
} // namespace ondrel::api_client
