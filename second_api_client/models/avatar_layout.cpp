#include "second_api_client/models/avatar_layout.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AvatarLayout)
}
