#include "second_api_client/models/original_message_info.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(OriginalMessageInfo)
}
