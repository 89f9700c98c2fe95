#include "second_api_client/models/set_message_name.h"

namespace ondrel::second_api_client {
ONDREL_TRANSFER_OBJECT_DEFINE(SetMessageName)
}
