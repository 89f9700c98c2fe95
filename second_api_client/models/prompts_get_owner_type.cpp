#include "second_api_client/models/prompts_get_owner_type.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(PromptsGetOwnerType)
}
