#include "api_client/src/model/attachment_url.h"

namespace ondrel::api_client {
ONDREL_WIRE_RECORD_DEFINE(AttachmentUrl)
} // namespace ondrel::api_client
