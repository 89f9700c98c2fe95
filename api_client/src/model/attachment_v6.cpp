#include "api_client/src/model/attachment_v6.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AttachmentV6)
} // namespace ondrel::api_client
