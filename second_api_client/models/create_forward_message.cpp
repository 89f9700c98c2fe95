#include "second_api_client/models/create_forward_message.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(CreateForwardMessage)
}
