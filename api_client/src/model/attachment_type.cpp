#include "api_client/src/model/attachment_type.h"

namespace ondrel::api_client {
ONDREL_WIRE_ENUM_DEFINE(AttachmentType)
} // namespace ondrel::api_client
