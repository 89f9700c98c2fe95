#include "api_client/src/model/email.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Email)
} // namespace ondrel::api_client
