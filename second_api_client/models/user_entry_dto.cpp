#include "second_api_client/models/user_entry_dto.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserEntryDto)
}
