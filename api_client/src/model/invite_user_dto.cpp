#include "api_client/src/model/invite_user_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(InviteUserDto)
} // namespace ondrel::api_client
