#include "api_client/src/model/user_index.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserIndex)
} // namespace ondrel::api_client
