#include "second_api_client/models/check_token_access_data.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CheckTokenAccessData)
}
