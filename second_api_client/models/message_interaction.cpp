#include "second_api_client/models/message_interaction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MessageInteraction)
}
