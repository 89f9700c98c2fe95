#include "api_client/src/model/message_interaction.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(MessageInteraction)
} // namespace ondrel::api_client
