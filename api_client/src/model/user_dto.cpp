#include "api_client/src/model/user_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserDto)
} // namespace ondrel::api_client
