#include "api_client/src/model/request_attachment.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(RequestAttachment)
} // namespace ondrel::api_client
