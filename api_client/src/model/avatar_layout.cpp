#include "api_client/src/model/avatar_layout.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AvatarLayout)
} // namespace ondrel::api_client
