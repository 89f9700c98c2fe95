#include "second_api_client/models/avatar_grid_item.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AvatarGridItem)
}
