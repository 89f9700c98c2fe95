#include "api_client/src/model/update_message_topic.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(UpdateMessageTopic)
} // namespace ondrel::api_client
