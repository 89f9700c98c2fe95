#include "api_client/src/model/user_entry_update_response.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UserEntryUpdateResponse)
} // namespace ondrel::api_client
