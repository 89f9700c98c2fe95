#include "second_api_client/models/start_voicememo_message.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(StartVoicememoMessage)
}
