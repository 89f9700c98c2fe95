#include "api_client/src/model/attachment.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(Attachment)
} // namespace ondrel::api_client
