#include "api_client/src/model/attachment_status.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AttachmentStatus)
} // namespace ondrel::api_client
