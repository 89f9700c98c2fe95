#include "api_client/src/model/avatar_grid_item_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AvatarGridItemType)
} // namespace ondrel::api_client
