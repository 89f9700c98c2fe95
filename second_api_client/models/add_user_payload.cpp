#include "second_api_client/models/add_user_payload.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AddUserPayload)
}
