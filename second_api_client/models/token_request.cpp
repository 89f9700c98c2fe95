#include "second_api_client/models/token_request.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(TokenRequest)
}
