#include "api_client/src/model/add_attachments.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AddAttachments)
} // namespace ondrel::api_client
