#include "second_api_client/models/forwarded_message.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(ForwardedMessage)
}
