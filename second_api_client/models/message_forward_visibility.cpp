#include "second_api_client/models/message_forward_visibility.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(MessageForwardVisibility)
}
