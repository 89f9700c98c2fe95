#include "second_api_client/models/combined_access_token_response.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CombinedAccessTokenResponse)
}
