#include "second_api_client/models/message_heard_status_caught_up.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(MessageHeardStatusCaughtUp)
}
