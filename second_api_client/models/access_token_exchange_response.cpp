#include "second_api_client/models/access_token_exchange_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(AccessTokenExchangeResponse)
}
