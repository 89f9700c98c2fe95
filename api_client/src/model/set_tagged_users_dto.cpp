#include "api_client/src/model/set_tagged_users_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(SetTaggedUsersDto)
} // namespace ondrel::api_client
