#include "api_client/src/model/user_merge.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserMerge)
} // namespace ondrel::api_client
