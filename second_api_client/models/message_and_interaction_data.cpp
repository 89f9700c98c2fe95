#include "second_api_client/models/message_and_interaction_data.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(MessageAndInteractionData)
}
