#include "api_client/src/model/session_merge.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SessionMerge)
} // namespace ondrel::api_client
