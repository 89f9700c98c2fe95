#include "second_api_client/models/v4_messages_voicememo_get_direction.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_ENUM_DEFINE(V4MessagesVoicememoGetDirection)
}
