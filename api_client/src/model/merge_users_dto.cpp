#include "api_client/src/model/merge_users_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MergeUsersDto)
} // namespace ondrel::api_client
