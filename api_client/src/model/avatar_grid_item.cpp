#include "api_client/src/model/avatar_grid_item.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AvatarGridItem)
} // namespace ondrel::api_client
