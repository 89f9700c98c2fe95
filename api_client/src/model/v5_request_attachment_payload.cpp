#include "api_client/src/model/v5_request_attachment_payload.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(V5RequestAttachmentPayload)
} // namespace ondrel::api_client
