#include "second_api_client/models/user_entry_update_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UserEntryUpdateResponse)
}
