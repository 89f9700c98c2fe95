#include "second_api_client/models/token_access_check_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(TokenAccessCheckResponse)
}
