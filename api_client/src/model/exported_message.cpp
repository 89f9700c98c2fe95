#include "api_client/src/model/exported_message.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(ExportedMessage)
} // namespace ondrel::api_client
