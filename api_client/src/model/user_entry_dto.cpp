#include "api_client/src/model/user_entry_dto.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserEntryDto)
} // namespace ondrel::api_client
