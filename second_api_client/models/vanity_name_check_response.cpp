#include "second_api_client/models/vanity_name_check_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(VanityNameCheckResponse)
}
