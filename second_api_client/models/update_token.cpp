#include "second_api_client/models/update_token.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(UpdateToken)
}
