#include "second_api_client/models/message_heard_status.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MessageHeardStatus)
}
