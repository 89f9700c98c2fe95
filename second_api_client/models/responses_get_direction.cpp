#include "second_api_client/models/responses_get_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(ResponsesGetDirection)
}
